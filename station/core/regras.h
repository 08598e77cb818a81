#pragma once

// The station's rules that need no window: the kinds of production, the
// reversal rights, the key map, the print-date limit, the product grid's
// rows. The window (impressao_etiquetas.h) asks these and applies the answers
// to its controls, so each rule is tested as a table without a window.

#include "db/value.h"

#include <QString>
#include <Qt>

namespace db {
class Query;
}

namespace station::core {

// The kind of production of a line type (the login's v_origem): the text of
// the origin label and the origin the station records.
struct TipoProducao {
    const char *rotulo = nullptr; // Portuguese source text of Label15 ("Desossa"); nullptr: none
    QString origem;               // "P", "E", "M", "I", "T"
    bool valido() const { return rotulo != nullptr; }
};
TipoProducao TipoDeProducao(const QString &v_origem);

// Which reversal buttons a user's reversal right enables ("T", "U", other).
struct BotoesEstorno {
    bool estorno = false;        // B_Estorno, F11
    bool ultimaEtiqueta = false; // b_EstornaUltimaEtiqueta, Alt+F11
    friend bool operator==(const BotoesEstorno &, const BotoesEstorno &) = default;
};
BotoesEstorno DireitosEstorno(const QString &tipoPermissaoEstorno);

// Rows the product grid shows at a height (rows of 50 pixels, one kept free).
int LinhasGradeProdutos(int alturaPixels);

// Whether a print date falls on a later day than the server's (days are
// compared after truncation, so any time of today is allowed).
bool DataPosteriorAoServidor(db::DateTime data, db::DateTime servidor);

// Whether a query has a parameter of that name (names compared in upper case).
bool ExisteParametro(db::Query &query, const QString &parametro);

// The key map of the station window.
enum class AcaoTecla {
    Nenhuma,
    Producao,            // F1: B_ProducaoClick
    Produto,             // F2: btnProdutoClick (the key is consumed)
    EncerraPallet,       // F4: b_palletClick
    ConfirmaLote,        // F5: b_confirmaLoteClick
    Confirma,            // F5: BitBtn31Click
    Tara,                // Alt+F6: B_TaraClick
    EstornaUltima,       // Alt+F11: b_EstornaUltimaEtiquetaClick
    ReabrePallet,        // F6: b_reabrirpalletClick
    FocoEtiquetaOP,      // F7: focus edtEtiqueta
    SegundaVia,          // F10: B_SegundaViaClick
    Estorno,             // F11: B_EstornoClick
    UltimaEtiqueta,      // F8: B_UltimaEtiquetaClick
    LotesAbate,          // F3 with the slaughter-lot panel: prepare the lots, toggle the focus
    EtiquetasInternas,   // F3 without it: internal labels, else the piece count
    Lote,                // Alt+F9: B_LoteClick
    PreEtiqueta,         // F9: btnLerPreEtiquetaClick
    Parar,               // F12: b_pararClick
    FocoNumeroLote,      // Left in the piece field
    FocoQuantidadePecas, // Right in the lot field
    LoteAnterior,        // Up in a lot field
    LoteSeguinte,        // Down in a lot field
    Sair,                // Esc: the menu item "&Sair"
};

// What the key map looks at in the window when a key arrives.
struct SituacaoTeclas {
    enum class Foco {
        Outro,
        NumeroLote,
        QuantidadePecas
    };
    Foco foco = Foco::Outro;
    bool pnlPalletVisivel = false;
    bool bPalletVisivel = false;
    bool bReabrirPalletVisivel = false;
    bool confirmaLotePodeFoco = false;    // b_confirmaLote can take the focus
    bool taraHabilitado = false;          // B_Tara
    bool estornaUltimaHabilitado = false; // b_EstornaUltimaEtiqueta
    bool pnlEtiquetaVisivel = false;
    bool pnlLoteAbateVisivel = false;
    bool pnlPararVisivel = false;
};

// The first row of the key map that matches the key, its modifiers and the
// situation. "Alt+" rows need exactly Alt; the other rows match a key pressed
// without Alt. Nenhuma: the key passes on to the focused control.
AcaoTecla AcaoDaTecla(int tecla, Qt::KeyboardModifiers modificadores, const SituacaoTeclas &s);

} // namespace station::core
