#pragma once
// The tests' preview runner: it looks at a preview before it is closed,
// through the seam the program asks (rpt::installedPreviewRunner,
// platform/report/ReportPreview.h), which hands the runner the preview, its
// report and the pages it shows.
#include <functional>

#include "platform/report/ReportPreview.h"

namespace rpt {

// Installs `runner`; an empty function restores the program's own. While
// `runner` runs, documentoMostrado and relatorioMostrado answer for its
// preview.
void setPreviewRunner(std::function<void(PreviewWindow&)> runner);

// The pages the preview shows, and the report it shows them for; only
// while the installed runner runs for it.
const Document& documentoMostrado(const PreviewWindow& preview);
Report& relatorioMostrado(const PreviewWindow& preview);

// The page the preview shows, as its page box says it (1-based).
int paginaMostrada(const PreviewWindow& preview);

}  // namespace rpt
