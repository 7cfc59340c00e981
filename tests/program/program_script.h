// Answers the modal dialogs of a whole-program test from a timer: a list of steps, each naming
// the widget it expects and what to do with it. A step never acts twice in a row on the same
// widget, so a dialog that stays up waits for the next step that names it again; a modal
// widget no step expects is rejected and recorded, so a wrong dialog cannot hang a test.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace qvp {

class Script {
public:
    using Match = std::function<bool(QWidget*)>;
    using Act = std::function<void(QWidget*)>;

    Script();
    Script& Then(Match match, Act act);
    bool Done() const { return steps_.empty(); }
    // Titles of modal widgets no step expected (each was rejected).
    QStringList unexpected;

private:
    void Tick();
    struct Step {
        Match match;
        Act act;
    };
    std::deque<Step> steps_;
    QTimer timer_;
    QPointer<QWidget> last_;
    QElapsedTimer waiting_;
};

// Matches a widget of class T (and the extra test, when given).
template <class T> Script::Match Is(std::function<bool(T*)> test = {})
{
    return [test](QWidget* w) {
        auto* t = qobject_cast<T*>(w);
        return t && (!test || test(t));
    };
}
// Matches the message dialog showing the numbered text textId.
Script::Match Message(int textId);
// Matches a widget by object name.
Script::Match Named(const char* objectName);

// Clicks, from the event loop, the button of a message dialog that returns id.
void PressId(QWidget* dialog, int id);
// Clicks, from the event loop, the button of that object name.
void Press(QWidget* dialog, const char* objectName);

}  // namespace qvp
