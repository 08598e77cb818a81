#pragma once

// The generic lookup dialogs. A caller hands a dialog an SQL query; the dialog
// shows its rows in a grid, lets the operator narrow them down by a column
// and an operator, and returns one column of the chosen row (Null when the
// operator cancels).
//
//   QVariant codigo = F_PesquisaGlobal5(this)->Open(sql, 1, QString(), pgWordSearch, 3, 2);
//
// The typed search text always travels to the database as a bind parameter,
// never as SQL text, so quotes and SQL fragments are searched for literally.
// One instance of each lives for the whole module (created at start-up).

#include "dialogs/base_forms.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

namespace db {
class Query;
}

namespace dialogs {

class QueryModel;
class MarcavelModel;

enum pgStyle {
    pgSingle,
    pgWordSearch
};

// What the lookup dialogs share: the query, the grid, the tool bar, the SQL
// layout with its WHERE and ORDER BY markers, ordering by a clicked title.
class TF_PesquisaBase : public TFormBase {
    Q_OBJECT
public:
    explicit TF_PesquisaBase(QWidget *parent = nullptr);
    ~TF_PesquisaBase() override;

    db::Query *Query = nullptr;
    QTableView *DBGrid1 = nullptr;
    QWidget *Panel1 = nullptr;
    QLineEdit *Word_Search = nullptr;
    QToolButton *B_OK = nullptr;
    QToolButton *B_Cancela = nullptr;
    QToolButton *B_Localiza = nullptr;
    QToolButton *B_Tabela = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Pesquisar1 = nullptr; // F3
    QAction *OK1 = nullptr;        // Enter
    QAction *Cancela1 = nullptr;   // Esc
    QMenu *PopupMenu2 = nullptr;   // of the search text
    QAction *Localizar1 = nullptr; // Enter
    int Tag = 0;                   // 1 while the search panel is offered

    static const QString kMarcadorWhere;   // "/* Clausula WHERE */"
    static const QString kMarcadorOrderBy; // "/* Clausula ORDER BY */"

    void B_OKClick();
    void B_CancelaClick();
    void B_SairClick();
    virtual void B_LocalizaClick() = 0;
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int coluna);
    void Word_SearchChange();
    void Pesquisar1Click();
    void Localizar1Click();
    void OK1Click();
    void Cancela1Click();
    virtual void QueryAfterOpen();

    // The chosen row's column (1-based), Null when the query has no current row.
    QVariant valorDaColuna(int resultField) const;

protected:
    void FormShow() override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    // A new width of the grid sizes its columns again.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Every column as wide as its content; the width the grid has to spare goes
    // to its widest column (the description), never to a short last one.
    void ajustaColunas();
    // Reopens the query with the hourglass, then QueryAfterOpen.
    void reabre();
    // Builds "SELECT * FROM (" / sql / ")" / WHERE marker / ORDER BY marker.
    void montaSql(const QString &sql, const QString &orderField);
    int linhaDoMarcador(const QString &marcador) const;
    void mostraPainelPesquisa(bool mostra);
    virtual QueryModel *criaModelo();

    QueryModel *m_model = nullptr;
};

// The station's lookup dialog.
class TF_PesquisaGlobal5 : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    QComboBox *ComboBox1 = nullptr; // the query's columns
    QComboBox *ComboBox2 = nullptr; // the operators
    QRadioButton *RadioMaiuscula = nullptr;
    QRadioButton *RadioMinuscula = nullptr;
    QRadioButton *RadioIdentico = nullptr;

    // The operators, in the list's order.
    static QStringList Operadores();

    QVariant Open(const QString &SQL, int ResultField, const QString &OrderField, pgStyle Style, int DefaultOperator,
                  int DefaultField);

    void B_LocalizaClick() override;

    // The condition for an operator, with the bind parameter :PESQUISA.
    static QString Predicado(const QString &operador, const QString &valor);
    // The value bound to :PESQUISA (trimmed, with its "%" signs).
    static QString ValorPredicado(const QString &operador, const QString &valor);

protected:
    void preparaPesquisa(pgStyle Style, int DefaultOperator, int DefaultField);
    // Whether a single row found by the search is chosen at once.
    bool m_escolheUnico = true;
};

// The second style: no ordering argument, no automatic choice of a single row.
class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
    QVariant Open(const QString &SQL, int ResultField, pgStyle Style, int DefaultOperator, int DefaultField);
};

// The report style: several rows can be marked (column "SEL") and the rows
// filtered by their "ATIVO" column.
struct TParametrosPesquisa {
    QString SQL;
    int ResultField = 1;
    QString OrderField;
    pgStyle Style = pgWordSearch;
    int DefaultOperator = 3;
    int DefaultField = 2;
    bool MostraAtivos = true;
    bool MostraInativos = true;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);

    QToolButton *B_MarcaTodos = nullptr;
    QToolButton *B_DesmarcaTodos = nullptr;
    QToolButton *B_Inverte = nullptr;
    QCheckBox *CheckAtivos = nullptr;
    QCheckBox *CheckInativos = nullptr;

    // The current row's result column; with rows marked, the list of their result columns.
    QVariant Open(const TParametrosPesquisa &parametros);
    // The result column of every marked row, in the rows' order.
    QVariantList Selecionados() const;

    void B_MarcaTodosClick();
    void B_DesmarcaTodosClick();
    void B_InverteClick();
    void FiltraAtivos();
    void QueryAfterOpen() override;

protected:
    QueryModel *criaModelo() override;

private:
    MarcavelModel *marcavel() const;
    int m_resultField = 1;
};

// The first style: the caller prepares Query (with the bind parameter
// WordSearch), ResultField and the flag WordSearch, then calls Open().
class TF_PesquisaGlobal : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    QComboBox *ComboTipo = nullptr; // "Conteúdo", "Iniciado por", "Finalizado por"
    int ResultField = 1;
    bool WordSearch = true;
    QVariantList Results; // every column of the chosen row

    QVariant Open();
    void B_LocalizaClick() override;

protected:
    void FormShow() override;
};

// The module's instances, as the services that obj finds hold them (nullptr
// when none exists; the module object creates them at start-up).
TF_PesquisaGlobal *F_PesquisaGlobal(const QObject *obj);
TF_PesquisaGlobal2 *F_PesquisaGlobal2(const QObject *obj);
TF_PesquisaGlobal5 *F_PesquisaGlobal5(const QObject *obj);
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report(const QObject *obj);

} // namespace dialogs
