#pragma once

// The station window opened from a login that has accepted the operator's
// password, on the demo plant (line 1, DESOSSA SUINOS, unless a test chooses
// another line), with the fixture's label service (DemoTest::servico). The
// station's timers run on the test's clock (ambiente): time passes for them
// only when the test advances it.

#include "tests/devices/pty.h"
#include "tests/login/login_fixture.h"

#include "devices/captura_balanca.h"
#include "devices/perifericos.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"

#include <QAbstractSocket>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace estacaotest {

class EstacaoTest : public logintest::DemoTest {
protected:
    void TearDown() override
    {
        e.reset();
        l.reset();
        modal.servicos.tratador = {};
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
        e = std::make_unique<station::TF_ImpressaoEtiquetas>(*l, *servico, memoria);
        e->show();
        testsupport::processEvents();
        return *e;
    }

    // The TCP scale the station has just opened (F1, the chooser) starts its
    // connection after the pause; once it is up, its check finds it connected.
    void conectaBalancaTcp()
    {
        ambiente.advance(devices::kPausaAbertura);
        ASSERT_TRUE(devtest::esperaAte([&] { return e->pesagem().Captura().Conectada(); }));
        ambiente.advance(devices::kEsperaConexao);
    }

    // A lost scale: once the station has seen it go, its retry (every second)
    // opens it again, and a TCP scale connects after the pause.
    void reconectaBalanca()
    {
        ASSERT_TRUE(devtest::esperaAte([&] {
            auto *socket = qobject_cast<QAbstractSocket *>(e->pesagem().Captura().Dispositivo());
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

    // The window's last label request has ended and the window has its end
    // (true at once when it queued none).
    bool esperaEtiqueta(int timeoutMs = 30000)
    {
        return esperaEventos([this] { return e->v_gera_etiqueta.id == 0 || e->v_gera_etiqueta.terminado; }, timeoutMs);
    }
    // Every request queued has ended and its end has been reported.
    bool ociosa(int timeoutMs = 20000)
    {
        return esperaEventos([this] { return servico->Pendentes() == 0; }, timeoutMs);
    }
    // Runs events until the condition holds; false after timeoutMs.
    static bool esperaEventos(const std::function<bool()> &condicao, int timeoutMs)
    {
        const QDeadlineTimer limite(timeoutMs);
        QTimer despertador; // wakes the loop to look at the clock
        despertador.start(20);
        while (!condicao()) {
            if (limite.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    // Exceptions that reach the module's handler (the error dialog in production).
    void capturaErros()
    {
        modal.servicos.tratador = [this](QObject *, const std::exception &erro) {
            erros.push_back(QString::fromUtf8(erro.what()));
        };
    }

    std::unique_ptr<login::TF_ImpressaoEtiquetasLogin> l;
    std::unique_ptr<station::TF_ImpressaoEtiquetas> e;
    std::vector<QString> erros;
};

} // namespace estacaotest
