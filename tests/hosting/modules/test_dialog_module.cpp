// A level-1 additional-function module for the hosting tests. The environment variable
// QVT_ACTION chooses what AddFuncStart does: "swap" swaps rows 0 and 2 in all three lists,
// "touch" returns 1 without changes, "zero" returns 0, "negative" returns -1, "grow" appends
// "WW" to row 0 through realloc, "select" moves the block and cursor, "end" puts the cursor
// after the last letter of the last row. QVT_LEVEL overrides the complexity level.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "addfunc.h"

namespace {
std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}
}  // namespace

extern "C" {
QV_EXPORT const char* AddFuncShortDescription(void)
{
    return "Test dialog module";
}
QV_EXPORT const char* AddFuncLongDescription(void)
{
    return "Rearranges rows for the tests";
}
QV_EXPORT const char* AddFuncMenuName(void)
{
    return "&Test";
}
QV_EXPORT const char* AddFuncShortCutKey(void)
{
    return "Alt+T";
}

QV_EXPORT int AddFuncComplexityLevel(void)
{
    const std::string lv = Env("QVT_LEVEL");
    return lv.empty() ? 1 : std::atoi(lv.c_str());
}

QV_EXPORT int AddFuncStart(AddFuncParams* p)
{
    const std::string action = Env("QVT_ACTION");
    if (action == "zero")
        return 0;
    if (action == "negative")
        return -1;
    if (action == "swap") {
        std::swap(p->seqTexts[0], p->seqTexts[2]);
        std::swap(p->seqNames[0], p->seqNames[2]);
        std::swap(p->seqMarks[0], p->seqMarks[2]);
    } else if (action == "grow") {
        const size_t n = std::strlen(p->seqTexts[0]);
        char* t = static_cast<char*>(std::realloc(p->seqTexts[0], n + 3));
        if (!t)
            return -1;
        std::memcpy(t + n, "WW", 3);
        p->seqTexts[0] = t;
    } else if (action == "select") {
        p->blockFirstPos = 1;
        p->blockEndPos = 3;
        p->blockFirstSeq = 0;
        p->blockLastSeq = 1;
        p->cursorPos = 2;
        p->cursorSeq = 1;
    } else if (action == "end") {
        int last = 0;
        while (p->seqTexts[last + 1])
            ++last;
        p->cursorSeq = last;
        p->cursorPos = static_cast<int>(std::strlen(p->seqTexts[last]));
    } else if (action == "record") {
        // Reports what the host passed, in the first row's name.
        static char text[128];
        std::snprintf(text, sizeof text, "%d,%d,%d,%d;%d,%d;%d", p->blockFirstPos, p->blockFirstSeq,
                      p->blockEndPos, p->blockLastSeq, p->cursorPos, p->cursorSeq, p->seqMarks[3]);
        char* name = static_cast<char*>(std::realloc(p->seqNames[0], std::strlen(text) + 1));
        if (!name)
            return -1;
        std::strcpy(name, text);
        p->seqNames[0] = name;
    }
    return 1;
}
}
