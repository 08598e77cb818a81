// The data module: parameters, after-connect steps, the role password
// setting, languages and the toolkit's translation.

#include "session/datamodule_library.h"
#include "session/u_orvek.h"

#include "tests/support/module_session.h"
#include "tests/support/offscreen_app.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

using session::TDataModule_Library;
using testsupport::ModuleSession;

namespace {

// Opens the module's connection and returns the text of any exception, or an empty string when the
// open succeeds, so the tests can inspect failure messages without aborting.
QString erroAoAbrir(ModuleSession &ms)
{
    try {
        ms.connection().open();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

} // namespace

// The data module registers its connection under the name "Data_Base". Resetting the module
// removes that entry, after which byName returns nullptr.
TEST(DataModule, DesignTimeParametersAndTheModuleWideInstance)
{
    testsupport::application();
    ModuleSession ms(false);
    EXPECT_EQ(db::Connection::byName(QStringLiteral("Data_Base")), &ms.connection());
    EXPECT_EQ(ms.connection().name(), "Data_Base");
    // The design-time parameters are 21 KEY=VALUE lines. Only a sample is checked, including one
    // with an empty value.
    const QStringList p = TDataModule_Library::parametrosProjeto();
    EXPECT_EQ(p.size(), 21);
    for (const char *linha :
         {"NET PROTOCOL=TNS", "OPEN MODE=READ/WRITE", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "BATCH COUNT=200",
          "ROWSET SIZE=20", "ENABLE SCHEMA CACHE=FALSE", "SCHEMA CACHE DIR=", "DEFAULT COMPANY=1"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(linha))) << linha;
    ms.dataModule.reset();
    EXPECT_EQ(db::Connection::byName(QStringLiteral("Data_Base")), nullptr);
}

TEST(DataModule, AfterConnectEnablesTheRoleAndSetsTheDefaultCompany)
{
    ModuleSession ms(false);
    // The parameter is set before open and read again on each open, which is why the loop below
    // can reuse the same connection.
    ms.connection().setParam("DEFAULT COMPANY", "2");
    ms.connection().open();
    EXPECT_TRUE(ms.connection().handle()->hasRole("ORVEK_USER"));
    // The current company comes from DEFAULT COMPANY once the after-connect steps have run.
    EXPECT_EQ(session::EmpresaAtual(), QVariant(2));
    ms.connection().close();

    // Missing or not a number: company 1.
    for (const char *valor : {"", "abc"}) {
        ms.connection().setParam("DEFAULT COMPANY", valor);
        ms.connection().open();
        EXPECT_EQ(session::EmpresaAtual(), QVariant(1)) << valor;
        ms.connection().close();
    }
}

TEST(DataModule, RolePasswordComesFromTheInstallationAndIsNeverShown)
{
    ModuleSession ms(false);

    // With a wrong role password the open fails, the message must not echo the password, and the
    // connection stays closed.
    ms.writeConfig("WRONGROLEPASSWORD0000000000000");
    QString erro = erroAoAbrir(ms);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(erro.contains("WRONGROLEPASSWORD"));
    EXPECT_FALSE(ms.connection().connected()) << "a failed step leaves the connection closed";

    ms.writeConfig(QString()); // no role/password
    erro = erroAoAbrir(ms);
    // With no password configured, the message names what is missing and the path of the
    // configuration file to fix.
    EXPECT_TRUE(erro.contains("role/password")) << erro.toStdString();
    EXPECT_TRUE(erro.contains(ms.configPath));

    // Text that would change the statement is refused before it is sent.
    ms.writeConfig("ABC; DROP TABLE X");
    erro = erroAoAbrir(ms);
    // A password containing characters such as ';' is rejected with "caracteres inválidos", and
    // the rejected text is not repeated in the message.
    EXPECT_TRUE(erro.contains("caracteres inválidos")) << erro.toStdString();
    EXPECT_FALSE(erro.contains("DROP"));

    ms.writeConfig(testsupport::kRolePassword);
    EXPECT_EQ(erroAoAbrir(ms), QString());
    EXPECT_TRUE(ms.connection().connected());
}

TEST(DataModule, LanguagesLoadTheModuleTranslationWhenPresent)
{
    testsupport::application();
    QTemporaryDir pasta;
    TDataModule_Library dm;
    dm.setTranslationFolder(pasta.path());
    // A new module starts in language 1.
    EXPECT_EQ(dm.ActiveLanguage(), 1);

    dm.setLanguage(2); // no etiquetas_es.qm yet: Spanish without a file
    EXPECT_EQ(dm.ActiveLanguage(), 2);
    EXPECT_FALSE(dm.moduleTranslationLoaded());

    // Any valid .qm serves to show that the file is taken from the module's folder.
    const QString qm = QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath("qtbase_es.qm");
    if (!QFile::exists(qm))
        GTEST_SKIP() << "no Qt translation to stand in for etiquetas_es.qm";
    ASSERT_TRUE(QFile::copy(qm, pasta.filePath("etiquetas_es.qm")));
    dm.setLanguage(2);
    EXPECT_TRUE(dm.moduleTranslationLoaded());
    // Switching to a language that has no file drops the module translation loaded for the
    // previous language.
    dm.setLanguage(3); // English: etiquetas_en.qm is missing
    EXPECT_FALSE(dm.moduleTranslationLoaded());
    // Languages outside 1..3 fall back to language 1, with no module translation loaded.
    for (int fora : {0, 4, -1}) {
        dm.setLanguage(fora);
        EXPECT_EQ(dm.ActiveLanguage(), 1) << fora;
        EXPECT_FALSE(dm.moduleTranslationLoaded());
    }
    EXPECT_EQ(TDataModule_Library::LanguageName(3), "English");
}

TEST(DataModule, ToolkitTranslationFollowsTheLocalizerFile)
{
    testsupport::application();
    QTemporaryDir pasta;
    TDataModule_Library dm;
    dm.carregaLocalizer(pasta.path());
    EXPECT_FALSE(dm.localizerActive());

    // An empty traducaodevexpress.ini is enough to turn the localizer on. Without the file it
    // stays off.
    QFile ini(pasta.filePath("traducaodevexpress.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    dm.carregaLocalizer(pasta.path());
    EXPECT_TRUE(dm.localizerActive());
    EXPECT_EQ(dm.localizerFile(), ini.fileName());
    // Qt's own texts now speak Portuguese.
    if (QFile::exists(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath("qtbase_pt_BR.qm"))) {
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
    }
}
