// Printing the similarity report, and the modeless dialog shown while a job runs.
#include "report_printer.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "../core/score_text.h"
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

// Stops a job. Engines that write a file (PDF) cannot abort, so the partial file goes.
void AbortJob(QPainter& painter, QPrinter& printer)
{
    if (!printer.abort() && painter.isActive()) {
        painter.end();
        if (!printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
    }
}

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
        AbortJob(painter, printer);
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
    const QRectF page = printer.pageRect(QPrinter::Millimeter);
    const double pageHeight = page.height() * 10;
    // Lines wider than the printable width continue on the next line rather than run off it;
    // they are cut between numbers, never inside one.
    const double charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    const auto fits =
        static_cast<std::size_t>(std::max(1.0, (page.width() * 10 - 100) / charWidth));
    const std::size_t pieceLength = std::min<std::size_t>(kReportLineLimit, fits);

    int line = 0;
    for (const std::string& full : lines) {
        for (const std::string& piece : WrapAtFields(full, pieceLength)) {
            const int y = line * lineHeight + 10;
            painter.drawText(
                QPointF(100, y + ascent),
                QString::fromLocal8Bit(piece.data(), static_cast<qsizetype>(piece.size())));
            if (!keepAlive()) {
                AbortJob(painter, printer);
                return false;
            }
            if ((line + 4) * lineHeight + 10 > pageHeight) {
                if (!printer.newPage()) {
                    AbortJob(painter, printer);
                    return false;
                }
                line = 0;
            } else {
                ++line;
            }
        }
    }
    return painter.end();
}

}  // namespace qv::sim
