#pragma once

// The station's statements about the company and the workstation: the
// production parameters, the box-number parameters, the employee's switches,
// the workstation's scale items and the products assigned to it.

#include "db/value.h"

#include <QString>

#include <optional>

namespace db {
class Query;
}

namespace station::core {

class Registro;

// The company's production parameters (one row of ORVEK_PCP.PARAMETROS, with
// the slaughter module's switch). Switches are on only at 1; a NULL is off.
struct ParametrosProducao {
    // Movement types of production, reprocessing and reclassification (NULL: none).
    db::Value PRODUCAO;
    db::Value REPROCESSAMENTO;
    db::Value RECLASSIFICACAO;
    QString HORA_INICIO_DIA; // "HH24:MI"; empty: the day starts at midnight
    QString HORA_TRANSACAO;  // the server's time of day when it was read, "HH24:MI"
    bool IMPRESSAO_AUTOMATICA_PRODUCAO = false;
    bool IMPRESSAO_AUTOMATICA_MIUDOS = false;
    bool IMPRESSAO_AUTOMATICA_TENDAL = false;
    bool UTILIZA_ESTOCAGEM_PRODUCAO = false;
    bool UTILIZA_ESTOCAGEM_MIUDOS = false;
    double TARA_CARRETILHA = 0;
    double TARA_GANCHEIRA = 0;
    bool DESMONTAR_PALLET_LER_ETQ_EXP = false;
    bool UTILIZA_CONTROLE_PARADAS = false;
    double ID_MOTIVO_ESTORNO = 0;
    double LIMITE_TEMPO_ESTORNO_ETIQUETA = 0; // seconds (NVL 5 in the statement)
    bool UTILIZA_COLETA_AMOSTRA_LOTE = false;
    double QUANTIDADE_SEGUNDA_VIA = 0;
    bool CONFIRMAR_PRODUTO_SAIDA_PROD = false;
    bool HABILITADO_UE = false;

    // Whether boxes of a line of this type (TIPO_PROCESSO) are printed as soon
    // as the scale settles.
    bool ImpressaoAutomatica(const QString &tipoProcesso) const;

    static ParametrosProducao De(const Registro &r);
};
// The parameters of a company; an empty record (every switch off, no movement
// type) when the company has none.
ParametrosProducao BuscaParametros(const db::Value &codigoEmpresa);

// The box-number parameters of a company, with its inspection number (SIF).
struct ParametroNumeroEtiqueta {
    double ID_PARAMETRO_NUMERO_ETIQUETA = 0;
    QString FORMATO_NUMERO_CAIXA;
    bool IMPRIME_EMPRESA = false; // the line's factory code is printed in box numbers
    QString SIF;
};
std::optional<ParametroNumeroEtiqueta> BuscaParametroNumeroEtiqueta(qint64 codigoEmpresa);

// The employee's standard-weight switch (none: the user is no employee).
std::optional<bool> FuncionarioUtilizaPesoPadrao(const QString &usuario);

// Opens the workstation's scale items of a company, the default first, on a
// dataset a chooser shows. INDICE is the rank of the item's connection (its
// port, or its address) among the workstation's distinct connections.
void AbreBalancasEstacao(db::Query &qryBalanca, const QString &nomeEstacao, qint64 codigoEmpresa);

// Opens Q_ListaBalanca: one scale item per distinct serial port of the
// workstation (the smallest ID_PARAMETRO_BALANCA_ITEM of each PORTA),
// numbered from 0 in port order as INDICE, as the chooser's list numbers its
// connections; the TCP items, with no port, make one row at the end.
void AbreListaBalancas(db::Query &Q_ListaBalanca, const QString &nomeEstacao, qint64 codigoEmpresa);

// Whether products of lines in stages are assigned to this workstation.
bool EstacaoTemProdutos(const QString &nomeComputador);

} // namespace station::core
