#include "tests/apoio/PreviaTeste.h"

#include <QSpinBox>

namespace rpt {

void setPreviewRunner(PreviewRunner runner) { installedPreviewRunner = std::move(runner); }

int paginaMostrada(const PreviewWindow& preview) {
    const QSpinBox* caixa = preview.findChild<QSpinBox*>();
    return caixa ? caixa->value() : 0;
}

}  // namespace rpt
