/*
 * Reaches a radio group's buttons through its direct children, to read their captions or click one
 * by position.
 */
#include "tests/apoio/GrupoRadioTeste.h"

#include <QRadioButton>
#include <stdexcept>
#include <string>

#include "platform/ui/GrupoRadio.h"

QStringList itensDoGrupo(const GrupoRadio& grupo) {
    QStringList s;
    // The buttons are the group's own children, made in the items' order.
    for (const QRadioButton* b : grupo.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) s << b->text();
    return s;
}

void clicaItem(GrupoRadio& grupo, int item) {
    const QList<QRadioButton*> botoes = grupo.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // A wrong index throws with the group's name instead of reading past the list.
    if (item < 0 || item >= botoes.size())
        throw std::out_of_range("clicaItem: o grupo " + grupo.objectName().toStdString() + " não tem o item " +
                                std::to_string(item));
    // click() emits the button's clicked signal, which setChecked() would not.
    botoes[item]->click();
}
