// Printing the similarity report, and the modeless dialog shown while a job runs.
#include "report_printer.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "module_texts.h"

namespace qv::sim {

namespace {

// The "Similarity Module" dialog: shows the document name and cancels the job on any command.
class PrintProgressDialog : public QDialog {
public:
    PrintProgressDialog(const QString& docName, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("printProgress"));
        setWindowTitle(QString::fromLatin1(kPrintCaption));
        setModal(false);
        auto* name = new QLabel(docName, this);
        name->setObjectName(QStringLiteral("documentName"));
        name->setAlignment(Qt::AlignCenter);
        auto* note = new QLabel(QString::fromLatin1(kNowPrinting), this);
        note->setAlignment(Qt::AlignCenter);
        auto* cancel = new QPushButton(tr("&Cancel"), this);
        cancel->setObjectName(QStringLiteral("cancelButton"));
        cancel->setProperty("controlId", 2);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(name);
        layout->addWidget(note);
        layout->addWidget(cancel, 0, Qt::AlignHCenter);
        connect(cancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });
        adjustSize();
        if (QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
    }
    bool Cancelled() const { return cancelled_; }

protected:
    void reject() override { cancelled_ = true; }  // Escape cancels too

private:
    bool cancelled_ = false;
};

// Re-enables the result dialog and removes the progress dialog however printing ends.
struct PrintSession {
    QWidget* resultDialog;
    PrintProgressDialog* progress;
    ~PrintSession()
    {
        delete progress;
        if (resultDialog)
            resultDialog->setEnabled(true);
    }
};

}  // namespace

bool PrintReport(QPrinter& printer, const std::vector<std::string>& lines, QWidget* resultDialog)
{
    PrintSession session{resultDialog, nullptr};
    if (resultDialog)
        resultDialog->setEnabled(false);
    session.progress = new PrintProgressDialog(printer.docName(), resultDialog);
    session.progress->show();
    auto keepAlive = [&] {
        QCoreApplication::processEvents();
        return !session.progress->Cancelled();
    };

    QPainter painter;
    if (!keepAlive() || !painter.begin(&printer)) {
        printer.abort();
        return false;
    }
    // Page coordinates in 0.1 mm from the top-left corner of the printable area.
    const double unitsToDevice = printer.resolution() / 254.0;
    painter.scale(unitsToDevice, unitsToDevice);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(32);  // 3.2 mm, about 9 points
    painter.setFont(font);
    // A pixel-sized font keeps its size in page units; the painter's scale maps it.
    const QFontMetricsF metrics(font);
    const int lineHeight = static_cast<int>(metrics.height() + 0.5) + 2;
    const double ascent = metrics.ascent();
    const double pageHeight = printer.pageRect(QPrinter::Millimeter).height() * 10;

    int line = 0;
    for (const std::string& full : lines) {
        std::size_t at = 0;
        do {
            const std::string piece = full.substr(at, kReportLineLimit);
            at += kReportLineLimit;
            const int y = line * lineHeight + 10;
            painter.drawText(QPointF(100, y + ascent),
                             QString::fromLocal8Bit(piece.data(), static_cast<qsizetype>(piece.size())));
            if (!keepAlive()) {
                printer.abort();
                return false;
            }
            if ((line + 4) * lineHeight + 10 > pageHeight) {
                if (!printer.newPage()) {
                    printer.abort();
                    return false;
                }
                line = 0;
            } else {
                ++line;
            }
        } while (at < full.size());
    }
    return painter.end();
}

}  // namespace qv::sim
