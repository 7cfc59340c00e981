// The regular-expression companion library on PCRE2 (8-bit code units, no UTF): one compiled
// pattern at a time, caseless matching, and limits that make every search end promptly.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "entry_barrier.h"
#include "regexp_api.h"

#include <climits>
#include <cstring>
#include <memory>

namespace {

// Backtracking budget per search: generous for real patterns on rows of up to 32767
// letters, small enough that a pathological pattern gives up in a fraction of a second.
constexpr uint32_t kMatchLimit = 1000000;
constexpr uint32_t kDepthLimit = 100000;
constexpr uint32_t kHeapLimitKiB = 65536;

struct CodeFree {
    void operator()(pcre2_code* p) const { pcre2_code_free(p); }
};
struct DataFree {
    void operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); }
};
struct ContextFree {
    void operator()(pcre2_match_context* p) const { pcre2_match_context_free(p); }
};

// The pattern last set; unloading the library releases it through the destructors.
struct Expression {
    std::unique_ptr<pcre2_code, CodeFree> code;
    std::unique_ptr<pcre2_match_data, DataFree> data;
    std::unique_ptr<pcre2_match_context, ContextFree> context;
};

Expression& Current()
{
    static Expression expr;
    return expr;
}

}  // namespace

namespace {

int Set(const char* pattern)
{
    Expression& expr = Current();
    expr.data.reset();
    expr.code.reset();
    if (!pattern)
        return -1;

    int error = 0;
    PCRE2_SIZE offset = 0;
    std::unique_ptr<pcre2_code, CodeFree> code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern),
                                                             PCRE2_ZERO_TERMINATED, PCRE2_CASELESS,
                                                             &error, &offset, nullptr));
    if (!code)
        return -1;
    std::unique_ptr<pcre2_match_data, DataFree> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!data)
        return -1;
    if (!expr.context) {
        expr.context.reset(pcre2_match_context_create(nullptr));
        if (!expr.context)
            return -1;
        pcre2_set_match_limit(expr.context.get(), kMatchLimit);
        pcre2_set_depth_limit(expr.context.get(), kDepthLimit);
        pcre2_set_heap_limit(expr.context.get(), kHeapLimitKiB);
    }
    expr.code = std::move(code);
    expr.data = std::move(data);
    return 1;
}

int Find(const char* text, int* matchLength)
{
    Expression& expr = Current();
    if (!text || !expr.code)
        return -1;
    // An empty match would select nothing and stall a caller that continues after the end of
    // the previous match, so only matches of at least one character count.
    const int rc =
        pcre2_match(expr.code.get(), reinterpret_cast<PCRE2_SPTR>(text), std::strlen(text), 0,
                    PCRE2_NOTEMPTY, expr.data.get(), expr.context.get());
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
    return qv::entry::Barrier(-1, [&] { return Set(pattern); });
}

extern "C" QV_EXPORT int FindExpression(const char* text, int* matchLength)
{
    return qv::entry::Barrier(-1, [&] { return Find(text, matchLength); });
}
