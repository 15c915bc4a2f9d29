// Net-current-revenue files on a real database and real files.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/rcl/ArquivosRCL.h"
#include "core/rcl/DadosRCL.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "core/dados/ErroBanco.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Conexao.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/rcl/AmbienteArquivos.h"

using namespace Qt::StringLiterals;

namespace {

using teste::AmbienteArquivos;

// Creates the three net-current-revenue XML files and checks what a later run keeps. The CONF file
// holds the row definitions and is regenerated whole, the Dados file copies those definitions and
// keeps typed amounts, and the TOT file holds one total row per year. CONF has to be created
// before Dados, which reads it. The global routines show a message and raise OperacaoCancelada
// when a file does not fit, while those in dadosrcl raise ArquivoSemEstrutura without a box. The
// row inserted by kPatronal is what brings row 26 into the definitions.
const QString kPatronal = u"INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (1, '1210.29.01.00', 1);"_s;

// Returns SEQ in stored order, so comparing Dados with CONF also catches rows that were copied but
// moved. The cursor ends past the last row.
QList<int> seqs(ClientDataSet& c) {
    QList<int> r;
    for (c.First(); !c.Eof(); c.Next()) r << c.FieldByName(u"SEQ"_s).AsInteger();
    return r;
}

TEST(ArquivoRclTot, CriadoComOAnoAnteriorEOExercicioZerados) {
    AmbienteArquivos a;
    ui::ScriptedResponder r;
    ClientDataSet cds;
    // Neither folder nor year is passed: the file appears in the environment's year folder, with
    // rows for 2011 and 2012. The dadosrcl form used in the last test takes both from the caller.
    Cria_Tabela_Anx3_RCL_TOT(cds);
    EXPECT_EQ(cds.Tag(), 0);
    EXPECT_FALSE(cds.Active());
    const QString arquivo = arquivos::junta(a.pasta, u"ANX3_RCL_TOT.XML"_s);

    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    ASSERT_EQ(lido.RecordCount(), 2);
    QList<int> anos;
    for (lido.First(); !lido.Eof(); lido.Next()) {
        anos << lido.FieldByName(u"ANO"_s).AsInteger();
        EXPECT_EQ(lido.FieldByName(u"NOME"_s).AsString(), u"TOTAL RECEITA CORRENTE LIQUIDA"_s);
        for (const QString& c : {"BIM1", "BIM2", "BIM3", "BIM4", "BIM5", "BIM6", "SALD_ANT"}) {
            // Zero has to be stored, not merely read back, so null is ruled out before the value
            // is compared with 0.0.
            EXPECT_FALSE(lido.FieldByName(c).IsNull()) << c.toStdString();
            EXPECT_EQ(lido.FieldByName(c).AsFloat(), 0.0);
        }
    }
    // The previous year comes first, and the First() calls below rely on that order to reach the
    // 2011 row.
    EXPECT_EQ(anos, (QList<int>{2011, 2012}));

    // A stored figure survives a second creation call and a refill.
    lido.First();
    lido.Edit();
    lido.FieldByName(u"BIM6"_s).SetAsCurrency(1234567.89);
    lido.Post();
    lido.SaveToFile(arquivo);
    Cria_Tabela_Anx3_RCL_TOT(cds);
    // Filling a complete file again for the same year must neither append a second pair of rows
    // nor reset BIM6 to zero.
    dadosrcl::Conteudo_Anx3_RCL_TOT(cds, arquivo, 2012);
    ClientDataSet depois;
    depois.LoadFromFile(arquivo);
    EXPECT_EQ(depois.RecordCount(), 2);
    depois.First();
    EXPECT_DOUBLE_EQ(depois.FieldByName(u"BIM6"_s).AsFloat(), 1234567.89);
    EXPECT_TRUE(r.caixas().isEmpty());
}

// An existing file is left to its readers (the RCL windows refuse one that
// does not load); filling it refuses it and writes nothing.
TEST(ArquivoRclTot, ArquivoIlegivelNaoEAlterado) {
    AmbienteArquivos a;
    const QString arquivo = arquivos::junta(a.pasta, u"ANX3_RCL_TOT.XML"_s);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("lixo");
    // Closing flushes the text to disk before the routine looks at the file.
    f.close();
    ui::ScriptedResponder r;
    ClientDataSet cds;
    // The file exists, so creation leaves it alone without noticing that it is not XML: no box and
    // no exception.
    Cria_Tabela_Anx3_RCL_TOT(cds);
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_THROW(dadosrcl::Conteudo_Anx3_RCL_TOT(cds, arquivo, 2012), digitacao::ArquivoSemEstrutura);
    EXPECT_EQ(AmbienteArquivos::conteudo(arquivo), QByteArray("lixo"));
    EXPECT_EQ(cds.Tag(), 0);
}

// Ties the presence of the employer-contribution row in RECDIS to the number of CONF rows and to
// the CALCULO text of row 23.
struct CasoConf {
    bool patronal;
    int linhas;
    const char* deducoes;
};

void PrintTo(const CasoConf& c, std::ostream* os) { *os << (c.patronal ? "com patronal" : "sem patronal"); }

class ArquivoRclConf : public ::testing::TestWithParam<CasoConf> {};

TEST_P(ArquivoRclConf, LinhasPadraoConformeABase) {
    AmbienteArquivos a(GetParam().patronal ? kPatronal : QString());
    ui::ScriptedResponder r;
    ClientDataSet cds;
    Cria_Tabela_Anx3_RCL_RJ36_CONF(cds, a.pasta);
    const QString arquivo = arquivos::junta(a.pasta, u"ANX3_RCL_RJ36_CONF.XML"_s);

    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    EXPECT_EQ(lido.RecordCount(), GetParam().linhas);
    // The result of Locate is itself the check: row 26 must exist exactly when the database has
    // the employer contribution.
    EXPECT_EQ(lido.Locate(u"SEQ"_s, 26), GetParam().patronal);
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 23));
    // The formula may name only rows that exist, so "26+" disappears together with row 26.
    EXPECT_EQ(lido.FieldByName(u"CALCULO"_s).AsString(), QString::fromUtf8(GetParam().deducoes));
    EXPECT_EQ(lido.FieldByName(u"TOTAL"_s).AsString(), u"T2"_s);
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 20));
    EXPECT_TRUE(lido.FieldByName(u"TPEM"_s).AsString().isEmpty());
    // Rows 20 and 21 split the codes starting with 17: this one takes 1724 and the next excludes
    // it, so no code falls in both.
    EXPECT_EQ(lido.FieldByName(u"FILTRO"_s).AsString(), u"CODRE LIKE '1724%'"_s);
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 21));
    // Only the first 10 characters are compared with the list, so a longer code such as
    // 1721.01.02.00 is left out through its prefix 1721.01.02.
    EXPECT_EQ(lido.FieldByName(u"FILTRO"_s).AsString(),
              u"CODRE LIKE '17%' AND SUBSTRING(CODRE FROM 1 FOR 10) NOT IN "
              "('1721.01.02','1722.01.01','1722.01.02') AND CODRE NOT LIKE '1724%'"_s);
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 30));
    EXPECT_EQ(lido.FieldByName(u"NOCAT"_s).AsString(), u"RECEITA CORRENTE LÍQUIDA (I)-(II)"_s);
    // The sign follows the row number it applies to: row 1 is added and row 23 subtracted,
    // matching the caption (I)-(II).
    EXPECT_EQ(lido.FieldByName(u"CALCULO"_s).AsString(), u"1+23-"_s);
    EXPECT_EQ(lido.FieldByName(u"TIPO"_s).AsString(), u"44"_s);
    EXPECT_TRUE(lido.FieldByName(u"FILTROANT"_s).IsNull());
    EXPECT_TRUE(lido.FieldByName(u"LINHAMA"_s).IsNull());

    // Hand edits are replaced and rows added by hand are gone; a second run
    // gives the same file.
    const QByteArray primeiro = AmbienteArquivos::conteudo(arquivo);
    // One edit hits a default row and the other adds a row with an unused SEQ, because a
    // regeneration could overwrite the first and still leave the second behind.
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 2));
    lido.Edit();
    lido.FieldByName(u"NOCAT"_s).SetAsString(u"editada"_s);
    lido.Post();
    lido.Append();
    lido.FieldByName(u"CODRE"_s).SetAsString(u"XX"_s);
    lido.FieldByName(u"SEQ"_s).SetAsInteger(99);
    lido.Post();
    lido.SaveToFile(arquivo);
    Cria_Tabela_Anx3_RCL_RJ36_CONF(cds, a.pasta);
    // Comparing bytes instead of fields also catches a change in row order or in the field
    // definitions.
    EXPECT_EQ(AmbienteArquivos::conteudo(arquivo), primeiro);
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_EQ(cds.Tag(), 0);
}

// Without the employer contribution one row goes, 28 to 27, and the deductions formula loses one
// term.
INSTANTIATE_TEST_SUITE_P(Patronal, ArquivoRclConf,
                         ::testing::Values(CasoConf{true, 28, "25+26+27+28+"}, CasoConf{false, 27, "25+27+28+"}));

TEST(ArquivoRclDados, CopiaAsDefinicoesEGuardaOsValoresDigitados) {
    AmbienteArquivos a(kPatronal);
    ui::ScriptedResponder r;
    ClientDataSet cds;
    // The order matters: Dados copies its rows from the CONF file and is refused if that file is
    // absent.
    Cria_Tabela_Anx3_RCL_RJ36_CONF(cds, a.pasta);
    Cria_Tabela_Anx3_RCL_RJ36_Dados(cds, a.pasta);
    const QString arquivo = arquivos::junta(a.pasta, u"ANX3_RCL_RJ36_Dados.XML"_s);

    ClientDataSet conf;
    conf.LoadFromFile(arquivos::junta(a.pasta, u"ANX3_RCL_RJ36_CONF.XML"_s));
    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    EXPECT_EQ(seqs(lido), seqs(conf));
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 2));
    EXPECT_EQ(lido.FieldByName(u"NOCAT"_s).AsString(), u" RECEITA TRIBUTÁRIA"_s);
    EXPECT_EQ(lido.FieldByName(u"CALCULO"_s).AsString(), u"3+4+5+6+7+"_s);
    EXPECT_EQ(lido.FieldByName(u"TIPO"_s).AsString(), u"15"_s);
    // Amount columns start as null, unlike the zeros of the TOT file.
    EXPECT_TRUE(lido.FieldByName(u"VALOR01"_s).IsNull());

    // Typed amounts and a changed caption.
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 3));
    lido.Edit();
    // The caption belongs to the definitions and must be replaced by the one in CONF; the amounts
    // typed below it must stay.
    lido.FieldByName(u"NOCAT"_s).SetAsString(u"antiga"_s);
    lido.FieldByName(u"VALOR01"_s).SetAsCurrency(1500.5);
    lido.FieldByName(u"VALOR24"_s).SetAsCurrency(2);
    lido.FieldByName(u"PREV_ATUAL"_s).SetAsCurrency(9);
    // TOTAL is an amount here and is kept, whereas in the CONF file the field of that name holds
    // text such as "T2".
    lido.FieldByName(u"TOTAL"_s).SetAsCurrency(8);
    lido.Post();
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 26));
    lido.Edit();
    // Gives row 26 an amount, so that its survival can be checked once the definitions no longer
    // contain it.
    lido.FieldByName(u"VALOR05"_s).SetAsCurrency(77);
    lido.Post();
    lido.SaveToFile(arquivo);

    // The database no longer has employer contributions: row 26 leaves the
    // definitions but stays in the typed file with its amounts.
    db::executaSql(a.modulo->Conexao, u"DELETE FROM RECDIS"_s);
    Cria_Tabela_Anx3_RCL_RJ36_CONF(cds, a.pasta);
    Cria_Tabela_Anx3_RCL_RJ36_Dados(cds, a.pasta);

    ClientDataSet depois;
    depois.LoadFromFile(arquivo);
    // The 27 rows now defined plus row 26, which stays although CONF no longer has it.
    EXPECT_EQ(depois.RecordCount(), 28);
    ASSERT_TRUE(depois.Locate(u"SEQ"_s, 3));
    EXPECT_EQ(depois.FieldByName(u"NOCAT"_s).AsString(), u"  IPTU"_s);
    EXPECT_DOUBLE_EQ(depois.FieldByName(u"VALOR01"_s).AsFloat(), 1500.5);
    EXPECT_DOUBLE_EQ(depois.FieldByName(u"VALOR24"_s).AsFloat(), 2);
    EXPECT_DOUBLE_EQ(depois.FieldByName(u"PREV_ATUAL"_s).AsFloat(), 9);
    EXPECT_DOUBLE_EQ(depois.FieldByName(u"TOTAL"_s).AsFloat(), 8);
    ASSERT_TRUE(depois.Locate(u"SEQ"_s, 26));
    EXPECT_DOUBLE_EQ(depois.FieldByName(u"VALOR05"_s).AsFloat(), 77);
    ASSERT_TRUE(depois.Locate(u"SEQ"_s, 23));
    // Row 26 remains in the file but leaves the formula, so its 77 is no longer among the terms of
    // row 23.
    EXPECT_EQ(depois.FieldByName(u"CALCULO"_s).AsString(), u"25+27+28+"_s);
    EXPECT_TRUE(r.caixas().isEmpty());
}

TEST(ArquivoRclDados, ArquivoSemPrevAtualMostraAEstruturaENaoGrava) {
    AmbienteArquivos a;
    ClientDataSet cds;
    // CONF has to be in place, or the refusal would be about that file instead of the one under
    // test.
    Cria_Tabela_Anx3_RCL_RJ36_CONF(cds, a.pasta);
    const QString arquivo = arquivos::junta(a.pasta, u"ANX3_RCL_RJ36_Dados.XML"_s);
    Cria_Tabela_Anx3_RCL_RJ36_Dados(cds, a.pasta);
    ClientDataSet velho;
    velho.LoadFromFile(arquivo);
    QList<FieldDef> campos = velho.FieldDefs();
    campos.removeIf([](const FieldDef& d) { return d.name == QLatin1String("PREV_ATUAL"); });
    // The dataset is closed before it gets new definitions and is created again; the saved file
    // then has the full structure except PREV_ATUAL.
    velho.Close();
    velho.SetFieldDefs(campos);
    velho.CreateDataSet();
    velho.SaveToFile(arquivo);
    const QByteArray antes = AmbienteArquivos::conteudo(arquivo);

    ui::ScriptedResponder r;
    EXPECT_THROW(Cria_Tabela_Anx3_RCL_RJ36_Dados(cds, a.pasta), OperacaoCancelada);
    // An ASSERT, because the lines below index the first box and would read past an empty list.
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].texto, teste::textoEstrutura(arquivo));
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Aviso);
    EXPECT_EQ(AmbienteArquivos::conteudo(arquivo), antes);
    EXPECT_EQ(cds.Tag(), 0);
    EXPECT_FALSE(cds.Active());
}

TEST(ArquivoRclDados, SemArquivoConfMostraAEstruturaDoConf) {
    AmbienteArquivos a;
    ui::ScriptedResponder r;
    ClientDataSet cds;
    EXPECT_THROW(Cria_Tabela_Anx3_RCL_RJ36_Dados(cds, a.pasta), OperacaoCancelada);
    // The message names the CONF file, the one that is absent, and not the Dados file that was
    // asked for.
    EXPECT_EQ(r.textos(),
              (QList<QString>{teste::textoEstrutura(arquivos::junta(a.pasta, u"ANX3_RCL_RJ36_CONF.XML"_s))}));
    EXPECT_EQ(cds.Tag(), 0);
}

// The plain routines need no data module: the database that decides the
// employer-contribution row and the exercise year are the caller's, and a
// file that does not fit is raised, not shown.
TEST(DadosRcl, ComABaseEOAnoDoChamadorSemModuloDeDados) {
    AmbienteArquivos a(kPatronal);
    // From here on nothing can lean on the data module, while the database behind it stays
    // available to a connection of the test's own.
    a.modulo.reset();
    db::ParametrosConexao parametros;
    // Same database as the environment's, so the RECDIS row inserted above is visible and row 26
    // is expected.
    parametros.banco = a.amb.bancoAtual;
    db::Conexao conexao(parametros);
    conexao.abre();
    QTemporaryDir pasta;
    ui::ScriptedResponder r;
    ClientDataSet cds;
    dadosrcl::Cria_Tabela_Anx3_RCL_RJ36_CONF(cds, pasta.path(), conexao);
    dadosrcl::Cria_Tabela_Anx3_RCL_RJ36_Dados(cds, pasta.path());
    // A year far from the environment's 2012 shows that the rows for 2030 and 2031 come from the
    // argument.
    dadosrcl::Cria_Tabela_Anx3_RCL_TOT(cds, pasta.path(), 2031);
    ClientDataSet dados, tot;
    dados.LoadFromFile(arquivos::junta(pasta.path(), u"ANX3_RCL_RJ36_Dados.XML"_s));
    EXPECT_TRUE(dados.Locate(u"SEQ"_s, 26));
    ASSERT_TRUE(dados.Locate(u"SEQ"_s, 23));
    EXPECT_EQ(dados.FieldByName(u"CALCULO"_s).AsString(), u"25+26+27+28+"_s);
    tot.LoadFromFile(arquivos::junta(pasta.path(), u"ANX3_RCL_TOT.XML"_s));
    EXPECT_TRUE(tot.Locate(u"ANO"_s, 2030));
    EXPECT_TRUE(tot.Locate(u"ANO"_s, 2031));
    EXPECT_EQ(tot.RecordCount(), 2);

    const QString arquivo = arquivos::junta(pasta.path(), u"ANX3_RCL_RJ36_Dados.XML"_s);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("lixo");
    f.close();
    // The plain routine reports the bad file by exception alone; the empty list of boxes below
    // confirms that nothing was shown.
    EXPECT_THROW(dadosrcl::Conteudo_Anx3_RCL_RJ36_Dados(cds, pasta.path()), digitacao::ArquivoSemEstrutura);
    EXPECT_EQ(AmbienteArquivos::conteudo(arquivo), QByteArray("lixo"));
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_EQ(cds.Tag(), 0);
}

}  // namespace
