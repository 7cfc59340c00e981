// Tests of simscore.so: the plug-in loaded with dlopen, its entries called with a record built
// as the host builds it, and its dialogs driven offscreen.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>

#include "host_rows.h"
#include "modal_answer.h"

namespace {

// Loads simscore.so, calls its start entry with a host record, and plays the user's part in the
// dialogs that open. The start call blocks while its dialogs are up, so a test first queues its
// steps on a ModalDriver and then enters the plug-in through Run; the driver takes the steps from
// inside the plug-in's own event loops. Step actions read the dialog by object name through Text,
// Enabled and Items, and normally end by posting a click or a queued call that moves the plug-in
// on. Print tests read the finished PDF back through command-line tools. The application object
// and the loaded module are shared by the whole process, and the application has to exist before
// the first dialog does.
QApplication& App()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so all three
    // variables are static rather than locals of the first call.
    static int argc = 1;
    static char name[] = "test_simscore_plugin";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down from exit handlers would race its own static clean-up.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The plug-in, loaded as the host loads it: by file from the program directory.
struct Module {
    // A failed dlopen leaves both pointers null, and a missing start entry leaves only start null;
    // SetUp turns either case into a test failure. RTLD_NOW resolves undefined functions here, so
    // a missing one fails the load and not a later call in mid-test.
    Module()
    {
        handle = dlopen(QV_BIN_DIR "/simscore.so", RTLD_NOW | RTLD_LOCAL);
        if (handle)
            start = reinterpret_cast<AddFuncStartFn>(dlsym(handle, QV_ADDFUNC_START));
    }
    ~Module()
    {
        if (handle)
            dlclose(handle);
    }
    // Owned: the destructor closes it. Tests also use it to look up the other entries.
    void* handle = nullptr;
    AddFuncStartFn start = nullptr;
};

// The static is built on the first call, which SetUp makes after App(), so the library is loaded
// only once the application exists. Later calls return the same module.
Module& Loaded()
{
    static Module module;
    return module;
}

// Acts on modal dialogs as they appear, one step per dialog state, from the event loop.
// A modal dialog still open after every step ran is closed and recorded, and one that no step
// takes fails the test after the shared deadline, so a dialog that should not be there cannot
// hang a test.
class ModalDriver {
public:
    using Match = std::function<bool(QWidget*)>;
    using Action = std::function<void(QWidget*)>;

    // The callback captures this, so a driver has to stay where it was built; a copy or a move
    // would leave the callback pointing at the old object.
    ModalDriver() : answer_([this](QWidget* w) { return Next(w); }, true) {}
    ModalDriver& On(const QString& title, Action act)
    {
        // The isEnabled condition keeps a step from acting on a dialog that is up but blocked,
        // such as the result dialog while a print job has it disabled. The step then stays at the
        // head of the queue until the dialog takes input again.
        return On([title](QWidget* w) { return w->windowTitle() == title && w->isEnabled(); },
                  std::move(act));
    }
    ModalDriver& On(Match match, Action act)
    {
        // Steps are taken strictly in the order they were added. Several steps with the same title
        // in a row therefore act on successive states of one dialog, one step each.
        steps_.push_back({std::move(match), std::move(act)});
        return *this;
    }
    // Turns true as soon as the last step leaves the queue, which is just before its action runs.
    bool Finished() const { return steps_.empty(); }
    QStringList unexpected;

private:
    bool Next(QWidget* w)
    {
        // Only the front step is tried. A dialog that fits a later step is left alone until the
        // steps before it have run.
        if (!steps_.empty() && steps_.front().match(w)) {
            idle_ = 0;
            // The step is moved out and popped before its action runs. An action that lets events
            // through could enter Next again, and a step still in the queue would then match a
            // second time.
            Step step = std::move(steps_.front());
            steps_.pop_front();
            step.act(w);
            return true;
        }
        // The counter moves only when no steps are left, because the && stops before the increment
        // otherwise. The last step usually just posts a click, so its dialog is still up for a few
        // more calls; the dialog counts as unexpected on the 101st call in a row, not on the
        // first.
        if (steps_.empty() && ++idle_ > 100) {  // a dialog nobody expects: close it
            idle_ = 0;
            unexpected << w->windowTitle();
            // Queued, so the dialog closes after this callback has returned. A widget that is not
            // a QDialog is only recorded, and is recorded again after every further 101 calls.
            if (auto* d = qobject_cast<QDialog*>(w))
                QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
        }
        return false;
    }
    struct Step {
        Match match;
        Action act;
    };
    std::deque<Step> steps_;
    // Calls of Next since the last step or the last recorded dialog, counted only while the queue
    // is empty.
    int idle_ = 0;
    // Declared last on purpose of order: members are built top to bottom and destroyed bottom to
    // top, so the queue and the counter exist for the whole time in which the callback can be
    // called.
    qvtest::ModalAnswer<QWidget> answer_;
};

using qvtest::ClickWhenEnabled;

// Presses a control from the event loop, so that a dialog it opens runs outside the driver.
void Press(QWidget* dialog, const char* name)
{
    auto* b = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    // ASSERT returns from this helper only; the calling step carries on, and the dialog stays open
    // because nothing was clicked.
    ASSERT_NE(b, nullptr) << name;
    ClickWhenEnabled(b);
}

// Looks for a text field of that name first and for a label second. A name that is found as
// neither gives a marker such as "<missing total>", so a failed comparison shows which control was
// absent instead of an empty string.
QString Text(QWidget* dialog, const char* name)
{
    if (auto* e = dialog->findChild<QPlainTextEdit*>(QString::fromLatin1(name)))
        return e->toPlainText();
    if (auto* l = dialog->findChild<QLabel*>(QString::fromLatin1(name)))
        return l->text();
    return QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

// A missing widget reads as disabled, so only a true result also proves that the widget exists. A
// widget inside a disabled parent counts as disabled too.
bool Enabled(QWidget* dialog, const char* name)
{
    auto* w = dialog->findChild<QWidget*>(QString::fromLatin1(name));
    return w && w->isEnabled();
}

// A missing combo box gives an empty list, the same as one without entries.
QStringList Items(QWidget* dialog, const char* name)
{
    QStringList out;
    if (auto* c = dialog->findChild<QComboBox*>(QString::fromLatin1(name)))
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
    return out;
}

// The window titles by which steps tell the dialogs apart; a step given one of them fires only on
// an exact match.
const QString kResult = QStringLiteral("Sequence Similarity by PAM250");
const QString kSort = QStringLiteral("Sort by similarity");
const QString kTruncated = QStringLiteral("Scoring PAM250");

class SimscorePlugin : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use the handle and the
    // start entry without checking them again.
    void SetUp() override
    {
        App();
        ASSERT_NE(Loaded().handle, nullptr) << dlerror();
        ASSERT_NE(Loaded().start, nullptr);
    }
    // The driver has to hold all its steps before this call, since start returns only when its
    // dialogs are done. The result is the plug-in's own: in these tests 1 after Ok, and 0 after
    // Cancel or when there was nothing to show. Leftover steps and unexpected dialogs are reported
    // without stopping the test, so the caller's checks still run.
    int Run(HostRows& host, ModalDriver& driver)
    {
        const int result = Loaded().start(&host.params);
        EXPECT_TRUE(driver.Finished()) << "steps left";
        EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join(", ").toStdString();
        return result;
    }
};

// Unmarked rows with identical letters, so all pairs score alike. The names count from 1, as the
// dialog's numbering does: entry 44 is called s44.
std::vector<HostRows::Row> Rows(int n, const std::string& letters)
{
    std::vector<HostRows::Row> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({letters, "s" + std::to_string(i), 0});
    return rows;
}

bool IsPrintDialog(QWidget* w)
{
    // Goes by type, not by title, and unlike a step given a title it does not ask whether the
    // dialog is enabled.
    return qobject_cast<QPrintDialog*>(w) != nullptr;
}

// Prints to a PDF file through the real print dialog, as a user typing the file name.
ModalDriver::Action PrintTo(const QString& pdf)
{
    // The path is captured by value because the action runs long after PrintTo has returned.
    return [pdf](QWidget* w) {
        auto* file = w->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(file, nullptr);
        file->setText(pdf);
        // Queued, so the print dialog closes, and printing begins, only after the step has
        // returned to the event loop.
        QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection);
    };
}

// Page 0 means the whole document. Otherwise the page is both the first and the last one: the
// single arg call replaces both %1 marks, so page 2 gives "-f 2 -l 2". If the tool or the file is
// missing the result is an empty string.
QString PdfText(const QString& pdf, int page = 0)
{
    QString cmd = QStringLiteral("pdftotext -layout ");
    if (page > 0)
        cmd += QStringLiteral("-f %1 -l %1 ").arg(page);
    cmd += QStringLiteral("'%1' -").arg(pdf);
    QString out;
    if (FILE* p = popen(cmd.toLocal8Bit().constData(), "r")) {
        char buf[4096];
        size_t got;
        while ((got = fread(buf, 1, sizeof buf, p)) > 0)
            out += QString::fromLocal8Bit(buf, static_cast<qsizetype>(got));
        pclose(p);
    }
    return out;
}

// Gives 0 when the tool cannot run or the file cannot be read, so a check for a minimum number of
// pages also catches a report that was never written.
int PdfPages(const QString& pdf)
{
    int pages = 0;
    const QString cmd = QStringLiteral("pdfinfo '%1'").arg(pdf);
    if (FILE* p = popen(cmd.toLocal8Bit().constData(), "r")) {
        char line[512];
        // Each output line is tried. sscanf leaves pages untouched on a line that does not begin
        // with the label, and the blank in the format matches any run of spaces before the number.
        while (fgets(line, sizeof line, p))
            std::sscanf(line, "Pages: %d", &pages);
        pclose(p);
    }
    return pages;
}

}  // namespace

TEST_F(SimscorePlugin, EntriesDescribeTheModule)
{
    const struct {
        const char* entry;
        const char* text;
    } texts[] = {{QV_ADDFUNC_SHORT_DESCRIPTION, "Similarity on PAM250"},
                 {QV_ADDFUNC_MENU_NAME, "SimilPAM&250"},
                 {QV_ADDFUNC_SHORTCUT_KEY, "Ctrl+2"}};
    for (const auto& t : texts) {
        // The three entries in the table are called through the one function type of the short
        // description; each returns a C string and takes no arguments.
        auto fn = reinterpret_cast<AddFuncShortDescriptionFn>(dlsym(Loaded().handle, t.entry));
        ASSERT_NE(fn, nullptr) << t.entry;
        EXPECT_STREQ(fn(), t.text);
    }
    auto longText = reinterpret_cast<AddFuncLongDescriptionFn>(
        dlsym(Loaded().handle, QV_ADDFUNC_LONG_DESCRIPTION));
    ASSERT_NE(longText, nullptr);
    const std::string description = longText();
    // rfind with start position 0 can match only at the beginning, so a result of 0 is a test for
    // the prefix.
    EXPECT_EQ(description.rfind("Sequence Similarity based on PAM250.", 0), 0u);
    EXPECT_NE(description.find("Ctrl+2"), std::string::npos);
    auto level = reinterpret_cast<AddFuncComplexityLevelFn>(
        dlsym(Loaded().handle, QV_ADDFUNC_COMPLEXITY_LEVEL));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level(), 1);
    EXPECT_EQ(dlsym(Loaded().handle, QV_ADDFUNC_WND_START), nullptr);
    EXPECT_EQ(dlsym(Loaded().handle, "QvMessageBox"), nullptr) << "only the entries are exported";
}

TEST_F(SimscorePlugin, FewerThanTwoRowsReturnAtOnce)
{
    HostRows one(std::vector<HostRows::Row>{{"ACDE", "a"}});
    HostRows none(std::vector<HostRows::Row>{});
    // With no steps queued, Finished is true from the start, so one driver serves both runs.
    ModalDriver driver;  // any dialog would be unexpected
    EXPECT_EQ(Run(one, driver), 0);
    EXPECT_EQ(Run(none, driver), 0);
    HostRows noTexts({{"ACDE", "a"}, {"ACDE", "b"}});
    // A copy of the record, so that clearing the text pointer leaves the record inside noTexts as
    // it was.
    AddFuncParams p = noTexts.params;
    p.seqTexts = nullptr;
    // These calls go past Run, which can pass only a host's own complete record.
    EXPECT_EQ(Loaded().start(&p), 0);
    EXPECT_EQ(Loaded().start(nullptr), 0);
}

TEST_F(SimscorePlugin, OpensWithTheAllScopeInAbsMode)
{
    HostRows host({{"ACDE", "first", 1}, {"ACDE", "second", 0}});
    ModalDriver driver;
    driver.On(kResult, [](QWidget* d) {
        EXPECT_EQ(Text(d, "columnNumbers"), QStringLiteral("   1\t   2\t"));
        EXPECT_EQ(Text(d, "rowNumbers"), QStringLiteral("1\n2\n"));
        // The table is the lower triangle with a dash on the diagonal. Row 2 holds the only pair,
        // so its 54 is the total as well. Cells are padded to five characters and end in a tab,
        // while the column numbers above are padded to four.
        EXPECT_EQ(Text(d, "table"), QStringLiteral("    -\t\n  54\t    -\t\n"));
        EXPECT_EQ(Text(d, "total"), QStringLiteral("54"));
        EXPECT_EQ(Items(d, "names"), (QStringList{"     1. first", "     2. second"}));
        EXPECT_TRUE(d->findChild<QRadioButton*>("absButton")->isChecked());
        EXPECT_TRUE(d->findChild<QRadioButton*>("allButton")->isChecked());
        EXPECT_FALSE(Enabled(d, "blockButton"));
        EXPECT_FALSE(Enabled(d, "markButton"));
        EXPECT_TRUE(Enabled(d, "sortButton"));
        EXPECT_EQ(d->findChild<QWidget*>("table")->property("controlId").toInt(), 101);
        auto* columns = d->findChild<QPlainTextEdit*>("columnNumbers");
        // The strip has no bar of its own to drag; it is moved along with the table, which
        // StripsFollowTheTableScrolling checks.
        EXPECT_EQ(columns->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        Press(d, "cancelButton");
    });
    EXPECT_EQ(Run(host, driver), 0);
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(SimscorePlugin, BlockAndMarkAreOfferedOnlyWhenUsable)
{
    // Positions and rows count from 0. lastSeq is part of the block, so 0 to 2 is three rows;
    // endPos is not, so 2 to 2 is no columns. The cases expect Block to be refused for two rows or
    // no columns, and Mark to be refused for fewer than two marked rows, each independently of the
    // other.
    const struct {
        const char* what;
        int firstPos, firstSeq, endPos, lastSeq;
        std::vector<int> marks;
        bool block, mark;
    } cases[] = {
        {"no selection, one mark", -1, -1, -1, -1, {1, 0, 0, 0}, false, false},
        {"three rows, two marks", 0, 0, 2, 2, {1, 0, 1, 0}, true, true},
        {"two rows", 0, 1, 2, 2, {0, 0, 0, 0}, false, false},
        {"no columns", 2, 0, 2, 3, {1, 1, 1, 1}, false, true},
    };
    for (const auto& c : cases) {
        std::vector<HostRows::Row> rows = Rows(4, "ACDE");
        for (int i = 0; i < 4; ++i)
            rows[i].marked = c.marks[i];
        HostRows host(rows);
        host.SetBlock(c.firstPos, c.firstSeq, c.endPos, c.lastSeq);
        ModalDriver driver;
        // Capturing the case by reference works because Run finishes within the same turn of the
        // loop.
        driver.On(kResult, [&c](QWidget* d) {
            EXPECT_EQ(Enabled(d, "blockButton"), c.block) << c.what;
            EXPECT_EQ(Enabled(d, "markButton"), c.mark) << c.what;
            Press(d, "cancelButton");
        });
        EXPECT_EQ(Run(host, driver), 0) << c.what;
    }
}

TEST_F(SimscorePlugin, ModesAndScopesRescore)
{
    // Rows a and b differ only in their first two letters, c has a gap where they have D, and d is
    // shorter than the others. Only a and c are marked.
    HostRows host({{"WWACDE", "a", 1}, {"CCACDE", "b", 0}, {"WWAC-E", "c", 1}, {"W", "d", 0}});
    // Positions 2 up to but not including 6, over all four rows. This leaves out the leading WW
    // and CC, so a and b become identical, and d has no letters there at all but must still be
    // listed.
    host.SetBlock(2, 0, 6, 3);
    QString absTable;
    ModalDriver driver;
    driver
        .On(kResult,
            [&](QWidget* d) {
                // Kept outside the steps so that a later one can check that going to percent and
                // back restores exactly the same table.
                absTable = Text(d, "table");
                Press(d, "percentButton");
            })
        .On(kResult,
            [](QWidget* d) {
                EXPECT_TRUE(Text(d, "table").contains("%\t")) << Text(d, "table").toStdString();
                EXPECT_TRUE(Text(d, "total").endsWith('%'));
                Press(d, "absButton");
            })
        .On(kResult,
            [&](QWidget* d) {
                EXPECT_EQ(Text(d, "table"), absTable);
                Press(d, "blockButton");
            })
        .On(kResult,
            [](QWidget* d) {
                // Columns 3-6 only: a and b agree on ACDE.
                EXPECT_TRUE(Text(d, "table").startsWith("    -\t\n  54\t    -\t\n  42\t"))
                    << Text(d, "table").toStdString();
                EXPECT_EQ(Items(d, "names").size(), 4);
                Press(d, "identButton");
            })
        .On(kResult,
            [](QWidget* d) {
                // Without the gap a and c share three letters. 85.7% is 6/7: the three identical
                // pairs counted twice, over 4 + 3 letters. In Abs mode the same gap lowers 54 to
                // 42, which means it adds nothing where a D pair adds 12.
                EXPECT_TRUE(Text(d, "table").startsWith("    -\t\n 100%\t    -\t\n85.7%\t85.7%\t"))
                    << Text(d, "table").toStdString();
                Press(d, "markButton");
            })
        .On(kResult,
            [](QWidget* d) {
                // The names keep the numbers of the full list, 1 and 3, while the strip numbers
                // the columns of the smaller table 1 and 2.
                EXPECT_EQ(Items(d, "names"), (QStringList{"     1. a", "     3. c"}));
                EXPECT_EQ(Text(d, "columnNumbers"), QStringLiteral("   1\t   2\t"));
                // Sorting is offered again once the All scope is back, as the next step checks.
                EXPECT_FALSE(Enabled(d, "sortButton"));
                Press(d, "allButton");
            })
        .On(kResult, [](QWidget* d) {
            EXPECT_TRUE(Enabled(d, "sortButton"));
            EXPECT_EQ(Items(d, "names").size(), 4);
            Press(d, "okButton");
        });
    // Ok without a sort hands the rows back unchanged.
    EXPECT_EQ(Run(host, driver), 1);
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(SimscorePlugin, SortReordersTheHostRowsOnOk)
{
    // S(1,3) is the largest: Auto starts with 1, then 3, then 2.
    const struct {
        // Starting from "two", the order goes on with "three": the two candidates differ only in
        // the last column, which pairs A with C for "three" and A with W for "one". The cancelled
        // case has no names, so the host's rows are not compared there.
        const char* what;
        bool fromList;
        int listIndex;
        const char* closeWith;
        int result;
        std::vector<std::string> names;
    } cases[] = {
        {"auto, ok", false, 0, "okButton", 1, {"one", "three", "two"}},
        {"auto, cancel", false, 0, "cancelButton", 0, {}},
        {"from list, ok", true, 1, "okButton", 1, {"two", "three", "one"}},
    };
    for (const auto& c : cases) {
        HostRows host({{"WWWW", "one", 1}, {"AAAA", "two", 0}, {"WWWC", "three", 0}});
        ModalDriver driver;
        driver.On(kResult, [](QWidget* d) { Press(d, "sortButton"); })
            .On(kSort,
                [&c](QWidget* d) {
                    auto* list = d->findChild<QComboBox*>("sequenceList");
                    EXPECT_EQ(list->currentIndex(), 0) << "the Auto start is preselected";
                    EXPECT_TRUE(d->findChild<QRadioButton*>("autoButton")->isChecked());
                    if (c.fromList) {
                        list->setFocus();
                        // setFocus delivers a focus event only when the window is active, which an
                        // offscreen one need not be, so the event is also sent directly. The check
                        // below expects the list's radio button to be selected by then.
                        QApplication::sendEvent(list, new QFocusEvent(QEvent::FocusIn));
                        list->setCurrentIndex(c.listIndex);
                        EXPECT_TRUE(d->findChild<QRadioButton*>("fromListButton")->isChecked());
                    }
                    Press(d, "okButton");
                })
            .On(kResult, [&c](QWidget* d) {
                // Besides having nothing to compare, the cancelled case has an empty names list,
                // so reading names[0] would be out of range.
                if (c.result == 1) {
                    // The number in front of the name follows the new order, so the chosen start
                    // row is now number 1.
                    EXPECT_EQ(Items(d, "names").first(),
                              QString::fromStdString("     1. " + c.names[0]));
                }
                Press(d, c.closeWith);
            });
        EXPECT_EQ(Run(host, driver), c.result) << c.what;
        if (c.result == 1) {
            EXPECT_EQ(host.Names(), c.names) << c.what;
            // The mark has to travel with its row. Only "one" was marked, so the mark is expected
            // at index 0 after the Auto sort and at index 2 after the sort that starts from "two".
            EXPECT_EQ(
                host.marks[std::find(c.names.begin(), c.names.end(), "one") - c.names.begin()], 1);
        }
    }
}

TEST_F(SimscorePlugin, CopyPutsTheLabelledTableOnTheClipboard)
{
    HostRows host({{"ACDE", "a"}, {"AC-E", "b"}, {"ACDF", "c"}});
    ModalDriver driver;
    driver.On(kResult, [](QWidget* d) { Press(d, "identButton"); })
        .On(kResult, [](QWidget* d) { Press(d, "copyButton"); })
        .On(kResult, [](QWidget* d) { Press(d, "cancelButton"); });
    // The clipboard outlives a single run, so text left by an earlier test could otherwise pass
    // for this copy.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(Run(host, driver), 0);
    // The first line opens with a tab to leave room for the row numbers, and lines end in CR LF.
    // The values follow from identical letters counted twice over both lengths: a and c give 6/8 =
    // 75%, b and c give 4/7 = 57.1%.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("\t   1\t   2\t   3\t\r\n"
                             "1\t    -\t\r\n"
                             "2\t85.7%\t    -\t\r\n"
                             "3\t  75%\t57.1%\t    -\t\r\n"
                             "     1. a\r\n     2. b\r\n     3. c\r\n"));
}

TEST_F(SimscorePlugin, LongTablesAreCutWithAMessage)
{
    // The triangle of 300 rows has 300 x 301 / 2 = 45150 cells of at least six characters each,
    // about 270000 in all, many times the 32767 that the checks allow.
    HostRows host(Rows(300, "ACDEFGHIKL"));
    ModalDriver driver;
    // The message comes twice, once before the result dialog takes input and once more for the
    // copy, so it needs a step at each place.
    driver
        .On(kTruncated,
            [](QWidget* box) {
                EXPECT_TRUE(box->findChild<QLabel*>() != nullptr);
                QString all;
                // A message box spreads its icon and texts over several labels, so their texts are
                // joined before the search.
                for (auto* l : box->findChildren<QLabel*>())
                    all += l->text();
                EXPECT_TRUE(all.contains("Too Many data, view truncated"));
                QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
            })
        .On(kResult,
            [](QWidget* d) {
                EXPECT_LE(Text(d, "table").size(), 32767);
                // Only the table is cut; the list of names stays complete.
                EXPECT_EQ(Items(d, "names").size(), 300);
                Press(d, "copyButton");
            })
        .On(kTruncated,
            [](QWidget* box) { QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection); })
        .On(kResult, [](QWidget* d) { Press(d, "cancelButton"); });
    EXPECT_EQ(Run(host, driver), 0);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_LE(copied.size(), 32767);
    EXPECT_TRUE(copied.startsWith("\t   1\t   2\t"));
}

TEST_F(SimscorePlugin, StripsFollowTheTableScrolling)
{
    HostRows host(Rows(60, "ACDEFGHIKLMNPQRSTVWY"));
    ModalDriver driver;
    // Resizing is a step of its own, so the event loop can lay out the smaller dialog before the
    // next step relies on its scroll ranges.
    driver.On(kResult, [](QWidget* d) { d->resize(500, 400); });
    driver.On(kResult, [](QWidget* d) {
        auto* table = d->findChild<QPlainTextEdit*>("table");
        auto* rows = d->findChild<QPlainTextEdit*>("rowNumbers");
        auto* columns = d->findChild<QPlainTextEdit*>("columnNumbers");
        const struct {
            int vertical, horizontal;
        } positions[] = {{10, 200}, {25, 0}, {0, 400}};
        for (const auto& p : positions) {
            table->verticalScrollBar()->setValue(p.vertical);
            table->horizontalScrollBar()->setValue(p.horizontal);
            // setValue clamps to the bar's range, so this equality proves that the table really
            // can scroll that far. Without it the strips could agree with a table that had not
            // moved.
            ASSERT_EQ(table->verticalScrollBar()->value(), p.vertical) << "table scrolls";
            ASSERT_EQ(table->horizontalScrollBar()->value(), p.horizontal) << "table scrolls";
            EXPECT_EQ(rows->verticalScrollBar()->value(), table->verticalScrollBar()->value());
            EXPECT_EQ(columns->horizontalScrollBar()->value(),
                      table->horizontalScrollBar()->value());
            EXPECT_FALSE(rows->verticalScrollBar()->isVisible());
        }
        Press(d, "cancelButton");
    });
    EXPECT_EQ(Run(host, driver), 0);
}

TEST_F(SimscorePlugin, PrintsTheReportToPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("report.pdf");
    HostRows host(Rows(45, "ACDEFGHIKL"));
    // Row 2 now differs from the rest in its first letter, so its pairs are the only ones below
    // 100%. That makes its values easy to find in the printed text.
    host.texts[1][0] = 'W';
    QWidget editor;
    // The report takes its heading from the title of the editor window in the record, as the check
    // of the first page shows.
    editor.setWindowTitle("globins.msf");
    host.params.hwndEdit = &editor;
    ModalDriver driver;
    driver.On(kResult, [](QWidget* d) { Press(d, "percentButton"); })
        .On(kResult, [](QWidget* d) { Press(d, "printButton"); })
        .On(IsPrintDialog, PrintTo(pdf))
        .On(kResult, [](QWidget* d) { Press(d, "cancelButton"); });
    EXPECT_EQ(Run(host, driver), 0);

    ASSERT_GE(PdfPages(pdf), 2) << "a long report continues on further pages";
    // pdftotext spaces columns its own way: compare with runs of blanks made single.
    const QString first = PdfText(pdf, 1).simplified();
    const QString second = PdfText(pdf, 2).simplified();
    const QString all = PdfText(pdf).simplified();
    EXPECT_TRUE(first.startsWith("globins.msf Similarity on PAM250 1 2 3 4 5 6 7 8"))
        << first.left(200).toStdString();
    // The line of column numbers is printed on the first page only and is not repeated on the
    // next.
    EXPECT_FALSE(second.contains("1 2 3 4 5 6 7 8")) << second.left(200).toStdString();
    // Every row and name is there; the printed total is the plain sum of percentages.
    EXPECT_TRUE(all.contains("2 89.3% -"));
    // Row 45 against rows 1 to 4: only the second value, the pair with the altered row 2, is
    // lower.
    EXPECT_TRUE(all.contains("45 100% 89.3% 100% 100%"));
    EXPECT_TRUE(all.contains("44. s44 45. s45"));
    // The pattern allows an exponent because a large sum may be printed that way: 946 pairs at 100
    // and 44 at 89.3 come to about 98500.
    const QRegularExpression total("Total: ([0-9.e+]+)%");
    const auto m = total.match(all);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_GT(m.captured(1).toDouble(), 900.0);  // about 990 pairs of nearly 100%
}

// Rows whose every pair scores 78 x 25 = 1950 in Abs mode: "1.95e+03", 8 characters.
std::vector<HostRows::Row> WideScoreRows(int n)
{
    std::vector<HostRows::Row> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({std::string(78, 'W'), "s" + std::to_string(i + 1), 0});
    return rows;
}

// The x of the start of every tab cell of a line of a strip.
std::vector<qreal> CellStarts(QPlainTextEdit* strip, int line)
{
    strip->grab();  // painting lays the visible lines out
    const QTextBlock block = strip->document()->findBlockByNumber(line);
    // A line that has not been laid out has no positions to read; the empty result then fails the
    // callers' check of the cell count.
    if (!block.layout() || block.layout()->lineCount() == 0)
        return {};
    std::vector<qreal> starts{0};
    const QString text = block.text();
    // Each tab ends a cell, so the next one starts at the character after it. The tab that closes
    // the line starts none: "   1\t   2\t" gives two starts, the 0 set above and the one after the
    // first tab.
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('\t') && i + 1 < text.size())
            starts.push_back(block.layout()->lineForTextPosition(i + 1).cursorToX(i + 1));
    return starts;
}

TEST_F(SimscorePlugin, EveryValueStandsUnderItsColumnNumber)
{
    HostRows host(WideScoreRows(4));
    ModalDriver driver;
    // The asserts leave only this lambda, so the step that called it still presses its button and
    // the dialog moves on.
    const auto check = [](QWidget* d, const char* mode) {
        auto* table = d->findChild<QPlainTextEdit*>("table");
        auto* columns = d->findChild<QPlainTextEdit*>("columnNumbers");
        const std::vector<qreal> header = CellStarts(columns, 0);
        ASSERT_EQ(header.size(), 4u);
        for (int row = 0; row < 4; ++row) {
            const std::vector<qreal> cells = CellStarts(table, row);
            // Row 0 has just the diagonal cell and each row below has one more, so only the last
            // row reaches all four columns.
            ASSERT_EQ(cells.size(), static_cast<std::size_t>(row + 1)) << mode;
            for (std::size_t j = 0; j < cells.size(); ++j)
                EXPECT_DOUBLE_EQ(cells[j], header[j]) << mode << " row " << row << " cell " << j;
        }
    };
    driver.On(kResult, [&](QWidget* d) {
        // Makes sure that the eight-character values are really there, since narrow ones would
        // line up without testing anything.
        EXPECT_TRUE(Text(d, "table").contains("1.95e+03\t")) << Text(d, "table").toStdString();
        check(d, "Abs");
        Press(d, "percentButton");
    });
    driver.On(kResult, [&](QWidget* d) {
        check(d, "%");
        Press(d, "cancelButton");
    });
    EXPECT_EQ(Run(host, driver), 0);
}

TEST_F(SimscorePlugin, LongReportLinesAreCutBetweenNumbers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("wide.pdf");
    const int n = 30;
    HostRows host(WideScoreRows(n));
    ModalDriver driver;
    driver.On(kResult, [](QWidget* d) { Press(d, "printButton"); })
        .On(IsPrintDialog, PrintTo(pdf))
        .On(kResult, [](QWidget* d) { Press(d, "cancelButton"); });
    EXPECT_EQ(Run(host, driver), 0);
    // Every value is printed whole: as many well-formed numbers as the table has values, and
    // no piece of one.
    const QStringList words = PdfText(pdf).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    // At most one decimal is accepted, so the report has to print fewer digits than the dialog,
    // whose 1.95e+03 would not match.
    const QRegularExpression value("^[0-9](\\.[0-9])?e\\+03$");
    int values = 0;
    for (const QString& w : words) {
        // Words with an e or a leading plus are taken as numbers or pieces of one. A value cut in
        // two would leave something like "1.9e" and "+03", and both would be caught and fail the
        // pattern.
        if (!w.contains('e') && !w.startsWith('+'))
            continue;
        EXPECT_TRUE(value.match(w).hasMatch()) << w.toStdString();
        ++values;
    }
    // One value for each pair and none for the diagonal: 30 x 29 / 2 = 435.
    EXPECT_EQ(values, n * (n - 1) / 2);
}

TEST_F(SimscorePlugin, CancelledPrintDialogPrintsNothing)
{
    HostRows host(Rows(3, "ACDE"));
    ModalDriver driver;
    driver.On(kResult, [](QWidget* d) { Press(d, "printButton"); })
        .On(IsPrintDialog,
            [](QWidget* w) { QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection); })
        .On(kResult, [](QWidget* d) {
            // Dropping the print dialog has to hand control back to a result dialog that still
            // works, so Ok gives the usual 1.
            EXPECT_TRUE(d->isEnabled());
            Press(d, "okButton");
        });
    EXPECT_EQ(Run(host, driver), 1);
}

TEST_F(SimscorePlugin, HelpShowsTheContentsPage)
{
    HostRows host(Rows(2, "ACDE"));
    ModalDriver driver;
    // Help is opened from the result dialog and again from the sort dialog. Each time it is
    // closed, the dialog beneath it must be back for the next step.
    driver.On(kResult, [](QWidget* d) { Press(d, "helpButton"); })
        .On([](QWidget* w) { return w->objectName() == "simscoreHelp"; },
            [](QWidget* w) {
                auto* browser = w->findChild<QTextBrowser*>();
                ASSERT_NE(browser, nullptr);
                EXPECT_TRUE(browser->toPlainText().contains("Similarity on PAM250"));
                EXPECT_TRUE(browser->source().toLocalFile().endsWith("help/simscore/index.html"));
                QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
            })
        .On(kResult, [](QWidget* d) { Press(d, "sortButton"); })
        .On(kSort, [](QWidget* d) { Press(d, "helpButton"); })
        .On([](QWidget* w) { return w->objectName() == "simscoreHelp"; },
            [](QWidget* w) { QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection); })
        .On(kSort, [](QWidget* d) { Press(d, "cancelButton"); })
        .On(kResult, [](QWidget* d) { Press(d, "cancelButton"); });
    EXPECT_EQ(Run(host, driver), 0);
}

// The host loads the library for each run and unloads it afterwards.
TEST_F(SimscorePlugin, SurvivesRepeatedLoading)
{
    for (int round = 0; round < 3; ++round) {
        void* h = dlopen(QV_BIN_DIR "/simscore.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(h, nullptr);
        auto start = reinterpret_cast<AddFuncStartFn>(dlsym(h, QV_ADDFUNC_START));
        HostRows host(Rows(3, "ACDE"));
        ModalDriver driver;
        driver.On(kResult, [](QWidget* d) { Press(d, "okButton"); });
        // Run is not used because it calls the shared module's start; this call goes through the
        // entry looked up in this round, so the driver has to be checked here.
        EXPECT_EQ(start(&host.params), 1);
        EXPECT_TRUE(driver.Finished());
        dlclose(h);
    }
}

// Cancel in the "Similarity Module" dialog stops the job: no file is left, the result dialog
// takes input again and the progress dialog is gone.
TEST_F(SimscorePlugin, CancelStopsThePrintJob)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cancelled.pdf");
    // So many rows keep the job going long enough to be cancelled. They also overflow the table
    // view, which is why the first step below answers the truncation message.
    HostRows host(Rows(400, "ACDEFGHIKL"));
    bool sawProgress = false;
    QTimer watch;  // the progress dialog is modeless: find it while the job runs
    // An interval of 0 fires on each pass of the event loop, so the search runs whenever the print
    // job lets events through.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "printProgress" && w->isVisible()) {
                sawProgress = true;
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Similarity Module"));
                EXPECT_FALSE(w->parentWidget()->isEnabled()) << "result dialog waits";
                auto* name = w->findChild<QLabel*>("documentName");
                EXPECT_EQ(name->text(), QStringLiteral("Sequence Similarity by PAM250"));
                // The click is posted, not made here. Stopping the timer right after it keeps a
                // later tick from pressing the button again.
                Press(w, "cancelButton");
                watch.stop();
            }
    });
    ModalDriver driver;
    driver
        .On(kTruncated,
            [](QWidget* b) { QMetaObject::invokeMethod(b, "accept", Qt::QueuedConnection); })
        .On(kResult,
            [&](QWidget* d) {
                // Started before the print button is pressed, so the timer is already running when
                // the progress dialog appears.
                watch.start();
                Press(d, "printButton");
            })
        .On(IsPrintDialog, PrintTo(pdf))
        .On(kResult, [](QWidget* d) {
            EXPECT_TRUE(d->isEnabled());
            // The progress dialog was a child of this one, so finding none means that it was
            // destroyed and not merely hidden.
            EXPECT_EQ(d->findChild<QWidget*>("printProgress"), nullptr);
            Press(d, "cancelButton");
        });
    EXPECT_EQ(Run(host, driver), 0);
    // Without this the test could pass with a job that ended before any progress dialog was seen.
    EXPECT_TRUE(sawProgress);
    EXPECT_FALSE(QFile::exists(pdf));
}
