#pragma once
// Stand-in for the configuration services (executable folder, gorv.ini,
// BuscaCaminho) until the shared ones are in place; local mode only.
#include <QString>

namespace provisorio {
QString pastaExecutavel();
QString leGorv(const QString& chave);
QString BuscaCaminho(const QString& codigo);
}  // namespace provisorio
