/*
 * Supplies hand-checkable data and the helpers that compare a builder's result with it. A test
 * runs the SQL text against tables that already exist, lets a builder fill a dataset for a
 * bimester of 2012, and passes that dataset with a list of expected cells to the checker. The date
 * helpers give the first and last day of the bimester, as dates for the builder's parameters and
 * as SQL literals for statements a test adds itself. The expected figures hold only while the
 * inserted rows and the 2012 dates stay as they are.
 */
#pragma once
// A small municipality for the two budget-balance builders, every figure of
// which was worked out by hand (see Anexo1ReceitaTest.cpp and
// Anexo1DespesaTest.cpp for the expected rows).
//
// Revenue sheets (RECDIS), all budget ('N') but F10:
//   F1 1112.02 IPTU, F2 1113.05 ISS, F3 1112.04.31 another tax, F4 1311
//   real estate, F5 9721.01.02 the FUNDEB deduction of F6 1721.01.02 FPM,
//   F7 9131 a deduction posted against F4, F8 7210.29.01 intra-budget,
//   F9 2115 refinancing, F10 an extra-budget 1112.02 sheet (never counted).
// Budget records (DESDIS):
//   D1 3.1.90.11 personnel, D2 3.1.91.13 intra-budget personnel,
//   D3 4.6.90.71 amortization, D4 4.6.90.77 refinanced debt, D5 4.6.91.71
//   intra-budget amortization, D6 9.9.99.99 contingency reserve, D7
//   9.9.99.99 of the pension fund (TIPO 'PR'), D8 7.7.99.99 pension
//   reserve, D9 an extra-budget record of prior-year payables.
// Commitments: an allocation reserve ('RD', E4) with its cancellation (E5),
// an ordinary cancellation (E3), a commitment in the last bimester (E9) and
// a prior-year one (E10, no category).
#include <QString>
#include <optional>
#include <vector>

namespace anexo1 {

// Changing one row moves the expected figures of many cells. Amounts sit around bimester edges on
// purpose: sheet 8 receives 23 on 30 April and 30 on 2 May, so bimester 2 sees 23 and the year to
// June 53. Allocation 1 has commitments to April of 5000 + 2000 - 300 = 6700 when reserve 4 and
// its cancellation 5 are both left out; dropping only the reserve would give 6600. Deductions are
// stored negative. Sheets with a nonzero TOTOR in RECDIS repeat it in RECORC, so edit both
// together. The text only inserts, so it expects empty tables.
inline const QString kBase = QStringLiteral(
    "INSERT INTO PARAMEDU (RD) VALUES ('F');\n"
    // Revenue.
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (1, '1112.02.00.00', 1, 'N', 1000);\n"
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (2, '1113.05.00.00', 1, 'N', 2000);\n"
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (3, '1112.04.31.00', 1, 'N', 500);\n"
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (4, '1311.00.00.00', 1, 'N', 100);\n"
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (5, '9721.01.02.00', 1, 'N', -1000);\n"
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (6, '1721.01.02.00', 1, 'N', 5000);\n"
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (7, '9131.00.00.00', 1, 'N', 0);\n"
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (8, '7210.29.01.00', 3, 'N', 300);\n"
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (9, '2115.00.00.00', 1, 'N', 200);\n"
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (10, '1112.02.99.00', 1, 'S', 0);\n"
    "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '1112.02.00.00', 1000);\n"
    "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '1113.05.00.00', 2000);\n"
    "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '1112.04.31.00', 500);\n"
    "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '1311.00.00.00', 100);\n"
    "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '9721.01.02.00', -1000);\n"
    "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '1721.01.02.00', 5000);\n"
    "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (3, '7210.29.01.00', 300);\n"
    "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '2115.00.00.00', 200);\n"
    "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (1, NULL, 100, '10.02.2012');\n"
    "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (2, NULL, 50, '15.05.2012');\n"
    "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (7, 4, -10, '01.03.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (1, NULL, 200, '10.01.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (1, NULL, 300, '15.03.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (1, NULL, 50, '10.07.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (2, NULL, 400, '20.04.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (2, NULL, 100, '05.11.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, NULL, 60, '01.03.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (4, NULL, 40, '05.03.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (7, 4, -5, '06.03.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (6, NULL, 9000, '10.03.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (5, 6, -1800, '10.03.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (8, NULL, 23, '30.04.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (8, NULL, 30, '02.05.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (9, NULL, 150, '12.12.2012');\n"
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (10, NULL, 999, '10.03.2012');\n"
    // Budget.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (1, 1, '3.1.90.11.00', '11', "
    "'OU', 'N', 10000);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (2, 1, '3.1.91.13.00', '13', "
    "'OU', 'N', 1000);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (3, 1, '4.6.90.71.00', '71', "
    "'OU', 'N', 2000);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (4, 1, '4.6.90.77.00', '77', "
    "'OU', 'N', 500);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (5, 1, '4.6.91.71.00', '71', "
    "'OU', 'N', 300);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (6, 1, '9.9.99.99.00', '99', "
    "'OU', 'N', 800);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (7, 3, '9.9.99.99.00', '99', "
    "'PR', 'N', 400);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (8, 3, '7.7.99.99.00', '99', "
    "'PR', 'N', 600);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, TIPO, EXTRA, DOTAC) VALUES (9, 1, '321101', 'N', 'OU', 'S', "
    "0);\n"
    "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (1, 1000, '10.02.2012', 1);\n"
    "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (1, -500, '10.05.2012', 1);\n"
    "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (6, -200, '15.03.2012', 1);\n"
    "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (8, 100, '20.04.2012', 1);\n"
    "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (3, 50, '10.02.2012', 3);\n"
    "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (3, 450, '10.06.2012', 3);\n"
    "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (3, -20, '10.02.2012', 3);\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (1, 1, '10.01.2012', "
    "5000, 'OR', NULL, '3.1.90.11.00', '11', 'OU');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (2, 1, '05.03.2012', "
    "2000, 'OR', NULL, '3.1.90.11.00', '11', 'OU');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (3, 1, '10.03.2012', "
    "-300, 'AN', 2, '3.1.90.11.00', '11', 'OU');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (4, 1, '12.03.2012', "
    "400, 'RD', NULL, '3.1.90.11.00', '11', 'OU');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (5, 1, '20.03.2012', "
    "-100, 'AN', 4, '3.1.90.11.00', '11', 'OU');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (6, 2, '15.03.2012', "
    "600, 'OR', NULL, '3.1.91.13.00', '13', 'OU');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (7, 3, '10.04.2012', "
    "1500, 'OR', NULL, '4.6.90.71.00', '71', 'OU');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (8, 4, '10.04.2012', "
    "400, 'OR', NULL, '4.6.90.77.00', '77', 'OU');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (9, 5, '10.11.2012', "
    "200, 'OR', NULL, '4.6.91.71.00', '71', 'OU');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (10, 9, '10.12.2011', "
    "900, 'OR', NULL, NULL, NULL, 'OU');\n"
    "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (1, 5000, '31.01.2012');\n"
    "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (2, 1000, '20.03.2012');\n"
    "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (6, 600, '30.03.2012');\n"
    "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (7, 1000, '25.04.2012');\n"
    "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (8, 400, '25.04.2012');\n"
    "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (9, 150, '20.12.2012');\n"
    "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (10, 900, '15.02.2012');\n");

}  // namespace anexo1

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>

#include "core/anexo/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Datas.h"
#include "tests/apoio/DataSql.h"
#include "tests/comum/BaseAnexos.h"

namespace anexo1 {

// One expected cell: the row (by ORDEM), the field, and the value, or
// nullopt for a blank cell (null).
struct Celula {
    // Used as the lookup key, so several cells of one row repeat the same number.
    int ordem;
    // Only the pointer is kept, so the text must outlive the list; a string literal does. It is
    // read as Latin-1, which suits plain ASCII column names.
    const char* campo;
    // Zero and blank are different expectations: 0.0 demands a stored zero, while nullopt demands
    // a null. Leaving this member out of a braced initializer also gives nullopt, so a forgotten
    // value turns into a check for a blank cell.
    std::optional<double> valor;
};

// Checks only the listed cells; extra rows or other columns in the dataset go unnoticed. It moves
// the dataset's cursor, which is why the reference is not const, and a caller that was walking the
// rows must position itself again afterwards. The return type must stay void, because the fatal
// assertion inside returns without a value.
inline void confere(ClientDataSet& cds, const std::vector<Celula>& celulas) {
    for (const Celula& c : celulas) {
        // Lives for one turn of the loop, so a failure is reported with its own cell, for example
        // "ORDEM 10, PERC1", although all cells share the same assertion lines.
        SCOPED_TRACE(QStringLiteral("ORDEM %1, %2").arg(c.ordem).arg(QLatin1String(c.campo)).toStdString());
        // A missing row is fatal to this call, since the field read below would otherwise come
        // from some other row. The remaining cells are then skipped, but the calling test goes on
        // unless it checks for the fatal failure itself.
        ASSERT_TRUE(cds.Locate("ORDEM", c.ordem)) << "row missing";
        // Fetched after the lookup because the value belongs to the row the cursor stands on.
        const Field f = cds.FieldByName(QLatin1String(c.campo));
        // Tests whether a value is present, not whether it is nonzero, so an expected 0.0 goes to
        // the numeric branch.
        if (!c.valor) {
            // The number is printed on failure to show what was stored where a blank was expected.
            EXPECT_TRUE(f.IsNull()) << f.AsFloat();
        } else {
            // Without this, a blank cell could pass as an expected zero if its numeric reading
            // came out as 0. Being non-fatal, it lets the comparison below and the later cells
            // still run.
            EXPECT_FALSE(f.IsNull());
            // The tolerance is absolute and far below a cent. One third as a percentage may be
            // written 33.3333, which is off by about 0.00003, but 33.33 fails because it is off by
            // about 0.0033.
            EXPECT_NEAR(f.AsFloat(), *c.valor, 0.0001);
        }
    }
}

// The period literals the window hands over for a bimester of 2012.
inline QDate diaInicial(int b) { return QDate(2012, 2 * b - 1, 1); }
// Goes to the first of the following month and back one day, so month lengths need no table:
// bimester 1 gives 1 February, 1 March, then 29 February as 2012 is a leap year, and bimester 6
// passes through 1 January 2013 to reach 31 December. The number must be 1 to 6; 7 would ask for
// month 14 and yield an invalid date.
inline QDate diaFinal(int b) { return QDate(2012, 2 * b, 1).addMonths(1).addDays(-1); }
// The same days as SQL literals, for the statements the tests write.
inline QString inicioBimestre(int b) { return datas::literalSql(diaInicial(b)); }
// Names the last day itself, so a range test must include it: for bimester 2 this is 30 April, the
// day of one receipt of sheet 8.
inline QString fimBimestre(int b) { return datas::literalSql(diaFinal(b)); }

}  // namespace anexo1
