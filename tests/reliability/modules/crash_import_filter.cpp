// An import filter that crashes in one entry, chosen at build time (QVT_CRASH_AT): it accepts
// files whose first line is "CRASHTEST" and offers two short sequences.
#include <cstring>
#include <fstream>
#include <string>

#include "crash_point.h"
#include "import_filter.h"

// Numbering starts at 1 because the preprocessor takes an undefined QVT_CRASH_AT as 0, which then
// matches no entry and gives a filter that does not crash.
#define QVT_AT_ISVALIDFILE 1
#define QVT_AT_COUNT 2
#define QVT_AT_BYNUM 3
#define QVT_AT_NAME 4

namespace {
// Both rows have 9 letters, the length GetSeqMaxLength reports; change them together.
const char* const kLetters[] = {"ACDEFGHIK", "LMNPQRSTV"};
const char* const kNames[] = {"one", "two"};

bool Accepts(const char* fileName)
{
    std::ifstream in(fileName);
    std::string line;
    // The whole line must match, and a file that is missing or empty fails in getline and is
    // refused.
    return std::getline(in, line) && line == "CRASHTEST";
}
}  // namespace

extern "C" {
QV_EXPORT const char* GetIniEntry(void)
{
    return "Crash test files";
}
QV_EXPORT const char* GetDefExt(void)
{
    return "crash";
}
QV_EXPORT int IsValidGetSeqDLL(void)
{
    return 1;
}

QV_EXPORT int IsValidFile(const char* fileName, QvWindow)
{
#if QVT_CRASH_AT == QVT_AT_ISVALIDFILE
    qvt::WriteThroughNull();
#endif
    return Accepts(fileName) ? 1 : 0;
}

QV_EXPORT int InitGetSeq(const char*, QvWindow, int)
{
    return 1;
}
QV_EXPORT long GetSeqMaxLength(void)
{
    return 9;
}

QV_EXPORT int GetSeqNumSeqs(void)
{
#if QVT_CRASH_AT == QVT_AT_COUNT
    std::abort();
#endif
    return 2;
}

QV_EXPORT int GetSeqByNum(int n, char* letters)
{
#if QVT_CRASH_AT == QVT_AT_BYNUM
    // Entry 1 is still delivered, so the crash comes with the import half done.
    if (n == 2)
        __builtin_trap();
#endif
    // The mask keeps the index at 0 or 1: n = 1 gives 0, 2 gives 1, 3 gives 0 again.
    std::strcpy(letters, kLetters[(n - 1) & 1]);
    return 1;
}

QV_EXPORT const char* GetSeqNameByNum(int n)
{
#if QVT_CRASH_AT == QVT_AT_NAME
    qvt::Recurse(0);
#endif
    return kNames[(n - 1) & 1];
}

QV_EXPORT int FinishGetSeq(void)
{
    return 1;
}
}
