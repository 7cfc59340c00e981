// Shared dialog helpers: unsigned fields and Help buttons.
#include "dialog_controls.h"

#include "frame_services.h"

#include <QPushButton>

namespace qv {

// These helpers read a numeric field digit by digit, giving up with 0 at the first other
// character, and lead a Help button's click to the frame.
long ReadUnsigned(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    long value = 0;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        value = std::min(1000000000L, value * 10 + (c.unicode() - '0'));
    }
    return value;
}

void ShowDialogHelp(int context)
{
    if (FrameServices* f = Frame())
        f->ShowHelp(context);
}

QPushButton* MakeHelpButton(QWidget* parent, int context)
{
    auto* help = WithId(new QPushButton(QObject::tr("&Help"), parent), 3002);
    // Without this, Qt could let the Enter key press Help when the button has the focus.
    help->setAutoDefault(false);
    QObject::connect(help, &QPushButton::clicked, parent, [context] { ShowDialogHelp(context); });
    return help;
}

}  // namespace qv
