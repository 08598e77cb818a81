// The production lot (order item's lot, the lot button, the lot dialog, the
// definitive change) and the slaughter lots of a box (when the order asks for
// them, the list's checks and piece sums, confirmation).

#include "tests/station/estacao_fixture.h"
#include "tests/station/nucleo_fixture.h"

#include "station/altera_lote.h"

#include "db/engine/demo.h"
#include "dialogs/pesquisa.h"
#include "dialogs/verifica_senha.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

using estacaotest::EstacaoTest;
using station::TF_ImpressaoEtiquetasAlteraLote;

// Characters typed into an edit, one key at a time.
void escreve(QLineEdit *campo, const QString &texto)
{
    for (const QChar c : texto) {
        QKeyEvent aperta(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &solta);
    }
}

class LotesTest : public EstacaoTest {
protected:
    // The demo plant's orders are programmed for the day it was made.
    void SetUp() override
    {
        EstacaoTest::SetUp();
        ambiente.setServerNow(
            um("SELECT DATA_PROGRAMACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 1").asFloat() + 10.5 / 24);
    }

    // Production on line 1 with a product found in its order item.
    station::TF_ImpressaoEtiquetas &produzindo(const QString &codigo)
    {
        auto &w = abreEstacao(1);
        tecla(Qt::Key_F1);
        w.Edit2->setText(codigo);
        w.entrada().Decodifica(codigo);
        w.ordens().codigo_produto_new = codigo;
        w.LocalizaOrdemProducao(codigo);
        w.ordens().AbreDetalhesProduto(w.ordens().OrdemAtual().ID_TABELA_PCP,
                                       w.ordens().OrdemAtual().ID_ITEM_TABELA_PCP, codigo);
        modal.clear();
        return w;
    }

    // The lot dialog filled with a lot number and confirmed.
    void escolheLote(const QString &numero, bool definitivo = false)
    {
        modal.onDialog<TF_ImpressaoEtiquetasAlteraLote>([numero, definitivo](TF_ImpressaoEtiquetasAlteraLote &d) {
            d.Edit1->setText(numero);
            d.CheckBox1->setChecked(definitivo);
            d.SpeedButton2Click();
        });
    }

    static bool vermelho(const QWidget *w) { return w->styleSheet().contains("#FF0000"); }
};

// ---------------------------------------------------------------- the core without a window

class LotesNucleoTest : public estacaotest::NucleoTest {};

TEST_F(LotesNucleoTest, TheOrderItemsLotTheOperationsOrNone)
{
    exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET ID_PARAMETRO_LOTE = 8 WHERE ID_ITEM_TABELA_PCP = 1");
    station::core::Lotes &lotes = nucleo().lotes();
    // Product 101 found in item 1 of line 1's order 1, a programmed order.
    station::core::ChaveLote item;
    item.idTabelaPcp = 1;
    item.produtoNoItem = true;
    item.idTabelaPcpItem = db::Value::integer(1);
    item.idItemTabelaPcp = db::Value::integer(1);
    item.operacao = QStringLiteral("PR");
    item.origem = origem();

    ASSERT_TRUE(lotes.BuscaLote(item));
    EXPECT_EQ(lotes.lote().numero, "8");
    EXPECT_EQ(lotes.lote().descricao, "SOBRA DE PRODUCAO DESOSSA");
    EXPECT_EQ(lotes.parametro_lote, 8);
    ASSERT_TRUE(lotes.parametro.has_value());
    EXPECT_EQ(lotes.parametro->SOBRA_PRODUCAO, 1);
    EXPECT_FALSE(lotes.parametro->VALIDA_PESO);

    // No product in its item yet: the operation's lot.
    item.produtoNoItem = false;
    ASSERT_TRUE(lotes.BuscaLote(item));
    EXPECT_EQ(lotes.lote().numero, "1");
    EXPECT_EQ(lotes.lote().descricao, "PRODUCAO DESOSSA");
    EXPECT_EQ(lotes.operacao_lote, "PR");
    EXPECT_EQ(lotes.valida_qtde_peca, 1);
    EXPECT_TRUE(lotes.parametro->VALIDA_PESO);
    EXPECT_TRUE(operador.mensagens.empty());

    // The operator's own lot stays, whatever the order says.
    item.produtoNoItem = true;
    lotes.gerandoCaixaEmLoteEspecificadoPeloUsuario = true;
    EXPECT_FALSE(lotes.BuscaLote(item));
    EXPECT_EQ(lotes.lote().numero, "1");

    // A user without the lot: told so, and the station has no lot.
    lotes.gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
    exec("DELETE FROM ORVEK_PCP.PARAMETRO_LOTE_USUARIO WHERE USUARIO = 'ORVEK'");
    EXPECT_FALSE(lotes.BuscaLote(item));
    EXPECT_TRUE(lotes.lote().numero.isEmpty());
    ASSERT_EQ(operador.mensagens.size(), 1u);
    EXPECT_EQ(operador.ultima().tipo, estacaotest::OperadorGravado::Tipo::MensagemDetalhe);
    EXPECT_EQ(operador.ultima().texto, "Lote não cadastrado nos lotes de produção para este tipo de operação ou "
                                       "usuário sem permissão para o mesmo!");
}

// ---------------------------------------------------------------- production lot

TEST_F(LotesTest, OrderItemLotThenHandChosenLotStaysRedUntilTheButtonAgain)
{
    auto &w = produzindo("101");
    w.BuscaLote();
    EXPECT_EQ(w.Label22->text(), "1");
    EXPECT_EQ(w.Label16->text(), "PRODUCAO DESOSSA");
    EXPECT_EQ(w.lotes().parametro_lote, 1);
    EXPECT_TRUE(w.pesagem().validaPesoMinimoMaximo);
    EXPECT_EQ(w.lotes().valida_qtde_peca, 1);
    EXPECT_FALSE(vermelho(w.Label22));

    escolheLote("8");
    w.B_LoteClick();
    EXPECT_TRUE(modal.messages.empty()) << modal.texts().front().toStdString();
    EXPECT_TRUE(w.lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario);
    EXPECT_EQ(w.Label22->text(), "8");
    EXPECT_EQ(w.Label16->text(), "SOBRA DE PRODUCAO DESOSSA");
    EXPECT_EQ(w.taras().loteSobra, 1);
    EXPECT_FALSE(w.pesagem().validaPesoMinimoMaximo);
    EXPECT_EQ(w.B_Lote->text(), "<F9>&Voltar Lote");
    EXPECT_TRUE(vermelho(w.Label22) && vermelho(w.Label16) && vermelho(w.B_Lote));
    EXPECT_TRUE(w.pesagem().pesagemAtiva) << "the weighing comes back after the dialog";

    // The next product entry keeps the operator's lot.
    w.BuscaLote();
    EXPECT_EQ(w.Label22->text(), "8");
    EXPECT_TRUE(vermelho(w.Label22));

    // Pressed again: the item's lot, without any dialog.
    const auto dialogos = modal.dialogsRun.size();
    w.B_LoteClick();
    EXPECT_EQ(modal.dialogsRun.size(), dialogos);
    EXPECT_FALSE(w.lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario);
    EXPECT_EQ(w.Label22->text(), "1");
    EXPECT_EQ(w.B_Lote->text(), "<F9>&Lote");
    EXPECT_FALSE(vermelho(w.Label22));
    EXPECT_EQ(um("SELECT ID_PARAMETRO_LOTE FROM ORVEK_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 1").asInteger(), 1)
        << "a lot for the next boxes is not written";
}

TEST_F(LotesTest, GenericOrderUsesTheOperationsLot)
{
    exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET ID_PARAMETRO_LOTE = 8 WHERE ID_ITEM_TABELA_PCP = 1");
    auto &w = produzindo("101");
    w.BuscaLote();
    EXPECT_EQ(w.Label22->text(), "8") << "a programmed order: the item's lot";
    exec("UPDATE ORVEK_PCP.TABELA_PCP SET DATA_PROGRAMACAO = NULL WHERE ID_TABELA_PCP = 1");
    w.BuscaLote();
    EXPECT_EQ(w.Label22->text(), "1") << "a generic order: the operation's lot";
    EXPECT_EQ(w.lotes().operacao_lote, "PR");
}

TEST_F(LotesTest, DialogSearchOffersTheUsersLotsOfTheOperation)
{
    auto &w = produzindo("101");
    dialogs::TF_PesquisaGlobal5 pesquisa; // the module's lookup
    modal.entrega(&pesquisa);
    modal.servicos.pesquisaGlobal5 = &pesquisa;
    QStringList oferecidos;
    modal.onDialog<TF_ImpressaoEtiquetasAlteraLote>([](TF_ImpressaoEtiquetasAlteraLote &d) {
        d.SpeedButton3Click();
        EXPECT_EQ(d.Edit1->text(), "8");
        EXPECT_EQ(d.Label16->text(), "SOBRA DE PRODUCAO DESOSSA");
        d.SpeedButton2Click();
    });
    modal.onDialog<dialogs::TF_PesquisaGlobal5>([&](dialogs::TF_PesquisaGlobal5 &d) {
        for (d.Query->First(); !d.Query->Eof(); d.Query->Next())
            oferecidos << d.Query->Fields(0).AsString();
        ASSERT_TRUE(d.Query->Locate(d.Query->Fields(0).FieldName(), db::Value::integer(8)));
        d.B_OKClick();
    });
    w.B_LoteClick();
    oferecidos.sort();
    EXPECT_EQ(oferecidos, (QStringList{"1", "8"})) << "production lots of deboning that ORVEK may use";
    EXPECT_EQ(w.Label22->text(), "8");
}

TEST_F(LotesTest, ReclassificationLotSwitchesTheStation)
{
    auto &w = produzindo("101");
    EXPECT_FALSE(w.estacao().reclassifica);
    w.estacao().Operacao = "RC"; // the dialog offers the lots of the station's operation
    escolheLote("7");
    w.B_LoteClick();
    EXPECT_EQ(w.Label22->text(), "7");
    EXPECT_TRUE(w.estacao().reclassifica);
}

TEST_F(LotesTest, DefinitiveChangeWritesTheOrderItem)
{
    auto &w = produzindo("101");
    escolheLote("8", true);
    w.B_LoteClick();
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(um("SELECT ID_PARAMETRO_LOTE FROM ORVEK_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 1").asInteger(),
              8);
    EXPECT_FALSE(w.lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario) << "the item's lot is now the lot";
    EXPECT_EQ(w.B_Lote->text(), "<Alt+F9>&Lote");
    // The order item's lot is found again by the next lot search.
    w.BuscaLote();
    EXPECT_EQ(w.Label22->text(), "8");
    EXPECT_FALSE(vermelho(w.Label22));

    // Without a product in its order nothing is written.
    w.ordens().FechaDetalhes();
    escolheLote("1", true);
    w.B_LoteClick();
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, "O Lote não pode ser definitivo porque ainda não foi localizada a Ordem de Produção!");
    EXPECT_EQ(modal.last().fontSize, 15);
    EXPECT_EQ(um("SELECT ID_PARAMETRO_LOTE FROM ORVEK_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 1").asInteger(),
              8);
}

TEST_F(LotesTest, DialogRefusesUnknownOrForbiddenLotsAndStaysOpen)
{
    auto &w = produzindo("101");
    // Lot 7 is a reclassification lot: not one of production's ("PR").
    for (const QString numero : {"99", "", "7"}) {
        SCOPED_TRACE(numero.toStdString());
        modal.clear();
        bool aberto = false;
        modal.onDialog<TF_ImpressaoEtiquetasAlteraLote>([&](TF_ImpressaoEtiquetasAlteraLote &d) {
            d.Edit1->setText(numero);
            d.SpeedButton2Click();
            aberto = d.isVisible();
            d.SpeedButton1Click();
        });
        w.estacao().Operacao = "PR";
        w.B_LoteClick();
        EXPECT_TRUE(aberto);
        ASSERT_EQ(modal.messages.size(), 1u);
        EXPECT_EQ(modal.last().text, "Lote inválido ou não permitido para o usuário!");
        EXPECT_EQ(w.Label22->text(), "1") << "the station's lot is untouched";
        EXPECT_FALSE(w.lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario);
    }
}

TEST_F(LotesTest, RightsAndReleaseLogin)
{
    auto &w = produzindo("101");
    const QString semDireito = "O usuário \"%1\" não possui permissão para alterar o lote!";

    // No right of his own: the message, and no dialog.
    exec("UPDATE ORVEK_RH.FUNCIONARIO SET PERMITE_ALTERAR_LOTE_IMP_EQTA = 0 WHERE USERNAME = 'ORVEK'");
    w.B_LoteClick();
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, semDireito.arg("ORVEK"));
    EXPECT_EQ(modal.last().fontSize, 13);
    EXPECT_TRUE(modal.dialogsRun.empty());

    // A release login is asked: a user without the right is named, one with
    // it opens the dialog; a cancelled login changes nothing.
    exec("UPDATE ORVEK_RH.FUNCIONARIO SET PERMITE_ALTERAR_LOTE_IMP_EQTA = 1, SOLICITA_SENHA_ALTERA_LOTE = 1"
         " WHERE USERNAME = 'ORVEK'");
    exec("UPDATE ORVEK_RH.FUNCIONARIO SET PERMITE_ALTERAR_LOTE_IMP_EQTA = 0 WHERE USERNAME = 'OPERADOR'");
    auto libera = [this](const char *usuario, const char *senha) {
        modal.onDialog<dialogs::TF_LoginLiberacaoPesagemDesossa>([=](dialogs::TF_LoginLiberacaoPesagemDesossa &d) {
            d.Edit1->setText(usuario);
            d.Edit2->setText(senha);
            d.B_OkClick();
        });
    };
    modal.clear();
    libera(engine::demo::kOperator, engine::demo::kOperatorPassword);
    w.B_LoteClick();
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, semDireito.arg("OPERADOR"));
    EXPECT_EQ(modal.dialogsRun.size(), 1u) << "no lot dialog";

    modal.clear();
    libera(engine::demo::kSupervisor, "errada");
    w.B_LoteClick();
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(modal.dialogsRun.size(), 1u);

    modal.clear();
    libera(engine::demo::kSupervisor, engine::demo::kSupervisorPassword);
    escolheLote("8");
    w.B_LoteClick();
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(modal.dialogsRun.size(), 2u);
    EXPECT_EQ(w.Label22->text(), "8");
}

TEST_F(LotesTest, NoLotForTheOperation)
{
    auto &w = abreEstacao(1);
    exec("DELETE FROM ORVEK_PCP.PARAMETRO_LOTE_USUARIO WHERE USUARIO = 'ORVEK'");
    w.lotes().setNumeroLote("1");
    w.BuscaLote();
    EXPECT_TRUE(w.Label22->text().isEmpty());
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().kind, dialogs::MessageKind::StationMessage);

    // An unregistered number shown keeps the previous lot's fields.
    w.lotes().parametro_lote = 5;
    w.lotes().setNumeroLote("4242");
    w.CarregaParametroLote();
    EXPECT_EQ(modal.last().text, "Lote inválido!");
    EXPECT_EQ(w.lotes().parametro_lote, 5);
}

// ---------------------------------------------------------------- slaughter lots

class LotesAbateTest : public LotesTest {
protected:
    // Product 113 is produced in order 11, which prints the slaughter lots
    // 1 and 2 of its raw material. Its last box listed lots 1 and 2 too,
    // unless the test starts from a first box.
    station::TF_ImpressaoEtiquetas &comLotes(bool primeiraCaixa = true)
    {
        if (primeiraCaixa)
            exec("DELETE FROM ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE");
        auto &w = produzindo("113");
        EXPECT_EQ(w.IdOrdemAtual(), 11);
        w.AtualizaPainelLoteAbate();
        w.CarregaLotesAbateOrdem(w.IdOrdemAtual());
        return w;
    }

    // A row typed as the operator types it: lot number, Enter, pieces, Enter.
    void digita(const QString &lote, const QString &pecas)
    {
        e->dbeNumeroLote->setFocus();
        escreve(e->dbeNumeroLote, lote);
        tecla(Qt::Key_Return);
        escreve(e->dbeQuantidadePecas, pecas);
        tecla(Qt::Key_Return);
    }

    std::vector<std::pair<qint64, qint64>> linhas() const
    {
        std::vector<std::pair<qint64, qint64>> r;
        const QStringList campos = e->lotes().Q_LoteAbate.FieldNames();
        for (int i = 0; i < e->lotes().Q_LoteAbate.RecordCount(); ++i)
            r.emplace_back(e->lotes().Q_LoteAbate.value(i, int(campos.indexOf("SEQUENCIA"))).asInteger(),
                           e->lotes().Q_LoteAbate.value(i, int(campos.indexOf("ID_LOTE_ABATE"))).asInteger());
        return r;
    }
};

TEST_F(LotesAbateTest, PieceCountIsTheSumOfTheRows)
{
    auto &w = comLotes();
    ASSERT_FALSE(w.pnlLoteAbate->isHidden());
    EXPECT_FALSE(w.pnlResumoLote->isHidden());
    EXPECT_TRUE(w.AdrockSpinEdit1->isReadOnly());

    digita("1", "10");
    digita("2", "6");
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(w.AdrockSpinEdit1->value(), 16);
    EXPECT_EQ(linhas(), (std::vector<std::pair<qint64, qint64>>{{1, 1}, {2, 2}}));

    // Up drops the blank new row; back down on the 6, which becomes 4.
    tecla(Qt::Key_Up);
    EXPECT_EQ(w.lotes().Q_LoteAbate.RecordCount(), 2);
    EXPECT_EQ(w.dbeNumeroLote->text(), "1");
    tecla(Qt::Key_Down);
    ASSERT_EQ(w.dbeNumeroLote->text(), "2");
    EXPECT_EQ(w.dbeQuantidadePecas->text(), "6");
    w.dbeQuantidadePecas->setFocus();
    w.dbeQuantidadePecas->selectAll();
    escreve(w.dbeQuantidadePecas, "4");
    tecla(Qt::Key_Up);
    EXPECT_EQ(w.AdrockSpinEdit1->value(), 14);
    EXPECT_EQ(w.dbeNumeroLote->text(), "1");

    // Ctrl+Delete on the first row.
    tecla(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.AdrockSpinEdit1->value(), 4);
    EXPECT_EQ(w.lotes().Q_LoteAbate.RecordCount(), 1);

    // F5 confirms: the weighing may go on.
    w.dbeNumeroLote->setFocus();
    EXPECT_FALSE(w.pesagem().pesagemAtiva);
    EXPECT_TRUE(w.b_confirmaLote->isEnabled());
    tecla(Qt::Key_F5);
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_TRUE(w.pesagem().pesagemAtiva);
    EXPECT_FALSE(w.b_confirmaLote->isEnabled());
    EXPECT_EQ(w.AdrockSpinEdit1->value(), 4);
}

TEST_F(LotesAbateTest, OnlyLotsOfTheOrdersRawMaterial)
{
    auto &w = comLotes();
    digita("3", "5");
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, "Lote de Abate 3 não informado na Matéria-Prima da OP!");
    EXPECT_EQ(modal.last().fontSize, 15);
    EXPECT_EQ(w.focusWidget(), w.dbeNumeroLote);
    EXPECT_EQ(w.AdrockSpinEdit1->value(), 0);
    EXPECT_TRUE(w.lotes().Q_LoteAbate.IsEmpty() || w.lotes().Q_LoteAbate.State() == db::DataSetState::Insert)
        << "not saved";

    // Pieces "0" are saved without the check.
    modal.clear();
    w.dbeNumeroLote->selectAll();
    escreve(w.dbeNumeroLote, "3");
    w.dbeQuantidadePecas->setFocus();
    w.dbeQuantidadePecas->selectAll();
    escreve(w.dbeQuantidadePecas, "0");
    tecla(Qt::Key_Return);
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(w.lotes().Q_LoteAbate.RecordCount(), 1);
}

// A row is a lot and its pieces: one without the other is refused before it
// counts, so no box goes to the worker with a lot it cannot record.
TEST_F(LotesAbateTest, ARowIsSavedOnlyWithItsLotAndItsPieces)
{
    struct Caso {
        const char *lote;
        const char *pecas;
        bool focoNoLote; // where the operator is sent
    };
    for (const Caso &c : {Caso{"", "5", true}, Caso{"1", "", false}}) {
        SCOPED_TRACE(std::string(c.lote) + "/" + c.pecas);
        auto &w = comLotes();
        w.dbeNumeroLote->setFocus();
        escreve(w.dbeNumeroLote, c.lote);
        w.dbeQuantidadePecas->setFocus();
        escreve(w.dbeQuantidadePecas, c.pecas);
        modal.clear();
        tecla(Qt::Key_F5);
        ASSERT_EQ(modal.messages.size(), 1u);
        EXPECT_EQ(modal.last().text, "É necessário Informar Lote Abate e a Quantidade de Peças!");
        EXPECT_EQ(w.focusWidget(), c.focoNoLote ? w.dbeNumeroLote : w.dbeQuantidadePecas);
        EXPECT_EQ(w.AdrockSpinEdit1->value(), 0);
        EXPECT_EQ(w.lotes().Q_LoteAbate.State(), db::DataSetState::Insert) << "still being typed, not saved";
        EXPECT_FALSE(w.pesagem().pesagemAtiva);
        reinicia();
    }
}

// Confirming the lots gives the weighing back to the scale: what the panel
// showed before is no weighing of this box.
TEST_F(LotesAbateTest, ConfirmingTheLotsWaitsForANewConfirmableReading)
{
    auto &w = comLotes();
    w.BitBtn3->setEnabled(true); // the panel's last reading was confirmable
    digita("1", "10");
    tecla(Qt::Key_F5);
    ASSERT_TRUE(w.pesagem().pesagemAtiva);
    EXPECT_FALSE(w.BitBtn3->isEnabled());

    devices::SaidaLeitura leitura;
    leitura.leu = true;
    leitura.confirmacao = devices::Confirmacao::Liga;
    Q_EMIT w.pesagem().leituraAplicada(leitura);
    EXPECT_TRUE(w.BitBtn3->isEnabled());
}

TEST_F(LotesAbateTest, EnteringTheListRepeatsTheLastBoxsLots)
{
    auto &w = comLotes(false);
    // The product entry ends on the lot number.
    w.dbeNumeroLote->setFocus();
    EXPECT_EQ(linhas(), (std::vector<std::pair<qint64, qint64>>{{1, 1}, {2, 2}}));
    EXPECT_EQ(w.AdrockSpinEdit1->value(), 4) << "3 + 1 pieces of the last box";
    EXPECT_FALSE(w.BitBtn3->isEnabled()) << "no weighing while the list is open";
    tecla(Qt::Key_F3);
    EXPECT_EQ(w.focusWidget(), w.dbeQuantidadePecas);
    EXPECT_EQ(w.lotes().Q_LoteAbate.RecordCount(), 2) << "F3 prepares the list again: nothing to add";
    tecla(Qt::Key_F5);
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_TRUE(w.pesagem().pesagemAtiva);
    EXPECT_EQ(w.AdrockSpinEdit1->value(), 4);
}

TEST_F(LotesAbateTest, ListedBoxShowsItsLots)
{
    auto &w = comLotes(false);
    // The terminal's last boxes, newest first: box 9 listed lots 1 and 2.
    // (The product entry has already listed this order's boxes.)
    w.taras().Q_Resumo.Close();
    w.taras().Q_Resumo.SQL.setText("SELECT ID_LOTE_ENTRADA FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA IN (8, 9)"
                                   " ORDER BY ID_LOTE_ENTRADA DESC");
    w.taras().Q_Resumo.Open();
    ASSERT_EQ(w.lotes().Q_ResumoLote.RecordCount(), 2);
    EXPECT_EQ(w.lotes().Q_ResumoLote.FieldByName("SEQUENCIA").AsInteger(), 2) << "newest row first";
    EXPECT_EQ(w.lotes().Q_ResumoLote.FieldByName("QUANTIDADE_PECA").AsInteger(), 1);
    w.taras().Q_Resumo.Next();
    EXPECT_TRUE(w.lotes().Q_ResumoLote.IsEmpty()) << "box 8 listed none";
}

TEST_F(LotesAbateTest, ConfirmingAnEmptyListIsRefused)
{
    auto &w = comLotes();
    w.dbeNumeroLote->setFocus();
    tecla(Qt::Key_F5);
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, "É necessário Informar Lote Abate e a Quantidade de Peças!");
    EXPECT_FALSE(w.pesagem().pesagemAtiva);
    EXPECT_TRUE(w.b_confirmaLote->isEnabled());
}

TEST_F(LotesAbateTest, PanelFollowsTheOrderTheLineAndTheDestination)
{
    struct Caso {
        const char *nome;
        const char *codigo;
        int flagLinha;
        int testeira;
        bool semPedido;
        bool visivel;
    };
    const Caso casos[] = {
        {"order without slaughter lots", "101", 0, 1, false, false},
        {"order with them", "113", 0, 0, false, true},
        {"line asks the destination: it prints them", "113", 1, 1, false, true},
        {"line asks the destination: it does not", "113", 1, 0, false, false},
        {"no sales order: the domestic market", "113", 1, 1, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        reinicia();
        ambiente.setServerNow(
            um("SELECT DATA_PROGRAMACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 1").asFloat() + 10.5 / 24);
        exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO SET LOTE_ABATE_ETIQUETA_OP_DESTINO = :F WHERE ID_LINHA_PRODUCAO = 1",
             {{"F", engine::Value::integer(c.flagLinha)}});
        // Sales order 2 goes to destination 1, the domestic market.
        exec("UPDATE ORVEK_PEC.DESTINO_ABATE SET LOTE_ABATE_TESTEIRA = :T WHERE ID_DESTINO_ABATE = 1",
             {{"T", engine::Value::integer(c.testeira)}});
        if (c.semPedido)
            exec("UPDATE ORVEK_PCP.TABELA_PCP SET ID_ORDEM_VENDA = NULL WHERE ID_TABELA_PCP = 11");
        auto &w = produzindo(c.codigo);
        w.AtualizaPainelLoteAbate();
        EXPECT_EQ(!w.pnlLoteAbate->isHidden(), c.visivel);
        EXPECT_EQ(!w.pnlResumoLote->isHidden(), c.visivel);
        // Line 1 lets the operator type the pieces when the list does not.
        EXPECT_EQ(w.AdrockSpinEdit1->isReadOnly(), c.visivel);
    }
}

} // namespace
