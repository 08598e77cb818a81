/*
 * Guards event dispatch: notify catches any exception a handler lets escape and returns false for
 * that event. The exception goes to a function whose address a module stores in an application
 * property; without one it is rethrown and printed as one line on standard error.
 */
#include "apps/estacao/aplicacao.h"

#include "host/etiquetas.h"

#include <QVariant>

#include <cstdio>
#include <string>

namespace estacao {

AplicacaoEstacao::AplicacaoEstacao(int &argc, char **argv) : QApplication(argc, argv) {}

bool AplicacaoEstacao::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        entregaAoModulo(receiver, std::current_exception());
        return false;
    }
}

// Rethrowing inside the try lets the catch clauses read what(); only the text before the first
// line break is printed.
void AplicacaoEstacao::entregaAoModulo(QObject *receiver, std::exception_ptr erro)
{
    try {
        const QVariant f = qApp ? qApp->property(kTrataExcecaoModulo) : QVariant();
        if (f.isValid() && f.value<quintptr>() != 0) {
            reinterpret_cast<TrataExcecaoModuloFn>(f.value<quintptr>())(receiver, erro);
            return;
        }
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        std::string texto = e.what();
        texto = texto.substr(0, texto.find_first_of("\r\n"));
        std::fprintf(stderr, "estacao: %s\n", texto.c_str());
    } catch (...) {
        std::fprintf(stderr, "estacao: unknown error in an event handler\n");
    }
}

} // namespace estacao
