/*
 * Ties a progress bar to the two callbacks of a build, which hold only a plain pointer to it.
 */
#include "core/anexo/ProgressoBarra.h"

#include <QProgressBar>

namespace anexo {

Progresso progressoDaBarra(QProgressBar* Barra) {
    if (!Barra) return {};
    return {[Barra](int maximo) {
                Barra->setMaximum(maximo);
                Barra->setValue(0);
            },
            [Barra](int passos) {
                Barra->setValue(posicaoAvancada(Barra->value(), Barra->minimum(), Barra->maximum(), passos));
                // repaint() draws at once, without waiting for the event loop that a running build
                // may hold up.
                if (Barra->isVisible()) Barra->repaint();
            }};
}

}  // namespace anexo
