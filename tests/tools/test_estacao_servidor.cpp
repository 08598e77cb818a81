// The station's programs on a PostgreSQL server's database: the host program,
// whose installation file says [database] server=postgresql://..., opens the
// ERP session there, hands it to the library and opens the login (the modal
// windows are answered by the tests' host program, estacao_scripted, and
// logged); estacao-scale takes a workstation's scale from the server
// (--settings).

#include "db/engine/demo.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTcpServer>

namespace {

// Runs the station's programs against a PostgreSQL test database filled with demo data, and checks
// that the host program and estacao-scale both take their settings from the server rather than
// from command-line flags. SetUp builds the demo database and fixes the paths of the folder, the
// installation file and the modal log. configura must run before roda, so that the INI file exists
// and the log left by any earlier run is gone. roda starts the scripted host with its password
// only in the environment and returns the exit status and stderr. The scale test writes a free
// port into an item row, then starts a simulator and a monitor that both find that port through
// --settings.
class EstacaoNoServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ESTACAO_REQUIRE_DATABASE(db);
        // The demo data supplies the operator, role and ERP accounts whose engine::demo constants
        // the tests pass below.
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
        // Limits the file, which now holds the role password, to its owner; this happens after
        // sync so the file exists on disk.
        QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Deleting the log lets a later run that fails its login be checked by the log's absence
        // alone.
        QFile::remove(registro);
    }

    // Result of one estacao run: its exit code and all the text it wrote to stderr.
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
        // AddressSanitizer leak reports would change the child's exit code, which the tests
        // compare exactly.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // Drops any inherited ESTACAO_PASSWORD so that the only password the child sees is the one
        // in ESTACAO_DB_PASSWORD.
        env.remove(QStringLiteral("ESTACAO_PASSWORD"));
        env.insert(QStringLiteral("ESTACAO_DB_PASSWORD"), senha);
        QProcess p;
        p.setProcessEnvironment(env);
        // A null stdin keeps the child from waiting on terminal input.
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(ESTACAO_SCRIPTED_EXE), QStringList{});
        // Waits up to two minutes; on a timeout this expectation fails, but the exit code and
        // stderr are still read and returned.
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }

    static QString escala()
    {
        // ESTACAO_BIN_DIR, when set, replaces the build-time default directory for the
        // estacao-scale binary.
        const QString bin = qEnvironmentVariableIsSet("ESTACAO_BIN_DIR") ? qEnvironmentVariable("ESTACAO_BIN_DIR")
                                                                         : QStringLiteral(ESTACAO_BIN_DIR_DEFAULT);
        return bin + QStringLiteral("/estacao-scale");
    }

    static QProcessEnvironment comSenha(const char *senha)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        env.insert(QStringLiteral("ESTACAO_DB_PASSWORD"), QString::fromLatin1(senha));
        return env;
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
    // The first tab-separated record in the log must be the exec of the login window.
    EXPECT_TRUE(log.readAll().startsWith("exec\tF_ImpressaoEtiquetasLogin\t"));

    // A wrong password ends it with one line that names the server, not the password.
    configura(servidor, QString::fromLatin1(engine::demo::kRolePassword));
    // configura ran again just before this, so the file is restored and the log is deleted before
    // the bad password is tried.
    s = roda(QStringLiteral("Errada-Senha-9"));
    EXPECT_EQ(s.status, 1);
    EXPECT_TRUE(s.erro.contains(QLatin1String("ORA-01017")) && s.erro.contains(servidor)) << s.erro.toStdString();
    EXPECT_FALSE(s.erro.contains(QLatin1String("Errada-Senha-9")));
    EXPECT_FALSE(QFile::exists(registro)) << "no login was opened";
}

// Both ends of a line take the workstation's scale item from the server:
// the simulator listens where the settings say, the monitor reads it there.
TEST_F(EstacaoNoServidor, TheScaleSettingsComeFromTheServer)
{
    // Binding port 0 lets the OS pick a free port; the listener closes at the end of the block so
    // the simulator can bind that port.
    quint16 porta = 0;
    {
        QTcpServer livre;
        ASSERT_TRUE(livre.listen(QHostAddress::LocalHost, 0));
        porta = livre.serverPort();
    }
    {
        // The session is scoped so it closes right after the update; row 1 is the item that both
        // programs select with --item 1.
        auto s = engine::Session::open(db.target(), engine::demo::kErpUser, engine::demo::kErpPassword);
        s->execute("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :PORTA WHERE ID_PARAMETRO_BALANCA_ITEM = 1",
                   {{"PORTA", engine::Value::integer(porta)}});
    }
    const QStringList configuracao = {QStringLiteral("--settings"), QString::fromStdString(db.target()),
                                      QStringLiteral("--station"),  QStringLiteral("estacao01"),
                                      QStringLiteral("--user"),     QString::fromLatin1(engine::demo::kErpUser)};
    QProcess simulador;
    simulador.setProcessEnvironment(comSenha(engine::demo::kErpPassword));
    simulador.start(escala(), QStringList{QStringLiteral("simulate")} + configuracao +
                                  QStringList{QStringLiteral("--item"), QStringLiteral("1")});
    // Waits up to 60 s for the simulator's first output line, which says where it listens.
    ASSERT_TRUE(simulador.waitForReadyRead(60000)) << simulador.readAllStandardError().toStdString();
    const QString primeira = QString::fromUtf8(simulador.readLine()).trimmed();
    EXPECT_EQ(primeira, QStringLiteral("listening on 127.0.0.1:%1 (GENERIC)").arg(porta));

    QProcess monitor;
    monitor.setProcessEnvironment(comSenha(engine::demo::kErpPassword));
    // With --frames 3 the monitor must exit by itself; the test then expects exactly three lines,
    // each starting with "peso=".
    monitor.start(escala(), QStringList{QStringLiteral("monitor")} + configuracao +
                                QStringList{QStringLiteral("--item"), QStringLiteral("1"), QStringLiteral("--frames"),
                                            QStringLiteral("3")});
    ASSERT_TRUE(monitor.waitForFinished(60000));
    const QStringList linhas =
        QString::fromUtf8(monitor.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(monitor.exitCode(), 0) << monitor.readAllStandardError().toStdString();
    ASSERT_EQ(linhas.size(), 3);
    for (const QString &l : linhas)
        EXPECT_TRUE(l.startsWith(QStringLiteral("peso="))) << l.toStdString();
    // The simulator runs until the monitor is done and is stopped only then.
    simulador.terminate();
    simulador.waitForFinished(10000);

    // A wrong password: one line naming the server, never the password.
    QProcess errado;
    errado.setProcessEnvironment(comSenha("Errada-Senha-9"));
    // The monitor is started without --item, since this run only has to fail at login.
    errado.start(escala(), QStringList{QStringLiteral("monitor")} + configuracao);
    ASSERT_TRUE(errado.waitForFinished(60000));
    const QString erro = QString::fromUtf8(errado.readAllStandardError());
    EXPECT_NE(errado.exitCode(), 0);
    EXPECT_TRUE(erro.contains(QLatin1String("ORA-01017")) && erro.contains(QString::fromStdString(db.target())))
        << erro.toStdString();
    EXPECT_FALSE(erro.contains(QLatin1String("Errada-Senha-9")));
}

} // namespace
