// The regular-expression companion library on PCRE2 (8-bit code units, no UTF): one compiled
// pattern at a time, caseless matching, machine code where PCRE2 can build it, and limits that
// make every search end promptly.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "entry_barrier.h"
#include "regexp_api.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Backtracking budget per search: generous for real patterns on rows of up to 32767
// letters, small enough that a pathological pattern gives up in a fraction of a second.
constexpr uint32_t kMatchLimit = 1000000;
constexpr uint32_t kDepthLimit = 100000;
constexpr uint32_t kHeapLimitKiB = 65536;
// Stack of the compiled matcher: starts small, may grow to this size.
constexpr PCRE2_SIZE kJitStackStart = 32 * 1024;
constexpr PCRE2_SIZE kJitStackMax = 1024 * 1024;

struct CodeFree {
    void operator()(pcre2_code* p) const { pcre2_code_free(p); }
};
struct DataFree {
    void operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); }
};
struct ContextFree {
    void operator()(pcre2_match_context* p) const { pcre2_match_context_free(p); }
};
struct JitStackFree {
    void operator()(pcre2_jit_stack* p) const { pcre2_jit_stack_free(p); }
};

// The pattern last set, kept with its text so that setting the same pattern again (every
// Find Next does) reuses the compiled form; unloading the library releases it.
struct Expression {
    std::unique_ptr<pcre2_code, CodeFree> code;
    std::unique_ptr<pcre2_match_data, DataFree> data;
    std::unique_ptr<pcre2_match_context, ContextFree> context;
    std::unique_ptr<pcre2_jit_stack, JitStackFree> jitStack;
    bool jit = false;
    bool valid = false;
    std::string pattern;  // the text last set (valid or not)
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
};

Expression& Current()
{
    static Expression expr;
    return expr;
}

bool MakeContext(Expression& expr)
{
    if (expr.context)
        return true;
    expr.context.reset(pcre2_match_context_create(nullptr));
    if (!expr.context)
        return false;
    pcre2_set_match_limit(expr.context.get(), kMatchLimit);
    pcre2_set_depth_limit(expr.context.get(), kDepthLimit);
    pcre2_set_heap_limit(expr.context.get(), kHeapLimitKiB);
    expr.jitStack.reset(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr));
    if (expr.jitStack)
        pcre2_jit_stack_assign(expr.context.get(), nullptr, expr.jitStack.get());
    return true;
}

int Set(const char* pattern, int* errorOffset, char* message, int messageSize)
{
    Expression& expr = Current();
    if (pattern && expr.pattern == pattern && (expr.valid || expr.errorCode != 0)) {
        if (!expr.valid) {
            if (errorOffset)
                *errorOffset = int(std::min<PCRE2_SIZE>(expr.errorOffset, INT_MAX));
            if (message && messageSize > 0)
                pcre2_get_error_message(expr.errorCode, reinterpret_cast<PCRE2_UCHAR*>(message),
                                        PCRE2_SIZE(messageSize));
        }
        return expr.valid ? 1 : -1;
    }
    expr.data.reset();
    expr.code.reset();
    expr.valid = false;
    expr.jit = false;
    expr.errorCode = 0;
    expr.pattern.clear();
    if (!pattern)
        return -1;

    int error = 0;
    PCRE2_SIZE offset = 0;
    std::unique_ptr<pcre2_code, CodeFree> code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern),
                                                             PCRE2_ZERO_TERMINATED, PCRE2_CASELESS,
                                                             &error, &offset, nullptr));
    if (!code) {
        expr.pattern = pattern;
        expr.errorCode = error;
        expr.errorOffset = offset;
        if (errorOffset)
            *errorOffset = int(std::min<PCRE2_SIZE>(offset, INT_MAX));
        if (message && messageSize > 0)
            pcre2_get_error_message(error, reinterpret_cast<PCRE2_UCHAR*>(message),
                                    PCRE2_SIZE(messageSize));
        return -1;
    }
    std::unique_ptr<pcre2_match_data, DataFree> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!data || !MakeContext(expr))
        return -1;
    // Without machine code (no JIT on this machine, or a pattern it cannot take) the
    // interpreter matches alone, with the same results.
    expr.jit = pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE) == 0;
    expr.code = std::move(code);
    expr.data = std::move(data);
    expr.valid = true;
    expr.pattern = pattern;
    return 1;
}

bool LimitReached(int rc)
{
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
           rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT ||
           rc == PCRE2_ERROR_NOMEMORY;
}

int Find(const char* text, size_t length, int* matchLength)
{
    Expression& expr = Current();
    if (!text || !expr.code)
        return -1;
    // An empty match would select nothing and stall a caller that continues after the end of
    // the previous match, so only matches of at least one character count.
    const auto subject = reinterpret_cast<PCRE2_SPTR>(text);
    int rc = pcre2_match(expr.code.get(), subject, length, 0, PCRE2_NOTEMPTY, expr.data.get(),
                         expr.context.get());
    // The machine code counts its budget its own way: where it gives up, the interpreter
    // decides, so a pattern at its limits is found or not found as without machine code.
    if (expr.jit && LimitReached(rc))
        rc = pcre2_match(expr.code.get(), subject, length, 0, PCRE2_NOTEMPTY | PCRE2_NO_JIT,
                         expr.data.get(), expr.context.get());
    if (rc < 0)  // no match, or a limit was reached: both read as "not found"
        return -1;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(expr.data.get());
    const PCRE2_SIZE start = ovector[0];
    const PCRE2_SIZE end = ovector[1];
    // \K inside a lookbehind can report an end before the start; such a match has no span.
    if (end < start || end > static_cast<PCRE2_SIZE>(INT_MAX))
        return -1;
    if (matchLength)
        *matchLength = static_cast<int>(end - start);
    return static_cast<int>(start);
}

}  // namespace

extern "C" QV_EXPORT int SetExpression(const char* pattern)
{
    return qv::entry::Barrier(-1, [&] { return Set(pattern, nullptr, nullptr, 0); });
}

extern "C" QV_EXPORT int FindExpression(const char* text, int* matchLength)
{
    return qv::entry::Barrier(
        -1, [&] { return Find(text, text ? std::strlen(text) : 0, matchLength); });
}

extern "C" QV_EXPORT int SetExpressionReporting(const char* pattern, int* errorOffset,
                                                char* message, int messageSize)
{
    return qv::entry::Barrier(-1, [&] { return Set(pattern, errorOffset, message, messageSize); });
}

extern "C" QV_EXPORT int FindExpressionIn(const char* text, int length, int* matchLength)
{
    return qv::entry::Barrier(
        -1, [&] { return length < 0 ? -1 : Find(text, size_t(length), matchLength); });
}
