#pragma once

// The panel on which an annex window takes the values the ledger cannot give
// (a fiscal target, the minimum percentages): laid over the window's whole
// client area while it is open, with its "Parâmetros" button in the window's
// option row. What the grid shows and what "Confirmar" saves is the window's.

#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <functional>

#include "core/digitacao/ArquivoEmEdicao.h"

class ClientDataSet;

class PainelValores : public QWidget {
    Q_OBJECT
public:
    // The panel `nome` over `janela`, hidden: the grid `grade` (adopted) with
    // the line `texto` under it, and the button "Parâmetros" (`BitBtn1`),
    // which runs `parametros`, appended to the option row `areaOpcoes`.
    PainelValores(const QString& nome, QWidget* grade, const QString& texto, QWidget* areaOpcoes, QWidget* janela,
                  const std::function<void()>& parametros);

    QPushButton* BitBtn1;            // "Parâmetros", in the option row
    QPushButton* BitBtn2 = nullptr;  // "Confirmar", the default button
    QPushButton* BitBtn3 = nullptr;  // "Fechar"

    // Adds "Confirmar" and "Fechar" under the text, for a window that saves
    // what was typed only on request.
    void adicionaBotoes(const std::function<void()>& confirma, const std::function<void()>& fecha);

    // Hides the panel when it is shown; otherwise shows it over the window's
    // whole client area. True when it is shown now.
    bool alterna();
};

// The grid of one cell that holds one amount of the current row of a
// dataset, typed as an accountant writes it ("1.234.567,89"). A text that is
// not a number is refused with a message and the cell shows the stored amount
// again; a number puts the row in edit state with the new amount, which the
// window posts or cancels.
class GradeValor : public QTableWidget {
    Q_OBJECT
public:
    GradeValor(const QString& nome, const QString& titulo, ClientDataSet& cds, const QString& campo);

    // Shows the amount of the dataset's current row (nothing when the dataset
    // is closed or empty).
    void mostra();

private:
    void recebe(QTableWidgetItem* item);

    ClientDataSet& cds_;
    QString campo_;
    bool mostrando_ = false;
};

// "Confirmar" of a panel of one amount per row (a fiscal target): the rows
// of `cds` (posted already) go to the file `edicao` read, unless another
// copy of the program saved it meanwhile; then nothing is written and the
// user is asked whether to read it again, the row named by its field
// `campoNome` (digitacao::GravaDigitado). The panel stays open unless the
// result is Gravada.
digitacao::Gravacao GravaValorDigitado(digitacao::ArquivoEmEdicao& edicao, ClientDataSet& cds, const QString& chave,
                                       const QString& campoNome, QWidget* dono);
