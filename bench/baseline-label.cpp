// A reference for the start-up benchmark: the baseline's window with one line of text in
// it. It shows what any window with text pays on this machine before it is mapped: the
// font configuration, Qt's list of the installed fonts, one font face, and the
// screen-reader bridge that a child widget brings up.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(553, 369);
    QLabel label("Tarvello 98", &window);
    label.move(20, 20);
    window.show();
    return QApplication::exec();
}
