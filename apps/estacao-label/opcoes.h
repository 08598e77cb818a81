#pragma once

// The command line of estacao-label.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace estacaolabel {

struct ErroUso : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Opcoes {
    std::string banco;          // DATABASE (file or postgresql://...)
    std::string usuario;        // --user
    double item = 0;            // --item
    double bruto = 0;           // --gross
    std::optional<double> tara; // --tare
    std::optional<int> pecas;   // --pieces
    int quantidade = 1;         // --count
    std::string estacao;        // --station
    std::string porta;          // --port
    bool imprime = true;        // --no-print
};

extern const char *const kUso;

// Parses "issue DATABASE --user USER --item ID --gross KG ...". Throws ErroUso.
Opcoes leOpcoes(const std::vector<std::string> &argumentos);

} // namespace estacaolabel
