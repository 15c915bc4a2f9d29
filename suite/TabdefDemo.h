#pragma once
#include <QString>

namespace demo {

// Fills the table-definition folder of the demo: the page catalogs of the
// treasury site ("STN462.XML", "462RGF.XML", "462RREO.XML") as client-dataset
// XML data packets, the seven banner images, and the TCE-MS line templates
// ("ID_ANX1_RGF.XML"; RREO annexes I, III and VI: "ID_ANX1_RREO.XML",
// "ID_ANX3_RREO.XML", "ID_ANX6_RREO.XML"). Returns an empty text on success, otherwise the reason.
QString criaTabdef(const QString& pasta);

}  // namespace demo
