// The personnel-expense table of RGF annex I on a small set of commitments
// built around the edges of its category masks: each data row, month by
// month, against the statement that defines it, run here on its own; the
// formula rows against their parts; the powers (executive, chamber,
// consolidated); the outsourcing option; São Paulo's PASEP and the cap of
// row 9 by the pension fund's own revenue.
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/anexo/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Arquivos.h"
#include "rgf/anexo01/uRGF_ANX1.h"
#include "suite/BancoTeste.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/BancoModelo.h"
#include "tests/apoio/MedidorProgresso.h"
#include "tests/core/dados/AmbienteBaseDados.h"

using namespace Qt::StringLiterals;

namespace {

// Liquidation of commitment `pk` in month m: pk x 100 + m (so every cell can
// be added up by hand).
double liquidado(int pk, int mes) { return pk * 100 + mes; }
const int kMeses[] = {1, 5, 12};

struct Empenho {
    int pk, ficha;
    const char* catec;
    const char* produ;
};

const QString kDados = [] {
    QString s;
    s += u"INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'Câmara Municipal', 2);\n"_s;
    s += u"INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'Instituto de Previdência', 8);\n"_s;
    // FICHA, EMPRESA, FUNCAO, TIPO, BALCO, EXTRA
    const char* fichas[] = {
        "(1, 1, '04', 'OU', NULL, 'N')",     "(2, 1, '09', 'PR', NULL, 'N')",     "(3, 2, '01', 'CE', NULL, 'N')",
        "(4, 1, '04', 'OU', '323601', 'S')", "(5, 2, '01', 'OU', '323601', 'S')", "(6, 3, '09', 'PR', NULL, 'N')",
    };
    for (const char* f : fichas)
        s += u"INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, TIPO, BALCO, EXTRA) VALUES %1;\n"_s.arg(QLatin1String(f));
    const Empenho empenhos[] = {
        {1, 1, "3.1.90.11.01", ""},        {2, 1, "3.1.90.13.00", ""},  {3, 2, "3.1.90.01.00", ""},
        {4, 2, "3.1.90.03.00", ""},        {5, 1, "3.1.90.05.00", ""},  {6, 1, "3.3.90.34.00", ""},
        {7, 1, "3.3.91.34.00", ""},        {8, 1, "3.1.90.94.16", ""},  {9, 1, "3.1.90.91.00", ""},
        {10, 1, "3.1.90.92.00", ""},       {11, 1, "3.3.90.47.12", ""}, {12, 1, "3.3.90.47.01", "Folha: Pasep de maio"},
        {13, 1, "3.3.90.47.01", "outros"}, {14, 3, "3.1.90.11.00", ""}, {15, 1, "3.1.90.34.00", ""},
        {16, 1, "3.2.90.21.00", ""},       {17, 6, "3.1.90.09.00", ""}, {18, 3, "3.1.90.13.00", ""},
    };
    for (const Empenho& e : empenhos) {
        s += u"INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, PRODU) VALUES (%1, %2, '02.01.2012', 100000, "
             u"'%3', '%4');\n"_s.arg(e.pk)
                 .arg(e.ficha)
                 .arg(QLatin1String(e.catec), QLatin1String(e.produ));
        for (int m : kMeses)
            s += u"INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (%1, %2, '%3.%4.2012');\n"_s.arg(e.pk)
                     .arg(liquidado(e.pk, m))
                     .arg(m == 12 ? 20 : 10)
                     .arg(m);
    }
    // The withheld contributions, paid in February and December.
    s += u"INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (20, 4, '02.01.2012', 9000, '');\n"_s;
    s += u"INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (21, 5, '02.01.2012', 9000, '');\n"_s;
    s += u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (20, 1234.56, '15.02.2012');\n"_s;
    s += u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (20, 100, '15.12.2012');\n"_s;
    s += u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (21, 55.5, '15.02.2012');\n"_s;
    // The fund's own revenue (São Paulo's cap of row 9): January below the
    // liquidations, December above, May nothing that counts.
    const char* razao[] = {
        "(1, 3, '19114001', '121099010000', 500, '10.01.2012')",
        "(2, 3, '19114001', '112000', 5000, '10.12.2012')",
        "(3, 3, '19114001', '910000', 9999, '10.05.2012')",
        "(4, 1, '19114001', '121099010000', 7777, '10.05.2012')",
        "(5, 3, '19114001', '121099010000', 50000, '10.01.2011')",
    };
    for (const char* r : razao)
        s += u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, CODRE, DEBIT, DATAE) VALUES %1;\n"_s.arg(QLatin1String(r));
    return s;
}();

struct Base {
    teste::AmbienteBaseDados amb{true, false};
    std::unique_ptr<Tdm> modulo;
    Base() {
        const QString erro = suite::executaScript(amb.bancoAtual, kDados + u"\nCOMMIT;\n"_s);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        modulo->sqlClasse.setConexao(modulo->Conexao);
    }
    void sql(const QString& s) { db::executaSql(modulo->Conexao, s); }
};

uRGF_ANX1::Entrada entrada(const char* poder, const char* camara, const char* entidade = "") {
    uRGF_ANX1::Entrada e;
    e.AnoBase = u"2012"_s;
    e.TipoPoder = QString::fromLatin1(poder);
    e.CodigoCamara = QString::fromLatin1(camara);
    e.EntidadeCamara = QString::fromLatin1(entidade);
    e.Conexao = &dm->sqlClasse.conexao();
    e.EST = db::valorUnico(*e.Conexao, u"SELECT EST FROM CADCLI"_s).toString();  // as the window reads it
    return e;
}

double celula(ClientDataSet& cds, int ordem, int mes) {
    if (!cds.Locate(u"ORDEM"_s, ordem)) return -999999;
    return cds.FieldByName(u"VALOR%1"_s.arg(mes)).AsFloat();
}

// The liquidations of a month under a row's condition, as the statement of
// the row reads them.
double porExtrato(db::Conexao& c, int mes, const QString& condicao, const QString& entidade) {
    return db::valorUnico(c,
                          u"SELECT CAST(COALESCE(SUM(VIEWLIQ.VADEM),0) AS DOUBLE PRECISION) FROM VIEWLIQ INNER JOIN "
                          u"DESPES ON DESPES.PKEMP=VIEWLIQ.PKEMP INNER JOIN DESDIS ON DESPES.FICHA=DESDIS.FICHA WHERE "
                          u"EXTRACT(MONTH FROM VIEWLIQ.DATAE)=%1"_s.arg(mes, 2, 10, QLatin1Char('0')) +
                              entidade + condicao)
        .toDouble();
}

double pagamentosPorExtrato(db::Conexao& c, int mes, const QString& entidade) {
    return db::valorUnico(c,
                          u"SELECT CAST(COALESCE(SUM(A.VAPAG),0) AS DOUBLE PRECISION) FROM VIEWVAPAG A INNER JOIN "
                          u"DESDIS ON DESDIS.FICHA=A.FICHA WHERE EXTRACT(MONTH FROM A.DTPAG)=%1"_s.arg(mes) +
                              entidade + u" AND (DESDIS.BALCO LIKE '3236%') "_s)
        .toDouble();
}

const QMap<int, QString> kCondicoes{
    {2,
     u" AND (DESPES.CATEC LIKE '3.1%') AND NOT (DESPES.CATEC LIKE '3.1.__.01%' OR DESPES.CATEC LIKE '3.1.__.03%' "
     u"OR DESPES.CATEC LIKE '3.1.__.05%' OR DESPES.CATEC LIKE '3.1.__.34%') "_s},
    {3,
     u" AND (DESPES.CATEC LIKE '3.1.__.01%' OR DESPES.CATEC LIKE '3.1.__.03%' OR DESPES.CATEC LIKE '3.1.__.05%') "_s},
    {4, u" AND (DESPES.CATEC LIKE '3.3.__.34%') "_s},
    {6, u" AND (DESPES.CATEC LIKE '3.1.90.94.16%' OR DESPES.CATEC LIKE '3.1.90.13.11%') "_s},
    {7, u" AND (DESPES.CATEC LIKE '3.1.__.91%') "_s},
    {8, u" AND (DESPES.CATEC LIKE '3.1.__.92%') "_s},
    {9,
     u" AND (DESPES.CATEC LIKE '3.1.__.01%' OR DESPES.CATEC LIKE '3.1.__.03%' OR DESPES.CATEC LIKE '3.1.__.05%' OR "
     u"DESPES.CATEC LIKE '3.1.__.09%') AND (DESDIS.TIPO='PR') "_s},
    {10,
     u" AND (DESPES.CATEC LIKE '3.1.__.11%' OR DESPES.CATEC LIKE '3.1.__.13%' OR DESPES.CATEC LIKE '3.1.__.94%') "
     u"AND (DESDIS.TIPO='CE') "_s},
};

// Every data row and month against its statement, and the formula rows.
void confere(Base& b, ClientDataSet& cds, const QString& entidade, bool camara) {
    EXPECT_EQ(cds.RecordCount(), camara ? 12 : 11);
    EXPECT_EQ(cds.Locate(u"ORDEM"_s, 10), camara) << "row 10 only in a chamber's report";
    for (int m = 1; m <= 12; ++m) {
        for (auto it = kCondicoes.cbegin(); it != kCondicoes.cend(); ++it) {
            if (it.key() == 10 && !camara) continue;
            EXPECT_NEAR(celula(cds, it.key(), m), porExtrato(b.modulo->Conexao, m, *it, entidade), 0.005)
                << "row " << it.key() << " month " << m;
        }
        EXPECT_NEAR(celula(cds, 11, m), pagamentosPorExtrato(b.modulo->Conexao, m, entidade), 0.005) << m;
        EXPECT_NEAR(celula(cds, 1, m), celula(cds, 2, m) + celula(cds, 3, m) + celula(cds, 4, m), 0.005);
        double naoComputadas = 0;
        for (int r = 6; r <= 10; ++r)
            if (r < 10 || camara) naoComputadas += celula(cds, r, m);
        EXPECT_NEAR(celula(cds, 5, m), naoComputadas, 0.005);
        EXPECT_NEAR(celula(cds, 12, m), celula(cds, 1, m) - celula(cds, 5, m) + celula(cds, 11, m), 0.005);
    }
}

}  // namespace

TEST(RgfAnexo1Quadro, CadaLinhaSegueSeuExtratoNosTresPoderes) {
    Base b;
    ClientDataSet cds;
    anexo::MedidorProgresso medidor;
    TRGF_ANX1::GeraQuadro(cds, entrada("P", "2"), medidor.progresso());
    EXPECT_EQ(medidor.valor(), 13) << "13 steps";
    confere(b, cds, u" AND (DESDIS.EMPRESA <> 2) "_s, false);
    // By hand, the executive's January: active staff of commitments 1, 2, 8,
    // 9, 10 and the fund's 17 (element 09 of another kind); inactive with
    // linked resources 3, 4 and 17.
    EXPECT_DOUBLE_EQ(celula(cds, 2, 1), 101 + 201 + 801 + 901 + 1001 + 1701);
    EXPECT_DOUBLE_EQ(celula(cds, 9, 1), 301 + 401 + 1701);
    EXPECT_DOUBLE_EQ(celula(cds, 4, 5), 605 + 705);
    EXPECT_DOUBLE_EQ(celula(cds, 11, 2), 1234.56);
    EXPECT_DOUBLE_EQ(celula(cds, 11, 12), 100);
    EXPECT_DOUBLE_EQ(celula(cds, 2, 3), 0);
    EXPECT_EQ(cds.IndexFieldNames(), u"ORDEM"_s);
    ASSERT_TRUE(cds.Locate(u"ORDEM"_s, 4));
    EXPECT_EQ(cds.FieldByName(u"NOME"_s).AsString(),
              u"     Outras desp. de pessoal decorrentes de contr. de terceirização(art.18,§1º da LRF)"_s);
    // The window writes the table with the print's files, once the print
    // completed; the builder itself writes nothing.
    EXPECT_FALSE(QFile::exists(arquivos::localiza(BuscaCaminho(u"D"_s), u"RGF_ANX1.XML"_s)));

    TRGF_ANX1::GeraQuadro(cds, entrada("C", "2", "2"));
    confere(b, cds, u" AND (DESDIS.EMPRESA = 2) "_s, true);
    EXPECT_DOUBLE_EQ(celula(cds, 10, 12), 1412 + 1812);
    EXPECT_DOUBLE_EQ(celula(cds, 11, 2), 55.5);

    TRGF_ANX1::GeraQuadro(cds, entrada("P", "0"));
    confere(b, cds, u" AND (DESDIS.EMPRESA <> 0) "_s, false);
    EXPECT_DOUBLE_EQ(celula(cds, 11, 2), 1234.56 + 55.5);

    // A chamber without its entity chosen: every entity counts.
    TRGF_ANX1::GeraQuadro(cds, entrada("C", "2"));
    confere(b, cds, QString(), true);

    // Entity codes are numbers; nothing else reaches the statement.
    EXPECT_THROW(TRGF_ANX1::GeraQuadro(cds, entrada("P", "2 OR 1=1")), ErroConversao);
    EXPECT_THROW(TRGF_ANX1::GeraQuadro(cds, entrada("P", "")), ErroConversao);
}

TEST(RgfAnexo1Quadro, TerceirizacaoPasepETetoDosInativosEmSaoPaulo) {
    Base b;
    ClientDataSet cds;
    // Outsourcing left out, outside São Paulo: row 4 holds zeros.
    b.sql(u"INSERT INTO PARAMORC (ANX_DP_ELEMENTO_34) VALUES ('S')"_s);
    TRGF_ANX1::GeraQuadro(cds, entrada("P", "2"));
    for (int m = 1; m <= 12; ++m) EXPECT_DOUBLE_EQ(celula(cds, 4, m), 0);

    // São Paulo without the PASEP: row 4 is element 34 of modality 90 only,
    // and only when the option counts it.
    b.sql(u"UPDATE CADCLI SET EST = 'SP'"_s);
    TRGF_ANX1::GeraQuadro(cds, entrada("P", "2"));
    EXPECT_DOUBLE_EQ(celula(cds, 4, 5), 0);
    b.sql(u"UPDATE PARAMORC SET ANX_DP_ELEMENTO_34 = 'N'"_s);
    TRGF_ANX1::GeraQuadro(cds, entrada("P", "2"));
    EXPECT_DOUBLE_EQ(celula(cds, 4, 5), 605);

    // Row 9 capped by the fund's revenue of the month: January 500 below the
    // liquidations, May none that counts, December above them.
    EXPECT_DOUBLE_EQ(celula(cds, 9, 1), 500);
    EXPECT_DOUBLE_EQ(celula(cds, 9, 5), 305 + 405 + 1705);
    EXPECT_DOUBLE_EQ(celula(cds, 9, 12), 312 + 412 + 1712);
    EXPECT_DOUBLE_EQ(celula(cds, 5, 1), celula(cds, 6, 1) + celula(cds, 7, 1) + celula(cds, 8, 1) + 500);

    // With the PASEP: element 47.12 and the commitments that name it.
    auto e = entrada("P", "2");
    e.Pasep = true;
    TRGF_ANX1::GeraQuadro(cds, e);
    EXPECT_DOUBLE_EQ(celula(cds, 4, 12), 612 + 1112 + 1212);
    ASSERT_TRUE(cds.Locate(u"ORDEM"_s, 4));
    EXPECT_TRUE(cds.FieldByName(u"NOME"_s).AsString().endsWith(u" (PASEP)"_s));
    b.sql(u"UPDATE PARAMORC SET ANX_DP_ELEMENTO_34 = 'S'"_s);
    TRGF_ANX1::GeraQuadro(cds, e);
    EXPECT_DOUBLE_EQ(celula(cds, 4, 12), 1112 + 1212) << "the PASEP stays without the outsourcing";

    // The previous year's run reads its own year in the court's ledger.
    e.AnoBase = u"2011"_s;
    TRGF_ANX1::GeraQuadro(cds, e);
    EXPECT_DOUBLE_EQ(celula(cds, 9, 1), 301 + 401 + 1701);
}
