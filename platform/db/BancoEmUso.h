#pragma once
// A database file that exists but that another process holds: another copy
// of the program whose engine keeps the file to itself, a Firebird server,
// or any program that still has the file open. The user is told that it is
// in use and what to do, never that it is missing.
#include <QString>

#include "platform/db/ErroBanco.h"

namespace db {

// Firebird refused to open the file because another process holds it.
bool bancoEmUso(const ErroBanco& erro);

// What the user reads about the database file `arquivo` that another
// program holds: in use, and to close that program or wait for it to end.
// The caller adds what follows for the module (it ends, or goes on without
// that year).
QString mensagemBancoEmUso(const QString& arquivo);

}  // namespace db
