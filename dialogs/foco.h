#pragma once

// Enter and exit events of a control (the forms' OnEnter / OnExit): the
// handler runs guarded when the control gains or loses the focus within its
// window. Switching to another window, or opening a pop-up or a menu, is
// neither an enter nor an exit: the operator has not left the control.
//
//   dialogs::aoSair(DBLookupComboBox2, this, [this] { DBLookupComboBox2Exit(); });

#include <functional>

class QObject;
class QWidget;

namespace dialogs {

void aoEntrar(QWidget *controle, QObject *contexto, std::function<void()> handler);
void aoSair(QWidget *controle, QObject *contexto, std::function<void()> handler);

} // namespace dialogs
