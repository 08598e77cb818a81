// The error dialog, the exception translation and the way handlers end.

#include "dialogs/contabilizacao.h"
#include "dialogs/erro.h"
#include "dialogs/guarded.h"

#include "db/error.h"
#include "db/query.h"
#include "env/errors.h"
#include "tests/support/module_session.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scripted_modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <stdexcept>

using namespace dialogs;
using testsupport::ModuleSession;
using testsupport::ScriptedModal;

namespace {

// A sample unique-constraint error, used as raw text to be translated.
const char *kUnica = "ORA-00001: unique constraint (ORVEK_PCP.UK_LOTE_ENTRADA_CAIXA) violated";

// Asks the server's error package to translate a text and returns its MENSAGEM column, so the
// tests compare the dialog with the server's own answer rather than a fixed string.
QString traducaoDoServidor(const QString &texto)
{
    db::Query q;
    q.SQL.Add("select orvek.pkg_erro.mensagem_erro(:1) mensagem from dual");
    q.ParamByName("1").setAsString(texto);
    q.Open();
    return q.FieldByName("MENSAGEM").AsString();
}

// Records one accounting inconsistency for company 1 under the given document.
void registraInconsistencia(ModuleSession &ms, const char *documento)
{
    ms.exec("BEGIN ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, 'CH1', 'NFE', :DOC, "
            "'Conta contábil não informada para o produto'); END;",
            {{"DOC", engine::Value::text(documento)}});
}

int linhasInconsistencia(ModuleSession &ms)
{
    return int(ms.exec("SELECT COUNT(*) FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO").rows.at(0).at(0).asInteger());
}

// The error dialog as the module keeps it: in the services it answers through.
void registra(ScriptedModal &modal, TF_Erro &erro)
{
    // F_Erro finds the dialog through the services' erro pointer.
    modal.entrega(&erro);
    modal.servicos.erro = &erro;
}

} // namespace

TEST(TF_Erro, ShowsTheServersTranslationAndCopiesBothTexts)
{
    ModuleSession ms;
    ScriptedModal modal;
    TF_Erro erro;
    registra(modal, erro);
    EXPECT_EQ(F_Erro(&modal.servicos), &erro);

    // Translate shows a single ErrorDialog with the server's text and keeps the raw text as the
    // technical message.
    erro.Translate(nullptr, std::runtime_error(kUnica));
    const QString traducao = traducaoDoServidor(kUnica);
    ASSERT_FALSE(traducao.isEmpty());
    EXPECT_NE(traducao, kUnica);
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().kind, MessageKind::ErrorDialog);
    EXPECT_EQ(modal.last().text, traducao);
    EXPECT_EQ(modal.last().dialog, &erro);
    EXPECT_EQ(erro.Memo1->toPlainText(), traducao); // never the raw text
    EXPECT_EQ(erro.sMensagemTecnica, kUnica);

    // A second exception replaces the first one's texts everywhere.
    const char *segundo = "ORA-20001: Empresa 77 não cadastrada.";
    erro.Translate(nullptr, std::runtime_error(segundo));
    erro.Copiarinformaestcnicas1Click();
    // The copied text is the shown message under its header, a blank line, then the technical
    // message under its header, ending with a newline.
    const QString esperado = "****** Mensagem Exibida ******\n" + traducaoDoServidor(segundo) +
                             "\n\n****** Mensagem Técnica ******\n" + segundo + "\n";
    EXPECT_EQ(QApplication::clipboard()->text(), esperado);
    EXPECT_EQ(erro.InformacoesTecnicas(), esperado);

    testsupport::grab(&erro, "erro");
}

TEST(TF_Erro, AFailedTranslationShowsNoDialog)
{
    ModuleSession ms;
    ScriptedModal modal;
    TF_Erro erro;
    registra(modal, erro);
    // With the connection closed the translation query fails. Translate throws before any message
    // is recorded, so a dialog only appears once the translation has succeeded.
    ms.connection().close();
    EXPECT_THROW(erro.Translate(nullptr, std::runtime_error(kUnica)), std::exception);
    EXPECT_TRUE(modal.messages.empty());
}

TEST(TF_Erro, AccountingMarkerListsTheInconsistenciesAndClearsThem)
{
    ModuleSession ms;
    ScriptedModal modal;
    TF_Erro erro;
    registra(modal, erro);
    registraInconsistencia(ms, "NF 1001");
    registraInconsistencia(ms, "NF 1002");

    // Kept beside the screenshots, to be looked at.
    const QString pdf = QDir(testsupport::shotsFolder()).filePath("relatorio_inconsistencias.pdf");
    QFile::remove(pdf);
    int linhasNaGrade = -1;
    QString empresa, periodo;
    // Runs when the inconsistency dialog is opened modally. It collects the grid's rows, company
    // and period, prints the report to a PDF file and closes the dialog with B_Sair.
    modal.onDialog<TF_ProcessarContabilizacaoInconsistencia>([&](TF_ProcessarContabilizacaoInconsistencia &f) {
        linhasNaGrade = f.cxGrid1->model()->rowCount();
        empresa = f.sEmpresaContabil;
        periodo = f.sPeriodoContabil;
        testsupport::grab(&f, "inconsistencias");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setOutputFileName(pdf);
        f.ImprimeRelatorio(printer);
        f.B_Sair->click();
    });
    // A message containing the CTB_ONLINE marker takes the accounting branch: it lists the pending
    // inconsistencies, removes them from the table and leaves the technical message empty.
    erro.Translate(nullptr, QStringLiteral("ORA-20010: CTB_ONLINE inconsistências na contabilização"));

    EXPECT_EQ(modal.dialogsRun, std::vector<QString>{"dialogs::TF_ProcessarContabilizacaoInconsistencia"});
    EXPECT_EQ(linhasNaGrade, 2);
    EXPECT_EQ(empresa, QString("FRIGORíFICO MODELO LTDA"));
    EXPECT_EQ(periodo, "15/03/2024 a 15/03/2024");
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_TRUE(modal.messages.empty()) << "the error dialog is not shown in this branch";
    EXPECT_EQ(linhasInconsistencia(ms), 0);
    EXPECT_TRUE(erro.sMensagemTecnica.isEmpty());

    // Nothing pending: nothing to show, and still no error dialog.
    erro.Translate(nullptr, QStringLiteral("CTB_ONLINE"));
    EXPECT_EQ(modal.dialogsRun.size(), 1u);
    EXPECT_TRUE(modal.messages.empty());

    // The marker is case-sensitive.
    erro.Translate(nullptr, QStringLiteral("ctb_online falhou"));
    EXPECT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().kind, MessageKind::ErrorDialog);
}

TEST(Guarded, SilentAbortEndsQuietlyOtherExceptionsReachTheHandler)
{
    ModuleSession ms;
    ScriptedModal modal;
    // With no handler installed, guarded shows a plain error box with the exception text. It
    // returns false when the body throws and true when it ends normally.
    modal.servicos.tratador = {};

    // Before DBSync: a plain error box with the text.
    EXPECT_FALSE(guarded(&modal.servicos, [] { throw std::runtime_error("falhou antes"); }));
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().kind, MessageKind::MessageBox);
    EXPECT_EQ(modal.last().icon, Icon::Error);
    EXPECT_EQ(modal.last().text, "falhou antes");

    TF_Erro erro;
    registra(modal, erro);
    instalaTradutorDeErros(modal.servicos);
    // Abort ends the body without adding any message.
    EXPECT_FALSE(guarded(&modal.servicos, [] { Abort(); }));
    EXPECT_EQ(modal.messages.size(), 1u);
    EXPECT_TRUE(guarded(&modal.servicos, [] {}));

    // A connected handler: the click's exception goes to TF_Erro.Translate.
    QPushButton botao;
    struct Alvo : QObject {
        int chamadas = 0;
        void clique()
        {
            ++chamadas;
            // The slot throws a database error, and connectGuarded routes it through guarded to
            // the installed translator.
            throw db::Error::fromDatabase(1, kUnica);
        }
    } alvo;
    modal.entrega(&alvo);
    connectGuarded(&botao, &QPushButton::clicked, &alvo, &Alvo::clique);
    botao.click();
    EXPECT_EQ(alvo.chamadas, 1);
    ASSERT_EQ(modal.messages.size(), 2u);
    EXPECT_EQ(modal.last().kind, MessageKind::ErrorDialog);
    EXPECT_EQ(modal.last().text, traducaoDoServidor(kUnica));

    // When the translation itself fails the operator still hears of it.
    ms.connection().close();
    guarded(&modal.servicos, [] { throw std::runtime_error("qualquer"); });
    ASSERT_EQ(modal.messages.size(), 3u);
    EXPECT_EQ(modal.last().kind, MessageKind::MessageBox);
    modal.servicos.tratador = {};
}

TEST(Guarded, EachKindOfFailureReachesItsOwnWindow)
{
    ModuleSession ms;
    ScriptedModal modal;
    TF_Erro erro;
    registra(modal, erro);
    instalaTradutorDeErros(modal.servicos);

    // A device's warning is shown as the device asked, never translated.
    const QString aviso =
        QStringLiteral("Porta de Comunicação parametrizada \"COM3\" não existe ou está indisponível.");
    // A device error keeps its own text and title, shown in a warning box with only an OK button,
    // and never reaches TF_Erro.
    guarded(&modal.servicos, [&] { throw env::DeviceError(aviso, QStringLiteral(".:: Advertência ::.")); });
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().kind, MessageKind::MessageBox);
    EXPECT_EQ(modal.last().title, ".:: Advertência ::.");
    EXPECT_EQ(modal.last().icon, Icon::Warning);
    EXPECT_EQ(modal.last().buttons, Buttons(Button::Ok));
    EXPECT_EQ(modal.last().text, aviso);
    EXPECT_TRUE(erro.sMensagemTecnica.isEmpty());

    // The accounting marker counts only when the database raised it.
    guarded(&modal.servicos, [] { throw env::ModuleError(QStringLiteral("Arquivo CTB_ONLINE.ini não encontrado.")); });
    ASSERT_EQ(modal.messages.size(), 2u);
    EXPECT_EQ(modal.last().kind, MessageKind::ErrorDialog);
    EXPECT_EQ(erro.sMensagemTecnica, "Arquivo CTB_ONLINE.ini não encontrado.");
    // Raised by the database, the marker takes the accounting branch. With no inconsistencies
    // pending, no dialog runs.
    guarded(&modal.servicos, [] { throw db::Error::fromDatabase(20010, "ORA-20010: CTB_ONLINE pendente"); });
    EXPECT_EQ(modal.messages.size(), 2u) << "the accounting branch shows no error dialog";
    EXPECT_TRUE(modal.dialogsRun.empty()) << "no inconsistencies: nothing to list";
    modal.servicos.tratador = {};
}
