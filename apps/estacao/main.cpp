// estacao: the host program of the label station.
//
// It does what the plant's ERP application does when an operator opens the
// station from it: opens its database session as the ERP user (with the role,
// the session formats and the company context), writes its connection
// parameters as session rows, loads libetiquetas.so and calls DBSync,
// Ex_F_ImpressaoEtiquetasLogin (modal) and LibExit. Every failure ends the
// program with one line on standard error and exit status 1.

#include "apps/estacao/programa.h"

int main(int argc, char **argv)
{
    return estacao::principal(argc, argv);
}
