#pragma once
// The .xls converter a test gives (office::conversorXlsDefinido,
// platform/office/PlanilhaTCE.h): a script in LibreOffice's place, or a path
// that runs nothing.
#include <QString>

namespace office {

void defineConversorXls(const QString& executavel);

}  // namespace office
