#pragma once

// The module started inside the test's offscreen application and synchronised
// with a host session on a fresh plant database: what a host program leaves
// behind after DBSync. The module object is built on a ScriptedModal, which
// answers its messages and dialogs.
// The test environment's server clock is the host session's SYSDATE too.

#include "host/modulo.h"

#include "db/engine/engine.h"
#include "env/environment.h"
#include "session/datamodule_library.h"
#include "tests/support/demo_database.h"
#include "tests/support/module_session.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace frametest {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::application();
        file = testsupport::freshPlantDatabase();
        engine::OpenOptions opcoes;
        opcoes.clock = [] { return env::serverNow(); };
        host_ = engine::Session::open(file, testsupport::kErpUser, testsupport::kErpPassword, opcoes);
        modulo = std::make_unique<host::Modulo>(&modal);
    }

    void TearDown() override
    {
        modulo.reset();
        testsupport::processEvents();
    }

    // A host session row, as the host writes it before DBSync.
    void row(const std::string &name, std::optional<std::string> value, int order)
    {
        host_->execute("INSERT INTO ORVEK.ORVEK_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :c, :o)",
                       {{"n", engine::Value::text(name)},
                        {"c", value ? engine::Value::text(*value) : engine::Value::null()},
                        {"o", engine::Value::integer(order)}});
    }

    std::int64_t count(const std::string &sql) { return host_->execute(sql).rows.at(0).at(0).asInteger(); }

    session::TDataModule_Library &dm() { return modulo->DataModule_Library(); }

    testsupport::TestEnvironment ambiente;
    std::string file;
    std::unique_ptr<engine::Session> host_;
    testsupport::ScriptedModal modal;
    std::unique_ptr<host::Modulo> modulo;
};

} // namespace frametest
