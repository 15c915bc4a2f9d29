// The .xls converter a test gives (platform/office/PlanilhaTCE.h): a script
// in LibreOffice's place, or a path that runs nothing.
#include "platform/office/PlanilhaTCE.h"

namespace office {

void defineConversorXls(const QString& executavel) { conversorXlsDefinido = executavel; }

}  // namespace office
