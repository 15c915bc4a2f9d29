// The RGF annex I personnel-expense data file on a real database and files.
#include <gtest/gtest.h>

#include "core/ArquivoPessoalRGF.h"
#include "core/ErroBanco.h"
#include "core/EstadoExecucao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/core/AmbienteArquivos.h"

namespace {

using teste::AmbienteArquivos;

// Adds entity 2 as a chamber beside entity 1, so a file suffix of "2" refers to a chamber.
const QString kCamara =
    QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'Câmara Municipal de São José', 2);");

// Expected text of row 15. traco is the gap before the dash, one space for a chamber's file and
// two otherwise, and l is the percentage as printed, with a decimal comma if it has decimals.
QString limite(const QString& traco, const QString& l) {
    return QStringLiteral("LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF)") + traco + QStringLiteral("- <") +
           l + QStringLiteral("%>");
}
QString prudencial(const QString& traco, const QString& p) {
    return QStringLiteral("LIMITE PRUDENCIAL (§ único, art. 22 da LRF)") + traco + QStringLiteral("- <") + p +
           QStringLiteral("%>");
}

// Collects SEQ in the dataset's current order, so comparing the result checks row order as well as
// presence. The cursor is left at the end, and callers must Locate before reading fields.
QList<int> seqs(ClientDataSet& c) {
    QList<int> r;
    for (c.First(); !c.Eof(); c.Next()) r << c.FieldByName(QStringLiteral("SEQ")).AsInteger();
    return r;
}

// One entity setup and the limits expected for it. p is 95% of l in each case: 60 gives 57, 54
// gives 51,3 and 6 gives 5,7. camara tells whether row 10 and the one-space gap are expected,
// which is separate from the limit itself.
struct CasoLimite {
    const char* nome;
    const char* sufixo;
    const char* entidadeCamara;
    bool propriaLegislativa;
    const char* l;
    const char* p;
    bool camara;
};

// googletest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const CasoLimite& c, std::ostream* os) { *os << c.nome; }

class LimitesPessoal : public ::testing::TestWithParam<CasoLimite> {};

TEST_P(LimitesPessoal, LegendasELinhaDeConvocacao) {
    const CasoLimite& c = GetParam();
    // Entity 2 is always a chamber; with propriaLegislativa, entity 1 gets TIPO 2 as well, which
    // matters for the cases with an empty suffix.
    AmbienteArquivos a(kCamara + (c.propriaLegislativa
                                      ? QStringLiteral("\nUPDATE TABEMPRESA SET TIPO = 2 WHERE EMPRESA = 1;")
                                      : QString()));
    // Shared state outside the test, so each case sets it, even to empty, and does not inherit the
    // value of the case before.
    EntidadeCamara = QString::fromUtf8(c.entidadeCamara);
    ui::ScriptedResponder r;
    ClientDataSet cds;
    const QString sufixo = QString::fromUtf8(c.sufixo);
    // Only the empty suffix goes with the TW82 stem; the numbered files use the P632 one.
    const QString stem = sufixo.isEmpty() ? QStringLiteral("ANX1_DP_TW82_Dados") : QStringLiteral("ANX1_DP_P632_Dados");
    Cria_Tabela_Anx1_Dados(cds, a.pasta, sufixo, stem);
    // The call leaves the dataset closed with Tag 0, so the contents have to be checked by loading
    // the file it wrote.
    EXPECT_EQ(cds.Tag(), 0);
    EXPECT_FALSE(cds.Active());
    const QString arquivo = arquivos::junta(a.pasta, stem + sufixo + QStringLiteral(".XML"));
    EXPECT_EQ(ArquivoAnx1Dados(a.pasta, sufixo, stem), arquivo);

    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    // The two limit rows, 15 and 16, sit between 9 and 11: the file order is not the SEQ order.
    QList<int> ordem{1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 11, 12, 13, 14};
    // Index 9 is the place just after SEQ 9, so a chamber's list reads 9, 10, 15, 16, 11.
    if (c.camara) ordem.insert(9, 10);
    EXPECT_EQ(seqs(lido), ordem);
    const QString traco = c.camara ? QStringLiteral(" ") : QStringLiteral("  ");
    ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), 15));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("NOCAT")).AsString(), limite(traco, QString::fromUtf8(c.l)));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("LINHAMA")).AsInteger(), 31);
    ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), 16));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("NOCAT")).AsString(), prudencial(traco, QString::fromUtf8(c.p)));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("CATEC")).AsString(), QStringLiteral("700"));
    // No message box may appear while a new file is created.
    EXPECT_TRUE(r.caixas().isEmpty());
}

// The limit follows EntidadeCamara and the suffix together: suffix "2" gives 6 when "2" is the
// chosen chamber but 54 when none is chosen, while row 10 appears in both. Suffix "1" with chamber
// "2" chosen gives 6 without row 10. Suffix "0" gives 60, and an empty suffix depends on the TIPO
// of entity 1. The last argument names each test after nome, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Entidades, LimitesPessoal,
                         ::testing::Values(CasoLimite{"Consolidado", "0", "", false, "60", "57", false},
                                           CasoLimite{"CamaraEscolhida", "2", "2", false, "6", "5,7", true},
                                           CasoLimite{"CamaraSemEscolha", "2", "", false, "54", "51,3", true},
                                           CasoLimite{"Prefeitura", "1", "", false, "54", "51,3", false},
                                           CasoLimite{"PrefeituraComCamaraEscolhida", "1", "2", false, "6", "5,7",
                                                      false},
                                           CasoLimite{"PropriaLegislativa", "", "", true, "6", "5,7", false},
                                           CasoLimite{"PropriaExecutiva", "", "", false, "54", "51,3", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Spot-checks the fixed texts and codes of a few default rows as they come back from the saved
// file, including leading spaces in NOCAT, which are part of the value.
TEST(ArquivoPessoal, LinhasPadraoCompletas) {
    AmbienteArquivos a;
    ClientDataSet cds;
    Cria_Tabela_Anx1_Dados(cds, a.pasta, QStringLiteral("0"), QStringLiteral("ANX1_DP_P632_Dados"));
    ClientDataSet lido;
    lido.LoadFromFile(arquivos::junta(a.pasta, QStringLiteral("ANX1_DP_P632_Dados0.XML")));
    ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), 4));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("NOCAT")).AsString(),
              QStringLiteral(
                  "   Outras despesas de pessoal decorrentes de contratos de terceirização(art. 18, § 1º da LRF)"));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("EXPORTAR")).AsString(), QStringLiteral("OUTRASDESP"));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("RECUR")).AsString(), QStringLiteral("00035"));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("TPEM")).AsString(), QStringLiteral("VA"));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("LINHAMA")).AsInteger(), 19);
    ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), 11));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("CALCULO")).AsString(), QStringLiteral("1+5-"));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("CATEC")).AsString(), QStringLiteral("300"));
    ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), 13));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("EXPORTAR")).AsString(), QStringLiteral("RCL"));
    // A null, not an empty string: row 13 has no TPEM, while row 4 has "VA".
    EXPECT_TRUE(lido.FieldByName(QStringLiteral("TPEM")).IsNull());
    ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), 14));
    EXPECT_EQ(lido.FieldByName(QStringLiteral("NOCAT")).AsString(),
              QStringLiteral("% DA DESPESA TOTAL COM PESSOAL  - DTP sobre a RCL ( VI ) = IV / V * 100"));
}

// Refreshing an existing file must keep the typed amounts, restore the fixed texts and clear TOTAL
// and TIPO. The test dirties all of these, then changes the entity so that the limit rows have to
// be rebuilt as well.
TEST(ArquivoPessoal, AtualizarGuardaValoresELinhaDeConvocacao) {
    AmbienteArquivos a(kCamara);
    ClientDataSet cds;
    Cria_Tabela_Anx1_Dados(cds, a.pasta, QStringLiteral("2"), QStringLiteral("ANX1_DP_P632_Dados"));
    const QString arquivo = arquivos::junta(a.pasta, QStringLiteral("ANX1_DP_P632_Dados2.XML"));
    ClientDataSet ed;
    ed.LoadFromFile(arquivo);
    // Row 10 exists only because entity 2 is still a chamber when the file is created; after the
    // rename it must survive with its amount.
    ASSERT_TRUE(ed.Locate(QStringLiteral("SEQ"), 10));
    ed.Edit();
    ed.FieldByName(QStringLiteral("VALOR24")).SetAsCurrency(10.5);
    ed.Post();
    ASSERT_TRUE(ed.Locate(QStringLiteral("SEQ"), 2));
    ed.Edit();
    ed.FieldByName(QStringLiteral("VALOR01")).SetAsCurrency(250000);
    // Stands for an outdated label; the refresh has to put "   Pessoal Ativo" back.
    ed.FieldByName(QStringLiteral("NOCAT")).SetAsString(QStringLiteral("antiga"));
    ed.FieldByName(QStringLiteral("TOTAL")).SetAsCurrency(1);
    ed.FieldByName(QStringLiteral("TIPO")).SetAsString(QStringLiteral("X"));
    ed.Post();
    ed.SaveToFile(arquivo);

    // The entity is renamed: it no longer counts as a chamber.
    db::executaSql(a.modulo->Conexao, QStringLiteral("UPDATE TABEMPRESA SET NOME = 'Prefeitura' WHERE EMPRESA = 2"));
    ui::ScriptedResponder r;
    Conteudo_Anx1_Dados(cds, arquivo, QStringLiteral("2"));
    EXPECT_TRUE(r.caixas().isEmpty());

    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), 10));
    EXPECT_DOUBLE_EQ(lido.FieldByName(QStringLiteral("VALOR24")).AsFloat(), 10.5);
    ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), 2));
    EXPECT_DOUBLE_EQ(lido.FieldByName(QStringLiteral("VALOR01")).AsFloat(), 250000);
    EXPECT_EQ(lido.FieldByName(QStringLiteral("NOCAT")).AsString(), QStringLiteral("   Pessoal Ativo"));
    EXPECT_TRUE(lido.FieldByName(QStringLiteral("TOTAL")).IsNull());
    EXPECT_TRUE(lido.FieldByName(QStringLiteral("TIPO")).IsNull());
    ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), 15));
    // The two-space gap is what shows the rename took effect: a chamber with no choice made also
    // gets 54, but with one space. Only NOME was changed, so TIPO 2 alone does not make a chamber
    // here.
    EXPECT_EQ(lido.FieldByName(QStringLiteral("NOCAT")).AsString(), limite(QStringLiteral("  "), QStringLiteral("54")));
}

// A file lacking only EXPORTAR is upgraded in place: the field and the absent default rows are
// added and the typed amounts are carried over by SEQ.
TEST(ArquivoPessoal, ArquivoSemExportarGanhaOCampoEGuardaOsValores) {
    AmbienteArquivos a;
    const QString arquivo = arquivos::junta(a.pasta, QStringLiteral("ANX1_DP_P632_Dados0.XML"));
    ClientDataSet modelo;
    Cria_Tabela_Anx1_Dados(modelo, a.pasta, QStringLiteral("0"), QStringLiteral("ANX1_DP_P632_Dados"));
    // Needed because the creating call leaves its dataset closed; loading the file brings back the
    // field definitions to copy.
    modelo.LoadFromFile(arquivo);
    QList<FieldDef> campos = modelo.FieldDefs();
    // Works on a copy of the definitions, so every field but EXPORTAR keeps its type and size.
    campos.removeIf([](const FieldDef& d) { return d.name == QLatin1String("EXPORTAR"); });
    ClientDataSet velho;
    velho.SetFieldDefs(campos);
    velho.CreateDataSet();
    // Just two rows, with VALOR03 at 2000 and 3000, so the upgrade must also supply the others.
    for (int seq : {2, 3}) {
        velho.Append();
        velho.FieldByName(QStringLiteral("SEQ")).SetAsInteger(seq);
        velho.FieldByName(QStringLiteral("VALOR03")).SetAsCurrency(seq * 1000);
        velho.Post();
    }
    velho.SaveToFile(arquivo);

    ui::ScriptedResponder r;
    ClientDataSet cds;
    // The stem differs from the file on disk only in letter case. The checks below read the
    // original path, so the call must reach that file and not make a second one.
    Cria_Tabela_Anx1_Dados(cds, a.pasta, QStringLiteral("0"), QStringLiteral("ANX1_DP_P632_DADOS"));
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_EQ(cds.Tag(), 0);

    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    EXPECT_GE(lido.FieldDefIndex(QStringLiteral("EXPORTAR")), 0);
    // Two old rows have become the full set without row 10, the same 15 that the consolidated file
    // has in the test above.
    EXPECT_EQ(lido.RecordCount(), 15);
    ASSERT_TRUE(lido.Locate(QStringLiteral("SEQ"), 3));
    EXPECT_DOUBLE_EQ(lido.FieldByName(QStringLiteral("VALOR03")).AsFloat(), 3000);
    EXPECT_EQ(lido.FieldByName(QStringLiteral("EXPORTAR")).AsString(), QStringLiteral("PESS-INATI"));
}

// EXPORTAR is there but other fields, such as NOCAT, are not, so this is not the upgradable case:
// the call shows the structure message, throws and must leave the file alone.
TEST(ArquivoPessoal, ArquivoSemUmCampoMostraAEstrutura) {
    AmbienteArquivos a;
    const QString arquivo = arquivos::junta(a.pasta, QStringLiteral("ANX1_DP_P632_Dados0.XML"));
    ClientDataSet velho;
    velho.AddFieldDef(QStringLiteral("SEQ"), FieldType::Integer);
    velho.AddFieldDef(QStringLiteral("EXPORTAR"), FieldType::String, 10);
    velho.AddFieldDef(QStringLiteral("VALOR01"), FieldType::Currency);
    velho.CreateDataSet();
    velho.Append();
    velho.FieldByName(QStringLiteral("SEQ")).SetAsInteger(2);
    velho.FieldByName(QStringLiteral("VALOR01")).SetAsCurrency(5);
    velho.Post();
    velho.SaveToFile(arquivo);
    // Taken before the call so that the file can be compared byte by byte afterwards.
    const QByteArray antes = AmbienteArquivos::conteudo(arquivo);

    ui::ScriptedResponder r;
    ClientDataSet cds;
    EXPECT_THROW(Cria_Tabela_Anx1_Dados(cds, a.pasta, QStringLiteral("0"), QStringLiteral("ANX1_DP_P632_Dados")),
                 OperacaoCancelada);
    // Comparing the whole list also proves that exactly one message was shown.
    EXPECT_EQ(r.textos(), (QList<QString>{teste::textoEstrutura(arquivo)}));
    EXPECT_EQ(AmbienteArquivos::conteudo(arquivo), antes);
    EXPECT_EQ(cds.Tag(), 0);
    // Even after the exception the caller's dataset is closed, just as after a successful call.
    EXPECT_FALSE(cds.Active());
}

}  // namespace
