/*
 * Runs the login dialog for label printing, which checks the typed password by opening a separate
 * database connection and then creates and runs the station window. FormShow loads the user's
 * label rights into clause-in key 0. Both line queries filter TIPO_PROCESSO against that key, so
 * FormShow must fill it before it opens them. FormShow then picks the default line, the printer
 * port stored for this workstation and the scale file. B_OkClick saves the port, checks the
 * credentials, loads reversal permissions and the user id, checks for lines, an active order and a
 * production location, and only then runs the station modally. While it runs, the station reads
 * the login's choices through Contexto and F_ImpressaoEtiquetas.
 */
#include "login/impressao_etiquetas_login.h"

#include "db/connection.h"
#include "devices/perifericos.h"
#include "dialogs/foco.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "dialogs/mensagens.h"
#include "dialogs/modal.h"
#include "dialogs/servicos.h"
#include "dialogs/verifica_senha.h"
#include "env/errors.h"
#include "session/u_orvek.h"
#include "station/core/consulta.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace login {

namespace {

// The five right columns and the kind of production each grants, in the
// order the rights list is filled.
struct Direito {
    // A column of ORVEK_RH.FUNCIONARIO read from Q_Direitos; when it holds 1, letra is inserted
    // under clause key 0.
    const char *coluna;
    const char *letra;
};
// The line queries keep only lines whose TIPO_PROCESSO is one of the inserted letters. A user
// whose five columns are all 0 therefore lists no lines, and VerificaLinhas stops the Ok.
constexpr Direito kDireitos[] = {
    {"IMPRIMIR_ETIQUETA_DESOSSA", "D"},   {"IMPRIMIR_ETIQUETA_MIUDOS", "M"},      {"IMPRIMIR_ETIQUETA_TENDAL", "T"},
    {"IMPRIMIR_ETIQUETA_EMBUTIDOS", "E"}, {"IMPRIMIR_ETIQ_INDUSTRIALIZADO", "I"},
};

// The lines' columns, shared by the line list and nothing else.
const char *const kColunasLinha =
    "SELECT /*PRG# 4901*/ *\n"
    "  FROM (SELECT L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.TIPO_PROCESSO,\n"
    "               L.CODIGO_ALMOXARIFADO_PRODUCAO, L.CODIGO_FABRICA, L.DESATIVAR_CONTROLE_PC_PRODUZ,\n"
    "               L.PERMITE_SELECIONAR_OP, L.LOTE_ABATE_ETIQUETA_OP_DESTINO, L.INFORMAR_QTDE_PECAS,\n"
    "               L.POSSUI_ETAPAS_PRODUCAO, L.LOCALIZA_OP_SAID_PROD_CODBARRA, L.IDENTIFICA_PRODUTO_PRODUZIR,\n"
    "               L.PERMITE_ALT_DT_IMPRES_SD_PRD, L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA,\n"
    "               L.UTILIZA_ESTEIRA_AUTOMATIZADA, L.OBRIGA_ORDEM_RECEBIMENTO_OP, L.UTILIZA_PRE_ETQ_QUANTIDADE,\n"
    "               NVL(L.PRE_ETIQUETA_SAIDA_PRODUCAO, 0) PRE_ETIQUETA_SAIDA_PRODUCAO,\n"
    "               L.FORNECEDOR_ESTEIRA_AUTOMAT,\n"
    "               NVL(L.PRE_ETIQUETA_IDALFANUMERICO, 0) PRE_ETIQUETA_IDALFANUMERICO,\n"
    "               NVL(L.PRE_ETIQUETA_ID_TABELA_PCP, 0) PRE_ETIQUETA_ID_TABELA_PCP,\n"
    "               NVL(L.CONFIRMAR_PECAS_SECUNDARIA, 0) CONFIRMAR_PECAS_SECUNDARIA\n"
    "          FROM ORVEK_PCP.LINHA_PRODUCAO L\n"
    "          JOIN ORVEK_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
    "          JOIN ORVEK_PCP.USUARIO_LINHA_PRODUCAO U ON U.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO\n"
    "         WHERE L.ATIVA = 1\n"
    "           AND ORVEK.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
    "           AND U.USUARIO = TRIM(USER)\n"
    "           AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "           AND L.TIPO_PROCESSO IN (SELECT C.CARACTER FROM ORVEK.CLAUSULA_IN C WHERE C.CHAVE = 0))\n"
    " ORDER BY DESCRICAO";

// FormShow reads only the first row's ID_LINHA_PRODUCAO. This query does not require L.ATIVA = 1
// and has no ORDER BY, so it can name a line that Q_Linha does not list; FormShow falls back when
// that happens.
const char *const kLinhaPadrao =
    "SELECT /*PRG# 4901*/ L.ID_LINHA_PRODUCAO, L.TIPO_PROCESSO\n"
    "  FROM ORVEK_PCP.LINHA_PRODUCAO L\n"
    "  JOIN ORVEK_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
    "  JOIN ORVEK_PCP.USUARIO_LINHA_PRODUCAO U ON U.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO\n"
    " WHERE ORVEK.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
    "   AND U.USUARIO = TRIM(USER)\n"
    "   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND L.TIPO_PROCESSO IN (SELECT C.CARACTER FROM ORVEK.CLAUSULA_IN C WHERE C.CHAVE = 0)";

// Lists only the steps whose exit weighing is manual ('M'), in SEQUENCIA order. DECODE shows 'A'
// as 'Automática' and any other value as 'Manual'.
const char *const kProcessos =
    "SELECT /*PRG# 4901*/ LP.ID_LINHA_PRODUCAO_PROCESSO, LP.ID_LINHA_PRODUCAO, LP.ID_PROCESSO,\n"
    "       SUBSTR(P.DESCRICAO, 1, 30) DESCRICAO_PROCESSO, LP.SEQUENCIA,\n"
    "       SUBSTR(LP.PESAGEM_ENTRADA, 1, 1) PESAGEM_ENTRADA, SUBSTR(LP.PESAGEM_SAIDA, 1, 1) PESAGEM_SAIDA,\n"
    "       DECODE(LP.PESAGEM_ENTRADA, 'A', 'Automática', 'Manual') DESCRICAO_ENTRADA,\n"
    "       DECODE(LP.PESAGEM_SAIDA, 'A', 'Automática', 'Manual') DESCRICAO_SAIDA,\n"
    "       SUBSTR(LP.AGRUPAR, 1, 1) AGRUPAR, LP.IMPRIMIR_ETIQUETA, LP.CODIGO_ALMOXARIFADO\n"
    "  FROM ORVEK_PCP.PROCESSO P, ORVEK_PCP.LINHA_PRODUCAO_PROCESSO LP\n"
    " WHERE P.ID_PROCESSO = LP.ID_PROCESSO\n"
    "   AND LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    "   AND LP.PESAGEM_SAIDA = 'M'\n"
    " ORDER BY LP.SEQUENCIA";

// The login's picture: a padlock.
QPixmap cadeado(int lado)
{
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Everything is drawn on an 8 by 8 unit grid. For lado 56, u is 7, so the body spans x 7 to 49
    // and y 25.2 to 54.6.
    const qreal u = lado / 8.0;
    g.setPen(QPen(QColor(0x55, 0x55, 0x55), u * 0.8));
    g.setBrush(Qt::NoBrush);
    // Draws the top half of a 4u by 5u ellipse as the shackle; Qt angles are in sixteenths of a
    // degree, so 180 * 16 is a half turn. The two lines below extend its legs down into the body.
    g.drawArc(QRectF(2 * u, 0.6 * u, 4 * u, 5 * u), 0, 180 * 16);
    g.drawLine(QPointF(2 * u, 3.1 * u), QPointF(2 * u, 3.8 * u));
    g.drawLine(QPointF(6 * u, 3.1 * u), QPointF(6 * u, 3.8 * u));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xD4, 0xA0, 0x17));
    g.drawRoundedRect(QRectF(1 * u, 3.6 * u, 6 * u, 4.2 * u), u * 0.6, u * 0.6);
    g.setBrush(QColor(0x40, 0x30, 0x10));
    g.drawEllipse(QPointF(4 * u, 5.3 * u), 0.6 * u, 0.6 * u);
    g.drawRect(QRectF(3.75 * u, 5.5 * u, 0.5 * u, 1.3 * u));
    return p;
}

bool ehEnter(const QKeyEvent *e)
{
    // Accepts Return or keypad Enter only when no modifier other than the keypad flag is held.
    // Shift+Enter returns false, so FormKeyDown lets it pass.
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier);
}

// Works on a copy and always sets bold to negrito, so a call with the default clears any bold
// inherited from f.
QFont maior(QFont f, int acrescimo, bool negrito = false)
{
    f.setPointSize(f.pointSize() + acrescimo);
    f.setBold(negrito);
    return f;
}

void mensagem(QWidget *pai, dialogs::Icon icone, const QString &texto)
{
    dialogs::Message m;
    m.kind = dialogs::MessageKind::MessageBox;
    m.icon = icone;
    m.buttons = dialogs::Button::Ok;
    m.text = texto;
    dialogs::showMessage(pai, m);
}

} // namespace

// Non-null only while B_OkClick holds the station, from its creation through the modal run.
QDialog *TF_ImpressaoEtiquetasLogin::F_ImpressaoEtiquetas() const
{
    return m_estacao.data();
}

QStringList TF_ImpressaoEtiquetasLogin::PortasImpressora()
{
    // ComboBox1 shows these in this order; FormShow selects the first, TSPRN, before it looks for
    // the stored port.
    return {QStringLiteral("TSPRN"), QStringLiteral("GENERIC"), QStringLiteral("PRN"),
            QStringLiteral("LPT1"),  QStringLiteral("LPT2"),    QStringLiteral("LPT3"),
            QStringLiteral("COM1"),  QStringLiteral("COM2"),    QStringLiteral("COM3")};
}

TF_ImpressaoEtiquetasLogin::TF_ImpressaoEtiquetasLogin(dialogs::ServicosModulo &servicos, FabricaEstacao fabrica,
                                                       QWidget *parent)
    : dialogs::TFilter5(parent)
    , m_fabrica(std::move(fabrica))
{
    // montaConsultas comes after montaJanela because it binds the combos that montaJanela creates.
    dialogs::entregaServicos(this, servicos);
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasLogin"));
    setWindowTitle(tr("Login"));
    montaJanela();
    montaConsultas();
}

TF_ImpressaoEtiquetasLogin::~TF_ImpressaoEtiquetasLogin() = default;

void TF_ImpressaoEtiquetasLogin::montaJanela()
{
    SpeedButton2->setToolTip(tr("Loga o usuário"));
    SpeedButton1->setToolTip(tr("Fecha a tela"));

    const QFont texto = maior(font(), 4);

    Image1 = new QLabel(Client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(cadeado(56));
    Label1 = new QLabel(tr("Digite o nome e a Senha do Usuário"), Client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(maior(font(), 4, true));
    Label1->setWordWrap(true);

    Edit1 = new QLineEdit(Client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The user name comes from the session in FormActivate. Read-only with click focus, the field
    // is skipped by Tab, so typing starts at the password.
    Edit1->setReadOnly(true);
    Edit1->setFocusPolicy(Qt::ClickFocus);
    Edit2 = new QLineEdit(Client);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    dialogs::forcaMinusculas(Edit2);

    DBLookupComboBox2 = new dialogs::TDBLookupComboBox(Client);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    lblProcessos = new QLabel(tr("Processo"), Client);
    lblProcessos->setObjectName(QStringLiteral("lblProcessos"));
    cmbProcessos = new dialogs::TDBLookupComboBox(Client);
    cmbProcessos->setObjectName(QStringLiteral("cmbProcessos"));
    lblProcessos->setBuddy(cmbProcessos);

    GroupBox3 = new QGroupBox(tr("Porta Impressora"), Client);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    ComboBox1 = new QComboBox(GroupBox3);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The operator may type a port that is not in the list. It is read back through currentText
    // but never added as an item.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems(PortasImpressora());
    auto *porta = new QHBoxLayout(GroupBox3);
    porta->addWidget(ComboBox1);

    for (QWidget *w : std::initializer_list<QWidget *>{Edit1, Edit2, DBLookupComboBox2, cmbProcessos, ComboBox1,
                                                       lblProcessos, GroupBox3}) {
        // Every input, the process label and the port group use the font enlarged by 4 points.
        w->setFont(texto);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Edit1, Edit2, DBLookupComboBox2, cmbProcessos, ComboBox1})
        w->setMinimumHeight(40);
    DBLookupComboBox2->setMinimumWidth(380);

    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(Image1, 0, Qt::AlignTop);
    cabecalho->addWidget(Label1, 1);

    auto *campos = new QFormLayout;
    campos->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campos->setVerticalSpacing(10);
    // Creates the row labels under Client with the enlarged font and ties each one to its field.
    const auto rotulo = [&](const QString &t, QWidget *buddy) {
        auto *l = new QLabel(t, Client);
        l->setFont(texto);
        l->setBuddy(buddy);
        return l;
    };
    campos->addRow(rotulo(tr("Usuário"), Edit1), Edit1);
    campos->addRow(rotulo(tr("Senha"), Edit2), Edit2);
    campos->addRow(rotulo(tr("Linha"), DBLookupComboBox2), DBLookupComboBox2);
    // lblProcessos is kept as a member because AjustaProcessos hides and shows it together with
    // cmbProcessos.
    campos->addRow(lblProcessos, cmbProcessos);

    auto *layout = new QVBoxLayout(Client);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(12);
    layout->addLayout(cabecalho);
    layout->addLayout(campos);
    layout->addWidget(GroupBox3);
    // The order starts at Edit2 because Edit1 takes no Tab focus.
    QWidget::setTabOrder(Edit2, DBLookupComboBox2);
    QWidget::setTabOrder(DBLookupComboBox2, cmbProcessos);
    QWidget::setTabOrder(cmbProcessos, ComboBox1);

    PopupMenu1 = new QMenu(this);
    Ok1 = PopupMenu1->addAction(tr("&Ok"));
    Ok1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancel1 = PopupMenu1->addAction(tr("&Cancel"));
    Cancel1->setShortcut(QKeySequence(Qt::Key_Escape));
    // WindowShortcut, plus adding the actions to the dialog, lets Enter and Escape fire anywhere
    // in the window without the menu being open.
    for (QAction *a : {Ok1, Cancel1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });
    dialogs::connectGuarded(Ok1, &QAction::triggered, this, &TF_ImpressaoEtiquetasLogin::B_OkClick);
    dialogs::connectGuarded(Cancel1, &QAction::triggered, this, &TF_ImpressaoEtiquetasLogin::B_CancelClick);

    // Closing the line list refreshes only the origin and the location switch. Leaving the combo
    // also reloads the processes.
    dialogs::connectGuarded(DBLookupComboBox2, &dialogs::TDBLookupComboBox::CloseUp, this,
                            &TF_ImpressaoEtiquetasLogin::DBLookupComboBox2CloseUp);
    dialogs::aoSair(DBLookupComboBox2, this, [this] { DBLookupComboBox2Exit(); });
}

void TF_ImpressaoEtiquetasLogin::montaConsultas()
{
    Q_Direitos.SQL.Add(QStringLiteral("SELECT /*PRG# 4901*/ F.IMPRIMIR_ETIQUETA_DESOSSA, F.IMPRIMIR_ETIQUETA_MIUDOS,"));
    Q_Direitos.SQL.Add(QStringLiteral("       F.IMPRIMIR_ETIQUETA_TENDAL, F.IMPRIMIR_ETIQUETA_EMBUTIDOS,"));
    Q_Direitos.SQL.Add(QStringLiteral("       F.IMPRIMIR_ETIQ_INDUSTRIALIZADO"));
    Q_Direitos.SQL.Add(QStringLiteral("  FROM ORVEK_RH.FUNCIONARIO F"));
    // Expects one employee row for the connected database user; FormShow reads its five right
    // columns.
    Q_Direitos.SQL.Add(QStringLiteral(" WHERE F.USERNAME = USER"));

    Q_Linha.SQL.setText(QString::fromUtf8(kColunasLinha));
    // Each time Q_Linha's current row moves, the process combo is rebuilt for that row.
    Q_Linha.AfterScroll = [this](db::Query &) { Q_LinhaAfterScroll(); };
    Q_LinhaPadrao.SQL.setText(QString::fromUtf8(kLinhaPadrao));
    Q_Processo.SQL.setText(QString::fromUtf8(kProcessos));

    Q_DireitosUsuarioEstorno.SQL.Add(
        QStringLiteral("SELECT /*PRG# 4901*/ P.CODIGO_EMPRESA, P.TIPO_PERMISSAO_ESTORNO, P.FORMA_LEITURA, P.USUARIO"));
    Q_DireitosUsuarioEstorno.SQL.Add(QStringLiteral("  FROM ORVEK_PCP.PARAMETRO_USUARIO_ESTORNO P"));
    Q_DireitosUsuarioEstorno.SQL.Add(QStringLiteral(" WHERE UPPER(P.USUARIO) = UPPER(USER)"));
    Q_DireitosUsuarioEstorno.SQL.Add(QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // The company is taken from Q_Linha's current row on every open, so reopening in B_OkClick
    // follows the line chosen last.
    Q_DireitosUsuarioEstorno.BeforeOpen = [this](db::Query &) { Q_DireitosUsuarioEstornoBeforeOpen(); };

    // The combos store the ID and show the description of the rows of their queries.
    DBLookupComboBox2->setListSource(&Q_Linha, QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("DESCRICAO"));
    cmbProcessos->setListSource(&Q_Processo, QStringLiteral("ID_PROCESSO"), QStringLiteral("DESCRICAO_PROCESSO"));
}

// Builds a snapshot for the station. The line, process and reversal permission are filled only
// when their queries are open and have a row; otherwise they keep ContextoEstacao's defaults, and
// temLinha tells whether linha holds a line.
station::core::ContextoEstacao TF_ImpressaoEtiquetasLogin::Contexto()
{
    namespace core = station::core;
    core::ContextoEstacao c;
    c.usuario = current_user;
    c.codigoUsuario = codigo_user;
    c.temLinha = Q_Linha.Active() && !Q_Linha.IsEmpty();
    if (c.temLinha)
        c.linha = core::LinhaProducao::De(core::LinhaAtual(Q_Linha));
    if (Q_Processo.Active() && !Q_Processo.IsEmpty())
        c.processo = core::ProcessoLinha::De(core::LinhaAtual(Q_Processo));
    c.origem = v_origem;
    if (Q_DireitosUsuarioEstorno.Active() && !Q_DireitosUsuarioEstorno.IsEmpty())
        c.permissaoEstorno = core::PermissaoEstorno::De(core::LinhaAtual(Q_DireitosUsuarioEstorno));
    // Read live from the combo's text, so a port the operator typed in is passed as it was typed.
    c.portaImpressora = PortaImpressora();
    c.arquivoBalanca = arquivo_balanca;
    c.usandoLocalProducao = UsandoLocalProducao;
    c.idLocalProducao = ID_Local_Producao;
    c.parametroPeriferico = parametroPeriferico;
    return c;
}

QString TF_ImpressaoEtiquetasLogin::PortaImpressora() const
{
    return ComboBox1->currentText();
}

QString TF_ImpressaoEtiquetasLogin::DescricaoLinha() const
{
    return DBLookupComboBox2->Text();
}

qint64 TF_ImpressaoEtiquetasLogin::empresaDaLinha()
{
    // The company of Q_Linha's current row, which is not always the session's company; used for
    // the peripheral lookup.
    return Q_Linha.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
}

void TF_ImpressaoEtiquetasLogin::FormShow()
{
    // 1.
    ID_Local_Producao = -1;

    // 2. The kinds of production the user may label, under key 0.
    Q_Direitos.Close();
    Q_Direitos.Open();
    // Key 0 is cleared and refilled before Q_Linha opens, because the server reads it in
    // kColunasLinha's IN clause.
    session::LimpaClausulaIn(0);
    for (const Direito &d : kDireitos) {
        if (Q_Direitos.FieldByName(QLatin1String(d.coluna)).AsInteger() == 1)
            session::InsereClausulaIn(0, QString::fromLatin1(d.letra));
    }

    // 3. The lines, for the host session's company.
    const db::Value empresa = db::fromVariant(session::EmpresaAtual());
    Q_Linha.Close();
    Q_Linha.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_Linha.Open();
    // Runs after the open so that the processes and the location switch match the first listed
    // line.
    AjustaProcessos();
    UsandoLocalProducao = ProducaoPorLocal();

    // 4. The preselected line, when it is among the listed ones.
    Q_LinhaPadrao.Close();
    Q_LinhaPadrao.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_LinhaPadrao.Open();
    // Preselects the default line by its ID.
    DBLookupComboBox2->setKeyValue(Q_LinhaPadrao.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value());
    // When the default is not among the listed lines, the combo shows Q_Linha's current row. RecNo
    // is 1-based, so record 1 becomes index 0.
    if (DBLookupComboBox2->currentIndex() < 0 && !Q_Linha.IsEmpty())
        DBLookupComboBox2->setCurrentIndex(Q_Linha.RecNo() - 1); // the list stays on its own line

    // 5.
    v_origem = Q_Linha.FieldByName(QStringLiteral("TIPO_PROCESSO")).AsString();

    // 6. and 7. The first port, then the one stored for this workstation.
    ComboBox1->setCurrentIndex(0);
    // Loads the stored peripheral settings for the line's company and this workstation; B_OkClick
    // later uses their id to save the port.
    parametroPeriferico = devices::BuscaParametrizacaoPeriferico(int(empresaDaLinha()), session::NomeEstacao(), 0);
    // Exact, case-sensitive match. A stored port that is not in the fixed list is placed as edit
    // text instead, so it still shows and is saved back on Ok.
    const int i =
        ComboBox1->findText(parametroPeriferico.portaImpressora1, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i >= 0)
        ComboBox1->setCurrentIndex(i);
    else
        ComboBox1->setEditText(parametroPeriferico.portaImpressora1);

    // 8.
    arquivo_balanca = session::VariantParaTexto(session::LeConfiguracao(QStringLiteral("arquivo_balanca")));

    // Called directly so that the user name and focus are set on first show as well as on each
    // later activation.
    FormActivate();
}

void TF_ImpressaoEtiquetasLogin::FormActivate()
{
    // Runs on every activation, so a name changed elsewhere is overwritten, and focus returns to
    // the password.
    Edit1->setText(session::UsuarioBanco());
    Edit2->setFocus();
}

void TF_ImpressaoEtiquetasLogin::changeEvent(QEvent *event)
{
    dialogs::TFilter5::changeEvent(event);
    // Reacts only when the dialog becomes active while visible, for example when it regains
    // activation after another window closes.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        dialogs::guarded(this, [this] { FormActivate(); });
}

// Returns true when the key is consumed. Escape counts only with no modifier held.
bool TF_ImpressaoEtiquetasLogin::FormKeyDown(QWidget *, QKeyEvent *e)
{
    if (ehEnter(e)) {
        B_OkClick();
        return true;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        B_CancelClick();
        return true;
    }
    return false;
}

void TF_ImpressaoEtiquetasLogin::atualizaOrigem()
{
    // Both values come from Q_Linha's current row. B_OkClick calls this first so that the station
    // gets the line chosen last.
    v_origem = Q_Linha.FieldByName(QStringLiteral("TIPO_PROCESSO")).AsString();
    UsandoLocalProducao = ProducaoPorLocal();
}

void TF_ImpressaoEtiquetasLogin::DBLookupComboBox2CloseUp()
{
    atualizaOrigem();
}

void TF_ImpressaoEtiquetasLogin::DBLookupComboBox2Exit()
{
    atualizaOrigem();
    AjustaProcessos();
}

void TF_ImpressaoEtiquetasLogin::Q_LinhaAfterScroll()
{
    AjustaProcessos();
}

void TF_ImpressaoEtiquetasLogin::Q_DireitosUsuarioEstornoBeforeOpen()
{
    // Copies the company of the current line into the reversal query's parameter.
    Q_DireitosUsuarioEstorno.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(Q_Linha.FieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
}

void TF_ImpressaoEtiquetasLogin::AjustaProcessos()
{
    // Any value other than 1 hides the process row. Otherwise Q_Processo is reopened for the
    // current line and its first process is preselected.
    if (Q_Linha.FieldByName(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).AsInteger() != 1) {
        lblProcessos->hide();
        cmbProcessos->hide();
    } else {
        lblProcessos->show();
        cmbProcessos->show();
        Q_Processo.Close();
        Q_Processo.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO"))
            .setValue(Q_Linha.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value());
        Q_Processo.Open();
        cmbProcessos->setKeyValue(Q_Processo.FieldByName(QStringLiteral("ID_PROCESSO")).value());
    }
    // The station, when it is open, shapes its panels after the line.
    Q_EMIT ProcessosAjustados();
}

// True only when a PARAMETROS row exists for the line's company and its flag is 1. Any exception
// counts as false.
bool TF_ImpressaoEtiquetasLogin::ProducaoPorLocal()
{
    try {
        db::Query q;
        q.SQL.Add(QStringLiteral("SELECT /*PRG# 4901*/ NVL(P.PRODUCAO_POR_LOCAL, 0) PRODUCAO_POR_LOCAL"));
        q.SQL.Add(QStringLiteral("  FROM ORVEK_PCP.PARAMETROS P"));
        q.SQL.Add(QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(Q_Linha.FieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
        q.Open();
        return !q.IsEmpty() && q.FieldByName(QStringLiteral("PRODUCAO_POR_LOCAL")).AsInteger() == 1;
    } catch (...) {
        // A company without the switch (or a server without the column) works without locations.
        return false;
    }
}

// Takes the lowest ID_LOCAL_PRODUCAO linked to the user in the company's parameters. Sets -1 when
// there is none; on an exception it returns false and leaves ID_Local_Producao as it was.
bool TF_ImpressaoEtiquetasLogin::BuscaLocalProducao()
{
    try {
        db::Query q;
        q.SQL.Add(QStringLiteral(
            "SELECT /*PRG# 4901*/ L.ID_LOCAL_PRODUCAO, L.ID_LOCAL_PRODUCAO || ' - ' || L.DESCRICAO DESCRICAO"));
        q.SQL.Add(QStringLiteral(
            "  FROM ORVEK_PCP.PARAMETROS P, ORVEK_PCP.LOCAL_PRODUCAO_USUARIO LU, ORVEK_PCP.LOCAL_PRODUCAO L"));
        q.SQL.Add(QStringLiteral(" WHERE P.ID_PARAMETROS = LU.ID_PARAMETROS"));
        q.SQL.Add(QStringLiteral("   AND LU.ID_LOCAL_PRODUCAO = L.ID_LOCAL_PRODUCAO"));
        q.SQL.Add(QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q.SQL.Add(QStringLiteral("   AND UPPER(LU.USUARIO) = UPPER(USER)"));
        q.SQL.Add(QStringLiteral(" ORDER BY L.ID_LOCAL_PRODUCAO"));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(Q_Linha.FieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
        q.Open();
        if (q.IsEmpty()) {
            ID_Local_Producao = -1;
            return false;
        }
        ID_Local_Producao = qint32(q.FieldByName(QStringLiteral("ID_LOCAL_PRODUCAO")).AsInteger());
        return true;
    } catch (...) {
        return false;
    }
}

void TF_ImpressaoEtiquetasLogin::VerificaLocalProducao()
{
    // Checked only when the company produces by location.
    if (UsandoLocalProducao && !BuscaLocalProducao()) {
        mensagem(this, dialogs::Icon::Error,
                 tr("Nenhhum \"Local de Produção\" cadastrado para o usuário ") + Edit1->text() + QLatin1Char('.') +
                     QLatin1Char('\n') + tr(" Informe o Local de Produção nos Parâmetros para continuar !"));
        // Ends the rest of B_OkClick. The station window already exists at that point, so
        // B_OkClick catches dialogs::SilentAbort around this call to discard it.
        dialogs::Abort();
    }
}

void TF_ImpressaoEtiquetasLogin::VerificaLinhas()
{
    // An empty list means the rights in key 0, or the user's links to lines, exclude every active
    // line of the company.
    if (Q_Linha.IsEmpty()) {
        mensagem(this, dialogs::Icon::Warning, tr("O Usuário sem permissão para esta operação ! "));
        dialogs::Abort();
    }
}

// Needs at least one open order (no DATA_ENCERRAMENTO) on the current line with an open history
// entry (no DATA_FIM) in situation 'A' or 'S'.
void TF_ImpressaoEtiquetasLogin::VerificaOrdemAtiva()
{
    db::Query q;
    q.SQL.Add(QStringLiteral("SELECT /*PRG# 4901*/ DISTINCT H.ID_TABELA_PCP "));
    q.SQL.Add(QStringLiteral("  FROM ORVEK_PCP.HISTORICO_HORAS_TABELA_PCP H, ORVEK_PCP.TABELA_PCP T"));
    q.SQL.Add(QStringLiteral(" WHERE T.ID_TABELA_PCP = H.ID_TABELA_PCP"));
    q.SQL.Add(QStringLiteral("   AND H.SITUACAO IN ('A', 'S')"));
    q.SQL.Add(QStringLiteral("   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"));
    q.SQL.Add(QStringLiteral("   AND T.DATA_ENCERRAMENTO IS NULL"));
    q.SQL.Add(QStringLiteral("   AND H.DATA_FIM IS NULL"));
    q.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO"))
        .setValue(Q_Linha.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value());
    q.Open();
    if (q.IsEmpty()) {
        // The text names the line as ID and description, for example "linha 12 - <DESCRICAO> !".
        dialogs::MensagemPadrao(tr("Não é possível iniciar a pesagem! ") + QLatin1Char('\n') +
                                    tr("Não existe Ordem de Produção ativa  para a linha ") +
                                    Q_Linha.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsString() +
                                    QStringLiteral(" - ") +
                                    Q_Linha.FieldByName(QStringLiteral("DESCRICAO")).AsString() + QStringLiteral(" !"),
                                27, true, this);
        dialogs::Abort();
    }
}

void TF_ImpressaoEtiquetasLogin::B_OkClick()
{
    // 1.
    atualizaOrigem();

    // 2. The port is stored for the workstation on every try, before the check.
    {
        db::Query porta;
        porta.SQL.Add(QStringLiteral("begin "));
        porta.SQL.Add(QStringLiteral("update orvek_pcp.parametro_balanca "));
        porta.SQL.Add(QStringLiteral("   set porta_impressora_1 = :porta_impressora_1 "));
        porta.SQL.Add(QStringLiteral(" where id_parametro_balanca = :id_parametro_balanca; "));
        porta.SQL.Add(QStringLiteral("end; "));
        // The id comes from the peripheral settings that FormShow loaded.
        porta.ParamByName(QStringLiteral("id_parametro_balanca"))
            .setAsInteger(parametroPeriferico.id_parametro_balanca.toLongLong());
        porta.ParamByName(QStringLiteral("porta_impressora_1")).setAsString(PortaImpressora());
        porta.ExecSQL();
    }

    // 3. The credential check: whether this user and password open a session
    // on the module's database. Why it failed is nobody's business here.
    if (!Database_Login) {
        const QString nome = QStringLiteral("Database_Login_Etiqueta");
        // Created once and reused across tries. It asks for the fixed name only when no connection
        // already holds it, and otherwise passes an empty name.
        Database_Login = std::make_unique<db::Connection>(db::Connection::byName(nome) ? QString() : nome);
    }
    Database_Login->close();
    // Clears the parameters of the previous try, then sets only the user name.
    Database_Login->setParams({});
    Database_Login->setParam(QStringLiteral("USER NAME"), Edit1->text());
    try {
        // Any failure to open is swallowed, and connected() alone decides the outcome. A wrong
        // password leaves it disconnected and leads to the mismatch message.
        Database_Login->open(dialogs::servidorDoModulo(), Edit1->text(), Edit2->text());
    } catch (...) {}

    // 4.
    if (!Database_Login->connected()) {
        conectou = false;
        mensagem(this, dialogs::Icon::Error, tr("Senha e usuário não combinam !"));
        // Cleared so that Contexto cannot carry a user from an earlier successful try.
        current_user.clear();
        Edit2->setFocus();
        return;
    }

    // 5.1
    Q_DireitosUsuarioEstorno.Close();
    // Reopened here so that BeforeOpen takes the company of the line now chosen.
    Q_DireitosUsuarioEstorno.Open();
    conectou = true;
    current_user = Edit1->text();
    // 5.2
    {
        db::Query q;
        // Matches the typed text exactly against username.
        q.SQL.Add(QStringLiteral("SELECT /*PRG# 4901*/ user_id id FROM all_users"));
        q.SQL.Add(QStringLiteral("WHERE  username = :usuario "));
        q.ParamByName(QStringLiteral("usuario")).setAsString(current_user);
        q.Open();
        codigo_user = qint32(q.FieldByName(QStringLiteral("ID")).AsInteger());
    }
    // 5.3 and 5.4
    VerificaLinhas();
    VerificaOrdemAtiva();

    // 5.5
    if (!m_fabrica)
        throw env::ModuleError(QStringLiteral("login: no station window factory"));
    // The factory receives this login, so the station can call Contexto and reach it while it
    // runs.
    std::unique_ptr<QDialog> estacao(m_fabrica(*this));
    m_estacao = estacao.get();

    // 5.6 Without a production location the station never shows.
    try {
        VerificaLocalProducao();
    } catch (const dialogs::SilentAbort &) {
        // The pointer is cleared before the window is destroyed, and the abort is rethrown after
        // the login closes.
        m_estacao = nullptr;
        estacao.reset();
        close();
        throw;
    }

    // 5.7
    dialogs::execDialog(estacao.get());
    m_estacao = nullptr;
    estacao.reset();
    close();
}

void TF_ImpressaoEtiquetasLogin::B_CancelClick()
{
    // Closes the credential connection only if a try ever created it.
    if (Database_Login)
        Database_Login->close();
    close();
}

} // namespace login
