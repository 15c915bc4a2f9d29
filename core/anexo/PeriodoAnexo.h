#pragma once

// The period of an annex print, whatever control chose it: its kind, its
// number, its first and last day and the texts the report, the workbook and
// the publication take from it. Computed at each print from the period
// control's text and the exercise year (CADCLI.MEXER).
//
//   kind          control text            numero  codigo  inicio   fim
//   bimester      "2 - Março - Abril"        2      "2"    01/03    30/04
//   four-month    "2 - Maio a  Agosto"       2      "2"    01/05    31/08
//   semester      "7 - Julho   a ..."        2      "7"    01/01    31/12
//   year          (none)                     1      ""     01/01    31/12
//
// The first step of a print (the rest of the sequence:
// core/anexo/APagarExecucao.h):
//
//   // The frame, at each print, from the window's period control:
//   const PeriodoAnexo p = controlePeriodo()->periodo(dm->AnoCliente());
//   // A period control, from its box's text (ControleBimestre::periodo):
//   return PeriodoAnexo::bimestre(combomes->currentText(), ano);
//   // The window's GeraQuadros: the builder's dates (annex XIV)...
//   const uRREO_ANX14_REC_DES::Entrada e{p.inicio, p.fim, Divisor(), &dm->Conexao};
//   // ...and the frame: the PDF's name.
//   const QString nomePdf = p.nomePdf(familia_.padraoPdf, familia_.numero);

#include <QDate>
#include <QString>

struct PeriodoAnexo {
    enum class Tipo { Nenhum, Bimestre, Quadrimestre, Semestre, Ano };

    Tipo tipo = Tipo::Nenhum;
    int numero = 0;         // 1..6, 1..3, 1..2, 1; 0 when no period was chosen
    QString codigo;         // the first character of the control's text (PDF names)
    QString textoControle;  // the control's full text (publication)
    QString ano;
    QDate inicio, fim;   // the period's first and last day
    QString texto;       // "PERIODO: Janeiro a Abril 2012/BIMESTRE Março - Abril"
    QString referencia;  // TCE-PI layout: "Referência: Março - Abril"
    QString acumulado;   // accumulated-column caption: "JAN A ABR 2012"

    bool vazio() const { return numero == 0; }
    // "QUAD" for a four-month period, "SEM" for a semester, empty otherwise
    // (the RGF PDF names end with it).
    QString sufixoPdf() const;
    // The PDF name from a family pattern: %1 the two-digit annex number, %2
    // the period code, %3 the kind suffix ("STN_RREO_ANX%1%2.PDF",
    // "STN_RGF_ANX%1_%2%3.PDF").
    QString nomePdf(const QString& padrao, int anexo) const;

    // A bimester item ("2 - Março - Abril") of `ano`; an empty text gives an
    // empty period, a text not starting with 1..6 raises ErroConversao.
    static PeriodoAnexo bimestre(const QString& textoCombo, const QString& ano);
    // A four-month item: "1" January to April, "2" May to August, any other
    // digit September to December.
    static PeriodoAnexo quadrimestre(const QString& textoCombo, const QString& ano);
    // A semester item: "1" January to June, any other ("7") the whole year.
    static PeriodoAnexo semestre(const QString& textoCombo, const QString& ano);
    // The whole year (annual annexes).
    static PeriodoAnexo anual(const QString& ano);
};
