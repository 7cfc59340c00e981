/* The host's side of the plug-ins' exception barrier: the optional entry through which a host
   asks a library what its entries caught, and the answers. Plain C. */
#ifndef QV_ENTRY_FAULT_H
#define QV_ENTRY_FAULT_H

/* Answers of QvTakeEntryFault. */
enum {
    QV_ENTRY_FAULT_NONE = 0,      /* the entries since the last question threw nothing */
    QV_ENTRY_FAULT_NO_MEMORY = 1, /* an allocation failed (std::bad_alloc) */
    QV_ENTRY_FAULT_EXCEPTION = 2  /* any other exception */
};

/* Optional entry of every library built on entry_barrier.h: the fault caught by the barrier
   since the last call, then forgotten. A library without it never reports one. */
#define QV_ENTRY_TAKE_FAULT "QvTakeEntryFault"
typedef int (*QvTakeEntryFaultFn)(void);

#endif
