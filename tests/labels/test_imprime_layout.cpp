// The worker's layout step on real requests: labels that reach a printer, a
// ZPL statement without rows, field-list labels that print or are cancelled,
// and a recorded box rendered without the station.

#include "db/connection.h"
#include "db/engine/demo.h"
#include "labels/caixa_registrada.h"
#include "labels/imprime_layout.h"
#include "labels/parametros_etiqueta.h"
#include "labels/transporte_impressora.h"
#include "tests/labels/impressora_teste.h"
#include "tests/labels/labels_fixture.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <iterator>
#include <memory>

using testlabels::BancoEtiquetas;

namespace {

// Jobs go to real ports (estacao-printer, closed TCP ports).
void usaTransporteReal(BancoEtiquetas &b)
{
    // Jobs go through the real transport to files, devices and sockets rather than the
    // environment's recorder.
    b.ambiente.setPrinterTransport(std::make_shared<labels::TransporteImpressora>());
}

TEST(ImprimeLayout, CadaEtiquetaChegaAImpressora)
{
    BancoEtiquetas b;
    usaTransporteReal(b);
    testlabels::ImpressoraSimulada impressora;
    ASSERT_TRUE(impressora.rodando());
    // A request for two labels of item 1, so two boxes and two jobs.
    labels::TEtiqueta e = b.etiquetaItem1(2);
    e.imprimeTesteira = true;
    e.idLayoutImpressao = 1;
    e.portaImpressora = impressora.endereco();
    const auto r = testlabels::executa(b, e).resultados;
    ASSERT_EQ(r.size(), 2u);
    const auto jobs = impressora.jobs(2);
    ASSERT_EQ(jobs.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // r[i] and jobs[i] refer to the same label, because labels are printed in result order.
        EXPECT_TRUE(r[size_t(i)].impressa && r[size_t(i)].confirmada);
        EXPECT_TRUE(jobs[i].startsWith("^XA"));
        EXPECT_TRUE(jobs[i].endsWith("^XZ\r\n"));
        // Each job carries its own box number as a field, so the two labels are distinct.
        EXPECT_TRUE(jobs[i].contains("^FD" + r[size_t(i)].numeroCaixa.toUtf8() + "^FS")) << jobs[i].constData();
    }
    // A successful print stamps the layout's last-use date.
    EXPECT_FALSE(b.valor("SELECT DATA_ULTIMA_UTILIZACAO FROM ORVEK_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 1").isNull());
}

// A statement the plant's users may not run (the schema's owner does).
void comoDono(BancoEtiquetas &b, const std::string &sql)
{
    // A second connection with the session's parameters but the schema owner's user and password.
    // Statements the test user may not run go through it.
    db::Connection dono(QStringLiteral("Dono"));
    dono.setParams(b.conexao().params());
    dono.setParam(QStringLiteral("USER NAME"), QString::fromLatin1(engine::demo::kErpUser));
    dono.setParam(QStringLiteral("PASSWORD"), QString::fromLatin1(engine::demo::kErpPassword));
    dono.open();
    dono.execute(sql);
}

// A label that does not come out (a statement without rows, a printer or a
// spooler that refuses the job, a look-up of the label's parameters that
// fails) leaves no live box behind: its row is cancelled with its reason, so
// the box weighed again is the only one recorded.
TEST(ImprimeLayout, EtiquetaQueNaoSaiCancelaACaixa)
{
    BancoEtiquetas b;
    // Layout 90's statement has WHERE 1 = 0, so it always returns no rows.
    b.exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
           "VALUES (90, 'SEM LINHA', 1, 1, 'SELECT :NUMERO_CAIXA N FROM DUAL WHERE 1 = 0', '^XA^FD<<N>>^FS^XZ')");
    // Layout 91 reads :MAQUINA, which depends on the scale-parameters table dropped later.
    b.exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
           "VALUES (91, 'MAQUINA ZPL', 1, 1, 'SELECT :MAQUINA M FROM DUAL', '^XA^FD<<M>>^FS^XZ')");
    // Layout 92 has no label text and is the field-list case below. It also reads :MAQUINA.
    b.exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL) "
           "VALUES (92, 'MAQUINA CAMPOS', 1, 0, 'SELECT :MAQUINA M FROM DUAL')");
    // The only spooler printer, so the GENERIC port resolves to GENERIC_ZPL.
    b.ambiente.printer().setPrinters({QStringLiteral("GENERIC_ZPL")});
    // Counted before any case. Each cancelled box must leave this total unchanged at the end.
    const qint64 vivasAntes = b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA");
    const QString pesar = QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (%1)");
    const QString semLinha = pesar.arg(90);
    const QString semTabela = QStringLiteral("ORA-00942: table or view does not exist");
    // pesar.arg(1) fills the layout number first. The remaining %1 and %2 take the port and the
    // refusing destination, as in "… porta GENERIC … recorded failure for GENERIC_ZPL\r\r…Layout
    // (1)".
    const QString recusa = QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !\n"
                                          "recorded failure for %2\r\r") +
                           pesar.arg(1);
    struct Caso {
        const char *nome;
        double layout;
        double secundario;
        const char *porta;
        const char *recusaEm; // the printer destination that refuses its jobs
        bool semMaquina;      // the station's scale parameters cannot be read
        const char *codigo;   // the reason's code ("04-" is the whole reason)
        QString mensagem;
        int jobs; // jobs that did come out
    };
    // The two look-up cases are last, because the table dropped for them stays dropped for every
    // later iteration.
    const Caso casos[] = {
        {"no row", 90, 0, "LPT1", nullptr, false, "02-", semLinha, 0},
        {"spooler refuses", 1, 0, "GENERIC", "GENERIC_ZPL", false, "04-", recusa.arg("GENERIC", "GENERIC_ZPL"), 0},
        {"port refuses", 1, 0, "LPT2", "LPT2", false, "04-", recusa.arg("LPT2", "LPT2"), 0},
        {"secondary without row", 1, 90, "LPT1", nullptr, false, "02-", semLinha, 1},
        {"zpl look-up fails", 91, 0, "LPT1", nullptr, true, "03-", semTabela + "\r\r" + pesar.arg(91), 0},
        {"field-list look-up fails", 92, 0, "LPT1", nullptr, true, "03-",
         "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r92 - MAQUINA CAMPOS!\r\r" + semTabela, 0},
    };
    // The station's request reads the scale parameters too: it is built before they go.
    labels::TEtiqueta base = b.etiquetaItem1(1);
    base.numeroCaixa.clear(); // each box draws its own number
    // The table is dropped once; a second DROP would fail.
    bool tabelaRemovida = false;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the previous case's jobs, so c.jobs counts only this case's output.
        b.ambiente.printer().clear();
        // Each case sets its failing destination at the Write stage. Cases with no refusing
        // printer pass an empty name.
        b.ambiente.printer().failOn(c.recusaEm ? QString::fromLatin1(c.recusaEm) : QString(),
                                    env::TransportError::Stage::Write);
        labels::TEtiqueta e = base;
        if (c.semMaquina && !tabelaRemovida) {
            comoDono(b, "DROP TABLE ORVEK_PCP.PARAMETRO_BALANCA");
            tabelaRemovida = true;
        }
        e.imprimeTesteira = true;
        e.idLayoutImpressao = c.layout;
        e.idLayoutImpressaoSecundaria = c.secundario;
        e.portaImpressora = QString::fromLatin1(c.porta);
        const auto estado = testlabels::executa(b, e);
        ASSERT_EQ(estado.resultados.size(), 1u);
        const labels::TResultadoEtiqueta &r = estado.resultados[0];
        // Not printed, not confirmed, cancelled and not kept: every failure path must end in this
        // one state.
        EXPECT_FALSE(r.impressa || r.confirmada);
        EXPECT_TRUE(r.cancelada);
        EXPECT_FALSE(r.gravada);
        EXPECT_EQ(r.mensagem, c.mensagem);
        // Exactly one message per failed box; the request does not show a second message for the
        // same failure.
        EXPECT_EQ(estado.mensagens.size(), 1u) << "one message, then the next box";

        const engine::Binds caixa{{"N", engine::Value::text(r.numeroCaixa.toStdString())}};
        // No live row remains under the box's number.
        EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = :N", caixa), 0);
        const engine::Result motivos =
            b.exec("SELECT MOTIVO FROM ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO WHERE NUMERO_CAIXA = :N", caixa);
        // A second cancellation row for the same box would fail here.
        EXPECT_EQ(motivos.rows.size(), 1u) << "the box is cancelled once, with its reason";
        if (motivos.rows.empty())
            continue;
        const QString motivo = QString::fromStdString(motivos.rows[0][0].asText());
        const QString codigo = QString::fromLatin1(c.codigo);
        // Code "04-" always stores the fixed print-failure text. Other codes store the code
        // followed by the message, for example "02-" followed by semLinha.
        EXPECT_EQ(motivo,
                  codigo == QLatin1String("04-") ? QStringLiteral("04-Falha na impressão") : codigo + c.mensagem);
        // In the secondary case the main label did print (1 job), yet the box is still cancelled
        // because its secondary label had no row.
        EXPECT_EQ(int(b.ambiente.printer().jobs().size()), c.jobs);
    }
    // Every box recorded and then cancelled is gone, so the live total is back where it started.
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA"), vivasAntes);
}

// The secondary layout prints only after a main layout that did; a layout
// that does not exist ends the request, its recorded box left in place.
TEST(ImprimeLayout, LayoutSecundarioEInexistente)
{
    BancoEtiquetas b;
    b.exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
           "VALUES (90, 'SEM LINHA', 1, 1, 'SELECT :NUMERO_CAIXA N FROM DUAL WHERE 1 = 0', '^XA^FD<<N>>^FS^XZ')");
    struct Caso {
        const char *nome;
        double principal;
        double secundario;
        int quantidade;
        int jobs;
        size_t etiquetas; // labels produced
        bool impressa;
        bool gravada; // the first label's row is live
        QString mensagem;
    };
    // A secondary id below 1 prints nothing extra. Id 1 after a good main adds a second job. After
    // a failed main nothing prints. A missing main layout with quantity 2 stops after the first
    // label and keeps its recorded box.
    const Caso casos[] = {
        {"secondary below 1", 1, 0.9, 1, 1, 1, true, true, {}},
        {"secondary after a good main", 1, 1, 1, 2, 1, true, true, {}},
        {"secondary after a failed main", 90, 1, 1, 0, 1, false, false,
         QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (90)")},
        {"missing main layout", 9999, 0, 2, 0, 1, false, true,
         QStringLiteral("Verifique a existência do Layout Informado(9999)!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        b.ambiente.printer().clear();
        // Messages accumulate across requests, so they are cleared for each case.
        b.mensagens->limpa();
        labels::TEtiqueta e = b.etiquetaItem1(c.quantidade);
        e.imprimeTesteira = true;
        e.idLayoutImpressao = c.principal;
        e.idLayoutImpressaoSecundaria = c.secundario;
        e.portaImpressora = QStringLiteral("LPT1");
        const auto estado = testlabels::executa(b, e);
        // With layout 9999 only one result comes back although two labels were asked for: the
        // request ends at the missing layout.
        ASSERT_EQ(estado.resultados.size(), c.etiquetas);
        const labels::TResultadoEtiqueta &r = estado.resultados[0];
        EXPECT_EQ(r.impressa, c.impressa);
        EXPECT_EQ(r.confirmada, c.impressa);
        EXPECT_EQ(int(b.ambiente.printer().jobs().size()), c.jobs);
        EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = :N",
                          {{"N", engine::Value::text(r.numeroCaixa.toStdString())}}),
                  c.gravada ? 1 : 0);
        // A default-constructed message is null, meaning no message is expected. An empty but
        // non-null string would not mean that.
        if (c.mensagem.isNull()) {
            EXPECT_TRUE(b.mensagens->todas().empty());
        } else {
            ASSERT_EQ(b.mensagens->todas().size(), 1u);
            EXPECT_EQ(b.mensagens->todas()[0].texto, c.mensagem);
            EXPECT_EQ(b.mensagens->todas()[0].tamanhoFonte, 20);
        }
    }
}

// The values a layout's statement receives, in the order and with the types
// the layouts were written for: a wrong mapping would print a label that
// differs from its box. The line's company (2) differs from the request's (3)
// and from the session's (1).
TEST(ImprimeLayout, ParametrosDoLayoutTemOValorEOTipoDaEtiqueta)
{
    using labels::TipoDados;
    BancoEtiquetas b;
    // Selects the scale-parameters row whose machine value is expected as "1" below.
    b.ambiente.setClientName(QString::fromLatin1(engine::demo::kWorkstation)); // scale parameters 1
    comoDono(b, "INSERT INTO ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL')");
    comoDono(b, "UPDATE ORVEK_PCP.LINHA_PRODUCAO SET CODIGO_EMPRESA = 2 WHERE ID_LINHA_PRODUCAO = 1");
    auto quando = [](int dia, int mes, int hora, int minuto) {
        return db::fromQDateTime(QDateTime(QDate(2024, mes, dia), QTime(hora, minuto)));
    };
    labels::TEtiqueta e;
    e.idLoteEntrada = 555.0;
    e.numeroCaixa = QStringLiteral("000123456");
    e.idIdioma = 2;
    e.dataImpressa = quando(16, 3, 8, 15);
    e.dataProducao = quando(14, 3, 6, 0);
    e.pesoLiquido = 20.25;
    e.numeroLote = 4411;
    e.dataValidade = quando(13, 4, 23, 59);
    e.qtdPC = 7;
    e.codigoProduto = QStringLiteral("101");
    e.taraCaixa = 0.6;
    e.taraEmbalagem = 0.15;
    e.pesoBruto = 21.1;
    e.sequencialProduto = 9101;
    e.idLinhaProducao = 1;
    // Used only when the line gives no company: the "no line" and field-list unknown-line variants
    // expect 3.
    e.codigoEmpresa = 3;
    e.codigoCliente = 4321;
    e.codigoFabricaCodBar = QStringLiteral("007");
    e.codigoProdutoSimilar = QStringLiteral("SIM-9");
    e.sequencialProdutoSimilar = 9102;
    e.idCarcacaPesagem = 8080;
    e.cracha = QStringLiteral("B0042");
    e.dataAbate = QDate(2024, 3, 12);
    e.idPallet = 606;
    e.idGancheira = 707;
    e.banda = 2;
    e.rastreabilidade = QStringLiteral("RAST-1");
    e.idTabelaPcp = 12;
    e.idItemTabelaPcp = 13;
    // Internal labels bind this count as both REPRESENTANTE and QUANTIDADE_ETIQUETAS (5).
    e.qtdEtiquetas = 5;
    e.codigoBarrasEtiquetaInterna = QStringLiteral("CB-1");
    e.parametrosAdicionais = {{QStringLiteral("LOTE_EXTRA"), QStringLiteral("L9")}};

    struct Parametro {
        const char *nome;
        TipoDados tipo;
        QString valor; // null: bound as NULL
    };
    // The order the parameter list must come out in, with each name's type and text value. DATA
    // repeats DATA_PRODUCAO, PESO repeats the net weight, QUANTIDADE is qtdPC, and
    // EMPRESA_CONECTADA is the session's company.
    const Parametro caixa[] = {
        {"ID_LOTE_ENTRADA", TipoDados::Float, "555"},
        {"NUMERO_CAIXA", TipoDados::Texto, "000123456"},
        {"ID_IDIOMA", TipoDados::Float, "2"},
        {"MAQUINA", TipoDados::Texto, "1"},
        {"DATA_IMPRESSA", TipoDados::DataHora, "16/03/2024 08:15:00"},
        {"DATA_PRODUCAO", TipoDados::DataHora, "14/03/2024 06:00:00"},
        {"DATA", TipoDados::DataHora, "14/03/2024 06:00:00"},
        {"PESO", TipoDados::Float, "20.25"},
        {"NUMERO_LOTE", TipoDados::Float, "4411"},
        {"DATA_VALIDADE", TipoDados::DataHora, "13/04/2024 23:59:00"},
        {"QUANTIDADE", TipoDados::Float, "7"},
        {"CODIGO_PRODUTO", TipoDados::Texto, "101"},
        {"TARA_CAIXA", TipoDados::Float, "0.6"},
        {"TARA_EMBALAGEM", TipoDados::Float, "0.15"},
        {"PESO_BRUTO", TipoDados::Float, "21.1"},
        {"PESO_LIQUIDO", TipoDados::Float, "20.25"},
        {"SEQUENCIAL_PRODUTO", TipoDados::Float, "9101"},
        {"CODIGO_EMPRESA", TipoDados::Float, "2"},
        {"EMPRESA", TipoDados::Float, "2"},
        {"CLIENTE", TipoDados::Float, "4321"},
        {"CODIGO_FABRICA", TipoDados::Texto, "007"},
        {"PRODUTO_SIMILAR", TipoDados::Texto, "SIM-9"},
        {"SEQUENCIAL_PRODUTO_SIMILAR", TipoDados::Float, "9102"},
        {"ID_CARCACA_PESAGEM", TipoDados::Float, "8080"},
        {"CRACHA", TipoDados::Texto, "B0042"},
        {"DATA_ABATE", TipoDados::DataHora, "12/03/2024"},
        {"EMPRESA_CONECTADA", TipoDados::Float, "1"},
        {"ID_PALLET", TipoDados::Float, "606"},
        {"ID_GANCHEIRA", TipoDados::Float, "707"},
        {"BANDA", TipoDados::Inteiro, "2"},
        {"RASTREABILIDADE", TipoDados::Texto, "RAST-1"},
        {"ID_TABELA_PCP", TipoDados::Float, "12"},
        {"ID_ITEM_TABELA_PCP", TipoDados::Float, "13"},
    };
    // A statement that declares every name, in another order and in lower
    // case, and the names only internal labels receive.
    QStringList binds = {QStringLiteral(":representante"), QStringLiteral(":quantidade_etiquetas"),
                         QStringLiteral(":codigo_barra")};
    // prepend reverses the table. The statement starts ":id_item_tabela_pcp, :id_tabela_pcp, …"
    // and ends with the three internal-only names, all in lower case.
    for (const Parametro &p : caixa)
        binds.prepend(QLatin1Char(':') + QString::fromLatin1(p.nome).toLower());
    const QString sql = QStringLiteral("SELECT ") + binds.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL");

    // A null expected value means the parameter must be bound as NULL. Otherwise its value is
    // compared as text.
    auto confere = [](const labels::TParametrosEtiqueta &p, TipoDados tipo, const QString &valor) {
        EXPECT_EQ(p.tipoDados, tipo) << p.nome.toStdString();
        if (valor.isNull())
            EXPECT_TRUE(p.valor.isNull()) << p.nome.toStdString();
        else
            EXPECT_EQ(db::toQString(p.valor), valor) << p.nome.toStdString();
    };
    {
        labels::TGeraEtiquetaTesteira w(e, false);
        const auto lista = labels::MontaParametrosLayout(w, sql, false);
        // 33 names out of the statement's 36: the internal-only names are not added for a box
        // label. The list follows the fixed table order and upper-case names, not the statement's
        // order or case.
        ASSERT_EQ(lista->Count(), int(std::size(caixa)));
        for (int i = 0; i < lista->Count(); ++i) {
            EXPECT_EQ(lista->Get(i)->nome, QString::fromLatin1(caixa[i].nome));
            confere(*lista->Get(i), caixa[i].tipo, caixa[i].valor);
        }
        // A name the statement does not declare is not added.
        EXPECT_EQ(labels::MontaParametrosLayout(w, QStringLiteral("SELECT :PESO FROM DUAL"), false)->Count(), 1);
    }

    // What changes for internal labels, field-list layouts and the line's company.
    struct Variante {
        const char *nome;
        bool interna;
        bool listaCampos;
        double linha;
        const char *parametro;
        bool presente;
        TipoDados tipo;
        QString valor;
    };
    // For internal labels EMPRESA becomes the product code as text, and extra parameters appear.
    // Field-list layouts drop DATA and RASTREABILIDADE and bind DATA_VALIDADE as a date. An
    // unknown line gives a NULL company for box layouts but the request's company (3) for field
    // lists.
    const Variante variantes[] = {
        {"internal", true, false, 1, "REPRESENTANTE", true, TipoDados::Inteiro, "5"},
        {"internal", true, false, 1, "QUANTIDADE_ETIQUETAS", true, TipoDados::Inteiro, "5"},
        {"internal", true, false, 1, "EMPRESA", true, TipoDados::Texto, "101"},
        {"internal", true, false, 1, "CODIGO_BARRA", true, TipoDados::Texto, "CB-1"},
        {"internal", true, false, 1, "LOTE_EXTRA", true, TipoDados::Texto, "L9"},
        {"box", false, false, 1, "LOTE_EXTRA", false, {}, {}},
        {"field list", false, true, 1, "DATA", false, {}, {}},
        {"field list", false, true, 1, "RASTREABILIDADE", false, {}, {}},
        {"field list", false, true, 1, "DATA_VALIDADE", true, TipoDados::Data, "13/04/2024 23:59:00"},
        {"field list", false, true, 1, "MAQUINA", true, TipoDados::Texto, "1"},
        {"no line", false, false, 0, "CODIGO_EMPRESA", true, TipoDados::Float, "3"},
        {"unknown line", false, false, 999, "CODIGO_EMPRESA", true, TipoDados::Float, {}},
        {"field list, unknown line", false, true, 999, "CODIGO_EMPRESA", true, TipoDados::Float, "3"},
        {"field list, unknown line", false, true, 999, "EMPRESA", true, TipoDados::Float, "3"},
    };
    // Declares :LOTE_EXTRA in the statement, so its absence for box labels comes from the label
    // kind, not from the statement.
    const QString sqlVariante = sql + QStringLiteral(" WHERE :LOTE_EXTRA IS NULL");
    for (const Variante &v : variantes) {
        SCOPED_TRACE(std::string(v.nome) + " " + v.parametro);
        labels::TEtiqueta ev = e;
        ev.idLinhaProducao = v.linha;
        labels::TGeraEtiquetaTesteira w(ev, v.interna);
        const auto lista = labels::MontaParametrosLayout(w, sqlVariante, v.listaCampos);
        // Null when the list has no parameter of that name.
        const labels::PParametrosEtiqueta p = lista->GetParam(QString::fromLatin1(v.parametro));
        ASSERT_EQ(p != nullptr, v.presente);
        if (p)
            confere(*p, v.tipo, v.valor);
    }
}

TEST(ImprimeLayout, ListaDeCamposImprimeOuCancela04)
{
    BancoEtiquetas b;
    usaTransporteReal(b);
    testlabels::ImpressoraSimulada impressora;
    labels::TEtiqueta e = b.etiquetaItem1(1);
    e.imprimeTesteira = true;
    // The label's request reads its layout as a field list and still sends a single ZPL line.
    e.idLayoutImpressao = 4; // the demo's field-list box label
    e.portaImpressora = impressora.endereco();
    auto r = testlabels::executa(b, e).resultados;
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].impressa && r[0].confirmada) << r[0].mensagem.toStdString();
    const auto jobs = impressora.jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].startsWith("^XA^CI28^FO30,30")) << jobs[0].constData();
    // The fields are joined into one line that ends with the box number, ^FS^XZ and one CR LF.
    EXPECT_TRUE(jobs[0].endsWith(r[0].numeroCaixa.toUtf8() + "^FS^XZ\r\n")) << "one line, CR LF";

    // A printer that refuses: the recorded box is cancelled with its reason.
    e = b.etiquetaItem1(1);
    e.imprimeTesteira = true;
    e.idLayoutImpressao = 4;
    // Nothing listens on this port, so opening the connection fails.
    e.portaImpressora = QStringLiteral("127.0.0.1:%1").arg(testlabels::portaFechada());
    r = testlabels::executa(b, e).resultados;
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].impressa || r[0].confirmada);
    // The field-list path reports the port-open failure with the same text as ImprimeArquivoPorta.
    EXPECT_TRUE(r[0].mensagem.startsWith(
        QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(e.portaImpressora)))
        << r[0].mensagem.toStdString();
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = :N",
                      {{"N", engine::Value::text(r[0].numeroCaixa.toStdString())}}),
              0);
    // A print failure is stored with code 04 and the fixed text.
    EXPECT_EQ(b.valor("SELECT MOTIVO FROM ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO WHERE NUMERO_CAIXA = :N",
                      {{"N", engine::Value::text(r[0].numeroCaixa.toStdString())}})
                  .asText(),
              "04-Falha na impressão");
}

TEST(ImprimeLayout, CaixaRegistradaSemAEstacao)
{
    BancoEtiquetas b;
    usaTransporteReal(b);
    // What render shows is what print sends.
    QByteArray renderizado;
    // Collects every job the renderer hands to the callback, so the bytes can be compared with
    // what printing sends.
    labels::RenderizaCaixa(QStringLiteral("000000101"), QStringLiteral("2"),
                           [&](const QByteArray &job) { renderizado += job; });
    EXPECT_TRUE(renderizado.startsWith("^XA"));
    EXPECT_TRUE(renderizado.contains("^PW1219"));
    EXPECT_TRUE(renderizado.contains("^FD000000101^FS"));
    testlabels::ImpressoraSimulada impressora;
    labels::ImprimeCaixa(QStringLiteral("000000101"), impressora.endereco(), QStringLiteral("2"));
    const auto jobs = impressora.jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    // ImprimeCaixa sends exactly the bytes RenderizaCaixa produced for the same box.
    EXPECT_EQ(jobs[0], renderizado);

    try {
        // A box number with no recorded production makes RenderizaCaixa throw ErroImpressao naming
        // that box.
        labels::RenderizaCaixa(QStringLiteral("999"), QString(), [](const QByteArray &) {});
        ADD_FAILURE();
    } catch (const labels::ErroImpressao &e) {
        EXPECT_EQ(e.texto(), QStringLiteral("A caixa 999 não está registrada na produção."));
    }
}

} // namespace
