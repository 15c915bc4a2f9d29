/*
 * Supplies test databases as SQL text, together with the first and last days of the bimesters they
 * are queried for. The two script functions return plain runs of INSERT statements, each ended by
 * a semicolon and a newline, so a test can join them with + and hand the result to Base. Rows
 * refer to one another only through literal keys (FICHA, PKEMP, CODRE), so renumbering one means
 * changing the rows that point to it as well. The day functions default to 2012, the year of the
 * ledger dates in both scripts. The tests check fixed amounts, so changing a value or a date here
 * shifts their expected results.
 */
#pragma once
// A small municipality for the primary-result table, every figure worked out
// by hand (the expected rows are in Anexo7QuadroTest.cpp).
//
// Revenue sheets (RECDIS): F1 1112.02 IPTU, F2 1112.04.31 IRRF, F3 1113.05
// ISS, F4 1118.01 another tax, F5 1311 real estate, F6 9131 a deduction
// posted against F5, F7 1325 financial investments, F8 1721.01.02 FPM, F9
// the FPM deduction (9721.01.02, or 9521.01.02 in the variant without "97"
// accounts), F10 1760 agreements, F11 1724 another transfer, F12 2110 credit
// operation, F13 1931 debt collection, F14 2220 sale of assets, F15 2470
// capital agreement.
// Budget records (DESDIS): D1 3.1, D2 3.3, D3 4.4, D4 4.5.90.66, D5 4.6, D6
// 9.9.99.99 contingency reserve, D7 9.9.99.99 of the pension fund (TIPO
// 'PR'), D8 7.7.99.99 pension reserve, D9 3.2.
#include <QDate>
#include <QString>

#include "tests/comum/BaseAnexos.h"

namespace anexo7 {

// Returns the revenue half of the script. The marker %1 stands twice, in sheet 9 and in the -1200
// forecast row, and one arg() call fills both, so the two always share the same deduction code.
// Deductions are negative amounts that name the sheet they reduce: sheet 9 posts -200 against
// sheet 8, leaving 1000 - 200 = 800, and sheet 6 posts -5 against sheet 5, leaving 45. IPTU has a
// forecast of 1000 + 100 = 1100 and receipts of 100 + 200 = 300 to April. The closing 999 is dated
// May, so it counts from bimester 3 on, giving 1299.
inline QString receitas(const char* deducaoFpm) {
    return QStringLiteral(
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (1, '1112.02.00.00', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (2, '1112.04.31.00', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (3, '1113.05.00.00', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (4, '1118.01.00.00', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (5, '1311.00.00.00', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (6, '9131.00.00.00', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (7, '1325.00.00.00', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (8, '1721.01.02.00', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (9, '%1', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (10, '1760.01.00.00', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (11, '1724.01.00.00', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (12, '2110.00.00.00', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (13, '1931.00.00.00', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (14, '2220.00.00.00', 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (15, '2470.01.00.00', 1);\n"
               "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '1112.02.00.00', 1000);\n"
               "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '1721.01.02.00', 6000);\n"
               "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '%1', -1200);\n"
               "INSERT INTO RECORC_DEDUCOES (CODRE, VALOR) VALUES ('1721.01.02.00', -1000);\n"
               "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (1, NULL, 100, '10.02.2012');\n"
               "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (6, 5, -10, '01.03.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (1, NULL, 100, '10.01.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (1, NULL, 200, '10.03.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (2, NULL, 60, '01.03.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, NULL, 400, '20.04.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (4, NULL, 30, '15.01.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (5, NULL, 50, '05.03.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (6, 5, -5, '06.03.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (7, NULL, 30, '10.04.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (8, NULL, 1000, '10.03.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (9, 8, -200, '10.03.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (10, NULL, 70, '10.04.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (11, NULL, 40, '10.04.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (12, NULL, 500, '10.04.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (13, NULL, 25, '10.04.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (14, NULL, 60, '10.04.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (15, NULL, 90, '10.04.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (1, NULL, 999, '10.05.2012');\n")
        .arg(QLatin1String(deducaoFpm));
}

inline QString despesas(const char* empenhadoStn) {
    return QStringLiteral(
               "INSERT INTO PARAMORC (EMPENHADOSTN) VALUES (%1);\n"
               "INSERT INTO DESORC (CODLO, CATEC, DOTAC) VALUES ('01001', '3.1.90.11.00', 10000);\n"
               "INSERT INTO DESORC (CODLO, CATEC, DOTAC) VALUES ('01001', '3.3.90.39.00', 5000);\n"
               "INSERT INTO DESORC (CODLO, CATEC, DOTAC) VALUES ('01001', '4.4.90.51.00', 3000);\n"
               "INSERT INTO DESORC (CODLO, CATEC, DOTAC) VALUES ('01001', '4.5.90.66.00', 400);\n"
               "INSERT INTO DESORC (CODLO, CATEC, DOTAC) VALUES ('01001', '4.5.90.64.00', 300);\n"
               "INSERT INTO DESORC (CODLO, CATEC, DOTAC) VALUES ('01001', '4.5.90.61.00', 200);\n"
               "INSERT INTO DESORC (CODLO, CATEC, DOTAC) VALUES ('01001', '4.6.90.71.00', 1000);\n"
               "INSERT INTO DESORC (CODLO, CATEC, DOTAC) VALUES ('01001', '3.2.90.21.00', 700);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, DOTAC) VALUES (1, 1, '3.1.90.11.00', 'OU', 10000);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, DOTAC) VALUES (2, 1, '3.3.90.39.00', 'OU', 5000);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, DOTAC) VALUES (3, 1, '4.4.90.51.00', 'OU', 3000);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, DOTAC) VALUES (4, 1, '4.5.90.66.00', 'OU', 400);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, DOTAC) VALUES (5, 1, '4.6.90.71.00', 'OU', 1000);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, DOTAC) VALUES (6, 1, '9.9.99.99.00', 'OU', 800);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, DOTAC) VALUES (7, 1, '9.9.99.99.00', 'PR', 400);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, DOTAC) VALUES (8, 1, '7.7.99.99.00', 'PR', 600);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, DOTAC) VALUES (9, 1, '3.2.90.21.00', 'OU', 700);\n"
               "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (1, 1000, '10.02.2012', 1);\n"
               "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (6, -200, '15.03.2012', 1);\n"
               "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (8, 100, '20.04.2012', 1);\n"
               "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (3, 50, '10.02.2012', 3);\n"
               "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (3, 450, '10.06.2012', 3);\n"
               "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (3, -20, '10.02.2012', 3);\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (1, 1, '10.01.2012', 5000, "
               "'3.1.90.11.00');\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (2, 2, '05.03.2012', 2000, "
               "'3.3.90.39.00');\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (3, 3, '10.04.2012', 1500, "
               "'4.4.90.51.00');\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (4, 4, '10.11.2012', 300, "
               "'4.5.90.66.00');\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (5, 9, '10.03.2012', 700, "
               "'3.2.90.21.00');\n"
               "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (1, 5000, '31.01.2012');\n"
               "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (2, 1200, '20.03.2012');\n"
               "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (3, 1000, '25.04.2012');\n"
               "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (4, 100, '20.12.2012');\n"
               "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (5, 700, '15.03.2012');\n")
        .arg(QLatin1String(empenhadoStn));
}

// The year's database filled by a script, a data module on it, the
// builders' chains pointed at it.
using Base = teste::BaseAnexos;

// Bimester b starts in month 2b - 1: 1 gives 1 January, 3 gives 1 May and 6 gives 1 November. The
// range is 1 to 6; outside it the month does not exist and QDate comes back invalid instead of
// rolling into another year. Pass ano for any year but that of the scripts' ledger rows.
inline QDate diaInicial(int b, int ano = 2012) { return QDate(ano, 2 * b - 1, 1); }
// Takes the first day of the bimester's second month, moves one month on and steps back a day, so
// month lengths and leap years need no table: b = 1 goes from 1 February to 1 March to 29 February
// in 2012, and to 28 February in 2011. For b = 6 it passes through 1 January of the next year and
// returns to 31 December. The result is the last day itself, to be compared inclusively. As with
// diaInicial, b outside 1 to 6 yields an invalid date.
inline QDate diaFinal(int b, int ano = 2012) { return QDate(ano, 2 * b, 1).addMonths(1).addDays(-1); }

}  // namespace anexo7
