/*
 * Runs a private cupsd for a test. The constructor finds the programs, makes a temporary folder,
 * picks a port and writes the configuration. It then forks and execs cupsd, waits until the socket
 * accepts, and points CUPS_SERVER at it. start returns at the first problem: a missing program,
 * user or folder goes to m_unavailable, and a port, fork or startup problem goes to m_failure. The
 * destructor stops the child, gives CUPS_SERVER back and removes the folder.
 */
#include "tests/support/private_cups.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A port of 127.0.0.1 that nobody listens on now; 0 when none is found.
int freePort()
{
    // Binding port 0 lets the kernel choose a free port, which getsockname reads back. The socket
    // is closed at once, so the port is only known to be free at that moment.
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

bool accepts(const std::string &socketPath)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // At most sun_path minus one bytes are copied, so the zeroed last byte stays the terminator; a
    // longer path is cut short.
    socketPath.copy(a.sun_path, sizeof a.sun_path - 1);
    // A successful connect means cupsd is listening on the socket.
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

std::string readFile(const fs::path &file)
{
    // A missing or unreadable file yields an empty string.
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string PrivateCups::program(const std::string &name)
{
    std::vector<std::string> folders;
    // PATH folders come first, in their order, so a program there wins over the sbin copies. Empty
    // entries are skipped rather than read as the current folder.
    if (const char *path = std::getenv("PATH")) {
        std::istringstream list(path);
        for (std::string folder; std::getline(list, folder, ':');)
            if (!folder.empty())
                folders.push_back(folder);
    }
    for (const char *folder : {"/usr/sbin", "/usr/local/sbin", "/sbin"})
        folders.emplace_back(folder);
    for (const auto &folder : folders) {
        const std::string file = folder + "/" + name;
        // The first executable match is returned, e.g. /usr/sbin/cupsd when PATH lacks /usr/sbin.
        if (::access(file.c_str(), X_OK) == 0)
            return file;
    }
    return {};
}

PrivateCups::PrivateCups()
{
    start();
}

PrivateCups::~PrivateCups()
{
    stop();
}

std::string PrivateCups::log() const
{
    if (m_folder.empty())
        return {};
    // The scheduler's own output comes first, then error_log.
    return readFile(fs::path(m_folder) / "log" / "cupsd.out") + readFile(fs::path(m_folder) / "log" / "error_log");
}

void PrivateCups::start()
{
    const std::string cupsd = program("cupsd");
    if (cupsd.empty()) {
        m_unavailable = "cupsd is not installed (Debian package cups-daemon)";
        return;
    }
    // Both client tools are checked up front, and the first missing one is named.
    for (const char *tool : {"lpadmin", "cupsreject"})
        if (program(tool).empty()) {
            m_unavailable = std::string(tool) + " is not installed (Debian package cups-client)";
            return;
        }
    // As root the scheduler runs as an unprivileged user, who owns its folders.
    const bool root = ::geteuid() == 0;
    const passwd *nobody = root ? ::getpwnam("nobody") : nullptr;
    if (root && !nobody) {
        m_unavailable = "running as root and no unprivileged user 'nobody' to run cupsd";
        return;
    }
    // When not root, cupsd runs as the current user, and writeConfiguration changes no owners.
    const uid_t uid = root ? nobody->pw_uid : ::geteuid();
    const gid_t gid = root ? nobody->pw_gid : ::getegid();

    // The socket's path must fit in sockaddr_un.
    fs::path base = fs::temp_directory_path();
    // sun_path holds about 108 bytes on Linux. Past 60 characters /tmp is used instead, so the
    // base, the 19-character folder name and /cups.sock still fit.
    if (base.string().size() > 60)
        base = "/tmp";
    std::string pattern = (base / "estacao-cups.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        m_unavailable = "cannot create a temporary folder for cupsd under " + base.string();
        return;
    }
    // mkdtemp replaced the XXXXXX in place, so pattern now names the created folder.
    m_folder = pattern;
    m_server = m_folder + "/cups.sock";
    m_port = freePort();
    if (m_port == 0) {
        m_failure = "no free port on 127.0.0.1 for cupsd";
        return;
    }
    writeConfiguration(uid);

    const std::string conf = m_folder + "/cupsd.conf";
    const std::string files = m_folder + "/cups-files.conf";
    const std::string out = m_folder + "/log/cupsd.out";
    // The child's output and errors go to log/cupsd.out, which log() reads. Both files are opened
    // before fork, so the child only has to dup2 them.
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Kept so the child can tell whether it was already orphaned before the death signal was
    // armed.
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0) {
        // Only what is safe between fork and exec.
        if (outFd < 0 || nullFd < 0 || ::dup2(nullFd, 0) < 0 || ::dup2(outFd, 1) < 0 || ::dup2(outFd, 2) < 0)
            ::_exit(126);
        ::close_range(3, ~0U, 0);
        if (::chdir(m_folder.c_str()) != 0)
            ::_exit(126);
        // Supplementary groups and the group are dropped before the user, since after setuid the
        // process could no longer change them.
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(126);
        // A test that dies leaves no scheduler behind (set after the
        // change of user, which clears it).
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl, no death signal would ever come, so the child leaves
        // instead of running unowned.
        if (::getppid() != parent)
            ::_exit(126);
        ::execl(cupsd.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    // The parent closes its copies whether or not fork succeeded.
    if (outFd >= 0)
        ::close(outFd);
    if (nullFd >= 0)
        ::close(nullFd);
    if (m_pid < 0) {
        m_failure = "cannot start cupsd: fork failed";
        return;
    }
    // When waitReady fails it has set m_failure, and CUPS_SERVER is left untouched.
    if (!waitReady())
        return;

    // The previous value and whether there was one are saved apart, so an empty CUPS_SERVER comes
    // back empty and an absent one is unset again.
    if (const char *previous = std::getenv("CUPS_SERVER"))
        m_previousServer = previous;
    m_hadServer = std::getenv("CUPS_SERVER") != nullptr;
    // Tells stop that CUPS_SERVER now names this scheduler and must be given back.
    m_pointed = true;
    ::setenv("CUPS_SERVER", m_server.c_str(), 1);
}

void PrivateCups::writeConfiguration(uid_t owner) const
{
    const fs::path d(m_folder);
    // Every folder that cups-files.conf names is created here, before cupsd starts.
    for (const char *sub : {"spool", "spool/tmp", "log", "cache", "state"})
        fs::create_directories(d / sub);
    {
        std::ofstream files(d / "cups-files.conf");
        files << "ServerRoot " << m_folder << "\n"
              << "StateDir " << m_folder << "/state\n"
              << "CacheDir " << m_folder << "/cache\n"
              << "RequestRoot " << m_folder << "/spool\n"
              << "TempDir " << m_folder << "/spool/tmp\n"
              << "AccessLog " << m_folder << "/log/access_log\n"
              << "ErrorLog " << m_folder << "/log/error_log\n"
              << "PageLog " << m_folder << "/log/page_log\n"
              << "Printcap " << m_folder << "/printcap\n";
    }
    {
        // No browsing, no authentication: the queues are the test's own.
        std::ofstream conf(d / "cupsd.conf");
        // cupsd listens on the loopback port and on the socket path. The Location block lets every
        // client in.
        conf << "Listen 127.0.0.1:" << m_port << "\n"
             << "Listen " << m_server << "\n"
             << "Browsing Off\n"
             << "LogLevel info\n"
             << "DefaultAuthType None\n"
             << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
             << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    }
    // Only when cupsd runs as another user (nobody, under root) do the folder and its entries
    // change owner. The group is kept through -1, and chown failures are ignored.
    if (owner != ::geteuid()) {
        ::chmod(m_folder.c_str(), 0755);
        for (const char *entry :
             {"", "/spool", "/spool/tmp", "/log", "/cache", "/state", "/cups-files.conf", "/cupsd.conf"})
            [[maybe_unused]] const int ignored = ::chown((m_folder + entry).c_str(), owner, static_cast<gid_t>(-1));
    }
}

bool PrivateCups::waitReady()
{
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // A child that has already exited ends the wait at once, and m_pid is cleared so stop
        // sends it nothing. A signal is reported as 128 plus its number, e.g. 11 gives 139.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_failure = "cupsd stopped as it started (exit status " +
                        std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) +
                        "): " + log();
            return false;
        }
        // Polled every 20 ms for up to 20 s, about 1000 attempts.
        if (accepts(m_server))
            return true;
        std::this_thread::sleep_for(20ms);
    }
    m_failure = "cupsd did not open " + m_server + " within 20 s: " + log();
    return false;
}

void PrivateCups::stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        int status = 0;
        // waitpid gives 0 while the child runs; its exit or an error ends the loop.
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        m_pid = -1;
    }
    if (m_pointed) {
        if (m_hadServer)
            ::setenv("CUPS_SERVER", m_previousServer.c_str(), 1);
        else
            ::unsetenv("CUPS_SERVER");
        m_pointed = false;
    }
    // The folder is removed even when cupsd never started, and removal errors are ignored.
    if (!m_folder.empty()) {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
}

} // namespace testsupport
