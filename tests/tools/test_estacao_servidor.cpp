// The host program on a PostgreSQL server's database: a workstation whose
// installation file says [database] server=postgresql://... opens the ERP
// session there, hands it to the library and opens the login (the modal
// windows are answered by the test's script hook and logged).

#include "db/engine/demo.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace {

class EstacaoNoServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef ESTACAO_NO_MODAL_SCRIPT_HOOK
        GTEST_SKIP() << "built without ESTACAO_MODAL_SCRIPT_HOOK: the library would show real windows";
#endif
        ESTACAO_REQUIRE_DATABASE(db);
        db.createDemo();
        pasta = QString::fromStdString(db.folder());
        config = pasta + QStringLiteral("/estacao.ini");
        registro = pasta + QStringLiteral("/modal.log");
    }

    void configura(const QString &servidor, const QString &senhaPapel)
    {
        QSettings cfg(config, QSettings::IniFormat);
        cfg.setValue(QStringLiteral("role/password"), senhaPapel);
        cfg.setValue(QStringLiteral("database/server"), servidor);
        cfg.setValue(QStringLiteral("database/user"), QString::fromLatin1(engine::demo::kOperator));
        cfg.sync();
        QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(registro);
    }

    struct Saida {
        int status = -1;
        QString erro;
    };

    // estacao without --database or --user: both from the installation file.
    Saida roda(const QString &senha)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ESTACAO_CONFIG"), config);
        env.insert(QStringLiteral("ESTACAO_MODAL_SCRIPT"), pasta + QStringLiteral("/no-script"));
        env.insert(QStringLiteral("ESTACAO_MODAL_LOG"), registro);
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        env.remove(QStringLiteral("ESTACAO_PASSWORD"));
        env.insert(QStringLiteral("ESTACAO_DB_PASSWORD"), senha);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(ESTACAO_EXE), QStringList{});
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }

    testsupport::TestDatabase db;
    QString pasta, config, registro;
};

TEST_F(EstacaoNoServidor, TheInstallationFilesServerOpensTheLogin)
{
    const QString servidor = QString::fromStdString(db.target());
    configura(servidor, QString::fromLatin1(engine::demo::kRolePassword));
    Saida s = roda(QString::fromLatin1(engine::demo::kOperatorPassword));
    EXPECT_EQ(s.status, 0) << s.erro.toStdString();
    QFile log(registro);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << s.erro.toStdString();
    EXPECT_TRUE(log.readAll().startsWith("exec\tF_ImpressaoEtiquetasLogin\t"));

    // A wrong password ends it with one line that names the server, not the password.
    configura(servidor, QString::fromLatin1(engine::demo::kRolePassword));
    s = roda(QStringLiteral("Errada-Senha-9"));
    EXPECT_EQ(s.status, 1);
    EXPECT_TRUE(s.erro.contains(QLatin1String("ORA-01017")) && s.erro.contains(servidor)) << s.erro.toStdString();
    EXPECT_FALSE(s.erro.contains(QLatin1String("Errada-Senha-9")));
    EXPECT_FALSE(QFile::exists(registro)) << "no login was opened";
}

} // namespace
