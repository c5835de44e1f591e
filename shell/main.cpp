// Tarvello 98: a calculator for the Weighted Airman Promotion System.
#include "shell/look.h"
#include "shell/mdifrmwaps.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("TVL98");
    QApplication::setOrganizationName("Tarvello 98");
    QApplication::setDesktopFileName("io.github.tarvello98.TVL98");
    ApplyClassicLook();

    MDIFrmWAPS main;
    main.Load();
    main.show();
    return QApplication::exec();
}
