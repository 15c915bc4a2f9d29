/*
 * Offers two period lists, one shown at a time, and sends each query to the list of the kind
 * chosen in the radio group. The radio's index is the one record of the kind: semestre() reads it
 * and comboAtual() picks the list by it, so the emptiness test, the refusal and the preset agree
 * on the list. After the index changes, OPClick() has to run to bring the caption and the visible
 * list in line.
 */
#include "core/anexo/ControleQuadrimestre.h"

#include <QLayout>
#include <QVBoxLayout>

#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

ControleQuadrimestreSemestre::ControleQuadrimestreSemestre(QWidget* area) : ControlePeriodo(area) {
    auto* painel = new QWidget(area);
    painel->setObjectName(u"PnPeriodo"_s);
    auto* l = new QVBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    OP = new GrupoRadio(u"OP"_s, QString(), 2, painel);
    OP->defineItens({u"Quadrimestre"_s, u"Semestre"_s});
    OP->setItemIndex(0);
    l->addWidget(OP);
    Panel5 = new QLabel(u"Informe o Quadrimestre Desejado"_s, painel);
    Panel5->setObjectName(u"Panel5"_s);
    Panel5->setAlignment(Qt::AlignCenter);
    l->addWidget(Panel5);
    comboQ = new QComboBox(painel);
    comboQ->setObjectName(u"comboQ"_s);
    comboQ->addItems(itensQuadrimestre());
    comboQ->setCurrentIndex(-1);
    comboS = new QComboBox(painel);
    comboS->setObjectName(u"comboS"_s);
    comboS->addItems(itensSemestre());
    comboS->setCurrentIndex(-1);
    comboS->setVisible(false);
    l->addWidget(comboQ);
    l->addWidget(comboS);
    if (area->layout()) area->layout()->addWidget(painel);
    connect(OP, &GrupoRadio::clicado, this, [this] {
        // The lists are switched before the signal, so a listener sees the new kind. The signal
        // also goes out when the list now shown has no choice yet: a listener may meet an empty
        // period.
        OPClick();
        emit alterado();
    });
    // Only the user's choice is a change: the export screens' presets set
    // the item without one.
    connect(comboQ, &QComboBox::activated, this, &ControlePeriodo::alterado);
    connect(comboS, &QComboBox::activated, this, &ControlePeriodo::alterado);
}

QStringList ControleQuadrimestreSemestre::itensQuadrimestre() {
    return {u"1 - Janeiro  a  Abril"_s, u"2 - Maio a  Agosto"_s, u"3 - Setembro  a  Dezembro"_s};
}

QStringList ControleQuadrimestreSemestre::itensSemestre() {
    // The second item starts with 7, its first month, but its index is 1: a preset passes the
    // index, not the number in the text.
    return {u"1 - Janeiro   a  Junho"_s, u"7 - Julho   a     Dezembro"_s};
}

void ControleQuadrimestreSemestre::OPClick() {
    Panel5->setText(semestre() ? u"Informe o Semestre Desejado"_s : u"Informe o Quadrimestre Desejado"_s);
    comboQ->setVisible(!semestre());
    comboS->setVisible(semestre());
}

QString ControleQuadrimestreSemestre::TIPOGERACAO() const {
    switch (OP->ItemIndex()) {
        case 0:
            return u"Q"_s;
        case 1:
            return u"S"_s;
        // With neither kind chosen the letter is empty, while semestre() is false and the other
        // methods use the four-month list.
        default:
            return {};
    }
}

PeriodoAnexo ControleQuadrimestreSemestre::periodo(const QString& ano) const {
    return semestre() ? PeriodoAnexo::semestre(comboS->currentText(), ano)
                      : PeriodoAnexo::quadrimestre(comboQ->currentText(), ano);
}

bool ControleQuadrimestreSemestre::vazio() const { return comboAtual()->currentText().trimmed().isEmpty(); }

void ControleQuadrimestreSemestre::recusa(QWidget* janela) {
    ui::mostraMensagem(
        semestre() ? u"Atenção Informe o Semestre Desejado"_s : u"Atenção Informe o Quadrimestre Desejado"_s, janela);
    comboAtual()->setFocus();
}

void ControleQuadrimestreSemestre::preseleciona(int item, int tipo) {
    // The kind comes before the item, because comboAtual() depends on it: item 1 of a semester
    // preset, set first, would land on "2 - Maio a  Agosto".
    OP->setItemIndex(tipo == 1 ? 1 : 0);
    OPClick();
    comboAtual()->setCurrentIndex(item);
    OP->setEnabled(false);
    comboAtual()->setEnabled(false);
}

bool ControleQuadrimestreSemestre::ultimoDoAno() const {
    const QComboBox* c = comboAtual();
    return c->count() > 0 && c->currentIndex() == c->count() - 1;
}
