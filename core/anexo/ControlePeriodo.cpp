/*
 * Builds a panel with one drop-down list in the given area and turns the list's current text and a
 * year into a period. No period is stored: each query reads the combo again, so a preset and a
 * user's choice are answered alike. The annual variant keeps the same box with a single item and
 * cuts its period's fields out of that item's text.
 */
#include "core/anexo/ControlePeriodo.h"

#include <QGroupBox>
#include <QLayout>
#include <QVBoxLayout>

#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

ControleBimestre::ControleBimestre(QWidget* area, const QString& tituloPainel, const QStringList& itensCombo)
    : ControlePeriodo(area) {
    auto* painel = new QGroupBox(tituloPainel, area);
    painel->setObjectName(u"PnBimestre"_s);
    auto* l = new QVBoxLayout(painel);
    combomes = new QComboBox(painel);
    combomes->setObjectName(u"combomes"_s);
    combomes->setEditable(false);
    combomes->addItems(itensCombo);
    // Filling an empty combo selects its first item; -1 undoes that, so the text is empty and
    // vazio() holds until a choice.
    combomes->setCurrentIndex(-1);
    l->addWidget(combomes);
    if (area->layout()) area->layout()->addWidget(painel);
    // Only the user's choice is a change: the export screens' presets set
    // the item without one.
    connect(combomes, &QComboBox::activated, this, &ControlePeriodo::alterado);
}

QStringList ControleBimestre::itens() {
    return {u"1 - Janeiro - Fevereiro"_s, u"2 - Março - Abril"_s,       u"3 - Maio - Junho"_s,
            u"4 - Julho -  Agosto"_s,     u"5 - Setembro - Outubro "_s, u"6 - Novembro - Dezembro"_s};
}

PeriodoAnexo ControleBimestre::periodo(const QString& ano) const {
    return PeriodoAnexo::bimestre(combomes->currentText(), ano);
}

void ControleBimestre::recusa(QWidget* janela) {
    ui::mostraMensagem(u"Especifique o Bimestre!"_s, janela);
    combomes->setFocus();
    combomes->showPopup();
}

void ControleBimestre::preseleciona(int item, int) {
    combomes->setCurrentIndex(item);
    combomes->setEnabled(false);
}

bool ControleBimestre::ultimoDoAno() const {
    // Without the count test an empty list would pass, since its index -1 equals 0 - 1.
    return combomes->count() > 0 && combomes->currentIndex() == combomes->count() - 1;
}

ControleAnoRREO::ControleAnoRREO(QWidget* area, const QString& tituloPainel)
    : ControleBimestre(area, tituloPainel, {item()}) {}

PeriodoAnexo ControleAnoRREO::periodo(const QString& ano) const {
    const QString texto = combomes->currentText();
    if (texto.trimmed().isEmpty()) return {};
    PeriodoAnexo p = PeriodoAnexo::anual(ano);
    p.codigo = texto.left(1);
    p.textoControle = texto;
    // Position 3 is the blank after the dash, hence two blanks after the year's own dash.
    p.texto = ano + u" - "_s + texto.mid(3, 50);
    p.referencia = u"Referência: "_s + texto.mid(3, 50);
    return p;
}
