// The validations of a label (ValidaEtiqueta) on the demo plant: each check's
// condition, message and font size, run on a worker that is not started.

#include "db/value.h"
#include "tests/labels/labels_fixture.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <functional>

using labels::TEtiqueta;
using labels::TGeraEtiquetaTesteira;
using testlabels::BancoEtiquetas;

namespace {

// Runs ValidaEtiqueta against the demo plant database kept by BancoEtiquetas and compares the
// outcome with expectations. The helper valida clears the recorded messages, builds a
// TGeraEtiquetaTesteira for the label, links it to the fixture, prepares it and validates once. It
// returns the validity flag together with every message shown during that call. Each case copies
// item 1's label, changes label fields or table rows so that a chosen check fails or passes, then
// checks message text, font size and error sound. Expected dates come from the database's SYSDATE,
// not the local clock.
const QString CR = QStringLiteral("\r");

// Converts a day count, as the label's date fields hold it, into the dd/MM/yyyy text the messages
// print; the time of day is dropped by keeping only the date part.
QString dataTexto(double dias)
{
    return db::toQDateTime(dias).date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Server date and time as a day count with a fraction; callers floor it to reach midnight of the
// current day.
double agora(BancoEtiquetas &b)
{
    return b.valor("SELECT SYSDATE FROM DUAL").asFloat();
}

// What valida hands back: the worker's validouEtq after the call and the messages recorded during
// it, in the order they were shown.
struct Resultado {
    bool validou = true;
    std::vector<testlabels::MensagensGravadas::Mensagem> mensagens;
};

Resultado valida(BancoEtiquetas &b, const TEtiqueta &etq)
{
    // Needed because several tests reuse one BancoEtiquetas for many calls; without clearing, a
    // later call would also return the earlier call's messages.
    b.mensagens->limpa();
    TGeraEtiquetaTesteira w(etq, false);
    b.liga(w);
    w.PreparaProcesso();
    // Validation runs as the first label of the request.
    w.etiqueta.iteracaoEtiquetas = 1;
    w.ValidaEtiqueta();
    return Resultado{w.validouEtq, b.mensagens->todas()};
}

} // namespace

// The unmodified item-1 label is the baseline every other case alters: it must pass with no
// message at all, or the single-message assertions below would mean nothing.
TEST(ValidaEtiqueta, AValidRequestPasses)
{
    BancoEtiquetas b;
    const Resultado r = valida(b, b.etiquetaItem1());
    EXPECT_TRUE(r.validou);
    EXPECT_TRUE(r.mensagens.empty());
}

// Checks 2 to 16: one failing condition each, its message and font size.
TEST(ValidaEtiqueta, ChecksTheirMessagesAndFontSizes)
{
    // prepara alters the fixture or the label before validating; mensagem builds the expected text
    // afterwards from the same fixture and the already-altered label, so dates set by prepara can
    // be echoed back; fonte is the expected font size.
    struct Caso {
        const char *nome;
        std::function<void(BancoEtiquetas &, TEtiqueta &)> prepara;
        std::function<QString(BancoEtiquetas &, const TEtiqueta &)> mensagem;
        int fonte;
    };
    const Caso casos[] = {
        {"2 factory code on a carcass-rail line",
         [](BancoEtiquetas &, TEtiqueta &e) {
             // On a line whose origin is "T" and that prints a factory code, a code of only spaces
             // counts as missing; the message names line code 1, item 1's line.
             e.origemProcessoLinha = QStringLiteral("T");
             e.imprimeCodigoFabricaCodBar = true;
             e.codigoFabricaCodBar = QStringLiteral("  ");
             e.qtdPC = 0; // skipped for "T": only the factory code is reported
         },
         [](BancoEtiquetas &, const TEtiqueta &) {
             return QStringLiteral("É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de "
                                   "Produção! Linha código => 1");
         },
         20},
        {"3 order", [](BancoEtiquetas &, TEtiqueta &e) { e.idTabelaPcp = 9999; },
         [](BancoEtiquetas &, const TEtiqueta &) {
             // The message's lines are joined by a bare carriage return (CR), the separator used
             // by every multi-line message in these tests.
             return QStringLiteral("Ordem de Produção não informada!") + CR + QStringLiteral("É necessário Informar!");
         },
         24},
        {"4 lot", [](BancoEtiquetas &, TEtiqueta &e) { e.numeroLote = 9999; },
         [](BancoEtiquetas &, const TEtiqueta &) { return QStringLiteral("Informe o Lote!"); }, 35},
        {"5 product", [](BancoEtiquetas &, TEtiqueta &e) { e.codigoProduto = QStringLiteral(" "); },
         [](BancoEtiquetas &, const TEtiqueta &) { return QStringLiteral("Informe o Produto!"); }, 35},
        {"6 pieces", [](BancoEtiquetas &, TEtiqueta &e) { e.qtdPC = 0; },
         [](BancoEtiquetas &, const TEtiqueta &) { return QStringLiteral("Informe a Quantidade de Peças!"); }, 35},
        {"7 tare", [](BancoEtiquetas &, TEtiqueta &e) { e.tara = -0.001; },
         [](BancoEtiquetas &, const TEtiqueta &) { return QStringLiteral("Tara inválida, não pode ser negativa!"); },
         30},
        {"8 zero weight",
         [](BancoEtiquetas &, TEtiqueta &e) {
             // The range check is turned off so it cannot add a second message for the zero
             // weight; the case expects exactly one.
             e.pesoLiquido = 0;
             e.validaPesoMinimoMaximo = false;
         },
         [](BancoEtiquetas &, const TEtiqueta &) {
             return QStringLiteral("Peso inválido!") + CR + QStringLiteral("Peso 0(zerado)!");
         },
         30},
        {"9 minimum pieces",
         [](BancoEtiquetas &, TEtiqueta &e) {
             // A minimum of 5 against 4 pieces, one short; the expected text prints the minimum as
             // the integer 5.
             e.validaQtdMinima = true;
             e.qtdPcMinima = 5;
             e.qtdPC = 4;
         },
         [](BancoEtiquetas &, const TEtiqueta &) {
             return QStringLiteral("Quantidade inferior à quantidade mínima exigida para cada caixa!") + CR +
                    QStringLiteral("( Mínimo: 5 )");
         },
         20},
        {"10 maximum pieces",
         [](BancoEtiquetas &, TEtiqueta &e) {
             // Only the maximum is set: item 1's label carries 4 pieces, and 4 > 3 fails.
             e.validaQtdMaxima = true;
             e.qtdPcMaxima = 3;
         },
         [](BancoEtiquetas &, const TEtiqueta &) {
             return QStringLiteral("Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: 3 )");
         },
         20},
        {"11 paused item",
         [](BancoEtiquetas &b, TEtiqueta &) {
             // Item state lives in the item's database row, not on the label, so this check reads
             // the row as it is when validating.
             b.exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET SITUACAO = 'P' WHERE ID_ITEM_TABELA_PCP = 1");
         },
         [](BancoEtiquetas &, const TEtiqueta &) { return QStringLiteral("Item em Pausa!"); }, 35},
        {"11 finished item",
         [](BancoEtiquetas &b, TEtiqueta &) {
             b.exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C' WHERE ID_ITEM_TABELA_PCP = 1");
         },
         [](BancoEtiquetas &, const TEtiqueta &) { return QStringLiteral("Item já concluído!"); }, 35},
        {"11 manual production",
         [](BancoEtiquetas &b, TEtiqueta &) {
             // A produced quantity of 5 on item 1's row brings the manual-production refusal,
             // which names product 101 and order 1.
             b.exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIDA = 5 WHERE ID_ITEM_TABELA_PCP = 1");
         },
         [](BancoEtiquetas &, const TEtiqueta &) {
             return QStringLiteral("Operação não permitida! Já existe lançamento de produção manual para este "
                                   "produto 101 e OP 1 !");
         },
         18},
        {"13 language",
         [](BancoEtiquetas &, TEtiqueta &e) {
             // With the product-language check on, language id 3 is refused for item 1's product.
             e.validaIdiomaProduto = true;
             e.idIdioma = 3;
         },
         [](BancoEtiquetas &, const TEtiqueta &) {
             return QStringLiteral("Idioma não cadastrado para o produto selecionado!");
         },
         20},
        {"14 weight range",
         [](BancoEtiquetas &, TEtiqueta &e) {
             // The message prints both bounds with three decimals: 20.5 becomes 20.500 and 30
             // becomes 30.000.
             e.validaPesoMinimoMaximo = true;
             e.pesoMinimo = 20.5;
             e.pesoMaximo = 30;
         },
         [](BancoEtiquetas &, const TEtiqueta &) {
             return QStringLiteral("Peso inválido!") + CR + QStringLiteral("Deve estar entre 20.500 Kg e 30.000 Kg");
         },
         23},
        {"15 stock horizon",
         [](BancoEtiquetas &b, TEtiqueta &e) {
             // Midnight of the current server day plus 31 days lies one day past the 30-day
             // horizon.
             e.validarDataValidade = true;
             e.dataProducao = std::floor(agora(b)) + 31; // the demo company allows 30 days ahead
         },
         [](BancoEtiquetas &b, const TEtiqueta &e) {
             // The expectation shows the production date and the last allowed day, midnight plus
             // 30, both taken from the same floored server time that prepara used.
             return QStringLiteral("Data de Produção(%1) inválida!!").arg(dataTexto(e.dataProducao)) + CR +
                    QStringLiteral("A maior data possível setada nos parâmetros de Materiais (parâmetro \"Dias "
                                   "Futuro Estoque\") é %1.")
                        .arg(dataTexto(std::floor(agora(b)) + 30)) +
                    CR + QStringLiteral("Altere o parâmetro ou modifique a data de produção na Ordem de Produção.");
         },
         20},
        {"16 expiry", [](BancoEtiquetas &b, TEtiqueta &e) { e.dataValidade = std::floor(agora(b)); }, // today, midnight
         [](BancoEtiquetas &, const TEtiqueta &e) {
             // An expiry of midnight on the current server day is refused; the message shows it as
             // dd/MM/yyyy.
             return QStringLiteral("Data de Validade(%1) inválida!!").arg(dataTexto(e.dataValidade));
         },
         20},
    };
    // Each case gets a fresh BancoEtiquetas, so table updates made by one prepara never reach the
    // next case.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        BancoEtiquetas b;
        TEtiqueta e = b.etiquetaItem1();
        c.prepara(b, e);
        // The label passed in is the one prepara altered, and mensagem sees that same label
        // afterwards.
        const Resultado r = valida(b, e);
        EXPECT_FALSE(r.validou);
        // A wrong count ends the whole test here, before mensagens[0] is read, so later cases in
        // the array do not run.
        ASSERT_EQ(r.mensagens.size(), 1u);
        EXPECT_EQ(r.mensagens[0].texto, c.mensagem(b, e));
        EXPECT_EQ(r.mensagens[0].tamanhoFonte, c.fonte);
        // Every failing check in this table asks for the error sound.
        EXPECT_TRUE(r.mensagens[0].disparaSomErro);
    }
}

TEST(ValidaEtiqueta, BoundsAndSkippedChecks)
{
    BancoEtiquetas b;
    // The weight range includes its bounds; half a gram below fails.
    TEtiqueta e = b.etiquetaItem1();
    e.validaPesoMinimoMaximo = true;
    // A minimum equal to the net weight passes, and so does a range collapsed onto exactly the net
    // weight: both bounds are inclusive.
    e.pesoMinimo = e.pesoLiquido;
    e.pesoMaximo = e.pesoLiquido + 1;
    EXPECT_TRUE(valida(b, e).validou);
    e.pesoMaximo = e.pesoLiquido;
    EXPECT_TRUE(valida(b, e).validou);
    // Raising the minimum only 0.0005 kg above the net weight already fails.
    e.pesoMinimo = e.pesoLiquido + 0.0005;
    e.pesoMaximo = e.pesoLiquido + 1;
    EXPECT_FALSE(valida(b, e).validou);

    // A negative net weight passes the zero-weight check.
    e = b.etiquetaItem1();
    // Only a weight of exactly zero is rejected; -1 kg gets through while the range check is off.
    e.pesoLiquido = -1;
    e.validaPesoMinimoMaximo = false;
    EXPECT_TRUE(valida(b, e).validou);

    // A carcass-rail label with its factory code skips the order, lot and piece checks.
    e = b.etiquetaItem1();
    // Origin "T" with factory code "7" printed: a null order id, lot 0 and zero pieces are all
    // accepted together.
    e.origemProcessoLinha = QStringLiteral("T");
    e.imprimeCodigoFabricaCodBar = true;
    e.codigoFabricaCodBar = QStringLiteral("7");
    e.idTabelaPcp = QVariant();
    e.numeroLote = 0;
    e.qtdPC = 0;
    EXPECT_TRUE(valida(b, e).validou);
}

// The label that passes the item's quantity plus tolerance is its last one: the
// item is closed and the label passes; at exactly the quantity nothing closes.
TEST(ValidaEtiqueta, ProgrammedQuantityClosesTheItem)
{
    BancoEtiquetas b;
    // Item 99 of order 1, open ('A'): 10 to produce with tolerance 10, unit 'U', so the limit is
    // 10 + 10 % = 11.
    b.exec("INSERT INTO ORVEK_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, SITUACAO,"
           " QUANTIDADE_PRODUZIR, TOLERANCIA, TIPO_UNIDADE_MEDIDA, ID_PARAMETRO_LOTE)"
           " VALUES (99, 1, 1, 'A', 10, 10, 'U', 1)");
    // Adds one box row of item 99 with id 90000+n and box number Qn; the counts in the comments
    // below count these boxes, not the 4 pieces each row holds.
    auto caixa = [&b](int n) {
        b.exec("INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, ID_TABELA_PCP,"
               " ID_ITEM_TABELA_PCP, PESO, QUANTIDADE) VALUES (:ID, :CX, 1, 1, 99, 20, 4)",
               {{"ID", engine::Value::integer(90000 + n)}, {"CX", engine::Value::text("Q" + std::to_string(n))}});
    };
    for (int n = 1; n <= 10; ++n)
        caixa(n);
    TEtiqueta e = b.etiquetaItem1();
    // The label now points at item 99 in units; the assertion guards the precondition that item
    // 1's label is on a generic order.
    e.idItemTabelaPcp = 99;
    e.unidadeMedidaProduto = QStringLiteral("U");
    ASSERT_TRUE(e.OrdemProducaoGenerica);
    // Reads item 99's state back from the database after each validation.
    auto situacao = [&b] {
        return b.valor("SELECT SITUACAO FROM ORVEK_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 99").asText();
    };

    EXPECT_TRUE(valida(b, e).validou); // 10 + this one = 11 = 10 + 10 %
    EXPECT_EQ(situacao(), "A");
    // An 11th box makes the count with the next label 12.
    caixa(11);
    EXPECT_TRUE(valida(b, e).validou); // 12 > 11: the last label of the item
    EXPECT_EQ(situacao(), "C");
}

TEST(ValidaEtiqueta, TraceablePiecesLeft)
{
    BancoEtiquetas b;
    // No raw material has entered order 1, and boxes of the product exist: nothing is left.
    TEtiqueta e = b.etiquetaItem1();
    // With the traceability check on and no raw material entered, 0 minus the 16 pieces boxed
    // leaves -16, and the label's 4 pieces exceed it.
    e.validaPcPrdRastreabilidade = true;
    const Resultado r = valida(b, e);
    EXPECT_FALSE(r.validou);
    ASSERT_EQ(r.mensagens.size(), 1u);
    // The two CRs leave a blank line between the heading and the detail.
    const auto mensagem = [](int informada, int restante) {
        return QStringLiteral("Rastreabilidade Ativada para esta OP!") + CR + CR +
               QStringLiteral("Quantidade de Peças informada (%1) ultrapassou a quantidade restante possível(%2) "
                              "em Relação a Matéria Prima que Entrou na Produção!")
                   .arg(informada)
                   .arg(restante);
    };
    // The order's 16 pieces already boxed, against no raw material.
    EXPECT_EQ(r.mensagens[0].texto, mensagem(4, -16));
    EXPECT_EQ(r.mensagens[0].tamanhoFonte, 18);

    // Enough deboning weighings of the order's raw material leave room for the box.
    b.exec("INSERT INTO ORVEK_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO)"
           " VALUES (50, 1, 1, 1)");
    // 200 weighings of product sequence 5 at 100 kg each; the allowance counts the weighings, not
    // their weight.
    for (int n = 1; n <= 200; ++n) {
        b.exec("INSERT INTO ORVEK_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, PESO)"
               " VALUES (:ID, 50, 5, 100)",
               {{"ID", engine::Value::integer(n)}});
    }
    // With 184 left, the label's 4 pieces fit.
    EXPECT_TRUE(valida(b, e).validou);
    // 200 weighings less the 16 pieces boxed leave 184: one more is refused, saying so.
    e.qtdPC = 185;
    const Resultado alem = valida(b, e);
    EXPECT_FALSE(alem.validou);
    ASSERT_EQ(alem.mensagens.size(), 1u);
    EXPECT_EQ(alem.mensagens[0].texto, mensagem(185, 184));
}

TEST(ValidaEtiqueta, TracedReceiptOfOrigin)
{
    BancoEtiquetas b;
    b.exec("INSERT INTO ORVEK_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, DATA_RECEPCAO)"
           " VALUES (7, 1, TO_DATE('10/03/2024', 'DD/MM/YYYY'))");
    // Traced item 3 links receipt 7 to product sequence 1; 3 is the trace id used below.
    b.exec("INSERT INTO ORVEK_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO,"
           " SEQUENCIAL_PRODUTO) VALUES (3, 7, 1)");
    // 100 kg received, 90 kg already produced from it.
    b.exec("INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO,"
           " ID_ITEM_RECEPCAO_PRODUTO, ID_RASTREIO_ORIGEM) VALUES (90001, 'R1', 1, 100, 1, 3)");
    // Tied to order 1 instead of a receipt item, this row counts as produced.
    b.exec("INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO,"
           " ID_TABELA_PCP, ID_RASTREIO_ORIGEM) VALUES (90002, 'R2', 1, 90, 1, 3)");
    // For trace 3, 100 kg received minus 90 kg produced leaves 10 kg to produce.
    const labels::TRastreioOrigem saldo = labels::BuscaSaldoRastreioOrigem(3);
    EXPECT_DOUBLE_EQ(saldo.pesoRecepcionado, 100);
    EXPECT_DOUBLE_EQ(saldo.pesoProduzido, 90);
    EXPECT_DOUBLE_EQ(saldo.saldoProduzir, 10);
    // A trace id with no rows gives a zero balance instead of failing.
    EXPECT_DOUBLE_EQ(labels::BuscaSaldoRastreioOrigem(4).saldoProduzir, 0);

    TEtiqueta e = b.etiquetaItem1();
    e.idRastreioOrigem = 3;
    e.validaPesoMinimoMaximo = false;
    e.pesoLiquido = 10; // the balance exactly
    EXPECT_TRUE(valida(b, e).validou);
    // Half a kilo over the 10 kg balance fails; the message shows both totals with two decimals,
    // plus the receipt's number and date and the trace id.
    e.pesoLiquido = 10.5;
    const Resultado r = valida(b, e);
    EXPECT_FALSE(r.validou);
    ASSERT_EQ(r.mensagens.size(), 1u);
    EXPECT_EQ(r.mensagens[0].texto,
              QStringLiteral("Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: 100.00 Kg, Quantidade "
                             "Produzida 90.00 Kg. Ordem de Recebimento 7 de 10/03/2024 ID. Rastreio: 3"));
    EXPECT_EQ(r.mensagens[0].tamanhoFonte, 18);
}

// Check 21 runs for every raw-material return label, even after another check failed.
TEST(ValidaEtiqueta, ReturnBalanceAfterAnEarlierFailure)
{
    BancoEtiquetas b;
    // Return parameters for product sequence 1 under parameter set 1.
    b.exec("INSERT INTO ORVEK_PCP.PARAMETROS_PRODUTO_RETORNO (ID_PARAMETROS_PRODUTO_RETORNO, ID_PARAMETROS,"
           " SEQUENCIAL_PRODUTO, ID_TIPO_PECA_RETORNO, RETORNO_MP_ETIQUETA_POR_PECA) VALUES (1, 1, 1, 3, 1)");
    b.exec("INSERT INTO ORVEK_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, CODIGO_EMPRESA, ID_LINHA_PRODUCAO)"
           " VALUES (50, 1, 1, 1)");
    // One 50 kg weighing enters order 50, and 45 kg have already come back from it, so 5 kg are
    // left to return.
    b.exec("INSERT INTO ORVEK_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, PESO)"
           " VALUES (1, 50, 5, 50)");
    b.exec("INSERT INTO ORVEK_PEC.ENTRADA_DESOSSA_RETORNO (ID_ENTRADA_DESOSSA_RETORNO, ID_ORDEM_PRODUCAO, PESO_RETORNO)"
           " VALUES (1, 50, 45)");
    TEtiqueta e = b.etiquetaItem1();
    e.etiquetaRetornoMateriaPrima = true;
    e.pesoRetornoMateriaPrima = 5; // the balance exactly
    EXPECT_TRUE(valida(b, e).validou);

    // 20.8 kg is 15.8 kg over the 5 kg left, which the message prints as 15.800Kg; zero pieces
    // also fails, that message comes first, and the return check still adds its own.
    e.pesoRetornoMateriaPrima = 20.8;
    e.qtdPC = 0;
    const Resultado r = valida(b, e);
    EXPECT_FALSE(r.validou);
    ASSERT_EQ(r.mensagens.size(), 2u);
    EXPECT_EQ(r.mensagens[0].texto, QStringLiteral("Informe a Quantidade de Peças!"));
    EXPECT_EQ(r.mensagens[1].texto, QStringLiteral("Atenção! Não há saldo para realizar o Retorno de Estoque. Para "
                                                   "esta operação é necessário que exista ao menos 15.800Kg lançados "
                                                   "na Entrada da Produção !"));
    EXPECT_EQ(r.mensagens[1].tamanhoFonte, 25);
}

// The checks of yield control and of return labels: the order started by
// production control (checks 17 and 20), the product's yield parameter (18)
// and a return label past the item's programmed quantity (12).
TEST(ValidaEtiqueta, YieldControlAndReturnLabels)
{
    // Checks 17 and 20 share this text.
    const QString naoIniciada = QStringLiteral("Ordem de Produção não Iniciada pelo Controle de Produção!");
    // Setting DATA_FIM on order 1's hour history ends its run, so the order no longer counts as
    // started.
    auto interrompe = [](BancoEtiquetas &b) {
        b.exec("UPDATE ORVEK_PCP.HISTORICO_HORAS_TABELA_PCP SET DATA_FIM = SYSDATE WHERE ID_TABELA_PCP = 1");
    };
    // Turns on yield control on a deboning line ("D"); producao 0 exercises check 17 and producao
    // 1 exercises check 18.
    auto rendimento = [](TEtiqueta &e, int producao) {
        e.utilizaRendimento = true;
        e.origemProcessoLinha = QStringLiteral("D");
        e.producao = producao;
    };
    struct Caso {
        const char *nome;
        std::function<void(BancoEtiquetas &, TEtiqueta &)> prepara;
        QString mensagem; // null: the label passes
        int fonte;
    };
    const Caso casos[] = {
        {"17 started order", [&](BancoEtiquetas &, TEtiqueta &e) { rendimento(e, 0); }, {}, 0},
        {"17 interrupted order",
         [&](BancoEtiquetas &b, TEtiqueta &e) {
             rendimento(e, 0);
             interrompe(b);
         },
         naoIniciada, 25},
        {"17 not on a deboning line",
         [&](BancoEtiquetas &b, TEtiqueta &e) {
             rendimento(e, 0);
             // With origin "E" instead of "D", the interrupted order no longer fails check 17.
             e.origemProcessoLinha = QStringLiteral("E");
             interrompe(b);
         },
         {},
         0},
        {"18 yield parameter",
         [&](BancoEtiquetas &b, TEtiqueta &e) {
             rendimento(e, 1);
             // The product's own material as a raw material of its family.
             b.exec("INSERT INTO ORVEK_PCP.FAMILIA_MATERIA_PRIMA (ID_FAMILIA_MATERIA_PRIMA, ID_FAMILIA,"
                    " CODIGO_MATERIAL) SELECT 900, G.ID_FAMILIA, P.CODIGO_MATERIAL FROM ORVEK_VEN.PRODUTO P"
                    " JOIN ORVEK_PCP.GRUPO G ON G.ID_GRUPO = P.ID_GRUPO WHERE P.CODIGO_PRODUTO = '101'");
             // Exactly one row must be added, or the passing result would not show that the
             // parameter was found.
             ASSERT_EQ(
                 b.conta("SELECT COUNT(*) FROM ORVEK_PCP.FAMILIA_MATERIA_PRIMA WHERE ID_FAMILIA_MATERIA_PRIMA = 900"),
                 1);
         },
         {},
         0},
        {"18 no yield parameter", [&](BancoEtiquetas &, TEtiqueta &e) { rendimento(e, 1); },
         QStringLiteral("Rendimento ativado!!!") + CR +
             QStringLiteral("Produto 101 não possui \"parâmetro de rendimento\" cadastrado.") + CR +
             QStringLiteral("Processo abortado!"),
         25},
        {"20 return label, interrupted order",
         [&](BancoEtiquetas &b, TEtiqueta &e) {
             // A return label on a non-generic order is refused once the order's run is
             // interrupted.
             e.etiquetaRetornoMateriaPrima = true;
             e.pesoRetornoMateriaPrima = 5;
             e.OrdemProducaoGenerica = false;
             interrompe(b);
         },
         naoIniciada, 25},
        {"12 return label past the item",
         [&](BancoEtiquetas &b, TEtiqueta &e) {
             // Item 99: 100 kg with tolerance 10, plus one 100 kg box already recorded against it.
             b.exec("INSERT INTO ORVEK_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO,"
                    " SITUACAO, QUANTIDADE_PRODUZIR, TOLERANCIA, TIPO_UNIDADE_MEDIDA, ID_PARAMETRO_LOTE)"
                    " VALUES (99, 1, 1, 'A', 100, 10, 'KG', 1)");
             b.exec("INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO,"
                    " ID_TABELA_PCP, ID_ITEM_TABELA_PCP, PESO, QUANTIDADE) VALUES (90001, 'Q1', 1, 1, 99, 100, 4)");
             e.idItemTabelaPcp = 99;
             e.OrdemProducaoGenerica = true;
             e.etiquetaRetornoMateriaPrima = true;
             e.pesoRetornoMateriaPrima = 10.5; // 110.5 kg > 100 kg + 10 %
         },
         QStringLiteral("Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!"), 35},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        BancoEtiquetas b;
        TEtiqueta e = b.etiquetaItem1();
        c.prepara(b, e);
        const Resultado r = valida(b, e);
        // A null expected message means the case must pass; isNull separates the two kinds of case
        // because {} builds a null QString.
        EXPECT_EQ(r.validou, c.mensagem.isNull());
        if (c.mensagem.isNull()) {
            // The streamed text is evaluated only when the expectation fails, so front() is read
            // only when the vector is not empty.
            EXPECT_TRUE(r.mensagens.empty()) << r.mensagens.front().texto.toStdString();
            continue;
        }
        // Only the first message is compared; messages from later checks are allowed.
        ASSERT_FALSE(r.mensagens.empty());
        EXPECT_EQ(r.mensagens[0].texto, c.mensagem);
        EXPECT_EQ(r.mensagens[0].tamanhoFonte, c.fonte);
    }
}
