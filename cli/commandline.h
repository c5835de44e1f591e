#pragma once
// The command-line face of the program: `tvl98 score`, `tvl98 cutoffs`, --help and --version.
// It runs before any application object exists and needs no display.

// True when the first argument names a command of the command line rather than the window.
bool IsCommandLine(int argc, char* argv[]);

// Runs that command. Exit status: 0 done, 1 a file or the output could not be written,
// 2 a usage error (one line on standard error, nothing on standard output).
int RunCommandLine(int argc, char* argv[]);
