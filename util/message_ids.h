// The numbers of the program's texts that code refers to (resources/strings/strings.txt), the
// ids of its message dialogs and of their buttons. Stated once; callers use the names.
#pragma once

#include "button_ids.h"

namespace qv {

enum MessageId : int {
    MsgProgramName = 7001,
    MsgSettingsFileName = 7002,
    MsgOneInstanceOnly = 7004,
    MsgWarningCaption = 7021,
    MsgErrorCaption = 7031,
    MsgFatalErrorCaption = 7032,
    MsgDialogFailed = 7033,
    MsgOpenFilterMissing = 7034,
    MsgOpenFilterInvalid = 7035,
    MsgFormatInvalid = 7037,
    MsgInsertDisabled = 7038,
    MsgDeleteDisabled = 7039,
    MsgDataChanged = 7040,
    MsgWriteError = 7041,
    MsgReadError = 7042,
    MsgAlignFailed = 7043,
    MsgLoading = 7045,
    MsgSaving = 7046,
    MsgWorking = 7047,
    MsgSaveFilterInvalid = 7048,
    MsgSaveFilterMissing = 7049,
    MsgAddFuncLoad = 7050,
    MsgAddFuncInvalid = 7051,
    MsgSeqTooLong = 7052,
    MsgTextNotFound = 7053,
    MsgImageFailed = 7054,
    MsgPluginCrashed = 7055,
    MsgNotRegularFile = 7070,
    MsgUnpackTooLarge = 7071,
    MsgUnpackFailed = 7072,
    MsgSeqsLeftOut = 7073,
    MsgFileChanged = 7074,
    MsgCompressedTarget = 7075,
    MsgPrintNoMemory = 7101,
    MsgPrintDiskFull = 7102,
    MsgPrintUserAbort = 7103,
    MsgPrintAppAbort = 7104,
    MsgPrintGeneral = 7105,
    // The caption of the unsaved-changes question, naming the document.
    MsgDataChangedCaption = 7330,
    // The Mult Align tooltip and status hint, naming the configured aligner program.
    MsgMultAlignTip = 7331,
    // A figure file that could not be written, and why.
    MsgFigureFailed = 7470,
    MsgSlideBlocked = 7410,
    MsgNoGapsToClose = 7411,
    MsgNoSelection = 7412,
    MsgColumnsRemoved = 7413,
    MsgNoColumnsRemoved = 7414,
    MsgRowsRemoved = 7415,
    MsgNoRowsRemoved = 7416,
    MsgRowsSorted = 7417,
    MsgGappyTitle = 7418,
    MsgGappyPrompt = 7419,
    MsgGappyCount = 7420,
    MsgRedundantTitle = 7421,
    MsgRedundantPrompt = 7422,
    MsgRedundantKeep = 7423,
    MsgKeepFirst = 7424,
    MsgKeepLongest = 7425,
    MsgRedundantCount = 7426,
    // Status-line texts of the editor's habits: the refused letter keys, what Save wrote.
    MsgInsertHint = 7350,
    MsgDeleteHint = 7351,
    MsgSavedWhere = 7352,
    MsgReplaceFile = 7353,
    MsgSaveDropsRows = 7354,
    MsgAddedAnnotationsLeftOut = 7390,
    // Find
    MsgInvalidExpressionAt = 7460,
    MsgInvalidExpression = 7461,
    // The zoom level in the editor's status line, and the overview panel's title.
    MsgZoomLevel = 7485,
    MsgOverviewTitle = 7486,
};

// The message dialogs: 21 OK, Cancel, Help; 22 Yes, No, Cancel, Help; 23 OK, Help.
enum MessageDialogId : int {
    DlgOkCancel = 21,
    DlgYesNoCancel = 22,
    DlgOk = 23,
};

// Button ids a message dialog returns (the numbers are those of button_ids.h), and its Help
// button, which ends nothing.
enum ButtonId : int {
    IdOk = QV_IDOK,
    IdCancel = QV_IDCANCEL,
    IdYes = QV_IDYES,
    IdNo = QV_IDNO,
    IdHelp = 3002
};

}  // namespace qv
