-- The extension "estacao": the engine of the label station's plant database
-- inside the server. Every function is C code of the engine (db/engine),
-- the same that runs the embedded database; the SQL here only declares them.
\echo Use "CREATE EXTENSION estacao" to load this file. \quit

CREATE SCHEMA estacao;
GRANT USAGE ON SCHEMA estacao TO PUBLIC;

-- The station's requests: an Oracle statement with its binds, and its answer.
-- Runs with the caller's rights: the server checks every grant.
CREATE FUNCTION estacao.execute(request bytea) RETURNS bytea
  LANGUAGE C VOLATILE STRICT AS 'MODULE_PATHNAME', 'estacao_execute';

CREATE FUNCTION estacao.sysdate() RETURNS timestamp
  LANGUAGE C STABLE AS 'MODULE_PATHNAME', 'estacao_sysdate';
CREATE FUNCTION estacao.session_user_name() RETURNS text
  LANGUAGE sql STABLE AS 'SELECT session_user::text';
CREATE FUNCTION estacao.rowcount() RETURNS numeric
  LANGUAGE C VOLATILE AS 'MODULE_PATHNAME', 'estacao_rowcount';

CREATE FUNCTION estacao.pkgvar_number(text) RETURNS numeric
  LANGUAGE C VOLATILE STRICT AS 'MODULE_PATHNAME', 'estacao_pkgvar';
CREATE FUNCTION estacao.pkgvar_text(text) RETURNS text
  LANGUAGE C VOLATILE STRICT AS 'MODULE_PATHNAME', 'estacao_pkgvar';
CREATE FUNCTION estacao.pkgvar_date(text) RETURNS timestamp
  LANGUAGE C VOLATILE STRICT AS 'MODULE_PATHNAME', 'estacao_pkgvar';

-- The plant's server-side routines (db/engine/packages), by their Oracle
-- names; a routine that writes refuses a session without the role.
CREATE FUNCTION estacao.routine_number(text) RETURNS numeric
  LANGUAGE C VOLATILE AS 'MODULE_PATHNAME', 'estacao_routine';
CREATE FUNCTION estacao.routine_number(text, VARIADIC "any") RETURNS numeric
  LANGUAGE C VOLATILE AS 'MODULE_PATHNAME', 'estacao_routine';
CREATE FUNCTION estacao.routine_text(text) RETURNS text
  LANGUAGE C VOLATILE AS 'MODULE_PATHNAME', 'estacao_routine';
CREATE FUNCTION estacao.routine_text(text, VARIADIC "any") RETURNS text
  LANGUAGE C VOLATILE AS 'MODULE_PATHNAME', 'estacao_routine';
CREATE FUNCTION estacao.routine_date(text) RETURNS timestamp
  LANGUAGE C VOLATILE AS 'MODULE_PATHNAME', 'estacao_routine';
CREATE FUNCTION estacao.routine_date(text, VARIADIC "any") RETURNS timestamp
  LANGUAGE C VOLATILE AS 'MODULE_PATHNAME', 'estacao_routine';
CREATE FUNCTION estacao.raise_application_error("any", "any") RETURNS numeric
  LANGUAGE C VOLATILE AS 'MODULE_PATHNAME', 'estacao_raise_application_error';
CREATE FUNCTION estacao.raise_application_error("any", "any", "any") RETURNS numeric
  LANGUAGE C VOLATILE AS 'MODULE_PATHNAME', 'estacao_raise_application_error';
CREATE FUNCTION estacao.delete_trigger() RETURNS trigger
  LANGUAGE C AS 'MODULE_PATHNAME', 'estacao_delete_trigger';
CREATE FUNCTION estacao.password_matches(hash text, password text) RETURNS boolean
  LANGUAGE C STRICT AS 'MODULE_PATHNAME', 'estacao_password_matches';

-- The Oracle functions (db/engine/functions), under their Oracle names.
DO $$
DECLARE
  f text;
  n int;
  args text;
BEGIN
  -- text in, text out
  FOREACH f IN ARRAY ARRAY['UPPER', 'LOWER', 'TRIM', 'LTRIM', 'RTRIM'] LOOP
    EXECUTE format('CREATE FUNCTION estacao.%I("any") RETURNS text LANGUAGE C IMMUTABLE AS %L, %L',
                   f, 'MODULE_PATHNAME', 'estacao_oracle');
  END LOOP;
  FOREACH f IN ARRAY ARRAY['TRIM', 'LTRIM', 'RTRIM', 'SUBSTR', 'LPAD', 'RPAD', 'REPLACE'] LOOP
    EXECUTE format('CREATE FUNCTION estacao.%I("any", "any") RETURNS text LANGUAGE C IMMUTABLE AS %L, %L',
                   f, 'MODULE_PATHNAME', 'estacao_oracle');
  END LOOP;
  FOREACH f IN ARRAY ARRAY['SUBSTR', 'LPAD', 'RPAD', 'REPLACE'] LOOP
    EXECUTE format('CREATE FUNCTION estacao.%I("any", "any", "any") RETURNS text LANGUAGE C IMMUTABLE AS %L, %L',
                   f, 'MODULE_PATHNAME', 'estacao_oracle');
  END LOOP;
  -- numbers out
  FOREACH f IN ARRAY ARRAY['LENGTH', 'ABS', 'SIGN', 'FLOOR', 'CEIL', 'TO_NUMBER'] LOOP
    EXECUTE format('CREATE FUNCTION estacao.%I("any") RETURNS numeric LANGUAGE C IMMUTABLE AS %L, %L',
                   f, 'MODULE_PATHNAME', 'estacao_oracle');
  END LOOP;
  FOREACH f IN ARRAY ARRAY['INSTR', 'MOD', 'MONTHS_BETWEEN', 'TO_NUMBER'] LOOP
    EXECUTE format('CREATE FUNCTION estacao.%I("any", "any") RETURNS numeric LANGUAGE C IMMUTABLE AS %L, %L',
                   f, 'MODULE_PATHNAME', 'estacao_oracle');
  END LOOP;
  FOREACH f IN ARRAY ARRAY['INSTR', 'TO_NUMBER'] LOOP
    EXECUTE format('CREATE FUNCTION estacao.%I("any", "any", "any") RETURNS numeric LANGUAGE C IMMUTABLE AS %L, %L',
                   f, 'MODULE_PATHNAME', 'estacao_oracle');
  END LOOP;
  EXECUTE format('CREATE FUNCTION estacao."INSTR"("any", "any", "any", "any") RETURNS numeric LANGUAGE C IMMUTABLE AS %L, %L',
                 'MODULE_PATHNAME', 'estacao_oracle');
  -- TO_CHAR
  EXECUTE format('CREATE FUNCTION estacao."TO_CHAR"("any") RETURNS text LANGUAGE C IMMUTABLE AS %L, %L',
                 'MODULE_PATHNAME', 'estacao_oracle');
  EXECUTE format('CREATE FUNCTION estacao."TO_CHAR"("any", "any") RETURNS text LANGUAGE C IMMUTABLE AS %L, %L',
                 'MODULE_PATHNAME', 'estacao_oracle');
  EXECUTE format('CREATE FUNCTION estacao."TO_CHAR"("any", "any", "any") RETURNS text LANGUAGE C IMMUTABLE AS %L, %L',
                 'MODULE_PATHNAME', 'estacao_oracle');
  -- dates out (TO_DATE reads the session's clock for what a text leaves out)
  EXECUTE format('CREATE FUNCTION estacao."TO_DATE"("any") RETURNS timestamp LANGUAGE C STABLE AS %L, %L',
                 'MODULE_PATHNAME', 'estacao_oracle');
  EXECUTE format('CREATE FUNCTION estacao."TO_DATE"("any", "any") RETURNS timestamp LANGUAGE C STABLE AS %L, %L',
                 'MODULE_PATHNAME', 'estacao_oracle');
  EXECUTE format('CREATE FUNCTION estacao."TO_DATE"("any", "any", "any") RETURNS timestamp LANGUAGE C STABLE AS %L, %L',
                 'MODULE_PATHNAME', 'estacao_oracle');
  EXECUTE format('CREATE FUNCTION estacao."ADD_MONTHS"("any", "any") RETURNS timestamp LANGUAGE C IMMUTABLE AS %L, %L',
                 'MODULE_PATHNAME', 'estacao_oracle');
  EXECUTE format('CREATE FUNCTION estacao."LAST_DAY"("any") RETURNS timestamp LANGUAGE C IMMUTABLE AS %L, %L',
                 'MODULE_PATHNAME', 'estacao_oracle');
  -- TRUNC and ROUND: of a date a date, of a number a number
  FOREACH f IN ARRAY ARRAY['TRUNC', 'ROUND'] LOOP
    EXECUTE format('CREATE FUNCTION estacao.%I(timestamp) RETURNS timestamp LANGUAGE C IMMUTABLE AS %L, %L',
                   f, 'MODULE_PATHNAME', 'estacao_oracle');
    EXECUTE format('CREATE FUNCTION estacao.%I(timestamp, text) RETURNS timestamp LANGUAGE C IMMUTABLE AS %L, %L',
                   f, 'MODULE_PATHNAME', 'estacao_oracle');
    EXECUTE format('CREATE FUNCTION estacao.%I(numeric) RETURNS numeric LANGUAGE C IMMUTABLE AS %L, %L',
                   f, 'MODULE_PATHNAME', 'estacao_oracle');
    EXECUTE format('CREATE FUNCTION estacao.%I(numeric, numeric) RETURNS numeric LANGUAGE C IMMUTABLE AS %L, %L',
                   f, 'MODULE_PATHNAME', 'estacao_oracle');
    EXECUTE format('CREATE FUNCTION estacao.%I(double precision) RETURNS numeric LANGUAGE C IMMUTABLE AS %L, %L',
                   f, 'MODULE_PATHNAME', 'estacao_oracle');
    EXECUTE format('CREATE FUNCTION estacao.%I(double precision, numeric) RETURNS numeric LANGUAGE C IMMUTABLE AS %L, %L',
                   f, 'MODULE_PATHNAME', 'estacao_oracle');
  END LOOP;
  -- NVL, NVL2: the kind of their results
  EXECUTE format('CREATE FUNCTION estacao."NVL"(anycompatible, anycompatible) RETURNS anycompatible LANGUAGE C IMMUTABLE AS %L, %L',
                 'MODULE_PATHNAME', 'estacao_oracle');
  EXECUTE format('CREATE FUNCTION estacao."NVL2"("any", anycompatible, anycompatible) RETURNS anycompatible LANGUAGE C IMMUTABLE AS %L, %L',
                 'MODULE_PATHNAME', 'estacao_oracle');
  -- Oracle's || (and CONCAT)
  EXECUTE format('CREATE FUNCTION estacao."CONCAT"(VARIADIC "any") RETURNS text LANGUAGE C IMMUTABLE AS %L, %L',
                 'MODULE_PATHNAME', 'estacao_oracle');
  -- GREATEST and LEAST, up to 12 arguments
  FOR n IN 1..12 LOOP
    args := array_to_string(array_fill('anycompatible'::text, ARRAY[n]), ', ');
    EXECUTE format('CREATE FUNCTION estacao."GREATEST"(%s) RETURNS anycompatible LANGUAGE C IMMUTABLE AS %L, %L',
                   args, 'MODULE_PATHNAME', 'estacao_oracle');
    EXECUTE format('CREATE FUNCTION estacao."LEAST"(%s) RETURNS anycompatible LANGUAGE C IMMUTABLE AS %L, %L',
                   args, 'MODULE_PATHNAME', 'estacao_oracle');
  END LOOP;
  -- DECODE(expr, search, result [, search, result]... [, default]), up to 49 pairs
  FOR n IN 1..49 LOOP
    args := '"any"' || repeat(', "any", anycompatible', n);
    EXECUTE format('CREATE FUNCTION estacao."DECODE"(%s) RETURNS anycompatible LANGUAGE C IMMUTABLE AS %L, %L',
                   args, 'MODULE_PATHNAME', 'estacao_oracle');
    EXECUTE format('CREATE FUNCTION estacao."DECODE"(%s, anycompatible) RETURNS anycompatible LANGUAGE C IMMUTABLE AS %L, %L',
                   args, 'MODULE_PATHNAME', 'estacao_oracle');
  END LOOP;
END
$$;

-- Oracle's date arithmetic in days: d + n, n + d, d - n, and d1 - d2 a
-- number of days. Sessions of the engine find these before the server's own
-- (search_path estacao, pg_catalog).
CREATE FUNCTION estacao.date_plus_days(timestamp, double precision) RETURNS timestamp
  LANGUAGE sql IMMUTABLE AS 'SELECT $1 OPERATOR(pg_catalog.+) ($2 OPERATOR(pg_catalog.*) interval ''1 day'')';
CREATE FUNCTION estacao.days_plus_date(double precision, timestamp) RETURNS timestamp
  LANGUAGE sql IMMUTABLE AS 'SELECT $2 OPERATOR(pg_catalog.+) ($1 OPERATOR(pg_catalog.*) interval ''1 day'')';
CREATE FUNCTION estacao.date_minus_days(timestamp, double precision) RETURNS timestamp
  LANGUAGE sql IMMUTABLE AS 'SELECT $1 OPERATOR(pg_catalog.-) ($2 OPERATOR(pg_catalog.*) interval ''1 day'')';
CREATE FUNCTION estacao.date_minus_date(timestamp, timestamp) RETURNS double precision
  LANGUAGE sql IMMUTABLE
  AS 'SELECT extract(epoch FROM $1 OPERATOR(pg_catalog.-) $2)::double precision OPERATOR(pg_catalog./) 86400';
CREATE OPERATOR estacao.+ (LEFTARG = timestamp, RIGHTARG = double precision, FUNCTION = estacao.date_plus_days);
CREATE OPERATOR estacao.+ (LEFTARG = double precision, RIGHTARG = timestamp, FUNCTION = estacao.days_plus_date);
CREATE OPERATOR estacao.- (LEFTARG = timestamp, RIGHTARG = double precision, FUNCTION = estacao.date_minus_days);
CREATE OPERATOR estacao.- (LEFTARG = timestamp, RIGHTARG = timestamp, FUNCTION = estacao.date_minus_date);

-- Oracle compares a text with a number as numbers (ORA-01722 when the text
-- holds none).
DO $$
DECLARE
  op text;
  names text[] := ARRAY['eq', 'ne', 'lt', 'le', 'gt', 'ge'];
  ops text[] := ARRAY['=', '<>', '<', '<=', '>', '>='];
BEGIN
  FOR i IN 1..6 LOOP
    op := ops[i];
    EXECUTE format('CREATE FUNCTION estacao.text_%s_number(text, numeric) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT '
                   'AS %L', names[i], format('SELECT $1::numeric OPERATOR(pg_catalog.%s) $2', op));
    EXECUTE format('CREATE FUNCTION estacao.number_%s_text(numeric, text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT '
                   'AS %L', names[i], format('SELECT $1 OPERATOR(pg_catalog.%s) $2::numeric', op));
    EXECUTE format('CREATE OPERATOR estacao.%s (LEFTARG = text, RIGHTARG = numeric, FUNCTION = estacao.text_%s_number)',
                   op, names[i]);
    EXECUTE format('CREATE OPERATOR estacao.%s (LEFTARG = numeric, RIGHTARG = text, FUNCTION = estacao.number_%s_text)',
                   op, names[i]);
  END LOOP;
END
$$;
