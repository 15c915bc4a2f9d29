// The tests' preview runner (platform/report/ReportPreview.h): it looks at a
// preview before it is closed, through the seam the program asks
// (rpt::installedPreviewRunner).
#include "platform/report/ReportPreview.h"

namespace rpt {

void setPreviewRunner(PreviewRunner runner) { installedPreviewRunner = std::move(runner); }

}  // namespace rpt
