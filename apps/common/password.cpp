/*
 * Gets passwords from the environment or from standard input. readPassword writes the prompt to
 * standard error only when standard input is a terminal. It switches echo off through a scoped
 * NoEcho object for exactly one getline, then strips trailing CR and LF. databasePassword and
 * rolePassword take a non-empty environment value if there is one, remove their variables either
 * way, and otherwise fall back to readPassword. wipePassword zeroes the characters before emptying
 * the string.
 */
#include "apps/common/password.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace tools {

namespace {

// Echo off on a terminal for as long as the object lives.
class NoEcho {
public:
    NoEcho()
    {
        // Echo is changed only when standard input is a terminal and its settings could be read;
        // otherwise m_terminal stays false and the destructor restores nothing.
        m_terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &m_before) == 0;
        if (!m_terminal)
            return;
        termios quiet = m_before;
        // Only ECHO is cleared, so canonical input stays on and getline still receives a whole
        // line.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~NoEcho()
    {
        if (!m_terminal)
            return;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_before);
        std::cerr << '\n'; // the Enter the operator typed was not echoed
    }
    // Copies are deleted so that a single object restores the saved settings.
    NoEcho(const NoEcho &) = delete;
    NoEcho &operator=(const NoEcho &) = delete;
    bool terminal() const { return m_terminal; }

private:
    termios m_before{};
    bool m_terminal = false;
};

} // namespace

std::string readPassword(const std::string &prompt)
{
    if (::isatty(STDIN_FILENO))
        std::cerr << prompt << ": " << std::flush;
    std::string line;
    bool got = false;
    {
        NoEcho noEcho;
        // The scope closes right after the read, so echo is back on before the throw below can
        // happen.
        got = static_cast<bool>(std::getline(std::cin, line));
    }
    // Only end of input with nothing read throws; a typed empty line comes back as an empty
    // string.
    if (!got && line.empty())
        throw std::runtime_error("no password given on standard input");
    // Strips CR from CRLF input, for example "abc\r" becomes "abc".
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return line;
}

std::string databasePassword(const std::string &prompt)
{
    std::string password;
    bool found = false;
    // The new variable is checked first, and !found keeps a set former variable from overriding
    // it; an empty value counts as unset.
    for (const char *name : {kPasswordVariable, kFormerPasswordVariable}) {
        if (const char *value = std::getenv(name); value && *value && !found) {
            password = value;
            found = true;
        }
    }
    ::unsetenv(kPasswordVariable);
    ::unsetenv(kFormerPasswordVariable);
    return found ? password : readPassword(prompt);
}

std::string rolePassword(const std::string &prompt)
{
    const char *value = std::getenv(kRolePasswordVariable);
    std::string password = value ? value : "";
    ::unsetenv(kRolePasswordVariable);
    // An empty variable counts as unset and falls back to the prompt.
    return password.empty() ? readPassword(prompt) : password;
}

void wipePassword(std::string &password)
{
    // Writing through a volatile pointer keeps the zeroing from being dropped as dead stores
    // before clear().
    volatile char *p = password.data();
    for (std::size_t i = 0; i < password.size(); ++i)
        p[i] = 0;
    password.clear();
}

} // namespace tools
