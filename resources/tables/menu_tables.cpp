// The menu, accelerator and toolbar tables of the program.
#include "menu_tables.h"

#include "command_ids.h"

namespace qv {
namespace {

using E = MenuEntry;
// Holds the menus, accelerators and toolbar sets as constant arrays and hands them out as spans,
// so callers read static storage and own nothing. Menus are flat lists: a Popup entry goes one
// level down and its End comes back up, so the order of the rows is the structure. Item, Popup,
// Sep and End only shorten the rows. The shortcut shown in a menu text and the key in
// kAccelerators are separate data, and changing a shortcut means editing both.
constexpr E Sep{E::Separator, 0, nullptr, false};
constexpr E End{E::End, 0, nullptr, false};
constexpr E Item(int id, const char* text)
{
    return {E::Item, id, text, false};
}
// Each Popup row needs a matching End further down; without it the entries that follow would fall
// into this submenu. Only the Help popup passes right as true.
constexpr E Popup(const char* text, bool right = false)
{
    return {E::Popup, 0, text, right};
}

// The Help popup is the same in menus 40, 43 and 44.
#define QV_HELP_POPUP                                                                              \
    Popup("&Help", true), Item(cmd::HelpContents, "&Contents"), Item(cmd::HelpSearch, "&Search"),  \
        Item(cmd::HelpOnHelp, "&Help On Help"), Sep, Item(cmd::About, "&About"), End

// QV_HELP_POPUP expands to seven entries, its own End included, so nothing has to close it here.
constexpr E kFrameMenu[] = {
    Popup("&File"), Item(cmd::Open, "&Open..."), Sep, Sep, Item(cmd::Exit, "E&xit"), End,
    QV_HELP_POPUP,
};

// The items stand at the top level with no Popup around them, so the table has no closing End; the
// one End belongs to Move Seq. Mark and name items use the Popup ids (1405 and 1406) rather than
// the editor menu's 1151 and 1147, which lets a handler tell the two menus apart.
constexpr E kNamePopup[] = {
    Item(cmd::Undo, "&Undo\bAlt+Bksp"),
    Item(cmd::AddFuncs, "Add.&Funcs..."),
    Sep,
    Popup("Move Seq"),
    Item(cmd::MoveUp, "&Up"),
    Item(cmd::MoveDown, "&Down"),
    Item(cmd::MoveTop, "&Top"),
    Item(cmd::MoveBottom, "&Bottom"),
    End,
    Sep,
    Item(cmd::PopupMarkSeq, "Mark &Seq"),
    Item(cmd::PopupEditName, "Edit &Name..."),
    Item(cmd::Find, "Find &Text..."),
    Item(cmd::GoTo, "&Go To..."),
    Sep,
    Item(cmd::HelpContents, "&Help"),
};

// Submenus go two levels deep here. In File, for example, the End after the PNG item closes only
// "Save as picture", Close is again an item of File, and the End after Exit returns to the menu
// bar. When moving a block, take its Popup and End along. Ctrl+S belongs to Save As and Ctrl+A to
// Add, as in kAccelerators; Save and Select All show no shortcut.
constexpr E kEditorMenu[] = {
    Popup("&File"),
    Item(cmd::Open, "&Open...\bCtrl+O"),
    Item(cmd::Add, "&Add...\bCtrl+A"),
    Item(cmd::ViewSource, "&View Source..."),
    Sep,
    Item(cmd::Save, "Sa&ve"),
    Item(cmd::SaveAs, "&Save as...\bCtrl+S"),
    Popup("Save as pict&ure"),
    Item(cmd::SaveBitmap, "Windows &Bitmap..."),
    Item(cmd::SaveMetafile, "Windows &Metafile..."),
    Item(cmd::SaveSvgFigure, "&SVG figure..."),
    Item(cmd::SavePdfFigure, "&PDF figure..."),
    Item(cmd::SavePngFigure, "P&NG figure..."),
    End,
    Item(cmd::Close, "&Close"),
    Sep,
    Item(cmd::Print, "&Print...\bCtrl+P"),
    Item(cmd::PrintSetup, "P&rint Setup..."),
    Sep,
    Sep,
    Item(cmd::Exit, "E&xit"),
    End,

    Popup("&Edit"),
    Item(cmd::Undo, "&Undo\bAlt+Bksp"),
    Item(cmd::Redo, "&Redo\bCtrl+Y"),
    Sep,
    Item(cmd::Cut, "Cu&t\bCtrl+X"),
    Item(cmd::Copy, "&Copy\bCtrl+C"),
    Item(cmd::Paste, "&Paste\bCtrl+V"),
    Item(cmd::CopyFasta, "Copy as FAST&A"),
    Item(cmd::Del, "&Del"),
    Item(cmd::SelectAll, "Select &All"),
    Sep,
    Item(cmd::Find, "&Find...\bCtrl+F"),
    Item(cmd::GoTo, "&Go To...\bCtrl+G"),
    Item(cmd::EditName, "&Name..."),
    End,

    Popup("&Sequence"),
    Popup("&Mark Oper"),
    Item(cmd::MarkSeq, "&Mark Seq\bCtrl+M"),
    Item(cmd::MarkAll, "M&ark All Seq"),
    Item(cmd::UnmarkAll, "&Unmark All Seq"),
    Item(cmd::InvertMark, "&Invert Mark"),
    End,
    Item(cmd::GroupOper, "&Group Oper"),
    Popup("M&anage"),
    Item(cmd::AddEmptySeq, "&Add Empty Seq"),
    Item(cmd::RemoveGaps, "&Remove Gaps"),
    Item(cmd::AddGapsToEnd, "A&dd Gaps to C-End"),
    Item(cmd::RemoveUnknown, "Remove &Unknown Let."),
    Item(cmd::ReplaceUnknown, "R&eplace Unknown Let."),
    Item(cmd::ToUpperCase, "All Let. &To Upper Case"),
    Item(cmd::DeleteMarked, "&Delete marked seq"),
    End,
    Item(cmd::SelectRegion, "Select Region"),
    Popup("Se&lection"),
    Item(cmd::DeleteGapsInSelection, "&Delete Gaps"),
    Item(cmd::SlideLeft, "Slide &Left\bAlt+Left"),
    Item(cmd::SlideRight, "Slide &Right\bAlt+Right"),
    Item(cmd::RealignSelection, "Re&align"),
    End,
    Popup("&Clean"),
    Item(cmd::RemoveGapColumns, "Remove &Gap-Only Columns"),
    Item(cmd::RemoveGappyColumns, "Remove Gapp&y Columns..."),
    Item(cmd::RemoveRedundant, "Remove &Redundant Seq..."),
    End,
    Popup("S&ort"),
    Item(cmd::SortByName, "By &Name"),
    Item(cmd::SortByLength, "By &Length"),
    Item(cmd::SortByIdentity, "By &Identity to Current"),
    End,
    Sep,
    Item(cmd::MultAlign, "Mult A&lign...\bCtrl+L"),
    Item(cmd::AddFuncs, "Add.&Funcs...\bCtrl+E"),
    Item(cmd::TreeWindow, "T&ree..."),
    End,

    Popup("&View"),
    Item(cmd::ZoomIn, "Zoom &In\bCtrl++"),
    Item(cmd::ZoomOut, "Zoom &Out\bCtrl+-"),
    Item(cmd::ZoomReset, "&Actual Size\bCtrl+0"),
    Sep,
    Item(cmd::Overview, "O&verview\bCtrl+Shift+O"),
    Sep,
    Item(cmd::ShowConservation, "&Conservation"),
    Item(cmd::ShowQuality, "&Quality"),
    Item(cmd::ShowConsensusRow, "Co&nsensus"),
    Item(cmd::ShowOccupancy, "Occ&upancy"),
    Sep,
    Item(cmd::ShowFileAnnotations, "&File Annotations"),
    Item(cmd::ShowSequenceAnnotations, "&Sequence Annotations"),
    End,

    Popup("&Options"),
    Item(cmd::Preferences, "&Preferences...\tCtrl+W"),
    Item(cmd::Font, "&Font..."),
    Item(cmd::PrintFont, "&Print Font..."),
    End,

    Popup("&Window"),
    Item(cmd::Tile, "&Tile"),
    Item(cmd::Cascade, "&Cascade"),
    End,

    QV_HELP_POPUP,
};

// No popup is nested in this menu, so each End leads straight back to the menu bar.
constexpr E kSourceViewMenu[] = {
    Popup("&File"),
    Item(cmd::Open, "&Open...\bCtrl+O"),
    Item(cmd::Close, "&Close"),
    Sep,
    Item(cmd::Print, "&Print..."),
    Item(cmd::PrintSetup, "P&rint Setup..."),
    Sep,
    Sep,
    Item(cmd::Exit, "E&xit"),
    End,
    Popup("&Options"),
    Item(cmd::Font, "&Font..."),
    Item(cmd::PrintFont, "&Print Font..."),
    End,
    Popup("&Window"),
    Item(cmd::Tile, "&Tile"),
    Item(cmd::Cascade, "&Cascade"),
    End,
    QV_HELP_POPUP,
};

#undef QV_HELP_POPUP

// Each key stands here once, but a command may have several: Copy, Paste, Redo and ZoomIn have two
// rows each. A search from command to key therefore has more than one answer. In "Ctrl++" the
// second plus is the key itself; "Ctrl+=" also zooms in, since on many keyboards plus is the
// shifted equals key.
constexpr AcceleratorEntry kAccelerators[] = {
    {"Ctrl+O", cmd::Open},        {"Ctrl+A", cmd::Add},
    {"Ctrl+S", cmd::SaveAs},      {"Ctrl+P", cmd::Print},
    {"Alt+Backspace", cmd::Undo}, {"Ctrl+X", cmd::Cut},
    {"Ctrl+C", cmd::Copy},        {"Ctrl+Ins", cmd::Copy},
    {"Ctrl+V", cmd::Paste},       {"Shift+Ins", cmd::Paste},
    {"Ctrl+F", cmd::Find},        {"Ctrl+G", cmd::GoTo},
    {"Ctrl+M", cmd::MarkSeq},     {"Ctrl+L", cmd::MultAlign},
    {"Ctrl+E", cmd::AddFuncs},    {"Ctrl+W", cmd::Preferences},
    {"Ctrl+Y", cmd::Redo},        {"Shift+Alt+Backspace", cmd::Redo},
    {"Alt+Left", cmd::SlideLeft}, {"Alt+Right", cmd::SlideRight},
    {"Ctrl+0", cmd::ZoomReset},   {"Ctrl+Shift+O", cmd::Overview},
    {"Ctrl++", cmd::ZoomIn},      {"Ctrl+=", cmd::ZoomIn},
    {"Ctrl+-", cmd::ZoomOut},
};

constexpr ToolButtonEntry kFrameButtons[] = {
    {cmd::Open, false},
    {cmd::Exit, false},
    {cmd::HelpContents, false},
};

// Open has to stay the first record, because installing the set removes whatever stands first. The
// 26 records are 23 buttons and three separators; GroupOper and ViewDiff are the only check
// buttons. ViewDiff has no item in kEditorMenu, so among these tables only this row offers it.
constexpr ToolButtonEntry kEditorButtons[] = {
    {cmd::Open, false},
    {cmd::Add, false},
    {cmd::ViewSource, false},
    {cmd::SaveAs, false},
    {cmd::Print, false},
    {cmd::PrintSetup, false},
    {0, false},
    {cmd::Undo, false},
    {cmd::Redo, false},
    {cmd::Cut, false},
    {cmd::Copy, false},
    {cmd::Paste, false},
    {cmd::Find, false},
    {0, false},
    {cmd::MarkSeq, false},
    {cmd::MarkAll, false},
    {cmd::GroupOper, true},
    {cmd::ViewDiff, true},
    {cmd::AddFuncs, false},
    {cmd::MultAlign, false},
    {cmd::Preferences, false},
    {cmd::Font, false},
    {0, false},
    {cmd::Close, false},
    {cmd::Exit, false},
    {cmd::HelpContents, false},
};

constexpr ToolButtonEntry kSourceViewButtons[] = {
    {cmd::Open, false}, {cmd::Print, false}, {cmd::PrintSetup, false},
    {0, false},         {cmd::Close, false}, {cmd::HelpContents, false},
};

}  // namespace

// The arrays differ in length, and each converts to a span that carries its own count, so no end
// marker is needed after the last row. End closes a popup and doesn't mark the end of a table.
std::span<const MenuEntry> MenuTable(int menuId)
{
    switch (menuId) {
    case menu::Frame: return kFrameMenu;
    case menu::NamePopup: return kNamePopup;
    case menu::Editor: return kEditorMenu;
    case menu::SourceView: return kSourceViewMenu;
    // An unlisted number, 41 for instance, gives a span of size 0, over which a caller's loop does
    // nothing.
    default: return {};
    }
}

std::span<const AcceleratorEntry> AcceleratorTable()
{
    return kAccelerators;
}

std::span<const ToolButtonEntry> ToolbarButtons(ToolbarSet set)
{
    // Without a default label a compiler can warn when a new ToolbarSet value has no case here.
    switch (set) {
    case ToolbarSet::Frame: return kFrameButtons;
    case ToolbarSet::Editor: return kEditorButtons;
    case ToolbarSet::SourceView: return kSourceViewButtons;
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return {};
}

}  // namespace qv
