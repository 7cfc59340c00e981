// A crash guard around calls from the host into plug-in code: a fatal signal raised inside a
// guarded call returns control to the call site, which reports it instead of ending the program.
#pragma once

#include <type_traits>
#include <utility>

#include "message_ids.h"
#include "plugin_library.h"

namespace qv {

class PluginLibrary;
struct HostEnv;

// Runs body(context) with handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT (on an
// alternate signal stack, so a blown stack is caught too) that jump back here. Returns 0 when
// body returned normally, otherwise the number of the signal that ended it. Guards nest; the
// handlers in place before are restored when the outermost call (or GuardScope) ends, so a
// signal outside any guarded call keeps its usual effect. For the GUI thread only: a fatal
// signal of another thread during a guarded call is handed to the handlers that were there
// before the guard.
int RunGuarded(void (*body)(void*), void* context);

// Keeps the guard's handlers in place for a series of guarded calls, so that each call
// costs no system call (an import makes two calls per sequence). Between the calls a fatal
// signal still gets the handling it would have without the guard.
class GuardScope {
public:
    GuardScope();
    ~GuardScope();
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;
};

template <class F> int RunGuarded(F&& f)
{
    using Fn = std::remove_reference_t<F>;
    return RunGuarded([](void* c) { (*static_cast<Fn*>(c))(); }, static_cast<void*>(&f));
}

// A short English name of a fatal signal for messages ("segmentation fault").
const char* FaultName(int signal);

// Reports that lib crashed with signal (message 7055 through env's sink) and disables it for
// the rest of the session: it is never called again and never unloaded, since its state and
// perhaps the memory it shares with the program are no longer trustworthy.
void PluginCrashed(const HostEnv& env, PluginLibrary& lib, int signal);

// Reports what lib's entry barrier caught (QV_ENTRY_FAULT_*, entry_barrier.h): memory
// running out is the host's out-of-memory message and the library stays in use; any other
// exception is a fault of the library, reported and disabled as a crash is.
void PluginFault(const HostEnv& env, PluginLibrary& lib, int fault);

// What a guarded call into lib that ended with signal (0: it returned) means: true when it
// returned normally; after a crash the library is disabled and the crash reported; an entry
// that caught an exception (its answer is then its failure value) is reported by PluginFault.
bool PluginReturned(const HostEnv& env, PluginLibrary& lib, int signal);

// Runs f, a call into lib, under the guard; the answer is PluginReturned's. f should do
// nothing but the call and store its result: objects it creates are abandoned when the
// plug-in crashes.
template <class F> bool CallPlugin(const HostEnv& env, PluginLibrary& lib, F&& f)
{
    return PluginReturned(env, lib, RunGuarded(std::forward<F>(f)));
}

}  // namespace qv
