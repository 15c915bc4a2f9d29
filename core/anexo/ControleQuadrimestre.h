#pragma once

// The period control of the RGF annex windows: the kind `OP` ("Quadrimestre"
// or "Semestre") and one drop-down list per kind, `comboQ` and `comboS`, in
// the same place under the caption panel `Panel5`. Switching the kind keeps
// each list's choice.

#include <QComboBox>
#include <QLabel>

#include "core/anexo/ControlePeriodo.h"
#include "platform/ui/GrupoRadio.h"

class ControleQuadrimestreSemestre : public ControlePeriodo {
    Q_OBJECT
public:
    explicit ControleQuadrimestreSemestre(QWidget* area);

    GrupoRadio* OP;     // item 0 "Quadrimestre" (chosen at first), item 1 "Semestre"
    QLabel* Panel5;     // "Informe o Quadrimestre Desejado" / "Informe o Semestre Desejado"
    QComboBox* comboQ;  // the three four-month periods, nothing chosen at first
    QComboBox* comboS;  // the two semesters, hidden at first

    static QStringList itensQuadrimestre();  // "1 - Janeiro  a  Abril", ... (blanks as written)
    static QStringList itensSemestre();      // "1 - Janeiro   a  Junho", "7 - Julho   a     Dezembro"

    // The kind switch: the caption and the list of the chosen kind.
    void OPClick();
    bool semestre() const { return OP->ItemIndex() == 1; }
    // "Q" for a four-month period, "S" for a semester.
    QString TIPOGERACAO() const;

    PeriodoAnexo periodo(const QString& ano) const override;
    bool vazio() const override;
    // "Atenção Informe o Quadrimestre Desejado" (or "... Semestre ..."), and
    // the list takes the focus.
    void recusa(QWidget* janela) override;
    // `tipo` 0 four-month period, 1 semester: the kind is set (its switch
    // runs), then the item is chosen without a change event, both locked.
    void preseleciona(int item, int tipo) override;
    // The third four-month period or the second semester.
    bool ultimoDoAno() const override;

private:
    QComboBox* comboAtual() const { return semestre() ? comboS : comboQ; }
};
