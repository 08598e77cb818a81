#pragma once

// The label generation worker: one request (TEtiqueta) from its first label to
// its last. For each label it draws the box number, validates the label
// against the database, records the production row and its companions and
// prints the layout; it reports each label, and the messages for the operator,
// through the callbacks of TRetornoGeracao.
//
// The worker runs on the label service's thread (labels/servico_etiquetas.h),
// one request after the other; nothing here starts a thread or waits for one.
// A worker that is not run by the service (tests, the printing steps of
// labels/caixa_registrada.h) runs its steps on the thread that created it. Its
// steps check that they run on that thread (in debug builds and in the tests).
//
// Database. The worker's own statements run on the connection named
// dataBaseName (blank: "data_base", the module's "Data_Base"; names compare
// without regard to case); the shared routines it calls (lookups, sequences,
// the server clock) run on "Data_Base". The connection serialises the calls
// of the worker and of the producer's thread.
//
// Failures. Every failure inside a label ends that label with its message:
// a validation failure skips the label (a raw-material return request ends);
// a numbering failure records nothing and ends the request; a recording
// failure cancels what the label recorded (with its reason code, kept by the
// database's cancellation audit) and ends the request. Nothing escapes
// Execute.
//
// Stopping. Before each label the worker asks TRetornoGeracao::parar: a label
// is produced whole (numbered, validated, recorded, printed or cancelled) or
// not started.

#include "labels/etiqueta.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QThread;

namespace labels {

// A message the worker showed, with the label it belongs to (0: the request).
struct TMensagemEtiqueta {
    int etiqueta = 0;
    QString texto;
    int tamanhoFonte = 0;
    bool disparaSomErro = false;
};

// What became of one label of a request.
struct TResultadoEtiqueta {
    int etiqueta = 0;                         // 1-based
    QString numeroCaixa;                      // the number it was given (empty when numbering failed)
    QVariant idLoteEntrada;                   // the production row recorded (null: none, or cancelled)
    bool validada = false;                    // passed the validations (or none were asked)
    bool gravada = false;                     // its production row exists
    bool impressa = false;                    // printed (false when printing was not asked)
    bool confirmada = false;                  // retornoValidacaoTesteira: the label's outcome
    bool cancelada = false;                   // its row was cancelled
    bool etiquetasInternasVinculadas = false; // the internal labels read were linked to its row
    QString motivoCancelamento;               // the reason text of the cancellation ("01-" ... "06-")
    QString mensagem;                         // the first message shown for it
    double duracaoMs = 0;                     // the worker's time on it (wall clock)
    double cpuMs = 0;                         // the worker thread's processor time on it
};

// The end state of a request, as the service reports it: a plain value.
struct TEstadoGeracao {
    quint64 id = 0;                             // the service's request id (0: no request)
    int quantidade = 0;                         // labels of the request (after <= 0 became 1)
    bool terminado = false;                     // the request has ended, whatever the outcome
    bool interrompido = false;                  // stopped before its last label by a stop request
    bool descartado = false;                    // dropped from the queue before it started
    std::vector<TResultadoEtiqueta> resultados; // one per label started, in order
    std::vector<TMensagemEtiqueta> mensagens;   // every message shown, in order

    // Every label of the request was produced with success.
    bool Sucesso() const;
    // The result of label n (1-based), appended when missing.
    TResultadoEtiqueta &resultado(int etiqueta);
};

// How a worker reports while it runs, on its own thread, in order. Every
// callback may be empty.
struct TRetornoGeracao {
    // The request starts: the quantity as the producer sent it and the one
    // produced (<= 0 becomes 1).
    std::function<void(int quantidadeRecebida, int quantidade)> iniciada;
    // A label is done, whatever its outcome (the last one also when the
    // request ends inside it).
    std::function<void(const TResultadoEtiqueta &resultado)> etiquetaConcluida;
    // Shows a message to the operator; returns once it has been closed.
    // Empty: the message goes to the log.
    std::function<void(const TMensagemEtiqueta &mensagem)> mensagem;
    // Asked before each label: true stops the request there.
    std::function<bool()> parar;
};

// The status texts of a request, for a producer that shows them in a status
// bar: at the start ("Etiquetas : 1 de " + the quantity as received) and after
// each label ("Etiquetas Impressas: n de m").
QString TextoStatusInicio(int quantidadeRecebida);
QString TextoStatusEtiquetas(int etiqueta, int quantidade);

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
    // A worker on a copy of the request. etqInterna: an internal label request
    // (one print job whose layout receives the quantity). Its steps belong to
    // the thread that creates it.
    TGeraEtiquetaTesteira(const TEtiqueta &etq, bool etqInterna);
    ~TGeraEtiquetaTesteira();

    TGeraEtiquetaTesteira(const TGeraEtiquetaTesteira &) = delete;
    TGeraEtiquetaTesteira &operator=(const TGeraEtiquetaTesteira &) = delete;

    // The whole request, on the calling thread; its end state is Estado().
    void Execute();
    bool Terminated() const;

    // Steps of the loop.
    void PreparaProcesso();
    QString GeraNumeroCaixa(); // the new number, or empty on any error
    void ValidaEtiqueta();     // clears validouEtq and shows the message on failure
    void GravaLoteEntrada();   // on failure: message, cancellation "05-", EAbortoRequisicao
    void AtualizaLoteAbate();  // on failure: message, cancellation "06-", EAbortoRequisicao
    bool AtualizaPrateleira(); // false: allocation failed and the label was cancelled ("01-")
    void MarcaSegundaVia();    // flags and logs the second copy
    void DesfazSegundaVia();   // takes the flag back after a failed print
    void CancelaEtiqueta(const QString &motivo);
    void MarcaImpressaoClassificacao();
    bool ImprimeLayout(bool secundario); // the layout step (labels/imprime_layout.h)

    // The message convention: records the message (error sound on, as for
    // every error of the worker) and hands it to retorno.mensagem, which
    // returns once the operator has closed it.
    void Mensagem(const QString &texto, int tamanhoFonte);

    // Fields of the worker.
    bool validouEtq = true;
    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    QString mensagemSincronizada; // the last message shown, its font size and sound
    int tamanhoFonteMsg = 0;
    bool disparaSomErro = false;
    int quantidadeEtiquetasInternas = 0;
    TEtiqueta etiqueta;
    QString dataBaseNameThread;
    bool FprocessoTerminado = false;
    TLoteAbate loteAbate; // carried
    TRetornoGeracao retorno;

    // The request's end state (results per label, messages), the worker's own.
    const TEstadoGeracao &Estado() const { return m_estado; }

private:
    QString geraNumeroCaixa(); // throws on any error (the request then ends)
    void produzEtiqueta();     // one label of the loop
    void concluiEtiqueta();    // reports the current label once
    void atualizaResultado(const std::function<void(TResultadoEtiqueta &)> &f);
    [[noreturn]] void falhaGravacao(const QString &prefixo, const QString &erro);
    void verificaThread() const;

    TEstadoGeracao m_estado;
    QThread *m_thread = nullptr; // the thread the steps belong to
    int m_reportada = 0;         // the last label reported through etiquetaConcluida
    bool m_paraRetorno = false;  // a return label failed: no further label
};

// The worker's message for a numbering or recording failure: "Problemas ao
// gerar Etiqueta Testeira! " + CR + the error's text.
QString TextoProblemaGeracao(const QString &erro);

} // namespace labels
