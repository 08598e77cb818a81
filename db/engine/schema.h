#pragma once

namespace engine {
// The plant schema (db/schema/*.sql but demo*.sql) and the demo data set
// (db/schema/demo*.sql), compiled in. Statements are Oracle SQL separated by
// ";" at the end of a line (blocks end with "END;" followed by a line "/").
const char *plantSchemaSql();
const char *demoDataSql();
} // namespace engine
