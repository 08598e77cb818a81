// estacao-scale: a scale simulator and a scale monitor for the bench and the
// demo. See opcoes.h for the command line.

#include "apps/estacao-scale/configuracao.h"
#include "apps/estacao-scale/monitor.h"
#include "apps/estacao-scale/opcoes.h"
#include "apps/estacao-scale/simulador.h"
#include "apps/common/password.h"
#include "apps/common/sinais.h"

#include "db/connection.h"
#include "devices/perifericos.h"
#include "devices/transportes.h"
#include "env/environment.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Every runtime failure is one line on standard error with exit status 1.
int erro(const QString &mensagem)
{
    std::fprintf(stderr, "estacao-scale: %s\n", qPrintable(mensagem));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("estacao-scale"));
    // The scale transports are installed in the environment before anything creates a scale
    // connection.
    env::Environment ambiente = env::systemEnvironment();
    ambiente.scaleTransports = std::make_shared<devices::TransportesBalanca>();
    env::install(ambiente);
    const QStringList argumentos = app.arguments().mid(1);
    const bool ajuda = argumentos.contains(QStringLiteral("--help")) || argumentos.contains(QStringLiteral("-h"));
    // With no arguments the usage goes to standard error with status 1; --help or -h anywhere
    // sends it to standard output with status 0.
    if (argumentos.isEmpty() || ajuda) {
        std::fputs(qPrintable(estacao_scale::Uso()), argumentos.isEmpty() ? stderr : stdout);
        return argumentos.isEmpty() ? 1 : 0;
    }

    QString mensagem;
    const std::optional<estacao_scale::Opcoes> opcoes = estacao_scale::LeOpcoes(argumentos, mensagem);
    if (!opcoes)
        return erro(mensagem);
    // Signal handling is set up only once the options have parsed.
    tools::EncerraComSinais(app);

    // Both ends of a line may take their scale from the workstation's settings.
    std::optional<devices::TParametrizacaoPeriferico> parametros;
    // The connection object exists either way but is opened only when a database was given.
    db::Connection conexao(QStringLiteral("Data_Base"));
    if (!opcoes->bancoDados.isEmpty()) {
        try {
            // The password opens the session and is kept nowhere.
            std::string senha = tools::databasePassword("Password");
            try {
                conexao.open(opcoes->bancoDados, opcoes->usuario, QString::fromStdString(senha));
            } catch (...) {
                tools::wipePassword(senha);
                throw;
            }
            tools::wipePassword(senha);
            // The settings are looked up by company, upper-cased workstation and item.
            parametros =
                devices::BuscaParametrizacaoPeriferico(opcoes->empresa, opcoes->estacao.toUpper(), opcoes->item);
        } catch (const std::exception &e) {
            return erro(QStringLiteral("database: ") + QString::fromUtf8(e.what()));
        }
        // The settings are all the tools need from the database.
        conexao.close();
        // The item part of the message appears only when an item was given (non-zero).
        if (!parametros->Parametrizado)
            return erro(QStringLiteral("no scale settings for workstation %1 in company %2%3")
                            .arg(opcoes->estacao.toUpper())
                            .arg(opcoes->empresa)
                            .arg(opcoes->item ? QStringLiteral(", item %1").arg(opcoes->item) : QString()));
        // A non-zero TerminalSemPortaSerial means the workstation has no scale, even though its
        // settings exist.
        if (parametros->TerminalSemPortaSerial != 0)
            return erro(QStringLiteral("workstation %1 has no scale").arg(opcoes->estacao.toUpper()));
    }
    const std::optional<estacao_scale::ConfiguracaoBalanca> configuracao =
        estacao_scale::ResolveConfiguracao(*opcoes, parametros, mensagem);
    if (!configuracao)
        return erro(mensagem);

    // Each branch runs the event loop only after its object started successfully; a failure to
    // start exits with status 1.
    if (opcoes->comando == estacao_scale::Comando::Simular) {
        std::vector<double> pesos;
        if (!opcoes->roteiro.isEmpty() && !estacao_scale::LeRoteiro(opcoes->roteiro, pesos, mensagem))
            return erro(mensagem);
        estacao_scale::Simulador simulador(*opcoes, *configuracao);
        if (!simulador.inicia(mensagem))
            return erro(mensagem);
        return app.exec();
    }

    // The monitor also receives the settings, which it needs to open a serial port the settings
    // name.
    estacao_scale::Monitor monitor(*opcoes, *configuracao, parametros);
    if (!monitor.inicia(mensagem))
        return erro(mensagem);
    return app.exec();
}
