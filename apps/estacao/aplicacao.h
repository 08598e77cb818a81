#pragma once

// The host program's application: its event dispatch is guarded. Whatever a
// handler let escape never reaches Qt's event loop; it goes back to the
// module, which shows it as it shows its own handlers' failures
// (host/etiquetas.h), or, before a module is started, one line on standard
// error.

#include <QApplication>

#include <exception>

namespace estacao {

class AplicacaoEstacao : public QApplication {
public:
    AplicacaoEstacao(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Hands an escaped exception to the module (or reports it).
    static void entregaAoModulo(QObject *receiver, std::exception_ptr erro);
};

} // namespace estacao
