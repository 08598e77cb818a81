#include "labels/servico_etiquetas.h"

#include "labels/afinidade.h"

#include <QCoreApplication>
#include <QDebug>
#include <QScopeGuard>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace labels {

// A request waiting in the queue.
struct PedidoEtiquetas {
    quint64 id = 0;
    TEtiqueta etiqueta;
    bool interna = false;
};

// A message of the worker on its way to the operator. The worker waits until
// it is closed.
struct MensagemPendente {
    enum class Estado {
        Aguardando, // posted to the producer's thread
        Mostrando,  // the handler is showing it
        Fechada     // the handler returned (or the service gave up on it while closing)
    };
    quint64 requisicao = 0;
    TMensagemEtiqueta mensagem;
    Estado estado = Estado::Aguardando;
};

// What the service and its worker share, under one mutex.
struct FilaEtiquetas {
    std::mutex mutex;
    std::condition_variable mudou;
    std::deque<PedidoEtiquetas> pedidos;
    std::shared_ptr<MensagemPendente> mensagem; // the one the worker waits for
    bool threadTerminou = false;
    // Requests up to this id stop before their next label, or never start.
    std::atomic<quint64> pararAte{0};
};

namespace {

// The report of a request that never started.
TEstadoGeracao descartado(const PedidoEtiquetas &p)
{
    TEstadoGeracao e;
    e.id = p.id;
    e.quantidade = p.interna || p.etiqueta.qtdEtiquetas <= 0 ? 1 : p.etiqueta.qtdEtiquetas;
    e.terminado = true;
    e.descartado = true;
    return e;
}

} // namespace

// ---------------------------------------------------------------- the worker

// Lives on the worker's thread and runs the queue there, one request after the
// other; what it has to say goes out as its signals (queued to the service).
class TrabalhadorEtiquetas : public QObject {
    Q_OBJECT
public:
    TrabalhadorEtiquetas(std::shared_ptr<FilaEtiquetas> fila, ServicoEtiquetas *servico)
        : m_fila(std::move(fila))
        , m_servico(servico)
    {}

    // Runs every request in the queue (one posted call per queued request:
    // the later ones find the queue empty).
    void ProcessaFila()
    {
        ESTACAO_NA_THREAD(this);
        for (;;) {
            PedidoEtiquetas pedido;
            {
                std::lock_guard lock(m_fila->mutex);
                if (m_fila->pedidos.empty())
                    return;
                pedido = std::move(m_fila->pedidos.front());
                m_fila->pedidos.pop_front();
            }
            if (pedido.id <= m_fila->pararAte.load()) {
                Q_EMIT Terminada(pedido.id, descartado(pedido));
                continue;
            }
            executa(pedido);
        }
    }

Q_SIGNALS:
    void Iniciada(quint64 requisicao, int quantidadeRecebida, int quantidade);
    void EtiquetaConcluida(quint64 requisicao, const labels::TResultadoEtiqueta &resultado, int quantidade);
    void Terminada(quint64 requisicao, const labels::TEstadoGeracao &estado);

private:
    void executa(const PedidoEtiquetas &pedido)
    {
        TGeraEtiquetaTesteira worker(pedido.etiqueta, pedido.interna);
        const quint64 id = pedido.id;
        worker.retorno.iniciada = [this, id](int recebida, int quantidade) {
            Q_EMIT Iniciada(id, recebida, quantidade);
        };
        worker.retorno.etiquetaConcluida = [this, id, &worker](const TResultadoEtiqueta &r) {
            Q_EMIT EtiquetaConcluida(id, r, worker.Estado().quantidade);
        };
        worker.retorno.mensagem = [this, id](const TMensagemEtiqueta &m) { mostra(id, m); };
        worker.retorno.parar = [this, id] { return id <= m_fila->pararAte.load(); };
        worker.Execute();
        TEstadoGeracao estado = worker.Estado();
        estado.id = id;
        Q_EMIT Terminada(id, estado);
    }

    // Hands a message to the producer's thread and waits until it is closed.
    void mostra(quint64 id, const TMensagemEtiqueta &m)
    {
        auto pendente = std::make_shared<MensagemPendente>();
        pendente->requisicao = id;
        pendente->mensagem = m;
        {
            std::lock_guard lock(m_fila->mutex);
            m_fila->mensagem = pendente;
        }
        m_fila->mudou.notify_all(); // an Encerra waiting on the producer's thread shows it itself
        ServicoEtiquetas *servico = m_servico;
        QMetaObject::invokeMethod(
            servico, [servico, pendente] { servico->entregaMensagem(pendente); }, Qt::QueuedConnection);
        std::unique_lock lock(m_fila->mutex);
        m_fila->mudou.wait(lock, [&] { return pendente->estado == MensagemPendente::Estado::Fechada; });
        m_fila->mensagem.reset();
    }

    std::shared_ptr<FilaEtiquetas> m_fila;
    ServicoEtiquetas *m_servico;
};

// ---------------------------------------------------------------- the service

ServicoEtiquetas::ServicoEtiquetas(QObject *parent) : QObject(parent), m_fila(std::make_shared<FilaEtiquetas>()) {}

ServicoEtiquetas::~ServicoEtiquetas()
{
    Encerra();
}

void ServicoEtiquetas::setTratadorMensagens(TratadorMensagens tratador)
{
    ESTACAO_NA_THREAD(this);
    m_tratador = std::move(tratador);
}

quint64 ServicoEtiquetas::Enfileira(const TEtiqueta &etq, bool etqInterna)
{
    ESTACAO_NA_THREAD(this);
    const quint64 id = m_ultima.fetch_add(1) + 1;
    {
        std::lock_guard lock(m_fila->mutex);
        m_fila->pedidos.push_back(PedidoEtiquetas{id, etq, etqInterna});
    }
    ++m_pendentes;
    if (!m_thread)
        iniciaTrabalhador();
    QMetaObject::invokeMethod(m_trabalhador, &TrabalhadorEtiquetas::ProcessaFila, Qt::QueuedConnection);
    return id;
}

void ServicoEtiquetas::iniciaTrabalhador()
{
    {
        std::lock_guard lock(m_fila->mutex);
        m_fila->threadTerminou = false;
    }
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("ServicoEtiquetas"));
    m_trabalhador = new TrabalhadorEtiquetas(m_fila, this);
    m_trabalhador->moveToThread(m_thread);
    connect(m_trabalhador, &TrabalhadorEtiquetas::Iniciada, this, &ServicoEtiquetas::repassaIniciada);
    connect(m_trabalhador, &TrabalhadorEtiquetas::EtiquetaConcluida, this, &ServicoEtiquetas::repassaEtiqueta);
    connect(m_trabalhador, &TrabalhadorEtiquetas::Terminada, this, &ServicoEtiquetas::repassaTerminada);
    // Emitted on the worker's thread as it ends: wakes an Encerra waiting for it.
    std::shared_ptr<FilaEtiquetas> fila = m_fila;
    connect(
        m_thread, &QThread::finished, m_thread,
        [fila] {
            {
                std::lock_guard lock(fila->mutex);
                fila->threadTerminou = true;
            }
            fila->mudou.notify_all();
        },
        Qt::DirectConnection);
    m_thread->start();
}

void ServicoEtiquetas::Para()
{
    m_fila->pararAte.store(m_ultima.load());
}

void ServicoEtiquetas::Encerra()
{
    ESTACAO_NA_THREAD(this);
    Para();
    if (m_thread) {
        // Queued behind the calls that run the queue: those find every request
        // dropped and return at once.
        QThread *thread = m_thread;
        QMetaObject::invokeMethod(
            m_trabalhador, [thread] { thread->quit(); }, Qt::QueuedConnection);
        for (;;) {
            std::shared_ptr<MensagemPendente> mostrar;
            {
                std::unique_lock lock(m_fila->mutex);
                m_fila->mudou.wait(lock, [this] {
                    return m_fila->threadTerminou ||
                           (m_fila->mensagem && m_fila->mensagem->estado != MensagemPendente::Estado::Fechada);
                });
                if (m_fila->threadTerminou)
                    break;
                if (m_fila->mensagem->estado == MensagemPendente::Estado::Mostrando) {
                    // Called from inside the handler that shows this very message:
                    // the worker goes on without waiting for it.
                    m_fila->mensagem->estado = MensagemPendente::Estado::Fechada;
                    m_fila->mudou.notify_all();
                    continue;
                }
                mostrar = m_fila->mensagem;
            }
            // The label in progress finishes whole, its messages shown as usual.
            entregaMensagem(mostrar);
        }
        m_thread->wait();
        delete m_trabalhador;
        delete m_thread;
        m_trabalhador = nullptr;
        m_thread = nullptr;
    }
    // What the worker reported before it ended, then the requests it never took.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    std::deque<PedidoEtiquetas> restantes;
    {
        std::lock_guard lock(m_fila->mutex);
        restantes.swap(m_fila->pedidos);
    }
    for (const PedidoEtiquetas &p : restantes)
        repassaTerminada(p.id, descartado(p));
}

void ServicoEtiquetas::entregaMensagem(const std::shared_ptr<MensagemPendente> &pendente)
{
    ESTACAO_NA_THREAD(this);
    {
        std::lock_guard lock(m_fila->mutex);
        if (pendente->estado != MensagemPendente::Estado::Aguardando)
            return; // shown already (by Encerra)
        pendente->estado = MensagemPendente::Estado::Mostrando;
    }
    const auto fecha = qScopeGuard([this, &pendente] {
        {
            std::lock_guard lock(m_fila->mutex);
            pendente->estado = MensagemPendente::Estado::Fechada;
        }
        m_fila->mudou.notify_all();
    });
    if (m_tratador) {
        // A handler that fails has still closed its message: the worker goes on.
        try {
            m_tratador(pendente->requisicao, pendente->mensagem);
        } catch (const std::exception &e) {
            qWarning().noquote() << "etiqueta: the message handler failed:" << QString::fromUtf8(e.what());
        } catch (...) {
            qWarning().noquote() << "etiqueta: the message handler failed";
        }
        return;
    }
    qWarning().noquote() << "etiqueta:"
                         << QString(pendente->mensagem.texto).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

void ServicoEtiquetas::repassaIniciada(quint64 requisicao, int quantidadeRecebida, int quantidade)
{
    ESTACAO_NA_THREAD(this);
    Q_EMIT Iniciada(requisicao, quantidadeRecebida, quantidade);
}

void ServicoEtiquetas::repassaEtiqueta(quint64 requisicao, const TResultadoEtiqueta &resultado, int quantidade)
{
    ESTACAO_NA_THREAD(this);
    Q_EMIT EtiquetaConcluida(requisicao, resultado);
    Q_EMIT Progresso(requisicao, resultado.etiqueta, quantidade);
}

void ServicoEtiquetas::repassaTerminada(quint64 requisicao, const TEstadoGeracao &estado)
{
    ESTACAO_NA_THREAD(this);
    --m_pendentes;
    Q_EMIT Terminada(requisicao, estado);
}

} // namespace labels

#include "servico_etiquetas.moc"
