/*
 * Builds the station's line, process and reversal-right records from one database row each,
 * reading every field by its own column name. Each De starts from a default-constructed value and
 * overwrites every field it reads. Only PERMITE_SELECIONAR_OP is tested for NULL first. What the
 * other fields hold for a NULL column is whatever Registro's readers return.
 */
#include "station/core/contexto.h"

#include "station/core/consulta.h"

namespace station::core {

// Counters and switches are read through inteiro and narrowed to int, while the line ID and the
// layout ID are read through real as doubles.
LinhaProducao LinhaProducao::De(const Registro &r)
{
    LinhaProducao l;
    l.ID_LINHA_PRODUCAO = r.real(u"ID_LINHA_PRODUCAO");
    l.CODIGO_EMPRESA = r.inteiro(u"CODIGO_EMPRESA");
    l.DESCRICAO = r.texto(u"DESCRICAO");
    l.TIPO_PROCESSO = r.texto(u"TIPO_PROCESSO");
    l.CODIGO_FABRICA = r.texto(u"CODIGO_FABRICA");
    l.IDENTIFICA_PRODUTO_PRODUZIR = r.texto(u"IDENTIFICA_PRODUTO_PRODUZIR");
    l.DESATIVAR_CONTROLE_PC_PRODUZ = int(r.inteiro(u"DESATIVAR_CONTROLE_PC_PRODUZ"));
    // Tested before reading, so an unset switch stays an empty optional rather than becoming a
    // number, which is the distinction the order list relies on.
    if (!r.nulo(u"PERMITE_SELECIONAR_OP"))
        l.PERMITE_SELECIONAR_OP = int(r.inteiro(u"PERMITE_SELECIONAR_OP"));
    l.LOTE_ABATE_ETIQUETA_OP_DESTINO = int(r.inteiro(u"LOTE_ABATE_ETIQUETA_OP_DESTINO"));
    l.INFORMAR_QTDE_PECAS = int(r.inteiro(u"INFORMAR_QTDE_PECAS"));
    l.POSSUI_ETAPAS_PRODUCAO = int(r.inteiro(u"POSSUI_ETAPAS_PRODUCAO"));
    l.LOCALIZA_OP_SAID_PROD_CODBARRA = int(r.inteiro(u"LOCALIZA_OP_SAID_PROD_CODBARRA"));
    l.PERMITE_ALT_DT_IMPRES_SD_PRD = int(r.inteiro(u"PERMITE_ALT_DT_IMPRES_SD_PRD"));
    l.OBRIGA_ORDEM_RECEBIMENTO_OP = int(r.inteiro(u"OBRIGA_ORDEM_RECEBIMENTO_OP"));
    l.UTILIZA_PRE_ETQ_QUANTIDADE = int(r.inteiro(u"UTILIZA_PRE_ETQ_QUANTIDADE"));
    l.PRE_ETIQUETA_SAIDA_PRODUCAO = int(r.inteiro(u"PRE_ETIQUETA_SAIDA_PRODUCAO"));
    l.PRE_ETIQUETA_IDALFANUMERICO = int(r.inteiro(u"PRE_ETIQUETA_IDALFANUMERICO"));
    l.PRE_ETIQUETA_ID_TABELA_PCP = int(r.inteiro(u"PRE_ETIQUETA_ID_TABELA_PCP"));
    l.CONFIRMAR_PECAS_SECUNDARIA = int(r.inteiro(u"CONFIRMAR_PECAS_SECUNDARIA"));
    l.UTILIZA_ESTEIRA_AUTOMATIZADA = int(r.inteiro(u"UTILIZA_ESTEIRA_AUTOMATIZADA"));
    l.ID_LAYOUT_ETQ_ENTRADA_DESOSSA = r.real(u"ID_LAYOUT_ETQ_ENTRADA_DESOSSA");
    return l;
}

// Reads the process's two IDs as doubles and its print switch as an int.
ProcessoLinha ProcessoLinha::De(const Registro &r)
{
    ProcessoLinha p;
    p.ID_PROCESSO = r.real(u"ID_PROCESSO");
    p.ID_LINHA_PRODUCAO_PROCESSO = r.real(u"ID_LINHA_PRODUCAO_PROCESSO");
    p.DESCRICAO_PROCESSO = r.texto(u"DESCRICAO_PROCESSO");
    p.AGRUPAR = r.texto(u"AGRUPAR");
    p.IMPRIMIR_ETIQUETA = int(r.inteiro(u"IMPRIMIR_ETIQUETA"));
    return p;
}

// Reads both codes as text, so the reversal right may come back empty.
PermissaoEstorno PermissaoEstorno::De(const Registro &r)
{
    PermissaoEstorno d;
    d.TIPO_PERMISSAO_ESTORNO = r.texto(u"TIPO_PERMISSAO_ESTORNO");
    d.FORMA_LEITURA = r.texto(u"FORMA_LEITURA");
    return d;
}

} // namespace station::core
