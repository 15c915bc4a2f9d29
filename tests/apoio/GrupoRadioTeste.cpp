#include "tests/apoio/GrupoRadioTeste.h"

#include <QRadioButton>

#include "platform/ui/GrupoRadio.h"

QStringList itensDoGrupo(const GrupoRadio& grupo) {
    QStringList s;
    // The buttons are the group's own children, made in the items' order.
    for (const QRadioButton* b : grupo.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) s << b->text();
    return s;
}
