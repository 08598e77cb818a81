/*
 * Delivers a finished print job by one of three routes. send() chooses the route: raw TCP after
 * enderecoTcp parses a host:port text, a device or file path from env::devicePath, or the CUPS
 * spooler through enviaSpool. The TCP and device paths use non-blocking descriptors held in
 * Descritor, so every way out closes them. Both write through escreveTudo, which polls against a
 * steady-clock deadline. Every failure throws env::TransportError carrying its stage (Open, Write
 * or Close), a translated message and errno or the resolver's code. Only the configured timeouts
 * are kept between calls.
 */
#include "labels/transporte_impressora.h"

#include "env/folders.h"
#include "labels/parametros_etiqueta.h"

#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace labels {

namespace {

using Relogio = std::chrono::steady_clock;
using Etapa = env::TransportError::Stage;

// A failure of the job, with the stage where it happened.
[[noreturn]] void falha(Etapa etapa, const QString &motivo, int codigo = 0)
{
    throw env::TransportError(etapa, motivo, codigo);
}

// A file descriptor closed on every way out.
class Descritor {
public:
    explicit Descritor(int fd = -1) : m_fd(fd) {}
    ~Descritor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A move leaves the source at -1, so exactly one object closes the descriptor; conecta relies
    // on this to hand back the connected socket.
    Descritor(Descritor &&outro) noexcept : m_fd(std::exchange(outro.m_fd, -1)) {}
    Descritor(const Descritor &) = delete;
    Descritor &operator=(const Descritor &) = delete;
    Descritor &operator=(Descritor &&) = delete;
    int get() const { return m_fd; }
    // Closes now and reports the result (errno kept).
    int fecha()
    {
        // m_fd is cleared before close, so the destructor never closes the descriptor a second
        // time, even when close fails. The errno from close is left for the caller to read.
        const int fd = m_fd;
        m_fd = -1;
        return fd >= 0 ? ::close(fd) : 0;
    }

private:
    int m_fd;
};

// The result is clamped to 0 once the deadline has passed. poll then returns at once instead of
// receiving a negative timeout, which would make it wait indefinitely.
int restanteMs(Relogio::time_point limite)
{
    const auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Relogio::now()).count();
    return falta > 0 ? int(falta) : 0;
}

// Waits for `eventos` on fd until the deadline. False on timeout.
bool espera(int fd, short eventos, Relogio::time_point limite)
{
    // Only EINTR repeats the loop, and each pass recomputes the time left, so interruptions never
    // stretch the deadline.
    for (;;) {
        pollfd p{fd, eventos, 0};
        const int r = ::poll(&p, 1, restanteMs(limite));
        if (r > 0)
            return true;
        if (r == 0)
            return false;
        if (errno != EINTR)
            return true; // let the following call report the error
    }
}

QString textoErro(int erro)
{
    return QString::fromLocal8Bit(std::strerror(erro));
}

QString segundos(int ms)
{
    // Rounds up to whole seconds for messages: 15000 gives "15", 1500 gives "2", 1 gives "1".
    return QString::number((ms + 999) / 1000);
}

// Writes everything within the deadline; a printer that stops reading is a Write failure.
void escreveTudo(int fd, const QByteArray &dados, Relogio::time_point limite, bool socket, const QString &nome,
                 int prazoMs)
{
    qsizetype feito = 0;
    while (feito < dados.size()) {
        // Sockets use send with MSG_NOSIGNAL, so a peer that has closed produces EPIPE instead of
        // a SIGPIPE that would end the process.
        const ssize_t n = socket ? ::send(fd, dados.constData() + feito, size_t(dados.size() - feito), MSG_NOSIGNAL)
                                 : ::write(fd, dados.constData() + feito, size_t(dados.size() - feito));
        if (n > 0) {
            feito += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The non-blocking descriptor cannot take more yet. The loop waits for it to become
        // writable, but only until the single deadline that covers the whole job; the message then
        // reports the full timeout, not the time left.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!espera(fd, POLLOUT, limite))
                falha(Etapa::Write, trImpressao("A impressora %1 parou de receber dados (%2 s sem resposta).")
                                        .arg(nome, segundos(prazoMs)));
            continue;
        }
        // A write that returns 0 without an error is reported as EIO.
        const int erro = n < 0 ? errno : EIO;
        if (socket && (erro == EPIPE || erro == ECONNRESET))
            falha(Etapa::Write,
                  trImpressao("A impressora %1 encerrou a conexão antes de receber todo o trabalho.").arg(nome), erro);
        falha(Etapa::Write, trImpressao("Falha ao enviar dados para %1: %2").arg(nome, textoErro(erro)), erro);
    }
}

// Opens a TCP connection to one of the host's addresses within the deadline.
Descritor conecta(const EnderecoTcp &endereco, const QString &nome, int prazoMs)
{
    // One deadline covers every address tried, so several unreachable addresses never wait longer
    // than the connect timeout in total.
    const auto limite = Relogio::now() + std::chrono::milliseconds(prazoMs);
    addrinfo dica{};
    // AF_UNSPEC lets both IPv4 and IPv6 results be tried, in the order the resolver returns them.
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *lista = nullptr;
    const QByteArray host = endereco.host.toUtf8();
    const QByteArray servico = QByteArray::number(endereco.porta);
    const int gai = ::getaddrinfo(host.constData(), servico.constData(), &dica, &lista);
    if (gai != 0)
        falha(Etapa::Open,
              trImpressao("A impressora %1 não foi encontrada na rede: %2")
                  .arg(nome, QString::fromLocal8Bit(::gai_strerror(gai))),
              gai);
    // Frees the address list on every way out, including the throws below.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> dono(lista, &::freeaddrinfo);

    // Holds the errno of the last address that failed; the message chosen after the loop depends
    // on it.
    int ultimoErro = ECONNREFUSED;
    bool esgotou = false;
    for (addrinfo *a = lista; a; a = a->ai_next) {
        Descritor fd(::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol));
        if (fd.get() < 0) {
            ultimoErro = errno;
            continue;
        }
        int r = ::connect(fd.get(), a->ai_addr, a->ai_addrlen);
        // A non-blocking connect normally answers EINPROGRESS. The code waits for writability, and
        // SO_ERROR then gives the outcome. That outcome is copied into errno so the shared path
        // below records it like an immediate failure.
        if (r < 0 && errno == EINPROGRESS) {
            // A timeout stops the search, since the shared deadline has run out for any further
            // address.
            if (!espera(fd.get(), POLLOUT, limite)) {
                esgotou = true;
                break;
            }
            int erro = 0;
            socklen_t tamanho = sizeof erro;
            ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &erro, &tamanho);
            r = erro == 0 ? 0 : -1;
            errno = erro;
        }
        if (r == 0) {
            const int um = 1;
            ::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
            // Returning moves the socket out. Each failed attempt's Descritor closes its socket
            // before the next address is tried.
            return fd;
        }
        ultimoErro = errno;
    }
    if (esgotou)
        falha(Etapa::Open, trImpressao("A impressora %1 não respondeu à conexão em %2 s.").arg(nome, segundos(prazoMs)),
              ETIMEDOUT);
    if (ultimoErro == ECONNREFUSED)
        falha(Etapa::Open, trImpressao("A impressora %1 recusou a conexão.").arg(nome), ultimoErro);
    // Accepted and reset before the connection was seen as open (a busy
    // printer, or a loaded machine): the same failure as a reset while writing.
    if (ultimoErro == ECONNRESET || ultimoErro == ECONNABORTED || ultimoErro == EPIPE)
        falha(Etapa::Open,
              trImpressao("A impressora %1 encerrou a conexão antes de receber todo o trabalho.").arg(nome),
              ultimoErro);
    falha(Etapa::Open, trImpressao("Não foi possível conectar à impressora %1: %2").arg(nome, textoErro(ultimoErro)),
          ultimoErro);
}

void enviaTcp(const EnderecoTcp &endereco, const QString &nome, const QByteArray &dados, PrazosImpressora prazos)
{
    Descritor fd = conecta(endereco, nome, prazos.conexaoMs);
    // The write deadline starts once the connection is open and covers both writing the job and
    // waiting for the printer to close.
    const auto limite = Relogio::now() + std::chrono::milliseconds(prazos.escritaMs);
    escreveTudo(fd.get(), dados, limite, true, nome, prazos.escritaMs);

    // The job is complete once the printer has read all of it: say that
    // nothing more comes and wait for the printer to close its side. A
    // printer that closed early (with data unread) resets the connection.
    ::shutdown(fd.get(), SHUT_WR);
    char descarte[512];
    // Reads until end of stream, discarding anything received. n == 0 means the printer closed its
    // side after reading everything, which is the only success.
    for (;;) {
        if (!espera(fd.get(), POLLIN, limite))
            falha(Etapa::Close,
                  trImpressao("A impressora %1 não confirmou o recebimento do trabalho em %2 s.")
                      .arg(nome, segundos(prazos.escritaMs)),
                  ETIMEDOUT);
        const ssize_t n = ::recv(fd.get(), descarte, sizeof descarte, 0); // status answers are not read
        if (n == 0)
            return;
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        // A hard error after the shutdown, such as a reset, means the printer closed with job data
        // still unread.
        if (n < 0) {
            const int erro = errno;
            falha(Etapa::Close,
                  trImpressao("A impressora %1 encerrou a conexão antes de receber todo o trabalho.").arg(nome), erro);
        }
    }
}

void enviaArquivo(const QString &caminho, const QString &nome, const QByteArray &dados, PrazosImpressora prazos)
{
    const QByteArray local = caminho.toLocal8Bit();
    // O_NONBLOCK makes opening a FIFO with no reader fail at once with ENXIO instead of blocking.
    // O_TRUNC rewrites a plain file, and O_NOCTTY keeps a terminal device from becoming the
    // controlling terminal.
    Descritor fd(::open(local.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        const int erro = errno;
        // ENXIO gets a readable reason (nobody is reading the device); every other errno uses the
        // system's text.
        const QString motivo = erro == ENXIO ? trImpressao("ninguém está lendo o dispositivo") : textoErro(erro);
        falha(Etapa::Open, trImpressao("Não foi possível abrir %1 (%2): %3").arg(nome, caminho, motivo), erro);
    }
    const auto limite = Relogio::now() + std::chrono::milliseconds(prazos.escritaMs);
    escreveTudo(fd.get(), dados, limite, false, nome, prazos.escritaMs);
    // A failing close is a Close-stage failure, since close can report a write error that was held
    // back until then.
    if (fd.fecha() != 0) {
        const int erro = errno;
        falha(Etapa::Close, trImpressao("Falha ao fechar %1: %2").arg(nome, textoErro(erro)), erro);
    }
}

} // namespace

// The text is trimmed first. Group 1 captures a bracketed IPv6 address, group 2 a host name or
// IPv4 address, and group 3 the port. For example, "[::1]:9100" gives host "::1" and port 9100,
// "impressora.local:9100" gives host "impressora.local", and "LPT1" has no port and returns false.
// With a null endereco the form is only tested.
bool enderecoTcp(const QString &porta, EnderecoTcp *endereco)
{
    // A host name or IPv4 address, or an IPv6 address in brackets, then the TCP port.
    static const QRegularExpression forma(
        QStringLiteral("^(?:\\[([0-9A-Fa-f:.]+)\\]|([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?)):([0-9]{1,5})$"));
    const QRegularExpressionMatch m = forma.match(porta.trimmed());
    if (!m.hasMatch())
        return false;
    // The pattern allows up to five digits, so the range is checked here: "host:0" and
    // "host:70000" are rejected.
    const int numero = m.captured(3).toInt();
    if (numero < 1 || numero > 65535)
        return false;
    if (endereco) {
        endereco->host = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        endereco->porta = quint16(numero);
    }
    return true;
}

env::PrintResult TransporteImpressora::send(const env::PrintJob &job)
{
    env::PrintResult r;
    r.bytes = job.data.size();
    switch (job.route) {
    case env::PrintJob::Route::Tcp: {
        EnderecoTcp endereco;
        if (!enderecoTcp(job.destination, &endereco))
            falha(Etapa::Open,
                  trImpressao("%1 não é um endereço de impressora de rede (host:porta).").arg(job.destination));
        // The TCP target is the trimmed text of the destination, and the same text names the
        // printer in messages.
        r.target = job.destination.trimmed();
        enviaTcp(endereco, r.target, job.data, m_prazos);
        return r;
    }
    case env::PrintJob::Route::Device: {
        // For a device, the target is the path devicePath maps to, while messages name the port as
        // the operator typed it.
        r.target = env::devicePath(job.destination);
        // An empty path fails at the Open stage before anything is opened.
        if (r.target.isEmpty())
            falha(Etapa::Open, trImpressao("Nenhuma porta de impressão informada."));
        enviaArquivo(r.target, job.destination.trimmed(), job.data, m_prazos);
        return r;
    }
    // Both spooler routes leave the switch for enviaSpool, which builds its own result, including
    // the job id.
    case env::PrintJob::Route::SpoolerRaw:
    case env::PrintJob::Route::SpoolerText:
        break;
    }
    return enviaSpool(job);
}

} // namespace labels
