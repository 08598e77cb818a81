/*
 * Implements the render and print subcommands of estacao-label. The argument vector is parsed into
 * a request, and if a station was named, an environment reporting that station's name is
 * installed. A database session is then opened with a password that is wiped on every path.
 * Finally the box's label is either printed to a port or streamed to standard output. Command-line
 * errors are caught before any database work and give exit status 2 with the usage text; any later
 * failure becomes one line on standard error and status 1.
 */
#include "apps/estacao-label/visualiza.h"

#include "apps/common/password.h"
#include "env/environment.h"
#include "labels/caixa_registrada.h"
#include "labels/parametros_etiqueta.h"
#include "session/datamodule_library.h"

#include <QString>

#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace estacaolabel {

// Printed after every command-line error, under an "usage:" line.
const char *const kUsoVisualizacao =
    "  estacao-label render DATABASE --user USER --box NUMBER [--resolution 1|2|3] [--station NAME]\n"
    "  estacao-label print  DATABASE --user USER --box NUMBER --port PORT [--resolution 1|2|3] [--station NAME]\n"
    "render writes the box's label (its main layout, from the recorded production row) to standard\n"
    "output, exactly as a printer port receives it; print sends it to PORT.\n";

namespace {

// A separate type so that only command-line errors lead to exit status 2; every other exception
// takes the status-1 path.
struct Uso : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Pedido {
    bool imprime = false;
    std::string banco, usuario, caixa, porta, resolucao, estacao;
};

// a[0] must be the subcommand, as ehVisualizacao checks, and options may come in any order around
// the single DATABASE argument.
Pedido leArgumentos(const std::vector<std::string> &a)
{
    Pedido p;
    p.imprime = a.at(0) == "print";
    for (std::size_t i = 1; i < a.size(); ++i) {
        const std::string &arg = a[i];
        // Consumes the following argument and advances i past it, so "--box 12" sets caixa to "12"
        // and the loop resumes after "12". An option given as the last argument throws instead.
        auto valor = [&]() -> const std::string & {
            if (i + 1 >= a.size())
                throw Uso(arg + " needs a value");
            return a[++i];
        };
        if (arg == "--user")
            p.usuario = valor();
        else if (arg == "--box")
            p.caixa = valor();
        else if (arg == "--port" && p.imprime)
            p.porta = valor();
        else if (arg == "--resolution")
            p.resolucao = valor();
        else if (arg == "--station")
            p.estacao = valor();
        else if (!arg.empty() && arg[0] == '-')
            throw Uso("unknown option " + arg);
        else if (p.banco.empty())
            p.banco = arg;
        else
            throw Uso("unexpected argument " + arg);
    }
    if (p.banco.empty())
        throw Uso("DATABASE is required");
    if (p.usuario.empty())
        throw Uso("--user is required");
    if (p.caixa.empty())
        throw Uso("--box is required");
    if (p.imprime && p.porta.empty())
        throw Uso("--port is required");
    // An empty value is allowed and leaves the resolution to the workstation's printer.
    if (!p.resolucao.empty() && p.resolucao != "1" && p.resolucao != "2" && p.resolucao != "3")
        throw Uso("--resolution takes 1 (203 dpi), 2 (300 dpi) or 3 (600 dpi)");
    return p;
}

// Makes a message fit one line. CR and LF become spaces and simplified() collapses runs and trims
// the ends, so "a\r\nb " becomes "a b".
std::string umaLinha(QString texto)
{
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto.simplified().toStdString();
}

} // namespace

bool ehVisualizacao(const std::vector<std::string> &a)
{
    return !a.empty() && (a[0] == "render" || a[0] == "print");
}

int executaVisualizacao(const std::vector<std::string> &argumentos)
{
    Pedido p;
    try {
        p = leArgumentos(argumentos);
    } catch (const Uso &e) {
        std::cerr << "estacao-label: " << e.what() << "\nusage:\n" << kUsoVisualizacao;
        return 2;
    }
    try {
        // Without --station the current environment is left as it is.
        if (!p.estacao.empty()) {
            // The workstation whose printer resolution and scale-parameter id the label takes.
            env::Environment ambiente = env::current();
            // The name is captured by value, so the installed function does not depend on p.
            ambiente.clientName = [estacao = QString::fromStdString(p.estacao)] { return estacao; };
            env::install(ambiente);
        }
        session::TDataModule_Library dataModule;
        {
            // The password opens the session (after-connect steps included) and is kept nowhere.
            std::string senha = tools::databasePassword("Password");
            // The catch wipes the password and rethrows, so it is cleared on the failure path as
            // well as after success.
            try {
                dataModule.Database1.open(QString::fromStdString(p.banco), QString::fromStdString(p.usuario),
                                          QString::fromStdString(senha));
            } catch (...) {
                tools::wipePassword(senha);
                throw;
            }
            tools::wipePassword(senha);
        }
        const QString caixa = QString::fromStdString(p.caixa);
        const QString resolucao = QString::fromStdString(p.resolucao);
        if (p.imprime) {
            labels::ImprimeCaixa(caixa, QString::fromStdString(p.porta), resolucao);
            std::cerr << "caixa " << p.caixa << " printed to " << p.porta << "\n";
        } else {
            // Each job is written as raw bytes with fwrite, so binary content reaches standard
            // output unchanged.
            labels::RenderizaCaixa(caixa, resolucao, [](const QByteArray &job) {
                std::fwrite(job.constData(), 1, size_t(job.size()), stdout);
            });
            // Flushed before returning, so every job byte is out before the exit status is seen.
            std::fflush(stdout);
        }
        return 0;
    } catch (const labels::ErroImpressao &e) {
        std::cerr << "estacao-label: " << umaLinha(e.texto()) << "\n";
    } catch (const std::exception &e) {
        std::cerr << "estacao-label: " << umaLinha(QString::fromUtf8(e.what())) << "\n";
    }
    return 1;
}

} // namespace estacaolabel
