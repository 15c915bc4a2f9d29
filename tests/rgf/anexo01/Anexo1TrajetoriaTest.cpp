// The path back to the personnel-expense limit of RGF annex I: which
// quadrimester of the history opens the table (two back, one back or the
// current one, across the year's boundary), the columns that follow it and
// the arithmetic of the printed letters; the history's percentage without
// an RCL.
#include <gtest/gtest.h>

#include "platform/dataset/ClientDataSet.h"
#include "rgf/anexo01/TrajetoriaAnexo1RGF.h"
#include "tests/ImprimeQString.h"

using namespace Qt::StringLiterals;

namespace {

// One quadrimester of the history; excedeu is written as given, not worked out from perc, so a
// case must keep the two consistent with the limit of 54.
struct Linha {
    int ano, q;
    double perc;
    bool excedeu;
};

// Builds the history in memory with the annex's field names. TRCL and TDP are never filled, so the
// expected results rest on PERC and SIT alone.
void historico(ClientDataSet& cds, const QList<Linha>& linhas) {
    cds.SetFieldDefs({FieldDef(u"ANO"_s, FieldType::Integer), FieldDef(u"QUADRIMESTRE"_s, FieldType::Integer),
                      FieldDef(u"TRCL"_s, FieldType::Currency), FieldDef(u"TDP"_s, FieldType::Currency),
                      FieldDef(u"PERC"_s, FieldType::Float), FieldDef(u"SIT"_s, FieldType::Boolean)});
    cds.CreateDataSet();
    for (const Linha& l : linhas) {
        cds.Append();
        cds.FieldByName(u"ANO"_s).SetAsInteger(l.ano);
        cds.FieldByName(u"QUADRIMESTRE"_s).SetAsInteger(l.q);
        cds.FieldByName(u"PERC"_s).SetAsFloat(l.perc);
        cds.FieldByName(u"SIT"_s).SetAsBoolean(l.excedeu);
        cds.Post();
    }
    // Puts the rows in order of year and quadrimester, whatever order a case lists them in.
    cds.SetIndexFieldNames(u"ANO;QUADRIMESTRE"_s);
}

// One history and the result expected for the quadrimester ano/q. In b, f and i, nullopt demands
// an empty value, which is not the same as 0; a column with year 0 is not checked.
struct Caso {
    const char* nome;
    int ano, q;
    QList<Linha> linhas;
    bool mostra;
    std::optional<double> b, f, i;
    int colunas[3][2];  // year, quadrimester
};

}  // namespace

TEST(RgfAnexo1Trajetoria, ColunasPorOndeEstaOExcesso) {
    // The limit shared by all the cases. It also decides g: an f of 56 gives 2, while an f of 53
    // leaves g empty.
    const double a = 54;
    // The oldest excess among the printed quadrimester and the two before it opens the table. For
    // 2012/1 that reaches back to 2011/2, whose 58 becomes b. A printed quadrimester back under
    // the limit, such as 2013/1 with 53, still shows the table when the one before exceeded;
    // without a row of its own it shows none.
    const QList<Caso> casos = {
        {"excess two back, across the year",
         2012,
         1,
         {{2011, 1, 50, false}, {2011, 2, 58, true}, {2011, 3, 56, true}, {2012, 1, 55, true}},
         true,
         58,
         56,
         55,
         {{2011, 2}, {2011, 3}, {2012, 1}}},
        {"excess one back",
         2012,
         2,
         {{2011, 3, 50, false}, {2012, 1, 56, true}, {2012, 2, 55, true}},
         true,
         56,
         55,
         0,
         {{2012, 1}, {2012, 2}, {2012, 3}}},
        {"excess now, third quadrimester",
         2012,
         3,
         {{2012, 1, 40, false}, {2012, 2, 41, false}, {2012, 3, 57, true}},
         true,
         57,
         0,
         0,
         {{2012, 3}, {2013, 1}, {2013, 2}}},
        {"excess two back, the one between missing",
         2012,
         3,
         {{2012, 1, 60, true}, {2012, 3, 55, true}},
         true,
         60,
         55,
         55,
         {{2012, 1}, {2012, 3}, {2012, 3}}},
        {"excess one back, across the year",
         2013,
         1,
         {{2012, 2, 50, false}, {2012, 3, 59, true}, {2013, 1, 53, false}},
         true,
         59,
         53,
         0,
         {{2012, 3}, {2013, 1}, {2013, 2}}},
        {"no excess",
         2012,
         2,
         {{2011, 3, 50, false}, {2012, 1, 51, false}, {2012, 2, 52, false}},
         false,
         std::nullopt,
         std::nullopt,
         52,
         {{0, 0}, {0, 0}, {2012, 2}}},
        {"an excess but no row for the quadrimester printed",
         2012,
         2,
         {{2011, 3, 58, true}},
         false,
         58,
         std::nullopt,
         std::nullopt,
         {{2011, 3}, {2012, 1}, {2012, 2}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new dataset for each case, so no rows carry over from the one before.
        ClientDataSet cds;
        historico(cds, c.linhas);
        const TrajetoriaAnexo1 t = Nota(cds, c.ano, c.q, a);
        EXPECT_EQ(t.mostra, c.mostra);
        // Comparing the optionals themselves tells an empty value from a zero: a quadrimester
        // still to come is expected as 0, a missing figure as empty.
        EXPECT_EQ(t.b, c.b);
        EXPECT_EQ(t.f, c.f);
        EXPECT_EQ(t.i, c.i);
        for (int k = 0; k < 3; ++k) {
            if (c.colunas[k][0] == 0) continue;
            EXPECT_EQ(t.ano[k], c.colunas[k][0]) << "column " << k + 1;
            EXPECT_EQ(t.quadrimestre[k], c.colunas[k][1]) << "column " << k + 1;
        }
        // c = b - a, d = c / 3, e = b - d; an empty b counts as 0.
        const double b = c.b.value_or(0);
        // With b = 58: c = 4, d = 1.3333 and e = 56.6667. With no excess b counts as 0, so c =
        // -54, d = -18 and e = 18; these letters are filled even when the table is not shown.
        EXPECT_DOUBLE_EQ(t.c, b - a);
        EXPECT_DOUBLE_EQ(t.d, (b - a) / 3);
        EXPECT_DOUBLE_EQ(t.e, b - (b - a) / 3);
        // g = f - a only above the limit.
        if (c.f && *c.f > a)
            EXPECT_DOUBLE_EQ(*t.g, *c.f - a);
        else
            EXPECT_FALSE(t.g.has_value());
        EXPECT_DOUBLE_EQ(t.a, a);
    }
}

TEST(RgfAnexo1Trajetoria, RotulosEPercentualSemRcl) {
    ClientDataSet cds;
    // A single excess in the third quadrimester opens the table there, so the second column must
    // wrap to the first quadrimester of the next year.
    historico(cds, {{2012, 3, 57, true}});
    const TrajetoriaAnexo1 t = Nota(cds, 2012, 3, 54);
    // The label's index counts columns from 0, while the quadrimester it prints counts from 1.
    EXPECT_EQ(t.rotuloQuadrimestre(0), u"3º Quadrimestre"_s);
    EXPECT_EQ(t.rotuloQuadrimestre(1), u"1º Quadrimestre"_s);
    // 540 / 1000 x 100 = 54: the expense comes first and the RCL second.
    EXPECT_DOUBLE_EQ(PercentualHistorico(540, 1000), 54);
    EXPECT_DOUBLE_EQ(PercentualHistorico(540, 0), 0) << "no division by a missing RCL";
}
