#pragma once

// The warning a device routine raised for the operator (env::DeviceError), or
// nothing when it raised none.

#include "env/errors.h"

#include <optional>
#include <utility>

namespace devtest {

template<class F>
std::optional<env::DeviceError> avisoDe(F &&f)
{
    try {
        std::forward<F>(f)();
    } catch (const env::DeviceError &e) {
        return e;
    }
    return std::nullopt;
}

} // namespace devtest
