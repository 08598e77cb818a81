// The product entry in the station: the product edit read by a keyboard-wedge
// reader or typed by hand, GTIN-13, internal and portioned-product labels,
// the product not in the order, the refusals, and the piece count.

#include "tests/station/estacao_fixture.h"
#include "tests/station/nucleo_fixture.h"

#include "station/core/entrada.h"
#include "station/core/regras_entrada.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

using estacaotest::EstacaoTest;

// ---------------------------------------------------------------- rules without a window

TEST(RegrasEntrada, PortionedLabel)
{
    const auto e = station::core::DecodificaEtiquetaPorcionado("F"
                                                               "00000077"
                                                               "000950"
                                                               "000900"
                                                               "012"
                                                               "15032024");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->codigoProduto, 77);
    EXPECT_DOUBLE_EQ(e->pesoBruto, 0.950);
    EXPECT_DOUBLE_EQ(e->pesoLiquido, 0.900);
    EXPECT_EQ(e->quantidadePeca, 12);
    EXPECT_EQ(e->dataProducao, 45366.0); // 15/03/2024

    const char *invalidas[] = {
        "F00000077000950000900012150320",    // short
        "F0000007700095000090001231022024",  // 31/02
        "F00000X77000950000900012150320240", // letter in the product
        "",
    };
    for (const char *c : invalidas)
        EXPECT_FALSE(station::core::DecodificaEtiquetaPorcionado(c).has_value()) << c;
}

TEST(RegrasEntrada, InternalLabelAndPieceRange)
{
    EXPECT_EQ(station::core::ProdutoDaEtiquetaInterna("1234567890"
                                                      "00000077"
                                                      "9999"),
              77);
    EXPECT_FALSE(station::core::ProdutoDaEtiquetaInterna("123456789000000077999").has_value()); // 21 digits
    EXPECT_FALSE(station::core::ProdutoDaEtiquetaInterna("12345678900000007799A9").has_value());

    struct Caso {
        int pecas;
        double minimo, maximo;
        bool aceita;
    };
    const Caso casos[] = {
        {0, 0, 0, true},   {1, 0, 0, false},  {0, 5, 10, true},   {5, 5, 10, true},
        {10, 5, 10, true}, {4, 5, 10, false}, {11, 5, 10, false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(station::core::PecasAceitas(c.pecas, c.minimo, c.maximo), c.aceita)
            << c.pecas << " in " << c.minimo << ".." << c.maximo;
}

// ---------------------------------------------------------------- the core without a window

using station::core::DetalhesProduto;
using station::core::EntradaProduto;
using Decodificacao = EntradaProduto::Decodificacao;

class EntradaNucleoTest : public estacaotest::NucleoTest {};

TEST_F(EntradaNucleoTest, APortionedLabelIsTheBoxsProductWithItsPiecesAndDate)
{
    EntradaProduto &en = nucleo().entrada();
    // Product 101 of line 1's order, 0.950 kg gross, 0.900 kg net, 12 pieces, made on 15/03/2024.
    ASSERT_EQ(en.Decodifica("F"
                            "00000101"
                            "000950"
                            "000900"
                            "012"
                            "15032024"),
              Decodificacao::Produto);
    EXPECT_EQ(en.codigoProduto, "101") << "the product the label names, not the label's text";
    EXPECT_TRUE(en.RecarregaPorLeitura()) << "a portioned label always loads its product";
    en.IniciaRecarga();
    EXPECT_FALSE(en.VerificaCadastro().has_value()) << "101 has its EAN and is not blocked";
    DetalhesProduto item; // item 1: 1 to 6 pieces, boxes of 4
    item.QTD_MINIMA_PECAS = 1;
    item.QTD_MAXIMA_PECAS = 6;
    item.QUANTIDADE_EMBALAGEM = 4;
    EXPECT_FALSE(en.IniciaPecas(item, false, false)) << "the label's count, read-only";
    EXPECT_EQ(en.pecas(), 12);
    ASSERT_TRUE(en.leituraEtiquetaPorcionado);
    EXPECT_DOUBLE_EQ(en.etiquetaPorcionado.pesoBruto, 0.950);
    EXPECT_DOUBLE_EQ(en.etiquetaPorcionado.pesoLiquido, 0.900);
    EXPECT_EQ(en.etiquetaPorcionado.dataProducao, 45366.0);
    EXPECT_TRUE(operador.mensagens.empty());

    // Typing over it: no product until the edit is left again.
    en.TextoAlterado();
    EXPECT_TRUE(en.codigoProduto.isEmpty());
    // A plain code is its own product, and its load is no portioned label's.
    ASSERT_EQ(en.Decodifica("102"), Decodificacao::Produto);
    EXPECT_EQ(en.codigoProduto, "102");
    en.IniciaRecarga();
    EXPECT_FALSE(en.leituraEtiquetaPorcionado);
    // A label too short names nothing.
    EXPECT_EQ(en.Decodifica("F0000010100095000090001215032"), Decodificacao::PorcionadoInvalido);
    EXPECT_TRUE(en.codigoProduto.isEmpty());
    EXPECT_EQ(en.Decodifica("0"), Decodificacao::Vazio);
}

TEST_F(EntradaNucleoTest, ThePiecesALoadedProductStartsWith)
{
    struct Caso {
        const char *nome;
        bool exige, lotesAbate, reimpressao, linhaSemPecas;
        double minimo, maximo;
        int pecas;
        bool editavel;
    };
    const Caso casos[] = {
        {"internal labels give them", true, false, false, false, 1, 6, 1, false},
        {"the slaughter lots give them", false, true, false, false, 1, 6, 0, false},
        {"the line does not ask", false, false, false, true, 1, 6, 1, false},
        {"equal minimum and maximum", false, false, false, false, 3, 3, 3, true},
        {"a range: the box's packing", false, false, false, false, 1, 6, 4, true},
        {"no range: the box's packing", false, false, false, false, 0, 0, 4, true},
        {"a reprint: the box's packing", false, false, true, false, 3, 3, 4, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO SET INFORMAR_QTDE_PECAS = :F WHERE ID_LINHA_PRODUCAO = 1",
             {{"F", engine::Value::integer(c.linhaSemPecas ? 0 : 1)}});
        EntradaProduto &e = nucleo().entrada();
        DetalhesProduto d;
        d.EXIGE_ETIQUETA_INTERNA = c.exige ? 1 : 0;
        d.LOTE_ABATE_ETIQUETA = c.lotesAbate ? 1 : 0;
        d.QTD_MINIMA_PECAS = c.minimo;
        d.QTD_MAXIMA_PECAS = c.maximo;
        d.QUANTIDADE_EMBALAGEM = 4;
        EXPECT_EQ(e.IniciaPecas(d, c.lotesAbate, c.reimpressao), c.editavel);
        EXPECT_EQ(e.pecas(), c.pecas);
    }
}

// ---------------------------------------------------------------- the station

class EntradaTest : public EstacaoTest {
protected:
    void SetUp() override
    {
        EstacaoTest::SetUp();
        ambiente.setServerNow(
            um("SELECT DATA_PROGRAMACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 1").asFloat() + 10.5 / 24);
        // Product 77, portioned, in line 1's order.
        exec(
            "INSERT INTO ORVEK_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_LINHA,"
            " ID_EMBALAGEM, QUANTIDADE_EMBALAGEM, EMBALAGEM_INDIVIDUAL, EMBALAGEM_COLETIVA, PESO_LIQUIDO, PESO_BRUTO,"
            " PERCENTUAL_VARIACAO_EMBALAGEM, DIAS_VALIDADE, CALCULA_VALIDADE_SOBRE, CODIGO_UNIDADE_MEDIDA, ESPECIE_VOLUME,"
            " IMPRIMIR_ETIQUETA_PRODUCAO, CODIGO_ALMOXARIFADO) VALUES (77, 77, 'PICANHA SUINA PORCIONADA', 1001, 1, 1, 10,"
            " 0, 0, 1.0, 1.1, 30, 15, 'E', 'KG', 'CX', 1, 1)");
        exec(
            "INSERT INTO ORVEK_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, PADRAO, CODIGO_EAN)"
            " VALUES (77, 77, 1, '13', '7891234500779')");
        exec("INSERT INTO ORVEK_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, SITUACAO,"
             " PRIORIDADE_PRODUCAO, QUANTIDADE_PRODUZIR, TOLERANCIA, TIPO_UNIDADE_MEDIDA, ID_PARAMETRO_LOTE,"
             " QTD_MINIMA_PECAS, QTD_MAXIMA_PECAS, ID_IDIOMA) VALUES (77, 1, 77, 'A', 9, 2000, 5, 'P', 1, 1, 20, 1)");
    }

    // F1 pressed; what F1 said (the demo's scale is not listening) is left behind.
    station::TF_ImpressaoEtiquetas &produzindo(int linha = 1)
    {
        auto &w = abreEstacao(linha);
        tecla(Qt::Key_F1);
        modal.clear();
        return w;
    }

    // Characters as the keyboard sends them to the product edit; a reader
    // sends them all at once (no event loop between them).
    void digita(const QString &texto)
    {
        for (QChar c : texto) {
            QKeyEvent k(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown, Qt::NoModifier,
                        QString(c));
            QApplication::sendEvent(e->Edit2, &k);
        }
    }
    void enter() { testsupport::pressKey(e->Edit2, Qt::Key_Return); }

    QString produtoCarregado()
    {
        return e->ordens().temDetalhes ? db::toQString(e->ordens().detalhes.CODIGO_PRODUTO) : QString();
    }
};

TEST_F(EntradaTest, WedgeReaderWithinTheWindowSelectsTheProductTypedByHandItVanishes)
{
    produzindo(8); // a line that identifies products by barcode
    ASSERT_TRUE(e->IdentificaProdutoPorCodigoBarras());
    ASSERT_TRUE(e->Edit2->hasFocus());

    // Letters are dropped; the whole code and Enter arrive before the window ends.
    digita("78912345010AB11");
    EXPECT_EQ(e->Edit2->text(), "7891234501011");
    enter();
    EXPECT_EQ(e->Edit2->text(), "101");
    EXPECT_EQ(produtoCarregado(), "101");
    EXPECT_EQ(e->Label5->text(), "PERNIL SUINO SEM OSSO CX 20 KG");
    // The product the station put there stays, also once the window would have ended.
    EXPECT_FALSE(e->TimerLeitorUSB->isActive());
    ambiente.advance(300);
    EXPECT_EQ(e->Edit2->text(), "101");

    // By hand: slower than the reader's window; the code vanishes 200 ms after its first digit.
    e->Edit2->setFocus();
    e->Edit2->clear();
    for (QChar c : QStringLiteral("789123450")) {
        digita(QString(c));
        ambiente.advance(40);
    }
    ambiente.advance(100);
    EXPECT_TRUE(e->Edit2->text().isEmpty());
    EXPECT_TRUE(e->ordens().codigo_produto_old.isEmpty());
    for (const auto &m : modal.messages)
        EXPECT_FALSE(m.text.startsWith("Produto")) << m.text.toStdString();
}

TEST_F(EntradaTest, TheReadersWindowClosesExactlyItsIntervalAfterTheFirstCharacter)
{
    produzindo(8);
    const int janela = e->TimerLeitorUSB->interval();
    ASSERT_EQ(janela, 200);

    // The rest of the code and Enter a millisecond before the window closes: the product.
    digita("7");
    ambiente.advance(janela - 1);
    digita("891234501011");
    enter();
    EXPECT_EQ(e->Edit2->text(), "101");
    EXPECT_EQ(produtoCarregado(), "101");

    // Typed by hand: still there a millisecond before the window closes, gone
    // exactly when it does.
    e->Edit2->setFocus();
    e->Edit2->clear();
    digita("78");
    ambiente.advance(janela - 1);
    EXPECT_EQ(e->Edit2->text(), "78");
    EXPECT_TRUE(e->TimerLeitorUSB->isActive());
    ambiente.advance(1);
    EXPECT_TRUE(e->Edit2->text().isEmpty());
    EXPECT_FALSE(e->TimerLeitorUSB->isActive());
    // The next character opens a new window.
    digita("7");
    ambiente.advance(janela - 1);
    EXPECT_EQ(e->Edit2->text(), "7");
}

TEST_F(EntradaTest, UnknownGtinIsRefusedAndTheProductFoundSurvivesAMessageOpenAcrossTheWindow)
{
    produzindo(8);
    digita("7891234599999");
    enter();
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, "Produto não localizado. Verifique o código GTIN-13 informado.");
    EXPECT_EQ(modal.last().fontSize, 15);
    EXPECT_TRUE(e->Edit2->text().isEmpty());
    EXPECT_TRUE(e->entrada().codigoEAN13Lido.isEmpty());

    // A product whose entry shows a message: the window ends while it is open.
    exec("UPDATE ORVEK_VEN.PRODUTO SET ID_EMBALAGEM = NULL WHERE CODIGO_PRODUTO = 102");
    modal.clear();
    e->Edit2->setFocus();
    digita("7891234501028");
    enter();
    ASSERT_FALSE(modal.messages.empty());
    EXPECT_EQ(modal.messages.front().text, "Este produto não possui embalagem! Favor rever o cadastro!");
    EXPECT_EQ(modal.messages.front().fontSize, 13);
    ambiente.advance(300);
    EXPECT_EQ(e->Edit2->text(), "102");
    EXPECT_EQ(produtoCarregado(), "102");
}

TEST_F(EntradaTest, InternalAndPortionedLabelsSelectProduct77)
{
    produzindo();
    // A QR-style internal label: only the digits between "=" and "&" count.
    digita("=1234567890000000779999&");
    enter();
    EXPECT_EQ(e->Edit2->text(), "77");
    EXPECT_EQ(produtoCarregado(), "77");
    EXPECT_EQ(e->Label5->text(), "PICANHA SUINA PORCIONADA");
    EXPECT_TRUE(e->entrada().codigoProtudoEtiquetaInterna.isEmpty());

    // A portioned-product label: its product, weights, pieces and date.
    e->Edit2->setFocus();
    e->Edit2Enter();
    e->PoeProdutoNoEdit("F"
                        "00000077"
                        "000950"
                        "000900"
                        "012"
                        "15032024");
    e->Edit2Exit();
    EXPECT_EQ(produtoCarregado(), "77");
    EXPECT_EQ(e->entrada().codigoProduto, "77") << "the box's product, while the edit keeps the label";
    EXPECT_TRUE(e->entrada().leituraEtiquetaPorcionado);
    EXPECT_EQ(e->entrada().etiquetaPorcionado.codigoProduto, 77);
    EXPECT_DOUBLE_EQ(e->entrada().etiquetaPorcionado.pesoLiquido, 0.900);
    EXPECT_EQ(e->entrada().etiquetaPorcionado.quantidadePeca, 12);
    EXPECT_EQ(e->entrada().etiquetaPorcionado.dataProducao, 45366.0);
    EXPECT_EQ(e->AdrockSpinEdit1->value(), 12);
    EXPECT_TRUE(e->AdrockSpinEdit1->isReadOnly());
    EXPECT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
}

TEST_F(EntradaTest, ProductOutsideTheOrderAsksToReplaceIt)
{
    produzindo();
    // Product 104 is in the order, but for another kind of production.
    exec("UPDATE ORVEK_PCP.TABELA_PCP SET ORIGEM = 'M' WHERE ID_TABELA_PCP = 1");
    modal.answers.push_back(dialogs::Button::No);
    e->PoeProdutoNoEdit("104");
    e->Edit2Exit();
    // The question comes first; the lot search that ends every entry may add
    // its own message (this order's kind has no production lot).
    ASSERT_FALSE(modal.messages.empty());
    EXPECT_EQ(modal.messages.front().text, "Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?");
    EXPECT_EQ(modal.messages.front().fontSize, 13);
    EXPECT_TRUE(e->Label5->text().isEmpty());
    EXPECT_EQ(e->AdrockSpinEdit1->value(), 0);
    EXPECT_FALSE(e->CheckBox5->isEnabled());
    EXPECT_TRUE(e->Edit2->hasFocus());
}

// Each refusal of the product entry: its text and font size.
TEST_F(EntradaTest, RefusalMessages)
{
    struct Caso {
        const char *nome;
        const char *preparo; // SQL before the station opens, or nullptr
        std::function<void()> acao;
        QString texto;
        int fonte;
    };
    const auto entra = [this](const char *codigo) {
        return [this, codigo] {
            e->PoeProdutoNoEdit(codigo);
            e->Edit2Exit();
        };
    };
    const Caso casos[] = {
        {"short portioned label", nullptr, entra("F0000007700095000090001215032"),
         "Código de Barras de Porcionados inválido!", 15},
        {"no EAN", "DELETE FROM ORVEK_VEN.PRODUTO_EAN WHERE SEQUENCIAL_PRODUTO = 3", entra("103"),
         "É necessário configurar o código EAN no Cadastro de Produto!", 15},
        {"blocked",
         "INSERT INTO ORVEK_MAT.HISTORICO_BLOQUEIO_MATERIAL (ID_HISTORICO_BLOQUEIO_MATERIAL, CODIGO_MATERIAL, TIPO)"
         " VALUES (900, 1002, 'B')",
         entra("102"), "O Produto informado está bloqueado. Verifique!", 15},
        {"lot without description", "UPDATE ORVEK_PCP.PARAMETRO_LOTE SET DESCRICAO = NULL WHERE ID_PARAMETRO_LOTE = 1",
         entra("101"), "Parametro Lote Inválido!\nVerifique se a Descrição esta informada no Lote: 1", 18},
        {"search during a pre-label", nullptr,
         [this] {
             e->entrada().vPreEtiquetasID = 5;
             e->SpeedButton1Click();
         },
         "Produto informado pelo processo de Pré-Etiqueta", 15},
        {"internal label of another product", nullptr,
         [this] {
             e->entrada().etiquetaInterna.push_back({1, 101, "1234567890000001010001"});
             e->Edit2->setFocus();
             digita("1234567890000000779999");
             enter();
             EXPECT_EQ(e->Edit2->text(), "101");
         },
         "Etiqueta pertence ao produto (77), diferente do produto da produção!", 20},
        {"pieces without product", nullptr,
         [this] {
             e->Edit2->clear();
             e->AdrockSpinEdit1Enter();
         },
         "Operação não permitida!\nInforme o produto que será produzido.", 15},
        {"pieces out of range", nullptr,
         [this] {
             e->PoeProdutoNoEdit("101");
             e->Edit2Exit();
             e->lotes().valida_qtde_peca = 1;
             e->AdrockSpinEdit1->setValue(9);
             e->AdrockSpinEdit1Exit();
         },
         "A quantidade de peças informada está fora do intervalo configurado em Programação de Produção - Detalhes "
         "Programação de Produção - Aba - Produtos a Produzir (1 a 6) !",
         13},
    };
    bool primeiro = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!primeiro)
            reinicia();
        primeiro = false;
        capturaErros();
        ambiente.setServerNow(
            um("SELECT DATA_PROGRAMACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 1").asFloat() + 10.5 / 24);
        if (c.preparo)
            exec(c.preparo);
        produzindo();
        modal.clear();
        dialogs::guarded(e.get(), [&] { c.acao(); });
        ASSERT_FALSE(modal.messages.empty());
        EXPECT_EQ(modal.last().text, c.texto);
        EXPECT_EQ(modal.last().fontSize, c.fonte);
        EXPECT_TRUE(erros.empty()) << erros.front().toStdString();
    }
}

TEST_F(EntradaTest, ProductWithoutActiveOrderLoadsNothing)
{
    capturaErros();
    produzindo();
    exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C' WHERE SEQUENCIAL_PRODUTO = 6");
    dialogs::guarded(e.get(), [&] {
        e->PoeProdutoNoEdit("106");
        e->Edit2Exit();
    });
    // The order search has told the operator; the error dialog stays away.
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, "Não existe Ordem de Produção ativa para o Produto 106!");
    EXPECT_TRUE(erros.empty());
    EXPECT_NE(produtoCarregado(), "106");
    EXPECT_TRUE(e->Label5->text().isEmpty());
}

TEST_F(EntradaTest, PiecesStartFromTheItemAndReenteringDoesNotReload)
{
    produzindo();
    e->PoeProdutoNoEdit("101");
    e->Edit2Exit();
    // Item 1: 1 to 6 pieces, box of 4.
    EXPECT_EQ(e->AdrockSpinEdit1->value(), 4);
    EXPECT_FALSE(e->AdrockSpinEdit1->isReadOnly());
    EXPECT_DOUBLE_EQ(e->taras().peso_maximo, 20.8 * 1.7);
    EXPECT_DOUBLE_EQ(e->taras().peso_minimo, 20.8 * 0.7);
    EXPECT_EQ(e->Label22->text(), "1");
    EXPECT_EQ(e->Label16->text(), "PRODUCAO DESOSSA");
    EXPECT_TRUE(e->pesagem().pesagemAtiva);

    // Equal minimum and maximum: the count starts at the maximum; leaving
    // again without a change keeps what the operator typed.
    exec(
        "UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET QTD_MINIMA_PECAS = 3, QTD_MAXIMA_PECAS = 3 WHERE ID_ITEM_TABELA_PCP = 2");
    e->Edit2Enter();
    e->PoeProdutoNoEdit("102");
    e->Edit2Exit();
    EXPECT_EQ(e->AdrockSpinEdit1->value(), 3);
    e->AdrockSpinEdit1->setValue(2);
    e->Edit2Enter();
    e->Edit2Exit();
    EXPECT_EQ(e->AdrockSpinEdit1->value(), 2);
}

} // namespace
