// The station's rules that need no window: the key map, the reversal rights,
// the kinds of production, the print-date limit and the product grid.

#include "station/core/regras.h"

#include "db/engine/engine.h"
#include "db/query.h"

#include <gtest/gtest.h>

namespace {

using namespace station;
using Foco = core::SituacaoTeclas::Foco;

// Each case builds a SituacaoTeclas with `com`, which starts from the default state and lets a
// lambda set only the flags that case needs, so every other flag keeps its default; AcaoDaTecla
// must then give the expected action.
TEST(Regras, KeyMap)
{
    // Each case: the key, its modifiers, what the window shows, the action.
    const auto com = [](auto ajuste) {
        core::SituacaoTeclas s;
        ajuste(s);
        return s;
    };
    // The default state, with no panel shown and nothing enabled, shows which keys act whatever
    // the window shows: F1, F2, F5, F8, F9, F10, F11, plain F3 and Escape.
    const core::SituacaoTeclas nada;
    // The pallet panel, its button and the reopen button are all visible; soPallet below shows
    // only the panel, and F4 on it gives no action, so F4 needs the button as well as the panel.
    const core::SituacaoTeclas pallet =
        com([](core::SituacaoTeclas &s) { s.pnlPalletVisivel = s.bPalletVisivel = s.bReabrirPalletVisivel = true; });
    const core::SituacaoTeclas lotes =
        com([](core::SituacaoTeclas &s) { s.pnlLoteAbateVisivel = s.confirmaLotePodeFoco = true; });
    // The cursor is in the lot number field with the stop panel showing, so F12 yielding no action
    // proves the lot field blocks Parar even when the panel would allow it.
    const core::SituacaoTeclas noLote = com([](core::SituacaoTeclas &s) {
        s.pnlLoteAbateVisivel = s.pnlPararVisivel = true;
        s.foco = Foco::NumeroLote;
    });
    const core::SituacaoTeclas nasPecas = com([](core::SituacaoTeclas &s) {
        s.pnlLoteAbateVisivel = true;
        s.foco = Foco::QuantidadePecas;
    });
    // Tare, reversal of the last box, label panel and stop panel are on, but the pallet panel is
    // off, so plain F6 here has nothing to reopen.
    const core::SituacaoTeclas tudo = com([](core::SituacaoTeclas &s) {
        s.taraHabilitado = s.estornaUltimaHabilitado = s.pnlEtiquetaVisivel = s.pnlPararVisivel = true;
    });
    const core::SituacaoTeclas soPallet = com([](core::SituacaoTeclas &s) { s.pnlPalletVisivel = true; });

    struct Caso {
        int tecla;
        Qt::KeyboardModifiers mods;
        core::SituacaoTeclas s;
        core::AcaoTecla acao;
    };
    const auto Alt = Qt::AltModifier;
    const auto Nada = Qt::NoModifier;
    // Modifiers are compared exactly: Alt+F6 with B_Tara disabled does not fall back to
    // ReabrePallet, and Alt+Ctrl+F11 is no action even though Alt+F11 reverses the last box.
    const Caso casos[] = {
        {Qt::Key_F1, Nada, nada, core::AcaoTecla::Producao},
        {Qt::Key_F1, Qt::ShiftModifier, nada, core::AcaoTecla::Producao},
        {Qt::Key_F2, Nada, nada, core::AcaoTecla::Produto},
        {Qt::Key_F4, Nada, pallet, core::AcaoTecla::EncerraPallet},
        {Qt::Key_F4, Nada, soPallet, core::AcaoTecla::Nenhuma}, // b_pallet hidden
        {Qt::Key_F4, Nada, nada, core::AcaoTecla::Nenhuma},
        {Qt::Key_F5, Nada, lotes, core::AcaoTecla::ConfirmaLote},
        {Qt::Key_F5, Nada, nada, core::AcaoTecla::Confirma},
        {Qt::Key_F6, Alt, tudo, core::AcaoTecla::Tara},
        {Qt::Key_F6, Alt, pallet, core::AcaoTecla::Nenhuma}, // B_Tara disabled: not the pallet either
        {Qt::Key_F6, Nada, pallet, core::AcaoTecla::ReabrePallet},
        {Qt::Key_F6, Nada, tudo, core::AcaoTecla::Nenhuma}, // no pallet panel
        {Qt::Key_F11, Alt, tudo, core::AcaoTecla::EstornaUltima},
        {Qt::Key_F11, Alt, nada, core::AcaoTecla::Nenhuma},
        {Qt::Key_F11, Nada, nada, core::AcaoTecla::Estorno},
        {Qt::Key_F11, Alt | Qt::ControlModifier, tudo, core::AcaoTecla::Nenhuma}, // exactly Alt
        {Qt::Key_F7, Nada, tudo, core::AcaoTecla::FocoEtiquetaOP},
        {Qt::Key_F7, Nada, nada, core::AcaoTecla::Nenhuma},
        {Qt::Key_F8, Nada, nada, core::AcaoTecla::UltimaEtiqueta},
        {Qt::Key_F10, Nada, nada, core::AcaoTecla::SegundaVia},
        {Qt::Key_F3, Nada, lotes, core::AcaoTecla::LotesAbate},
        {Qt::Key_F3, Nada, nada, core::AcaoTecla::EtiquetasInternas},
        {Qt::Key_F3, Alt, nada, core::AcaoTecla::Nenhuma}, // Alt+F3: the menu's "Replicar", no action
        {Qt::Key_F9, Alt, nada, core::AcaoTecla::Lote},
        {Qt::Key_F9, Nada, nada, core::AcaoTecla::PreEtiqueta},
        {Qt::Key_F12, Nada, tudo, core::AcaoTecla::Parar},
        {Qt::Key_F12, Nada, noLote, core::AcaoTecla::Nenhuma}, // typing a lot never stops the line
        {Qt::Key_F12, Nada, nada, core::AcaoTecla::Nenhuma},
        {Qt::Key_Left, Nada, nasPecas, core::AcaoTecla::FocoNumeroLote},
        {Qt::Key_Left, Nada, noLote, core::AcaoTecla::Nenhuma},
        {Qt::Key_Right, Nada, noLote, core::AcaoTecla::FocoQuantidadePecas},
        {Qt::Key_Right, Nada, nada, core::AcaoTecla::Nenhuma},
        {Qt::Key_Up, Nada, noLote, core::AcaoTecla::LoteAnterior},
        {Qt::Key_Down, Nada, nasPecas, core::AcaoTecla::LoteSeguinte},
        {Qt::Key_Down, Nada, lotes, core::AcaoTecla::Nenhuma}, // focus elsewhere: the control's own key
        {Qt::Key_Escape, Nada, nada, core::AcaoTecla::Sair},
        {Qt::Key_A, Nada, tudo, core::AcaoTecla::Nenhuma},
    };
    for (const Caso &c : casos) {
        // std::hex stays set on the message stream, so both the key code and the modifier flags
        // are printed in hex.
        SCOPED_TRACE(testing::Message() << "key " << std::hex << c.tecla << " mods " << c.mods.toInt());
        EXPECT_EQ(core::AcaoDaTecla(c.tecla, c.mods, c.s), c.acao);
    }
}

// Only "T" grants both buttons and "U" only the second; any other text, including the empty string
// and a lowercase "t", grants neither.
TEST(Regras, ReversalRights)
{
    const std::pair<const char *, core::BotoesEstorno> casos[] = {
        {"T", {true, true}}, {"U", {false, true}}, {"X", {false, false}}, {"", {false, false}}, {"t", {false, false}},
    };
    for (const auto &[tipo, botoes] : casos)
        EXPECT_EQ(core::DireitosEstorno(QString::fromLatin1(tipo)), botoes) << tipo;
}

// Each valid code maps to a label and an origin; the origin is not always the code itself, as "D"
// yields origin "P", while "P" and the empty string are not valid kinds.
TEST(Regras, KindsOfProduction)
{
    struct Caso {
        const char *tipo;
        const char *rotulo;
        const char *origem;
    };
    const Caso casos[] = {{"D", "Desossa", "P"},
                          {"E", "Embutidos", "E"},
                          {"M", "Miúdos", "M"},
                          {"I", "Industrializados", "I"},
                          {"T", "Tendal", "T"}};
    for (const Caso &c : casos) {
        const core::TipoProducao t = core::TipoDeProducao(QString::fromLatin1(c.tipo));
        ASSERT_TRUE(t.valido()) << c.tipo;
        EXPECT_STREQ(t.rotulo, c.rotulo);
        EXPECT_EQ(t.origem, QString::fromLatin1(c.origem));
    }
    EXPECT_FALSE(core::TipoDeProducao(QStringLiteral("P")).valido());
    EXPECT_FALSE(core::TipoDeProducao(QString()).valido());
}

TEST(Regras, PrintDateMayNotPassTheServersDay)
{
    // The server clock is 10:30 on the 15th; a print date anywhere on that day or earlier is
    // allowed, and only a date from the 16th on counts as later.
    const double hoje = engine::encodeDateTime(2024, 3, 15, 10, 30);
    EXPECT_FALSE(core::DataPosteriorAoServidor(engine::encodeDateTime(2024, 3, 15), hoje));
    EXPECT_FALSE(core::DataPosteriorAoServidor(engine::encodeDateTime(2024, 3, 15, 23, 59), hoje))
        << "any time of today";
    EXPECT_FALSE(core::DataPosteriorAoServidor(engine::encodeDateTime(2024, 3, 1), hoje));
    EXPECT_TRUE(core::DataPosteriorAoServidor(engine::encodeDateTime(2024, 3, 16), hoje));
}

TEST(Regras, ProductGridRowsAndParameters)
{
    // The row count steps from 7 to 8 between 449 and 450, so both sides of that boundary are
    // pinned.
    EXPECT_EQ(core::LinhasGradeProdutos(400), 7);
    EXPECT_EQ(core::LinhasGradeProdutos(449), 7);
    EXPECT_EQ(core::LinhasGradeProdutos(450), 8);

    // The query names :Codigo_Empresa and :id; parameter names match regardless of case, and a
    // name absent from the SQL is false.
    db::Query q;
    q.SQL.Add(QStringLiteral("SELECT 1 FROM DUAL WHERE :Codigo_Empresa = :id"));
    EXPECT_TRUE(core::ExisteParametro(q, QStringLiteral("CODIGO_EMPRESA")));
    EXPECT_TRUE(core::ExisteParametro(q, QStringLiteral("Id")));
    EXPECT_FALSE(core::ExisteParametro(q, QStringLiteral("ORIGEM")));
}

} // namespace
