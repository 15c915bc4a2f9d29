// The budget-balance tables checked row by row against the statements of
// their layout. Each data row of both layouts is compared, column by column,
// with the sums the database itself gives for the row's account test (its
// LIKE and NOT LIKE conditions, the deduction form, the reserve filter), on
// a small municipality whose codes sit on the edges of those tests: codes
// one character short of a mask, "_" positions, the excluded refinancing
// and detailed-tax codes, NULL codes, extra-budget sheets, commitments whose
// category, kind or element differ from their budget record's, and entries
// on the first and last day of a bimester and just outside it.
#include <gtest/gtest.h>

#include "platform/db/Auxiliares.h"
#include "core/dados/BaseDados.h"
#include "rreo/anexo01/uRREO_ANX1_APAGAR.h"
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"
#include "tests/rreo/anexo01/BaseAnexo1.h"

using namespace Qt::StringLiterals;

namespace {

using anexo1::Celula;

// ---------------------------------------------------------------------------
// The fixture
// ---------------------------------------------------------------------------

// Revenue sheets: code (NULL when null), extra-budget flag, and the sheet
// its entries deduct from (0 for none).
struct Folha {
    // A null pointer stands for a NULL account code, which texto writes without quotes. A NULL
    // code makes both LIKE and NOT LIKE unknown in SQL, so such a sheet belongs to no row, not
    // even one built mostly from exclusions.
    const char* codigo;
    // With "S" the sheet's changes and receipts must stay out of every row, even when its code
    // fits the row's mask.
    const char* extra;
    // This is the 1-based position of the target in kFolhas, because scriptReceita numbers the
    // sheets in array order. For example 16 is the sheet coded 1310.00.
    int deduz;
};
// Order matters here: a sheet's position is its FICHA, the target of the deduz numbers and the
// source of every amount. Inserting a sheet in the middle shifts all three, and also breaks the
// literal figures expected for sheets 22 and 23 further down, so new sheets belong at the end. The
// last two, 63 and 64, fit the masks of rows 4001 and 21 but carry the extra-budget flag: their
// entries are left out, while their forecasts, read from RECORC without that flag, still count.
const Folha kFolhas[] = {
    {"1112.02", "N", 0},    {"1112.0", "N", 0},   {"1112.021.00", "N", 0}, {"1112.08.01", "N", 0},
    {"1113.05.00", "N", 0}, {"1113.0", "N", 0},   {"1111.01.00", "N", 0},  {"111", "N", 0},
    {"11", "N", 0},         {"1120.10", "N", 0},  {"1130.00", "N", 0},     {"1210.00", "N", 0},
    {"1220.00", "N", 0},    {"1230.00", "N", 0},  {"1240.00", "N", 0},     {"1310.00", "N", 0},
    {"1320.00", "N", 16},   {"9131.00", "N", 16}, {"9139.00", "N", 17},    {"1390.00", "N", 0},
    {"1410.00", "N", 0},    {"1510.00", "N", 0},  {"1520.00", "N", 0},     {"1600.00", "N", 0},
    {"1720.00", "N", 0},    {"9721.00", "N", 25}, {"9500.00", "N", 0},     {"1730.00", "N", 0},
    {"1910.00", "N", 0},    {"1990.00", "N", 0},  {"2110.00", "N", 0},     {"2115", "N", 0},
    {"2115.50", "N", 0},    {"2120.00", "N", 0},  {"2121.00", "N", 0},     {"2122.00", "N", 0},
    {"2210.00", "N", 0},    {"2300.00", "N", 0},  {"2420.00", "N", 0},     {"2470.00", "N", 0},
    {"2520.00", "N", 0},    {"2590.00", "N", 0},  {"7110.00", "N", 0},     {"7210.00", "N", 0},
    {"7220.00", "N", 0},    {"7310.00", "N", 0},  {"7390.00", "N", 0},     {"7350.00", "N", 0},
    {"7510.00", "N", 0},    {"7610.00", "N", 0},  {"7720.00", "N", 0},     {"7990.00", "N", 0},
    {"8110.00", "N", 0},    {"8115.00", "N", 0},  {"8122.00", "N", 0},     {"8210.00", "N", 0},
    {"8300.00", "N", 0},    {"8470.00", "N", 0},  {"8590.00", "N", 0},     {"8999.00", "N", 0},
    {"7", "N", 0},          {nullptr, "N", 0},    {"1112.02.99", "S", 0},  {"1310.99", "S", 0},
};

// Budget records: category, element, kind (NULL when null), extra-budget flag.
struct Registro {
    // This category goes to the budget record and to its six commitments alike; only commitment
    // 9001, added after the loop, has a category that differs from its record's.
    const char* catec;
    const char* elemento;
    // NULL differs from any named kind: a plain TIPO <> 'PR' would be unknown for it and drop the
    // record, which is why the row tests wrap the column in COALESCE.
    const char* tipo;
    // None of the expense statements below filters on this flag, so the last record, marked "S",
    // is expected to count in row 3 like its twin at the top.
    const char* extra;
};
const Registro kRegistros[] = {
    {"3.1.90.11", "11", "OU", "N"},    {"3.1.91.13", "13", "OU", "N"}, {"3.1.91", "13", "OU", "N"},
    {"3.1.9", "11", "OU", "N"},        {"3.1191.00", "11", "OU", "N"}, {"3.2.90.21", "21", "OU", "N"},
    {"3.2.91.21", "21", "OU", "N"},    {"3.3.90.39", "39", "OU", "N"}, {"3.3.91.39", "39", "OU", "N"},
    {"4.4.90.51", "51", "OU", "N"},    {"4.4.91.51", "51", "OU", "N"}, {"4.5.90.66", "66", "OU", "N"},
    {"4.5.91.66", "66", "OU", "N"},    {"4.6.90.71", "71", "OU", "N"}, {"4.6.90.76", "76", "OU", "N"},
    {"4.6.90.761", "76", "OU", "N"},   {"4.6.90.77", "77", "OU", "N"}, {"4.6.91.76", "76", "OU", "N"},
    {"4.6.91.71", "71", "OU", "N"},    {"9.9.99.99", "99", "OU", "N"}, {"9.9.99.99", "99", "PR", "N"},
    {"9.9.99.99", "99", nullptr, "N"}, {"9.9.99.99", "91", "OU", "N"}, {"9.0.00.00", "00", "PR", "N"},
    {"7.7.99.99", "99", "PR", "N"},    {"7.7.99.99", "91", "OU", "N"}, {nullptr, nullptr, "OU", "N"},
    {"3.1.90.11", "11", "OU", "S"},
};

// Gives an SQL literal with its quotes, or the bare word NULL, so callers must not add quotes of
// their own. Nothing is escaped, which suits only codes without an apostrophe, such as those in
// the arrays above.
QString texto(const char* t) { return t ? u"'%1'"_s.arg(QLatin1String(t)) : u"NULL"_s; }

// Distinct amounts per sheet and per date, with centavos, so that an entry
// given to the wrong row or the wrong period shows in the sums.
QString scriptReceita() {
    QString s;
    // Bimester 2 must take the second and third dates and bimester 6 the last two; 29 February and
    // 1 May sit one day outside bimester 2, so an off-by-one in either bound changes a sum.
    const char* const datas[] = {"29.02.2012", "01.03.2012", "30.04.2012", "01.05.2012", "01.11.2012", "31.12.2012"};
    // Multiplied by the sheet number to give the whole part of each receipt. Sheet 5 receives
    // 5.11, 10.22, 15.33, 25.44, 35.55 and 55.66.
    const int fatores[] = {1, 2, 3, 5, 7, 11};
    int ficha = 0;
    for (const Folha& f : kFolhas) {
        // Incremented before use, so numbering starts at 1 and 0 stays free to mean that nothing
        // is deducted.
        ++ficha;
        const QString deduz = f.deduz ? QString::number(f.deduz) : u"NULL"_s;
        // The sheet's own TOTOR is left at 0 and the forecast goes to RECORC. This sends the 95
        // and 97 sheets to the branch of the sign rule that looks at the total forecast of the
        // deduction sheets.
        s +=
            u"INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (%1, %2, 1, '%3', 0);\n"_s.arg(ficha).arg(
                texto(f.codigo), QLatin1String(f.extra));
        // The centavos repeat the sheet number, padded to two digits: sheet 5 gets 1005.05.
        // Without the padding it would become 1005.5.
        s += u"INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, %1, %2.%3);\n"_s.arg(texto(f.codigo))
                 .arg(1000 + ficha)
                 .arg(ficha % 100, 2, 10, QLatin1Char('0'));
        // This change falls inside bimester 2, so it counts towards the current forecast in both
        // periods under test.
        s += u"INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (%1, %2, %3.25, '15.03.2012');\n"_s
                 .arg(ficha)
                 .arg(deduz)
                 .arg(10 + ficha);
        // A negative change after April: sheet 5 shows 15.25 of changes at the end of bimester 2
        // and 8.25 at the end of bimester 6.
        s += u"INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (%1, %2, -7, '01.07.2012');\n"_s.arg(ficha)
                 .arg(deduz);
        for (int d = 0; d < 6; ++d)
            s += u"INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (%1, %2, %3.%4, '%5');\n"_s.arg(ficha)
                     .arg(deduz)
                     .arg(fatores[d] * ficha)
                     .arg(11 * (d + 1) % 100, 2, 10, QLatin1Char('0'))
                     .arg(QLatin1String(datas[d]));
    }
    return s;
}

// Each budget record gets credits inside and outside the period and six
// commitments: before the bimester, on its first and last day (the last one
// with a kind and an element of its own), in December, and a dotation
// reserve with its cancellation. Liquidations fall on both sides of the
// bimester's edges. The first record also carries a commitment classified
// in an intra-budget category of its own.
QString scriptDespesa(const char* rd) {
    // This setting decides whether dotation reserves count as commitments, so it has to be stored
    // before a table is built.
    QString s = u"INSERT INTO PARAMEDU (RD) VALUES ('%1');\n"_s.arg(QLatin1String(rd));
    int ficha = 0;
    // The amount, key, category, element and kind arrive as finished SQL text, quotes or NULL
    // included, while the date and TPEM are quoted here. The two numbers fill the first two places
    // and the single call with seven strings fills the rest, in the order of the column list.
    auto empenho = [&s](int pk, int fichaEmp, const char* data, const QString& valor, const char* tpem,
                        const QString& pkempa, const QString& catec, const QString& elemento, const QString& tipo) {
        s += u"INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) "
             "VALUES (%1, %2, '%3', %4, '%5', %6, %7, %8, %9);\n"_s.arg(pk)
                 .arg(fichaEmp)
                 .arg(QLatin1String(data), valor, QLatin1String(tpem), pkempa, catec, elemento, tipo);
    };
    // A liquidation carries only the commitment's key; its category, kind and element are reached
    // later through joins on DESPES and DESDIS.
    auto liquida = [&s](int pk, const QString& valor, const char* data) {
        s += u"INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (%1, %2, '%3');\n"_s.arg(pk).arg(
            valor, QLatin1String(data));
    };
    for (const Registro& r : kRegistros) {
        ++ficha;
        const QString catec = texto(r.catec), elemento = texto(r.elemento), tipo = texto(r.tipo);
        // Record 1 gets an allocation of 10010.50, record 2 gets 10020.50, and so on in steps of
        // ten.
        s += u"INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) "
             "VALUES (%1, 1, %2, %3, %4, '%5', %6.50);\n"_s.arg(ficha)
                 .arg(catec, elemento, tipo, QLatin1String(r.extra))
                 .arg(10000 + 10 * ficha);
        // The three credits separate the periods. Record 1 has 101.10 up to April, and 101.10 + 7
        // - 3.33 = 104.77 by the last day of December.
        s += u"INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (%1, %2.10, '01.03.2012', 1);\n"_s.arg(ficha).arg(
            100 + ficha);
        s += u"INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (%1, 7, '01.05.2012', 1);\n"_s.arg(ficha);
        s += u"INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (%1, -3.33, '31.12.2012', 2);\n"_s.arg(ficha);
        // Leaves nine keys for each record: record 3 uses 31 to 36. With 28 records the keys end
        // at 286, far from the 9001 used after the loop.
        const int pk = 10 * ficha;
        // The pair given to the third commitment alone. On a reserve record of kind OU it makes
        // the commitment fail a test that its own budget record passes, which shows which of the
        // two tables a sum reads.
        const QString outroTipo = u"'PR'"_s, outroElemento = u"'91'"_s;
        empenho(pk + 1, ficha, "29.02.2012", u"%1.01"_s.arg(1000 + ficha), "OR", "NULL", catec, elemento, tipo);
        empenho(pk + 2, ficha, "01.03.2012", u"%1.02"_s.arg(500 + ficha), "OR", "NULL", catec, elemento, tipo);
        empenho(pk + 3, ficha, "30.04.2012", u"%1.03"_s.arg(300 + ficha), "OR", "NULL", catec, outroElemento,
                outroTipo);
        empenho(pk + 4, ficha, "15.12.2012", u"%1.04"_s.arg(200 + ficha), "OR", "NULL", catec, elemento, tipo);
        // A dotation reserve, told apart by TPEM 'RD'. For record 1 it is worth 51.05, of which
        // the cancellation that follows takes back 11.06.
        empenho(pk + 5, ficha, "10.03.2012", u"%1.05"_s.arg(50 + ficha), "RD", "NULL", catec, elemento, tipo);
        // Its PKEMPA points at the reserve just created. That link, and not its TPEM, is what the
        // filter uses to leave the cancellation out together with the reserve.
        empenho(pk + 6, ficha, "20.03.2012", u"-%1.06"_s.arg(10 + ficha), "AN", QString::number(pk + 5), catec,
                elemento, tipo);
        // This amount and the next add up to the whole first commitment: 600 + 401.01 = 1001.01
        // for record 1. The other three ordinary commitments are liquidated only in part, which
        // leaves amounts open at the year's end; the second of record 1 keeps 501.02 - 250.50 =
        // 250.52.
        liquida(pk + 1, u"600"_s, "29.02.2012");
        liquida(pk + 1, u"%1.01"_s.arg(400 + ficha), "01.03.2012");
        liquida(pk + 2, u"250.50"_s, "30.04.2012");
        // Liquidated one day after bimester 2, although the commitment itself dates from that
        // bimester's last day. Period sums must therefore use the liquidation's own date.
        liquida(pk + 3, u"100"_s, "01.05.2012");
        liquida(pk + 4, u"50.25"_s, "31.12.2012");
    }
    empenho(9001, 1, "15.04.2012", u"777.77"_s, "OR", "NULL", u"'3.1.91.13'"_s, u"'13'"_s, u"'OU'"_s);
    liquida(9001, u"700"_s, "15.04.2012");
    return s;
}

// Reads the single value of a statement through the fixture's own connection. The sums passed to
// it are wrapped in COALESCE, because SUM over no rows is NULL, not zero.
double sql(teste::BaseAnexos& base, const QString& texto) {
    return db::valorUnico(base.modulo->Conexao, texto).toDouble();
}

// Tells in which of the two layouts a row holds data of its own: both, only the one with
// intra-budget detail, or only the one without it.
enum class Leiaute { Sempre, Detalhe, SemDetalhe };

// ---------------------------------------------------------------------------
// Revenue: every data row against its statements
// ---------------------------------------------------------------------------

// The account test of each revenue data row, "%C" standing for the code
// column of the statement.
struct TesteReceita {
    // The value of the ORDEM column by which the row is found in the generated table, not a
    // position in it.
    int ordem;
    Leiaute leiaute;
    const char* teste;
    // When set, an entry counts if either its own sheet or the sheet it deducts from passes the
    // test. The forecast still looks at the code of its own record only.
    bool deducao;
};
// Some rows share a code range and must neither overlap nor leave gaps. Rows 4001 to 4004 split
// what row 4 holds whole: 1112.021.00 goes to 4001 by its first seven characters, while 1112.0,
// one character short, falls to 4004. Code 2115 leaves row 82 for 152, and 2122 leaves 83 for 161.
// Row 134 takes every 7 or 8 code that 131 to 133 do not, so 7350.00 and the bare 7 count there,
// though no row of the detailed layout claims them.
const TesteReceita kTestesReceita[] = {
    {4, Leiaute::SemDetalhe, "(%C LIKE '111%')", false},
    {5, Leiaute::Sempre, "(%C LIKE '112%')", false},
    {6, Leiaute::Sempre, "(%C LIKE '113%')", false},
    {4001, Leiaute::Detalhe, "(%C LIKE '1112.02%')", false},
    {4002, Leiaute::Detalhe, "(%C LIKE '1112.08%')", false},
    {4003, Leiaute::Detalhe, "(%C LIKE '1113.05%')", false},
    {4004, Leiaute::Detalhe,
     "(%C LIKE '111%') AND (SUBSTRING(%C FROM 1 FOR 7) NOT IN ('1112.02', '1113.05', '1112.08'))", false},
    {11, Leiaute::Sempre, "(%C LIKE '121%')", false},
    {12, Leiaute::Sempre, "((%C LIKE '122%') OR (%C LIKE '123%'))", false},
    {21, Leiaute::Sempre, "(%C LIKE '131%')", true},
    {22, Leiaute::Sempre, "(%C LIKE '132%')", true},
    {23, Leiaute::Sempre, "(%C LIKE '133%')", true},
    {24, Leiaute::Sempre, "(%C LIKE '134%')", true},
    {25, Leiaute::Sempre, "(%C LIKE '139%')", true},
    {31, Leiaute::Sempre, "(%C LIKE '141%')", false},
    {32, Leiaute::Sempre, "(%C LIKE '142%')", false},
    {33, Leiaute::Sempre, "(%C LIKE '149%')", false},
    {41, Leiaute::Sempre, "(%C LIKE '151%')", false},
    {42, Leiaute::Sempre, "(%C LIKE '152%')", false},
    {43, Leiaute::Sempre, "(%C LIKE '153%')", false},
    {44, Leiaute::Sempre, "(%C LIKE '159%')", false},
    {50, Leiaute::Detalhe, "(%C LIKE '16%')", false},
    {51, Leiaute::SemDetalhe, "(%C LIKE '16%')", false},
    {61, Leiaute::Sempre, "((%C LIKE '172%') OR (%C LIKE '97%') OR (%C LIKE '95%'))", false},
    {62, Leiaute::Sempre, "(%C LIKE '173%')", false},
    {63, Leiaute::Sempre, "(%C LIKE '174%')", false},
    {64, Leiaute::Sempre, "(%C LIKE '175%')", false},
    {65, Leiaute::Sempre, "(%C LIKE '176%')", false},
    {71, Leiaute::Sempre, "(%C LIKE '191%')", false},
    {72, Leiaute::Sempre, "(%C LIKE '192%')", false},
    {73, Leiaute::Sempre, "(%C LIKE '193%')", false},
    {74, Leiaute::Sempre, "(%C LIKE '199%')", false},
    {82, Leiaute::Sempre, "(%C LIKE '211%') AND (%C NOT LIKE '2115%')", false},
    {83, Leiaute::Sempre, "(%C LIKE '212%') AND (%C NOT LIKE '2122%')", false},
    {91, Leiaute::Sempre, "(%C LIKE '221%')", false},
    {92, Leiaute::Sempre, "(%C LIKE '222%')", false},
    {100, Leiaute::Sempre, "(%C LIKE '23%')", false},
    {111, Leiaute::Sempre, "(%C LIKE '242%')", false},
    {112, Leiaute::Sempre, "(%C LIKE '243%')", false},
    {113, Leiaute::Sempre, "(%C LIKE '244%')", false},
    {114, Leiaute::Sempre, "(%C LIKE '245%')", false},
    {116, Leiaute::Sempre, "(%C LIKE '247%')", false},
    {121, Leiaute::Sempre, "(%C LIKE '252%')", false},
    {122, Leiaute::Sempre, "(%C LIKE '254%')", false},
    {123, Leiaute::Sempre, "(%C LIKE '259%')", false},
    {131, Leiaute::SemDetalhe, "((%C LIKE '721%') OR (%C LIKE '722%'))", false},
    {132, Leiaute::SemDetalhe,
     "((%C LIKE '731%') OR (%C LIKE '732%') OR (%C LIKE '733%') OR (%C LIKE '734%') OR (%C LIKE '739%'))", false},
    {133, Leiaute::SemDetalhe, "(%C LIKE '76%')", false},
    {134, Leiaute::SemDetalhe,
     "((%C LIKE '7%') OR (%C LIKE '8%')) AND ((%C NOT LIKE '731%') AND (%C NOT LIKE '732%') AND (%C NOT LIKE '733%') "
     "AND (%C NOT LIKE '734%') AND (%C NOT LIKE '739%') AND (%C NOT LIKE '721%') AND (%C NOT LIKE '722%') AND (%C NOT "
     "LIKE '76%'))",
     false},
    {1004, Leiaute::Detalhe, "(%C LIKE '711%')", false},
    {1005, Leiaute::Detalhe, "(%C LIKE '712%')", false},
    {1006, Leiaute::Detalhe, "(%C LIKE '713%')", false},
    {1011, Leiaute::Detalhe, "(%C LIKE '721%')", false},
    {1012, Leiaute::Detalhe, "(%C LIKE '722%')", false},
    {1021, Leiaute::Detalhe, "(%C LIKE '731%')", false},
    {1022, Leiaute::Detalhe, "(%C LIKE '732%')", false},
    {1023, Leiaute::Detalhe, "(%C LIKE '733%')", false},
    {1024, Leiaute::Detalhe, "(%C LIKE '734%')", false},
    {1025, Leiaute::Detalhe, "(%C LIKE '739%')", false},
    {1031, Leiaute::Detalhe, "(%C LIKE '741%')", false},
    {1032, Leiaute::Detalhe, "(%C LIKE '742%')", false},
    {1033, Leiaute::Detalhe, "(%C LIKE '749%')", false},
    {1041, Leiaute::Detalhe, "(%C LIKE '751%')", false},
    {1042, Leiaute::Detalhe, "(%C LIKE '752%')", false},
    {1043, Leiaute::Detalhe, "(%C LIKE '753%')", false},
    {1044, Leiaute::Detalhe, "(%C LIKE '759%')", false},
    {1051, Leiaute::Detalhe, "(%C LIKE '76%')", false},
    {1061, Leiaute::Detalhe, "(%C LIKE '772%')", false},
    {1062, Leiaute::Detalhe, "(%C LIKE '773%')", false},
    {1063, Leiaute::Detalhe, "(%C LIKE '774%')", false},
    {1064, Leiaute::Detalhe, "(%C LIKE '775%')", false},
    {1065, Leiaute::Detalhe, "(%C LIKE '776%')", false},
    {1071, Leiaute::Detalhe, "(%C LIKE '791%')", false},
    {1072, Leiaute::Detalhe, "(%C LIKE '792%')", false},
    {1073, Leiaute::Detalhe, "(%C LIKE '793%')", false},
    {1074, Leiaute::Detalhe, "(%C LIKE '799%')", false},
    {1082, Leiaute::Detalhe, "(%C LIKE '811%') AND (%C NOT LIKE '8115%')", false},
    {1083, Leiaute::Detalhe, "(%C LIKE '812%') AND (%C NOT LIKE '8122%')", false},
    {1091, Leiaute::Detalhe, "(%C LIKE '821%')", false},
    {1092, Leiaute::Detalhe, "(%C LIKE '822%')", false},
    {1100, Leiaute::Detalhe, "(%C LIKE '83%')", false},
    {1111, Leiaute::Detalhe, "(%C LIKE '842%')", false},
    {1112, Leiaute::Detalhe, "(%C LIKE '843%')", false},
    {1113, Leiaute::Detalhe, "(%C LIKE '844%')", false},
    {1114, Leiaute::Detalhe, "(%C LIKE '845%')", false},
    {1116, Leiaute::Detalhe, "(%C LIKE '847%')", false},
    {1121, Leiaute::Detalhe, "(%C LIKE '852%')", false},
    {1122, Leiaute::Detalhe, "(%C LIKE '854%')", false},
    {1123, Leiaute::Detalhe, "(%C LIKE '859%')", false},
    {152, Leiaute::Sempre, "(%C LIKE '2115%')", false},
    {161, Leiaute::Sempre, "(%C LIKE '2122%')", false},
};

// Replaces every occurrence, as a test may name its column many times. The "%" that ends a LIKE
// mask is followed by a quote, never by C, and so stays intact.
QString aplica(const char* teste, const char* coluna) {
    return QString::fromLatin1(teste).replace(QLatin1String("%C"), QLatin1String(coluna));
}

// Keeps the revenue database and the result table together for one test. The database is declared
// first, so it is built before the table and destroyed after it.
struct Receita {
    teste::BaseAnexos base{scriptReceita()};
    ClientDataSet cds{u"cdsRREO_ANX1_REC"_s};

    // Rebuilds the same dataset on each call. Rows of an earlier layout must not survive, or the
    // checks for absent rows would find them when the plain layout is built after the detailed
    // one. The null argument means that no payables computed beforehand are handed over.
    void gera(int bimestre, bool detalha) {
        TRREO_ANX1_RECEITA::GeraQuadro(cds, {anexo1::diaInicial(bimestre), anexo1::diaFinal(bimestre), 1,
                                             detalha ? u"S"_s : QString(), nullptr, &base.modulo->Conexao});
    }
};

// Rebuilds the expected figures with plain SQL for two periods and two layouts and compares them
// with the builder's rows. Bimester 2 has entries before, inside and after it; bimester 6 closes
// the year and takes in every entry of the fixture.
TEST(Anexo1Revisao, EveryRevenueDataRowEqualsItsStatements) {
    Receita r;
    for (int bimestre : {2, 6})
        for (bool detalha : {false, true}) {
            r.gera(bimestre, detalha);
            const QString di = anexo1::inicioBimestre(bimestre), df = anexo1::fimBimestre(bimestre);
            for (const TesteReceita& t : kTestesReceita) {
                SCOPED_TRACE(u"bimester %1, %2, row %3"_s.arg(bimestre)
                                 .arg(detalha ? "detail" : "no detail")
                                 .arg(t.ordem)
                                 .toStdString());
                // For a row of one layout only, the inner comparison says whether it belongs to
                // the detailed one, and that must agree with the layout just built: a SemDetalhe
                // row with detalha false gives false == false, so it exists.
                const bool existe = t.leiaute == Leiaute::Sempre || (t.leiaute == Leiaute::Detalhe) == detalha;
                // Rows 4 and 50 are subtotals in the other layout.
                if (!existe) {
                    if (t.ordem != 4 && t.ordem != 50) EXPECT_FALSE(r.cds.Locate("ORDEM", t.ordem));
                    continue;
                }
                // A deduction sheet (95, 97) lowers the revenue under its
                // convention: positive when its forecast is, or, without one,
                // when the deduction sheets' forecast is; negative otherwise.
                auto sinal = [](const char* a) {
                    return u"(CASE WHEN NOT (%1.CODRE LIKE '95%' OR %1.CODRE LIKE '97%') THEN 1 WHEN %1.TOTOR > 0 OR "
                           "(COALESCE(%1.TOTOR, 0) = 0 AND (SELECT SUM(O.TOTOR) FROM RECORC O WHERE O.CODRE LIKE "
                           "'95%' OR O.CODRE LIKE '97%') > 0) THEN -1 ELSE 1 END)"_s.arg(QLatin1String(a));
                };
                QString alteracao, base;
                if (t.deducao) {
                    // Sheet 18 (9131.00) deducts from sheet 16 (1310.00), so its entries reach row
                    // 21 only through the second half of this test. Sheet 17 (1320.00) also
                    // deducts from 16, and its entries count in row 21 as well as in its own row
                    // 22.
                    const QString ambas =
                        u"((%1) OR (%2))"_s.arg(aplica(t.teste, "R.CODRE"), aplica(t.teste, "T.CODRE"));
                    // The LEFT JOIN keeps entries that deduct from nothing; an inner join would
                    // lose them. The sign and the extra-budget flag come from the entry's own
                    // sheet, not from the one it deducts from.
                    alteracao =
                        u"SELECT COALESCE(SUM(RECALP.VALOR * %3),0) FROM RECALP INNER JOIN RECDIS R ON "
                        "R.FICHA = RECALP.FICHA LEFT JOIN RECDIS T ON T.FICHA = RECALP.FICHA_DEDUZ "
                        "WHERE R.EXTRA='N' AND %1 AND (RECALP.DTLAN <= %2)"_s.arg(ambas, df, sinal("R"));
                    // Left without a date condition and ending in a space, so the period and the
                    // accumulated sums can each append their own.
                    base = u"SELECT COALESCE(SUM(RECEIT.VAREC * "_s + sinal("R") +
                           u"),0) FROM RECEIT INNER JOIN RECDIS R ON "
                           "R.FICHA = RECEIT.FICHA LEFT JOIN RECDIS T ON T.FICHA = RECEIT.FICHADEDUZ "
                           "WHERE (R.EXTRA='N') AND %1 "_s.arg(ambas);
                } else {
                    // The outer brackets keep a test that joins several conditions as one unit
                    // beside the flag and date conditions.
                    const QString teste = u"(%1)"_s.arg(aplica(t.teste, "RECDIS.CODRE"));
                    alteracao =
                        u"SELECT COALESCE(SUM(RECALP.VALOR * %3),0) FROM RECALP INNER JOIN RECDIS ON "
                        "RECDIS.FICHA=RECALP.FICHA WHERE RECDIS.EXTRA='N' AND %1 "
                        "AND (RECALP.DTLAN<=%2)"_s.arg(teste, df, sinal("RECDIS"));
                    base = u"SELECT COALESCE(SUM(RECEIT.VAREC * "_s + sinal("RECDIS") +
                           u"),0) FROM RECEIT INNER JOIN RECDIS ON "
                           "RECDIS.FICHA=RECEIT.FICHA WHERE RECDIS.EXTRA='N' AND %1 "_s.arg(teste);
                }
                // Deduction codes lower the forecast whatever the sign they are stored with. Row
                // 61 adds 1720.00 and takes off both deduction sheets: 1025.25 - 1026.26 - 1027.27
                // = -1028.28.
                const double previsao =
                    sql(r.base,
                        u"SELECT COALESCE(SUM(CASE WHEN CODRE LIKE '95%' OR CODRE LIKE '97%' THEN -ABS(TOTOR) "
                        "ELSE TOTOR END),0) FROM RECORC WHERE "_s +
                            aplica(t.teste, "CODRE"));
                // The changes have no lower date bound: the current forecast is the initial one
                // plus everything altered up to the period's last day.
                const double atual = previsao + sql(r.base, alteracao);
                const double periodo = sql(r.base, base + u"AND (RECEIT.DTLAN BETWEEN %1 AND %2)"_s.arg(di, df));
                const double acumulada = sql(r.base, base + u"AND (RECEIT.DTLAN <= %1)"_s.arg(df));
                // The amount still to be collected is measured from the current forecast, so it
                // turns negative when receipts exceed it.
                anexo1::confere(r.cds, {{t.ordem, "PREV_INICIAL", previsao},
                                        {t.ordem, "PREV_ATUAL", atual},
                                        {t.ordem, "PERIODO", periodo},
                                        {t.ordem, "ACUMULADA", acumulada},
                                        {t.ordem, "AREALIZAR", atual - acumulada}});
            }
        }
}

// The extractive-mineral industry (151) is part of the industrial revenue
// in both layouts: the intra-budget detail must not drop it from row 40 and
// from the totals above it.
TEST(Anexo1Revisao, MineralIndustryRevenueCountsInBothLayouts) {
    Receita r;
    // Sheet 22 (1510.00): forecast 1022.22, changes 32.25 by March,
    // receipts 44.22 (1 March), 66.33 (30 April) in bimester 2, 22.11 in
    // February. Sheet 23 (1520.00): forecast 1023.23, changes 33.25,
    // receipts 23.11 + 46.22 + 69.33 up to April.
    for (bool detalha : {false, true}) {
        SCOPED_TRACE(detalha ? "detail" : "no detail");
        r.gera(2, detalha);
        // Row 40 is here the sum of rows 41 and 42 alone, because the fixture has no 153 or 159
        // code. Its period figure is 110.55 + 115.55 = 226.10; without the mineral industry only
        // 115.55 would remain.
        anexo1::confere(r.cds, {
                                   {41, "PREV_INICIAL", 1022.22},
                                   {41, "PREV_ATUAL", 1054.47},
                                   {41, "PERIODO", 110.55},
                                   {41, "ACUMULADA", 132.66},
                                   {40, "PREV_INICIAL", 2045.45},
                                   {40, "PREV_ATUAL", 2110.95},
                                   {40, "PERIODO", 226.10},
                                   {40, "ACUMULADA", 271.32},
                               });
    }
    // Row 1 (revenue I) is the same in both layouts, row 41 included.
    r.gera(2, false);
    // Locate also moves the dataset to the row, and the field is then read from the current
    // record. A failed search has to stop the test, or another row's value would be compared.
    ASSERT_TRUE(r.cds.Locate("ORDEM", 1));
    const double semDetalhe = r.cds.FieldByName("ACUMULADA").AsFloat();
    r.gera(2, true);
    ASSERT_TRUE(r.cds.Locate("ORDEM", 1));
    EXPECT_NEAR(r.cds.FieldByName("ACUMULADA").AsFloat(), semDetalhe, 0.001);
}

// ---------------------------------------------------------------------------
// Expense: every data row against its statements
// ---------------------------------------------------------------------------

// "%1" qualifies CATEC, "%2" TIPO, "%3" ELEMENTO. A reserve record without a
// type is the municipality's contingency reserve (row 20), not the pension
// fund's.
struct TesteDespesa {
    int ordem;
    Leiaute leiaute;
    const char* teste;
    // Set for row 1020 alone. Its commitments are tested by their own element, yet their
    // liquidations by the budget record's.
    bool elementoDoRegistro;  // liquidations test the budget record's element
};
const TesteDespesa kTestesDespesa[] = {
    {3, Leiaute::Sempre, "(%1CATEC LIKE '3.1%') AND (%1CATEC NOT LIKE '_._.91%')", false},
    {4, Leiaute::Sempre, "(%1CATEC LIKE '3.2%') AND (%1CATEC NOT LIKE '_._.91%')", false},
    {5, Leiaute::Sempre, "(%1CATEC LIKE '3.3%') AND (%1CATEC NOT LIKE '_._.91%')", false},
    {11, Leiaute::Sempre, "(%1CATEC LIKE '4.4%') AND (%1CATEC NOT LIKE '_._.91%')", false},
    {12, Leiaute::Sempre, "(%1CATEC LIKE '4.5%') AND (%1CATEC NOT LIKE '_._.91%')", false},
    {13, Leiaute::Sempre,
     "(%1CATEC LIKE '4.6%') AND (%1CATEC NOT LIKE '_._.91%') AND (%1CATEC NOT LIKE '4.6.90.76%') "
     "AND (%1CATEC NOT LIKE '4.6.90.77%')",
     false},
    {20, Leiaute::Sempre, "(%1CATEC LIKE '9.9%') AND (COALESCE(%2TIPO, '') <> 'PR')", false},
    {30, Leiaute::Sempre, "(%1CATEC LIKE '7%')", false},
    {40, Leiaute::SemDetalhe, "(%1CATEC LIKE '_._.91%')", false},
    {1003, Leiaute::Detalhe, "(%1CATEC LIKE '3.1.91%')", false},
    {1004, Leiaute::Detalhe, "(%1CATEC LIKE '3.2.91%')", false},
    {1005, Leiaute::Detalhe, "(%1CATEC LIKE '3.3.91%')", false},
    {1011, Leiaute::Detalhe, "(%1CATEC LIKE '4.4.91%')", false},
    {1012, Leiaute::Detalhe, "(%1CATEC LIKE '4.5.91%')", false},
    {1013, Leiaute::Detalhe, "(%1CATEC LIKE '4.6.91%')", false},
    {1020, Leiaute::Detalhe, "(%1CATEC LIKE '9.9%') AND (COALESCE(%2TIPO, '') <> 'PR') AND (%3ELEMENTO = '91')", true},
    {1030, Leiaute::Detalhe, "(%1CATEC LIKE '7%') AND (%3ELEMENTO = '91')", false},
    {62, Leiaute::Sempre, "(%1CATEC LIKE '4.6.90.76%')", false},
    {63, Leiaute::Sempre, "(%1CATEC LIKE '4.6.90.77%')", false},
};

// Each replacement is an alias with its dot, put wherever the marker occurs. Plain replacement
// also suits the many tests that use only the first marker, where a QString::arg call for the
// others would warn of a missing place.
QString qualifica(const char* teste, const char* catec, const char* tipo, const char* elemento) {
    return QString::fromLatin1(teste)
        .replace(QLatin1String("%1"), QLatin1String(catec))
        .replace(QLatin1String("%2"), QLatin1String(tipo))
        .replace(QLatin1String("%3"), QLatin1String(elemento));
}

// `reservaZero`: a reserve commitment of key 0 also exists, which every
// commitment that points at none (PKEMPA NULL) is then taken to point at.
void confereDespesa(const char* rd, bool reservaZero = false) {
    teste::BaseAnexos base{scriptDespesa(rd) +
                           (reservaZero
                                ? u"INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, "
                                  "ELEMENTO, TIPO) VALUES (0, 1, '02.01.2012', 1, 'RD', NULL, NULL, NULL, NULL);\n"_s
                                : QString())};
    ClientDataSet cds{u"cdsRREO_ANX1_DES"_s};
    // Mirrors the setting stored by the script: with "T" reserves and their cancellations count as
    // commitments, otherwise both are left out.
    const bool mostra = QLatin1String(rd) == QLatin1String("T");
    // Ends in AND so that it can stand in front of further conditions, or be empty. The COALESCE
    // is essential: NULL NOT IN a list that has rows is unknown and would drop every ordinary
    // commitment. It also turns NULL into key 0, so a reserve that has this key excludes them all.
    const QString reserva = mostra ? QString()
                                   : u"NOT D.TPEM = 'RD' AND COALESCE(D.PKEMPA, 0) NOT IN "
                                     "(SELECT A.PKEMP FROM DESPES A WHERE A.TPEM = 'RD') AND "_s;
    for (int bimestre : {2, 6})
        for (bool detalha : {false, true}) {
            TRREO_ANX1_DESPESA::GeraQuadro(
                cds, {anexo1::diaInicial(bimestre), anexo1::diaFinal(bimestre), 1, detalha ? u"S"_s : QString(), false,
                      false, nullptr, &base.modulo->Conexao});
            const QString di = anexo1::inicioBimestre(bimestre), df = anexo1::fimBimestre(bimestre);
            for (const TesteDespesa& t : kTestesDespesa) {
                SCOPED_TRACE(u"RD %1, bimester %2, %3, row %4"_s.arg(QLatin1String(rd))
                                 .arg(bimestre)
                                 .arg(detalha ? "detail" : "no detail")
                                 .arg(t.ordem)
                                 .toStdString());
                const bool existe = t.leiaute == Leiaute::Sempre || (t.leiaute == Leiaute::Detalhe) == detalha;
                // Stricter than the revenue check, since no expense row in this table changes its
                // role between layouts: it must be there exactly when its layout is.
                ASSERT_EQ(cds.Locate("ORDEM", t.ordem), existe);
                if (!existe) continue;
                // Row 30's allocation and credits are the pension reserve's.
                const char* testeDotacao =
                    t.ordem == 30 ? "((%1CATEC LIKE '9%' AND %2TIPO='PR') OR (%1CATEC LIKE '7%'))" : t.teste;
                // One row test is read against three sources: the budget record for allocation and
                // credits, the commitment for what is committed, and a mixture of both for
                // liquidations.
                const QString emDesdis = qualifica(testeDotacao, "DESDIS.", "DESDIS.", "DESDIS.");
                const QString emDespes = qualifica(t.teste, "D.", "D.", "D.");
                // The category comes from the commitment but the kind from the budget record.
                // Commitment 233 shows the difference: its own kind PR keeps it out of row 1020's
                // commitments, while its liquidation of 100 counts there because record 23 is of
                // kind OU with element 91.
                const QString naLiquidacao =
                    qualifica(t.teste, "DESPES.", "DESDIS.", t.elementoDoRegistro ? "DESDIS." : "DESPES.");
                const double dotacao = sql(base, "SELECT COALESCE(SUM(DOTAC),0) FROM DESDIS WHERE " + emDesdis);
                const double credito = sql(base,
                                           "SELECT COALESCE(SUM(VALOR),0) FROM DESALD INNER JOIN DESDIS ON "
                                           "DESDIS.FICHA=DESALD.FICHA WHERE DESALD.DTLAN <=" +
                                               df + " AND " + emDesdis);
                // For row 63, fed by record 17 alone, bimester 2 gives 517.02 + 317.03 = 834.05.
                // With reserves shown it also takes 67.05 - 27.06 and reaches 874.04.
                const double empPer = sql(base, "SELECT COALESCE(SUM(D.VADEM),0) FROM DESPES D WHERE " + reserva +
                                                    "D.DATAE BETWEEN " + di + " AND " + df + " AND " + emDespes);
                const double empAcum = sql(base, "SELECT COALESCE(SUM(D.VADEM),0) FROM DESPES D WHERE " + reserva +
                                                     "D.DATAE <=" + df + " AND " + emDespes);
                // The reserve filter is not applied to liquidations, so with a reserve of key zero
                // they keep their sums while the commitments fall to nothing.
                const QString liq =
                    "SELECT COALESCE(SUM(VIEWLIQ.VADEM),0) FROM VIEWLIQ INNER JOIN DESPES ON "
                    "DESPES.PKEMP=VIEWLIQ.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE ";
                const double liqPer =
                    sql(base, liq + "VIEWLIQ.DATAE BETWEEN " + di + " AND " + df + " AND " + naLiquidacao);
                const double liqAcum = sql(base, liq + "VIEWLIQ.DATAE <= " + df + " AND " + naLiquidacao);
                // Unprocessed payables are expected only in the year's last bimester and are zero
                // in any other.
                double rp = 0;
                if (bimestre == 6)
                    rp = sql(base,
                             "SELECT COALESCE(SUM(A.NPROCESSADO), 0) FROM CALCULA_APAGAR('31.12.' ||(SELECT MEXER "
                             "FROM CADCLI)) A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP WHERE " +
                                 QString(reserva).replace(QLatin1String("A.PKEMP FROM DESPES A WHERE A.TPEM"),
                                                          QLatin1String("M.PKEMP FROM DESPES M WHERE M.TPEM")) +
                                 "D.DATAE <=" + df + " AND " + emDespes);
                std::vector<Celula> celulas{
                    {t.ordem, "DOT_INICIAL", dotacao},         {t.ordem, "CRED_ADD", credito},
                    {t.ordem, "DOT_ATUAL", dotacao + credito}, {t.ordem, "DEMP_PER", empPer},
                    {t.ordem, "DEMP_ACUM", empAcum},           {t.ordem, "DLIQ_PER", liqPer},
                    {t.ordem, "DLIQ_ACUM", liqAcum},           {t.ordem, "RP_NAO_PROCESSADO", rp}};
                // The balance takes off what was liquidated and the payables, not what was
                // committed. For row 63 in bimester 2 it is 10170.50 + 117.10 - 1267.51 = 9020.09.
                if (t.ordem != 30) celulas.push_back({t.ordem, "SALDO", dotacao + credito - liqAcum - rp});
                anexo1::confere(cds, celulas);
            }
        }
}

TEST(Anexo1Revisao, EveryExpenseDataRowEqualsItsStatementsWithoutReserveCommitments) { confereDespesa("F"); }
TEST(Anexo1Revisao, EveryExpenseDataRowEqualsItsStatementsWithReserveCommitments) { confereDespesa("T"); }
// Every ordinary commitment is then excluded, so the committed and payable columns are expected to
// be zero throughout, while allocations, credits and liquidations stay as they were.
TEST(Anexo1Revisao, EveryExpenseDataRowEqualsItsStatementsWithAReserveOfKeyZero) { confereDespesa("F", true); }

// ---------------------------------------------------------------------------
// The year-end payables computed once for both halves
// ---------------------------------------------------------------------------

// Every cell of a table, row by row, as text (null apart from zero).
QStringList celulas(ClientDataSet& cds) {
    // Each cell carries its field name, so a column that moves or goes missing also makes two
    // tables differ.
    QStringList r;
    for (cds.First(); !cds.Eof(); cds.Next())
        for (int i = 0; i < cds.FieldCount(); ++i) {
            const Field f = cds.Fields(i);
            r << f.FieldName() + u'=' + (f.IsNull() ? u"null"_s : f.AsString());
        }
    return r;
}

// Both halves of the statement as text, so that one comparison covers every cell of each.
struct Metades {
    QStringList receita, despesa;
    bool operator==(const Metades&) const = default;
};

// Builds both tables for bimester 6 in the plain layout. A null pointer makes each half compute
// the payables itself; otherwise both receive the same object. It works on the global module, so
// callers create their database first.
Metades geraAnoFim(const std::shared_ptr<const uRREO_ANX1_APAGAR::NaoProcessado>& apagar) {
    ClientDataSet rec{u"cdsRREO_ANX1_REC"_s}, des{u"cdsRREO_ANX1_DES"_s};
    TRREO_ANX1_RECEITA::GeraQuadro(rec, {anexo1::diaInicial(6), anexo1::diaFinal(6), 1, {}, apagar, &dm->Conexao});
    TRREO_ANX1_DESPESA::GeraQuadro(
        des, {anexo1::diaInicial(6), anexo1::diaFinal(6), 1, {}, false, false, apagar, &dm->Conexao});
    return {celulas(rec), celulas(des)};
}

// Sharing the payables must be a pure saving of work, with no visible effect on a cell. It runs
// under both reserve settings, because these change which commitments enter the sums.
TEST(Anexo1Revisao, PayablesComputedOnceForBothHalvesGiveTheCellsEachHalfComputesAlone) {
    for (const char* rd : {"F", "T"}) {
        SCOPED_TRACE(rd);
        teste::BaseAnexos base{scriptDespesa(rd)};
        const Metades sozinhas = geraAnoFim(nullptr);
        ASSERT_FALSE(sozinhas.despesa.isEmpty());
        const auto apagar = std::make_shared<const uRREO_ANX1_APAGAR::NaoProcessado>(
            uRREO_ANX1_APAGAR::Calcula(dm->sqlClasse.conexao(), anexo1::diaFinal(6)));
        // With no group the comparison below would pass without testing anything, as there would
        // be no payable to share.
        ASSERT_FALSE(apagar->grupos.isEmpty()) << "the fixture has payables at the year's end";
        EXPECT_EQ(geraAnoFim(apagar), sozinhas);
    }
}

// The handed figures are altered on purpose so that their use can be seen: the tables must change
// when the date fits and stay equal when it does not.
TEST(Anexo1Revisao, BuildersReadThePayablesHandedOverOnlyForTheirOwnPeriodEnd) {
    teste::BaseAnexos base{scriptDespesa("F")};
    const Metades sozinhas = geraAnoFim(nullptr);
    // Kept modifiable because it is changed twice, first in its amounts and then in its date; each
    // call below receives a copy of its state at that moment.
    uRREO_ANX1_APAGAR::NaoProcessado outro = uRREO_ANX1_APAGAR::Calcula(dm->sqlClasse.conexao(), anexo1::diaFinal(6));
    for (uRREO_ANX1_APAGAR::Grupo& g : outro.grupos) g.naoProcessado += 100000;  // R$ 1000 more in each group

    // Made for this period end: both halves read it instead of computing.
    const Metades lidas = geraAnoFim(std::make_shared<const uRREO_ANX1_APAGAR::NaoProcessado>(outro));
    // The revenue half is checked too, since the payables also reach its table and not only the
    // expense rows.
    EXPECT_NE(lidas.receita, sozinhas.receita);
    EXPECT_NE(lidas.despesa, sozinhas.despesa);

    // Made for another day: left aside.
    outro.DataFinal = anexo1::diaFinal(5);
    // The raised amounts are still in the object, so equality with the tables computed alone holds
    // only if both halves ignore it and compute their own.
    EXPECT_EQ(geraAnoFim(std::make_shared<const uRREO_ANX1_APAGAR::NaoProcessado>(outro)), sozinhas);
}

}  // namespace
