#pragma once
// The command-line face of the program: `tvl98 score`, `tvl98 cutoffs`, --help and --version.
// It runs before any application object exists and needs no display.

// True when there is a first argument and it is none of Qt's own options (-platform,
// -display, -style, ...): a command of the command line, or a word that is none, which
// RunCommandLine refuses. Without arguments, or with Qt's options, the window opens.
bool IsCommandLine(int argc, char* argv[]);

// Runs that command. Exit status: 0 done, 1 the sheet file or the output could not be
// written, 2 an unknown command or a usage error (one line on standard error, nothing on
// standard output).
int RunCommandLine(int argc, char* argv[]);
