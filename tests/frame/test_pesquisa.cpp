// The lookup dialogs.

#include "dialogs/pesquisa.h"

#include "db/query.h"
#include "tests/support/module_session.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scripted_modal.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

using namespace dialogs;
using testsupport::ModuleSession;
using testsupport::ScriptedModal;

namespace {

// The aliases give the grid the columns CODIGO, DESCRICAO and UF, and the tests expect Open to
// return the CODIGO of the chosen row.
const QString kProdutos = "SELECT CODIGO_EMPRESA CODIGO, RAZAO_SOCIAL DESCRICAO, UF FROM ORVEK_FIS.EMPRESA";

class Pesquisa : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Codes 10 to 15. The names hold a quote, an SQL fragment, a percent sign and "abc" in
        // three positions and cases, so each operator and case choice has rows to tell apart.
        const char *nomes[][2] = {
            {"10", "Picanha ABC"},    {"11", "ABC Costela"},       {"12", "Fraldinha xabc"},
            {"13", "O'Brien Carnes"}, {"14", "Corte ' OR '1'='1"}, {"15", "Acém 100%"},
        };
        // Both values go in as bound parameters, so the quotes are stored exactly as typed.
        for (auto &n : nomes)
            ms.exec("INSERT INTO ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (:C, :N, 'SC')",
                    {{"C", engine::Value::integer(std::stoi(n[0]))}, {"N", engine::Value::text(n[1])}});
        // The lookup as the module keeps it, answered through the script.
        modal.entrega(&dlg);
        // With this entry F_PesquisaGlobal5 hands out dlg, as the first test checks.
        modal.servicos.pesquisaGlobal5 = &dlg;
    }

    // Types a search and runs it, as the operator would.
    static void procura(TF_PesquisaGlobal5 &d, const QString &texto, const QString &operador,
                        QRadioButton *caixa = nullptr)
    {
        d.Word_Search->setText(texto);
        // The operator is picked by its position in Operadores(). A name not in that list gives
        // index -1, which leaves no operator selected.
        d.ComboBox2->setCurrentIndex(TF_PesquisaGlobal5::Operadores().indexOf(operador));
        // With no radio button, the case choice of the previous search stays, starting from
        // RadioMaiuscula.
        if (caixa)
            caixa->setChecked(true);
        d.B_LocalizaClick();
    }

    static QStringList linhasQueComecam(const QStringList &linhas, const QString &inicio)
    {
        QStringList r;
        for (const QString &l : linhas)
            if (l.startsWith(inicio))
                r << l;
        return r;
    }

    // Reads column 1 of every row in the dialog's query, which is DESCRICAO for kProdutos. The
    // list is empty when the search found nothing.
    static QStringList descricoes(TF_PesquisaGlobal5 &d)
    {
        QStringList r;
        for (int i = 0; i < d.Query->RecordCount(); ++i)
            r << db::toQString(d.Query->value(i, 1));
        return r;
    }

    // Declared first, so the session exists before the dialog is built and is destroyed after it.
    ModuleSession ms;
    ScriptedModal modal;
    TF_PesquisaGlobal5 dlg;
};

} // namespace

TEST_F(Pesquisa, OneMatchIsChosenAtOnce)
{
    EXPECT_EQ(F_PesquisaGlobal5(&dlg), &dlg);
    bool fechou = false;
    // The callback runs while the dialog is shown from Open below.
    modal.onDialog<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &d) {
        EXPECT_EQ(d.Tag, 1);
        EXPECT_TRUE(d.Panel1->isVisible());
        EXPECT_EQ(d.ComboBox1->currentText(), "DESCRICAO"); // column 2
        EXPECT_EQ(d.ComboBox2->currentText(), "Contendo");  // operator 3
        EXPECT_TRUE(d.RadioMaiuscula->isChecked());
        EXPECT_FALSE(d.B_Localiza->isEnabled());
        d.Word_Search->setText("costela");
        EXPECT_TRUE(d.B_Localiza->isEnabled());
        testsupport::pressKey(d.Word_Search, Qt::Key_Return); // Enter searches
        fechou = !d.isVisible();
    });
    // Operator 3 is Contendo and column 2 is DESCRICAO, as the checks above read them. "costela"
    // matches only "ABC Costela", whose code is 11.
    const QVariant codigo = dlg.Open(kProdutos, 1, QString(), pgWordSearch, 3, 2);
    EXPECT_TRUE(fechou) << "a single row closes the dialog without a further key";
    EXPECT_EQ(codigo.toInt(), 11);
    // The query is closed once Open returns.
    EXPECT_FALSE(dlg.Query->Active());
}

TEST_F(Pesquisa, QuotesAndSqlFragmentsAreSearchedLiterally)
{
    modal.onDialog<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &d) {
        procura(d, "' OR '1'='1", "Contendo");
        EXPECT_EQ(descricoes(d), QStringList{"Corte ' OR '1'='1"});
        // Lower-case "o'brien" still finds "O'Brien Carnes" under RadioMaiuscula.
        procura(d, "o'brien", "Contendo", d.RadioMaiuscula);
        EXPECT_EQ(descricoes(d), QStringList{"O'Brien Carnes"});
        // RadioIdentico with "=" needs the whole description to match, and no row is named this
        // text.
        procura(d, "x') OR 1=1 --", "=", d.RadioIdentico);
        EXPECT_TRUE(descricoes(d).isEmpty());
        d.reject();
    });
    // Rejecting the dialog yields an invalid QVariant.
    EXPECT_FALSE(dlg.Open(kProdutos, 1, QString(), pgWordSearch, 3, 2).isValid());
    // The condition holds a bind parameter, never the typed text.
    for (const QString &linha : dlg.Query->SQL.lines())
        EXPECT_FALSE(linha.contains("1=1")) << linha.toStdString();
}

TEST_F(Pesquisa, OperatorsCaseChoicesAndRepeatedSearches)
{
    modal.onDialog<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &d) {
        // Finalizado with "abc" under RadioMaiuscula: "Picanha ABC" and "Fraldinha xabc" end with
        // it, but "ABC Costela" does not.
        procura(d, "abc", "Finalizado", d.RadioMaiuscula);
        EXPECT_EQ(descricoes(d), (QStringList{"Picanha ABC", "Fraldinha xabc"}));
        EXPECT_EQ(d.Query->RecNo(), 1) << "several rows: the first is current, the dialog stays";
        EXPECT_TRUE(d.isVisible());
        // Iniciado with exact case: only "ABC Costela" starts with "ABC".
        procura(d, "ABC", "Iniciado", d.RadioIdentico);
        EXPECT_EQ(descricoes(d), QStringList{"ABC Costela"});
        procura(d, "fraldinha", "Iniciado", d.RadioMinuscula);
        d.ComboBox1->setCurrentText("CODIGO");
        // Codes 13, 14 and 15 pass ">= 13", which gives the three rows.
        procura(d, "13", ">=", d.RadioIdentico);
        EXPECT_EQ(d.Query->RecordCount(), 3);
        // One WHERE line, right after its marker, however often the operator searches.
        const QStringList linhas = d.Query->SQL.lines();
        const QStringList where = linhasQueComecam(linhas, "WHERE ");
        ASSERT_EQ(where.size(), 1);
        EXPECT_EQ(where[0], "WHERE \"CODIGO\" >= :PESQUISA");
        // The WHERE line must sit directly after kMarcadorWhere.
        EXPECT_EQ(linhas.indexOf(TF_PesquisaBase::kMarcadorWhere) + 1, linhas.indexOf(where[0]));
        testsupport::grab(&d, "pesquisa");
        d.reject();
    });
    dlg.Open(kProdutos, 1, QString(), pgWordSearch, 3, 2);
}

TEST_F(Pesquisa, ColumnsFitTheirContentAndTheDescriptionTakesTheSpareWidth)
{
    modal.onDialog<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &d) {
        const QHeaderView *h = d.DBGrid1->horizontalHeader();
        const QAbstractItemView *grade = d.DBGrid1;
        // A column's content width is the larger of its widest cell and its header.
        const auto conteudo = [&](int c) { return std::max(grade->sizeHintForColumn(c), h->sectionSizeHint(c)); };
        int total = 0;
        for (int c = 0; c < h->count(); ++c) {
            EXPECT_GE(h->sectionSize(c), conteudo(c)) << "column " << c << " is cut";
            total += h->sectionSize(c);
        }
        EXPECT_EQ(h->sectionSize(2), conteudo(2)) << "the short last column (UF) keeps its own width";
        EXPECT_GT(h->sectionSize(1), conteudo(1)) << "the description takes the spare width";
        // The sections fill the viewport exactly, with no gap and no horizontal scroll.
        EXPECT_EQ(total, d.DBGrid1->viewport()->width());
        d.reject();
    });
    dlg.Open(kProdutos, 1, QString(), pgWordSearch, 3, 2);
}

TEST_F(Pesquisa, TitleClickOrdersWithOneOrderByLine)
{
    modal.onDialog<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &d) {
        const int desc = 1;
        // Clicking the same title twice still leaves a single ascending ORDER BY line.
        d.DBGrid1TitleClick(desc);
        d.DBGrid1TitleClick(desc);
        EXPECT_EQ(linhasQueComecam(d.Query->SQL.lines(), "ORDER BY").size(), 1);
        EXPECT_EQ(d.Query->SQL.lines().last(), "ORDER BY \"DESCRICAO\"");
        EXPECT_EQ(descricoes(d).first(), "ABC Costela");
        // Choosing a row in the grid and Enter confirm it.
        d.DBGrid1->setFocus();
        d.DBGrid1->setCurrentIndex(d.DBGrid1->model()->index(1, 1));
        // Enter on the grid confirms row 1 of the ordering. That row is "Acém 100%", since "B"
        // sorts before "c", and its code is 15.
        testsupport::pressKey(d.DBGrid1, Qt::Key_Return);
    });
    // Ordered by name: "ABC Costela", "Acém 100%", ...
    EXPECT_EQ(dlg.Open(kProdutos, 1, "CODIGO", pgWordSearch, 3, 2).toInt(), 15);
}

TEST_F(Pesquisa, RowidIsHiddenAndSingleStyleHasNoSearch)
{
    modal.onDialog<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &d) {
        // The ROWID column is hidden in the grid and left out of the column list.
        EXPECT_TRUE(d.DBGrid1->isColumnHidden(0));
        EXPECT_EQ(d.ComboBox1->findText("ROWID"), -1);
        EXPECT_EQ(d.ComboBox1->currentText(), "DESCRICAO");
        d.reject();
    });
    dlg.Open("SELECT CODIGO_EMPRESA \"ROWID\", RAZAO_SOCIAL DESCRICAO FROM ORVEK_FIS.EMPRESA", 1, QString(),
             pgWordSearch, 3, 2);

    modal.onDialog<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &d) {
        // With pgSingle: Tag is 0, there is no search panel, the search menu is disabled and focus
        // is on the grid.
        EXPECT_EQ(d.Tag, 0);
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        EXPECT_TRUE(d.DBGrid1->hasFocus() || d.focusWidget() == d.DBGrid1);
        d.B_OK->click();
    });
    // OK confirms the current row, the one with code 1.
    EXPECT_EQ(dlg.Open(kProdutos, 1, "CODIGO", pgSingle, 3, 2).toInt(), 1);
}

TEST_F(Pesquisa, SecondStyleDoesNotChooseASingleRow)
{
    TF_PesquisaGlobal2 dlg2;
    modal.entrega(&dlg2);
    modal.servicos.pesquisaGlobal2 = &dlg2;
    EXPECT_EQ(F_PesquisaGlobal2(&dlg2), &dlg2);
    // Each style keeps its own instance, so F_PesquisaGlobal5 still returns dlg.
    EXPECT_EQ(F_PesquisaGlobal5(&dlg2), &dlg);
    modal.onDialog<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &d) {
        procura(d, "costela", "Contendo");
        // Unlike TF_PesquisaGlobal5, this dialog stays open on a single match until OK is pressed.
        EXPECT_TRUE(d.isVisible());
        d.B_OK->click();
    });
    EXPECT_EQ(dlg2.Open(kProdutos, 1, pgWordSearch, 3, 2).toInt(), 11);
}

TEST_F(Pesquisa, ReportStyleReturnsTheMarkedRows)
{
    TF_PesquisaGlobal5Report rel;
    modal.entrega(&rel);
    modal.onDialog<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report &d) {
        procura(d, "abc", "Contendo");
        d.B_MarcaTodosClick();
        d.B_InverteClick();
        // Marking all rows, then inverting twice, leaves every found row marked.
        d.B_InverteClick();
        d.B_OK->click();
    });
    TParametrosPesquisa p;
    p.SQL = kProdutos;
    const QVariant r = rel.Open(p);
    // "abc" with Contendo matches codes 10, 11 and 12.
    EXPECT_EQ(r.toList(), (QVariantList{10, 11, 12}));
}

TEST_F(Pesquisa, FirstStyleFillsTheWordSearchParameter)
{
    TF_PesquisaGlobal g;
    modal.entrega(&g);
    g.Query->SQL.Add("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM ORVEK_FIS.EMPRESA");
    g.Query->SQL.Add("WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY CODIGO_EMPRESA");
    // Column 2, RAZAO_SOCIAL, becomes the return value.
    g.ResultField = 2;
    modal.onDialog<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &d) {
        // Eight rows: the six inserted here and two that the session already holds.
        EXPECT_EQ(d.Query->RecordCount(), 8) << "the empty search shows every row on show";
        // Lower-case text with spaces around it still finds one row through the upper-case LIKE.
        d.Word_Search->setText(" costela ");
        d.B_LocalizaClick();
        EXPECT_EQ(d.Query->RecordCount(), 1);
        d.B_OK->click();
    });
    EXPECT_EQ(g.Open(), QVariant("ABC Costela"));
    // Results keeps every column of the chosen row.
    EXPECT_EQ(g.Results, (QVariantList{11, "ABC Costela"}));
}
