// The station's modes driven from the keyboard: F1, the enabling rule, the
// reversal rights, the print date and the switches, as the operator meets them.

#include "tests/station/estacao_fixture.h"

#include "devices/filtro_pacotes.h"
#include "devices/porta_serial.h"
#include "station/componentes.h"
#include "station/core/regras.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>
#include <vector>

namespace {

using estacaotest::EstacaoTest;

// The keys that reach a control: the form takes the keys it consumes before
// any control sees them.
class TeclasRecebidas : public QObject {
public:
    explicit TeclasRecebidas(QWidget *controle) { controle->installEventFilter(this); }
    std::vector<int> teclas;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            teclas.push_back(static_cast<QKeyEvent *>(e)->key());
        return false;
    }
};

TEST_F(EstacaoTest, F1StartsProduction)
{
    auto &w = abreEstacao();
    w.BitBtn3->setEnabled(true);

    tecla(Qt::Key_F1);

    EXPECT_EQ(w.estacao().Operacao, "PR");
    EXPECT_TRUE(w.estacao().producao);
    EXPECT_TRUE(w.pesagem().pesagemAtiva);
    EXPECT_TRUE(w.pesagem().Leitor().Nova_Pesagem);
    EXPECT_TRUE(w.Edit2->isEnabled());
    EXPECT_FALSE(w.Edit2->isReadOnly());
    EXPECT_EQ(w.focusWidget(), w.Edit2);
    EXPECT_TRUE(w.SpeedButton1->isEnabled());
    EXPECT_TRUE(w.AdrockSpinEdit1->isEnabled()) << "line 1 asks for the pieces";
    EXPECT_FALSE(w.B_Producao->isEnabled());
    EXPECT_TRUE(w.edtEtiqueta->isEnabled());
    EXPECT_TRUE(w.b_Liga->StateOn()) << "without automatic weighing the scale is switched on";
    // The settings of the chosen scale item were reloaded.
    EXPECT_EQ(w.pesagem().parametroPeriferico.id_parametro_balanca_item.toInt(), 1);
    // Whatever happened, the confirm button waits for a weight and frames flow again.
    EXPECT_FALSE(w.BitBtn3->isEnabled());
    EXPECT_FALSE(w.pesagem().Captura().Pausada());
    EXPECT_TRUE(modal.messages.empty());
}

TEST_F(EstacaoTest, F1OnADisabledButtonOnlyDisablesTheConfirmButton)
{
    auto &w = abreEstacao();
    tecla(Qt::Key_F1);
    w.Edit2->setText("101");
    w.BitBtn3->setEnabled(true);
    w.pesagem().Captura().setPausada(true);
    const bool pesagem = w.pesagem().pesagemAtiva;
    w.pesagem().pesagemAtiva = !pesagem;

    tecla(Qt::Key_F1);

    EXPECT_FALSE(w.B_Producao->isEnabled());
    EXPECT_EQ(w.pesagem().pesagemAtiva, !pesagem) << "nothing else changed";
    EXPECT_EQ(w.Edit2->text(), "101");
    EXPECT_FALSE(w.BitBtn3->isEnabled());
    EXPECT_FALSE(w.pesagem().Captura().Pausada()) << "the scale is read again";
}

TEST_F(EstacaoTest, AnErrorInF1ReachesTheHandlerAfterItsClosingSteps)
{
    capturaErros();
    auto &w = abreEstacao();
    w.BitBtn3->setEnabled(true);
    dm->Database1.close(); // the server is gone: the scale settings cannot be read

    tecla(Qt::Key_F1);

    ASSERT_EQ(erros.size(), 1u);
    EXPECT_FALSE(w.BitBtn3->isEnabled());
    EXPECT_FALSE(w.pesagem().Captura().Pausada());
    EXPECT_TRUE(w.isVisible()) << "the window stays usable";
}

TEST_F(EstacaoTest, F2FocusesTheProductAndIsConsumed)
{
    // The piece count takes the focus only behind a product (in its order, on the demo's day).
    ambiente.setServerNow(um("SELECT DATA_PROGRAMACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 1").asFloat() +
                          10.5 / 24);
    auto &w = abreEstacao();
    tecla(Qt::Key_F1);
    w.Edit2->setText(QStringLiteral("101"));
    w.AdrockSpinEdit1->setFocus();
    ASSERT_EQ(w.focusWidget(), w.AdrockSpinEdit1);

    TeclasRecebidas pecas(w.AdrockSpinEdit1);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(w.AdrockSpinEdit1, &f2);

    EXPECT_EQ(w.focusWidget(), w.Edit2);
    EXPECT_TRUE(pecas.teclas.empty()) << "the piece count never saw F2";
    QKeyEvent digito(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(w.AdrockSpinEdit1, &digito);
    EXPECT_EQ(pecas.teclas, std::vector<int>{Qt::Key_5}) << "a key the form does not take reaches it";
}

TEST_F(EstacaoTest, KeysWhileAModalWindowIsOpenLeaveTheStationAlone)
{
    auto &w = abreEstacao();
    // A message over the station, its button focused, as a real one is shown.
    QDialog mensagem(&w);
    mensagem.setWindowModality(Qt::ApplicationModal);
    auto *ok = new QPushButton(QStringLiteral("OK"), &mensagem);
    mensagem.show();
    ok->setFocus();
    testsupport::processEvents();

    // Keys typed into the message, and a key that reaches the station anyway.
    testsupport::pressKey(ok, Qt::Key_F1);
    testsupport::pressKey(ok, Qt::Key_F2);
    tecla(Qt::Key_F1);
    tecla(Qt::Key_Escape);

    EXPECT_TRUE(w.B_Producao->isEnabled()) << "production did not start";
    EXPECT_FALSE(w.Edit2->isEnabled());
    EXPECT_TRUE(w.isVisible()) << "and the station did not close";
    mensagem.close();

    tecla(Qt::Key_F1);
    EXPECT_FALSE(w.B_Producao->isEnabled()) << "with the message gone, F1 works";
}

TEST_F(EstacaoTest, ReversalButtonsFollowTheUsersRight)
{
    struct Caso {
        const char *direito; // NULL: no row
        bool estorno;
        bool ultima;
    };
    const Caso casos[] = {{"T", true, true}, {"U", false, true}, {"X", false, false}, {nullptr, false, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.direito ? c.direito : "no row");
        reinicia();
        if (c.direito)
            exec("UPDATE ORVEK_PCP.PARAMETRO_USUARIO_ESTORNO SET TIPO_PERMISSAO_ESTORNO = :T WHERE USUARIO = 'ORVEK'",
                 {{"T", engine::Value::text(c.direito)}});
        else
            exec("DELETE FROM ORVEK_PCP.PARAMETRO_USUARIO_ESTORNO WHERE USUARIO = 'ORVEK'");
        auto &w = abreEstacao();
        EXPECT_EQ(w.B_Estorno->isEnabled(), c.estorno) << "at start-up";
        EXPECT_EQ(w.b_EstornaUltimaEtiqueta->isEnabled(), c.ultima);

        tecla(Qt::Key_F1);
        EXPECT_EQ(w.B_Estorno->isEnabled(), c.estorno) << "after F1";
        EXPECT_EQ(w.b_EstornaUltimaEtiqueta->isEnabled(), c.ultima);
        // Alt+F11 follows its button.
        EXPECT_EQ(station::core::AcaoDaTecla(Qt::Key_F11, Qt::AltModifier, w.SituacaoAtual()) ==
                      station::core::AcaoTecla::EstornaUltima,
                  c.ultima);
    }
}

TEST_F(EstacaoTest, EnablingRuleBothWays)
{
    // Line 4 (offal): no piece count typed, no confirm button outside production.
    auto &w = abreEstacao(4);
    tecla(Qt::Key_F1);
    w.Edit2->setText("109");
    w.estacao().setDescricaoProduto("FIGADO");
    w.Checkbox_Data->setEnabled(true);
    w.Checkbox_Data->setChecked(true);
    w.LedConfirma->setStateOn(true);
    w.BitBtn3->setEnabled(true);

    w.Habilita_Desabilita_Botoes(false);

    EXPECT_TRUE(w.estacao().AbortaProcesso);
    EXPECT_TRUE(w.Edit2->text().isEmpty());
    EXPECT_TRUE(w.Label5->text().isEmpty());
    EXPECT_FALSE(w.Edit2->isEnabled());
    EXPECT_FALSE(w.SpeedButton1->isEnabled());
    EXPECT_FALSE(w.AdrockSpinEdit1->isEnabled());
    EXPECT_TRUE(w.AdrockDateTimeEdit1->isEnabled()) << "the date follows its check box";
    EXPECT_FALSE(w.BitBtn3->isEnabled()) << "offal confirms only in production";
    EXPECT_FALSE(w.LedConfirma->StateOn());
    EXPECT_FALSE(w.B_Lote->isEnabled());
    EXPECT_FALSE(w.B_Estorno->isEnabled());
    EXPECT_FALSE(w.b_EstornaUltimaEtiqueta->isEnabled());
    EXPECT_TRUE(w.B_Producao->isEnabled());
    EXPECT_FALSE(w.B_UltimaEtiqueta->isEnabled());
    EXPECT_TRUE(w.edtEtiqueta->isEnabled());

    w.Checkbox_Data->setChecked(false);
    w.Habilita_Desabilita_Botoes(true);

    EXPECT_FALSE(w.estacao().AbortaProcesso);
    EXPECT_FALSE(w.AdrockDateTimeEdit1->isEnabled());
    EXPECT_TRUE(w.Edit2->isEnabled());
    EXPECT_TRUE(w.SpeedButton1->isEnabled());
    EXPECT_FALSE(w.AdrockSpinEdit1->isEnabled()) << "line 4 does not ask for the pieces";
    EXPECT_TRUE(w.BitBtn3->isEnabled());
    EXPECT_TRUE(w.B_Lote->isEnabled());
    EXPECT_TRUE(w.B_Estorno->isEnabled());
    EXPECT_TRUE(w.b_EstornaUltimaEtiqueta->isEnabled());
    EXPECT_TRUE(w.B_UltimaEtiqueta->isEnabled());

    // Deboning keeps its confirm button when switched off.
    reinicia();
    auto &d = abreEstacao(1);
    d.BitBtn3->setEnabled(true);
    d.Habilita_Desabilita_Botoes(false);
    EXPECT_TRUE(d.BitBtn3->isEnabled());
}

TEST_F(EstacaoTest, APrintDateAfterTodayIsRefused)
{
    auto &w = abreEstacao();
    const QDate hoje = db::toQDateTime(std::floor(session::DataHoraServidor())).date();

    w.AdrockDateTimeEdit1->setDate(hoje.addDays(-1));
    EXPECT_TRUE(dialogs::guarded(&w, [&] { w.AdrockDateTimeEdit1Exit(); }));
    EXPECT_TRUE(w.pesagem().pesagemAtiva) << "no weight file: weighing goes on";
    EXPECT_TRUE(modal.messages.empty());

    w.AdrockDateTimeEdit1->setDate(hoje.addDays(1));
    EXPECT_FALSE(w.pesagem().pesagemAtiva) << "a weight read before the change is not used";
    EXPECT_FALSE(dialogs::guarded(&w, [&] { w.AdrockDateTimeEdit1Exit(); })) << "the exit is aborted";
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, QString::fromUtf8(" Data Não Pode Ser Maior Que A Atual !"));
    EXPECT_EQ(modal.last().icon, dialogs::Icon::Error);
    EXPECT_EQ(w.AdrockDateTimeEdit1->date(), hoje);
}

TEST_F(EstacaoTest, PrintDateCheckBoxesAndTheirCaptions)
{
    auto &w = abreEstacao();
    // Disabled, the captions change nothing.
    w.lblDataImpressaoClick();
    EXPECT_FALSE(w.Checkbox_Data->isChecked());

    w.Checkbox_Data->setEnabled(true);
    w.lblDataImpressaoClick();
    EXPECT_TRUE(w.Checkbox_Data->isChecked());
    EXPECT_TRUE(w.AdrockDateTimeEdit1->isEnabled());
    EXPECT_TRUE(w.cbDataFixa->isEnabled());
    w.lblFixarClick();
    EXPECT_TRUE(w.cbDataFixa->isChecked());

    w.lblDataImpressaoClick();
    EXPECT_FALSE(w.AdrockDateTimeEdit1->isEnabled());
    EXPECT_FALSE(w.cbDataFixa->isEnabled());
}

TEST_F(EstacaoTest, MultipleLabelsSwitch)
{
    auto &w = abreEstacao();
    w.CheckBox1->setChecked(true);
    EXPECT_EQ(w.replicar, 1);
    w.CheckBox2->setChecked(true);
    EXPECT_EQ(w.replicar, 1) << "automatic weighing leaves it as it is";
    w.CheckBox1->setChecked(false);
    EXPECT_EQ(w.replicar, 0);
}

TEST_F(EstacaoTest, ArrowsMoveThroughTheSlaughterLots)
{
    auto &w = abreEstacao();
    w.pnlLoteAbate->setVisible(true);
    db::Query &q = w.lotes().Q_LoteAbate;
    q.AddField("SEQUENCIA", db::Type::Integer);
    q.AddField("QUANTIDADE_PECA", db::Type::Integer);
    q.CreateDataSet();
    q.Append();
    q.FieldByName("SEQUENCIA").setAsInteger(1);
    w.dbeNumeroLote->setFocus();

    // Down on the last row with its pieces typed: kept, and a new row follows.
    q.FieldByName("QUANTIDADE_PECA").setAsInteger(0); // no pieces from the order's lots to check
    w.dbeQuantidadePecas->setText("0");
    tecla(Qt::Key_Down);
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(w.focusWidget(), w.dbeNumeroLote);

    // Up with the pieces empty: the new row is dropped first.
    w.dbeQuantidadePecas->clear();
    tecla(Qt::Key_Up);
    EXPECT_EQ(q.State(), db::DataSetState::Browse);
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.RecNo(), 1);

    // Right and Left between the two fields.
    tecla(Qt::Key_Right);
    EXPECT_EQ(w.focusWidget(), w.dbeQuantidadePecas);
    tecla(Qt::Key_Left);
    EXPECT_EQ(w.focusWidget(), w.dbeNumeroLote);

    // F12 never stops the line from them: the stop button is there, yet the
    // form leaves the key to the field; from the product edit it takes it.
    w.pnlParar->setVisible(true);
    TeclasRecebidas lote(w.dbeNumeroLote);
    tecla(Qt::Key_F12);
    EXPECT_EQ(lote.teclas, std::vector<int>{Qt::Key_F12});
    EXPECT_NE(station::core::AcaoDaTecla(Qt::Key_F12, Qt::NoModifier, w.SituacaoAtual()),
              station::core::AcaoTecla::Parar);
    w.Edit2->setEnabled(true);
    w.Edit2->setFocus();
    TeclasRecebidas produto(w.Edit2);
    tecla(Qt::Key_F12);
    EXPECT_TRUE(produto.teclas.empty()) << "the form took F12 to stop the line";
}

} // namespace
