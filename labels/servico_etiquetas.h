#pragma once

// ServicoEtiquetas: the module's label service. Every label request of the
// module (the station's boxes, estacao-label, the benchmarks) goes through
// one service: a long-lived worker on a thread of its own, fed by a queue.
//
//   labels::ServicoEtiquetas servico;                     // the module owns one
//   servico.setTratadorMensagens([janela](quint64, const labels::TMensagemEtiqueta &m) {
//       dialogs::MensagemPadrao(labels::TextoParaJanela(m.texto), m.tamanhoFonte, m.disparaSomErro, janela);
//   });
//   connect(&servico, &labels::ServicoEtiquetas::EtiquetaConcluida, janela, &Janela::EtiquetaConcluida);
//   const quint64 id = servico.Enfileira(etiqueta);       // returns at once
//
// Order. Requests run one after the other, in the order they were queued,
// whatever their printer (port or spooler): the jobs of two requests are
// numbered, recorded and printed one request after the other and never
// interleave on a printer.
//
// Signals. The service belongs to the thread that creates it, the producer's
// (the window's thread in the station). Its signals are emitted on that
// thread, each with the request's id: Iniciada when a request starts,
// EtiquetaConcluida and then Progresso after each label, Terminada once at
// the end with the request's whole result (TEstadoGeracao: results per label,
// messages, success). A dropped request is reported by Terminada alone.
//
// Messages. The worker's messages for the operator go to the message handler,
// called on the producer's thread; the worker waits until it returns (the
// operator has closed the message). Without a handler they go to the log.
// Nothing but the operator's messages makes the worker wait for the producer.
//
// Stopping. Para() (any thread) asks the worker to stop: the label being
// produced is finished whole (numbered, validated, recorded, printed or
// cancelled), no further label of that request starts, and every request
// queued before the call and not started yet is dropped, never run. Encerra()
// (the producer's thread; the station calls it when it closes) does the same
// and returns once the worker's thread has ended, every request's end
// reported: until then the operator's messages of the label in progress are
// still shown. A request queued afterwards starts a new worker thread.

#include "labels/etiqueta.h"
#include "labels/gera_etiqueta.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace labels {

class TrabalhadorEtiquetas;
struct FilaEtiquetas;
struct MensagemPendente;

class ServicoEtiquetas : public QObject {
    Q_OBJECT
public:
    // Shows a message of a request to the operator and returns once it is closed.
    using TratadorMensagens = std::function<void(quint64 requisicao, const TMensagemEtiqueta &mensagem)>;

    explicit ServicoEtiquetas(QObject *parent = nullptr);
    // Encerra().
    ~ServicoEtiquetas() override;

    // The producer's thread. An empty handler: messages go to the log.
    void setTratadorMensagens(TratadorMensagens tratador);
    bool TemTratadorMensagens() const { return bool(m_tratador); }

    // Queues a copy of the request and returns its id (> 0) at once.
    // etqInterna: an internal label request (one print job whose layout
    // receives the quantity). The producer's thread.
    quint64 Enfileira(const TEtiqueta &etq, bool etqInterna = false);

    // Asks the worker to stop (see above). Any thread; returns at once.
    void Para();
    // Para(), then waits for the worker's thread to end. The producer's thread.
    void Encerra();

    // Requests queued whose end has not been reported yet (the producer's thread).
    int Pendentes() const { return m_pendentes; }
    // The id of the last request queued (any thread).
    quint64 UltimaRequisicao() const { return m_ultima.load(); }
    // The worker's thread while it runs (null before the first request and after Encerra).
    QThread *ThreadTrabalhador() const { return m_thread; }

Q_SIGNALS:
    void Iniciada(quint64 requisicao, int quantidadeRecebida, int quantidade);
    void EtiquetaConcluida(quint64 requisicao, const labels::TResultadoEtiqueta &resultado);
    void Progresso(quint64 requisicao, int etiqueta, int quantidade);
    void Terminada(quint64 requisicao, const labels::TEstadoGeracao &estado);

private:
    friend class TrabalhadorEtiquetas;
    void iniciaTrabalhador();
    void entregaMensagem(const std::shared_ptr<MensagemPendente> &pendente);
    void repassaIniciada(quint64 requisicao, int quantidadeRecebida, int quantidade);
    void repassaEtiqueta(quint64 requisicao, const labels::TResultadoEtiqueta &resultado, int quantidade);
    void repassaTerminada(quint64 requisicao, const labels::TEstadoGeracao &estado);

    std::shared_ptr<FilaEtiquetas> m_fila;
    QThread *m_thread = nullptr;
    TrabalhadorEtiquetas *m_trabalhador = nullptr;
    TratadorMensagens m_tratador;
    int m_pendentes = 0;
    std::atomic<quint64> m_ultima{0};
};

} // namespace labels
