// The education annex on the demo installation: every row with a condition
// equals the sums its condition selects by a query of its own (the
// layout's SQL as written), every total row the sum of its rows, the two
// minimums their quotients, in R$ 1 and R$ 1000, in a middle bimester and
// in the last one.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "core/dados/BaseDados.h"
#include "core/anexo/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo10/CalculoAnexo10.h"
#include "rreo/anexo10/LinhasAnexo10.h"
#include "tests/apoio/MedidorProgresso.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/BaseAnexos.h"
#include "tests/comum/DemoCompartilhada.h"

using namespace Qt::StringLiterals;

namespace {

// The row conditions as the layout states them.
const std::map<int, QString> kCondicoes{
    {3, u" (RECDIS.CODRE LIKE '1112.02%')  AND RECDIS.TIPO = 'ED' "_s},
    {4, u" (RECDIS.CODRE LIKE '1911.38%')  AND RECDIS.TIPO = 'ED' "_s},
    {5, u" (RECDIS.CODRE LIKE '1931.11%')  AND RECDIS.TIPO = 'ED' "_s},
    {6, u" (RECDIS.CODRE LIKE '1913.11%')  AND RECDIS.TIPO = 'ED' "_s},
    {11, u"(RECDIS.CODRE LIKE '1112.08%')  AND RECDIS.TIPO = 'ED' "_s},
    {12, u" (RECDIS.CODRE LIKE '1911.39%')  AND RECDIS.TIPO = 'ED' "_s},
    {13, u" (RECDIS.CODRE LIKE '1931.12%')  AND RECDIS.TIPO = 'ED' "_s},
    {14, u" (RECDIS.CODRE LIKE '1913.12%')  AND RECDIS.TIPO = 'ED' "_s},
    {21, u" (RECDIS.CODRE LIKE '1113.05%')  AND RECDIS.TIPO = 'ED' "_s},
    {22, u" (RECDIS.CODRE LIKE '1911.40%')  AND RECDIS.TIPO = 'ED' "_s},
    {23, u" (RECDIS.CODRE LIKE '1931.13%')  AND RECDIS.TIPO = 'ED' "_s},
    {24, u" (RECDIS.CODRE LIKE '1913.13%')  AND RECDIS.TIPO = 'ED' "_s},
    {31, u" (RECDIS.CODRE LIKE '1112.04.31%' OR RECDIS.CODRE LIKE '1112.04.34%')  AND RECDIS.TIPO = 'ED' "_s},
    {32, u" (RECDIS.CODRE LIKE '1911.02.03%')  AND RECDIS.TIPO = 'ED' "_s},
    {33, u" (RECDIS.CODRE LIKE '1931.01.03%')  AND RECDIS.TIPO = 'ED' "_s},
    {34, u" (RECDIS.CODRE LIKE '1913.02.03%')  AND RECDIS.TIPO = 'ED' "_s},
    {41, u" (RECDIS.CODRE LIKE '1112.01%')  AND RECDIS.TIPO = 'ED' "_s},
    {42, u" (RECDIS.CODRE LIKE '1911.08%')  AND RECDIS.TIPO = 'ED' "_s},
    {43, u" (RECDIS.CODRE LIKE '1931.04%')  AND RECDIS.TIPO = 'ED'"_s},
    {44, u" (RECDIS.CODRE LIKE '1913.08%')  AND RECDIS.TIPO = 'ED' "_s},
    {52, u" (RECDIS.CODRE LIKE '1721.01.02%' AND RECDIS.CODRE NOT LIKE '1721.01.02.02%')  AND RECDIS.TIPO = 'ED' "_s},
    {53, u" (RECDIS.CODRE LIKE '1721.01.02.02%')  AND RECDIS.TIPO = 'ED' "_s},
    {54, u" (RECDIS.CODRE LIKE '1722.01.01%')  AND RECDIS.TIPO = 'ED' "_s},
    {55, u" (RECDIS.CODRE LIKE '1721.36.00%')  AND RECDIS.TIPO = 'ED' "_s},
    {56, u" (RECDIS.CODRE LIKE '1722.01.04%')  AND RECDIS.TIPO = 'ED' "_s},
    {57, u" (RECDIS.CODRE LIKE '1721.01.05%')  AND RECDIS.TIPO = 'ED' "_s},
    {58, u" (RECDIS.CODRE LIKE '1722.01.02%')  AND RECDIS.TIPO = 'ED' "_s},
    {59, u" (RECDIS.CODRE LIKE '1721.01.32%' or RECDIS.CODRE LIKE '1722.22.20%')  AND RECDIS.TIPO = 'ED' "_s},
    {65, u" (RECDIS.CODRE LIKE '1325%')  AND (RECDIS.TIPO IN('ED','EF','EI','QE')) AND (VINCODIGO.TIPO = 'R') "_s},
    {67, u" (RECDIS.CODRE LIKE '1721.35.01%') AND (RECDIS.TIPO IN('ED','EF','EI','QE')) AND (VINCODIGO.TIPO = 'U') "_s},
    {68,
     u" (RECDIS.CODRE NOT LIKE '1721.35.01%') AND (RECDIS.CODRE LIKE '1721.35%') AND (RECDIS.TIPO IN('ED','EF','EI','QE')) AND (VINCODIGO.TIPO = 'U') "_s},
    {69,
     u" (RECDIS.CODRE LIKE '1325%')           AND (RECDIS.TIPO IN('ED','EF','EI','QE')) AND (VINCODIGO.TIPO = 'U') "_s},
    {71,
     u" (RECDIS.CODRE LIKE '176%' OR RECDIS.CODRE LIKE '247%') AND (RECDIS.TIPO IN('ED','EF','EI')) AND (VINCODIGO.TIPO = 'O') "_s},
    {72, u" (RECDIS.CODRE LIKE '1325%') AND (RECDIS.TIPO IN('ED','EF','EI','QE')) AND (VINCODIGO.TIPO = 'O') "_s},
    {73,
     u" (RECDIS.CODRE LIKE '2114.01.00%' OR RECDIS.CODRE LIKE '2123.01.00%')  AND (RECDIS.TIPO = 'ED' OR RECDIS.TIPO = 'EF' OR RECDIS.TIPO = 'EI' OR RECDIS.TIPO = 'QE') "_s},
    {81, u"9721.01.02%"_s},
    {82, u"9722.01.01%"_s},
    {83, u"9721.36.00%"_s},
    {84, u"9722.01.04%"_s},
    {85, u"9721.01.05%"_s},
    {86, u"9722.01.02%"_s},
    {88, u" (RECDIS.CODRE LIKE '1724.01%')  AND RECDIS.TIPO = 'FU' "_s},
    {89, u" (RECDIS.CODRE LIKE '1724.02%')  AND RECDIS.TIPO = 'FU' "_s},
    {90, u" (RECDIS.CODRE LIKE '1325%')  AND RECDIS.TIPO = 'FU' "_s},
    {101, u" (DESDIS.CFPRO LIKE '12.365%') AND (DESDIS.TIPO LIKE 'FM') "_s},
    {102, u" ((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.366%')) AND (DESDIS.TIPO LIKE 'FM') "_s},
    {104, u" (DESDIS.CFPRO LIKE '12.365%') AND (DESDIS.TIPO LIKE 'FO') "_s},
    {105, u" (DESDIS.CFPRO LIKE '12.361%') AND (DESDIS.TIPO LIKE 'FO') "_s},
    {121, u" (DESDIS.CFPRO LIKE '12.365%') AND (DESDIS.TIPO LIKE 'FM' OR DESDIS.TIPO LIKE 'FO') "_s},
    {122,
     u" (DESDIS.CFPRO LIKE '12.365%') AND (DESDIS.TIPO LIKE 'EI' OR DESDIS.TIPO LIKE 'ED') AND (VINCODIGO.TIPO = 'R' OR VINCODIGO.TIPO IS NULL) "_s},
    {124, u" (DESDIS.CFPRO LIKE '12.361%') AND (DESDIS.TIPO LIKE 'FM' OR DESDIS.TIPO LIKE 'FO') "_s},
    {125,
     u" (DESDIS.CFPRO LIKE '12.361%') AND (DESDIS.TIPO LIKE 'EF' OR DESDIS.TIPO LIKE 'ED') AND (VINCODIGO.TIPO = 'R' OR VINCODIGO.TIPO IS NULL) AND ((DESPES.VINGRUPO||DESPES.VINCODIGO) NOT IN (SELECT (RECDIS.VINGRUPO||VINCODIGO) FROM RECDIS WHERE (CODRE LIKE '1325.01.05%') ))"_s},
    {126, u" (DESDIS.CFPRO LIKE '12.362%') AND (DESDIS.TIPO LIKE 'NV') "_s},
    {127, u" (DESDIS.CFPRO LIKE '12.364%') AND (DESDIS.TIPO LIKE 'NV') "_s},
    {128, u" (DESDIS.CFPRO LIKE '12.363%') AND (DESDIS.TIPO LIKE 'NV') "_s},
    {129,
     u" (DESDIS.CFPRO NOT LIKE '12.361%' AND   DESDIS.CFPRO NOT LIKE '12.362%' AND   DESDIS.CFPRO NOT LIKE '12.363%' AND   DESDIS.CFPRO NOT LIKE '12.364%') AND   DESDIS.CFPRO NOT LIKE '12.365%' AND  (DESDIS.CFPRO LIKE '12%') AND  (DESDIS.TIPO LIKE 'EI' OR DESDIS.TIPO LIKE 'EF' OR DESDIS.TIPO LIKE 'ED') AND  (VINCODIGO.TIPO = 'R') "_s},
    {150,
     u"     (RECDIS.CODRE LIKE '1325.01.05%') AND  (RECDIS.TIPO IN ('EF','EI','ED','QE')) AND ((RECDIS.VINGRUPO||RECDIS.VINCODIGO) IN (SELECT(DESDIS.VINGRUPO||DESDIS.VINCODIGO)                                                                                     FROM DESDIS                                                                                     INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESDIS.VINGRUPO AND VINCODIGO.VINCODIGO = DESDIS.VINCODIGO                                                                                     WHERE VINCODIGO.TIPO = 'R'));"_s},
    {151,
     u" (DESDIS.TIPO IN ('EF','QE')) AND (DESDIS.FUNCAO = '12') AND (DESDIS.SUBFUNCAO = '361')  AND ((DESPES.VINGRUPO||DESPES.VINCODIGO) IN (SELECT (RECDIS.VINGRUPO||VINCODIGO) FROM RECDIS WHERE (CODRE LIKE '1721.35.01%') )) "_s},
    {152,
     u" NOT DESDIS.EXTRA = 'S' AND  (DESDIS.TIPO IN ('EF','EI','ED','NV')) AND  (DESDIS.FUNCAO = '12') AND     ((DESPES.VINGRUPO||DESPES.VINCODIGO) IN(SELECT (RECDIS.VINGRUPO||VINCODIGO) FROM RECDIS WHERE (CODRE LIKE '2114.01.00%' OR CODRE LIKE '2123.01.00%') )) "_s},
    {153,
     u" NOT DESDIS.EXTRA = 'S' AND  (DESDIS.TIPO IN ('EF','EI','ED')) AND  (DESDIS.FUNCAO = '12') AND  (VINCODIGO.TIPO <> 'R' AND NOT VINCODIGO.TIPO IS NULL) "_s},
};

// The columns gera reads for each row. The first four are money and obey the totals; RESTOS and
// PERCENTUAL are checked on their own.
const QStringList kColunas{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s,
                           u"ACUMULADO"_s,    u"RESTOS"_s,     u"PERCENTUAL"_s};
using Linhas = std::map<int, std::map<QString, double>>;

// One run of the annex: the bimester of 2012, the divisor of the unit (1 or 1000), and whether
// expenditure is counted by commitments (empenhado) or by liquidations.
struct Caso {
    int bimestre;
    int divisor;
    bool empenhado;
};

// Tests work on a copy of the demo installation and build the table with anexo10::GeraQuadro;
// confere then recomputes the rows with its own SQL on the same connection.
class Anexo10Demo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(copia.pasta.isEmpty());
        modulo.Conexao.abre();
        modulo.ConexaoAnt.abre();
    }

    // Generates the table for one case and returns it as amounts by row number (SEQ) and column.
    // It also checks what holds for a whole table: 113 records, a progress that ends exactly at
    // its maximum of 113, and the bimester and unit repeated on each record. nome91, when given,
    // receives the title of row 91, which changes with the sign of its amount.
    Linhas gera(const Caso& c, QString* nome91 = nullptr) {
        // Bimester 2 runs from 1 March (month 2 * 2 - 1) to 30 April; the end is reached from the
        // first day of month 4, a month on and a day back.
        const QDate ini(2012, 2 * c.bimestre - 1, 1);
        const QDate fim = QDate(2012, 2 * c.bimestre, 1).addMonths(1).addDays(-1);
        ClientDataSet cds;
        anexo::MedidorProgresso medidor;
        anexo10::GeraQuadro(cds, {ini, fim, c.divisor, c.empenhado, false, &modulo.Conexao}, medidor.progresso());
        EXPECT_EQ(medidor.maximo(), 113);
        EXPECT_EQ(medidor.valor(), 113);
        EXPECT_EQ(cds.RecordCount(), 113);
        Linhas r;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int seq = cds.FieldByName(u"SEQ"_s).AsInteger();
            for (const QString& k : kColunas) r[seq][k] = cds.FieldByName(k).AsFloat();
            if (seq == 91 && nome91) *nome91 = cds.FieldByName(u"NOME"_s).AsString();
            EXPECT_EQ(cds.FieldByName(u"BIM"_s).AsInteger(), c.bimestre);
            EXPECT_EQ(cds.FieldByName(u"UNIDADE"_s).AsInteger(), c.divisor);
        }
        return r;
    }

    // First column of the first record as a number. A SUM over no rows is null, and that counts as
    // 0, as does an empty result, so a row that nothing feeds is compared with 0.
    double um(const QString& sql) {
        const auto l = db::buscaTodas(modulo.Conexao, sql).linhas;
        return l.isEmpty() || l[0][0].isNull() ? 0.0 : l[0][0].toDouble();
    }

    // Builds the table of one case and checks every row against its own
    // query, the totals and the minimums; with `zeros`, also which rows are
    // empty.
    void confere(const Caso& c, const std::function<std::set<int>(const Caso&)>& zeros = {});

    // Members are built in this order and destroyed in reverse: the copy exists before modulo is
    // constructed and is still there when modulo goes.
    teste::CopiaDemo copia;
    ui::ScriptedResponder respostas;
    Tdm modulo;
};

// Numbers of the rows whose columns are exactly 0 throughout; one value other than 0, a negative
// one included, is enough to leave a row out.
std::set<int> linhasVazias(const Linhas& r) {
    std::set<int> zeros;
    for (const auto& [seq, linha] : r) {
        bool algum = false;
        for (const auto& [k, v] : linha) algum = algum || v != 0;
        if (!algum) zeros.insert(seq);
    }
    return zeros;
}

// The day.month.year form goes into the SQL as a quoted date, for example '30.04.2012', which
// Firebird reads with the day first.
QString texto(const QDate& d) { return d.toString(u"dd.MM.yyyy"_s); }

// Money of the database in the report unit, as the row shows it.
double unidade(double reais, int divisor) { return std::round(reais / divisor * 100.0) / 100.0; }

// The rows the demo year leaves empty in every column up to `bimestre`:
// those always 0 by the layout (deductions 7 to 45, lines 8, 16, 17, 20, 21,
// 34 and 36 and the copies of zero rows), and row 142 before June, when the
// first payable carried in is cancelled.
std::set<int> vaziasNaDemo(int bimestre) {
    std::set<int> zeros{7, 15, 25, 35, 45, 74, 110, 111, 112, 115, 116, 138, 139, 140, 141};
    if (bimestre < 3) zeros.insert(142);
    return zeros;
}

TEST(Anexo10Linhas, TheTableHas113RowsAnd122InSigapMode) {
    int todas = 0, sigap = 0;
    int anterior = 0;
    for (const anexo10::LinhaAnexo10& l : anexo10::linhasAnexo10()) {
        ++todas;
        if (l.soSigap) ++sigap;
        // Starts from 0 and must rise strictly, so a repeated number or one out of order fails as
        // well.
        EXPECT_GT(l.seq, anterior);
        anterior = l.seq;
    }
    EXPECT_EQ(todas - sigap, 113);
    EXPECT_EQ(todas, 122);
}

// Works from the bottom up: first the rows with a condition against the database, then the totals
// against the rows they add, then the percentages against those totals. A wrong low row can
// therefore show again in the totals above it, and the first message is the one to follow.
void Anexo10Demo::confere(const Caso& c, const std::function<std::set<int>(const Caso&)>& zeros) {
    SCOPED_TRACE(QString(u"bimester %1, unit %2, commitments %3"_s)
                     .arg(c.bimestre)
                     .arg(c.divisor)
                     .arg(c.empenhado)
                     .toStdString());
    QString nome91;
    Linhas r = gera(c, &nome91);
    // The sets must be equal, so an unexpected amount fails as much as an unexpected empty row.
    // This comes before the reads with r[n][k], which would add a row to r for a missing number.
    if (zeros) EXPECT_EQ(linhasVazias(r), zeros(c));
    const QDate ini(2012, 2 * c.bimestre - 1, 1);
    const QDate fim = QDate(2012, 2 * c.bimestre, 1).addMonths(1).addDays(-1);
    const QString i = texto(ini), f = texto(fim);
    // In thousands a half centavo may round either way: the row divides
    // the binary sum, the check divides the decimal one.
    const double tol = c.divisor == 1 ? 0.005 : 0.0101;

    // Rows with a condition, by the layout's own queries.
    for (const auto& [seq, condicao] : kCondicoes) {
        SCOPED_TRACE(seq);
        // The condition of row 150 ends in a semicolon, which belongs to the end of a statement
        // and not to a filter, so it is dropped.
        QString filtro = condicao;
        if (filtro.endsWith(u';')) filtro.chop(1);
        // at() throws when the table lacks the row, so a missing row cannot pass for an empty one.
        const auto& linha = r.at(seq);
        // For rows 81 to 86 the condition is just a code mask, handed to the procedure
        // DEDUCOES_FUNDEB. The sign is dropped on the expected side because the rows show
        // deductions as positive amounts, which row 91 then subtracts.
        if (seq >= 81 && seq <= 86) {
            const auto d = db::buscaTodas(modulo.Conexao,
                                          u"SELECT PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO FROM "
                                          "DEDUCOES_FUNDEB('"_s +
                                              i + u"','"_s + f + u"','"_s + filtro + u"')"_s)
                               .linhas[0];
            EXPECT_NEAR(linha.at(u"ACUMULADO"_s), unidade(std::abs(d[3].toDouble()), c.divisor), tol);
            EXPECT_NEAR(linha.at(u"PREV_ATUAL"_s), unidade(std::abs(d[1].toDouble()), c.divisor), tol);
            EXPECT_NEAR(linha.at(u"PERIODO"_s), unidade(std::abs(d[2].toDouble()), c.divisor), tol);
            continue;
        }
        const bool receita = seq < 100 || seq == 150;
        if (receita) {
            // The link table is joined just for the rows whose condition tests VINCODIGO.TIPO. The
            // inner join drops sheets whose link has no record, so joining it for the other rows
            // could lose revenue they count. Row 150 tests the link type inside its own subquery
            // and needs no join here.
            const QString juncao = (seq == 65 || (seq >= 67 && seq <= 72 && seq != 70))
                                       ? u"  INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA "
                                         "  INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = RECDIS.VINGRUPO AND "
                                         "VINCODIGO.VINCODIGO = RECDIS.VINCODIGO "_s
                                       : u"              INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA "_s;
            // Without GROUP BY the sums give one record even when no sheet matches; its nulls
            // become 0, so linhas[0] is there to read.
            const auto d =
                db::buscaTodas(modulo.Conexao,
                               u"SELECT SUM(ORCADA_INICIAL) AS PREV_INICIAL , SUM(ORCADA_ATUAL) AS PREV_ATUAL, "
                               "SUM(MES) AS PERIODO, SUM(ATUAL) AS ACUMULADA FROM RECEITA_NIVEL('"_s +
                                   i + u"','"_s + f + u"') A "_s + juncao + u"              WHERE "_s + filtro)
                    .linhas[0];
            EXPECT_NEAR(linha.at(u"PREV_INICIAL"_s), unidade(d[0].toDouble(), c.divisor), tol);
            EXPECT_NEAR(linha.at(u"PREV_ATUAL"_s), unidade(d[1].toDouble(), c.divisor), tol);
            EXPECT_NEAR(linha.at(u"PERIODO"_s), unidade(d[2].toDouble(), c.divisor), tol);
            EXPECT_NEAR(linha.at(u"ACUMULADO"_s), unidade(d[3].toDouble(), c.divisor), tol);
            continue;
        }
        // DESPESA_NIVEL is aliased A in the next query, so the condition's DESPES prefixes are
        // moved to it. filtro itself stays as it was for the queries further down, which read
        // DESPES.
        QString filtroA = filtro;
        filtroA.replace(u"DESPES."_s, u"A."_s);
        const auto d = db::buscaTodas(modulo.Conexao,
                                      u"SELECT SUM(A.DOTAC) AS PREV_INICIAL, SUM((A.DOTAC)+(A.ALTDO)) AS "
                                      "PREV_ATUAL from DESPESA_NIVEL('"_s +
                                          i + u"','"_s + f +
                                          u"') A INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHA INNER JOIN VINCODIGO "
                                          "ON VINCODIGO.VINGRUPO=A.VINGRUPO AND "
                                          "VINCODIGO.VINCODIGO=A.VINCODIGO WHERE "_s +
                                          filtroA)
                           .linhas[0];
        EXPECT_NEAR(linha.at(u"PREV_INICIAL"_s), unidade(d[0].toDouble(), c.divisor), tol);
        EXPECT_NEAR(linha.at(u"PREV_ATUAL"_s), unidade(d[1].toDouble(), c.divisor), tol);
        const QString juncoes =
            u" INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA INNER JOIN VINCODIGO ON "
            "VINCODIGO.VINGRUPO=DESPES.VINGRUPO AND VINCODIGO.VINCODIGO=DESPES.VINCODIGO "_s;
        // The middle of a statement: it closes the CAST opened by the two checks below and ends at
        // the date field, to which they add a range and the row's condition. By commitments the
        // date is that of the commitment, otherwise that of the liquidation, so an amount
        // committed in March and liquidated in May counts from bimester 2 in one mode and from
        // bimester 3 in the other.
        const QString fonte =
            c.empenhado ? u"SUM(DESPES.VADEM) AS DOUBLE PRECISION) FROM DESPES"_s + juncoes + u"WHERE DESPES.DATAE "_s
                        : u"SUM(VIEWLIQ.VADEM) AS DOUBLE PRECISION) FROM VIEWLIQ INNER JOIN DESPES ON "
                          "DESPES.PKEMP=VIEWLIQ.PKEMP"_s +
                              juncoes + u"WHERE VIEWLIQ.DATAE "_s;
        EXPECT_NEAR(
            linha.at(u"PERIODO"_s),
            unidade(um(u"SELECT CAST("_s + fonte + u"BETWEEN '"_s + i + u"' AND '"_s + f + u"' AND "_s + filtro),
                    c.divisor),
            tol);
        // No lower bound, unlike the BETWEEN of the period: what is dated before the bimester
        // counts too.
        EXPECT_NEAR(linha.at(u"ACUMULADO"_s),
                    unidade(um(u"SELECT CAST("_s + fonte + u"<='"_s + f + u"' AND "_s + filtro), c.divisor), tol);
        // Unprocessed balances appear in the last bimester alone, as of 31 December of the year
        // kept in CADCLI.MEXER. Commitments of type RD stay out, and so do those that point to one
        // through PKEMPA. COALESCE gives 0 when there is no such pointer, because null NOT IN a
        // list is unknown and would drop the commitment.
        const double restos =
            c.bimestre == 6
                ? um(u"SELECT CAST(COALESCE(SUM(A.NPROCESSADO), 0) AS DOUBLE PRECISION) AS \"RP_NAO_PROCESSADO\" "
                     " FROM CALCULA_APAGAR('31.12.' ||(SELECT MEXER FROM CADCLI)) A    INNER JOIN DESPES ON "
                     "DESPES.PKEMP = A.PKEMP    INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA    INNER JOIN "
                     "VINCODIGO ON VINCODIGO.VINGRUPO=DESPES.VINGRUPO AND VINCODIGO.VINCODIGO=DESPES.VINCODIGO "
                     "WHERE      (NOT DESPES.TPEM = 'RD')  AND (COALESCE(DESPES.PKEMPA, 0) NOT IN (SELECT "
                     "M.PKEMP FROM DESPES M WHERE M.TPEM = 'RD'))  AND (DESPES.DATAE <='"_s +
                     f + u"')  AND "_s + filtro)
                : 0.0;
        EXPECT_NEAR(linha.at(u"RESTOS"_s), unidade(restos, c.divisor), tol);
    }

    // Totals: each the sum of its terms in every money column, within a
    // centavo per term (the terms are summed unrounded).
    auto soma = [&](int alvo, std::initializer_list<int> mais, std::initializer_list<int> menos = {}) {
        SCOPED_TRACE(alvo);
        for (const QString& k : {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s}) {
            // Row 144 has a further term in this column and is checked after the list of totals.
            if (alvo == 144 && k == u"ACUMULADO"_s) continue;
            double s = 0;
            for (int n : mais) s += r[n][k];
            for (int n : menos) s -= r[n][k];
            EXPECT_NEAR(r[alvo][k], s, 0.01 * (mais.size() + menos.size()) + 1e-9) << k.toStdString();
        }
    };
    // Several targets are terms of later ones: rows 1 and 50 give 60, the base of rows 118 and
    // 145; 130 goes into 155, and 143 is taken off in 144.
    soma(1, {2, 10, 20, 30, 40});
    soma(50, {51, 54, 55, 56, 57, 58, 59});
    soma(60, {1, 50});
    // The six deductions are taken from row 88 alone, so the amounts of rows 89 and 90 do not
    // enter. A net of 0 or less changes the row's title, which is checked further down.
    soma(91, {88}, {81, 82, 83, 84, 85, 86});
    soma(106, {100, 103});
    soma(130, {121, 122, 124, 125, 126, 127, 128, 129});
    soma(143, {135, 136, 137, 138, 139, 140, 142});
    soma(155, {130, 154});
    soma(169, {165, 166, 168}, {167});
    soma(144, {120, 123}, {143});
    // By liquidations the accumulated amount leaves out what is committed but not liquidated, so
    // row 144 adds its RESTOS. By commitments that part is already in: 300 committed with 60
    // liquidated counts as 60 + 240 in one mode and as 300 in the other, and adding RESTOS to the
    // latter would count 240 twice.
    const double restos144 = c.empenhado ? 0.0 : r[144][u"RESTOS"_s];
    EXPECT_NEAR(r[144][u"ACUMULADO"_s],
                r[120][u"ACUMULADO"_s] + r[123][u"ACUMULADO"_s] - r[143][u"ACUMULADO"_s] + restos144, 0.04);
    // Row 118 is the minimum of 25 % in money: 40,000 in row 60 gives 10,000.
    for (const QString& k : {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s})
        EXPECT_NEAR(r[118][k], r[60][k] * 0.25, 0.01) << k.toStdString();

    // The minimums, which the unit does not change.
    const double p145 = (r[144][u"ACUMULADO"_s]) / r[60][u"ACUMULADO"_s] * 100.0;
    // The accumulated column of rows 145 and 113 holds a percentage and not money, so the divisor
    // must not be applied to it. The expected quotient is taken from rounded rows, hence the wider
    // 0.02.
    EXPECT_NEAR(r[145][u"ACUMULADO"_s], p145, 0.02);
    EXPECT_EQ(r[145][u"PERCENTUAL"_s], r[145][u"ACUMULADO"_s]);
    // Row 112 is taken off row 100 before the division by row 87: 650 less 50, over 1,000, gives
    // 60.
    const double p113 = (r[100][u"ACUMULADO"_s] - r[112][u"ACUMULADO"_s]) / r[87][u"ACUMULADO"_s] * 100.0;
    EXPECT_NEAR(r[113][u"ACUMULADO"_s], p113, 0.02);
    // Keeps the two checks from agreeing on nothing: an empty numerator would give 0, and a bare
    // fraction such as 0.25 in place of 25 also fails here.
    EXPECT_GT(r[145][u"ACUMULADO"_s], 1.0);
    EXPECT_GT(r[113][u"ACUMULADO"_s], 1.0);

    // These are 0 by the layout and not for lack of data, so they must stay 0 with the added
    // records too.
    for (int seq : {7, 15, 25, 35, 45, 111})
        for (const QString& k : kColunas) EXPECT_EQ(r[seq][k], 0.0) << seq << ' ' << k.toStdString();
    // Covers the whole table, so the totals are included and not just the rows with a condition.
    if (c.bimestre < 6)
        for (const auto& [seq, linha] : r) EXPECT_EQ(linha.at(u"RESTOS"_s), 0.0) << seq;

    // One of the two words must be there and the other absent. Neither contains the other, since
    // DECRÉSCIMO has an E where ACRÉSCIMO has its A. A net of exactly 0 counts as DECRÉSCIMO.
    EXPECT_EQ(nome91.contains(u"ACRÉSCIMO"_s), r[91][u"ACUMULADO"_s] > 0) << nome91.toStdString();
    EXPECT_EQ(nome91.contains(u"DECRÉSCIMO"_s), r[91][u"ACUMULADO"_s] <= 0) << nome91.toStdString();

    // The FUNDEB cash and the payables, by the layout's queries.
    EXPECT_NEAR(r[165][u"ACUMULADO"_s],
                unidade(um(u"SELECT SUM(SALDOINICIAL) AS SALDO FROM DESCON  WHERE TIPO IN ('FA','FU')"_s), c.divisor),
                tol);
    // Payments have no lower date and run to the end of the bimester. Row 165 is an opening
    // balance, so the two combine with rows 166 and 168 into the balance of row 169.
    EXPECT_NEAR(r[167][u"ACUMULADO"_s],
                unidade(um(u"SELECT SUM(ORDCAI.DEBIT) AS PAGAMENTO FROM ORDCAI INNER JOIN DESCON ON "
                           "DESCON.CONTA=ORDCAI.CONTA WHERE (DESCON.TIPO='FA' OR DESCON.TIPO='FU') AND "
                           "ORDCAI.DTLAN <='"_s +
                           f + u"'"_s),
                        c.divisor),
                tol);
    // Cancellations are negative commitments and the row keeps their sign; no absolute value is
    // taken, so row 143 adds an amount of 0 or less.
    EXPECT_NEAR(r[142][u"ACUMULADO"_s],
                unidade(um(u"SELECT SUM(A.VADEM) AS CANCELADO FROM DESPES A INNER JOIN DESDIS ON "
                           "DESDIS.FICHA=A.FICHA WHERE DESDIS.BALCO LIKE '3211%' AND A.TIPO IN ('EI', 'EF', "
                           "'FM', 'FO', 'ED') AND A.DATAE<= '"_s +
                           f + u"' AND A.VADEM < 0"_s),
                        c.divisor),
                tol);
}

TEST_F(Anexo10Demo, RowsEqualTheirConditionsTotalsAndMinimums) {
    // Another annex's previous-year run leaves the shared queries on the old
    // year: nothing here may read through them.
    modulo.sqlClasse.setConexao(modulo.ConexaoAnt);
    // GeraQuadro gets modulo.Conexao as an argument; if it read through either of these queries
    // instead, the figures would come from the previous year and the comparisons would fail.
    modulo.qrClasse.setConexao(modulo.ConexaoAnt);

    for (const Caso& c :
         {Caso{2, 1, false}, Caso{6, 1, false}, Caso{6, 1000, false}, Caso{2, 1000, false}, Caso{6, 1, true}}) {
        // The rows the demo year leaves empty.
        confere(c, [](const Caso& k) { return vaziasNaDemo(k.bimestre); });
    }
}

// 39,414 received of 40,000 is 98.535 %, which the quotient of the
// thousands (39.414 / 40) rounds up: the total over the IPTU sheet prints
// 98.53 as the sheet's own row does, in reais and in thousands.
TEST(Anexo10Percentual, ATotalPrintsThePercentageOfTheAmountsInReais) {
    // One sheet, 40,000 forecast and 39,414 received on 15 March, inside the bimester asked for
    // below, so the totals above it are made of these two amounts alone.
    teste::BaseAnexos base(
        u"INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TIPO, TOTOR) "
        "VALUES (1, '1112.02.00.00', 1, 'N', 'ED', 40000);\n"
        "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 39414, '15.03.2012');\n"_s);
    for (const int divisor : {1, 1000}) {
        SCOPED_TRACE(divisor);
        ClientDataSet cds;
        anexo10::GeraQuadro(cds, {QDate(2012, 3, 1), QDate(2012, 4, 30), divisor, false, false,
                                  &base.modulo->Conexao});
        // The path of that sheet upwards: row 3 into 2, 1 and 60, then row 118 as a quarter of 60.
        // There 9,853.50 over 10,000 is again 98.535 %.
        for (const int seq : {3, 2, 1, 60, 118})
            EXPECT_EQ(teste::valor(cds, u"SEQ"_s, {seq}, u"PERCENTUAL"_s).toDouble(), 98.53) << seq;
        // Compared exactly: in thousands the amount stays 39.414 and is not cut to 39.41.
        EXPECT_EQ(teste::valor(cds, u"SEQ"_s, {1}, u"ACUMULADO"_s).toDouble(), 39414.0 / divisor);
    }
}

// Sheets, records and movements the demo municipality lacks, each aimed at
// one test of a row's condition (a link type, a pair of another table, a
// record type, a function), with near misses beside them.
TEST_F(Anexo10Demo, ConditionsOnLinksPairsAndTypesMatchTheLayoutQueries) {
    auto sql = [&](const QString& s, const QVariantList& p = {}) { db::executaSql(modulo.Conexao, s, p); };
    // A link that exists but has a null type, for the IS NULL branch of rows 122 and 125. Without
    // this record the inner join would drop budget record 90108 before the condition is tested.
    sql(u"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('008', '001', 'SEM TIPO', NULL)"_s);

    struct Folha {
        int ficha;
        const char *codre, *tipo, *vg, *vc;
    };
    // A near miss needs no assertion of its own: if the table counted it, its row would no longer
    // match the query in confere.
    const Folha folhas[] = {
        {90001, "1911.39.00.00", "ED", "001", "000"},  // ITBI fines
        {90002, "1721.01.02.02", "ED", "001", "000"},  // FPM, item d
        {90003, "1721.01.32.00", "ED", "001", "000"},  // IOF-gold
        {90004, "1722.22.20.00", "EF", "001", "000"},  // IOF mask, another type: out
        {90005, "1325.01.05.00", "EF", "001", "001"},  // financial income on a tax link (rows 4 and 40)
        {90006, "1325.01.03.00", "EF", "002", "002"},  // on a 'U' link
        {90007, "1721.35.01.00", "EF", "002", "002"},  // education salary
        {90008, "1721.35.99.00", "EI", "002", "002"},  // other FNDE
        {90009, "1761.01.00.00", "ED", "004", "001"},  // agreements, 'O' link
        {90010, "2471.01.00.00", "EI", "004", "001"},
        {90011, "1325.01.04.00", "EI", "004", "001"},  // income of agreements
        {90012, "2114.01.00.00", "QE", "005", "001"},  // credit operation
        {90013, "1325.02.00.00", "FU", "002", "001"},  // FUNDEB income
        {90014, "1325.01.09.00", "ED", "009", "009"},  // a link without a record: out of the linked rows
        {90015, "1112.02.00.00", "EI", "001", "000"},  // IPTU of another type: out
    };
    // The forecast differs per sheet, 1001 for 90001 and 1015 for 90015, so an amount taken from
    // the wrong sheet shows in the sum.
    for (const Folha& f : folhas) {
        sql(u"INSERT INTO RECDIS (FICHA, CODRE, TIPO, EMPRESA, EXTRA, TOTOR, VINGRUPO, VINCODIGO) "
            "VALUES (?, ?, ?, 1, 'N', ?, ?, ?)"_s,
            {f.ficha, QString::fromUtf8(f.codre), QString::fromUtf8(f.tipo), 1000.0 + f.ficha % 100,
             QString::fromUtf8(f.vg), QString::fromUtf8(f.vc)});
        // The dates are set around the cases: January is accumulated only, April falls in bimester
        // 2 and December in bimester 6. For one sheet, bimester 2 sees 33.10 in the period and
        // 133.35 accumulated, bimester 6 sees 7.05 and 140.40.
        sql(u"INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (?, ?, ?)"_s, {f.ficha, 100.25, QDate(2012, 1, 20)});
        sql(u"INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (?, ?, ?)"_s, {f.ficha, 33.10, QDate(2012, 4, 5)});
        sql(u"INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (?, ?, ?)"_s, {f.ficha, 7.05, QDate(2012, 12, 5)});
    }

    // A budget record. Its type and link are also written to its commitments, because the
    // conditions read the type from DESDIS and some of them the link from DESPES.
    struct Registro {
        int ficha;
        const char *funcao, *subfuncao, *tipo, *vg, *vc, *extra;
    };
    // 90114 and 90115 repeat the type and link of 90113 and differ in the extra mark or in the
    // function, which is what must keep them out.
    const Registro registros[] = {
        {90101, "12", "365", "FM", "002", "001", "N"},  // FUNDEB, infant education (13.1, 23.1)
        {90102, "12", "365", "FO", "002", "001", "N"},  // FUNDEB, other (14.1, 23.1)
        {90103, "12", "361", "FO", "002", "001", "N"},  // 14.2, 24.1
        {90104, "12", "362", "NV", "001", "000", "N"},  // secondary
        {90105, "12", "364", "NV", "001", "000", "N"},  // higher
        {90106, "12", "363", "NV", "001", "000", "N"},  // professional
        {90107, "12", "122", "EI", "001", "001", "N"},  // other MDE
        {90108, "12", "365", "EI", "008", "001", "N"},  // a link without type (23.2)
        {90109, "12", "361", "EF", "001", "001", "N"},  // pair of the 1325.01.05 sheet: out of 24.2
        {90110, "12", "361", "EF", "001", "000", "N"},  // 24.2
        {90111, "12", "361", "EF", "002", "002", "N"},  // education salary (41)
        {90112, "12", "361", "NV", "005", "001", "N"},  // credit operation (42)
        {90113, "12", "365", "EI", "004", "001", "N"},  // other revenue (43)
        {90114, "12", "365", "EI", "004", "001", "S"},  // the same on a payables record: out of 43
        {90115, "10", "301", "EI", "004", "001", "N"},  // another function: out
    };
    int pkemp = 900000;
    for (const Registro& r : registros) {
        // Gives 12.365.0001.2001 for the first record, so masks such as 12.365% match, while rows
        // 151 to 153 test the separate function fields.
        const QString cfpro = QString::fromUtf8(r.funcao) + u'.' + QString::fromUtf8(r.subfuncao) + u".0001.2001"_s;
        // The account is 3211, as on payables records, but row 142 sums negative commitments alone
        // and those added here are positive, so it does not change.
        sql(u"INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CFPRO, CATEC, TIPO, BALCO, EXTRA, DOTAC, "
            "VINGRUPO, VINCODIGO) VALUES (?, 1, ?, ?, ?, '3.3.90.39.00', ?, '3211', ?, ?, ?, ?)"_s,
            {r.ficha, QString::fromUtf8(r.funcao), QString::fromUtf8(r.subfuncao), cfpro, QString::fromUtf8(r.tipo),
             QString::fromUtf8(r.extra), 5000.0 + r.ficha % 100, QString::fromUtf8(r.vg), QString::fromUtf8(r.vc)});
        // A commitment in March, half liquidated in April; one in December,
        // a fifth liquidated; an allocation reserve in December.
        const QDate datas[] = {QDate(2012, 3, 10), QDate(2012, 12, 10), QDate(2012, 12, 12)};
        const double valores[] = {800.40, 300.00, 50.00};
        const double liquidado[] = {400.20, 60.00, 0.0};
        for (int k = 0; k < 3; ++k) {
            ++pkemp;
            // The third commitment has type RD: it counts in the committed amounts, but the query
            // for RESTOS leaves it out.
            sql(u"INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, TIPO, VINGRUPO, VINCODIGO) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {pkemp, r.ficha, datas[k], valores[k], k == 2 ? u"RD"_s : u"OR"_s, QString::fromUtf8(r.tipo),
                 QString::fromUtf8(r.vg), QString::fromUtf8(r.vc)});
            // Liquidations fall on 9 April (30 days after 10 March) and on 15 December, inside the
            // bimesters tested; the reserve, with 0, gets no record.
            if (liquidado[k] > 0)
                sql(u"INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (?, ?, ?)"_s,
                    {pkemp, liquidado[k], datas[k].addDays(k == 0 ? 30 : 5)});
        }
    }

    for (const Caso& c : {Caso{2, 1, false}, Caso{6, 1, false}, Caso{6, 1000, true}}) {
        confere(c, [](const Caso& c) {
            std::set<int> esperados = vaziasNaDemo(c.bimestre);
            for (int filled : {12,  53,  59,  65,  67,  68,  69,  70,  71,  72,  73,  90,  101, 104,
                               105, 121, 122, 125, 126, 127, 128, 129, 137, 150, 151, 152, 153})
                esperados.erase(filled);
            return esperados;
        });
    }
}

}  // namespace
