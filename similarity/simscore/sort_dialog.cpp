// The "Sort by similarity" dialog.
#include "sort_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "help_viewer.h"
#include "module_texts.h"

namespace qv::sim {

namespace {

// Asks how a similarity sort should start and only records the answer. The caller runs it modally
// and, once accepted, reads UseAuto first and ChosenSequence when that is false. The radio buttons
// and the list hold the whole state, and using the list in any way selects From list.
template <class W> W* Tag(W* w, int id, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setProperty("controlId", id);
    return w;
}

}  // namespace

SortDialog::SortDialog(const QStringList& names, int autoStart, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromLatin1(kSortCaption));
    auto* group = Tag(new QGroupBox(tr("Use Sequence"), this), IdGroup, "useSequenceBox");
    autoButton_ = Tag(new QRadioButton(tr("&Auto"), group), IdAuto, "autoButton");
    fromListButton_ = Tag(new QRadioButton(tr("&From list"), group), IdFromList, "fromListButton");
    list_ = Tag(new QComboBox(group), IdList, "sequenceList");
    list_->addItems(names);
    // With three names, 0 to 2 are selected; -1 or 3 leaves the list at its first entry.
    if (autoStart >= 0 && autoStart < list_->count())
        list_->setCurrentIndex(autoStart);
    list_->installEventFilter(this);
    autoButton_->setChecked(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(autoButton_);
    groupLayout->addWidget(fromListButton_);
    groupLayout->addWidget(list_);

    auto* ok = Tag(new QPushButton(tr("&Ok"), this), IdOk, "okButton");
    ok->setDefault(true);
    auto* cancel = Tag(new QPushButton(tr("&Cancel"), this), IdCancel, "cancelButton");
    auto* help = Tag(new QPushButton(tr("&Help"), this), IdHelp, "helpButton");
    auto* empty = Tag(new QLabel(this), IdEmpty, "emptyText");

    auto* layout = new QGridLayout(this);
    layout->addWidget(group, 0, 0, 4, 1);
    layout->addWidget(ok, 0, 1);
    layout->addWidget(cancel, 1, 1);
    layout->addWidget(help, 2, 1);
    layout->addWidget(empty, 4, 0, 1, 2);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowModuleHelp(this); });
    // The activated signal comes from a user's pick, even of the entry already shown, and not from
    // setCurrentIndex, so the preselection leaves Auto checked.
    connect(list_, &QComboBox::activated, this, [this] { fromListButton_->setChecked(true); });

    adjustSize();
    if (QScreen* s = parent ? parent->screen() : nullptr)
        move(s->availableGeometry().center() - rect().center());
}

// Entering the list by keyboard or mouse counts as choosing it. The event is only observed: it
// goes on to the base class, so the list still gets its focus.
bool SortDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::FocusIn)
        fromListButton_->setChecked(true);
    return QDialog::eventFilter(watched, event);
}

bool SortDialog::UseAuto() const
{
    return autoButton_->isChecked();
}

int SortDialog::ChosenSequence() const
{
    // An empty list has index -1, which is turned into 0 so that the caller never receives a
    // negative start.
    return list_->currentIndex() < 0 ? 0 : list_->currentIndex();
}

}  // namespace qv::sim
