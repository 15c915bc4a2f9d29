// The annex XI rows in R$ 1000 on a small database worked out by hand: every
// value keeps all the decimals of its thousands, and the result row is taken
// from the reais and divided once, so that rounding each cell cannot move it.
#include <gtest/gtest.h>

#include "platform/text/Numeros.h"
#include "rreo/anexo11/uRREO_ANX11.h"
#include "tests/comum/BaseAnexos.h"

namespace {

using namespace Qt::StringLiterals;
using teste::BaseAnexos;
using uRREO_ANX11::Valores;

// One credit operation (code 21) forecast at 10 495.10 and received 5 495.10;
// one capital appropriation (4.4) of 4 004.90, a commitment of 2 999.80 of
// which 1 004.90 liquidated, so 1 994.90 unprocessed at the year's end.
const QString kBase =
    uR"(
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TOTOR) VALUES (1, '2112.00.00.00', 1, 10495.10);
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 5495.10, '2012-03-10');
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA, DOTAC) VALUES (10, 1, '4.4.90.51.00', 'N', 4004.90);
INSERT INTO DESORC (CODLO, CATEC, DOTAC) VALUES ('010101', '4.4.90.51.00', 4004.90);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (1, 10, '2012-02-01', 2999.80, '4.4.90.51.00');
INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (1, 1004.90, '2012-05-05');
)"_s;

std::array<Valores, 7> calcula(BaseAnexos& base, int divisor) {
    return uRREO_ANX11::Calcula({QDate(2012, 12, 31), divisor, &base.modulo->Conexao});
}

std::array<double, 5> colunas(const Valores& v) {
    return {v.PREV_INICIAL, v.PREV_ATUAL, v.PERIODO, v.ACUMULADA, v.SALDO};
}

}  // namespace

// In thousands, by hand. Row 6: 10.4951 − 4.0049 = 6.4902 and
// 5.4951 − (1.0049 + 1.9949) = 2.4953, where the rounded cells would make
// 10.50 − 4.00 = 6.50 and 5.50 − (1.00 + 1.99) = 2.51 (printed 7 and 3).
TEST(Anexo11Calculo, MilharesGuardaTodasAsDecimaisEOResultadoVemDosReais) {
    BaseAnexos base(kBase);
    const auto linhas = calcula(base, 1000);
    struct Caso {
        int ordem;
        std::array<double, 5> esperado;  // PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA, SALDO
    };
    for (const Caso& c :
         {Caso{1, {10.4951, 10.4951, 0, 5.4951, 5.0}}, Caso{2, {4.0049, 4.0049, 1.0049, 1.9949, 1.0051}},
          Caso{3, {0, 0, 0, 0, 0}}, Caso{4, {0, 0, 0, 0, 0}}, Caso{5, {4.0049, 4.0049, 1.0049, 1.9949, 1.0051}},
          Caso{6, {0, 6.4902, 0, 2.4953, 3.9949}}}) {
        SCOPED_TRACE(c.ordem);
        const auto v = colunas(linhas[c.ordem]);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(v[i], c.esperado[i], 1e-9) << i;
    }
    EXPECT_EQ(numeros::formata(u"#,0;-#,0"_s, linhas[6].PREV_ATUAL), u"6"_s);
    EXPECT_EQ(numeros::formata(u"#,0;-#,0"_s, linhas[6].ACUMULADA), u"2"_s);
}

TEST(Anexo11Calculo, MilharesSaoOsReaisDivididosPorMil) {
    BaseAnexos base(kBase);
    const auto reais = calcula(base, 1);
    const auto milhares = calcula(base, 1000);
    for (int ordem = 1; ordem <= 6; ++ordem) {
        SCOPED_TRACE(ordem);
        const auto r = colunas(reais[ordem]), m = colunas(milhares[ordem]);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(m[i], r[i] / 1000, 1e-9) << i;
    }
    EXPECT_NEAR(reais[6].ACUMULADA, 2495.30, 1e-9);
}
