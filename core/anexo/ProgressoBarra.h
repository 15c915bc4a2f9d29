#pragma once
// A window's progress gauge as the callbacks of a table build.
#include "core/anexo/Progresso.h"

class QProgressBar;

namespace anexo {

// Sets the bar's maximum and puts it at 0 when the build starts; advances it
// by the gauge rule (posicaoAvancada) and repaints it when visible. A null
// bar gives a value that watches nothing. The bar must outlive the build.
Progresso progressoDaBarra(QProgressBar* Barra);

}  // namespace anexo
