// The division by the report unit: in R$ 1000 an amount keeps the cent of
// reais, so that the printed figure rounds once, from the amount in reais.
#include <gtest/gtest.h>

#include "core/anexo/Dinheiro.h"
#include "platform/report/DisplayFormat.h"

using namespace Qt::StringLiterals;

namespace {

struct CasoUnidade {
    double reais;
    int divisor;
    double naUnidade;
    const char* impresso;  // "#,0" in R$ 1000, "#,0.00" in R$ 1
};

const CasoUnidade kCasos[] = {
    // The cent of a thousand would make it 12,578.50, printed "12.578".
    {12578504.77, 1000, 12578.50477, "12.579"},
    {-12578504.77, 1000, -12578.50477, "-12.579"},
    // Four decimals would make it 12,577.5000, printed "12.578".
    {12577499.95, 1000, 12577.49995, "12.577"},
    // A true half of a thousand goes to the even one.
    {12578500.00, 1000, 12578.5, "12.578"},
    {12579500.00, 1000, 12579.5, "12.580"},
    {0.01, 1000, 0.00001, "0"},
    {34437575.00, 1, 34437575.00, "34.437.575,00"},
    // Residues of sums in centavos are the cent they stand for.
    {0.1 + 0.2, 1, 0.3, "0,30"},
    {1234.5, 0, 1234.5, "1.234,50"},
};

}  // namespace

TEST(Dinheiro, MilharesGuardamOCentavoDoRealEArredondamUmaVezNaImpressao) {
    for (const CasoUnidade& c : kCasos) {
        SCOPED_TRACE(c.reais);
        const double v = anexo::DivideUnidade(c.reais, c.divisor);
        EXPECT_DOUBLE_EQ(v, c.naUnidade);
        EXPECT_EQ(rpt::displayText(v, c.divisor == 1000 ? u"#,0;-#,0"_s : u"#,0.00;-#,0.00"_s),
                  QString::fromUtf8(c.impresso));
    }
    EXPECT_EQ(anexo::CasasNaUnidade(1), 2);
    EXPECT_EQ(anexo::CasasNaUnidade(0), 2);
    EXPECT_EQ(anexo::CasasNaUnidade(1000), 5);
}
