#pragma once

// The net current revenue ("Receita Corrente Líquida") of the twelve months
// that end with a bimester, computed on one in-memory print table:
//
//   CalculoRCL c;                                 // data folder: BuscaCaminho("D")
//   c.CalcDig(anteriorOK ? &cdsRCLant : nullptr, cdsRCL);
//   c.CAMPOS_CALCULADOS_FORMULA();
//   c.CAMPOS_CALCULADOS_TITULOS();
//   const double anterior = c.Calcula_RCL();      // last year, in reais
//   const double rcl = c.CALCULA_RCL_TOT(bimestre); // the window, in reais
//   if (divisor == 1000) c.Acerto_Valores();
//   c.GravaImpressao();                           // "ANX3_RCL_RJ36_PRINT.XML", once
//   CalculoRCL::GravaRCL(ano, bimestre, rcl, anterior);  // "ANX3_RCL_TOT.XML"
//
// or all of it but the store with Calcula(). The print table starts as the
// typed amounts ("ANX3_RCL_RJ36_Dados.XML") and takes the monthly tables of
// the net-current-revenue builder, last year's into VALOR01..VALOR12 and
// this year's into VALOR13..VALOR24; the formula rows are then evaluated.
// Annex III prints it; the RGF annexes and the exports compute the same
// figure through this class.

#include <QString>
#include <QStringList>

#include "platform/dataset/ClientDataSet.h"

class CalculoRCL {
public:
    // The figures of one computation; amounts in reais.
    struct Resultado {
        int N = 0;               // the window's last column: 12 + 2 * bimester
        double RCL = 0;          // the window's twelve months of row 30
        double RCLAnterior = 0;  // last year's January to December of row 30
    };

    static constexpr int kLinhaRCL = 30;       // "RECEITA CORRENTE LÍQUIDA (I)-(II)"
    static constexpr int kLinhaPatronal = 26;  // counts in the deductions, never printed

    // `pastaDados` empty: BuscaCaminho("D") when a file is read or written.
    explicit CalculoRCL(const QString& pastaDados = QString());

    // The print table as it stands (empty until CalcDig), indexed on SEQ.
    ClientDataSet& tabela() { return tabela_; }

    // "VALOR01" ... "VALOR24" (two digits).
    static QString Coluna(int k);
    // The window's last column for a bimester: 12 + 2 * bimestre.
    static int UltimaColuna(int bimestre) { return 12 + 2 * bimestre; }

    // The print table from the typed file and the builder's tables (fields
    // SEQ, VALOR1..VALOR12, PREV_ATUAL): `anterior` (null without last
    // year's database) is added into the first twelve months, `atual` into
    // the last twelve, and its estimate replaces the typed one. Builder rows
    // without a print row are dropped; print rows without a builder row keep
    // their typed amounts.
    void CalcDig(ClientDataSet* anterior, ClientDataSet& atual);
    // The formula rows: value rows first, then title rows. Each formula reads
    // the rows as they stand when it is evaluated, in SEQ order.
    void CAMPOS_CALCULADOS_FORMULA();
    void CAMPOS_CALCULADOS_TITULOS();
    // Last year's RCL: VALOR01..VALOR12 of row 30, 0 without that row.
    double Calcula_RCL();
    // The window's RCL: its twelve columns of row 30, 0 without that row.
    double CALCULA_RCL_TOT(int bimestre);
    // Every amount, negative ones included, divided by 1000 once
    // (anexo::DivideCamposNaUnidade: floats with the cent of reais).
    void Acerto_Valores();
    // Writes the print table to "ANX3_RCL_RJ36_PRINT.XML".
    void GravaImpressao();
    QString ArquivoImpressao() const;

    // CalcDig to GravaImpressao in the order above; the figures in reais.
    Resultado Calcula(ClientDataSet* anterior, ClientDataSet& atual, int bimestre, int divisor);

    // Writes BIM<b> and SALD_ANT of the year's row of the RCL store
    // "ANX3_RCL_TOT.XML" (created when missing; the row appended with its
    // caption when the year has none). The other bimesters stay.
    static void GravaRCL(int ano, int bimestre, double rcl, double rclAnterior);

private:
    QString pasta() const;
    void passoFormulas(bool titulos);
    double somaLinhaRCL(int primeira, int ultima);

    QString pastaDados_;
    ClientDataSet tabela_{QStringLiteral("cdsPrintRCL")};
};
