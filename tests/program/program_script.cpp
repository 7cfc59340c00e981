// The modal-dialog script of the whole-program tests.
#include "program_script.h"

#include "message_boxes.h"
#include "modal_answer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace qvp {

namespace {
constexpr int kTickMs = 5;
// An unexpected modal widget is closed after this.
constexpr int kPatienceMs = qvtest::kModalDeadlineMs;

}  // namespace

Script::Script()
{
    // The timer also fires inside the nested event loop of a modal dialog, so a step can act while
    // the call that opened the dialog has not yet returned.
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(kTickMs);
    waiting_.start();
}

Script& Script::Then(Match match, Act act)
{
    steps_.push_back({std::move(match), std::move(act)});
    return *this;
}

void Script::Tick()
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || !w->isEnabled()) {
        // A widget that is merely hidden or disabled stays remembered. Once no modal widget is
        // left, a later step may act on the same one again.
        if (!w)
            last_ = nullptr;
        waiting_.restart();
        return;
    }
    if (w == last_) {
        if (waiting_.elapsed() < kPatienceMs)
            return;
    } else if (!steps_.empty() && steps_.front().match(w)) {
        // The step is taken off and the clock restarted before the act runs, because an act may
        // wait in an event loop of its own. Tick then comes in again, finds w equal to last_ and
        // leaves the dialog alone until the patience runs out.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        last_ = w;
        waiting_.restart();
        step.act(w);
        return;
    } else if (waiting_.elapsed() < kPatienceMs / 10) {
        return;  // give a dialog that is still coming up a moment
    }
    QString what = w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle();
    if (auto* text = w->findChild<QLabel*>(QStringLiteral("MessageText")))
        what += QStringLiteral(": ") + text->text();
    unexpected << what;
    ADD_FAILURE() << "modal " << w->metaObject()->className() << " \""
                  << unexpected.back().toStdString() << "\" not expected";
    // Queued, so the dialog closes from the event loop after Tick has returned.
    if (auto* d = qobject_cast<QDialog*>(w))
        QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
    else
        w->close();
    // A widget that stays up in spite of this gets a fresh wait before it is reported again.
    waiting_.restart();
}

Script::Match Message(int textId)
{
    return [textId](QWidget* w) {
        auto* text = w->findChild<QLabel*>(QStringLiteral("MessageText"));
        return text && text->text() == qv::NumberedText(textId);
    };
}

Script::Match Named(const char* objectName)
{
    // The matcher runs later from the timer, so it keeps its own copy of the name.
    const QString name = QString::fromLatin1(objectName);
    return [name](QWidget* w) { return w->objectName() == name; };
}

void PressId(QWidget* dialog, int id)
{
    for (auto* b : dialog->findChildren<QAbstractButton*>())
        if (b->property("qvId").toInt() == id)
            return qvtest::ClickWhenEnabled(b);
    ADD_FAILURE() << "no button " << id;
}

void Press(QWidget* dialog, const char* objectName)
{
    auto* b = dialog->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    EXPECT_NE(b, nullptr) << objectName;
    qvtest::ClickWhenEnabled(b);
}

}  // namespace qvp
