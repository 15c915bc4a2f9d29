// The whole RGF transparency document from data files written here, the
// installation's templates and a fixture database: the executive's of the
// third four-month period (annexes I to VII) and the legislative's of the
// second semester (I, V, VI, VII), byte for byte against their golden copies
// and valid against the court's schema; then a run with one of the year-end
// data files missing, which names it and leaves the earlier document as it
// was. LC101_GRAVA_GOLDEN=1 writes the golden copies.
#include <QFile>
#include <gtest/gtest.h>

#include "platform/ui/Mensagens.h"
#include "suite/TabdefDemo.h"
#include "tests/apoio/BancoModelo.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/export/tcems/BaseRecursosMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

// An invalid QVariant, written into a field to leave it null: PREV_ATUAL and LINHAMA are null in
// all their rows below.
const QVariant nulo;

using teste::gravaTabela;

// Builds a field list with the key first and one float per name after it, so a row is the key
// followed by its amounts in the same order.
QList<FieldDef> reais(FieldType chave, const QString& nomeChave, const QStringList& valores) {
    QList<FieldDef> r{{nomeChave, chave}};
    for (const QString& v : valores) r << FieldDef{v, FieldType::Float};
    return r;
}

// What the RGF windows leave for the TCE-MS export, a few rows each.
void gravaArquivosRGF(const QString& dados) {
    // The amounts agree with each other: 4000000.00 + 1400000.50 = 5400000.50, less 120000.00
    // gives 5280000.50, which is 44% of 12000000.00. The two limits are 54% of that base
    // (6480000.00) and 95% of the first limit (6156000.00). Changing one figure means changing the
    // others and the golden copies.
    gravaTabela(
        dados + u"ANX1_RGF_RJ36_PRINT_MS.XML"_s,
        {{u"RECUR"_s, FieldType::String, 5}, {u"TOTAL"_s, FieldType::Currency}, {u"PREV_ATUAL"_s, FieldType::Currency}},
        {{u"00010"_s, 5400000.5, nulo},
         {u"00020"_s, 4000000.0, nulo},
         {u"00030"_s, 1400000.5, nulo},
         {u"00040"_s, 120000.0, nulo},
         {u"00100"_s, 5280000.5, nulo},
         {u"00101"_s, 5280000.5, nulo},
         {u"00110"_s, 12000000.0, nulo},
         {u"00120"_s, 44.0, nulo},
         {u"00130"_s, 6480000.0, nulo},
         {u"00140"_s, 6156000.0, nulo}});
    // Shared by the two tables that use these column names. P632AX02AMA.XML spells its own
    // differently (EXERC_ANT, QUAD1 and so on), so it can't take this list.
    const QStringList quad{u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s, u"QUADR3"_s};
    // Rows 20 and 30 add up to row 1 in each column, as in 310000.25 + 539999.75 = 850000.00. Row
    // 60 is row 30 as a percentage of row 40, rounded to two places (539999.75 / 11500000 gives
    // 4.7), and row 70 is 120% of row 40.
    gravaTabela(dados + u"P632AX02BMA.XML"_s, reais(FieldType::Integer, u"ORDEM"_s, quad),
                {{1, 900000.0, 850000.0, 800000.0, 750000.0},
                 {3, 900000.0, 850000.0, 800000.0, 750000.0},
                 {4, 900000.0, 850000.0, 800000.0, 750000.0},
                 {7, 0.0, 0.0, 0.0, 0.0},
                 {20, 300000.0, 310000.25, 320000.0, 330000.0},
                 {30, 600000.0, 539999.75, 480000.0, 420000.0},
                 {40, 11000000.0, 11500000.0, 11800000.0, 12000000.0},
                 {60, 5.45, 4.7, 4.07, 3.5},
                 {70, 13200000.0, 13800000.0, 14160000.0, 14400000.0}});
    // Row 41 is row 42 less row 51, 2000000 - 2500000 = -500000 in the first column, which puts a
    // negative amount in the document's data. The keys are not in ascending order.
    gravaTabela(dados + u"P632AX02AMA.XML"_s,
                reais(FieldType::Integer, u"LINHAMA"_s, {u"EXERC_ANT"_s, u"QUAD1"_s, u"QUAD2"_s, u"QUAD3"_s}),
                {{42, 2000000.0, 2100000.0, 2200000.0, 2300000.0},
                 {51, 2500000.0, 2600000.0, 2700000.0, 2800000.0},
                 {41, -500000.0, -500000.0, -500000.0, -500000.0}});
    // Row 10 is 22% of row 8: 0.22 * 11000000 = 2420000.
    gravaTabela(
        dados + u"P632AX03AMA.XML"_s, reais(FieldType::Integer, u"SEQ"_s, quad),
        {{8, 11000000.0, 11500000.0, 11800000.0, 12000000.0}, {10, 2420000.0, 2530000.0, 2596000.0, 2640000.0}});
    gravaTabela(dados + u"RGF_ANX4.XML"_s, reais(FieldType::Integer, u"LINHAMS"_s, {u"PERIODO"_s, u"ACUMULADO"_s}),
                {{6, 150000.0, 450000.0}, {26, 12000000.0, 12000000.0}, {29, 1920000.0, 1920000.0}});

    // Field list shared by the annex V and VI files: four text fields, the amounts named by the
    // caller, then PODER. Each row must keep that order, with PODER last.
    auto recursos = [](const QStringList& valores) {
        QList<FieldDef> r{{u"VINGRUPO"_s, FieldType::String, 3},
                          {u"VINCODIGO"_s, FieldType::String, 3},
                          {u"VINCODIGONOME"_s, FieldType::String, 40},
                          {u"VINCULADO"_s, FieldType::String, 1}};
        for (const QString& v : valores) r << FieldDef{v, FieldType::Float};
        return r << FieldDef{u"PODER"_s, FieldType::String, 1};
    };
    // CAIXA less OBRIGACOES gives LIQUIDO, as in 850000.00 - 120000.35 = 729999.65. Resource
    // 001/000 appears twice, under "E" and "L", so group and code alone don't identify a row:
    // PODER is needed too.
    gravaTabela(
        dados + u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, recursos({u"CAIXA"_s, u"OBRIGACOES"_s, u"LIQUIDO"_s}),
        {{u"001"_s, u"000"_s, u"RECURSOS ORDINÁRIOS"_s, u"B"_s, 850000.0, 120000.35, 729999.65, u"E"_s},
         {u"001"_s, u"001"_s, u"RECEITA DE IMPOSTOS - EDUCAÇÃO"_s, u"A"_s, 310000.0, 15000.0, 295000.0, u"E"_s},
         {u"002"_s, u"001"_s, u"FUNDEB"_s, u"A"_s, 95000.5, 95000.5, 0.0, u"E"_s},
         {u"004"_s, u"001"_s, u"CONVÊNIOS"_s, u"A"_s, 42000.0, 2000.0, 40000.0, u"E"_s},
         {u"007"_s, u"001"_s, u"ALIENAÇÃO DE BENS"_s, u"A"_s, 18000.0, 0.0, 18000.0, u"E"_s},
         {u"001"_s, u"000"_s, u"RECURSOS ORDINÁRIOS"_s, u"B"_s, 64000.0, 11000.0, 53000.0, u"L"_s},
         {u"006"_s, u"001"_s, u"REGIME PRÓPRIO DE PREVIDÊNCIA"_s, u"C"_s, 2500000.0, 4000.0, 2496000.0, u"P"_s}});
    // Tied to the annex V rows above: the first four amounts add up to that resource's OBRIGACOES
    // (12000 + 3000 + 80000.35 + 25000 = 120000.35), and DISPONIBILIDADE repeats its LIQUIDO.
    // Resources 004/001 and 007/001 have no row here.
    gravaTabela(
        dados + u"ANX6_RGF_SIGAP.XML"_s,
        recursos({u"SALDO_ANT_FINAL_PR"_s, u"SALDO_ANT_FINAL_NP"_s, u"INSC_PR"_s, u"INSC_NP"_s, u"DISPONIBILIDADE"_s}),
        {{u"001"_s, u"000"_s, u"RECURSOS ORDINÁRIOS"_s, u"B"_s, 12000.0, 3000.0, 80000.35, 25000.0, 729999.65, u"E"_s},
         {u"001"_s, u"001"_s, u"RECEITA DE IMPOSTOS - EDUCAÇÃO"_s, u"A"_s, 0.0, 0.0, 15000.0, 0.0, 295000.0, u"E"_s},
         {u"002"_s, u"001"_s, u"FUNDEB"_s, u"A"_s, 1500.0, 0.0, 93500.5, 0.0, 0.0, u"E"_s},
         {u"001"_s, u"000"_s, u"RECURSOS ORDINÁRIOS"_s, u"B"_s, 0.0, 0.0, 9000.0, 2000.0, 53000.0, u"L"_s},
         {u"006"_s, u"001"_s, u"REGIME PRÓPRIO DE PREVIDÊNCIA"_s, u"C"_s, 0.0, 0.0, 4000.0, 0.0, 2496000.0, u"P"_s}});
    // VALOR02 is VALOR01 as a percentage of 12000000, so 420000 gives 3.5 and 450000 gives 3.75.
    // Row 12 is the exception, with an amount in both columns.
    gravaTabela(dados + u"P632AX07MA.XML"_s,
                {{u"GRUPO"_s, FieldType::Integer},
                 {u"ORDEM"_s, FieldType::Integer},
                 {u"DISCRICAO"_s, FieldType::String, 80},
                 {u"VALOR01"_s, FieldType::Currency},
                 {u"VALOR02"_s, FieldType::Float},
                 {u"LINHAMA"_s, FieldType::Integer}},
                {{1, 1, u"DTP"_s, 5280000.5, 44.0, nulo},
                 {1, 2, u"Limite Máximo"_s, 6480000.0, 54.0, nulo},
                 {1, 3, u"Limite Prudencial"_s, 6156000.0, 51.3, nulo},
                 {2, 4, u"DCL"_s, 420000.0, 3.5, nulo},
                 {2, 5, u"Limite"_s, 14400000.0, 120.0, nulo},
                 {3, 6, u"Garantias"_s, 0.0, 0.0, nulo},
                 {3, 7, u"Limite"_s, 2640000.0, 22.0, nulo},
                 {4, 8, u"Operações"_s, 450000.0, 3.75, nulo},
                 {4, 9, u"ARO"_s, 0.0, 0.0, nulo},
                 {4, 10, u"Limite"_s, 1920000.0, 16.0, nulo},
                 {4, 11, u"Limite ARO"_s, 840000.0, 7.0, nulo},
                 {5, 12, u"VALOR TOTAL"_s, 215000.35, 3105000.0, nulo}});
}

// The demo's court codes: "1" for the ordinary resources, none for the
// agreements, " 1" for the asset sales (an earmarked resource).
QString recursosDemo() {
    // Every group and code used in the annex V and VI files has a row here. scriptRecursos writes
    // the text "NULL" as an SQL null and quotes anything else, so " 1" reaches the table with its
    // leading blank and stays distinct from "1".
    return teste::scriptRecursos({{u"001"_s, u"000"_s, u"1"_s},
                                  {u"001"_s, u"001"_s, u"101"_s},
                                  {u"002"_s, u"001"_s, u"118"_s},
                                  {u"004"_s, u"001"_s, u"NULL"_s},
                                  {u"006"_s, u"001"_s, u"103"_s},
                                  {u"007"_s, u"001"_s, u" 1"_s}});
}

// One run and its golden copy. `periodo` goes into QUAD and counts semesters when `semestre` is
// true, four-month periods otherwise; `dourado` is a file name in the fixtures folder.
struct Documento {
    bool semestre;
    int periodo;
    QString poder;
    QString arquivo;  // the run's file
    const char* dourado;
};

// Asks for all seven annexes whatever the power, and returns the bytes found on disk after the
// run. The flags stay set in `a`, and the tests rely on that when they call CRIAR_ATE_50_BIM_RGF
// again themselves. Clearing the responder first leaves only this run's messages in it.
QByteArray executa(AmbienteMS& a, const Documento& d, ui::ScriptedResponder& r) {
    for (int n = 1; n <= 7; ++n) a.flags.AnexoRGF(n) = true;
    a.flags.SEMESTRE = d.semestre;
    a.flags.QUAD = d.periodo;
    a.flags.GERA_5_6 = true;
    r.limpa();
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void. After a failed run the function still returns whatever file is there, or
    // empty bytes.
    EXPECT_TRUE(a.ms.CRIAR_ATE_50_BIM_RGF(a.saida, d.poder)) << r.textos().join(u" | "_s).toStdString();
    return teste::leArquivo(a.saida + d.arquivo);
}

// The two file names differ, so both documents can stand in the same output folder.
const Documento kDocumentos[] = {
    {false, 3, u"E"_s, u"LRF_TRANSPARENCIA_QUAD.XML"_s, "RGF_EXECUTIVO_3QUAD.XML"},
    {true, 2, u"L"_s, u"LRF_TRANSPARENCIA_SEMESTRAL.XML"_s, "RGF_LEGISLATIVO_2SEM.XML"},
};

}  // namespace

// The environment comes before the database, which is created inside its data folder, and is
// destroyed after it, so the data module is gone before the temporary folder is removed.
TEST(DocumentosRGF, ExecutivoDoTerceiroQuadrimestreELegislativoDoSegundoSemestre) {
    AmbienteMS a;
    teste::BaseRecursosMS base(a, recursosDemo());
    ASSERT_EQ(demo::criaTabdef(a.tabdef), QString());
    gravaArquivosRGF(a.dados);
    ui::ScriptedResponder r;
    for (const Documento& d : kDocumentos) {
        SCOPED_TRACE(d.dourado);
        const QByteArray obtido = executa(a, d, r);
        EXPECT_EQ(r.textos(), QList<QString>{u"XML "_s + a.saida + d.arquivo + u" gerado com sucesso!!!"_s});
        EXPECT_EQ(teste::validaEsquema(a.saida + d.arquivo), QString());
        const QString dourado = teste::fixture(QString::fromLatin1(d.dourado));
        // With the variable set, the golden copy is replaced just before it is read back, so the
        // byte comparison then says nothing about the content; the message and schema checks above
        // still apply.
        if (qEnvironmentVariableIntValue("LC101_GRAVA_GOLDEN") == 1) teste::gravaArquivo(dourado, obtido);
        const QByteArray esperado = teste::leArquivo(dourado);
        EXPECT_TRUE(obtido == esperado) << teste::diferenca(esperado, obtido);
    }
}

TEST(DocumentosRGF, ArquivoDeFimDeAnoAusenteNomeadoEDocumentoAnteriorIntacto) {
    AmbienteMS a;
    teste::BaseRecursosMS base(a, recursosDemo());
    ASSERT_EQ(demo::criaTabdef(a.tabdef), QString());
    gravaArquivosRGF(a.dados);
    ui::ScriptedResponder r;
    for (const Documento& d : kDocumentos) {
        // A complete run first, so that there is an earlier document for the failing runs to leave
        // alone.
        const QByteArray anterior = executa(a, d, r);
        ASSERT_FALSE(anterior.isEmpty());
        for (const QString arquivo :
             {u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, u"ANX6_RGF_SIGAP.XML"_s, u"P632AX07MA.XML"_s}) {
            SCOPED_TRACE(arquivo.toStdString() + " " + d.poder.toStdString());
            // The file is set aside under another name in the same folder and put back at the end
            // of the pass, so exactly one file is missing in each run.
            ASSERT_TRUE(QFile::rename(a.dados + arquivo, a.dados + u"guardado.xml"_s));
            r.limpa();
            EXPECT_FALSE(a.ms.CRIAR_ATE_50_BIM_RGF(a.saida, d.poder));
            // Fatal, since the next line takes the first message and an empty list has none.
            ASSERT_EQ(r.textos().size(), 1);
            const QString aviso = r.textos()[0];
            EXPECT_TRUE(aviso.startsWith(u"Erro ao Gerar o XML!!!\rErro: "_s)) << aviso.toStdString();
            EXPECT_TRUE(aviso.contains(arquivo)) << aviso.toStdString();
            EXPECT_EQ(teste::leArquivo(a.saida + d.arquivo), anterior);
            ASSERT_TRUE(QFile::rename(a.dados + u"guardado.xml"_s, a.dados + arquivo));
        }
    }
    // After six failed runs the folder holds just the two documents; the listing includes hidden
    // files, so a leftover temporary one would show up.
    EXPECT_EQ(teste::conteudoDaPasta(a.saida),
              (QStringList{u"LRF_TRANSPARENCIA_QUAD.XML"_s, u"LRF_TRANSPARENCIA_SEMESTRAL.XML"_s}));
}

// A statement of a map that fails in the database is told in the program's
// words, and the earlier document stays: the executive's line 28 of annex II
// meets two entities where its statements expect one; the chamber's resource
// court codes meet no resource table.
TEST(DocumentosRGF, ErroDoBancoTraduzidoEDocumentoAnteriorIntacto) {
    struct Caso {
        Documento documento;
        QString script;
        QString inicio;  // of the message after the run's own words
    };
    // The first script adds an expense with its commitment, then copies the CADCLI row under the
    // next EMPRESA number, which makes two entities out of one. The second removes the table the
    // court codes are read from. `inicio` is compared as a prefix only, so the rest of the message
    // is left open.
    const Caso casos[] = {
        {kDocumentos[0],
         u"INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (1, 1, '321101', 'N');\n"
         u"INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (1, 1, '2011-05-05', 100.00, 'OR');\n"
         u"INSERT INTO CADCLI (EMPRESA, MEXER) SELECT EMPRESA + 1, MEXER FROM CADCLI;"_s,
         u"O seguinte erro ocorreu."_s},
        {kDocumentos[1], u"DROP TABLE VINCODIGO;"_s, u"A Tabela \"VINCODIGO\" não foi encontrada"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento.dourado);
        // Each case builds its own installation, because the scripts change the database for good
        // and the next case needs an unaltered one for its first run.
        AmbienteMS a;
        teste::BaseRecursosMS base(a, recursosDemo());
        ASSERT_EQ(demo::criaTabdef(a.tabdef), QString());
        gravaArquivosRGF(a.dados);
        ui::ScriptedResponder r;
        const QByteArray anterior = executa(a, c.documento, r);
        ASSERT_FALSE(anterior.isEmpty());

        // The module's connection is closed while the script alters the tables, so it doesn't hold
        // them in use, and must be open again before the run, which reads through it.
        base.modulo->Conexao.fecha();
        const QString erro = suite::executaScript(a.dados + u"GORV2012.FDB"_s, c.script + u"\nCOMMIT;\n"_s);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        base.modulo->Conexao.abre();
        // Drops the first run's success message; otherwise the count below would be two.
        r.limpa();
        EXPECT_FALSE(a.ms.CRIAR_ATE_50_BIM_RGF(a.saida, c.documento.poder));
        ASSERT_EQ(r.textos().size(), 1);
        const QString aviso = r.textos()[0];
        EXPECT_TRUE(aviso.startsWith(u"Erro ao Gerar o XML!!!\rErro: "_s + c.inicio)) << aviso.toStdString();
        EXPECT_EQ(teste::leArquivo(a.saida + c.documento.arquivo), anterior);
    }
}
