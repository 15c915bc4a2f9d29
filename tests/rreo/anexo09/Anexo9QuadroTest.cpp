// The annex IX table in R$ 1000 on a small database worked out by hand:
// cells whose thousands have more than two decimals are stored with all of
// them, and the totals are summed from the reais and divided once, so that
// rounding each cell cannot move a total or a printed figure.
#include <gtest/gtest.h>

#include "platform/text/Numeros.h"
#include "rreo/anexo09/uRREO_ANX9.h"
#include "tests/comum/BaseAnexos.h"

namespace {

using namespace Qt::StringLiterals;
using teste::BaseAnexos;

// Executive (01) with two bodies, legislative (02) with one. Commitments of
// 2011 (inscribed at the end of the previous year), one of 2010 unprocessed
// (inscribed earlier), one intra-budget (modality 91); nothing paid or
// cancelled, so what is left to pay is what was inscribed.
const QString kBase =
    uR"(
INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'EXECUTIVO');
INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'LEGISLATIVO');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '01', 'GABINETE');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '02', 'OBRAS');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '01', 'CAMARA');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, BALCO, RPROC, EXTRA) VALUES (1, 1, '01', '01', '321101', 'S', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, BALCO, RPROC, EXTRA) VALUES (2, 1, '01', '02', '321101', 'S', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, BALCO, RPROC, EXTRA) VALUES (3, 1, '02', '01', '321101', 'S', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, BALCO, RPROC, EXTRA) VALUES (4, 1, '01', '02', '321103', 'N', 'S');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODLO_ANT, CATEC_ANT) VALUES (1, 1, '2011-12-20', 623.00, '010101', '3.3.90.39');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODLO_ANT, CATEC_ANT) VALUES (2, 2, '2011-12-20', 623.00, '010201', '3.3.90.39');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODLO_ANT, CATEC_ANT) VALUES (3, 3, '2011-12-20', 2246.00, '020101', '3.1.90.11');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODLO_ANT, CATEC_ANT) VALUES (4, 4, '2010-06-01', 345499.97, '010201', '4.4.90.51');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODLO_ANT, CATEC_ANT) VALUES (5, 1, '2011-12-21', 10.40, '010101', '3.3.91.39');
)"_s;

struct Esperado {
    int ordem, grupo;
    const char* orgao;  // empty on the totals
    double rpExer, rpApagar, rpnAnt, rpnApagar;
};

// In thousands, by hand. Executive: 623.00 + 623.00 = 1.246 (each body
// .623); legislative 2.246; intra 0.0104; the unprocessed 345 499.97 =
// 345.49997. Total I = 1.246 + 2.246 = 3.492, where the rounded cells
// (1.25 + 2.25) would make 3.50; total III = 3.492 + 0.0104 = 3.5024.
const Esperado kMilhares[] = {
    {1, 1, "01", 1.246, 1.246, 345.49997, 345.49997},
    {1, 2, "0101", 0.623, 0.623, 0, 0},
    {1, 2, "0102", 0.623, 0.623, 345.49997, 345.49997},
    {1, 1, "02", 2.246, 2.246, 0, 0},
    {1, 2, "0201", 2.246, 2.246, 0, 0},
    {9, 9, "01", 0.0104, 0.0104, 0, 0},
    {9, 9, "02", 0, 0, 0, 0},
    {1, 0, "", 3.492, 3.492, 345.49997, 345.49997},
    {9, 0, "", 0.0104, 0.0104, 0, 0},
    {99, 99, "", 3.5024, 3.5024, 345.49997, 345.49997},
};

void geraQuadro(BaseAnexos& base, ClientDataSet& quadro, int divisor) {
    uRREO_ANX9::GeraQuadro(quadro, {2012, QDate(2012, 4, 30), 2, divisor, &base.modulo->Conexao});
}

bool localiza(ClientDataSet& quadro, const Esperado& e) {
    for (quadro.First(); !quadro.Eof(); quadro.Next())
        if (quadro.FieldByName(u"ORDEM"_s).AsInteger() == e.ordem &&
            quadro.FieldByName(u"GRUPO"_s).AsInteger() == e.grupo &&
            quadro.FieldByName(u"ORGAO"_s).AsString() == QLatin1String(e.orgao))
            return true;
    return false;
}

}  // namespace

TEST(Anexo9Quadro, MilharesGuardaTodasAsDecimaisESomaOsTotaisDosReais) {
    BaseAnexos base(kBase);
    ClientDataSet quadro;
    geraQuadro(base, quadro, 1000);
    ASSERT_EQ(quadro.RecordCount(), static_cast<int>(std::size(kMilhares)));
    for (const Esperado& e : kMilhares) {
        SCOPED_TRACE(u"%1 %2 %3"_s.arg(e.ordem).arg(e.grupo).arg(QLatin1String(e.orgao)).toStdString());
        ASSERT_TRUE(localiza(quadro, e));
        EXPECT_NEAR(quadro.FieldByName(u"RP_EXER"_s).AsFloat(), e.rpExer, 1e-9);
        EXPECT_NEAR(quadro.FieldByName(u"RP_APAGAR"_s).AsFloat(), e.rpApagar, 1e-9);
        EXPECT_NEAR(quadro.FieldByName(u"RPN_ANT"_s).AsFloat(), e.rpnAnt, 1e-9);
        EXPECT_NEAR(quadro.FieldByName(u"RPN_APAGAR"_s).AsFloat(), e.rpnApagar, 1e-9);
        for (const char* zero : {"RP_ANT", "RP_CANC", "RP_PAGO", "RPN_EXER", "RPN_CANC", "RPN_PAGO"})
            EXPECT_EQ(quadro.FieldByName(QLatin1String(zero)).AsFloat(), 0.0) << zero;
    }
    // Only the printed text rounds: total I reads 3 and 345, not 4 and 346.
    ASSERT_TRUE(localiza(quadro, kMilhares[7]));
    EXPECT_EQ(numeros::formata(u"#,0;-#,0"_s, quadro.FieldByName(u"RP_EXER"_s).AsFloat()), u"3"_s);
    EXPECT_EQ(numeros::formata(u"#,0;-#,0"_s, quadro.FieldByName(u"RPN_APAGAR"_s).AsFloat()), u"345"_s);
}

// Every cell of the R$ 1000 table, totals included, is the R$ 1 cell
// divided by 1000.
TEST(Anexo9Quadro, MilharesSaoOsReaisDivididosPorMil) {
    BaseAnexos base(kBase);
    ClientDataSet reais, milhares;
    geraQuadro(base, reais, 1);
    geraQuadro(base, milhares, 1000);
    ASSERT_EQ(reais.RecordCount(), milhares.RecordCount());
    for (reais.First(), milhares.First(); !reais.Eof(); reais.Next(), milhares.Next()) {
        SCOPED_TRACE(reais.FieldByName(u"NOME"_s).AsString().toStdString());
        for (const QString& c : uRREO_ANX9::ColunasValor())
            EXPECT_NEAR(milhares.FieldByName(c).AsFloat(), reais.FieldByName(c).AsFloat() / 1000, 1e-9)
                << c.toStdString();
    }
}
