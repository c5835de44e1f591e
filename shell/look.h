#pragma once
// The program's look: Qt's Fusion style with the classic desktop colours (grey button
// faces, white text boxes, a dark grey workspace, navy highlight), in which the frames'
// own colours (white captions on button faces, light yellow rule panels) read well; and the
// program's icon for all its windows.
void ApplyClassicLook();

// Run before the application object exists: the program takes no fonts, colours or style
// sheet from the desktop's platform theme (qt6ct, or KDE's or GNOME's settings), which sets
// them after start-up and would draw the frames' texts in fonts their boxes are not made
// for. The theme still gives the icons, the dialogs and the timings of the desktop.
void KeepOutTheDesktopsLook();
