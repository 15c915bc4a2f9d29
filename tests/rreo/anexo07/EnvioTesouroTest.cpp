// The rows of the primary-result table written into the treasury's desktop
// tables, on the recording database: which annex row lands in which table
// row, the rows passed over, the message, a missing table.
#include <gtest/gtest.h>

#include "platform/office/BancoTesouro.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo07/EnvioTesouroAnexo7.h"
#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"
#include "tests/rreo/anexo07/BaseAnexo7.h"

using namespace Qt::StringLiterals;

namespace {

using namespace anexo7;

QVariantList codigos(int de, int ate) {
    QVariantList c;
    for (int i = de; i <= ate; ++i) c << i;
    return c;
}

TEST(EnvioTesouro, RowsGoByPositionRevenueThenExpense) {
    Base base(receitas("9721.01.02.00") + despesas("NULL"));
    ClientDataSet quadro(u"cdsReceita"_s);
    TRREO_ANX7_REC_DES::GeraQuadro(quadro, {diaInicial(3), diaFinal(3), 1, 3, false, &dm->sqlClasse.conexao()});
    ASSERT_TRUE(quadro.Locate("ORDEM", 3));
    quadro.Edit();
    quadro.FieldByName("ACUM_ANTER").SetAsFloat(123.45);
    quadro.Post();

    tesouro::BancoTesouroGravado banco;
    banco.defineTabela("BI3_PRIMARIO1", codigos(1, 31));   // one row per revenue row
    banco.defineTabela("BI3_PRIMARIO2", codigos(41, 60));  // CODIGO 45 is not the annex's
    banco.defineTabela("BI2_PRIMARIO1", codigos(1, 31));
    anexo::MedidorProgresso medidor;
    EnviaArquivoSTN(quadro, 3, banco, medidor.progresso());

    EXPECT_EQ(banco.tabelasAbertas(), QStringList({"BI3_PRIMARIO1", "BI3_PRIMARIO2"}));
    QList<double> receita, despesa;
    for (const auto& e : banco.escritas()) {
        if (e.tabela == "BI3_PRIMARIO1") {
            receita << e.linha;
        } else {
            EXPECT_NE(e.codigo.toInt(), 45);
            despesa << e.codigo.toInt();
        }
    }
    EXPECT_EQ(receita.size(), 31);
    // Nineteen expense rows take the table's rows but 45; rows 50 .. 90 are
    // written (18), row 100 is not.
    EXPECT_EQ(despesa.size(), 18);
    EXPECT_EQ(despesa.first(), 41);
    EXPECT_FALSE(despesa.contains(45));
    EXPECT_EQ(despesa.last(), 59);

    // The third revenue row is IPTU (ORDEM 3): its four columns.
    const auto& iptu = banco.escritas().at(2);
    EXPECT_EQ(iptu.linha, 2);
    EXPECT_DOUBLE_EQ(iptu.valores[0], 1100);    // PREV_ATUAL
    EXPECT_DOUBLE_EQ(iptu.valores[1], 999);     // PERIODO (May)
    EXPECT_DOUBLE_EQ(iptu.valores[2], 1299);    // ACUMULADA
    EXPECT_DOUBLE_EQ(iptu.valores[3], 123.45);  // ACUM_ANTER
    // The first expense row written is ORDEM 50.
    ASSERT_TRUE(quadro.Locate("ORDEM", 50));
    EXPECT_DOUBLE_EQ(banco.escritas().at(31).valores[2], quadro.FieldByName("ACUMULADA").AsFloat());

    EXPECT_EQ(medidor.valor(), 20);
    ASSERT_EQ(base.respostas.caixas().size(), 1u);
    EXPECT_EQ(base.respostas.caixas().front().texto, "Arquivo Exportado Com Sucesso !");
}

TEST(EnvioTesouro, AMissingTableStopsTheExportWithoutTheMessage) {
    Base base(receitas("9721.01.02.00") + despesas("NULL"));
    ClientDataSet quadro(u"cdsReceita"_s);
    TRREO_ANX7_REC_DES::GeraQuadro(quadro, {diaInicial(1), diaFinal(1), 1, 1, false, &dm->sqlClasse.conexao()});
    tesouro::BancoTesouroGravado banco;
    banco.defineTabela("BI1_PRIMARIO1", codigos(1, 31));
    EXPECT_THROW(EnviaArquivoSTN(quadro, 1, banco), tesouro::ErroTesouro);
    EXPECT_EQ(banco.escritas().size(), 31);  // the revenue rows stay written
    EXPECT_TRUE(base.respostas.caixas().empty());
}

}  // namespace
