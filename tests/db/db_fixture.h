#pragma once

// A fresh plant database per test, with one table of our own for the access
// layer's cases. The plant schema is created once per test program and copied.

#include "db/connection.h"

#include "db/engine/engine.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace dbtest {

inline constexpr const char *kUser = "ADMIN";
inline constexpr const char *kPassword = "admin-test-1";

class DbFixture : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        engine::setPasswordHashCost(engine::HashCost::Minimum);
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(s_dir->isValid());
        s_template = s_dir->filePath(QStringLiteral("template.db"));
        engine::createDatabase(s_template.toStdString(), kUser, kPassword);
        auto s = engine::Session::open(s_template.toStdString(), kUser, kPassword);
        s->execute("CREATE TABLE ORVEK.DB_TESTE (ID NUMBER(10), NOME VARCHAR2(40), PESO NUMBER, DT DATE)");
    }

    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

protected:
    void SetUp() override
    {
        file = s_dir->filePath(QStringLiteral("db-%1.db").arg(++s_counter));
        ASSERT_TRUE(QFile::copy(s_template, file));
    }

    // A connection named `name` with the parameters of this test's database, opened.
    std::unique_ptr<db::Connection> connect(const QString &name = QStringLiteral("Data_Base"))
    {
        auto c = std::make_unique<db::Connection>(name);
        c->setParams(params());
        c->open();
        return c;
    }

    QStringList params() const
    {
        return {QStringLiteral("SERVER NAME=") + file, QStringLiteral("USER NAME=") + QLatin1String(kUser),
                QStringLiteral("PASSWORD=") + QLatin1String(kPassword)};
    }

    QString file;

private:
    static inline QTemporaryDir *s_dir = nullptr;
    static inline QString s_template;
    static inline int s_counter = 0;
};

} // namespace dbtest
