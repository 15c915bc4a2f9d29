// The RGF annex I personnel-expense data file on a real database and files.
#include <gtest/gtest.h>

#include "core/rcl/ArquivoPessoalRGF.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/rcl/AmbienteArquivos.h"

using namespace Qt::StringLiterals;

namespace {

using teste::AmbienteArquivos;

// Runs Cria_Tabela_Anx1_Dados on a real database and reads back the XML it leaves in the year's
// data folder. A case builds an AmbienteArquivos, calls the routine with a suffix and a file stem,
// then loads the result into a second ClientDataSet, because the one passed in comes back closed
// with Tag 0. The cases cover the limit captions per entity, the default rows, the refresh of a
// file that holds typed amounts, a file lacking EXPORTAR, which is rebuilt, and one lacking other
// fields, which is refused untouched.
const QString kCamara =
    u"INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'Câmara Municipal de São José', 2);"_s;

// Expected caption of row 15. The spacing before the dash is a parameter because it differs
// between entities: two spaces and "54" end the text in "LRF)  - <54%>". The percentage is text,
// so a decimal comma is passed as it is printed.
QString limite(const QString& traco, const QString& l) {
    return u"LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF)"_s + traco + u"- <"_s + l + u"%>"_s;
}
// Expected caption of row 16. In the cases below its percentage is 95% of the limit: 60 gives 57,
// 54 gives 51,3 and 6 gives 5,7.
QString prudencial(const QString& traco, const QString& p) {
    return u"LIMITE PRUDENCIAL (§ único, art. 22 da LRF)"_s + traco + u"- <"_s + p + u"%>"_s;
}

// Keeps the stored order instead of sorting, so a comparison checks where each row stands as well
// as which rows exist. It leaves the cursor at the end; callers must position it again before
// reading fields.
QList<int> seqs(ClientDataSet& c) {
    QList<int> r;
    for (c.First(); !c.Eof(); c.Next()) r << c.FieldByName(u"SEQ"_s).AsInteger();
    return r;
}

// One entity setup and its expected outcome. The suffix goes to the routine and into the file
// name, entidadeCamara fills the global EntidadeCamara, and propriaLegislativa turns company 1
// into TIPO 2. The percentages l and p are kept apart from camara, which stands for row 10 and the
// single-space captions, since the two do not go together in every case.
struct CasoLimite {
    const char* nome;
    const char* sufixo;
    const char* entidadeCamara;
    bool propriaLegislativa;
    const char* l;
    const char* p;
    bool camara;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoLimite; without it a failure would print the raw bytes of the struct.
void PrintTo(const CasoLimite& c, std::ostream* os) { *os << c.nome; }

class LimitesPessoal : public ::testing::TestWithParam<CasoLimite> {};

TEST_P(LimitesPessoal, LegendasELinhaDeConvocacao) {
    const CasoLimite& c = GetParam();
    // The rows go in through the constructor because it runs the script before the data module
    // connects. Company 2 exists in every case, even where the suffix does not select it.
    AmbienteArquivos a(kCamara +
                       (c.propriaLegislativa ? u"\nUPDATE TABEMPRESA SET TIPO = 2 WHERE EMPRESA = 1;"_s : QString()));
    // Must follow the construction of the environment, whose constructor clears this global. Its
    // destructor clears it again, so the choice does not leak into the next case.
    EntidadeCamara = QString::fromUtf8(c.entidadeCamara);
    ui::ScriptedResponder r;
    ClientDataSet cds;
    const QString sufixo = QString::fromUtf8(c.sufixo);
    // Both stems are exercised: an empty suffix writes ANX1_DP_TW82_Dados.XML, while suffix "2"
    // writes ANX1_DP_P632_Dados2.XML.
    const QString stem = sufixo.isEmpty() ? u"ANX1_DP_TW82_Dados"_s : u"ANX1_DP_P632_Dados"_s;
    Cria_Tabela_Anx1_Dados(cds, a.pasta, sufixo, stem);
    EXPECT_EQ(cds.Tag(), 0);
    EXPECT_FALSE(cds.Active());
    const QString arquivo = arquivos::junta(a.pasta, stem + sufixo + u".XML"_s);
    EXPECT_EQ(ArquivoAnexo1Dados(a.pasta, sufixo, stem), arquivo);

    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    // Rows 15 and 16 stand between 9 and 11 in the file, so the order is not numeric. For a
    // chamber, insert(9, 10) puts the value 10 at index 9, right after row 9 and before row 15.
    QList<int> ordem{1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 11, 12, 13, 14};
    if (c.camara) ordem.insert(9, 10);
    EXPECT_EQ(seqs(lido), ordem);
    const QString traco = c.camara ? u" "_s : u"  "_s;
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 15));
    EXPECT_EQ(lido.FieldByName(u"NOCAT"_s).AsString(), limite(traco, QString::fromUtf8(c.l)));
    EXPECT_EQ(lido.FieldByName(u"LINHAMA"_s).AsInteger(), 31);
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 16));
    EXPECT_EQ(lido.FieldByName(u"NOCAT"_s).AsString(), prudencial(traco, QString::fromUtf8(c.p)));
    EXPECT_EQ(lido.FieldByName(u"CATEC"_s).AsString(), u"700"_s);
    EXPECT_TRUE(r.caixas().isEmpty());
}

// Two cases separate the inputs: CamaraSemEscolha has row 10 but keeps 54%, and
// PrefeituraComCamaraEscolhida gets 6% without row 10 because only EntidadeCamara names the
// chamber.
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

TEST(ArquivoPessoal, LinhasPadraoCompletas) {
    AmbienteArquivos a;
    ClientDataSet cds;
    Cria_Tabela_Anx1_Dados(cds, a.pasta, u"0"_s, u"ANX1_DP_P632_Dados"_s);
    ClientDataSet lido;
    lido.LoadFromFile(arquivos::junta(a.pasta, u"ANX1_DP_P632_Dados0.XML"_s));
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 4));
    EXPECT_EQ(lido.FieldByName(u"NOCAT"_s).AsString(),
              u"   Outras despesas de pessoal decorrentes de contratos de terceirização(art. 18, § 1º da LRF)"_s);
    EXPECT_EQ(lido.FieldByName(u"EXPORTAR"_s).AsString(), u"OUTRASDESP"_s);
    EXPECT_EQ(lido.FieldByName(u"RECUR"_s).AsString(), u"00035"_s);
    EXPECT_EQ(lido.FieldByName(u"TPEM"_s).AsString(), u"VA"_s);
    EXPECT_EQ(lido.FieldByName(u"LINHAMA"_s).AsInteger(), 19);
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 11));
    EXPECT_EQ(lido.FieldByName(u"CALCULO"_s).AsString(), u"1+5-"_s);
    EXPECT_EQ(lido.FieldByName(u"CATEC"_s).AsString(), u"300"_s);
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 13));
    EXPECT_EQ(lido.FieldByName(u"EXPORTAR"_s).AsString(), u"RCL"_s);
    EXPECT_TRUE(lido.FieldByName(u"TPEM"_s).IsNull());
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 14));
    EXPECT_EQ(lido.FieldByName(u"NOCAT"_s).AsString(),
              u"% DA DESPESA TOTAL COM PESSOAL  - DTP sobre a RCL ( VI ) = IV / V * 100"_s);
}

TEST(ArquivoPessoal, AtualizarGuardaValoresELinhaDeConvocacao) {
    AmbienteArquivos a(kCamara);
    ClientDataSet cds;
    Cria_Tabela_Anx1_Dados(cds, a.pasta, u"2"_s, u"ANX1_DP_P632_Dados"_s);
    const QString arquivo = arquivos::junta(a.pasta, u"ANX1_DP_P632_Dados2.XML"_s);
    ClientDataSet ed;
    ed.LoadFromFile(arquivo);
    // Row 10 is there only because company 2 counts as a chamber at this point; its amount is what
    // the second run could lose.
    ASSERT_TRUE(ed.Locate(u"SEQ"_s, 10));
    ed.Edit();
    ed.FieldByName(u"VALOR24"_s).SetAsCurrency(10.5);
    ed.Post();
    ASSERT_TRUE(ed.Locate(u"SEQ"_s, 2));
    ed.Edit();
    ed.FieldByName(u"VALOR01"_s).SetAsCurrency(250000);
    // NOCAT, TOTAL and TIPO receive values the refresh must discard: the caption returns to its
    // default and the other two to null, while VALOR01 in the same row is kept.
    ed.FieldByName(u"NOCAT"_s).SetAsString(u"antiga"_s);
    ed.FieldByName(u"TOTAL"_s).SetAsCurrency(1);
    ed.FieldByName(u"TIPO"_s).SetAsString(u"X"_s);
    ed.Post();
    ed.SaveToFile(arquivo);

    // The entity is renamed: it no longer counts as a chamber.
    db::executaSql(a.modulo->Conexao, u"UPDATE TABEMPRESA SET NOME = 'Prefeitura' WHERE EMPRESA = 2"_s);
    ui::ScriptedResponder r;
    Cria_Tabela_Anx1_Dados(cds, a.pasta, u"2"_s, u"ANX1_DP_P632_Dados"_s);
    EXPECT_TRUE(r.caixas().isEmpty());

    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    // Row 10 is no longer a default row after the rename, yet it has to stay because it carries a
    // typed amount.
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 10));
    EXPECT_DOUBLE_EQ(lido.FieldByName(u"VALOR24"_s).AsFloat(), 10.5);
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 2));
    EXPECT_DOUBLE_EQ(lido.FieldByName(u"VALOR01"_s).AsFloat(), 250000);
    EXPECT_EQ(lido.FieldByName(u"NOCAT"_s).AsString(), u"   Pessoal Ativo"_s);
    EXPECT_TRUE(lido.FieldByName(u"TOTAL"_s).IsNull());
    EXPECT_TRUE(lido.FieldByName(u"TIPO"_s).IsNull());
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 15));
    // Suffix 2 without a chosen chamber already gave 54%, so the rename shows in the spacing, now
    // two spaces instead of one. TIPO is still 2; the name alone made the difference.
    EXPECT_EQ(lido.FieldByName(u"NOCAT"_s).AsString(), limite(u"  "_s, u"54"_s));
}

TEST(ArquivoPessoal, ArquivoSemExportarGanhaOCampoEGuardaOsValores) {
    AmbienteArquivos a;
    const QString arquivo = arquivos::junta(a.pasta, u"ANX1_DP_P632_Dados0.XML"_s);
    ClientDataSet modelo;
    Cria_Tabela_Anx1_Dados(modelo, a.pasta, u"0"_s, u"ANX1_DP_P632_Dados"_s);
    modelo.LoadFromFile(arquivo);
    QList<FieldDef> campos = modelo.FieldDefs();
    // Dropping just this definition leaves the structure otherwise complete, which separates this
    // case from the refused file further down.
    campos.removeIf([](const FieldDef& d) { return d.name == QLatin1String("EXPORTAR"); });
    ClientDataSet velho;
    velho.SetFieldDefs(campos);
    velho.CreateDataSet();
    for (int seq : {2, 3}) {
        velho.Append();
        velho.FieldByName(u"SEQ"_s).SetAsInteger(seq);
        velho.FieldByName(u"VALOR03"_s).SetAsCurrency(seq * 1000);
        velho.Post();
    }
    velho.SaveToFile(arquivo);

    ui::ScriptedResponder r;
    ClientDataSet cds;
    // The stem ends in DADOS here while the file on disk ends in Dados. The existing file must
    // still be the one rebuilt, since the checks reread its original path.
    Cria_Tabela_Anx1_Dados(cds, a.pasta, u"0"_s, u"ANX1_DP_P632_DADOS"_s);
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_EQ(cds.Tag(), 0);

    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    EXPECT_GE(lido.FieldDefIndex(u"EXPORTAR"_s), 0);
    // The old file held rows 2 and 3 only, so the other 13 default rows were added; row 10 is not
    // among them for suffix 0.
    EXPECT_EQ(lido.RecordCount(), 15);
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 3));
    EXPECT_DOUBLE_EQ(lido.FieldByName(u"VALOR03"_s).AsFloat(), 3000);
    EXPECT_EQ(lido.FieldByName(u"EXPORTAR"_s).AsString(), u"PESS-INATI"_s);
}

TEST(ArquivoPessoal, ArquivoSemUmCampoMostraAEstrutura) {
    AmbienteArquivos a;
    const QString arquivo = arquivos::junta(a.pasta, u"ANX1_DP_P632_Dados0.XML"_s);
    ClientDataSet velho;
    velho.AddFieldDef(u"SEQ"_s, FieldType::Integer);
    // EXPORTAR is present so that the rebuild of the previous case does not apply; what is lacking
    // are other fields, such as NOCAT.
    velho.AddFieldDef(u"EXPORTAR"_s, FieldType::String, 10);
    velho.AddFieldDef(u"VALOR01"_s, FieldType::Currency);
    velho.CreateDataSet();
    velho.Append();
    velho.FieldByName(u"SEQ"_s).SetAsInteger(2);
    velho.FieldByName(u"VALOR01"_s).SetAsCurrency(5);
    velho.Post();
    velho.SaveToFile(arquivo);
    const QByteArray antes = AmbienteArquivos::conteudo(arquivo);

    ui::ScriptedResponder r;
    ClientDataSet cds;
    EXPECT_THROW(Cria_Tabela_Anx1_Dados(cds, a.pasta, u"0"_s, u"ANX1_DP_P632_Dados"_s), OperacaoCancelada);
    EXPECT_EQ(r.textos(), (QList<QString>{teste::textoEstrutura(arquivo)}));
    EXPECT_EQ(AmbienteArquivos::conteudo(arquivo), antes);
    // The caller's dataset has to be left closed with Tag 0 on the exception path too.
    EXPECT_EQ(cds.Tag(), 0);
    EXPECT_FALSE(cds.Active());
}

}  // namespace
