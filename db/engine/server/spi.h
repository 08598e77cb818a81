#pragma once

// Calling PostgreSQL from the engine's C++ code. The server reports errors by
// a long jump, which must never cross C++ frames: pgCall runs a piece of code
// made only of PostgreSQL calls under PG_TRY, and turns the server's error
// into an engine::Error in Oracle's words, thrown once the jump is over.

#include "db/engine/engine.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace engine::server {

void pgCallRaw(void (*fn)(void *), void *arg, std::string_view verb);

// `verb`: the statement's first word (UPDATE tells ORA-01407 from ORA-01400).
template<typename F>
void pgCall(F &&f, std::string_view verb = {})
{
    using Fn = std::remove_reference_t<F>;
    pgCallRaw([](void *p) { (*static_cast<Fn *>(p))(); }, &f, verb);
}

// The SQLSTATE an error is raised with again: a serialisation failure or a
// deadlock keeps its own, so that the client may run the call again.
int sqlStateFor(const Error &e);

} // namespace engine::server
