/* The capacities of a document, which the host, the readers and the companions all respect:
   the most rows one document holds and the most letters (gaps included) in one row. Plain C. */
#ifndef QV_CAPACITIES_H
#define QV_CAPACITIES_H

enum {
    QV_MAX_SEQ_COUNT = 100000, /* rows in one document */
    QV_MAX_SEQ_LENGTH = 32767  /* letters (gaps included) in one row */
};

#endif
