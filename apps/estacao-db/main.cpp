// estacao-db: the plant database from the command line.
//
//   estacao-db init FILE --admin USER [--group G] [--force]          new database, admin password from stdin
//   estacao-db init FILE --demo [--admin USER] [--group G] [--force] the demo plant (plus an admin of yours)
//   estacao-db adduser FILE USER [--admin] [--as ADMIN]  add a user or change its password (stdin)
//   estacao-db rolepassword FILE ROLE [--as ADMIN]       set a role's password (stdin)
//   estacao-db sql FILE USER "STATEMENT" [--role ROLE] [name=value ...]
//
// FILE is a database file or a PostgreSQL server's database
// (postgresql://host[:port]/dbname). On a server, init works in an existing
// empty database that the administrator (--admin, or for --demo without it the
// ERP user) owns, logging in with that administrator's password; adduser and
// rolepassword log in as an administrator (--as, else the user the target
// names), whose password comes first (ESTACAO_DB_PASSWORD or standard input).
//
// Passwords never travel as arguments (other users of the machine can read
// those): they come from standard input, without echo on a terminal, or for
// `sql` from ESTACAO_DB_PASSWORD (or the former ESTACAO_PASSWORD) and
// ESTACAO_ROLE_PASSWORD.

#include "apps/common/password.h"

#include "db/engine/demo.h"
#include "db/engine/dialect/translate.h"
#include "db/engine/engine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char *kUsage =
    "usage:\n"
    "  estacao-db init FILE --admin USER [--group GROUP] [--force]\n"
    "  estacao-db init FILE --demo [--admin USER] [--group GROUP] [--force]\n"
    "  estacao-db adduser FILE USER [--admin] [--as ADMIN]\n"
    "  estacao-db rolepassword FILE ROLE [--as ADMIN]\n"
    "  estacao-db sql FILE USER \"STATEMENT\" [--role ROLE] [name=value | name=@YYYY-MM-DDTHH:MM:SS ...]\n"
    "FILE is a database file or a server's database: postgresql://host[:port]/dbname.\n"
    "Passwords are read from standard input (for sql: ESTACAO_DB_PASSWORD and\n"
    "ESTACAO_ROLE_PASSWORD, else standard input, the user's first).\n"
    "On a server, init --admin USER (or --demo, as ORVEK) needs an empty database\n"
    "owned by that login and reads its password; adduser and rolepassword log in\n"
    "as an administrator (--as ADMIN, else the target's user), whose password\n"
    "comes first (ESTACAO_DB_PASSWORD or standard input).\n"
    "Administrators (init --admin, adduser --admin) own the plant schemas; other\n"
    "users read, and write only with the role enabled (--role ORVEK_USER).\n"
    "Query results are written as tab-separated text with a header line.\n";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A password from stdin; on a terminal a new one is asked twice.
std::string readPassword(const std::string &prompt, bool confirm)
{
    std::string pwd = tools::readPassword(prompt);
    if (isatty(STDIN_FILENO) && confirm) {
        std::string again = tools::readPassword("Repeat it");
        const bool same = again == pwd;
        tools::wipePassword(again);
        if (!same) {
            tools::wipePassword(pwd);
            throw std::runtime_error("the passwords differ");
        }
    }
    if (pwd.empty())
        throw std::runtime_error("ORA-00988: missing or invalid password(s)");
    return pwd;
}

bool allDigits(std::string_view s, std::size_t from)
{
    if (from >= s.size())
        return false;
    for (std::size_t i = from; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// "@2024-03-15T10:30:00" (or a space, or the date alone).
engine::Value parseDate(const std::string &text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s);
    const bool dateOnly = n == 3 && text.size() == 10;
    const bool full = n == 7 && (sep == 'T' || sep == ' ') && text.size() == 19;
    if ((!dateOnly && !full) || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
        throw UsageError("invalid date (use @YYYY-MM-DDTHH:MM:SS): @" + text);
    return engine::Value::date(engine::encodeDateTime(y, mo, d, h, mi, s));
}

// name=value: a whole number, a decimal with a point, @date, or text.
engine::Bind parseBind(const std::string &arg)
{
    const auto eq = arg.find('=');
    if (eq == std::string::npos || eq == 0)
        throw UsageError("bind must be name=value: " + arg);
    engine::Bind b;
    b.name = arg.substr(0, eq);
    const std::string v = arg.substr(eq + 1);
    const std::size_t sign = !v.empty() && v[0] == '-' ? 1 : 0;
    const auto point = v.find('.');
    if (!v.empty() && v[0] == '@') {
        b.value = parseDate(v.substr(1));
    } else if (allDigits(v, sign) && v.size() - sign <= 18) {
        b.value = engine::Value::integer(std::stoll(v));
    } else if (point != std::string::npos && point > sign && allDigits(std::string_view(v).substr(0, point), sign) &&
               allDigits(v, point + 1)) {
        b.value = engine::Value::real(std::strtod(v.c_str(), nullptr));
    } else if (allDigits(v, sign)) {
        b.value = engine::Value::real(std::strtod(v.c_str(), nullptr));
    } else {
        b.value = engine::Value::text(v);
    }
    return b;
}

// Tab-separated output: a tab, line break or backslash inside a value is
// written as \t, \n, \r or \\ so that every row stays one line.
std::string tsvField(const engine::Value &v)
{
    switch (v.type()) {
    case engine::Type::Null:
        return {};
    case engine::Type::Integer:
        return std::to_string(v.asInteger());
    case engine::Type::Float:
        return engine::formatNumber(v.asFloat());
    case engine::Type::Date:
        return engine::formatDateTime(v.asDate());
    case engine::Type::Text: {
        std::string out;
        for (char c : v.asText()) {
            switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
            }
        }
        return out;
    }
    }
    return {};
}

bool isDml(std::string_view sql)
{
    const std::vector<std::string> words = engine::dialect::leadingWords(sql, 1);
    return !words.empty() &&
           (words[0] == "INSERT" || words[0] == "UPDATE" || words[0] == "DELETE" || words[0] == "MERGE");
}

int cmdInit(const std::vector<std::string> &args)
{
    if (args.empty())
        throw UsageError("init: FILE missing");
    const std::string file = args[0];
    std::optional<std::string> admin;
    bool demo = false, force = false;
    engine::CreateOptions options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--admin" && i + 1 < args.size())
            admin = args[++i];
        else if (args[i] == "--group" && i + 1 < args.size() && !args[i + 1].empty())
            options.group = args[++i];
        else if (args[i] == "--demo")
            demo = true;
        else if (args[i] == "--force")
            force = true;
        else
            throw UsageError("init: unexpected argument " + args[i]);
    }
    if (!demo && !admin)
        throw UsageError("init: --admin USER or --demo is needed");
    options.overwrite = force;
    const bool server = engine::isServerTarget(file);
    std::string pwd;
    // A server's administrator is an existing login, asked once; a file's is
    // created here, so a new password is asked twice on a terminal.
    if (admin)
        pwd = readPassword(server ? "Password of " + *admin + " on the server" : "Password for " + *admin, !server);
    try {
        if (demo && server) {
            engine::demo::createDemoDatabase(file, options,
                                             admin ? engine::ServerLogin{*admin, pwd} : engine::ServerLogin{});
        } else if (demo) {
            engine::demo::createDemoDatabase(file, options);
            if (admin)
                engine::addAdministrator(file, *admin, pwd);
        } else {
            engine::createDatabase(file, *admin, pwd, options);
        }
    } catch (...) {
        tools::wipePassword(pwd);
        throw;
    }
    tools::wipePassword(pwd);
    return 0;
}

int cmdAddUser(std::vector<std::string> args, bool role)
{
    bool admin = false;
    std::optional<std::string> as;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!role && args[i] == "--admin")
            admin = true;
        else if (args[i] == "--as" && i + 1 < args.size() && !args[i + 1].empty())
            as = args[++i];
        else
            positional.push_back(args[i]);
    }
    if (positional.size() != 2)
        throw UsageError(role ? "rolepassword: FILE ROLE [--as ADMIN] expected"
                              : "adduser: FILE USER [--admin] [--as ADMIN] expected");
    const std::string &target = positional[0];
    const std::string &name = positional[1];
    const bool server = engine::isServerTarget(target);
    if (as && !server)
        throw UsageError("--as is for a server's database; whoever may write a file administers it");

    // On a server the administrator logs in first; its password is the
    // first one read.
    engine::ServerLogin login;
    std::string pwd;
    try {
        if (server) {
            login.user = as.value_or(std::string());
            login.password =
                tools::databasePassword("Password of the administrator" + (as ? " " + *as : std::string()));
            if (login.password.empty())
                throw std::runtime_error("ORA-00988: missing or invalid password(s)");
        }
        pwd = readPassword("Password for " + name, true);
        if (role)
            engine::setRolePassword(target, name, pwd, login);
        else if (admin)
            engine::addAdministrator(target, name, pwd, login);
        else
            engine::addUser(target, name, pwd, login);
    } catch (...) {
        tools::wipePassword(pwd);
        tools::wipePassword(login.password);
        throw;
    }
    tools::wipePassword(pwd);
    tools::wipePassword(login.password);
    return 0;
}

int cmdSql(std::vector<std::string> args)
{
    // --role ROLE may stand anywhere after `sql` (a bind always has "=").
    std::optional<std::string> role;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--role")
            continue;
        if (i + 1 >= args.size() || args[i + 1].empty())
            throw UsageError("sql: --role needs a role name");
        role = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        break;
    }
    if (args.size() < 3)
        throw UsageError("sql: FILE USER \"STATEMENT\" expected");
    engine::Binds binds;
    for (std::size_t i = 3; i < args.size(); ++i)
        binds.push_back(parseBind(args[i]));
    std::unique_ptr<engine::Session> session;
    {
        std::string pwd = tools::databasePassword("Password for " + args[1]);
        if (pwd.empty())
            throw std::runtime_error("ORA-00988: missing or invalid password(s)");
        try {
            session = engine::Session::open(args[0], args[1], pwd);
        } catch (...) {
            tools::wipePassword(pwd);
            throw;
        }
        tools::wipePassword(pwd);
    }
    if (role) {
        // Enabled the way the station does, but without the password in a
        // statement text: nothing typed here can change what runs.
        std::string pwd = tools::rolePassword("Password of the role " + *role);
        try {
            session->setRole(*role, pwd);
        } catch (...) {
            tools::wipePassword(pwd);
            throw;
        }
        tools::wipePassword(pwd);
    }

    const engine::Result r = session->execute(args[2], binds);
    if (!r.columns.empty()) {
        std::string out;
        for (std::size_t i = 0; i < r.columns.size(); ++i) {
            if (i)
                out += '\t';
            out += r.columns[i].name;
        }
        out += '\n';
        for (const auto &row : r.rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (i)
                    out += '\t';
                out += tsvField(row[i]);
            }
            out += '\n';
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
    } else if (isDml(args[2])) {
        std::fprintf(stderr, "%lld row(s) affected\n", static_cast<long long>(r.rowsAffected));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 1 : 0;
    }
    const std::string command = args[0];
    args.erase(args.begin());
    try {
        if (command == "init")
            return cmdInit(args);
        if (command == "adduser")
            return cmdAddUser(args, false);
        if (command == "rolepassword")
            return cmdAddUser(args, true);
        if (command == "sql")
            return cmdSql(args);
        throw UsageError("unknown command " + command);
    } catch (const UsageError &e) {
        std::fprintf(stderr, "estacao-db: %s\n%s", e.what(), kUsage);
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
