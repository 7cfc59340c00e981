/* Marks the C entries a plug-in library exports and names the host's window type.
   Shared by every plug-in contract header; plain C so either side may include it. */
#ifndef QV_EXPORT_H
#define QV_EXPORT_H

#if defined(_WIN32)
#define QV_EXPORT __declspec(dllexport)
#else
#define QV_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define QV_EXTERN_C extern "C"
#else
#define QV_EXTERN_C
#endif

#ifndef QV_WINDOW_DEFINED
#define QV_WINDOW_DEFINED
/* The host's QWidget* (or null), opaque to C code. A plug-in built with the same Qt may
   parent its dialogs to it. */
typedef void* QvWindow;
#endif

#endif
