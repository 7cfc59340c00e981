// The scratch input file: one per process under TMPDIR, removed when the process ends.
#include "fuzz_file.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace qvfuzz {

namespace {

struct ScratchFile {
    std::string path;
    ~ScratchFile()
    {
        if (!path.empty())
            std::remove(path.c_str());
    }
};

ScratchFile scratch;

}  // namespace

const std::string& WriteInput(const uint8_t* data, size_t size, const char* suffix)
{
    if (scratch.path.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        scratch.path = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv_fuzz_" +
                       std::to_string(getpid()) + suffix;
    }
    FILE* f = std::fopen(scratch.path.c_str(), "wb");
    if (!f)
        std::abort();  // the harness itself is broken: stop loudly
    if (size && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
    return scratch.path;
}

}  // namespace qvfuzz
