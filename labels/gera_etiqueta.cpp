/*
 * Runs a label request on the thread that constructed the worker. PreparaProcesso normalizes the
 * quantity and reports the start. Execute then produces the labels one at a time and reports each
 * finished label exactly once, including one cut short by an exception. Per-label outcomes and
 * messages accumulate in TEstadoGeracao, and the optional callbacks in retorno forward the start,
 * each finished label, each message and the stop request to the producer.
 */
#include "labels/gera_etiqueta.h"

#include "labels/afinidade.h"
#include "labels/aborto.h"
#include "labels/imprime_layout.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <chrono>
#include <ctime>

namespace labels {

namespace {

QString trGera(const char *texto)
{
    return QCoreApplication::translate("TGeraEtiquetaTesteira", texto);
}

// Processor time of the calling thread.
double tempoCpuMs()
{
    timespec t{};
    // The thread CPU clock counts only this thread's processor time, so a label's cpuMs leaves out
    // work done by other threads.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

} // namespace

QString TextoProblemaGeracao(const QString &erro)
{
    // A CR separates the heading from the error text, following the worker's line-break
    // convention.
    return trGera("Problemas ao gerar Etiqueta Testeira! ") + QLatin1Char('\r') + erro;
}

QString TextoStatusInicio(int quantidadeRecebida)
{
    // The text always reads "1 de N" because it is shown before the first label.
    return trGera("Etiquetas : 1 de ") + QString::number(quantidadeRecebida);
}

QString TextoStatusEtiquetas(int etiqueta, int quantidade)
{
    return trGera("Etiquetas Impressas: ") + QString::number(etiqueta) + trGera(" de ") + QString::number(quantidade);
}

// ---------------------------------------------------------------- end state

bool TEstadoGeracao::Sucesso() const
{
    // Every planned label needs a confirmed result: a 3-label request stopped after two good
    // labels is not a success.
    if (int(resultados.size()) != quantidade)
        return false;
    for (const TResultadoEtiqueta &r : resultados) {
        if (!r.confirmada)
            return false;
    }
    return true;
}

TResultadoEtiqueta &TEstadoGeracao::resultado(int etiqueta)
{
    // Results grow on demand with numbered defaults, so resultados[k-1] is label k. Callers must
    // pass etiqueta 1 or more.
    while (int(resultados.size()) < etiqueta) {
        TResultadoEtiqueta r;
        r.etiqueta = int(resultados.size()) + 1;
        resultados.push_back(r);
    }
    return resultados.at(std::size_t(etiqueta - 1));
}

// ---------------------------------------------------------------- worker

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta &etq, bool etqInterna)
    : etiqueta(etq)
    , m_thread(QThread::currentThread())
{
    // An internal label keeps its requested quantity aside and runs as a single label. Otherwise
    // the internal-only fields are cleared, so they cannot affect an ordinary request.
    if (etqInterna) {
        etiqueta.etiquetaInterna = true;
        quantidadeEtiquetasInternas = etiqueta.qtdEtiquetas;
        etiqueta.qtdEtiquetas = 1;
    } else {
        etiqueta.parametrosAdicionais.clear();
        etiqueta.atualizarQuantidadeEtiquetasInternasImpressas = false;
        etiqueta.etiquetaInterna = false;
    }
    dataBaseNameThread = etiqueta.dataBaseName.trimmed();
    if (dataBaseNameThread.isEmpty())
        dataBaseNameThread = QStringLiteral("data_base");
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira() = default;

void TGeraEtiquetaTesteira::verificaThread() const
{
    // m_thread is the thread that constructed the worker, and each entry point runs this check.
    ESTACAO_NA_THREAD(m_thread);
}

bool TGeraEtiquetaTesteira::Terminated() const
{
    // Without a parar callback, the request is never stopped from outside.
    return retorno.parar && retorno.parar();
}

void TGeraEtiquetaTesteira::atualizaResultado(const std::function<void(TResultadoEtiqueta &)> &f)
{
    if (etiqueta.iteracaoEtiquetas < 1)
        return;
    f(m_estado.resultado(etiqueta.iteracaoEtiquetas));
}

void TGeraEtiquetaTesteira::concluiEtiqueta()
{
    const int n = etiqueta.iteracaoEtiquetas;
    // m_reportada makes the report after the loop in Execute a no-op for a label that was already
    // reported. A label interrupted by an exception is still reported there.
    if (n < 1 || n <= m_reportada)
        return;
    m_reportada = n;
    if (retorno.etiquetaConcluida)
        retorno.etiquetaConcluida(m_estado.resultado(n));
}

void TGeraEtiquetaTesteira::Execute()
{
    verificaThread();
    try {
        PreparaProcesso();
        const int total = etiqueta.qtdEtiquetas;
        for (int n = 0; n < total && !m_paraRetorno; ++n) {
            // The stop request is checked only between labels, so a label in progress always
            // finishes.
            if (Terminated()) {
                m_estado.interrompido = true;
                break;
            }
            produzEtiqueta();
            concluiEtiqueta();
        }
    } catch (const EAbortoRequisicao &) {
        // The step showed its own message.
    } catch (const std::exception &e) {
        Mensagem(TextoProblemaGeracao(QString::fromUtf8(e.what())), 12);
    } catch (...) {
        Mensagem(TextoProblemaGeracao(QString()), 12);
    }
    // A request that ends inside a label still reports that label.
    concluiEtiqueta();
    // These are set after the final report, whether the loop ended normally or through an
    // exception.
    FprocessoTerminado = true;
    m_estado.terminado = true;
    etiqueta.listaLoteAbate.clear();
}

void TGeraEtiquetaTesteira::produzEtiqueta()
{
    // The counter advances first, so every later step and result refers to the label being
    // produced (1-based).
    etiqueta.iteracaoEtiquetas += 1;
    const auto inicio = std::chrono::steady_clock::now();
    const double cpuInicio = tempoCpuMs();
    // Each label starts without a row of its own and without a print: a
    // failure must never act on the box of an earlier label.
    etiqueta.idLoteEntradaGerado = QVariant();
    etiquetaImpressa = false;
    // The empty update creates this label's result entry even if a later step throws.
    atualizaResultado([](TResultadoEtiqueta &) {});

    // The first label keeps a number the producer gave; every other gets a new one.
    if (etiqueta.numeroCaixa.toUpper() != QLatin1String("ISENTO")) {
        // For example, a producer that gives "123" for 3 labels gets 123 on label 1 and new
        // numbers on labels 2 and 3.
        if (etiqueta.numeroCaixa.trimmed().isEmpty() || etiqueta.iteracaoEtiquetas > 1) {
            try {
                etiqueta.numeroCaixa = geraNumeroCaixa();
            } catch (const std::exception &e) {
                // A box nobody can identify is never recorded: the request
                // ends here, like any other recording failure.
                etiqueta.numeroCaixa.clear();
                Mensagem(TextoProblemaGeracao(QString::fromUtf8(e.what())), 12);
                AbortaRequisicao();
            }
        }
    }
    atualizaResultado([this](TResultadoEtiqueta &r) { r.numeroCaixa = etiqueta.numeroCaixa; });

    validouEtq = true;
    if (etiqueta.validaTesteira) {
        ValidaEtiqueta();
        if (etiqueta.etiquetaRetornoMateriaPrima) {
            // The remaining return weight and count go down even for a label that failed
            // validation.
            etiqueta.pesoRetornoMateriaPrima -= etiqueta.pesoLiquido;
            etiqueta.qtdeEtiquetaRetorno -= 1;
            if (!validouEtq) {
                // A raw-material return request ends at its first failing label.
                m_paraRetorno = true;
                return;
            }
        }
    }
    atualizaResultado([this](TResultadoEtiqueta &r) { r.validada = validouEtq; });

    if (validouEtq && etiqueta.geraLoteEntrada) {
        // Only a validated label records a production row, and it always does so as production
        // output.
        etiqueta.producao = 1;
        GravaLoteEntrada();
    }
    // The lot link depends only on the flag, not on validation.
    if (etiqueta.atualizaLoteAbate == 1)
        AtualizaLoteAbate();
    if (validouEtq && etiqueta.atualizaPrateleira) {
        // A shelf slot that cannot be allocated invalidates the label, so it is not printed.
        if (!AtualizaPrateleira())
            validouEtq = false;
    }
    if (validouEtq && etiqueta.imprimeTesteira) {
        if (etiqueta.seta2ViaImpressa)
            MarcaSegundaVia();
        const bool principal = ImprimeLayout(false);
        // The secondary layout prints only after the main one succeeds. If either fails on a
        // second copy, the second-copy mark is undone.
        const bool secundaria = principal && ImprimeLayout(true);
        if (!(principal && secundaria) && etiqueta.seta2ViaImpressa)
            DesfazSegundaVia();
    }
    etiqueta.retornoValidacaoTesteira = validouEtq;

    // A good label: validated, and printed when printing was asked. The
    // producer flashes its confirmation panel for it.
    const bool boa = validouEtq && (etiquetaImpressa || !etiqueta.imprimeTesteira);
    // A label that was validated but not printed when printing was asked is not good, and its
    // outcome becomes etiquetaImpressa, which is false.
    if (!boa)
        etiqueta.retornoValidacaoTesteira = etiquetaImpressa;
    const double duracaoMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    const double cpuMs = tempoCpuMs() - cpuInicio;
    atualizaResultado([this, boa, duracaoMs, cpuMs](TResultadoEtiqueta &r) {
        // impressa is true only when printing was requested and actually happened.
        r.impressa = etiqueta.imprimeTesteira && etiquetaImpressa;
        r.confirmada = boa;
        r.duracaoMs = duracaoMs;
        r.cpuMs = cpuMs;
    });
}

void TGeraEtiquetaTesteira::PreparaProcesso()
{
    verificaThread();
    FprocessoTerminado = false;
    etiqueta.iteracaoEtiquetas = 0;
    const int recebida = etiqueta.qtdEtiquetas;
    // The producer is told both numbers: asking for 0 reports iniciada(0, 1).
    if (etiqueta.qtdEtiquetas <= 0)
        etiqueta.qtdEtiquetas = 1;
    m_estado.quantidade = etiqueta.qtdEtiquetas;
    if (retorno.iniciada)
        retorno.iniciada(recebida, etiqueta.qtdEtiquetas);
}

QString TGeraEtiquetaTesteira::GeraNumeroCaixa()
{
    // Any error becomes an empty number, unlike the internal call in produzEtiqueta, which aborts
    // the request.
    try {
        return geraNumeroCaixa();
    } catch (...) {
        return QString();
    }
}

bool TGeraEtiquetaTesteira::ImprimeLayout(bool secundario)
{
    verificaThread();
    return labels::ImprimeLayout(*this, secundario);
}

void TGeraEtiquetaTesteira::Mensagem(const QString &texto, int tamanhoFonte)
{
    verificaThread();
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = true;
    // The message carries the current label number, which is 0 before the first label.
    const TMensagemEtiqueta m{etiqueta.iteracaoEtiquetas, texto, tamanhoFonte, disparaSomErro};
    m_estado.mensagens.push_back(m);
    atualizaResultado([&texto](TResultadoEtiqueta &r) {
        // A label's result keeps only its first message.
        if (r.mensagem.isEmpty())
            r.mensagem = texto;
    });
    // A callback takes the message in place of the log. Without one, the message goes to the
    // warning log with its CRs turned into spaces.
    if (retorno.mensagem) {
        retorno.mensagem(m);
        return;
    }
    qWarning().noquote() << "etiqueta:" << QString(texto).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

} // namespace labels
