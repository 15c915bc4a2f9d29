// What the tests read of a radio group (platform/ui/GrupoRadio.h).
#include "platform/ui/GrupoRadio.h"

QStringList GrupoRadio::itens() const {
    QStringList s;
    for (const QRadioButton* b : botoes_) s << b->text();
    return s;
}
