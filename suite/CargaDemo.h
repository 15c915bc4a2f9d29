#pragma once
#include <QString>
#include <functional>

#include "suite/DadosDemo.h"

namespace demo {

// Progress of a load: a short text and the share done (0 to 100), or -1
// while the generator is still making the year (the text then says how far).
using Progresso = std::function<void(const QString& etapa, int percentual)>;

// Creates the database file `arquivo` from suite/schema.sql and generates
// the year `parametros` into it (geraAno on the closing `anterior`): the
// large tables are loaded as their rows are made, the rest when the year is
// done, in large transactions, so memory does not grow with the movements.
// `encerramento`, when given, receives the year's closing. Returns an empty
// text on success, otherwise the reason; on failure the file is removed, so
// no half-made database is left behind.
QString geraBase(const ParametrosAno& parametros, const Encerramento* anterior, const QString& arquivo,
                 Encerramento* encerramento, const Progresso& progresso = {});

}  // namespace demo
