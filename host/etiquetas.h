#pragma once

#include <exception>

// The three entry points of libetiquetas.so, as a host program sees them.
// A host loads the library with dlopen and calls, in this order:
//   DBSync(nullptr, session, nullptr)     once, with its open engine::Session*
//   Ex_F_ImpressaoEtiquetasLogin(nullptr, modal)   any number of times
//   LibExit()                             before unloading the library
// Before DBSync the host writes its connection parameters into
// ORVEK.ORVEK_SESSION ("*BDE*" + parameter name, value, order), on the same
// session; the library reads and deletes them.
//
// A failure inside a call leaves it as a C++ exception derived from
// std::exception (a database error, a missing session table): the host is a
// C++ program and catches it around each call.

extern "C" {

// Only the second argument is used: the host's open session (engine::Session*).
void DBSync(void *reserved1, void *handle, void *reserved2);
// Opens the station login; with modal true returns after the operator has left it.
void Ex_F_ImpressaoEtiquetasLogin(void *reserved, bool modal);
// Frees the module's shared dialogs and its data module.
void LibExit(void);
}

using DBSyncFn = void (*)(void *, void *, void *);
using Ex_F_ImpressaoEtiquetasLoginFn = void (*)(void *, bool);
using LibExitFn = void (*)();

// A host with a Qt application of its own guards its event dispatch (its
// notify()): an exception that a handler of the module let escape is handed
// back to the module, which shows it as it shows every failure of its
// handlers. While the module is started it keeps, in this property of the
// host's application, the address (a quintptr) of the function to call:
//
//   catch (...) {
//       const QVariant f = qApp->property(kTrataExcecaoModulo);
//       if (f.isValid()) reinterpret_cast<TrataExcecaoModuloFn>(f.value<quintptr>())(receiver, std::current_exception());
//   }
//
// Without the property (no module started) the host reports the failure itself.
class QObject;

inline constexpr const char *kTrataExcecaoModulo = "etiquetas.trataExcecao";
using TrataExcecaoModuloFn = void (*)(QObject *receiver, std::exception_ptr erro);
