#pragma once

// The product entry of the station: what the operator (or a reader) put into
// the product edit, decoded into the product of the box; the GTIN-13 and
// internal-label readings; the checks that refuse a product; the piece count;
// the internal labels read for the box; the destination rules of the order
// item; and the pre-label being processed.
//
// The product of the box (codigoProduto) is what the entry decoded: a GTIN-13
// becomes its product, an internal label the product at its positions 11 to
// 18, a portioned-product label ("F...") the product of its 8 digits. It is
// set when the operator leaves the product edit and emptied as soon as the
// edit's text changes again, so whatever reads it later (the label request,
// the layouts) reads the product the station loaded, never the edit's text.

#include "station/core/consultas_ordens.h"
#include "station/core/regras_entrada.h"

#include "db/query.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace station::core {

class Estacao;

class EntradaProduto : public QObject {
    Q_OBJECT
public:
    explicit EntradaProduto(Estacao &estacao);
    ~EntradaProduto() override;

    // ------------------------------------------------------------ state
    // The product of the box (see above); empty while none is decoded.
    QString codigoProduto;
    // Digits of the current GTIN-13 scan, and the GTIN of the previous accepted scan.
    QString codigoEAN13Lido, codigoEAN13LidoOld;
    // A pending internal-label code (22 digits when complete), and its copy at the last product load.
    QString codigoProtudoEtiquetaInterna, codigoProtudoEtiquetaInternaOLD;
    bool v_lerQRCODE = false;                      // a QR-style read is in progress (between "=" and "&")
    bool v_utilizaQRCODE = false;                  // a QR-style read was used since the edit was entered
    std::vector<TEtiquetaInterna> etiquetaInterna; // the internal labels read for the box
    bool leituraEtiquetaPorcionado = false;        // the product came from a portioned-product label
    TEtiquetaPorcionado etiquetaPorcionado;
    bool vUtilizaPrePesagem = false;           // the product is pre-weighed
    bool vProdutoExigeLeituraEtiqueta = false; // the product requires internal labels
    bool utilizaControlePC = false;            // piece traceability for the item's destination
    bool DataProducaoDataAbate = false;        // the destination dates production by the slaughter date
    QString DadosEntrada;                      // the last barcode packet
    double p_quantidade = 0;                   // the pieces of the box being confirmed
    // The pre-label being processed (vPreEtiquetasID > 0 blocks the product search).
    double vPreEtiquetasID = 0;
    double vPreEtiquetasQtdePecas = 0;
    QString vPreEtiquetasEtiqueta;
    bool vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
    // The internal labels read for the box, as the conference and the label
    // worker see them (in memory, never saved).
    db::Query qEtq;

    // The piece count of the box ("Peças (F3)").
    int pecas() const { return m_pecas; }
    void setPecas(int pecas);

    // A clean box at start-up.
    void Reinicia();

    // ------------------------------------------------------------ the product edit
    // The edit is entered: a new scan begins.
    void Entra();
    // The edit's text changed: nothing is decoded until it is left again.
    void TextoAlterado();
    // A character typed into the edit (or sent by a keyboard-wedge reader):
    // internal-label digits are collected in every mode ("=" and "&" frame a
    // QR-style read); in barcode mode each digit belongs to the GTIN-13 and
    // anything else is dropped. True when the character is dropped.
    bool Caractere(QChar c, bool codigoBarras, bool comModificador);
    bool EtiquetaInternaPendente() const { return codigoProtudoEtiquetaInterna.size() == 22; }
    // Enter with a complete internal label pending: the product it names
    // (aceita), or, when the box already lists labels of another product, that
    // product back after the operator was told (the pending code is dropped).
    struct EtiquetaInternaDigitada {
        QString produto;
        bool aceita = false;
    };
    std::optional<EtiquetaInternaDigitada> LeEtiquetaInternaPendente();
    // The product of a GTIN-13 of the line's company; the scan's codes follow
    // (found or not). editVazio: the edit held nothing before the scan.
    std::optional<QString> LocalizaGtin(const QString &gtin, bool editVazio);
    // The product search is refused while a pre-label is processed (after its message).
    bool PodePesquisarProduto();

    // ------------------------------------------------------------ leaving the edit
    enum class Decodificacao {
        Vazio,              // nothing (or "0") entered
        Produto,            // codigoProduto holds the product
        PorcionadoInvalido, // an "F" label shorter than a portioned-product label
    };
    // The product of the code left in the edit.
    Decodificacao Decodifica(const QString &codigo);
    // A product other than the one whose internal labels were read drops them
    // once the operator agrees; false when he keeps them.
    bool TrocaProdutoComEtiquetasLidas(bool produtoMudou);
    // The GTIN of the previous scan stands when this exit brought none.
    void RetomaGtinAnterior();
    // Whether the product is loaded again (besides a change of product or
    // order item): another GTIN, a complete internal label, a portioned label.
    bool RecarregaPorLeitura() const;
    // The reload begins: the pending internal label is the product's now,
    // and a portioned-product label brings its weights, pieces and date.
    void IniciaRecarga();
    // A product the station cannot label: its message (for the window to show
    // with the scale off) and whether the order combo is emptied.
    struct Recusa {
        QString texto;
        int tamanhoFonte = 15;
        bool limpaOrdem = false;
    };
    // The product needs its EAN registration and must not be blocked.
    std::optional<Recusa> VerificaCadastro();
    // The piece count a loaded product starts with (from the product in its
    // order item, `d`: ordens().detalhes), and whether the operator may change it.
    bool IniciaPecas(const DetalhesProduto &d, bool lotesAbateNoPainel, bool reimpressao);
    // The same on the carcass rail, where an editable count stays as it was
    // (empty) and a line that does not ask for pieces makes it read-only.
    std::optional<bool> IniciaPecasTendal(const DetalhesProduto &d);
    // The destination of the order item decides piece traceability and the
    // production date (only items of operation "P").
    void AplicaDestino(const QString &operacaoItem, const db::Value &idOrdemVenda);

    // ------------------------------------------------------------ internal labels
    // Whether the product requires internal labels, and whether their
    // conference runs now (forced, or a complete code pending).
    bool ExigeConferencia(bool exigeEtiquetaInterna, bool forcar);
    // The labels read so far into qEtq, in their order, for the conference.
    void PreparaConferencia();
    // The conference ended: confirmed, its labels are the box's and their
    // number its pieces; otherwise the box has none.
    void FimConferencia(bool confirmado);
    // The label issued: the next box reads its labels afresh.
    void LimpaEtiquetasInternas();

    // ------------------------------------------------------------ the piece count
    enum class Pecas {
        NoIntervalo,     // within the item's range (or 0)
        ForaDoIntervalo, // out of range, the lot does not validate counts
        Recusadas,       // out of range and refused (after the message): the operator corrects them
        Zeradas,         // refused on a slaughter-lot order: the count is 0, the lots give it
    };
    // The count the operator left, checked against the item's range when the
    // lot validates counts.
    Pecas ConfirmaPecas(int n, const DetalhesProduto &d);

Q_SIGNALS:
    void pecasMudou(int pecas);

private:
    Estacao &m_estacao;
    int m_pecas = 0;
    // A portioned-product label decoded at the exit, applied by the reload.
    std::optional<TEtiquetaPorcionado> m_porcionado;
};

} // namespace station::core
