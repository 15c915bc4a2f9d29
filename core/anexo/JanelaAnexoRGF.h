#pragma once

// The RGF annex windows with a period choice (annexes I to IV and VII): the
// frame with the four-month/semester control (`OP`, `comboQ`, `comboS`,
// `Panel5`) and the entity named in the report's header: the chamber chosen
// in the main window (`EntidadeCamara`), else the client.
//
// Their family records name the RGF list, the RGF PDF pattern and the RGF
// statement:
//   .nomeLista = u"FrmImprimeGF"_s, .demonstrativo = JanelaAnexo::Demonstrativo::RGF,
//   .padraoPdf = kPadraoPdfRGF, .celulaCliente = u"A2"_s, .celulaPeriodo = u"A6"_s

#include "core/anexo/ControleQuadrimestre.h"
#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/ModeloAnexo.h"

// "STN_RGF_ANX03_2QUAD.PDF", "STN_RGF_ANX04_7SEM.PDF".
inline const QString kPadraoPdfRGF = QStringLiteral("STN_RGF_ANX%1_%2%3.PDF");

class JanelaAnexoRGF : public JanelaAnexo {
    Q_OBJECT
public:
    JanelaAnexoRGF(const Familia& familia, QWidget* dono = nullptr);

    GrupoRadio* OP;
    QLabel* Panel5;
    QComboBox* comboQ;
    QComboBox* comboS;

    // "Q" or "S", written into the annex tables.
    QString TIPOGERACAO() const { return controle_->TIPOGERACAO(); }

    // The report section every RGF annex prints: the title block with the
    // statement's lines and `titulo`, the court's region with `anexoPI`
    // ("ANEXO XL"), the legal line, the unit, the footer and the signatures,
    // under the component names the frame sets at print (`cli1`, `PERI`,
    // `ppunid`, `ppR1`, `PERI1`, `ppResoPI`, `pplblPortaria`, `ppRegAss1`).
    // The family's label lists come from it (RotulosDasSecoes).
    static leiaute::Secao SecaoRGF(const QString& titulo, const QString& linhaAnexo, const QString& anexoPI);

    // The name of the report's header: TABEMPRESA.NOME of the chamber chosen
    // in the main window, else the client's name (reads the database).
    static QString NomeEntidadeRGF();

protected:
    void RotulosCliente(const Periodo& p, const QString& cliente) override;

private:
    ControleQuadrimestreSemestre* controle_;
};
