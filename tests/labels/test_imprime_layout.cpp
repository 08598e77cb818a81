// The worker's layout step on real requests: labels that reach a printer, a
// ZPL statement without rows, field-list labels that print or are cancelled,
// and a recorded box rendered without the station.

#include "db/connection.h"
#include "db/engine/demo.h"
#include "labels/caixa_registrada.h"
#include "labels/parametros_etiqueta.h"
#include "labels/transporte_impressora.h"
#include "tests/labels/impressora_teste.h"
#include "tests/labels/labels_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using testlabels::BancoEtiquetas;

namespace {

// Jobs go to real ports (estacao-printer, closed TCP ports).
void usaTransporteReal(BancoEtiquetas &b)
{
    b.ambiente.setPrinterTransport(std::make_shared<labels::TransporteImpressora>());
}

TEST(ImprimeLayout, CadaEtiquetaChegaAImpressora)
{
    BancoEtiquetas b;
    usaTransporteReal(b);
    testlabels::ImpressoraSimulada impressora;
    ASSERT_TRUE(impressora.rodando());
    labels::TEtiqueta e = b.etiquetaItem1(2);
    e.imprimeTesteira = true;
    e.idLayoutImpressao = 1;
    e.portaImpressora = impressora.endereco();
    const auto r = testlabels::executa(b, e).resultados;
    ASSERT_EQ(r.size(), 2u);
    const auto jobs = impressora.jobs(2);
    ASSERT_EQ(jobs.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(r[size_t(i)].impressa && r[size_t(i)].confirmada);
        EXPECT_TRUE(jobs[i].startsWith("^XA"));
        EXPECT_TRUE(jobs[i].endsWith("^XZ\r\n"));
        EXPECT_TRUE(jobs[i].contains("^FD" + r[size_t(i)].numeroCaixa.toUtf8() + "^FS")) << jobs[i].constData();
    }
    EXPECT_FALSE(b.valor("SELECT DATA_ULTIMA_UTILIZACAO FROM ORVEK_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 1").isNull());
}

// A statement the plant's users may not run (the schema's owner does).
void comoDono(BancoEtiquetas &b, const std::string &sql)
{
    db::Connection dono(QStringLiteral("Dono"));
    dono.setParams(b.conexao().params());
    dono.setParam(QStringLiteral("USER NAME"), QString::fromLatin1(engine::demo::kErpUser));
    dono.setParam(QStringLiteral("PASSWORD"), QString::fromLatin1(engine::demo::kErpPassword));
    dono.open();
    dono.execute(sql);
}

// A label that does not come out (a statement without rows, a printer or a
// spooler that refuses the job, a look-up of the label's parameters that
// fails) leaves no live box behind: its row is cancelled with its reason, so
// the box weighed again is the only one recorded.
TEST(ImprimeLayout, EtiquetaQueNaoSaiCancelaACaixa)
{
    BancoEtiquetas b;
    b.exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
           "VALUES (90, 'SEM LINHA', 1, 1, 'SELECT :NUMERO_CAIXA N FROM DUAL WHERE 1 = 0', '^XA^FD<<N>>^FS^XZ')");
    b.exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
           "VALUES (91, 'MAQUINA ZPL', 1, 1, 'SELECT :MAQUINA M FROM DUAL', '^XA^FD<<M>>^FS^XZ')");
    b.exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL) "
           "VALUES (92, 'MAQUINA CAMPOS', 1, 0, 'SELECT :MAQUINA M FROM DUAL')");
    b.ambiente.printer().setPrinters({QStringLiteral("GENERIC_ZPL")});
    const qint64 vivasAntes = b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA");
    const QString pesar = QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (%1)");
    const QString semLinha = pesar.arg(90);
    const QString semTabela = QStringLiteral("ORA-00942: table or view does not exist");
    const QString recusa = QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !\n"
                                          "recorded failure for %2\r\r") +
                           pesar.arg(1);
    struct Caso {
        const char *nome;
        double layout;
        double secundario;
        const char *porta;
        const char *recusaEm; // the printer destination that refuses its jobs
        bool semMaquina;      // the station's scale parameters cannot be read
        const char *codigo;   // the reason's code ("04-" is the whole reason)
        QString mensagem;
        int jobs; // jobs that did come out
    };
    const Caso casos[] = {
        {"no row", 90, 0, "LPT1", nullptr, false, "02-", semLinha, 0},
        {"spooler refuses", 1, 0, "GENERIC", "GENERIC_ZPL", false, "04-", recusa.arg("GENERIC", "GENERIC_ZPL"), 0},
        {"port refuses", 1, 0, "LPT2", "LPT2", false, "04-", recusa.arg("LPT2", "LPT2"), 0},
        {"secondary without row", 1, 90, "LPT1", nullptr, false, "02-", semLinha, 1},
        {"zpl look-up fails", 91, 0, "LPT1", nullptr, true, "03-", semTabela + "\r\r" + pesar.arg(91), 0},
        {"field-list look-up fails", 92, 0, "LPT1", nullptr, true, "03-",
         "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r92 - MAQUINA CAMPOS!\r\r" + semTabela, 0},
    };
    // The station's request reads the scale parameters too: it is built before they go.
    labels::TEtiqueta base = b.etiquetaItem1(1);
    base.numeroCaixa.clear(); // each box draws its own number
    bool tabelaRemovida = false;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        b.ambiente.printer().clear();
        b.ambiente.printer().failOn(c.recusaEm ? QString::fromLatin1(c.recusaEm) : QString(),
                                    env::TransportError::Stage::Write);
        labels::TEtiqueta e = base;
        if (c.semMaquina && !tabelaRemovida) {
            comoDono(b, "DROP TABLE ORVEK_PCP.PARAMETRO_BALANCA");
            tabelaRemovida = true;
        }
        e.imprimeTesteira = true;
        e.idLayoutImpressao = c.layout;
        e.idLayoutImpressaoSecundaria = c.secundario;
        e.portaImpressora = QString::fromLatin1(c.porta);
        const auto estado = testlabels::executa(b, e);
        ASSERT_EQ(estado.resultados.size(), 1u);
        const labels::TResultadoEtiqueta &r = estado.resultados[0];
        EXPECT_FALSE(r.impressa || r.confirmada);
        EXPECT_TRUE(r.cancelada);
        EXPECT_FALSE(r.gravada);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(estado.mensagens.size(), 1u) << "one message, then the next box";

        const engine::Binds caixa{{"N", engine::Value::text(r.numeroCaixa.toStdString())}};
        EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = :N", caixa), 0);
        const engine::Result motivos =
            b.exec("SELECT MOTIVO FROM ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO WHERE NUMERO_CAIXA = :N", caixa);
        EXPECT_EQ(motivos.rows.size(), 1u) << "the box is cancelled once, with its reason";
        if (motivos.rows.empty())
            continue;
        const QString motivo = QString::fromStdString(motivos.rows[0][0].asText());
        const QString codigo = QString::fromLatin1(c.codigo);
        EXPECT_EQ(motivo,
                  codigo == QLatin1String("04-") ? QStringLiteral("04-Falha na impressão") : codigo + c.mensagem);
        EXPECT_EQ(int(b.ambiente.printer().jobs().size()), c.jobs);
    }
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA"), vivasAntes);
}

TEST(ImprimeLayout, ListaDeCamposImprimeOuCancela04)
{
    BancoEtiquetas b;
    usaTransporteReal(b);
    testlabels::ImpressoraSimulada impressora;
    labels::TEtiqueta e = b.etiquetaItem1(1);
    e.imprimeTesteira = true;
    e.idLayoutImpressao = 4; // the demo's field-list box label
    e.portaImpressora = impressora.endereco();
    auto r = testlabels::executa(b, e).resultados;
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].impressa && r[0].confirmada) << r[0].mensagem.toStdString();
    const auto jobs = impressora.jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].startsWith("^XA^CI28^FO30,30")) << jobs[0].constData();
    EXPECT_TRUE(jobs[0].endsWith(r[0].numeroCaixa.toUtf8() + "^FS^XZ\r\n")) << "one line, CR LF";

    // A printer that refuses: the recorded box is cancelled with its reason.
    e = b.etiquetaItem1(1);
    e.imprimeTesteira = true;
    e.idLayoutImpressao = 4;
    e.portaImpressora = QStringLiteral("127.0.0.1:%1").arg(testlabels::portaFechada());
    r = testlabels::executa(b, e).resultados;
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].impressa || r[0].confirmada);
    EXPECT_TRUE(r[0].mensagem.startsWith(
        QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(e.portaImpressora)))
        << r[0].mensagem.toStdString();
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = :N",
                      {{"N", engine::Value::text(r[0].numeroCaixa.toStdString())}}),
              0);
    EXPECT_EQ(b.valor("SELECT MOTIVO FROM ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO WHERE NUMERO_CAIXA = :N",
                      {{"N", engine::Value::text(r[0].numeroCaixa.toStdString())}})
                  .asText(),
              "04-Falha na impressão");
}

TEST(ImprimeLayout, CaixaRegistradaSemAEstacao)
{
    BancoEtiquetas b;
    usaTransporteReal(b);
    // What render shows is what print sends.
    QByteArray renderizado;
    labels::RenderizaCaixa(QStringLiteral("000000101"), QStringLiteral("2"),
                           [&](const QByteArray &job) { renderizado += job; });
    EXPECT_TRUE(renderizado.startsWith("^XA"));
    EXPECT_TRUE(renderizado.contains("^PW1219"));
    EXPECT_TRUE(renderizado.contains("^FD000000101^FS"));
    testlabels::ImpressoraSimulada impressora;
    labels::ImprimeCaixa(QStringLiteral("000000101"), impressora.endereco(), QStringLiteral("2"));
    const auto jobs = impressora.jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], renderizado);

    try {
        labels::RenderizaCaixa(QStringLiteral("999"), QString(), [](const QByteArray &) {});
        ADD_FAILURE();
    } catch (const labels::ErroImpressao &e) {
        EXPECT_EQ(e.texto(), QStringLiteral("A caixa 999 não está registrada na produção."));
    }
}

} // namespace
