// Runs clustalv.so inside a GUI application (offscreen): the progress window appears while
// the aligner runs, its Cancel stops the program, and failures are told in a message box.
#include "aligner_test_support.h"
#include "modal_answer.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace qvtest;

namespace {

// Watches the modal windows while the aligner runs: notes the progress window (pressing its
// Cancel once the file cancelWhen exists, if one is named) and answers every message box
// with OK, keeping its text.
class ModalDriver {
public:
    explicit ModalDriver(std::string cancelWhen = {})
        : cancelWhen_(std::move(cancelWhen)), answer_([this](QWidget* w) { return Look(w); }, true)
    {}
    bool sawProgress = false;
    QString progressText;
    std::vector<QString> messages;

private:
    // The progress window is watched while it is up; a message box is answered.
    bool Look(QWidget* w)
    {
        if (auto* progress = qobject_cast<QProgressDialog*>(w)) {
            sawProgress = true;
            progressText = progress->labelText();
            if (!cancelWhen_.empty() && std::filesystem::exists(cancelWhen_))
                if (auto* button = progress->findChild<QPushButton*>())
                    button->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            messages.push_back(box->text());
            box->button(QMessageBox::Ok)->click();
            return true;
        }
        return false;
    }
    std::string cancelWhen_;
    qvtest::ModalAnswer<QWidget> answer_;
};

const char* kArgs =
    "while [ $# -gt 0 ]; do case \"$1\" in -i) in=$2;; -o) out=$2;; esac; shift; done\n";

TEST(AlignerGui, CancelKillsTheProgramAndChangesNothing)
{
    DoClustalVVer2Fn align = LoadAligner();
    ASSERT_NE(align, nullptr);
    AlignerSandbox sandbox;
    const std::string fake = sandbox.WriteScript(
        "slow-aligner", std::string(kArgs) +
                            "sleep 60 & d=$(dirname \"$0\"); echo $! > \"$d/pid.tmp\"; "
                            "mv \"$d/pid.tmp\" \"$d/helper.pid\"; wait");
    sandbox.WriteSettings("TimeoutSeconds=600\nProgramPath=" + fake);
    ExchangeList list(kGlobins);
    ModalDriver driver(sandbox.Path("helper.pid"));
    EXPECT_EQ(align(list.Data()), 0) << "a cancel is nothing done, not a failure";
    EXPECT_TRUE(driver.sawProgress);
    EXPECT_TRUE(driver.progressText.contains("4 sequences")) << driver.progressText.toStdString();
    EXPECT_TRUE(driver.messages.empty()) << "a cancel is not an error to report";
    EXPECT_EQ(list.Rows(), kGlobins);
    EXPECT_TRUE(sandbox.TempIsEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const std::string pidText = ReadAll(sandbox.Path("helper.pid"));
    ASSERT_FALSE(pidText.empty());
    EXPECT_TRUE(ProcessEnds(std::stoi(pidText)));
}

TEST(AlignerGui, FailuresAreToldInAMessageBox)
{
    const struct {
        const char* what;
        const char* script;
        const char* expectedText;
    } cases[] = {
        {"exit code", "echo 'bad input' >&2; exit 2", "exit code 2"},
        {"garbage", "echo garbage > \"$out\"", "could not be used"},
    };
    DoClustalVVer2Fn align = LoadAligner();
    ASSERT_NE(align, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlignerSandbox sandbox;
        const std::string fake = sandbox.WriteScript("fake", std::string(kArgs) + c.script);
        sandbox.WriteSettings("ProgramPath=" + fake);
        ExchangeList list(kGlobins);
        ModalDriver driver;
        EXPECT_EQ(align(list.Data()), -1);
        ASSERT_EQ(driver.messages.size(), 1u);
        EXPECT_TRUE(driver.messages[0].contains(c.expectedText))
            << driver.messages[0].toStdString();
        EXPECT_EQ(list.Rows(), kGlobins);
    }
}

TEST(AlignerGui, AlignsWithClustalOmegaWithoutMessages)
{
    if (!ProgramOnPath("clustalo"))
        GTEST_SKIP() << "clustalo is not installed";
    DoClustalVVer2Fn align = LoadAligner();
    ASSERT_NE(align, nullptr);
    AlignerSandbox sandbox;
    sandbox.WriteSettings("Program=clustalo");
    ExchangeList list(kGlobins);
    ModalDriver driver;
    EXPECT_EQ(align(list.Data()), 1);
    ExpectAlignmentOf(kGlobins, list.Rows());
    EXPECT_TRUE(driver.messages.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window is gone";
}

TEST(AlignerGui, UnloadAndReloadBetweenRuns)
{
    // The editor loads the library for one alignment and unloads it afterwards; nothing the
    // library left with Qt may outlive it. A private copy makes every dlclose a real unload,
    // of the message box's companion beside it as well.
    AlignerSandbox sandbox;
    const std::string copy = sandbox.Path("clustalv-copy.so");
    std::filesystem::copy_file(QV_BIN_DIR "/clustalv.so", copy);
    std::filesystem::copy_file(QV_BIN_DIR "/filterui.so", sandbox.Path("filterui.so"));
    const std::string fake =
        sandbox.WriteScript("fake", std::string(kArgs) + "sleep 1 & wait; echo garbage > \"$out\"");
    sandbox.WriteSettings("ProgramPath=" + fake);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        auto align = reinterpret_cast<DoClustalVVer2Fn>(dlsym(handle, "DoClustalVVer2"));
        ASSERT_NE(align, nullptr);
        ExchangeList list(kGlobins);
        {
            ModalDriver driver;
            EXPECT_EQ(align(list.Data()), -1);
            EXPECT_EQ(driver.messages.size(), 1u);
        }
        const std::vector<std::string> single = {"--MK-V", "---"};
        ExchangeList one(single);
        EXPECT_EQ(align(one.Data()), 1);
        ASSERT_EQ(dlclose(handle), 0);
        EXPECT_EQ(dlopen(copy.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded";
        EXPECT_EQ(dlopen(sandbox.Path("filterui.so").c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr)
            << "the companion is still loaded";
        // let anything queued during the run be delivered after the unload
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // test discovery runs the program without the test environment
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
