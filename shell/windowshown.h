#pragma once
// What main() runs once the main window is first shown, in the test builds of the program
// alone. The program is built without it; the tests build main.cpp a second time, with
// TVL_WINDOW_SHOWN defined (tvl_main_windowshown in tests/CMakeLists.txt), and link in a
// file of theirs that defines it (tests/support/reportstart.cpp, quitwhileprinting.cpp).
class MDIFrmWAPS;

void WindowShown(MDIFrmWAPS& window);
