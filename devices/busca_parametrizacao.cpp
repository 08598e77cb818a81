// Loading a workstation's peripheral settings.

#include "devices/perifericos.h"

#include "db/query.h"

namespace devices {

namespace {

// The scale columns: the item's value, or the workstation's when the item leaves it empty.
const char *const kSelecao = R"(SELECT /*ROTINASBALANCA*/
       NVL(PBI.ARMAZENA_BUFFER, P.ARMAZENA_BUFFER) ARMAZENA_BUFFER,
       NVL(B.NOME_MODELO_BALANCA, P.BALANCA) BALANCA,
       NVL(B.ROTINA, 'G') ROTINA,
       NVL(PBI.PORTA, P.PORTA) PORTA,
       NVL(PBI.SLEEP, P.SLEEP) SLEEP,
       NVL(PBI.CARACTER_ESTAB, P.CARACTER_ESTAB) CARACTER_ESTAB,
       NVL(PBI.CARACTER_ZERADA, P.CARACTER_ZERADA) CARACTER_ZERADA,
       NVL(PBI.MASCARA_STRING_PESO, P.MASCARA_STRING_PESO) MASCARA_STRING_PESO,
       NVL(PBI.UTILIZA_ESTABILIZACAO_BALANCA, P.UTILIZA_ESTABILIZACAO_BALANCA) UTILIZA_ESTABILIZACAO_BALANCA,
       P.UTILIZA_ESTABILIZACAO_BALANCAO,
       NVL(PBI.TAMANHO_BUFFER, 0) TAMANHO_BUFFER,
       NVL(PBI.TAMANHO_STRING, P.TAMANHO_STRING) TAMANHO_STRING,
       NVL(PBI.NUMERO_DECIMAIS, P.NUMERO_DECIMAIS) NUMERO_DECIMAIS,
       NVL(PBI.INICIO_STRING, P.INICIO_STRING) INICIO_STRING,
       NVL(PBI.FIM_STRING, P.FIM_STRING) FIM_STRING,
       NVL(PBI.POSICOES_PESO, P.POSICOES_PESO) POSICOES_PESO,
       NVL(PBI.POSICOES_ESTAB, P.POSICOES_ESTAB) POSICOES_ESTAB,
       NVL(PBI.QUANTIDADE_VERIFICACAO_PESO, P.QUANTIDADE_VERIFICACAO_PESO) QUANTIDADE_VERIFICACAO_PESO,
       NVL(PBI.VARIACAO_VERIFICACAO_PESO, P.VARIACAO_VERIFICACAO_PESO) VARIACAO_VERIFICACAO_PESO,
       NVL(PBI.BITS_SEGUNDOS, P.BITS_SEGUNDOS) BITS_SEGUNDOS,
       NVL(PBI.BITS_DADOS, P.BITS_DADOS) BITS_DADOS,
       NVL(PBI.BITS_PARADA, P.BITS_PARADA) BITS_PARADA,
       NVL(PBI.PARIDADE, P.PARIDADE) PARIDADE,
       NVL(PBI.CONTROLE_FLUXO, P.CONTROLE_FLUXO) CONTROLE_FLUXO,
       NVL(PBI.INTERVALO_PESO, P.INTERVALO_PESO) INTERVALO_PESO,
       P.PORTA_LEITOR, P.TIPO_LEITOR, P.STRING_INICIO_LEITOR, P.STRING_FIM_LEITOR,
       P.BITS_SEGUNDOS_LEITOR, P.BITS_DADOS_LEITOR, P.BITS_PARADA_LEITOR,
       P.PARIDADE_LEITOR, P.CONTROLE_FLUXO_LEITOR, P.ENVIAR_FEEDBACK_LEITOR_SERIAL,
       NVL(PBI.FORMA_ENVIO_PESO, B.FORMA_ENVIO_PESO) FORMA_ENVIO_PESO,
       NVL(PBI.POSICAO_INICIO_SEQ_PESAGEM, B.POSICAO_INICIO_SEQ_PESAGEM) POSICAO_INICIO_SEQ_PESAGEM,
       NVL(PBI.TAMANHO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM) TAMANHO_SEQ_PESAGEM,
       P.ATIVA_LEITOR_2, P.PORTA_LEITOR_2, P.TIPO_LEITOR_2, P.STRING_INICIO_LEITOR_2, P.STRING_FIM_LEITOR_2,
       P.BITS_SEGUNDOS_LEITOR_2, P.BITS_DADOS_LEITOR_2, P.BITS_PARADA_LEITOR_2,
       P.PARIDADE_LEITOR_2, P.CONTROLE_FLUXO_LEITOR_2, P.ENV_FEEDBACK_LEITOR_SERIAL_2,
       P.PORTA_LEITOR_PH, P.TIPO_LEITOR_PH, P.BITS_SEGUNDOS_LEITOR_PH, P.BITS_DADOS_LEITOR_PH,
       P.BITS_PARADA_LEITOR_PH, P.PARIDADE_LEITOR_PH, P.CONTROLE_FLUXO_LEITOR_PH, P.UTILIZA_LEITOR_PH,
       P.STRING_INICIO_LEITOR_PH, P.STRING_FIM_LEITOR_PH, P.TAMANHO_MEDICAO_PH,
       P.POSICAO_INICIO_MEDICAO_PH, P.NUMERO_DECIMAIS_MEDICAO_PH,
       P.USA_SPOOL_IMPRESSAO_ETIQUETA, P.TERMINAL_SEM_PORTA_SERIAL, P.UTILIZA_RFID,
       P.EQUIP_CLAS_CONFIRMACAO_AUTO, P.EQUIP_CLAS_CARC_INI_STR, P.EQUIP_CLAS_CARC_FIM_STR,
       P.EQUIP_CLAS_PORTA, P.EQUIP_CLAS_BITS_SEGUNDOS, P.EQUIP_CLAS_BITS_DADOS, P.EQUIP_CLAS_BITS_PARADA,
       P.EQUIP_CLAS_PARIDADE, P.EQUIP_CLAS_CONTROLE_FLUXO,
       P.EQUIP_CLAS_INICIO_TOUCINHO, P.EQUIP_CLAS_TAMANHO_TOUCINHO,
       P.EQUIP_CLAS_INICIO_LOMBO, P.EQUIP_CLAS_TAMANHO_LOMBO,
       P.EQUIP_CLAS_INICIO_PCM, P.EQUIP_CLAS_TAMANHO_PCM,
       PBI.COMANDO_LEITURA_BALANCA, PBI.PROTOCOLO_CAPTURA_PESO, P.TROCAR_PROD_BALANCA_ZERADA,
       P.PORTA_IMPRESSORA_1, P.PORTA_IMPRESSORA_2,
       PBI.COMUNICACAO, PBI.IP, PBI.IP_PORTA, P.TERMINAL_DIF, PBI.DETECTAR_PORTA_SERIAL,
       PBI.ID_PARAMETRO_BALANCA_ITEM, P.ID_PARAMETRO_BALANCA
  FROM ORVEK_PCP.PARAMETRO_BALANCA P
  LEFT JOIN ORVEK_PCP.PARAMETRO_BALANCA_ITEM PBI ON P.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA
  LEFT JOIN ORVEK_PCP.BALANCA B ON PBI.ID_BALANCA = B.ID_BALANCA
 WHERE P.ESTACAO = :NOME_ESTACAO
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// With an item the row is that item's; without one, the workstation's default
// item (PADRAO 1 or unset). The item parameter is bound either way.
const char *const kItemEscolhido = "   AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA";
// Comparing :ITEM_BALANCA with itself is true for any bound integer, so it filters nothing; it
// keeps the parameter in the SQL text so the same three ParamByName calls work whichever clause is
// appended. Treating a NULL PADRAO as 1 also keeps the row of a workstation that has no item at
// all, whose left-joined PBI columns are NULL.
const char *const kItemPadrao = "   AND NVL(PBI.PADRAO,1) = 1\n   AND :ITEM_BALANCA = :ITEM_BALANCA";

// Reads columns of the query's current row by name, with one FieldByName lookup per call. It holds
// a reference to the query, so it must not outlive it, and each accessor reads whatever row is
// current when it runs. Every name passed in must match an alias in kSelecao.
class Linha {
public:
    explicit Linha(db::Query &q) : m_q(q) {}
    QString texto(const char *coluna) const { return m_q.FieldByName(QLatin1String(coluna)).AsString(); }
    // Upper-cased; used for the model, routine and port columns.
    QString maiusculo(const char *coluna) const { return texto(coluna).toUpper(); }
    // Only the first character is kept: "ST" gives "S", and empty text stays empty.
    QString primeiro(const char *coluna) const { return texto(coluna).left(1); }
    // The engine's integer is narrowed to 32 bits with static_cast.
    qint32 inteiro(const char *coluna) const
    {
        return static_cast<qint32>(m_q.FieldByName(QLatin1String(coluna)).AsInteger());
    }
    // Works like inteiro, but narrows to 16 bits.
    qint16 pequeno(const char *coluna) const
    {
        return static_cast<qint16>(m_q.FieldByName(QLatin1String(coluna)).AsInteger());
    }
    // Read as a float, so a value such as 1.5 keeps the fraction that inteiro would drop.
    double real(const char *coluna) const { return m_q.FieldByName(QLatin1String(coluna)).AsFloat(); }
    // True only for exactly 1; 0, 2 or any other number gives false.
    bool um(const char *coluna) const { return m_q.FieldByName(QLatin1String(coluna)).AsInteger() == 1; }
    // The column's text goes unchanged to ParidadeDeTexto, and in fluxo to ControleFluxoDeTexto.
    TParidadePeriferico paridade(const char *coluna) const { return ParidadeDeTexto(texto(coluna)); }
    TControleFluxo fluxo(const char *coluna) const { return ControleFluxoDeTexto(texto(coluna)); }
    // Kept as a 64-bit integer inside a QVariant, with no narrowing.
    QVariant numero(const char *coluna) const
    {
        return QVariant::fromValue<qlonglong>(m_q.FieldByName(QLatin1String(coluna)).AsInteger());
    }

private:
    db::Query &m_q;
};

// Copies one query row into p and marks it Parametrizado; BuscaParametrizacaoPeriferico calls it
// only when the query found a row.
void preenche(TParametrizacaoPeriferico &p, const Linha &l)
{
    p.Parametrizado = true;
    p.ArmazenaBuffer = l.um("ARMAZENA_BUFFER");
    p.Balanca = l.maiusculo("BALANCA");
    // 'G' when the item names no model or the model leaves ROTINA empty.
    p.TipoRotinaBalanca = l.maiusculo("ROTINA");
    p.PortaComunicacao = l.maiusculo("PORTA");
    p.TempoEspera = l.inteiro("SLEEP");
    // TBalanca compares this single character with the one character of a frame at
    // PosicoesInicioEstab.
    p.CaracterEstab = l.primeiro("CARACTER_ESTAB");
    p.CaracterOsc = l.primeiro("CARACTER_ZERADA");
    p.MascaraStringPeso = l.texto("MASCARA_STRING_PESO");
    p.UtilizaEstabilizacaoBalanca = l.inteiro("UTILIZA_ESTABILIZACAO_BALANCA");
    // Read straight from the workstation row; no item can override it.
    p.UtilizaEstabilizacaoBalancao = l.inteiro("UTILIZA_ESTABILIZACAO_BALANCAO");
    // Falls back to 0, not to the workstation's value. TBalanca takes 0 to mean no frame-length
    // check, and uses 25 characters when reassembling TCP frames.
    p.TamanhoBuffer = l.inteiro("TAMANHO_BUFFER");
    // AplicaParametrizacao uses this as the length of the weight field within a frame.
    p.TamanhoString = l.inteiro("TAMANHO_STRING");
    // TBalanca divides the weight field by ten to this power: 3 turns a field "12340" into 12.34.
    p.NumeroDecimais = l.inteiro("NUMERO_DECIMAIS");
    // A character code, matched against QChar unicode values in geraStringLeitura.
    p.CaracterInicio = l.inteiro("INICIO_STRING");
    p.CaracterFim = l.inteiro("FIM_STRING");
    p.PosicoesInicioPeso = l.inteiro("POSICOES_PESO");
    p.PosicoesInicioEstab = l.inteiro("POSICOES_ESTAB");
    // When UtilizaEstabilizacaoBalanca is 0, this is how many repeats of the same weight TBalanca
    // needs before it calls the weight stable; 0 in both means no reading is ever stable.
    p.QuantidadeVerificacaoPeso = l.inteiro("QUANTIDADE_VERIFICACAO_PESO");
    p.VariacaoVerificacaoPeso = l.inteiro("VARIACAO_VERIFICACAO_PESO");
    p.BitsSegundos = l.inteiro("BITS_SEGUNDOS");
    p.BitsDados = l.inteiro("BITS_DADOS");
    // Read as a float, as are the other BITS_PARADA columns except EQUIP_CLAS_BITS_PARADA.
    p.BitsParada = l.real("BITS_PARADA");
    p.Paridade = l.paridade("PARIDADE");
    p.ControleFluxo = l.fluxo("CONTROLE_FLUXO");
    p.IntervaloPeso = l.inteiro("INTERVALO_PESO");
    // The reader columns from here on come from the workstation row alone, with no item override.
    p.PortaComunicacaoLeitor = l.maiusculo("PORTA_LEITOR");
    p.TipoLeitor = l.texto("TIPO_LEITOR");
    p.StringInicioLeitor = l.texto("STRING_INICIO_LEITOR");
    p.StringFimLeitor = l.texto("STRING_FIM_LEITOR");
    p.BitsSegundosLeitor = l.inteiro("BITS_SEGUNDOS_LEITOR");
    p.BitsDadosLeitor = l.inteiro("BITS_DADOS_LEITOR");
    p.BitsParadaLeitor = l.real("BITS_PARADA_LEITOR");
    p.ParidadeLeitor = l.paridade("PARIDADE_LEITOR");
    p.ControleFluxoLeitor = l.fluxo("CONTROLE_FLUXO_LEITOR");
    p.EnviarFeedBackLeitorSerial = l.inteiro("ENVIAR_FEEDBACK_LEITOR_SERIAL");
    // These three fall back to the model's columns, not to the workstation's.
    p.FormaEnvioPeso = l.inteiro("FORMA_ENVIO_PESO");
    p.PosicaoInicioIndicadorPesagem = l.inteiro("POSICAO_INICIO_SEQ_PESAGEM");
    p.TamanhoIndicadorPesagem = l.inteiro("TAMANHO_SEQ_PESAGEM");
    p.AtivaLeitor2 = l.inteiro("ATIVA_LEITOR_2");
    p.PortaComunicacaoLeitor2 = l.maiusculo("PORTA_LEITOR_2");
    p.TipoLeitor2 = l.texto("TIPO_LEITOR_2");
    p.StringInicioLeitor2 = l.texto("STRING_INICIO_LEITOR_2");
    p.StringFimLeitor2 = l.texto("STRING_FIM_LEITOR_2");
    p.BitsSegundosLeitor2 = l.inteiro("BITS_SEGUNDOS_LEITOR_2");
    p.BitsDadosLeitor2 = l.inteiro("BITS_DADOS_LEITOR_2");
    p.BitsParadaLeitor2 = l.real("BITS_PARADA_LEITOR_2");
    p.ParidadeLeitor2 = l.paridade("PARIDADE_LEITOR_2");
    p.ControleFluxoLeitor2 = l.fluxo("CONTROLE_FLUXO_LEITOR_2");
    p.EnviarFeedBackLeitorSerial2 = l.inteiro("ENV_FEEDBACK_LEITOR_SERIAL_2");
    p.PortaComunicacaoLeitorPH = l.maiusculo("PORTA_LEITOR_PH");
    p.TipoLeitorPH = l.texto("TIPO_LEITOR_PH");
    p.BitsSegundosLeitorPH = l.inteiro("BITS_SEGUNDOS_LEITOR_PH");
    p.BitsDadosLeitorPH = l.inteiro("BITS_DADOS_LEITOR_PH");
    p.BitsParadaLeitorPH = l.real("BITS_PARADA_LEITOR_PH");
    p.ParidadeLeitorPH = l.paridade("PARIDADE_LEITOR_PH");
    p.ControleFluxoLeitorPH = l.fluxo("CONTROLE_FLUXO_LEITOR_PH");
    p.TerminalPossuiLeitorPH = l.inteiro("UTILIZA_LEITOR_PH");
    p.StringInicioLeitorPH = l.texto("STRING_INICIO_LEITOR_PH");
    p.StringFimLeitorPH = l.texto("STRING_FIM_LEITOR_PH");
    p.TamanhoMedicaoPH = l.inteiro("TAMANHO_MEDICAO_PH");
    p.PosicaoInicioMedicaoPH = l.inteiro("POSICAO_INICIO_MEDICAO_PH");
    p.NumeroDecimaisMedicaoPH = l.inteiro("NUMERO_DECIMAIS_MEDICAO_PH");
    p.UsaSpoolImpressaoEtiqueta = l.um("USA_SPOOL_IMPRESSAO_ETIQUETA");
    p.TerminalSemPortaSerial = l.inteiro("TERMINAL_SEM_PORTA_SERIAL");
    p.utilizaRFID = l.inteiro("UTILIZA_RFID");
    p.EquipClasConfirmacaoAuto = l.um("EQUIP_CLAS_CONFIRMACAO_AUTO");
    p.EquipClasCarcIniStr = l.texto("EQUIP_CLAS_CARC_INI_STR");
    p.EquipClasCarcFimStr = l.texto("EQUIP_CLAS_CARC_FIM_STR");
    p.EquipClasPortaComunicacao = l.maiusculo("EQUIP_CLAS_PORTA");
    p.EquipClasBitsSegundos = l.inteiro("EQUIP_CLAS_BITS_SEGUNDOS");
    p.EquipClasBitsDados = l.inteiro("EQUIP_CLAS_BITS_DADOS");
    p.EquipClasBitsParada = l.inteiro("EQUIP_CLAS_BITS_PARADA");
    p.EquipClasParidade = l.paridade("EQUIP_CLAS_PARIDADE");
    p.EquipClasControleFluxo = l.fluxo("EQUIP_CLAS_CONTROLE_FLUXO");
    // The EQUIP_CLAS start and length columns are narrowed to 16 bits.
    p.PosicaoInicialToucinho = l.pequeno("EQUIP_CLAS_INICIO_TOUCINHO");
    p.TamanhoToucinho = l.pequeno("EQUIP_CLAS_TAMANHO_TOUCINHO");
    p.PosicaoInicialLombo = l.pequeno("EQUIP_CLAS_INICIO_LOMBO");
    p.TamanhoLombo = l.pequeno("EQUIP_CLAS_TAMANHO_LOMBO");
    p.PosicaoCarneMagra = l.pequeno("EQUIP_CLAS_INICIO_PCM");
    p.TamanhoCarneMagra = l.pequeno("EQUIP_CLAS_TAMANHO_PCM");
    // Taken from the item row alone, with no workstation fallback.
    p.ComandoLeituraPrix = l.pequeno("COMANDO_LEITURA_BALANCA");
    // The same PROTOCOLO_CAPTURA_PESO column fills protocoloBalancaPrix here and
    // protocoloCapturaPeso below. AplicaParametrizacao turns on TBalanca's request mode only when
    // protocoloBalancaPrix is 1.
    p.protocoloBalancaPrix = l.pequeno("PROTOCOLO_CAPTURA_PESO");
    p.trocarProdBalancaZerada = l.pequeno("TROCAR_PROD_BALANCA_ZERADA");
    p.protocoloCapturaPeso = l.pequeno("PROTOCOLO_CAPTURA_PESO");
    p.portaImpressora1 = l.texto("PORTA_IMPRESSORA_1");
    p.portaImpressora2 = l.texto("PORTA_IMPRESSORA_2");
    // The scale's communication type, address and port come from the item row alone.
    p.balancaComunicacao = l.texto("COMUNICACAO");
    p.balancaIP = l.texto("IP");
    p.balancaIpPorta = l.pequeno("IP_PORTA");
    p.terminalDIF = l.pequeno("TERMINAL_DIF");
    p.detectar_porta_serial = l.pequeno("DETECTAR_PORTA_SERIAL");
    // Both identifiers stay full 64-bit integers.
    p.id_parametro_balanca_item = l.numero("ID_PARAMETRO_BALANCA_ITEM");
    p.id_parametro_balanca = l.numero("ID_PARAMETRO_BALANCA");
}

} // namespace

// With itemBalanca 0 the workstation's default item is chosen; otherwise that exact item is. The
// query runs, its first row, if any, is copied into p, and p is returned. With no row, p comes
// back exactly as TParametrizacaoPeriferico's constructor left it.
TParametrizacaoPeriferico BuscaParametrizacaoPeriferico(int codigoEmpresa, const QString &nomeEstacao, int itemBalanca)
{
    TParametrizacaoPeriferico p;
    db::Query q;
    // The two SQL pieces are added as separate lines, so the extra AND clause follows the WHERE
    // conditions.
    q.SQL.Add(QString::fromUtf8(kSelecao));
    q.SQL.Add(QLatin1String(itemBalanca != 0 ? kItemEscolhido : kItemPadrao));
    // Bound by name; all three names appear in both SQL variants.
    q.ParamByName(QStringLiteral("NOME_ESTACAO")).setAsString(nomeEstacao);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(codigoEmpresa);
    q.ParamByName(QStringLiteral("ITEM_BALANCA")).setAsInteger(itemBalanca);
    q.Open();
    // No ORDER BY: with several qualifying rows (two items marked default) the first one counts.
    if (!q.IsEmpty()) {
        // The cursor is put on the first row explicitly before Linha reads from it.
        q.First();
        preenche(p, Linha(q));
    }
    // Closed here; p holds its own values, not references into the query.
    q.Close();
    return p;
}

} // namespace devices
