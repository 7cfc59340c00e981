// The editor's settings loaders on arbitrary text: font texts and colour triples parsed
// directly, then the same input as a settings file read for fonts, switches, the colour
// scheme and the colour tables.
#include <cstdint>
#include <string>

#include "alignment_doc.h"
#include "colour_tables.h"
#include "edit_settings.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)qv::ParseFontText(text);
    (void)qv::FontText(qv::ParseFontText(text));
    (void)qv::ParseColourTriple(text);

    const std::string& path = qvfuzz::WriteInput(data, size, ".ini");
    qv::FontDesc screen, print;
    qv::LoadFonts(path, screen, print);
    qv::AlignmentDoc doc(std::vector<std::string>{"ACDEFGHIKLMNPQRSTVWY-", "acd-x*"},
                         std::vector<std::string>{"one", "two"});
    bool shortcut = false;
    qv::LoadSwitches(doc, path, shortcut);
    qv::LoadSchemeColours(doc, path, "Default");
    qv::LoadColourTables(path);
    qv::ResetColourTables();
    return 0;
}
