/*
 * Window-free rules of the station window, each computed from its arguments alone, with no shared
 * state. They map a line type to its label and recorded origin, and a reversal right to the
 * buttons it enables. They also turn a window height into grid rows, compare a print date's day
 * with the server's, and look up a query parameter by name. The largest maps a key, its modifiers
 * and a snapshot of the window's situation to one action.
 */
#include "station/core/regras.h"

#include "db/query.h"

#include <cmath>

namespace station::core {

// The type is looked up in a fixed table, and the first row whose letter equals it wins; only "D"
// records an origin other than its own letter ("P"). An unknown or empty type returns the default
// TipoProducao, whose rotulo is nullptr, so valido() is false.
TipoProducao TipoDeProducao(const QString &v_origem)
{
    struct Linha {
        const char *tipo;
        const char *rotulo;
        const char *origem;
    };
    // QT_TRANSLATE_NOOP only marks the labels for translation, so rotulo keeps the untranslated
    // source text and the caller must translate it under the same context.
    static constexpr Linha kTipos[] = {
        {"D", QT_TRANSLATE_NOOP("station::TF_ImpressaoEtiquetas", "Desossa"), "P"},
        {"E", QT_TRANSLATE_NOOP("station::TF_ImpressaoEtiquetas", "Embutidos"), "E"},
        {"M", QT_TRANSLATE_NOOP("station::TF_ImpressaoEtiquetas", "Miúdos"), "M"},
        {"I", QT_TRANSLATE_NOOP("station::TF_ImpressaoEtiquetas", "Industrializados"), "I"},
        {"T", QT_TRANSLATE_NOOP("station::TF_ImpressaoEtiquetas", "Tendal"), "T"},
    };
    for (const Linha &l : kTipos) {
        if (v_origem == QLatin1String(l.tipo))
            return {l.rotulo, QString::fromLatin1(l.origem)};
    }
    return {};
}

// "T" enables both buttons and "U" only the last-label reversal; any other text, the empty one
// included, enables neither.
BotoesEstorno DireitosEstorno(const QString &tipoPermissaoEstorno)
{
    if (tipoPermissaoEstorno == QLatin1String("T"))
        return {true, true};
    if (tipoPermissaoEstorno == QLatin1String("U"))
        return {false, true};
    return {false, false};
}

int LinhasGradeProdutos(int alturaPixels)
{
    // Integer division truncates: 240 pixels gives 4 - 1 = 3 rows, 99 pixels gives 0 and any
    // height under 50 gives -1.
    return alturaPixels / 50 - 1;
}

bool DataPosteriorAoServidor(db::DateTime data, db::DateTime servidor)
{
    // Flooring drops the time of day: data 10.9 and servidor 10.1 both floor to 10, so the result
    // is false; data 11.0 gives true.
    return std::floor(data) > std::floor(servidor);
}

bool ExisteParametro(db::Query &query, const QString &parametro)
{
    // Both sides are upper-cased, so "Id_Ordem" matches a parameter named "ID_ORDEM"; the first
    // match returns.
    const QString nome = parametro.toUpper();
    for (const db::Param &p : query.Params()) {
        if (p.Name().toUpper() == nome)
            return true;
    }
    return false;
}

AcaoTecla AcaoDaTecla(int tecla, Qt::KeyboardModifiers modificadores, const SituacaoTeclas &s)
{
    using Foco = SituacaoTeclas::Foco;
    // The keypad flag is dropped so that keypad keys match the same rows as the main keys.
    const Qt::KeyboardModifiers mods = modificadores & ~Qt::KeypadModifier;
    const bool soAlt = mods == Qt::AltModifier;
    // Alt together with Ctrl or Shift is neither soAlt nor semAlt, so such keys reach the check
    // below and return Nenhuma.
    const bool semAlt = !(mods & Qt::AltModifier);
    const bool campoLote = s.foco != Foco::Outro;

    if (soAlt) {
        switch (tecla) {
        case Qt::Key_F6:
            // A disabled button yields Nenhuma rather than falling through to the rows without
            // Alt.
            return s.taraHabilitado ? AcaoTecla::Tara : AcaoTecla::Nenhuma;
        case Qt::Key_F11:
            return s.estornaUltimaHabilitado ? AcaoTecla::EstornaUltima : AcaoTecla::Nenhuma;
        case Qt::Key_F9:
            return AcaoTecla::Lote;
        default:
            return AcaoTecla::Nenhuma;
        }
    }
    if (!semAlt)
        return AcaoTecla::Nenhuma;

    switch (tecla) {
    case Qt::Key_Escape:
        // Esc exits only without modifiers; Ctrl+Esc or Shift+Esc pass on to the control.
        return mods == Qt::NoModifier ? AcaoTecla::Sair : AcaoTecla::Nenhuma;
    case Qt::Key_F1:
        return AcaoTecla::Producao;
    case Qt::Key_F2:
        return AcaoTecla::Produto;
    case Qt::Key_F4:
        return s.pnlPalletVisivel && s.bPalletVisivel ? AcaoTecla::EncerraPallet : AcaoTecla::Nenhuma;
    case Qt::Key_F5:
        // F5 confirms the lot while that button can take the focus, and otherwise triggers the
        // general confirmation.
        return s.confirmaLotePodeFoco ? AcaoTecla::ConfirmaLote : AcaoTecla::Confirma;
    case Qt::Key_F6:
        return s.pnlPalletVisivel && s.bReabrirPalletVisivel ? AcaoTecla::ReabrePallet : AcaoTecla::Nenhuma;
    case Qt::Key_F7:
        return s.pnlEtiquetaVisivel ? AcaoTecla::FocoEtiquetaOP : AcaoTecla::Nenhuma;
    case Qt::Key_F10:
        return AcaoTecla::SegundaVia;
    case Qt::Key_F11:
        return AcaoTecla::Estorno;
    case Qt::Key_F8:
        return AcaoTecla::UltimaEtiqueta;
    case Qt::Key_F3:
        return s.pnlLoteAbateVisivel ? AcaoTecla::LotesAbate : AcaoTecla::EtiquetasInternas;
    case Qt::Key_F9:
        return AcaoTecla::PreEtiqueta;
    case Qt::Key_F12:
        // F12 is ignored while the focus is in either lot field, even with the stop panel shown.
        return !campoLote && s.pnlPararVisivel ? AcaoTecla::Parar : AcaoTecla::Nenhuma;
    case Qt::Key_Left:
        // Left and Right only move between the lot number and the piece count; in any other
        // control they pass on.
        return s.foco == Foco::QuantidadePecas ? AcaoTecla::FocoNumeroLote : AcaoTecla::Nenhuma;
    case Qt::Key_Right:
        return s.foco == Foco::NumeroLote ? AcaoTecla::FocoQuantidadePecas : AcaoTecla::Nenhuma;
    case Qt::Key_Up:
        return campoLote ? AcaoTecla::LoteAnterior : AcaoTecla::Nenhuma;
    case Qt::Key_Down:
        return campoLote ? AcaoTecla::LoteSeguinte : AcaoTecla::Nenhuma;
    default:
        return AcaoTecla::Nenhuma;
    }
}

} // namespace station::core
