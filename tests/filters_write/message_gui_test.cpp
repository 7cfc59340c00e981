// In a GUI application the filters' messages are real message boxes with their captions.
#include "built_plugins.h"
#include "modal_answer.h"
#include "writer_captions.h"
#include "writer_plugin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

// Saves documents through writer plugins inside a QApplication and checks the message box that
// appears. PressOkOnNextBox sets up the answer, runs the save and returns what the box showed as a
// SeenBox, which the two parameterised tests compare with the expected caption and text. One test
// makes the save fail on a missing folder; the other saves successfully and looks for the notice
// about changed names. main creates the application before the tests run, because their widgets
// need it.
struct SeenBox {
    QString title;
    QString text;
    int buttons = 0;
    bool ownerMatches = false;
};

// Watches for the modal message box, records it and presses OK.
SeenBox PressOkOnNextBox(QWidget* owner, const std::function<void()>& action)
{
    // Keeps its defaults if no box appears, so an empty title and text mean that none was shown.
    SeenBox seen;
    qvtest::ModalAnswer<QMessageBox> answer(
        [&](QMessageBox* box) {
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.buttons = static_cast<int>(box->buttons().size());
            seen.ownerMatches = box->parentWidget() == owner;
            // button() gives null when the box has no OK; reject() then closes it, so that the
            // modal loop ends and the test can fail on its checks instead of hanging.
            if (auto* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
            return true;
        },
        true);
    // The answer must already exist here: a modal box holds up the action until something closes
    // it.
    action();
    return seen;
}

class FilterMessages : public qvtest::PerPluginTest<qvtest::kWriterCaptions> {};

TEST_P(FilterMessages, OpenErrorIsAnOkBoxOwnedByTheWindow)
{
    const auto& lib = Data();
    qvtest::WriterPlugin plugin(lib.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    QWidget owner;
    owner.show();
    qvtest::TempDir dir;
    // Neither 0 nor 1, the results of a save, so an action that never ran cannot pass.
    int result = -1;
    const SeenBox seen = PressOkOnNextBox(&owner, [&] {
        result = plugin.Save(dir.File("missing/out"), {{"a", "MK"}}, &owner);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(seen.title.toStdString(), lib.caption);
    EXPECT_EQ(seen.text.toStdString(),
              "Error open file " + dir.File("missing/out") + ": No such file or directory");
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_TRUE(seen.ownerMatches);
}

INSTANTIATE_TEST_SUITE_P(Writers, FilterMessages, ::testing::ValuesIn(qvtest::WriterNames()),
                         qvtest::LibraryParamName);

// After a save that had to change names, one information box says how many and shows the
// first; a save that kept every name shows none.
struct NamesBoxCase {
    const char* library;
    std::vector<qvtest::Seq> seqs;
    const char* caption;  // empty: no box
    const char* text;
};

void PrintTo(const NamesBoxCase& c, std::ostream* os)
{
    *os << c.library;
}

// In the second wrnex row "Salmo gair" stays and the look-alike "Salmo_gair" gets "_2", hence a
// count of 1; wrphy changes the blank itself.
const NamesBoxCase kNamesBoxes[] = {
    {"wrphy",
     {{"Salmo gair", "MK"}, {"Turkey", "MV"}},
     "PHYLIP Export Module",
     "names changed: 1 (first \"Salmo gair\" written as \"Salmo_gair\")"},
    {"wrnex",
     {{"Salmo gair", "MK"}, {"Salmo_gair", "MV"}},
     "NEXUS Export Module",
     "names changed: 1 (first \"Salmo_gair\" written as \"Salmo_gair_2\")"},
    {"wrnex", {{"Salmo gair", "MK"}, {"Turkey", "MV"}}, "", ""},
};

class NamesBox : public ::testing::TestWithParam<NamesBoxCase> {};

TEST_P(NamesBox, ShownOnceAfterTheSave)
{
    const NamesBoxCase& c = GetParam();
    qvtest::WriterPlugin plugin(c.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    QWidget owner;
    owner.show();
    qvtest::TempDir dir;
    int result = -1;
    const SeenBox seen =
        PressOkOnNextBox(&owner, [&] { result = plugin.Save(dir.File("out"), c.seqs, &owner); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(seen.title.toStdString(), c.caption);
    EXPECT_EQ(seen.text.toStdString(), c.text);
    if (*c.caption) {
        EXPECT_EQ(seen.buttons, 1);
        EXPECT_TRUE(seen.ownerMatches);
    }
    EXPECT_FALSE(qvtest::ReadFile(dir.File("out")).empty());
}

INSTANTIATE_TEST_SUITE_P(Writers, NamesBox, ::testing::ValuesIn(kNamesBoxes), [](const auto& info) {
    // The index keeps the two wrnex rows apart (wrnex_1, wrnex_2), as GoogleTest needs unique
    // names.
    return std::string(info.param.library) + "_" + std::to_string(info.index);
});

}  // namespace

int main(int argc, char** argv)
{
    // Runs without a display, also when started outside CTest (test discovery).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin here, so the variable must be set before.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
