#pragma once
#include <QString>

namespace demo {

// Fills the table-definition folder of the demo: the page catalogs of the
// treasury site ("STN462.XML", "462RGF.XML", "462RREO.XML") as client-dataset
// XML data packets, the seven banner images, and the TCE-MS line template of
// every annex the transparency document carries ("ID_ANX<n>_RREO.XML",
// "ID_ANX<n>_RGF.XML", and "ID_ANX5_RGF_L.XML", "ID_ANX6_RGF_L.XML" for the
// legislative power). Returns an empty text on success, otherwise the reason.
QString criaTabdef(const QString& pasta);

}  // namespace demo
