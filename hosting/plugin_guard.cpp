// The crash guard: sigaction handlers on an alternate stack that siglongjmp back to the
// innermost guarded call of the thread that set it up.
#include "plugin_guard.h"

#include <pthread.h>
#include <setjmp.h>
#include <signal.h>

#include <string>

#include "entry_fault.h"
#include "host_env.h"
#include "plugin_library.h"
#include "string_table.h"

namespace qv {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

struct GuardFrame {
    sigjmp_buf jump;
    GuardFrame* outer = nullptr;
    pthread_t thread;
};

// The innermost guarded call; read by the handler.
GuardFrame* volatile current = nullptr;

// The handlers are installed once for the outermost guard or scope and taken down with it;
// what was there before is kept here.
int installDepth = 0;
struct sigaction previous[kSignalCount];
bool ownStack = false;  // the alternate stack is ours and goes with the handlers
stack_t previousStack;

// The alternate stack: a plug-in that overflows its stack leaves no room to run a handler
// on the normal one. 64 KiB is far more than the handler needs.
alignas(16) char alternateStack[64 * 1024];

int IndexOf(int signal)
{
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == signal)
            return i;
    return -1;
}

void OnFatalSignal(int signal, siginfo_t*, void*)
{
    GuardFrame* frame = current;
    if (frame && pthread_equal(frame->thread, pthread_self()))
        siglongjmp(frame->jump, signal);
    // Not raised by a guarded call: hand the signal to what was installed before the guard.
    // A fault re-raised here stays pending until the handler returns and then takes that
    // action (the default one ends the process as usual).
    const int i = IndexOf(signal);
    if (i >= 0)
        sigaction(signal, &previous[i], nullptr);
    raise(signal);
}

void Install()
{
    if (installDepth++ > 0)
        return;
    // Use a stack someone else already set up (a sanitizer runtime does); else ours.
    ownStack = false;
    stack_t existing{};
    if (sigaltstack(nullptr, &existing) == 0 && (existing.ss_flags & SS_DISABLE)) {
        stack_t ours{};
        ours.ss_sp = alternateStack;
        ours.ss_size = sizeof alternateStack;
        ours.ss_flags = 0;
        ownStack = sigaltstack(&ours, &previousStack) == 0;
    }
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &action, &previous[i]);
}

void Uninstall()
{
    if (--installDepth > 0)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &previous[i], nullptr);
    if (ownStack)
        sigaltstack(&previousStack, nullptr);
    ownStack = false;
}

}  // namespace

GuardScope::GuardScope()
{
    Install();
}

GuardScope::~GuardScope()
{
    Uninstall();
}

int RunGuarded(void (*body)(void*), void* context)
{
    Install();
    GuardFrame frame;
    frame.outer = current;
    frame.thread = pthread_self();
    // The signal mask is not saved with the jump target (that would cost a system call per
    // call); after a jump out of the handler only the caught signal is unblocked again.
    const int caught = sigsetjmp(frame.jump, 0);
    if (caught == 0) {
        current = &frame;
        body(context);
    } else {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, caught);
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    }
    current = frame.outer;
    Uninstall();
    return caught;
}

const char* FaultName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "segmentation fault";
    case SIGBUS: return "bus error";
    case SIGFPE: return "arithmetic fault";
    case SIGILL: return "illegal instruction";
    case SIGABRT: return "abort";
    default: return "fatal signal";
    }
}

namespace {

void Stopped(const HostEnv& env, PluginLibrary& lib, const char* what)
{
    const std::string name = lib.DisplayName();
    lib.Disable();
    if (env.sink)
        env.sink->Message(MessageKind::Error, MsgPluginCrashed, MsgPluginCrashed, DlgOk,
                          LoadText(MsgPluginCrashed, name.c_str(), what).c_str());
}

}  // namespace

void PluginCrashed(const HostEnv& env, PluginLibrary& lib, int signal)
{
    Stopped(env, lib, FaultName(signal));
}

void PluginFault(const HostEnv& env, PluginLibrary& lib, int fault)
{
    if (fault == QV_ENTRY_FAULT_NO_MEMORY) {
        // Nothing is wrong with the library: the operation ends, the library stays usable.
        if (env.sink)
            env.sink->Message(MessageKind::Error, 0, 0, DlgOk, kNoFreeMemoryText);
        return;
    }
    Stopped(env, lib, "unexpected exception");
}

bool PluginReturned(const HostEnv& env, PluginLibrary& lib, int signal)
{
    if (signal != 0) {
        PluginCrashed(env, lib, signal);
        return false;
    }
    if (const int fault = lib.TakeFault()) {
        PluginFault(env, lib, fault);
        return false;
    }
    return true;
}

}  // namespace qv
