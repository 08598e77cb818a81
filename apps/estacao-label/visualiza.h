#pragma once

// estacao-label render and print: a recorded box's label without the station.
//
//   estacao-label render DATABASE --user USER --box NUMBER [--resolution 1|2|3] [--station NAME]
//   estacao-label print  DATABASE --user USER --box NUMBER --port PORT [--resolution 1|2|3] [--station NAME]
//
// render writes to standard output exactly what a printer port would receive
// for the box's main layout (ZPL: each job followed by CR LF; a field-list
// layout: its print file); print sends it to PORT (labels/impressao.h lists
// the port names) and records the layout's use, as printing does. Without
// --resolution the workstation's printer resolution is used (--station names
// the workstation, else ClientName or the computer's name). The password comes
// from ESTACAO_DB_PASSWORD or standard input, as for issue.

#include <string>
#include <vector>

namespace estacaolabel {

extern const char *const kUsoVisualizacao;

// True for the arguments of render and print.
bool ehVisualizacao(const std::vector<std::string> &argumentos);

// Runs render or print; the exit status (2 for a wrong command line).
int executaVisualizacao(const std::vector<std::string> &argumentos);

} // namespace estacaolabel
