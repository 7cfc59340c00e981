// The figure dialog: a row choice (all or the selected ones), a column range, the columns per
// block and, for PNG, the resolution; then the save dialog and the figure file.
#include "figure_dialog.h"

#include "alignment_doc.h"
#include "edit_window.h"
#include "frame_services.h"
#include "message_ids.h"
#include "string_table.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>

#include <algorithm>

namespace qv {

namespace {

// Takes a figure command from its options to the finished file. SaveFigurePicture prepares a
// FigureFileOptions, lets AskFigureOptions fill it in a modal dialog, asks ChooseFigureFile for a
// path and hands document, path and options to SaveFigure. Giving up in either dialog ends the
// command before anything is written. The dialog counts rows and columns from 1 while the options
// hold 0-based indices, so the conversion is done in one place, after OK.
struct TypeTexts {
    const char* filter;
    const char* suffix;
};

// Any value other than Pdf and Png gets the SVG texts, so a new figure type needs its own case
// here.
TypeTexts TextsOf(FigureType type)
{
    switch (type) {
    case FigureType::Pdf: return {"PDF figure, *.pdf (*.pdf)", "pdf"};
    case FigureType::Png: return {"PNG figure, *.png (*.png)", "png"};
    default: return {"SVG figure, *.svg (*.svg)", "svg"};
    }
}

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int value)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

// An empty result means cancelled. AnyFile admits a name that does not exist yet, and the default
// suffix turns a bare "sample" into "sample.png" for a PNG figure.
QString ChooseFigureFile(QWidget* owner, FigureType type)
{
    const TypeTexts t = TextsOf(type);
    QFileDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("figureSaveDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDirectory(QDir::currentPath());
    dlg.setNameFilter(QString::fromLatin1(t.filter));
    dlg.setDefaultSuffix(QString::fromLatin1(t.suffix));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dlg.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dlg.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

}  // namespace

// Writes to options after OK and not before, so a cancelled dialog leaves them as they came.
bool AskFigureOptions(QWidget* owner, const AlignmentDoc& doc, FigureType type,
                      FigureFileOptions& options)
{
    QDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("figureOptionsDialog"));
    dlg.setWindowTitle(QStringLiteral("Figure"));
    auto* form = new QFormLayout(&dlg);

    auto* rows = new QComboBox(&dlg);
    rows->setObjectName(QStringLiteral("figureRows"));
    rows->addItem(QStringLiteral("All %1 rows").arg(doc.nSeqCount()));
    const bool selection = doc.nSelStartPos() != -1;
    // A selection may run upwards, so its ends are sorted: start row 4 and end row 2 give s0 = 2
    // and s1 = 4, offered as "Selected rows 3-5". Without a selection both values go unused.
    const int s0 = std::min(doc.nSelStartSeq(), doc.nSelEndSeq());
    const int s1 = std::max(doc.nSelStartSeq(), doc.nSelEndSeq());
    if (selection)
        rows->addItem(QStringLiteral("Selected rows %1-%2").arg(s0 + 1).arg(s1 + 1));
    form->addRow(QStringLiteral("&Rows:"), rows);

    // A document of length 0 still gets the valid range 1 to 1.
    const int columns = std::max(1, doc.nMaxLength());
    auto* from = Spin(&dlg, "figureFirstColumn", 1, columns, 1);
    auto* to = Spin(&dlg, "figureLastColumn", 1, columns, columns);
    // Raising the first column lifts the minimum of the last one, and the spin box pulls its value
    // along: entering 60 while 1 to 50 is shown gives 60 to 60. The range therefore cannot run
    // backwards.
    QObject::connect(from, &QSpinBox::valueChanged, to, [to](int v) { to->setMinimum(v); });
    auto* range = new QHBoxLayout;
    range->addWidget(from);
    range->addWidget(new QLabel(QStringLiteral("to"), &dlg));
    range->addWidget(to);
    auto* columnsLabel = new QLabel(QStringLiteral("&Columns:"), &dlg);
    columnsLabel->setBuddy(from);
    form->addRow(columnsLabel, range);

    // The special text replaces the lowest value, so "one line" on screen is a wrap of 0 in the
    // options.
    auto* wrap = Spin(&dlg, "figureWrap", 0, columns, 0);
    wrap->setSpecialValueText(QStringLiteral("one line"));
    form->addRow(QStringLiteral("Columns per &block:"), wrap);

    // Greyed out for SVG and PDF, yet its value is read back for them too, held within 10 to 2400.
    auto* dpi = Spin(&dlg, "figureDpi", 10, 2400, options.dpi);
    dpi->setSuffix(QStringLiteral(" dpi"));
    dpi->setEnabled(type == FigureType::Png);
    form->addRow(QStringLiteral("R&esolution:"), dpi);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    form->addRow(buttons);
    if (dlg.exec() != QDialog::Accepted)
        return false;

    // Index 1 exists only if the selection entry was added above.
    const bool selected = selection && rows->currentIndex() == 1;
    options.figure.firstRow = selected ? s0 : 0;
    options.figure.lastRow = selected ? s1 : -1;
    // Columns 11 to 50 in the dialog become 10 and 49, the last one still included.
    options.figure.firstColumn = from->value() - 1;
    options.figure.lastColumn = to->value() - 1;
    options.figure.wrap = wrap->value();
    options.dpi = dpi->value();
    return true;
}

int SaveFigurePicture(EditWindow& window, FigureType type)
{
    FigureFileOptions options;
    options.dpi = 300;
    options.font = window.ScreenFont();
    options.annotations = window.View().annotations;  // the rows the window shows
    if (!AskFigureOptions(&window, window.Doc(), type, options))
        return 1;
    const QString path = ChooseFigureFile(&window, type);
    if (path.isEmpty())
        return 1;
    std::string error;
    bool saved;
    {
        FrameServices* frame = Frame();
        if (frame)
            frame->SetWaitCursor();
        saved = SaveFigure(window.Doc(), path.toStdString(), options, error);
        // The arrow is back before the warning box below can open.
        if (frame)
            frame->SetArrowCursor();
    }
    if (saved)
        return 1;
    // The two-argument arg fills both places in one pass, so a "%2" inside the file name is not
    // taken for a place holder.
    QMessageBox::warning(&window, QString::fromLatin1(TextOf(MsgWarningCaption)),
                         QString::fromLatin1(TextOf(MsgFigureFailed))
                             .arg(QFileInfo(path).fileName(), QString::fromStdString(error)));
    return 0;
}

}  // namespace qv
