#include "tests/apoio/PreviaTeste.h"

#include <QSpinBox>
#include <stdexcept>

namespace rpt {

namespace {

// The preview the runner looks at, with what the program handed it.
struct Mostrada {
    const PreviewWindow* janela = nullptr;
    Report* relatorio = nullptr;
    const Document* documento = nullptr;
};
Mostrada mostrada;

const Mostrada& daPrevia(const PreviewWindow& preview) {
    if (mostrada.janela != &preview)
        throw std::logic_error("a prévia só é lida enquanto o executor de prévias a mostra");
    return mostrada;
}

}  // namespace

void setPreviewRunner(std::function<void(PreviewWindow&)> runner) {
    if (!runner) {
        installedPreviewRunner = {};
        return;
    }
    installedPreviewRunner = [runner = std::move(runner)](PreviewWindow& preview, Report& report,
                                                          const Document& shown) {
        // A preview opened from the runner (a print inside it) has its own
        // turn; the outer one is back once it closes.
        const Mostrada anterior = mostrada;
        mostrada = {&preview, &report, &shown};
        struct Restaura {
            Mostrada anterior;
            ~Restaura() { mostrada = anterior; }
        } restaura{anterior};
        runner(preview);
    };
}

const Document& documentoMostrado(const PreviewWindow& preview) { return *daPrevia(preview).documento; }

Report& relatorioMostrado(const PreviewWindow& preview) { return *daPrevia(preview).relatorio; }

int paginaMostrada(const PreviewWindow& preview) {
    const QSpinBox* caixa = preview.findChild<QSpinBox*>();
    return caixa ? caixa->value() : 0;
}

}  // namespace rpt
