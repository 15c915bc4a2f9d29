/*
 * Assigns the given path to conversorXlsDefinido, replacing the previous one.
 */
#include "tests/apoio/ConversorXlsTeste.h"

#include "platform/office/PlanilhaTCE.h"

namespace office {

void defineConversorXls(const QString& executavel) { conversorXlsDefinido = executavel; }

}  // namespace office
