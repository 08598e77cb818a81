// The standard message, the station message form, the error sound and the
// modal service's scripted answers.

#include "dialogs/guarded.h"
#include "dialogs/mensagens.h"
#include "dialogs/modal.h"
#include "dialogs/servicos.h"
#include "dialogs/som_erro.h"

#include "tests/support/offscreen_app.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <stdexcept>

using namespace dialogs;
using testsupport::ScriptedModal;

namespace {

// Records what the error sound would play ("" = the system beep).
struct SomGravado {
    // Lives as long as the struct, so the played sounds stay recorded for the whole test.
    testsupport::TestEnvironment ambiente;
    QStringList tocados() const { return ambiente.soundsPlayed(); }
};

} // namespace

TEST(MensagemPadrao, ShowsTheTrimmedTextInTheGivenSize)
{
    testsupport::application();
    // ScriptedModal records each message instead of showing it and answers from its script.
    ScriptedModal modal;
    // The third argument asks for the error sound; the text is trimmed before it is recorded.
    MensagemPadrao("  Produto sem ordem de produção!  ", 24, true, modal.janela());
    MensagemPadrao("Peso fora da faixa", 15, false, modal.janela());
    ASSERT_EQ(modal.messages.size(), 2u);
    const Message &m = modal.messages[0];
    EXPECT_EQ(m.kind, MessageKind::MensagemPadrao);
    EXPECT_EQ(m.text, "Produto sem ordem de produção!");
    EXPECT_EQ(m.fontSize, 24);
    EXPECT_TRUE(m.errorSound);
    EXPECT_EQ(m.buttons, Buttons(Button::Ok));
    EXPECT_FALSE(modal.messages[1].errorSound);
    EXPECT_EQ(modal.messages[1].fontSize, 15);
}

TEST(MensagemPadrao, TheFormPlaysTheSoundOnShowOnlyWhenAsked)
{
    testsupport::application();
    SomGravado som;
    QTemporaryDir pasta;
    // Sound files are looked up in this temporary folder, which starts empty.
    som.ambiente.setSoundsFolder(pasta.path());

    TF_MensagemPadrao form;
    // Prepara trims the text, applies the font size, leaves only OK visible as the default button,
    // and the true argument makes every show play the error sound.
    form.Prepara("  Caixa gravada  ", 27, true);
    EXPECT_EQ(form.lblMsg->text(), "Caixa gravada");
    EXPECT_EQ(form.lblMsg->font().pointSize(), 27);
    EXPECT_TRUE(form.btnSim->isHidden());
    EXPECT_TRUE(form.btnNao->isHidden());
    EXPECT_TRUE(form.btnOk->isDefault());
    testsupport::grab(&form, "mensagem_padrao");
    EXPECT_EQ(som.tocados(), QStringList{""}) << "no WAV in the folder: the beep";

    // An empty erro.wav is enough: the folder is checked again on each show, so the next show
    // plays this file instead of the beep.
    QFile wav(pasta.filePath("erro.wav"));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.close();
    form.show();
    form.hide();
    EXPECT_EQ(som.tocados().last(), wav.fileName());

    TF_MensagemPadrao semSom;
    semSom.Prepara("x", 15, false);
    semSom.show();
    semSom.hide();
    // The form prepared without sound adds nothing, leaving only the beep and the file.
    EXPECT_EQ(som.tocados().size(), 2);

    // OK accepts and records Button::Ok as the pressed button.
    form.btnOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(buttonOf(&form), Button::Ok);
}

TEST(TF_ImpressaoEtiquetasMensagem, ResultsOfTheThreeButtons)
{
    testsupport::application();
    SomGravado som;
    ScriptedModal modal;
    // Created in a serviced window, the form becomes the services' message form.
    TF_ImpressaoEtiquetasMensagem form(modal.janela());
    EXPECT_EQ(F_ImpressaoEtiquetasMensagem(modal.janela()), &form);

    // MostraOk goes through the modal service as a station message with the error sound; resultado
    // becomes 1 and the form's own label stays empty.
    EXPECT_EQ(form.MostraOk("Etiqueta já estornada!", 20, Qt::red), QDialog::Accepted);
    EXPECT_EQ(form.resultado, 1);
    const Message &ok = modal.last();
    EXPECT_EQ(ok.kind, MessageKind::StationMessage);
    EXPECT_EQ(ok.text, "Etiqueta já estornada!");
    EXPECT_EQ(ok.fontSize, 20);
    EXPECT_EQ(ok.buttons, Buttons(Button::Ok));
    EXPECT_TRUE(ok.errorSound);
    EXPECT_TRUE(form.Label1->text().isEmpty());

    // The queued answers are used in order, one per question.
    modal.answers = {Button::Yes, Button::No};
    // Yes makes Pergunta return true with resultado 6; the following No returns false, sets 7 and
    // leaves the form rejected.
    EXPECT_TRUE(form.Pergunta("Deseja estornar a etiqueta?", 18));
    EXPECT_EQ(form.resultado, 6);
    EXPECT_EQ(modal.last().buttons, Buttons(Button::Yes) | Button::No);
    EXPECT_FALSE(form.Pergunta("Deseja estornar a etiqueta?", 18));
    EXPECT_EQ(form.resultado, 7);
    EXPECT_EQ(form.result(), QDialog::Rejected);

    // The buttons themselves, and Esc through the hidden "&Não".
    form.SpeedButton2->click();
    EXPECT_EQ(form.resultado, 6);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    form.No2->trigger();
    EXPECT_EQ(form.resultado, 7);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // SpeedButton1 is the OK button and sets resultado back to 1.
    form.SpeedButton1->click();
    EXPECT_EQ(form.resultado, 1);

    // The sound on every show.
    const int antes = int(som.tocados().size());
    // Each show plays the sound, so two shows add two entries.
    form.show();
    form.hide();
    form.show();
    EXPECT_EQ(som.tocados().size(), antes + 2);
    // The text and button layout are set only for the screenshot.
    form.Panel1->setText("Pallet 1234 fechado com 40 caixas.\nConfirma a impressão da etiqueta do pallet?");
    form.SpeedButton1->setVisible(false);
    form.SpeedButton2->setVisible(true);
    form.SpeedButton3->setVisible(true);
    testsupport::grab(&form, "mensagem_estacao");
    form.hide();
}

TEST(ModalService, AWorkersMessageIsShownOnTheUserInterfaceThread)
{
    testsupport::application();
    ScriptedModal modal;
    modal.answers = {Button::No};
    QWidget *janela = modal.janela();
    Button resposta = Button::None;
    // The worker calls showMessage off the user interface thread; the main thread runs an event
    // loop until the worker finishes, so the message can be handled there meanwhile.
    QThread *worker = QThread::create([&] {
        Message m;
        m.text = "Impressora sem papel. Tentar de novo?";
        m.icon = Icon::Question;
        m.buttons = Button::Yes | Button::No;
        resposta = showMessage(janela, m);
    });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    // QThread::create leaves the thread to the caller, so it is deleted once wait returns.
    delete worker;
    EXPECT_EQ(resposta, Button::No);
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().icon, Icon::Question);
}

TEST(ModalService, ScriptAnswersWithTheDefaultWhenNothingIsQueued)
{
    testsupport::application();
    ScriptedModal modal;
    Message m;
    m.buttons = Button::Yes | Button::No;
    // With nothing queued and no default set the script answers Yes; with a default set it answers
    // that button.
    EXPECT_EQ(showMessage(modal.janela(), m), Button::Yes);
    m.defaultButton = Button::No;
    EXPECT_EQ(showMessage(modal.janela(), m), Button::No);
    QDialog d;
    modal.entrega(&d);
    // A handed dialog with no handler registered is rejected and counted as unscripted.
    EXPECT_EQ(execDialog(&d), QDialog::Rejected);
    EXPECT_EQ(modal.unscriptedDialogs, 1);
}

TEST(ModalService, AWindowAnswersThroughTheServicesItOrAWindowAroundItWasHanded)
{
    testsupport::application();
    ScriptedModal primeiro;
    ScriptedModal segundo;
    QWidget janela;
    // Handing the parent is enough: the child dialog below answers through the services of the
    // window around it.
    primeiro.entrega(&janela);
    QDialog filho(&janela);
    Message m;
    m.text = "Balança desconectada";

    showMessage(&filho, m);
    EXPECT_EQ(execDialog(&filho), QDialog::Rejected);
    EXPECT_EQ(primeiro.texts(), std::vector<QString>{"Balança desconectada"});
    EXPECT_EQ(primeiro.unscriptedDialogs, 1);

    // The escaped exceptions of a handler go to the same services' handler.
    std::vector<QString> erros;
    primeiro.servicos.tratador = [&](QObject *, const std::exception &e) { erros.push_back(e.what()); };
    // guarded returns false when its function throws, passing the exception to the services'
    // handler instead of letting it escape.
    EXPECT_FALSE(guarded(&filho, [] { throw std::runtime_error("ORA-03113"); }));
    EXPECT_EQ(erros, std::vector<QString>{"ORA-03113"});

    // Handed again, the window answers through the new services only.
    segundo.entrega(&janela);
    showMessage(&filho, m);
    EXPECT_EQ(primeiro.messages.size(), 1u);
    EXPECT_EQ(segundo.messages.size(), 1u);

    // Services that are gone leave the production service, never a dangling one.
    QWidget orfa;
    {
        ScriptedModal efemero;
        efemero.entrega(&orfa);
        // While efemero exists the window resolves to its services.
        EXPECT_EQ(servicosDe(&orfa), &efemero.servicos);
    }
    // Once efemero is destroyed the lookup yields nullptr, and modalDe falls back to the
    // production service.
    EXPECT_EQ(servicosDe(&orfa), nullptr);
    EXPECT_NE(dynamic_cast<ProductionModalService *>(&modalDe(&orfa)), nullptr);
}
