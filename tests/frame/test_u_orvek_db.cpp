// The database routines of U_ORVEK on the module's connection "Data_Base".

#include "session/u_orvek.h"

#include "db/query.h"
#include "tests/support/module_session.h"
#include "tests/support/offscreen_app.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

using namespace session;
using testsupport::ModuleSession;

namespace {

// Runs f and returns the what() text of any std::exception it throws, decoded as UTF-8. Returns an
// empty string when f returns normally; other exception types pass through.
QString erroDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// Counts the CLAUSULA_IN rows of one key, with the key bound as a parameter.
int linhasDaChave(ModuleSession &ms, int chave)
{
    auto r = ms.exec("SELECT COUNT(*) FROM ORVEK.CLAUSULA_IN WHERE CHAVE = :C", {{"C", engine::Value::integer(chave)}});
    return int(r.rows.at(0).at(0).asInteger());
}

} // namespace

TEST(U_ORVEK, ServerClockUserAndCompany)
{
    ModuleSession ms;
    // The server time is the session's fixed clock, not the machine's.
    EXPECT_DOUBLE_EQ(DataHoraServidor(), testsupport::fixedNow());
    EXPECT_EQ(UsuarioBanco(), "ORVEK");
    EXPECT_EQ(EmpresaAtual(), QVariant(1)); // DEFAULT COMPANY of the after-connect steps
    ms.dataModule->SetEmpresa(2);
    EXPECT_EQ(EmpresaAtual(), QVariant(2));
    // The company comes back as Int even after SetEmpresa.
    EXPECT_EQ(EmpresaAtual().typeId(), QMetaType::Int);
}

TEST(U_ORVEK, NomeEmpresa)
{
    // false keeps the connection closed, so 0 and -1 must be answered without any query.
    ModuleSession ms(false); // "<Todas>" needs no query: the connection stays closed
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-1), "<Todas>");
    ms.connection().open();
    // Upper case of a to z only, as the server's names.
    EXPECT_EQ(NomeEmpresa(1), QString("FRIGORíFICO MODELO LTDA"));
    // An unknown code gives an empty string, not an invalid value.
    EXPECT_EQ(NomeEmpresa(99), "");
}

TEST(U_ORVEK, BuscaValorBindsTheKeyAsText)
{
    ModuleSession ms;
    ms.exec("INSERT INTO ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, UF) "
            "VALUES (3, 'O''Brien Carnes', 'OBC', 'SC')");
    // The numeric key 2 finds its company name.
    EXPECT_EQ(BuscaValor("ORVEK_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 2), QVariant("Carnes do Sul S.A."));
    // The key that holds a quote is matched as plain text and returns code 3.
    EXPECT_EQ(BuscaValor("ORVEK_FIS.EMPRESA", "CODIGO_EMPRESA", "RAZAO_SOCIAL", "O'Brien Carnes").toInt(), 3);
    EXPECT_FALSE(BuscaValor("ORVEK_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 42).isValid());
    // A key value that looks like SQL is only a value.
    EXPECT_FALSE(BuscaValor("ORVEK_FIS.EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "x' OR '1'='1").isValid());
    // The extra condition is the caller's own fragment.
    EXPECT_FALSE(BuscaValor("ORVEK_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 3, "UF = 'RS'").isValid());
    // Row 3 has UF 'SC', so the appended condition holds here, while 'RS' above fails.
    EXPECT_EQ(BuscaValor("ORVEK_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", 3, "UF = 'SC'"), QVariant("OBC"));
    // Errors of the statement reach the caller.
    EXPECT_FALSE(erroDe([] { BuscaValor("ORVEK_FIS.NAO_EXISTE", "X", "Y", 1); }).isEmpty());
}

TEST(U_ORVEK, LeConfiguracao)
{
    ModuleSession ms;
    // A lower-case name still finds its entry.
    EXPECT_EQ(LeConfiguracao("utiliza_rendimento").toInt(), 1);
    EXPECT_EQ(LeConfiguracao("ARQUIVO_BALANCA"), QVariant("peso.txt"));
    ms.exec("DELETE ORVEK.CONFIG_ORVEK");
    // With the table emptied, the result is an invalid value rather than an error.
    EXPECT_FALSE(LeConfiguracao("UTILIZA_WF_PRODUCAO").isValid());
}

TEST(U_ORVEK, ProximoSequencial)
{
    ModuleSession ms;
    const double primeiro = ProximoSequencial("ORVEK_PCP.SQ_NUMERO_CAIXA");
    // Surrounding spaces are trimmed before the sequence is read, and each call advances it by
    // one.
    EXPECT_EQ(ProximoSequencial("  ORVEK_PCP.SQ_NUMERO_CAIXA "), primeiro + 1);
    EXPECT_EQ(erroDe([] { ProximoSequencial("  ORVEK_PCP.SQ_NAO_EXISTE  "); }),
              "Sequence ORVEK_PCP.SQ_NAO_EXISTE não existe!");
    // Text that is no sequence name never reaches the statement.
    EXPECT_EQ(erroDe([] { ProximoSequencial("DUAL; DELETE X"); }), "Sequence DUAL; DELETE X não existe!");
}

TEST(U_ORVEK, ClausulaInChoosesTheColumnByType)
{
    ModuleSession ms;
    // int, double, short and uchar go to NUMERO; QString and QByteArray go to CARACTER; QDate goes
    // to DATA.
    InsereClausulaIn(9, 12);
    InsereClausulaIn(9, 2.5);
    InsereClausulaIn(9, QVariant::fromValue<short>(3));
    InsereClausulaIn(9, QVariant::fromValue<uchar>(4));
    InsereClausulaIn(9, QString("D"));
    InsereClausulaIn(9, QByteArray("E"));
    InsereClausulaIn(9, QDate(2024, 3, 15));
    // A second key, so the clearing below can be shown to touch only key 9.
    InsereClausulaIn(8, QString("outra chave"));

    auto r = ms.exec("SELECT NUMERO, DATA, CARACTER FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 9 "
                     "ORDER BY NUMERO, CARACTER");
    ASSERT_EQ(r.rows.size(), 7u);
    std::vector<double> numeros;
    QStringList textos;
    std::vector<double> datas;
    for (const auto &row : r.rows) {
        // Counts the non-null value columns of the row.
        const int cheias = int(!row[0].isNull()) + int(!row[1].isNull()) + int(!row[2].isNull());
        EXPECT_EQ(cheias, 1) << "exactly one value column per row";
        if (!row[0].isNull())
            numeros.push_back(row[0].asFloat());
        if (!row[1].isNull())
            datas.push_back(row[1].asFloat());
        if (!row[2].isNull())
            textos << QString::fromStdString(row[2].asText());
    }
    EXPECT_EQ(numeros, (std::vector<double>{2.5, 3, 4, 12}));
    EXPECT_EQ(textos, (QStringList{"D", "E"}));
    ASSERT_EQ(datas.size(), 1u);
    // The date is stored as the engine's encoded date-time number.
    EXPECT_DOUBLE_EQ(datas[0], engine::encodeDateTime(2024, 3, 15));

    LimpaClausulaIn(9);
    EXPECT_EQ(linhasDaChave(ms, 9), 0);
    // Key 8 keeps its row.
    EXPECT_EQ(linhasDaChave(ms, 8), 1);
}

TEST(U_ORVEK, ClausulaInTakesAKeyReadFromAQuery)
{
    // Integer columns arrive as 64-bit integers; the routine files them as numbers.
    ModuleSession ms;
    db::Query q;
    q.SQL.Add("SELECT CODIGO_EMPRESA FROM ORVEK_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
    q.Open();
    const QVariant lido = db::toVariant(q.FieldByName("CODIGO_EMPRESA").value());
    // Fields read through db::toVariant come back as LongLong, a type the routine must accept.
    ASSERT_EQ(lido.typeId(), QMetaType::LongLong);
    // Inserts the codes 1 and 2 here, then 7 as a qlonglong.
    for (; !q.Eof(); q.Next())
        InsereClausulaIn(9, db::toVariant(q.FieldByName("CODIGO_EMPRESA").value()));
    InsereClausulaIn(9, QVariant(qlonglong(7)));

    auto r = ms.exec("SELECT NUMERO, CARACTER FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 9 ORDER BY NUMERO");
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][0].asInteger(), 1);
    EXPECT_EQ(r.rows[1][0].asInteger(), 2);
    EXPECT_EQ(r.rows[2][0].asInteger(), 7);
    // Numbers leave CARACTER null.
    EXPECT_TRUE(r.rows[0][1].isNull());
}

TEST(U_ORVEK, ClausulaInRejectsOtherTypesBeforeTouchingTheTable)
{
    ModuleSession ms;
    // Empty, null, bool, unsigned and list values are all refused.
    const QVariant invalidos[] = {
        QVariant(),                   // empty
        QVariant::fromValue(nullptr), // null
        QVariant(true),               // boolean
        QVariant(5u),                 // unsigned
        QVariant(QStringList{"a"}),
    };
    for (const QVariant &v : invalidos) {
        EXPECT_EQ(erroDe([&] { InsereClausulaIn(7, v); }), "Tipo de dado inválido!") << v.typeName();
    }
    // Each refusal comes before any insert, so key 7 stays empty.
    EXPECT_EQ(linhasDaChave(ms, 7), 0);
}

TEST(U_ORVEK, SubstituiSQLAndAtivaBlocosSQLWorkOnTheQueryText)
{
    ModuleSession ms;
    db::Query q;
    q.SQL.Add("SELECT CODIGO_EMPRESA FROM ORVEK_FIS.EMPRESA WHERE 1 = 1");
    // This is the block form that AtivaBlocosSQL switches. ::EMPRESA becomes the bind :EMPRESA
    // only while the block is active.
    q.SQL.Add("/*EMP(R) AND CODIGO_EMPRESA = ::EMPRESA EMP(R)*/");
    q.SQL.Add("ORDER BY #ORDEM#");
    SubstituiSQL(q, "#ORDEM#", "CODIGO_EMPRESA");
    AtivaBlocosSQL(q, {"EMP"}, true);
    EXPECT_EQ(q.SQL.Count(), 3);
    // SubstituiSQL edits the line in place, and the line count stays 3.
    EXPECT_EQ(q.SQL[2], "ORDER BY CODIGO_EMPRESA");
    q.ParamByName("EMPRESA").setAsInteger(2);
    q.Open();
    // Only company 2 passes the active condition.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);

    q.Close();
    AtivaBlocosSQL(q, {"EMP"}, false);
    // Once deactivated, the block takes its parameter away, and both companies return.
    EXPECT_EQ(q.FindParam("EMPRESA"), nullptr);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST(U_ORVEK, RegistraUsoLayoutOnTheNamedConnection)
{
    ModuleSession ms;
    ms.exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO) VALUES (5, 'Caixa 100x150')");
    // The worker's own connection, on the same database.
    db::Connection worker("Etiqueta_Worker");
    // A second connection on the same file, which RegistraUsoLayout finds by the name passed to
    // it.
    worker.open(QString::fromStdString(ms.file), testsupport::kErpUser, testsupport::kErpPassword);
    // Its clock runs one unit ahead, so the stored time shows which connection wrote it.
    worker.handle()->setClock([] { return testsupport::fixedNow() + 1; });
    RegistraUsoLayout("Etiqueta_Worker", 5);
    auto r = ms.exec("SELECT DATA_ULTIMA_UTILIZACAO FROM ORVEK_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 5");
    EXPECT_DOUBLE_EQ(r.rows.at(0).at(0).asFloat(), testsupport::fixedNow() + 1);
    // A layout id with no row raises an error.
    EXPECT_FALSE(erroDe([] { RegistraUsoLayout("Etiqueta_Worker", 404); }).isEmpty());
}
