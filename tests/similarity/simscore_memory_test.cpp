// Tests of simscore.so when memory runs out: the run reports it and returns 0 instead of
// crashing. A process of its own, without a GUI application, so the message goes to standard
// error.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "host_rows.h"

// The table of 30000 rows needs far more than the child's address-space limit.
TEST(SimscorePluginMemory, OutOfMemoryIsReported)
{
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer's own allocator stops the process when memory runs out, by design.
    GTEST_SKIP() << "an address-space limit cannot be tested under AddressSanitizer";
#endif
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(pipeFds[1], 2);
        void* h = dlopen(QV_BIN_DIR "/simscore.so", RTLD_NOW | RTLD_LOCAL);
        if (!h)
            _exit(3);
        auto start = reinterpret_cast<AddFuncStartFn>(dlsym(h, QV_ADDFUNC_START));
        HostRows host(std::vector<HostRows::Row>(30000, {"ACD", "n", 0}));
        rlimit limit{768L << 20, 768L << 20};
        setrlimit(RLIMIT_AS, &limit);
        _exit(start(&host.params) == 0 ? 0 : 1);
    }
    close(pipeFds[1]);
    std::string err;
    char buf[256];
    ssize_t got;
    while ((got = read(pipeFds[0], buf, sizeof buf)) > 0)
        err.append(buf, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "child crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(err.find("Fatal Error in Scoring PAM250: Out of memory"), std::string::npos) << err;
}
