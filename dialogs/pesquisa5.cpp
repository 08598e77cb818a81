/*
 * Implements the station's lookup dialog and its two variants on top of TF_PesquisaBase. Open
 * wraps the caller's SQL with the WHERE and ORDER BY markers, opens it, fills the column and
 * operator panel, and runs the dialog through the modal service. It returns the result column of
 * the accepted row. B_LocalizaClick rewrites the condition between the markers from the chosen
 * column, operator and case mode, binds the typed text to :PESQUISA and reopens.
 * TF_PesquisaGlobal2 only drops the ordering argument and the automatic choice of a single row;
 * the report variant marks rows, returns every marked row's key and hides rows by their ATIVO
 * column.
 */
#include "dialogs/pesquisa.h"
#include "dialogs/servicos.h"

#include "dialogs/guarded.h"
#include "dialogs/modal.h"
#include "dialogs/query_model.h"

#include "db/query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace dialogs {

namespace {

// The list's order defines the 1-based DefaultOperator: 1 "Iniciado", 2 "Finalizado", 3
// "Contendo", 4 "=", and so on to 9 "<>".
const char *const kOperadores[] = {
    QT_TRANSLATE_NOOP("dialogs::TF_PesquisaGlobal5", "Iniciado"),
    QT_TRANSLATE_NOOP("dialogs::TF_PesquisaGlobal5", "Finalizado"),
    QT_TRANSLATE_NOOP("dialogs::TF_PesquisaGlobal5", "Contendo"),
    "=",
    "<",
    "<=",
    ">",
    ">=",
    "<>",
};

const QString kParametro = QStringLiteral(":PESQUISA");

} // namespace

// Each accessor gives nullptr when obj finds no services.
TF_PesquisaGlobal5 *F_PesquisaGlobal5(const QObject *obj)
{
    const ServicosModulo *servicos = servicosDe(obj);
    return servicos ? servicos->pesquisaGlobal5.data() : nullptr;
}

TF_PesquisaGlobal2 *F_PesquisaGlobal2(const QObject *obj)
{
    const ServicosModulo *servicos = servicosDe(obj);
    return servicos ? servicos->pesquisaGlobal2.data() : nullptr;
}

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report(const QObject *obj)
{
    const ServicosModulo *servicos = servicosDe(obj);
    return servicos ? servicos->pesquisaGlobal5Report.data() : nullptr;
}

// Returns the untranslated strings, which are what Predicado and ValorPredicado compare against.
QStringList TF_PesquisaGlobal5::Operadores()
{
    QStringList r;
    for (const char *o : kOperadores)
        r << QString::fromUtf8(o);
    return r;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent) : TF_PesquisaBase(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumHeight(34);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox1->setMinimumWidth(160);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setMinimumHeight(34);
    ComboBox2->setMinimumWidth(120);
    // The items are the operators themselves (the conditions are built from
    // them); only the first three words are shown translated.
    for (const char *o : kOperadores)
        ComboBox2->addItem(tr(o), QString::fromUtf8(o));
    RadioMaiuscula = new QRadioButton(tr("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(tr("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(tr("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    // Word_Search, created by the base, takes row 0, and row 1 holds column, operator and case
    // choice; the report variant adds its filter row at row 2 of this same grid.
    auto *grade = new QGridLayout(Panel1);
    grade->setContentsMargins(0, 0, 0, 4);
    grade->addWidget(new QLabel(tr("Pesquisar:"), Panel1), 0, 0);
    grade->addWidget(Word_Search, 0, 1);
    grade->addWidget(new QLabel(tr("Coluna:"), Panel1), 1, 0);
    auto *linha = new QHBoxLayout;
    linha->addWidget(ComboBox1);
    linha->addSpacing(8);
    linha->addWidget(ComboBox2);
    linha->addSpacing(16);
    linha->addWidget(RadioMaiuscula);
    linha->addWidget(RadioMinuscula);
    linha->addWidget(RadioIdentico);
    linha->addStretch();
    grade->addLayout(linha, 1, 1);
    grade->setColumnStretch(1, 1);

    setTabOrder(Word_Search, ComboBox1);
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, RadioMaiuscula);
    setTabOrder(RadioMaiuscula, RadioMinuscula);
    setTabOrder(RadioMinuscula, RadioIdentico);
    setTabOrder(RadioIdentico, DBGrid1);
}

QString TF_PesquisaGlobal5::Predicado(const QString &operador, const QString &valor)
{
    // The condition text carries only the placeholder, never the value.
    Q_UNUSED(valor); // the value is bound, see ValorPredicado
    // All three word operators become LIKE; ValorPredicado adds the "%" signs that make them
    // prefix, suffix or substring matches.
    if (operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
        operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + kParametro;
    // Only the list's own operators reach the statement.
    static const QStringList comparacoes = {QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    // Example: ">=" gives ">= :PESQUISA", while any string outside the list, such as "x", falls
    // back to "= :PESQUISA".
    return (comparacoes.contains(operador) ? operador : QStringLiteral("=")) + QLatin1Char(' ') + kParametro;
}

QString TF_PesquisaGlobal5::ValorPredicado(const QString &operador, const QString &valor)
{
    // Example: "  abc " binds "abc%" for "Iniciado", "%abc" for "Finalizado" and "%abc%" for
    // "Contendo"; comparison operators bind "abc".
    const QString v = valor.trimmed();
    if (operador == QLatin1String("Contendo"))
        return QLatin1Char('%') + v + QLatin1Char('%');
    if (operador == QLatin1String("Iniciado"))
        return v + QLatin1Char('%');
    if (operador == QLatin1String("Finalizado"))
        return QLatin1Char('%') + v;
    return v;
}

void TF_PesquisaGlobal5::preparaPesquisa(pgStyle Style, int DefaultOperator, int DefaultField)
{
    // pgSingle hides the panel and leaves both combo boxes as they were.
    if (Style == pgWordSearch) {
        mostraPainelPesquisa(true);
        ComboBox1->clear();
        // ComboBox1 lists the columns in query order, so DefaultField is 1-based: 2 selects the
        // second column.
        ComboBox1->addItems(Query->FieldNames());
        ComboBox1->setCurrentIndex(DefaultField - 1);
        // MatchFixedString matches regardless of case, so "rowid" is found too. It is removed
        // after the default was chosen by position, so DefaultField still counts it.
        const int rowid = ComboBox1->findText(QStringLiteral("ROWID"), Qt::MatchFixedString);
        if (rowid >= 0 && ComboBox1->itemText(rowid).toUpper() == QLatin1String("ROWID"))
            ComboBox1->removeItem(rowid);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    } else {
        mostraPainelPesquisa(false);
    }
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, const QString &OrderField, pgStyle Style,
                                  int DefaultOperator, int DefaultField)
{
    // The order matters: montaSql places the markers, reabre opens the query so FieldNames has
    // names, and only then does preparaPesquisa fill ComboBox1.
    montaSql(SQL, OrderField);
    reabre();
    preparaPesquisa(Style, DefaultOperator, DefaultField);
    const int r = execDialog(this);
    QVariant resultado;
    // A cancelled dialog gives a null QVariant. The query is closed either way, so the next Open
    // starts from a closed query.
    if (r == QDialog::Accepted)
        resultado = valorDaColuna(ResultField);
    Query->Close();
    return resultado;
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    const int linhaWhere = linhaDoMarcador(kMarcadorWhere);
    const int linhaOrder = linhaDoMarcador(kMarcadorOrderBy);
    // Does nothing when the WHERE marker is missing, the ORDER BY marker comes before it, or no
    // column is chosen.
    if (linhaWhere < 0 || linhaOrder < linhaWhere || ComboBox1->currentIndex() < 0)
        return;
    // The previous condition goes with its marker; both are written anew.
    QStringList &linhas = Query->SQL.lines();
    // Erasing from the WHERE marker up to the ORDER BY marker leaves the ORDER BY marker at index
    // linhaWhere. The two inserts below then put the WHERE marker and the new condition back in
    // front of it.
    linhas.erase(linhas.begin() + linhaWhere, linhas.begin() + linhaOrder);

    const QString coluna = ComboBox1->currentText();
    QString nome = coluna;
    // The column is quoted as an identifier, with inner double quotes doubled: a"b becomes "a""b".
    nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    nome = QLatin1Char('"') + nome + QLatin1Char('"');
    QString expressao;
    QString texto = Word_Search->text();
    // "Maiúsculas" and "Minúsculas" fold both the column and the typed text to the same case, so
    // the match ignores case; "Idêntico" compares the raw column with the text as typed.
    if (RadioMaiuscula->isChecked()) {
        expressao = QStringLiteral("Upper(") + nome + QLatin1Char(')');
        texto = texto.toUpper();
    } else if (RadioMinuscula->isChecked()) {
        expressao = QStringLiteral("Lower(") + nome + QLatin1Char(')');
        texto = texto.toLower();
    } else {
        expressao = nome;
    }
    const QString operador = ComboBox2->currentData().toString();
    linhas.insert(linhaWhere, kMarcadorWhere);
    // Example: column NOME, "Maiúsculas", "Contendo" and typed "ana" give the line WHERE
    // Upper("NOME") LIKE :PESQUISA, with "%ANA%" bound.
    linhas.insert(linhaWhere + 1, QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + Predicado(operador, texto));

    const QString valor = ValorPredicado(operador, texto);
    db::Param &p = Query->ParamByName(QStringLiteral("PESQUISA"));
    // A number compared with a numeric column travels as a number, as the
    // server would convert it; everything else as the text typed.
    bool numero = false;
    const double n = valor.toDouble(&numero);
    const db::Field *campo = Query->FindField(coluna);
    const bool colunaNumerica =
        campo && (campo->DataType() == db::Type::Integer || campo->DataType() == db::Type::Float);
    // A number is bound only when all hold: "Idêntico" is chosen, the operator is a symbol (so
    // never a LIKE word), the value parses as a double, and the column is Integer or Float. So "="
    // with "42" on a numeric column binds 42.0, while the case-folding modes always bind text.
    if (RadioIdentico->isChecked() && !operador.isEmpty() && !operador.at(0).isLetter() && numero && colunaNumerica)
        p.setAsFloat(n);
    else
        p.setAsString(valor);

    reabre();
    const int linhasAchadas = Query->RecordCount();
    // Exactly one row with m_escolheUnico set accepts that row at once. Otherwise, with rows
    // found, the current cell moves to the first row, skipping a hidden first column.
    if (linhasAchadas == 1 && m_escolheUnico) {
        B_OKClick();
    } else if (linhasAchadas >= 1) {
        Query->First();
        DBGrid1->setCurrentIndex(m_model->index(0, DBGrid1->isColumnHidden(0) ? 1 : 0));
    }
}

// ---------------------------------------------------------------- TF_PesquisaGlobal2

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Localiza->setText(tr("&Pesquisar"));
    // A search that finds a single row leaves it in the grid rather than closing the dialog.
    m_escolheUnico = false;
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, pgStyle Style, int DefaultOperator,
                                  int DefaultField)
{
    // An empty order field is passed on, and the rest is the base Open.
    return TF_PesquisaGlobal5::Open(SQL, ResultField, QString(), Style, DefaultOperator, DefaultField);
}

// ---------------------------------------------------------------- TF_PesquisaGlobal5Report

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));

    B_MarcaTodos = adicionaBotao(tr("&Marcar todos"), tr("Marca todas as linhas"));
    B_MarcaTodos->setObjectName(QStringLiteral("B_MarcaTodos"));
    B_DesmarcaTodos = adicionaBotao(tr("&Desmarcar todos"), tr("Desmarca todas as linhas"));
    B_DesmarcaTodos->setObjectName(QStringLiteral("B_DesmarcaTodos"));
    B_Inverte = adicionaBotao(tr("In&verter"), tr("Inverte as marcas"));
    B_Inverte->setObjectName(QStringLiteral("B_Inverte"));

    CheckAtivos = new QCheckBox(tr("Ativos"), Panel1);
    CheckAtivos->setObjectName(QStringLiteral("CheckAtivos"));
    CheckAtivos->setChecked(true);
    CheckInativos = new QCheckBox(tr("Inativos"), Panel1);
    CheckInativos->setObjectName(QStringLiteral("CheckInativos"));
    CheckInativos->setChecked(true);
    // If the panel's layout is not the grid built by TF_PesquisaGlobal5, the check boxes exist but
    // are not placed.
    if (auto *grade = qobject_cast<QGridLayout *>(Panel1->layout())) {
        auto *filtros = new QHBoxLayout;
        filtros->addWidget(CheckAtivos);
        filtros->addWidget(CheckInativos);
        filtros->addStretch();
        grade->addLayout(filtros, 2, 1);
    }

    connectGuarded(B_MarcaTodos, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::B_MarcaTodosClick);
    connectGuarded(B_DesmarcaTodos, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::B_DesmarcaTodosClick);
    connectGuarded(B_Inverte, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::B_InverteClick);
    connectGuarded(CheckAtivos, &QCheckBox::toggled, this, &TF_PesquisaGlobal5Report::FiltraAtivos);
    connectGuarded(CheckInativos, &QCheckBox::toggled, this, &TF_PesquisaGlobal5Report::FiltraAtivos);

    m_escolheUnico = false; // marking rows is the point of this style
}

QueryModel *TF_PesquisaGlobal5Report::criaModelo()
{
    // marcavel() relies on this override: it casts m_model to MarcavelModel without checking.
    return new MarcavelModel(Query, this);
}

MarcavelModel *TF_PesquisaGlobal5Report::marcavel() const
{
    return static_cast<MarcavelModel *>(m_model);
}

QVariant TF_PesquisaGlobal5Report::Open(const TParametrosPesquisa &parametros)
{
    m_resultField = parametros.ResultField;
    CheckAtivos->setChecked(parametros.MostraAtivos);
    CheckInativos->setChecked(parametros.MostraInativos);
    montaSql(parametros.SQL, parametros.OrderField);
    // The model is created and bound to the grid on the first Open only, then reused.
    if (!m_model) {
        m_model = criaModelo();
        m_model->bindCurrent(DBGrid1);
    }
    // ResultField is 1-based and the key column 0-based. All marks are cleared before reopening,
    // so marks from an earlier Open do not carry over.
    marcavel()->setKeyColumn(m_resultField - 1);
    marcavel()->markAll(false);
    reabre();
    preparaPesquisa(parametros.Style, parametros.DefaultOperator, parametros.DefaultField);
    const int r = execDialog(this);
    QVariant resultado;
    if (r == QDialog::Accepted) {
        const QVariantList marcados = Selecionados();
        // With nothing marked, the current row's single value comes back. With marks, a
        // QVariantList comes back, even for one row, so callers must check the type.
        resultado = marcados.isEmpty() ? valorDaColuna(m_resultField) : QVariant(marcados);
    }
    Query->Close();
    return resultado;
}

QVariantList TF_PesquisaGlobal5Report::Selecionados() const
{
    QVariantList r;
    // Gives an empty list without a model or with the query closed.
    if (!m_model || !Query->Active())
        return r;
    for (int linha = 0; linha < m_model->rowCount(); ++linha) {
        // Walks every model row, including rows hidden by FiltraAtivos, so a row marked and then
        // filtered out is still returned.
        if (marcavel()->isMarked(linha))
            r.append(db::toVariant(Query->value(linha, m_resultField - 1)));
    }
    return r;
}

void TF_PesquisaGlobal5Report::B_MarcaTodosClick()
{
    marcavel()->markAll(true);
}

void TF_PesquisaGlobal5Report::B_DesmarcaTodosClick()
{
    marcavel()->markAll(false);
}

void TF_PesquisaGlobal5Report::B_InverteClick()
{
    marcavel()->invertAll();
}

void TF_PesquisaGlobal5Report::FiltraAtivos()
{
    if (!m_model)
        return;
    // With the query closed, c is -1, and any c below zero shows every row.
    const int c = Query->Active() ? m_model->columnOf(QStringLiteral("ATIVO")) - 1 : -1;
    for (int linha = 0; linha < m_model->rowCount(); ++linha) {
        bool mostra = true;
        if (c >= 0) {
            // Only an ATIVO of 1 counts as active; any other value follows CheckInativos.
            const bool ativo = Query->value(linha, c).asInteger() == 1;
            mostra = ativo ? CheckAtivos->isChecked() : CheckInativos->isChecked();
        }
        DBGrid1->setRowHidden(linha, !mostra);
    }
}

void TF_PesquisaGlobal5Report::QueryAfterOpen()
{
    TF_PesquisaGlobal5::QueryAfterOpen();
    // After the base's handling, column 0 is made visible again and the ATIVO filter reapplied,
    // because a reopen brings new rows whose hidden state must be set again.
    DBGrid1->setColumnHidden(0, false);
    FiltraAtivos();
}

} // namespace dialogs
