// ORVEK_PCP.PKG_LOTE_ENTRADA and ORVEK_PCP.PKG_PALLET: cancelling a printed
// box keeps a copy, any other delete is refused, reversals with and without
// the approval workflow, manufacturing-process links and pallet addresses.

#include "tests/engine/test_packages_fixture.h"

namespace packagestest {
namespace {

using engine::Value;

// The label worker's cancellation block, as it sends it.
const char *const kCancela =
    "BEGIN "
    "  ORVEK_PCP.pkg_lote_entrada.v_cancelando_impressao ::= 1; "
    "  ORVEK_PCP.pkg_lote_entrada.v_motivo_nao_impressao ::= :motivo; "
    "  DELETE /*PRG #8214*/ FROM ORVEK_PCP.lote_entrada WHERE id_lote_entrada = :id_lote_entrada; "
    "  ORVEK_PCP.pkg_lote_entrada.v_cancelando_impressao ::= 0; "
    "EXCEPTION WHEN OTHERS THEN "
    "  ORVEK_PCP.pkg_lote_entrada.v_cancelando_impressao ::= 0; "
    "  RAISE; "
    "END;";

// The reversal call takes the box id and the reason id. The tests below show two outcomes. With
// the fixture's configuration it marks the box at once. When UTILIZA_WF_PRODUCAO asks for the
// workflow, it only records a pending request that another user must approve or reject.
const char *const kEstorna =
    "begin ORVEK_PCP.pkg_lote_entrada.estorna_lote_entrada(:id_lote_entrada, :id_motivo_estorno); end;";

// Every test here relies on box 900 (number 000000900) from PlantFixture, which none of them
// inserts. The helpers add what single tests need around that box.
class LoteEntrada : public PlantFixture {
protected:
    // Links box 900 to slaughter lot 70 with 4 pieces. A cancellation must remove this link and
    // carry the piece count into the DADOS text of its copy. The refused deletes must leave the
    // link in place.
    void linkSlaughterLot()
    {
        exec("INSERT INTO ORVEK_PEC.LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, NUMERO_LOTE, SEQUENCIA, DATA_ABATE) "
             "VALUES (70, 1, 7, 1, SYSDATE)");
        exec("INSERT INTO ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE (ID_LOTE_ENTRADA_LOTE_ABATE, ID_LOTE_ENTRADA, "
             "ID_LOTE_ABATE, QUANTIDADE_PECA) VALUES (1, 900, 70, 4)");
    }
    // Counts only the row of box 900, so 1 means the box was kept and 0 means it was deleted.
    // Other boxes, such as 901, are never counted.
    double boxes() { return number("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 900"); }
    // Sets the flag on every configuration row. Binding Value::null() is how a test leaves the
    // setting empty.
    void useWorkflow(const Value &v) { exec("UPDATE ORVEK.CONFIG_ORVEK SET UTILIZA_WF_PRODUCAO = :v", {{"v", v}}); }
};

TEST_F(LoteEntrada, CancelledLabelIsDeletedAndItsCopyKept)
{
    linkSlaughterLot();
    // The internal label points at box 900, so the test can see the cancellation clear that
    // reference while the label row itself stays.
    exec("INSERT INTO ORVEK_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA, CODIGO_BARRA, ID_LOTE_ENTRADA) "
         "VALUES (1, '0000000501000010010001', 900)");

    // The reason is bound as text and must come back unchanged as MOTIVO in the copy checked
    // below.
    exec(kCancela, {{"motivo", Value::text("04-Falha na impressão")}, {"id_lote_entrada", Value::real(900)}});

    EXPECT_EQ(boxes(), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE"), 0);
    EXPECT_TRUE(value("SELECT ID_LOTE_ENTRADA FROM ORVEK_PCP.ETIQUETA_INTERNA").isNull()) << "internal label freed";
    // The copy keeps the box's number, weight and item, plus who cancelled it and when. agora is
    // the fixture's clock, so the cancellation date must equal it exactly.
    const engine::Result copy = exec("SELECT NUMERO_CAIXA, PESO, ID_ITEM_TABELA_PCP, MOTIVO, USUARIO, "
                                     "DATA_CANCELAMENTO, DADOS FROM ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO "
                                     "WHERE ID_LOTE_ENTRADA = 900");
    ASSERT_EQ(copy.rows.size(), 1u);
    const auto &row = copy.rows[0];
    EXPECT_EQ(row[0].asText(), "000000900");
    EXPECT_DOUBLE_EQ(row[1].asFloat(), 10.25);
    EXPECT_EQ(row[2].asInteger(), 501);
    EXPECT_EQ(row[3].asText(), "04-Falha na impressão");
    EXPECT_EQ(row[4].asText(), "ADMIN");
    EXPECT_DOUBLE_EQ(row[5].asDate(), agora);
    // DADOS is checked only by substring, so key order and any other keys do not matter. It must
    // hold the terminal name and QUANTIDADE_PECA 4 from linkSlaughterLot.
    const std::string dados = row[6].asText();
    EXPECT_NE(dados.find("\"NOME_TERMINAL\":\"ESTACAO01\""), std::string::npos) << dados;
    EXPECT_NE(dados.find("\"QUANTIDADE_PECA\":4"), std::string::npos) << dados;

    // The variable is back to 0: the next plain delete is refused again.
    EXPECT_EQ(number("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO"), 1);
    // Box 901 shows that the block reset the variable to 0 on its way out. A plain delete of it
    // must fail with 20101 again.
    exec(
        "INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO) VALUES (901, 'X', 100)");
    failure([&] { exec("DELETE ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 901"); }, 20101);
}

// The four statements reach the box in four ways: with FROM and a key, without any WHERE, inside a
// block by box number with an unqualified table name, and through a subquery on the link table.
// Each must be refused with the same sentence naming box 000000900.
TEST_F(LoteEntrada, DeletingABoxOutsideACancellationIsRefused)
{
    linkSlaughterLot();
    const char *const paths[] = {
        "DELETE FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 900",
        "DELETE ORVEK_PCP.LOTE_ENTRADA",
        "BEGIN DELETE lote_entrada WHERE numero_caixa = '000000900'; END;",
        "DELETE FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA IN "
        "(SELECT ID_LOTE_ENTRADA FROM ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE)",
    };
    for (const char *sql : paths) {
        // failure demands error code 20101 and hands back the message, so the sentence itself can
        // be searched.
        const std::string msg = failure([&] { exec(sql); }, 20101);
        EXPECT_NE(msg.find("A etiqueta 000000900 não pode ser excluída da produção"), std::string::npos) << msg;
    }
    // None of the refused attempts may leave part of its work behind: the box, its link and the
    // empty copy table are all as before.
    EXPECT_EQ(boxes(), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO"), 0);

    // The operator reads the package's own sentence.
    try {
        // The loop above already requires this delete to fail. Here only the text the operator
        // reads is compared.
        exec("DELETE ORVEK_PCP.LOTE_ENTRADA");
    } catch (const engine::Error &e) {
        // mensagem_erro must turn the raw error text e.what() into exactly this sentence, which
        // ends by pointing to the reversal.
        EXPECT_EQ(text("select orvek.pkg_erro.mensagem_erro(:1) from dual", {{"1", Value::text(e.what())}}),
                  "A etiqueta 000000900 não pode ser excluída da produção. "
                  "Para retirá-la da produção utilize o Estorno de Etiqueta.");
    }
}

TEST_F(LoteEntrada, ReversalWithoutApprovalMarksTheBox)
{
    // Puts box 900 on shelf item 1 and on pallet 40, so the reversal can be seen detaching it from
    // both.
    exec("INSERT INTO ORVEK_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO_PRATELEIRA, CORREDOR) VALUES (1, 1, 1)");
    exec("INSERT INTO ORVEK_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, ORDEM, ID_LOTE_ENTRADA) "
         "VALUES (1, 1, 1, 900)");
    exec("INSERT INTO ORVEK_PCP.PALLET (ID_PALLET, SITUACAO, ORIGEM) VALUES (40, 'C', 'P')");
    exec("UPDATE ORVEK_PCP.LOTE_ENTRADA SET ID_PALLET = 40 WHERE ID_LOTE_ENTRADA = 900");
    exec(kEstorna, {{"id_lote_entrada", Value::real(900)}, {"id_motivo_estorno", Value::real(1)}});

    // A reversal updates the box instead of deleting it. It sets ESTORNO 1 and PRODUCAO 0, records
    // the reason and user, clears the pallet and sets CANCELADO.
    const engine::Result box = exec("SELECT ESTORNO, PRODUCAO, ID_MOTIVO_ESTORNO, USUARIO_ESTORNO, DATA_ESTORNO, "
                                    "ID_PALLET, CANCELADO "
                                    "FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 900");
    ASSERT_EQ(box.rows.size(), 1u) << "a reversal keeps the box";
    EXPECT_EQ(box.rows[0][0].asInteger(), 1);
    EXPECT_EQ(box.rows[0][1].asInteger(), 0) << "no longer counted as produced";
    EXPECT_EQ(box.rows[0][2].asInteger(), 1);
    EXPECT_EQ(box.rows[0][3].asText(), "ADMIN");
    EXPECT_DOUBLE_EQ(box.rows[0][4].asDate(), agora);
    EXPECT_TRUE(box.rows[0][5].isNull()) << "off its pallet";
    EXPECT_EQ(box.rows[0][6].asInteger(), 1) << "a reversed label counts as cancelled";
    EXPECT_TRUE(value("SELECT ID_LOTE_ENTRADA FROM ORVEK_PCP.ITEM_PRATELEIRA").isNull());
    // The reversal record keeps situation E and pallet 40, because the box itself no longer holds
    // that pallet.
    EXPECT_EQ(
        text("SELECT SITUACAO || ' ' || ID_PALLET FROM ORVEK_PCP.ESTORNO_LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 900"),
        "E 40");

    // Reversing the same box twice fails with 20102, and the message names the box by its number.
    const std::string again = failure(
        [&] {
            exec(kEstorna, {{"id_lote_entrada", Value::real(900)}, {"id_motivo_estorno", Value::real(1)}});
        },
        20102);
    EXPECT_NE(again.find("A Etiqueta 000000900 já passou pelo Estorno!"), std::string::npos) << again;

    // A reversed box keeps its history: not even a cancellation removes it.
    EXPECT_ANY_THROW(exec(kCancela, {{"motivo", Value::text("x")}, {"id_lote_entrada", Value::real(900)}}));
    // The cancellation delete is refused for a reversed box, so the row survives. EXPECT_ANY_THROW
    // accepts any error code here.
    EXPECT_EQ(boxes(), 1);
}

TEST_F(LoteEntrada, ReversalRefusesBadInput)
{
    // Box 901 is already shipped (EXPEDIDO 1) and feeds the fourth case. For example, reason 5
    // does not exist, so its message echoes "(5)".
    exec("INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, EXPEDIDO) "
         "VALUES (901, '000000901', 100, 1)");
    const struct {
        Value lote, motivo;
        const char *text;
    } cases[] = {
        {Value::real(999), Value::real(1), "Etiqueta 999 não encontrada"},
        {Value::real(900), Value::null(), "É necessário informar o motivo do Estorno!"},
        {Value::real(900), Value::real(5), "O Motivo de Estorno informado(5) não foi encontrado!"},
        {Value::real(901), Value::real(1), "A Etiqueta 000000901 já foi Expedida!"},
        {Value::null(), Value::real(1), "É necessário informar a etiqueta a estornar."},
    };
    // Every bad input must fail with the same code, 20102, and be told apart only by its message
    // text.
    for (const auto &c : cases) {
        const std::string msg = failure(
            [&] {
                exec(kEstorna, {{"id_lote_entrada", c.lote}, {"id_motivo_estorno", c.motivo}});
            },
            20102);
        EXPECT_NE(msg.find(c.text), std::string::npos) << msg;
    }
    // After all five refusals box 900 is still not reversed and no reversal record exists. NVL
    // counts a null ESTORNO as 0.
    EXPECT_EQ(number("SELECT NVL(ESTORNO, 0) FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 900"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ORVEK_PCP.ESTORNO_LOTE_ENTRADA"), 0);
}

TEST_F(LoteEntrada, ReversalWithApprovalWaitsForASecondUser)
{
    // Both the value 1 and an empty setting must select the workflow. Each pass first clears the
    // requests so it starts with none.
    for (const Value &setting : {Value::integer(1), Value::null()}) {
        SCOPED_TRACE(setting.isNull() ? "empty setting" : "setting 1");
        exec("DELETE ORVEK_PCP.ESTORNO_LOTE_ENTRADA");
        useWorkflow(setting);
        exec(kEstorna, {{"id_lote_entrada", Value::real(900)}, {"id_motivo_estorno", Value::real(1)}});
        // The request leaves the box untouched and records situation P with ADMIN as the
        // requester.
        EXPECT_EQ(number("SELECT NVL(ESTORNO, 0) FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 900"), 0);
        EXPECT_EQ(text("SELECT SITUACAO || ' ' || USUARIO_SOLICITACAO FROM ORVEK_PCP.ESTORNO_LOTE_ENTRADA"), "P ADMIN");
        // While a request is pending, a second one for the same box fails with 20103.
        const std::string dup = failure(
            [&] {
                exec(kEstorna, {{"id_lote_entrada", Value::real(900)}, {"id_motivo_estorno", Value::real(1)}});
            },
            20103);
        EXPECT_NE(dup.find("já possui estorno aguardando aprovação"), std::string::npos) << dup;
    }
    // With the configuration row deleted, the last pending request from the loop stays the only
    // one, and the approval below uses it.
    exec("DELETE ORVEK.CONFIG_ORVEK");
    EXPECT_EQ(number("SELECT COUNT(*) FROM ORVEK_PCP.ESTORNO_LOTE_ENTRADA"), 1) << "no configuration row: workflow";

    const double id = number("SELECT ID_ESTORNO_LOTE_ENTRADA FROM ORVEK_PCP.ESTORNO_LOTE_ENTRADA");
    const Binds req{{"id", Value::real(id)}};
    // The requester cannot approve their own request, so it fails with 20103.
    failure([&] { exec("BEGIN ORVEK_PCP.PKG_LOTE_ENTRADA.APROVA_ESTORNO(:id); END;", req); }, 20103);

    auto supervisor = otherUser("SUPERVISOR");
    // Moving agora forward lets the test tell the approval time apart from the request time.
    agora += 0.5;
    supervisor->execute("BEGIN ORVEK_PCP.PKG_LOTE_ENTRADA.APROVA_ESTORNO(:id); END;", req);
    const engine::Result box = exec("SELECT ESTORNO, USUARIO_ESTORNO, DATA_ESTORNO FROM ORVEK_PCP.LOTE_ENTRADA "
                                    "WHERE ID_LOTE_ENTRADA = 900");
    EXPECT_EQ(box.rows[0][0].asInteger(), 1);
    // Approval applies the reversal to the box but credits the requester, dated at the approval
    // time.
    EXPECT_EQ(box.rows[0][1].asText(), "ADMIN") << "the reversal is the requester's";
    EXPECT_DOUBLE_EQ(box.rows[0][2].asDate(), agora);
    EXPECT_EQ(text("SELECT SITUACAO || ' ' || USUARIO_APROVACAO FROM ORVEK_PCP.ESTORNO_LOTE_ENTRADA"), "A SUPERVISOR");
    // Once a request is approved, it can no longer be rejected.
    failure([&] { supervisor->execute("BEGIN ORVEK_PCP.PKG_LOTE_ENTRADA.REPROVA_ESTORNO(:id); END;", req); }, 20103);
}

TEST_F(LoteEntrada, RejectedReversalLeavesTheBoxInProduction)
{
    useWorkflow(Value::integer(1));
    exec(kEstorna, {{"id_lote_entrada", Value::real(900)}, {"id_motivo_estorno", Value::real(1)}});
    const double id = number("SELECT ID_ESTORNO_LOTE_ENTRADA FROM ORVEK_PCP.ESTORNO_LOTE_ENTRADA");
    auto supervisor = otherUser("SUPERVISOR");
    supervisor->execute("BEGIN ORVEK_PCP.PKG_LOTE_ENTRADA.REPROVA_ESTORNO(:id); END;", {{"id", Value::real(id)}});
    EXPECT_EQ(text("SELECT SITUACAO FROM ORVEK_PCP.ESTORNO_LOTE_ENTRADA"), "R");
    // The sum encodes both columns in one number: ESTORNO stays 0 and PRODUCAO stays 1, so 0 + 1 *
    // 10 = 10.
    EXPECT_EQ(number("SELECT NVL(ESTORNO, 0) + PRODUCAO * 10 FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 900"),
              10);
    // A new request may follow a rejected one.
    exec(kEstorna, {{"id_lote_entrada", Value::real(900)}, {"id_motivo_estorno", Value::real(1)}});
    // Only the new request is pending, and the rejected row keeps R.
    EXPECT_EQ(number("SELECT COUNT(*) FROM ORVEK_PCP.ESTORNO_LOTE_ENTRADA WHERE SITUACAO = 'P'"), 1);
}

TEST_F(LoteEntrada, ManufacturingProcessLinksOfTheBoxAreRemoved)
{
    // Two process rows share item 501. Only the one linked to box 900 may go; the one with a null
    // box id must stay.
    exec("INSERT INTO ORVEK_PCP.SAIDA_PRODUCAO_PROCESSOS (ID_SAIDA_PRODUCAO_PROCESSOS, ID_ITEM_TABELA_PCP_ORIGEM, "
         "ID_PESAGEM_DESOSSA, ID_LOTE_ENTRADA) VALUES (1, 501, 1, 900)");
    exec("INSERT INTO ORVEK_PCP.SAIDA_PRODUCAO_PROCESSOS (ID_SAIDA_PRODUCAO_PROCESSOS, ID_ITEM_TABELA_PCP_ORIGEM, "
         "ID_PESAGEM_DESOSSA, ID_LOTE_ENTRADA) VALUES (2, 501, 2, NULL)");
    exec("BEGIN ORVEK_PCP.PKG_LOTE_ENTRADA.APAGAR_PROCESSOS_FABRICACAO(:ID_LOTE_ENTRADA); END;",
         {{"ID_LOTE_ENTRADA", Value::real(900)}});
    EXPECT_EQ(number("SELECT ID_SAIDA_PRODUCAO_PROCESSOS FROM ORVEK_PCP.SAIDA_PRODUCAO_PROCESSOS"), 2);
    // An unknown box raises 20104 instead of silently deleting nothing.
    failure([&] { exec("BEGIN ORVEK_PCP.PKG_LOTE_ENTRADA.APAGAR_PROCESSOS_FABRICACAO(999); END;"); }, 20104);
}

TEST_F(LoteEntrada, PalletGetsTheAddressAndItsChamber)
{
    // Chambers 3 and 4 share warehouse 1, and address 30 lies in chamber 3. Pallet 41 has
    // situation E.
    exec(
        "INSERT INTO ORVEK_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (1, 'Câmaras', 1)");
    exec("INSERT INTO ORVEK_MAT.CAMARA (ID_CAMARA, DESCRICAO, CODIGO_ALMOXARIFADO) VALUES (3, 'Câmara 3', 1)");
    exec("INSERT INTO ORVEK_MAT.CAMARA (ID_CAMARA, DESCRICAO, CODIGO_ALMOXARIFADO) VALUES (4, 'Câmara 4', 1)");
    exec("INSERT INTO ORVEK_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, ID_CAMARA, "
         "DESCRICAO) VALUES (30, 1, 3, 'Rua A')");
    exec("INSERT INTO ORVEK_PCP.PALLET (ID_PALLET, SITUACAO, ORIGEM) VALUES (40, 'C', 'P')");
    exec("INSERT INTO ORVEK_PCP.PALLET (ID_PALLET, SITUACAO, ORIGEM) VALUES (41, 'E', 'P')");

    // The block is sent with extra spaces and lowercase names, and the call must still succeed in
    // that form.
    const std::string aloca = " begin      orvek_pcp.pkg_pallet.alocar_pallet(:id_pallet, :id_endereco, :id_camara);  "
                              " end; ";
    exec(aloca, {{"id_pallet", Value::real(40)}, {"id_endereco", Value::real(30)}, {"id_camara", Value::real(3)}});
    // Allocation stores both the address and the chamber on the pallet, which reads as "30/3".
    EXPECT_EQ(text("SELECT ID_ENDERECO_ALMOXARIFADO || '/' || ID_CAMARA FROM ORVEK_PCP.PALLET WHERE ID_PALLET = 40"),
              "30/3");

    // Each case breaks one input. Chamber 4 does not own address 30, pallet 42 and address 31 do
    // not exist, and pallet 41 with situation E is reported as discarded. Every case fails with
    // 20120.
    const struct {
        double pallet, endereco;
        Value camara;
        const char *text;
    } cases[] = {
        {40, 30, Value::real(4), "não pertence à câmara 4"},
        {42, 30, Value::real(3), "Pallet 42 não cadastrado"},
        {41, 30, Value::real(3), "foi descartado"},
        {40, 31, Value::real(3), "Endereço 31 não cadastrado"},
    };
    for (const auto &c : cases) {
        const std::string msg = failure(
            [&] {
                exec(aloca, {{"id_pallet", Value::real(c.pallet)},
                             {"id_endereco", Value::real(c.endereco)},
                             {"id_camara", c.camara}});
            },
            20120);
        EXPECT_NE(msg.find(c.text), std::string::npos) << msg;
    }
}

} // namespace
} // namespace packagestest
