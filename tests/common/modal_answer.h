// Answers the next modal dialog or popup menu of a test: a timer of the event loop that the
// dialog's exec() runs waits for the widget, acts on it, and fails the test when none comes.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace qvtest {

// How long a test waits for a dialog it expects before it fails.
inline constexpr int kModalDeadlineMs = 10000;

// Calls act once with the first visible widget that find returns and match accepts (any when
// match is null), checked every few milliseconds. When none has come by the deadline the test
// fails and the wait ends, so a missing dialog cannot hang the test and a wrong one is not
// answered.
inline void WhenFound(std::function<QWidget*()> find, std::function<void(QWidget*)> act,
                      std::function<bool(QWidget*)> match, int deadlineMs, const char* what)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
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
    WhenFound([] { return QApplication::activePopupWidget(); }, std::move(act), nullptr,
              deadlineMs, "popup menu");
}

// Matches a widget of class T.
template <class T> bool Is(QWidget* w) { return qobject_cast<T*>(w) != nullptr; }

} // namespace qvtest
