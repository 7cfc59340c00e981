/* Facts of the plug-in contract as one compiler sees them: a name and its value. */
#ifndef QVT_CONTRACT_LAYOUT_H
#define QVT_CONTRACT_LAYOUT_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QvtContractFact {
    const char* name;
    size_t value;
} QvtContractFact;

/* The facts as the C translation unit sees them. */
const QvtContractFact* QvtContractFactsOfC(size_t* count);

#ifdef __cplusplus
}
#endif

#endif
