// Administration of a plant database on a PostgreSQL server: the plant
// schemas, the engine's own schema, the role ORVEK_USER and the plant users
// (PostgreSQL roles, whose passwords only the server keeps, as SCRAM verifiers).
//
// Three levels, with the server's own roles and grants:
// - administrators: the database's owner, and the roles that are members of
//   it; their sessions act as the owner (SET ROLE), who owns the plant
//   schemas and alone may define objects in them;
// - plant users: logins with NOINHERIT; every login that may connect reads
//   the plant (USAGE on the schemas and SELECT granted to PUBLIC; CONNECT on
//   the database only for the plant's own logins);
// - the role ORVEK_USER (NOLOGIN): INSERT, UPDATE, DELETE on the tables and
//   the sequences' USAGE and UPDATE; plant users are its members, and NOINHERIT
//   keeps its rights out of their sessions until SET ROLE.
#include "db/engine/engine.h"
#include "db/engine/postgres/client.h"
#include "db/engine/postgres/connection.h"
#include "db/engine/catalog.h"
#include "db/engine/session_impl.h"
#include "db/engine/text.h"

namespace engine::postgres {

namespace {

std::string checkedName(const std::string &name, const char *what)
{
    if (!validOracleName(trimmed(name)))
        throw Error(std::string("ORA-01935: missing user or role name (invalid ") + what + " name)", 1935);
    return upperAscii(trimmed(name));
}

void checkPassword(const std::string &password)
{
    if (password.empty())
        throw Error("ORA-00988: missing or invalid password(s)", 988);
}

// The administrator's connection, and what the database says of it.
struct Admin {
    Connection c;
    std::string database;
    std::string owner;

    Admin(const std::string &target, const ServerLogin &login)
        : c(target, login.user.empty() ? std::string() : upperAscii(trimmed(login.user)), login.password, 10000)
    {
        const auto rows = c.query("SELECT current_database(), pg_get_userbyid(d.datdba), "
                                  "pg_has_role(current_user, d.datdba, 'MEMBER') "
                                  "FROM pg_database d WHERE d.datname = current_database()");
        database = rows.at(0).at(0).value_or("");
        owner = rows.at(0).at(1).value_or("");
        if (rows.at(0).at(2).value_or("f") != "t")
            throw Error("ORA-01031: insufficient privileges (the plant database must be administered by its owner, " +
                            owner + ", or a member of that role)",
                        1031);
        // What the administrator creates belongs to the owner, so every
        // administrator may change it.
        c.command("SET ROLE " + c.ident(owner));
    }

    bool exists(const std::string &sql, const std::vector<std::optional<std::string>> &params = {})
    {
        return !c.query(sql, params).empty();
    }
};

const char *kEngineSchema = R"sql(
CREATE SCHEMA estacao_engine;
-- Role passwords (libsodium hashes), read only through role_password_ok.
CREATE TABLE estacao_engine."ROLES" (
    "ROLE"          text PRIMARY KEY,
    "PASSWORD_HASH" text NOT NULL
);
-- Global temporary tables: the statements that create a session's own copy.
CREATE TABLE estacao_engine."TEMP_TABLES" (
    "NAME" text PRIMARY KEY,
    "DDL"  text NOT NULL
);
REVOKE ALL ON ALL TABLES IN SCHEMA estacao_engine FROM PUBLIC;
GRANT USAGE ON SCHEMA estacao_engine TO PUBLIC;

CREATE FUNCTION estacao_engine.role_password_ok(role_name text, password text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT estacao.password_matches(r."PASSWORD_HASH", password)
    FROM estacao_engine."ROLES" r WHERE r."ROLE" = role_name
$$;

CREATE FUNCTION estacao_engine.create_temporary_tables() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  d record;
BEGIN
  FOR d IN SELECT "NAME", "DDL" FROM estacao_engine."TEMP_TABLES" ORDER BY "NAME" LOOP
    IF to_regclass('pg_temp.' || quote_ident(d."NAME")) IS NULL THEN
      EXECUTE d."DDL";
    END IF;
  END LOOP;
END
$$;

-- A schema an administrator creates objects in: readable by the plant,
-- writable through the role.
CREATE FUNCTION estacao_engine.ensure_schema(schema_name text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = schema_name) THEN
    EXECUTE format('CREATE SCHEMA %I', schema_name);
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO PUBLIC', schema_name);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT ON TABLES TO PUBLIC', schema_name);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT INSERT, UPDATE, DELETE ON TABLES TO "ORVEK_USER"', schema_name);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT ON SEQUENCES TO PUBLIC', schema_name);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT USAGE, UPDATE ON SEQUENCES TO "ORVEK_USER"', schema_name);
  END IF;
END
$$;
REVOKE EXECUTE ON FUNCTION estacao_engine.ensure_schema(text) FROM PUBLIC;

-- Oracle's ALL_USERS: the logins that may connect to this database, never a
-- password verifier.
CREATE SCHEMA "SYS";
GRANT USAGE ON SCHEMA "SYS" TO PUBLIC;
CREATE VIEW "SYS"."ALL_USERS" AS
  SELECT r.rolname::varchar(128) AS "USERNAME", r.oid::bigint::numeric AS "USER_ID", NULL::timestamp(0) AS "CREATED"
    FROM pg_catalog.pg_roles r
   WHERE r.rolcanlogin AND NOT r.rolsuper AND pg_catalog.has_database_privilege(r.oid, pg_catalog.current_database(), 'CONNECT');
GRANT SELECT ON "SYS"."ALL_USERS" TO PUBLIC;
)sql";

void ensureRole(Admin &a, const std::string &role)
{
    if (!a.exists("SELECT 1 FROM pg_roles WHERE rolname = $1", {role}))
        a.c.command("CREATE ROLE " + a.c.ident(role) + " NOLOGIN");
}

// Drops what an earlier plant left (init --force): the owner's schemas and the engine's.
void dropPlant(Admin &a)
{
    const auto schemas = a.c.query("SELECT nspname FROM pg_namespace WHERE nspowner = (SELECT datdba FROM pg_database "
                                   "WHERE datname = current_database()) AND nspname NOT IN ('public', 'estacao') "
                                   "AND nspname NOT LIKE 'pg\\_%'");
    for (const auto &row : schemas)
        a.c.command("DROP SCHEMA " + a.c.ident(row.at(0).value_or("")) + " CASCADE");
}

} // namespace

void createDatabase(const std::string &target, const std::string &adminUser, const std::string &adminPassword,
                    std::string_view schemaScript, const CreateOptions &options)
{
    const std::string admin = checkedName(adminUser, "user");
    checkPassword(adminPassword);
    if (!options.group.empty())
        throw Error("ORA-01119: error in creating database '" + displayTarget(target) +
                        "': --group is for database files; a server's access is its roles'",
                    1119);
    {
        Admin a(target, ServerLogin{admin, adminPassword});
        if (!a.exists("SELECT 1 FROM pg_namespace WHERE nspname = 'estacao'")) {
            if (!a.exists("SELECT 1 FROM pg_available_extensions WHERE name = 'estacao'"))
                throw Error("ORA-01119: error in creating database '" + displayTarget(target) +
                                "': the server lacks the estacao extension (see the README: the plant database on "
                                "a PostgreSQL server)",
                            1119);
            a.c.command("CREATE EXTENSION estacao");
        }
        a.c.command("BEGIN");
        if (a.exists("SELECT 1 FROM pg_namespace WHERE nspname = 'estacao_engine'")) {
            if (!options.overwrite)
                throw Error("ORA-01119: error in creating database '" + displayTarget(target) +
                                "': it already holds a plant database",
                            1119);
            dropPlant(a);
            // The plant made anew starts with its administrator alone, as a
            // new file does: the old plant's logins no longer connect.
            const auto grantees =
                a.c.query("SELECT DISTINCT pg_get_userbyid(acl.grantee) FROM pg_database d, aclexplode(d.datacl) acl "
                          "WHERE d.datname = current_database() AND acl.grantee <> 0 AND acl.grantee <> d.datdba");
            for (const auto &row : grantees)
                a.c.command("REVOKE CONNECT, TEMPORARY ON DATABASE " + a.c.ident(a.database) + " FROM " +
                            a.c.ident(row.at(0).value_or("")));
        }
        ensureRole(a, kPlantRole);
        const std::string db = a.c.ident(a.database);
        a.c.command("REVOKE CONNECT, TEMPORARY ON DATABASE " + db + " FROM PUBLIC");
        a.c.command("GRANT CONNECT, TEMPORARY ON DATABASE " + db + " TO " + a.c.ident(a.owner));
        a.c.command(kEngineSchema);
        for (const auto &schema : SessionCatalog::knownSchemas())
            if (schema != "SYS")
                a.c.query("SELECT estacao_engine.ensure_schema($1)", {schema});
        a.c.command("COMMIT");
    }
    // The schema script runs as the administrator, as on a database file.
    auto session = Session::open(target, admin, adminPassword);
    runScript(*session, schemaScript);
}

void addUser(const std::string &target, const std::string &user, const std::string &password, bool admin,
             const ServerLogin &login)
{
    const std::string name = checkedName(user, "user");
    checkPassword(password);
    Admin a(target, login);
    const std::string role = a.c.ident(name);
    const std::string verifier = a.c.literal(a.c.passwordVerifier(name, password));
    a.c.command("BEGIN");
    if (a.exists("SELECT 1 FROM pg_roles WHERE rolname = $1", {name})) {
        a.c.command("ALTER ROLE " + role + " WITH LOGIN PASSWORD " + verifier);
    } else {
        a.c.command("CREATE ROLE " + role + " LOGIN NOINHERIT PASSWORD " + verifier);
    }
    a.c.command("GRANT CONNECT, TEMPORARY ON DATABASE " + a.c.ident(a.database) + " TO " + role);
    ensureRole(a, kPlantRole);
    if (!a.exists("SELECT 1 FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.roleid JOIN pg_roles u ON u.oid = "
                  "m.member WHERE r.rolname = $1 AND u.rolname = $2",
                  {std::string(kPlantRole), name}))
        a.c.command("GRANT " + a.c.ident(kPlantRole) + " TO " + role);
    if (admin && name != a.owner) {
        // An administrator acts as the owner: a member that inherits its rights.
        a.c.command("ALTER ROLE " + role + " INHERIT");
        if (!a.exists("SELECT 1 WHERE pg_has_role($1, $2, 'MEMBER')", {name, a.owner}))
            a.c.command("GRANT " + a.c.ident(a.owner) + " TO " + role);
    }
    a.c.command("COMMIT");
}

void setRolePassword(const std::string &target, const std::string &role, const std::string &password,
                     const ServerLogin &login)
{
    const std::string name = checkedName(role, "role");
    checkPassword(password);
    const std::string hash = hashPassword(password);
    Admin a(target, login);
    if (name == kPlantRole)
        ensureRole(a, name);
    a.c.query("INSERT INTO estacao_engine.\"ROLES\" (\"ROLE\", \"PASSWORD_HASH\") VALUES ($1, $2) "
              "ON CONFLICT (\"ROLE\") DO UPDATE SET \"PASSWORD_HASH\" = excluded.\"PASSWORD_HASH\"",
              {name, hash});
}

} // namespace engine::postgres
