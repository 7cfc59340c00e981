// The Preferences dialog.
#include "preferences_dialog.h"

#include "alignment_doc.h"
#include "command_ids.h"
#include "dialog_controls.h"
#include "display_settings.h"
#include "edit_settings.h"
#include "edit_window.h"
#include "frame_services.h"
#include "residue_schemes.h"
#include "settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace qv {
namespace {
// The function lives in a local static, created on first use, so it can be set at any point of
// start-up. It stays empty until SetShortcutTableRebuilder() is called.
std::function<void()>& Rebuilder()
{
    static std::function<void()> f;
    return f;
}

void SetViewDiffButton(bool on)
{
    // Without a frame there is no tool button to update, and the switch in the document still
    // holds.
    if (FrameServices* f = Frame()) {
        f->EnableToolButton(cmd::ViewDiff, true);
        f->CheckToolButton(cmd::ViewDiff, on);
    }
}
}  // namespace

void PreferencesDialog::SetShortcutTableRebuilder(std::function<void()> rebuild)
{
    Rebuilder() = std::move(rebuild);
}

// All letter colours are cleared before loading, so letters the new scheme leaves out do not keep
// colours from the previous one. The snapshot taken first makes a failed load harmless to the
// colours: the whole set of display switches is put back.
bool ApplyColourScheme(AlignmentDoc& doc, const std::string& path, const std::string& name)
{
    const DisplaySwitches before = doc.Display();
    for (int i = 0; i < kLetterClassCount; ++i)
        doc.SetLetterColour(i, 0);
    if (LoadSchemeColours(doc, path, name))
        return true;
    doc.SetDisplay(before);
    return false;
}

PreferencesDialog::PreferencesDialog(AlignmentDoc& doc, const QString& settingsPath,
                                     QWidget* parent)
    : QDialog(parent), doc_(doc), settingsPath_(settingsPath)
{
    setWindowTitle(tr("Preferences"));
    setObjectName(QStringLiteral("Preferences"));
    auto check = [this](const QString& text, int id, bool on) {
        auto* box = WithId(new QCheckBox(text, this), id);
        box->setChecked(on);
        return box;
    };
    viewDiff_ = check(tr("&View Differences"), 3009, doc.bViewDiff());
    onlyUpper_ = check(tr("Insert &Only Upper Case"), 3010, doc.bOnlyUpper());
    deleteEnable_ = check(tr("&Delete Letter Enable"), 3013, doc.bDeleteEnable());
    insertEnable_ = check(tr("&Insert Letter Enable"), 3014, doc.bInsertEnable());
    addGaps_ = check(tr("&Auto Add Gaps to End"), 3019, doc.bAddGaps());
    // Unlike its neighbours this box shows a static switch of EditWindow, shared by all editor
    // windows, not a value of the document.
    shortcut_ = check(tr("Add.&Func. Shortcut Enable"), 3003, EditWindow::ShortcutSwitch());
    consensus_ = check(tr("Display &Consensus on Ruler"), 3031, doc.bShowConsensus());
    undoLevels_ = WithId(new QSpinBox(this), 3032);
    // The range must be set before the value: a spin box starts with 0 to 99 and would cut a
    // stored 500 down to 99.
    undoLevels_->setRange(1, 1000);
    undoLevels_->setValue(doc.nUndoLevels());
    auto* undoLabel = new QLabel(tr("&Undo levels:"), this);
    undoLabel->setBuddy(undoLevels_);

    auto* colourBox = new QGroupBox(tr("Coloring"), this);
    colouring_ = WithId(new QCheckBox(tr("&Enable"), colourBox), 3008);
    colouring_->setChecked(doc.bColouring());
    auto* schemeLabel = new QLabel(tr("&Scheme:"), colourBox);
    scheme_ = WithId(new QComboBox(colourBox), 3012);
    schemeLabel->setBuddy(scheme_);
    QStringList names;
    for (const std::string& key :
         ReadSettingKeys("EditColouring", settingsPath.toLocal8Bit().constData()))
        names << QString::fromLatin1(key);
    // Only the names read from the settings file are sorted; the residue schemes added below keep
    // the order of their lists.
    names.sort(Qt::CaseInsensitive);
    // The user's RGB schemes follow the digit schemes, then the residue schemes of the field
    // when the settings ask for them ([EditWindow] ResidueSchemes).
    const bool builtIns =
        ReadEditSwitch(settingsPath.toLocal8Bit().toStdString(), "ResidueSchemes");
    // The user's schemes come first, so on equal names the built-in one is the one left out by the
    // duplicate check.
    std::vector<const std::vector<ResidueScheme>*> lists = {&UserSchemes()};
    if (builtIns)
        lists.push_back(&BuiltInSchemes());
    for (const auto* list : lists)
        for (const ResidueScheme& s : *list) {
            const QString name = QString::fromStdString(s.name);
            // A residue scheme is offered only when looking up its name gives this very object, so
            // an entry hidden by another of the same name is not listed. A name already in the
            // list, in whatever case, is skipped too.
            if (FindResidueScheme(s.name) == &s && !names.contains(name, Qt::CaseInsensitive))
                names << name;
        }
    // The list is filled and the current entry chosen before the signals are connected, so
    // building the dialog does not run PreviewScheme() or change the document.
    scheme_->addItems(names);
    // With nothing to choose from, colouring is switched off and locked; the disabled box also
    // stops eventFilter() from ticking it again.
    if (names.isEmpty()) {
        colouring_->setChecked(false);
        colouring_->setEnabled(false);
    } else {
        // MatchFixedString compares without regard to case. A scheme name that is not in the list
        // shows the first entry instead, and OK would then apply that entry.
        const int at =
            scheme_->findText(QString::fromLatin1(doc.sSchemeName()), Qt::MatchFixedString);
        scheme_->setCurrentIndex(at >= 0 ? at : 0);
    }
    // Picking a scheme means colouring is wanted.
    scheme_->installEventFilter(this);
    connect(scheme_, &QComboBox::currentIndexChanged, this, &PreferencesDialog::PreviewScheme);
    connect(colouring_, &QCheckBox::toggled, this, &PreferencesDialog::PreviewScheme);
    auto* colourLayout = new QVBoxLayout(colourBox);
    colourLayout->addWidget(colouring_);
    colourLayout->addWidget(schemeLabel);
    colourLayout->addWidget(scheme_);
    // Conservation shading, shown in the window as the value changes.
    auto* shadeLabel = new QLabel(tr("S&hade above identity (%):"), colourBox);
    shade_ = WithId(new QSpinBox(colourBox), 1300);
    shade_->setRange(0, 100);
    // The special text replaces the minimum, so a threshold of 0 reads "off".
    shade_->setSpecialValueText(tr("off"));
    // The snapshot for reject() has to be taken before any control can change the document, hence
    // ahead of the connection below.
    before_ = doc.Display();
    shade_->setValue(before_.nShadeThreshold);
    shadeLabel->setBuddy(shade_);
    // The threshold goes straight into the document on each change, which is why accept() and
    // Save() do not set it again.
    connect(shade_, &QSpinBox::valueChanged, this, [this](int v) {
        doc_.SetShadeThreshold(v);
        RepaintOwner();
    });
    colourLayout->addWidget(shadeLabel);
    colourLayout->addWidget(shade_);
    colourLayout->addStretch();

    auto* checks = new QVBoxLayout;
    for (QCheckBox* b :
         {viewDiff_, onlyUpper_, deleteEnable_, insertEnable_, addGaps_, shortcut_, consensus_})
        checks->addWidget(b);
    auto* undoRow = new QHBoxLayout;
    undoRow->addWidget(undoLabel);
    undoRow->addWidget(undoLevels_);
    undoRow->addStretch();
    checks->addLayout(undoRow);
    auto* top = new QHBoxLayout;
    top->addLayout(checks);
    top->addWidget(colourBox);

    auto* ok = WithId(new QPushButton(tr("&Ok"), this), 1);
    ok->setDefault(true);
    auto* save = WithId(new QPushButton(tr("&Save"), this), 3011);
    // Dialog buttons are auto-default unless told otherwise and would take over Enter when
    // focused; here Enter stays with OK.
    save->setAutoDefault(false);
    auto* cancel = WithId(new QPushButton(tr("&Cancel"), this), 2);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(save, &QPushButton::clicked, this, &PreferencesDialog::Save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(save);
    buttons->addWidget(MakeHelpButton(this, 33));
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

bool PreferencesDialog::eventFilter(QObject* watched, QEvent* e)
{
    // Ticking the box emits toggled, so the chosen scheme is previewed as soon as the list gets
    // the focus. The event is then passed on, as the list still needs it.
    if (watched == scheme_ && e->type() == QEvent::FocusIn && colouring_->isEnabled())
        colouring_->setChecked(true);
    return QDialog::eventFilter(watched, e);
}

// The table is rebuilt whenever the switch is applied as on, even if it was on before. The check
// for a set function matters, since calling an empty std::function throws.
void PreferencesDialog::ApplyShortcutSwitch(bool on)
{
    EditWindow::SetShortcutSwitch(on);
    if (on && Rebuilder())
        Rebuilder()();
}

void PreferencesDialog::RepaintOwner()
{
    // The parent is passed in as a plain widget; if it is not an editor window, the cast gives
    // null and nothing is repainted.
    if (auto* w = qobject_cast<EditWindow*>(parentWidget()))
        w->viewport()->update();
}

// Escape and closing the dialog window come here as well as Cancel. The letter colours are copied
// back from the snapshot rather than reloaded by scheme name, so the result does not depend on the
// settings file.
void PreferencesDialog::reject()
{
    doc_.SetColouring(before_.bColouring);
    doc_.SetSchemeName(before_.sSchemeName);
    doc_.SetShadeThreshold(before_.nShadeThreshold);
    for (int i = 0; i < kLetterClassCount; ++i)
        doc_.SetLetterColour(i, before_.aLetterColour[i]);
    RepaintOwner();
    QDialog::reject();
}

void PreferencesDialog::PreviewScheme()
{
    // The index is -1 when the list is empty; the document's scheme is then left alone.
    if (scheme_->currentIndex() < 0)
        return;
    doc_.SetColouring(colouring_->isChecked());
    ApplyScheme();
    RepaintOwner();
}

// Copies from the document, not from the controls, so ApplyScheme() must have run before. Without
// a frame or an MDI area there are no other windows to reach.
void PreferencesDialog::SpreadScheme()
{
    FrameServices* f = Frame();
    QMdiArea* area = f ? f->MdiArea() : nullptr;
    if (!area)
        return;
    const std::string path = settingsPath_.toLocal8Bit().toStdString();
    for (QMdiSubWindow* sub : area->subWindowList()) {
        auto* w = qobject_cast<EditWindow*>(sub->widget());
        if (!w)
            continue;
        AlignmentDoc& d = w->Doc();
        // The dialog's own document already has these values and is skipped, but its window is
        // still repainted below.
        if (&d != &doc_) {
            d.SetColouring(doc_.bColouring());
            d.SetShadeThreshold(doc_.Display().nShadeThreshold);
            d.SetSchemeName(doc_.sSchemeName());
            // Each document loads the colours itself from the settings file, by the name just set.
            ApplyColourScheme(d, path, d.sSchemeName());
        }
        w->viewport()->update();
    }
}

// The name is set first because the colours are then loaded under the name the document holds.
void PreferencesDialog::ApplyScheme()
{
    doc_.SetSchemeName(scheme_->currentText().toLatin1().toStdString());
    ApplyColourScheme(doc_, settingsPath_.toLocal8Bit().toStdString(), doc_.sSchemeName());
}

// The switches go into the document before the steps that read them back: the tool button takes
// its state from bViewDiff(), and SpreadScheme() copies the colouring, threshold and scheme name
// from the document.
void PreferencesDialog::accept()
{
    doc_.SetViewDiff(viewDiff_->isChecked());
    doc_.SetOnlyUpper(onlyUpper_->isChecked());
    doc_.SetDeleteEnable(deleteEnable_->isChecked());
    doc_.SetInsertEnable(insertEnable_->isChecked());
    doc_.SetAddGaps(addGaps_->isChecked());
    doc_.SetShowConsensus(consensus_->isChecked());
    doc_.SetColouring(colouring_->isChecked());
    doc_.SetUndoLevels(undoLevels_->value());
    ApplyShortcutSwitch(shortcut_->isChecked());
    SetViewDiffButton(doc_.bViewDiff());
    ApplyScheme();
    // [EditWindow] SchemeToAllWindows: OK gives every open window this scheme, as Save does.
    if (ReadEditSwitch(settingsPath_.toLocal8Bit().toStdString(), "SchemeToAllWindows"))
        SpreadScheme();
    QDialog::accept();
}

// Applies much the same values as accept() but leaves the dialog open, so further changes can be
// previewed, saved or cancelled.
void PreferencesDialog::Save()
{
    doc_.SetViewDiff(viewDiff_->isChecked());
    doc_.SetColouring(colouring_->isChecked());
    doc_.SetOnlyUpper(onlyUpper_->isChecked());
    doc_.SetAddGaps(addGaps_->isChecked());
    doc_.SetShowConsensus(consensus_->isChecked());
    doc_.SetUndoLevels(undoLevels_->value());
    ApplyShortcutSwitch(shortcut_->isChecked());
    SetViewDiffButton(doc_.bViewDiff());
    ApplyScheme();
    const std::string path = settingsPath_.toLocal8Bit().toStdString();
    // Switches are stored as "1" or "0" under [EditWindow], taken from the document after the
    // boxes have been applied to it.
    auto write = [&](const char* key, bool on) {
        WriteSetting(on ? "1" : "0", "EditWindow", key, path.c_str());
    };
    // The key for the View Differences switch is "Conservative"; renaming it would lose the value
    // in existing settings files.
    write("Conservative", doc_.bViewDiff());
    write("Colouring", doc_.bColouring());
    write("OnlyUpper", doc_.bOnlyUpper());
    write("AddGaps", doc_.bAddGaps());
    write("ExtModShortCut", EditWindow::ShortcutSwitch());
    write("ShowConsensus", doc_.bShowConsensus());
    // Here EditColouring is a key of [EditWindow] that holds the chosen scheme's name; the section
    // of the same name holds the schemes themselves.
    WriteSetting(doc_.sSchemeName().c_str(), "EditWindow", "EditColouring", path.c_str());
    WriteSetting(std::to_string(doc_.Display().nShadeThreshold).c_str(), "EditWindow",
                 "ConservationShading", path.c_str());
    SpreadScheme();
    // A later Cancel does not undo what Save applied.
    before_ = doc_.Display();
    WriteSetting(std::to_string(doc_.nUndoLevels()).c_str(), "EditWindow", "UndoLevels",
                 path.c_str());
}

int PreferencesDialogRun(EditWindow& window)
{
    const QString path = Frame() ? Frame()->SettingsPath() : QString();
    // The window is passed as parent so that RepaintOwner() can find it and show the previews.
    PreferencesDialog dlg(window.Doc(), path, &window);
    dlg.exec();
    return 1;
}

}  // namespace qv
