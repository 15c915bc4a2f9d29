#pragma once
// The tests' preview runner: it looks at a preview before it is closed,
// through the seam the program asks (rpt::installedPreviewRunner,
// platform/report/ReportPreview.h).
#include "platform/report/ReportPreview.h"

namespace rpt {

// Installs `runner`; an empty function restores the program's own.
void setPreviewRunner(PreviewRunner runner);

// The page the preview shows, as its page box says it (1-based).
int paginaMostrada(const PreviewWindow& preview);

}  // namespace rpt
