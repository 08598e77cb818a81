/*
 * Lists and prints the accounting inconsistencies. The constructor sets up the query, binds it to
 * the grid through QueryModel, and fixes the report's company and period. AbreInconsistencias
 * opens the query and shows only the report's columns. B_ImprimeClick asks for a printer, then
 * ImprimeRelatorio paints the same query rows page by page. kColunas drives both the grid's
 * visible columns and the printed ones.
 */
#include "dialogs/contabilizacao.h"

#include "dialogs/guarded.h"
#include "dialogs/modal.h"
#include "dialogs/query_model.h"

#include "db/query.h"
#include "db/value.h"
#include "env/environment.h"
#include "env/errors.h"
#include "session/u_orvek.h"

#include <QDateTime>
#include <QHeaderView>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace dialogs {

namespace {

// One report column: its field in the query's result, its title marked for translation in the
// form's context, and its width.
struct ColunaRelatorio {
    const char *campo;
    const char *titulo;
    int largura; // share of the page width, in 1/100
};

// The widths add up to 100 (8+11+11+9+12+49), so the printed columns fill the page width. A change
// to one width needs another changed to keep that total.
const ColunaRelatorio kColunas[] = {
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("dialogs::TF_ProcessarContabilizacaoInconsistencia", "Empresa"), 8},
    {"DATA", QT_TRANSLATE_NOOP("dialogs::TF_ProcessarContabilizacaoInconsistencia", "Data"), 11},
    {"CHAVE", QT_TRANSLATE_NOOP("dialogs::TF_ProcessarContabilizacaoInconsistencia", "Chave"), 11},
    {"ESPECIE", QT_TRANSLATE_NOOP("dialogs::TF_ProcessarContabilizacaoInconsistencia", "Espécie"), 9},
    {"DOCUMENTO", QT_TRANSLATE_NOOP("dialogs::TF_ProcessarContabilizacaoInconsistencia", "Documento"), 12},
    {"DESCRICAO", QT_TRANSLATE_NOOP("dialogs::TF_ProcessarContabilizacaoInconsistencia", "Descrição"), 49},
};

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    resize(900, 480);

    Q_Inconsistencia = new db::Query(this);
    // I.* brings every field. DESCRICAO holds the first 250 characters of DESCRICAO_ERRO, and it
    // is the field the report shows.
    Q_Inconsistencia->SQL.Add(QStringLiteral("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO"));
    Q_Inconsistencia->SQL.Add(QStringLiteral("  FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO I"));
    Q_Inconsistencia->SQL.Add(QStringLiteral(" ORDER BY I.DATA, I.ESPECIE"));

    B_Imprime = adicionaBotao(tr("&Imprime"), tr("Imprime a relação"), QStyle::SP_FileDialogDetailedView);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));

    cxGrid1 = new QTableView(Client);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setAlternatingRowColors(true);
    cxGrid1->setWordWrap(false);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    m_model = new QueryModel(Q_Inconsistencia, this);
    for (const ColunaRelatorio &c : kColunas)
        m_model->setTitle(QString::fromLatin1(c.campo), tr(c.titulo));
    m_model->bindCurrent(cxGrid1);
    auto *layout = new QVBoxLayout(Client);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(cxGrid1);

    // Company and period of the report's header.
    sEmpresaContabil = session::NomeEmpresa(session::EmpresaAtual().toDouble());
    // floor drops the fraction of the server's date-time value, keeping the day. The period then
    // runs from that day to the same day.
    const QString hoje = session::DataCurta(std::floor(session::DataHoraServidor()));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;

    connectGuarded(B_Imprime, &QToolButton::clicked, this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::AbreInconsistencias()
{
    // The query must be open before refresh, because the model's columns and the ones hidden below
    // come from its result.
    Q_Inconsistencia->Open();
    m_model->refresh();
    // Only the report's columns are shown, in the report's order.
    for (int c = 0; c < m_model->columnCount(); ++c)
        cxGrid1->setColumnHidden(c, true);
    int visual = 0;
    for (const ColunaRelatorio &col : kColunas) {
        const int c = m_model->columnOf(QString::fromLatin1(col.campo));
        // A report field missing from the result is skipped and takes no visual slot.
        if (c < 0)
            continue;
        cxGrid1->setColumnHidden(c, false);
        // Each shown column moves to the next visual slot. For example, DATA lands at slot 1,
        // right after CODIGO_EMPRESA at slot 0.
        cxGrid1->horizontalHeader()->moveSection(cxGrid1->horizontalHeader()->visualIndex(c), visual++);
    }
    cxGrid1->resizeColumnsToContents();
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(tr("Relação Inconsistências Contabilização"));
    QPrintDialog dialogo(&printer, this);
    // Cancelling the print dialog prints nothing.
    if (execDialog(&dialogo) != QDialog::Accepted)
        return;
    ImprimeRelatorio(printer);
}

void TF_ProcessarContabilizacaoInconsistencia::ImprimeRelatorio(QPrinter &printer)
{
    QPainter p;
    // When the painter cannot start on the printer, ModuleError is thrown and no page is drawn.
    if (!p.begin(&printer))
        throw env::ModuleError(tr("Não foi possível iniciar a impressão."));

    // The painter's origin is the corner of the printable area, so area keeps only that area's
    // size.
    const QRect pagina = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect area(0, 0, pagina.width(), pagina.height());
    QFont fonteTitulo(QStringLiteral("Tahoma"), 14, QFont::Bold);
    QFont fonteCab(QStringLiteral("Tahoma"), 9, QFont::Bold);
    QFont fonteTexto(QStringLiteral("Tahoma"), 8);
    const QString emissao = db::toQDateTime(env::localNow()).toString(QStringLiteral("dd/MM/yyyy hh:mm"));

    int numeroPagina = 0;
    int y = 0;
    // A line is 130% of the font's height, measured for the printer's resolution rather than the
    // screen's.
    const auto linhaAltura = [&](const QFont &f) { return QFontMetrics(f, &printer).height() * 13 / 10; };
    // A column starts where the widths before it end, each computed by integer division. For
    // example, on a page 3000 pixels wide, Data starts at 3000*8/100 = 240.
    const auto xDaColuna = [&](int i) {
        int x = 0;
        for (int k = 0; k < i; ++k)
            x += area.width() * kColunas[k].largura / 100;
        return x;
    };

    // The footer sits on the page's last text line, under a rule, with the issue time on the left
    // and the page number on the right.
    const auto rodape = [&] {
        p.setFont(fonteTexto);
        const int h = linhaAltura(fonteTexto);
        const QRect r(0, area.height() - h, area.width(), h);
        p.drawLine(0, r.top() - 2, area.width(), r.top() - 2);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, tr("Emissão: %1").arg(emissao));
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, tr("Página %1").arg(numeroPagina));
    };
    const auto cabecalho = [&] {
        // The page number rises before anything is drawn, so the first page is 1 and the footer
        // drawn at the end of cabecalho shows the current page.
        ++numeroPagina;
        y = 0;
        p.setFont(fonteTitulo);
        int h = linhaAltura(fonteTitulo);
        p.drawText(QRect(0, y, area.width(), h), Qt::AlignCenter, tr("Relação Inconsistências Contabilização"));
        y += h;
        p.setFont(fonteCab);
        h = linhaAltura(fonteCab);
        p.drawText(QRect(0, y, area.width(), h), Qt::AlignLeft | Qt::AlignVCenter,
                   tr("Empresa:") + QLatin1Char(' ') + sEmpresaContabil);
        y += h;
        p.drawText(QRect(0, y, area.width(), h), Qt::AlignLeft | Qt::AlignVCenter,
                   tr("Período:") + QLatin1Char(' ') + sPeriodoContabil);
        // A gap of half a line separates the period from the column titles.
        y += h + h / 2;
        for (int i = 0; i < int(std::size(kColunas)); ++i)
            p.drawText(QRect(xDaColuna(i), y, area.width() * kColunas[i].largura / 100, h),
                       Qt::AlignLeft | Qt::AlignVCenter, tr(kColunas[i].titulo));
        y += h;
        p.drawLine(0, y, area.width(), y);
        y += h / 4;
        rodape();
    };

    cabecalho();
    p.setFont(fonteTexto);
    // Two text lines are kept free at the bottom for the footer and its rule.
    const int limite = area.height() - 2 * linhaAltura(fonteTexto);
    // A closed query counts as zero rows, so the printout is one page with the header and footer
    // only.
    const int linhas = Q_Inconsistencia->Active() ? Q_Inconsistencia->RecordCount() : 0;
    const QFontMetrics medidas(fonteTexto, &printer);
    const auto textoDaCelula = [&](int linha, int coluna) {
        const int col = m_model->columnOf(QString::fromLatin1(kColunas[coluna].campo));
        if (col < 0)
            return QString();
        // Only DATA reads the raw value, so that its time can be cut off. Every other column
        // prints the model's display text.
        const db::Value v = Q_Inconsistencia->value(linha, col);
        // The report lists the day of each inconsistency, not its time.
        if (qstrcmp(kColunas[coluna].campo, "DATA") == 0 && !v.isNull())
            return session::DataCurta(std::floor(v.asFloat()));
        return m_model->data(m_model->index(linha, col)).toString();
    };
    for (int r = 0; r < linhas; ++r) {
        // A row is as high as its tallest cell (the description may need several lines).
        QStringList textos;
        int h = linhaAltura(fonteTexto);
        for (int i = 0; i < int(std::size(kColunas)); ++i) {
            textos << textoDaCelula(r, i);
            // The cell is measured at the width it is drawn with, 4 pixels short of its column.
            // The 100000 height leaves word wrapping free to decide the height.
            const QRect medida = medidas.boundingRect(QRect(0, 0, area.width() * kColunas[i].largura / 100 - 4, 100000),
                                                      Qt::TextWordWrap, textos.last());
            h = std::max(h, medida.height());
        }
        // A row is never split: when it does not fit above the limit, the whole row moves to a new
        // page with a fresh header.
        if (y + h > limite) {
            printer.newPage();
            cabecalho();
            // cabecalho leaves the header font set, so the text font is set again before the row
            // is drawn.
            p.setFont(fonteTexto);
        }
        for (int i = 0; i < int(std::size(kColunas)); ++i)
            p.drawText(QRect(xDaColuna(i), y, area.width() * kColunas[i].largura / 100 - 4, h),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, textos[i]);
        y += h;
    }
    p.end();
}

} // namespace dialogs
