// The crash guard on its own: each kind of fatal fault inside a guarded call comes back as
// its signal number, guards nest, the handlers that were there before come back afterwards,
// and a fault outside a guarded call (or in another thread) still ends the process.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <thread>
#include <unistd.h>

#include "child_process.h"
#include "crash_point.h"
#include "plugin_guard.h"

namespace {

using qvr::RunInChild;

const int kGuardedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

struct FaultCase {
    const char* what;
    void (*fault)();
    int signal;
};

const FaultCase kFaults[] = {
    {"write through null", [] { qvt::WriteThroughNull(); }, SIGSEGV},
    {"stack overflow", [] { qvt::Recurse(0); }, SIGSEGV},
    {"abort", [] { std::abort(); }, SIGABRT},
    {"trap instruction", [] { __builtin_trap(); }, SIGILL},
    {"integer division by zero", [] { qvt::DivideByZero(); }, SIGFPE},
    {"bus error raised", [] { std::raise(SIGBUS); }, SIGBUS},
};

struct Actions {
    struct sigaction a[5];
};

Actions CurrentActions()
{
    Actions s;
    for (int i = 0; i < 5; ++i)
        sigaction(kGuardedSignals[i], nullptr, &s.a[i]);
    return s;
}

bool SameActions(const Actions& x, const Actions& y)
{
    // The C library adds flags of its own when it sets an action; these are the ones a
    // program chooses.
    const int chosen = SA_SIGINFO | SA_ONSTACK | SA_RESTART | SA_NODEFER | SA_RESETHAND;
    for (int i = 0; i < 5; ++i)
        if (x.a[i].sa_handler != y.a[i].sa_handler ||
            (x.a[i].sa_flags & chosen) != (y.a[i].sa_flags & chosen))
            return false;
    return true;
}

TEST(CrashGuard, EachFaultReturnsItsSignalAndRestoresTheHandlers)
{
    const Actions before = CurrentActions();
    for (const bool scoped : {false, true}) {
        SCOPED_TRACE(scoped ? "inside a guard scope" : "single calls");
        std::optional<qv::GuardScope> scope;
        if (scoped)
            scope.emplace();
        for (const FaultCase& c : kFaults) {
            SCOPED_TRACE(c.what);
            // Twice: a caught fault must leave the signal unblocked for the next one.
            for (int round = 0; round < 2; ++round) {
                bool after = false;
                EXPECT_EQ(qv::RunGuarded([&] {
                              c.fault();
                              after = true;
                          }),
                          c.signal);
                EXPECT_FALSE(after) << "the call went on past the fault";
                EXPECT_EQ(SameActions(CurrentActions(), before), !scoped);
            }
        }
        scope.reset();
        EXPECT_TRUE(SameActions(CurrentActions(), before));
    }
    int value = 0;
    EXPECT_EQ(qv::RunGuarded([&] { value = 42; }), 0);
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(SameActions(CurrentActions(), before));
}

TEST(CrashGuard, NestedGuardsCatchAtTheInnermost)
{
    int inner = -1;
    bool outerWentOn = false;
    EXPECT_EQ(qv::RunGuarded([&] {
                  inner = qv::RunGuarded([] { qvt::WriteThroughNull(); });
                  outerWentOn = true;
              }),
              0);
    EXPECT_EQ(inner, SIGSEGV);
    EXPECT_TRUE(outerWentOn);

    // A fault in the outer call after the inner one ended is the outer guard's.
    inner = -1;
    EXPECT_EQ(qv::RunGuarded([&] {
                  inner = qv::RunGuarded([] {});
                  std::abort();
              }),
              SIGABRT);
    EXPECT_EQ(inner, 0);
}

// A handler the program had before the guard: it must be the one in force again afterwards.
void ExitSeven(int)
{
    _exit(7);
}

TEST(CrashGuard, FaultsOutsideAGuardKeepTheirUsualEffect)
{
    const struct {
        const char* what;
        int (*body)();
        bool exited;
        int code;
    } cases[] = {
        {"after a guarded call that returned",
         [] {
             qv::RunGuarded([] {});
             qvt::WriteThroughNull();
             return 0;
         },
         false, SIGSEGV},
        {"after a guarded call that crashed",
         [] {
             qv::RunGuarded([] { std::abort(); });
             std::abort();
             return 0;
         },
         false, SIGABRT},
        {"in another thread during a guarded call",
         [] {
             qv::RunGuarded([] { std::thread([] { qvt::WriteThroughNull(); }).join(); });
             return 0;
         },
         false, SIGSEGV},
        {"between guarded calls inside a guard scope",
         [] {
             qv::GuardScope scope;
             qv::RunGuarded([] { qvt::WriteThroughNull(); });
             qv::RunGuarded([] {});
             qvt::WriteThroughNull();
             return 0;
         },
         false, SIGSEGV},
        {"the program's own handler after the guard",
         [] {
             std::signal(SIGSEGV, ExitSeven);
             qv::RunGuarded([] { qvt::WriteThroughNull(); });
             qvt::WriteThroughNull();
             return 0;
         },
         true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qvr::ChildResult r = RunInChild(c.body);
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's own handler reports an unhandled fault and exits with status 1.
        if (!c.exited) {
            EXPECT_TRUE(!r.exited || r.code != 0);
            continue;
        }
#endif
        EXPECT_EQ(r.exited, c.exited);
        EXPECT_EQ(r.code, c.code);
    }
}

}  // namespace
