#include "labels/requisicao_item.h"

#include "db/query.h"
#include "env/errors.h"
#include "labels/formato_numero.h"
#include "labels/numero_caixa.h"
#include "session/u_orvek.h"

#include <QCoreApplication>

#include <cmath>

namespace labels {

namespace {

QString trItem(const char *texto)
{
    return QCoreApplication::translate("TGeraEtiquetaTesteira", texto);
}

QVariant variante(db::Field &f)
{
    return f.IsNull() ? QVariant() : db::toVariant(f.value());
}

bool positivo(db::Field &f)
{
    return !f.IsNull() && f.AsFloat() > 0;
}

} // namespace

double ArredondaPeso(double kg)
{
    // Grams with six decimals first: the binary error of a decimal weight
    // (1.0005 is 1.000499999...) lives far below a microgram, so the half is
    // seen as a half and goes away from zero.
    const double gramas = std::round(kg * 1.0e6) / 1.0e3;
    return std::round(gramas) / 1000.0;
}

void AplicaPesosCaixa(TEtiqueta &e, const TPesosCaixa &p)
{
    const auto R = ArredondaPeso;
    const double taraCaixa =
        R(R(R(R(p.tara) - R(p.pesoCarretilha)) - R(p.pesoGancheira)) - R(p.pesoEmbalagemAgregado)) + R(p.taraAgregada);
    if (p.retornoPorPeca && p.pecas > 1) {
        const double k = p.pecas;
        e.pesoLiquido = R(p.pesoGravar / k);
        e.pesoBruto = R((p.pesoGravar + p.taraAgregada) / k);
        e.tara = R(taraCaixa / k);
        e.taraEmbalagem = R(p.taraEmbalagem / k);
        e.taraCaixa = R(p.pesoEmbalagemExterna / k);
        e.qtdPC = 1;
        e.pesoRetornoMateriaPrima = p.pesoGravar;
        e.etiquetaRetornoMateriaPrima = true;
        e.qtdeEtiquetaRetorno = p.qtdEtiquetas;
        return;
    }
    e.pesoLiquido = p.pesoGravar;
    e.pesoBruto = p.pesoGravar + p.taraAgregada;
    e.tara = taraCaixa;
    e.taraEmbalagem = p.taraEmbalagem;
    e.taraCaixa = p.pesoEmbalagemExterna;
    e.qtdPC = p.pecas;
}

void AplicaDatasProduto(TEtiqueta &e, const TDatasProduto &d)
{
    if (d.tendal) {
        e.dataValidade = e.dataImpressa + d.diasValidade;
    } else if (!d.dataValidade.isNull()) {
        e.dataValidade = db::fromVariant(d.dataValidade).asFloat();
    } else if (d.diasValidade > 0) {
        e.dataValidade = e.dataImpressa + d.diasValidade;
    } else {
        db::Query q;
        q.SQL.Add(QStringLiteral("SELECT /*PRG #8214*/ NVL(DIAS_VALIDADE, 0) DIAS_VALIDADE FROM ORVEK_VEN.PRODUTO"));
        q.SQL.Add(QStringLiteral(" WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"));
        q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(e.codigoProduto);
        q.Open();
        e.dataValidade =
            e.dataImpressa + (q.IsEmpty() ? 0.0 : q.FieldByName(QStringLiteral("DIAS_VALIDADE")).AsFloat());
    }
    e.dataAbate = d.dataAbate.isNull() ? QVariant() : d.dataAbate;
    e.dataCongelamento = (!d.tendal && d.diasCongelamento > 0)
                             ? db::toVariant(db::Value::date(e.dataImpressa + d.diasCongelamento))
                             : QVariant();
    e.sexo = d.tendal ? QVariant() : d.sexo;
}

void AplicaRecepcaoOrigem(TEtiqueta &e, bool linhaObrigaRecebimento)
{
    e.idRecepcaoOrigem = QVariant();
    e.idRastreioOrigem = QVariant();
    if (!linhaObrigaRecebimento)
        return;
    db::Query r;
    r.SQL.Add(QStringLiteral(
        "SELECT /*PRG #8214*/ ID_RECEPCAO_PRODUTO, ID_RECEPCAO_ITEM_RASTREADO FROM ORVEK_PCP.ORDEM_PRODUCAO"));
    r.SQL.Add(QStringLiteral(" WHERE ID_TABELA_PCP = :ID_TABELA_PCP AND ID_RECEPCAO_PRODUTO IS NOT NULL"));
    r.ParamByName(QStringLiteral("ID_TABELA_PCP")).setValue(db::fromVariant(e.idTabelaPcp));
    r.Open();
    if (r.IsEmpty())
        return;
    e.idRecepcaoOrigem = variante(r.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")));
    if (r.FieldByName(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO")).AsFloat() > 0)
        e.idRastreioOrigem = variante(r.FieldByName(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO")));
}

void AplicaNumeracao(TEtiqueta &e, const QVariant &codigoEmpresa, const QString &codigoFabrica,
                     const QString &numeroInformado)
{
    e.codigoFabricaCodBar = codigoFabrica;
    const TParametroNumeroEtiqueta numeracao = BuscaParametroNumeroEtiqueta(codigoEmpresa);
    e.imprimeCodigoFabricaCodBar = numeracao.imprimeEmpresa == 1;
    e.codigoSif = numeracao.sif;
    e.numeroCaixa = NumeroCaixaEstacao(codigoEmpresa, codigoFabrica, numeroInformado);
}

TEtiqueta PreencheEtiquetaItem(const TPedidoEtiquetaItem &pedido)
{
    db::Query item;
    item.SQL.Add(QStringLiteral("SELECT /*PRG #8214*/ I.ID_ITEM_TABELA_PCP, I.ID_TABELA_PCP, I.TIPO_UNIDADE_MEDIDA,"));
    item.SQL.Add(
        QStringLiteral("       I.QTD_MINIMA_PECAS, I.QTD_MAXIMA_PECAS, I.LIMITE_MINIMO_PESO, I.LIMITE_MAXIMO_PESO,"));
    item.SQL.Add(QStringLiteral(
        "       NVL(I.TARA_ORDEM_PRODUCAO, 0) TARA_ORDEM_PRODUCAO, NVL(I.TARA_EMBALAGEM, 0) TARA_EMBALAGEM,"));
    item.SQL.Add(
        QStringLiteral("       NVL(I.ID_LAYOUT_EXP, M.ID_LAYOUT_EXP) ID_LAYOUT_EXP, I.ID_LAYOUT_EXP_SECUNDARIO,"));
    item.SQL.Add(QStringLiteral("       LS.ATIVO ATIVO_SECUNDARIO, NVL(I.ID_IDIOMA, LE.ID_IDIOMA) ID_IDIOMA,"));
    item.SQL.Add(QStringLiteral(
        "       I.DATA_ETIQUETA, I.DATA_PRODUCAO, I.DATA_ABATE, NVL(I.DIAS_VALIDADE, P.DIAS_VALIDADE) DIAS_VALIDADE,"));
    item.SQL.Add(
        QStringLiteral("       I.DIAS_CONGELAMENTO, I.SEXO, NVL(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA) ID_ORDEM_VENDA,"));
    item.SQL.Add(
        QStringLiteral("       I.SEQUENCIAL_PEDIDO, I.ID_PARAMETRO_LOTE, T.CODIGO_EMPRESA, T.ID_LINHA_PRODUCAO,"));
    item.SQL.Add(
        QStringLiteral("       T.DATA_PROGRAMACAO, T.OPERACAO, P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.PESO_BRUTO,"));
    item.SQL.Add(QStringLiteral(
        "       P.CALCULA_VALIDADE_SOBRE, NVL(P.IMPRIMIR_ETIQUETA_PRODUCAO, 0) IMPRIMIR_ETIQUETA_PRODUCAO,"));
    item.SQL.Add(QStringLiteral(
        "       LP.TIPO_PROCESSO, LP.CODIGO_FABRICA, NVL(LP.DESATIVAR_CONTROLE_PC_PRODUZ, 0) DESATIVAR_CONTROLE_PC_PRODUZ,"));
    item.SQL.Add(QStringLiteral("       NVL(LP.OBRIGA_ORDEM_RECEBIMENTO_OP, 0) OBRIGA_ORDEM_RECEBIMENTO_OP,"));
    item.SQL.Add(QStringLiteral(
        "       PL.NUMERO_LOTE, NVL(PL.VALIDA_PESO, 0) VALIDA_PESO, NVL(PL.VALIDA_QTDE_PECA, 0) VALIDA_QTDE_PECA,"));
    item.SQL.Add(QStringLiteral("       PL.OPERACAO OPERACAO_LOTE"));
    item.SQL.Add(QStringLiteral("  FROM ORVEK_PCP.ITEM_TABELA_PCP I"));
    item.SQL.Add(QStringLiteral("  JOIN ORVEK_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP"));
    item.SQL.Add(QStringLiteral("  JOIN ORVEK_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"));
    item.SQL.Add(QStringLiteral("  JOIN ORVEK_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"));
    item.SQL.Add(QStringLiteral("  LEFT JOIN ORVEK_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"));
    item.SQL.Add(QStringLiteral("  LEFT JOIN ORVEK_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = M.ID_LAYOUT_EXP"));
    item.SQL.Add(
        QStringLiteral("  LEFT JOIN ORVEK_VEN.LAYOUT_EXP LS ON LS.ID_LAYOUT_EXP = I.ID_LAYOUT_EXP_SECUNDARIO"));
    item.SQL.Add(
        QStringLiteral("  LEFT JOIN ORVEK_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = I.ID_PARAMETRO_LOTE"));
    item.SQL.Add(QStringLiteral(" WHERE I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"));
    item.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setAsFloat(pedido.idItemTabelaPcp);
    item.Open();
    if (item.IsEmpty()) {
        throw env::ModuleError(
            trItem("Item da Ordem de Produção %1 não encontrado!").arg(NumeroTexto(pedido.idItemTabelaPcp)));
    }
    auto f = [&item](const char *nome) -> db::Field & { return item.FieldByName(QString::fromLatin1(nome)); };
    const QString tipoProcesso = f("TIPO_PROCESSO").AsString();
    const bool tendal = tipoProcesso == QLatin1String("T");
    const QVariant empresa = variante(f("CODIGO_EMPRESA"));
    const double sequencialProduto = f("SEQUENCIAL_PRODUTO").AsFloat();

    // The company's production parameters and the server's clock.
    db::Query par;
    par.SQL.Add(
        QStringLiteral("SELECT /*PRG #8214*/ P.PRODUCAO, TO_CHAR(P.HORA_INICIO_DIA, 'HH24:MI') HORA_INICIO_DIA,"));
    par.SQL.Add(QStringLiteral("       TO_CHAR(SYSDATE, 'HH24:MI') HORA_TRANSACAO, TRUNC(SYSDATE) HOJE,"));
    par.SQL.Add(QStringLiteral("       NVL(P.UTILIZA_ESTOCAGEM_PRODUCAO, 0) UTILIZA_ESTOCAGEM_PRODUCAO,"));
    par.SQL.Add(
        QStringLiteral("       NVL(P.UTILIZA_ESTOCAGEM_MIUDOS, 0) UTILIZA_ESTOCAGEM_MIUDOS, TM.CODIGO_ESPECIE"));
    par.SQL.Add(QStringLiteral("  FROM ORVEK_PCP.PARAMETROS P"));
    par.SQL.Add(
        QStringLiteral("  LEFT JOIN ORVEK_MAT.TIPO_MOVIMENTACAO TM ON TM.CODIGO_TIPO_MOVIMENTACAO = P.PRODUCAO"));
    par.SQL.Add(QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    par.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(db::fromVariant(empresa));
    par.Open();
    if (par.IsEmpty()) {
        throw env::ModuleError(
            trItem("Parâmetros de produção da empresa %1 não cadastrados!").arg(session::VariantParaTexto(empresa)));
    }

    TEtiqueta e;
    e.dataBaseName = pedido.dataBaseName;
    e.qtdEtiquetas = pedido.quantidade;
    e.geraLoteEntrada = true;
    e.validaTesteira = true;
    e.producao = 1;
    e.operacaoProcessoTela = QStringLiteral("PR");
    e.origemProcessoLinha = tipoProcesso;
    e.idLinhaProducao = f("ID_LINHA_PRODUCAO").AsFloat();
    e.codigoEmpresa = empresa;
    e.idTabelaPcp = variante(f("ID_TABELA_PCP"));
    e.idItemTabelaPcp = variante(f("ID_ITEM_TABELA_PCP"));
    e.idOrdemVenda = variante(f("ID_ORDEM_VENDA"));
    e.sequencialPedido = variante(f("SEQUENCIAL_PEDIDO"));
    e.sequencialProduto = sequencialProduto;
    e.codigoProduto = f("CODIGO_PRODUTO").AsString();
    e.unidadeMedidaProduto =
        f("TIPO_UNIDADE_MEDIDA").IsNull() ? QStringLiteral("U") : f("TIPO_UNIDADE_MEDIDA").AsString();
    e.OrdemProducaoGenerica = !f("DATA_PROGRAMACAO").IsNull();
    e.utilizaRendimento = session::LeConfiguracao(QStringLiteral("utiliza_rendimento")).toInt() == 1;
    e.imprimeTesteira = pedido.imprime && f("IMPRIMIR_ETIQUETA_PRODUCAO").AsInteger() == 1;
    e.usaSpoolImpressora = false; // station box labels always write to the port

    // Workstation and its printer.
    e.nomeTerminal = pedido.estacao.trimmed().isEmpty() ? session::NomeEstacao() : pedido.estacao.trimmed().toUpper();
    e.portaImpressora = pedido.porta.trimmed();
    if (e.portaImpressora.isEmpty()) {
        db::Query b;
        b.SQL.Add(QStringLiteral("SELECT /*PRG #8214*/ PORTA_IMPRESSORA_1 FROM ORVEK_PCP.PARAMETRO_BALANCA"));
        b.SQL.Add(QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND UPPER(ESTACAO) = :ESTACAO"));
        b.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(db::fromVariant(empresa));
        b.ParamByName(QStringLiteral("ESTACAO")).setAsString(e.nomeTerminal);
        b.Open();
        e.portaImpressora = b.FieldByName(QStringLiteral("PORTA_IMPRESSORA_1")).AsString().trimmed();
    }

    // Weights: net = the reading less the box's tare, both to the gram.
    double tara = 0;
    if (pedido.tara) {
        tara = *pedido.tara;
    } else {
        db::Query t;
        t.SQL.Add(QStringLiteral(
            "SELECT /*PRG #8214*/ ORVEK_VEN.PESO_BRUTO_PRODUTO(:SEQUENCIAL_PRODUTO, 0, :PECAS, 1, :TARA_ORDEM) TARA FROM DUAL"));
        t.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setAsFloat(sequencialProduto);
        if (pedido.pecas)
            t.ParamByName(QStringLiteral("PECAS")).setAsInteger(*pedido.pecas);
        else
            t.ParamByName(QStringLiteral("PECAS")).Clear();
        t.ParamByName(QStringLiteral("TARA_ORDEM")).setAsFloat(f("TARA_ORDEM_PRODUCAO").AsFloat());
        t.Open();
        tara = t.FieldByName(QStringLiteral("TARA")).AsFloat();
    }
    const double liquido = ArredondaPeso(ArredondaPeso(pedido.pesoBruto) - ArredondaPeso(tara));
    if (liquido < 0) {
        throw env::ModuleError(trItem("Peso Líquido inválido!") + QLatin1Char('\r') +
                               trItem("Verifique o peso para não ser negativo"));
    }
    const int minimo = int(f("QTD_MINIMA_PECAS").AsInteger());
    TPesosCaixa pesos;
    pesos.pesoGravar = liquido;
    pesos.tara = tara;
    pesos.taraEmbalagem = f("TARA_EMBALAGEM").AsFloat();
    pesos.pesoEmbalagemExterna = ArredondaPeso(tara);
    pesos.pecas = pedido.pecas ? *pedido.pecas : std::max(1, minimo);
    pesos.qtdEtiquetas = pedido.quantidade;
    AplicaPesosCaixa(e, pesos);
    e.validaTara = true;
    e.validaPeso = true;
    e.qtdPcMinima = minimo;
    e.qtdPcMaxima = int(f("QTD_MAXIMA_PECAS").AsInteger());
    e.validaQtdMinima = e.validaQtdMaxima = f("VALIDA_QTDE_PECA").AsInteger() == 1;
    e.validaPesoMinimoMaximo = f("VALIDA_PESO").AsInteger() == 1;
    const double brutoProduto = f("PESO_BRUTO").AsFloat();
    if (tendal) {
        e.pesoMinimo = brutoProduto * 0.9;
        e.pesoMaximo = brutoProduto * 1.9;
    } else {
        e.pesoMinimo = positivo(f("LIMITE_MINIMO_PESO")) ? f("LIMITE_MINIMO_PESO").AsFloat() : brutoProduto * 0.7;
        e.pesoMaximo = positivo(f("LIMITE_MAXIMO_PESO")) ? f("LIMITE_MAXIMO_PESO").AsFloat() : brutoProduto * 1.7;
    }

    // Lot and movement.
    e.numeroLote = f("NUMERO_LOTE").AsFloat();
    e.idParametroLote = f("ID_PARAMETRO_LOTE").AsFloat();
    e.tipoEmbalagem = 1;
    e.tipoMovimento = par.FieldByName(QStringLiteral("PRODUCAO")).AsFloat();
    e.especieMovimento = par.FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString();

    // Dates: the production day starts at the company's day-start hour.
    db::DateTime dia = par.FieldByName(QStringLiteral("HOJE")).AsDateTime();
    const QString inicioDia = par.FieldByName(QStringLiteral("HORA_INICIO_DIA")).AsString();
    if (!inicioDia.isEmpty() && par.FieldByName(QStringLiteral("HORA_TRANSACAO")).AsString() < inicioDia)
        dia -= 1;
    e.dataProducao = dia;
    if (!tendal && !f("DATA_PRODUCAO").IsNull())
        e.dataProducao = std::floor(f("DATA_PRODUCAO").AsDateTime());
    e.dataImpressa = e.dataProducao;
    if (!tendal) {
        if (!f("DATA_ETIQUETA").IsNull())
            e.dataImpressa = std::floor(f("DATA_ETIQUETA").AsDateTime());
        else if (!f("DATA_PRODUCAO").IsNull())
            e.dataImpressa = std::floor(f("DATA_PRODUCAO").AsDateTime());
    }
    TDatasProduto datas;
    datas.tendal = tendal;
    datas.diasValidade = f("DIAS_VALIDADE").AsFloat();
    // Products whose expiry runs from the slaughter count it from there.
    const QString calculaSobre = f("CALCULA_VALIDADE_SOBRE").AsString();
    if (!calculaSobre.isEmpty() && calculaSobre != QLatin1String("E") && !f("DATA_ABATE").IsNull())
        datas.dataValidade =
            db::toVariant(db::Value::date(std::floor(f("DATA_ABATE").AsDateTime()) + datas.diasValidade));
    datas.dataAbate = variante(f("DATA_ABATE"));
    datas.diasCongelamento = f("DIAS_CONGELAMENTO").AsFloat();
    datas.sexo = variante(f("SEXO"));
    AplicaDatasProduto(e, datas);

    // Layouts and language.
    e.idLayoutImpressao = f("ID_LAYOUT_EXP").AsFloat();
    if (f("ATIVO_SECUNDARIO").AsInteger() == 1)
        e.idLayoutImpressaoSecundaria = f("ID_LAYOUT_EXP_SECUNDARIO").AsFloat();
    e.idIdioma = variante(f("ID_IDIOMA"));

    // First box number, company numbering and inspection number.
    AplicaNumeracao(e, empresa, f("CODIGO_FABRICA").AsString());

    // Shelf storage of the line's kind of production.
    const bool estocaProducao = (tipoProcesso == QLatin1String("D") || tipoProcesso == QLatin1String("E")) &&
                                par.FieldByName(QStringLiteral("UTILIZA_ESTOCAGEM_PRODUCAO")).AsInteger() == 1;
    const bool estocaMiudos = tipoProcesso == QLatin1String("M") &&
                              par.FieldByName(QStringLiteral("UTILIZA_ESTOCAGEM_MIUDOS")).AsInteger() == 1;
    if (estocaProducao || estocaMiudos) {
        db::Query s;
        s.SQL.Add(QStringLiteral("SELECT /*PRG #8214*/ COUNT(1) PRATELEIRAS,"));
        s.SQL.Add(QStringLiteral("       SUM(CASE WHEN EXISTS (SELECT 1 FROM ORVEK_PCP.ITEM_PRATELEIRA IP"));
        s.SQL.Add(QStringLiteral(
            "                              WHERE IP.ID_PRATELEIRA = P.ID_PRATELEIRA AND IP.ID_LOTE_ENTRADA IS NULL)"));
        s.SQL.Add(QStringLiteral("                THEN 1 ELSE 0 END) LIVRES"));
        s.SQL.Add(QStringLiteral("  FROM ORVEK_PCP.PRATELEIRA P WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
        s.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setAsFloat(sequencialProduto);
        s.Open();
        if (s.FieldByName(QStringLiteral("PRATELEIRAS")).AsInteger() > 0) {
            e.atualizaPrateleira = true;
            e.tipoPrateleira =
                s.FieldByName(QStringLiteral("LIVRES")).AsInteger() > 0 ? QStringLiteral("P") : QStringLiteral("A");
        }
    }

    // Piece traceability follows the slaughter destination of the order.
    if (f("OPERACAO").AsString() == QLatin1String("P") && f("DESATIVAR_CONTROLE_PC_PRODUZ").AsInteger() == 0) {
        db::Query d;
        if (e.idOrdemVenda.isNull()) {
            d.SQL.Add(QStringLiteral("SELECT /*PRG #8214*/ DA.UTILIZA_CONTROLE_PECA FROM ORVEK_PEC.DESTINO_ABATE DA"));
            d.SQL.Add(QStringLiteral(" WHERE DA.MERCADO_INTERNO = 1 AND DA.TIPO_DESTINO = 'D'"));
        } else {
            d.SQL.Add(QStringLiteral("SELECT /*PRG #8214*/ DA.UTILIZA_CONTROLE_PECA FROM ORVEK_VEN.ORDEM_VENDA OV"));
            d.SQL.Add(QStringLiteral("  JOIN ORVEK_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE"));
            d.SQL.Add(QStringLiteral(" WHERE OV.ID_ORDEM_VENDA = :ID_ORDEM_VENDA"));
            d.ParamByName(QStringLiteral("ID_ORDEM_VENDA")).setValue(db::fromVariant(e.idOrdemVenda));
        }
        d.Open();
        e.validaPcPrdRastreabilidade = !d.IsEmpty() && d.Fields(0).AsInteger() == 1;
    }

    // Receipt of origin, when the line requires one.
    AplicaRecepcaoOrigem(e, f("OBRIGA_ORDEM_RECEBIMENTO_OP").AsInteger() == 1);
    return e;
}

} // namespace labels
