// Loading a workstation's peripheral settings from the demo plant database:
// the default item, a chosen item, item values over station values, no row at
// all, and the text rules for parity and flow control.

#include "devices/perifericos.h"

#include "db/connection.h"
#include "db/engine/demo.h"
#include "tests/support/demo_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace devices;

// Failure messages show texts as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class Parametrizacao : public ::testing::Test {
protected:
    // Each test gets a fresh copy of the demo database, so one test's inserts and updates never
    // reach another.
    void SetUp() override
    {
        arquivo = testsupport::freshDemoDatabase();
        // The loader takes no connection argument, yet closing this connection makes it throw (see
        // the database-errors test), so it reads through the connection opened here.
        conexao = std::make_unique<db::Connection>(QStringLiteral("Data_Base"));
        conexao->open(QString::fromStdString(arquivo), QLatin1String(engine::demo::kErpUser),
                      QLatin1String(engine::demo::kErpPassword));
    }
    void TearDown() override
    {
        // Closed and released before the next test opens its own database file.
        conexao->close();
        conexao.reset();
    }
    void exec(const char *sql, const engine::Binds &binds = {}) { conexao->execute(sql, binds); }

    // Item 0 asks for the station's default item; station and company default to the demo's own.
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
    // PortaTcp derives the port from the record; here it must match the demo scale's TCP port.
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
    // BitsParada is a double, hence 1.0.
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
    // Item 2 is the demo's serial scale.
    const TParametrizacaoPeriferico p = busca(2);
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.id_parametro_balanca_item.toLongLong(), 2);
    EXPECT_EQ(p.balancaComunicacao, QStringLiteral("S"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM1"));
    EXPECT_EQ(p.PosicoesInicioPeso, 3);  // the workstation says 2
    EXPECT_EQ(p.PosicoesInicioEstab, 2); // the workstation says 1
    // TamanhoBuffer comes from the item alone (see the field table), so the station's value never
    // fills it.
    EXPECT_EQ(p.TamanhoBuffer, 0);

    // An item value set to NULL falls back to the workstation's.
    exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET POSICOES_PESO = NULL, PORTA = 'com3', "
         "CARACTER_ESTAB = 'EX' WHERE ID_PARAMETRO_BALANCA_ITEM = 2");
    const TParametrizacaoPeriferico q = busca(2);
    EXPECT_EQ(q.PosicoesInicioPeso, 2);
    EXPECT_EQ(q.PortaComunicacao, QStringLiteral("COM3")); // upper case
    EXPECT_EQ(q.CaracterEstab, QStringLiteral("E"));       // first character only
}

TEST_F(Parametrizacao, NoRowKeepsTheDefaults)
{
    // A default-built record is the reference: not parameterised, both stabilisation switches at 1
    // and item key 0.
    TParametrizacaoPeriferico padrao;
    EXPECT_FALSE(padrao.Parametrizado);
    EXPECT_EQ(padrao.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_EQ(padrao.UtilizaEstabilizacaoBalancao, 1);
    EXPECT_EQ(padrao.id_parametro_balanca_item.toInt(), 0);
    // Every lookup that finds no row must equal the default record field for field, which relies
    // on the record's operator==.
    EXPECT_EQ(busca(0, QStringLiteral("OUTRA")), padrao);
    EXPECT_EQ(busca(0, QLatin1String(engine::demo::kWorkstation), 2), padrao); // another company
    EXPECT_EQ(busca(99), padrao);                                              // no such item
}

TEST_F(Parametrizacao, WorkstationWithoutItemsUsesItsOwnValues)
{
    // A station row alone, with no item or model row, carrying a lower-case model and port, a
    // fractional stop-bit count and accented parity text.
    exec("INSERT INTO ORVEK_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, BALANCA, PORTA, "
         "BITS_SEGUNDOS, BITS_PARADA, PARIDADE, TERMINAL_SEM_PORTA_SERIAL) "
         "VALUES (50, 1, 'ESTACAO50', 'toledo', 'com4', 4800, 1.5, 'ímpar', 0)");
    const TParametrizacaoPeriferico p = busca(0, QStringLiteral("ESTACAO50"));
    EXPECT_TRUE(p.Parametrizado);
    // The model name is upper-cased. With no model row the routine reads "G", just as a null
    // ROTINA does in run B of the field table.
    EXPECT_EQ(p.Balanca, QStringLiteral("TOLEDO"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM4"));
    EXPECT_EQ(p.BitsSegundos, 4800);
    EXPECT_EQ(p.BitsParada, 1.5);
    EXPECT_EQ(p.Paridade, ppImpar);
    // With no item row, item-only fields stay empty and the item key is 0.
    EXPECT_TRUE(p.balancaComunicacao.isEmpty());
    EXPECT_EQ(p.id_parametro_balanca.toLongLong(), 50);
    EXPECT_EQ(p.id_parametro_balanca_item.toLongLong(), 0);
    // With no station value at all the stability switch reads 0 from the empty column.
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 0);
}

TEST_F(Parametrizacao, ParityAndFlowControlTexts)
{
    struct Caso {
        const char *paridade; // nullptr: NULL
        TParidadePeriferico esperada;
        const char *fluxo;
        TControleFluxo fluxoEsperado;
    };
    // Parity texts match regardless of case, accented letter included; any other text and null
    // both give ppEspaco. Flow texts other than the three known ones give cfNenhum.
    const std::vector<Caso> casos = {
        {"ímpar", ppImpar, "hardware", cfHardware},
        {"ÍMPAR", ppImpar, "SOFTWARE", cfSoftware},
        {"Par", ppPar, "Nenhum", cfNenhum},
        {"marca", ppMarca, "XON/XOFF", cfNenhum},
        {"NENHUM", ppNenhum, nullptr, cfNenhum},
        {"IMPAR", ppEspaco, nullptr, cfNenhum}, // without its accent it is another text
        {"odd", ppEspaco, nullptr, cfNenhum},
        {nullptr, ppEspaco, nullptr, cfNenhum}, // empty parity is space parity
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.paridade ? c.paridade : "NULL");
        // The item's own parity and flow control (the workstation's are "NENHUM").
        exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET PARIDADE = :PARIDADE, CONTROLE_FLUXO = :FLUXO "
             "WHERE ID_PARAMETRO_BALANCA_ITEM = 2",
             {{"PARIDADE", c.paridade ? engine::Value::text(c.paridade) : engine::Value()},
              {"FLUXO", c.fluxo ? engine::Value::text(c.fluxo) : engine::Value()}});
        // The station's values are cleared each time, so a null in the item stays null instead of
        // taking the station's text. The last row therefore checks a truly empty parity.
        exec(
            "UPDATE ORVEK_PCP.PARAMETRO_BALANCA SET PARIDADE = NULL, CONTROLE_FLUXO = NULL WHERE ID_PARAMETRO_BALANCA = 1");
        const TParametrizacaoPeriferico p = busca(2);
        EXPECT_EQ(p.Paridade, c.esperada);
        EXPECT_EQ(p.ControleFluxo, c.fluxoEsperado);
    }
}

TEST_F(Parametrizacao, SeveralDefaultItemsGiveOneOfThem)
{
    // Both items 1 and 2 now claim to be the default.
    exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET PADRAO = 1 WHERE ID_PARAMETRO_BALANCA_ITEM = 2");
    const TParametrizacaoPeriferico p = busca(0);
    ASSERT_TRUE(p.Parametrizado);
    const qlonglong item = p.id_parametro_balanca_item.toLongLong();
    // Either one may be returned; the test fixes no order between them.
    ASSERT_TRUE(item == 1 || item == 2) << item;
    // The chosen default must load exactly as that item does when asked for by its key.
    EXPECT_EQ(p, busca(int(item)));
}

TEST_F(Parametrizacao, DatabaseErrorsReachTheCaller)
{
    // With no open connection the loader must throw rather than return the default record.
    conexao->close();
    EXPECT_THROW(busca(0), std::exception);
}

namespace {

// Where a field comes from, as the loader's statement reads it.
enum class Origem {
    Estacao,       // P.col
    Item,          // PBI.col
    Modelo,        // B.col
    ItemOuEstacao, // NVL(PBI.col, P.col)
    ItemOuModelo,  // NVL(PBI.col, B.col)
};

// The texto overloads turn every field type into the text that the table compares, so one list
// covers fields of mixed types.
QString texto(const QString &v)
{
    return v;
}
QString texto(bool v)
{
    // Booleans become "1" or "0".
    return v ? QStringLiteral("1") : QStringLiteral("0");
}
QString texto(double v)
{
    // QString::number gives "1.5" for 1.5 and "2" for 2.0, matching the BitsParada texts.
    return QString::number(v);
}
QString texto(qint32 v)
{
    return QString::number(v);
}
QString texto(qint16 v)
{
    return QString::number(v);
}
QString texto(TParidadePeriferico v)
{
    // Enums become their integer values, so the table's parity and flow expectations are those
    // numbers.
    return QString::number(int(v));
}
QString texto(TControleFluxo v)
{
    return QString::number(int(v));
}

// One field of the record: its column and the values of two runs. Run A fills
// every column; run B leaves the item's overriding columns empty, so the
// workstation's (or the model's) column must show through. Within each run the
// values differ from field to field, and where a column type allows only a few
// values (NUMBER(1), the text rules) the pair of both runs differs, so any two
// columns read into each other's fields fail the test.
struct Campo {
    // The field's name, used in failure messages.
    const char *nome;
    // Reads this field from the loaded record as text.
    std::function<QString(const TParametrizacaoPeriferico &)> le;
    Origem origem;
    // The same column name is used in every table its origin names.
    const char *coluna;
    engine::Value a, b; // Item/Estacao/Modelo: run A, run B; ItemOu*: the item's (run A only), the other's
    const char *esperadoA, *esperadoB;
};

// Short builders for the integer, real and text values bound into the inserts.
engine::Value I(std::int64_t v)
{
    return engine::Value::integer(v);
}
engine::Value R(double v)
{
    return engine::Value::real(v);
}
engine::Value T(const char *v)
{
    return engine::Value::text(v);
}

// Fills a Campo's first two members: the field's name as text, and a reader that converts that
// field with texto.
#define CAMPO(f) #f, [](const TParametrizacaoPeriferico &p) { return texto(p.f); }

// Built once on the first call and shared by both runs of the test below.
const std::vector<Campo> &campos()
{
    using O = Origem;
    // Worked example for PORTA, an item-or-station field: the item holds "com9" and the station
    // "ttyUSB0". Run A shows the item's value upper-cased, "COM9"; run B nulls the item's column,
    // so the station's "TTYUSB0" shows. Other text rules appear here: model names and ports are
    // upper-cased, stability and oscillation texts are cut to their first character, and masks and
    // printer ports are kept as written. A null ROTINA reads "G" and a null TAMANHO_BUFFER reads
    // "0".
    static const std::vector<Campo> c = {
        {CAMPO(ArmazenaBuffer), O::ItemOuEstacao, "ARMAZENA_BUFFER", I(1), I(0), "1", "0"},
        {CAMPO(Balanca), O::Modelo, "NOME_MODELO_BALANCA", T("Toledo"), T("lider"), "TOLEDO", "LIDER"},
        {CAMPO(TipoRotinaBalanca), O::Modelo, "ROTINA", T("m"), engine::Value(), "M", "G"},
        {CAMPO(PortaComunicacao), O::ItemOuEstacao, "PORTA", T("com9"), T("ttyUSB0"), "COM9", "TTYUSB0"},
        {CAMPO(TempoEspera), O::ItemOuEstacao, "SLEEP", I(11), I(12), "11", "12"},
        {CAMPO(CaracterEstab), O::ItemOuEstacao, "CARACTER_ESTAB", T("Ex"), T("Qy"), "E", "Q"},
        {CAMPO(CaracterOsc), O::ItemOuEstacao, "CARACTER_ZERADA", T("Mz"), T("Wk"), "M", "W"},
        {CAMPO(MascaraStringPeso), O::ItemOuEstacao, "MASCARA_STRING_PESO", T("ab#0"), T("cd#0"), "ab#0", "cd#0"},
        {CAMPO(UtilizaEstabilizacaoBalanca), O::ItemOuEstacao, "UTILIZA_ESTABILIZACAO_BALANCA", I(6), I(7), "6", "7"},
        {CAMPO(UtilizaEstabilizacaoBalancao), O::Estacao, "UTILIZA_ESTABILIZACAO_BALANCAO", I(7), I(6), "7", "6"},
        {CAMPO(TamanhoBuffer), O::Item, "TAMANHO_BUFFER", I(41), engine::Value(), "41", "0"},
        {CAMPO(TamanhoString), O::ItemOuEstacao, "TAMANHO_STRING", I(13), I(14), "13", "14"},
        {CAMPO(NumeroDecimais), O::ItemOuEstacao, "NUMERO_DECIMAIS", I(15), I(16), "15", "16"},
        {CAMPO(CaracterInicio), O::ItemOuEstacao, "INICIO_STRING", I(17), I(18), "17", "18"},
        {CAMPO(CaracterFim), O::ItemOuEstacao, "FIM_STRING", I(19), I(20), "19", "20"},
        {CAMPO(PosicoesInicioPeso), O::ItemOuEstacao, "POSICOES_PESO", I(21), I(22), "21", "22"},
        {CAMPO(PosicoesInicioEstab), O::ItemOuEstacao, "POSICOES_ESTAB", I(23), I(24), "23", "24"},
        {CAMPO(QuantidadeVerificacaoPeso), O::ItemOuEstacao, "QUANTIDADE_VERIFICACAO_PESO", I(25), I(26), "25", "26"},
        {CAMPO(VariacaoVerificacaoPeso), O::ItemOuEstacao, "VARIACAO_VERIFICACAO_PESO", I(27), I(28), "27", "28"},
        {CAMPO(BitsSegundos), O::ItemOuEstacao, "BITS_SEGUNDOS", I(19200), I(4800), "19200", "4800"},
        {CAMPO(BitsDados), O::ItemOuEstacao, "BITS_DADOS", I(43), I(44), "43", "44"},
        {CAMPO(BitsParada), O::ItemOuEstacao, "BITS_PARADA", R(1.5), I(2), "1.5", "2"},
        {CAMPO(Paridade), O::ItemOuEstacao, "PARIDADE", T("Par"), T("marca"), "1", "3"},
        {CAMPO(ControleFluxo), O::ItemOuEstacao, "CONTROLE_FLUXO", T("software"), T("Hardware"), "2", "1"},
        {CAMPO(IntervaloPeso), O::ItemOuEstacao, "INTERVALO_PESO", I(29), I(30), "29", "30"},
        {CAMPO(PortaComunicacaoLeitor), O::Estacao, "PORTA_LEITOR", T("com2"), T("com12"), "COM2", "COM12"},
        {CAMPO(TipoLeitor), O::Estacao, "TIPO_LEITOR", T("S"), T("L"), "S", "L"},
        {CAMPO(StringInicioLeitor), O::Estacao, "STRING_INICIO_LEITOR", T("ab"), T("ef"), "ab", "ef"},
        {CAMPO(StringFimLeitor), O::Estacao, "STRING_FIM_LEITOR", T("cd"), T("gh"), "cd", "gh"},
        {CAMPO(BitsSegundosLeitor), O::Estacao, "BITS_SEGUNDOS_LEITOR", I(38400), I(2400), "38400", "2400"},
        {CAMPO(BitsDadosLeitor), O::Estacao, "BITS_DADOS_LEITOR", I(45), I(46), "45", "46"},
        {CAMPO(BitsParadaLeitor), O::Estacao, "BITS_PARADA_LEITOR", I(1), R(2.5), "1", "2.5"},
        {CAMPO(ParidadeLeitor), O::Estacao, "PARIDADE_LEITOR", T("ímpar"), T("NENHUM"), "2", "0"},
        {CAMPO(ControleFluxoLeitor), O::Estacao, "CONTROLE_FLUXO_LEITOR", T("HARDWARE"), T("software"), "1", "2"},
        {CAMPO(EnviarFeedBackLeitorSerial), O::Estacao, "ENVIAR_FEEDBACK_LEITOR_SERIAL", I(8), I(9), "8", "9"},
        {CAMPO(FormaEnvioPeso), O::ItemOuModelo, "FORMA_ENVIO_PESO", I(32), I(33), "32", "33"},
        {CAMPO(PosicaoInicioIndicadorPesagem), O::ItemOuModelo, "POSICAO_INICIO_SEQ_PESAGEM", I(34), I(35), "34", "35"},
        {CAMPO(TamanhoIndicadorPesagem), O::ItemOuModelo, "TAMANHO_SEQ_PESAGEM", I(36), I(37), "36", "37"},
        {CAMPO(AtivaLeitor2), O::Estacao, "ATIVA_LEITOR_2", I(9), I(8), "9", "8"},
        {CAMPO(PortaComunicacaoLeitor2), O::Estacao, "PORTA_LEITOR_2", T("com3"), T("com13"), "COM3", "COM13"},
        {CAMPO(TipoLeitor2), O::Estacao, "TIPO_LEITOR_2", T("X"), T("Y"), "X", "Y"},
        {CAMPO(StringInicioLeitor2), O::Estacao, "STRING_INICIO_LEITOR_2", T("i2"), T("j2"), "i2", "j2"},
        {CAMPO(StringFimLeitor2), O::Estacao, "STRING_FIM_LEITOR_2", T("k2"), T("l2"), "k2", "l2"},
        {CAMPO(BitsSegundosLeitor2), O::Estacao, "BITS_SEGUNDOS_LEITOR_2", I(9600), I(14400), "9600", "14400"},
        {CAMPO(BitsDadosLeitor2), O::Estacao, "BITS_DADOS_LEITOR_2", I(47), I(48), "47", "48"},
        {CAMPO(BitsParadaLeitor2), O::Estacao, "BITS_PARADA_LEITOR_2", I(2), I(1), "2", "1"},
        {CAMPO(ParidadeLeitor2), O::Estacao, "PARIDADE_LEITOR_2", T("MARCA"), T("par"), "3", "1"},
        {CAMPO(ControleFluxoLeitor2), O::Estacao, "CONTROLE_FLUXO_LEITOR_2", T("nenhum"), T("hardware"), "0", "1"},
        {CAMPO(EnviarFeedBackLeitorSerial2), O::Estacao, "ENV_FEEDBACK_LEITOR_SERIAL_2", I(2), I(4), "2", "4"},
        {CAMPO(PortaComunicacaoLeitorPH), O::Estacao, "PORTA_LEITOR_PH", T("com4"), T("com14"), "COM4", "COM14"},
        {CAMPO(TipoLeitorPH), O::Estacao, "TIPO_LEITOR_PH", T("P"), T("Q"), "P", "Q"},
        {CAMPO(BitsSegundosLeitorPH), O::Estacao, "BITS_SEGUNDOS_LEITOR_PH", I(1200), I(600), "1200", "600"},
        {CAMPO(BitsDadosLeitorPH), O::Estacao, "BITS_DADOS_LEITOR_PH", I(49), I(50), "49", "50"},
        {CAMPO(BitsParadaLeitorPH), O::Estacao, "BITS_PARADA_LEITOR_PH", R(2.5), R(1.5), "2.5", "1.5"},
        {CAMPO(ParidadeLeitorPH), O::Estacao, "PARIDADE_LEITOR_PH", T("nenhum"), T("xyz"), "0", "4"},
        {CAMPO(ControleFluxoLeitorPH), O::Estacao, "CONTROLE_FLUXO_LEITOR_PH", T("Hardware"), T("nenhum"), "1", "0"},
        {CAMPO(TerminalPossuiLeitorPH), O::Estacao, "UTILIZA_LEITOR_PH", I(4), I(2), "4", "2"},
        {CAMPO(StringInicioLeitorPH), O::Estacao, "STRING_INICIO_LEITOR_PH", T("m3"), T("n3"), "m3", "n3"},
        {CAMPO(StringFimLeitorPH), O::Estacao, "STRING_FIM_LEITOR_PH", T("o3"), T("p3"), "o3", "p3"},
        {CAMPO(TamanhoMedicaoPH), O::Estacao, "TAMANHO_MEDICAO_PH", I(51), I(52), "51", "52"},
        {CAMPO(PosicaoInicioMedicaoPH), O::Estacao, "POSICAO_INICIO_MEDICAO_PH", I(53), I(54), "53", "54"},
        {CAMPO(NumeroDecimaisMedicaoPH), O::Estacao, "NUMERO_DECIMAIS_MEDICAO_PH", I(55), I(56), "55", "56"},
        {CAMPO(UsaSpoolImpressaoEtiqueta), O::Estacao, "USA_SPOOL_IMPRESSAO_ETIQUETA", I(0), I(1), "0", "1"},
        {CAMPO(TerminalSemPortaSerial), O::Estacao, "TERMINAL_SEM_PORTA_SERIAL", I(2), I(3), "2", "3"},
        {CAMPO(utilizaRFID), O::Estacao, "UTILIZA_RFID", I(4), I(5), "4", "5"},
        {CAMPO(EquipClasConfirmacaoAuto), O::Estacao, "EQUIP_CLAS_CONFIRMACAO_AUTO", I(1), I(1), "1", "1"},
        {CAMPO(EquipClasCarcIniStr), O::Estacao, "EQUIP_CLAS_CARC_INI_STR", T("q4"), T("r4"), "q4", "r4"},
        {CAMPO(EquipClasCarcFimStr), O::Estacao, "EQUIP_CLAS_CARC_FIM_STR", T("s4"), T("t4"), "s4", "t4"},
        {CAMPO(EquipClasPortaComunicacao), O::Estacao, "EQUIP_CLAS_PORTA", T("com5"), T("com15"), "COM5", "COM15"},
        {CAMPO(EquipClasBitsSegundos), O::Estacao, "EQUIP_CLAS_BITS_SEGUNDOS", I(300), I(110), "300", "110"},
        {CAMPO(EquipClasBitsDados), O::Estacao, "EQUIP_CLAS_BITS_DADOS", I(57), I(58), "57", "58"},
        {CAMPO(EquipClasBitsParada), O::Estacao, "EQUIP_CLAS_BITS_PARADA", I(3), I(4), "3", "4"},
        {CAMPO(EquipClasParidade), O::Estacao, "EQUIP_CLAS_PARIDADE", T("xyz"), T("ímpar"), "4", "2"},
        {CAMPO(EquipClasControleFluxo), O::Estacao, "EQUIP_CLAS_CONTROLE_FLUXO", T("xon"), T("SOFTWARE"), "0", "2"},
        {CAMPO(PosicaoInicialToucinho), O::Estacao, "EQUIP_CLAS_INICIO_TOUCINHO", I(61), I(62), "61", "62"},
        {CAMPO(TamanhoToucinho), O::Estacao, "EQUIP_CLAS_TAMANHO_TOUCINHO", I(63), I(64), "63", "64"},
        {CAMPO(PosicaoInicialLombo), O::Estacao, "EQUIP_CLAS_INICIO_LOMBO", I(65), I(66), "65", "66"},
        {CAMPO(TamanhoLombo), O::Estacao, "EQUIP_CLAS_TAMANHO_LOMBO", I(67), I(68), "67", "68"},
        {CAMPO(PosicaoCarneMagra), O::Estacao, "EQUIP_CLAS_INICIO_PCM", I(69), I(70), "69", "70"},
        {CAMPO(TamanhoCarneMagra), O::Estacao, "EQUIP_CLAS_TAMANHO_PCM", I(71), I(72), "71", "72"},
        {CAMPO(ComandoLeituraPrix), O::Item, "COMANDO_LEITURA_BALANCA", I(82), I(83), "82", "83"},
        {CAMPO(protocoloBalancaPrix), O::Item, "PROTOCOLO_CAPTURA_PESO", I(1), I(84), "1", "84"},
        {CAMPO(trocarProdBalancaZerada), O::Estacao, "TROCAR_PROD_BALANCA_ZERADA", I(5), I(4), "5", "4"},
        {CAMPO(portaImpressora1), O::Estacao, "PORTA_IMPRESSORA_1", T("Imp:1"), T("imp:2"), "Imp:1", "imp:2"},
        {CAMPO(portaImpressora2), O::Estacao, "PORTA_IMPRESSORA_2", T("Imp:3"), T("imp:4"), "Imp:3", "imp:4"},
        {CAMPO(balancaComunicacao), O::Item, "COMUNICACAO", T("I"), T("S"), "I", "S"},
        {CAMPO(balancaIP), O::Item, "IP", T("10.0.0.1"), T("10.0.0.2"), "10.0.0.1", "10.0.0.2"},
        {CAMPO(balancaIpPorta), O::Item, "IP_PORTA", I(9101), I(9102), "9101", "9102"},
        {CAMPO(terminalDIF), O::Estacao, "TERMINAL_DIF", I(3), I(2), "3", "2"},
        {CAMPO(detectar_porta_serial), O::Item, "DETECTAR_PORTA_SERIAL", I(3), I(5), "3", "5"},
    };
    return c;
}

#undef CAMPO

} // namespace

TEST_F(Parametrizacao, EveryFieldFromItsOwnColumn)
{
    // Run A fills every column. Run B nulls the item's overriding columns, so each fallback must
    // show.
    for (const bool corridaA : {true, false}) {
        SCOPED_TRACE(corridaA ? "item values set" : "item values empty");
        // Rows with these keys from the previous run are removed before they are inserted again.
        exec("DELETE FROM ORVEK_PCP.PARAMETRO_BALANCA WHERE ID_PARAMETRO_BALANCA = 70");
        exec("DELETE FROM ORVEK_PCP.BALANCA WHERE ID_BALANCA = 71");
        // Each table's columns for this run; the statement text is built from the table above only.
        std::vector<std::pair<std::string, engine::Value>> p = {{"ID_PARAMETRO_BALANCA", I(70)},
                                                                {"CODIGO_EMPRESA", I(1)},
                                                                {"ESTACAO", T("ESTACAO70")},
                                                                {"BALANCA", T("outra")}};
        std::vector<std::pair<std::string, engine::Value>> b = {{"ID_BALANCA", I(71)}};
        // PADRAO 1 makes this item the station's default, found by an item-0 lookup.
        std::vector<std::pair<std::string, engine::Value>> pbi = {{"ID_PARAMETRO_BALANCA_ITEM", I(72)},
                                                                  {"ID_PARAMETRO_BALANCA", I(70)},
                                                                  {"ID_BALANCA", I(71)},
                                                                  {"DESCRICAO_BALANCA", T("Balança 72")},
                                                                  {"PADRAO", I(1)}};
        for (const Campo &c : campos()) {
            // This run's value for the fields that come from a single table.
            const engine::Value &propria = corridaA ? c.a : c.b;
            switch (c.origem) {
            case Origem::Estacao:
                p.emplace_back(c.coluna, propria);
                break;
            case Origem::Item:
                pbi.emplace_back(c.coluna, propria);
                break;
            case Origem::Modelo:
                b.emplace_back(c.coluna, propria);
                break;
            case Origem::ItemOuEstacao:
                // The station always gets run B's value. The item gets run A's value, or null in
                // run B, so the item wins in A and the station shows through in B.
                p.emplace_back(c.coluna, c.b);
                pbi.emplace_back(c.coluna, corridaA ? c.a : engine::Value());
                break;
            case Origem::ItemOuModelo:
                // The same split as above, with the model row in place of the station.
                b.emplace_back(c.coluna, c.b);
                pbi.emplace_back(c.coluna, corridaA ? c.a : engine::Value());
                break;
            }
        }
        // Builds the column list and the matching ":COLUMN" placeholders from the pairs, binding
        // each value by name. For pairs (A, 1) and (B, 2) the statement is "INSERT INTO t (A, B)
        // VALUES (:A, :B)".
        auto insere = [this](const char *tabela, const std::vector<std::pair<std::string, engine::Value>> &colunas) {
            std::string nomes, marcas;
            engine::Binds binds;
            for (const auto &[coluna, valor] : colunas) {
                nomes += (nomes.empty() ? "" : ", ") + coluna;
                marcas += (marcas.empty() ? ":" : ", :") + coluna;
                binds.push_back({coluna, valor});
            }
            exec(("INSERT INTO " + std::string(tabela) + " (" + nomes + ") VALUES (" + marcas + ")").c_str(), binds);
        };
        insere("ORVEK_PCP.PARAMETRO_BALANCA", p);
        insere("ORVEK_PCP.BALANCA", b);
        insere("ORVEK_PCP.PARAMETRO_BALANCA_ITEM", pbi);

        // A default-item lookup for station 70, which must find item 72.
        const TParametrizacaoPeriferico lido = busca(0, QStringLiteral("ESTACAO70"));
        EXPECT_TRUE(lido.Parametrizado);
        for (const Campo &c : campos())
            EXPECT_EQ(c.le(lido), QLatin1String(corridaA ? c.esperadoA : c.esperadoB)) << c.nome;
        // The two names of the request-mode column, and the keys.
        EXPECT_EQ(lido.protocoloCapturaPeso, lido.protocoloBalancaPrix);
        EXPECT_EQ(lido.id_parametro_balanca_item.toLongLong(), 72);
        EXPECT_EQ(lido.id_parametro_balanca.toLongLong(), 70);
        // Asking for item 72 by its key must give the same record as the default lookup.
        EXPECT_EQ(busca(72, QStringLiteral("ESTACAO70")), lido);
    }
}
