#pragma once
// The embedded engine's mode and root as the tests read them, and its mode
// and cache for a benchmark that compares them in alternating processes
// (platform/db/MotorEmbutido.h), chosen before the process's first
// connection: ErroUso after, for another choice than the one the engine
// started with.
//
//   db::motor::escolheModo(db::motor::Modo::Super);
//   db::motor::escolhePaginasCache(2048);
#include "platform/db/MotorEmbutido.h"

namespace db::motor {

// The mode the engine runs in (or will start in), and the root it started
// from: empty before the first connection or when it fell back to the
// system's.
Modo modo();
QString raiz();

void escolheModo(Modo modo);
void escolhePaginasCache(int paginas);

}  // namespace db::motor
