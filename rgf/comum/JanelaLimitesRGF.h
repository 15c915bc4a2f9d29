#pragma once

// The RGF annex windows that check a total against a Senate limit (annexes
// III and IV): the frame with the period control, the limits file of the
// annex's kind ("LIMITES_P632.XML" kind "DGC", "LIMITES_TW82.XML" kind
// "OPE") prepared when the window is shown, its grid behind "Parâmetros",
// and the RCL of the period read from the RCL store.

#include <QPushButton>
#include <QWidget>

#include "core/digitacao/ArquivoEmEdicao.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/rcl/RCLPeriodoRGF.h"
#include "core/anexo/JanelaAnexoRGF.h"
#include "platform/dataset/ClientDataSet.h"

class JanelaLimitesRGF : public JanelaAnexoRGF {
    Q_OBJECT
public:
    struct Limites {
        QString arquivo;  // "LIMITES_P632.XML"
        QString tipo;     // "DGC"
        QString legenda;  // the grid panel's caption
        QList<ColunaGrade> colunas;
    };

    JanelaLimitesRGF(const Familia& familia, const Limites& limites, QWidget* dono = nullptr);

    QPushButton* BitBtn3;  // "Parâmetros"
    QWidget* Panel4;       // the limits grid, hidden at first
    GradeEdicao* DBGrid1;
    ClientDataSet cdsPar{QStringLiteral("cdsPar")};  // the limits file, filtered by the annex's kind

    // Shows or hides the limits grid; a pending edit is posted.
    void BitBtn3Click();

    // The RCL of the print's period; when it is missing the message is shown
    // and the print ends there (OperacaoCancelada).
    RCLPeriodoRGF RCL(const Periodo& p) const;
    // The limits file's rows of the annex's kind, loaded when closed; edits
    // in the grid are saved into the file when the grid is hidden and when
    // the window closes. Another copy of the program may have saved the file
    // since it was read here: then nothing is written and the user is asked
    // whether to read it again (digitacao::GravaDigitado); the grid then
    // shows the file with the limits typed here where the other copy did not
    // change the same cell, and the window stays open.
    ClientDataSet& CarregaLimites();
    // A typed limit: the row `seq` (or the first of the kind when 0) and the
    // column ("SALD_ANT", "QUAD1".."QUAD3"); 0 when missing.
    double Limite(const QString& coluna, int seq = 0);

protected:
    void AoMostrar() override;
    // The grid's edits are written when the window closes.
    void done(int resultado) override;
    // Titles of the grid's columns by the period kind chosen.
    virtual void AjustaColunasGrade() {}

private:
    digitacao::Gravacao salvaLimites(bool fechando);
    Limites limites_;
    digitacao::ArquivoEmEdicao edicao_;
};
