// The host program of the tests that run estacao from outside: the program
// itself (apps/estacao, the code that ships), with the scripted answers of
// tests/support/modal_roteiro.h installed in the process's modal service
// before the program loads libetiquetas.so. The library then answers its
// windows from ESTACAO_MODAL_SCRIPT and logs them to ESTACAO_MODAL_LOG.

#include "apps/estacao/programa.h"
#include "tests/support/modal_roteiro.h"

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    try {
        instalaRoteiroDoAmbiente();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "estacao: %s\n", e.what());
        return 1;
    }
    return estacao::principal(argc, argv);
}
