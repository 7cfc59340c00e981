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
    // Save as picture > the figures of the whole alignment or a part.
    SaveSvgFigure = 1331,
    SavePdfFigure = 1332,
    SavePngFigure = 1333,
    // Curation: selection edits, column and row clean-up, sorting
    DeleteGapsInSelection = 1171,
    SlideLeft = 1172,
    SlideRight = 1173,
    RealignSelection = 1174,
    CopyFasta = 1175,
    RemoveGapColumns = 1176,
    RemoveGappyColumns = 1177,
    RemoveRedundant = 1178,
    SortByName = 1179,
    SortByLength = 1410,
    SortByIdentity = 1411,
    // Plain Save and Select All
    Save = 1106,
    SelectAll = 1110,
    // The View menu's annotation rows under the alignment.
    ShowConservation = 1310,
    ShowQuality = 1311,
    ShowConsensusRow = 1312,
    ShowOccupancy = 1313,
    ShowFileAnnotations = 1314,
    ShowSequenceAnnotations = 1315,
    // Trees: the tree window of an editor, and its leaf order for the editor's rows.
    TreeWindow = 1320,
    SortByTree = 1321,
    // Trees: the rows put together cluster by cluster at the cut across the tree window.
    GroupByTreeCut = 1355,
    // View: zoom and the overview panel
    ZoomIn = 1340,
    ZoomOut = 1341,
    ZoomReset = 1342,
    Overview = 1343,
};

}  // namespace qv::cmd

// Menu resource numbers.
namespace qv::menu {
// The underlying type is int, so these convert to a number without a cast; the values have a gap
// at 41.
enum : int { Frame = 40, NamePopup = 42, Editor = 43, SourceView = 44 };
}
