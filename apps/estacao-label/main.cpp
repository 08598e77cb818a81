// estacao-label: issues box labels from the command line on the station's own
// label worker, for automated lines, load tests and support.
//
//   estacao-label issue DATABASE --user USER --item ID_ITEM --gross KG [--tare KG]
//                 [--pieces N] [--count N] [--station NAME] [--port PORT] [--no-print]
//
// The station's core is put on the order item the way the station loads a
// product (its line, order, product, lot, tares and production day), and the
// request is filled from that box by the station's own request builder, so it
// is the station's request for a plain box; it runs through the station's
// label service
// (labels::ServicoEtiquetas); the tool waits for its end in an event loop and
// prints one line per label: "caixa=<box number> id=<row id>"
// for a good label, else the label's message. The session is opened like the
// station's own (the role ORVEK_USER with the installation file's password,
// the session's formats and company). The password comes from
// ESTACAO_DB_PASSWORD or standard input (never an argument).
//
// render and print show or send a recorded box's label (visualiza.h).

#include "apps/common/password.h"
#include "apps/estacao-label/opcoes.h"
#include "apps/estacao-label/operador_terminal.h"
#include "apps/estacao-label/visualiza.h"
#include "env/environment.h"
#include "env/errors.h"
#include "labels/gera_etiqueta.h"
#include "labels/servico_etiquetas.h"
#include "labels/transporte_impressora.h"
#include "session/datamodule_library.h"
#include "station/core/requisicao.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// One line of text for the terminal: the messages' line breaks become blanks.
std::string umaLinha(QString texto)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto.simplified().toStdString();
}

// Runs the request on the label service and returns its end state.
labels::TEstadoGeracao executa(const labels::TEtiqueta &etiqueta)
{
    labels::ServicoEtiquetas servico;
    // The worker's messages are reported per label once the request has ended.
    servico.setTratadorMensagens([](quint64, const labels::TMensagemEtiqueta &) {});
    QEventLoop laco;
    labels::TEstadoGeracao fim;
    quint64 requisicao = 0;
    QObject::connect(&servico, &labels::ServicoEtiquetas::Terminada, &laco,
                     [&](quint64 id, const labels::TEstadoGeracao &estado) {
                         if (id != requisicao)
                             return;
                         fim = estado;
                         laco.quit();
                     });
    // Its end comes back as a queued signal: never before the loop runs.
    requisicao = servico.Enfileira(etiqueta);
    laco.exec();
    return fim;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("estacao-label"));
    // The machine's clocks, workstation name and folders, as the station reads
    // them, and the plant's printers: the tool prints what the station prints.
    env::Environment ambiente = env::systemEnvironment();
    ambiente.printerTransport = std::make_shared<labels::TransporteImpressora>();
    env::install(ambiente);
    std::vector<std::string> argumentos(argv + 1, argv + argc);
    if (estacaolabel::ehVisualizacao(argumentos))
        return estacaolabel::executaVisualizacao(argumentos);
    estacaolabel::Opcoes opcoes;
    try {
        opcoes = estacaolabel::leOpcoes(argumentos);
    } catch (const estacaolabel::ErroUso &e) {
        std::cerr << "estacao-label: " << e.what() << "\n" << estacaolabel::kUso << estacaolabel::kUsoVisualizacao;
        return 2;
    }

    try {
        session::TDataModule_Library dataModule;
        {
            // The password opens the session (after-connect steps included) and is kept nowhere.
            std::string senha = tools::databasePassword("Password");
            try {
                dataModule.Database1.open(QString::fromStdString(opcoes.banco), QString::fromStdString(opcoes.usuario),
                                          QString::fromStdString(senha));
            } catch (...) {
                tools::wipePassword(senha);
                throw;
            }
            tools::wipePassword(senha);
        }

        station::core::PedidoCaixaItem pedido;
        pedido.idItemTabelaPcp = opcoes.item;
        pedido.pesoBruto = opcoes.bruto;
        pedido.tara = opcoes.tara;
        pedido.pecas = opcoes.pecas;
        pedido.estacao = QString::fromStdString(opcoes.estacao);
        pedido.porta = QString::fromStdString(opcoes.porta);
        pedido.quantidade = opcoes.quantidade;
        pedido.imprime = opcoes.imprime;
        estacaolabel::OperadorTerminal operador;
        labels::TEtiqueta etiqueta;
        try {
            etiqueta = station::core::RequisicaoDoItem(operador, pedido);
        } catch (const env::SilentAbort &) {
            // The core stopped after its message, which went to standard error.
            std::cerr << "estacao-label: " << umaLinha(operador.ultima()) << "\n";
            return 1;
        }

        const labels::TEstadoGeracao fim = executa(etiqueta);

        for (const labels::TMensagemEtiqueta &m : fim.mensagens) {
            if (m.etiqueta == 0)
                std::cerr << umaLinha(m.texto) << "\n";
        }
        const std::vector<labels::TResultadoEtiqueta> &resultados = fim.resultados;
        bool falhou = false;
        for (int n = 1; n <= fim.quantidade; ++n) {
            if (n > int(resultados.size())) {
                std::cout << "etiqueta " << n << ": not issued (the request ended before it)\n";
                falhou = true;
                continue;
            }
            const labels::TResultadoEtiqueta &r = resultados[std::size_t(n - 1)];
            if (r.confirmada && r.gravada) {
                std::cout << "caixa=" << r.numeroCaixa.toStdString()
                          << " id=" << QString::number(r.idLoteEntrada.toLongLong()).toStdString() << "\n";
            } else {
                falhou = true;
                std::cout << (r.mensagem.isEmpty() ? "etiqueta " + std::to_string(n) + ": not issued"
                                                   : umaLinha(r.mensagem))
                          << "\n";
            }
        }
        std::cout << std::flush;
        return falhou ? 1 : 0;
    } catch (const std::exception &e) {
        std::cerr << "estacao-label: " << umaLinha(QString::fromUtf8(e.what())) << "\n";
        return 1;
    }
}
