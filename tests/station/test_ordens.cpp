// Production orders in the station: the order search for a product, the
// order combo, the production day, closing a complete item, the product grid
// of lines in stages, and the change of line and process; the core decides
// the search and the change of line without a window.

#include "tests/station/estacao_fixture.h"
#include "tests/station/nucleo_fixture.h"

#include "station/componentes.h"
#include "station/core/regras_ordens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>
#include <set>

namespace {

using estacaotest::EstacaoTest;

// A click of the left button, as the mouse sends it.
void clica(QWidget *w, QPoint p)
{
    // The press reports LeftButton as held and the release reports no button, as the mouse does
    // after letting go; both go to the same widget and point, so it sees one complete click.
    QMouseEvent aperta(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QMouseEvent solta(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

// ---------------------------------------------------------------- rules without a window

TEST(RegrasOrdens, ProductionDayStartsAtTheCompanysHour)
{
    // Day numbers count whole days and the fraction is the time of day, so 0.2 of a day is 04:48.
    const double hoje = 45366; // 15/03/2024
    struct Caso {
        const char *inicio;
        const char *agora;
        double dia;
    };
    // Each case gives the company's day start, the clock reading and the expected production day;
    // an empty start acts as midnight.
    const Caso casos[] = {
        {"06:00", "05:59", hoje - 1}, // still the night shift of yesterday
        {"06:00", "06:00", hoje},     {"06:00", "23:59", hoje}, {"", "05:59", hoje}, // no day start: midnight
        {"00:00", "00:00", hoje},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " at " + c.agora);
        // The expected day follows the clock text, not the 04:48 in the day number: at 05:59 with
        // a 06:00 start the result is hoje - 1, while 06:00 exactly already belongs to hoje.
        EXPECT_EQ(station::core::DataTurno(hoje + 0.2, QString::fromLatin1(c.inicio), QString::fromLatin1(c.agora)),
                  c.dia);
    }
}

TEST(RegrasOrdens, OrderListIsRebuiltForAnotherProductOrItem)
{
    // The list is rebuilt when the first two arguments differ, or when they match and the last two
    // differ; it is not rebuilt when both pairs match, and an empty first argument never rebuilds.
    EXPECT_TRUE(station::core::ReconstroiListaOrdens("101", "0", "", ""));
    EXPECT_TRUE(station::core::ReconstroiListaOrdens("101", "101", "1", ""));
    EXPECT_FALSE(station::core::ReconstroiListaOrdens("101", "101", "1", "1"));
    EXPECT_FALSE(station::core::ReconstroiListaOrdens("", "101", "1", "2")) << "never without a product";
    // Each process letter names its own parameter column; a letter without one gives an empty
    // name.
    EXPECT_EQ(station::core::ParametroImpressaoAutomatica("E"), "IMPRESSAO_AUTOMATICA_PRODUCAO");
    EXPECT_EQ(station::core::ParametroImpressaoAutomatica("I"), "IMPRESSAO_AUTOMATICA_MIUDOS");
    EXPECT_EQ(station::core::ParametroImpressaoAutomatica("T"), "IMPRESSAO_AUTOMATICA_TENDAL");
    EXPECT_TRUE(station::core::ParametroImpressaoAutomatica("X").isEmpty());
}

// ---------------------------------------------------------------- the station

class OrdensTest : public EstacaoTest {
protected:
    // The demo plant's orders are programmed for the day it was made: the
    // server's clock stands at 10:30 of that day.
    void SetUp() override
    {
        // The base SetUp runs first so the database exists before the date is read from it.
        EstacaoTest::SetUp();
        // Worked: 10.5 / 24 = 0.4375 of a day, which adds 10:30 to the programming date.
        ambiente.setServerNow(
            um("SELECT DATA_PROGRAMACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 1").asFloat() + 10.5 / 24);
    }

    // The station producing on a line (F1 pressed).
    station::TF_ImpressaoEtiquetas &produzindo(int linha = 1)
    {
        auto &w = abreEstacao(linha);
        // F1 puts the station into production before any product is entered.
        tecla(Qt::Key_F1);
        return w;
    }

    // The product as the product entry hands it to the order search, and the
    // product in the order item found.
    void entra(const QString &codigo, bool detalhes = false)
    {
        e->Edit2->setText(codigo);
        // codigo_produto_new is filled as the product entry fills it, since the search is called
        // directly here.
        e->ordens().codigo_produto_new = codigo;
        e->LocalizaOrdemProducao(codigo);
        // With detalhes, the current order's table and item ids open the product's details, which
        // later checks read through detalhes.
        if (detalhes)
            e->ordens().AbreDetalhesProduto(e->ordens().OrdemAtual().ID_TABELA_PCP,
                                            e->ordens().OrdemAtual().ID_ITEM_TABELA_PCP, codigo);
    }

    // The orders of the order combo, as the operator reads them.
    QStringList ordens() const
    {
        QStringList r;
        // Texts are read in the combo's own order, so the checks also test the ordering.
        for (int i = 0; i < e->cmbPrioridadeOP->count(); ++i)
            r << e->cmbPrioridadeOP->itemText(i);
        return r;
    }

    std::vector<qint64> listaChave9()
    {
        std::vector<qint64> r;
        // DISTINCT and ORDER BY make the check independent of duplicates and of the order the rows
        // were written; CHAVE 9 holds the order numbers the search listed.
        for (const auto &linha :
             exec("SELECT DISTINCT NUMERO FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 9 ORDER BY NUMERO").rows)
            r.push_back(linha.at(0).asInteger());
        return r;
    }
};

TEST_F(OrdensTest, DefaultOrdersOfTheCompanyComeFirst)
{
    auto &w = produzindo();
    entra("101");

    // Default orders were found, so no message is shown.
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_TRUE(w.ordens().OrdemProducaoDefault.has_value());
    // With default orders found, Prioridade_OP stays unset.
    EXPECT_FALSE(w.ordens().Prioridade_OP.has_value()) << "the priority list is not asked";
    EXPECT_EQ(w.ordens().vIdTabelaPcP, 1);
    EXPECT_EQ(w.ordens().generica, 0);
    // Contrast with the next test, where a label date on the item turns this on.
    EXPECT_FALSE(w.ordens().data_etiqueta_informada_op);
    // Both of line 1's orders of the product, the line's priority first.
    EXPECT_EQ(listaChave9(), (std::vector<qint64>{1, 12}));
    // Each combo entry reads "id - description".
    EXPECT_EQ(ordens(), (QStringList{"1 - DESOSSA SUINOS - TURNO 1", "12 - DESOSSA GENERICA"}));
    EXPECT_EQ(w.cmbPrioridadeOP->Text(), "1 - DESOSSA SUINOS - TURNO 1");
    EXPECT_TRUE(w.cmbPrioridadeOP->isEnabled()) << "line 1 lets the operator choose";
    // The current order's item is item 1, and id_item_tabela_pcp_new holds the same id as text.
    EXPECT_EQ(w.ordens().OrdemAtual().ID_ITEM_TABELA_PCP.asInteger(), 1);
    EXPECT_EQ(w.ordens().codigo_produto_old, "101");
    EXPECT_EQ(w.ordens().id_item_tabela_pcp_new, "1");

    // With the product edit empty the default orders of every product are read.
    w.Edit2->clear();
    // With the product edit cleared, the default-order read covers every product, not only 101.
    w.LocalizaOrdemProducao("101");
    // The set gathers item ids from OrdemProducaoDefault; the seeded default orders hold eleven
    // items.
    std::set<qint64> itens;
    for (const station::core::OrdemCandidata &o : *w.ordens().OrdemProducaoDefault)
        itens.insert(o.ID_ITEM_TABELA_PCP.asInteger());
    EXPECT_EQ(itens, (std::set<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 24, 25, 26}));
}

TEST_F(OrdensTest, WithoutDefaultOrderThePriorityListDecides)
{
    // Orders without a programming date are generic: never default orders,
    // but still on the line's priority list.
    exec("UPDATE ORVEK_PCP.TABELA_PCP SET DATA_PROGRAMACAO = NULL WHERE ID_TABELA_PCP IN (1, 12)");
    // With a label date of today on item 1, the search sets data_etiqueta_informada_op.
    exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET DATA_ETIQUETA = TRUNC(SYSDATE) WHERE ID_ITEM_TABELA_PCP = 1");
    auto &w = produzindo();
    entra("101");

    // The default-order list exists but is empty, so it is dereferenced rather than tested with
    // has_value.
    EXPECT_TRUE(w.ordens().OrdemProducaoDefault->empty());
    EXPECT_TRUE(w.ordens().Prioridade_OP.has_value());
    EXPECT_EQ(w.ordens().vIdTabelaPcP, 1);
    // generica is 1 when the order comes through the priority list, as here, and 0 in the previous
    // test.
    EXPECT_EQ(w.ordens().generica, 1);
    EXPECT_TRUE(w.ordens().data_etiqueta_informada_op);
    EXPECT_EQ(listaChave9(), (std::vector<qint64>{1, 12}));
    EXPECT_TRUE(modal.messages.empty()) << "the priority list found orders";
}

TEST_F(OrdensTest, ProcessedGoodsLinesFollowTheirPriorityList)
{
    // Line 5 (processed goods) also has an order programmed for tomorrow that
    // comes first on its priority list; it is no default order yet.
    struct Caso {
        const char *tipo;
        double ordem;
    };
    for (const Caso c : {Caso{"I", 13}, Caso{"D", 5}}) {
        SCOPED_TRACE(c.tipo);
        // The inserts reuse ids 13 and 27, so each case calls reinicia first.
        reinicia();
        // Priority 0 and a programming date of tomorrow put order 13 first on the priority list
        // but keep it off the combo.
        exec("INSERT INTO ORVEK_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO, ID_LINHA_PRODUCAO, SITUACAO,"
             " ORIGEM, OPERACAO, PRIORIDADE, DATA_PROGRAMACAO) VALUES (13, 1, 'AMANHA', 5, 'A', 'I', 'P', 0,"
             " TRUNC(SYSDATE) + 1)");
        exec("INSERT INTO ORVEK_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, SITUACAO,"
             " PRIORIDADE_PRODUCAO, QUANTIDADE_PRODUZIR) VALUES (27, 13, 11, 'A', 1, 100)");
        // The process letter is written into the SQL text from the fixed cases above.
        exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO SET TIPO_PROCESSO = '" + std::string(c.tipo) +
             "' WHERE ID_LINHA_PRODUCAO = 5");
        auto &w = produzindo(5);
        entra("111");

        // vIdTabelaPcP is compared with the case's double.
        EXPECT_EQ(w.ordens().vIdTabelaPcP, c.ordem);
        // Only orders programmed up to today reach the combo.
        EXPECT_EQ(ordens(), QStringList{"5 - INDUSTRIALIZADOS - TURNO 1"});
    }
}

TEST_F(OrdensTest, NextOrderReadsTheProductBehindAnEan)
{
    // Product 101 scanned as its GTIN-13: no order names that code, the next
    // order is searched for the product it stands for.
    const QString ean = "7891234501011";
    {
        SCOPED_TRACE("one label: the product is entered again");
        auto &w = produzindo();
        entra(ean);
        // With one label, the edit is rewritten to the product code and order 1 becomes current.
        EXPECT_EQ(w.Edit2->text(), "101");
        EXPECT_EQ(w.IdOrdemAtual(), 1);
        EXPECT_TRUE(modal.messages.empty());
    }
    {
        SCOPED_TRACE("several labels: only the product's details are read");
        reinicia();
        auto &w = produzindo();
        w.CheckBox1->setChecked(true);
        entra(ean);
        // With several labels, the edit keeps the scanned code and only the description is shown,
        // at 24 points.
        EXPECT_EQ(w.Edit2->text(), ean);
        EXPECT_EQ(w.Label5->text(), "PERNIL SUINO SEM OSSO CX 20 KG");
        EXPECT_EQ(w.Label5->font().pointSize(), 24);
    }
    {
        SCOPED_TRACE("several labels and nothing left to make");
        reinicia();
        auto &w = produzindo();
        w.CheckBox1->setChecked(true);
        // The flag, the LED and the weights are set so the checks below can see them reset.
        w.multiplas_etiquetas = true;
        w.LedConfirma->setStateOn(true);
        // 20800 g gross shows as "20.800", in kilograms with three decimals.
        w.pesagem().MostraPesos(devices::Peso::deGramas(20800), devices::Peso::deGramas(20000));
        ASSERT_EQ(w.lblPesoBruto->text(), "20.800");
        // Product 999 has no order, so it is reported as closed and absent from other orders.
        entra("999");
        ASSERT_FALSE(modal.messages.empty());
        EXPECT_EQ(modal.messages.front().text,
                  QString::fromUtf8("Produto encerrado e não existente em outra Ordem de Produção!"));
        EXPECT_EQ(modal.messages.front().fontSize, 11);
        // Entry, confirm LED and gross weight all return to empty.
        EXPECT_TRUE(w.Edit2->text().isEmpty());
        EXPECT_FALSE(w.LedConfirma->StateOn());
        EXPECT_EQ(w.lblPesoBruto->text(), "0.000");
    }
}

TEST_F(OrdensTest, ComboListsWhatTheLineLetsTheOperatorChoose)
{
    struct Caso {
        int permite;
        QStringList ordens;
        bool habilitado;
    };
    // With the switch at 1 both orders are listed and the combo is enabled; at 0 only the default
    // order is listed, and the combo is disabled.
    const Caso casos[] = {
        {1, {"1 - DESOSSA SUINOS - TURNO 1", "12 - DESOSSA GENERICA"}, true},
        {0, {"1 - DESOSSA SUINOS - TURNO 1"}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.permite);
        reinicia();
        exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO SET PERMITE_SELECIONAR_OP = " + std::to_string(c.permite) +
             " WHERE ID_LINHA_PRODUCAO = 1");
        auto &w = produzindo();
        entra("101");
        EXPECT_EQ(ordens(), c.ordens);
        EXPECT_EQ(w.cmbPrioridadeOP->isEnabled(), c.habilitado);
        // Either way the line's default order is selected.
        EXPECT_EQ(w.cmbPrioridadeOP->Text(), "1 - DESOSSA SUINOS - TURNO 1");
    }
}

TEST_F(OrdensTest, ListIsRebuiltOnlyForAnotherProductOrItem)
{
    auto &w = produzindo();
    entra("101"); // the list is built: first item 1
    entra("101"); // the first item was new: built again
    // After the second search the old item is "1", so a third search for product 101 and item 1
    // matches both pairs.
    EXPECT_EQ(w.ordens().id_item_tabela_pcp_old, "1");

    // Same product, same item: the list the station has stays as it is.
    exec("UPDATE ORVEK_PCP.TABELA_PCP SET DESCRICAO = 'RENOMEADA' WHERE ID_TABELA_PCP = 1");
    // The rename reaches the database only; the unchanged combo text below shows no rebuild ran.
    entra("101");
    EXPECT_EQ(w.cmbPrioridadeOP->Text(), "1 - DESOSSA SUINOS - TURNO 1");

    // The operator picks the general order; another product rebuilds the list
    // and the picked order stays while it is listed.
    w.cmbPrioridadeOP->setKeyValue(db::Value::integer(12));
    // The order is picked by key, as a choice in the combo would pick it, before another product
    // is entered.
    entra("102");
    // The rebuild shows order 1's new description and keeps order 12, which is still listed; its
    // item for product 102 is 26.
    EXPECT_EQ(ordens(), (QStringList{"1 - RENOMEADA", "12 - DESOSSA GENERICA"}));
    EXPECT_EQ(w.cmbPrioridadeOP->Text(), "12 - DESOSSA GENERICA");
    EXPECT_EQ(w.ordens().OrdemAtual().ID_ITEM_TABELA_PCP.asInteger(), 26);
    EXPECT_TRUE(modal.messages.empty());
}

TEST_F(OrdensTest, AnOrderMadeInactiveStopsTheStation)
{
    auto &w = produzindo();
    entra("101");
    entra("101");
    // With product and item unchanged, the third search finds the chosen order inactive.
    exec("UPDATE ORVEK_PCP.TABELA_PCP SET SITUACAO = 'I' WHERE ID_TABELA_PCP = 1");
    entra("101");

    // One message at 13 points; the station returns to idle with only F1 enabled.
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, QString::fromUtf8("A Ordem de Produção escolhida como padrão (1 - DESOSSA SUINOS - "
                                                   "TURNO 1) está Inativa!"));
    EXPECT_EQ(modal.last().fontSize, 13);
    EXPECT_FALSE(w.Edit2->isEnabled());
    EXPECT_TRUE(w.B_Producao->isEnabled()) << "back to idle: only F1";
    EXPECT_FALSE(w.B_SegundaVia->isEnabled());
    EXPECT_FALSE(w.B_Estorno->isEnabled());
    EXPECT_FALSE(w.b_EstornaUltimaEtiqueta->isEnabled());
}

TEST_F(OrdensTest, AProductWithoutOrdersIsTold)
{
    auto &w = produzindo();
    // Preset so the check below shows that a search without orders clears it.
    w.entrada().codigoProtudoEtiquetaInterna = "0000000006000001060001";
    entra("999");

    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, QString::fromUtf8("Não existe Ordem de Produção ativa para o Produto 999!"));
    EXPECT_EQ(modal.last().fontSize, 13);
    // AbortaProcesso is set and no order is current (IdOrdemAtual 0).
    EXPECT_TRUE(w.estacao().AbortaProcesso);
    EXPECT_FALSE(w.Edit2->isEnabled());
    EXPECT_TRUE(w.entrada().codigoProtudoEtiquetaInterna.isEmpty());
    EXPECT_EQ(w.IdOrdemAtual(), 0);
}

TEST_F(OrdensTest, AFailingSearchKeepsTheOrderAndProduct)
{
    // Errors are gathered in erros so the failed search can be counted.
    capturaErros();
    auto &w = produzindo();
    entra("101", true);

    // A shift whose time cannot be read makes the order list fail.
    exec(
        "INSERT INTO ORVEK_PCP.LINHA_PRODUCAO_TURNO (ID_LINHA_PRODUCAO_TURNO, ID_LINHA_PRODUCAO, HORA_INICIO, HORA_FIM)"
        " VALUES (1, 1, '6h', '14:00')");
    EXPECT_FALSE(dialogs::guarded(&w, [&] { entra("102", true); }));

    ASSERT_EQ(erros.size(), 1u);
    // Everything from the 101 search survives: combo text, current order, details, old product,
    // order number and the CHAVE 9 list.
    EXPECT_EQ(w.cmbPrioridadeOP->Text(), "1 - DESOSSA SUINOS - TURNO 1");
    EXPECT_EQ(w.ordens().OrdemAtual().CODIGO_PRODUTO, "101");
    EXPECT_EQ(w.ordens().detalhes.CODIGO_PRODUTO.asInteger(), 101);
    EXPECT_EQ(w.ordens().codigo_produto_old, "101");
    EXPECT_EQ(w.ordens().vIdTabelaPcP, 1);
    EXPECT_EQ(listaChave9(), (std::vector<qint64>{1, 12}));

    // Once the shift is mended the next search goes through.
    exec("DELETE FROM ORVEK_PCP.LINHA_PRODUCAO_TURNO");
    // Once the shift row is gone, the search for 102 succeeds and erros stays at one.
    entra("102", true);
    EXPECT_EQ(w.ordens().detalhes.CODIGO_PRODUTO.asInteger(), 102);
    EXPECT_EQ(erros.size(), 1u);
}

TEST_F(OrdensTest, APickedOrderWhoseProductCannotBeReadIsNotTaken)
{
    capturaErros();
    auto &w = produzindo();
    entra("101", true);

    // The product query reads a table that is gone.
    exec("DROP TABLE ORVEK_PCP.PARAMETROS_PRODUTO_RETORNO");
    // Picking order 12 reads its product, which now fails, so guarded returns false.
    w.cmbPrioridadeOP->setKeyValue(db::Value::integer(12));
    EXPECT_FALSE(dialogs::guarded(&w, [&] { w.cmbPrioridadeOPClick(); }));

    ASSERT_EQ(erros.size(), 1u);
    // The combo falls back to order 1, and the details stay those of order 1 and product 101.
    EXPECT_EQ(w.cmbPrioridadeOP->Text(), "1 - DESOSSA SUINOS - TURNO 1");
    EXPECT_EQ(w.IdOrdemAtual(), 1);
    EXPECT_EQ(w.ordens().detalhes.ID_TABELA_PCP.asInteger(), 1);
    EXPECT_EQ(w.ordens().detalhes.CODIGO_PRODUTO.asInteger(), 101);
}

TEST_F(OrdensTest, OrdersWithPalletsNeedALayout)
{
    struct Caso {
        const char *nome;
        std::vector<std::string> preparo;
        bool mensagem;
    };
    // Item 7 has its own pallet layout; without it the company's homogeneous layout 3 serves; with
    // that layout inactive too, the search stops with a message.
    const Caso casos[] = {
        {"layout of the item", {}, false},
        {"the company's homogeneous layout",
         {"UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_ETIQUETA_PALLET = NULL WHERE ID_ITEM_TABELA_PCP = 7"},
         false},
        {"homogeneous layout inactive",
         {"UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_ETIQUETA_PALLET = NULL WHERE ID_ITEM_TABELA_PCP = 7",
          "UPDATE ORVEK_VEN.LAYOUT_EXP SET ATIVO = 0 WHERE ID_LAYOUT_EXP = 3"},
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts over, so one case's updates do not reach the next.
        reinicia();
        for (const std::string &sql : c.preparo)
            exec(sql);
        auto &w = produzindo();
        // guarded keeps the failing case from escaping; the checks below judge the outcome.
        dialogs::guarded(&w, [&] { entra("114"); });

        // Only the inactive-layout case shows a message, at 15 points, and disables the entry.
        EXPECT_EQ(modal.messages.size(), c.mensagem ? 1u : 0u);
        if (c.mensagem) {
            EXPECT_EQ(modal.last().text, QString::fromUtf8("Não existe Layout Pallet Homogêneo configurado nos "
                                                           "parametros de produção ou o mesmo encontra-se Inativo!"));
            EXPECT_EQ(modal.last().fontSize, 15);
            EXPECT_FALSE(w.Edit2->isEnabled());
        }
        // Pending events run first so the button's visibility reflects the search.
        testsupport::processEvents();
        EXPECT_EQ(w.btnEtqPallet->isVisible(), !c.mensagem) << "the pallet's second copy is offered";
    }
}

TEST_F(OrdensTest, ProductionDayFollowsTheDayStart)
{
    // The day starts at 06:00, 6/24 of a day after midnight.
    exec("UPDATE ORVEK_PCP.PARAMETROS SET HORA_INICIO_DIA = TRUNC(SYSDATE) + 6/24");
    // hoje is the whole-day part of the server's clock.
    const double hoje = std::floor(ambiente.serverNow());
    struct Caso {
        const char *hora;
        double minutos;
        double dia;
    };
    // Worked: 05:59 is 359 minutes, 359/1440 ≈ 0.2493 of a day, before 0.25 (06:00), so the day is
    // hoje - 1; 360 minutes is exactly 0.25 and gives hoje.
    for (const Caso c : {Caso{"05:59", 5 * 60 + 59, hoje - 1}, Caso{"06:00", 6 * 60, hoje}}) {
        SCOPED_TRACE(c.hora);
        // The clock is set before the station opens, so both the search and AtualizaDataProducao
        // see it.
        ambiente.setServerNow(hoje + c.minutos / 1440);
        auto &w = produzindo();
        entra("101");
        w.AtualizaDataProducao();
        EXPECT_EQ(w.ordens().data_producao, c.dia);
        EXPECT_EQ(w.ordens().p_data, c.dia) << "the print date follows the production day";
        // The date edit shows the same day, and reading it back gives the same day number.
        EXPECT_EQ(w.AdrockDateTimeEdit1->date(), db::toQDateTime(c.dia).date());
        EXPECT_EQ(db::fromQDate(w.AdrockDateTimeEdit1->date()), c.dia);
        e.reset();
    }
}

TEST_F(OrdensTest, ItemProductionDateAndFixedPrintDate)
{
    const double hoje = std::floor(ambiente.serverNow());
    // Item 1's own production date, two days back, overrides the day worked out from the clock.
    exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET DATA_PRODUCAO = TRUNC(SYSDATE) - 2 WHERE ID_ITEM_TABELA_PCP = 1");
    auto &w = produzindo();
    entra("101", true);
    w.AtualizaDataProducao();
    EXPECT_EQ(w.ordens().data_producao, hoje - 2);
    EXPECT_EQ(w.ordens().p_data, hoje - 2);
    // isVisibleTo checks against the window, so it holds whether or not the window is on screen.
    EXPECT_TRUE(w.Checkbox_Data->isVisibleTo(&w)) << "line 1 lets the print date change";

    // A fixed print date stays whatever the item says.
    w.Checkbox_Data->setEnabled(true);
    // With the fixed box checked, p_data takes the edit's day (hoje - 1), not the item's hoje - 2.
    w.Checkbox_Data->setChecked(true);
    w.cbDataFixa->setChecked(true);
    w.AdrockDateTimeEdit1->setDate(db::toQDateTime(hoje - 1).date());
    w.AtualizaDataProducao();
    EXPECT_EQ(w.ordens().p_data, hoje - 1);

    // Lines whose print date is fixed hide the switches.
    exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO SET PERMITE_ALT_DT_IMPRES_SD_PRD = 0 WHERE ID_LINHA_PRODUCAO = 1");
    l->Q_Linha.Close();
    l->Q_Linha.Open();
    l->DBLookupComboBox2->setKeyValue(engine::Value::integer(1));
    w.AtualizaDataProducao();
    // The switch hides the box and unchecks the fixed date, and p_data falls back to the item's
    // hoje - 2.
    EXPECT_FALSE(w.Checkbox_Data->isVisibleTo(&w));
    EXPECT_FALSE(w.cbDataFixa->isChecked());
    EXPECT_EQ(w.ordens().p_data, hoje - 2);
}

TEST_F(OrdensTest, CompleteItemsAreClosedByUnitsOrWeight)
{
    auto &w = produzindo();
    entra("101", true);
    // Item 1 has four boxes of production today: 75.660 kg.
    struct Caso {
        const char *nome;
        const char *unidade;
        double planejado;
        bool estornada; // box 000000108 reversed: no longer production
        bool fechado;
    };
    // Worked: by weight, 75.66 kg planned is reached by the 75.660 kg made and 75.67 is not; by
    // units, 4 boxes reach 4 and 5 do not, and with box 108 reversed only 3 count against 4.
    const Caso casos[] = {
        {"kilograms reached", "P", 75.66, false, true},
        {"kilograms missing", "P", 75.67, false, false},
        {"boxes reached", "U", 4, false, true},
        {"boxes missing", "U", 5, false, false},
        {"a reversed box does not count", "U", 4, true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case reopens the item first, since the previous case may have closed it.
        exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET SITUACAO = 'A', TIPO_UNIDADE_MEDIDA = :u, QUANTIDADE_PRODUZIR = :q"
             " WHERE ID_ITEM_TABELA_PCP = 1",
             {{"u", engine::Value::text(c.unidade)}, {"q", engine::Value::real(c.planejado)}});
        // PRODUCAO 0 marks the box as reversed; 1 restores it for the other cases.
        exec("UPDATE ORVEK_PCP.LOTE_ENTRADA SET PRODUCAO = :p WHERE ID_LOTE_ENTRADA = 8",
             {{"p", engine::Value::integer(c.estornada ? 0 : 1)}});
        w.VerificaQuantidadeProduzida();
        EXPECT_EQ(um("SELECT SITUACAO FROM ORVEK_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 1").asText(),
                  c.fechado ? "C" : "A");
        EXPECT_EQ(um("SELECT SITUACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 1").asText(), "A")
            << "order 1 has more open items";
    }
}

TEST_F(OrdensTest, PickingAnOrderLoadsItAndTheLastItemClosesIt)
{
    auto &w = produzindo();
    entra("101", true);

    // The operator picks the general order in the combo.
    w.cmbPrioridadeOP->setKeyValue(db::Value::integer(12));
    // Click and then CloseUp, in that order, load the picked order's details.
    w.cmbPrioridadeOPClick();
    w.cmbPrioridadeOPCloseUp();
    EXPECT_EQ(w.ordens().detalhes.ID_TABELA_PCP.asInteger(), 12);
    EXPECT_EQ(w.ordens().detalhes.ID_ITEM_TABELA_PCP.asInteger(), 25);
    // Worked: 2000 planned × 1.05 = 2100.
    EXPECT_EQ(w.ordens().detalhes.QUANTIDADE_PRODUZIR, 2100) << "planned plus 5 % tolerance";

    // Its other item is done; this one has nothing left to make.
    exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C' WHERE ID_ITEM_TABELA_PCP = 26");
    // With item 26 closed and item 25 at zero, the check closes item 25 and then order 12, which
    // has no open item left.
    exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 0 WHERE ID_ITEM_TABELA_PCP = 25");
    w.VerificaQuantidadeProduzida();
    EXPECT_EQ(um("SELECT SITUACAO FROM ORVEK_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 25").asText(), "C");
    EXPECT_EQ(um("SELECT SITUACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 12").asText(), "C");

    // A closed item is never offered again.
    entra("101");
    // The change of product from 101 to 102 forces a rebuild, and the closed order 12 is no longer
    // listed.
    entra("102");
    EXPECT_EQ(ordens(), QStringList{"1 - DESOSSA SUINOS - TURNO 1"});
}

// ---------------------------------------------------------------- the product grid

class GradeProdutosTest : public OrdensTest {
protected:
    // Line 2, process 1 makes three products today: 101 nothing yet, 103 two
    // boxes of 10 kg, 104 one box of 30 kg.
    station::TF_ImpressaoEtiquetas &linha2()
    {
        // Item 27: 2000 kg planned by weight ('P') for process 1 of order 2.
        exec("INSERT INTO ORVEK_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, SITUACAO,"
             " PRIORIDADE_PRODUCAO, ID_PROCESSO, QUANTIDADE_PRODUZIR, TIPO_UNIDADE_MEDIDA)"
             " VALUES (27, 2, 3, 'A', 3, 1, 2000, 'P')");
        // Item 28: 20 units planned ('U').
        exec("INSERT INTO ORVEK_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, SITUACAO,"
             " PRIORIDADE_PRODUCAO, ID_PROCESSO, QUANTIDADE_PRODUZIR, TIPO_UNIDADE_MEDIDA)"
             " VALUES (28, 2, 4, 'A', 4, 1, 20, 'U')");
        // Each box uses the same number as id and box number, counting up from 100.
        int id = 100;
        // Two 10 kg boxes for item 27 and one 30 kg box for item 28, all counted as production.
        for (const auto &[item, produto, peso] : {std::tuple{27, 3, 10.0}, {27, 3, 10.0}, {28, 4, 30.0}}) {
            exec("INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO,"
                 " ID_TABELA_PCP, ID_ITEM_TABELA_PCP, PESO, PRODUCAO) VALUES (:id, :id, :p, 2, :i, :peso, 1)",
                 {{"id", engine::Value::integer(id++)},
                  {"p", engine::Value::integer(produto)},
                  {"i", engine::Value::integer(item)},
                  {"peso", engine::Value::real(peso)}});
        }
        auto &w = produzindo(2);
        entra("101");
        // CloseUp applies the index just set; index 0 lists all of the line's products.
        w.cmbItens->setCurrentIndex(0); // "Todos"
        w.cmbItensCloseUp();
        return w;
    }

    std::vector<qint64> produtos()
    {
        std::vector<qint64> r;
        // Product codes are read in the grid query's row order.
        for (int i = 0; i < e->ordens().Q_SaldoProducao.RecordCount(); ++i)
            r.push_back(e->ordens().Q_SaldoProducao.value(i, 0).asInteger());
        return r;
    }

    QString campo(qint64 produto, const char *nome)
    {
        // Locate moves the query to the product's row; if the product is missing, the EXPECT fails
        // and the field is read from whatever row is current.
        EXPECT_TRUE(e->ordens().Q_SaldoProducao.Locate("CODIGO_PRODUTO", db::Value::integer(produto)));
        return e->ordens().Q_SaldoProducao.FieldByName(nome).AsString();
    }
};

TEST_F(GradeProdutosTest, ARowPerItemWithWhatWasMade)
{
    auto &w = linha2();
    ASSERT_TRUE(w.ordens().Q_SaldoProducao.Active());
    // By description: 104, 103, 101.
    EXPECT_EQ(produtos(), (std::vector<qint64>{104, 103, 101})) << "by description";
    EXPECT_EQ(campo(101, "CAIXAS"), "0") << "an item without boxes has none";
    EXPECT_EQ(campo(101, "PERCENTUAL_PRODUZIDO"), "0");
    EXPECT_EQ(campo(103, "CAIXAS"), "2");
    // Worked: 20 kg of 2000 kg is 1 %.
    EXPECT_EQ(campo(103, "PERCENTUAL_PRODUZIDO"), "1");
    EXPECT_EQ(campo(103, "DESCRICAO_PERCENTUAL"), "20.0 / 2,000.0 KG");
    // Planned in boxes: 20 boxes of 12.45 kg gross.
    EXPECT_EQ(campo(104, "DESCRICAO_PERCENTUAL"), "30.0 / 249.0 KG");
    // PECAS_PRODUZIR is the 20 units planned; 20 × 12.45 kg gives the 249.0 kg above.
    EXPECT_EQ(campo(104, "PECAS_PRODUZIR"), "20");

    // "Minha Estação": only what this workstation packs (product 101).
    w.cmbItens->setCurrentIndex(1);
    // Index 1 keeps only the products this workstation packs.
    w.cmbItensCloseUp();
    EXPECT_EQ(produtos(), std::vector<qint64>{101});

    // A closed item is shown complete.
    exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C' WHERE ID_ITEM_TABELA_PCP = 9");
    // With item 9 closed, product 101 shows 100 % although it has no boxes.
    w.RecarregaGradeProdutos();
    EXPECT_EQ(campo(101, "PERCENTUAL_PRODUZIDO"), "100");
}

// The grid shows as many rows as its height holds at 50 pixels, less one,
// and they share its height.
TEST_F(GradeProdutosTest, TheGridsRowsFollowTheWindowsHeight)
{
    auto &w = linha2();
    for (const int altura : {600, 768, 1000}) {
        SCOPED_TRACE(altura);
        w.resize(1024, altura);
        testsupport::processEvents();
        // Worked: a grid 500 pixels high would give 500 / 50 - 1 = 9 rows.
        const int linhas = w.ctrlProdutos->height() / 50 - 1;
        ASSERT_GT(linhas, 0);
        EXPECT_EQ(w.ctrlProdutosLinhas, linhas);
        // Each row is as high as the viewport divided by the row count, with integer division.
        EXPECT_EQ(w.ctrlProdutos->visualRect(w.ctrlProdutos->model()->index(0, 0)).height(),
                  w.ctrlProdutos->viewport()->height() / linhas);
    }
}

TEST_F(GradeProdutosTest, MostProducedFirstKeepsTheSelectedProduct)
{
    auto &w = linha2();
    w.cmbClassificar->setCurrentIndex(2); // "Mais Produzido"
    w.cmbClassificarCloseUp();
    // Most produced first: 104 (30 kg), 103 (20 kg), 101 (nothing).
    EXPECT_EQ(produtos(), (std::vector<qint64>{104, 103, 101}));

    // The operator clicks product 103: it is entered.
    w.resize(1024, 768);
    // The window gets a real size so rows have screen rectangles and the click lands on row 1.
    testsupport::processEvents();
    const QModelIndex linha = w.ctrlProdutos->model()->index(1, 0);
    // In this ordering row 1 is product 103; clicking it enters the product.
    clica(w.ctrlProdutos->viewport(), w.ctrlProdutos->visualRect(linha).center());
    EXPECT_EQ(w.Edit2->text(), "103");
    EXPECT_EQ(w.ordens().codigo_produto_new, "103");

    // Sorting by code gives 101, 103, 104; the selected product stays current and is row 1 again.
    w.cmbClassificar->setCurrentIndex(1); // "Código Produto"
    w.cmbClassificarCloseUp();
    EXPECT_EQ(produtos(), (std::vector<qint64>{101, 103, 104}));
    EXPECT_EQ(w.ordens().Q_SaldoProducao.FieldByName("CODIGO_PRODUTO").AsInteger(), 103) << "still selected";
    EXPECT_EQ(w.ctrlProdutos->currentIndex().row(), 1);
}

// ---------------------------------------------------------------- line and process

TEST_F(OrdensTest, ChangingTheLineStartsOverOnIt)
{
    exec("UPDATE ORVEK_PCP.PARAMETROS SET IMPRESSAO_AUTOMATICA_PRODUCAO = 1");
    auto &w = produzindo();
    entra("101", true);
    w.CheckBox1->setChecked(true);

    // Setting the key and then calling CloseUp performs the change, as the operator's choice
    // would.
    w.DBLookupComboBox2->setKeyValue(engine::Value::integer(3));
    w.DBLookupComboBox2CloseUp();

    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(w.Label15->text(), "Embutidos");
    EXPECT_EQ(w.estacao().Origem, "E");
    EXPECT_EQ(w.contexto().origem, "E");
    EXPECT_EQ(w.B_Producao->text(), "F1-Embutidos");
    EXPECT_TRUE(w.CheckBox2->isChecked()) << "automatic printing of production lines";
    // No order, no product until F1 and a product on the new line.
    EXPECT_TRUE(w.ordens().Q_OrdemProducao.IsEmpty());
    // The change drops order and product: empty order query, empty CHAVE 9 list, entry cleared and
    // disabled, only F1 enabled.
    EXPECT_TRUE(listaChave9().empty());
    EXPECT_FALSE(w.cmbPrioridadeOP->isEnabled());
    EXPECT_TRUE(w.Edit2->text().isEmpty());
    EXPECT_FALSE(w.Edit2->isEnabled());
    EXPECT_TRUE(w.B_Producao->isEnabled());
    // Replication, production mode and weighing are reset too.
    EXPECT_EQ(w.replicar, 0);
    EXPECT_FALSE(w.estacao().producao);
    EXPECT_FALSE(w.pesagem().pesagemAtiva);

    // An offal line weighs by hand.
    w.DBLookupComboBox2->setKeyValue(engine::Value::integer(4));
    w.DBLookupComboBox2CloseUp();
    EXPECT_EQ(w.Label15->text(), QString::fromUtf8("Miúdos"));
    EXPECT_EQ(w.B_Producao->text(), QString::fromUtf8("<F1> Pr&odução"));
    EXPECT_FALSE(w.CheckBox2->isChecked());
    EXPECT_FALSE(w.BitBtn3->isEnabled());
}

TEST_F(OrdensTest, ALineWithoutItsFactoryCodeIsRefused)
{
    exec("UPDATE ORVEK_PCP.PARAMETRO_NUMERO_ETIQUETA SET IMPRIME_EMPRESA = 1");
    exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = NULL WHERE ID_LINHA_PRODUCAO = 3");
    auto &w = abreEstacao();
    w.DBLookupComboBox2->setKeyValue(engine::Value::integer(3));
    // The change fails, guarded returns false, and a message with the error icon names the missing
    // code.
    EXPECT_FALSE(dialogs::guarded(&w, [&] { w.DBLookupComboBox2CloseUp(); }));
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, QString::fromUtf8("É necessário preencher o Código de Fábrica no Cadastro de Linhas "
                                                   "de Produção!"));
    EXPECT_EQ(modal.last().icon, dialogs::Icon::Error);
}

TEST_F(OrdensTest, ChangingTheProcessReloadsItsProducts)
{
    auto &w = produzindo(2);
    entra("101", true);
    // The grid is loaded first, so that its closing can be seen.
    w.RecarregaGradeProdutos();
    ASSERT_TRUE(w.ordens().Q_SaldoProducao.Active());

    // Choosing process 2 and calling CloseUp drops the details, the order and the grid, leaving
    // only F1.
    w.cmbProcessoDetalhe->setKeyValue(engine::Value::integer(2));
    w.cmbProcessoDetalheCloseUp();

    EXPECT_FALSE(w.ordens().detalhesAbertos);
    EXPECT_TRUE(w.ordens().Q_OrdemProducao.IsEmpty());
    EXPECT_TRUE(w.B_Producao->isEnabled());
    EXPECT_FALSE(w.Edit2->isEnabled());
    EXPECT_FALSE(w.ordens().Q_SaldoProducao.Active()) << "without an order the grid is empty";
}

// ---------------------------------------------------------------- the core without a window

class NucleoOrdensTest : public estacaotest::NucleoTest {};

TEST_F(NucleoOrdensTest, TheCoreFindsTheOrderOfAProduct)
{
    station::core::Estacao &e = inicia(1);
    station::core::Ordens &o = e.ordens();
    EXPECT_EQ(e.Origem, "P");
    EXPECT_EQ(e.tipo_movimento, 10);
    EXPECT_TRUE(o.Q_OrdemProducao.IsEmpty()) << "no product yet";

    procura("101");
    EXPECT_EQ(o.vIdTabelaPcP, 1);
    EXPECT_EQ(o.generica, 0);
    EXPECT_EQ(o.Q_OrdemProducao.RecordCount(), 2) << "both of line 1's orders of the product";
    EXPECT_EQ(o.OrdemAtual().DESCRICAO, "1 - DESOSSA SUINOS - TURNO 1");
    EXPECT_EQ(o.id_item_tabela_pcp_new, "1");
    // The current order is active, so inativa is false.
    EXPECT_FALSE(o.VerificaSituacaoOrdem("101", o.OrdemAtual().DESCRICAO).inativa);
    // The details are opened from the current order's table and item ids.
    o.AbreDetalhesProduto(o.OrdemAtual().ID_TABELA_PCP, o.OrdemAtual().ID_ITEM_TABELA_PCP, "101");
    ASSERT_TRUE(o.temDetalhes);
    EXPECT_EQ(o.detalhes.DESCRICAO, "PERNIL SUINO SEM OSSO CX 20 KG");
    // AvisaSemOrdem returns false while an order exists, and tells the operator nothing.
    EXPECT_FALSE(o.AvisaSemOrdem("101"));
    EXPECT_TRUE(operador.mensagens.empty());

    // A product no order makes: the operator is told, the station is idle.
    procura("999");
    // For 999 it returns true, sends one 13-point message and sets AbortaProcesso.
    EXPECT_TRUE(o.AvisaSemOrdem("999"));
    ASSERT_EQ(operador.mensagens.size(), 1u);
    EXPECT_EQ(operador.mensagens[0].texto, QString::fromUtf8("Não existe Ordem de Produção ativa para o Produto 999!"));
    EXPECT_EQ(operador.mensagens[0].tamanhoFonte, 13);
    EXPECT_TRUE(e.AbortaProcesso);
}

TEST_F(NucleoOrdensTest, AChangeOfLineStartsOverOnIt)
{
    exec("UPDATE ORVEK_PCP.PARAMETROS SET IMPRESSAO_AUTOMATICA_PRODUCAO = 1");
    station::core::Estacao &e = inicia(1);
    station::core::Ordens &o = e.ordens();
    procura("101");
    // Every flag is set so the change of line can be seen to clear them.
    e.producao = e.Estorno = e.reimpressao = e.reprocessa = e.reclassifica = true;
    e.Operacao = QStringLiteral("RE");
    e.layout_padrao = false;
    e.idioma = 2;
    int listasLimpas = 0;
    // Counts listaLimpa emissions from the order object.
    QObject::connect(&o, &station::core::Ordens::listaLimpa, [&] { ++listasLimpas; });

    // The operator moves to line 3, EMBUTIDOS.
    e.setContexto([&] {
        // Built inside a lambda that is called at once (the trailing ()) and handed to
        // setContexto.
        station::core::ContextoEstacao c = contextoDaLinha(3);
        c.origem = e.contexto().origem; // the login's kind of production is the line's only from the change on
        return c;
    }());
    e.TrocaDeLinha();
    EXPECT_TRUE(e.pesagem().pesagemAutomatica) << "sausage lines print as the scale settles";

    // The change of line clears the list once.
    EXPECT_EQ(listasLimpas, 1);
    EXPECT_TRUE(o.Q_OrdemProducao.IsEmpty());
    EXPECT_TRUE(station::core::ListaChave9().empty()) << "no order until a product is entered again";
    EXPECT_EQ(e.contexto().origem, "E");
    EXPECT_EQ(e.Origem, "E");
    // The operation returns to "PR", the flags clear, and the default layout and language 0 come
    // back.
    EXPECT_EQ(e.Operacao, "PR");
    EXPECT_FALSE(e.producao || e.Estorno || e.reimpressao || e.reprocessa || e.reclassifica);
    EXPECT_TRUE(e.layout_padrao);
    EXPECT_EQ(e.idioma, 0);
    EXPECT_EQ(e.vEmpresaEtiqueta, "001");
    EXPECT_EQ(e.descricaoLinhaAnterior(), "EMBUTIDOS");
    EXPECT_TRUE(operador.mensagens.empty());

    // The same line again keeps its list; another process clears it.
    e.TrocaDeLinha();
    // A second change to the same line emits no listaLimpa; the change of process emits one.
    EXPECT_EQ(listasLimpas, 1);
    e.TrocaDeProcesso();
    EXPECT_EQ(listasLimpas, 2);
}

} // namespace
