/*
 * Turns SIGINT and SIGTERM into a clean QCoreApplication::exit(0) through a local socket pair. The
 * handler writes one byte to one end. A QSocketNotifier owned by the application watches the other
 * end, reads the byte and ends the event loop.
 */
#include "apps/common/sinais.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tools {

namespace {

// [0] is the end read by the notifier and [1] is the end written by the handler; both stay -1
// until socketpair succeeds.
int g_sinal[2] = {-1, -1};

void aoSinal(int)
{
    const char c = 1;
    // The handler does nothing but call write(), which may be called from a signal handler; the
    // result is ignored.
    [[maybe_unused]] const ssize_t n = ::write(g_sinal[1], &c, 1);
}

} // namespace

void EncerraComSinais(QCoreApplication &app)
{
    // If the pair cannot be made, no handlers are installed and both signals keep their default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_sinal) != 0)
        return;
    auto *notificador = new QSocketNotifier(g_sinal[0], QSocketNotifier::Read, &app);
    QObject::connect(notificador, &QSocketNotifier::activated, &app, [] {
        char c = 0;
        [[maybe_unused]] const ssize_t n = ::read(g_sinal[0], &c, 1);
        QCoreApplication::exit(0);
    });
    struct sigaction sa = {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

} // namespace tools
