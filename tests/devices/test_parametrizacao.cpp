// Loading a workstation's peripheral settings from the demo plant database:
// the default item, a chosen item, item values over station values, no row at
// all, and the text rules for parity and flow control.

#include "devices/perifericos.h"

#include "db/connection.h"
#include "db/engine/demo.h"
#include "tests/support/demo_database.h"

#include <gtest/gtest.h>

#include <memory>

using namespace devices;

namespace {

class Parametrizacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        arquivo = testsupport::freshDemoDatabase();
        conexao = std::make_unique<db::Connection>(QStringLiteral("Data_Base"));
        conexao->open(QString::fromStdString(arquivo), QLatin1String(engine::demo::kErpUser),
                      QLatin1String(engine::demo::kErpPassword));
    }
    void TearDown() override
    {
        conexao->close();
        conexao.reset();
    }
    void exec(const char *sql, const engine::Binds &binds = {}) { conexao->execute(sql, binds); }

    static TParametrizacaoPeriferico busca(int item, const QString &estacao = QLatin1String(engine::demo::kWorkstation),
                                           int empresa = engine::demo::kCompany)
    {
        return BuscaParametrizacaoPeriferico(empresa, estacao, item);
    }

    std::string arquivo;
    std::unique_ptr<db::Connection> conexao;
};

} // namespace

TEST_F(Parametrizacao, DefaultItemOfTheDemoWorkstation)
{
    const TParametrizacaoPeriferico p = busca(0);
    EXPECT_TRUE(p.Parametrizado);
    // The default item is the TCP scale.
    EXPECT_EQ(p.balancaComunicacao, QStringLiteral("I"));
    EXPECT_EQ(p.balancaIP, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(PortaTcp(p), engine::demo::kScaleTcpPort);
    EXPECT_EQ(p.id_parametro_balanca_item.toLongLong(), 1);
    EXPECT_EQ(p.id_parametro_balanca.toLongLong(), 1);
    EXPECT_EQ(p.Balanca, QStringLiteral("GENERICA"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("G"));
    // Frame layout from the item.
    EXPECT_EQ(p.TamanhoBuffer, 10);
    EXPECT_EQ(p.CaracterInicio, 2);
    EXPECT_EQ(p.CaracterFim, 13);
    EXPECT_EQ(p.CaracterEstab, QStringLiteral("S"));
    EXPECT_EQ(p.PosicoesInicioEstab, 1);
    EXPECT_EQ(p.PosicoesInicioPeso, 2);
    EXPECT_EQ(p.TamanhoString, 7);
    EXPECT_EQ(p.NumeroDecimais, 3);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
    // The item leaves these empty: the workstation's values.
    EXPECT_EQ(p.CaracterOsc, QStringLiteral("M"));
    EXPECT_EQ(p.BitsSegundos, 9600);
    EXPECT_EQ(p.BitsDados, 8);
    EXPECT_EQ(p.BitsParada, 1.0);
    EXPECT_EQ(p.Paridade, ppNenhum);
    // Station-only columns.
    EXPECT_EQ(p.PortaComunicacaoLeitor, QStringLiteral("COM2"));
    EXPECT_EQ(p.TipoLeitor, QStringLiteral("L"));
    EXPECT_EQ(p.portaImpressora1, QStringLiteral("127.0.0.1:9100"));
    EXPECT_EQ(p.TerminalSemPortaSerial, 0);
}

TEST_F(Parametrizacao, ChosenItemValuesWinOverTheWorkstations)
{
    const TParametrizacaoPeriferico p = busca(2);
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.id_parametro_balanca_item.toLongLong(), 2);
    EXPECT_EQ(p.balancaComunicacao, QStringLiteral("S"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM1"));
    EXPECT_EQ(p.PosicoesInicioPeso, 3);   // the workstation says 2
    EXPECT_EQ(p.PosicoesInicioEstab, 2);  // the workstation says 1
    EXPECT_EQ(p.TamanhoBuffer, 0);

    // An item value set to NULL falls back to the workstation's.
    exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET POSICOES_PESO = NULL, PORTA = 'com3', "
         "CARACTER_ESTAB = 'EX' WHERE ID_PARAMETRO_BALANCA_ITEM = 2");
    const TParametrizacaoPeriferico q = busca(2);
    EXPECT_EQ(q.PosicoesInicioPeso, 2);
    EXPECT_EQ(q.PortaComunicacao, QStringLiteral("COM3"));   // upper case
    EXPECT_EQ(q.CaracterEstab, QStringLiteral("E"));         // first character only
}

TEST_F(Parametrizacao, NoRowKeepsTheDefaults)
{
    TParametrizacaoPeriferico padrao;
    EXPECT_FALSE(padrao.Parametrizado);
    EXPECT_EQ(padrao.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_EQ(padrao.UtilizaEstabilizacaoBalancao, 1);
    EXPECT_EQ(padrao.id_parametro_balanca_item.toInt(), 0);
    EXPECT_EQ(busca(0, QStringLiteral("OUTRA")), padrao);
    EXPECT_EQ(busca(0, QLatin1String(engine::demo::kWorkstation), 2), padrao);   // another company
    EXPECT_EQ(busca(99), padrao);                                                // no such item
}

TEST_F(Parametrizacao, WorkstationWithoutItemsUsesItsOwnValues)
{
    exec("INSERT INTO ORVEK_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, BALANCA, PORTA, "
         "BITS_SEGUNDOS, BITS_PARADA, PARIDADE, TERMINAL_SEM_PORTA_SERIAL) "
         "VALUES (50, 1, 'ESTACAO50', 'toledo', 'com4', 4800, 1.5, 'ímpar', 0)");
    const TParametrizacaoPeriferico p = busca(0, QStringLiteral("ESTACAO50"));
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.Balanca, QStringLiteral("TOLEDO"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM4"));
    EXPECT_EQ(p.BitsSegundos, 4800);
    EXPECT_EQ(p.BitsParada, 1.5);
    EXPECT_EQ(p.Paridade, ppImpar);
    EXPECT_TRUE(p.balancaComunicacao.isEmpty());
    EXPECT_EQ(p.id_parametro_balanca.toLongLong(), 50);
    EXPECT_EQ(p.id_parametro_balanca_item.toLongLong(), 0);
    // With no station value at all the stability switch reads 0 from the empty column.
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 0);
}

TEST_F(Parametrizacao, ParityAndFlowControlTexts)
{
    struct Caso {
        const char *paridade;   // nullptr: NULL
        TParidadePeriferico esperada;
        const char *fluxo;
        TControleFluxo fluxoEsperado;
    };
    const std::vector<Caso> casos = {
        {"ímpar", ppImpar, "hardware", cfHardware},
        {"ÍMPAR", ppImpar, "SOFTWARE", cfSoftware},
        {"Par", ppPar, "Nenhum", cfNenhum},
        {"marca", ppMarca, "XON/XOFF", cfNenhum},
        {"NENHUM", ppNenhum, nullptr, cfNenhum},
        {"IMPAR", ppEspaco, nullptr, cfNenhum},   // without its accent it is another text
        {"odd", ppEspaco, nullptr, cfNenhum},
        {nullptr, ppEspaco, nullptr, cfNenhum},   // empty parity is space parity
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.paridade ? c.paridade : "NULL");
        // The item's own parity and flow control (the workstation's are "NENHUM").
        exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET PARIDADE = :PARIDADE, CONTROLE_FLUXO = :FLUXO "
             "WHERE ID_PARAMETRO_BALANCA_ITEM = 2",
             {{"PARIDADE", c.paridade ? engine::Value::text(c.paridade) : engine::Value()},
              {"FLUXO", c.fluxo ? engine::Value::text(c.fluxo) : engine::Value()}});
        exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA SET PARIDADE = NULL, CONTROLE_FLUXO = NULL WHERE ID_PARAMETRO_BALANCA = 1");
        const TParametrizacaoPeriferico p = busca(2);
        EXPECT_EQ(p.Paridade, c.esperada);
        EXPECT_EQ(p.ControleFluxo, c.fluxoEsperado);
    }
}

TEST_F(Parametrizacao, SeveralDefaultItemsGiveOneOfThem)
{
    exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET PADRAO = 1 WHERE ID_PARAMETRO_BALANCA_ITEM = 2");
    const TParametrizacaoPeriferico p = busca(0);
    ASSERT_TRUE(p.Parametrizado);
    const qlonglong item = p.id_parametro_balanca_item.toLongLong();
    ASSERT_TRUE(item == 1 || item == 2) << item;
    EXPECT_EQ(p, busca(int(item)));
}

TEST_F(Parametrizacao, DatabaseErrorsReachTheCaller)
{
    conexao->close();
    EXPECT_THROW(busca(0), std::exception);
}
