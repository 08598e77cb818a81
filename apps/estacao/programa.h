#pragma once

// The whole host program estacao (apps/estacao/main.cpp), as a function: the
// program's main calls it, and so does the tests' host program
// (tests/host/estacao_scripted.cpp) after it has installed its scripted
// answers, so that the tests drive the very code that ships.

namespace estacao {

// Runs the program with its command line; returns its exit status (0, 1 for
// a failure, 2 for a wrong command line), every failure reported as one line
// on standard error.
int principal(int argc, char **argv);

} // namespace estacao
