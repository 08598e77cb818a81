/*
 * Turns what reaches the product edit into the box's product, and keeps the per-box entry state
 * that the label request reads later. Characters arrive one at a time through Caractere, which
 * builds the GTIN-13 digits and a 22-digit internal-label code. Leaving the edit runs Decodifica,
 * and the reload steps are RecarregaPorLeitura, IniciaRecarga, VerificaCadastro, IniciaPecas and
 * AplicaDestino. Internal labels move from the etiquetaInterna vector into the in-memory qEtq
 * dataset for the conference, and back when it is confirmed. Every piece-count change goes through
 * setPecas, which signals only real changes.
 */
#include "station/core/entrada.h"

#include "station/core/consultas_produtos.h"
#include "station/core/estacao.h"
#include "station/core/lotes.h"
#include "station/core/texto.h"

namespace station::core {

// qEtq's three columns are defined only here; later resets just Close it and call CreateDataSet
// again.
EntradaProduto::EntradaProduto(Estacao &estacao) : m_estacao(estacao)
{
    // The internal labels read for the box: never saved.
    qEtq.AddField(QStringLiteral("CODBAR_ETIQUETA"), db::Type::Text);
    qEtq.AddField(QStringLiteral("ID"), db::Type::Float);
    qEtq.AddField(QStringLiteral("CODIGO_PRODUTO"), db::Type::Float);
    qEtq.CreateDataSet();
}

EntradaProduto::~EntradaProduto() = default;

void EntradaProduto::setPecas(int pecas)
{
    // Equal values return early, so calling setPecas(1) twice emits pecasMudou only once.
    if (m_pecas == pecas)
        return;
    m_pecas = pecas;
    Q_EMIT pecasMudou(pecas);
}

// Pre-label fields, internal labels and the decoded product are left untouched here.
void EntradaProduto::Reinicia()
{
    vUtilizaPrePesagem = false;
    codigoEAN13Lido.clear();
    codigoEAN13LidoOld.clear();
    utilizaControlePC = false;
    DataProducaoDataAbate = false;
    leituraEtiquetaPorcionado = false;
}

// ---------------------------------------------------------------- the product edit

void EntradaProduto::Entra()
{
    // Only the scan digits and the QR flag are reset; the previous accepted GTIN stays, for
    // RetomaGtinAnterior to use.
    codigoEAN13Lido.clear();
    v_utilizaQRCODE = false;
}

void EntradaProduto::TextoAlterado()
{
    codigoProduto.clear();
}

bool EntradaProduto::Caractere(QChar c, bool codigoBarras, bool comModificador)
{
    // "=" opens a QR-style read only while no internal-label digits are pending. Digits are
    // collected while a QR read is open, or when none has been used since entering the edit, so
    // digits typed after "&" are ignored.
    if (c == QLatin1Char('=') && codigoProtudoEtiquetaInterna.trimmed().isEmpty()) {
        v_lerQRCODE = true;
        v_utilizaQRCODE = true;
    } else if (c == QLatin1Char('&')) {
        v_lerQRCODE = false;
    } else if (c.isDigit() && (v_lerQRCODE || !v_utilizaQRCODE)) {
        // Trimming before appending keeps any padding out, so the code can reach exactly 22
        // digits.
        codigoProtudoEtiquetaInterna = codigoProtudoEtiquetaInterna.trimmed() + c;
    }
    // Outside barcode mode nothing is dropped and the GTIN digits are left as they are.
    if (!codigoBarras)
        return false;
    // Non-digits and keys pressed with a modifier are dropped; for example, "5" with a modifier is
    // not appended.
    if (!c.isDigit() || comModificador)
        return true;
    codigoEAN13Lido += c;
    return false;
}

std::optional<EntradaProduto::EtiquetaInternaDigitada> EntradaProduto::LeEtiquetaInternaPendente()
{
    if (!EtiquetaInternaPendente())
        return std::nullopt;
    // A code that names no product maps to 0, which fails the comparison whenever labels are
    // already listed.
    const qint64 numero = ProdutoDaEtiquetaInterna(codigoProtudoEtiquetaInterna).value_or(0);
    // The first listed label stands for the box's product, and the comparison is done in double to
    // match CODIGO_PRODUTO.
    if (!etiquetaInterna.empty() && double(numero) != etiquetaInterna.front().CODIGO_PRODUTO) {
        m_estacao.operador().MensagemPadrao(trEstacao("Etiqueta pertence ao produto (") + QString::number(numero) +
                                                trEstacao("), diferente do produto da produção!"),
                                            20, false);
        codigoProtudoEtiquetaInterna.clear();
        // Returns the box's existing product with aceita false. The pending code was cleared just
        // before, so the 22-digit test no longer fires.
        return EtiquetaInternaDigitada{QString::number(qint64(etiquetaInterna.front().CODIGO_PRODUTO)), false};
    }
    return EtiquetaInternaDigitada{QString::number(numero), true};
}

std::optional<QString> EntradaProduto::LocalizaGtin(const QString &gtin, bool editVazio)
{
    const std::optional<QString> produto = consultas::ProdutoDoGtin(m_estacao.contexto().linha.CODIGO_EMPRESA, gtin);
    // The previous GTIN is forgotten when the lookup fails, when the edit was empty, or when a
    // different GTIN was read. It survives only a repeat of the same found code into a non-empty
    // edit.
    if (!produto || editVazio || codigoEAN13LidoOld != gtin)
        codigoEAN13LidoOld.clear();
    if (produto)
        codigoEAN13Lido = gtin;
    return produto;
}

bool EntradaProduto::PodePesquisarProduto()
{
    // An ID of zero or below means no pre-label is being processed.
    if (vPreEtiquetasID <= 0)
        return true;
    m_estacao.operador().MensagemPadrao(trEstacao("Produto informado pelo processo de Pré-Etiqueta"), 15, false);
    return false;
}

// ---------------------------------------------------------------- leaving the edit

EntradaProduto::Decodificacao EntradaProduto::Decodifica(const QString &codigo)
{
    // The previous decode is discarded first, so an empty or failed decode leaves no product and
    // no portioned label behind.
    m_porcionado.reset();
    codigoProduto.clear();
    if (codigo.isEmpty() || codigo == QLatin1String("0"))
        return Decodificacao::Vazio;
    // A portioned-product label names its product: the order, the details and
    // the label are that product's, not the label's text.
    if (codigo.startsWith(QLatin1Char('F'))) {
        // When the label fails to decode, the result is PorcionadoInvalido and codigoProduto stays
        // empty.
        m_porcionado = DecodificaEtiquetaPorcionado(codigo);
        if (!m_porcionado)
            return Decodificacao::PorcionadoInvalido;
        codigoProduto = QString::number(m_porcionado->codigoProduto);
        return Decodificacao::Produto;
    }
    // Any other text is taken unchanged as the product code.
    codigoProduto = codigo;
    return Decodificacao::Produto;
}

bool EntradaProduto::TrocaProdutoComEtiquetasLidas(bool produtoMudou)
{
    // Nothing is lost unless the product changed, no new internal label is pending, and qEtq holds
    // labels already read.
    if (!produtoMudou || EtiquetaInternaPendente() || !qEtq.Active() || qEtq.IsEmpty())
        return true;
    if (!m_estacao.operador().Pergunta(trEstacao("Essa operação cancela todas as etiqueta lidas, deseja continuar?"),
                                       13))
        return false;
    // Dropping the labels clears the count and the vector, and recreates qEtq empty.
    setPecas(0);
    etiquetaInterna.clear();
    qEtq.Close();
    qEtq.CreateDataSet();
    return true;
}

void EntradaProduto::RetomaGtinAnterior()
{
    // A GTIN produced by this exit is kept as it is.
    if (codigoEAN13Lido.isEmpty())
        codigoEAN13Lido = codigoEAN13LidoOld;
}

bool EntradaProduto::RecarregaPorLeitura() const
{
    // For example, rescanning the same GTIN with no label pending and no portioned label gives
    // false.
    return codigoEAN13Lido != codigoEAN13LidoOld || EtiquetaInternaPendente() || m_porcionado.has_value();
}

void EntradaProduto::IniciaRecarga()
{
    // Records the pending internal label as the loaded one and resets the lot pieces' previous
    // count to 0.
    codigoProtudoEtiquetaInternaOLD = codigoProtudoEtiquetaInterna;
    m_estacao.lotes().qtdePecaLoteOld = 0;
    // The portioned label is copied to etiquetaPorcionado, where IniciaPecas later takes its piece
    // count.
    leituraEtiquetaPorcionado = m_porcionado.has_value();
    if (m_porcionado)
        etiquetaPorcionado = *m_porcionado;
}

std::optional<EntradaProduto::Recusa> EntradaProduto::VerificaCadastro()
{
    // A product without an EAN is refused and the order combo is emptied. The pre-weighing flag is
    // taken only from a found EAN record.
    const auto ean = consultas::ProdutoComEan(codigoProduto);
    if (!ean)
        return Recusa{trEstacao("É necessário configurar o código EAN no Cadastro de Produto!"), 15, true};
    vUtilizaPrePesagem = ean->UTILIZA_PRE_PESAGEM;
    // The material's latest blocking entry decides.
    if (consultas::ProdutoBloqueado(codigoProduto))
        return Recusa{trEstacao("O Produto informado está bloqueado. Verifique!"), 15, false};
    return std::nullopt;
}

bool EntradaProduto::IniciaPecas(const DetalhesProduto &d, bool lotesAbateNoPainel, bool reimpressao)
{
    const double minimo = d.QTD_MINIMA_PECAS;
    const double maximo = d.QTD_MAXIMA_PECAS;
    // The first matching case wins: internal labels, then a portioned label, then lots on the
    // panel, then a line that does not ask for pieces. Only the final branch leaves the count
    // editable.
    if (d.EXIGE_ETIQUETA_INTERNA == 1) {
        setPecas(1);
        return false;
    }
    if (leituraEtiquetaPorcionado) {
        setPecas(etiquetaPorcionado.quantidadePeca);
        return false;
    }
    if (d.LOTE_ABATE_ETIQUETA == 1 && lotesAbateNoPainel) {
        // The slaughter-lot list supplies the pieces.
        setPecas(0);
        return false;
    }
    if (m_estacao.contexto().linha.INFORMAR_QTDE_PECAS == 0) {
        setPecas(1);
        return false;
    }
    // A fixed range sets the count, so minimum 6 and maximum 6 gives 6. A range of 4 to 6, or a
    // reprint, takes QUANTIDADE_EMBALAGEM instead.
    if (!reimpressao && minimo > 0 && maximo > 0 && minimo == maximo)
        setPecas(int(maximo));
    else
        setPecas(d.QUANTIDADE_EMBALAGEM);
    return true;
}

std::optional<bool> EntradaProduto::IniciaPecasTendal(const DetalhesProduto &d)
{
    // Returns nullopt when the line asks for pieces, and false with a count of one otherwise.
    if (m_estacao.contexto().linha.INFORMAR_QTDE_PECAS != 0) {
        setPecas(d.EXIGE_ETIQUETA_INTERNA == 1 ? 1 : d.QUANTIDADE_EMBALAGEM);
        return std::nullopt;
    }
    setPecas(1);
    return false;
}

void EntradaProduto::AplicaDestino(const QString &operacaoItem, const db::Value &idOrdemVenda)
{
    // Both flags are reset first, so an item that is not "P" or a failed lookup leaves neither
    // rule on.
    utilizaControlePC = false;
    DataProducaoDataAbate = false;
    if (operacaoItem != QLatin1String("P"))
        return;
    try {
        if (const auto destino = consultas::DestinoDoItem(idOrdemVenda)) {
            // The line's DESATIVAR_CONTROLE_PC_PRODUZ switch overrides the destination's piece
            // control.
            utilizaControlePC =
                destino->UTILIZA_CONTROLE_PECA && m_estacao.contexto().linha.DESATIVAR_CONTROLE_PC_PRODUZ == 0;
            DataProducaoDataAbate = destino->DATA_PRODUCAO_DATA_ABATE;
        }
    } catch (const db::Error &) {
        // Without its destination the box is labelled without either rule.
        utilizaControlePC = false;
        DataProducaoDataAbate = false;
    }
}

// ---------------------------------------------------------------- internal labels

bool EntradaProduto::ExigeConferencia(bool exigeEtiquetaInterna, bool forcar)
{
    // The requirement is stored even when the conference does not run now.
    vProdutoExigeLeituraEtiqueta = exigeEtiquetaInterna;
    return vProdutoExigeLeituraEtiqueta && (forcar || EtiquetaInternaPendente());
}

void EntradaProduto::PreparaConferencia()
{
    // qEtq is rebuilt from etiquetaInterna each time, so rows left in it by a cancelled conference
    // disappear.
    qEtq.Close();
    qEtq.CreateDataSet();
    for (const TEtiquetaInterna &e : etiquetaInterna) {
        qEtq.Append();
        qEtq.FieldByName(QStringLiteral("CODBAR_ETIQUETA")).setAsString(e.CODIGO_BARRA);
        qEtq.FieldByName(QStringLiteral("CODIGO_PRODUTO")).setAsFloat(e.CODIGO_PRODUTO);
        qEtq.FieldByName(QStringLiteral("ID")).setAsFloat(e.ID);
        qEtq.Post();
    }
}

void EntradaProduto::FimConferencia(bool confirmado)
{
    etiquetaInterna.clear();
    if (confirmado) {
        // The count becomes the number of rows, so three labels give 3 pieces. When cancelled, the
        // count is left alone but etiquetaInterna ends empty.
        setPecas(qEtq.RecordCount());
        for (qEtq.First(); !qEtq.Eof(); qEtq.Next())
            etiquetaInterna.push_back({qEtq.FieldByName(QStringLiteral("ID")).AsFloat(),
                                       qEtq.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsFloat(),
                                       qEtq.FieldByName(QStringLiteral("CODBAR_ETIQUETA")).AsString()});
    }
    // The pending code is cleared either way, so the same 22 digits do not start another
    // conference.
    codigoProtudoEtiquetaInterna.clear();
}

void EntradaProduto::LimpaEtiquetasInternas()
{
    etiquetaInterna.clear();
    codigoProtudoEtiquetaInterna.clear();
    codigoProtudoEtiquetaInternaOLD.clear();
}

// ---------------------------------------------------------------- the piece count

EntradaProduto::Pecas EntradaProduto::ConfirmaPecas(int n, const DetalhesProduto &d)
{
    const double minimo = d.QTD_MINIMA_PECAS;
    const double maximo = d.QTD_MAXIMA_PECAS;
    // A count in range returns at once. An out-of-range count is refused only when the lot's
    // valida_qtde_peca is 1.
    if (PecasAceitas(n, minimo, maximo))
        return Pecas::NoIntervalo;
    if (m_estacao.lotes().valida_qtde_peca != 1)
        return Pecas::ForaDoIntervalo;
    m_estacao.operador().MensagemDetalhe(
        trEstacao("A quantidade de peças informada está fora do intervalo configurado em Programação de "
                  "Produção - Detalhes Programação de Produção - Aba - Produtos a Produzir (") +
            QString::number(minimo) + trEstacao(" a ") + QString::number(maximo) + trEstacao(") !"),
        13);
    // After the message, an order without slaughter lots leaves the count for the operator to
    // correct; with lots, the count drops to 0.
    if (d.LOTE_ABATE_ETIQUETA == 0)
        return Pecas::Recusadas;
    setPecas(0);
    return Pecas::Zeradas;
}

} // namespace station::core
