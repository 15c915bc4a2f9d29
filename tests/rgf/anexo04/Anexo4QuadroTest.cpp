// The credit-operations table of RGF annex IV on a small ledger built around
// the edges of its account masks: each data row against the statement that
// defines it, run here on its own; the subtotal rows against their parts;
// the period against the months; the unit, the chamber's entries, the SIGAP
// rows and the audit court's ledger.
#include <gtest/gtest.h>

#include <memory>

#include "core/dados/BaseDados.h"
#include "core/anexo/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "rgf/anexo04/LimitesAnexo4RGF.h"
#include "rgf/anexo04/uRGF_ANX4.h"
#include "suite/BancoTeste.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/BancoModelo.h"
#include "tests/apoio/MedidorProgresso.h"
#include "tests/core/dados/AmbienteBaseDados.h"

using namespace Qt::StringLiterals;

namespace {

// Each call gives one whole statement ending in a semicolon and a line break, so calls can be
// joined with + into a script. The texts go between quotes as they are, so they must hold no
// apostrophe.
QString lancamento(int seq, const char* data, const char* conta, double credito, double debito, int empresa,
                   const char* discri = "") {
    // QString::arg fills the lowest-numbered place left, so the arguments must follow the numbers:
    // the call with two texts fills %2 and %3 at once, and discri comes before empresa because it
    // is %6 and empresa is %7.
    return u"INSERT INTO CONDIA (SEQUENCIA, DATAE, BALCO, CREDI, DEBIT, IE, DISCRI, EMPRESA) VALUES "
           u"(%1, '%2', '%3', %4, %5, 10, '%6', %7);\n"_s.arg(seq)
               .arg(QLatin1String(data), QLatin1String(conta))
               .arg(credito)
               .arg(debito)
               .arg(QLatin1String(discri))
               .arg(empresa);
}

// An entry of the court's ledger with DEBIT fixed at 0, so its balance is its credit.
QString lancamentoTce(int seq, const char* data, const char* conta, double credito, int ug) {
    // The marker %2 stands twice and one arg(ug) fills both, which gives UG and EMPRESA the same
    // number.
    return u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, EMPRESA, BALCO, CREDI, DEBIT, DATAE) VALUES "
           u"(%1, %2, %2, '%3', %4, 0, '%5');\n"_s.arg(seq)
               .arg(ug)
               .arg(QLatin1String(conta))
               .arg(credito)
               .arg(QLatin1String(data));
}

// The lambda only builds text, so it can run at static initialization, before there is a database.
// The chart accounts come first; the entries of both ledgers follow.
const QString kRazao = [] {
    QString s;
    for (const char* c : {"3412001", "3411001", "3419", "342201", "342101", "342102", "342199", "3422"})
        s += u"INSERT INTO CONPLA (BALCO, D_C) VALUES ('%1', 'C');\n"_s.arg(QLatin1String(c));
    for (const char* c : {"2123201001", "22211", "21161", "212220203", "22222", "2224401", "2224404"})
        s += u"INSERT INTO CONPLA_TCE (BALCO, D_C) VALUES ('%1', 'C');\n"_s.arg(QLatin1String(c));
    s += lancamento(1, "02.01.2012", "3412001", 1000, 0, 1, "Saldo de Balanco 2011");  // row 3 only
    s += lancamento(2, "10.05.2012", "3412001", 200, 0, 1);
    s += lancamento(3, "10.09.2012", "3412001", 50, 0, 1);   // after August
    s += lancamento(4, "15.02.2012", "3411001", 300, 0, 1);  // row 13
    s += lancamento(5, "15.06.2012", "3411001", 100, 40, 1);
    // The % of a LIKE mask also matches nothing, so short accounts count too; this one falls under
    // 341% and outside 3412%.
    s += lancamento(6, "15.06.2012", "3419", 11, 0, 1);         // row 13: 341%, not 3412
    s += lancamento(7, "20.03.2012", "342201", 70, 0, 1);       // row 22
    s += lancamento(8, "20.07.2012", "342101", 80, 0, 1);       // row 24 only
    s += lancamento(9, "20.08.2012", "342102", 90, 0, 1);       // row 26 only
    // Row 25 is what is left of 3421% once 342101% and 342102% are taken out; this is its one
    // entry.
    s += lancamento(10, "20.05.2012", "342199", 60, 0, 1);      // row 25
    // Shorter than the mask 342201% and outside 3421%, so its 33 must not turn up in row 40
    // either.
    s += lancamento(11, "20.05.2012", "3422", 33, 0, 1);        // no row
    // It counts while no entity is asked for (row 3 from January to August is 1000 + 200 + 5000 =
    // 6200) and drops out for entity 1, leaving 1200.
    s += lancamento(12, "20.06.2012", "3412001", 5000, 0, 2);   // another entity
    // It fits the mask 3412%, but the inner join with CONPLA drops it. Without that join row 3
    // would show 13977 in August instead of 6200.
    s += lancamento(13, "20.06.2012", "3412999", 7777, 0, 1);   // not in the chart
    s += lancamentoTce(1, "10.02.2012", "2123201001", 400, 1);  // row 3
    s += lancamentoTce(2, "10.06.2012", "22211", 30, 1);        // row 4
    s += lancamentoTce(3, "10.06.2012", "21161", 20, 1);        // row 13
    s += lancamentoTce(4, "10.06.2012", "212220203", 15, 1);    // row 15
    s += lancamentoTce(5, "10.07.2012", "22222", 12, 1);        // row 16
    s += lancamentoTce(6, "10.07.2012", "2224401", 9, 1);       // row 24
    s += lancamentoTce(7, "10.07.2012", "2224404", 8, 1);       // row 26
    // If it were counted, row 24 would show 509 instead of 9.
    s += lancamentoTce(8, "10.07.2012", "2224401", 500, 99);    // unit without an entity: left out
    return s;
}();

// The statement of one row as the layout defines it, on its own.
double porExtrato(db::Conexao& c, const QString& filtro, int mesIni, int mesFim, bool periodo,
                  const QString& empresa = {}) {
    // With periodo both ends limit the months; without it just the last one does, which gives the
    // balance since January. The year is not tested, which works because the whole ledger is of
    // 2012. The filter has to bring its own leading AND.
    const QString meses = periodo ? u"((EXTRACT(MONTH FROM CONDIA.DATAE) >= %1 ) and  (EXTRACT(MONTH FROM "
                                    u"CONDIA.DATAE) <= %2))"_s.arg(mesIni)
                                        .arg(mesFim)
                                  : u"(EXTRACT(MONTH FROM CONDIA.DATAE) <= %1) "_s.arg(mesFim);
    const QString ent = empresa.isEmpty() ? QString() : u" AND (CONDIA.EMPRESA = %1) "_s.arg(empresa);
    return db::valorUnico(c,
                          u"SELECT   (SUM(CONDIA.CREDI) - SUM(CONDIA.DEBIT)) CREDITO FROM CONDIA    INNER JOIN "
                          u"CONPLA ON CONDIA.BALCO=CONPLA.BALCO WHERE "_s +
                              meses + filtro + ent)
        .toDouble();
}

// Members are destroyed in reverse order, so the module goes before the environment that holds its
// database. Every test builds a Base first, because entrada() takes its connection from dm.
struct Base {
    teste::AmbienteBaseDados amb{true, false};
    std::unique_ptr<Tdm> modulo;
    Base() {
        // The script runs before the module opens its own connection, and the closing COMMIT makes
        // the entries visible to it.
        const QString erro = suite::executaScript(amb.bancoAtual, kRazao + u"\nCOMMIT;\n"_s);
        // EXPECT and not ASSERT: the fatal form returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        modulo->sqlClasse.setConexao(modulo->Conexao);
    }
};

// A missing row gives -999999, so a comparison with a real amount fails instead of reading
// whatever row the cursor is on. The call moves the cursor. Where an ORDEM is repeated, as 16 is
// in SIGAP mode, it reads just one of the rows.
double campo(ClientDataSet& cds, int ordem, const QString& nome) {
    if (!cds.Locate(u"ORDEM"_s, ordem)) return -999999;
    return cds.FieldByName(nome).AsFloat();
}

uRGF_ANX4::Entrada entrada(int mesIni, int mesFim, int divisor = 1, const QString& audesp = u"N"_s) {
    uRGF_ANX4::Entrada e;
    e.DataInicial = QDate(2012, mesIni, 1);
    // One month on and one day back gives the last day whatever the month's length: 8 goes to 1
    // September and back to 31 August, 12 to 1 January 2013 and back to 31 December 2012.
    e.DataFinal = QDate(2012, mesFim, 1).addMonths(1).addDays(-1);
    e.Divisor = divisor;
    e.TIPOGERACAO = u"Q"_s;
    e.UsaAudesp = audesp;
    e.Conexao = &dm->sqlClasse.conexao();
    return e;
}

// The subtotal rows and their parts, in every amount column.
const QList<std::pair<int, QList<int>>> kTotais = {
    {1, {2, 5}},    {2, {3, 4}},        {5, {6, 16}},       {6, {7, 8, 11, 14, 15}}, {8, {9, 10}},
    {11, {12, 13}}, {20, {21, 27, 28}}, {21, {22, 23, 26}}, {23, {24, 25}},          {40, {1, 20}}};

// Each total is checked against its direct parts, one level at a time, so together the checks tie
// row 40 down to the data rows. A part that is missing brings its -999999 into the sum and breaks
// it.
void confereTotais(ClientDataSet& cds) {
    for (const auto& [total, partes] : kTotais)
        for (const QString& col : {u"PERIODO"_s, u"ACUMULADO"_s}) {
            double soma = 0;
            for (int p : partes) soma += campo(cds, p, col);
            EXPECT_NEAR(campo(cds, total, col), soma, 0.005) << "row " << total << " " << col.toStdString();
        }
}

}  // namespace

TEST(RgfAnexo4Quadro, LinhasDeDadosSeguemSeusExtratosNoPeriodoENoAcumulado) {
    Base b;
    struct Linha {
        int ordem;
        QString filtro;
    };
    const QList<Linha> linhas = {
        {3, u" AND (CONDIA.BALCO LIKE '3412%') "_s},
        {13, u" AND (CONDIA.BALCO LIKE '341%') AND NOT (CONDIA.BALCO LIKE '3412%') "_s},
        {22, u" AND (CONDIA.BALCO LIKE '342201%') "_s},
        {24, u" AND (CONDIA.BALCO LIKE '342101%') "_s},
        {25,
         u" AND ((CONDIA.BALCO LIKE '3421%') AND (NOT CONDIA.BALCO LIKE '342101%')) AND NOT (CONDIA.BALCO "
         u"LIKE '342102%') "_s},
        {26, u" AND (CONDIA.BALCO LIKE '342102%') "_s},
    };
    struct Periodo {
        int ini, fim;
    };
    // May to August sets the two columns apart, the full year takes in September's 50, and January
    // to April leaves rows 24, 25 and 26 without entries.
    for (const Periodo p : {Periodo{5, 8}, Periodo{1, 12}, Periodo{1, 4}}) {
        ClientDataSet cds;
        anexo::MedidorProgresso medidor;
        TRGF_ANX4::GeraQuadro(cds, entrada(p.ini, p.fim), medidor.progresso());
        EXPECT_EQ(cds.RecordCount(), 32);
        for (const Linha& l : linhas) {
            EXPECT_NEAR(campo(cds, l.ordem, u"PERIODO"_s), porExtrato(b.modulo->Conexao, l.filtro, p.ini, p.fim, true),
                        0.005)
                << l.ordem << " " << p.ini << "-" << p.fim;
            EXPECT_NEAR(campo(cds, l.ordem, u"ACUMULADO"_s),
                        porExtrato(b.modulo->Conexao, l.filtro, p.ini, p.fim, false), 0.005)
                << l.ordem;
        }
        confereTotais(cds);
        // From January on the period and the accumulated balance cover the same months, so the
        // columns must agree in every row, totals included.
        if (p.ini == 1)
            for (cds.First(); !cds.Eof(); cds.Next())
                EXPECT_DOUBLE_EQ(cds.FieldByName(u"PERIODO"_s).AsFloat(), cds.FieldByName(u"ACUMULADO"_s).AsFloat());
    }
    // Quadrimester 2 by hand: months 5 to 8 against 1 to 8.
    ClientDataSet cds;
    TRGF_ANX4::GeraQuadro(cds, entrada(5, 8));
    EXPECT_DOUBLE_EQ(campo(cds, 3, u"PERIODO"_s), 5200);  // May, and June's other entity
    EXPECT_DOUBLE_EQ(campo(cds, 3, u"ACUMULADO"_s), 6200);
    EXPECT_DOUBLE_EQ(campo(cds, 13, u"ACUMULADO"_s), 371);  // 300 + 100 - 40 + 11
    EXPECT_DOUBLE_EQ(campo(cds, 25, u"ACUMULADO"_s), 60);
    // Every posting of the credit accounts counts once in row 40.
    EXPECT_DOUBLE_EQ(campo(cds, 40, u"ACUMULADO"_s), 6200 + 371 + 70 + 80 + 90 + 60);
    EXPECT_EQ(cds.IndexFieldNames(), u"ORDEM"_s);
}

TEST(RgfAnexo4Quadro, UnidadeCamaraSigapELinhasDoLimite) {
    Base b;
    ClientDataSet cds;
    TRGF_ANX4::GeraQuadro(cds, entrada(1, 8, 1000));
    EXPECT_DOUBLE_EQ(campo(cds, 3, u"ACUMULADO"_s), 6.2);
    EXPECT_DOUBLE_EQ(campo(cds, 13, u"ACUMULADO"_s), 0.371);  // 371 reais: thousands keep the cent of reais

    auto e = entrada(1, 8);
    // June's 5000 belongs to entity 2, so 6200 falls to 1200.
    e.EntidadeCamara = u"1"_s;
    TRGF_ANX4::GeraQuadro(cds, e);
    EXPECT_DOUBLE_EQ(campo(cds, 3, u"ACUMULADO"_s), 1200);
    EXPECT_NEAR(campo(cds, 3, u"ACUMULADO"_s),
                porExtrato(b.modulo->Conexao, u" AND (CONDIA.BALCO LIKE '3412%') "_s, 1, 8, false, u"1"_s), 0.005);
    // The entity must be a number: a text that merely begins with one has to end in a conversion
    // error, not become part of the condition.
    e.EntidadeCamara = u"1 OR 1=1"_s;
    EXPECT_THROW(TRGF_ANX4::GeraQuadro(cds, e), ErroConversao);

    // The input is made anew to drop the entity text that was just refused.
    e = entrada(1, 8);
    e.ModoSigap = true;
    anexo::MedidorProgresso medidor;
    TRGF_ANX4::GeraQuadro(cds, e, medidor.progresso());
    // One row more than the 32 of the normal table. The same dataset has been filled before, so
    // the count also shows that a new run replaces the old rows.
    EXPECT_EQ(cds.RecordCount(), 33);
    int dezesseis = 0;
    for (cds.First(); !cds.Eof(); cds.Next()) dezesseis += cds.FieldByName(u"ORDEM"_s).AsInteger() == 16;
    EXPECT_EQ(dezesseis, 2);
    // Only the entry of 2 January with the balance text makes up this column; February's 300 of
    // row 13 stays out, so row 40 is 1000 as well.
    EXPECT_DOUBLE_EQ(campo(cds, 3, u"EXERC_ANT"_s), 1000);  // the opening-balance entry
    EXPECT_DOUBLE_EQ(campo(cds, 2, u"EXERC_ANT"_s), 1000);
    EXPECT_DOUBLE_EQ(campo(cds, 40, u"EXERC_ANT"_s), 1000);

    // The limits part: zeros for the window to fill, court lines and accounts.
    TRGF_ANX4::GeraQuadro(cds, entrada(1, 8));
    // ASSERT, because the field reads below depend on the cursor standing on row 31.
    ASSERT_TRUE(cds.Locate(u"ORDEM"_s, 31));
    EXPECT_EQ(cds.FieldByName(u"NOME"_s).AsString(), u"OPERÇÕES VEDADAS (III)"_s);
    EXPECT_EQ(cds.FieldByName(u"GRUPO"_s).AsInteger(), 3);
    EXPECT_EQ(cds.FieldByName(u"SIGAPLRF_RO"_s).AsString(), u"204020200000000"_s);
    EXPECT_EQ(cds.FieldByName(u"TIPOGERACAO"_s).AsString(), u"Q"_s);
    EXPECT_DOUBLE_EQ(campo(cds, 40, u"PERIODO"_s), campo(cds, 1, u"PERIODO"_s) + campo(cds, 20, u"PERIODO"_s));
}

TEST(RgfAnexo4Quadro, RazaoDoTribunalTemSuasLinhas) {
    Base b;
    ClientDataSet cds;
    TRGF_ANX4::GeraQuadro(cds, entrada(5, 8, 1, u"S"_s));
    EXPECT_EQ(cds.RecordCount(), 31);
    EXPECT_DOUBLE_EQ(campo(cds, 3, u"ACUMULADO"_s), 400);
    // Its one entry is of February: inside the balance up to August, outside May to August.
    EXPECT_DOUBLE_EQ(campo(cds, 3, u"PERIODO"_s), 0);
    EXPECT_DOUBLE_EQ(campo(cds, 4, u"PERIODO"_s), 30);
    EXPECT_DOUBLE_EQ(campo(cds, 13, u"ACUMULADO"_s), 20);
    EXPECT_DOUBLE_EQ(campo(cds, 15, u"ACUMULADO"_s), 15);
    EXPECT_DOUBLE_EQ(campo(cds, 16, u"ACUMULADO"_s), 12);
    EXPECT_DOUBLE_EQ(campo(cds, 24, u"ACUMULADO"_s), 9);  // the entry of a unit without an entity is left out
    EXPECT_DOUBLE_EQ(campo(cds, 26, u"ACUMULADO"_s), 8);
    confereTotais(cds);
    ASSERT_TRUE(cds.Locate(u"ORDEM"_s, 40));
    EXPECT_EQ(cds.FieldByName(u"GRUPO"_s).AsInteger(), 7);
    EXPECT_EQ(cds.FieldByName(u"LINHAMS"_s).AsInteger(), 0);

    // Neither ledger: an empty table.
    TRGF_ANX4::GeraQuadro(cds, entrada(5, 8, 1, u"X"_s));
    // The dataset held 31 rows from the run above, so it must be emptied, not left as it was.
    EXPECT_EQ(cds.RecordCount(), 0);
}

TEST(RgfAnexo4Quadro, LimitesResumoEExportacao) {
    Base b;
    ClientDataSet cds;
    TRGF_ANX4::GeraQuadro(cds, entrada(5, 8));
    // By hand, row 1 is 6200 + 371 = 6571, and row 40 adds the 300 of rows 22, 24, 25 and 26 to
    // reach 6871.
    const double ia = campo(cds, 1, u"ACUMULADO"_s);
    const double iaIIa = campo(cds, 40, u"ACUMULADO"_s);
    // In the limit rows PERIODO holds the amount and ACUMULADO its percentage of the base: 16% of
    // 1000000 is 160000, and 6571 is 0.6571%.
    AplicaLimitesAnexo4(cds, 1000000.0, {16, 7}, false, 1);
    EXPECT_DOUBLE_EQ(campo(cds, 30, u"PERIODO"_s), 1000000.0);
    EXPECT_DOUBLE_EQ(campo(cds, 30, u"ACUMULADO"_s), 100);
    EXPECT_DOUBLE_EQ(campo(cds, 32, u"PERIODO"_s), ia);
    EXPECT_NEAR(campo(cds, 32, u"ACUMULADO"_s), ia / 10000.0, 0.0001);
    EXPECT_DOUBLE_EQ(campo(cds, 33, u"PERIODO"_s), 160000.0);
    EXPECT_DOUBLE_EQ(campo(cds, 33, u"ACUMULADO"_s), 16);
    EXPECT_DOUBLE_EQ(campo(cds, 35, u"PERIODO"_s), 70000.0);
    // Row 40 now shows the accumulated 6871 in PERIODO, no longer the sum of the period's months.
    EXPECT_DOUBLE_EQ(campo(cds, 40, u"PERIODO"_s), iaIIa);

    // The summary in reais, whatever the print's unit: the R$ 1000 table's
    // rows are those of the R$ 1 table, never thousands rounded times 1000.
    ClientDataSet milhares;
    auto e = entrada(5, 8, 1000);
    TRGF_ANX4::GeraQuadro(milhares, e);
    // The base goes in the table's own unit, 1000 thousands, while the summary below takes it in
    // reais.
    AplicaLimitesAnexo4(milhares, 1000.0, {16, 7}, false, 1000);
    const auto resumo = ResumoAnexo4(milhares, e, 1000000.0, {16, 7});
    EXPECT_EQ(resumo, ResumoAnexo4(cds, entrada(5, 8), 1000000.0, {16, 7}));
    // The keys are checked first, since reading an absent key from a const Qt map gives a default
    // value and no error.
    EXPECT_EQ(resumo.keys(), (QList<int>{8, 9, 10, 11}));
    EXPECT_DOUBLE_EQ(resumo[8].valor01, ia);
    EXPECT_DOUBLE_EQ(resumo[10].valor01, 160000.0);
    EXPECT_DOUBLE_EQ(resumo[10].valor02, 16);
    EXPECT_DOUBLE_EQ(resumo[11].valor01, 70000.0);

    // One record of 69 characters per exported row, in table order.
    const QStringList linhas = LinhasExportacaoAnexo4(cds, QDate(2012, 8, 31));
    // ASSERT, because first() must not be called on an empty list.
    ASSERT_FALSE(linhas.isEmpty());
    for (const QString& l : linhas) EXPECT_EQ(l.size(), 69) << l.toStdString();
    // The parts add up to the 69 characters: 2 + 13 for the code and name, 6 for year and month,
    // and three amounts of a sign and 15 digits. The last one is row 3's accumulated 6200 in whole
    // reais, not the period's 5200.
    EXPECT_EQ(linhas.first(), u"04RecMobExterna201208+000000000000000+000000000000000+000000000006200"_s);
    EXPECT_TRUE(linhas.filter(u"OpCreAntRe"_s).size() == 1);
}
