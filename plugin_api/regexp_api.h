/* Entries of the regular-expression companion library regexp.so, used by the editor's Find
   dialog: set a pattern, then find its first match in a text. Plain C. */
#ifndef QV_REGEXP_API_H
#define QV_REGEXP_API_H

#include "qv_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Compiles pattern (Perl-compatible syntax, matched without regard to case) and keeps it for
   the following FindExpression calls, replacing the previous one. The pattern is taken as
   given: callers must not change its case, since escapes such as \d and \D differ by case.
   Returns 1 when the pattern compiled, -1 when it is invalid or null (FindExpression then
   finds nothing until a valid pattern is set). */
QV_EXPORT int SetExpression(const char* pattern);

/* Searches text (NUL-terminated) for the first match of the last set pattern that holds at
   least one character. Returns the 0-based index in text where that match begins and stores
   its length in characters through matchLength (when not null); returns -1 and leaves
   *matchLength alone when there is no match, no valid pattern, a null text, or when the
   search gives up at its backtracking limits (a pattern such as (a+)+$ on a long text). */
QV_EXPORT int FindExpression(const char* text, int* matchLength);

/* Optional entries: a library may leave them out, and callers then use the two above.
   SetExpressionReporting is SetExpression that, for an invalid pattern, also tells where
   compiling failed: the 0-based offset in pattern through errorOffset, and a short reason,
   NUL-terminated and cut to messageSize bytes, into message (either may be null). Setting the
   pattern that is already set keeps its compiled form. */
QV_EXPORT int SetExpressionReporting(const char* pattern, int* errorOffset, char* message,
                                     int messageSize);

/* FindExpression on the length characters at text, which need not end with a NUL (a NUL
   inside them is a character like any other): a caller can search a part of a longer text,
   which then begins and ends where the part does, without copying it. */
QV_EXPORT int FindExpressionIn(const char* text, int length, int* matchLength);

/* Signatures for callers that look the entries up by name. */
typedef int (*SetExpressionFn)(const char* pattern);
typedef int (*FindExpressionFn)(const char* text, int* matchLength);
typedef int (*SetExpressionReportingFn)(const char* pattern, int* errorOffset, char* message,
                                        int messageSize);
typedef int (*FindExpressionInFn)(const char* text, int length, int* matchLength);

#ifdef __cplusplus
}
#endif

#endif
