#pragma once

// The station window opened from a login that has accepted the operator's
// password, on the demo plant (line 1, DESOSSA SUINOS, unless a test chooses
// another line). The station's timers run on the test's clock (ambiente):
// time passes for them only when the test advances it.

#include "tests/devices/pty.h"
#include "tests/login/login_fixture.h"

#include "devices/captura_balanca.h"
#include "devices/perifericos.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"

#include <QAbstractSocket>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>
#include <vector>

namespace estacaotest {

class EstacaoTest : public logintest::DemoTest {
protected:
    void TearDown() override
    {
        e.reset();
        l.reset();
        dialogs::setExceptionHandler({});
        logintest::DemoTest::TearDown();
    }

    // A fresh plant and module, for a test that runs several cases.
    void reinicia()
    {
        TearDown();
        modal.clear();
        erros.clear();
        SetUp();
    }

    // What the login leaves for the station after a good password.
    void abreLogin(int linha = 1)
    {
        l = DemoTest::abreLogin();
        l->DBLookupComboBox2->setKeyValue(engine::Value::integer(linha));
        l->DBLookupComboBox2CloseUp();
        l->Q_DireitosUsuarioEstorno.Close();
        l->Q_DireitosUsuarioEstorno.Open();
        l->conectou = true;
        l->current_user = l->Edit1->text();
    }

    // The station created and shown (its start-up runs).
    station::TF_ImpressaoEtiquetas &abreEstacao(int linha = 1)
    {
        abreLogin(linha);
        e = std::make_unique<station::TF_ImpressaoEtiquetas>(*l);
        e->show();
        testsupport::processEvents();
        return *e;
    }

    // The TCP scale the station has just opened (F1, the chooser) starts its
    // connection after the pause; once it is up, its check finds it connected.
    void conectaBalancaTcp()
    {
        ambiente.advance(devices::kPausaAbertura);
        ASSERT_TRUE(devtest::esperaAte([&] { return e->Captura->Conectada(); }));
        ambiente.advance(devices::kEsperaConexao);
    }

    // A lost scale: once the station has seen it go, its retry (every second)
    // opens it again, and a TCP scale connects after the pause.
    void reconectaBalanca()
    {
        ASSERT_TRUE(devtest::esperaAte([&] {
            auto *socket = qobject_cast<QAbstractSocket *>(e->Captura->Dispositivo());
            return !socket || socket->state() == QAbstractSocket::UnconnectedState;
        }));
        ambiente.advance(kIntervaloReconexao + devices::kPausaAbertura);
    }
    static constexpr int kIntervaloReconexao = 1000;

    // A key as the keyboard sends it to the focused control (the form sees it first).
    void tecla(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *alvo = e->focusWidget() ? e->focusWidget() : e.get();
        testsupport::pressKey(alvo, key, mods);
    }

    // Exceptions that reach the module's handler (the error dialog in production).
    void capturaErros()
    {
        dialogs::setExceptionHandler(
            [this](QObject *, const std::exception &erro) { erros.push_back(QString::fromUtf8(erro.what())); });
    }

    std::unique_ptr<login::TF_ImpressaoEtiquetasLogin> l;
    std::unique_ptr<station::TF_ImpressaoEtiquetas> e;
    std::vector<QString> erros;
};

} // namespace estacaotest
