// The editor's About box.
#include "about_dialog.h"

#include "dialog_controls.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#ifndef QV_VERSION
// A build that defines QV_VERSION itself overrides this fallback, and the constructor puts the
// value into the first framed text. ShowEditorAbout runs the finished box and waits until it is
// closed.
#define QV_VERSION "0.1"
#endif

namespace qv {
namespace {
// The label belongs to the frame and the frame to parent, so Qt deletes them with the dialog and
// the caller need not keep the pointer.
QFrame* FramedText(QWidget* parent, const QString& text, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    auto* label = new QLabel(text, frame);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(label);
    return frame;
}
}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("About"));
    setObjectName(QStringLiteral("EditAbout"));
    auto* icon = new QLabel(this);
    // A standard icon of the current style stands in when the application has set none, so the
    // label is not left blank.
    const QIcon appIcon = QApplication::windowIcon().isNull()
                              ? style()->standardIcon(QStyle::SP_FileDialogDetailedView)
                              : QApplication::windowIcon();
    icon->setPixmap(appIcon.pixmap(32, 32));
    auto* ok = WithId(new QPushButton(tr("&Ok"), this), 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(
        FramedText(this, tr("Quiravo Alignment Editor\nVersion %1").arg(QStringLiteral(QV_VERSION)),
                   "AboutName"),
        0, 1);
    grid->addWidget(FramedText(this,
                               tr("An editor for aligned protein sequences.\n"
                                  "Built with Qt %1.")
                                   .arg(QString::fromLatin1(qVersion())),
                               "AboutCredits"),
                    1, 0, 1, 2);
    grid->addWidget(ok, 2, 0, 1, 2, Qt::AlignHCenter);
}

int ShowEditorAbout(QWidget* owner)
{
    AboutDialog dlg(owner);
    // The result of exec is ignored, so closing the box by Escape also counts as done.
    dlg.exec();
    return 1;
}

}  // namespace qv
