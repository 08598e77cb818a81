/*
 * Implements a modal lookup dialog over a db::Query, plus a global word-search variant of it.
 * montaSql or TF_PesquisaGlobal::Open wraps the caller's SQL as a subquery followed by marker
 * comment lines, so DBGrid1TitleClick can find the ORDER BY marker, cut the text there and append
 * a new ordering. reabre creates and binds the grid's model the first time, then reopens the query
 * under a wait cursor; QueryAfterOpen then hides ROWID columns, fits widths and reselects the
 * query's current row. Tag, set by mostraPainelPesquisa, records whether the search panel is shown
 * and steers FormShow and the F3 action.
 */
#include "dialogs/pesquisa.h"
#include "dialogs/servicos.h"

#include "dialogs/guarded.h"
#include "dialogs/modal.h"
#include "dialogs/query_model.h"

#include "db/query.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// The hourglass while a query runs; restored also when it fails.
struct Ampulheta {
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta &) = delete;
    Ampulheta &operator=(const Ampulheta &) = delete;
};

// Quotes an identifier for SQL by doubling each embedded double quote and wrapping the result, so
// a"b becomes "a""b".
QString entreAspas(const QString &nome)
{
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace

// Markers are SQL comments, so leaving them in the text does not change the query; linhaDoMarcador
// finds them only by an exact whole-line match.
const QString TF_PesquisaBase::kMarcadorWhere = QStringLiteral("/* Clausula WHERE */");
const QString TF_PesquisaBase::kMarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

TF_PesquisaBase::TF_PesquisaBase(QWidget *parent) : TFormBase(parent)
{
    setWindowTitle(tr("Pesquisa "));
    resize(820, 520);
    setSizeGripEnabled(true);

    Query = new db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));

    B_OK = adicionaBotao(tr("&OK"), QString(), QStyle::SP_DialogOkButton);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_Cancela = adicionaBotao(tr("&Cancela"), QString(), QStyle::SP_DialogCancelButton);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    B_Localiza = adicionaBotao(tr("&Localizar"), tr("Localiza um registro"), QStyle::SP_FileDialogContentsView);
    B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
    // Word_SearchChange enables it once the search text is non-empty.
    B_Localiza->setEnabled(false);
    B_Tabela = adicionaBotao(tr("&Tabela"), QString(), QStyle::SP_FileDialogListView);
    B_Tabela->setObjectName(QStringLiteral("B_Tabela"));
    // A tool bar hides its buttons through their actions.
    for (QAction *a : ToolBar->actions()) {
        if (ToolBar->widgetForAction(a) == B_Tabela)
            a->setVisible(false);
    }

    Panel1 = new QWidget(Client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumHeight(34);
    Word_Search->setClearButtonEnabled(true);

    DBGrid1 = new QTableView(Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(28);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Viewport resizes reach eventFilter, which refits the columns to the new width.
    DBGrid1->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(Client);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    Pesquisar1 = PopupMenu1->addAction(tr("&Localizar"));
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    OK1 = PopupMenu1->addAction(tr("OK"));
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addAction(tr("Cancela"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    // F3 is a shortcut of the window; Enter and Esc are taken in FormKeyDown,
    // since Enter means "search" in the search text and "choose" elsewhere.
    addAction(Pesquisar1);
    PopupMenu2 = new QMenu(this);
    Localizar1 = PopupMenu2->addAction(tr("Localizar"));
    // Localizar1 is not added to the window, so this Return shortcut acts only while its menu is
    // open; otherwise FormKeyDown routes Enter.
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    connectGuarded(B_OK, &QToolButton::clicked, this, &TF_PesquisaBase::B_OKClick);
    connectGuarded(B_Cancela, &QToolButton::clicked, this, &TF_PesquisaBase::B_CancelaClick);
    connectGuarded(B_Localiza, &QToolButton::clicked, this, &TF_PesquisaBase::B_LocalizaClick);
    connectGuarded(DBGrid1, &QTableView::doubleClicked, this, &TF_PesquisaBase::DBGrid1DblClick);
    connectGuarded(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   &TF_PesquisaBase::DBGrid1TitleClick);
    connectGuarded(Word_Search, &QLineEdit::textChanged, this, &TF_PesquisaBase::Word_SearchChange);
    connectGuarded(Pesquisar1, &QAction::triggered, this, &TF_PesquisaBase::Pesquisar1Click);
    connectGuarded(Localizar1, &QAction::triggered, this, &TF_PesquisaBase::Localizar1Click);
    connectGuarded(OK1, &QAction::triggered, this, &TF_PesquisaBase::OK1Click);
    connectGuarded(Cancela1, &QAction::triggered, this, &TF_PesquisaBase::Cancela1Click);
}

TF_PesquisaBase::~TF_PesquisaBase() = default;

// Overridable factory; reabre calls it only once, on the first open, and keeps the model
// afterwards.
QueryModel *TF_PesquisaBase::criaModelo()
{
    return new QueryModel(Query, this);
}

// Keeps the search panel, the Localizar tool-bar action and the F3 action in step, and records the
// state in Tag as 1 for shown and 0 for hidden.
void TF_PesquisaBase::mostraPainelPesquisa(bool mostra)
{
    Panel1->setVisible(mostra);
    for (QAction *a : ToolBar->actions()) {
        if (ToolBar->widgetForAction(a) == B_Localiza)
            a->setVisible(mostra);
    }
    Pesquisar1->setEnabled(mostra);
    Tag = mostra ? 1 : 0;
}

// Builds SELECT * FROM ( sql ) followed by the WHERE and ORDER BY marker lines, plus an ORDER BY
// line only for a non-blank field; for example, orderField " NOME " appends ORDER BY "NOME". The
// query is closed before its text is replaced.
void TF_PesquisaBase::montaSql(const QString &sql, const QString &orderField)
{
    Query->Close();
    Query->SQL.Clear();
    Query->SQL.Add(QStringLiteral("SELECT * FROM ("));
    Query->SQL.Add(sql);
    Query->SQL.Add(QStringLiteral(")"));
    Query->SQL.Add(kMarcadorWhere);
    Query->SQL.Add(kMarcadorOrderBy);
    if (!orderField.trimmed().isEmpty())
        Query->SQL.Add(QStringLiteral("ORDER BY ") + entreAspas(orderField.trimmed()));
}

// Returns the zero-based index of the marker line, or -1 when the text has none.
int TF_PesquisaBase::linhaDoMarcador(const QString &marcador) const
{
    return int(Query->SQL.lines().indexOf(marcador));
}

void TF_PesquisaBase::reabre()
{
    // The model is created and bound to the grid only on the first call; later calls reuse it.
    if (!m_model) {
        m_model = criaModelo();
        m_model->bindCurrent(DBGrid1);
    }
    {
        // The inner scope limits the wait cursor to Close and Open; the destructor restores the
        // cursor even if Open throws.
        Ampulheta ampulheta;
        Query->Close();
        Query->Open();
    }
    // The model is refreshed after the open, so it reflects the new rows and columns before
    // QueryAfterOpen reads them.
    m_model->refresh();
    QueryAfterOpen();
}

void TF_PesquisaBase::QueryAfterOpen()
{
    // Each column is set on every open, so only fields named exactly ROWID (case-sensitive) stay
    // hidden; all other columns become visible again.
    for (int c = 0; c < m_model->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, m_model->fieldName(c).compare(QLatin1String("ROWID"), Qt::CaseSensitive) == 0);
    ajustaColunas();
    // RecNo is 1-based, and 0 means there is no current record. Row RecNo-1 is selected, in column
    // 1 when column 0 is hidden, so that the current cell is visible.
    if (Query->RecNo() > 0)
        DBGrid1->setCurrentIndex(m_model->index(Query->RecNo() - 1, DBGrid1->isColumnHidden(0) ? 1 : 0));
}

// Fits each column to its contents, then gives any leftover viewport width to the widest visible
// column. With a viewport of 800 and visible widths 100, 300 and 150, 550 is taken, so the 300
// column grows by 250 to 550. When the contents already overflow, the widths stay as fitted; on a
// tie the leftmost widest column wins.
void TF_PesquisaBase::ajustaColunas()
{
    DBGrid1->resizeColumnsToContents();
    QHeaderView *cabecalho = DBGrid1->horizontalHeader();
    int ocupada = 0;
    int maisLarga = -1;
    for (int c = 0; c < cabecalho->count(); ++c) {
        if (cabecalho->isSectionHidden(c))
            continue;
        ocupada += cabecalho->sectionSize(c);
        if (maisLarga < 0 || cabecalho->sectionSize(c) > cabecalho->sectionSize(maisLarga))
            maisLarga = c;
    }
    const int sobra = DBGrid1->viewport()->width() - ocupada;
    if (maisLarga >= 0 && sobra > 0)
        cabecalho->resizeSection(maisLarga, cabecalho->sectionSize(maisLarga) + sobra);
}

bool TF_PesquisaBase::eventFilter(QObject *watched, QEvent *event)
{
    // m_model is checked because the viewport can be resized before the first reabre.
    if (DBGrid1 && m_model && event->type() == QEvent::Resize && watched == DBGrid1->viewport())
        ajustaColunas();
    return TFormBase::eventFilter(watched, event);
}

// resultField counts from 1, so with three fields the value 3 reads Fields(2). An inactive or
// empty query, or a number outside 1..FieldCount, yields an invalid QVariant.
QVariant TF_PesquisaBase::valorDaColuna(int resultField) const
{
    if (!Query->Active() || Query->IsEmpty() || resultField < 1 || resultField > Query->FieldCount())
        return QVariant();
    return db::toVariant(Query->Fields(resultField - 1).value());
}

void TF_PesquisaBase::FormShow()
{
    // Tag 1 means the search panel is visible, so focus goes to the search text with its contents
    // selected for retyping.
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

// Returns true when the key was consumed. Enter counts only with no modifier other than the keypad
// one, and Esc only with no modifier at all.
bool TF_PesquisaBase::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    const bool enter =
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier);
    if (enter) {
        if (alvo == Word_Search || Word_Search->isAncestorOf(alvo))
            Localizar1Click(); // Word_SearchKeyDown and its menu item: search, then the grid
        else if (auto *botao = qobject_cast<QAbstractButton *>(alvo))
            botao->click(); // a focused button is pressed
        else
            OK1Click();
        return true;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Cancela1Click();
        return true;
    }
    return false;
}

void TF_PesquisaBase::B_OKClick()
{
    accept();
}

void TF_PesquisaBase::B_CancelaClick()
{
    reject();
}

void TF_PesquisaBase::B_SairClick()
{
    close();
}

void TF_PesquisaBase::DBGrid1DblClick()
{
    B_OKClick();
}

void TF_PesquisaBase::DBGrid1TitleClick(int coluna)
{
    // An empty field name, such as the check column's, or a closed query ignores the click.
    const QString campo = m_model ? m_model->fieldName(coluna) : QString();
    if (campo.isEmpty() || !Query->Active())
        return;
    const int linha = linhaDoMarcador(kMarcadorOrderBy);
    if (linha < 0)
        return;
    while (Query->SQL.Count() > linha)
        Query->SQL.lines().removeLast();
    Query->SQL.Add(kMarcadorOrderBy);
    Query->SQL.Add(QStringLiteral("ORDER BY ") + entreAspas(campo));
    reabre();
}

void TF_PesquisaBase::Word_SearchChange()
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaBase::Pesquisar1Click()
{
    // F3 searches only while the search panel is shown (Tag 1).
    if (Tag == 1)
        B_LocalizaClick();
}

void TF_PesquisaBase::Localizar1Click()
{
    B_LocalizaClick();
    // Focus moves to the grid only while the dialog is still open and not accepted, so a following
    // Enter chooses a row.
    if (isVisible() && result() != QDialog::Accepted)
        DBGrid1->setFocus();
}

void TF_PesquisaBase::OK1Click()
{
    B_OKClick();
}

void TF_PesquisaBase::Cancela1Click()
{
    B_CancelaClick();
}

// ---------------------------------------------------------------- TF_PesquisaGlobal

TF_PesquisaGlobal *F_PesquisaGlobal(const QObject *obj)
{
    // Returns the module's shared global-search dialog, or null when obj has no module services.
    const ServicosModulo *servicos = servicosDe(obj);
    return servicos ? servicos->pesquisaGlobal.data() : nullptr;
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent) : TF_PesquisaBase(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    B_Localiza->setText(tr("&Pesquisar"));
    ComboTipo = new QComboBox(Panel1);
    ComboTipo->setObjectName(QStringLiteral("ComboTipo"));
    ComboTipo->addItems({tr("Conteúdo"), tr("Iniciado por"), tr("Finalizado por")});
    ComboTipo->setMinimumHeight(34);
    auto *l = new QHBoxLayout(Panel1);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(tr("Pesquisar:"), Panel1));
    l->addWidget(Word_Search, 1);
    l->addWidget(ComboTipo);
    // Tab goes from the text to the match type, then to the grid.
    setTabOrder(Word_Search, ComboTipo);
    setTabOrder(ComboTipo, DBGrid1);
}

QVariant TF_PesquisaGlobal::Open()
{
    // The caller's text is wrapped once, so that a clicked title can order it.
    if (linhaDoMarcador(kMarcadorOrderBy) < 0) {
        // Done only when the ORDER BY marker is absent, so repeated calls do not nest the subquery
        // again; unlike montaSql, no WHERE marker is added.
        const QString sql = Query->SQL.Text();
        Query->SQL.Clear();
        Query->SQL.Add(QStringLiteral("SELECT * FROM ("));
        Query->SQL.Add(sql);
        Query->SQL.Add(QStringLiteral(")"));
        Query->SQL.Add(kMarcadorOrderBy);
    }
    // With WordSearch off, the panel is hidden and the query is opened now with its text as is;
    // with it on, FormShow runs the first search.
    mostraPainelPesquisa(WordSearch);
    Results.clear();
    if (!WordSearch)
        reabre();
    // With the search, FormShow fills the parameter and opens the query.
    const int r = execDialog(this);
    QVariant resultado;
    // Results receives every field from 1 to FieldCount in order, and ResultField's value is
    // returned; both stay empty on cancel or when there are no rows.
    if (r == QDialog::Accepted && Query->Active() && !Query->IsEmpty()) {
        resultado = valorDaColuna(ResultField);
        for (int i = 1; i <= Query->FieldCount(); ++i)
            Results.append(valorDaColuna(i));
    }
    // The query is closed after the dialog ends, whatever its result.
    Query->Close();
    return resultado;
}

void TF_PesquisaGlobal::FormShow()
{
    TF_PesquisaBase::FormShow();
    if (WordSearch)
        B_LocalizaClick();
}

void TF_PesquisaGlobal::B_LocalizaClick()
{
    // The text is trimmed and upper-cased, then wrapped in % wildcards for the chosen match type:
    // for "  abc " the three types give %ABC%, ABC% and %ABC.
    const QString texto = Word_Search->text().trimmed().toUpper();
    QString valor;
    switch (ComboTipo->currentIndex()) {
    case 1:
        valor = texto + QLatin1Char('%');
        break; // "Iniciado por"
    case 2:
        valor = QLatin1Char('%') + texto;
        break; // "Finalizado por"
    default:
        valor = QLatin1Char('%') + texto + QLatin1Char('%');
        break; // "Conteúdo"
    }
    // Only a query that declares a WordSearch parameter receives the pattern; the query is
    // reopened either way.
    if (db::Param *p = Query->FindParam(QStringLiteral("WordSearch")))
        p->setAsString(valor);
    reabre();
}

} // namespace dialogs
