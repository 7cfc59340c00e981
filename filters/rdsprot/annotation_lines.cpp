// The SWISS-PROT filter's annotation exports: the lines of one line code (and optional
// first word) of a named entry of the open file, one after the other.
#include "swissprot_format.h"

#include "entry_barrier.h"
#include "import_entries.h"
#include "import_filter.h"
#include "text_tools.h"

#include <string>

namespace qv::reader {
namespace {

std::string gSpecialLine;  // the text handed out, valid until the next read

// From the current line on, the next line of code (and subcode) in the entry; null at the
// entry's end or the file's end.
const char* MatchFrom(LineReader& in, std::string_view code, const char* subCode)
{
    for (;;) {
        if (!FindLineCode(in, code))
            return nullptr;
        const std::string_view text = TrimLeft(WithoutLineEnd(CodeText(in.Line())));
        if (!subCode) {
            gSpecialLine.assign(text);
            return gSpecialLine.c_str();
        }
        const std::string_view word = GetToken(text, 1);
        if (word == subCode) {
            gSpecialLine.assign(text.substr(word.size()));
            return gSpecialLine.c_str();
        }
        if (!in.ReadLine())
            return nullptr;
    }
}

}  // namespace
}  // namespace qv::reader

using namespace qv::reader;

namespace {

const char* FirstLine(const char* entryName, const char* lineCode, const char* subCode)
{
    ImportState& state = TheImportState();
    if (!state.IsOpen() || !entryName || !lineCode)
        return nullptr;
    LineReader& in = state.Reader();
    const std::string_view wanted(entryName);
    if (!in.Seek(0) || !in.ReadLine())
        return nullptr;
    for (;;) {
        if (!FindLineCode(in, "ID"))
            return nullptr;
        if (StartsWith(TrimLeft(CodeText(in.Line())), wanted))
            break;
        if (!NextEntry(in))
            return nullptr;
    }
    if (!in.ReadLine())  // only the lines after the ID line
        return nullptr;
    return MatchFrom(in, lineCode, subCode);
}

const char* NextLine(const char* lineCode, const char* subCode)
{
    ImportState& state = TheImportState();
    if (!state.IsOpen() || !lineCode)
        return nullptr;
    LineReader& in = state.Reader();
    if (StartsWith(in.Line(), "//") || !in.ReadLine())
        return nullptr;
    return MatchFrom(in, lineCode, subCode);
}

}  // namespace

extern "C" {

QV_EXPORT const char* SPECIALREADFIRSTLINE(const char* entryName, const char* lineCode,
                                           const char* subCode)
{
    return qv::entry::Barrier(static_cast<const char*>(nullptr),
                              [&] { return FirstLine(entryName, lineCode, subCode); });
}

QV_EXPORT const char* SPECIALREADNEXTLINE(const char* lineCode, const char* subCode)
{
    return qv::entry::Barrier(static_cast<const char*>(nullptr),
                              [&] { return NextLine(lineCode, subCode); });
}

}  // extern "C"
