// The whole program with the shipped settings and with an empty settings file: the keys of
// today (each does its command and stands in the menu) beside the program's own ones, the
// plain Save (bytes on disk read back by Biopython), Shift+wheel, the refused-letter hint, the
// first-start sample, the Open dialog's types and the Save As naming.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "first_start.h"
#include "frame_status_bar.h"
#include "frame_window.h"
#include "host_fixture.h"
#include "menu_builder.h"
#include "message_ids.h"
#include "program_frame.h"
#include "program_script.h"
#include "recent_files.h"
#include "shell_command.h"
#include "string_table.h"
#include "test_support.h"

namespace {

using namespace qvt;
using qvp::Is;
using qvp::Script;
namespace cmd = qv::cmd;

// Three globin rows as Clustal Omega writes them, in each format a writer writes back, and
// as NBRF/PIR, which no writer writes.
const char* const kNames[] = {"HBA_HUMAN", "HBB_HUMAN", "MYG_PHYCA"};
const char* const kRows[] = {
    "VLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF-DLSHGSAQVKGHG",
    "VHLTPEEKSAVTALWGKV--NVDEVGGEALGRLLVVYPWTQRFFESFGDLSTPDAVMGNP",
    "VLSEGEWQLVLHVWAKVEADVAGHGQDILIRLFKSHPETLEKFDRVKHLKTEAEMKASED",
};

std::string Fasta()
{
    std::string t;
    for (int i = 0; i < 3; ++i)
        t += std::string(">") + kNames[i] + "\n" + kRows[i] + "\n";
    return t;
}

std::string Clustal()
{
    std::string t = "CLUSTAL O(1.2.4) multiple sequence alignment\n\n\n";
    for (int i = 0; i < 3; ++i)
        t += std::string(kNames[i]) + "      " + kRows[i] + "\n";
    t += "               *      .   .  ..           *  .         :   .      .\n\n";
    return t;
}

std::string Stockholm()
{
    std::string t = "# STOCKHOLM 1.0\n#=GF ID globins\n\n";
    for (int i = 0; i < 3; ++i)
        t += std::string(kNames[i]) + "  " + kRows[i] + "\n";
    return t + "//\n";
}

std::string Pir()
{
    std::string t;
    for (int i = 0; i < 3; ++i) {
        std::string row = kRows[i];
        row.erase(std::remove(row.begin(), row.end(), '-'), row.end());
        t += std::string(">P1;") + kNames[i] + "\n" + kNames[i] + " globin\n" + row + "*\n";
    }
    return t;
}

// What Biopython reads from path in format: the row count, then "id sequence" per row (rows
// of a FASTA file may differ in length).
std::string Biopython(const std::string& path, const std::string& format)
{
    const std::string script =
        "import sys\nfrom Bio import SeqIO\na = list(SeqIO.parse(sys.argv[1], sys.argv[2]))\n"
        "print(len(a))\nfor r in a:\n    print(r.id, r.seq)\n";
    return qvtest::CommandOutput("/usr/bin/python3 -c " + qvtest::ShellQuote(script) + " " +
                                 qvtest::ShellQuote(path) + " " + format + " 2>&1");
}

// The text of the frame's status part (the last one holds the window's notes).
QString StatusPart(qv::FrameWindow& frame, int part)
{
    return frame.Status()->PartText(part);
}
constexpr int kNotePart = 9;

QString Numbered(int id)
{
    return QString::fromStdString(qv::LoadText(id).str());
}

// The menu item of a command in the editor's menus (null when there is none).
QAction* MenuItem(qv::FrameWindow& frame, int command)
{
    for (QMenu* popup : frame.Popups(qv::menu::Editor))
        for (QAction* a : qv::MenuItems(popup))
            if (a->data().toInt() == command)
                return a;
    return nullptr;
}

// Sends a wheel turn over the window's letters, as a mouse wheel does.
void Wheel(qv::EditWindow* w, int dy, Qt::KeyboardModifiers mods)
{
    const QPointF at(w->viewport()->width() / 2.0, w->viewport()->height() / 2.0);
    QWheelEvent e(at, w->viewport()->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->viewport(), &e);
    QApplication::processEvents();
}

// The shipped settings with each plug-in named by its full path in the build tree, as the
// program finds them beside itself.
std::string Shipped()
{
    std::string text = ShippedSettings(), out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(at, end - at);
        const size_t eq = line.find('='), so = line.find(".so,");
        if (line[0] != ';' && eq != std::string::npos && so != std::string::npos && so > eq)
            line = line.substr(0, eq + 1) + Plugin(line.substr(eq + 1, so - eq - 1)) +
                   line.substr(so + 3);
        out += line;
        at = end;
    }
    return out;
}

class HabitsTest : public ::testing::Test {
protected:
    void SetUp() override { qvtest::App(); }
    void TearDown() override { qvp::CloseProgram(frame); }
    // A frame over a settings file of this text.
    void Start(const std::string& settingsText)
    {
        qvp::CloseProgram(frame);
        dir = std::make_unique<ScratchDir>("habits");
        settings = dir->File("quiravo.ini");
        WriteFile(settings, settingsText);
        frame = qvp::StartProgram(settings);
    }
    // A window on a file of dir opened as the program opens a file of its command line.
    qv::EditWindow* OpenFile(const std::string& name, const std::string& text)
    {
        const std::string path = dir->File(name);
        WriteFile(path, text);
        Script unexpected;  // a message box while opening fails the test instead of waiting
        frame->OpenFile(QString::fromStdString(path), 2);
        EXPECT_TRUE(unexpected.unexpected.isEmpty())
            << unexpected.unexpected.join(", ").toStdString();
        return Active();
    }
    // A window on rows that no file holds.
    qv::EditWindow* OpenRows()
    {
        std::vector<std::string> rows(std::begin(kRows), std::end(kRows));
        std::vector<std::string> names(std::begin(kNames), std::end(kNames));
        QMdiSubWindow* sub = qv::CreateEditWindow(MakeDoc(rows, names), frame->MdiArea());
        frame->MdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        return Active();
    }
    qv::EditWindow* Active()
    {
        QApplication::processEvents();
        QMdiSubWindow* sub = frame->MdiArea()->activeSubWindow();
        qv::EditWindow* w = sub ? qv::EditWindowOf(sub) : nullptr;
        if (w) {
            w->setFocus();
            QApplication::processEvents();
        }
        return w;
    }
    int Windows() const { return static_cast<int>(frame->MdiArea()->subWindowList().size()); }
    // Presses a key on the window while script answers the dialogs it brings.
    void Press(qv::EditWindow* w, int key, Qt::KeyboardModifiers mods, Script& script)
    {
        QTest::keyClick(w, static_cast<Qt::Key>(key), mods);
        QApplication::processEvents();
        EXPECT_TRUE(script.Done()) << "dialog steps left after the key";
    }

    std::unique_ptr<ScratchDir> dir;
    std::string settings;
    std::unique_ptr<qv::FrameWindow> frame;
};

Script::Match Titled(const char* title)
{
    const QString t = QString::fromLatin1(title);
    return [t](QWidget* w) { return w->windowTitle() == t; };
}

void Reject(QWidget* w)
{
    QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
}

// ---- keys -------------------------------------------------------------------------------------

// Each shipped key does its command through the real frame and stands in the menu; the
// program's own keys that nothing took keep working.
TEST_F(HabitsTest, ShippedKeysDoTheirCommandsAndStandInTheMenus)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // What the key leaves behind in the window (given the one gap typed before it).
    enum Effect {
        Undone,
        Redone,
        AllSelected,
        SavedToFile,
        SaveAsAsked,
        Closed,
        PrefsAsked,
        OpenAsked,
        GoToAsked
    };
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        int command;         // the command whose menu item shows the key (0: none checked)
        const char* inMenu;  // the key as the menu shows it
        Effect effect;
    } cases[] = {
        {"Ctrl+Z undoes", Qt::Key_Z, ctrl, cmd::Undo, "Ctrl+Z", Undone},
        {"Alt+Backspace still undoes", Qt::Key_Backspace, Qt::AltModifier, 0, "", Undone},
        {"Ctrl+Shift+Z redoes", Qt::Key_Z, ctrlShift, cmd::Redo, "Ctrl+Shift+Z", Redone},
        {"Ctrl+Y redoes", Qt::Key_Y, ctrl, 0, "", Redone},
        {"Ctrl+A selects all", Qt::Key_A, ctrl, cmd::SelectAll, "Ctrl+A", AllSelected},
        {"Ctrl+S saves", Qt::Key_S, ctrl, cmd::Save, "Ctrl+S", SavedToFile},
        {"Ctrl+Shift+S saves as", Qt::Key_S, ctrlShift, cmd::SaveAs, "Ctrl+Shift+S", SaveAsAsked},
        {"Ctrl+W closes", Qt::Key_W, ctrl, cmd::Close, "Ctrl+W", Closed},
        {"Ctrl+, opens the preferences", Qt::Key_Comma, ctrl, cmd::Preferences, "Ctrl+,",
         PrefsAsked},
        {"Ctrl+O still opens", Qt::Key_O, ctrl, cmd::Open, "Ctrl+O", OpenAsked},
        {"Ctrl+G still goes to", Qt::Key_G, ctrl, cmd::GoTo, "Ctrl+G", GoToAsked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start(Shipped());
        if (c.command) {
            QAction* item = MenuItem(*frame, c.command);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->text().endsWith(QStringLiteral("\t") + c.inMenu))
                << item->text().toStdString();
        }
        qv::EditWindow* w = OpenFile("globins.fasta", Fasta());
        ASSERT_NE(w, nullptr);
        const std::string before = ReadFile(dir->File("globins.fasta"));
        // One gap typed at the start of the first row, and for Redo undone again.
        Script none;
        Press(w, Qt::Key_Space, Qt::NoModifier, none);
        ASSERT_EQ(w->Doc().Entry(0).sLetters.str().substr(0, 3), "-VL");
        if (c.effect == Redone)
            w->HandleCommand(cmd::Undo);
        Script script;
        QString saveAsStart;
        if (c.effect == SaveAsAsked)
            script.Then(Is<QFileDialog>(), [&saveAsStart](QWidget* d) {
                saveAsStart = qobject_cast<QFileDialog*>(d)->directory().absolutePath();
                Reject(d);
            });
        if (c.effect == PrefsAsked)
            script.Then(Titled("Preferences"), Reject);
        if (c.effect == OpenAsked)
            script.Then(Is<QFileDialog>(), Reject);
        if (c.effect == GoToAsked)
            script.Then([](QWidget* d) { return d->inherits("QDialog"); }, Reject);
        if (c.effect == Closed)
            w->Doc().TakeSavedSnapshot();  // no question before closing
        Press(w, c.key, c.mods, script);
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
        const std::string first = c.effect == Closed ? "" : w->Doc().Entry(0).sLetters.str();
        switch (c.effect) {
        case Undone: EXPECT_EQ(first, kRows[0]); break;
        case Redone: EXPECT_EQ(first.substr(0, 3), "-VL"); break;
        case AllSelected:
            EXPECT_EQ(w->Doc().nSelStartPos(), 0);
            EXPECT_EQ(w->Doc().nSelStartSeq(), 0);
            EXPECT_EQ(w->Doc().nSelEndPos(), w->Doc().nMaxLength());
            EXPECT_EQ(w->Doc().nSelEndSeq(), 2);
            break;
        case SavedToFile:
            EXPECT_NE(ReadFile(dir->File("globins.fasta")), before);
            EXPECT_FALSE(w->Doc().IsModified());
            break;
        case SaveAsAsked:
            EXPECT_EQ(saveAsStart.toStdString() + "/", dir->Path());
            EXPECT_EQ(ReadFile(dir->File("globins.fasta")), before);
            break;
        case Closed: EXPECT_EQ(Windows(), 0); break;
        case PrefsAsked:
        case OpenAsked:
        case GoToAsked: EXPECT_EQ(Windows(), 1); break;
        }
    }
}

// An empty settings file: the program's own keys, menus and behaviour, as before the habits.
TEST_F(HabitsTest, EmptySettingsKeepTheProgramsOwnKeysAndBehaviour)
{
    Start("");
    // The menus show the table's texts as they stand.
    const struct {
        int command;
        const char* text;
    } items[] = {
        {cmd::SaveAs, "&Save as...\tCtrl+S"},
        {cmd::Add, "&Add...\tCtrl+A"},
        {cmd::Undo, "&Undo\tAlt+Bksp"},
        {cmd::Redo, "&Redo\tCtrl+Y"},
        {cmd::Save, "Sa&ve"},
        {cmd::SelectAll, "Select &All"},
        {cmd::Close, "&Close"},
        {cmd::Preferences, "&Preferences...\tCtrl+W"},
    };
    for (const auto& item : items) {
        QAction* a = MenuItem(*frame, item.command);
        ASSERT_NE(a, nullptr) << item.text;
        EXPECT_EQ(a->text().toStdString(), item.text);
    }

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        Script::Match dialog;  // what the key brings up (null: nothing)
        bool undone;           // the typed gap is gone afterwards
    } keys[] = {
        // Without save types Save As says so; without open types Add does.
        {"Ctrl+S is Save As", Qt::Key_S, ctrl, qvp::Message(qv::MsgSaveFilterMissing), false},
        {"Ctrl+A is Add", Qt::Key_A, ctrl, qvp::Message(qv::MsgOpenFilterMissing), false},
        {"Ctrl+W is Preferences", Qt::Key_W, ctrl, Titled("Preferences"), false},
        {"Ctrl+Z does nothing", Qt::Key_Z, ctrl, nullptr, false},
        {"Alt+Backspace undoes", Qt::Key_Backspace, Qt::AltModifier, nullptr, true},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        Start("");
        qv::EditWindow* w = OpenRows();
        ASSERT_NE(w, nullptr);
        Script none;
        Press(w, Qt::Key_Space, Qt::NoModifier, none);
        Script script;
        if (k.dialog)
            script.Then(k.dialog, [](QWidget* d) {
                if (d->findChild<QLabel*>(QStringLiteral("MessageText")))
                    qvp::PressId(d, qv::IdOk);
                else
                    Reject(d);
            });
        Press(w, k.key, k.mods, script);
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
        EXPECT_EQ(w->Doc().Entry(0).sLetters.str() == kRows[0], k.undone);
        EXPECT_EQ(Windows(), 1);
    }

    // A refused letter earns the message box every time; the status line stays as it was.
    Start("");
    qv::EditWindow* w = OpenRows();
    for (int i = 0; i < 2; ++i) {
        Script script;
        script.Then(qvp::Message(qv::MsgInsertDisabled), [](QWidget* d) { qvp::PressId(d, 1); });
        Press(w, Qt::Key_A, Qt::NoModifier, script);
        EXPECT_TRUE(w->StatusNote().isEmpty());
    }
    // Shift+wheel is the scroll area's own: the columns stay where they are.
    frame->MdiArea()->activeSubWindow()->resize(260, 160);
    QApplication::processEvents();
    ASSERT_GT(w->horizontalScrollBar()->maximum(), 0);
    Wheel(w, -120, Qt::ShiftModifier);
    EXPECT_EQ(w->horizontalScrollBar()->value(), 0);
    // No first-start sample.
    EXPECT_TRUE(qv::OpenFirstStartSample(*frame, BinDir()).isEmpty());
}

// ---- plain Save -------------------------------------------------------------------------------

// Save writes the document back to its file in its format, says so, and counts as saved;
// without a writer of the format it is Save As.
TEST_F(HabitsTest, SaveWritesTheFileBackInItsOwnFormat)
{
    const struct {
        const char* file;
        std::string text;
        const char* type;       // the type the status line names
        const char* biopython;  // the format Biopython reads it in
    } cases[] = {
        {"globins.fasta", Fasta(), "PEARSON files", "fasta"},
        {"globins.aln", Clustal(), "ClustalV files", "clustal"},
        {"globins.sto", Stockholm(), "Stockholm files", "stockholm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Start(Shipped());
        qv::EditWindow* w = OpenFile(c.file, c.text);
        ASSERT_NE(w, nullptr);
        Script none;
        Press(w, Qt::Key_Space, Qt::NoModifier, none);
        ASSERT_TRUE(w->Doc().IsModified());
        ASSERT_TRUE(frame->MdiArea()->activeSubWindow()->isWindowModified());
        Script script;
        frame->Command(cmd::Save);
        QApplication::processEvents();
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
        const std::string path = dir->File(c.file);
        EXPECT_EQ(StatusPart(*frame, kNotePart).toStdString(),
                  "Saved 3 sequences to " + path + " as " + c.type);
        EXPECT_FALSE(w->Doc().IsModified());
        EXPECT_FALSE(frame->MdiArea()->activeSubWindow()->isWindowModified());
        const std::string read = Biopython(path, c.biopython);
        EXPECT_EQ(read.substr(0, 2), "3\n") << read;
        EXPECT_NE(read.find(std::string("HBA_HUMAN -") + kRows[0]), std::string::npos) << read;
        EXPECT_NE(read.find(std::string("MYG_PHYCA ") + kRows[2]), std::string::npos) << read;
    }

    // A window with fewer sequences than its file: Save asks before the others are lost.
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "saved anyway" : "kept the file");
        Start(Shipped());
        qv::EditWindow* w = OpenFile("globins.fasta", Fasta());
        ASSERT_NE(w, nullptr);
        Script marks;
        w->HandleCommand(cmd::MarkSeq);
        w->HandleCommand(cmd::DeleteMarked);
        QApplication::processEvents();
        ASSERT_EQ(w->Doc().nSeqCount(), 2);
        QString asked;
        Script script;
        script.Then(Is<QMessageBox>(), [&asked, agree](QWidget* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            asked = box->text();
            box->button(agree ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        frame->Command(cmd::Save);
        QApplication::processEvents();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(asked.startsWith(QString::fromStdString(dir->File("globins.fasta")) +
                                     " holds 3 sequences, this window 2."))
            << asked.toStdString();
        const std::string read = Biopython(dir->File("globins.fasta"), "fasta");
        EXPECT_EQ(read.substr(0, 2), agree ? "2\n" : "3\n") << read;
        EXPECT_EQ(w->Doc().IsModified(), !agree);
    }

    // NBRF/PIR has no writer: Save asks where, like Save As, and the PIR file stays.
    Start(Shipped());
    qv::EditWindow* w = OpenFile("globins.pir", Pir());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Doc().nSeqCount(), 3);
    Script script;
    bool asked = false;
    script.Then(Is<QFileDialog>(), [&asked](QWidget* d) {
        asked = true;
        Reject(d);
    });
    frame->Command(cmd::Save);
    QApplication::processEvents();
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadFile(dir->File("globins.pir")), Pir());
}

// ---- Save As naming and the Open dialog's types -----------------------------------------------

TEST_F(HabitsTest, SaveAsStartsAtTheDocumentAndAddsTheTypesExtension)
{
    const struct {
        const char* typed;      // the name typed in the dialog
        const char* type;       // the type chosen (null: the one the dialog starts with)
        const char* written;    // the file that was written (null: the user kept globins.fasta)
        const char* biopython;  // how Biopython reads it
    } cases[] = {
        {"renamed", nullptr, "renamed.fasta", "fasta"},
        {"renamed", "GCG/MSF files", "renamed.msf", "msf"},
        {"renamed", "ClustalV files", "renamed.aln", "clustal"},
        {"renamed.txt", "ClustalV files", "renamed.txt", "clustal"},
        // The name with its extension is there: the user is asked, and keeps the file.
        {"globins", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + (c.type ? c.type : ""));
        Start(Shipped());
        qv::EditWindow* w = OpenFile("globins.fasta", Fasta());
        ASSERT_NE(w, nullptr);
        QString startDir, startName, startType;
        Script script;
        script.Then(Is<QFileDialog>(), [&, c](QWidget* d) {
            auto* dlg = qobject_cast<QFileDialog*>(d);
            startDir = dlg->directory().absolutePath();
            startType = dlg->selectedNameFilter();
            // The folder's listing comes in the background and selects the document's file
            // when it arrives; the user types once it is there.
            QTimer::singleShot(500, dlg, [&, c, dlg] {
                auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                startName = name ? name->text() : QString();
                if (c.type)
                    for (const QString& f : dlg->nameFilters())
                        if (f.startsWith(QLatin1String(c.type)))
                            dlg->selectNameFilter(f);
                if (name)
                    name->setText(QString::fromLatin1(c.typed));
                QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
            });
        });
        QString asked;
        if (!c.written)
            script.Then(Is<QMessageBox>(), [&asked](QWidget* d) {
                auto* box = qobject_cast<QMessageBox*>(d);
                asked = box->text();
                box->button(QMessageBox::No)->click();
            });
        frame->Command(cmd::SaveAs);
        QApplication::processEvents();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
        EXPECT_EQ(startDir.toStdString() + "/", dir->Path());
        EXPECT_EQ(startName.toStdString(), "globins.fasta");
        EXPECT_TRUE(startType.startsWith(QLatin1String("PEARSON files")))
            << startType.toStdString();
        if (!c.written) {
            EXPECT_EQ(asked, QStringLiteral("globins.fasta already exists.\nDo you want to "
                                            "replace it?"));
            EXPECT_EQ(ReadFile(dir->File("globins.fasta")), Fasta());
            continue;
        }
        const std::string read = Biopython(dir->File(c.written), c.biopython);
        EXPECT_EQ(read.substr(0, 2), "3\n") << read;
        EXPECT_NE(read.find(std::string("HBB_HUMAN ") + kRows[1]), std::string::npos) << read;
        EXPECT_NE(StatusPart(*frame, kNotePart).indexOf(QString::fromStdString(c.written)), -1);
    }
}

TEST_F(HabitsTest, OpenDialogListsTheExtensionsUsersHave)
{
    const struct {
        const char* what;
        bool shipped;
        std::vector<const char*> listed;  // in "All sequence files"
        std::vector<const char*> absent;
    } cases[] = {
        {"shipped settings",
         true,
         {"*.afa", "*.fas", "*.fasta", "*.faa", "*.stockholm", "*.seed", "*.txt", "*.aln", "*.msf"},
         {}},
        {"filters only", false, {"*.fa"}, {"*.afa", "*.stockholm", "*.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.shipped ? Shipped() : "[OpenSequences]\nPEARSON files=rdssq.so,*.fa\n");
        QStringList filters;
        Script script;
        script.Then(Is<QFileDialog>(), [&filters](QWidget* d) {
            filters = qobject_cast<QFileDialog*>(d)->nameFilters();
            Reject(d);
        });
        frame->Command(cmd::Open);
        QApplication::processEvents();
        ASSERT_FALSE(filters.isEmpty());
        const QString all = filters.front();
        EXPECT_TRUE(all.startsWith(QLatin1String("All sequence files ("))) << all.toStdString();
        const QStringList patterns = all.mid(all.indexOf('(') + 1).chopped(1).split(' ');
        for (const char* p : c.listed)
            EXPECT_TRUE(patterns.contains(QLatin1String(p))) << p << " in " << all.toStdString();
        for (const char* p : c.absent)
            EXPECT_FALSE(patterns.contains(QLatin1String(p))) << p << " in " << all.toStdString();
    }
}

// ---- wheel, refused letters, first start ------------------------------------------------------

TEST_F(HabitsTest, ShiftWheelScrollsTheColumns)
{
    Start(Shipped());
    qv::EditWindow* w = OpenRows();
    ASSERT_NE(w, nullptr);
    QMdiSubWindow* sub = frame->MdiArea()->activeSubWindow();
    sub->resize(260, 160);
    QApplication::processEvents();
    QScrollBar* h = w->horizontalScrollBar();
    ASSERT_GT(h->maximum(), 2 * QApplication::wheelScrollLines());
    const int lines = QApplication::wheelScrollLines();
    const struct {
        const char* what;
        int dy;
        Qt::KeyboardModifiers mods;
        int columns;  // the first column shown afterwards
    } turns[] = {
        {"Shift+wheel towards the user: right", -120, Qt::ShiftModifier, lines},
        {"again", -120, Qt::ShiftModifier, 2 * lines},
        {"half a step: not yet", -60, Qt::ShiftModifier, 2 * lines},
        {"the other half", -60, Qt::ShiftModifier, 3 * lines},
        {"away from the user: left", 120, Qt::ShiftModifier, 2 * lines},
        {"the wheel alone scrolls rows", -120, Qt::NoModifier, 2 * lines},
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(t.what);
        Wheel(w, t.dy, t.mods);
        EXPECT_EQ(h->value(), std::min(t.columns, h->maximum()));
        EXPECT_EQ(w->View().nFirstPos, h->value());
    }
}

TEST_F(HabitsTest, RefusedLettersAreExplainedOncePerWindowInTheStatusLine)
{
    Start(Shipped());
    const QString insertHint = Numbered(qv::MsgInsertHint);
    const QString deleteHint = Numbered(qv::MsgDeleteHint);
    for (int window = 0; window < 2; ++window) {
        SCOPED_TRACE(window);
        qv::EditWindow* w = OpenRows();
        ASSERT_NE(w, nullptr);
        const struct {
            int key;
            QString note;  // what the status line's last part says afterwards
        } presses[] = {
            {Qt::Key_A, insertHint},  // the first refused insertion is explained
            {Qt::Key_A, QString()},   // the next one only beeps
            {Qt::Key_Delete, deleteHint}, {Qt::Key_Delete, QString()}, {Qt::Key_A, QString()},
        };
        for (const auto& p : presses) {
            Script script;  // no message box may come up
            Press(w, p.key, Qt::NoModifier, script);
            EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
            EXPECT_EQ(StatusPart(*frame, kNotePart), p.note);
            EXPECT_EQ(w->Doc().Entry(0).sLetters.str(), kRows[0]);
        }
    }
}

TEST_F(HabitsTest, FirstStartShowsTheSampleUntilAFileWasOpened)
{
    Start(Shipped());
    const QString sample = qv::OpenFirstStartSample(*frame, BinDir());
    EXPECT_EQ(sample.toStdString(), BinDir() + "samples/globins.msf");
    ASSERT_EQ(Windows(), 1);
    qv::EditWindow* w = Active();
    EXPECT_GT(w->Doc().nSeqCount(), 10);
    EXPECT_EQ(w->Doc().sFileName(), BinDir() + "samples/globins.msf");
    // Not one of the user's recent files, and no second sample while a window is open.
    EXPECT_TRUE(qv::RecentFileList(settings).empty());
    EXPECT_TRUE(qv::OpenFirstStartSample(*frame, BinDir()).isEmpty());
    EXPECT_EQ(Windows(), 1);

    // Once the user opened a file, a start shows the empty frame.
    Start(Shipped());
    OpenFile("globins.fasta", Fasta());
    frame->MdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    ASSERT_FALSE(qv::RecentFileList(settings).empty());
    EXPECT_TRUE(qv::OpenFirstStartSample(*frame, BinDir()).isEmpty());
    EXPECT_EQ(Windows(), 0);
}

}  // namespace
