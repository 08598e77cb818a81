#pragma once

// The label generation worker. Each request (TEtiqueta) runs on a thread of
// its own: for each label it draws the box number, validates the label
// against the database, records the production row and its companions,
// prints the layout, and reflects progress and messages on the producer's
// forms through steps synchronised with the user-interface thread.
//
//   auto fim = labels::TGeraEtiquetaTesteira::CriarEtq(etq, false);
//   // the producer goes on at once; the worker frees itself when it ends.
//
// The producer never touches the worker: CriarEtq returns the request's end
// state (TEstadoGeracao), which outlives the worker. Through it a producer may
// ask the worker to stop before its next label (Terminate) and wait for the
// end (AguardaFim: on the user-interface thread it keeps running the
// worker's synchronised steps while it waits). The station keeps the state of
// the last request it started (v_gera_etiqueta) and never waits for it; a
// form that holds references of running requests calls EncerraTodas() before
// its controls go. Neither wait may be called from inside a synchronised step
// (the worker is blocked in that step).
//
// Threads. The synchronised steps run on the thread of the QCoreApplication
// (blocking queued calls: that thread must keep processing events while a
// request runs); without an application they run on the worker itself.
// A request that writes to a printer port (usaSpoolImpressora false) holds
// the global label lock from the start of its body to its end, so port
// requests are numbered, recorded and printed one after the other; spooler
// requests take no lock.
//
// Database. The worker's own statements run on the connection named
// dataBaseName (blank: "data_base", the module's "Data_Base"; names compare
// without regard to case); the shared routines it calls (lookups, sequences,
// the server clock) run on "Data_Base". The connection serialises the calls
// of the worker and the user-interface thread.
//
// Failures. Every failure inside a label ends that label with its message:
// a validation failure skips the label (a raw-material return request ends);
// a numbering failure records nothing and ends the request; a recording
// failure cancels what the label recorded (with its reason code, kept by the
// database's cancellation audit) and ends the request. Nothing escapes the
// thread.

#include "labels/etiqueta.h"

#include <QString>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace labels {

// A critical section that never shares a cache line with another.
class TFixCriticalSection {
public:
    void Enter() { m_secao.lock(); }
    void Leave() { m_secao.unlock(); }
    bool TryEnter() { return m_secao.try_lock(); }

private:
    std::mutex m_secao;
    [[maybe_unused]] char FDummy[96] = {};
};

// The global label lock (one for the module, created at start-up).
TFixCriticalSection &TravaGlobalEtiquetas();

// A message the worker showed, with the label it belongs to (0: the request).
struct TMensagemEtiqueta {
    int etiqueta = 0;
    QString texto;
    int tamanhoFonte = 0;
    bool disparaSomErro = false;
};

// What became of one label of a request.
struct TResultadoEtiqueta {
    int etiqueta = 0;           // 1-based
    QString numeroCaixa;        // the number it was given (empty when numbering failed)
    QVariant idLoteEntrada;     // the production row recorded (null: none, or cancelled)
    bool validada = false;      // passed the validations (or none were asked)
    bool gravada = false;       // its production row exists
    bool impressa = false;      // printed (false when printing was not asked)
    bool confirmada = false;    // retornoValidacaoTesteira: the label's outcome
    bool cancelada = false;     // its row was cancelled
    QString motivoCancelamento; // the reason text of the cancellation ("01-" ... "06-")
    QString mensagem;           // the first message shown for it
    double duracaoMs = 0;       // the worker's time on it, without the confirmation pause (wall clock)
    double cpuMs = 0;           // the worker thread's processor time on it
};

// The end state of a request: shared by the worker and the producer, it
// outlives the worker. Thread-safe.
class TEstadoGeracao {
public:
    // FprocessoTerminado: the loop has ended (normally, by a termination
    // request, or by a failure) and the worker has released everything.
    bool Terminado() const;
    // Waits for the end (timeoutMs < 0: no limit). On the thread of the
    // QCoreApplication it keeps processing events, so the worker's
    // synchronised steps run meanwhile. Returns Terminado().
    bool AguardaFim(int timeoutMs = -1) const;
    // Asks the worker to stop before its next label.
    void Terminate();
    bool TerminacaoSolicitada() const;

    int QuantidadeEtiquetas() const; // labels of the request (after <= 0 became 1)
    std::vector<TResultadoEtiqueta> Resultados() const;
    std::vector<TMensagemEtiqueta> Mensagens() const;
    // Every label of the request was produced with success.
    bool Sucesso() const;

private:
    friend class TGeraEtiquetaTesteira;
    TResultadoEtiqueta &resultado(int etiqueta); // under m_mutex

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_fim;
    bool m_terminado = false;
    std::atomic<bool> m_terminar{false};
    int m_quantidade = 0;
    std::vector<TResultadoEtiqueta> m_resultados;
    std::vector<TMensagemEtiqueta> m_mensagens;
};

// The validation's view of a traced receipt item of origin.
struct TRastreioOrigem {
    double idOrdemRecebimento = 0;
    db::DateTime dataRecebimento = 0;
    double idRastreioOrigem = 0;
    double pesoRecepcionado = 0;
    double pesoProduzido = 0;
    double saldoProduzir = 0;
    QString unidadeMedida;
};

// Balance of a traced receipt item (on the module's connection). No row: zeros.
TRastreioOrigem BuscaSaldoRastreioOrigem(const QVariant &idRecepcaoItemRastreado);

class TGeraEtiquetaTesteira {
public:
    // Starts the worker on a copy of the request. etqInterna: an internal
    // label request (one print job whose layout receives the quantity).
    // The worker frees itself when it ends; the returned state outlives it.
    static std::shared_ptr<TEstadoGeracao> CriarEtq(const TEtiqueta &etq, bool etqInterna);

    // Requests still running in this process.
    static int EmAndamento();
    // Asks every running request to stop before its next label and waits for
    // all of them (on the user-interface thread the synchronised steps keep
    // running). The station calls it when it closes. Returns true when all ended.
    static bool EncerraTodas(int timeoutMs = -1);

    // A worker that is not started: CriarEtq uses it, and the steps below can
    // be run on it directly (tests, the printing steps).
    TGeraEtiquetaTesteira(const TEtiqueta &etq, bool etqInterna);
    ~TGeraEtiquetaTesteira();

    TGeraEtiquetaTesteira(const TGeraEtiquetaTesteira &) = delete;
    TGeraEtiquetaTesteira &operator=(const TGeraEtiquetaTesteira &) = delete;

    // The thread body.
    void Execute();
    bool Terminated() const;

    // Steps of the loop.
    void PreparaProcesso();
    QString GeraNumeroCaixa(); // the new number, or empty on any error
    void ValidaEtiqueta();     // clears validouEtq and shows the message on failure
    void GravaLoteEntrada();   // on failure: message, cancellation "05-", SilentAbort
    void AtualizaLoteAbate();  // on failure: message, cancellation "06-", SilentAbort
    bool AtualizaPrateleira(); // false: allocation failed and the label was cancelled ("01-")
    void MarcaSegundaVia();    // flags and logs the second copy
    void DesfazSegundaVia();   // takes the flag back after a failed print
    void CancelaEtiqueta(const QString &motivo);
    void MarcaImpressaoClassificacao();
    bool ImprimeLayout(bool secundario); // the layout step (labels/imprime_layout.h)

    // Synchronised display steps (each does nothing when its reference is nil).
    void IniciaStatus();
    void IniciaProgresso();
    void IncrementaProgresso();
    void AtualizaStatus();
    void AtualizaRastreabilidade();
    void AtualizaResumo();
    void AtualizaPallet();
    void AtualizaSaldoProducao();
    void MostraConfirmacao();
    void OcultaConfirmacao();
    void MostraMensagem();

    // The message convention: sets mensagemSincronizada, tamanhoFonteMsg and
    // disparaSomErro (always true for the worker's errors) and synchronises
    // MostraMensagem.
    void Mensagem(const QString &texto, int tamanhoFonte);

    // Runs a step on the user-interface thread and waits for it. Exceptions of
    // the step stay inside it.
    void Synchronize(const std::function<void()> &passo);

    // Fields of the worker.
    bool validouEtq = true;
    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    QString mensagemSincronizada;
    int tamanhoFonteMsg = 0;
    bool disparaSomErro = false;
    int quantidadeEtiquetasInternas = 0;
    TEtiqueta etiqueta;
    QString dataBaseNameThread;
    bool FprocessoTerminado = false;
    TLoteAbate loteAbate; // carried

    // The request's end state.
    const std::shared_ptr<TEstadoGeracao> &Estado() const { return m_estado; }

    // How long the confirmation panel shows after a good label.
    static constexpr int kPausaConfirmacaoMs = 800;

private:
    QString geraNumeroCaixa(); // throws on any error (the request then ends)
    void atualizaResultado(const std::function<void(TResultadoEtiqueta &)> &f);
    [[noreturn]] void falhaGravacao(const QString &prefixo, const QString &erro);

    std::shared_ptr<TEstadoGeracao> m_estado;
};

// The worker's message for a numbering or recording failure: "Problemas ao
// gerar Etiqueta Testeira! " + CR + the error's text.
QString TextoProblemaGeracao(const QString &erro);

} // namespace labels
