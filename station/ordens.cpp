// Production orders and order items: the order search for a product (the
// company's default orders, the line's priority list, the next order), the
// order combo, the product in its order item, the production day, the
// closing of a complete item, and the change of line and of process.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"
#include "station/num_edit.h"
#include "station/regras_ordens.h"

#include "db/connection.h"
#include "dialogs/foco.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "dialogs/mensagens.h"
#include "login/impressao_etiquetas_login.h"
#include "session/u_orvek.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace station {

namespace {

// The description of the last production line the line and process
// handlers saw (the module's, not the window's).
QString g_descricaoLinhaAnterior;

// The station's OK-only message.
void MensagemOk(const QString &texto, int tamanhoFonte)
{
    if (dialogs::TF_ImpressaoEtiquetasMensagem *m = dialogs::F_ImpressaoEtiquetasMensagem())
        m->MostraOk(texto, tamanhoFonte);
}

// Order ids of the default and priority lists come formatted ("000000012").
double IdDeTexto(const db::Field &campo)
{
    return campo.IsNull() ? 0 : campo.AsString().trimmed().toDouble();
}

// Reopens a query with new parameter values only when its statement runs: a
// statement that fails leaves the query on its old rows and row (the combo
// bound to it keeps showing what the station works with).
void ReabreConsulta(db::Query &q, const std::function<void(db::Query &)> &parametros)
{
    {
        db::Query prova;
        prova.DatabaseName = q.DatabaseName;
        prova.SQL.setText(q.SQL.Text());
        parametros(prova);
        prova.Open();
    }
    q.Close();
    parametros(q);
    q.Open();
}

} // namespace

// ---------------------------------------------------------------- the statements

void TF_ImpressaoEtiquetas::montaConsultasOrdens()
{
    // The candidate orders of the company's production parameters: those
    // programmed for the production day first, then every order of the line
    // already programmed. Production control, when the company uses it, lets
    // only started orders through.
    Q_OrdemProducaoDefault.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ TO_CHAR(T.ID_TABELA_PCP, '000000000') ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP,\n"
        "       DECODE(T.DATA_PROGRAMACAO, NULL, 1, 0) GENERICA, T.ID_LINHA_PRODUCAO, I.DATA_ETIQUETA,\n"
        "       T.PRIORIDADE, I.PRIORIDADE_PRODUCAO, 2 ORDEM\n"
        "  FROM ORVEK_PCP.TABELA_PCP T, ORVEK_PCP.ITEM_TABELA_PCP I, ORVEK_VEN.PRODUTO PR, ORVEK_PCP.PARAMETROS P\n"
        " WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
        "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND PR.CODIGO_PRODUTO = DECODE(:CODIGO_PRODUTO, '0', PR.CODIGO_PRODUTO, :CODIGO_PRODUTO)\n"
        "   AND I.SITUACAO NOT IN ('C', 'P')\n"
        "   AND I.SITUACAO = 'A'\n"
        "   AND T.SITUACAO = 'A'\n"
        "   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
        "   AND NVL(I.ID_PROCESSO, 0) = DECODE(:ID_PROCESSO, 0, NVL(I.ID_PROCESSO, 0), :ID_PROCESSO)\n"
        "   AND T.DATA_PROGRAMACAO <= TRUNC(SYSDATE)\n"
        "   AND (P.UTILIZA_CONTROLE_PRODUCAO = 0\n"
        "        OR (P.UTILIZA_CONTROLE_PRODUCAO = 1\n"
        "            AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'\n"
        "            AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('S', 'A')))\n"
        "UNION\n"
        "SELECT TO_CHAR(T.ID_TABELA_PCP, '000000000') ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP,\n"
        "       DECODE(T.DATA_PROGRAMACAO, NULL, 1, 0) GENERICA, T.ID_LINHA_PRODUCAO, I.DATA_ETIQUETA,\n"
        "       T.PRIORIDADE, I.PRIORIDADE_PRODUCAO, 1 ORDEM\n"
        "  FROM ORVEK_PCP.TABELA_PCP T, ORVEK_PCP.ITEM_TABELA_PCP I, ORVEK_VEN.PRODUTO PR,\n"
        "       ORVEK_PCP.LINHA_PRODUCAO LP, ORVEK_PCP.PARAMETROS P\n"
        " WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
        "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "   AND LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
        "   AND LP.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "   AND PR.CODIGO_PRODUTO = DECODE(:CODIGO_PRODUTO, '0', PR.CODIGO_PRODUTO, :CODIGO_PRODUTO)\n"
        "   AND I.SITUACAO NOT IN ('C', 'P')\n"
        "   AND I.SITUACAO = 'A'\n"
        "   AND T.SITUACAO = 'A'\n"
        "   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
        "   AND NVL(I.ID_PROCESSO, 0) = DECODE(:ID_PROCESSO, 0, NVL(I.ID_PROCESSO, 0), :ID_PROCESSO)\n"
        "   AND T.DATA_PROGRAMACAO <= TRUNC(SYSDATE)\n"
        "   AND T.DATA_PROGRAMACAO = :DATA\n"
        "   AND (NVL(P.UTILIZA_CONTROLE_PRODUCAO, 0) = 0\n"
        "        OR (P.UTILIZA_CONTROLE_PRODUCAO = 1\n"
        "            AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'\n"
        "            AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('S', 'A')))\n"
        " ORDER BY ORDEM, PRIORIDADE, PRIORIDADE_PRODUCAO"));

    // The line's priority list for one product, generic orders included, as
    // far as the line's shifts show them now.
    Q_Prioridade_OP.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ TO_CHAR(T.ID_TABELA_PCP, '000000000') ID_TABELA_PCP, T.PRIORIDADE,\n"
        "       NVL(TRUNC(I.DATA_ETIQUETA), TRUNC(SYSDATE)) DIA_ETIQUETA, I.ID_ITEM_TABELA_PCP,\n"
        "       DECODE(T.DATA_PROGRAMACAO, NULL, 1, 0) GENERICA, I.DATA_ETIQUETA, T.DESCRICAO\n"
        "  FROM ORVEK_PCP.TABELA_PCP T\n"
        "  JOIN ORVEK_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
        "  JOIN ORVEK_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "  JOIN ORVEK_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
        "  LEFT JOIN ORVEK_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = LP.CODIGO_EMPRESA\n"
        " WHERE I.SITUACAO = 'A'\n"
        "   AND T.SITUACAO = 'A'\n"
        "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
        "   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
        "   AND NVL(I.ID_PROCESSO, 0) = DECODE(:ID_PROCESSO, 0, NVL(I.ID_PROCESSO, 0), :ID_PROCESSO)\n"
        "   AND NVL(ORVEK_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(T.ID_TABELA_PCP, T.ID_LINHA_PRODUCAO, 'I'), 1) = 1\n"
        "   AND (NVL(P.UTILIZA_CONTROLE_PRODUCAO, 0) = 0\n"
        "        OR (P.UTILIZA_CONTROLE_PRODUCAO = 1\n"
        "            AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'\n"
        "            AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('A', 'S')))\n"
        " ORDER BY T.PRIORIDADE, I.PRIORIDADE_PRODUCAO, 3"));

    // The order combo's list: the product's open items of the orders in key
    // list 9 (ids as numbers), by priority; a line where the operator may not
    // choose keeps only the first.
    Q_OrdemProducao.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ X.*\n"
        "  FROM (SELECT T.ID_TABELA_PCP, T.ID_TABELA_PCP || ' - ' || T.DESCRICAO DESCRICAO, T.OPERACAO,\n"
        "               I.ID_ITEM_TABELA_PCP, I.SITUACAO, PR.CODIGO_PRODUTO, I.PRIORIDADE_PRODUCAO,\n"
        "               M.CODIGO_ALMOXARIFADO, I.IMPRIME_ETIQUETA_PALLET, I.ID_LAYOUT_ETIQUETA_PALLET,\n"
        "               I.QUANTIDADE_PRODUZIDA_PALLET,\n"
        "               DECODE(I.UNIDADE_PRODUZIDA_PALLET, 'C', 'Cx', 'Kg') UNIDADE_PRODUZIDA_PALLET,\n"
        "               NVL(I.ENDERECAR_AUTOMATICAMENTE, 0) ENDERECAR_AUTOMATICAMENTE, I.ID_ENDERECO_ALMOXARIFADO,\n"
        "               I.PALLET_DISTINTO, D.EXIGE_ETIQUETA_INTERNA, T.PRIORIDADE\n"
        "          FROM ORVEK_PCP.TABELA_PCP T\n"
        "          JOIN ORVEK_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
        "          JOIN ORVEK_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "          LEFT JOIN ORVEK_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
        "          LEFT JOIN ORVEK_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = NVL(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA)\n"
        "          LEFT JOIN ORVEK_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE\n"
        "         WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
        "           AND T.ID_TABELA_PCP IN (SELECT C.NUMERO FROM ORVEK.CLAUSULA_IN C WHERE C.CHAVE = 9)\n"
        "           AND I.SITUACAO <> 'C'\n"
        "           AND T.DATA_PROGRAMACAO <= TRUNC(SYSDATE)\n"
        "           AND NVL(ORVEK_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(T.ID_TABELA_PCP, T.ID_LINHA_PRODUCAO, 'I'), 1) = 1\n"
        "         ORDER BY T.PRIORIDADE, I.PRIORIDADE_PRODUCAO) X\n"
        " WHERE ROWNUM <= DECODE(:PERMITE_SELECIONAR_OP, 0, 1, 999999999)\n"
        " ORDER BY X.PRIORIDADE, X.PRIORIDADE_PRODUCAO"));
    Q_OrdemProducao.AfterOpen = [this](db::Query &) { Q_OrdemProducaoAfterOpen(); };
    Q_OrdemProducao.AfterScroll = [this](db::Query &) { Q_OrdemProducaoAfterScroll(); };

    Q_CodigoBarra.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ PR.CODIGO_PRODUTO\n"
        "  FROM ORVEK_VEN.PRODUTO PR, ORVEK_VEN.PRODUTO_EAN E\n"
        " WHERE E.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
        "   AND E.CODIGO_EAN = :CODIGO_BARRA"));

    // The product in its order item ("OP", outer-joined: a product outside
    // any order still has its row), for the kind of production of the station.
    Q_DetalhesProduto.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_BARRA, P.ID_EMBALAGEM,\n"
        "       NVL(P.PERMITE_PESO_PADRAO, 0) PERMITE_PESO_PADRAO, P.TIPO_PESO_PADRAO,\n"
        "       NVL(P.QUANTIDADE_EMBALAGEM, 0) QUANTIDADE_EMBALAGEM, NVL(P.EMBALAGEM_INDIVIDUAL, 0) EMBALAGEM_INDIVIDUAL,\n"
        "       NVL(P.EMBALAGEM_COLETIVA, 0) EMBALAGEM_COLETIVA, P.ESPECIE_VOLUME, P.PESO_LIQUIDO,\n"
        "       NVL(P.PESO_BRUTO, 0) PESO_BRUTO, P.TIPO_CLASSIFICACAO, P.UTILIZA_GANCHEIRA, P.TARA_GANCHEIRA,\n"
        "       P.TARA_CARRETILHA, P.VALIDA_PRODUCAO_PESO_PADRAO, P.VARIACAO_PESO_PADRAO_MINIMO,\n"
        "       P.VARIACAO_PESO_PADRAO_MAXIMO, M.ID_LAYOUT_EXP, L.ORIGEM,\n"
        "       OP.ID_TABELA_PCP, OP.ID_ITEM_TABELA_PCP, OP.ID_ORDEM_VENDA, OP.SEQUENCIAL_PEDIDO, OP.DATA_PRODUCAO,\n"
        "       OP.OPERACAO, NVL(OP.QTD_MINIMA_PECAS, 0) QTD_MINIMA_PECAS, NVL(OP.QTD_MAXIMA_PECAS, 0) QTD_MAXIMA_PECAS,\n"
        "       OP.QUANTIDADE_PRODUZIR + OP.QUANTIDADE_PRODUZIR * NVL(OP.TOLERANCIA, 0) / 100 QUANTIDADE_PRODUZIR,\n"
        "       NVL(OP.DIAS_VALIDADE, P.DIAS_VALIDADE) DIAS_VALIDADE,\n"
        "       NVL(OP.TIPO_UNIDADE_MEDIDA, 'U') TIPO_UNIDADE_MEDIDA,\n"
        "       NVL(OP.LIMITE_MINIMO_PESO, 0) LIMITE_MINIMO_PESO, NVL(OP.LIMITE_MAXIMO_PESO, 0) LIMITE_MAXIMO_PESO,\n"
        "       OP.NUMERO_LOTE, OP.OPERACAO_LOTE, OP.ID_PARAMETRO_LOTE,\n"
        "       NVL(OP.TARA_ORDEM_PRODUCAO, 0) TARA_ORDEM_PRODUCAO, NVL(OP.ID_IDIOMA, LE.ID_IDIOMA) ID_IDIOMA,\n"
        "       DECODE(NVL(P.CALCULA_VALIDADE_SOBRE, 'E'), 'E',\n"
        "              OP.DATA_ETIQUETA + NVL(OP.DIAS_VALIDADE, P.DIAS_VALIDADE),\n"
        "              OP.DATA_ABATE + NVL(OP.DIAS_VALIDADE, P.DIAS_VALIDADE)) DATA_VALIDADE,\n"
        "       OP.DATA_ETIQUETA, NVL(OP.IMPRIME_VALIDADE, 1) IMPRIME_VALIDADE,\n"
        "       OP.TARA_EMBALAGEM TARA_EMBALAGEM_ORDEM, OP.DATA_ABATE, OP.DIAS_CONGELAMENTO, OP.SEXO,\n"
        "       CASE WHEN NVL(P.PESO_BRUTO, 0) = 0 THEN 0\n"
        "            WHEN :ORIGEM = 'T' THEN P.PESO_BRUTO - P.PESO_BRUTO * 90 / 100\n"
        "            WHEN OP.ID_ITEM_TABELA_PCP IS NOT NULL THEN\n"
        "                 NVL(OP.LIMITE_MINIMO_PESO,\n"
        "                     P.PESO_BRUTO - P.PESO_BRUTO * NVL(P.PERCENTUAL_VARIACAO_EMBALAGEM, 0) / 100)\n"
        "            ELSE P.PESO_BRUTO - P.PESO_BRUTO * 70 / 100 END LIMITE_PESO,\n"
        "       LE.ATIVO, NVL(OP.LOTE_ABATE_ETIQUETA, 0) LOTE_ABATE_ETIQUETA,\n"
        "       CASE WHEN OP.OPERACAO = 'P'\n"
        "                 AND (NVL(P.EXIGE_ETIQUETA_INTERNA, 0) = 1 OR NVL(OP.EXIGE_ETIQUETA_DESTINO, 0) = 1)\n"
        "            THEN 1 ELSE 0 END EXIGE_ETIQUETA_INTERNA,\n"
        "       NVL((SELECT MAX(R.RETORNO_MP_ETIQUETA_POR_PECA)\n"
        "              FROM ORVEK_PCP.PARAMETROS_PRODUTO_RETORNO R, ORVEK_PCP.PARAMETROS PA\n"
        "             WHERE R.ID_PARAMETROS = PA.ID_PARAMETROS\n"
        "               AND PA.CODIGO_EMPRESA = NVL(OP.CODIGO_EMPRESA, ORVEK.PKG_ORVEK.GET_EMPRESA)\n"
        "               AND R.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO), 0) RETORNO_MP_ETIQUETA_POR_PECA\n"
        "  FROM ORVEK_VEN.PRODUTO P\n"
        "  LEFT JOIN ORVEK_VEN.LINHA L ON L.CODIGO_LINHA = P.CODIGO_LINHA\n"
        "  LEFT JOIN ORVEK_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
        "  LEFT JOIN ORVEK_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = M.ID_LAYOUT_EXP\n"
        "  LEFT JOIN (SELECT I.SEQUENCIAL_PRODUTO, T.ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP, T.CODIGO_EMPRESA, T.ORIGEM,\n"
        "                    NVL(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA) ID_ORDEM_VENDA, I.SEQUENCIAL_PEDIDO,\n"
        "                    I.DATA_PRODUCAO, T.OPERACAO, I.QTD_MINIMA_PECAS, I.QTD_MAXIMA_PECAS,\n"
        "                    I.QUANTIDADE_PRODUZIR, I.TOLERANCIA, I.DIAS_VALIDADE, I.TIPO_UNIDADE_MEDIDA,\n"
        "                    I.LIMITE_MINIMO_PESO, I.LIMITE_MAXIMO_PESO, PL.NUMERO_LOTE, PL.OPERACAO OPERACAO_LOTE,\n"
        "                    I.ID_PARAMETRO_LOTE, I.TARA_ORDEM_PRODUCAO, I.ID_IDIOMA, I.DATA_ETIQUETA,\n"
        "                    I.IMPRIME_VALIDADE, I.TARA_EMBALAGEM, I.DATA_ABATE, I.DIAS_CONGELAMENTO, I.SEXO,\n"
        "                    T.LOTE_ABATE_ETIQUETA, D.EXIGE_ETIQUETA_INTERNA EXIGE_ETIQUETA_DESTINO\n"
        "               FROM ORVEK_PCP.ITEM_TABELA_PCP I\n"
        "               JOIN ORVEK_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP\n"
        "               LEFT JOIN ORVEK_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = I.ID_PARAMETRO_LOTE\n"
        "               LEFT JOIN ORVEK_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = NVL(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA)\n"
        "               LEFT JOIN ORVEK_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE\n"
        "              WHERE I.ID_TABELA_PCP = :ORDEM_PRODUCAO\n"
        "                AND I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP) OP\n"
        "    ON OP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
        " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
        "   AND NVL(OP.ORIGEM, L.ORIGEM) = :ORIGEM"));

    // The company's homogeneous-pallet layout, and whether it is active.
    Q_LayoutPallet.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ P.LAYOUT_PALLET_HOMOGENEO, L.ATIVO ATIVO_HOMOGENEO\n"
        "  FROM ORVEK_PCP.PARAMETROS P\n"
        "  LEFT JOIN ORVEK_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = P.LAYOUT_PALLET_HOMOGENEO\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
}

void TF_ImpressaoEtiquetas::ligaEventosOrdens()
{
    dialogs::aoEntrar(DBLookupComboBox2, this, [this] { DBLookupComboBox2Enter(); });
    dialogs::aoEntrar(cmbProcessoDetalhe, this, [this] { cmbProcessoDetalheEnter(); });
    dialogs::aoEntrar(cmbPrioridadeOP, this, [this] { cmbPrioridadeOPEnter(); });
    // The product edit's enter and exit: the product entry.
    dialogs::aoEntrar(Edit2, this, [this] { Edit2Enter(); });
    dialogs::aoSair(Edit2, this, [this] { Edit2Exit(); });
    // Picking an order is its click, then its close-up: two handlers, each
    // ending on its own.
    connect(cmbPrioridadeOP, &dialogs::TDBLookupComboBox::CloseUp, this, [this] {
        dialogs::guarded(this, [this] { cmbPrioridadeOPClick(); });
        dialogs::guarded(this, [this] { cmbPrioridadeOPCloseUp(); });
    });
}

// ---------------------------------------------------------------- small reads

bool TF_ImpressaoEtiquetas::ModoProcesso() const
{
    return !pnlProcesso->isHidden();
}

double TF_ImpressaoEtiquetas::IdOrdemAtual()
{
    return Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat();
}

db::DateTime TF_ImpressaoEtiquetas::DataTurnoAtual()
{
    Q_Parametros.Close();
    db::Param &empresa = Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"));
    if (F_Login.Q_Linha.Active() && !F_Login.Q_Linha.IsEmpty())
        empresa.setAsInteger(EmpresaDaLinha());
    else
        empresa.setValue(db::fromVariant(session::EmpresaAtual()));
    Q_Parametros.Open();
    return DataTurno(session::DataHoraServidor(), Q_Parametros.FieldByName(QStringLiteral("HORA_INICIO_DIA")).AsString(),
                     Q_Parametros.FieldByName(QStringLiteral("HORA_TRANSACAO")).AsString());
}

void TF_ImpressaoEtiquetas::AbreOrdemProducao()
{
    ReabreConsulta(Q_OrdemProducao, [this](db::Query &q) {
        q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo_produto_new);
        q.ParamByName(QStringLiteral("PERMITE_SELECIONAR_OP")).setValue(ColunaLinha(QStringLiteral("PERMITE_SELECIONAR_OP")));
    });
}

void TF_ImpressaoEtiquetas::AbreDetalhesProduto(const db::Value &ordem, const db::Value &item, const QString &codigo)
{
    ReabreConsulta(Q_DetalhesProduto, [&](db::Query &q) {
        q.ParamByName(QStringLiteral("ORDEM_PRODUCAO")).setValue(ordem.isNull() ? db::Value::integer(0) : ordem);
        q.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setValue(item);
        q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo);
        q.ParamByName(QStringLiteral("ORIGEM")).setAsString(Origem);
    });
}

// ---------------------------------------------------------------- the order search

void TF_ImpressaoEtiquetas::LocalizaOrdemProducao(const QString &codigo_produto)
{
    // A search that fails on the database leaves the station on the order it had.
    const double vIdAntes = vIdTabelaPcP;
    const double genericaAntes = generica;
    const bool dataEtiquetaAntes = data_etiqueta_informada_op;
    const QString produtoAntigoAntes = codigo_produto_old;
    const QString itemAntigoAntes = id_item_tabela_pcp_old;
    const QString itemNovoAntes = id_item_tabela_pcp_new;
    const auto restaura = [&] {
        vIdTabelaPcP = vIdAntes;
        generica = genericaAntes;
        data_etiqueta_informada_op = dataEtiquetaAntes;
        codigo_produto_old = produtoAntigoAntes;
        id_item_tabela_pcp_old = itemAntigoAntes;
        id_item_tabela_pcp_new = itemNovoAntes;
    };

    const auto idProcesso = [this] {
        return ModoProcesso() ? F_Login.Q_Processo.FieldByName(QStringLiteral("ID_PROCESSO")).AsFloat() : 0.0;
    };
    const auto tomaOrdem = [this](db::Query &q) {
        generica = q.FieldByName(QStringLiteral("GENERICA")).AsFloat();
        vIdTabelaPcP = IdDeTexto(q.FieldByName(QStringLiteral("ID_TABELA_PCP")));
        data_etiqueta_informada_op = !q.FieldByName(QStringLiteral("DATA_ETIQUETA")).IsNull();
    };
    const auto temOrdem = [](db::Query &q) {
        return !q.IsEmpty() && !q.FieldByName(QStringLiteral("ID_TABELA_PCP")).IsNull();
    };

    try {
        // 1.
        const db::Value ordemAnterior = Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).value();
        vIdTabelaPcP = -1;

        // 2. The default orders of the product ("0": of every product).
        Q_Prioridade_OP.Close();
        Q_OrdemProducaoDefault.Close();
        const bool comProduto = !Edit2->text().trimmed().isEmpty() && !codigo_produto.isEmpty();
        Q_OrdemProducaoDefault.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
        Q_OrdemProducaoDefault.ParamByName(QStringLiteral("CODIGO_PRODUTO"))
            .setAsString(comProduto ? codigo_produto : QStringLiteral("0"));
        Q_OrdemProducaoDefault.ParamByName(QStringLiteral("DATA")).setAsDateTime(DataTurnoAtual());
        Q_OrdemProducaoDefault.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(ColunaLinha(QStringLiteral("ID_LINHA_PRODUCAO")));
        Q_OrdemProducaoDefault.ParamByName(QStringLiteral("ID_PROCESSO")).setAsFloat(idProcesso());
        Q_OrdemProducaoDefault.Open();

        // 3. Processed-goods lines always follow their priority list.
        db::Query *usada = &Q_OrdemProducaoDefault;
        if (temOrdem(Q_OrdemProducaoDefault) && db::toQString(ColunaLinha(QStringLiteral("TIPO_PROCESSO"))) != QLatin1String("I")) {
            tomaOrdem(Q_OrdemProducaoDefault);
        } else {
            usada = &Q_Prioridade_OP;
            Q_Prioridade_OP.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(ColunaLinha(QStringLiteral("ID_LINHA_PRODUCAO")));
            Q_Prioridade_OP.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo_produto);
            Q_Prioridade_OP.ParamByName(QStringLiteral("ID_PROCESSO")).setAsFloat(idProcesso());
            Q_Prioridade_OP.Open();
            if (temOrdem(Q_Prioridade_OP)) {
                tomaOrdem(Q_Prioridade_OP);
            } else {
                // The next order may enter the product again (a code that was
                // its EAN): that entry has searched and positioned everything,
                // and this search's lists are no longer its own.
                const int reentradas = m_produtoReentrado;
                LocalizaProximaOrdem();
                if (m_produtoReentrado != reentradas)
                    return;
            }
        }

        // 4. The order list, rebuilt only for another product or first item.
        if (ReconstroiListaOrdens(codigo_produto_new, codigo_produto_old, id_item_tabela_pcp_new, id_item_tabela_pcp_old)) {
            id_item_tabela_pcp_old = id_item_tabela_pcp_new;
            codigo_produto_old = codigo_produto_new;

            // The key list as it was, for a rebuild that fails.
            QList<QVariant> listaAnterior;
            {
                db::Query q;
                q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ C.NUMERO FROM ORVEK.CLAUSULA_IN C WHERE C.CHAVE = 9"));
                q.Open();
                for (; !q.Eof(); q.Next())
                    listaAnterior.append(db::toVariant(q.Fields(0).value()));
            }
            try {
                session::LimpaClausulaIn(9);
                if (usada->Active()) {
                    for (usada->First(); !usada->Eof(); usada->Next()) {
                        const db::Field &id = usada->FieldByName(QStringLiteral("ID_TABELA_PCP"));
                        if (!id.IsNull())
                            session::InsereClausulaIn(9, QVariant(qint64(IdDeTexto(id))));
                    }
                    usada->First();
                }
                AbreOrdemProducao();
            } catch (const dialogs::SilentAbort &) {
                throw;
            } catch (...) {
                try {
                    session::LimpaClausulaIn(9);
                    for (const QVariant &id : std::as_const(listaAnterior))
                        if (!id.isNull())
                            session::InsereClausulaIn(9, id);
                } catch (...) {
                }
                throw;
            }
            id_item_tabela_pcp_new = Q_OrdemProducao.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).AsString();
            if (!(cmbPrioridadeOP->isEnabled() && !ordemAnterior.isNull() &&
                  Q_OrdemProducao.Locate(QStringLiteral("ID_TABELA_PCP"), ordemAnterior)))
                Q_OrdemProducao.First();
        }

        // 5. The chosen order's state: inactive orders stop the station,
        // reprocessing orders may print the slaughter date.
        v_imprime_data_abate_reprocesso = false;
        const double ordem = IdOrdemAtual();
        if (ordem != 0) {
            db::Query q;
            q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ T.SITUACAO, T.OPERACAO, NVL(IT.DATA_ABATE, SYSDATE) DATA_ABATE,"));
            q.SQL.Add(QStringLiteral("       IT.IMPRIMIR_DATA_ABATE_REPROCESSO"));
            q.SQL.Add(QStringLiteral("  FROM ORVEK_PCP.TABELA_PCP T, ORVEK_PCP.ITEM_TABELA_PCP IT, ORVEK_VEN.PRODUTO PR"));
            q.SQL.Add(QStringLiteral(" WHERE IT.ID_TABELA_PCP = T.ID_TABELA_PCP"));
            q.SQL.Add(QStringLiteral("   AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"));
            q.SQL.Add(QStringLiteral("   AND T.ID_TABELA_PCP = :ORDEM_PRODUCAO"));
            q.SQL.Add(QStringLiteral("   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
            q.SQL.Add(QStringLiteral(" ORDER BY IT.PRIORIDADE_PRODUCAO"));
            q.ParamByName(QStringLiteral("ORDEM_PRODUCAO")).setAsFloat(ordem);
            q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo_produto);
            q.Open();
            const db::Value imprimeAbate = q.FieldByName(QStringLiteral("IMPRIMIR_DATA_ABATE_REPROCESSO")).value();
            if (q.FieldByName(QStringLiteral("SITUACAO")).AsString() != QLatin1String("I")) {
                if (Ligado(imprimeAbate) && v_permite_data_abate_impres_etq) {
                    pnlDataAbate->setVisible(true);
                    v_imprime_data_abate_reprocesso = true;
                    if (codigo_produto != codigo_produto_old)
                        cxDataAbateRep->setDate(
                            db::toQDateTime(q.FieldByName(QStringLiteral("DATA_ABATE")).AsDateTime()).date());
                } else if (imprimeAbate.isNull() || imprimeAbate.asFloat() == 0) {
                    pnlDataAbate->setVisible(false);
                }
            } else {
                MensagemOk(tr("A Ordem de Produção escolhida como padrão (") + cmbPrioridadeOP->Text() +
                               tr(") está Inativa! "),
                           13);
                Habilita_Desabilita_Botoes(false);
                B_SegundaVia->setEnabled(false);
                B_Estorno->setEnabled(false);
                b_EstornaUltimaEtiqueta->setEnabled(false);
                pnlDataAbate->setVisible(false);
            }
            BuscaResumoProducao(ordem);
        }

        // 6. The combo shows the order; the operator chooses only where the line allows it.
        cmbPrioridadeOP->setKeyValue(Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).value());
        cmbPrioridadeOP->setEnabled(Ligado(ColunaLinha(QStringLiteral("PERMITE_SELECIONAR_OP"))));

        // 7.
        AtualizaPainelLoteAbate();
        CarregaLotesAbateOrdem(IdOrdemAtual());

        // 8.
        if (Q_OrdemProducaoDefault.IsEmpty() && Q_OrdemProducao.IsEmpty() && Q_Prioridade_OP.IsEmpty()) {
            MensagemOk(tr("Não existe Ordem de Produção ativa para o Produto ") + codigo_produto + QLatin1Char('!'), 13);
            Habilita_Desabilita_Botoes(false);
            codigoProtudoEtiquetaInterna.clear();
        } else if (!Q_OrdemProducao.IsEmpty() && cmbPrioridadeOP->KeyValue().isNull()) {
            Q_OrdemProducao.First();
            cmbPrioridadeOP->setKeyValue(Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).value());
        }
    } catch (const dialogs::SilentAbort &) {
        throw;
    } catch (...) {
        restaura();
        throw;
    }
}

void TF_ImpressaoEtiquetas::LocalizaProximaOrdem()
{
    // 1. The product edit may hold a registered EAN.
    const QString texto = Edit2->text().trimmed();
    Q_CodigoBarra.Close();
    Q_CodigoBarra.ParamByName(QStringLiteral("CODIGO_BARRA")).setAsString(texto);
    Q_CodigoBarra.Open();
    const QString produto =
        Q_CodigoBarra.IsEmpty() ? texto : Q_CodigoBarra.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString();

    // 2.
    Q_Prioridade_OP.Close();
    Q_Prioridade_OP.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(ColunaLinha(QStringLiteral("ID_LINHA_PRODUCAO")));
    Q_Prioridade_OP.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(produto);
    Q_Prioridade_OP.ParamByName(QStringLiteral("ID_PROCESSO"))
        .setAsFloat(ModoProcesso() ? F_Login.Q_Processo.FieldByName(QStringLiteral("ID_PROCESSO")).AsFloat() : 0.0);
    Q_Prioridade_OP.Open();

    // 3.
    if (!Q_Prioridade_OP.IsEmpty() && !Q_Prioridade_OP.FieldByName(QStringLiteral("ID_TABELA_PCP")).IsNull()) {
        generica = Q_Prioridade_OP.FieldByName(QStringLiteral("GENERICA")).AsFloat();
        vIdTabelaPcP = IdDeTexto(Q_Prioridade_OP.FieldByName(QStringLiteral("ID_TABELA_PCP")));
        data_etiqueta_informada_op = !Q_Prioridade_OP.FieldByName(QStringLiteral("DATA_ETIQUETA")).IsNull();
        if (replicar == 1) {
            // Several labels of one weighing go on in the next order: only the
            // product's details are read; the order list stays.
            bool achou = false;
            try {
                AbreDetalhesProduto(Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).value(),
                                    Q_Prioridade_OP.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).value(), produto);
                achou = !Q_DetalhesProduto.IsEmpty();
            } catch (const db::Error &) {
                achou = Q_DetalhesProduto.Active() && !Q_DetalhesProduto.IsEmpty();
            }
            if (achou) {
                const QString descricao = Q_DetalhesProduto.FieldByName(QStringLiteral("DESCRICAO")).AsString();
                Label5->setText(descricao);
                if (descricao.size() <= 30) {
                    QFont f = Label5->font();
                    f.setPointSize(24);
                    Label5->setFont(f);
                }
            } else {
                LedConfirma->setStateOn(false);
                MensagemOk(tr("Produto encerrado e não existente em outra Ordem de Produção!"), 11);
            }
        } else {
            Edit2->setText(produto);
            ++m_produtoReentrado;
            Edit2Exit();
        }
        return;
    }

    // 4. Nothing left to produce for the labels still asked for.
    if (replicar == 1 && multiplas_etiquetas) {
        F_ImpressaoEtiquetaQuantidade->reject();
        LedConfirma->setStateOn(false);
        Edit2->clear();
        Label5->clear();
        AdrockSpinEdit1->setValue(0);
        lblPesoBruto->setText(QStringLiteral("0.000"));
        lblTara->setText(QStringLiteral("0.000"));
        lblPesoLiq->setText(QStringLiteral("0.000"));
        if (PodeFocar(Edit2))
            Edit2->setFocus(Qt::OtherFocusReason);
        MensagemOk(tr("Produto encerrado e não existente em outra Ordem de Produção!"), 11);
    }
}

// ---------------------------------------------------------------- the order combo

void TF_ImpressaoEtiquetas::cmbPrioridadeOPEnter()
{
    id_tabela_pcp_old = Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsString();
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPClick()
{
    // The order the product was loaded in: the combo goes back to it when the
    // picked order's details cannot be read.
    const db::Value ordemDoProduto = Q_DetalhesProduto.FieldByName(QStringLiteral("ID_TABELA_PCP")).value();
    Edit2Enter();
    const double ordem = IdOrdemAtual();
    try {
        AbreDetalhesProduto(db::Value::real(ordem),
                            Q_OrdemProducao.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).value(), codigo_produto_new);
    } catch (const db::Error &) {
        if (!ordemDoProduto.isNull())
            cmbPrioridadeOP->setKeyValue(ordemDoProduto);
        throw;
    }
    CarregaLotesAbateOrdem(ordem);
    AtualizaDataProducao();
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPCloseUp()
{
    if (ModoProcesso())
        RecarregaGradeProdutos();
    habilitarPallet(int(Q_OrdemProducao.FieldByName(QStringLiteral("IMPRIME_ETIQUETA_PALLET")).AsInteger()));
}

void TF_ImpressaoEtiquetas::Q_OrdemProducaoAfterOpen()
{
    if (!Q_OrdemProducao.IsEmpty() &&
        Q_OrdemProducao.FieldByName(QStringLiteral("IMPRIME_ETIQUETA_PALLET")).AsInteger() == 1) {
        if (!Q_OrdemProducao.FieldByName(QStringLiteral("ID_LAYOUT_ETIQUETA_PALLET")).IsNull()) {
            habilitarPallet(1);
            return;
        }
        // Without a layout of its own the order prints the company's homogeneous pallet.
        Q_LayoutPallet.Close();
        Q_LayoutPallet.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
        Q_LayoutPallet.Open();
        if (!Q_LayoutPallet.FieldByName(QStringLiteral("LAYOUT_PALLET_HOMOGENEO")).IsNull() &&
            Ligado(Q_LayoutPallet.FieldByName(QStringLiteral("ATIVO_HOMOGENEO")).value())) {
            habilitarPallet(1);
            return;
        }
        dialogs::MensagemPadrao(tr("Não existe Layout Pallet Homogêneo configurado nos parametros de produção ou o "
                                   "mesmo encontra-se Inativo!"),
                                15, false, this);
        Habilita_Desabilita_Botoes(false);
        dialogs::Abort();
    }
    habilitarPallet(0);
    nId_Pallet = 0;
}

void TF_ImpressaoEtiquetas::Q_OrdemProducaoAfterScroll()
{
    MostraNaBarra(btnEtqPallet, Q_OrdemProducao.FieldByName(QStringLiteral("IMPRIME_ETIQUETA_PALLET")).AsInteger() == 1);
}

// ---------------------------------------------------------------- the production day

void TF_ImpressaoEtiquetas::AtualizaDataProducao()
{
    const bool tendal = Origem == QLatin1String("T");

    // 1. Lines whose print date is fixed hide the date switches.
    if (!tendal && !Ligado(ColunaLinha(QStringLiteral("PERMITE_ALT_DT_IMPRES_SD_PRD")))) {
        Checkbox_Data->setChecked(false);
        Checkbox_Data->setEnabled(false);
        AdrockDateTimeEdit1->setEnabled(false);
        cbDataFixa->setChecked(false);
        cbDataFixa->setEnabled(false);
        Checkbox_Data->setVisible(false);
        cbDataFixa->setVisible(false);
        lblFixar->setVisible(false);
    } else {
        if (Checkbox_Data->isEnabled())
            cbDataFixa->setEnabled(true);
        Checkbox_Data->setVisible(true);
        cbDataFixa->setVisible(true);
        lblFixar->setVisible(true);
    }

    // 2. and 3. The shift date, unless the order item carries its production date.
    db::DateTime dia = DataTurnoAtual();
    const bool detalhes = Q_DetalhesProduto.Active() && !Q_DetalhesProduto.IsEmpty();
    const auto coluna = [this, detalhes](const char *nome) -> db::Value {
        return detalhes ? Q_DetalhesProduto.FieldByName(QString::fromLatin1(nome)).value() : db::Value();
    };
    if (!tendal && !coluna("DATA_PRODUCAO").isNull())
        dia = std::floor(coluna("DATA_PRODUCAO").asFloat());
    data_producao = db::toQDateTime(dia);

    // 4. The print date follows the item unless the operator fixed it.
    if (!cbDataFixa->isChecked()) {
        db::DateTime impressao = dia;
        if (!tendal) {
            if (!coluna("DATA_ETIQUETA").isNull())
                impressao = coluna("DATA_ETIQUETA").asFloat();
            else if (!coluna("DATA_PRODUCAO").isNull())
                impressao = coluna("DATA_PRODUCAO").asFloat();
            else if (DataProducaoDataAbate && !coluna("DATA_ABATE").isNull())
                impressao = coluna("DATA_ABATE").asFloat();
        }
        AdrockDateTimeEdit1->setDate(db::toQDateTime(impressao).date());
    }

    // 5.
    p_data = db::fromQDate(AdrockDateTimeEdit1->date());
}

// ---------------------------------------------------------------- closing a complete item

void TF_ImpressaoEtiquetas::VerificaQuantidadeProduzida()
{
    if (Edit2->text().isEmpty())
        return;

    // 1. Planned (without tolerance) and produced: boxes for items planned in
    // units, kilograms otherwise; reversed boxes no longer count.
    db::Query q;
    q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ NVL(I.QUANTIDADE_PRODUZIR, 0) PLANEJADO,"));
    q.SQL.Add(QStringLiteral("       (SELECT DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', COUNT(1), NVL(SUM(LE.PESO), 0))"));
    q.SQL.Add(QStringLiteral("          FROM ORVEK_PCP.LOTE_ENTRADA LE"));
    q.SQL.Add(QStringLiteral("         WHERE LE.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP"));
    q.SQL.Add(QStringLiteral("           AND LE.PRODUCAO = 1) PRODUZIDO"));
    q.SQL.Add(QStringLiteral("  FROM ORVEK_PCP.ITEM_TABELA_PCP I, ORVEK_VEN.PRODUTO P"));
    q.SQL.Add(QStringLiteral(" WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"));
    q.SQL.Add(QStringLiteral("   AND I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"));
    q.SQL.Add(QStringLiteral("   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setValue(Q_DetalhesProduto.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).value());
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setValue(Q_DetalhesProduto.FieldByName(QStringLiteral("CODIGO_PRODUTO")).value());
    q.Open();

    // 2.
    if (ItemAtingiuPlanejado(q.FieldByName(QStringLiteral("PLANEJADO")).AsFloat(),
                             q.FieldByName(QStringLiteral("PRODUZIDO")).AsFloat())) {
        db::Query u;
        u.SQL.Add(QStringLiteral("UPDATE /*PRG# 4902*/ ORVEK_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C'"));
        u.SQL.Add(QStringLiteral(" WHERE ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"));
        u.SQL.Add(QStringLiteral("   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
        u.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setValue(Q_DetalhesProduto.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).value());
        u.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(Q_DetalhesProduto.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value());
        u.ExecSQL();
    }

    // 3. The database decides whether the whole order is done.
    const double ordem = IdOrdemAtual();
    if (ordem != 0) {
        db::Query b;
        b.SQL.Add(QStringLiteral("BEGIN"));
        b.SQL.Add(QStringLiteral("  ORVEK_PCP.PKG_TABELA_PCP.ENCERRA_ORDEM_PRODUCAO(:ID_TABELA_PCP);"));
        b.SQL.Add(QStringLiteral("  COMMIT;"));
        b.SQL.Add(QStringLiteral("END;"));
        b.ParamByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(ordem);
        b.ExecSQL();
    }
}

// ---------------------------------------------------------------- line and process

void TF_ImpressaoEtiquetas::DBLookupComboBox2Enter()
{
    Edit2->clear();
}

void TF_ImpressaoEtiquetas::cmbProcessoDetalheEnter()
{
    Edit2->clear();
}

namespace {

// What a change of line and a change of process both do (steps 3 to 6 of the
// line change); the order reset only when the line is another.
struct PassosComuns {
    TF_ImpressaoEtiquetas &e;

    void limpaOrdens()
    {
        e.cmbPrioridadeOP->setKeyValue(db::Value::integer(0));
        e.cmbPrioridadeOP->setEnabled(false);
        session::LimpaClausulaIn(9);
        e.AbreOrdemProducao();
        if (!e.Q_OrdemProducao.IsEmpty())
            e.id_item_tabela_pcp_new = e.Q_OrdemProducao.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).AsString();
    }

    void lembraLinha()
    {
        g_descricaoLinhaAnterior = db::toQString(e.ColunaLinha(QStringLiteral("DESCRICAO")));
        e.F_Login.v_origem = db::toQString(e.ColunaLinha(QStringLiteral("TIPO_PROCESSO")));
    }

    void pesagemAutomatica()
    {
        if (e.parametroPeriferico.protocoloBalancaPrix == 1)
            return;
        const QString parametro = ParametroImpressaoAutomatica(e.F_Login.v_origem);
        e.CheckBox2->setChecked(!parametro.isEmpty() && TF_ImpressaoEtiquetas::Ligado(
                                                            e.Q_Parametros.FieldByName(parametro).value()));
    }

    void reiniciaCaixa()
    {
        e.idioma = 0;
        e.replicar = 0;
        e.contador_botao = 0;
        e.Label22->clear();
        e.Edit2->clear();
        e.B_SaldoProducao->setEnabled(false);
        e.AdrockDateTimeEdit1->setDate(db::toQDateTime(std::floor(session::DataHoraServidor())).date());
        e.Label5->clear();
        e.Label14->setText(session::UsuarioBanco());
        e.Operacao = QStringLiteral("PR");
        e.ler_peso = false;
        e.numero_caixa.clear();
        e.reimpressao = e.reprocessa = e.reclassifica = e.producao = e.Estorno = false;
        e.layout_padrao = true;
        e.Edit2->setEnabled(false);
        TF_ImpressaoEtiquetas::Pinta(e.Edit2, false);
        e.SpeedButton1->setEnabled(false);
        e.AdrockSpinEdit1->setEnabled(false);
        TF_ImpressaoEtiquetas::Pinta(e.AdrockSpinEdit1, false);
        if (!TF_ImpressaoEtiquetas::Ligado(e.ColunaLinha(QStringLiteral("INFORMAR_QTDE_PECAS"))))
            e.AdrockSpinEdit1->setValue(1);
        e.pesagemAtiva = false;
        e.verifica_tara = false;
    }
};

} // namespace

void TF_ImpressaoEtiquetas::DBLookupComboBox2CloseUp()
{
    PassosComuns comuns{*this};

    // 1.
    if (!pnlParar->isHidden())
        F_ControleParadaProducao->atualizaLinhaProducao(IdLinha());

    // 2.
    AbreParametros();

    // 3. Another line: no order until a product is entered again.
    if (db::toQString(ColunaLinha(QStringLiteral("DESCRICAO"))) != g_descricaoLinhaAnterior)
        comuns.limpaOrdens();

    // 4. to 6.
    comuns.lembraLinha();
    comuns.pesagemAutomatica();
    comuns.reiniciaCaixa();
    const QString tipo = F_Login.v_origem;

    // 7.
    if (tipo != QLatin1String("D") && tipo != QLatin1String("E")) {
        BitBtn3->setEnabled(false);
        LedConfirma->setStateOn(false);
    }

    // 8. The standard weight is the operator's choice for one line only.
    if (CheckBox5->isChecked()) {
        b_Liga->setStateOn(false);
        LedConfirma->setStateOn(false);
        BitBtn3->setEnabled(false);
        ndtPesoPadrao->clear();
        ndtPesoPadraoExit();
        lblPesoBruto->setText(QStringLiteral("0.000"));
        lblTara->setText(QStringLiteral("0.000"));
        lblPesoLiq->setText(QStringLiteral("0.000"));
        CheckBox5->setChecked(false);
    }

    // 9. The kind of production; a sausage line names its production button.
    AjustaTipoProducao();
    if (tipo == QLatin1String("E"))
        B_Producao->setText(tr("F1-Embutidos"));

    // 10.
    tipo_movimento = Q_Parametros.FieldByName(QStringLiteral("PRODUCAO")).AsFloat();

    // 11. Scales belong to a company.
    pesagemAtiva = false;
    if (qryBalanca.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger() != EmpresaDaLinha())
        CarregaBalancas();
    else
        B_Producao->setEnabled(true);

    // 12.
    CheckBox5->setEnabled(false);
    ndtPesoPadrao->setVisible(false);
    {
        db::Query q;
        q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ UTILIZA_PESO_PADRAO FROM ORVEK_RH.FUNCIONARIO"));
        q.SQL.Add(QStringLiteral("WHERE UPPER(USERNAME) = UPPER(:USERNAME)"));
        q.ParamByName(QStringLiteral("USERNAME")).setAsString(session::UsuarioBanco());
        q.Open();
        if (!q.IsEmpty())
            CheckBox5->setVisible(Ligado(q.FieldByName(QStringLiteral("UTILIZA_PESO_PADRAO")).value()));
    }

    // 13.
    vEmpresaEtiqueta = db::toQString(ColunaLinha(QStringLiteral("CODIGO_FABRICA")));
    Q_ParametroNumeroEtiqueta.Close();
    Q_ParametroNumeroEtiqueta.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
    Q_ParametroNumeroEtiqueta.Open();
    if (vEmpresaEtiqueta.isEmpty() && Ligado(Q_ParametroNumeroEtiqueta.FieldByName(QStringLiteral("IMPRIME_EMPRESA")).value())) {
        MostraMensagem(dialogs::Icon::Error, tr("É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!"));
        dialogs::Abort();
    }

    // 14.
    AjustaBotoesEstorno();

    // 15.
    AtualizaPainelLoteAbate();
    edtEtiqueta->setEnabled(false);
    Pinta(edtEtiqueta, false);

    // 16.
    if (ModoProcesso())
        RecarregaGradeProdutos();

    // 17.
    MostraNaBarra(btnCarregarGRF, false);
    AtualizaControlesPreEtiqueta();
}

void TF_ImpressaoEtiquetas::cmbProcessoDetalheCloseUp()
{
    PassosComuns comuns{*this};
    comuns.limpaOrdens();
    comuns.lembraLinha();
    comuns.pesagemAutomatica();
    comuns.reiniciaCaixa();
    B_Producao->setEnabled(true);
    Q_DetalhesProduto.Close();
    edtEtiqueta->setEnabled(false);
    Pinta(edtEtiqueta, false);
    if (ModoProcesso())
        RecarregaGradeProdutos();
}

} // namespace station
