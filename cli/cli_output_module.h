/* The entries of clioutput.so, quiravo-cli's print and picture commands. They draw through
   Qt, so they live in a module the tool loads for these two commands only. Plain C. */
#ifndef QV_CLI_OUTPUT_MODULE_H
#define QV_CLI_OUTPUT_MODULE_H

#include "qv_export.h"

#define QV_CLI_OUTPUT_LIBRARY "clioutput.so"

/* The print switches (--ruler, --colours, --diff). */
enum { QV_CLI_PRINT_RULER = 1, QV_CLI_PRINT_COLOURS = 2, QV_CLI_PRINT_DIFF = 4 };

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QvCliOutputJob {
    const char* program;      /* the tool's argv[0], for the GUI application */
    const char* settingsPath; /* the settings file in use */
    const char* programDir;   /* the folder of the plug-ins */
    const char* in;
    const char* out;          /* checked by the tool: extension and writable folder */
    int printFlags;           /* QV_CLI_PRINT_*, print only */
    int cut;                  /* nonzero: --cut was given */
    const char* inName;       /* in as messages and the print title show it */
    const char* outName;      /* out as messages show it */
    const char* colourScheme; /* --colours SCHEME: the scheme's name; NULL or "": the settings' */
    const char* annotations;  /* --annotations: the rows to draw under the alignment, or null */
    /* picture to .svg, .pdf or .png only: */
    int wrap;                    /* columns per block; 0: one line */
    int firstRow, lastRow;       /* rows from 1, both included; 0 and 0: every row */
    int firstColumn, lastColumn; /* columns from 1, both included; 0 and 0: every column */
    int dpi;                     /* PNG resolution; 0: 96 */
    const char* font;            /* "FAMILY" or "FAMILY,SIZE" (pixels); null: the screen font */
} QvCliOutputJob;

/* Each runs one command in a QGuiApplication of its own on Qt's offscreen platform, whatever
   display or platform the environment names, and returns the tool's exit status. */
typedef int (*QvCliOutputFn)(const QvCliOutputJob* job);

QV_EXPORT int QvCliPrint(const QvCliOutputJob* job);
QV_EXPORT int QvCliPicture(const QvCliOutputJob* job);

#ifdef __cplusplus
}
#endif

#endif
