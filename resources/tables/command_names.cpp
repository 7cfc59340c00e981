// The bindable command names.
#include "command_names.h"

#include "command_ids.h"

#include <cctype>

namespace qv {
namespace {

// Translates between command names and ids by walking one constant table from the top, with no
// index or other state. CommandByName compares each row through SameName and NameOfCommand
// compares ids, and both stop at the first hit, so a name or id entered twice would answer with
// its upper row. A command without a row here, such as CopyFasta, has no name in either direction.
constexpr CommandName kNames[] = {
    {"Open", cmd::Open},
    {"Add", cmd::Add},
    {"ViewSource", cmd::ViewSource},
    {"Save", cmd::Save},
    {"SaveAs", cmd::SaveAs},
    {"SaveBitmap", cmd::SaveBitmap},
    {"SaveMetafile", cmd::SaveMetafile},
    {"Close", cmd::Close},
    {"Print", cmd::Print},
    {"PrintSetup", cmd::PrintSetup},
    {"Exit", cmd::Exit},
    {"Undo", cmd::Undo},
    {"Redo", cmd::Redo},
    {"Cut", cmd::Cut},
    {"Copy", cmd::Copy},
    {"Paste", cmd::Paste},
    {"Delete", cmd::Del},
    {"SelectAll", cmd::SelectAll},
    {"Find", cmd::Find},
    {"GoTo", cmd::GoTo},
    {"EditName", cmd::EditName},
    {"MarkSeq", cmd::MarkSeq},
    {"MarkAll", cmd::MarkAll},
    {"UnmarkAll", cmd::UnmarkAll},
    {"InvertMark", cmd::InvertMark},
    {"GroupOper", cmd::GroupOper},
    {"AddEmptySeq", cmd::AddEmptySeq},
    {"RemoveGaps", cmd::RemoveGaps},
    {"AddGapsToEnd", cmd::AddGapsToEnd},
    {"RemoveUnknown", cmd::RemoveUnknown},
    {"ReplaceUnknown", cmd::ReplaceUnknown},
    {"ToUpperCase", cmd::ToUpperCase},
    {"DeleteMarked", cmd::DeleteMarked},
    {"SelectRegion", cmd::SelectRegion},
    {"MultAlign", cmd::MultAlign},
    {"AddFuncs", cmd::AddFuncs},
    {"ViewDiff", cmd::ViewDiff},
    {"Preferences", cmd::Preferences},
    {"Font", cmd::Font},
    {"PrintFont", cmd::PrintFont},
    {"Tile", cmd::Tile},
    {"Cascade", cmd::Cascade},
    {"HelpContents", cmd::HelpContents},
    {"About", cmd::About},
};

// The lengths are compared first, so the loop can index b with a's positions; "Save" and "SaveAs"
// differ at once, while "saveas" and "SaveAs" go through all six characters.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // std::tolower is undefined for negative values other than EOF, so a char above 127 must
    // become unsigned first.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::span<const CommandName> CommandNames()
{
    return kNames;
}

int CommandByName(std::string_view name)
{
    for (const CommandName& n : kNames)
        if (SameName(n.name, name))
            return n.command;
    // No command id is 0, so this result can't be mistaken for a command.
    return 0;
}

const char* NameOfCommand(int command)
{
    for (const CommandName& n : kNames)
        if (n.command == command)
            return n.name;
    return nullptr;
}

}  // namespace qv
