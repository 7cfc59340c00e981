// An import filter for the hosting tests, driven by its input file: a first line "QVTEST",
// then optional "maxlen N", "init N", "count N" and one "seq NAME LETTERS" line per sequence
// ("-" stands for an empty name or empty letters). Build variants leave entries out or
// change answers, so every message case of the open path can be reached.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import_filter.h"

#ifndef QVT_NAME_PREFIX
#define QVT_NAME_PREFIX ""
#endif
#ifndef QVT_VALID_DLL
#define QVT_VALID_DLL 1
#endif

namespace {
struct State {
    long maxLen = -1;
    int init = 1;
    int count = -1;
    std::vector<std::string> names, letters;
    std::string nameBuf;
} st;

[[maybe_unused]] bool FirstLineIsTag(const char* fileName)
{
    std::ifstream in(fileName);
    std::string line;
    return std::getline(in, line) && line == "QVTEST";
}
}  // namespace

extern "C" {
QV_EXPORT const char* GetIniEntry(void)
{
    return "QVTEST files";
}
QV_EXPORT const char* GetDefExt(void)
{
    return "qvt";
}
QV_EXPORT int IsValidGetSeqDLL(void)
{
    return QVT_VALID_DLL;
}

#ifndef QVT_OMIT_ISVALIDFILE
QV_EXPORT int IsValidFile(const char* fileName, QvWindow)
{
    return FirstLineIsTag(fileName) ? 1 : 0;
}
#endif

#ifndef QVT_OMIT_INIT
QV_EXPORT int InitGetSeq(const char* fileName, QvWindow, int)
{
    st = State{};
    std::ifstream in(fileName);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        if (word == "maxlen")
            ls >> st.maxLen;
        else if (word == "init")
            ls >> st.init;
        else if (word == "count")
            ls >> st.count;
        else if (word == "seq") {
            std::string name, letters;
            ls >> name >> letters;
            st.names.push_back(name == "-" ? "" : QVT_NAME_PREFIX + name);
            st.letters.push_back(letters == "-" ? "" : letters);
        }
    }
    if (st.maxLen < 0) {
        st.maxLen = 1;
        for (const auto& l : st.letters)
            st.maxLen = std::max<long>(st.maxLen, static_cast<long>(l.size()));
    }
    if (st.count < 0)
        st.count = static_cast<int>(st.letters.size());
    return st.init;
}
#endif

QV_EXPORT int GetSeqNumSeqs(void)
{
    return st.count;
}
QV_EXPORT long GetSeqMaxLength(void)
{
    return st.maxLen;
}

#ifndef QVT_OMIT_BYNUM
QV_EXPORT int GetSeqByNum(int seqNum, char* buffer)
{
    const int i = seqNum - 1;
    if (i < 0 || i >= static_cast<int>(st.letters.size())) {
        buffer[0] = '\0';
        return 0;
    }
    std::strncpy(buffer, st.letters[i].c_str(), st.maxLen);
    buffer[st.maxLen] = '\0';
    return 1;
}
#endif

QV_EXPORT const char* GetSeqNameByNum(int seqNum)
{
    const int i = seqNum - 1;
    if (i < 0 || i >= static_cast<int>(st.names.size()))
        return "";
    st.nameBuf = st.names[i];
    return st.nameBuf.c_str();
}

QV_EXPORT int FinishGetSeq(void)
{
    st = State{};
    return 1;
}
}
