#pragma once

// How a step of the label worker ends the whole request after it has shown
// its own message: it throws EAbortoRequisicao, which the worker's body
// absorbs without showing anything more. It is the worker's counterpart of
// the forms' dialogs::SilentAbort, which the core of labels/ cannot use.

#include <exception>

namespace labels {

class EAbortoRequisicao : public std::exception {
public:
    const char *what() const noexcept override { return "label request aborted"; }
};

[[noreturn]] inline void AbortaRequisicao()
{
    throw EAbortoRequisicao();
}

} // namespace labels
