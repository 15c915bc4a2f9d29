#pragma once
#include <QString>
#include <functional>

#include "suite/DadosDemo.h"

namespace demo {

// Progress of a load: a short text and the share done (0 to 100).
using Progresso = std::function<void(const QString& etapa, int percentual)>;

// Creates the database file `arquivo` from suite/schema.sql and loads `base`
// into it, in large transactions. Returns an empty text on success, otherwise
// the reason; on failure the file is removed, so no half-made database is
// left behind.
QString carregaBase(const BaseAno& base, const QString& arquivo, const Progresso& progresso = {});

}  // namespace demo
