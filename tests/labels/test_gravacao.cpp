// Box numbering and production recording on the demo plant, run on a worker
// that is not started: the production row with its companions, slaughter-lot
// links, shelf slots, the second-copy flag, cancellations and carcass marks.

#include "db/query.h"
#include "labels/aborto.h"
#include "labels/numero_caixa.h"
#include "tests/labels/labels_fixture.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>

using labels::TEtiqueta;
using labels::TGeraEtiquetaTesteira;
using testlabels::BancoEtiquetas;

namespace {

std::unique_ptr<TGeraEtiquetaTesteira> worker(BancoEtiquetas &b, const TEtiqueta &e)
{
    auto w = std::make_unique<TGeraEtiquetaTesteira>(e, false);
    b.liga(*w);
    w->PreparaProcesso();
    w->etiqueta.iteracaoEtiquetas = 1;
    return w;
}

double proximo(BancoEtiquetas &b, const std::string &sequencia)
{
    return b.valor("SELECT " + sequencia + ".NEXTVAL FROM DUAL").asFloat();
}

} // namespace

TEST(Numeracao, WorkerAndStationNumbers)
{
    BancoEtiquetas b;
    // The demo company: no mask, no factory code.
    const double base = proximo(b, "ORVEK_PCP.SQ_NUMERO_CAIXA");
    TEtiqueta e = b.etiquetaItem1();
    EXPECT_EQ(e.numeroCaixa, QStringLiteral("%1").arg(qint64(base) + 1, 9, 10, QLatin1Char('0'))); // station: 9 digits
    auto w = worker(b, e);
    EXPECT_EQ(w->GeraNumeroCaixa(), QStringLiteral("%1").arg(qint64(base) + 2, 8, 10, QLatin1Char('0')));

    // With the factory code: the line's code in three digits, read again by the worker.
    b.exec("UPDATE ORVEK_PCP.PARAMETRO_NUMERO_ETIQUETA SET FORMATO_NUMERO_CAIXA = '0000000000', IMPRIME_EMPRESA = 1");
    b.exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = '7' WHERE ID_LINHA_PRODUCAO = 1");
    EXPECT_EQ(w->GeraNumeroCaixa(),
              QStringLiteral("%1").arg(qint64(base) + 3, 10, 10, QLatin1Char('0')) + QStringLiteral("007"));
    EXPECT_EQ(w->etiqueta.codigoFabricaCodBar, "7");
    EXPECT_EQ(labels::NumeroCaixaEstacao(1, QStringLiteral("12")),
              QStringLiteral("%1").arg(qint64(base) + 4, 10, 10, QLatin1Char('0')) + QStringLiteral("012"));
    EXPECT_EQ(labels::NumeroCaixaEstacao(1, QStringLiteral("12"), QStringLiteral("ABC")), "ABC");

    // A factory code that is no number: no number at all.
    b.exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = 'X' WHERE ID_LINHA_PRODUCAO = 1");
    EXPECT_EQ(w->GeraNumeroCaixa(), QString());
}

TEST(GravaLoteEntrada, EveryColumnInternalLabelsAndAutomaticProduction)
{
    BancoEtiquetas b;
    TEtiqueta e = b.etiquetaItem1();
    e.numeroCaixa = QStringLiteral("TESTE0001");
    e.pesoLiquido = 12.345;
    e.tara = 1.25;
    e.taraEmbalagem = 0.05;
    e.taraCaixa = 1.2;
    e.qtdPC = 5;
    e.dataProducao = 45366.75; // 15/03/2024 18:00: only the date is recorded
    e.dataImpressa = 45367.5;
    e.dataValidade = 45380.9;
    e.dataAbate = QDate(2024, 3, 14);
    e.sexo = QStringLiteral("M");
    e.pesoPadraoReal = 0;
    e.idProcesso = 0;
    e.idRecipienteIndustrial = 0;
    e.idRecepcaoOrigem = 0;
    e.qtdeVara = 3;
    e.taraTotalVara = 0.45;
    e.utilizaProcessoProducao = true;
    e.agruparProcesso = QStringLiteral("A");
    e.geraProducaoAutomatica = true;
    e.PreEtiquetaID = 504;
    e.PreEtiquetaQtdePecas = 3;
    e.PreEtiquetasLeitura = QStringLiteral("000000105000000050400003");

    // Two free internal labels read into the box.
    e.etiquetasInternas = {{1}, {2}};

    auto w = worker(b, e);
    w->etiqueta.producao = 1;
    w->GravaLoteEntrada();
    const double id = w->etiqueta.idLoteEntradaGerado.toDouble();
    ASSERT_GT(id, 0);

    const engine::Result r = b.exec(
        "SELECT NUMERO_CAIXA, TRUNC(DATA_PRODUCAO) - DATA_PRODUCAO, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, PESO,"
        " QUANTIDADE, TARA_TOTAL, TARA_EMBALAGEM, TARA_CAIXA, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, DATA_IMPRESSA,"
        " DATA_VALIDADE, DATA_ABATE, SEXO, CODIGO_SIF, ID_LINHA_PRODUCAO, NOME_TERMINAL, PESO_PADRAO_REAL, ID_PROCESSO,"
        " AGRUPARPROCESSO, UTILIZA_PROCESSO_PRODUCAO, QTDE_VARA, ID_RECIPIENTE_INDUSTRIAL, TARA_TOTAL_VARA,"
        " ID_RECEPCAO_ORIGEM, ID_RASTREIO_ORIGEM, PRODUCAO, TIPO_EMBALAGEM, ESPECIE_MOVIMENTO, ID_PARAMETRO_LOTE,"
        " USUARIO_CRIACAO"
        " FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID",
        {{"ID", engine::Value::real(id)}});
    ASSERT_EQ(r.rows.size(), 1u);
    const auto &l = r.rows[0];
    EXPECT_EQ(l[0].asText(), "TESTE0001");
    EXPECT_DOUBLE_EQ(l[2].asFloat(), 45366); // trunc(dataProducao)
    EXPECT_EQ(l[3].asInteger(), 1);
    EXPECT_DOUBLE_EQ(l[4].asFloat(), 12.345);
    EXPECT_EQ(l[5].asInteger(), 5);
    EXPECT_DOUBLE_EQ(l[6].asFloat(), 1.25);
    EXPECT_DOUBLE_EQ(l[7].asFloat(), 0.05);
    EXPECT_DOUBLE_EQ(l[8].asFloat(), 1.2);
    EXPECT_EQ(l[9].asInteger(), 1);
    EXPECT_EQ(l[10].asInteger(), 1);
    EXPECT_DOUBLE_EQ(l[11].asFloat(), 45367);
    EXPECT_DOUBLE_EQ(l[12].asFloat(), 45380);
    EXPECT_DOUBLE_EQ(l[13].asFloat(), 45365); // 14/03/2024
    EXPECT_EQ(l[14].asText(), "M");
    EXPECT_EQ(l[15].asText(), "1234"); // the company's SIF
    EXPECT_EQ(l[16].asInteger(), 1);
    EXPECT_EQ(l[17].asText(), "ESTACAO01");
    EXPECT_TRUE(l[18].isNull()); // 0 = none
    EXPECT_TRUE(l[19].isNull());
    EXPECT_EQ(l[20].asText(), "A");
    EXPECT_EQ(l[21].asInteger(), 1);
    EXPECT_EQ(l[22].asInteger(), 3);
    EXPECT_TRUE(l[23].isNull());
    EXPECT_DOUBLE_EQ(l[24].asFloat(), 0.45);
    EXPECT_TRUE(l[25].isNull()); // 0 = none
    EXPECT_TRUE(l[26].isNull());
    EXPECT_EQ(l[27].asInteger(), 1);
    EXPECT_EQ(l[28].asInteger(), 1);
    EXPECT_FALSE(l[29].isNull());
    EXPECT_EQ(l[30].asInteger(), 1);
    EXPECT_EQ(l[31].asText(), "OPERADOR");

    // The internal labels now belong to the box, and the label says so (the
    // producer empties its list); later labels of the request link none.
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.ETIQUETA_INTERNA WHERE ID_LOTE_ENTRADA = :ID",
                      {{"ID", engine::Value::real(id)}}),
              2);
    EXPECT_TRUE(w->Estado().resultados.at(0).etiquetasInternasVinculadas);
    EXPECT_TRUE(w->etiqueta.etiquetasInternas.empty());

    const engine::Result a =
        b.exec("SELECT STRING_PLC, MENSAGEM_ERRO, ID_PRE_ETIQUETA, ID_TABELA_PCP, ORIGEM_AUTOMATICA, USUARIO_CRIACAO,"
               " DATA_PRODUCAO FROM ORVEK_PCP.PRODUCAO_AUTOMATICA WHERE ID_LOTE_ENTRADA = :ID",
               {{"ID", engine::Value::real(id)}});
    ASSERT_EQ(a.rows.size(), 1u);
    EXPECT_EQ(a.rows[0][0].asText(), "000000105000000050400003%03%12345g");
    EXPECT_EQ(a.rows[0][1].asText(), "Gerado Lote Entrada (Saída de Produção)");
    EXPECT_EQ(a.rows[0][2].asInteger(), 504);
    EXPECT_EQ(a.rows[0][3].asInteger(), 1);
    EXPECT_EQ(a.rows[0][4].asInteger(), 0);
    EXPECT_EQ(a.rows[0][5].asText(), "OPERADOR");
    EXPECT_DOUBLE_EQ(a.rows[0][6].asFloat(), 45366);
    EXPECT_TRUE(b.mensagens->todas().empty());
}

// A failure after the row was written cancels it: the database keeps a copy
// with the reason, the package's flag is down again and the request ends.
TEST(GravaLoteEntrada, FailureCancelsWithItsReason)
{
    BancoEtiquetas b;
    TEtiqueta e = b.etiquetaItem1();
    e.geraProducaoAutomatica = true;
    e.PreEtiquetaID = 99999; // no such pre-label: the automatic-production row is refused
    auto w = worker(b, e);
    EXPECT_THROW(w->GravaLoteEntrada(), labels::EAbortoRequisicao);
    const double id = w->etiqueta.idLoteEntradaGerado.toDouble();
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID",
                      {{"ID", engine::Value::real(id)}}),
              0);
    const auto m = b.mensagens->todas();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].texto.startsWith(QStringLiteral("Problemas ao gerar Etiqueta Testeira! \rORA-02291")));
    EXPECT_EQ(m[0].tamanhoFonte, 12);
    const engine::Value motivo =
        b.valor("SELECT MOTIVO FROM ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO WHERE ID_LOTE_ENTRADA = :ID",
                {{"ID", engine::Value::real(id)}});
    EXPECT_EQ(QString::fromStdString(motivo.asText()), QStringLiteral("05-") + m[0].texto);
    EXPECT_EQ(b.valor("SELECT ORVEK_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO FROM DUAL").asInteger(), 0);
}

TEST(AtualizaLoteAbate, AccumulatesPiecesPerLot)
{
    BancoEtiquetas b;
    TEtiqueta e = b.etiquetaItem1();
    e.atualizaLoteAbate = 1;
    e.listaLoteAbate = {{QStringLiteral("1"), 1, 3},
                        {QStringLiteral("2"), 2, 1},
                        {QStringLiteral("1"), 1, 2}}; // the same lot again: its pieces add up
    auto w = worker(b, e);
    w->GravaLoteEntrada();
    const double antes = proximo(b, "ORVEK_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE");
    w->AtualizaLoteAbate();
    EXPECT_EQ(proximo(b, "ORVEK_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE"), antes + 4); // one value per entry, used or not
    EXPECT_TRUE(w->etiqueta.listaLoteAbate.empty());
    const engine::Result r = b.exec("SELECT ID_LOTE_ABATE, QUANTIDADE_PECA FROM ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE"
                                    " WHERE ID_LOTE_ENTRADA = :ID ORDER BY ID_LOTE_ABATE",
                                    {{"ID", engine::Value::real(w->etiqueta.idLoteEntradaGerado.toDouble())}});
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][1].asInteger(), 5);
    EXPECT_EQ(r.rows[1][1].asInteger(), 1);
}

// A slaughter lot that cannot be linked (no such lot; the second entry, after
// a good one) cancels the box with "06-" and ends the request; the list is freed.
TEST(AtualizaLoteAbate, FailureCancelsWithItsReason)
{
    BancoEtiquetas b;
    TEtiqueta e = b.etiquetaItem1();
    e.atualizaLoteAbate = 1;
    e.listaLoteAbate = {{QStringLiteral("1"), 1, 3}, {QStringLiteral("9"), 99999, 1}};
    auto w = worker(b, e);
    w->GravaLoteEntrada();
    const engine::Binds id{{"ID", engine::Value::real(w->etiqueta.idLoteEntradaGerado.toDouble())}};
    EXPECT_THROW(w->AtualizaLoteAbate(), labels::EAbortoRequisicao);
    EXPECT_TRUE(w->etiqueta.listaLoteAbate.empty());
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID", id), 0);
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE WHERE ID_LOTE_ENTRADA = :ID", id), 0);
    const auto m = b.mensagens->todas();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].texto.startsWith(QStringLiteral("Problemas ao gerar Etiqueta Testeira! \rORA-02291")))
        << m[0].texto.toStdString();
    EXPECT_EQ(m[0].tamanhoFonte, 12);
    EXPECT_EQ(
        QString::fromStdString(
            b.valor("SELECT MOTIVO FROM ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO WHERE ID_LOTE_ENTRADA = :ID", id).asText()),
        QStringLiteral("06-") + m[0].texto);
}

// Product shelves 1 (aisle 1) and 2 (aisle 1) of product 109 hold four
// positions each (ids 1-4 and 5-8, orders 1-4); shelf 3 (aisle 2) is loose
// with one position (id 9).
TEST(AtualizaPrateleira, AppendThenFillGaps)
{
    BancoEtiquetas b;
    int n = 0;
    auto caixa = [&b, &n](const std::string &numero) {
        b.exec("INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO)"
               " VALUES (:ID, :CX, 9, 10)",
               {{"ID", engine::Value::integer(91000 + ++n)}, {"CX", engine::Value::text(numero)}});
        return 91000 + n;
    };
    auto posicao = [&b](int idLote) {
        const engine::Value v =
            b.valor("SELECT ID_ITEM_PRATELEIRA FROM ORVEK_PCP.ITEM_PRATELEIRA WHERE ID_LOTE_ENTRADA = :ID",
                    {{"ID", engine::Value::integer(idLote)}});
        return v.isNull() ? 0 : int(v.asInteger());
    };
    auto aloca = [&](const std::string &numero, const QString &tipo) {
        const int id = caixa(numero);
        TEtiqueta e = b.etiquetaItem1();
        e.sequencialProduto = 9;
        e.tipoPrateleira = tipo;
        e.numeroCaixa = QString::fromStdString(numero);
        EXPECT_TRUE(worker(b, e)->AtualizaPrateleira());
        return posicao(id);
    };
    // A box already on shelf 2, order 3: the next one goes to order 4, on the first shelf.
    b.exec("UPDATE ORVEK_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = :ID WHERE ID_ITEM_PRATELEIRA = 7",
           {{"ID", engine::Value::integer(caixa("S0"))}});
    EXPECT_EQ(aloca("S1", QStringLiteral("P")), 4);
    // Shelf 1's last position is taken: fill the lowest free order of each shelf, first shelf first.
    EXPECT_EQ(aloca("S2", QStringLiteral("P")), 1);
    EXPECT_EQ(aloca("S3", QStringLiteral("P")), 2);
    EXPECT_EQ(aloca("S4", QStringLiteral("P")), 3);
    EXPECT_EQ(aloca("S5", QStringLiteral("P")), 5);
    EXPECT_EQ(aloca("S6", QStringLiteral("P")), 6);
    EXPECT_EQ(aloca("S7", QStringLiteral("P")), 8);
    EXPECT_EQ(aloca("S8", QStringLiteral("P")), 0); // no position left: nothing stored
    EXPECT_EQ(aloca("S9", QStringLiteral("A")), 9); // the loose shelf
    EXPECT_EQ(aloca("SX", QStringLiteral("X")), 0); // any other kind does nothing
}

TEST(SegundaVia, FlagLogAndUndo)
{
    BancoEtiquetas b;
    TEtiqueta e;
    e.numeroCaixa = QStringLiteral("000000101");
    e.idLoteEntrada = qlonglong(
        b.valor("SELECT ID_LOTE_ENTRADA FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '000000101'").asInteger());
    e.idMotivoSegundaVia = 2;
    e.nomeTerminal = QStringLiteral("ESTACAO01");
    auto w = worker(b, e);
    const qint64 log = b.conta("SELECT COUNT(*) FROM ORVEK_PCP.SEGUNDA_VIA");
    w->MarcaSegundaVia();
    auto flag = [&b] {
        return b.conta("SELECT SEGUNDA_VIA FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '000000101'");
    };
    EXPECT_EQ(flag(), 1);
    EXPECT_EQ(
        b.conta("SELECT COUNT(*) FROM ORVEK_PCP.SEGUNDA_VIA WHERE ID_MOTIVO_SEGUNDA_VIA = 2 AND ESTACAO = 'ESTACAO01'"
                " AND ID_LOTE_ENTRADA = :ID",
                {{"ID", engine::Value::real(e.idLoteEntrada.toDouble())}}),
        1);
    w->DesfazSegundaVia();
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.SEGUNDA_VIA"), log + 1); // the log row stays
}

TEST(MarcaImpressaoClassificacao, PrintedAndSecondCopy)
{
    BancoEtiquetas b;
    // The carcass of badge 0001xxxx: the first four characters and the slaughter day identify it.
    TEtiqueta e;
    e.cracha = QStringLiteral("0001");
    e.dataAbate = db::toVariant(b.valor("SELECT DATA_ABATE FROM ORVEK_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = 1"));
    e.codigoEmpresa = 1;
    auto marcas = [&b] {
        return b
            .exec("SELECT IMPRIMIU, SEGUNDA_VIA, USUARIO_SEGUNDA_VIA FROM ORVEK_PEC.REGISTRO_ABATE"
                  " WHERE ID_REGISTRO_ABATE = 1")
            .rows.at(0);
    };
    // A second copy of a carcass never printed marks it printed.
    e.seta2ViaImpressa = true;
    worker(b, e)->MarcaImpressaoClassificacao();
    EXPECT_EQ(marcas()[0].asInteger(), 1);
    EXPECT_EQ(marcas()[1].asInteger(), 0);
    // Once printed, a second copy is recorded as such, with its user.
    worker(b, e)->MarcaImpressaoClassificacao();
    EXPECT_EQ(marcas()[1].asInteger(), 1);
    EXPECT_EQ(marcas()[2].asText(), "OPERADOR");
    // Another company's carcass is not touched.
    b.exec("UPDATE ORVEK_PEC.REGISTRO_ABATE SET IMPRIMIU = 0");
    e.seta2ViaImpressa = false;
    e.codigoEmpresa = 2;
    worker(b, e)->MarcaImpressaoClassificacao();
    EXPECT_EQ(marcas()[0].asInteger(), 0);
}
