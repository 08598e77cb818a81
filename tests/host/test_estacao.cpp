// The host program end to end: it opens the ERP session, hands it to the
// library and opens the login, or ends with one line on standard error. It
// runs as the tests' host program (estacao_scripted: the program's own code,
// with scripted answers to the library's windows, which it logs).

#include "db/engine/demo.h"
#include "tests/support/demo_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace {

// Runs the scripted host program as a child process against a fresh demo database, with a folder
// for each test that holds the installation file and the modal log.
class EstacaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pasta = QString::fromStdString(testsupport::tempDir());
        banco = QString::fromStdString(testsupport::freshDemoDatabase());
        config = pasta + QStringLiteral("/estacao.ini");
        {
            // The inner block ends the QSettings object, so the file is on disk before its
            // permissions change and before any child reads it.
            QSettings cfg(config, QSettings::IniFormat);
            cfg.setValue(QStringLiteral("role/password"), QString::fromLatin1(engine::demo::kRolePassword));
        }
        // Owner-only read and write on the file that holds the role password.
        QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        registro = pasta + QStringLiteral("/modal.log");
        // Removing the log first lets the tests treat its existence as proof that a login was
        // opened.
        QFile::remove(registro);
    }

    struct Saida {
        int status = -1;
        QString erro;
    };

    // Runs the program with these arguments and returns its exit code and all of its standard
    // error. A null senha leaves ESTACAO_PASSWORD unset; an empty but non-null one sets it to
    // empty text.
    Saida roda(const QStringList &argumentos, const QString &senha)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ESTACAO_CONFIG"), config);
        // A path in the test folder that no test writes.
        env.insert(QStringLiteral("ESTACAO_MODAL_SCRIPT"), pasta + QStringLiteral("/no-script"));
        env.insert(QStringLiteral("ESTACAO_MODAL_LOG"), registro);
        // Leak detection is off in the child, so a sanitizer build's leak report cannot change its
        // exit code or standard error.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // Password variables inherited from the test's own environment are removed, so only senha
        // reaches the child.
        env.remove(QStringLiteral("ESTACAO_PASSWORD"));
        env.remove(QStringLiteral("ESTACAO_DB_PASSWORD"));
        if (!senha.isNull())
            env.insert(QStringLiteral("ESTACAO_PASSWORD"), senha);
        QProcess p;
        p.setProcessEnvironment(env);
        // Any read of standard input gets end of file at once instead of waiting on the test.
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(ESTACAO_SCRIPTED_EXE), argumentos);
        // Two-minute limit; if it runs out, the expectation fails but the exit code and standard
        // error are still returned.
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }

    // The arguments most cases share: the demo database and the ERP user, with no password.
    QStringList base() const
    {
        return {QStringLiteral("--database"), banco, QStringLiteral("--user"),
                QString::fromLatin1(engine::demo::kErpUser)};
    }

    QString pasta, banco, config, registro;
};

TEST_F(EstacaoTest, RightPasswordOpensTheLogin)
{
    const Saida s = roda(base() + QStringList{QStringLiteral("--language"), QStringLiteral("3")},
                         QString::fromLatin1(engine::demo::kErpPassword));

    EXPECT_EQ(s.status, 0) << s.erro.toStdString();
    QFile log(registro);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log's first line is the scripted run of the login dialog, so it shows that the session
    // was handed over and the login opened.
    EXPECT_TRUE(log.readAll().startsWith("exec\tF_ImpressaoEtiquetasLogin\t"));
}

// A plant user's session writes (the host's session rows, the login's key
// lists) only through the role, which the host enables from the installation
// file before it hands the session over; a wrong role password stops it there.
TEST_F(EstacaoTest, PlantUserWritesThroughTheRole)
{
    const QStringList operador{QStringLiteral("--database"), banco, QStringLiteral("--user"),
                               QString::fromLatin1(engine::demo::kOperator)};
    // The operator's session writes through the role, whose password comes from the installation
    // file written in SetUp.
    Saida s = roda(operador, QString::fromLatin1(engine::demo::kOperatorPassword));
    EXPECT_EQ(s.status, 0) << s.erro.toStdString();
    EXPECT_TRUE(QFile::exists(registro)) << "the login was opened";

    QFile::remove(registro);
    {
        QSettings cfg(config, QSettings::IniFormat);
        // The file is overwritten in place, and the rest of its content is left as it was.
        cfg.setValue(QStringLiteral("role/password"), QStringLiteral("WRONGROLEPASSWORD"));
    }
    s = roda(operador, QString::fromLatin1(engine::demo::kOperatorPassword));
    EXPECT_EQ(s.status, 1);
    // The single error line carries the database's code and never the role password that was
    // refused.
    EXPECT_TRUE(s.erro.contains(QLatin1String("ORA-01979"))) << s.erro.toStdString();
    EXPECT_FALSE(s.erro.contains(QLatin1String("WRONGROLEPASSWORD")));
    EXPECT_FALSE(QFile::exists(registro)) << "no login was opened";
}

TEST_F(EstacaoTest, FailuresEndWithOneLine)
{
    const QString arquivoSenha = pasta + QStringLiteral("/wrong.password");
    {
        QFile f(arquivoSenha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not-the-password\n");
    }
    struct Caso {
        const char *nome;
        QStringList argumentos;
        QString senha;
        int status;
        const char *texto;
    };
    const QString certa = QString::fromLatin1(engine::demo::kErpPassword);
    // Each case gives the expected status and a fragment of the one error line: 2 when a password
    // is given on the command line, 1 for every other failure.
    const Caso casos[] = {
        {"wrong password", base(), QStringLiteral("errada"), 1, "ORA-01017"},
        {"wrong password from a file", base() + QStringList{QStringLiteral("--password-file"), arquivoSenha}, QString(),
         1, "ORA-01017"},
        {"missing database",
         {QStringLiteral("--database"), pasta + QStringLiteral("/none.db"), QStringLiteral("--user"),
          QStringLiteral("ORVEK")},
         certa,
         1,
         "database not found"},
        {"unknown company", base() + QStringList{QStringLiteral("--company"), QStringLiteral("77")}, certa, 1,
         "ORA-20001"},
        {"missing library", base() + QStringList{QStringLiteral("--library"), pasta + QStringLiteral("/none.so")},
         certa, 1, "library not found"},
        {"password as an argument", base() + QStringList{QStringLiteral("--password"), certa}, certa, 2,
         "never taken on the command line"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Saida s = roda(c.argumentos, c.senha);
        EXPECT_EQ(s.status, c.status);
        // Empty pieces are skipped so that the trailing newline does not count; exactly one line
        // with text must remain.
        const QStringList linhas = s.erro.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(linhas.size(), 1) << s.erro.toStdString();
        EXPECT_TRUE(linhas[0].startsWith(QLatin1String("estacao: "))) << s.erro.toStdString();
        EXPECT_TRUE(linhas[0].contains(QLatin1String(c.texto))) << s.erro.toStdString();
        // Several cases pass the right password, so this checks that it never shows up in standard
        // error.
        EXPECT_FALSE(s.erro.contains(certa)) << "no password in a message";
    }
    // The log was removed in SetUp, so its absence means no case reached the login.
    EXPECT_FALSE(QFile::exists(registro)) << "no login was opened";
}

} // namespace
