/*
 * Provides each package test with a new database holding the plant role and the ADMIN session s,
 * seeded by seedPlant right after opening. Every session opened through open reads its clock from
 * agora at each call, so a test moves time by assigning it, and those sessions must not outlive
 * the fixture. exec, value, text and number run SQL on s; failure runs a statement that must fail
 * with a given application error. otherUser adds users that share the same file and role.
 */
#pragma once

// A fresh plant database per test, opened by an administrative user, with a
// settable clock and a small plant: company 1, deboning line 10, product
// 100 (code 1001) in a 0.5 kg box, order 500 with items 501 and 502, reversal
// reason 1, and box 900 ("000000900") of item 501.

#include "db/engine/engine.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace packagestest {

using engine::Binds;
using engine::Value;

class PlantFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::setPasswordHashCost(engine::HashCost::Minimum); }

    void SetUp() override
    {
        ESTACAO_REQUIRE_DATABASE(m_db);
        // Kept so open() reaches the same database for s and for every otherUser session.
        m_file = m_db.target();
        m_db.create("ADMIN", "admin");
        // The role password set here is the one otherUser passes to setRole; both use
        // kRolePassword.
        m_db.setRolePassword(engine::kPlantRole, kRolePassword);
        s = open("ADMIN", "admin");
        seedPlant();
    }

    void TearDown() override { s.reset(); }

    std::unique_ptr<engine::Session> open(const std::string &user, const std::string &password)
    {
        engine::OpenOptions options;
        // Captures this, so each session reads the current agora rather than a copy taken at
        // opening.
        options.clock = [this] { return agora; };
        return engine::Session::open(m_file, user, password, options);
    }

    // A second user of the same database (another station or a supervisor),
    // with the role enabled as the station enables it.
    std::unique_ptr<engine::Session> otherUser(const std::string &user)
    {
        // Every extra user gets the password "senha", which the open below must repeat.
        m_db.addUser(user, "senha");
        auto session = open(user, "senha");
        session->setRole(engine::kPlantRole, kRolePassword);
        return session;
    }

    static constexpr const char *kRolePassword = "PKGTESTROLE2026";

    engine::Result exec(const std::string &sql, const Binds &binds = {}) { return s->execute(sql, binds); }

    Value value(const std::string &sql, const Binds &binds = {})
    {
        const engine::Result r = s->execute(sql, binds);
        // With no row or no column, a default-constructed Value is returned instead of reading an
        // empty vector.
        if (r.rows.empty() || r.rows.front().empty())
            return {};
        return r.rows.front().front();
    }

    std::string text(const std::string &sql, const Binds &binds = {})
    {
        const Value v = value(sql, binds);
        // NULL becomes "<null>" so tests can compare it as plain text.
        return v.isNull() ? std::string("<null>") : v.asText();
    }

    double number(const std::string &sql, const Binds &binds = {}) { return value(sql, binds).asFloat(); }

    // The statement fails with the application error `code`; returns its text.
    std::string failure(const std::function<void()> &run, int code)
    {
        // Checks both the numeric code and that the message contains "ORA-<code>: ". Exceptions
        // other than engine::Error pass through uncaught.
        try {
            run();
        } catch (const engine::Error &e) {
            EXPECT_EQ(e.oraCode(), code) << e.what();
            EXPECT_NE(std::string(e.what()).find("ORA-" + std::to_string(code) + ": "), std::string::npos) << e.what();
            return e.what();
        }
        // run returned normally: the test fails without stopping and an empty string is returned.
        ADD_FAILURE() << "no error, expected ORA-" << code;
        return {};
    }

    void seedPlant()
    {
        // Rows go in parent-first order (companies, line, packaging, product, order, items, then
        // the box), so each insert finds the rows it refers to.
        exec("INSERT INTO ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Demonstração')");
        exec("INSERT INTO ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial')");
        exec("INSERT INTO ORVEK_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO) "
             "VALUES (10, 1, 'Desossa 1', 'D')");
        exec("INSERT INTO ORVEK_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (5, 'Caixa papelão', 0.5)");
        exec("INSERT INTO ORVEK_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_EMBALAGEM, "
             "QUANTIDADE_EMBALAGEM, EMBALAGEM_INDIVIDUAL, EMBALAGEM_COLETIVA) "
             "VALUES (100, 1001, 'Picanha', 5, 10, 0.02, 0.1)");
        exec("INSERT INTO ORVEK_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO, ID_LINHA_PRODUCAO, SITUACAO) "
             "VALUES (500, 1, 'OP 500', 10, 'A')");
        exec("INSERT INTO ORVEK_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, SITUACAO) "
             "VALUES (501, 500, 100, 'A')");
        exec("INSERT INTO ORVEK_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, SITUACAO) "
             "VALUES (502, 500, 100, 'A')");
        exec("INSERT INTO ORVEK_PCP.MOTIVO_ESTORNO_PRODUCAO (ID_MOTIVO_ESTORNO, DESCRICAO) VALUES (1, 'Peso errado')");
        exec("INSERT INTO ORVEK.CONFIG_ORVEK (ID_CONFIG_ORVEK, UTILIZA_WF_PRODUCAO) VALUES (1, 0)");
        exec(
            "INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, ID_LINHA_PRODUCAO, "
            "ID_TABELA_PCP, ID_ITEM_TABELA_PCP, PESO, NOME_TERMINAL, PRODUCAO) "
            "VALUES (900, '000000900', 100, 10, 500, 501, 10.25, 'ESTACAO01', 1)");
    }

    // Public so tests can move the clock; it is the default time of every session opened by this
    // fixture.
    double agora = engine::encodeDateTime(2026, 3, 10, 10, 0);
    std::unique_ptr<engine::Session> s;

private:
    testsupport::TestDatabase m_db;
    std::string m_file;
};

} // namespace packagestest
