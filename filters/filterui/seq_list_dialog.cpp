// The sequence-list dialog and the filter's About box, filled from the filter's request.
#include "seq_list_dialog.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace qv::filterui {

// The request is kept by reference, not copied: its describe callback, context and about text are
// read while the dialog is open, so it must outlive the dialog.
SeqListDialog::SeqListDialog(const QvSeqListRequest& request)
    : QDialog(static_cast<QWidget*>(request.owner)), request_(request), single_(request.single != 0)
{
    setObjectName("SEQLIST");
    const bool positioned = request.scan != QV_LIST_NOT_POSITIONED;
    QString title = QStringLiteral("Choice sequences ");
    if (positioned)
        title +=
            QStringLiteral(" - ") + QString::fromLocal8Bit(request.caption ? request.caption : "");
    setWindowTitle(title);

    auto* found = new QLabel(QStringLiteral("&Sequences found:"), this);
    list_ = new QListWidget(this);
    list_->setObjectName("seqList");
    list_->setUniformItemSizes(true);
    // MultiSelection toggles a row with each plain click, so several can be picked without holding
    // a modifier key.
    list_->setSelectionMode(single_ ? QAbstractItemView::SingleSelection
                                    : QAbstractItemView::MultiSelection);
    found->setBuddy(list_);

    auto makeButton = [this](const char* text, const char* name) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default unless told otherwise, and the focused one
        // would then take the Enter key. With this off, Enter in the list goes to Ok, the one
        // default button.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* ok = makeButton("&Ok", "okButton");
    ok->setDefault(true);
    QPushButton* cancel = makeButton("&Cancel", "cancelButton");
    QPushButton* about = makeButton("&About", "aboutButton");
    QPushButton* selectAll = makeButton("&Select All", "selectAllButton");
    QPushButton* deselectAll = makeButton("&Deselect All", "deselectAllButton");

    auto* descLabel = new QLabel(QStringLiteral("Description:"), this);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    description_ = new QLabel(frame);
    description_->setObjectName("description");
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A description without blanks to wrap at must not widen the dialog past the screen.
    description_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(description_);
    auto* file = new QLabel(QStringLiteral("File"), this);
    file->setObjectName("fileName");

    auto* right = new QGridLayout;
    right->addWidget(ok, 0, 0);
    right->addWidget(cancel, 0, 1);
    right->addWidget(about, 0, 2);
    right->addWidget(selectAll, 1, 0, 1, 2);
    right->addWidget(deselectAll, 1, 2);
    right->addWidget(descLabel, 2, 0, 1, 3);
    right->addWidget(frame, 3, 0, 1, 3);
    // Spare height goes to the description's row, so the button rows keep their natural height.
    right->setRowStretch(3, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(found);
    left->addWidget(list_, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    top_ = top;
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top, 1);
    outer->addWidget(file);
    resize(420, 340);
    // Half the dialog's size is taken off the screen's centre. On a free area of 1920 by 1040 at
    // the origin the centre is (959, 519), the 420 by 340 dialog's own is (209, 169), and it moves
    // to (750, 350).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(about, &QPushButton::clicked, this, [this] { ShowAbout(); });
    connect(selectAll, &QPushButton::clicked, list_, &QListWidget::selectAll);
    connect(deselectAll, &QPushButton::clicked, list_, &QListWidget::clearSelection);
    // A double click confirms just as Ok does, taking whatever is selected at that moment.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Confirm(); });

    // Without a positioned file the list stays empty and the label keeps the word "File". The
    // buttons are connected by now, so the dialog can still be closed, and Ok then yields an empty
    // choice.
    if (!positioned)
        return;
    file->setText(QString::fromLocal8Bit(request.fileName ? request.fileName : ""));
    QStringList names;
    names.reserve(request.count);
    // Every request entry gets a list row, a null name becoming an empty one, because row numbers
    // serve as entry indices in the describe callback and in the result.
    for (int i = 0; i < request.count; ++i)
        names.append(QString::fromLocal8Bit(request.names[i] ? request.names[i] : ""));
    list_->addItems(names);
    FitListToNames(names);
    // Only a complete scan gets rows selected in advance; after any other the names are listed and
    // the choice starts empty.
    if (request.scan == QV_LIST_COMPLETE && list_->count() > 0) {
        if (single_) {
            list_->setCurrentRow(0);
            selectAll->setEnabled(false);
            deselectAll->setEnabled(false);
        } else {
            // NoUpdate makes row 0 current without touching the selection. UpdateDescription needs
            // a current row, which selecting all does not by itself promise.
            list_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
            list_->selectAll();
        }
        UpdateDescription();
    }
    // Connected only after the initial selection, so filling the list does not call the filter's
    // describe callback; the direct call above shows the first text instead.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { UpdateDescription(); });
}

void SeqListDialog::FitListToNames(const QStringList& names)
{
    // The list as wide as its widest name, as far as the screen leaves room beside the
    // buttons and the description (a longer name scrolls sideways).
    const QFontMetrics fm(list_->font());
    int widest = 0;
    for (const QString& name : names)
        widest = std::max(widest, fm.horizontalAdvance(name));
    const QStyle* style = list_->style();
    // Room beside the text itself: the frame on both sides, a vertical scroll bar whether or not
    // it shows, the focus margins and 8 spare pixels.
    const int chrome = 2 * list_->frameWidth() +
                       style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_) +
                       2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 8;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // What the dialog needs beside the list at the least, so that it stays on the screen.
    const int beside = minimumSizeHint().width() - list_->minimumSizeHint().width();
    // With 1920 pixels available and 260 needed beside the list, a widest name of 300 plus 30 of
    // chrome gives 330, while one of 3000 is held to 1660. The outer max keeps the width from
    // going negative on a very narrow screen. The space beside has to be measured before this
    // line, as the new minimum raises the dialog's own size hint.
    list_->setMinimumWidth(std::max(0, std::min(widest + chrome, avail.width() - beside)));
    layout()->invalidate();
    layout()->activate();  // the size hints below then count the list's new width
    // The dialog only grows here, unless the screen is narrower than its present width.
    const int width = std::min(std::max(this->width(), sizeHint().width()), avail.width());
    resize(width, height());
    // Resizing leaves the top left corner in place, so the dialog is centred anew.
    move(avail.center() - rect().center());
}

// Shows the text of the current row, which in a multiple selection may be one just deselected.
// With no current row, no callback or a null answer, the earlier text stays.
void SeqListDialog::UpdateDescription()
{
    const int row = list_->currentRow();
    if (row < 0 || !request_.describe)
        return;
    if (const char* text = request_.describe(request_.context, row))
        description_->setText(QString::fromLocal8Bit(text));
}

// Collects the selected rows before accepting, so that Chosen() is filled by the time exec()
// returns. An empty selection is accepted too.
void SeqListDialog::Confirm()
{
    chosen_.clear();
    if (single_) {
        const QList<QListWidgetItem*> sel = list_->selectedItems();
        if (!sel.isEmpty())
            chosen_.push_back(list_->row(sel.first()));
    } else {
        const QModelIndexList rows = list_->selectionModel()->selectedRows();
        chosen_.reserve(rows.size());
        for (const QModelIndex& i : rows)
            chosen_.push_back(i.row());
        // The selection model does not promise row order: picking 4, 1 and 3 must still come out
        // as 1, 3, 4.
        std::sort(chosen_.begin(), chosen_.end());
    }
    accept();
}

// Runs modally on top of the list dialog, whose selection is left as it was.
void SeqListDialog::ShowAbout()
{
    FilterAboutDialog about(request_.aboutText, this);
    about.exec();
}

// The about text is converted into the label's own string, so the pointer is needed only during
// construction; null shows an empty box.
FilterAboutDialog::FilterAboutDialog(const char* aboutText, QWidget* parent) : QDialog(parent)
{
    setObjectName("ABOUT");
    setWindowTitle(QStringLiteral("About"));
    auto* text = new QLabel(QString::fromLocal8Bit(aboutText ? aboutText : ""), this);
    text->setObjectName("aboutText");
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

}  // namespace qv::filterui
