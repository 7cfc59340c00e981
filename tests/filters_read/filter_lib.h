// Test helper: loads a built import filter library with dlopen and drives it exactly in the
// order the editor does (IsValidGetSeqDLL, IsValidFile, InitGetSeq, GetSeqMaxLength,
// GetSeqNumSeqs, GetSeqByNum, GetSeqNameByNum, FinishGetSeq).
#pragma once

#include "import_filter.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvtest {

class FilterLib {
public:
    // Loads folder/name.so; the built libraries by default.
    explicit FilterLib(const std::string& name, const std::string& folder = QV_BIN_DIR)
    {
        const std::string path = folder + "/" + name + ".so";
        // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a test.
        // RTLD_LOCAL keeps the equally named entries of several loaded filters apart.
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_)
            throw std::runtime_error(std::string("dlopen failed: ") + dlerror());
        Get(GetIniEntry, "GetIniEntry");
        Get(GetDefExt, "GetDefExt");
        Get(IsValidGetSeqDLL, "IsValidGetSeqDLL");
        Get(IsValidFile, "IsValidFile");
        Get(InitGetSeq, "InitGetSeq");
        Get(GetSeqNumSeqs, "GetSeqNumSeqs");
        Get(GetSeqMaxLength, "GetSeqMaxLength");
        Get(GetSeqNameByNum, "GetSeqNameByNum");
        Get(GetSeqByNum, "GetSeqByNum");
        Get(GetAct, "GetAct");
        Get(GetGroup, "GetGroup");
        Get(FinishGetSeq, "FinishGetSeq");
    }
    ~FilterLib()
    {
        if (handle_)
            dlclose(handle_);
    }
    // A copy would close the same handle a second time. Moving is ruled out too, so lists of
    // libraries hold them by pointer.
    FilterLib(const FilterLib&) = delete;
    FilterLib& operator=(const FilterLib&) = delete;

    // Returns null for a name the library does not export, where Get throws; meant for entries
    // that only some filters have.
    void* Symbol(const char* name) const { return dlsym(handle_, name); }

    QvGetIniEntryFn GetIniEntry = nullptr;
    QvGetDefExtFn GetDefExt = nullptr;
    QvIsValidGetSeqDLLFn IsValidGetSeqDLL = nullptr;
    QvIsValidFileFn IsValidFile = nullptr;
    QvInitGetSeqFn InitGetSeq = nullptr;
    QvGetSeqNumSeqsFn GetSeqNumSeqs = nullptr;
    QvGetSeqMaxLengthFn GetSeqMaxLength = nullptr;
    QvGetSeqNameByNumFn GetSeqNameByNum = nullptr;
    QvGetSeqByNumFn GetSeqByNum = nullptr;
    QvGetActFn GetAct = nullptr;
    QvGetGroupFn GetGroup = nullptr;
    QvFinishGetSeqFn FinishGetSeq = nullptr;

private:
    template <typename F> void Get(F& fn, const char* name)
    {
        fn = reinterpret_cast<F>(dlsym(handle_, name));
        if (!fn)
            throw std::runtime_error(std::string("missing entry ") + name);
    }
    void* handle_ = nullptr;
};

struct Sequence {
    std::string name;
    std::string letters;
    bool operator==(const Sequence&) const = default;
};

inline void PrintTo(const Sequence& s, std::ostream* os)
{
    *os << "{" << s.name << ": " << s.letters << "}";
}

struct ImportResult {
    int valid = 0;  // IsValidFile
    int init = 0;   // InitGetSeq
    long maxLength = 0;
    std::vector<Sequence> seqs;
};

// One import as the editor performs it; the buffer is exactly GetSeqMaxLength + 1 bytes
// plus a guard zone that must stay untouched.
inline ImportResult Import(FilterLib& lib, const std::string& path, int mode = QV_GETSEQ_ALL)
{
    ImportResult r;
    if (lib.IsValidGetSeqDLL() != 1)
        return r;
    r.valid = lib.IsValidFile(path.c_str(), nullptr);
    if (r.valid != 1)
        return r;
    r.init = lib.InitGetSeq(path.c_str(), nullptr, mode);
    if (r.init == 1) {
        r.maxLength = lib.GetSeqMaxLength();
        // A bound of 0 skips the reading loops, so seqs stays empty although init is 1.
        const int n = r.maxLength > 0 ? lib.GetSeqNumSeqs() : 0;
        for (int i = 1; i <= n; ++i) {
            constexpr int kGuard = 64;
            // With a bound of 8 the buffer has 73 bytes: 0 to 8 for letters and terminator, 9 to
            // 72 for the guard.
            std::vector<char> buf(static_cast<std::size_t>(r.maxLength) + 1 + kGuard, '#');
            lib.GetSeqByNum(i, buf.data());
            for (int g = 0; g < kGuard; ++g)
                if (buf[r.maxLength + 1 + g] != '#')
                    throw std::runtime_error("GetSeqByNum wrote past GetSeqMaxLength + 1");
            r.seqs.push_back({"", std::string(buf.data())});
        }
        for (int i = 1; i <= n; ++i)
            r.seqs[i - 1].name = lib.GetSeqNameByNum(i);
    }
    lib.FinishGetSeq();
    return r;
}

// The test process's temporary directory, removed with everything in it when the process
// that made it ends (a forked child that exits leaves it to its parent).
inline const std::filesystem::path& TestTempDir()
{
    struct Owned {
        std::filesystem::path dir;
        pid_t owner;
        ~Owned()
        {
            std::error_code ec;
            if (getpid() == owner)
                std::filesystem::remove_all(dir, ec);
        }
    };
    static const Owned owned{std::filesystem::temp_directory_path() /
                                 ("qv_filters_read_" + std::to_string(getpid())),
                             getpid()};
    return owned.dir;
}

// A file under the test's temporary directory holding text; removed with the directory.
inline std::string WriteTemp(const std::string& fileName, const std::string& text)
{
    const auto& dir = TestTempDir();
    std::filesystem::create_directories(dir);
    const auto path = dir / fileName;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

}  // namespace qvtest
