// The station's rules that need no window: the key map, the reversal rights,
// the kinds of production, the print-date limit and the product grid.

#include "station/regras.h"

#include "db/engine/engine.h"
#include "db/query.h"

#include <gtest/gtest.h>

namespace {

using namespace station;
using Foco = SituacaoTeclas::Foco;

TEST(Regras, KeyMap)
{
    // Each case: the key, its modifiers, what the window shows, the action.
    const auto com = [](auto ajuste) {
        SituacaoTeclas s;
        ajuste(s);
        return s;
    };
    const SituacaoTeclas nada;
    const SituacaoTeclas pallet =
        com([](SituacaoTeclas &s) { s.pnlPalletVisivel = s.bPalletVisivel = s.bReabrirPalletVisivel = true; });
    const SituacaoTeclas lotes = com([](SituacaoTeclas &s) { s.pnlLoteAbateVisivel = s.confirmaLotePodeFoco = true; });
    const SituacaoTeclas noLote = com([](SituacaoTeclas &s) {
        s.pnlLoteAbateVisivel = s.pnlPararVisivel = true;
        s.foco = Foco::NumeroLote;
    });
    const SituacaoTeclas nasPecas = com([](SituacaoTeclas &s) {
        s.pnlLoteAbateVisivel = true;
        s.foco = Foco::QuantidadePecas;
    });
    const SituacaoTeclas tudo = com([](SituacaoTeclas &s) {
        s.taraHabilitado = s.estornaUltimaHabilitado = s.pnlEtiquetaVisivel = s.pnlPararVisivel = true;
    });
    const SituacaoTeclas soPallet = com([](SituacaoTeclas &s) { s.pnlPalletVisivel = true; });

    struct Caso {
        int tecla;
        Qt::KeyboardModifiers mods;
        SituacaoTeclas s;
        AcaoTecla acao;
    };
    const auto Alt = Qt::AltModifier;
    const auto Nada = Qt::NoModifier;
    const Caso casos[] = {
        {Qt::Key_F1, Nada, nada, AcaoTecla::Producao},
        {Qt::Key_F1, Qt::ShiftModifier, nada, AcaoTecla::Producao},
        {Qt::Key_F2, Nada, nada, AcaoTecla::Produto},
        {Qt::Key_F4, Nada, pallet, AcaoTecla::EncerraPallet},
        {Qt::Key_F4, Nada, soPallet, AcaoTecla::Nenhuma}, // b_pallet hidden
        {Qt::Key_F4, Nada, nada, AcaoTecla::Nenhuma},
        {Qt::Key_F5, Nada, lotes, AcaoTecla::ConfirmaLote},
        {Qt::Key_F5, Nada, nada, AcaoTecla::Confirma},
        {Qt::Key_F6, Alt, tudo, AcaoTecla::Tara},
        {Qt::Key_F6, Alt, pallet, AcaoTecla::Nenhuma}, // B_Tara disabled: not the pallet either
        {Qt::Key_F6, Nada, pallet, AcaoTecla::ReabrePallet},
        {Qt::Key_F6, Nada, tudo, AcaoTecla::Nenhuma}, // no pallet panel
        {Qt::Key_F11, Alt, tudo, AcaoTecla::EstornaUltima},
        {Qt::Key_F11, Alt, nada, AcaoTecla::Nenhuma},
        {Qt::Key_F11, Nada, nada, AcaoTecla::Estorno},
        {Qt::Key_F11, Alt | Qt::ControlModifier, tudo, AcaoTecla::Nenhuma}, // exactly Alt
        {Qt::Key_F7, Nada, tudo, AcaoTecla::FocoEtiquetaOP},
        {Qt::Key_F7, Nada, nada, AcaoTecla::Nenhuma},
        {Qt::Key_F8, Nada, nada, AcaoTecla::UltimaEtiqueta},
        {Qt::Key_F10, Nada, nada, AcaoTecla::SegundaVia},
        {Qt::Key_F3, Nada, lotes, AcaoTecla::LotesAbate},
        {Qt::Key_F3, Nada, nada, AcaoTecla::EtiquetasInternas},
        {Qt::Key_F3, Alt, nada, AcaoTecla::Nenhuma}, // Alt+F3: the menu's "Replicar", no action
        {Qt::Key_F9, Alt, nada, AcaoTecla::Lote},
        {Qt::Key_F9, Nada, nada, AcaoTecla::PreEtiqueta},
        {Qt::Key_F12, Nada, tudo, AcaoTecla::Parar},
        {Qt::Key_F12, Nada, noLote, AcaoTecla::Nenhuma}, // typing a lot never stops the line
        {Qt::Key_F12, Nada, nada, AcaoTecla::Nenhuma},
        {Qt::Key_Left, Nada, nasPecas, AcaoTecla::FocoNumeroLote},
        {Qt::Key_Left, Nada, noLote, AcaoTecla::Nenhuma},
        {Qt::Key_Right, Nada, noLote, AcaoTecla::FocoQuantidadePecas},
        {Qt::Key_Right, Nada, nada, AcaoTecla::Nenhuma},
        {Qt::Key_Up, Nada, noLote, AcaoTecla::LoteAnterior},
        {Qt::Key_Down, Nada, nasPecas, AcaoTecla::LoteSeguinte},
        {Qt::Key_Down, Nada, lotes, AcaoTecla::Nenhuma}, // focus elsewhere: the control's own key
        {Qt::Key_Escape, Nada, nada, AcaoTecla::Sair},
        {Qt::Key_A, Nada, tudo, AcaoTecla::Nenhuma},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "key " << std::hex << c.tecla << " mods " << c.mods.toInt());
        EXPECT_EQ(AcaoDaTecla(c.tecla, c.mods, c.s), c.acao);
    }
}

TEST(Regras, ReversalRights)
{
    const std::pair<const char *, BotoesEstorno> casos[] = {
        {"T", {true, true}}, {"U", {false, true}}, {"X", {false, false}}, {"", {false, false}}, {"t", {false, false}},
    };
    for (const auto &[tipo, botoes] : casos)
        EXPECT_EQ(DireitosEstorno(QString::fromLatin1(tipo)), botoes) << tipo;
}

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
        const TipoProducao t = TipoDeProducao(QString::fromLatin1(c.tipo));
        ASSERT_TRUE(t.valido()) << c.tipo;
        EXPECT_STREQ(t.rotulo, c.rotulo);
        EXPECT_EQ(t.origem, QString::fromLatin1(c.origem));
    }
    EXPECT_FALSE(TipoDeProducao(QStringLiteral("P")).valido());
    EXPECT_FALSE(TipoDeProducao(QString()).valido());
}

TEST(Regras, PrintDateMayNotPassTheServersDay)
{
    const double hoje = engine::encodeDateTime(2024, 3, 15, 10, 30);
    EXPECT_FALSE(DataPosteriorAoServidor(engine::encodeDateTime(2024, 3, 15), hoje));
    EXPECT_FALSE(DataPosteriorAoServidor(engine::encodeDateTime(2024, 3, 15, 23, 59), hoje)) << "any time of today";
    EXPECT_FALSE(DataPosteriorAoServidor(engine::encodeDateTime(2024, 3, 1), hoje));
    EXPECT_TRUE(DataPosteriorAoServidor(engine::encodeDateTime(2024, 3, 16), hoje));
}

TEST(Regras, ProductGridRowsAndParameters)
{
    EXPECT_EQ(LinhasGradeProdutos(400), 7);
    EXPECT_EQ(LinhasGradeProdutos(449), 7);
    EXPECT_EQ(LinhasGradeProdutos(450), 8);

    db::Query q;
    q.SQL.Add(QStringLiteral("SELECT 1 FROM DUAL WHERE :Codigo_Empresa = :id"));
    EXPECT_TRUE(ExisteParametro(q, QStringLiteral("CODIGO_EMPRESA")));
    EXPECT_TRUE(ExisteParametro(q, QStringLiteral("Id")));
    EXPECT_FALSE(ExisteParametro(q, QStringLiteral("ORIGEM")));
}

} // namespace
