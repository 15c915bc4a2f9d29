/*
 * Keeps radio buttons, their ids in the button group and their grid cells in step, so that an
 * item's index is the same number in all three.
 */
#include "platform/ui/GrupoRadio.h"

#include <QGridLayout>

GrupoRadio::GrupoRadio(const QString& nome, const QString& titulo, int colunas, QWidget* pai)
    : QGroupBox(titulo, pai), colunas_(colunas < 1 ? 1 : colunas) {
    setObjectName(nome);
    new QGridLayout(this);
    grupo_.setExclusive(true);
    connect(&grupo_, &QButtonGroup::idClicked, this, &GrupoRadio::clicado);
}

void GrupoRadio::defineItens(const QStringList& itens) {
    for (QRadioButton* b : botoes_) {
        grupo_.removeButton(b);
        delete b;
    }
    botoes_.clear();
    auto* grade = static_cast<QGridLayout*>(layout());
    // Rounded up: 5 items in 2 columns give 3 rows, so item 3 lands in row 0 of column 1.
    const int linhas = (itens.size() + colunas_ - 1) / colunas_;
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], this);
        grupo_.addButton(b, i);
        botoes_ << b;
        // items run down each column, as the platform's radio group lays them
        grade->addWidget(b, linhas ? i % linhas : 0, linhas ? i / linhas : 0);
    }
}

int GrupoRadio::ItemIndex() const { return grupo_.checkedId(); }

void GrupoRadio::setItemIndex(int indice) {
    if (indice >= 0 && indice < botoes_.size()) {
        botoes_[indice]->setChecked(true);
    } else if (QAbstractButton* b = grupo_.checkedButton()) {
        // An exclusive group won't let its checked button be unchecked, so exclusivity is lifted
        // for that one call. An index out of range, such as -1, thus leaves nothing chosen.
        grupo_.setExclusive(false);
        b->setChecked(false);
        grupo_.setExclusive(true);
    }
}
