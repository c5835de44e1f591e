#pragma once
// Prints a window through the printing library, loaded on first use: from the program
// itself when it is linked in, else from the program's install tree (lib/tvl98) or from
// beside the program (the build tree). Only those fixed places are searched.
class QWidget;

// False when printing failed or the printing library cannot be found.
bool PrintThroughLibrary(QWidget* widget);
