// The baseline of the start-up benchmark: one empty QWidget shown, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(553, 369);
    window.show();
    return QApplication::exec();
}
