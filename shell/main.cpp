// Entry of the quiravo program: until the frame window lands this shows an empty frame.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Quiravo"));
    frame.resize(900, 600);
    frame.show();
    return app.exec();
}
