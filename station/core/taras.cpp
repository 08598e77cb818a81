/*
 * Works out and holds the tares of the box on a station. These are the total tare built from
 * packaging, trolley, hanger and container, the minimum and maximum weight band, standard-weight
 * handling, shelf control and the production summary query. Atualiza_Tara zeroes every tare field
 * and recomputes them only when order details are loaded, then shows the tare on Pesagem and emits
 * tarasMudaram. CalculaTara reads vTaraTotalRecipiente, so the container enters the total only if
 * CalculaTaraRecipiente ran before. The standard-weight methods write Peso_Gravar on the station's
 * Pesagem.
 */
#include "station/core/taras.h"

#include "station/core/consulta.h"
#include "station/core/consultas_caixas.h"
#include "station/core/estacao.h"
#include "station/core/ordens.h"
#include "station/core/pesagem.h"
#include "station/core/regras_entrada.h"
#include "station/core/texto.h"

#include "devices/peso.h"
#include "session/u_orvek.h"

#include <QLocale>

namespace station::core {

namespace {

// "###,###,###,##0.000": the band of a variable standard weight.
QString FormataMilhar(double v)
{
    // A fixed English locale gives comma thousands and three decimals whatever the machine's
    // settings, so 1234.5 becomes 1,234.500.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(v, 'f', 3);
}

} // namespace

// Both queries get their SQL text here but are opened later, by CarregaRecipienteIndustrial and
// BuscaResumoProducao.
Taras::Taras(Estacao &estacao) : m_estacao(estacao)
{
    Q_RecipienteIndustrial.SQL.setText(SqlRecipientesIndustriais());
    Q_Resumo.SQL.setText(SqlResumo());
}

Taras::~Taras() = default;

// ---------------------------------------------------------------- the total tare

void Taras::Atualiza_Tara(std::optional<int> pecas)
{
    // Every component is zeroed first, so a product without details or without a tare record ends
    // with a zero tare instead of the previous product's.
    p_pesoCarretilha = 0;
    p_pesoGancheira = 0;
    peso_embalagem_externa = 0;
    tara_embalagem = 0;
    taraAgregada = 0;
    peso_embalagem_agregado = 0;
    p_tara = 0;
    Q_Tara.reset();
    if (m_estacao.ordens().temDetalhes)
        CalculaTara(pecas);

    m_estacao.pesagem().MostraTara(devices::Peso::deQuilos(p_tara));
    Q_EMIT tarasMudaram();

    // A tare that makes the net weight larger than the gross is a register fault.
    if (p_tara < 0) {
        m_estacao.operador().Aviso(Operador::Icone::Aviso,
                                   trEstacao("O valor da tara não pode ser menor que zero! Verifique no cadastro do "
                                             "produto os pesos das embalagens e taras cadastradas!"));
        // The warning is shown before SilentAbort stops the caller; the fields keep the negative
        // tare.
        throw env::SilentAbort();
    }
}

void Taras::CalculaTara(std::optional<int> pecas)
{
    Ordens &ordens = m_estacao.ordens();
    const DetalhesProduto &produto = ordens.detalhes;
    // Without the piece count the packaging function weighs the pieces it weighed last.
    if (pecas)
        m_pecasTara = db::Value::integer(*pecas);
    // A missing tare record leaves every component at the zero that Atualiza_Tara set.
    Q_Tara = Tara(m_pecasTara, ordens.OrdemAtual().ID_ITEM_TABELA_PCP, produto.CODIGO_PRODUTO);
    if (!Q_Tara)
        return;

    vUtilizaEmbalagemPlastica = Q_Tara->UTILIZA_EMBALAGEM_PLASTICA;
    peso_embalagem_externa = Q_Tara->PESO_EMBALAGEM;
    tara_embalagem = Q_Tara->TARA_EMBALAGEM;

    EntradaTara e;
    e.embalagemPlastica = vUtilizaEmbalagemPlastica == 1;
    e.pesoEmbalagem = peso_embalagem_externa;
    e.pesoEmbalagemPlastica = Q_Tara->PESO_EMBALAGEM_PLASTICA;
    e.taraEmbalagemPrg = Q_Tara->TARA_EMBALAGEM_PRG;
    e.taraTotal = Q_Tara->TARA_TOTAL;

    // Bone-in carcasses hang on a trolley, and on a hanger when they use one:
    // the product's tares, else (0) the company's.
    if (produto.TIPO_CLASSIFICACAO == u"CCO") {
        const ParametrosProducao &parametros = m_estacao.Parametros();
        // A product tare of 0 or less falls back to the company parameter; for example, product 0
        // and company 1.2 gives 1.2.
        p_pesoCarretilha = produto.TARA_CARRETILHA > 0 ? produto.TARA_CARRETILHA : parametros.TARA_CARRETILHA;
        if (produto.UTILIZA_GANCHEIRA == 1)
            p_pesoGancheira = produto.TARA_GANCHEIRA > 0 ? produto.TARA_GANCHEIRA : parametros.TARA_GANCHEIRA;
    }
    e.carretilha = p_pesoCarretilha;
    e.gancheira = p_pesoGancheira;
    // The container total is whatever the last CalculaTaraRecipiente left.
    e.recipiente = vTaraTotalRecipiente;

    const TaraCalculada t = CalculaTaraTotal(e);
    peso_embalagem_agregado = t.peso_embalagem_agregado;
    taraAgregada = t.taraAgregada;
    p_tara = t.p_tara;
}

// ---------------------------------------------------------------- container and rods

bool Taras::CarregaRecipienteIndustrial(const QString &codigo_produto)
{
    const std::optional<RecipienteDoProduto> r = RecipienteProduto(codigo_produto);
    // A product with no container, or with the flag other than 1, also clears the rod tare, so
    // later rod totals are 0.
    if (!r || r->UTILIZA_RECIPIENTE_INDUSTRIAL != 1) {
        vtaraVara = 0;
        return false;
    }
    // Close then Open runs the container list again.
    Q_RecipienteIndustrial.Close();
    Q_RecipienteIndustrial.Open();
    vtaraVara = r->TARA_VARA;
    return true;
}

std::optional<double> Taras::RestauraUltimoRecipiente(double idLinhaProducao, const QString &codigo_produto)
{
    const std::optional<UltimoRecipiente> u = UltimoRecipienteDoDia(idLinhaProducao, codigo_produto);
    // Nothing is restored when the day has no box or its container is null. Otherwise the list
    // moves to that container and its rod count is returned.
    if (!u || u->ID_RECIPIENTE_INDUSTRIAL.isNull())
        return std::nullopt;
    Q_RecipienteIndustrial.Locate(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"), u->ID_RECIPIENTE_INDUSTRIAL);
    return u->QTDE_VARA;
}

std::optional<double> Taras::CalculaTaraRecipiente(bool painelVisivel, const db::Value &escolhido, double varas)
{
    // A hidden panel or a closed list zeroes both totals, so the next tare leaves the container
    // out.
    if (!Q_RecipienteIndustrial.Active() || !painelVisivel) {
        vTaraTotalRecipiente = 0;
        vTaraTotalVara = 0;
        return std::nullopt;
    }
    // The combo is the operator's choice; the list follows it.
    if (!escolhido.isNull())
        Q_RecipienteIndustrial.Locate(QStringLiteral("CODIGO"), escolhido);
    const double pesoRecipiente =
        Q_RecipienteIndustrial.IsEmpty() ? 0 : Q_RecipienteIndustrial.FieldByName(QStringLiteral("PESO")).AsFloat();
    // For example, 4 rods at 0.5 kg plus a 2 kg container give a rod total of 2.0 and a container
    // total of 4.0.
    vTaraTotalVara = varas * vtaraVara;
    vTaraTotalRecipiente = vTaraTotalVara + pesoRecipiente;
    return pesoRecipiente;
}

// ---------------------------------------------------------------- standard weight

Taras::ModoPesoPadrao Taras::ModoDoPesoPadrao() const
{
    // A user whose permission cannot be read counts as not allowed.
    const bool podeUsar = FuncionarioUtilizaPesoPadrao(session::UsuarioBanco()).value_or(false);
    const Ordens &ordens = m_estacao.ordens();
    const bool detalhesCarregados = ordens.temDetalhes;
    const bool permite = detalhesCarregados && ordens.detalhes.PERMITE_PESO_PADRAO == 1;
    const QString tipo = detalhesCarregados ? ordens.detalhes.TIPO_PESO_PADRAO : QString();
    const bool fixo = permite && tipo == u"A";
    const bool variavel = permite && tipo == u"V";
    // A leftover lot is weighed: a fixed standard weight would hide what is left.
    const bool aplica = podeUsar && detalhesCarregados && !(fixo && loteSobra == 1);
    if (aplica && fixo)
        return ModoPesoPadrao::Fixo;
    if (aplica && variavel)
        return ModoPesoPadrao::Variavel;
    return ModoPesoPadrao::Nenhum;
}

double Taras::PesoLiquidoPadrao(const QString &codigo_produto) const
{
    // A database error reads as 0, and so does a product with no net weight.
    try {
        return PesoLiquidoDoProduto(codigo_produto).value_or(0);
    } catch (const db::Error &) {
        return 0;
    }
}

void Taras::AplicaPesoPadrao(double v)
{
    Pesagem &pesagem = m_estacao.pesagem();
    pesagem.Peso_Gravar = v - p_tara;
    // The net is always v minus the total tare. With plastic packaging, the gross shown also
    // removes the aggregated packaging weight and adds the aggregated tare.
    const double bruto = vUtilizaEmbalagemPlastica == 1 ? v - peso_embalagem_agregado + taraAgregada : v;
    pesagem.MostraPesos(devices::Peso::deQuilos(bruto), devices::Peso::deQuilos(pesagem.Peso_Gravar));
}

bool Taras::VerificaPesoPadraoVariavel()
{
    const DetalhesProduto &faixa = m_estacao.ordens().detalhes;
    // For example, a net of 10 with variations 0.2 and 0.3 accepts 9.8 to 10.3 kg.
    const double minimo = faixa.PESO_LIQUIDO - faixa.VARIACAO_PESO_PADRAO_MINIMO;
    const double maximo = faixa.PESO_LIQUIDO + faixa.VARIACAO_PESO_PADRAO_MAXIMO;
    Pesagem &pesagem = m_estacao.pesagem();
    const devices::Peso liquido = pesagem.Mostrado().liquido;
    // Compared to the gram, as the panel shows it.
    if (liquido < devices::Peso::deQuilos(minimo) || liquido > devices::Peso::deQuilos(maximo)) {
        m_estacao.operador().MensagemPadrao(trEstacao("Peso Líquido Inválido") + QLatin1Char('\n') +
                                                trEstacao("Deve estar entre ") + FormataMilhar(minimo) +
                                                trEstacao(" Kg e ") + FormataMilhar(maximo) + trEstacao(" Kg !"),
                                            20, true);
        return false;
    }
    // The real reading is kept for the label, while the recorded net becomes the product's
    // standard net.
    vPesoPadraoReal = liquido.quilos();
    pesagem.Peso_Gravar = PesoLiquidoPadrao(db::toQString(faixa.CODIGO_PRODUTO));
    return true;
}

// ---------------------------------------------------------------- shelves and the last boxes

void Taras::VerificaPrateleira()
{
    // Reset first, so any early return leaves shelf control off.
    controla_prateleira = false;
    const ParametrosProducao &parametros = m_estacao.Parametros();
    const QString tipo = m_estacao.contexto().origem;
    const bool aplica = ((tipo == u"D" || tipo == u"E") && parametros.UTILIZA_ESTOCAGEM_PRODUCAO) ||
                        (tipo == u"M" && parametros.UTILIZA_ESTOCAGEM_MIUDOS);
    if (!aplica)
        return;
    const db::Value sequencial =
        db::fromVariant(session::BuscaValor(QStringLiteral("ORVEK_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                                            QStringLiteral("CODIGO_PRODUTO"), m_estacao.ordens().codigo_produto_new));
    // A product without shelves is not controlled. With shelves, the type is A when no position is
    // free, otherwise P.
    if (PrateleirasDoProduto(sequencial).empty())
        return;
    controla_prateleira = true;
    tipo_prateleira = PosicoesLivresDoProduto(sequencial).empty() ? QStringLiteral("A") : QStringLiteral("P");
}

void Taras::BuscaResumoProducao(double idTabelaPcp, bool filtraProcesso)
{
    const QString nomeTerminal = m_estacao.nomeTerminal.isEmpty() ? session::NomeEstacao() : m_estacao.nomeTerminal;
    Q_Resumo.Close();
    AplicaBinds(Q_Resumo, {{QStringLiteral("ID_TABELA_PCP"), db::Value::real(idTabelaPcp)},
                           {QStringLiteral("NOME_TERMINAL"), db::fromQString(nomeTerminal)},
                           {QStringLiteral("FILTRA_PROCESSO"), db::Value::integer(filtraProcesso ? 1 : 0)},
                           {QStringLiteral("ID_PROCESSO"),
                            db::Value::real(filtraProcesso ? m_estacao.contexto().processo.ID_PROCESSO : 0.0)}});
    Q_Resumo.Open();
}

void Taras::AplicaFaixaDePeso(const DetalhesProduto &d, bool tendal)
{
    if (tendal) {
        // Origin T takes 0.9 to 1.9 times the gross weight, so 10 kg gives 9 to 19.
        peso_maximo = d.PESO_BRUTO * 1.9;
        peso_minimo = d.PESO_BRUTO * 0.9;
        return;
    }
    // Each bound is chosen on its own: the product's limit when positive, otherwise 0.7 or 1.7
    // times the gross. For example, 10 kg with no limits gives 7 to 17.
    peso_maximo = d.LIMITE_MAXIMO_PESO > 0 ? d.LIMITE_MAXIMO_PESO : d.PESO_BRUTO * 1.7;
    peso_minimo = d.LIMITE_MINIMO_PESO > 0 ? d.LIMITE_MINIMO_PESO : d.PESO_BRUTO * 0.7;
}

} // namespace station::core
