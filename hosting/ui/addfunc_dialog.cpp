// Dialog 36: list, description, Start, Cancel, Refresh and Help.
#include "addfunc_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "addfunc_host.h"

namespace qv {

namespace {
// Fills the module list, shows the selected module's description and hands the chosen module file
// to the caller. Rows come from the settings keys, or from a new scan on Refresh, and a row is
// turned back into its module through its text, because sorting makes row numbers differ from the
// settings order. Start stores the file before it accepts, so ModuleFile() is read after exec()
// returns. This index lives outside the dialog, so the next dialog opens on the row started last.
int rememberedIndex = 0;
}

int AddFuncDialog::RememberedIndex()
{
    return rememberedIndex;
}

void AddFuncDialog::SetRememberedIndex(int index)
{
    rememberedIndex = index;
}

// env is kept by reference, so it has to outlive the dialog.
AddFuncDialog::AddFuncDialog(const HostEnv& env, QWidget* owner, std::function<void()> onRefreshed,
                             std::function<void()> onHelp)
    : QDialog(owner), env_(env), onRefreshed_(std::move(onRefreshed))
{
    setObjectName("AddFuncDialog");
    setWindowTitle("Add.Funcs");
    auto* label = new QLabel("&Available functions:", this);
    list_ = new QListWidget(this);
    list_->setObjectName(QString::number(IdList));
    list_->setSortingEnabled(true);
    label->setBuddy(list_);
    description_ = new QLabel(this);
    description_->setObjectName(QString::number(IdDescription));
    description_->setAlignment(Qt::AlignCenter);
    description_->setWordWrap(true);
    description_->setFrameShape(QFrame::Box);
    description_->setMinimumHeight(60);

    auto* start = new QPushButton("&Start", this);
    start->setObjectName("1");
    start->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("2");
    auto* refresh = new QPushButton("&Refresh", this);
    refresh->setObjectName(QString::number(IdRefresh));
    auto* help = new QPushButton("&Help", this);
    help->setObjectName(QString::number(IdHelp));

    auto* buttons = new QVBoxLayout;
    for (auto* b : {start, cancel, refresh, help})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(list_);
    top->addLayout(left, 1);
    top->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(description_);

    connect(start, &QPushButton::clicked, this, &AddFuncDialog::Start);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(refresh, &QPushButton::clicked, this, &AddFuncDialog::Refresh);
    // The handler holds its own copy of onHelp, since the parameter ends with the constructor; the
    // test is needed because calling an empty std::function throws.
    connect(help, &QPushButton::clicked, this, [onHelp] {
        if (onHelp)
            onHelp();
    });
    connect(list_, &QListWidget::currentRowChanged, this, &AddFuncDialog::ShowDescription);
    connect(list_, &QListWidget::itemDoubleClicked, this, &AddFuncDialog::Start);
    Fill();
}

void AddFuncDialog::Fill()
{
    // With signals on, changes of the current row during the refill would each look up a
    // description; instead ShowDescription runs once at the end.
    list_->blockSignals(true);
    list_->clear();
    for (const auto& k : AddFuncKeys(env_.settingsPath))
        list_->addItem(QString::fromLocal8Bit(k.c_str()));
    // The list may have become shorter since the last start: a remembered 5 with 4 rows left
    // selects nothing here.
    if (rememberedIndex >= 0 && rememberedIndex < list_->count())
        list_->setCurrentRow(rememberedIndex);
    list_->blockSignals(false);
    ShowDescription();
}

void AddFuncDialog::ShowDescription()
{
    // Without a current item the text stays empty, which clears the box.
    QString text;
    if (auto* item = list_->currentItem()) {
        const std::string file =
            AddFuncModuleFile(env_.settingsPath, item->text().toLocal8Bit().toStdString());
        text = QString::fromLocal8Bit(AddFuncLongDescriptionOf(env_, file).c_str());
    }
    description_->setText(text);
}

void AddFuncDialog::Start()
{
    const int row = list_->currentRow();
    // A start without a selection is accepted too: it leaves the remembered row alone and gives an
    // empty file name.
    if (auto* item = list_->currentItem()) {
        rememberedIndex = row;
        moduleFile_ =
            AddFuncModuleFile(env_.settingsPath, item->text().toLocal8Bit().toStdString());
    } else {
        moduleFile_.clear();
    }
    accept();
}

void AddFuncDialog::Refresh()
{
    list_->blockSignals(true);
    list_->clear();
    for (const auto& d : ScanAddFuncModules(env_))
        list_->addItem(QString::fromLocal8Bit(d.c_str()));
    // Called after the scan, so that a table rebuilt here reads the new [AddFunc].
    if (onRefreshed_)
        onRefreshed_();
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    list_->blockSignals(false);
    list_->setFocus();
}

}  // namespace qv
