// Command ids of every menu item, toolbar button and accelerator, with the old program's numbers.
#pragma once

namespace qv::cmd {

enum : int {
    Open = 1101,
    Add = 1102,
    SaveAs = 1103,
    Close = 1104,
    ViewSource = 1105,
    Print = 1107,
    SaveBitmap = 1108,
    SaveMetafile = 1109,
    PrintSetup = 1121,
    RecentFirst = 1122,
    RecentLast = 1130,
    Undo = 1140,
    Cut = 1141,
    Copy = 1142,
    Paste = 1143,
    Del = 1144,
    Find = 1145,
    GoTo = 1146,
    EditName = 1147,
    Redo = 1148,
    MarkSeq = 1151,
    MarkAll = 1152,
    UnmarkAll = 1153,
    InvertMark = 1154,
    DeleteMarked = 1155,
    ViewDiff = 1156,
    GroupOper = 1161,
    AddEmptySeq = 1162,
    MultAlign = 1163,
    RemoveGaps = 1164,
    AddGapsToEnd = 1165,
    RemoveUnknown = 1166,
    ToUpperCase = 1167,
    ReplaceUnknown = 1168,
    SelectRegion = 1169,
    AddFuncs = 1170,
    Preferences = 1181,
    Font = 1182,
    PrintFont = 1183,
    Tile = 1191,
    Cascade = 1192,
    Exit = 1199,
    HelpContents = 1201,
    About = 1202,
    HelpSearch = 1203,
    HelpOnHelp = 1204,
    MoveUp = 1401,
    MoveDown = 1402,
    MoveTop = 1403,
    MoveBottom = 1404,
    PopupMarkSeq = 1405,
    PopupEditName = 1406,
    ToolbarNotify = 1835,
    Broadcast = 2009,
    WindowListFirst = 65000,
    // Trees: the tree window of an editor, and its leaf order for the editor's rows.
    TreeWindow = 1320,
    SortByTree = 1321
};

}  // namespace qv::cmd

// Menu resource numbers.
namespace qv::menu {
enum : int { Frame = 40, NamePopup = 42, Editor = 43, SourceView = 44 };
}
