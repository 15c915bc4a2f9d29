/*
 * Builds the SQL script that fills the test database for the health table and supplies the closing
 * date of each period the tests ask for. A test passes the text from dados() to the constructor of
 * Base, sometimes with further INSERTs appended, and then generates the table with fimSemestre()
 * as its final date. The amounts and dates here are one set with the expected rows in the tests:
 * changing an amount, or moving a date across 30 June, shifts row values, the totals above them
 * and percentages. The functions keep no state, so each call gives an independent script.
 */
#pragma once
// A small municipality for the health table, every figure worked out by
// hand (the expected rows are in Anexo16QuadroTest.cpp). Year 2012.
//
// Revenue sheets (RECDIS): F1 1112.02 and F15 1112.01 (extra) taxes, F2
// 1911.38 tax debt, F3 1913.09 (left out of row 3: other revenue), F4
// 1721.01.02 FPM, F5 1722.01.01 ICMS, F6 1721.33, F7 1722.33, F8 1723.01 and
// F9 1325.01 SUS sheets ("SD"), F10 1325.02 not SUS, F11 2114.02 credit
// operation, F12 9721.01.02 FUNDEB deduction, F13 1600.01 without TIPO (other
// revenue: a sheet without a type is no health sheet) and F14 1721.22.30 "SD"
// (in no row at all, as the row conditions stand).
// Budget records (DESDIS): D1 10/301 3.1.90.11, D2 10/301 3.1.90.01
// (inactive staff), D3 10/302 3.3.90.39, D4 10/302 3.3.91.39 (intra), D5
// 10/122 4.4.90.52, D6 12/361 3.1 (not health), D7 10/305 3.2.90.21, D8 a
// "3211" payables record. Links: 001/002 own resources ("R"), 003/001 the
// SUS link ("U").
#include <QDate>
#include <QString>

#include "tests/comum/BaseAnexos.h"

namespace anexo16 {

// Both arguments are pasted into the SQL as they are, so the caller must include the quotes:
// "'D'", not "D". The first chooses how the SUS money is deducted, "'R'" from the revenue rows or
// "'D'" from the expense on the SUS link. The second, "'S'", makes December count commitments as
// executed: row 17 then shows 600 + 150 = 750 instead of the 500 + 150 = 650 liquidated. This only
// fills PARAMORC; the link 003/001 itself is given to the table separately, in the test's Entrada.
inline QString dados(const char* tipoDeducao = "'R'", const char* empenhadoStn = "'N'") {
    // The placeholders stand as %2, %1 because EMPENHADOSTN comes first in the column list, while
    // arg() takes the deduction mode first. Revenue and expense sheets number FICHA separately
    // from 1, so FICHA 1 in RECEIT is F1 and in DESPES is D1. Dates on either side of 30 June
    // separate the semesters: F1 and F15 receive 300 + 200 + 5 = 505 by June and 605 with August's
    // 100. Unprocessed payables are commitment less liquidation: for D3, 500 + 70 - 400 - 30 =
    // 140. The last statement must keep its ";\n", since tests append more INSERTs directly after
    // it.
    return QStringLiteral(
               "INSERT INTO PARAMORC (EMPENHADOSTN, STN_ANX16_TIPO, EXPORTLRF) VALUES (%2, %1, 'N');\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(1, '1112.02.00.00', 'OU', 'N', 1000, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(2, '1911.38.00.00', 'OU', 'N', 100, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(3, '1913.09.00.00', 'OU', 'N', 50, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(4, '1721.01.02.00', 'OU', 'N', 2000, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(5, '1722.01.01.00', 'OU', 'N', 1500, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(6, '1721.33.00.00', 'SD', 'N', 300, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(7, '1722.33.00.00', 'sd', 'N', 200, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(8, '1723.01.00.00', 'SD', 'N', 100, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(9, '1325.01.00.00', 'SD', 'N', 40, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(10, '1325.02.00.00', 'OU', 'N', 60, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(11, '2114.02.00.00', 'OU', 'N', 500, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(12, '9721.01.02.00', 'OU', 'N', -400, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(13, '1600.01.00.00', NULL, 'N', 10, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(14, '1721.22.30.00', 'SD', 'N', 70, 1);\n"
               "INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES "
               "(15, '1112.01.00.00', 'OU', 'S', 5, 1);\n"
               "INSERT INTO RECALP (FICHA, VALOR, DTLAN) VALUES (1, 100, '10.02.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 300, '10.01.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 200, '10.03.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 100, '10.08.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (15, 5, '10.02.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (2, 20, '15.02.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (3, 7, '15.02.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (4, 800, '10.03.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (5, 600, '10.04.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (6, 120, '10.04.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (7, 80, '10.04.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (8, 30, '10.05.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (9, 4, '10.05.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (10, 6, '10.05.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (11, 250, '10.06.2012');\n"
               "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (12, 4, -160, '10.03.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (13, 3, '10.03.2012');\n"
               "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (14, 9, '10.03.2012');\n"
               "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'PRÓPRIOS');\n"
               "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('003', 'SAÚDE');\n"
               "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES "
               "('001', '002', 'RECURSOS PRÓPRIOS', 'R');\n"
               "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES "
               "('003', '001', 'SUS', 'U');\n"
               "INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('122', 'ADMINISTRAÇÃO GERAL');\n"
               "INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('301', 'ATENÇÃO BÁSICA');\n"
               "INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('302', 'ASSISTÊNCIA HOSPITALAR');\n"
               "INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('303', 'SUPORTE PROFILÁTICO');\n"
               "INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('304', 'VIGILÂNCIA SANITÁRIA');\n"
               "INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('305', 'VIGILÂNCIA EPIDEMIOLÓGICA');\n"
               "INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('306', 'ALIMENTAÇÃO E NUTRIÇÃO');\n"
               "INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('361', 'ENSINO FUNDAMENTAL');\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CFPRO, CATEC, MODALIDADE, DOTAC) VALUES "
               "(1, 1, '10', '301', '10.301.0001.2001', '3.1.90.11.00', '90', 1000);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CFPRO, CATEC, MODALIDADE, DOTAC) VALUES "
               "(2, 1, '10', '301', '10.301.0001.2001', '3.1.90.01.00', '90', 300);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CFPRO, CATEC, MODALIDADE, DOTAC) VALUES "
               "(3, 1, '10', '302', '10.302.0002.2002', '3.3.90.39.00', '90', 800);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CFPRO, CATEC, MODALIDADE, DOTAC) VALUES "
               "(4, 1, '10', '302', '10.302.0002.2002', '3.3.91.39.00', '91', 200);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CFPRO, CATEC, MODALIDADE, DOTAC) VALUES "
               "(5, 1, '10', '122', '10.122.0003.2003', '4.4.90.52.00', '90', 400);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CFPRO, CATEC, MODALIDADE, DOTAC) VALUES "
               "(6, 1, '12', '361', '12.361.0001.2004', '3.1.90.11.00', '90', 5000);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CFPRO, CATEC, MODALIDADE, DOTAC) VALUES "
               "(7, 1, '10', '305', '10.305.0001.2005', '3.2.90.21.00', '90', 100);\n"
               "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA, DOTAC) VALUES "
               "(8, 1, '321100000000000', 'N', 'S', 0);\n"
               "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (1, 100, '10.02.2012', 1);\n"
               "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (3, -50, '10.08.2012', 1);\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES "
               "(1, 1, '10.01.2012', 600, '001', '002');\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES "
               "(2, 2, '10.02.2012', 150, '001', '002');\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES "
               "(3, 3, '05.03.2012', 500, '003', '001');\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES "
               "(4, 4, '05.03.2012', 100, '001', '002');\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES "
               "(5, 5, '10.04.2012', 300, '001', '002');\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES "
               "(6, 6, '10.01.2012', 2000, '001', '002');\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES "
               "(7, 7, '10.05.2012', 80, '001', '002');\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO, CFPRO_ANT) VALUES "
               "(8, 8, '15.12.2011', 250, '001', '002', '10.301.0001.2001');\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO, TIPO) VALUES "
               "(9, 8, '15.12.2011', 90, '003', '001', 'SD');\n"
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES "
               "(10, 3, '10.11.2012', 70, '003', '001');\n"
               "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (1, 500, '31.01.2012');\n"
               "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (2, 150, '28.02.2012');\n"
               "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (3, 400, '20.03.2012');\n"
               "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (4, 100, '20.03.2012');\n"
               "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (5, 200, '20.04.2012');\n"
               "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (6, 2000, '31.01.2012');\n"
               "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (7, 80, '20.07.2012');\n"
               "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (10, 30, '20.11.2012');\n")
        .arg(QLatin1String(tipoDeducao), QLatin1String(empenhadoStn));
}

using Base = teste::BaseAnexos;

// Gives the inclusive end of a period that the tests start on 1 January, so semester 2 covers the
// whole year, not July to December. With 1, D7's liquidation of 20 July and D3's cut of 10 August
// fall outside: row 18 shows 0 liquidated and row 19 keeps its 800. Any value other than 1, 0 and
// 3 included, gives 31 December without an error.
inline QDate fimSemestre(int s) { return s == 1 ? QDate(2012, 6, 30) : QDate(2012, 12, 31); }

}  // namespace anexo16
