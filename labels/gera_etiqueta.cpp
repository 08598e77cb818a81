#include "labels/gera_etiqueta.h"

#include "db/query.h"
#include "labels/aborto.h"
#include "labels/imprime_layout.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <ctime>
#include <set>
#include <thread>

namespace labels {

namespace {

QString trGera(const char *texto)
{
    return QCoreApplication::translate("TGeraEtiquetaTesteira", texto);
}

bool noThreadDaAplicacao()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Processor time of the calling thread.
double tempoCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The requests still running, for EncerraTodas.
std::mutex g_registroMutex;
std::set<std::shared_ptr<TEstadoGeracao>> &registro()
{
    static std::set<std::shared_ptr<TEstadoGeracao>> r;
    return r;
}

} // namespace

TFixCriticalSection &TravaGlobalEtiquetas()
{
    static TFixCriticalSection trava;
    return trava;
}

QString TextoProblemaGeracao(const QString &erro)
{
    return trGera("Problemas ao gerar Etiqueta Testeira! ") + QLatin1Char('\r') + erro;
}

// ---------------------------------------------------------------- end state

bool TEstadoGeracao::Terminado() const
{
    std::lock_guard lock(m_mutex);
    return m_terminado;
}

bool TEstadoGeracao::AguardaFim(int timeoutMs) const
{
    using namespace std::chrono;
    const auto limite = steady_clock::now() + milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    if (noThreadDaAplicacao()) {
        // The worker's synchronised steps are queued to this thread: run them
        // while waiting. The worker posts an event when it ends, and the timer
        // wakes the loop to look at the clock.
        QTimer despertador;
        despertador.start(50);
        while (!Terminado()) {
            if (timeoutMs >= 0 && steady_clock::now() >= limite)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    }
    std::unique_lock lock(m_mutex);
    if (timeoutMs < 0) {
        m_fim.wait(lock, [this] { return m_terminado; });
        return true;
    }
    return m_fim.wait_until(lock, limite, [this] { return m_terminado; });
}

void TEstadoGeracao::Terminate()
{
    m_terminar = true;
}

bool TEstadoGeracao::TerminacaoSolicitada() const
{
    return m_terminar;
}

int TEstadoGeracao::QuantidadeEtiquetas() const
{
    std::lock_guard lock(m_mutex);
    return m_quantidade;
}

std::vector<TResultadoEtiqueta> TEstadoGeracao::Resultados() const
{
    std::lock_guard lock(m_mutex);
    return m_resultados;
}

std::vector<TMensagemEtiqueta> TEstadoGeracao::Mensagens() const
{
    std::lock_guard lock(m_mutex);
    return m_mensagens;
}

bool TEstadoGeracao::Sucesso() const
{
    std::lock_guard lock(m_mutex);
    if (int(m_resultados.size()) != m_quantidade)
        return false;
    for (const TResultadoEtiqueta &r : m_resultados) {
        if (!r.confirmada)
            return false;
    }
    return true;
}

TResultadoEtiqueta &TEstadoGeracao::resultado(int etiqueta)
{
    while (int(m_resultados.size()) < etiqueta) {
        TResultadoEtiqueta r;
        r.etiqueta = int(m_resultados.size()) + 1;
        m_resultados.push_back(r);
    }
    return m_resultados.at(std::size_t(etiqueta - 1));
}

// ---------------------------------------------------------------- worker

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta &etq, bool etqInterna)
    : etiqueta(etq)
    , m_estado(std::make_shared<TEstadoGeracao>())
{
    if (etqInterna) {
        etiqueta.etiquetaInterna = true;
        quantidadeEtiquetasInternas = etiqueta.qtdEtiquetas;
        etiqueta.qtdEtiquetas = 1;
    } else {
        etiqueta.Q_ParametrosAdicionais = nullptr;
        etiqueta.atualizarQuantidadeEtiquetasInternasImpressas = false;
        etiqueta.etiquetaInterna = false;
    }
    dataBaseNameThread = etiqueta.dataBaseName.trimmed();
    if (dataBaseNameThread.isEmpty())
        dataBaseNameThread = QStringLiteral("data_base");
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira() = default;

std::shared_ptr<TEstadoGeracao> TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta &etq, bool etqInterna)
{
    auto *worker = new TGeraEtiquetaTesteira(etq, etqInterna);
    std::shared_ptr<TEstadoGeracao> estado = worker->m_estado;
    {
        std::lock_guard lock(g_registroMutex);
        registro().insert(estado);
    }
    std::thread([worker] {
        worker->Execute();
        // Free on terminate: the request's copy, its lots and its queries go
        // before anyone waiting learns that the request has ended.
        std::shared_ptr<TEstadoGeracao> fim = worker->m_estado;
        delete worker;
        {
            std::lock_guard lock(g_registroMutex);
            registro().erase(fim);
        }
        {
            // The flag goes up together with an event that wakes an event loop
            // waiting for it: nobody can see the flag (and end the application)
            // before the event is posted.
            std::lock_guard lock(fim->m_mutex);
            fim->m_terminado = true;
            if (QCoreApplication *app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app, [] {}, Qt::QueuedConnection);
        }
        fim->m_fim.notify_all();
    }).detach();
    return estado;
}

int TGeraEtiquetaTesteira::EmAndamento()
{
    std::lock_guard lock(g_registroMutex);
    return int(registro().size());
}

bool TGeraEtiquetaTesteira::EncerraTodas(int timeoutMs)
{
    std::vector<std::shared_ptr<TEstadoGeracao>> ativos;
    {
        std::lock_guard lock(g_registroMutex);
        ativos.assign(registro().begin(), registro().end());
    }
    for (const auto &estado : ativos)
        estado->Terminate();
    using namespace std::chrono;
    const auto inicio = steady_clock::now();
    bool todas = true;
    for (const auto &estado : ativos) {
        int resta = -1;
        if (timeoutMs >= 0)
            resta = std::max(0, timeoutMs - int(duration_cast<milliseconds>(steady_clock::now() - inicio).count()));
        todas = estado->AguardaFim(resta) && todas;
    }
    return todas;
}

bool TGeraEtiquetaTesteira::Terminated() const
{
    return m_estado->TerminacaoSolicitada();
}

void TGeraEtiquetaTesteira::atualizaResultado(const std::function<void(TResultadoEtiqueta &)> &f)
{
    if (etiqueta.iteracaoEtiquetas < 1)
        return;
    std::lock_guard lock(m_estado->m_mutex);
    f(m_estado->resultado(etiqueta.iteracaoEtiquetas));
}

void TGeraEtiquetaTesteira::Execute()
{
    const bool porta = !etiqueta.usaSpoolImpressora;
    // Port jobs are numbered, recorded and printed one request after the other.
    if (porta)
        TravaGlobalEtiquetas().Enter();
    try {
        PreparaProcesso();
        const int total = etiqueta.qtdEtiquetas;
        for (int n = 0; n < total; ++n) {
            if (Terminated()) {
                FprocessoTerminado = true;
                break;
            }
            etiqueta.iteracaoEtiquetas += 1;
            const auto inicio = std::chrono::steady_clock::now();
            const double cpuInicio = tempoCpuMs();
            // Each label starts without a row of its own and without a print:
            // a failure must never act on the box of an earlier label.
            etiqueta.idLoteEntradaGerado = QVariant();
            etiquetaImpressa = false;
            atualizaResultado([](TResultadoEtiqueta &) {});

            // The first label keeps a number the producer gave; every other gets a new one.
            if (etiqueta.numeroCaixa.toUpper() != QLatin1String("ISENTO")) {
                if (etiqueta.numeroCaixa.trimmed().isEmpty() || etiqueta.iteracaoEtiquetas > 1) {
                    try {
                        etiqueta.numeroCaixa = geraNumeroCaixa();
                    } catch (const std::exception &e) {
                        // A box nobody can identify is never recorded: the
                        // request ends here, like any other recording failure.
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
                    etiqueta.pesoRetornoMateriaPrima -= etiqueta.pesoLiquido;
                    etiqueta.qtdeEtiquetaRetorno -= 1;
                    if (!validouEtq)
                        break;
                }
            }
            atualizaResultado([this](TResultadoEtiqueta &r) { r.validada = validouEtq; });

            if (validouEtq && etiqueta.geraLoteEntrada) {
                etiqueta.producao = 1;
                GravaLoteEntrada();
            }
            if (etiqueta.atualizaLoteAbate == 1)
                AtualizaLoteAbate();
            if (validouEtq && etiqueta.atualizaPrateleira) {
                if (!AtualizaPrateleira())
                    validouEtq = false;
            }
            if (validouEtq && etiqueta.imprimeTesteira) {
                if (etiqueta.seta2ViaImpressa)
                    MarcaSegundaVia();
                const bool principal = ImprimeLayout(false);
                const bool secundaria = principal && ImprimeLayout(true);
                if (!(principal && secundaria) && etiqueta.seta2ViaImpressa)
                    DesfazSegundaVia();
            }
            etiqueta.retornoValidacaoTesteira = validouEtq;

            // Each step does nothing without its reference: only those with one
            // wait for the user-interface thread.
            if (etiqueta.BarraProgressao)
                Synchronize([this] { IncrementaProgresso(); });
            if (etiqueta.BarraStatus)
                Synchronize([this] { AtualizaStatus(); });
            if (etiqueta.Q_Rastreabilidade)
                Synchronize([this] { AtualizaRastreabilidade(); });
            if (etiqueta.Q_Resumo)
                Synchronize([this] { AtualizaResumo(); });
            if (etiqueta.Q_BuscaPallet)
                Synchronize([this] { AtualizaPallet(); });
            if (etiqueta.Q_SaldoProducao)
                Synchronize([this] { AtualizaSaldoProducao(); });

            const double duracaoMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
            const double cpuMs = tempoCpuMs() - cpuInicio;
            atualizaResultado([duracaoMs, cpuMs](TResultadoEtiqueta &r) {
                r.duracaoMs = duracaoMs;
                r.cpuMs = cpuMs;
            });
            const bool boa = validouEtq && (etiquetaImpressa || !etiqueta.imprimeTesteira);
            if (boa) {
                // The pause exists to flash the panel for the operator's eye: a
                // request without a panel (the command-line tool) does not wait.
                if (etiqueta.pnlConfirmaPesagem) {
                    Synchronize([this] { MostraConfirmacao(); });
                    std::this_thread::sleep_for(std::chrono::milliseconds(kPausaConfirmacaoMs));
                    Synchronize([this] { OcultaConfirmacao(); });
                }
            } else {
                etiqueta.retornoValidacaoTesteira = etiquetaImpressa;
            }
            atualizaResultado([this, boa](TResultadoEtiqueta &r) {
                r.impressa = etiqueta.imprimeTesteira && etiquetaImpressa;
                r.confirmada = boa;
            });
        }
    } catch (const EAbortoRequisicao &) {
        // The step showed its own message.
    } catch (const std::exception &e) {
        Mensagem(TextoProblemaGeracao(QString::fromUtf8(e.what())), 12);
    } catch (...) {
        Mensagem(TextoProblemaGeracao(QString()), 12);
    }
    FprocessoTerminado = true;
    etiqueta.listaLoteAbate.reset();
    if (porta)
        TravaGlobalEtiquetas().Leave();
}

void TGeraEtiquetaTesteira::PreparaProcesso()
{
    FprocessoTerminado = false;
    etiqueta.iteracaoEtiquetas = 0;
    if (etiqueta.BarraStatus)
        Synchronize([this] { IniciaStatus(); }); // with the quantity as received
    if (etiqueta.qtdEtiquetas <= 0)
        etiqueta.qtdEtiquetas = 1;
    {
        std::lock_guard lock(m_estado->m_mutex);
        m_estado->m_quantidade = etiqueta.qtdEtiquetas;
    }
    if (etiqueta.BarraProgressao)
        Synchronize([this] { IniciaProgresso(); });
}

QString TGeraEtiquetaTesteira::GeraNumeroCaixa()
{
    try {
        return geraNumeroCaixa();
    } catch (...) {
        return QString();
    }
}

bool TGeraEtiquetaTesteira::ImprimeLayout(bool secundario)
{
    return labels::ImprimeLayout(*this, secundario);
}

// ---------------------------------------------------------------- synchronised steps

void TGeraEtiquetaTesteira::Synchronize(const std::function<void()> &passo)
{
    auto protegido = [&passo] {
        try {
            passo();
        } catch (...) {
            // A display step never takes the worker down.
        }
    };
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        protegido();
        return;
    }
    QMetaObject::invokeMethod(app, protegido, Qt::BlockingQueuedConnection);
}

void TGeraEtiquetaTesteira::IniciaStatus()
{
    if (!etiqueta.BarraStatus)
        return;
    etiqueta.BarraStatus->LimpaPaineis();
    etiqueta.BarraStatus->setTextoSimples(trGera("Etiquetas : 1 de ") + QString::number(etiqueta.qtdEtiquetas));
}

void TGeraEtiquetaTesteira::IniciaProgresso()
{
    if (!etiqueta.BarraProgressao)
        return;
    etiqueta.BarraProgressao->setMaximo(etiqueta.qtdEtiquetas);
    etiqueta.BarraProgressao->setPosicao(0);
}

void TGeraEtiquetaTesteira::IncrementaProgresso()
{
    if (etiqueta.BarraProgressao)
        etiqueta.BarraProgressao->setPosicao(etiqueta.BarraProgressao->posicao() + 1);
}

void TGeraEtiquetaTesteira::AtualizaStatus()
{
    if (!etiqueta.BarraStatus)
        return;
    etiqueta.BarraStatus->setTextoSimples(trGera("Etiquetas Impressas: ") +
                                          QString::number(etiqueta.iteracaoEtiquetas) + trGera(" de ") +
                                          QString::number(etiqueta.qtdEtiquetas));
}

void TGeraEtiquetaTesteira::AtualizaRastreabilidade()
{
    if (!etiqueta.Q_Rastreabilidade)
        return;
    try {
        etiqueta.Q_Rastreabilidade->Close();
        etiqueta.Q_Rastreabilidade->Open();
    } catch (...) {}
}

void TGeraEtiquetaTesteira::AtualizaResumo()
{
    if (!etiqueta.Q_Resumo)
        return;
    try {
        etiqueta.Q_Resumo->Close();
        etiqueta.Q_Resumo->Open();
    } catch (...) {}
}

void TGeraEtiquetaTesteira::AtualizaPallet()
{
    if (!etiqueta.Q_BuscaPallet)
        return;
    try {
        etiqueta.Q_BuscaPallet->Close();
        etiqueta.Q_BuscaPallet->Open();
    } catch (...) {
        Mensagem(trGera("Problemas com a impressão da Etiqueta Pallet!"), 20);
    }
}

void TGeraEtiquetaTesteira::AtualizaSaldoProducao()
{
    db::Query *q = etiqueta.Q_SaldoProducao;
    if (!q)
        return;
    try {
        QString produto;
        if (q->Active() && !q->IsEmpty()) {
            if (db::Field *f = q->FindField(QStringLiteral("CODIGO_PRODUTO")))
                produto = f->AsString();
        }
        q->Close();
        q->Open();
        if (!produto.trimmed().isEmpty())
            q->Locate(QStringLiteral("CODIGO_PRODUTO"), db::fromQString(produto));
        if (q->IsEmpty())
            q->Close();
    } catch (...) {}
}

void TGeraEtiquetaTesteira::MostraConfirmacao()
{
    if (etiqueta.pnlConfirmaPesagem)
        etiqueta.pnlConfirmaPesagem->Mostra();
}

void TGeraEtiquetaTesteira::OcultaConfirmacao()
{
    if (etiqueta.pnlConfirmaPesagem)
        etiqueta.pnlConfirmaPesagem->Oculta();
}

void TGeraEtiquetaTesteira::MostraMensagem()
{
    if (std::shared_ptr<TMensagensEtiqueta> servico = MensagensEtiqueta()) {
        servico->MensagemPadrao(mensagemSincronizada, tamanhoFonteMsg, disparaSomErro);
        return;
    }
    qWarning().noquote() << "etiqueta:" << QString(mensagemSincronizada).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

void TGeraEtiquetaTesteira::Mensagem(const QString &texto, int tamanhoFonte)
{
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = true;
    {
        std::lock_guard lock(m_estado->m_mutex);
        m_estado->m_mensagens.push_back(
            TMensagemEtiqueta{etiqueta.iteracaoEtiquetas, texto, tamanhoFonte, disparaSomErro});
        if (etiqueta.iteracaoEtiquetas >= 1) {
            TResultadoEtiqueta &r = m_estado->resultado(etiqueta.iteracaoEtiquetas);
            if (r.mensagem.isEmpty())
                r.mensagem = texto;
        }
    }
    Synchronize([this] { MostraMensagem(); });
}

} // namespace labels
