// The aligner library in a process that ends while the aligner program runs, as an editor
// closed or killed during Mult Align: the program, a helper it started and the temporary
// folder holding the sequences are gone soon after, whatever ended the process.
#include "aligner_test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

using namespace qvtest;

namespace {

// Until pid is gone (or a zombie of another parent), for up to ten seconds.
bool Gone(int pid)
{
    return ProcessEnds(pid);
}

template <class Cond> bool Eventually(Cond cond)
{
    for (int i = 0; i < 1000 && !cond(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return cond();
}

TEST(AlignerCallerEnd, ProgramAndFolderGoWithTheCaller)
{
    ASSERT_NE(LoadAligner(), nullptr);
    for (int sig : {SIGKILL, SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        AlignerSandbox sandbox;
        const std::string fake = sandbox.WriteScript(
            "sleeping-aligner", "sleep 60 & echo $! > '" + sandbox.Path("helper.pid") +
                                    "'\necho $$ > '" + sandbox.Path("aligner.pid") + "'\nwait");
        sandbox.WriteSettings("ProgramPath=" + fake);
        const pid_t caller = ::fork();
        ASSERT_GE(caller, 0);
        if (caller == 0) {
            // The caller: default dispositions, as a program that installed no handler.
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGTERM, SIG_DFL);
            ::signal(SIGHUP, SIG_DFL);
            ExchangeList list(kGlobins);
            LoadAligner()(list.Data());
            ::_exit(0);
        }
        ASSERT_TRUE(Eventually([&] {
            return !ReadAll(sandbox.Path("aligner.pid")).empty() &&
                   !ReadAll(sandbox.Path("helper.pid")).empty();
        }));
        const int aligner = std::stoi(ReadAll(sandbox.Path("aligner.pid")));
        const int helper = std::stoi(ReadAll(sandbox.Path("helper.pid")));
        EXPECT_FALSE(sandbox.TempIsEmpty());
        ::kill(caller, sig);
        int status = 0;
        ASSERT_EQ(::waitpid(caller, &status, 0), caller);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_TRUE(Gone(aligner));
        EXPECT_TRUE(Gone(helper));
        EXPECT_TRUE(Eventually([&] { return sandbox.TempIsEmpty(); }));
    }
}

}  // namespace
