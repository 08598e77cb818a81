#pragma once

// A CUPS scheduler of the test's own, so that the spooler tests never touch
// the machine's printers: cupsd in the foreground with its own configuration,
// socket, spool, cache and log folders in a temporary folder, listening on
// that socket and on a free port of 127.0.0.1 (as the unprivileged user
// "nobody" when the tests run as root). Anyone may add and remove its
// queues without a password. While it runs, CUPS_SERVER names its socket,
// so libcups and the CUPS programs the test starts talk to it; the
// destructor stops it, removes its folder and gives CUPS_SERVER back.
// Where cupsd cannot run here (not installed) the test is skipped with the
// reason; a cupsd that is installed and does not start fails it.

#include <string>
#include <sys/types.h>

namespace testsupport {

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Empty when the scheduler runs; else why it cannot run here (skip).
    const std::string &unavailable() const { return m_unavailable; }
    // Empty unless cupsd is installed and still did not start (fail).
    const std::string &failure() const { return m_failure; }
    // What CUPS_SERVER, cupsSetServer and `lpadmin -h` take: its socket.
    const std::string &server() const { return m_server; }
    int port() const { return m_port; }
    const std::string &folder() const { return m_folder; }
    // The scheduler's error log so far (for a failing test's message).
    std::string log() const;

    // The full path of a CUPS program (cupsd, lpadmin, cupsreject), also
    // found in the sbin folders a user's PATH often lacks; empty if missing.
    static std::string program(const std::string &name);

private:
    void start();
    void writeConfiguration(uid_t owner) const;
    bool waitReady();
    void stop();

    std::string m_unavailable;
    std::string m_failure;
    std::string m_server;
    std::string m_folder;
    int m_port = 0;
    pid_t m_pid = -1;
    bool m_pointed = false; // CUPS_SERVER names this scheduler
    bool m_hadServer = false;
    std::string m_previousServer;
};

} // namespace testsupport

// Skips the test where cupsd cannot run; fails it where cupsd is installed
// and did not start.
#define ESTACAO_REQUIRE_CUPS(cups)                                                                                     \
    do {                                                                                                               \
        if (!(cups).failure().empty())                                                                                 \
            FAIL() << (cups).failure();                                                                                \
        if (!(cups).unavailable().empty())                                                                             \
            GTEST_SKIP() << "CUPS not available: " << (cups).unavailable();                                            \
    } while (0)
