#pragma once

// How a step of the label worker ends the whole request after it has shown
// its own message: it throws EAbortoRequisicao, which the worker's body
// absorbs without showing anything more (the original's silent abort). The
// core of labels/ cannot use the forms' dialogs::SilentAbort.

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
