// Reading a widget's pixels back from its window's backing store.
#include "on_screen.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace qvtest {

QImage OnScreen(const QWidget* widget)
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, QPoint(0, 0));
    return top->windowHandle()
        ->screen()
        ->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace qvtest
