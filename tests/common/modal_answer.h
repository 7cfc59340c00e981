// Answers the next modal dialog of a test: a timer of the event loop that the dialog's exec()
// runs waits for the active modal widget, acts on it, and fails the test when none comes.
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

// Calls act once with the next visible active modal widget that match accepts (any when
// match is null). When none has appeared by the deadline the test fails and the wait ends, so
// a missing dialog cannot hang the test and a wrong one is not answered.
inline void WhenModal(std::function<void(QWidget*)> act,
                      std::function<bool(QWidget*)> match = nullptr,
                      int deadlineMs = kModalDeadlineMs)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto* since = new QElapsedTimer;
    since->start();
    QObject::connect(timer, &QTimer::destroyed, [since] { delete since; });
    QObject::connect(timer, &QTimer::timeout, [timer, since, act, match, deadlineMs] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible() && (!match || match(w))) {
            // The timer (and this closure) goes only after act returns: act may run a nested
            // event loop, which would otherwise delete the closure under it.
            timer->stop();
            act(w);
            timer->deleteLater();
        } else if (since->elapsed() > deadlineMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog appeared within " << deadlineMs << " ms";
        }
    });
    timer->start();
}

} // namespace qvtest
