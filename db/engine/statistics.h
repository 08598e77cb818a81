#pragma once

// Counters of the engine's work, for benchmarks and tests.

#include <cstdint>

namespace engine {

// Statement texts translated by the dialect layer in this process so far
// (a text runs through the translator once per session while it is cached).
std::uint64_t translationsDone();

} // namespace engine
