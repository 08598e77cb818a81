#pragma once

// Scripted answers to the module's modal windows, for tests that drive the
// built library or the host program from outside: a test's own host program
// (tests/host/estacao_scripted.cpp, or a plain host through dlopen) installs
// it in the process's modal service before it loads libetiquetas.so, which
// then answers its windows through it. Test code only: the shipped library
// and program hold none of it.
//
// instalaRoteiroDoAmbiente() installs it when ESTACAO_MODAL_SCRIPT is set; the
// module then answers every message and dialog from the file it names instead
// of showing them:
//   message <Button>     answers the next message (Ok, Cancel, Yes, No, Abort, Retry, Ignore)
//   exec <code>          answers the next dialog run (1 accepted, 0 rejected)
//   # ...                a comment
// Messages without a scripted answer get their default button (else Ok, else
// the first button they offer); dialogs without one are rejected. A missing
// file answers everything that way. With ESTACAO_MODAL_LOG set, each
// interaction is appended to that file as one tab-separated line:
//   message <kind> <icon> <text>      (line breaks in the text written as \n)
//   exec <object name> <window title> <code>
// Without ESTACAO_MODAL_SCRIPT nothing changes.

#include "dialogs/modal.h"

#include <QString>
#include <QStringList>

#include <deque>

namespace testsupport {

class ModalRoteirizado : public dialogs::ModalService {
public:
    ModalRoteirizado(const QString &roteiro, const QString &registro);

    dialogs::Button message(QWidget *parent, const dialogs::Message &m) override;
    int exec(QDialog *dialog) override;

private:
    void registra(const QStringList &campos);

    std::deque<dialogs::Button> m_respostasMensagem;
    std::deque<int> m_respostasDialogo;
    QString m_registro;
};

} // namespace testsupport

// Installs a ModalRoteirizado when ESTACAO_MODAL_SCRIPT is set. A C name, so
// that a host without Qt finds it with dlsym in the plug-in
// (libmodal_roteiro.so) that holds it.
extern "C" void instalaRoteiroDoAmbiente();
