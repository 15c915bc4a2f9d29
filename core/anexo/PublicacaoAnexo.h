#pragma once

// The PDF and publication step of an annex print, run when its preview
// closes: the print services (core/comum/ServicosImpressao.h) with the annex's
// own names.

#include <QString>

#include "core/anexo/FamiliaAnexo.h"

namespace rpt {
class Report;
}

// The report as the PDF `nomePdf` in the year's page folder (the name is
// matched without regard to case), then the publication offer
// under the family's statement ("RREO"/"RGF"), code and title, for the
// period text `periodo`.
void GravaPdfEPublica(rpt::Report& rel, const FamiliaAnexo& familia, const QString& nomePdf, const QString& periodo);
