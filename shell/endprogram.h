#pragma once
// Ending the program: at once, nothing asked, nothing saved.
#include <functional>

void EndProgram();

// Tests replace what EndProgram does, so Exit can be checked without ending the test
// process. An empty handler restores the real one. Returns the handler it replaced.
std::function<void()> SetEndProgramHandler(std::function<void()> handler);
