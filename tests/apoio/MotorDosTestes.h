#pragma once
// The embedded engine's mode and cache for a benchmark that compares them
// in alternating processes (platform/db/MotorEmbutido.h), chosen before the
// process's first connection: ErroUso after, for another choice than the one
// the engine started with.
//
//   db::motor::escolheModo(db::motor::Modo::Super);
//   db::motor::escolhePaginasCache(2048);
#include "platform/db/MotorEmbutido.h"

namespace db::motor {

void escolheModo(Modo modo);
void escolhePaginasCache(int paginas);

}  // namespace db::motor
