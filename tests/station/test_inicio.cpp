// The station window's start-up, its failures, and what closing it leaves.

#include "tests/station/estacao_fixture.h"

#include "tests/devices/pty.h"

#include "devices/filtro_pacotes.h"
#include "devices/porta_serial.h"
#include "dialogs/mensagens.h"
#include "labels/etiqueta.h"
#include "station/core/requisicao.h"
#include "tests/station/operador_gravado.h"
#include "labels/servico_etiquetas.h"
#include "session/separadores.h"
#include "station/componentes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

namespace {

using estacaotest::EstacaoTest;

// Opens the station on the login's own line and checks the idle state that start-up leaves: no
// message, the line, company and movement species read from the demo data, and only F1 enabled.
TEST_F(EstacaoTest, StartsIdleOnTheLoginsLine)
{
    auto &w = abreEstacao();

    // The streamed text is built only when the expectation fails, so front() is read only when
    // there is at least one message.
    EXPECT_TRUE(modal.messages.empty()) << modal.texts().front().toStdString();
    EXPECT_EQ(w.DBLookupComboBox2->Text(), "DESOSSA SUINOS");
    EXPECT_EQ(w.Label15->text(), "Desossa");
    EXPECT_EQ(w.estacao().Origem, "P");
    EXPECT_EQ(w.Label14->text(), "ORVEK");
    EXPECT_EQ(w.estacao().Operacao, "PR");
    EXPECT_EQ(w.estacao().nomeTerminal, "ESTACAO01");
    // Movement types of company 1 and their species.
    EXPECT_EQ(w.estacao().tipo_movimento, 10);
    EXPECT_EQ(w.estacao().v_especieMovimento, "PRO");
    EXPECT_EQ(w.estacao().v_especieReprocessamento, "REP");
    EXPECT_EQ(w.estacao().v_especieReclassificacao, "RCL");
    // Idle: only F1 starts work.
    EXPECT_TRUE(w.B_Producao->isEnabled());
    EXPECT_FALSE(w.Edit2->isEnabled());
    EXPECT_FALSE(w.AdrockSpinEdit1->isEnabled());
    EXPECT_FALSE(w.SpeedButton1->isEnabled());
    EXPECT_FALSE(w.Checkbox_Data->isEnabled());
    EXPECT_FALSE(w.pesagem().pesagemAtiva);
    // The date edit starts on the server's day: floor drops the time-of-day fraction of the
    // server's date-time, so a server time of day D plus 10.5/24 shows day D.
    EXPECT_EQ(w.AdrockDateTimeEdit1->date(), db::toQDateTime(std::floor(session::DataHoraServidor())).date());
    // ORVEK may reverse any label; second copies and the last label are offered.
    EXPECT_TRUE(w.B_Estorno->isEnabled());
    EXPECT_TRUE(w.b_EstornaUltimaEtiqueta->isEnabled());
    EXPECT_TRUE(w.B_SegundaVia->isEnabled());
    // The demo's six scale items: the TCP scale first, the chooser open to all.
    EXPECT_EQ(w.pesagem().qryBalanca.RecordCount(), 6);
    EXPECT_EQ(w.cmbBalanca->KeyValue().asInteger(), 1);
    EXPECT_TRUE(w.cmbBalanca->isVisible());
    EXPECT_TRUE(w.cmbBalanca->isEnabled());
    EXPECT_EQ(w.pesagem().parametroPeriferico.balancaComunicacao, "I");
    EXPECT_EQ(w.ComDataPacketBalanca->StartString(), QString(QChar(2)));
    EXPECT_EQ(w.ComDataPacketBalanca->StopString(), QString(QChar(13)));
    EXPECT_TRUE(w.pesagem().parametrizado);
    // The weight-file switch only appears when ARQUIVO_BALANCA is set; the demo leaves it empty.
    EXPECT_FALSE(w.b_Liga->isVisible()) << "no weight file configured";
    // Company 1 controls stops; line 1 has no stages and reads no order labels.
    EXPECT_TRUE(w.pnlParar->isVisible());
    EXPECT_EQ(w.F_ControleParadaProducao->vIdLinhaProducaoAtiva, 1);
    EXPECT_FALSE(w.pnlProcesso->isVisible());
    EXPECT_FALSE(w.pnlEtiqueta->isVisible());
    EXPECT_TRUE(w.B_SaldoProducao->isVisible());
    EXPECT_EQ(w.lblConfirmaPesagem->text(), "Pesagem\nRealizada");
    EXPECT_FALSE(w.pnlEtiquetaExpedida->isVisible());
}

// The panels depend on the line: a line with stages shows the process panels and hides the
// production balance, and a line that reads order labels shows the label panel.
TEST_F(EstacaoTest, LinesShapeTheirPanels)
{
    // Line 2 works in stages: process choice and products of the process.
    auto &w = abreEstacao(2);
    EXPECT_TRUE(w.pnlProcesso->isVisible());
    EXPECT_TRUE(w.pnlProdutosProcessos->isVisible());
    EXPECT_FALSE(w.B_SaldoProducao->isVisible());
    EXPECT_EQ(w.cmbProcessoDetalhe->Text(), "CORTE DO PERNIL");
    EXPECT_EQ(w.cmbItens->currentIndex(), 1) << "ESTACAO01 has products of its own: \"Minha Estação\"";

    // The login's line changes: the station follows it (line 7 reads order labels).
    l->DBLookupComboBox2->setKeyValue(engine::Value::integer(7));
    EXPECT_FALSE(w.pnlProcesso->isVisible());
    EXPECT_TRUE(w.pnlEtiqueta->isVisible());
}

// Each case breaks one start-up parameter and expects one error message, with the window still
// open and start-up cut short at the step that failed.
TEST_F(EstacaoTest, StartUpStopsWithItsErrors)
{
    struct Caso {
        const char *nome;
        std::vector<std::string> preparo;
        const char *mensagem;
        bool ate13; // the steps up to the factory code ran
    };
    const Caso casos[] = {
        {"no production movement type",
         {"UPDATE ORVEK_PCP.PARAMETROS SET PRODUCAO = NULL"},
         "É necessário configurar a especie de movimentação da produção nos Parâmetros de Produção!",
         false},
        {"no parameters at all",
         {"DELETE FROM ORVEK_PCP.PARAMETROS"},
         "É necessário configurar a especie de movimentação da produção nos Parâmetros de Produção!",
         false},
        {"no factory code while the company prints it",
         {"UPDATE ORVEK_PCP.PARAMETRO_NUMERO_ETIQUETA SET IMPRIME_EMPRESA = 1",
          "UPDATE ORVEK_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = NULL WHERE ID_LINHA_PRODUCAO = 1"},
         "É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!",
         true},
    };
    // reinicia restores the data before each case, so rows changed or deleted by one case do not
    // reach the next.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        reinicia();
        for (const std::string &sql : c.preparo)
            exec(sql);
        auto &w = abreEstacao();

        ASSERT_EQ(modal.messages.size(), 1u);
        EXPECT_EQ(modal.last().text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(modal.last().icon, dialogs::Icon::Error);
        EXPECT_TRUE(w.isVisible()) << "the window stays open";
        // The factory-code case fails after the scale query is opened and the line label is
        // filled; the two parameter cases fail before either.
        EXPECT_EQ(w.pesagem().qryBalanca.Active(), c.ate13) << "scales are step 8";
        EXPECT_EQ(w.Label15->text().isEmpty(), !c.ate13);
        // The terminal name stays empty in every case, because each failure stops start-up before
        // the terminal is named.
        EXPECT_TRUE(w.estacao().nomeTerminal.isEmpty()) << "step 16 never ran";
    }
}

// A workstation with no scale items gets a warning at start-up, and production stays off because
// B_Producao is disabled.
TEST_F(EstacaoTest, WorkstationWithoutScalesCannotStartProduction)
{
    estacao("SEMBALANCA");
    auto &w = abreEstacao();

    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text,
              QString::fromUtf8("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
    EXPECT_EQ(modal.last().icon, dialogs::Icon::Warning);
    EXPECT_FALSE(w.B_Producao->isEnabled());

    // BitBtn3 is enabled by hand first, so the final check shows that the F1 press leaves it
    // disabled.
    w.BitBtn3->setEnabled(true);
    tecla(Qt::Key_F1);
    EXPECT_FALSE(w.Edit2->isEnabled()) << "F1 does nothing on a disabled button";
    EXPECT_FALSE(w.pesagem().pesagemAtiva);
    EXPECT_FALSE(w.BitBtn3->isEnabled());
}

TEST_F(EstacaoTest, AMissingReaderIsItsWarningAndTheStationGoesOn)
{
    // The workstation's serial reader names a port the machine does not have.
    exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = 'S', PORTA_LEITOR = 'COM7'");
    const QString aviso = QString::fromUtf8("Leitor Serial parametrizado \"COM7\" não existe ou está indisponível.");
    // ASSERT_EQ inside the lambda returns only from the lambda on failure, so the other checks in
    // the calling scope still run.
    const auto confere = [&] {
        ASSERT_EQ(modal.messages.size(), 1u);
        EXPECT_EQ(modal.last().kind, dialogs::MessageKind::MessageBox);
        EXPECT_EQ(modal.last().title, QString::fromUtf8(".:: Advertência ::."));
        EXPECT_EQ(modal.last().text, aviso);
        EXPECT_EQ(modal.last().icon, dialogs::Icon::Warning);
        EXPECT_EQ(modal.last().buttons, dialogs::Buttons(dialogs::Button::Ok));
    };

    auto &w = abreEstacao();
    {
        SCOPED_TRACE("start-up");
        confere();
        EXPECT_TRUE(w.pesagem().parametrizado) << "the rest of the scale step ran";
        EXPECT_EQ(w.estacao().nomeTerminal, "ESTACAO01") << "and the start-up after it";
        EXPECT_TRUE(w.B_Producao->isEnabled());
    }

    // Clearing the messages isolates F1: F1 raises the same reader warning again, and confere
    // expects exactly one message.
    modal.clear();
    tecla(Qt::Key_F1);
    {
        SCOPED_TRACE("F1");
        confere();
        EXPECT_TRUE(w.pesagem().pesagemAtiva) << "production starts without the reader";
        EXPECT_TRUE(w.Edit2->isEnabled());
        EXPECT_FALSE(w.B_Producao->isEnabled());
    }
}

// Each case changes the workstation's scale items or its serial-port flag. The chooser stays
// visible in every case and is enabled only with several items; parametrizado, which drives the
// switch, is false only with no serial port.
TEST_F(EstacaoTest, ScaleChooserAndSwitchFollowTheWorkstation)
{
    struct Caso {
        const char *nome;
        std::vector<std::string> preparo;
        bool seletorHabilitado;
        bool parametrizado;
    };
    const Caso casos[] = {
        {"several scales", {}, true, true},
        {"one scale",
         {"DELETE FROM ORVEK_PCP.PARAMETRO_BALANCA_ITEM WHERE ID_PARAMETRO_BALANCA_ITEM <> 1"},
         false,
         true},
        // Still shown at start-up: the chooser is set before the settings are read.
        {"no serial port",
         {"UPDATE ORVEK_PCP.PARAMETRO_BALANCA SET TERMINAL_SEM_PORTA_SERIAL = 1",
          "DELETE FROM ORVEK_PCP.PARAMETRO_BALANCA_ITEM WHERE ID_PARAMETRO_BALANCA_ITEM <> 1"},
         false,
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        reinicia();
        for (const std::string &sql : c.preparo)
            exec(sql);
        // A weight file is set in every case, so the b_Liga switch is visible exactly when the
        // scale settings were read (parametrizado).
        exec("UPDATE ORVEK.CONFIG_ORVEK SET ARQUIVO_BALANCA = 'peso.txt'");
        auto &w = abreEstacao();
        EXPECT_TRUE(w.cmbBalanca->isVisible());
        EXPECT_EQ(w.cmbBalanca->isEnabled(), c.seletorHabilitado);
        EXPECT_EQ(w.pesagem().parametrizado, c.parametrizado);
        EXPECT_EQ(w.b_Liga->isVisible(), c.parametrizado) << "the switch of a weight file";
    }
}

TEST_F(EstacaoTest, StopButtonFollowsItsParameter)
{
    // Only the value 1 shows the stop panel; 0 and NULL both hide it.
    const std::pair<const char *, bool> casos[] = {{"1", true}, {"0", false}, {"NULL", false}};
    for (const auto &[valor, visivel] : casos) {
        SCOPED_TRACE(valor);
        reinicia();
        exec(std::string("UPDATE ORVEK_PCP.PARAMETROS SET UTILIZA_CONTROLE_PARADAS = ") + valor);
        auto &w = abreEstacao();
        EXPECT_EQ(w.pnlParar->isVisible(), visivel);
        // F12 stops the line only through the visible button.
        EXPECT_EQ(station::core::AcaoDaTecla(Qt::Key_F12, Qt::NoModifier, w.SituacaoAtual()) ==
                      station::core::AcaoTecla::Parar,
                  visivel);
    }
}

// The separators are set to ';' and '_' before opening. While the station exists, 1234.5 with 3
// decimals formats as "1,234.500". Once it is destroyed the result is "1.234,500", not the
// separators set before it opened.
TEST_F(EstacaoTest, NumbersUseAPointWhileTheStationExists)
{
    session::DefineSeparadores(QLatin1Char(';'), QLatin1Char('_'));
    abreEstacao();
    EXPECT_EQ(session::SeparadorDecimal(), QLatin1Char('.'));
    EXPECT_EQ(session::SeparadorMilhar(), QLatin1Char(','));
    EXPECT_EQ(session::FormataNumero(1234.5, 3, true), "1,234.500");

    e.reset();
    EXPECT_EQ(session::SeparadorDecimal(), QLatin1Char(','));
    EXPECT_EQ(session::SeparadorMilhar(), QLatin1Char('.'));
    EXPECT_EQ(session::FormataNumero(1234.5, 3, true), "1.234,500");
}

// The window is built by hand rather than with abreEstacao, so the database can be closed between
// construction and show and the show step's queries fail.
TEST_F(EstacaoTest, ErrorsInTheShowStepReachTheHandlerAndLeaveTheWindow)
{
    capturaErros();
    abreLogin();
    e = std::make_unique<station::TF_ImpressaoEtiquetas>(*l, *servico, memoria);
    dm->Database1.close(); // the server is gone

    e->show();
    testsupport::processEvents();

    // The failure reaches the captured handler as exactly one error, and the window stays visible.
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_TRUE(e->isVisible());
}

TEST_F(EstacaoTest, ClosingClosesTheReaderWhicheverWayItCloses)
{
    // socat provides the pseudo-terminal pair that stands in for a serial reader line; without it
    // the test is skipped.
    if (!devtest::temSocat())
        GTEST_SKIP() << "socat is needed for a serial line";
    devtest::ParPty pty(pasta.path(), QStringLiteral("leitor"));
    ASSERT_TRUE(pty.pronto());
    exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = 'S', PORTA_LEITOR = :P",
         {{"P", engine::Value::text(pty.a.toStdString())}});

    struct Caso {
        const char *nome;
        std::function<void(station::TF_ImpressaoEtiquetas &)> fecha;
    };
    const Caso casos[] = {
        {"Esc", [this](station::TF_ImpressaoEtiquetas &) { tecla(Qt::Key_Escape); }},
        {"the Sair button", [](station::TF_ImpressaoEtiquetas &w) { w.B_Sair->click(); }},
        {"the window manager", [](station::TF_ImpressaoEtiquetas &w) { w.close(); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto &w = abreEstacao();
        ASSERT_TRUE(w.ComPortLeitor->isOpen()) << "reader 1 opens with the window";
        // The weighing is marked active by hand, so each way of closing must be seen to end it.
        w.pesagem().pesagemAtiva = true;

        c.fecha(w);

        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_FALSE(w.pesagem().pesagemAtiva);
        EXPECT_FALSE(w.ComPortLeitor->isOpen());
        // The station is destroyed before the login because it was built on a reference to the
        // login window; each case then opens a fresh pair.
        e.reset();
        l.reset();
    }
}

} // namespace

// A request queued on the label worker, rather than on the window, must still show its message
// through the open station and stop reaching it once the station is gone.
TEST_F(EstacaoTest, LabelWorkerMessagesAreTheStationsWhileItIsOpen)
{
    abreEstacao();
    ASSERT_TRUE(servico->TemTratadorMensagens());
    modal.clear();

    // A box of zero net weight, from any producer of the module: the worker
    // breaks its lines with CR; the window shows them as lines.
    station::core::PedidoCaixaItem pedido;
    // Gross 0.8 minus tare 0.8 gives a net weight of 0, which the worker refuses; imprime is
    // false, so nothing goes to a printer.
    pedido.idItemTabelaPcp = 1;
    pedido.pesoBruto = 0.8;
    pedido.tara = 0.8;
    pedido.imprime = false;
    estacaotest::OperadorGravado operador;
    const quint64 id = servico->Enfileira(station::core::RequisicaoDoItem(operador, pedido));
    // Events are processed while waiting, up to 30 s, until no request is pending, so the worker's
    // message can reach the station's modal handler.
    ASSERT_TRUE(esperaEventos([&] { return servico->Pendentes() == 0; }, 30000));
    ASSERT_NE(id, 0u);
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().kind, dialogs::MessageKind::MensagemPadrao);
    // The worker's CR-separated lines arrive as one message with a newline between them, shown in
    // large type with the error sound.
    EXPECT_EQ(modal.last().text, QString::fromUtf8("Peso inválido!\nPeso 0(zerado)!"));
    EXPECT_EQ(modal.last().fontSize, 30);
    EXPECT_TRUE(modal.last().errorSound);

    e.reset();
    EXPECT_FALSE(servico->TemTratadorMensagens()) << "no message may reach a closed station";
}
