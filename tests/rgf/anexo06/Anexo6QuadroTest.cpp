// The remaining-payables table of RGF annex VI on the small year-end
// database of BaseCaixaRGF.h: every column worked out by hand, the unit,
// the split by power, the pension row of a resource apart from its
// executive row, the net cash of annex V, and a year without commitments.
#include <gtest/gtest.h>

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"
#include "rgf/anexo06/UClasseRGF462RestosPagar.h"
#include "tests/ImprimeQString.h"
#include "tests/rgf/comum/BaseCaixaRGF.h"

using namespace Qt::StringLiterals;
using teste::caixa::BaseCaixa;

namespace {

// The order is a contract: the expected lists follow it by position, and the pension test reads
// INSC_PR as index 3 and DISPONIBILIDADE as index 12. A column put in the middle shifts them all.
const QStringList kColunas{u"APAGAR"_s,
                           u"PROCESSADO"_s,
                           u"NPROCESSADO"_s,
                           u"INSC_PR"_s,
                           u"INSC_NP"_s,
                           u"PAGO"_s,
                           u"SALDO_ANT_FINAL_PR"_s,
                           u"SALDO_ANT_FINAL_NP"_s,
                           u"SALDO_ANT_FINAL_TOTAL"_s,
                           u"SALDO_ANT_PR"_s,
                           u"SALDO_ANT_NP"_s,
                           u"SALDO_ANT_TOTAL"_s,
                           u"DISPONIBILIDADE"_s};

struct Esperado {
    const char* chave;
    // Must hold all 13 values, zeros included, since confere indexes it up to the size of
    // kColunas.
    QList<double> valores;  // in the order of kColunas
};

// Reads each row into its amounts in the order of kColunas, under the same kind of key as the
// annex V test: link group, link code, block and, when split, power.
QMap<QString, QList<double>> linhas(ClientDataSet& cds) {
    QMap<QString, QList<double>> m;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString k =
            QStringList{cds.FieldByName(u"VINGRUPO"_s).AsString(), cds.FieldByName(u"VINCODIGO"_s).AsString(),
                        cds.FieldByName(u"VINCULADO"_s).AsString(), cds.FieldByName(u"PODER"_s).AsString()}
                .join(u' ')
                .trimmed();
        QList<double> v;
        for (const QString& c : kColunas) v << cds.FieldByName(c).AsFloat();
        // These three have to be null on each row; a zero would fail, although AsFloat could not
        // tell the two apart.
        for (const char* vazio : {"PAGO_ANT_PR", "PAGO_ANT_NP", "ANULADO"})
            EXPECT_TRUE(cds.FieldByName(QString::fromLatin1(vazio)).IsNull()) << vazio;
        m.insert(k, v);
    }
    return m;
}

// Equal size plus a lookup of each expected key means the same set of rows, in whatever order the
// table has them.
void confere(ClientDataSet& cds, const QList<Esperado>& esperado) {
    const auto m = linhas(cds);
    EXPECT_EQ(m.size(), esperado.size()) << QStringList(m.keys()).join(u" | "_s).toStdString();
    for (const Esperado& e : esperado) {
        const QString k = QString::fromUtf8(e.chave);
        ASSERT_TRUE(m.contains(k)) << e.chave << " in " << QStringList(m.keys()).join(u" | "_s).toStdString();
        // A tolerance instead of equality, because amounts divided by 1000, such as 0.35 or 6.65,
        // have no exact binary form.
        for (int i = 0; i < kColunas.size(); ++i)
            EXPECT_NEAR(m[k][i], e.valores[i], 1e-9) << e.chave << " " << kColunas[i].toStdString();
    }
}

struct RgfAnexo6Quadro : ::testing::Test {
    BaseCaixa b;
    ClientDataSet cds{u"cdsAnexoVI"_s};
    // The defaults give the consolidated table in units, so a test names just what it varies.
    void gera(int unidade = 1, bool ms = false, const QString& excluida = {}) {
        TRGF462RestosPagar::GeraQuadro(cds, teste::caixa::entradaRestos(unidade, ms, excluida));
    }
};

}  // namespace

//                                  APAGAR PROC NPROC INSC_PR INSC_NP PAGO SAF_PR SAF_NP SAF_T SA_PR SA_NP SA_T DISP
TEST_F(RgfAnexo6Quadro, CadaColunaDeCadaVinculoConsolidado) {
    gera();
    // How the columns tie together in 001/000: APAGAR 800 is 400 processed plus 400 unprocessed,
    // each balance total is its PR plus its NP (350 + 0, 500 + 0), and the net cash is annex V's
    // 8300 - 1150 = 7150. 005/050 has no commitments and is listed for its obligation of 80 alone.
    confere(cds, {{"001 000 B", {800, 400, 400, 400, 400, 500, 350, 0, 350, 500, 0, 500, 7150}},
                  {"002 010 A", {200, 200, 0, 200, 0, 0, 0, 200, 200, 0, 200, 200, 2100}},
                  {"004 030 A", {700, 700, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, -700}},
                  {"005 050 A", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -80}},
                  {"006 001 C", {900, 400, 500, 400, 500, 0, 0, 0, 0, 0, 0, 0, 48540}}});
    // The unprocessed payables inscribed are those of CALCULA_APAGAR.
    double soma = 0;
    // 400 from 001/000 and 500 from 006/001, 900 in all. The query keeps to commitments of 2012
    // whose S.EXTRA is 'N', as a sum over all of CALCULA_APAGAR could take in more.
    for (cds.First(); !cds.Eof(); cds.Next()) soma += cds.FieldByName(u"INSC_NP"_s).AsFloat();
    EXPECT_DOUBLE_EQ(soma, db::valorUnico(b.modulo->Conexao,
                                          u"SELECT SUM(A.NPROCESSADO) FROM CALCULA_APAGAR('31.12.2012') A "
                                          u"INNER JOIN DESPES D ON D.PKEMP = A.PKEMP INNER JOIN DESDIS S ON "
                                          u"S.FICHA = D.FICHA WHERE S.EXTRA = 'N' AND D.DATAE >= '2012-01-01'"_s)
                               .toDouble());
}

TEST_F(RgfAnexo6Quadro, DisponibilidadeEAnexoVEmMilharesPorEntidadeEPorPoder) {
    // Thousands: every amount but the year's three totals; the net cash is
    // annex V's LIQUIDO of the same choice.
    gera(1000, false, u"2"_s);
    // In 001/000 without the chamber, APAGAR stays 600 while INSC_PR goes from 200 to 0.2, and the
    // net cash is (7500 - 850) / 1000 = 6.65.
    confere(cds, {{"001 000 B", {600, 200, 400, 0.2, 0.4, 0.4, 0.35, 0, 0.35, 0.5, 0, 0.5, 6.65}},
                  {"002 010 A", {200, 200, 0, 0.2, 0, 0, 0, 0.2, 0.2, 0, 0.2, 0.2, 2.1}},
                  {"004 030 A", {700, 700, 0, 0.7, 0, 0, 0, 0, 0, 0, 0, 0, -0.7}},
                  {"005 050 A", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.08}},
                  {"006 001 C", {900, 400, 500, 0.4, 0.5, 0, 0, 0, 0, 0, 0, 0, 48.54}}});
    ClientDataSet v;
    // Built with the same excluded entity and no split, otherwise the rows of the two tables would
    // not correspond.
    TRGF462DispCaixa::GeraQuadro(v, teste::caixa::entradaCaixa(false, u"2"_s));
    for (v.First(); !v.Eof(); v.Next()) {
        // Locate also moves cds to the row found, which the next line reads; hence a fatal check.
        // PODER can be left out of the key because the table is not split.
        ASSERT_TRUE(cds.Locate(u"VINGRUPO;VINCODIGO;VINCULADO"_s,
                               {v.FieldByName(u"VINGRUPO"_s).Value(), v.FieldByName(u"VINCODIGO"_s).Value(),
                                v.FieldByName(u"VINCULADO"_s).Value()}));
        EXPECT_DOUBLE_EQ(cds.FieldByName(u"DISPONIBILIDADE"_s).AsFloat(), v.FieldByName(u"LIQUIDO"_s).AsFloat() / 1000);
    }

    // By power: the chamber's row has its own commitments.
    gera(1, true);
    // The E and L rows of 001/000 add up to the consolidated one: 600 + 200 = 800 to pay, 400 +
    // 100 = 500 paid, 6650 + 500 = 7150 net.
    confere(cds, {{"001 000 B E", {600, 200, 400, 200, 400, 400, 350, 0, 350, 500, 0, 500, 6650}},
                  {"001 000 B L", {200, 200, 0, 200, 0, 100, 0, 0, 0, 0, 0, 0, 500}},
                  {"002 010 A E", {200, 200, 0, 200, 0, 0, 0, 200, 200, 0, 200, 200, 2100}},
                  {"004 030 A E", {700, 700, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, -700}},
                  {"005 050 A E", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -80}},
                  {"006 001 C P", {900, 400, 500, 400, 500, 0, 0, 0, 0, 0, 0, 0, 48540}}});
}

TEST_F(RgfAnexo6Quadro, LinhaDaPrevidenciaDeUmRecursoTemSuasPropriasSomas) {
    // The fund's liquidated, unpaid commitment on the ordinary resource: a
    // pension row of its own (block C), not added to the executive's.
    db::executaSql(b.modulo->Conexao,
                   u"INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO, CODIF) "
                   u"VALUES (107, 14, '2012-08-01', 50, '001', '000', 1)"_s);
    // Liquidated in full and with no payment, the 50 must count as processed and inscribed.
    db::executaSql(b.modulo->Conexao, u"INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (107, 50, '2012-09-01')"_s);
    // The commitment is inserted once, before the loop, and both forms of the table are built on
    // the same data.
    for (bool ms : {false, true}) {
        SCOPED_TRACE(ms);
        gera(1, ms);
        const auto m = linhas(cds);
        const QString fundo = ms ? u"001 000 C P"_s : u"001 000 C"_s;
        const QString executivo = ms ? u"001 000 B E"_s : u"001 000 B"_s;
        ASSERT_TRUE(m.contains(fundo));
        EXPECT_EQ(m[fundo][3], 50);                  // INSC_PR
        EXPECT_EQ(m[fundo][12], -50);                // no cash, the obligation
        // Consolidated, the row still joins executive and chamber, 200 + 200; split, the chamber's
        // 200 is in its own L row.
        EXPECT_EQ(m[executivo][3], ms ? 200 : 400);  // unchanged
        double inscritos = 0;
        // The total is 1750 in both forms. Had the fund's 50 also gone into the executive row, it
        // would be 1800.
        for (const auto& v : m) inscritos += v[3];
        EXPECT_EQ(inscritos, 400 + 200 + 700 + 400 + 50) << "every commitment once";
    }
}

TEST_F(RgfAnexo6Quadro, AnoSemEmpenhosDaTabelaVazia) {
    // Deletes the year's commitments and leaves the earlier ones, the cash and the ledger. A
    // single link may have a row without commitments, as 005/050 does above, but a year with none
    // at all gives an empty table.
    db::executaSql(b.modulo->Conexao, u"DELETE FROM DESPES WHERE DATAE >= '2012-01-01'"_s);
    gera();
    EXPECT_EQ(cds.RecordCount(), 0) << "earlier payables and cash alone give no row";
}
