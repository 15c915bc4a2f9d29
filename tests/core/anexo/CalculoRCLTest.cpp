// The net-current-revenue computation on the default row definitions and
// real files: typed amounts plus the builder's months, the formula chain up
// to row 30, the window's twelve months, the unit R$ 1000, the print file
// written once and the RCL store.
#include <QFile>
#include <gtest/gtest.h>

#include "core/rcl/ArquivosRCL.h"
#include "core/anexo/CalculoRCL.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/rcl/AmbienteArquivos.h"

using namespace Qt::StringLiterals;

namespace {

// A builder table as the net-current-revenue builder leaves it: SEQ,
// VALOR1..VALOR12 (months, one digit), PREV_ATUAL.
struct TabelaConstrutor {
    ClientDataSet cds;
    TabelaConstrutor() {
        cds.AddFieldDef(u"SEQ"_s, FieldType::Integer);
        for (int m = 1; m <= 12; ++m) cds.AddFieldDef(u"VALOR%1"_s.arg(m), FieldType::Currency);
        cds.AddFieldDef(u"PREV_ATUAL"_s, FieldType::Currency);
        cds.CreateDataSet();
    }
    void linha(int seq, const QMap<int, double>& meses, double previsao = 0) {
        cds.Append();
        cds.FieldByName(u"SEQ"_s).SetAsInteger(seq);
        for (int m = 1; m <= 12; ++m) cds.FieldByName(u"VALOR%1"_s.arg(m)).SetAsCurrency(meses.value(m));
        cds.FieldByName(u"PREV_ATUAL"_s).SetAsCurrency(previsao);
        cds.Post();
    }
};

double valor(ClientDataSet& t, int seq, const QString& campo) {
    EXPECT_TRUE(t.Locate(u"SEQ"_s, seq)) << seq;
    return t.FieldByName(campo).AsFloat();
}

struct CalculoRCLFixture : ::testing::Test {
    teste::AmbienteArquivos a;
    ui::ScriptedResponder r;
    QString dados;
    TabelaConstrutor anterior, atual;

    void SetUp() override {
        ClientDataSet tmp;
        Cria_Tabela_Anx3_RCL_RJ36_CONF(tmp, a.pasta);
        Cria_Tabela_Anx3_RCL_RJ36_Dados(tmp, a.pasta);
        dados = arquivos::junta(a.pasta, u"ANX3_RCL_RJ36_Dados.XML"_s);
        // Typed: 1,000.00 of tax revenue (row 3) in May of each year, and a
        // deduction (row 25) of 300.00 in April of this year.
        digita(3, u"VALOR05"_s, 1000);
        digita(3, u"VALOR17"_s, 1000);
        digita(25, u"VALOR16"_s, 300);
        // The builder: last year 50.00 of row 3 in May; this year 10.00 in
        // January, 20.00 in April, an estimate; a row with no print row.
        anterior.linha(3, {{5, 50}});
        atual.linha(3, {{1, 10}, {4, 20}}, 9999);
        atual.linha(99, {{4, 777}});
    }
    void digita(int seq, const QString& coluna, double v) {
        ClientDataSet cds;
        cds.LoadFromFile(dados);
        ASSERT_TRUE(cds.Locate(u"SEQ"_s, seq));
        cds.Edit();
        cds.FieldByName(coluna).SetAsCurrency(v);
        cds.Post();
        cds.SaveToFile(dados);
    }
};

}  // namespace

TEST_F(CalculoRCLFixture, SomaDigitadoEConstrutorEncadeiaFormulasAteALinha30) {
    const QByteArray dadosAntes = teste::AmbienteArquivos::conteudo(dados);
    CalculoRCL c(a.pasta);
    const CalculoRCL::Resultado res = c.Calcula(&anterior.cds, atual.cds, 2, 1);
    ClientDataSet& t = c.tabela();

    EXPECT_EQ(res.N, 16);
    EXPECT_DOUBLE_EQ(valor(t, 3, u"VALOR05"_s), 1050) << "typed + last year's builder";
    EXPECT_DOUBLE_EQ(valor(t, 3, u"VALOR13"_s), 10);
    EXPECT_DOUBLE_EQ(valor(t, 3, u"VALOR16"_s), 20);
    EXPECT_DOUBLE_EQ(valor(t, 3, u"VALOR17"_s), 1000) << "outside the builder's months: typed only";
    EXPECT_DOUBLE_EQ(valor(t, 3, u"PREV_ATUAL"_s), 9999) << "the estimate replaces the typed one";
    EXPECT_FALSE(t.Locate(u"SEQ"_s, 99)) << "a builder row without a print row is dropped";
    // Row 2 sums 3..7, row 1 the value rows, row 23 the deductions, row 30 = 1 - 23.
    EXPECT_DOUBLE_EQ(valor(t, 2, u"VALOR05"_s), 1050);
    EXPECT_DOUBLE_EQ(valor(t, 1, u"VALOR05"_s), 1050);
    EXPECT_DOUBLE_EQ(valor(t, 23, u"VALOR16"_s), 300);
    EXPECT_DOUBLE_EQ(valor(t, 30, u"VALOR16"_s), 20 - 300);
    EXPECT_DOUBLE_EQ(valor(t, 30, u"VALOR05"_s), 1050);
    // Bimester 2: MAY of last year to APR of this year.
    EXPECT_DOUBLE_EQ(res.RCL, 1050 + 10 + 20 - 300);
    EXPECT_DOUBLE_EQ(res.RCLAnterior, 1050);

    // The print file holds the table as computed; the typed file is untouched.
    ClientDataSet arquivo;
    arquivo.LoadFromFile(arquivos::junta(a.pasta, u"ANX3_RCL_RJ36_PRINT.XML"_s));
    EXPECT_EQ(arquivo.RecordCount(), t.RecordCount());
    arquivo.SetIndexFieldNames(u"SEQ"_s);
    EXPECT_DOUBLE_EQ(valor(arquivo, 30, u"VALOR16"_s), -280);
    EXPECT_EQ(teste::AmbienteArquivos::conteudo(dados), dadosAntes);
}

TEST_F(CalculoRCLFixture, SemBaseAnteriorOsPrimeirosMesesTrazemSoODigitado) {
    CalculoRCL c(a.pasta);
    const CalculoRCL::Resultado res = c.Calcula(nullptr, atual.cds, 6, 1);
    EXPECT_DOUBLE_EQ(valor(c.tabela(), 3, u"VALOR05"_s), 1000);
    EXPECT_DOUBLE_EQ(res.RCLAnterior, 1000);
    EXPECT_EQ(res.N, 24);
    EXPECT_DOUBLE_EQ(res.RCL, 10 + 20 + 1000 - 300) << "JAN to DEZ of this year";
}

TEST_F(CalculoRCLFixture, EmMilharesATabelaDivideTudoEORclFicaEmReais) {
    CalculoRCL c(a.pasta);
    const CalculoRCL::Resultado res = c.Calcula(&anterior.cds, atual.cds, 2, 1000);
    EXPECT_DOUBLE_EQ(res.RCL, 780) << "in reais";
    ClientDataSet arquivo;
    arquivo.LoadFromFile(c.ArquivoImpressao());
    arquivo.SetIndexFieldNames(u"SEQ"_s);
    EXPECT_DOUBLE_EQ(valor(arquivo, 3, u"VALOR05"_s), 1.05);
    EXPECT_DOUBLE_EQ(valor(arquivo, 30, u"VALOR16"_s), -0.28) << "negative amounts divided too";
    EXPECT_DOUBLE_EQ(valor(arquivo, 3, u"PREV_ATUAL"_s), 9.999);
}

TEST_F(CalculoRCLFixture, ArmazemGuardaOBimestreSemTocarOsOutros) {
    CalculoRCL::GravaRCL(2012, 2, 1000.5, 77);
    CalculoRCL::GravaRCL(2012, 3, 2000.25, 78);
    CalculoRCL::GravaRCL(2015, 1, 5, 6);  // a year without a row
    ClientDataSet tot;
    tot.LoadFromFile(arquivos::junta(a.pasta, u"ANX3_RCL_TOT.XML"_s));
    ASSERT_TRUE(tot.Locate(u"ANO"_s, 2012));
    EXPECT_DOUBLE_EQ(tot.FieldByName(u"BIM2"_s).AsFloat(), 1000.5);
    EXPECT_DOUBLE_EQ(tot.FieldByName(u"BIM3"_s).AsFloat(), 2000.25);
    EXPECT_DOUBLE_EQ(tot.FieldByName(u"SALD_ANT"_s).AsFloat(), 78);
    ASSERT_TRUE(tot.Locate(u"ANO"_s, 2015));
    EXPECT_EQ(tot.FieldByName(u"NOME"_s).AsString(), u"TOTAL RECEITA CORRENTE LIQUIDA"_s);
    EXPECT_DOUBLE_EQ(tot.FieldByName(u"BIM1"_s).AsFloat(), 5);
}
