#pragma once

// The module started inside the test's offscreen application and synchronised
// with a host session on a fresh plant database: what a host program leaves
// behind after DBSync. Messages and dialogs are answered by a ScriptedModal.

#include "host/modulo.h"

#include "db/engine/engine.h"
#include "session/datamodule_library.h"
#include "tests/support/demo_database.h"
#include "tests/support/module_session.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scripted_modal.h"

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
        host_ = engine::Session::open(file, testsupport::kErpUser, testsupport::kErpPassword);
        host::Inicia();
    }

    void TearDown() override
    {
        host::setRelogioLocal({});
        host::Finaliza();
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

    std::int64_t count(const std::string &sql)
    {
        return host_->execute(sql).rows.at(0).at(0).asInteger();
    }

    session::TDataModule_Library &dm() { return *session::DataModule_Library(); }

    std::string file;
    std::unique_ptr<engine::Session> host_;
    testsupport::ScriptedModal modal;
};

} // namespace frametest
