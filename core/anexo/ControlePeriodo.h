#pragma once

// The period control of an annex window: the widgets the user picks the
// period with, placed in the frame's period area, and what the frame's print
// sequence asks of them. The bimester box `combomes` is one; another period
// kind (the RGF four-month/semester choice) is one more small class.

#include <QComboBox>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include "core/anexo/PeriodoAnexo.h"

class ControlePeriodo : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The chosen period of `ano`; an empty one (vazio()) when none is chosen.
    virtual PeriodoAnexo periodo(const QString& ano) const = 0;
    // True when nothing is chosen.
    virtual bool vazio() const = 0;
    // Nothing chosen: the control's message, its focus (the print stops).
    virtual void recusa(QWidget* janela) = 0;
    // An export screen's preset: item `item` of the period list of kind
    // `tipo` chosen without a change event, the control locked. `tipo` is
    // for controls that offer more than one kind (the RGF four-month (0) or
    // semester (1) choice); a control of one kind ignores it.
    virtual void preseleciona(int item, int tipo = 0) = 0;
    // True when the chosen period closes the exercise (sixth bimester, last
    // semester, ...): the year-end rule of `chValor` asks it.
    virtual bool ultimoDoAno() const = 0;

signals:
    // The user chose a period (a preset is not a choice).
    void alterado();
};

// The RREO bimester: the panel "Bimestre de Referência" with `combomes`.
class ControleBimestre : public ControlePeriodo {
    Q_OBJECT
public:
    explicit ControleBimestre(QWidget* area, const QString& tituloPainel = QStringLiteral("Bimestre de Referência"),
                              const QStringList& itensCombo = itens());
    QComboBox* combomes;  // the six bimesters, nothing chosen at first

    // "1 - Janeiro - Fevereiro" ... "6 - Novembro - Dezembro", blanks as written.
    static QStringList itens();

    PeriodoAnexo periodo(const QString& ano) const override;
    bool vazio() const override { return combomes->currentText().trimmed().isEmpty(); }
    void recusa(QWidget* janela) override;  // "Especifique o Bimestre!"
    void preseleciona(int item, int tipo = 0) override;
    // The list's last item: the sixth bimester (the year itself for the
    // annual box).
    bool ultimoDoAno() const override;
};

// The annual RREO annexes keep the bimester box, with the one item
// "1 - Janeiro - Dezembro": the whole exercise year. Its period has code "1"
// (the PDF name), the item as its control text (the publication), and
// `texto` = the year + " - " + the item from its fourth character (the
// item's own blank stays: "2012 -  Janeiro - Dezembro").
class ControleAnoRREO : public ControleBimestre {
    Q_OBJECT
public:
    explicit ControleAnoRREO(QWidget* area, const QString& tituloPainel);
    static QString item() { return QStringLiteral("1 - Janeiro - Dezembro"); }
    PeriodoAnexo periodo(const QString& ano) const override;
};
