#pragma once

// Thread affinity of the label service and of its producers. Code that belongs
// to one thread says so with ESTACAO_NA_THREAD(thread or object): the worker's
// steps run on the worker's thread, and whatever touches a window (the slots
// that follow the service's signals, the message handler) runs on the window's.
// A debug build (every test build) stops at once, naming the function, when
// such code runs anywhere else; a release build checks nothing.

#include <QObject>
#include <QThread>

namespace labels {

[[noreturn]] void FalhaAfinidade(const char *funcao, const QThread *esperada, const QThread *atual);

inline void VerificaThread(const QThread *esperada, const char *funcao)
{
#if !defined(QT_NO_DEBUG) || defined(ESTACAO_VERIFICA_THREADS)
    if (QThread::currentThread() != esperada)
        FalhaAfinidade(funcao, esperada, QThread::currentThread());
#else
    Q_UNUSED(esperada);
    Q_UNUSED(funcao);
#endif
}

inline void VerificaThread(const QObject *dono, const char *funcao)
{
    VerificaThread(dono->thread(), funcao);
}

} // namespace labels

#define ESTACAO_NA_THREAD(threadOuObjeto) ::labels::VerificaThread((threadOuObjeto), Q_FUNC_INFO)
