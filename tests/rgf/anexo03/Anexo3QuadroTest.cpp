// The guarantees table of RGF annex III: its fixed rows, the ledger sums of
// each column of the period (against the statement of each row run here on
// its own), the chamber's entries, the unit, the RCL and limit rows and the
// totals.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "core/dados/BaseDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "rgf/anexo03/QuadroAnexo3RGF.h"
#include "suite/BancoTeste.h"
#include "tests/ImprimeQString.h"
#include "tests/core/rcl/AmbienteArquivos.h"

using namespace Qt::StringLiterals;

namespace {

QString lancamento(int seq, const char* data, const char* conta, double credito, double debito, int empresa) {
    return u"INSERT INTO CONDIA (SEQUENCIA, DATAE, BALCO, CREDI, DEBIT, EMPRESA) VALUES (%1, '%2', '%3', %4, %5, "
           u"%6);\n"_s.arg(seq)
               .arg(QLatin1String(data), QLatin1String(conta))
               .arg(credito)
               .arg(debito)
               .arg(empresa);
}

QString lancamentoTce(int seq, const char* data, const char* conta, double credito, double debito) {
    return u"INSERT INTO CONDIA_TCE (SEQUENCIA, DATAE, BALCO, CREDI, DEBIT, EMPRESA) VALUES (%1, '%2', '%3', %4, "
           u"%5, 1);\n"_s.arg(seq)
               .arg(QLatin1String(data), QLatin1String(conta))
               .arg(credito)
               .arg(debito);
}

const QString kRazao = lancamento(1, "01.01.2012", "383201", 1000, 0, 1) +  // row 5, opening
                       lancamento(2, "30.04.2012", "383201", 300, 0, 1) +   // Q1, its last day
                       lancamento(3, "10.06.2012", "383201", 0, 50, 1) +    // Q2
                       lancamento(4, "10.10.2012", "383201", 20, 0, 1) +    // Q3
                       lancamento(5, "01.01.2012", "384101", 400, 0, 1) +   // row 6
                       lancamento(6, "15.07.2012", "384101", 60, 0, 2) +    // another entity
                       lancamento(7, "01.01.2012", "374201", 700, 0, 1) +   // row 15
                       lancamento(8, "15.05.2012", "374301", 90, 0, 1) +    // row 15 too
                       lancamento(9, "15.05.2012", "374401", 999, 0, 1) +   // no row
                       // The court's ledger: rows 5 and 15 read it, row 6 still the suite's.
                       lancamentoTce(1, "01.01.2012", "199510201", 5000, 0) +  // row 5, opening
                       lancamentoTce(2, "10.02.2012", "199530201", 250, 0) +   // Q1
                       lancamentoTce(3, "01.07.2012", "199510201", 0, 100) +   // Q2, S2
                       lancamentoTce(4, "31.12.2012", "199530201", 40, 0) +    // Q3, the year's last day
                       lancamentoTce(5, "01.01.2012", "199510101", 800, 0) +   // row 15, opening
                       lancamentoTce(6, "03.09.2012", "199540101", 30, 0) +    // row 15, Q3
                       lancamentoTce(7, "05.12.2012", "199520101", 777, 0);    // no row

double porExtrato(db::Conexao& c, const char* contas, const char* de, const char* ate, int empresa = 0) {
    return db::valorUnico(c,
                          u"SELECT COALESCE(SUM(CREDI)-SUM(DEBIT), 0) FROM CONDIA WHERE (%1) AND (DATAE BETWEEN "
                          u"'%2' AND '%3')%4"_s.arg(QLatin1String(contas), QLatin1String(de), QLatin1String(ate),
                                                    empresa ? u" AND EMPRESA = %1"_s.arg(empresa) : QString()))
        .toDouble();
}

struct Base {
    teste::AmbienteArquivos a{kRazao};
    ClientDataSet cds;
    explicit Base(bool sigap = false) { refaz(sigap); }
    // The table with its fixed rows only, as the window makes it at a show.
    void refaz(bool sigap = false) {
        MontaTabela_Anx3_P632(cds, sigap, u"Q"_s);
        cds.SetIndexFieldNames(u"SEQ"_s);
    }
    double v(int seq, const char* campo) {
        EXPECT_TRUE(cds.Locate(u"SEQ"_s, seq)) << seq;
        return cds.FieldByName(QString::fromLatin1(campo)).AsFloat();
    }
};

}  // namespace

TEST(RgfAnexo3Quadro, LinhasFixasComALinha13SoNoSigap) {
    {
        Base b;
        EXPECT_EQ(b.cds.RecordCount(), 16);
        EXPECT_FALSE(b.cds.Locate(u"SEQ"_s, 13));
        ASSERT_TRUE(b.cds.Locate(u"SEQ"_s, 14));
        EXPECT_EQ(b.cds.FieldByName(u"NOME"_s).AsString(), u"INTERTAS ( VI )"_s);
        EXPECT_EQ(b.cds.FieldByName(u"LINHAMA"_s).AsInteger(), 27);
        EXPECT_EQ(b.cds.FieldByName(u"TIPOGERACAO"_s).AsString(), u"Q"_s);
    }
    Base s(true);
    EXPECT_EQ(s.cds.RecordCount(), 17);
    ASSERT_TRUE(s.cds.Locate(u"SEQ"_s, 13));
    EXPECT_EQ(s.cds.FieldByName(u"LINHAMA"_s).AsInteger(), 25);
    EXPECT_EQ(s.cds.FieldByName(u"SIGAPLRF_RO"_s).AsString(), u"203020102000000"_s);
}

// Every column is the balance at the end of its period: the entries from
// 1 January, the opening ones included, to the column's last day. Figures
// worked out by hand from the entries above.
TEST(RgfAnexo3Quadro, CadaColunaEOSaldoAteOFimDoSeuPeriodo) {
    struct Caso {
        const char* ledger;
        TipoPeriodoRGF tipo;
        int numero;
        int seq;
        std::array<double, 4> esperado;  // EXER_ANT, QUADR1..QUADR3
    };
    const auto Q = TipoPeriodoRGF::Quadrimestre, S = TipoPeriodoRGF::Semestre;
    const Caso casos[] = {
        // The suite's ledger: row 5 1000 | +300 (30 Apr) | -50 (Jun) | +20 (Oct).
        {"N", Q, 3, 5, {1000, 1300, 1250, 1270}},
        {"N", Q, 3, 6, {400, 400, 460, 460}},
        {"N", Q, 3, 4, {1400, 1700, 1710, 1730}},
        {"N", Q, 3, 15, {700, 700, 790, 790}},
        {"N", Q, 3, 14, {700, 700, 790, 790}},
        {"N", Q, 1, 5, {1000, 1300, 0, 0}},
        {"N", Q, 2, 4, {1400, 1700, 1710, 0}},
        {"N", S, 1, 5, {1000, 1250, 0, 0}},
        {"N", S, 2, 5, {1000, 1250, 1270, 0}},
        {"N", S, 2, 15, {700, 790, 790, 0}},
        // The court's ledger: row 5 5000 | +250 (Feb) | -100 (1 Jul) | +40 (31 Dec).
        {"S", Q, 3, 5, {5000, 5250, 5150, 5190}},
        {"S", Q, 3, 6, {400, 400, 460, 460}},
        {"S", Q, 3, 4, {5400, 5650, 5610, 5650}},
        {"S", Q, 3, 15, {800, 800, 800, 830}},
        {"S", Q, 3, 14, {800, 800, 800, 830}},
        {"S", S, 1, 5, {5000, 5250, 0, 0}},
        {"S", S, 2, 5, {5000, 5250, 5190, 0}},
        {"S", S, 2, 15, {800, 800, 830, 0}},
    };
    const char* colunas[] = {"EXER_ANT", "QUADR1", "QUADR2", "QUADR3"};
    Base b;
    for (const Caso& c : casos) {
        b.refaz();
        Gera_Despesa(b.cds, {c.tipo, c.numero, 2012, 1, QString::fromLatin1(c.ledger), {}, &dm->Conexao});
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(b.v(c.seq, colunas[i]), c.esperado[i])
                << c.ledger << (c.tipo == S ? " semester " : " quadrimester ") << c.numero << " row " << c.seq << " "
                << colunas[i];
    }
}

TEST(RgfAnexo3Quadro, ACamaraOMilharEAntesDe2005) {
    Base b;
    db::Conexao& c = b.a.modulo->Conexao;
    // Semester 2 of the chamber, in thousands: only its entries.
    Gera_Despesa(b.cds, {TipoPeriodoRGF::Semestre, 2, 2012, 1000, u"N"_s, u"1"_s, &dm->Conexao});
    EXPECT_DOUBLE_EQ(b.v(5, "QUADR1"), 1.25);  // the opening entry of 1 January counts too
    EXPECT_DOUBLE_EQ(b.v(5, "QUADR2"), 1.27);
    EXPECT_DOUBLE_EQ(b.v(6, "QUADR2"), porExtrato(c, "BALCO LIKE '3841%'", "01.01.2012", "31.12.2012", 1) / 1000);
    EXPECT_DOUBLE_EQ(b.v(5, "QUADR3"), 0);
    // Entity 2 in the court's ledger: none of its entries there; the suite's
    // ledger of row 6 has its July entry.
    b.refaz();
    Gera_Despesa(b.cds, {TipoPeriodoRGF::Quadrimestre, 3, 2012, 1, u"S"_s, u"2"_s, &dm->Conexao});
    EXPECT_DOUBLE_EQ(b.v(5, "QUADR3"), 0);
    EXPECT_DOUBLE_EQ(b.v(6, "QUADR1"), 0);
    EXPECT_DOUBLE_EQ(b.v(6, "QUADR2"), 60);
    EXPECT_DOUBLE_EQ(b.v(6, "QUADR3"), 60);

    // Before 2005 nothing is read.
    b.refaz();
    Gera_Despesa(b.cds, {TipoPeriodoRGF::Quadrimestre, 3, 2004, 1, u"N"_s, {}, &dm->Conexao});
    EXPECT_DOUBLE_EQ(b.v(5, "EXER_ANT"), 0);
    // An entity code that is no number never reaches the SQL.
    EXPECT_THROW(Gera_Despesa(b.cds, {TipoPeriodoRGF::Quadrimestre, 1, 2012, 1, u"N"_s, u"1; DROP"_s, &dm->Conexao}),
                 ErroConversao);
}

TEST(RgfAnexo3Quadro, RclLimiteETotais) {
    Base b;
    Gera_Despesa(b.cds, {TipoPeriodoRGF::Quadrimestre, 2, 2012, 1, u"N"_s, {}, &dm->Conexao});
    RCLPeriodoRGF rcl;
    rcl.ok = true;
    rcl.campos = {{u"BIM2"_s, 100000.0}, {u"BIM4"_s, 120000.0}};
    rcl.saldoAnterior = 90000;
    CompletaAnexo3RGF(b.cds, rcl, {10, 20, 22, 30}, 1);
    EXPECT_DOUBLE_EQ(b.v(8, "EXER_ANT"), 90000);
    EXPECT_DOUBLE_EQ(b.v(8, "QUADR1"), 100000);
    EXPECT_DOUBLE_EQ(b.v(8, "QUADR2"), 120000);
    EXPECT_DOUBLE_EQ(b.v(10, "EXER_ANT"), 9000);
    EXPECT_DOUBLE_EQ(b.v(10, "QUADR1"), 20000);
    EXPECT_DOUBLE_EQ(b.v(10, "QUADR2"), 26400);
    EXPECT_DOUBLE_EQ(b.v(10, "QUADR3"), 0);
    for (const char* col : {"EXER_ANT", "QUADR1", "QUADR2"}) {
        EXPECT_DOUBLE_EQ(b.v(7, col), b.v(1, col) + b.v(4, col)) << col;
        EXPECT_DOUBLE_EQ(b.v(17, col), b.v(11, col) + b.v(14, col)) << col;
        EXPECT_NEAR(b.v(9, col), b.v(7, col) / b.v(8, col) * 100, 0.00005) << col;
    }
    EXPECT_DOUBLE_EQ(b.v(7, "EXER_ANT"), 1400);
    // The percentage keeps four decimals: 1400 / 90000 = 1.5555...%.
    EXPECT_DOUBLE_EQ(b.v(9, "EXER_ANT"), 1.5556);
    EXPECT_DOUBLE_EQ(b.v(9, "QUADR2"), 1.425);  // 1710 / 120000
}

TEST(RgfAnexo3Quadro, RegistrosDaExportacao) {
    Base b;
    Gera_Despesa(b.cds, {TipoPeriodoRGF::Quadrimestre, 2, 2012, 1, u"N"_s, {}, &dm->Conexao});
    // From May: the previous year's balance is not sent.
    const QStringList maio = LinhasExportacaoAnexo3(b.cds, QDate(2012, 5, 1), QDate(2012, 8, 31), 2);
    ASSERT_EQ(maio.size(), 7);  // rows 2, 3, 5, 6, 12, 15, 16
    for (const QString& l : maio) EXPECT_EQ(l.size(), 159);
    const QString g = maio.filter(u"INTERN-G "_s).value(0);
    EXPECT_TRUE(g.startsWith(u"03ConINTERN-G  201208+000000000000000+000000000000000+000000000001250   Aval"_s))
        << g.toStdString();
    // From January it is.
    const QStringList janeiro = LinhasExportacaoAnexo3(b.cds, QDate(2012, 1, 1), QDate(2012, 12, 31), 2);
    EXPECT_TRUE(janeiro.filter(u"INTERN-G "_s).value(0).contains(u"201212+000000000001000+"_s));
}
