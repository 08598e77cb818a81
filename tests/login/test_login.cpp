// The station login, driven as an operator would: the password typed, Enter
// pressed, every message answered by the script.

#include "tests/login/login_fixture.h"

#include "dialogs/lookup_combo.h"
#include "dialogs/modal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using login::TF_ImpressaoEtiquetasLogin;
using logintest::DemoTest;

// Adds two helpers to the demo fixture: one types the password as an operator would, the other
// reads back the printer port the login writes to the scale parameters.
class LoginTest : public DemoTest {
protected:
    // Types the password and presses Enter in it, as the operator does.
    void entra(TF_ImpressaoEtiquetasLogin &l, const QString &senha)
    {
        // The field is cleared first so it holds only this try's password; insert goes through the
        // field's editing path, unlike setText, which Qt does not validate.
        l.Edit2->clear();
        l.Edit2->insert(senha);
        l.Edit2->setFocus();
        // Enter goes to the password field itself, so the login reacts as it does to a real
        // keypress.
        testsupport::pressKey(l.Edit2, Qt::Key_Return);
    }

    // Row 1 of PARAMETRO_BALANCA is the demo workstation's row (the first test checks
    // id_parametro_balanca is 1), so this is where every try stores the chosen port.
    QString portaGravada()
    {
        return QString::fromStdString(
            um("SELECT PORTA_IMPRESSORA_1 FROM ORVEK_PCP.PARAMETRO_BALANCA WHERE ID_PARAMETRO_BALANCA = 1").asText());
    }
};

// Checks the login right after show: the user comes from the open connection, the lines come from
// the user's permissions, and the port comes from the workstation's parameters.
TEST_F(LoginTest, ShowsTheUserHisLinesAndTheWorkstationPort)
{
    auto l = abreLogin();

    EXPECT_EQ(l->windowTitle(), "Login");
    EXPECT_EQ(l->Edit1->text(), "ORVEK");
    EXPECT_TRUE(l->Edit1->isReadOnly());
    EXPECT_EQ(l->focusWidget(), l->Edit2);
    // ORVEK may label every kind of production: the ten lines of company 1.
    EXPECT_EQ(um("SELECT COUNT(*) FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 0").asInteger(), 5);
    // The five permission kinds counted above give ten lines; the test that clears all five flags
    // gets zero kinds and zero lines.
    EXPECT_EQ(l->Q_Linha.RecordCount(), 10);
    EXPECT_EQ(l->DBLookupComboBox2->count(), 10);
    // The preselected line is line 1, although the list is in name order.
    EXPECT_EQ(l->Q_Linha.FieldByName("ID_LINHA_PRODUCAO").AsInteger(), 1);
    EXPECT_EQ(l->DescricaoLinha(), "DESOSSA SUINOS");
    EXPECT_EQ(l->v_origem, "D");
    EXPECT_FALSE(l->cmbProcessos->isVisible()) << "line 1 has no production stages";
    // The demo workstation prints to a network printer: shown as typed text.
    EXPECT_EQ(l->ComboBox1->itemText(0), "TSPRN");
    // The combo shows the stored name, while PortaImpressora gives the network address that
    // printing uses.
    EXPECT_EQ(l->PortaImpressora(), "127.0.0.1:9100");
    EXPECT_EQ(l->parametroPeriferico.id_parametro_balanca.toInt(), 1);
    EXPECT_TRUE(l->arquivo_balanca.isEmpty());
    // Stays -1 until a login succeeds with production by location on; the good-login test then
    // expects 1.
    EXPECT_EQ(l->ID_Local_Producao, -1);
}

TEST_F(LoginTest, ALineWithStagesOffersItsManualProcesses)
{
    auto l = abreLogin();
    l->DBLookupComboBox2->setKeyValue(engine::Value::integer(2));

    EXPECT_TRUE(l->cmbProcessos->isVisible());
    EXPECT_TRUE(l->lblProcessos->isVisible());
    // Processes 1 and 2 weigh by hand; 3 is automatic and not offered.
    EXPECT_EQ(l->Q_Processo.RecordCount(), 2);
    // The first manual process is preselected.
    EXPECT_EQ(l->cmbProcessos->KeyValue().asInteger(), 1);
    EXPECT_EQ(l->Q_Processo.FieldByName("DESCRICAO_ENTRADA").AsString(), "Manual");

    l->DBLookupComboBox2->setKeyValue(engine::Value::integer(3));
    EXPECT_FALSE(l->cmbProcessos->isVisible());
}

TEST_F(LoginTest, PreselectedLineFallsBackToTheFirstListedLine)
{
    // The preselected line (the first of the user's lines) is inactive: the
    // list stays on its own first line, and the station works with that one.
    exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO SET ATIVA = 0 WHERE ID_LINHA_PRODUCAO = 1");
    auto l = abreLogin();

    EXPECT_EQ(l->Q_Linha.RecordCount(), 9);
    EXPECT_EQ(l->Q_Linha.RecNo(), 1);
    EXPECT_EQ(l->DescricaoLinha(), "DESOSSA - CODIGO DE BARRAS");
    EXPECT_EQ(l->DBLookupComboBox2->currentIndex(), 0);
    EXPECT_EQ(l->v_origem, "D");
}

// Each case opens a new login after clearing the script, so each counts only its own messages; the
// database is not reset between cases.
TEST_F(LoginTest, WrongCredentialsGiveOneMessageAndStillStoreThePort)
{
    struct Caso {
        const char *nome;
        QString usuario;
        QString senha;
    };
    const Caso casos[] = {
        {"wrong password", "ORVEK", "errada"},
        {"unknown user", "NINGUEM", "orvek"},
        {"empty password", "ORVEK", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        modal.clear();
        auto l = abreLogin();
        l->Edit1->setText(c.usuario);
        // Choosing LPT2 before a failing try shows that the port is written before the credentials
        // are judged.
        l->ComboBox1->setCurrentIndex(l->ComboBox1->findText("LPT2"));

        entra(*l, c.senha);

        ASSERT_EQ(modal.messages.size(), 1u);
        EXPECT_EQ(modal.last().text, QString::fromUtf8("Senha e usuário não combinam !"));
        EXPECT_EQ(modal.last().icon, dialogs::Icon::Error);
        EXPECT_TRUE(modal.dialogsRun.empty()) << "no station";
        EXPECT_FALSE(l->conectou);
        EXPECT_TRUE(l->current_user.isEmpty());
        EXPECT_EQ(l->focusWidget(), l->Edit2);
        EXPECT_TRUE(l->isVisible()) << "the login stays for another try";
        EXPECT_EQ(portaGravada(), "LPT2") << "the port is stored on every try";
    }
}

// A port missing from the list is shown as text and written back unchanged; the login does not
// replace it with a listed port.
TEST_F(LoginTest, AStoredPortOutsideTheListIsShownAndWrittenBackUnchanged)
{
    exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = 'LPT4' WHERE ID_PARAMETRO_BALANCA = 1");
    auto l = abreLogin();
    EXPECT_EQ(l->ComboBox1->currentText(), "LPT4");

    entra(*l, "errada");
    EXPECT_EQ(portaGravada(), "LPT4");
}

// With all five flags cleared, the password still connects (conectou is true), and the refusal
// comes after it as a warning.
TEST_F(LoginTest, UserWithoutLinesIsRefusedAfterHisPassword)
{
    exec("UPDATE ORVEK_RH.FUNCIONARIO SET IMPRIMIR_ETIQUETA_DESOSSA = 0, IMPRIMIR_ETIQUETA_MIUDOS = 0, "
         "IMPRIMIR_ETIQUETA_TENDAL = 0, IMPRIMIR_ETIQUETA_EMBUTIDOS = 0, IMPRIMIR_ETIQ_INDUSTRIALIZADO = 0 "
         "WHERE USERNAME = 'ORVEK'");
    auto l = abreLogin();
    EXPECT_EQ(um("SELECT COUNT(*) FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 0").asInteger(), 0);
    EXPECT_EQ(l->Q_Linha.RecordCount(), 0);

    entra(*l, "orvek");

    EXPECT_TRUE(l->conectou);
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, QString::fromUtf8("O Usuário sem permissão para esta operação ! "));
    EXPECT_EQ(modal.last().icon, dialogs::Icon::Warning);
    EXPECT_TRUE(modal.dialogsRun.empty());
    EXPECT_TRUE(l->isVisible());
}

TEST_F(LoginTest, LineWithoutAnActiveOrderIsRefused)
{
    exec("UPDATE ORVEK_PCP.HISTORICO_HORAS_TABELA_PCP SET DATA_FIM = SYSDATE WHERE ID_TABELA_PCP IN "
         "(SELECT ID_TABELA_PCP FROM ORVEK_PCP.TABELA_PCP WHERE ID_LINHA_PRODUCAO = 1)");
    auto l = abreLogin();

    entra(*l, "orvek");

    ASSERT_EQ(modal.messages.size(), 1u);
    const dialogs::Message &m = modal.last();
    // This refusal uses the standard large message (font 27, error sound), not an icon box.
    EXPECT_EQ(m.kind, dialogs::MessageKind::MensagemPadrao);
    EXPECT_EQ(m.text, QString::fromUtf8("Não é possível iniciar a pesagem! \n"
                                        "Não existe Ordem de Produção ativa  para a linha 1 - DESOSSA SUINOS !"));
    EXPECT_EQ(m.fontSize, 27);
    EXPECT_TRUE(m.errorSound);
    EXPECT_TRUE(modal.dialogsRun.empty());
    EXPECT_TRUE(l->isVisible());
}

// With production by location on and no location rows for ORVEK, the flag is already set when the
// login shows; on Enter the station is freed without showing and the login closes instead of
// waiting for another try.
TEST_F(LoginTest, CompanyWorkingByLocationRefusesAUserWithoutOne)
{
    exec("UPDATE ORVEK_PCP.PARAMETROS SET PRODUCAO_POR_LOCAL = 1 WHERE CODIGO_EMPRESA = 1");
    exec("DELETE FROM ORVEK_PCP.LOCAL_PRODUCAO_USUARIO WHERE USUARIO = 'ORVEK'");
    auto l = abreLogin();
    EXPECT_TRUE(l->UsandoLocalProducao);

    entra(*l, "orvek");

    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, QString::fromUtf8("Nenhhum \"Local de Produção\" cadastrado para o usuário ORVEK.\n"
                                                   " Informe o Local de Produção nos Parâmetros para continuar !"));
    EXPECT_EQ(modal.last().icon, dialogs::Icon::Error);
    EXPECT_TRUE(modal.dialogsRun.empty()) << "the station is freed unseen";
    EXPECT_EQ(l->F_ImpressaoEtiquetas(), nullptr);
    EXPECT_FALSE(l->isVisible()) << "the login closes";
}

TEST_F(LoginTest, GoodLoginOpensTheStationOnTheChosenLine)
{
    exec("UPDATE ORVEK_PCP.PARAMETROS SET PRODUCAO_POR_LOCAL = 1 WHERE CODIGO_EMPRESA = 1");
    auto l = abreLogin();
    l->DBLookupComboBox2->setKeyValue(engine::Value::integer(3));
    // Set by the handler, so that after Enter the test knows the handler ran on a real station.
    QDialog *vista = nullptr;
    modal.onDialog<station::TF_ImpressaoEtiquetas>([&](station::TF_ImpressaoEtiquetas &e) {
        vista = &e;
        EXPECT_EQ(l->F_ImpressaoEtiquetas(), &e);
        EXPECT_EQ(e.parent(), l.get()) << "owned by the login";
        EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Saída da Produção"));
        EXPECT_EQ(e.Label15->text(), "Embutidos");
        EXPECT_EQ(e.estacao().Origem, "E");
        EXPECT_EQ(e.DBLookupComboBox2->Text(), "EMBUTIDOS");
        e.close();
    });

    // The password is typed with capitals; the field turns them into lower case.
    entra(*l, "ORVEK");

    // The streamed text is evaluated only if the expectation fails, so front() is reached only
    // when a message exists.
    EXPECT_TRUE(modal.messages.empty()) << modal.texts().front().toStdString();
    ASSERT_EQ(modal.dialogsRun.size(), 1u);
    EXPECT_NE(vista, nullptr);
    EXPECT_TRUE(l->conectou);
    EXPECT_EQ(l->current_user, "ORVEK");
    // codigo_user is ORVEK's database USER_ID, read from ALL_USERS.
    EXPECT_EQ(l->codigo_user, um("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = 'ORVEK'").asInteger());
    EXPECT_EQ(l->ID_Local_Producao, 1);
    EXPECT_EQ(l->Q_DireitosUsuarioEstorno.FieldByName("TIPO_PERMISSAO_ESTORNO").AsString(), "T");
    EXPECT_EQ(l->v_origem, "E");
    // Closing the station frees it and clears the pointer, and the login hides with it.
    EXPECT_EQ(l->F_ImpressaoEtiquetas(), nullptr) << "the station is freed when it closes";
    EXPECT_FALSE(l->isVisible()) << "and the login closes with it";
}

TEST_F(LoginTest, APlantUserStoresThePortThroughTheRoleAndReachesTheStation)
{
    // The ERP session of a plant user: it reads, and writes only with the role
    // that the module's connection enables when it connects.
    db::Connection &c = dm->Database1;
    // The parameters are changed on a closed connection and take effect on open, as in the
    // fixture's SetUp.
    c.close();
    c.setParam(QStringLiteral("USER NAME"), QString::fromLatin1(engine::demo::kOperator));
    c.setParam(QStringLiteral("PASSWORD"), QString::fromLatin1(engine::demo::kOperatorPassword));
    c.open();
    auto l = abreLogin();
    ASSERT_EQ(l->Edit1->text(), "OPERADOR");
    // LPT2 lets the final check see that a write went through the role whose password the fixture
    // put in the file named by ESTACAO_CONFIG.
    l->ComboBox1->setCurrentIndex(l->ComboBox1->findText("LPT2"));
    modal.onDialog<station::TF_ImpressaoEtiquetas>([](station::TF_ImpressaoEtiquetas &e) { e.close(); });

    entra(*l, QString::fromLatin1(engine::demo::kOperatorPassword));

    EXPECT_TRUE(modal.messages.empty()) << modal.texts().front().toStdString();
    EXPECT_EQ(modal.dialogsRun.size(), 1u) << "the station opened";
    EXPECT_EQ(portaGravada(), "LPT2");
}

// Escape in the password field closes the login with no message and no station.
TEST_F(LoginTest, CancelClosesTheLogin)
{
    auto l = abreLogin();
    l->Edit2->setFocus();
    testsupport::pressKey(l->Edit2, Qt::Key_Escape);
    EXPECT_FALSE(l->isVisible());
    EXPECT_TRUE(modal.messages.empty());
}

} // namespace
