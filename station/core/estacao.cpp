#include "station/core/estacao.h"

#include "station/core/consulta.h"
#include "station/core/emissao.h"
#include "station/core/entrada.h"
#include "station/core/lotes.h"
#include "station/core/ordens.h"
#include "station/core/pesagem.h"
#include "station/core/regras.h"
#include "station/core/taras.h"
#include "station/core/texto.h"

#include "session/u_orvek.h"

namespace station::core {

namespace {

// The species of a movement type.
QString Especie(const db::Value &tipo)
{
    return session::VariantParaTexto(
        session::BuscaValor(QStringLiteral("ORVEK_MAT.TIPO_MOVIMENTACAO"), QStringLiteral("CODIGO_ESPECIE"),
                            QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"), db::toVariant(tipo)));
}

} // namespace

Estacao::Estacao(Operador &operador, MemoriaModulo &memoria, QObject *parent)
    : QObject(parent)
    , m_operador(operador)
    , m_memoria(memoria)
    , m_ordens(std::make_unique<Ordens>(*this))
    , m_entrada(std::make_unique<EntradaProduto>(*this))
    , m_lotes(std::make_unique<Lotes>(*this))
    , m_pesagem(std::make_unique<Pesagem>(*this))
    , m_taras(std::make_unique<Taras>(*this))
    , m_emissao(std::make_unique<Emissao>(*this))
{}

Estacao::~Estacao() = default;

void Estacao::setContexto(ContextoEstacao contexto)
{
    m_contexto = std::move(contexto);
    Q_EMIT contextoMudou();
}

// ---------------------------------------------------------------- the company's parameters

const ParametrosProducao &Estacao::Parametros()
{
    if (!parametros)
        AbreParametros();
    return *parametros;
}

void Estacao::AbreParametros()
{
    AbreParametros(db::Value::integer(m_contexto.linha.CODIGO_EMPRESA));
}

void Estacao::AbreParametros(const db::Value &codigoEmpresa)
{
    parametros = BuscaParametros(codigoEmpresa);

    // Without the production movement type nothing can be recorded.
    if (parametros->PRODUCAO.isNull()) {
        m_operador.Aviso(Operador::Icone::Erro, trEstacao("É necessário configurar a especie de movimentação da "
                                                          "produção nos Parâmetros de Produção!"));
        throw env::SilentAbort();
    }
    v_especieMovimento = Especie(parametros->PRODUCAO);
    v_especieReprocessamento = parametros->REPROCESSAMENTO.isNull() ? QString() : Especie(parametros->REPROCESSAMENTO);
    v_especieReclassificacao = parametros->RECLASSIFICACAO.isNull() ? QString() : Especie(parametros->RECLASSIFICACAO);
}

// ---------------------------------------------------------------- the station on its line

void Estacao::Inicia()
{
    m_ordens->generica = 1;
    ReiniciaModos();
    utiliza_rendimento = session::LeConfiguracao(QStringLiteral("utiliza_rendimento"));
    if (!utiliza_rendimento.isValid() || utiliza_rendimento.isNull())
        utiliza_rendimento = 0;
    v_permite_data_abate_impres_etq =
        session::LeConfiguracao(QStringLiteral("permite_data_abate_impres_etq")).toDouble() == 1;
}

void Estacao::ReiniciaModos()
{
    idioma = 0;
    Operacao = QStringLiteral("PR");
    reimpressao = reprocessa = reclassifica = producao = Estorno = false;
    layout_padrao = true;
}

void Estacao::AssumeLinha(bool trocaDeLinha)
{
    // The kind of production of the line's type.
    const TipoProducao tipo = TipoDeProducao(m_contexto.origem);
    if (tipo.valido()) {
        Origem = tipo.origem;
        Q_EMIT tipoProducaoMudou(trocaDeLinha);
    }

    // The movement type (the parameters have stopped the station already when it is missing).
    tipo_movimento = Real(Parametros().PRODUCAO);

    // Standard weight only for the operators who may use it.
    funcionarioUtilizaPesoPadrao = FuncionarioUtilizaPesoPadrao(session::UsuarioBanco());
    Q_EMIT pesoPadraoDoFuncionarioLido();

    // The factory code printed in box numbers.
    vEmpresaEtiqueta = m_contexto.linha.CODIGO_FABRICA;
    parametroNumeroEtiqueta = BuscaParametroNumeroEtiqueta(m_contexto.linha.CODIGO_EMPRESA);
    if (vEmpresaEtiqueta.isEmpty() && parametroNumeroEtiqueta && parametroNumeroEtiqueta->IMPRIME_EMPRESA) {
        m_operador.Aviso(Operador::Icone::Erro, trEstacao("É necessário preencher o Código de Fábrica no Cadastro "
                                                          "de Linhas de Produção!"));
        throw env::SilentAbort();
    }
}

void Estacao::IniciaOrdens()
{
    m_ordens->AbreOrdemProducao();
    nomeTerminal = session::NomeEstacao();
}

bool Estacao::MudaLinha(bool outroProcesso)
{
    // Another line (or process): no order until a product is entered again.
    if (outroProcesso || m_contexto.linha.DESCRICAO != m_memoria.descricaoLinhaAnterior)
        m_ordens->LimpaOrdens();

    // The kind of production follows the line from here on.
    m_memoria.descricaoLinhaAnterior = m_contexto.linha.DESCRICAO;
    m_contexto.origem = m_contexto.linha.TIPO_PROCESSO;
    Q_EMIT contextoMudou();

    ReiniciaModos();
    return Parametros().ImpressaoAutomatica(m_contexto.origem);
}

void Estacao::Habilita_Desabilita_Botoes(bool situacao)
{
    Q_EMIT botoesHabilitados(situacao);
    AbortaProcesso = !situacao;
    // The idle station shows no product.
    if (!situacao)
        setDescricaoProduto(QString());
}

} // namespace station::core
