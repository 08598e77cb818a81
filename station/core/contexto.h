#pragma once

// What the login hands the station: who works, on which line and process,
// with which rights, printing where. The login fills it from its choices
// (login::TF_ImpressaoEtiquetasLogin::Contexto) when the station opens, and
// again when the operator moves the station to another line or process; the
// station never reads the login's lists for data while it runs.

#include "devices/parametrizacao.h"

#include <QString>

#include <optional>

namespace station::core {

class Registro;

// The production line the station labels for (a row of the login's line list).
struct LinhaProducao {
    double ID_LINHA_PRODUCAO = 0;
    qint64 CODIGO_EMPRESA = 0;
    QString DESCRICAO;
    QString TIPO_PROCESSO;               // "D", "E", "M", "I", "T"
    QString CODIGO_FABRICA;              // printed in box numbers
    QString IDENTIFICA_PRODUTO_PRODUZIR; // "B": the product is read from a barcode
    int DESATIVAR_CONTROLE_PC_PRODUZ = 0;
    // NULL is not 0: the order list reads an unset switch as "every order".
    std::optional<int> PERMITE_SELECIONAR_OP;
    int LOTE_ABATE_ETIQUETA_OP_DESTINO = 0;
    int INFORMAR_QTDE_PECAS = 0;
    int POSSUI_ETAPAS_PRODUCAO = 0;
    int LOCALIZA_OP_SAID_PROD_CODBARRA = 0;
    int PERMITE_ALT_DT_IMPRES_SD_PRD = 0;
    int OBRIGA_ORDEM_RECEBIMENTO_OP = 0;
    int UTILIZA_PRE_ETQ_QUANTIDADE = 0;
    int PRE_ETIQUETA_SAIDA_PRODUCAO = 0;
    int PRE_ETIQUETA_IDALFANUMERICO = 0;
    int PRE_ETIQUETA_ID_TABELA_PCP = 0;
    int CONFIRMAR_PECAS_SECUNDARIA = 0;
    int UTILIZA_ESTEIRA_AUTOMATIZADA = 0;
    double ID_LAYOUT_ETQ_ENTRADA_DESOSSA = 0;

    static LinhaProducao De(const Registro &r);
};

// The process of a line that works in stages (ID_PROCESSO 0: none chosen).
struct ProcessoLinha {
    double ID_PROCESSO = 0;
    double ID_LINHA_PRODUCAO_PROCESSO = 0;
    QString DESCRICAO_PROCESSO;
    QString AGRUPAR;
    int IMPRIMIR_ETIQUETA = 0;

    static ProcessoLinha De(const Registro &r);
};

// The operator's reversal right on the line's company (empty: none).
struct PermissaoEstorno {
    QString TIPO_PERMISSAO_ESTORNO; // "T" every label, "U" the last one
    QString FORMA_LEITURA;

    static PermissaoEstorno De(const Registro &r);
};

struct ContextoEstacao {
    // The login lists a line (without one the session's company stands in).
    bool temLinha = false;
    QString usuario; // the operator who gave his password
    qint32 codigoUsuario = 0;
    LinhaProducao linha;
    ProcessoLinha processo;
    // The kind of production of the line (its TIPO_PROCESSO when the line was chosen).
    QString origem;
    PermissaoEstorno permissaoEstorno;
    QString portaImpressora; // as chosen at login (trimmed by whoever prints)
    QString arquivoBalanca;  // a weight file written by another program; empty: none
    bool usandoLocalProducao = false;
    qint32 idLocalProducao = -1;
    // The workstation's peripheral settings as the login read them (scale item 0).
    devices::TParametrizacaoPeriferico parametroPeriferico;

    // Lines that work in stages show their processes and the product grid.
    bool ModoProcesso() const { return linha.POSSUI_ETAPAS_PRODUCAO == 1; }
};

} // namespace station::core
