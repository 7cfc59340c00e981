// The recovery copies at start (offered per document) and at the end by SIGTERM or SIGHUP
// (written before the program ends).
#pragma once

#include <QDialog>
#include <QString>

namespace qv {

class FrameWindow;

// One copy's question: "Recover" returns Recovered, "Discard" Discarded, Escape or closing
// the dialog Later (the copy stays for the next start).
class RecoveryOfferDialog : public QDialog {
    Q_OBJECT
public:
    enum Answer { Later = 0, Recovered = 1, Discarded = 2 };
    RecoveryOfferDialog(const QString& text, QWidget* parent);
};

// When the settings turn recovery copies on: asks about each copy in the recovery folder whose
// writer no longer runs, opens the recovered ones as modified documents under their old names,
// removes the discarded ones. Returns how many documents were opened.
int OfferRecoveryCopies(FrameWindow& frame);

// From now on SIGTERM and SIGHUP write every modified document's recovery copy and end the
// program (exit code 128 + the signal) through the event loop.
void WriteRecoveryCopiesOnTermination();

}  // namespace qv
