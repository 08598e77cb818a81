#pragma once

// The module as a host leaves it after DBSync, on a fresh demo plant: the data
// module's "Data_Base" open as the ERP user ORVEK (role, company 1), the test
// environment (fixed clocks, the module's local files in folders of its own)
// on the workstation ESTACAO01, every modal answered by a ScriptedModal (the
// services the login is handed), and the login opening the real station window
// on the fixture's label service and memory, as the module object hands them. Used by the login and the
// station tests.

#include "db/connection.h"
#include "db/engine/demo.h"
#include "db/engine/engine.h"
#include "devices/transportes.h"
#include "labels/servico_etiquetas.h"
#include "login/impressao_etiquetas_login.h"
#include "session/datamodule_library.h"
#include "session/porta_impressao.h"
#include "session/u_orvek.h"
#include "station/impressao_etiquetas.h"
#include "tests/support/demo_database.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace logintest {

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::application();
        ASSERT_TRUE(pasta.isValid());
        m_tinhaConfig = qEnvironmentVariableIsSet("ESTACAO_CONFIG");
        m_config = qgetenv("ESTACAO_CONFIG");
        const QString config = pasta.filePath(QStringLiteral("estacao.ini"));
        {
            QSettings cfg(config, QSettings::IniFormat);
            cfg.setValue(QStringLiteral("role/password"), QString::fromLatin1(engine::demo::kRolePassword));
        }
        QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        qputenv("ESTACAO_CONFIG", config.toLocal8Bit());
        estacao(QString::fromLatin1(engine::demo::kWorkstation));
        // The scale connections production uses (a serial port component, a TCP socket).
        ambiente.setScaleTransports(std::make_shared<devices::TransportesBalanca>());

        file = testsupport::freshDemoDatabase();
        dm = std::make_unique<session::TDataModule_Library>();
        db::Connection &c = dm->Database1;
        c.setParam(QStringLiteral("SERVER NAME"), QString::fromStdString(file));
        c.setParam(QStringLiteral("USER NAME"), QString::fromLatin1(engine::demo::kErpUser));
        c.setParam(QStringLiteral("PASSWORD"), QString::fromLatin1(engine::demo::kErpPassword));
        c.open();

        servico = std::make_unique<labels::ServicoEtiquetas>();
    }

    void TearDown() override
    {
        servico.reset(); // its worker ends while the database is still there
        dm.reset();
        testsupport::processEvents();
        if (m_tinhaConfig)
            qputenv("ESTACAO_CONFIG", m_config);
        else
            qunsetenv("ESTACAO_CONFIG");
    }

    // The workstation the module runs on (ClientName).
    void estacao(const QString &nome)
    {
        ambiente.setClientName(nome);
        ambiente.setComputerName(QStringLiteral("MAQUINA"));
    }

    // A statement on the module's own session (the host's).
    engine::Result exec(const std::string &sql, const engine::Binds &binds = {})
    {
        return dm->Database1.execute(sql, binds);
    }
    engine::Value um(const std::string &sql) { return exec(sql).rows.at(0).at(0); }

    // What the module hands the login: the station window on the fixture's
    // label service and memory.
    login::FabricaEstacao fabrica()
    {
        return [this](login::TF_ImpressaoEtiquetasLogin &l) -> QDialog * {
            return new station::TF_ImpressaoEtiquetas(l, *servico, memoria);
        };
    }

    // A login shown as Ex_F_ImpressaoEtiquetasLogin shows it (its show steps run).
    std::unique_ptr<login::TF_ImpressaoEtiquetasLogin> abreLogin()
    {
        auto l = std::make_unique<login::TF_ImpressaoEtiquetasLogin>(modal.servicos, fabrica());
        l->show();
        testsupport::processEvents();
        return l;
    }

    testsupport::TestEnvironment ambiente;
    QTemporaryDir pasta;
    std::string file;
    std::unique_ptr<session::TDataModule_Library> dm;
    std::unique_ptr<labels::ServicoEtiquetas> servico;
    testsupport::ScriptedModal modal;
    station::core::MemoriaModulo memoria;

private:
    bool m_tinhaConfig = false;
    QByteArray m_config;
};

} // namespace logintest
