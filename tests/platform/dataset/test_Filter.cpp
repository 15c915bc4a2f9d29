// Filters: every filter text that the annex windows, builders and exports use,
// against one small dataset whose values make each text select a different set
// of rows, plus the null rule and the texts that must be refused.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Filtro.h"

namespace {

// Columns of the sample dataset and its rows, written as the user would type
// them ("" stores null).
struct Coluna {
    const char* nome;
    FieldType tipo;
    int tamanho;
};
const Coluna kColunas[] = {
    {"SEQ", FieldType::Integer, 0},       {"ORDEM", FieldType::Float, 0},
    {"GRUPO", FieldType::Integer, 0},     {"QUADRO", FieldType::Integer, 0},
    {"ANO", FieldType::Integer, 0},       {"LINHAMA", FieldType::Integer, 0},
    {"EXPORTAR", FieldType::String, 10},  {"CALCULO", FieldType::String, 20},
    {"NORDE", FieldType::String, 3},      {"NATU", FieldType::String, 1},
    {"TIPO", FieldType::String, 3},       {"CODLO", FieldType::String, 5},
    {"ATIVO", FieldType::String, 1},      {"TIPOPLANO", FieldType::String, 10},
    {"VINGRUPO", FieldType::String, 2},   {"VINCODIGO", FieldType::String, 4},
    {"VINCULADO", FieldType::String, 1},  {"PODER", FieldType::String, 1},
    {"CAIXA", FieldType::Currency, 0},    {"OBRIGACOES", FieldType::Currency, 0},
    {"LIQUIDO", FieldType::Currency, 0},  {"SALDO_ANT_FINAL_PR", FieldType::Currency, 0},
    {"INSC_PR", FieldType::Currency, 0},  {"SALDO_ANT_FINAL_NP", FieldType::Currency, 0},
    {"INSC_NP", FieldType::Currency, 0},  {"DISPONIBILIDADE", FieldType::Currency, 0},
    {"ERROCODLO", FieldType::Boolean, 0}, {"ERROCATEC", FieldType::Boolean, 0},
    {"FUNCAO", FieldType::String, 3},     {"CODIGO", FieldType::String, 3},
    {"Entidade", FieldType::Integer, 0},  {"DataRef", FieldType::Date, 0},
};
// clang-format off
const QStringList kLinhas[] = {
  // SEQ ORDEM  GRP QDR ANO   LNMA EXPORTAR CALCULO     NORDE NATU TIPO  CODLO ATIVO TIPOPLANO VINGR VINCOD VINC PODER CAIXA OBRIG LIQ SAFPR INSCPR SAFNP INSCNP DISP ECODLO   ECATEC   FUNCAO CODIGO ENT DATAREF
    {"1",  "1",    "1", "1", "2012", "0", "01", "",          "M",   "C", "DCL", "101", "S", "GORV",  "1", "001", "A", "E", "10", "",  "",  "0",  "0",  "0",  "0",  "0",  "True",  "True",  "04", "04",  "5", "31/12/2012"},
    {"2",  "16,1", "2", "2", "2013", "1", "",   "1+2+",      "310", "D", "DGC", "901", "N", "SIAFI", "1", "002", "B", "L", "0",  "0", "0", "0",  "5",  "",   "",   "",   "True",  "False", "10", "12",  "5", "30/06/2012"},
    {"3",  "131",  "3", "3", "2044", "0", "03", "",          "311", "D", "OPE", "",    "S", "GORV",  "2", "001", "C", "",  "",   "",  "5", "",   "",   "",   "",   "7",  "False", "True",  "",   "301", "6", "31/12/2012"},
    {"11", "170",  "8", "8", "2045", "0", "11", "SOMA(1:3)", "300", "N", "DCL", "9",   "S", "SIAFI", "2", "002", "A", "E", "0",  "0", "0", "0",  "0",  "0",  "0",  "0",  "True",  "True",  "12", "307", "5", "31/12/2012"},
    {"26", "40",   "3", "5", "2012", "2", "26", "",          "M",   "B", "DGC", "19",  "",  "GORV",  "1", "001", "C", "L", "",   "3", "",  "1",  "0",  "0",  "0",  "0",  "",      "True",  "12", "122", "7", ""},
    {"144","6",    "1", "14","2012", "0", "",   "",          "",    "P", "",    "",    "S", "",      "",  "",    "B", "",  "-2", "",  "",  "",   "",   "",   "",   "",   "False", "False", "",   "",    "",  ""},
};
// clang-format on

void preencheAmostra(ClientDataSet& ds) {
    for (const Coluna& c : kColunas) ds.AddFieldDef(c.nome, c.tipo, c.tamanho);
    ds.CreateDataSet();
    for (const QStringList& linha : kLinhas) {
        ds.Append();
        for (int i = 0; i < linha.size(); ++i) ds.Fields(i).SetAsString(linha[i]);
        ds.Post();
    }
}

// SEQ of the visible rows, in order, joined by ",".
std::string visiveis(ClientDataSet& ds) {
    QStringList seqs;
    for (ds.First(); !ds.Eof(); ds.Next()) seqs << ds.FieldByName("SEQ").AsString();
    return seqs.join(QLatin1Char(',')).toStdString();
}

struct CasoFiltro {
    const char* filtro;
    const char* esperado;  // SEQ of the rows that pass
};

void PrintTo(const CasoFiltro& c, std::ostream* os) { *os << '"' << c.filtro << '"'; }

class FiltroDasJanelas : public ::testing::TestWithParam<CasoFiltro> {};

TEST_P(FiltroDasJanelas, SelecionaAsLinhasEsperadas) {
    ClientDataSet ds("cdsFiltro");
    preencheAmostra(ds);
    ds.SetFilter(QString::fromUtf8(GetParam().filtro));
    ds.SetFiltered(true);
    EXPECT_EQ(visiveis(ds), GetParam().esperado);
    EXPECT_EQ(ds.RecordCount(), QString(GetParam().esperado).split(',', Qt::SkipEmptyParts).size());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Textos, FiltroDasJanelas, ::testing::Values(
    CasoFiltro{"EXPORTAR <> ''", "1,3,11,26"},
    CasoFiltro{" exportar <> '' ", "1,3,11,26"},
    CasoFiltro{"SEQ < 11", "1,2,3"},
    CasoFiltro{"NORDE<>'M'", "2,3,11"},
    CasoFiltro{"CALCULO<>''", "2,11"},
    CasoFiltro{"codlo<>'9*'", "1,26"},
    CasoFiltro{"ORDEM = 131", "3"},
    CasoFiltro{"ordem <> 1 and ordem <> 130 and ordem <> 140  and ordem < 170", "2,3,26,144"},
    CasoFiltro{"ordem <> 1 and ordem <> 40 and ordem <> 50 and ordem <> 60  and ordem <> 61 and ordem <> 70 and ordem <> 80 and ordem <> 90 and ordem <> 100", "2,3,11,144"},
    CasoFiltro{"grupo = 1 and linhama = 0", "1,144"},
    CasoFiltro{"grupo = 3 and ordem > 14", "3,26"},
    CasoFiltro{"SEQ = 26", "26"},
    CasoFiltro{"SEQ<>26", "1,2,3,11,144"},
    CasoFiltro{" SEQ = 144 ", "144"},
    CasoFiltro{"ANO=2012", "1,26,144"},
    CasoFiltro{"GRUPO=1", "1,144"},
    CasoFiltro{"GRUPO=2", "2"},
    CasoFiltro{"GRUPO=3", "3,26"},
    CasoFiltro{"GRUPO > 1", "2,3,11,26"},
    CasoFiltro{"TIPO='DCL'", "1,11"},
    CasoFiltro{"TIPO='DGC' ", "2,26"},
    CasoFiltro{"TIPO='OPE'", "3"},
    CasoFiltro{"TIPO = 'DCL' ", "1,11"},
    CasoFiltro{"ATIVO = 'S' ", "1,3,11,144"},
    CasoFiltro{"TIPOPLANO = 'GORV' ", "1,3,26"},
    CasoFiltro{"TIPOPLANO = 'SIAFI' ", "2,11"},
    CasoFiltro{"VINGRUPO = '1' AND VINCODIGO = '001' AND VINCULADO = 'A' ", "1"},
    CasoFiltro{"VINGRUPO = '1' AND VINCODIGO = '001' AND VINCULADO = 'C' AND PODER = 'L' ", "26"},
    CasoFiltro{" ((VINCULADO = 'A') OR (VINCULADO = 'B')) AND ((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0)) ", "1,144"},
    CasoFiltro{" (VINCULADO = 'C') AND ((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0)) ", "3,26"},
    CasoFiltro{" ((VINCULADO = 'A') AND ((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0))) ", "1"},
    CasoFiltro{" ((VINCULADO = 'B') AND ((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0))) ", "144"},
    CasoFiltro{"((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0))", "1,3,26,144"},
    CasoFiltro{" ((VINCULADO = 'A') OR (VINCULADO = 'B')) AND ((SALDO_ANT_FINAL_PR <> 0) OR (INSC_PR <> 0) OR (SALDO_ANT_FINAL_NP <> 0) OR (INSC_NP <> 0) OR (DISPONIBILIDADE <> 0)) ", "2"},
    CasoFiltro{" (VINCULADO = 'C') AND ((SALDO_ANT_FINAL_PR <> 0) OR (INSC_PR <> 0) OR (SALDO_ANT_FINAL_NP <> 0) OR (INSC_NP <> 0) OR (DISPONIBILIDADE <> 0)) ", "3,26"},
    CasoFiltro{"QUADRO = 1", "1"},
    CasoFiltro{"QUADRO = 1 ", "1"},
    CasoFiltro{"QUADRO = 2 OR QUADRO = 3", "2,3"},
    CasoFiltro{"QUADRO = 4  OR QUADRO = 5", "26"},
    CasoFiltro{"QUADRO = 8", "11"},
    CasoFiltro{"QUADRO = 14", "144"},
    CasoFiltro{"quadro = 1 and exportar <> '' ", "1"},
    CasoFiltro{"(quadro = 2 or quadro = 8) and exportar <> '' ", "11"},
    CasoFiltro{"EXPORTAR <> ''  AND (QUADRO= 1 OR QUADRO= 3 OR QUADRO= 4 OR QUADRO= 5)", "1,3,26"},
    CasoFiltro{"EXPORTAR <> ''  AND (QUADRO> 5)", "11"},
    CasoFiltro{"norde='310' ", "2"},
    CasoFiltro{"norde='300' ", "11"},
    CasoFiltro{"norde='310' OR NORDE='311' ", "2,3"},
    CasoFiltro{"ORDEM = 16,1", "2"},
    CasoFiltro{"ORDEM = 16.1", "2"},
    CasoFiltro{"NATU='C'", "1"},
    CasoFiltro{"NATU='D' AND GRUPO < 7", "2,3"},
    CasoFiltro{"ORDEM < 100", "1,2,26,144"},
    CasoFiltro{"NORDE='M'", "1,26"},
    CasoFiltro{"NATU='C' AND EXPORTAR <> '' ", "1"},
    CasoFiltro{"NATU='D' AND GRUPO < 7 AND EXPORTAR <> '' ", "3"},
    CasoFiltro{"NATU='P'", "144"},
    CasoFiltro{"NATU='B'", "26"},
    CasoFiltro{" (ORDEM = 1)", "1"},
    CasoFiltro{" (NATU <> 'A' AND NATU <> 'B')", "1,2,3,11,144"},
    CasoFiltro{" (NATU ='B') ", "26"},
    CasoFiltro{" EXPORTAR <> '' AND GRUPO = 1 ", "1"},
    CasoFiltro{" EXPORTAR <> '' AND GRUPO > 1 ", "3,11,26"},
    CasoFiltro{"exportar <> '' ", "1,3,11,26"},
    CasoFiltro{"ERROCODLO = TRUE AND ERROCATEC = TRUE", "1,11"},
    CasoFiltro{"NATU<>'N' AND NATU<>'G' AND NATU<>'H' AND NATU<>'S' AND NATU<>'U'", "1,2,3,26,144"},
    CasoFiltro{"NATU='N'", "11"},
    CasoFiltro{"ORDEM = 6", "144"},
    CasoFiltro{" (ORDEM=1 OR ORDEM=6)", "1,144"},
    CasoFiltro{"GRUPO = 3 and funcao <> codigo", "26"},
    CasoFiltro{"GRUPO = 1 and funcao <> codigo", ""},
    CasoFiltro{"ANO <= 2044", "1,2,3,26,144"},
    CasoFiltro{"codigo <> '301' and codigo <> '302' and codigo <> '303' and codigo <> '304' and codigo <> '305' and codigo <> '306' AND GRUPO = '8' ", "11"},
    CasoFiltro{"GRUPO = 13", ""},
    CasoFiltro{"", "1,2,3,11,26,144"},
    CasoFiltro{"   ", "1,2,3,11,26,144"},
    CasoFiltro{"PODER = 'E' ", "1,11"},
    CasoFiltro{"PODER = 'L' ", "2,26"},
    CasoFiltro{"(PODER = 'L' OR PODER = 'E')", "1,2,11,26"},
    CasoFiltro{"VINCULADO = 'C' ", "3,26"},
    CasoFiltro{"Entidade = 5 and DataRef = '31/12/2012'", "1,11"}));

// The null rule, literal conversion and the grammar's corners.
INSTANTIATE_TEST_SUITE_P(Regras, FiltroDasJanelas, ::testing::Values(
    CasoFiltro{"EXPORTAR = ''", "2,144"},              // null text counts as ''
    CasoFiltro{"CODLO = '9*'", "2,11"},                // prefix test
    CasoFiltro{"CODLO = '9'", "11"},                   // exact without "*"
    CasoFiltro{"CAIXA = 0", "2,11"},                   // null number is not 0
    CasoFiltro{"CAIXA >= 0", "1,2,11"},
    CasoFiltro{"CAIXA < 0", "144"},
    CasoFiltro{"CAIXA > -3", "1,2,11,144"},
    CasoFiltro{"0 < CAIXA", "1"},                      // literal on the left
    CasoFiltro{"DataRef < '01/01/2013'", "1,2,3,11"},  // null date fails every comparison
    CasoFiltro{"ERROCODLO = FALSE", "3,144"},          // null boolean is not False
    CasoFiltro{"CODIGO = 04", "1"},                    // unquoted number against text: as written
    CasoFiltro{"EXPORTAR = 11", "11"},
    CasoFiltro{"GRUPO = '3'", "3,26"},                 // quoted number against an integer
    CasoFiltro{"NORDE < 'N'", "1,2,3,11,26"},        // digits sort before letters, null is out
    CasoFiltro{"ORDEM=1 or ORDEM=6 And ANO=2013", "1"},// AND binds tighter than OR
    CasoFiltro{"(ORDEM=1 or ORDEM=2) And ANO=2012", "1"},
    CasoFiltro{"grupo=1 AnD Seq>1", "144"},
    CasoFiltro{"FUNCAO = CODIGO", "1"},                // field against field, nulls out
    CasoFiltro{"CALCULO = 'SOMA(1:3)'", "11"},         // brackets inside a string
    CasoFiltro{"1 = 1", "1,2,3,11,26,144"},
    CasoFiltro{"ORDEM<>ORDEM", ""}));
// clang-format on

TEST(Filtro, TextoComApostrofoDobrado) {
    ClientDataSet ds("cdsNome");
    ds.AddFieldDef("NOME", FieldType::String, 30);
    ds.CreateDataSet();
    for (const char* n : {"D'ÁGUA", "DAGUA"}) {
        ds.Append();
        ds.FieldByName("NOME").SetAsString(QString::fromUtf8(n));
        ds.Post();
    }
    ds.SetFilter(QString::fromUtf8("NOME = 'D''ÁGUA'"));
    ds.SetFiltered(true);
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString::fromUtf8("D'ÁGUA"));
}

std::string erroDe(ClientDataSet& ds, const QString& filtro) {
    try {
        ds.SetFilter(filtro);
        ds.SetFiltered(true);
    } catch (const DataSetError& e) {
        return "DataSetError: " + e.mensagem().toStdString();
    } catch (const ConvertError& e) {
        return "ConvertError: " + e.mensagem().toStdString();
    }
    return "<no error>";
}

TEST(Filtro, CampoDesconhecidoTemOTextoQueATraducaoProcura) {
    ClientDataSet ds("cdsFiltro");
    preencheAmostra(ds);
    EXPECT_EQ(erroDe(ds, "ORDEM = 1 AND XPTO = 2"), "DataSetError: cdsFiltro: Field 'XPTO' not found");
}

class FiltroInvalido : public ::testing::TestWithParam<const char*> {};

TEST_P(FiltroInvalido, LevantaErroEMantemOFiltroAnterior) {
    ClientDataSet ds("cdsFiltro");
    preencheAmostra(ds);
    ds.SetFilter("GRUPO = 3");
    ds.SetFiltered(true);
    ds.Last();
    const std::string erro = erroDe(ds, QString::fromUtf8(GetParam()));
    EXPECT_NE(erro, "<no error>");
    // The dataset goes on with the filter it had.
    EXPECT_EQ(ds.Filter(), QString("GRUPO = 3"));
    EXPECT_TRUE(ds.Filtered());
    EXPECT_EQ(visiveis(ds), "3,26");
}

INSTANTIATE_TEST_SUITE_P(Textos, FiltroInvalido,
                         ::testing::Values("ORDEM = ", "ORDEM =", "ORDEM", "= 1", "ORDEM = 1 AND", "AND ORDEM = 1",
                                           "(ORDEM = 1", "ORDEM = 1)", "()", "ORDEM == 1", "ORDEM =< 1",
                                           "NOT ORDEM = 1", "ORDEM LIKE 1", "ORDEM IN (1, 2)", "ORDEM IS NULL",
                                           "ORDEM = 1 + 2", "ORDEM = 1 ORDEM = 2", "CODLO = 'abc", "CODLO = \"abc\"",
                                           "ORDEM = 1,", "ORDEM = 12abc", "GRUPO = 'x'", "DataRef = 'abc'",
                                           "ERROCODLO = 5", "ORDEM = TRUE", "SEQ = 1;"));

TEST(Filtro, DefinidoAntesDeAbrirValeDepoisDaCarga) {
    const QString pasta = QDir::tempPath() + "/lc101_filtro_" + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(pasta);
    const QString arq = pasta + "/ANX07_P632.XML";
    {
        ClientDataSet ds("cdsFiltro");
        preencheAmostra(ds);
        ds.SaveToFile(arq);
    }
    ClientDataSet ds("cdsLido");
    ds.SetFilter("ANO=2012");
    ds.SetFiltered(true);
    ds.SetFileName(arq);
    ds.Open();
    EXPECT_EQ(visiveis(ds), "1,26,144");
    // Switching the filter off shows every row again, and on again re-applies it.
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 6);
    ds.SetFiltered(true);
    EXPECT_EQ(ds.RecordCount(), 3);
    // An edit that takes a row out of the filter hides it at once.
    ds.First();
    ds.Edit();
    ds.FieldByName("ANO").SetAsInteger(2013);
    ds.Post();
    EXPECT_EQ(visiveis(ds), "26,144");
    QDir(pasta).removeRecursively();
}

// The windows switch a table's filter on and off between the blocks they
// print; each switch must leave the cursor on the first row it shows, or the
// next block starts in the middle of the table.
TEST(Filtro, FiltraESemFiltroPoemOCursorNaPrimeiraLinhaVisivel) {
    ClientDataSet ds("cdsFiltro");
    preencheAmostra(ds);
    ds.Last();
    filtra(ds, "GRUPO = 3");
    EXPECT_EQ(ds.FieldByName("SEQ").AsInteger(), 3);
    EXPECT_EQ(ds.RecordCount(), 2);
    ds.Next();
    semFiltro(ds);
    EXPECT_FALSE(ds.Filtered());
    EXPECT_TRUE(ds.Filter().isEmpty());
    EXPECT_EQ(ds.FieldByName("SEQ").AsInteger(), 1);
    EXPECT_EQ(ds.RecordCount(), 6);
    // Closed (a window about to reload its file): nothing to move, no error,
    // and the next load shows every row.
    filtra(ds, "GRUPO = 3");
    ds.Close();
    EXPECT_NO_THROW(semFiltro(ds));
    EXPECT_FALSE(ds.Filtered());
}

}  // namespace
