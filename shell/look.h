#pragma once
// The program's look: Qt's Fusion style with the classic desktop colours (grey button
// faces, white text boxes, a dark grey workspace, navy highlight), in which the frames'
// own colours (white captions on button faces, light yellow rule panels) read well; the
// program's font, "MS Sans Serif" 8.25 pt, for every window, message boxes, pop-up menus
// and tooltips included; and the program's icon for all its windows.
//
// Run once the application object exists. The desktop's platform theme (qt6ct, GNOME's or
// KDE's settings) sets itself up whole and still gives the icons, the dialogs' button order
// and the timings of the desktop (double-click, cursor flash, wheel lines); its fonts, colours
// and style sheet, which would draw the frames' texts in fonts their boxes are not made for,
// give way to the program's own.
void ApplyClassicLook();
