#pragma once
// The health parameters of the demo year's data folder, as the accountant
// types them under annex XVI: the minimum percentages of own health expense
// ("ANX16_INDICE_SAUDE.XML"), the percentage applied in each of the four
// years before the exercise and the minimum to apply in each of the five.
#include <QString>

namespace demo {

// Empty text on success, otherwise the reason.
QString gravaIndiceSaude(const QString& pastaDados);

}  // namespace demo
