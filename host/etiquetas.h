#pragma once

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
