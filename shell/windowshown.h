#pragma once
// What main() runs once the main window is first shown, where it is set. The program itself
// sets nothing here; the start-up tests build the program once more with a file of their own
// linked in (tests/support/reportstart.cpp), which sets it before main() runs.
class MDIFrmWAPS;

extern void (*g_windowShown)(MDIFrmWAPS& window);
