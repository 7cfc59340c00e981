// The sequence-list dialog of the import filters, run offscreen through the real filter
// library: a timer finds the active modal window and presses its buttons.
#include "built_plugins.h"
#include "filter_lib.h"
#include "modal_answer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::FilterLib;

struct Seen {
    QString title;
    QString fileLabel;
    QStringList items;
    QString description;
    bool selectAllEnabled = false;
    bool deselectAllEnabled = false;
    int selectedAtStart = 0;
    QStringList messages;  // texts of message boxes shown on the way
};

template <typename T> T* Child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

void ClickRow(QListWidget* list, int row, bool doubleClick = false)
{
    list->doItemsLayout();  // item rectangles are laid out lazily after the first show
    const QPoint at = list->visualItemRect(list->item(row)).center();
    if (doubleClick) {
        // A double click is a click followed by a second press on the same item.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    } else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Runs InitGetSeq while a timer answers every modal window: message boxes and the About box
// are confirmed, the list dialog is recorded and then handed to `act`.
int RunDialog(FilterLib& lib, const std::string& path, int mode,
              const std::function<void(QDialog*)>& act, Seen& seen)
{
    bool acted = false;
    // A list dialog the action leaves open stays up past the shared deadline and fails.
    qvtest::ModalAnswer<QWidget> answer(
        [&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                seen.messages << box->windowTitle() + ": " + box->text();
                box->button(QMessageBox::Ok)->click();
                return true;
            }
            if (w->objectName() != "SEQLIST" || acted)
                return false;
            acted = true;
            auto* list = Child<QListWidget>(w, "seqList");
            seen.title = w->windowTitle();
            seen.fileLabel = Child<QLabel>(w, "fileName")->text();
            for (int i = 0; i < list->count(); ++i)
                seen.items << list->item(i)->text();
            seen.description = Child<QLabel>(w, "description")->text();
            seen.selectAllEnabled = Child<QPushButton>(w, "selectAllButton")->isEnabled();
            seen.deselectAllEnabled = Child<QPushButton>(w, "deselectAllButton")->isEnabled();
            seen.selectedAtStart = static_cast<int>(list->selectedItems().size());
            act(static_cast<QDialog*>(w));
            return true;
        },
        true);
    return lib.InitGetSeq(path.c_str(), nullptr, mode);
}

void Press(QDialog* d, const char* button)
{
    Child<QPushButton>(d, button)->click();
}

std::vector<std::string> ChosenNames(FilterLib& lib)
{
    std::vector<std::string> names;
    for (int i = 1; i <= lib.GetSeqNumSeqs(); ++i)
        names.push_back(lib.GetSeqNameByNum(i));
    return names;
}

QString gAboutText;

struct DialogCase {
    const char* label;
    int mode;
    std::function<void(QDialog*)> act;
    int init;
    std::vector<std::string> chosen;
};

std::ostream& operator<<(std::ostream& os, const DialogCase& c)
{
    return os << c.label;
}

QListWidget* ListOf(QDialog* d)
{
    return Child<QListWidget>(d, "seqList");
}

const std::vector<DialogCase> kCases = {
    {"ok_takes_all_preselected",
     0,
     [](QDialog* d) { Press(d, "okButton"); },
     1,
     {"A one", "B two", "C three"}},
    {"cancel_takes_nothing", 0, [](QDialog* d) { Press(d, "cancelButton"); }, 0, {}},
    {"closing_takes_nothing", 0, [](QDialog* d) { d->close(); }, 0, {}},
    {"deselect_all_then_ok",
     0,
     [](QDialog* d) {
         Press(d, "deselectAllButton");
         Press(d, "okButton");
     },
     0,
     {}},
    {"pick_two_in_any_order",
     0,
     [](QDialog* d) {
         Press(d, "deselectAllButton");
         ClickRow(ListOf(d), 2);
         ClickRow(ListOf(d), 0);
         Press(d, "okButton");
     },
     1,
     {"A one", "C three"}},
    {"select_all_again",
     0,
     [](QDialog* d) {
         Press(d, "deselectAllButton");
         Press(d, "selectAllButton");
         Press(d, "okButton");
     },
     1,
     {"A one", "B two", "C three"}},
    {"single_mode_takes_the_clicked_one",
     1,
     [](QDialog* d) {
         ClickRow(ListOf(d), 1);
         Press(d, "okButton");
     },
     1,
     {"B two"}},
    {"single_mode_double_click_confirms",
     1,
     [](QDialog* d) { ClickRow(ListOf(d), 2, true); },
     1,
     {"C three"}},
    {"about_box_then_ok",
     0,
     [](QDialog* d) {
         // The About box runs while this action runs, so a timer of its own answers it.
         qvtest::WhenModal(
             [](QWidget* about) {
                 gAboutText = Child<QLabel>(about, "aboutText")->text();
                 Child<QPushButton>(about, "okButton")->click();
             },
             [](QWidget* w) { return w->objectName() == "ABOUT"; });
         Press(d, "aboutButton");
         Press(d, "okButton");
     },
     1,
     {"A one", "B two", "C three"}},
};

class ListDialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(ListDialog, ChoosesAsTheUserDid)
{
    const DialogCase& c = GetParam();
    FilterLib lib("rdssq");
    const std::string path =
        qvtest::WriteTemp("dialog.fa", ">A one\nMK\n> B two\nVL\n>C three\nW\n");
    Seen seen;
    EXPECT_EQ(RunDialog(lib, path, c.mode, c.act, seen), c.init);
    EXPECT_EQ(ChosenNames(lib), c.chosen);
    lib.FinishGetSeq();

    EXPECT_EQ(seen.title, "Choice sequences  - PEARSON");
    EXPECT_EQ(seen.fileLabel, QString::fromStdString(path));
    EXPECT_EQ(seen.items, QStringList({"A one", "B two", "C three"}));
    EXPECT_EQ(seen.description.trimmed(), "A one");  // header text of the focused first entry
    const bool single = c.mode & 1;
    EXPECT_EQ(seen.selectedAtStart, single ? 1 : 3);
    EXPECT_EQ(seen.selectAllEnabled, !single);
    EXPECT_EQ(seen.deselectAllEnabled, !single);
    if (std::string(c.label) == "about_box_then_ok") {
        EXPECT_TRUE(gAboutText.contains("PEARSON")) << gAboutText.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, ListDialog, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Moving the focus shows the focused entry's description; each format has its own.
TEST(ListDialogDescription, FollowsTheFocusedEntry)
{
    struct Case {
        const char* lib;
        std::string content;
        int row;
        const char* want;
    } cases[] = {
        {"rdssq", ">A one\nMK\n> B two\nVL\n", 1, "B two"},
        {"rdnbrf", ">P1;A\nfirst description\nMK*\n>P1;B\nsecond description\nVL*\n", 1,
         "second description"},
        {"rdsprot",
         "ID   A1  x\nDE   First.\nSQ   SEQUENCE 2 AA;\n     MK\n//\nID   B2  y\nDE   Second.\nSQ  "
         " SEQUENCE 2 AA;\n     VL\n//\n",
         1, "Second."},
        {"rdsemi", "Intelligenetics\n; ID A\n; DE alpha\nA\nMK1\n\f\n; ID B\n; DE beta\nB\nVL1\n",
         1, "beta"},
        // The first DE line after the entry's first comment line, not a later one.
        {"rdsemi",
         "Intelligenetics\n; ID A\n; DE alpha\nA\nMK1\n\f\n; ID B\n; DE beta\n; DE more of "
         "beta\nB\nVL1\n",
         1, "beta"},
        {"rdsemi", ";first comment\n; DE gamma\n; DE delta\nG\nMK1\n", 0, "gamma"},
        // A full PIR entry: the title line, not an annotation line.
        {"rdnbrf", "C; file comment\n>P1;A\ncytochrome c - human\nC;Species: Homo sapiens\nMK*\n",
         0, "cytochrome c - human"},
        {"rdaln", "CLUSTAL\n\nfirst           MK\nsecond          VL\n", 1, "second"},
        {"rdmsf", "x\n MSF: 2 ..\n//\nfirst           MK\nsecond          VL\n", 1, "second"},
        {"rdstk",
         "# STOCKHOLM 1.0\n#=GS first DE alpha\n#=GS second DE beta\n#=GS second DE chain\n"
         "first MK\nsecond VL\n//\n",
         1, "beta chain"},
        {"rdphy", " 2 2\nfirst     MK\nsecond    VL\n", 1, "second"},
        {"rdnex", "#NEXUS\nbegin data;\nmatrix\nfirst MK\n'second one' VL\n;\nend;\n", 1,
         "second one"},
    };
    qvtest::ExpectRowForEach(qvtest::kBuiltReaders, cases, "the description cases",
                             [](const Case& c) { return c.lib; });
    for (const Case& c : cases) {
        FilterLib lib(c.lib);
        const std::string path = qvtest::WriteTemp(std::string("desc_") + c.lib, c.content);
        Seen seen;
        QString after;
        RunDialog(
            lib, path, 1,
            [&](QDialog* d) {
                ClickRow(ListOf(d), c.row);
                after = Child<QLabel>(d, "description")->text();
                Press(d, "cancelButton");
            },
            seen);
        lib.FinishGetSeq();
        EXPECT_EQ(after.trimmed(), QString(c.want)) << c.lib;
        EXPECT_TRUE(seen.messages.isEmpty()) << c.lib;
    }
}

// The list is as wide as the names it shows, within the screen, with the description beside
// it; short names keep the usual layout.
TEST(ListDialogWidth, FitsTheNamesWithinTheScreen)
{
    const struct {
        const char* what;
        std::string names;  // Stockholm rows, one name each
        bool whole;         // every name fits the list without scrolling
    } cases[] = {
        {"short names", "a MK\nb VL\n", true},
        {"Pfam names with ranges", "CCNB3_CAEEL/115-390 MK\nCCNB1_HUMAN/2-433 VL\n", true},
        {"long accessions",
         "sp|P14635|CCNB1_HUMAN/Cyclin-B1-dependent-kinase-regulator/1-433 MK\nb VL\n", true},
        {"a name wider than the screen", std::string(400, 'n') + " MK\nb VL\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FilterLib lib("rdstk");
        const std::string path =
            qvtest::WriteTemp("width.sto", "# STOCKHOLM 1.0\n" + c.names + "//\n");
        Seen seen;
        int needed = 0, shown = 0;
        QRect dialog, list, description;
        RunDialog(
            lib, path, 0,
            [&](QDialog* d) {
                QListWidget* l = ListOf(d);
                for (int i = 0; i < l->count(); ++i)
                    needed =
                        std::max(needed, l->fontMetrics().horizontalAdvance(l->item(i)->text()));
                shown = l->viewport()->width();
                dialog = d->frameGeometry();
                list = QRect(l->mapTo(d, QPoint(0, 0)), l->size());
                QLabel* desc = Child<QLabel>(d, "description");
                description = QRect(desc->mapTo(d, QPoint(0, 0)), desc->size());
                Press(d, "cancelButton");
            },
            seen);
        lib.FinishGetSeq();
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(avail.contains(dialog))
            << dialog.x() << "," << dialog.y() << " " << dialog.width() << " x " << dialog.height()
            << " on " << avail.width() << " x " << avail.height();
        EXPECT_EQ(shown >= needed, c.whole) << shown << " for " << needed;
        EXPECT_GE(description.left(), list.right()) << "the description stands beside the list";
        EXPECT_GE(description.width(), 100);
    }
}

// The list of a Stockholm file shows the rows of every alignment, each with its alignment's
// name where the file gives one; the editor gets the sequence names alone.
TEST(ListDialogStockholm, ShowsTheAlignmentOfEachRow)
{
    FilterLib lib("rdstk");
    const std::string path = qvtest::WriteTemp(
        "two.sto", "# STOCKHOLM 1.0\n#=GF ID Globin\na MK\nb VL\n//\n# STOCKHOLM 1.0\nc W\n//\n");
    Seen seen;
    const int init = RunDialog(
        lib, path, 0, [](QDialog* d) { Press(d, "okButton"); }, seen);
    EXPECT_EQ(init, 1);
    EXPECT_EQ(seen.items, QStringList({"Globin: a", "Globin: b", "c"}));
    EXPECT_EQ(seen.title, "Choice sequences  - STOCKHOLM");
    EXPECT_EQ(ChosenNames(lib), (std::vector<std::string>{"a", "b", "c"}));
    lib.FinishGetSeq();
}

// The block formats bound the letters of the chosen entries only.
TEST(ListDialogChoice, LengthBoundFollowsTheChoice)
{
    struct Case {
        const char* lib;
        std::string content;
    } cases[] = {
        {"rdmsf", "x\n MSF: 8 ..\n//\nlong            MKVLLAGG\nshort           MKV\n"},
        {"rdaln", "CLUSTAL\n\nlong            MKVLLAGG\nshort           MKV\n"},
    };
    for (const Case& c : cases) {
        FilterLib lib(c.lib);
        const std::string path = qvtest::WriteTemp(std::string("choice_") + c.lib, c.content);
        Seen seen;
        const int init = RunDialog(
            lib, path, 1,
            [](QDialog* d) {
                ClickRow(ListOf(d), 1);
                Press(d, "okButton");
            },
            seen);
        EXPECT_EQ(init, 1) << c.lib;
        EXPECT_EQ(lib.GetSeqMaxLength(), 3) << c.lib;
        EXPECT_EQ(lib.GetSeqNumSeqs(), 1) << c.lib;
        char buf[4];
        EXPECT_EQ(lib.GetSeqByNum(1, buf), 1) << c.lib;
        EXPECT_STREQ(buf, "MKV") << c.lib;
        EXPECT_STREQ(lib.GetSeqNameByNum(1), "short") << c.lib;
        lib.FinishGetSeq();
    }
}

// An entry without a name stops the list: the message is shown, the entries before it are
// listed, nothing is selected.
TEST(ListDialogNoName, ListsTheEntriesBeforeIt)
{
    FilterLib lib("rdssq");
    const std::string path = qvtest::WriteTemp("noname.fa", ">A\nMK\n>B\nVL\n>\nW\n>D\nC\n");
    Seen seen;
    const int init = RunDialog(
        lib, path, 0, [](QDialog* d) { Press(d, "okButton"); }, seen);
    lib.FinishGetSeq();
    EXPECT_EQ(init, 0);
    EXPECT_EQ(seen.items, QStringList({"A", "B"}));
    EXPECT_EQ(seen.selectedAtStart, 0);
    EXPECT_EQ(seen.messages, QStringList({"PEARSON: Not valid PEARSON file.\n No name provided."}));
}

// A file in which nothing can be chosen, or whose rows the scan found faulty, is said to be so
// in one message box naming the file, instead of showing the list; a NUL byte is found
// before the scan.
TEST(ListDialogContentFaults, MessageInsteadOfTheList)
{
    struct Case {
        const char* lib;
        std::string text;
        const char* message;  // the start of the message box's text
    };
    const Case cases[] = {
        {"rdmsf",
         "!!AA_MULTIPLE_ALIGNMENT 1.0\n\n x.msf  MSF: 4  Type: P  Check: 1 ..\n\n Name: a Len: 4\n",
         "GCG: The file "},
        {"rdaln", "CLUSTAL W (1.83) multiple sequence alignment\n\n", "CLUSTAL V: The file "},
        {"rdstk", "# STOCKHOLM 1.0\na  MKVL\nb  MKVL\n\na  WW\n\na  CC\nb  CC\n//\n",
         "STOCKHOLM: The sequence b of the file "},
        {"rdssq", std::string(">a\nMK\0V\n", 9), "PEARSON: The file "},
    };
    for (const Case& c : cases) {
        FilterLib lib(c.lib);
        const std::string path = qvtest::WriteTemp("fault.txt", c.text);
        Seen seen;
        const int init = RunDialog(
            lib, path, 0, [](QDialog* d) { Press(d, "okButton"); }, seen);
        lib.FinishGetSeq();
        EXPECT_EQ(init, 0) << c.lib;
        EXPECT_TRUE(seen.title.isEmpty()) << c.lib << ": the list was shown";
        ASSERT_EQ(seen.messages.size(), 1) << c.lib;
        EXPECT_TRUE(seen.messages[0].startsWith(QString::fromLatin1(c.message)))
            << seen.messages[0].toStdString();
        EXPECT_TRUE(seen.messages[0].contains(QString::fromStdString(path))) << c.lib;
    }
}

// A filter whose companion filterui.so is missing still answers in a GUI application: the list
// cannot be shown (-1, as without a GUI), its messages go to standard error, and it says once
// why.
TEST(ListDialogWithoutCompanion, FallsBackToStandardError)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("qv_filters_alone_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::string(QV_BIN_DIR) + "/rdssq.so", folder / "rdssq.so",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string path = qvtest::WriteTemp("alone.fa", ">A\nMK\n>\nW\n");
    Seen seen;
    int listed = 0, all = 0;
    {
        FilterLib lib("rdssq", folder.string());
        ::testing::internal::CaptureStderr();
        listed = RunDialog(
            lib, path, 0, [](QDialog* d) { Press(d, "okButton"); }, seen);
        lib.FinishGetSeq();
        all = RunDialog(
            lib, path, 2, [](QDialog* d) { Press(d, "okButton"); }, seen);
        lib.FinishGetSeq();
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::filesystem::remove_all(folder);
    EXPECT_EQ(listed, -1);
    EXPECT_EQ(all, 0);
    EXPECT_TRUE(seen.title.isEmpty()) << seen.title.toStdString();
    EXPECT_TRUE(seen.messages.isEmpty()) << seen.messages.join('|').toStdString();
    const std::string why = "cannot load filterui.so";
    const std::size_t at = err.find(why);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find(why, at + 1), std::string::npos) << err;
    EXPECT_NE(err.find("PEARSON: Not valid PEARSON file.\n No name provided.\n"), std::string::npos)
        << err;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
