#pragma once

// The TCE-MA workbook step of an annex print, for clients in Maranhão: the
// path from the annex list (or the setting the list would show), the
// question, the existence check, then a filled copy of the court's workbook
// opened with the desktop's program. The court's file is never written.

#include <QString>

#include <functional>

#include "core/anexo/FamiliaAnexo.h"

class QWidget;
namespace office {
class PlanilhaTCE;
}

// The path in the family's list window box ("Edit1"); without the list (an
// export screen), the mulvane.ini setting the list would have shown; empty
// when there is neither.
QString CaminhoPlanilha(const FamiliaAnexo& familia);

// Fills a copy of the family's sheet: client cell, period cell, the unit
// cell with `unidade` ("R$ 1.000,00"), the rows through `celulas`, the source
// cell. Problems with the workbook are told over `janela` and leave the rest
// of the print as it is. True when the copy was filled.
bool ExportaPlanilhaTCE(const FamiliaAnexo& familia, const QString& unidade, const QString& cliente,
                        const QString& periodo, const std::function<void(office::PlanilhaTCE&)>& celulas,
                        QWidget* janela);
