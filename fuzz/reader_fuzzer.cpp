// Drives one import filter through its C entries, as the host does when opening a file:
// the file test, reading every entry without a dialog, and every per-entry query.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_file.h"
#include "import_filter.h"

#if __has_include("swissprot_format.h")
#define QV_FUZZ_SPECIAL_READ 1
// The SWISS-PROT filter's annotation entries, exported in upper case.
extern "C" const char* SPECIALREADFIRSTLINE(const char* entryName, const char* lineCode,
                                            const char* subCode);
extern "C" const char* SPECIALREADNEXTLINE(const char* lineCode, const char* subCode);
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = qvfuzz::WriteInput(data, size);
    IsValidFile(path.c_str(), nullptr);
    if (InitGetSeq(path.c_str(), nullptr, QV_GETSEQ_ALL) == 1) {
        const int count = GetSeqNumSeqs();
        const long maxLength = GetSeqMaxLength();
        if (count < 0 || maxLength < 0)
            std::abort();
        // The host refuses a file whose longest entry passes its row limit before it
        // allocates a buffer, so such answers end the run here too.
        if (maxLength > (1L << 20)) {
            FinishGetSeq();
            return 0;
        }
        // The contract: a buffer of GetSeqMaxLength() + 1 bytes holds any entry. ASan sees
        // an overrun of the exact-sized heap block.
        std::vector<char> buffer(static_cast<size_t>(maxLength) + 1);
        // Out-of-range numbers are brought into range by the filter, so probe both ends.
        for (int n = 0; n <= count + 1; ++n) {
            const char* name = GetSeqNameByNum(n);
            if (name)
                (void)std::strlen(name);
            buffer.back() = 'X';
            if (GetSeqByNum(n, buffer.data()) == 1 &&
                std::strlen(buffer.data()) > static_cast<size_t>(maxLength))
                std::abort();
            GetAct(n);
            GetGroup(n);
#ifdef QV_FUZZ_SPECIAL_READ
            if (name && SPECIALREADFIRSTLINE(name, "FT", nullptr))
                while (SPECIALREADNEXTLINE("FT", nullptr)) {
                }
#endif
        }
    }
    FinishGetSeq();
    return 0;
}
