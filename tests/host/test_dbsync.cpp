// DBSync: the connection "Data_Base" adopts the host's session, takes the
// host's session rows as its whole parameter list (and deletes them), and
// selects the language from "LANGUAGE".

#include "tests/host/frame_fixture.h"

#include "db/connection.h"
#include "dialogs/erro.h"
#include "dialogs/guarded.h"
#include "dialogs/pesquisa.h"
#include "dialogs/servicos.h"
#include "session/u_orvek.h"

#include <QPointer>
#include <QStringList>

namespace {

using frametest::FrameTest;

using DBSyncTest = FrameTest;

// While the module lives, every shared window and the data module exist and "Data_Base" is
// registered; resetting the module object destroys all of them and unregisters the name.
TEST_F(DBSyncTest, StartUpCreatesTheSharedObjectsAndLibExitFreesThem)
{
    // The shared windows find one another through the services they were handed.
    const dialogs::ServicosModulo &s = modulo->servicos();
    ASSERT_NE(s.erro, nullptr);
    // QPointer is used so that after modulo.reset() each entry reads as null instead of dangling;
    // the search windows are reached through s.erro and the error dialog through
    // s.pesquisaGlobal5, so the lookups also check that the services point at one another.
    const QPointer<QObject> objetos[] = {dialogs::F_PesquisaGlobal(s.erro),        dialogs::F_PesquisaGlobal2(s.erro),
                                         dialogs::F_PesquisaGlobal5Report(s.erro), dialogs::F_PesquisaGlobal5(s.erro),
                                         dialogs::F_Erro(s.pesquisaGlobal5),       &modulo->DataModule_Library()};
    for (const QPointer<QObject> &o : objetos)
        EXPECT_FALSE(o.isNull());
    ASSERT_NE(dialogs::F_PesquisaGlobal5(s.erro), nullptr);
    // The name is read through the meta-object, so the lookup must return the concrete dialog
    // class, not just some QObject.
    EXPECT_STREQ(dialogs::F_PesquisaGlobal5(s.erro)->metaObject()->className(), "dialogs::TF_PesquisaGlobal5");
    EXPECT_EQ(db::Connection::byName(QStringLiteral("Data_Base")), &dm().Database1);
    // The fixture writes no LANGUAGE row, so the language is the default 1.
    EXPECT_EQ(dm().ActiveLanguage(), 1);

    // Resetting the module object is what LibExit does.
    modulo.reset();

    for (const QPointer<QObject> &o : objetos)
        EXPECT_TRUE(o.isNull());
    EXPECT_EQ(db::Connection::byName(QStringLiteral("Data_Base")), nullptr);
}

TEST_F(DBSyncTest, SessionRowsBecomeTheParameterListAndAreDeleted)
{
    row("*BDE*USER NAME", "ORVEK", 2);
    row("*BDE*SERVER NAME", "/plant/plant.db", 1);
    row("*BDE*DEFAULT COMPANY", "2", 3);
    // Expected back as "LANGUAGE=3": the prefix is stripped wherever it occurs, the trailing one
    // included.
    row("*BDE*LANGUAGE*BDE*", "3", 4); // every "*BDE*" goes
    // A NULL C_VALUE still gives a parameter, with nothing after the equals sign.
    row("*BDE*EMPTY", std::nullopt, 5);
    row("OTHER ROW", "stays", 6);  // not the host's connection parameter
    row("*bde*LOWER", "stays", 7); // the prefix is case-sensitive
    // This parameter is absent from the expected list, so DBSync replaces the list and does not
    // merge into it.
    dm().Database1.setParam(QStringLiteral("NET PROTOCOL"), QStringLiteral("TNS"));

    modulo->DBSync(host_.get());

    // The expected order follows N_VALUE (1 to 5), not the order in which the rows were inserted.
    EXPECT_EQ(dm().Database1.params(), QStringList({"SERVER NAME=/plant/plant.db", "USER NAME=ORVEK",
                                                    "DEFAULT COMPANY=2", "LANGUAGE=3", "EMPTY="}));
    EXPECT_EQ(dm().ActiveLanguage(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION WHERE NAME LIKE '*BDE*%'"), 0);
    // Exactly two rows remain: "OTHER ROW" and the lowercase "*bde*LOWER".
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION"), 2);
}

TEST_F(DBSyncTest, LanguageComesFromLanguageOrIsPortuguese)
{
    struct Caso {
        const char *nome;
        std::optional<std::string> valor; // nullopt: no row at all
        int idioma;
    };
    // Only a whole number is taken as the language; empty text, a word or "2.5" all give 1.
    const Caso casos[] = {
        {"no LANGUAGE row", std::nullopt, 1}, {"English", "3", 3},     {"empty", "", 1},
        {"not a number", "inglês", 1},        {"not whole", "2.5", 1}, {"Spanish", "2", 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // DBSync deletes the rows it reads, so each case starts from an empty table; a case
        // without a value inserts no row.
        if (c.valor)
            row("*BDE*LANGUAGE", c.valor, 1);
        modulo->DBSync(host_.get());
        EXPECT_EQ(dm().ActiveLanguage(), c.idioma);
    }
}

TEST_F(DBSyncTest, ConnectionRunsOnTheHostSessionAndASecondCallReloads)
{
    // Sets company 2 in the host session's own state; reading 2 back through session::EmpresaAtual
    // shows that the connection runs on that same session.
    host_->execute("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(2); END;"); // the host's own session state
    row("*BDE*LANGUAGE", "2", 1);
    modulo->DBSync(host_.get());
    EXPECT_EQ(dm().Database1.handle(), host_.get());
    EXPECT_EQ(session::EmpresaAtual().toInt(), 2);

    // The host writes its rows anew for each call; without rows the list is empty.
    row("*BDE*USER NAME", "ORVEK", 1);
    row("*BDE*LANGUAGE", "3", 2);
    modulo->DBSync(host_.get());
    EXPECT_EQ(dm().Database1.params(), QStringList({"USER NAME=ORVEK", "LANGUAGE=3"}));
    EXPECT_EQ(dm().ActiveLanguage(), 3);

    // A third call finds no rows: the list empties and the language falls back to 1, but the
    // handle stays the host's session.
    modulo->DBSync(host_.get());
    EXPECT_TRUE(dm().Database1.params().isEmpty());
    EXPECT_EQ(dm().ActiveLanguage(), 1);
    EXPECT_EQ(dm().Database1.handle(), host_.get());
}

TEST_F(DBSyncTest, FailureReadingTheRowsPropagatesAndKeepsParametersAndLanguage)
{
    row("*BDE*LANGUAGE", "3", 1);
    modulo->DBSync(host_.get());

    // A session on a database without the plant's tables.
    const std::string vazio = testsupport::tempDir() + "/no-plant.db";
    // This schema has no plant tables, so reading ORVEK.ORVEK_SESSION fails.
    engine::createDatabaseWithSchema(vazio, "ADMIN", "admin-password", "", true);
    auto outra = engine::Session::open(vazio, "ADMIN", "admin-password");

    // The failure reaches the caller as db::Error, and the list and language from the earlier
    // successful call stay as they were.
    EXPECT_THROW(modulo->DBSync(outra.get()), db::Error);
    EXPECT_EQ(dm().Database1.params(), QStringList({"LANGUAGE=3"}));
    EXPECT_EQ(dm().ActiveLanguage(), 3);
}

TEST_F(DBSyncTest, EscapedExceptionsGoToTheErrorDialog)
{
    modulo->DBSync(host_.get());

    // Whatever escapes the lambda is routed through the module's services. The database error
    // becomes one error-dialog message, and the dialog keeps the database's text as its technical
    // message.
    dialogs::guarded(&modulo->servicos(), [] { throw db::Error::fromDatabase(1403, "ORA-01403: no data found"); });

    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.messages[0].kind, dialogs::MessageKind::ErrorDialog);
    EXPECT_EQ(modulo->servicos().erro->sMensagemTecnica, "ORA-01403: no data found");
}

} // namespace
