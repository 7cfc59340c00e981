// Answers the modal dialogs and popup menus of a test: a timer of the event loop that the
// dialog's exec() runs waits for the widget, acts on it, and fails the test when none comes
// or one stays up unanswered.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qvtest {

// How long a test waits for a dialog it expects, or lets one stay up unanswered, before it
// fails.
inline constexpr int kModalDeadlineMs = 20000;

// Calls act once with the first visible widget that find returns and match accepts (any when
// match is null), checked every intervalMs (0: at every pass of the event loop). When none has come by the deadline the test
// fails and the wait ends, so a missing dialog cannot hang the test and a wrong one is not
// answered.
inline void WhenFound(std::function<QWidget*()> find, std::function<void(QWidget*)> act,
                      std::function<bool(QWidget*)> match, int deadlineMs, std::string what,
                      int intervalMs = 5)
{
    auto* timer = new QTimer;
    timer->setInterval(intervalMs);
    auto* since = new QElapsedTimer;
    since->start();
    QObject::connect(timer, &QTimer::destroyed, [since] { delete since; });
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* w = find();
        if (w && w->isVisible() && (!match || match(w))) {
            // The timer (and this closure) goes only after act returns: act may run a nested
            // event loop, which would otherwise delete the closure under it.
            timer->stop();
            act(w);
            timer->deleteLater();
        } else if (since->elapsed() > deadlineMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no " << what << " appeared within " << deadlineMs << " ms";
        }
    });
    timer->start();
}

// The next active modal widget (a dialog's exec(), a message box).
inline void WhenModal(std::function<void(QWidget*)> act,
                      std::function<bool(QWidget*)> match = nullptr,
                      int deadlineMs = kModalDeadlineMs)
{
    WhenFound([] { return QApplication::activeModalWidget(); }, std::move(act), std::move(match),
              deadlineMs, "modal dialog");
}

// The next active popup widget (a context menu's exec()).
inline void WhenPopup(std::function<void(QWidget*)> act, int deadlineMs = kModalDeadlineMs)
{
    WhenFound([] { return QApplication::activePopupWidget(); }, std::move(act), nullptr, deadlineMs,
              "popup menu");
}

// Answers modal dialogs from a polling timer. On each tick, when the active modal widget is
// a visible T, act runs on it; act returns false when the dialog is not ready for its answer
// yet (the tick after tries again). A dialog counts as answered once it has closed. Any modal
// widget that stays up longer than kModalDeadlineMs (a wrong answer, an unexpected message box) fails
// the test and is rejected, so a fault ends the blocking call instead of hanging the run.
template <class T> class ModalAnswer {
public:
    explicit ModalAnswer(std::function<bool(T*)> act, bool repeat = false)
        : act_(std::move(act)), repeat_(repeat)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(10);
    }
    // Dialogs answered and closed so far.
    int Answered() const
    {
        return answered_ + (acted_ && (!current_ || !current_->isVisible()) ? 1 : 0);
    }

private:
    void Tick()
    {
        if (current_ && !current_->isVisible())
            current_ = nullptr;
        if (!current_ && acted_) {
            acted_ = false;
            ++answered_;
            if (!repeat_) {
                timer_.stop();
                return;
            }
        }
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (w != current_) {
            current_ = w;
            since_.start();
        }
        if (since_.elapsed() > kModalDeadlineMs) {
            ADD_FAILURE() << "modal " << w->metaObject()->className() << " \""
                          << w->windowTitle().toStdString() << "\" not answered";
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
            return;
        }
        if (auto* t = qobject_cast<T*>(w)) {
            if (act_(t))
                acted_ = true;
        }
    }

    std::function<bool(T*)> act_;
    bool repeat_;
    QTimer timer_;
    QPointer<QWidget> current_;
    QElapsedTimer since_;
    bool acted_ = false;
    int answered_ = 0;
};

// The first visible top-level widget of that object name (a window that is not modal, such as
// the cancel window of a running print job), looked for at every pass of the event loop.
inline void WhenShown(const QString& objectName, std::function<void(QWidget*)> act,
                      int deadlineMs = kModalDeadlineMs)
{
    WhenFound(
        [objectName]() -> QWidget* {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == objectName && w->isVisible())
                    return w;
            return nullptr;
        },
        std::move(act), nullptr, deadlineMs, "window " + objectName.toStdString(), 0);
}

// Clicks the dialog's default button, as Enter would; false when it has none.
inline bool ClickDefaultButton(QWidget* dialog)
{
    for (auto* b : dialog->findChildren<QPushButton*>())
        if (b->isDefault()) {
            b->click();
            return true;
        }
    return false;
}

// Clicks the button from the event loop once it and its window take input: a dialog may still
// be busy (printing) with input disabled, and a click then would be lost. Nothing happens when
// the button is gone first.
inline void ClickWhenEnabled(QAbstractButton* button)
{
    if (!button)
        return;
    QTimer::singleShot(0, button, [button] {
        if (button->isEnabled() && button->window()->isEnabled())
            button->click();
        else
            ClickWhenEnabled(button);
    });
}

// Matches a widget of class T.
template <class T> bool Is(QWidget* w)
{
    return qobject_cast<T*>(w) != nullptr;
}

}  // namespace qvtest
