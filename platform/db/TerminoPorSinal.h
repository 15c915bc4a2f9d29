#pragma once
// SIGTERM (a desktop logout or shutdown, kill) and SIGINT (Ctrl+C) end the
// program the way its own exit does, on the main thread, between events.
//
// Once a database is attached the Firebird client catches both signals
// itself: left alone it shuts its engine down under the program's feet and
// the process keeps running. Its shutdown callback (fb_shutdown_callback)
// refuses that shutdown and hands the request on; before the first
// attachment the program's own handlers do the same. Either way the signal
// only sets a flag and writes a byte to a pipe that the main thread watches.

#include <QObject>

#include <functional>

namespace db {

// Calls `encerra` once, on the thread of `contexto` (the main thread), at the
// first SIGTERM or SIGINT. Installed once per process, before the first
// connection; later calls only replace `encerra`.
void aoSinalDeTermino(QObject* contexto, std::function<void()> encerra);

// A SIGTERM or SIGINT arrived: the program is to end. Safe on any thread and
// at any time, also in the middle of a computation that runs no events
// (a print's steps read it to stop at the next one).
bool terminoSolicitado();

// An exit() the program did not make itself. Qt's windowing layer calls
// exit(1) when the connection to the display breaks (the X server ended);
// the Firebird client's exit handlers then shut its engine down while the
// client's own shutdown thread may be at work, and that race can spin at
// 100 % of a core for good, holding the engine's machine-wide lock that
// every other program using the embedded engine waits for.
//
// From the call on, such an exit runs `fecha` (the program's connections
// closed in order, their transactions rolled back), shuts the engine down
// with no attachment left (given at most a few seconds) and ends the
// process without the client's exit path: status 0 when an end was asked
// for (terminoSolicitado), 1 otherwise. Exit handlers run in the reverse order
// of their registration, so the call comes after the databases were first
// attached, when the client and its engine have registered theirs. Later
// calls only replace `fecha`. The program's own exit, once it has closed
// its connections, says so first (saidaOrdenada) and runs as usual.
void aoSairSemPedido(std::function<void()> fecha);
void saidaOrdenada();

}  // namespace db
