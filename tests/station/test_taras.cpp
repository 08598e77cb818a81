// Tares, standard weight and weight checks in the station: the total tare
// of a box from its packaging, the order item, trolley and hanger,
// container and rods; the standard-weight modes and the variable band. And
// the tares without a window: the station's core on the demo plant.

#include "tests/station/estacao_fixture.h"
#include "tests/station/nucleo_fixture.h"

#include "station/componentes.h"
#include "station/num_edit.h"
#include "station/core/estacao.h"
#include "station/core/pesagem.h"
#include "station/core/regras_entrada.h"
#include "station/core/taras.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using estacaotest::EstacaoTest;

// CalculaTaraTotal cases. With plastic, the bag replaces the box: 0.8 - (0.5 - 0.02) = 0.320,
// keeping 0.02 and 0.5 apart. When the item's own tare is set it wins: 0.5 although the total says
// 0.9. Trolley, hanger and container are added: 0.05 + 1.2 + 0.6 + 2.45 = 4.3. The function itself
// returns a negative tare, 0.1 - 0.48 = -0.38; the refusal happens later.
TEST(RegrasTaras, TotalTare)
{
    struct Caso {
        const char *nome;
        station::core::EntradaTara e;
        double p_tara, agregado, taraAgregada;
    };
    const auto tara = [](bool plastica, double emb, double pl, double prg, double total, double car = 0, double gan = 0,
                         double rec = 0) {
        station::core::EntradaTara e;
        e.embalagemPlastica = plastica;
        e.pesoEmbalagem = emb;
        e.pesoEmbalagemPlastica = pl;
        e.taraEmbalagemPrg = prg;
        e.taraTotal = total;
        e.carretilha = car;
        e.gancheira = gan;
        e.recipiente = rec;
        return e;
    };
    const Caso casos[] = {
        {"plastic replaces the packaging", tara(true, 0.5, 0.02, 0, 0.8), 0.320, 0.02, 0.5},
        {"the item's tares win", tara(false, 0.8, 0, 0.5, 0.9), 0.5, 0, 0},
        {"trolley, hanger, container and rods", tara(false, 0.05, 0, 0, 0.05, 1.2, 0.6, 2.45), 4.3, 0, 0},
        {"negative", tara(true, 0.5, 0.02, 0, 0.1), -0.38, 0.02, 0.5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const station::core::TaraCalculada t = station::core::CalculaTaraTotal(c.e);
        EXPECT_DOUBLE_EQ(t.p_tara, c.p_tara);
        EXPECT_DOUBLE_EQ(t.peso_embalagem_agregado, c.agregado);
        EXPECT_DOUBLE_EQ(t.taraAgregada, c.taraAgregada);
    }
    // 10.320 read with plastic packaging: 10.500 shown gross.
    EXPECT_NEAR(station::core::PesoBrutoMostrado(10.320, 0.320, true, 0.5), 10.500, 1e-9);
    EXPECT_DOUBLE_EQ(station::core::PesoBrutoMostrado(10.320, 0.320, false, 0), 10.320);
}

// Window tests with a fixed server clock, 10.5 hours (10h30) after order 1's programmed date, so
// the station works on the day of the demo order.
class TarasTest : public EstacaoTest {
protected:
    void SetUp() override
    {
        EstacaoTest::SetUp();
        ambiente.setServerNow(
            um("SELECT DATA_PROGRAMACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 1").asFloat() + 10.5 / 24);
    }

    // Opens the station on the line and starts production with F1, then clears the recorded modals
    // so assertions see only messages from entering the product; leaving the edit is what loads
    // it.
    void produz(int linha, const char *produto)
    {
        abreEstacao(linha);
        tecla(Qt::Key_F1);
        modal.clear();
        e->PoeProdutoNoEdit(produto);
        e->Edit2Exit();
    }
};

// Product 102: 0.8 - (0.5 - 0.02) = 0.320 total tare, with the bag weight shown on its own label;
// product 101 then takes its item's 0.3 + 0.2.
TEST_F(TarasTest, PlasticPackagingAndOrderItemTares)
{
    // Product 102: packaging 0.500 with a 0.020 plastic bag; its item's tare 0.800.
    exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET TARA_EMBALAGEM = 0.8 WHERE ID_ITEM_TABELA_PCP = 2");
    // Product 101: the item's tares 0.3 + 0.2 whatever the packaging says.
    exec(
        "UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET TARA_EMBALAGEM = 0.3, TARA_ORDEM_PRODUCAO = 0.2 WHERE ID_ITEM_TABELA_PCP = 1");
    produz(1, "102");
    EXPECT_DOUBLE_EQ(e->taras().p_tara, 0.320);
    EXPECT_EQ(e->lblTara->text(), "0.320");
    EXPECT_DOUBLE_EQ(e->taras().taraAgregada, 0.5);
    EXPECT_DOUBLE_EQ(e->taras().peso_embalagem_agregado, 0.02);
    EXPECT_EQ(e->lblEmbalagemPlastica->text(), "0.020");
    // The scale reads 10.320 with these tares: 10.000 net to the gram, and
    // the gross carries the plastic in place of the packaging.
    e->pesagem().pesagemAtiva = true;
    // A scale reader set to read characters 2 to 13 with "M" as the oscillation mark; it is handed
    // the weighing's context, which carries the tares, so net = 10.320 - 0.320 and gross = 10.000
    // + 0.500.
    devices::TParametrizacaoPeriferico lider;
    lider.CaracterInicio = 2;
    lider.CaracterFim = 13;
    lider.CaracterOsc = QStringLiteral("M");
    devices::LeitorBalanca leitor;
    leitor.Configura(lider, QStringLiteral("LIDER"));
    const devices::SaidaLeitura lida = leitor.Le(QStringLiteral("\x02"
                                                                "010.320S\r"),
                                                 e->pesagem().ContextoLeitura());
    ASSERT_TRUE(lida.leu);
    EXPECT_EQ(lida.liquido, devices::Peso::deGramas(10000));
    EXPECT_EQ(lida.tara, devices::Peso::deGramas(320));
    EXPECT_EQ(lida.bruto, devices::Peso::deGramas(10500));

    // Entering and leaving the edit again switches products in the same session; 101's tare 0.3 +
    // 0.2 = 0.5 replaces 102's, and the packaging label shows the order's 0.200.
    e->Edit2Enter();
    e->PoeProdutoNoEdit("101");
    e->Edit2Exit();
    EXPECT_DOUBLE_EQ(e->taras().p_tara, 0.5);
    EXPECT_EQ(e->lblEmbalagem->text(), "0.200"); // the order's tare replaces the packaging's weight
    EXPECT_TRUE(modal.messages.empty());
}

TEST_F(TarasTest, BoneInTrolleyAndHanger)
{
    exec("UPDATE ORVEK_PCP.PARAMETROS SET TARA_CARRETILHA = 1.2, TARA_GANCHEIRA = 0.4 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE ORVEK_VEN.PRODUTO SET TARA_CARRETILHA = 0, TARA_GANCHEIRA = 0.6 WHERE CODIGO_PRODUTO = 112");
    produz(6, "112");
    ASSERT_EQ(db::toQString(e->ordens().detalhes.CODIGO_PRODUTO), "112");
    EXPECT_DOUBLE_EQ(e->taras().p_pesoCarretilha, 1.2); // the product's 0 falls back to the parameters'
    EXPECT_DOUBLE_EQ(e->taras().p_pesoGancheira, 0.6);
    EXPECT_EQ(e->lblCarretilha->text(), "1.200");
    EXPECT_EQ(e->lblGancheira->text(), "0.600");
    const double semGanchos = e->taras().p_tara - 1.8;

    exec("UPDATE ORVEK_VEN.PRODUTO SET UTILIZA_GANCHEIRA = 0 WHERE CODIGO_PRODUTO = 112");
    // The product row is read again so the changed UTILIZA_GANCHEIRA flag is seen, and only then
    // is the tare recalculated; the tare drops the hanger and keeps the trolley, semGanchos + 1.2.
    e->ordens().FechaDetalhes();
    e->ordens().ReabreDetalhesProduto();
    e->Atualiza_Tara();
    EXPECT_DOUBLE_EQ(e->taras().p_pesoGancheira, 0);
    EXPECT_NEAR(e->taras().p_tara, semGanchos + 1.2, 1e-9);
}

TEST_F(TarasTest, ContainerAndRods)
{
    exec("INSERT INTO ORVEK_PCP.RECIPIENTE_INDUSTRIAL (ID_RECIPIENTE_INDUSTRIAL, CODIGO, DESCRICAO, PESO)"
         " VALUES (9, 'R00', 'CARRINHO LEVE', 2.0)");
    produz(3, "107"); // a sausage in a container, rods of 0.150
    ASSERT_FALSE(e->pnlTaraRecipienteIndustrial->isHidden());
    EXPECT_TRUE(e->B_Tara->isEnabled());
    EXPECT_EQ(e->cmbRecipienteIndustrial->KeyValue().asText(), "R00");
    const double semRecipiente = e->taras().p_tara - 2.0;

    e->edtVaras->setValue(3);
    e->CalculaTaraRecipiente();
    EXPECT_NEAR(e->taras().vTaraTotalRecipiente, 2.450, 1e-9);
    EXPECT_NEAR(e->taras().vTaraTotalVara, 0.450, 1e-9);
    EXPECT_NEAR(e->taras().p_tara, semRecipiente + 2.450, 1e-9);
    EXPECT_EQ(e->lblTaraRecipiente->text(), "2.000");
    EXPECT_EQ(e->lblTaraVara->text(), "0.450");

    // A product without container: no panel, the rods go back to 0.
    e->CarregaRecipienteIndustrial("101");
    e->CalculaTaraRecipiente();
    EXPECT_TRUE(e->pnlTaraRecipienteIndustrial->isHidden());
    EXPECT_EQ(e->edtVaras->Value(), 0);
    EXPECT_EQ(e->taras().vTaraTotalRecipiente, 0);
}

// The 0.1 item tare is under the plastic-adjusted packaging (0.500 - 0.020), so the total is
// negative; guarded returns false because the entry stops at the warning, and exactly one warning
// is shown, no error is captured and weighing stays off.
TEST_F(TarasTest, NegativeTareIsRefused)
{
    capturaErros();
    // Plastic packaging: 0.100 - (0.500 - 0.020) < 0.
    exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET TARA_EMBALAGEM = 0.1 WHERE ID_ITEM_TABELA_PCP = 2");
    abreEstacao(1);
    tecla(Qt::Key_F1);
    modal.clear();
    const bool terminou = dialogs::guarded(e.get(), [&] {
        e->PoeProdutoNoEdit("102");
        e->Edit2Exit();
    });
    EXPECT_FALSE(terminou);
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text,
              "O valor da tara não pode ser menor que zero! Verifique no cadastro do produto os pesos "
              "das embalagens e taras cadastradas!");
    EXPECT_EQ(modal.last().icon, dialogs::Icon::Warning);
    EXPECT_TRUE(erros.empty());
    EXPECT_FALSE(e->pesagem().pesagemAtiva);
}

// Product 103 has a fixed standard weight: the field holds the gross, net 10.000 plus tare, and
// the typed value minus the tare becomes Peso_Gravar (10.5 here). Unticking returns to the scale
// and clears the gross. With a leftover lot the box is unticked and locked.
TEST_F(TarasTest, FixedStandardWeightButNotOnALeftoverLot)
{
    produz(1, "103"); // fixed standard weight, net 10.000
    EXPECT_TRUE(e->CheckBox5->isChecked());
    EXPECT_TRUE(e->CheckBox5->isEnabled());
    EXPECT_FALSE(e->CheckBox2->isChecked());
    EXPECT_FALSE(e->cbPesoPadraoVariavel->isVisible());
    EXPECT_NEAR(e->ndtPesoPadrao->Value(), 10.0 + e->taras().p_tara, 1e-9);
    EXPECT_EQ(e->lblPesoLiq->text(), "10.000");

    // The operator types the weight: net = typed - tare.
    e->ndtPesoPadrao->setValue(10.5 + e->taras().p_tara);
    e->ndtPesoPadraoExit();
    EXPECT_NEAR(e->pesagem().Peso_Gravar, 10.5, 1e-9);
    EXPECT_TRUE(e->BitBtn3->isEnabled());
    EXPECT_TRUE(e->LedConfirma->StateOn());

    // Unticking it goes back to the scale: print button off until a new weight.
    e->CheckBox5->setChecked(false);
    e->CheckBox5Click();
    EXPECT_FALSE(e->BitBtn3->isEnabled());
    EXPECT_TRUE(e->b_Liga->StateOn());
    EXPECT_EQ(e->lblPesoBruto->text(), "0.000");

    e->taras().loteSobra = 1;
    e->ConfiguraPesoPadrao(true);
    EXPECT_FALSE(e->CheckBox5->isChecked());
    EXPECT_FALSE(e->CheckBox5->isEnabled());
}

// Product 104's band is 12.000 - 0.5 / + 0.5, that is 11.500 to 12.500. A net of 12.600 is refused
// with one message in size 20 with the error sound. The edge value 12.500 passes, keeping the real
// 12.5 while Peso_Gravar records the standard 12.0.
TEST_F(TarasTest, VariableStandardWeightBand)
{
    produz(1, "104"); // variable standard weight: 12.000 -0.5 / +0.5
    EXPECT_TRUE(e->cbPesoPadraoVariavel->isChecked());
    EXPECT_FALSE(e->cbPesoPadraoVariavel->isEnabled());
    EXPECT_FALSE(e->CheckBox5->isVisible());

    // The net weight on the panel.
    const auto liquido = [this](qint64 gramas) {
        e->pesagem().MostraPesos(e->pesagem().Mostrado().bruto, devices::Peso::deGramas(gramas));
    };
    liquido(12600);
    EXPECT_EQ(e->lblPesoLiq->text(), "12.600");
    EXPECT_FALSE(e->VerificaPesoPadraoVariavel());
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, "Peso Líquido Inválido\nDeve estar entre 11.500 Kg e 12.500 Kg !");
    EXPECT_EQ(modal.last().fontSize, 20);
    EXPECT_TRUE(modal.last().errorSound);

    liquido(12500);
    EXPECT_TRUE(e->VerificaPesoPadraoVariavel());
    EXPECT_DOUBLE_EQ(e->taras().vPesoPadraoReal, 12.5);
    EXPECT_DOUBLE_EQ(e->pesagem().Peso_Gravar, 12.0);
}

} // namespace

namespace {

// Q_Resumo must hold one row per box of order 1 from this terminal, the first row being the newest
// by label date.
TEST_F(TarasTest, ShelvesAndTheTerminalsLastBoxes)
{
    produz(1, "101");
    // The last boxes: this terminal's, of the order, newest first.
    const qint64 doTerminal =
        um("SELECT COUNT(1) FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_TABELA_PCP = 1 AND NOME_TERMINAL = 'ESTACAO01'")
            .asInteger();
    ASSERT_GT(doTerminal, 1);
    EXPECT_EQ(e->taras().Q_Resumo.RecordCount(), doTerminal);
    EXPECT_EQ(e->taras().Q_Resumo.FieldByName("NUMERO_CAIXA").AsString(),
              QString::fromStdString(um("SELECT NUMERO_CAIXA FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_TABELA_PCP = 1"
                                        " AND NOME_TERMINAL = 'ESTACAO01' ORDER BY DATA_ETIQUETA DESC")
                                         .asText()));

    // Shelves: none for the product, a free slot on its shelf, its shelf full.
    exec("UPDATE ORVEK_PCP.PARAMETROS SET UTILIZA_ESTOCAGEM_PRODUCAO = 1 WHERE CODIGO_EMPRESA = 1");
    // The parameters are reset so the station reads the storage flag just set instead of a cached
    // value.
    e->estacao().parametros.reset();
    e->VerificaPrateleira();
    EXPECT_FALSE(e->taras().controla_prateleira);
    exec(
        "INSERT INTO ORVEK_PCP.PRATELEIRA (ID_PRATELEIRA, CODIGO_EMPRESA, CORREDOR, NUMERO_PRATELEIRA, SEQUENCIAL_PRODUTO)"
        " VALUES (901, 1, 9, 9, 1)");
    exec(
        "INSERT INTO ORVEK_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, ORDEM, NIVEL, POSICAO) VALUES (901, 901, 1, 1, 1)");
    // A shelf for the product with one empty slot turns shelf control on with type "P"; once the
    // slot holds a box the type becomes "A".
    e->VerificaPrateleira();
    EXPECT_TRUE(e->taras().controla_prateleira);
    EXPECT_EQ(e->taras().tipo_prateleira, "P");
    exec(
        "UPDATE ORVEK_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = (SELECT MIN(ID_LOTE_ENTRADA) FROM ORVEK_PCP.LOTE_ENTRADA) WHERE ID_PRATELEIRA = 901");
    e->VerificaPrateleira();
    EXPECT_TRUE(e->taras().controla_prateleira);
    EXPECT_EQ(e->taras().tipo_prateleira, "A");
}

// ---------------------------------------------------------------- without a window

class TarasNucleoTest : public estacaotest::NucleoTest {};

// Without a window: product 107 in packaging 2 (box 0.500, bag 0.020) on item 11, whose tare is
// 0.800, in tray R03 (4.200) with three 0.150 rods. 0.8 - 0.48 = 0.32, plus 4.2 and 0.45, gives
// 4.97, shown as 4970 g.
TEST_F(TarasNucleoTest, TheCoreAddsPackagingPlasticContainerAndRods)
{
    // A sausage in a bag-lined box (0.500, its plastic 0.020) on an item whose
    // tare is 0.800, in the smoking tray (4.200) with three rods of 0.150.
    exec("UPDATE ORVEK_VEN.PRODUTO SET ID_EMBALAGEM = 2 WHERE CODIGO_PRODUTO = 107");
    exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET TARA_EMBALAGEM = 0.8 WHERE ID_ITEM_TABELA_PCP = 11");
    station::core::Estacao &e = inicia(3);
    station::core::Taras &taras = e.taras();

    // The container must be loaded first, because loading it sets the rod tare of 0.15 that
    // CalculaTaraRecipiente multiplies by the three rods.
    ASSERT_TRUE(taras.CarregaRecipienteIndustrial(QStringLiteral("107")));
    EXPECT_DOUBLE_EQ(taras.vtaraVara, 0.15);
    const std::optional<double> bandeja = taras.CalculaTaraRecipiente(true, db::fromQString(QStringLiteral("R03")), 3);
    ASSERT_TRUE(bandeja);
    EXPECT_DOUBLE_EQ(*bandeja, 4.2);
    EXPECT_NEAR(taras.vTaraTotalVara, 0.45, 1e-9);

    // Product 107 in its order item 11.
    carregaProduto(QStringLiteral("107"));
    ASSERT_TRUE(e.ordens().temDetalhes);
    ASSERT_EQ(e.ordens().OrdemAtual().ID_ITEM_TABELA_PCP.asInteger(), 11);
    taras.Atualiza_Tara(std::nullopt);
    // 0.800 with the box's 0.500 replaced by the bag's 0.020, and the tray with its rods.
    EXPECT_NEAR(taras.p_tara, 0.32 + 4.2 + 0.45, 1e-9);
    EXPECT_DOUBLE_EQ(taras.peso_embalagem_agregado, 0.02);
    EXPECT_DOUBLE_EQ(taras.taraAgregada, 0.5);
    ASSERT_TRUE(taras.Q_Tara);
    EXPECT_DOUBLE_EQ(taras.Q_Tara->PESO_EMBALAGEM_PLASTICA, 0.02);
    EXPECT_EQ(e.pesagem().Mostrado().tara, devices::Peso::deGramas(4970)) << "the panel's tare";

    // Without the container panel nothing is added.
    EXPECT_FALSE(taras.CalculaTaraRecipiente(false, db::Value(), 3));
    taras.Atualiza_Tara(std::nullopt);
    EXPECT_NEAR(taras.p_tara, 0.32, 1e-9);
    EXPECT_TRUE(operador.mensagens.empty());
}

} // namespace
