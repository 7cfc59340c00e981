// An import filter whose entries run inside the shared exception barrier and throw while
// reading (QVT_THROW_NO_MEMORY: std::bad_alloc, else std::runtime_error) for files whose first
// line is "THROWTEST throw"; files whose first line is "THROWTEST" read as two sequences.
#include <cstring>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>

#include "entry_barrier.h"
#include "import_filter.h"

namespace {
const char* const kLetters[] = {"ACDEFGHIK", "LMNPQRSTV"};
const char* const kNames[] = {"one", "two"};
bool throwing = false;

std::string FirstLine(const char* fileName)
{
    std::ifstream in(fileName);
    std::string line;
    std::getline(in, line);
    return line;
}

[[noreturn]] void Throw()
{
#if defined(QVT_THROW_NO_MEMORY)
    throw std::bad_alloc();
#else
    throw std::runtime_error("a fault of the filter");
#endif
}
}  // namespace

using qv::entry::Barrier;

extern "C" {
QV_EXPORT const char* GetIniEntry(void)
{
    return "Throw test files";
}
QV_EXPORT const char* GetDefExt(void)
{
    return "throw";
}
QV_EXPORT int IsValidGetSeqDLL(void)
{
    return 1;
}

QV_EXPORT int IsValidFile(const char* fileName, QvWindow)
{
    return Barrier(0, [&] { return FirstLine(fileName).rfind("THROWTEST", 0) == 0 ? 1 : 0; });
}

QV_EXPORT int InitGetSeq(const char* fileName, QvWindow, int)
{
    return Barrier(-1, [&] {
        throwing = FirstLine(fileName) == "THROWTEST throw";
        return 1;
    });
}

QV_EXPORT long GetSeqMaxLength(void)
{
    return 9;
}
QV_EXPORT int GetSeqNumSeqs(void)
{
    return 2;
}

QV_EXPORT int GetSeqByNum(int n, char* letters)
{
    return Barrier(0, [&] {
        if (throwing && n == 2)
            Throw();
        std::strcpy(letters, kLetters[(n - 1) & 1]);
        return 1;
    });
}

QV_EXPORT const char* GetSeqNameByNum(int n)
{
    return kNames[(n - 1) & 1];
}
QV_EXPORT int FinishGetSeq(void)
{
    return 1;
}
}
