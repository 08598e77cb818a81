/*
 * Reports a thread-affinity breach through qFatal, naming the function and both threads'
 * addresses, and ends the process as its [[noreturn]] declaration requires.
 */
#include "labels/afinidade.h"

#include <QtGlobal>

namespace labels {

void FalhaAfinidade(const char *funcao, const QThread *esperada, const QThread *atual)
{
    qFatal("%s ran on thread %p; it belongs to thread %p", funcao, static_cast<const void *>(atual),
           static_cast<const void *>(esperada));
}

} // namespace labels
