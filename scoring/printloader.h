#pragma once
// The printing library, loaded on first use: from the program itself when it is linked in,
// else from the program's install tree (lib/tvl98) or from beside the program (the build
// tree). Only those fixed places are searched.
#include "scoring/printsubmit.h"

// The library's submitting function, nullptr when the library cannot be found. Call it
// on the window's thread; the function it gives may run on any thread.
SubmitPdfFunction PrintLibrary();

// The library's function that ends the submissions under way, once PrintLibrary() has loaded
// the library; nullptr before (nothing can be under way then). Never loads the library.
EndSubmissionsFunction LoadedPrintLibraryEnd();
