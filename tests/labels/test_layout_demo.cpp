// The demo plant's ZPL layouts, rendered from recorded boxes at 203, 300 and
// 600 dpi: every token filled, and a GS1-128 barcode that a scanner reads as
// (01) GTIN-14, (3102) net weight, (13) date, (10) lot, (21) box number with
// the right check digit, matching its human-readable line.

#include "db/connection.h"
#include "db/engine/demo.h"
#include "labels/etiqueta_zpl.h"
#include "tests/support/demo_database.h"
#include "tests/support/offscreen_app.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>

using namespace labels;
using engine::Value;

namespace {

bool digitoGtinCerto(const QString &gtin)
{
    int soma = 0;
    for (qsizetype i = 0; i + 1 < gtin.size(); ++i)
        soma += gtin[i].digitValue() * ((gtin.size() - 2 - i) % 2 == 0 ? 3 : 1);
    return (10 - soma % 10) % 10 == gtin.back().digitValue();
}

// Reads the data of a ^BC field the way a scanner reports it: subset C digits
// in pairs, ">8" as the group separator (FNC1), ">6" switching to subset B.
// Empty when the field is not valid for ZPL (an odd digit in subset C).
QString leCode128(const QString &fd)
{
    QString r;
    bool subsetC = false;
    for (qsizetype i = 0; i < fd.size();) {
        if (fd[i] == QLatin1Char('>') && i + 1 < fd.size()) {
            const QChar c = fd[i + 1];
            if (c == QLatin1Char(';'))
                subsetC = true;
            else if (c == QLatin1Char('6') || c == QLatin1Char(':'))
                subsetC = false;
            else if (c == QLatin1Char('8'))
                r += QChar(0x1d);
            else
                return {};
            i += 2;
            continue;
        }
        if (subsetC) {
            if (i + 1 >= fd.size() || !fd[i].isDigit() || !fd[i + 1].isDigit())
                return {};
            r += fd.mid(i, 2);
            i += 2;
        } else {
            r += fd[i++];
        }
    }
    return r;
}

// GS1 element strings: AI -> value; false when the data breaks the rules
// (unknown AI, a variable field not ended by FNC1 before the next AI).
bool leGs1(QString dados, std::map<QString, QString> &ai)
{
    const std::map<QString, int> fixos{{QStringLiteral("01"), 14},
                                       {QStringLiteral("3102"), 6},
                                       {QStringLiteral("11"), 6},
                                       {QStringLiteral("13"), 6},
                                       {QStringLiteral("17"), 6}};
    if (!dados.startsWith(QChar(0x1d)))
        return false; // GS1-128 starts with FNC1
    dados.remove(0, 1);
    while (!dados.isEmpty()) {
        bool achou = false;
        for (const auto &[codigo, tamanho] : fixos) {
            if (dados.startsWith(codigo)) {
                ai[codigo] = dados.mid(codigo.size(), tamanho);
                dados.remove(0, codigo.size() + tamanho);
                achou = true;
                break;
            }
        }
        if (achou)
            continue;
        if (!dados.startsWith(QLatin1String("10")) && !dados.startsWith(QLatin1String("21")))
            return false;
        const QString codigo = dados.left(2);
        const qsizetype fim = dados.indexOf(QChar(0x1d));
        ai[codigo] = dados.mid(2, fim < 0 ? -1 : fim - 2);
        dados = fim < 0 ? QString() : dados.mid(fim + 1);
    }
    return true;
}

class LayoutsDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = testsupport::freshDemoDatabase();
        conexao.open(QString::fromStdString(file), QString::fromLatin1(engine::demo::kErpUser),
                     QString::fromLatin1(engine::demo::kErpPassword));
        // Box 3 with the factory code appended (12 digits), box 4 exempt from numbering.
        conexao.execute("UPDATE ORVEK_PCP.LOTE_ENTRADA SET NUMERO_CAIXA = '000000103001' WHERE ID_LOTE_ENTRADA = 3");
        conexao.execute("UPDATE ORVEK_PCP.LOTE_ENTRADA SET NUMERO_CAIXA = 'ISENTO' WHERE ID_LOTE_ENTRADA = 4");
    }

    std::string file;
    db::Connection conexao{QStringLiteral("Data_Base")};
};

TEST_F(LayoutsDemo, CodigoGs1CertoEmCadaResolucao)
{
    static const QRegularExpression gs1Campo(QStringLiteral("\\^BCN,\\d+,N,N,N\\^FD([^^]*)\\^FS"));
    static const QRegularExpression texto(QStringLiteral("\\^FD(\\(01\\)[^^]*)\\^FS"));
    for (const char *caixa : {"000000101", "000000102", "000000103001", "ISENTO"}) {
        const auto box =
            conexao.execute("SELECT V.PESO_LIQUIDO, V.NUMERO_LOTE, V.GTIN14, TO_CHAR(V.DATA_PRODUCAO, 'YYMMDD') "
                            "FROM ORVEK_PCP.VW_ETIQUETA_CAIXA V WHERE V.NUMERO_CAIXA = :C",
                            {{"C", Value::text(caixa)}});
        ASSERT_EQ(box.rows.size(), 1u) << caixa;
        TParametrosEtiquetaList lista;
        lista.Add({QStringLiteral("NUMERO_CAIXA"), Value::text(caixa), TipoDados::Texto});
        for (int layout : {1, 5}) {
            for (const char *resolucao : {"1", "2", "3"}) {
                SCOPED_TRACE(QStringLiteral("box %1, layout %2, resolution %3")
                                 .arg(QString::fromLatin1(caixa))
                                 .arg(layout)
                                 .arg(QString::fromLatin1(resolucao))
                                 .toStdString());
                QStringList jobs;
                RenderizaEtiquetaZPL(lista, QString(), QString::fromLatin1(resolucao), layout,
                                     [&](const QString &zpl) { jobs << zpl; });
                ASSERT_EQ(jobs.size(), 1);
                const QString &zpl = jobs[0];
                EXPECT_FALSE(zpl.contains(QStringLiteral("<<"))) << "a token was left unfilled";

                const auto campo = gs1Campo.match(zpl);
                ASSERT_TRUE(campo.hasMatch());
                const QString lido = leCode128(campo.captured(1));
                std::map<QString, QString> ai;
                ASSERT_TRUE(leGs1(lido, ai)) << lido.toStdString();
                EXPECT_EQ(ai.size(), 5u);
                EXPECT_EQ(ai[QStringLiteral("01")], db::toQString(box.rows[0][2]));
                EXPECT_TRUE(digitoGtinCerto(ai[QStringLiteral("01")]));
                EXPECT_EQ(ai[QStringLiteral("3102")].toInt(), qRound(box.rows[0][0].asFloat() * 100));
                EXPECT_EQ(ai[QStringLiteral("13")], db::toQString(box.rows[0][3]));
                EXPECT_EQ(ai[QStringLiteral("10")].toInt(), box.rows[0][1].asInteger());
                const QString serie = ai[QStringLiteral("21")];
                EXPECT_TRUE(serie.endsWith(QString::fromLatin1(caixa)));
                EXPECT_TRUE(serie.size() <= 20);

                // The readable line shows the same elements.
                const auto linha = texto.match(zpl);
                ASSERT_TRUE(linha.hasMatch());
                static const QRegularExpression elemento(QStringLiteral("\\((\\d+)\\)([^(]*)"));
                std::map<QString, QString> legiveis;
                for (auto it = elemento.globalMatch(linha.captured(1)); it.hasNext();) {
                    const auto m = it.next();
                    legiveis[m.captured(1)] = m.captured(2);
                }
                EXPECT_EQ(legiveis, ai);
            }
        }
    }
}

} // namespace
