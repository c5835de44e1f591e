// Tarvello 98: a calculator for the Weighted Airman Promotion System.
#include "shell/fonts.h"
#include "shell/frmabout.h"
#include "shell/images.h"
#include "shell/look.h"
#include "shell/mdifrmwaps.h"

#include <QApplication>
#include <fontconfig/fontconfig.h>
#include <thread>

int main(int argc, char* argv[])
{
    // Reading the font configuration is the longest step before the first window; it
    // needs nothing of Qt, so it runs while the application object connects to the display.
    std::thread fontConfig([] { FcInit(); });
    QApplication app(argc, argv);
    QApplication::setApplicationName("TVL98");
    QApplication::setOrganizationName("Tarvello 98");
    QApplication::setDesktopFileName("io.github.tarvello98.TVL98");
    ApplyClassicLook();

    // What the first screen needs but the GUI thread does not have to do itself: the font
    // database and the pictures, drawn while the windows are built.
    std::thread fonts(WarmFirstScreenFonts);
    std::thread pictures = PrerenderSvgs({{":/tvl98.svg", {16, 16}},
                                          {":/tvl98.svg", {32, 32}},
                                          {":/tvl98.svg", {48, 48}},
                                          {":/welcome-jets.svg", FrmAbout::PictureSize()}});
    QApplication::setWindowIcon(SvgIcon(":/tvl98.svg", {16, 32, 48}));

    MDIFrmWAPS main;
    main.Load();
    main.show();
    const int result = QApplication::exec();
    fontConfig.join();
    fonts.join();
    pictures.join();
    return result;
}
