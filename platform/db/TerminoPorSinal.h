#pragma once
// SIGTERM (a desktop logout or shutdown, kill) and SIGINT (Ctrl+C) end the
// program the way its own exit does, on the main thread, between events.
//
// Once a database is attached the Firebird client catches both signals
// itself: left alone it shuts its engine down under the program's feet and
// the process keeps running. Its shutdown callback (fb_shutdown_callback)
// refuses that shutdown and hands the request on; before the first
// attachment the program's own handlers do the same. Either way the signal
// only writes a byte to a pipe that the main thread watches.

#include <QObject>

#include <functional>

namespace db {

// Calls `encerra` once, on the thread of `contexto` (the main thread), at the
// first SIGTERM or SIGINT. Installed once per process, before the first
// connection; later calls only replace `encerra`.
void aoSinalDeTermino(QObject* contexto, std::function<void()> encerra);

}  // namespace db
