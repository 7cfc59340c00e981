// Splash window and About box.
#include "about_dialogs.h"

#include "message_boxes.h"
#include "message_ids.h"
#include "string_table.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#ifndef QV_VERSION
// Builds the splash window and the About box from the same parts: the icon beside the framed
// product title, with the framed credits below. The build may define QV_VERSION beforehand;
// otherwise this value ends the title. The widgets made here get a parent, so Qt deletes them with
// their dialog.
#define QV_VERSION "0.1"
#endif

namespace qv {
namespace {

QFrame* FramedText(const QString& text, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    auto* label = new QLabel(text, frame);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(label);
    return frame;
}

QLabel* ProgramIcon(QWidget* parent)
{
    auto* icon = new QLabel(parent);
    // The size is in device-independent pixels: at a ratio of 2 the SVG is drawn with 96 by 96
    // pixels and still takes up 48 by 48 in the layout.
    icon->setPixmap(QIcon(QStringLiteral(":/icons/quiravo.svg"))
                        .pixmap(QSize(48, 48), parent->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignTop);
    return icon;
}

QString Credits()
{
    // qVersion() reports the Qt library loaded at run time, which can differ from the one compiled
    // against.
    return QStringLiteral("An editor for aligned protein sequences.\n"
                          "Built with Qt %1.")
        .arg(QLatin1String(qVersion()));
}

}  // namespace

QString ProductTitle()
{
    QString name = QString::fromStdString(LoadText(MsgProgramName).str());
    // An empty name from the string table would leave a title of only a space and the version.
    if (name.isEmpty())
        name = QStringLiteral("Quiravo");
    return name + QLatin1Char(' ') + QLatin1String(QV_VERSION);
}

SplashWindow::SplashWindow(QWidget* owner, int durationMs)
    : QDialog(owner, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashWindow"));
    // Closing deletes the object, so a splash window must be created with new, never on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon(this));
    top->addWidget(FramedText(ProductTitle(), this), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FramedText(Credits(), this));
    adjustSize();
    // Centring depends on the final size, so it comes after adjustSize().
    CentreWindow(this, nullptr);
    // A negative duration counts as 0, which closes the window once the event loop runs. With this
    // as context, the timer does nothing if the window is destroyed earlier.
    QTimer::singleShot(std::max(0, durationMs), this, &QDialog::close);
}

FrameAboutDialog::FrameAboutDialog(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(tr("About"));
    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon(this));
    top->addWidget(FramedText(ProductTitle(), this), 1);
    auto* ok = new QPushButton(tr("&Ok"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FramedText(Credits(), this));
    layout->addLayout(row);
}

void ShowAbout(QWidget* owner)
{
    // The dialog can live on the stack because exec() returns only after it is closed.
    FrameAboutDialog dialog(owner);
    dialog.exec();
}

}  // namespace qv
