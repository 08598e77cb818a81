// The station window's areas and components: how the window looks.
//
// The window is used on a panel PC beside the line, often with gloves: the
// function keys' captions are large and wrap rather than hide, the three
// weights are large digits, the lamps are discs that say their state, and
// every area fits a 1024x768 screen.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"
#include "station/num_edit.h"

#include "db/query_model.h"
#include "devices/filtro_pacotes.h"
#include "devices/porta_serial.h"
#include "dialogs/foco.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "env/timer.h"
#include "login/impressao_etiquetas_login.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTcpSocket>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace station {

namespace {

// Copies the widget's own font, so the family and other attributes stay as inherited and only the
// point size and weight change; w must not be null.
QFont fonte(const QWidget *w, int pontos, bool negrito = false)
{
    QFont f = w->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}

// Takes its font from pai rather than from the new label, so pai must not be null and sets the
// base for the caption's size.
QLabel *rotulo(const QString &texto, QWidget *pai, int pontos = 11, bool negrito = false)
{
    auto *l = new QLabel(texto, pai);
    l->setFont(fonte(pai, pontos, negrito));
    return l;
}

// A label that shows a value (as opposed to a caption).
QLabel *valor(const char *nome, QWidget *pai, int pontos = 12)
{
    // The object name is the member's name, set with fromLatin1, so nome must be plain ASCII text.
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(fonte(pai, pontos, true));
    // Stops the value from being selected or edited by touch; it is only ever written by code.
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QFrame *painel(const char *nome, QWidget *pai)
{
    // A bare QFrame with no frame shape or layout; callers add both when they need them.
    auto *f = new QFrame(pai);
    f->setObjectName(QString::fromLatin1(nome));
    return f;
}

// A mode button of the second tool bar: big, bold, never taking the focus
// away from the entry fields (the operator works with the keys).
QToolButton *botaoModo(const char *nome, const QString &texto, QWidget *pai)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setFont(fonte(pai, 11, true));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(44);
    b->setMinimumWidth(96);
    return b;
}

QTableView *grade(const char *nome, QWidget *pai)
{
    // Rows are chosen whole and one at a time, and cells cannot be edited, so the grid only
    // displays its model.
    auto *g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    // Every column stretches to share the width and the horizontal scroll bar is off, so the grid
    // never scrolls sideways; callers may override single sections afterwards, as the summary grid
    // does for its first two.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setFont(fonte(pai, 11));
    // 26-pixel rows; the lot grids size their heights from this value plus 28 pixels, so changing
    // it means changing those sums too.
    g->verticalHeader()->setDefaultSectionSize(26);
    return g;
}

// One of the three weights: its caption over large digits.
QLabel *peso(const char *nome, const QString &legenda, QGridLayout *grade, int coluna, QWidget *pai)
{
    // The caption goes in row 0 and the digits in row 1 of the given column, so three calls with
    // columns 0, 1 and 2 build a two-row, three-column block.
    auto *titulo = rotulo(legenda, pai, 12, true);
    titulo->setAlignment(Qt::AlignCenter);
    auto *l = new TMostradorPeso(pai);
    l->setObjectName(QString::fromLatin1(nome));
    // Starts at three decimals so the display has its final width before any reading arrives.
    l->setText(QStringLiteral("0.000"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Without auto-fill the white Window colour set below would not be painted behind the digits.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setFrameShape(QFrame::Box);
    l->setLineWidth(2);
    // Expanding both ways lets the digits take the height that montaPesos gives the weights area.
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grade->addWidget(titulo, 0, coluna);
    grade->addWidget(l, 1, coluna);
    return l;
}

} // namespace

void TF_ImpressaoEtiquetas::montaJanela()
{
    // B_Sair is dereferenced below, so the base form's tool bar must already be built when this
    // runs.
    setObjectName(QStringLiteral("F_ImpressaoEtiquetas"));
    setWindowTitle(tr("Saída da Produção"));
    // Children inherit this 11-point base, and every later fonte(this, ...) call starts from it.
    QFont base = font();
    base.setPointSize(11);
    setFont(base);

    // Tool bar of the base form, before "&Sair".
    B_SaldoProducao = adicionaBotao(tr("Saldo &Produção"), QString(), QStyle::SP_FileDialogDetailedView);
    B_SaldoProducao->setObjectName(QStringLiteral("B_SaldoProducao"));
    // Starts disabled; nothing in this method enables it.
    B_SaldoProducao->setEnabled(false);
    btnEtqPallet = adicionaBotao(tr("Etq. Pallet"), tr("Segunda via etiqueta pallet"));
    btnEtqPallet->setObjectName(QStringLiteral("btnEtqPallet"));
    // Hidden through its tool bar action, because a plain setVisible on a widget inside a QToolBar
    // does not hide it.
    MostraNaBarra(btnEtqPallet, false);
    btnCarregarGRF = adicionaBotao(tr("&Carregar GRF"), QString());
    btnCarregarGRF->setObjectName(QStringLiteral("btnCarregarGRF"));
    MostraNaBarra(btnCarregarGRF, false);
    btnLerPreEtiqueta = adicionaBotao(tr("<F9> &Ler Pré-Etiqueta"), QString());
    btnLerPreEtiqueta->setObjectName(QStringLiteral("btnLerPreEtiqueta"));
    btnLerPreEtiqueta->setEnabled(false);
    // B_Sair comes from the base form and must exist; NoFocus keeps the keyboard focus in the
    // entry fields when a tool bar button is pressed.
    for (QToolButton *b : {B_SaldoProducao, btnEtqPallet, btnCarregarGRF, btnLerPreEtiqueta, B_Sair}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(fonte(this, 11, true));
    }

    // The pop-up menu's "Replicar" (Alt+F3) has no action of its own.
    Replicar1 = PopupMenu1->addAction(tr("Replicar"));
    // WindowShortcut makes Alt+F3 work from any widget of this window, and adding the action to
    // the window below is what makes the shortcut active outside the menu.
    Replicar1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F3));
    Replicar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Replicar1);

    auto *corpo = new QHBoxLayout;
    corpo->setSpacing(8);
    // Left, what the operator works with; right, what he looks up.
    auto *esquerda = new QVBoxLayout;
    esquerda->setSpacing(6);
    esquerda->addWidget(montaPainelPrincipal());
    esquerda->addWidget(montaEntrada());
    // Stretch 1 on the weights alone gives them all the extra height, while the panel and entry
    // rows keep their natural heights.
    esquerda->addWidget(montaPesos(), 1);
    // Stretch factors 7 and 3 split any extra width 70/30 between the working column and the side
    // column.
    corpo->addLayout(esquerda, 7);
    corpo->addWidget(montaLateral(), 3);

    // The mode bar sits above the body and takes no extra height; the body gets it all through
    // stretch 1.
    auto *layout = new QVBoxLayout(Client);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(montaBarraModos());
    layout->addLayout(corpo, 1);

    // Timers
    Timer1 = new env::Timer(this);
    // Intervals only; none of these timers is started here.
    Timer1->setInterval(500);
    Timer2 = new env::Timer(this);
    Timer2->setInterval(500);
    TimerEtiquetaLida = new env::Timer(this);
    TimerEtiquetaLida->setInterval(4000);
    TimerLeitorUSB = new env::Timer(this);
    TimerLeitorUSB->setInterval(200);
    TimerConfirmaPesagem = new env::Timer(this);
    TimerConfirmaPesagem->setInterval(800);
    // Single-shot, so each start gives exactly one timeout 800 ms later.
    TimerConfirmaPesagem->setSingleShot(true);

    // Devices: the scale's port with its design values, its packet filter
    // (start and stop strings kept in the packet), the TCP scale, reader 1.
    ComPortBalanca = new devices::PortaSerial(this);
    ComPortBalanca->setObjectName(QStringLiteral("ComPortBalanca"));
    // Default design values; the port settings may be replaced before the port is opened.
    ComPortBalanca->setPort(QStringLiteral("COM1"));
    ComPortBalanca->setBaudRate(9600);
    ComPortBalanca->setDataBits(QSerialPort::Data8);
    ComPortBalanca->setParity(QSerialPort::NoParity);
    ComPortBalanca->setStopBits(QSerialPort::OneStop);
    // The scale's packet filter is the capture's: the capture reads the port
    // and feeds it, so no byte is read twice.
    ComDataPacketBalanca = pesagem().Captura().Filtro();
    ComDataPacketBalanca->setObjectName(QStringLiteral("ComDataPacketBalanca"));
    ssClientBalanca = new QTcpSocket(this);
    ssClientBalanca->setObjectName(QStringLiteral("ssClientBalanca"));
    ComPortLeitor = new devices::PortaSerial(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    ComPortLeitor->setPort(QStringLiteral("COM2"));
    ComPortLeitor->setBaudRate(9600);
    ComPortLeitor->setDataBits(QSerialPort::Data8);
    ComPortLeitor->setParity(QSerialPort::NoParity);
    ComPortLeitor->setStopBits(QSerialPort::OneStop);
    // The reader's filter is created here as a child of the form, unlike the scale's.
    DataPacketLeitor = new devices::FiltroPacotes(this);
    DataPacketLeitor->setObjectName(QStringLiteral("DataPacketLeitor"));

    // Must come last: it connects signals of every widget, timer and device created above, and a
    // null sender would leave the connection unmade.
    ligaEventos();
}

void TF_ImpressaoEtiquetas::MostraNaBarra(QToolButton *botao, bool visivel)
{
    // A widget added to a QToolBar is shown and hidden through the QWidgetAction that wraps it, so
    // the action is searched for first.
    for (QAction *a : ToolBar->actions()) {
        if (ToolBar->widgetForAction(a) == botao) {
            a->setVisible(visivel);
            return;
        }
    }
    // Reached only when the button is not on ToolBar, where hiding the widget itself is enough.
    botao->setVisible(visivel);
}

QWidget *TF_ImpressaoEtiquetas::montaBarraModos()
{
    // Two rows of five: at 1024 pixels every caption stays whole.
    ToolBar2 = painel("ToolBar2", Client);
    auto *grade = new QGridLayout(ToolBar2);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(4);

    // The & marks give Alt mnemonics, while the F-key text in the caption is only a label for the
    // operator.
    B_Producao = botaoModo("B_Producao", tr("<F1> Pr&odução"), ToolBar2);
    B_Producao->setToolTip(tr("Iniciar a Produção"));
    btnProduto = botaoModo("btnProduto", tr("<F2> Produto"), ToolBar2);
    B_UltimaEtiqueta = botaoModo("B_UltimaEtiqueta", tr("<F8> Última Etq"), ToolBar2);
    B_SegundaVia = botaoModo("B_SegundaVia", tr("<F10>2ª &Via"), ToolBar2);
    B_Estorno = botaoModo("B_Estorno", tr("<F11>&Estorno"), ToolBar2);
    b_EstornaUltimaEtiqueta = botaoModo("b_EstornaUltimaEtiqueta", tr("<Alt+F11>&Est. Última"), ToolBar2);
    B_Tara = botaoModo("B_Tara", tr("<Alt+F6>Tara"), ToolBar2);
    B_Tara->setToolTip(tr("Alterar Tara Recipiente"));
    B_Lote = botaoModo("B_Lote", tr("<Alt+F9>&Lote"), ToolBar2);
    B_Lote->setToolTip(tr("Alterar o Lote"));
    B_Reprocessamento = botaoModo("B_Reprocessamento", tr("<F7>Repro&cessar"), ToolBar2);
    // Hidden and disabled from the start; a hidden widget leaves its grid cell empty, so its slot
    // in the second row stays blank instead of the others moving.
    B_Reprocessamento->setVisible(false);
    B_Reprocessamento->setEnabled(false);
    pnlParar = painel("pnlParar", ToolBar2);
    auto *parar = new QHBoxLayout(pnlParar);
    parar->setContentsMargins(0, 0, 0, 0);
    b_parar = botaoModo("b_parar", tr("<F12> Parar"), pnlParar);
    // Set here for pnlParar's own layout; the loop below sets the same policy on the panel that
    // holds it.
    b_parar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    parar->addWidget(b_parar);

    // Array order is the grid order: index i goes to row i / 5 and column i % 5, so B_Tara at i =
    // 6 lands in row 1, column 1, and pnlParar at i = 9 in row 1, column 4.
    const QWidget *ordem[] = {
        B_Producao, btnProduto, B_UltimaEtiqueta,  B_SegundaVia, B_Estorno, b_EstornaUltimaEtiqueta,
        B_Tara,     B_Lote,     B_Reprocessamento, pnlParar};
    int i = 0;
    for (const QWidget *w : ordem) {
        // The array holds const pointers, and the layout and size policy calls need non-const
        // ones.
        auto *b = const_cast<QWidget *>(w);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grade->addWidget(b, i / 5, i % 5);
        ++i;
    }
    // Equal stretch on all five columns keeps the buttons the same width even when a cell is
    // empty.
    for (int c = 0; c < 5; ++c)
        grade->setColumnStretch(c, 1);
    return ToolBar2;
}

QWidget *TF_ImpressaoEtiquetas::montaPainelPrincipal()
{
    Panel3 = painel("Panel3", Client);
    Panel3->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(Panel3);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);

    DBLookupComboBox2 = new dialogs::TDBLookupComboBox(Panel3);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    // The list comes from the login's line query, with ID_LINHA_PRODUCAO as key and DESCRICAO as
    // text, so F_Login must be set up before this runs.
    DBLookupComboBox2->setListSource(&F_Login.Q_Linha, QStringLiteral("ID_LINHA_PRODUCAO"),
                                     QStringLiteral("DESCRICAO"));
    // The process chooser is wrapped in its own panel so its caption and combo can be shown or
    // hidden together.
    pnlProcesso = painel("pnlProcesso", Panel3);
    auto *processo = new QHBoxLayout(pnlProcesso);
    processo->setContentsMargins(0, 0, 0, 0);
    cmbProcessoDetalhe = new dialogs::TDBLookupComboBox(pnlProcesso);
    cmbProcessoDetalhe->setObjectName(QStringLiteral("cmbProcessoDetalhe"));
    cmbProcessoDetalhe->setListSource(&F_Login.Q_Processo, QStringLiteral("ID_PROCESSO"),
                                      QStringLiteral("DESCRICAO_PROCESSO"));
    processo->addWidget(rotulo(tr("Processo"), pnlProcesso));
    processo->addWidget(cmbProcessoDetalhe, 1);

    cmbPrioridadeOP = new dialogs::TDBLookupComboBox(Panel3);
    cmbPrioridadeOP->setObjectName(QStringLiteral("cmbPrioridadeOP"));
    cmbPrioridadeOP->setListSource(&ordens().Q_OrdemProducao, QStringLiteral("ID_TABELA_PCP"),
                                   QStringLiteral("DESCRICAO"));
    // Disabled from the start; the order list comes from ordens().Q_OrdemProducao.
    cmbPrioridadeOP->setEnabled(false);
    lblBalanca = rotulo(tr("Balança"), Panel3);
    lblBalanca->setObjectName(QStringLiteral("lblBalanca"));
    cmbBalanca = new dialogs::TDBLookupComboBox(Panel3);
    cmbBalanca->setObjectName(QStringLiteral("cmbBalanca"));
    cmbBalanca->setListSource(&pesagem().qryBalanca, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"),
                              QStringLiteral("DESCRICAO_BALANCA"));
    // Only a status lamp here; the scale's on/off switch is b_Liga in montaPesos.
    StatusBalanca = new TChaveDupla(TChaveDupla::Papel::Lampada, tr("Balança"), Panel3);
    StatusBalanca->setObjectName(QStringLiteral("StatusBalanca"));

    pnlEtiqueta = painel("pnlEtiqueta", Panel3);
    auto *etiqueta = new QHBoxLayout(pnlEtiqueta);
    etiqueta->setContentsMargins(0, 0, 0, 0);
    edtEtiqueta = new QLineEdit(pnlEtiqueta);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    etiqueta->addWidget(rotulo(tr("Etiqueta O.P(F7)"), pnlEtiqueta));
    etiqueta->addWidget(edtEtiqueta, 1);

    Label22 = valor("Label22", Panel3, 13);
    Label16 = valor("Label16", Panel3, 11);
    Label17 = valor("Label17", Panel3, 11);
    Label14 = valor("Label14", Panel3, 12);
    Label15 = valor("Label15", Panel3, 12);
    // Only the lot value labels get the blue text; the user labels keep the default colour.
    for (QLabel *l : {Label22, Label16})
        l->setStyleSheet(QStringLiteral("color: #0000C0;"));

    gbRastreabilidadePc = new QGroupBox(tr("Rastreabilidade Peças"), Panel3);
    gbRastreabilidadePc->setObjectName(QStringLiteral("gbRastreabilidadePc"));
    // Created empty and hidden; no layout or contents are added here.
    gbRastreabilidadePc->setVisible(false);

    auto *lote = new QHBoxLayout;
    lote->setSpacing(6);
    lote->addWidget(rotulo(tr("Lote"), Panel3));
    lote->addWidget(Label22);
    lote->addWidget(Label16, 1);
    lote->addWidget(Label17);
    auto *quem = new QHBoxLayout;
    quem->setSpacing(6);
    quem->addWidget(rotulo(tr("Usuário"), Panel3));
    quem->addWidget(Label14);
    quem->addSpacing(12);
    quem->addWidget(Label15);
    quem->addStretch();
    quem->addWidget(StatusBalanca);

    // Four columns: captions in 0 and 2, fields in 1 and 3; rows 2 to 4 span several columns, and
    // the last two rows span all four.
    g->addWidget(rotulo(tr("Linha"), Panel3), 0, 0);
    g->addWidget(DBLookupComboBox2, 0, 1);
    g->addWidget(pnlProcesso, 0, 2, 1, 2);
    g->addWidget(rotulo(tr("O.P."), Panel3), 1, 0);
    g->addWidget(cmbPrioridadeOP, 1, 1);
    g->addWidget(lblBalanca, 1, 2);
    g->addWidget(cmbBalanca, 1, 3);
    g->addLayout(lote, 2, 0, 1, 2);
    g->addLayout(quem, 2, 2, 1, 2);
    g->addWidget(pnlEtiqueta, 3, 0, 1, 4);
    g->addWidget(gbRastreabilidadePc, 4, 0, 1, 4);
    // Extra width goes 3:2 to the fields in columns 1 and 3, and none to the captions.
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 2);
    // Minimum sizes for the combos and the label entry, so no layout can shrink them below 34 by
    // 120 pixels.
    for (QWidget *w : std::initializer_list<QWidget *>{DBLookupComboBox2, cmbProcessoDetalhe, cmbPrioridadeOP,
                                                       cmbBalanca, edtEtiqueta}) {
        w->setMinimumHeight(34);
        w->setMinimumWidth(120);
    }
    return Panel3;
}

QWidget *TF_ImpressaoEtiquetas::montaEntrada()
{
    auto *entrada = painel("pnlEntrada", Client);

    Edit2 = new QLineEdit(entrada);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setFont(fonte(this, 16, true));
    Edit2->setMinimumWidth(150);
    SpeedButton1 = new QToolButton(entrada);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(tr("Pesquisa Produto"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton1->setIconSize(QSize(28, 28));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    AdrockSpinEdit1 = new QSpinBox(entrada);
    AdrockSpinEdit1->setObjectName(QStringLiteral("AdrockSpinEdit1"));
    // Pieces run from 0 to 99999; a QSpinBox clamps typed values to this range.
    AdrockSpinEdit1->setRange(0, 99999);
    AdrockSpinEdit1->setFont(fonte(this, 16, true));
    AdrockSpinEdit1->setMinimumWidth(80);

    Checkbox_Data = new QCheckBox(entrada);
    Checkbox_Data->setObjectName(QStringLiteral("Checkbox_Data"));
    lblDataImpressao = new TRotuloClicavel(tr("&Data Impressão"), entrada);
    lblDataImpressao->setObjectName(QStringLiteral("lblDataImpressao"));
    // The & in the caption gives Alt+D, and the buddy is the widget that shortcut moves the focus
    // to; lblFixar does the same with Alt+F for cbDataFixa.
    lblDataImpressao->setBuddy(Checkbox_Data);
    AdrockDateTimeEdit1 = new QDateEdit(entrada);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDateTimeEdit1->setCalendarPopup(true);
    AdrockDateTimeEdit1->setFont(fonte(this, 13, true));
    // The date to print starts disabled, so it can only be changed once it is enabled elsewhere.
    AdrockDateTimeEdit1->setEnabled(false);
    cbDataFixa = new QCheckBox(entrada);
    cbDataFixa->setObjectName(QStringLiteral("cbDataFixa"));
    lblFixar = new TRotuloClicavel(tr("&Fixar"), entrada);
    lblFixar->setObjectName(QStringLiteral("lblFixar"));
    lblFixar->setBuddy(cbDataFixa);

    pnlDataAbate = painel("pnlDataAbate", entrada);
    auto *abate = new QHBoxLayout(pnlDataAbate);
    abate->setContentsMargins(0, 0, 0, 0);
    cxDataAbateRep = new QDateEdit(pnlDataAbate);
    cxDataAbateRep->setObjectName(QStringLiteral("cxDataAbateRep"));
    cxDataAbateRep->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cxDataAbateRep->setCalendarPopup(true);
    abate->addWidget(rotulo(tr("Data Abate(Rep.)"), pnlDataAbate));
    abate->addWidget(cxDataAbateRep);
    // Hidden from the start; it still holds a cell in the date row, so showing it later changes no
    // other position.
    pnlDataAbate->setVisible(false);

    auto *produto = rotulo(tr("Produto"), entrada, 12, true);
    // Without & in these captions the buddies add no keyboard shortcut; they only tie each caption
    // to its field.
    produto->setBuddy(Edit2);
    auto *pecas = rotulo(tr("Peças (F3)"), entrada, 12, true);
    pecas->setBuddy(AdrockSpinEdit1);
    // 40-pixel minimum height for the three large-font entry fields.
    for (QWidget *w : std::initializer_list<QWidget *>{Edit2, AdrockSpinEdit1, AdrockDateTimeEdit1})
        w->setMinimumHeight(40);
    lblDataImpressao->setFont(fonte(this, 11, true));
    lblFixar->setFont(fonte(this, 11, true));

    // The product and its pieces on one row, the date to print on the next.
    auto *g = new QGridLayout(entrada);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    auto *data = new QHBoxLayout;
    data->setSpacing(6);
    data->addWidget(Checkbox_Data);
    data->addWidget(lblDataImpressao);
    data->addWidget(AdrockDateTimeEdit1);
    data->addSpacing(6);
    data->addWidget(cbDataFixa);
    data->addWidget(lblFixar);
    data->addSpacing(12);
    data->addWidget(pnlDataAbate);
    data->addStretch();
    g->addWidget(produto, 0, 0);
    g->addWidget(Edit2, 0, 1);
    g->addWidget(SpeedButton1, 0, 2);
    g->addWidget(pecas, 0, 3);
    g->addWidget(AdrockSpinEdit1, 0, 4);
    // The date row starts in column 1 and spans four columns, so it lines up under the product
    // field and leaves column 0 to the captions above.
    g->addLayout(data, 1, 1, 1, 4);
    // Column 1 (the product) takes three parts of any extra width and column 4 (the pieces) one
    // part, so the search button and captions keep their natural sizes.
    g->setColumnStretch(1, 3);
    g->setColumnStretch(4, 1);
    return entrada;
}

QWidget *TF_ImpressaoEtiquetas::montaPesos()
{
    PnlPesos = painel("PnlPesos", Client);
    PnlPesos->setFrameShape(QFrame::StyledPanel);
    auto *v = new QVBoxLayout(PnlPesos);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(4);

    // The banner: the product or a message, white on grey, readable from afar.
    Label5 = new QLabel(PnlPesos);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);
    // Auto-fill is what paints the grey Window colour; without it the white text would sit on the
    // panel's own background.
    Label5->setAutoFillBackground(true);
    QPalette banner = Label5->palette();
    banner.setColor(QPalette::Window, QColor(0x60, 0x60, 0x60));
    banner.setColor(QPalette::WindowText, Qt::white);
    Label5->setPalette(banner);
    Label5->setFont(fonte(this, 20, true));
    Label5->setMinimumHeight(48);
    Label5->setMaximumHeight(80);
    // Ignored width means the banner's text never sets the panel's width, so a long product name
    // wraps inside the 48 to 80 pixel height instead of widening the window.
    Label5->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    v->addWidget(Label5);

    auto *pesos = new QGridLayout;
    pesos->setHorizontalSpacing(8);
    pesos->setVerticalSpacing(2);
    // Columns 0, 1 and 2: gross, tare, net, each caption over its digits.
    lblPesoBruto = peso("lblPesoBruto", tr("Peso Bruto"), pesos, 0, PnlPesos);
    lblTara = peso("lblTara", tr("Tara"), pesos, 1, PnlPesos);
    lblPesoLiq = peso("lblPesoLiq", tr("Peso Líquido"), pesos, 2, PnlPesos);
    // Stretch 1 gives the weights every extra pixel of PnlPesos, so the banner and the row of
    // actions keep their sizes.
    v->addLayout(pesos, 1);

    CheckBox5 = new QCheckBox(tr("Peso Padrão"), PnlPesos);
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    cbPesoPadraoVariavel = new QCheckBox(tr("&Peso Padrão Variável"), PnlPesos);
    cbPesoPadraoVariavel->setObjectName(QStringLiteral("cbPesoPadraoVariavel"));
    // The variable standard weight and its entry start hidden; only the fixed Peso Padrão option
    // is shown.
    cbPesoPadraoVariavel->setVisible(false);
    ndtPesoPadrao = new TNumEdit(PnlPesos);
    ndtPesoPadrao->setObjectName(QStringLiteral("ndtPesoPadrao"));
    // Three decimals, the same as the 0.000 weight displays.
    ndtPesoPadrao->setDecimals(3);
    ndtPesoPadrao->setFont(fonte(this, 14, true));
    ndtPesoPadrao->setMaximumWidth(140);
    ndtPesoPadrao->setVisible(false);
    CheckBox2 = new QCheckBox(tr("&Pesagem Automática"), PnlPesos);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    // CheckBox2 and CheckBox1 are both wired to CheckBox1Click in ligaEventos.
    CheckBox2->setToolTip(tr("Registra a pesagem automaticamente assim que a balança é estabilizada"));
    CheckBox1 = new QCheckBox(tr("&Múltiplas Etiquetas"), PnlPesos);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    for (QCheckBox *c : {CheckBox5, cbPesoPadraoVariavel, CheckBox2, CheckBox1})
        c->setFont(fonte(this, 11, true));

    BitBtn3 = new QPushButton(tr("<F5> Confirma"), PnlPesos);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setToolTip(tr("Confirma Impressão da Etiqueta"));
    BitBtn3->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    BitBtn3->setIconSize(QSize(24, 24));
    BitBtn3->setFont(fonte(this, 13, true));
    BitBtn3->setMinimumHeight(48);
    BitBtn3->setMinimumWidth(150);
    // With auto-default off, Enter in an entry field does not press Confirma; only a click or its
    // own key does.
    BitBtn3->setAutoDefault(false);
    // The same TChaveDupla class in its switch role here and in its lamp role below, both
    // captioned by text.
    b_Liga = new TChaveDupla(TChaveDupla::Papel::Chave, tr("Balança"), PnlPesos);
    b_Liga->setObjectName(QStringLiteral("b_Liga"));
    LedConfirma = new TChaveDupla(TChaveDupla::Papel::Lampada, tr("Confirma"), PnlPesos);
    LedConfirma->setObjectName(QStringLiteral("LedConfirma"));

    // The weighing switches in a column, then the scale switch over the
    // confirm lamp, then the confirm button.
    auto *padrao = new QHBoxLayout;
    padrao->setSpacing(6);
    padrao->addWidget(CheckBox5);
    padrao->addWidget(ndtPesoPadrao);
    padrao->addStretch();
    auto *opcoes = new QVBoxLayout;
    opcoes->setSpacing(2);
    opcoes->addLayout(padrao);
    opcoes->addWidget(cbPesoPadraoVariavel);
    opcoes->addWidget(CheckBox2);
    opcoes->addWidget(CheckBox1);
    auto *lampadas = new QVBoxLayout;
    lampadas->setSpacing(2);
    lampadas->addWidget(b_Liga);
    lampadas->addWidget(LedConfirma);
    auto *acoes = new QHBoxLayout;
    acoes->setSpacing(10);
    // The options column takes the extra width; the lamps and the button keep their natural sizes,
    // with the button centred vertically.
    acoes->addLayout(opcoes, 1);
    acoes->addLayout(lampadas);
    acoes->addWidget(BitBtn3, 0, Qt::AlignVCenter);
    v->addLayout(acoes);

    // The confirmation panel covers the weights for a moment after a label.
    pnlEtiquetaExpedida = painel("pnlEtiquetaExpedida", PnlPesos);
    // Auto-fill paints the green Window colour; the label inherits the white WindowText through
    // the palette.
    pnlEtiquetaExpedida->setAutoFillBackground(true);
    QPalette verde = pnlEtiquetaExpedida->palette();
    verde.setColor(QPalette::Window, QColor(0x1E, 0x8C, 0x1E));
    verde.setColor(QPalette::WindowText, Qt::white);
    pnlEtiquetaExpedida->setPalette(verde);
    lblConfirmaPesagem = new QLabel(pnlEtiquetaExpedida);
    lblConfirmaPesagem->setObjectName(QStringLiteral("lblConfirmaPesagem"));
    lblConfirmaPesagem->setFont(fonte(this, 36, true));
    auto *confirma = new QVBoxLayout(pnlEtiquetaExpedida);
    confirma->addWidget(lblConfirmaPesagem);
    pnlEtiquetaExpedida->setVisible(false);
    return PnlPesos;
}

QWidget *TF_ImpressaoEtiquetas::montaTaras()
{
    GroupBox2 = new QGroupBox(tr("Taras"), Client);
    // Maximum vertical policy keeps the tare box at its natural height at the foot of the side
    // column.
    GroupBox2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *g = new QGridLayout(GroupBox2);
    g->setContentsMargins(6, 2, 6, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(1);
    lblEmbalagem = valor("lblEmbalagem", GroupBox2, 11);
    lblEmbalagemPlastica = valor("lblEmbalagemPlastica", GroupBox2, 11);
    lblEmbalagemIndividual = valor("lblEmbalagemIndividual", GroupBox2, 11);
    lblEmbalagemColetiva = valor("lblEmbalagemColetiva", GroupBox2, 11);
    lblCarretilha = valor("lblCarretilha", GroupBox2, 11);
    lblGancheira = valor("lblGancheira", GroupBox2, 11);
    // Six tare values, two per row: entry i takes row i / 2, with its caption at column (i % 2) *
    // 2 and its value just to the right, so Coletiva (i = 3) goes to row 1, columns 2 and 3.
    const std::pair<QString, QLabel *> linhas[] = {
        {tr("Embalagem"), lblEmbalagem},
        {tr("Plástico"), lblEmbalagemPlastica},
        {tr("Individual"), lblEmbalagemIndividual},
        {tr("Coletiva"), lblEmbalagemColetiva},
        {tr("Carretilha"), lblCarretilha},
        {tr("Gancheira"), lblGancheira},
    };
    int i = 0;
    for (const auto &[texto, l] : linhas) {
        // Each tare starts at 0.000 and is aligned right, like the large weights.
        l->setText(QStringLiteral("0.000"));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(rotulo(texto, GroupBox2, 10), i / 2, (i % 2) * 2);
        g->addWidget(l, i / 2, (i % 2) * 2 + 1);
        ++i;
    }

    pnlTaraRecipienteIndustrial = painel("pnlTaraRecipienteIndustrial", GroupBox2);
    auto *r = new QGridLayout(pnlTaraRecipienteIndustrial);
    r->setContentsMargins(0, 0, 0, 0);
    cmbRecipienteIndustrial = new dialogs::TDBLookupComboBox(pnlTaraRecipienteIndustrial);
    cmbRecipienteIndustrial->setObjectName(QStringLiteral("cmbRecipienteIndustrial"));
    cmbRecipienteIndustrial->setListSource(&taras().Q_RecipienteIndustrial, QStringLiteral("CODIGO"),
                                           QStringLiteral("DESCRICAO"));
    edtVaras = new TNumEdit(pnlTaraRecipienteIndustrial);
    edtVaras->setObjectName(QStringLiteral("edtVaras"));
    // Zero decimals: the number of rods is a whole count.
    edtVaras->setDecimals(0);
    edtVaras->setMaximumWidth(80);
    lblTaraRecipiente = valor("lblTaraRecipiente", pnlTaraRecipienteIndustrial, 11);
    lblTaraVara = valor("lblTaraVara", pnlTaraRecipienteIndustrial, 11);
    r->addWidget(rotulo(tr("Recipiente"), pnlTaraRecipienteIndustrial, 10), 0, 0);
    r->addWidget(cmbRecipienteIndustrial, 0, 1);
    r->addWidget(lblTaraRecipiente, 0, 2);
    r->addWidget(rotulo(tr("Vara"), pnlTaraRecipienteIndustrial, 10), 1, 0);
    r->addWidget(edtVaras, 1, 1);
    r->addWidget(lblTaraVara, 1, 2);
    pnlTaraRecipienteIndustrial->setVisible(false);
    // Rows 0 to 2 hold the six tares, so the industrial container panel goes in row 3 across all
    // four columns; it is hidden until shown elsewhere.
    g->addWidget(pnlTaraRecipienteIndustrial, 3, 0, 1, 4);
    return GroupBox2;
}

QWidget *TF_ImpressaoEtiquetas::montaLotesAbate()
{
    pnlLoteAbate = new QGroupBox(tr("Lote Abate (F3)"), Client);
    pnlLoteAbate->setObjectName(QStringLiteral("pnlLoteAbate"));
    auto *v = new QGridLayout(pnlLoteAbate);
    v->setContentsMargins(6, 2, 6, 4);
    // Unlike the summary grids, this grid gets no model here.
    DBCtrlGrid3 = grade("DBCtrlGrid3", pnlLoteAbate);
    // Room for four 26-pixel rows plus 28 pixels, about the header; it must follow grade's row
    // height.
    DBCtrlGrid3->setMinimumHeight(4 * 26 + 28);
    dbeNumeroLote = new QLineEdit(pnlLoteAbate);
    dbeNumeroLote->setObjectName(QStringLiteral("dbeNumeroLote"));
    dbeQuantidadePecas = new QLineEdit(pnlLoteAbate);
    dbeQuantidadePecas->setObjectName(QStringLiteral("dbeQuantidadePecas"));
    b_confirmaLote = new QPushButton(tr("Confirma (F5)"), pnlLoteAbate);
    b_confirmaLote->setObjectName(QStringLiteral("b_confirmaLote"));
    b_confirmaLote->setAutoDefault(false);
    v->addWidget(DBCtrlGrid3, 0, 0, 1, 4);
    v->addWidget(rotulo(tr("Número Lote"), pnlLoteAbate, 10), 1, 0);
    v->addWidget(dbeNumeroLote, 1, 1);
    v->addWidget(rotulo(tr("Qtd de peças"), pnlLoteAbate, 10), 1, 2);
    v->addWidget(dbeQuantidadePecas, 1, 3);
    v->addWidget(b_confirmaLote, 2, 0, 1, 4);
    // The whole lot box starts hidden, with its grid, entry fields and confirm button.
    pnlLoteAbate->setVisible(false);
    return pnlLoteAbate;
}

QWidget *TF_ImpressaoEtiquetas::montaLateral()
{
    auto *lateral = painel("pnlLateral", Client);
    auto *v = new QVBoxLayout(lateral);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);

    // Products of the process (lines with production stages).
    pnlProdutosProcessos = painel("pnlProdutosProcessos", lateral);
    auto *pp = new QGridLayout(pnlProdutosProcessos);
    pp->setContentsMargins(0, 0, 0, 0);
    cmbItens = new QComboBox(pnlProdutosProcessos);
    cmbItens->setObjectName(QStringLiteral("cmbItens"));
    cmbItens->addItems({tr("Todos"), tr("Minha Estação")});
    cmbClassificar = new QComboBox(pnlProdutosProcessos);
    cmbClassificar->setObjectName(QStringLiteral("cmbClassificar"));
    cmbClassificar->addItems({tr("Descrição"), tr("Código Produto"), tr("Mais Produzido")});
    ctrlProdutos = new QListView(pnlProdutosProcessos);
    ctrlProdutos->setObjectName(QStringLiteral("ctrlProdutos"));
    // The product list can only be chosen from, never edited in place.
    ctrlProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pp->addWidget(cmbItens, 0, 0);
    pp->addWidget(cmbClassificar, 0, 1);
    pp->addWidget(ctrlProdutos, 1, 0, 1, 2);
    pnlProdutosProcessos->setVisible(false);

    // The last boxes of this terminal.
    PnlResumo = painel("PnlResumo", lateral);
    auto *resumo = new QVBoxLayout(PnlResumo);
    resumo->setContentsMargins(0, 0, 0, 0);
    grdResumo = grade("grdResumo", PnlResumo);
    // Each column names a query field, its header and an optional formatter; an empty formatter
    // leaves the value as the model gives it.
    m_modeloResumo = std::make_unique<db::QueryModel>(
        &taras().Q_Resumo,
        std::vector<db::QueryModel::Column>{
            {QStringLiteral("NUMERO_CAIXA"), tr("Etiqueta"), {}},
            {QStringLiteral("PESO"), tr("Peso"),
             [](const db::Value &v) {
                 // "###,###,###,##0.000"
                 return v.isNull() ? QString()
                                   : QLocale(QLocale::English, QLocale::UnitedStates).toString(v.asFloat(), 'f', 3);
             }},
            {QStringLiteral("HORA"), tr("Hora"), {}},
            {QStringLiteral("CODIGO_PRODUTO"), tr("Produto"), {}}});
    // The view does not own the model, so the model lives in the member unique_ptr, which must
    // outlive grdResumo.
    grdResumo->setModel(m_modeloResumo.get());
    // The box number and its weight are what the operator reads: never cut.
    grdResumo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grdResumo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    resumo->addWidget(grdResumo, 1);

    pnlResumoLote = new QGroupBox(tr("Lote Abate"), PnlResumo);
    pnlResumoLote->setObjectName(QStringLiteral("pnlResumoLote"));
    auto *rl = new QVBoxLayout(pnlResumoLote);
    rl->setContentsMargins(4, 2, 4, 4);
    DBCtrlGrid2 = grade("DBCtrlGrid2", pnlResumoLote);
    m_modeloResumoLote = std::make_unique<db::QueryModel>(
        &lotes().Q_ResumoLote,
        std::vector<db::QueryModel::Column>{{QStringLiteral("SEQUENCIA"), tr("Lote Abate"), {}},
                                            {QStringLiteral("QUANTIDADE_PECA"), tr("Quantidade"), {}}});
    DBCtrlGrid2->setModel(m_modeloResumoLote.get());
    // At most five 26-pixel rows plus 28 pixels; beyond that the grid scrolls.
    DBCtrlGrid2->setMaximumHeight(5 * 26 + 28);
    rl->addWidget(DBCtrlGrid2);
    pnlResumoLote->setVisible(false);
    resumo->addWidget(pnlResumoLote);

    PnlPallet = new QGroupBox(tr("Pallet"), PnlResumo);
    PnlPallet->setObjectName(QStringLiteral("PnlPallet"));
    auto *pl = new QGridLayout(PnlPallet);
    pl->setContentsMargins(4, 2, 4, 4);
    lb_Programado = valor("lb_Programado", PnlPallet);
    lb_Produzido = valor("lb_Produzido", PnlPallet);
    lb_Saldo = valor("lb_Saldo", PnlPallet);
    // Each unit label sits in column 2 beside its quantity, at a smaller 10-point size.
    lb_UndProgramado = valor("lb_UndProgramado", PnlPallet, 10);
    lb_UndProduzido = valor("lb_UndProduzido", PnlPallet, 10);
    lb_UndSaldo = valor("lb_UndSaldo", PnlPallet, 10);
    lb_Pallet = valor("lb_Pallet", PnlPallet, 14);
    pl->addWidget(rotulo(tr("Programado"), PnlPallet, 10), 0, 0);
    pl->addWidget(lb_Programado, 0, 1);
    pl->addWidget(lb_UndProgramado, 0, 2);
    pl->addWidget(rotulo(tr("Produzido"), PnlPallet, 10), 1, 0);
    pl->addWidget(lb_Produzido, 1, 1);
    pl->addWidget(lb_UndProduzido, 1, 2);
    pl->addWidget(rotulo(tr("Saldo"), PnlPallet, 10), 2, 0);
    pl->addWidget(lb_Saldo, 2, 1);
    pl->addWidget(lb_UndSaldo, 2, 2);
    // The pallet number spans rows 0 to 2 of column 3, centred, beside the three quantity rows.
    pl->addWidget(lb_Pallet, 0, 3, 3, 1, Qt::AlignCenter);
    b_pallet = new QPushButton(tr("<F4>Encerrar"), PnlPallet);
    b_pallet->setObjectName(QStringLiteral("b_pallet"));
    b_reabrirpallet = new QPushButton(tr("<F6> Reabrir "), PnlPallet);
    b_reabrirpallet->setObjectName(QStringLiteral("b_reabrirpallet"));
    for (QPushButton *b : {b_pallet, b_reabrirpallet}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    // Reopen starts hidden, though it keeps its cell next to Encerrar; the whole pallet box starts
    // hidden as well.
    b_reabrirpallet->setVisible(false);
    pl->addWidget(b_pallet, 3, 0, 1, 2);
    pl->addWidget(b_reabrirpallet, 3, 2, 1, 2);
    PnlPallet->setVisible(false);
    resumo->addWidget(PnlPallet);

    // Order of the side column, top to bottom: slaughter lots, process products, summary, tares;
    // only the product list and the summary take extra height.
    v->addWidget(montaLotesAbate());
    v->addWidget(pnlProdutosProcessos, 1);
    v->addWidget(PnlResumo, 1);
    v->addWidget(montaTaras());
    // Keeps the side column at least 220 pixels wide when the 7:3 split would give it less.
    lateral->setMinimumWidth(220);
    return lateral;
}

void TF_ImpressaoEtiquetas::ligaEventos()
{
    using dialogs::connectGuarded;
    using Self = TF_ImpressaoEtiquetas;

    // Every click goes to its handler through dialogs::connectGuarded; the F-keys shown in the
    // captions are not bound in this method.
    connectGuarded(B_Producao, &QToolButton::clicked, this, &Self::B_ProducaoClick);
    connectGuarded(btnProduto, &QToolButton::clicked, this, &Self::btnProdutoClick);
    connectGuarded(B_UltimaEtiqueta, &QToolButton::clicked, this, &Self::B_UltimaEtiquetaClick);
    connectGuarded(B_SegundaVia, &QToolButton::clicked, this, &Self::B_SegundaViaClick);
    connectGuarded(B_Estorno, &QToolButton::clicked, this, &Self::B_EstornoClick);
    connectGuarded(b_EstornaUltimaEtiqueta, &QToolButton::clicked, this, &Self::b_EstornaUltimaEtiquetaClick);
    connectGuarded(B_Tara, &QToolButton::clicked, this, &Self::B_TaraClick);
    connectGuarded(B_Lote, &QToolButton::clicked, this, &Self::B_LoteClick);
    connectGuarded(b_parar, &QToolButton::clicked, this, &Self::b_pararClick);
    connectGuarded(B_SaldoProducao, &QToolButton::clicked, this, &Self::B_SaldoProducaoClick);
    connectGuarded(btnEtqPallet, &QToolButton::clicked, this, &Self::btnEtqPalletClick);
    connectGuarded(btnCarregarGRF, &QToolButton::clicked, this, &Self::btnCarregarGRFClick);
    connectGuarded(btnLerPreEtiqueta, &QToolButton::clicked, this, &Self::btnLerPreEtiquetaClick);
    connectGuarded(b_pallet, &QPushButton::clicked, this, &Self::b_palletClick);
    connectGuarded(b_reabrirpallet, &QPushButton::clicked, this, &Self::b_reabrirpalletClick);
    connectGuarded(b_confirmaLote, &QPushButton::clicked, this, &Self::b_confirmaLoteClick);
    // BitBtn31Click takes the pressed button as its argument, which a plain member connection
    // cannot pass, so a lambda calls it inside dialogs::guarded.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { dialogs::guarded(this, [&] { BitBtn31Click(BitBtn3); }); });

    // toggled fires both on click and on a setChecked from code, so this handler also runs when a
    // program sets the checkbox.
    connectGuarded(Checkbox_Data, &QCheckBox::toggled, this, &Self::Checkbox_DataClick);
    connectGuarded(lblDataImpressao, &TRotuloClicavel::Click, this, &Self::lblDataImpressaoClick);
    connectGuarded(lblFixar, &TRotuloClicavel::Click, this, &Self::lblFixarClick);
    connectGuarded(AdrockDateTimeEdit1, &QDateEdit::dateChanged, this, &Self::AdrockDateTimeEdit1PropertiesChange);
    // Both date edits share one change handler, and both share one exit handler below.
    connectGuarded(cxDataAbateRep, &QDateEdit::dateChanged, this, &Self::AdrockDateTimeEdit1PropertiesChange);
    dialogs::aoSair(AdrockDateTimeEdit1, this, [this] { AdrockDateTimeEdit1Exit(); });
    dialogs::aoSair(cxDataAbateRep, this, [this] { AdrockDateTimeEdit1Exit(); });
    connectGuarded(CheckBox1, &QCheckBox::toggled, this, &Self::CheckBox1Click);
    // Both checkboxes go to the same handler, which must tell from the form's state which one
    // changed.
    connectGuarded(CheckBox2, &QCheckBox::toggled, this, &Self::CheckBox1Click);

    connectGuarded(DBLookupComboBox2, &dialogs::TDBLookupComboBox::CloseUp, this, &Self::DBLookupComboBox2CloseUp);
    connectGuarded(cmbProcessoDetalhe, &dialogs::TDBLookupComboBox::CloseUp, this, &Self::cmbProcessoDetalheCloseUp);
    // The weighing signals are connected in ligaEventosPesagem, after the widgets and devices
    // above exist.
    ligaEventosPesagem();

    connectGuarded(Timer1, &env::Timer::timeout, this, &Self::Timer1Timer);
    connectGuarded(Timer2, &env::Timer::timeout, this, &Self::Timer2Timer);
    connectGuarded(TimerEtiquetaLida, &env::Timer::timeout, this, &Self::TimerEtiquetaLidaTimer);
    connectGuarded(TimerLeitorUSB, &env::Timer::timeout, this, &Self::TimerLeitorUSBTimer);
    connectGuarded(TimerConfirmaPesagem, &env::Timer::timeout, this, &Self::TimerConfirmaPesagemTimer);
    // Only reader 1's filter is connected here; the scale's filter belongs to the weighing
    // capture.
    connectGuarded(DataPacketLeitor, &devices::FiltroPacotes::Packet, this, &Self::DataPacketLeitorPacket);

    // The panels that follow the login's line (its process choice, the order-label reading).
    connectGuarded(&F_Login, &login::TF_ImpressaoEtiquetasLogin::ProcessosAjustados, this, &Self::AjustaPaineisDaLinha);
}

} // namespace station
