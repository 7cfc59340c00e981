/* Plain-C entry to the similarity table for the command-line tool: scores given rows and
   returns the table in the labelled text form the result dialog copies, names appended. */
#ifndef QV_SCORE_TABLE_C_H
#define QV_SCORE_TABLE_C_H

#ifdef __cplusplus
extern "C" {
#endif

/* Score modes: raw PAM250 sums, PAM250 percent of the self-scores, identity percent. */
enum { QV_SCORE_ABS = 0, QV_SCORE_PERCENT = 1, QV_SCORE_IDENT = 2 };
/* Line ends of the produced text: CR LF as on the clipboard, or LF for files and terminals. */
enum { QV_SCORE_CRLF = 0, QV_SCORE_LF = 1 };

/* Scores the count rows letters[0..count-1] (NUL-terminated texts, gaps as "-") pairwise in
   the given mode and stores in *text a malloc'd NUL-terminated table: a tab and the column
   numbers, one labelled row per sequence, then "%6d. %s" with each row's number and name
   (names may be NULL: empty names). The text is not cut at any length. The caller frees it.
   Returns 1 on success, -1 on bad arguments or when memory runs out (*text is then NULL). */
int QvScoreTableText(const char* const* names, const char* const* letters, int count, int mode,
                     int lineEnds, char** text);

#ifdef __cplusplus
}
#endif

#endif
