/* The one exception barrier of every plug-in's C entries: nothing a C++ body throws crosses
   into the host. The entry returns its failure value instead, and the library remembers what
   was caught until the host asks through QvTakeEntryFault, so that the host can tell memory
   running out from a fault of the library. */
#ifndef QV_ENTRY_BARRIER_H
#define QV_ENTRY_BARRIER_H

#include "entry_fault.h"
#include "qv_export.h"

#ifdef __cplusplus

#include <exception>
#include <new>
#include <utility>

namespace qv::entry {

/* The library's one record of the last caught fault (hidden, so each library has its own). */
inline int& FaultSlot()
{
    static int slot = QV_ENTRY_FAULT_NONE;
    return slot;
}

/* Runs body and returns its result; when it throws, records the fault, hands the
   exception's text (null for one that is no std::exception) to told, and returns failed.
   Catching allocates nothing, so it works when memory has run out; told must not throw. */
template <class R, class F, class T> R Barrier(R failed, F&& body, T&& told) noexcept
{
    try {
        return std::forward<F>(body)();
    } catch (const std::bad_alloc& e) {
        FaultSlot() = QV_ENTRY_FAULT_NO_MEMORY;
        told(e.what());
    } catch (const std::exception& e) {
        FaultSlot() = QV_ENTRY_FAULT_EXCEPTION;
        told(e.what());
    } catch (...) {
        FaultSlot() = QV_ENTRY_FAULT_EXCEPTION;
        told(static_cast<const char*>(nullptr));
    }
    return failed;
}

/* The same for an entry that says nothing about what it caught. */
template <class R, class F> R Barrier(R failed, F&& body) noexcept
{
    return Barrier(failed, std::forward<F>(body), [](const char*) noexcept {});
}

/* The same for an entry without a result. */
template <class F> void BarrierVoid(F&& body) noexcept
{
    Barrier(0, [&] {
        std::forward<F>(body)();
        return 0;
    });
}

}  // namespace qv::entry

/* Emitted in every library that includes this header; the copies are merged into one. (An
   exported function is always emitted where the compiler has no "used" attribute.) */
#if defined(__GNUC__) || defined(__clang__)
#define QV_ENTRY_EMITTED __attribute__((used))
#else
#define QV_ENTRY_EMITTED
#endif
extern "C" QV_EXPORT QV_ENTRY_EMITTED inline int QvTakeEntryFault(void)
{
    const int fault = qv::entry::FaultSlot();
    qv::entry::FaultSlot() = QV_ENTRY_FAULT_NONE;
    return fault;
}

#endif

#endif
