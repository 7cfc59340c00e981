// The similarity result dialog.
#include "result_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "../core/score_text.h"
#include "../core/similarity_order.h"
#include "addfunc.h"
#include "help_viewer.h"
#include "module_texts.h"
#include "report_printer.h"
#include "sort_dialog.h"
#include "wait_cursor.h"

namespace qv::sim {

namespace {

// Shows the scores held by a caller-owned session and lets the user rescore, reorder, copy or
// print them. The session is the single source of the numbers: the mode, scope and sort handlers
// change it first, then ShowResults draws table, number strips and total afresh from its matrix.
// When rows or their order change, FillNames must run too, because Copy and Print take their
// labels from the names combo box and hand them over together with the matrix. If the session
// reports failure, the handlers close the dialog through OutOfMemory instead of redrawing.
template <class W> W* Tag(W* w, int id, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setProperty("controlId", id);
    return w;
}

// Edit controls keep CR LF in the module's texts; the widgets want plain line feeds.
QString ForDisplay(const std::string& text)
{
    QString s = QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
    s.remove(QLatin1Char('\r'));
    return s;
}

// Table and number strips come from here so that they share font, tab rule and line height.
// Wrapping has to stay off: a row broken over two lines would push the rows below it away from
// their numbers. Focus is off by default, and the constructor gives it back to the table.
QPlainTextEdit* MakeStrip(QFont font, QWidget* parent)
{
    auto* e = new QPlainTextEdit(parent);
    e->setReadOnly(true);
    e->setFont(font);
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->setWordWrapMode(QTextOption::NoWrap);
    e->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 8);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

// Session and params are kept as references, so both must outlive the dialog. The widgets are
// built first, then connected, and filled last, since FillNames and ShowResults use the member
// pointers without checking them.
ResultDialog::ResultDialog(ScoringSession& session, const AddFuncParams& params, QWidget* owner)
    : QDialog(owner), session_(session), params_(params)
{
    setWindowTitle(QString::fromLatin1(kResultCaption));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    table_ = Tag(MakeStrip(fixed, this), IdTable, "table");
    table_->setFocusPolicy(Qt::StrongFocus);
    // Bars that are shown permanently keep the viewport the same size for short and long tables,
    // so the fixed spacers beside the strips match it.
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->setMinimumSize(420, 240);

    const int lineHeight = QFontMetrics(fixed).lineSpacing();
    columns_ = Tag(MakeStrip(fixed, this), IdColumns, "columnNumbers");
    columns_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columns_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columns_->setFixedHeight(lineHeight + 2 * columns_->frameWidth() + 8);

    rows_ = Tag(MakeStrip(fixed, this), IdRows, "rowNumbers");
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for six digits; the width does not grow with the number of rows.
    rows_->setFixedWidth(QFontMetrics(fixed).horizontalAdvance(QStringLiteral("000000")) +
                         2 * rows_->frameWidth() + 8);

    // The strips leave room for the table's scroll bars so that they scroll just as far.
    const int barExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    grid->addWidget(columns_, 0, 1);
    grid->addItem(new QSpacerItem(barExtent, 0, QSizePolicy::Fixed), 0, 2);
    grid->addWidget(rows_, 1, 0);
    // The table spans two rows and two columns of the grid, so its scroll bars lie in the extra
    // row and column, level with the two spacers. The strips thus end where the table's viewport
    // ends.
    grid->addWidget(table_, 1, 1, 2, 2);
    grid->addItem(new QSpacerItem(0, barExtent, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    auto* okButton = Tag(new QPushButton(tr("&Ok"), this), IdOk, "okButton");
    okButton->setDefault(true);
    auto* cancelButton = Tag(new QPushButton(tr("&Cancel"), this), IdCancel, "cancelButton");
    auto* printButton = Tag(new QPushButton(tr("&Print"), this), IdPrint, "printButton");
    auto* copyButton = Tag(new QPushButton(tr("C&opy"), this), IdCopy, "copyButton");
    sortButton_ = Tag(new QPushButton(tr("&Sort..."), this), IdSort, "sortButton");
    auto* helpButton = Tag(new QPushButton(tr("&Help"), this), IdHelp, "helpButton");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b :
         {okButton, cancelButton, printButton, copyButton, sortButton_, helpButton})
        buttons->addWidget(b);
    buttons->addStretch(1);

    names_ = Tag(new QComboBox(this), IdNames, "names");
    // The width follows the 24 characters set below and not the longest entry, so a long name
    // cannot stretch the dialog.
    names_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    names_->setMinimumContentsLength(24);
    auto* namesLabel = new QLabel(tr("&Names"), this);
    namesLabel->setBuddy(names_);

    // Radio buttons exclude each other within one parent, so the two group boxes keep the mode and
    // the scope as independent choices.
    auto* modeBox = Tag(new QGroupBox(this), IdModeBox, "modeBox");
    auto* absButton = Tag(new QRadioButton(tr("&Abs"), modeBox), IdAbs, "absButton");
    auto* percentButton = Tag(new QRadioButton(tr("&%"), modeBox), IdPercent, "percentButton");
    auto* identButton = Tag(new QRadioButton(tr("&Ident %"), modeBox), IdIdent, "identButton");
    auto* modeLayout = new QVBoxLayout(modeBox);
    modeLayout->addWidget(absButton);
    modeLayout->addWidget(percentButton);
    modeLayout->addWidget(identButton);
    absButton->setChecked(true);

    auto* scopeBox = Tag(new QGroupBox(tr("Score"), this), IdScopeBox, "scopeBox");
    auto* allButton = Tag(new QRadioButton(tr("A&ll"), scopeBox), IdAll, "allButton");
    blockButton_ = Tag(new QRadioButton(tr("&Block"), scopeBox), IdBlock, "blockButton");
    markButton_ = Tag(new QRadioButton(tr("&Mark"), scopeBox), IdMark, "markButton");
    auto* scopeLayout = new QVBoxLayout(scopeBox);
    scopeLayout->addWidget(allButton);
    scopeLayout->addWidget(blockButton_);
    scopeLayout->addWidget(markButton_);
    allButton->setChecked(true);

    total_ = Tag(new QLabel(this), IdTotal, "total");
    total_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* bottom = new QGridLayout;
    bottom->addWidget(namesLabel, 0, 0);
    bottom->addWidget(names_, 1, 0, 1, 2);
    bottom->addWidget(new QLabel(tr("Total:"), this), 2, 0);
    bottom->addWidget(total_, 2, 1);
    bottom->addWidget(modeBox, 0, 2, 3, 1);
    bottom->addWidget(scopeBox, 0, 3, 3, 1);
    bottom->setColumnStretch(1, 1);

    auto* main = new QGridLayout(this);
    main->addLayout(grid, 0, 0);
    main->addLayout(buttons, 0, 1);
    main->addLayout(bottom, 1, 0, 1, 2);

    // Opening state.
    blockButton_->setEnabled(session_.BlockAvailable());
    // Scores compare pairs, so fewer than two marked rows leave nothing to show. This and the
    // block test are made once, at opening.
    markButton_->setEnabled(session_.MarkedCount() >= 2);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(printButton, &QPushButton::clicked, this, &ResultDialog::Print);
    connect(copyButton, &QPushButton::clicked, this, &ResultDialog::CopyToClipboard);
    connect(sortButton_, &QPushButton::clicked, this, &ResultDialog::Sort);
    connect(helpButton, &QPushButton::clicked, this, [this] { ShowModuleHelp(this); });
    // The clicked signal reports the user's click alone. With toggled, the button being switched
    // off would run its handler as well, and so would setChecked.
    connect(absButton, &QRadioButton::clicked, this, [this] { ChooseMode(ScoreMode::Abs); });
    connect(percentButton, &QRadioButton::clicked, this,
            [this] { ChooseMode(ScoreMode::Percent); });
    connect(identButton, &QRadioButton::clicked, this,
            [this] { ChooseMode(ScoreMode::IdentPercent); });
    connect(allButton, &QRadioButton::clicked, this, [this] { ChooseScope(ScoreScope::All); });
    connect(blockButton_, &QRadioButton::clicked, this, [this] { ChooseScope(ScoreScope::Block); });
    connect(markButton_, &QRadioButton::clicked, this, [this] { ChooseScope(ScoreScope::Mark); });
    connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ResultDialog::FollowVertical);
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &ResultDialog::FollowHorizontal);

    FillNames();
    ShowResults();
    adjustSize();
    if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The vertical bar of a plain text edit counts lines, so the same value puts the same row at the
// top of both widgets. The flag is shared with FollowHorizontal and makes any nested call return
// at once while a strip is being moved.
void ResultDialog::FollowVertical(int value)
{
    if (following_)
        return;
    following_ = true;
    rows_->verticalScrollBar()->setValue(value);
    following_ = false;
}

// Horizontal values are pixels, so this lines up only while table and column strip use the same
// font and tab distance; ShowResults sets the distance for both.
void ResultDialog::FollowHorizontal(int value)
{
    if (following_)
        return;
    following_ = true;
    columns_->horizontalScrollBar()->setValue(value);
    following_ = false;
}

void ResultDialog::FillNames()
{
    names_->clear();
    QStringList items;
    for (const std::string& entry : session_.NameEntries())
        items << QString::fromLocal8Bit(entry.data(), static_cast<qsizetype>(entry.size()));
    names_->addItems(items);
}

// Replaces all displayed numbers from the current matrix. The body is declared outside the inner
// block because its truncation flag is read after the wait cursor is gone and the shortened table
// is already in place.
void ResultDialog::ShowResults()
{
    LimitedText body;
    {
        WaitCursor wait;
        const ScoreMatrix& s = session_.Matrix();
        // Kept in a variable because the cell width below is measured from this text as well as
        // from the table body.
        const std::string numbers = ColumnNumbersText(s.Size());
        columns_->setPlainText(ForDisplay(numbers));
        rows_->setPlainText(ForDisplay(RowNumbersText(s.Size())));
        body = TableBodyText(s);
        table_->setPlainText(ForDisplay(body.Text()));
        // One tab cell per value, however wide the values are: the cells of the table and of
        // the column numbers grow alike, so every value stays under its number.
        const int cell = std::max(8, std::max(WidestField(body.Text()), WidestField(numbers)) + 1);
        // With a widest field of 5, the cell is max(8, 5 + 1) = 8 blanks; with 9 it is 10, which
        // leaves a blank between neighbours.
        const qreal blank = QFontMetricsF(table_->font()).horizontalAdvance(QLatin1Char(' '));
        table_->setTabStopDistance(blank * cell);
        columns_->setTabStopDistance(blank * cell);
        total_->setText(QString::fromLatin1(TotalText(s).c_str()));
    }
    // New texts and tab stops can change the strips' positions and ranges without the table's bars
    // reporting a change, so the strips are set to the table's position explicitly.
    FollowVertical(table_->verticalScrollBar()->value());
    FollowHorizontal(table_->horizontalScrollBar()->value());
    if (body.Truncated())
        ShowTruncated(this);
}

// The message comes first, while the dialog can still be its parent. Result 0 equals
// QDialog::Rejected, so the code that ran the dialog sees a cancel.
void ResultDialog::OutOfMemory()
{
    ShowOutOfMemory(this);
    done(0);
}

void ResultDialog::ChooseMode(ScoreMode mode)
{
    // Declared outside the block so that the wait cursor is restored before a failure message
    // appears; the other handlers do the same.
    bool ok;
    {
        WaitCursor wait;
        ok = session_.SetMode(mode);
    }
    if (!ok)
        return OutOfMemory();
    ShowResults();
    update();
}

// A scope can bring in other rows, so the names are refilled along with the table, which a mode
// change does not do. Sorting is offered for All and Block and switched off for Mark.
void ResultDialog::ChooseScope(ScoreScope scope)
{
    bool ok;
    {
        WaitCursor wait;
        ok = session_.Prepare(scope);
    }
    if (!ok)
        return OutOfMemory();
    FillNames();
    ShowResults();
    update();
    sortButton_->setEnabled(scope != ScoreScope::Mark);
}

void ResultDialog::Sort()
{
    QStringList items;
    for (int i = 0; i < names_->count(); ++i)
        items << names_->itemText(i);
    // Computed once before the dialog opens, as it serves both as the list's preselection and as
    // the start used for Auto.
    const int autoStart = AutoStartSequence(session_.Matrix());
    SortDialog dialog(items, autoStart, this);
    if (dialog.exec() == QDialog::Accepted) {
        const int start = dialog.UseAuto() ? autoStart : dialog.ChosenSequence();
        bool ok;
        {
            WaitCursor wait;
            // The order is worked out completely from the present matrix before ApplyOrder changes
            // the session.
            ok = session_.ApplyOrder(SimilarityOrder(session_.Matrix(), start));
        }
        if (!ok)
            return OutOfMemory();
        // The rows stand in a new order: names and table follow it.
        FillNames();
        ShowResults();
    }
    update();
}

// Labels are read back from the combo box and converted to the local 8-bit encoding, the reverse
// of FillNames. A text that hit the limit is still copied in its shortened form, after the notice.
void ResultDialog::CopyToClipboard()
{
    std::vector<std::string> names;
    for (int i = 0; i < names_->count(); ++i)
        names.push_back(names_->itemText(i).toLocal8Bit().toStdString());
    LimitedText text = LabelledTableText(session_.Matrix(), names);
    if (text.Truncated())
        ShowTruncated(this);
    const std::string& t = text.Text();
    QGuiApplication::clipboard()->setText(
        QString::fromLocal8Bit(t.data(), static_cast<qsizetype>(t.size())));
}

void ResultDialog::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Start from the host's Print Setup choice, when the user made one.
    const QVariant layout = qApp->property(QV_PAGE_LAYOUT_PROPERTY);
    // An unset property yields an invalid variant, which cannot convert, so the printer keeps its
    // defaults. The name is set before the layout so that the layout applies to the chosen
    // printer.
    if (layout.canConvert<QPageLayout>()) {
        const QString printerName = qApp->property(QV_PRINTER_NAME_PROPERTY).toString();
        if (!printerName.isEmpty())
            printer.setPrinterName(printerName);
        printer.setPageLayout(layout.value<QPageLayout>());
    }
    const QString docName = windowTitle().left(30);
    printer.setDocName(docName);
    QPrintDialog dialog(&printer, this);
    // The report is printed whole, so the choices for a part of it are turned off.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Set again after the dialog, so the job carries this name whatever the dialog did to the
    // printer.
    printer.setDocName(docName);

    std::vector<std::string> names;
    for (int i = 0; i < names_->count(); ++i)
        names.push_back(names_->itemText(i).toLocal8Bit().toStdString());
    // The host's handle is used as a QWidget; a null one gives an empty title.
    auto* edit = static_cast<QWidget*>(params_.hwndEdit);
    const std::string title = edit ? edit->windowTitle().toLocal8Bit().toStdString() : "";
    PrintReport(printer, ReportLines(title, session_.Matrix(), names), this);
}

}  // namespace qv::sim
