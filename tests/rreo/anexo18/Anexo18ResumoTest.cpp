// The simplified summary's data file and its computation on hand-written
// source files: every fixed line, the copies from each annex, the ratios,
// the payables per power, annex XIV in the last bimester only, the checks
// that stop a summary of missing, stale or thousand-unit sources, an
// earlier file of another layout replaced whole, and the file's lock.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <cmath>
#include <unistd.h>

#include "core/dados/ErroBanco.h"
#include "platform/ui/Mensagens.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "rreo/anexo18/CalculoAnexo18.h"
#include "rreo/anexo18/ConferenciaAnexo18.h"
#include "rreo/anexo18/ResumoAnexo18.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/TravaArquivo.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/BaseAnexos.h"
#include "tests/comum/OutraCopia.h"
#include "tests/comum/PacotesDefeituosos.h"
#include "tests/comum/SistemaCheio.h"
#include "tests/rreo/anexo18/FontesAnexo18.h"

using namespace Qt::StringLiterals;

namespace {

using teste::BaseAnexos;

// Asset sales of 2012: 500 received in March, 120 paid in May from the
// proceeds' account on an investment.
const QString kAlienacao =
    u"INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TOTOR) VALUES (1, '2211.01.00.00', 1, 800);\n"
    "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 500, '15.03.2012');\n"
    "INSERT INTO DESCON (CONTA, TIPO) VALUES (10, 'AA');\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO) VALUES (1, 1, '4.4.90.51.00', 'OU');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (1, 1, '10.01.2012', 5000, '4.4.90.51.00');\n"
    "INSERT INTO CHEQORD (ORDPG, CONTA) VALUES (100, 10);\n"
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (1, 100, 120, '10.05.2012');\n"_s;

QByteArray bytes(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The source `nome` of `pasta` written again with `campo` replaced by a
// field of another name (a valid packet of another layout), every other
// field and row kept.
void tiraCampo(const QString& pasta, const QString& nome, const QString& campo) {
    const QString arquivo = arquivos::localiza(pasta, nome);
    ClientDataSet velho;
    velho.LoadFromFile(arquivo);
    ClientDataSet novo;
    for (const FieldDef& d : velho.FieldDefs())
        if (d.name != campo) novo.AddFieldDef(d);
    ASSERT_EQ(novo.FieldDefs().size(), velho.FieldDefs().size() - 1) << campo.toStdString();
    novo.AddFieldDef(u"OUTRO"_s, FieldType::String, 10);
    novo.CreateDataSet();
    for (velho.First(); !velho.Eof(); velho.Next()) {
        novo.Append();
        for (const FieldDef& d : velho.FieldDefs())
            if (d.name != campo) novo.FieldByName(d.name).SetValue(velho.FieldByName(d.name).Value());
        novo.Post();
    }
    novo.SaveToFile(arquivo);
}

struct Valores {
    int grupo, ordem;
    double prevInicial, prevAtual, periodo, acumulada, perc, saldo;
};

void confere(ClientDataSet& cds, const QList<Valores>& linhas) {
    for (const Valores& v : linhas) {
        SCOPED_TRACE(u"GRUPO %1 ORDEM %2"_s.arg(v.grupo).arg(v.ordem).toStdString());
        ASSERT_TRUE(cds.Locate("GRUPO;ORDEM", QVariantList{v.grupo, v.ordem}));
        EXPECT_NEAR(cds.FieldByName("PREV_INICIAL").AsFloat(), v.prevInicial, 0.00005);
        EXPECT_NEAR(cds.FieldByName("PREV_ATUAL").AsFloat(), v.prevAtual, 0.00005);
        EXPECT_NEAR(cds.FieldByName("PERIODO").AsFloat(), v.periodo, 0.00005);
        EXPECT_NEAR(cds.FieldByName("ACUMULADA").AsFloat(), v.acumulada, 0.00005);
        EXPECT_NEAR(cds.FieldByName("PERC").AsFloat(), v.perc, 0.00005);
        EXPECT_NEAR(cds.FieldByName("SALDO").AsFloat(), v.saldo, 0.00005);
    }
}

struct Resumo : ::testing::Test {
    BaseAnexos base{kAlienacao};
    QTemporaryDir pasta;
    CalculoAnexo18 calculo;
    CalculoAnexo18::Entrada entrada(int b) { return {2012, b, pasta.path(), u"GO"_s, &dm->Conexao}; }
    void gera(int b) {
        const CalculoAnexo18::Entrada e = entrada(b);
        anexo18::ConfereArquivos(e);
        calculo.Abre_Anexos(e);
        calculo.Gera_XML(e);
    }
    std::unique_ptr<ClientDataSet> resumo(int b) {
        auto cds = std::make_unique<ClientDataSet>();
        cds->LoadFromFile(calculo.ArquivoResumo(entrada(b)));
        return cds;
    }
};

}  // namespace

TEST(ResumoAnexo18, TheFixedLinesAndALineWrittenByItsPair) {
    ClientDataSet cds;
    resumo18::CriaResumoAnexo18(cds);
    ASSERT_EQ(cds.RecordCount(), 35);
    // ORDEM 11 twice: the pair tells the budget surplus from the function line.
    ASSERT_TRUE(cds.Locate("GRUPO;ORDEM", QVariantList{1, 11}));
    EXPECT_EQ(cds.FieldByName("DISCRICAO").AsString(), "Superavit Orçamentário");
    ASSERT_TRUE(cds.Locate("GRUPO;ORDEM", QVariantList{2, 11}));
    EXPECT_EQ(cds.FieldByName("DISCRICAO").AsString(), "Despesas Empenhadas");
    EXPECT_EQ(cds.FieldByName("LINHAMA").AsInteger(), 23);

    // A line of a key the file has is written over, every field; one of
    // another key is added.
    resumo18::GravaLinhaResumoAnexo18(cds, {"C", 2, 11, "outra", 1, 2, 3, 4, 5, 6, 99});
    resumo18::GravaLinhaResumoAnexo18(cds, {"U", 6, 37, "   PODER", 1, 2, 3, 4, 0, 0, 48});
    EXPECT_EQ(cds.RecordCount(), 36);
    ASSERT_TRUE(cds.Locate("GRUPO;ORDEM", QVariantList{2, 11}));
    EXPECT_EQ(cds.FieldByName("DISCRICAO").AsString(), "outra");
    EXPECT_EQ(cds.FieldByName("SALDO").AsFloat(), 6.0);
    EXPECT_EQ(cds.FieldByName("LINHAMA").AsInteger(), 99);
    ASSERT_TRUE(cds.Locate("GRUPO;ORDEM", QVariantList{1, 11}));
    EXPECT_EQ(cds.FieldByName("DISCRICAO").AsString(), "Superavit Orçamentário");
}

TEST_F(Resumo, EveryLineFromItsSourceInTheThirdBimester) {
    anexo18::gravaFontes(pasta.path(), 3);
    gera(3);
    auto r = resumo(3);
    ClientDataSet& cds = *r;
    confere(cds, {
                     {1, 1, 0, 0, 0, 1000.11, 0, 0},
                     {1, 2, 0, 0, 0, 1100.22, 0, 0},
                     {1, 3, 0, 0, 150.33, 450.44, 0, 0},
                     {1, 4, 0, 0, 0, 77.77, 0, 0},
                     {1, 5, 0, 0, 5.55, 6.66, 0, 0},
                     {1, 6, 0, 0, 0, 900.1, 0, 0},
                     {1, 7, 0, 0, 0, 50.2, 0, 0},
                     {1, 8, 0, 0, 0, 950.3, 0, 0},
                     {1, 9, 0, 0, 120.4, 400.5, 0, 0},
                     {1, 10, 0, 0, 110.6, 380.7, 0, 0},
                     {1, 11, 0, 0, 0, 69.74, 0, 0},
                     {2, 11, 0, 0, 121.4, 401.5, 0, 0},
                     {2, 12, 0, 0, 110.6, 380.7, 0, 0},
                     {3, 13, 0, 0, 0, 5003, 0, 0},
                     {4, 14, 0, 0, 0, 0, 0, 0},
                     {4, 19, 0, 0, 30.1, 90.1, 0, 0},
                     {4, 20, 0, 0, 20.2, 60.2, 0, 0},
                     {4, 21, 0, 0, 9.9, 29.9, 0, 0},
                     // targets and results: b/a in per cent
                     {5, 22, -1000, 0, 0, -250, 25, 0},
                     {5, 23, 1200, 0, 0, 300, 25, 0},
                     // the projection of 2012, 2022, 2032 and 2047
                     {13, 30, 1001, 1011, 1021, 1036, 0, 0},
                     {13, 31, 902, 922, 942, 972, 0, 0},
                     {13, 32, 99, 89, 79, 64, 0, 0},
                     // asset sales only in the last bimester
                     {14, 34, 0, 0, 0, 0, 0, 0},
                     {14, 35, 0, 0, 0, 0, 0, 0},
                     // own health spending 280 + 20 over the base 2000; minimum 15 %
                     {15, 36, 0, 0, 0, 300, 15, 15},
                 });

    // The payables of each power (not the bodies, not the total), processed
    // then unprocessed, the suffix of the name dropped. What was inscribed
    // counts the earlier years' payables with the previous year's, as the
    // balance does: inscribed, less cancelled (annex IX keeps them
    // negative), less paid, is the balance on every line.
    cds.SetFilter("NATU='U'");
    cds.SetFiltered(true);
    cds.SetIndexFieldNames("ORDEM");
    QStringList linhas;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        EXPECT_DOUBLE_EQ(cds.FieldByName("PREV_INICIAL").AsFloat() - std::abs(cds.FieldByName("PREV_ATUAL").AsFloat()) -
                             cds.FieldByName("PERIODO").AsFloat(),
                         cds.FieldByName("ACUMULADA").AsFloat())
            << cds.FieldByName("DISCRICAO").AsString().toStdString();
        linhas << u"%1|%2|%3|%4|%5|%6|%7"_s.arg(cds.FieldByName("GRUPO").AsInteger())
                      .arg(cds.FieldByName("ORDEM").AsInteger())
                      .arg(cds.FieldByName("DISCRICAO").AsString())
                      .arg(cds.FieldByName("PREV_INICIAL").AsFloat())
                      .arg(cds.FieldByName("PERIODO").AsFloat())
                      .arg(cds.FieldByName("ACUMULADA").AsFloat())
                      .arg(cds.FieldByName("LINHAMA").AsInteger());
    }
    EXPECT_EQ(linhas, (QStringList{"6|37|   PODER LEGISLATIVO |13|4|8|48", "6|38|   PODER EXECUTIVO|130|40|80|48",
                                   "7|39|   PODER LEGISLATIVO |26|8|16|51", "7|40|   PODER EXECUTIVO|200|80|100|51"}));

    // The two annex XI lines: the revenue up to the bimester, the expense as printed.
    ClientDataSet& xi = calculo.cdsAnx11;
    ASSERT_EQ(xi.RecordCount(), 2);
    xi.First();
    EXPECT_EQ(xi.FieldByName("SEQ").AsInteger(), 1);
    EXPECT_DOUBLE_EQ(xi.FieldByName("ACUMULADA").AsFloat(), 700);
    xi.Next();
    EXPECT_EQ(xi.FieldByName("SEQ").AsInteger(), 5);
    EXPECT_DOUBLE_EQ(xi.FieldByName("ACUMULADA").AsFloat(), 650);
    EXPECT_DOUBLE_EQ(xi.FieldByName("SALDO").AsFloat(), 350);

    // A second summary gives the same file.
    QFile f(calculo.ArquivoResumo(entrada(3)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray primeiro = f.readAll();
    f.close();
    gera(3);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), primeiro);
    EXPECT_EQ(calculo.cdsAnx11.RecordCount(), 2);
}

TEST_F(Resumo, AssetSalesOfTheYearInTheLastBimester) {
    anexo18::gravaFontes(pasta.path(), 6);
    gera(6);
    auto r = resumo(6);
    ClientDataSet& cds = *r;
    // Revenue 500 realised of 800; the application 120 (row 6 carries the
    // block's total), nothing left to liquidate (120 - 120).
    confere(cds, {{14, 34, 0, 0, 0, 500, 0, 300}, {14, 35, 0, 0, 0, 120, 0, 0}, {3, 13, 0, 0, 0, 5006, 0, 0}});
}

TEST_F(Resumo, MissingZeroAndStaleSourcesStopTheSummary) {
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> estraga;
        const char* mensagem;
    };
    const QList<Caso> casos = {
        {"annex I expense missing", [](const QString& p) { QFile::remove(p + "/RREO_ANX01_DES_462.XML"); },
         "Arquivo referente ao Balanço Orçamentário da Despesa não encontrado! Recalcule o Anexo 1 referente ao "
         "periodo em questão!"},
        {"no RCL for the bimester",
         [](const QString& p) {
             anexo18::grava(p, "ANX3_RCL_TOT.XML", {{"ANO", FieldType::Integer}, {"BIM3", FieldType::Float}},
                            {{{"ANO", 2012}, {"BIM3", 0.0}}});
         },
         "Não foi Encontrado Valores da RCL para a referência Selecionada! Recalcule o anexo 3 referente ao periodo "
         "em questão!"},
        {"annex VI of another bimester",
         [](const QString& p) {
             anexo18::grava(
                 p, "RREO_ANX06_462.XML",
                 {{"SEQ", FieldType::Integer}, {"BIM_ATUAL", FieldType::Float}, {"BIMESTRE", FieldType::String}},
                 {{{"SEQ", 10}, {"BIM_ATUAL", 1.0}, {"BIMESTRE", "2"}}});
         },
         "O Anexo 6 foi calculado para outro período ou em R$ 1.000! Recalcule o Anexo 6 em R$ 1 referente ao periodo "
         "em questão!"},
        {"annex VII in thousands",
         [](const QString& p) {
             anexo18::grava(p, "RREO_ANX07_462.XML", {{"ORDEM", FieldType::Float}, {"UNIDADE", FieldType::Integer}},
                            {{{"ORDEM", 80.0}, {"UNIDADE", 1000}}});
         },
         "O Anexo 7 foi calculado para outro período ou em R$ 1.000! Recalcule o Anexo 7 em R$ 1 referente ao periodo "
         "em questão!"},
        {"annex IX of another bimester",
         [](const QString& p) {
             anexo18::grava(p, "RREO_ANX09_462.XML", {{"GRUPO", FieldType::Integer}, {"BIM", FieldType::String}},
                            {{{"GRUPO", 1}, {"BIM", "5"}}});
         },
         "O Anexo 9 foi calculado para outro período ou em R$ 1.000! Recalcule o Anexo 9 em R$ 1 referente ao periodo "
         "em questão!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(pasta.path()).removeRecursively();
        anexo18::gravaFontes(pasta.path(), 3);
        c.estraga(pasta.path());
        ui::ScriptedResponder r;
        EXPECT_THROW(anexo18::ConfereArquivos(entrada(3)), OperacaoCancelada);
        EXPECT_EQ(r.textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_FALSE(QFile::exists(calculo.ArquivoResumo(entrada(3))));
    }
}

TEST_F(Resumo, MissingAnnexXIFilesAreWarnedAndTheirLinesLeftOut) {
    anexo18::gravaFontes(pasta.path(), 3);
    QFile::remove(pasta.filePath("QUADROXI633R.XML"));
    QFile::remove(pasta.filePath("QUADROXI633D.XML"));
    ui::ScriptedResponder r;
    gera(3);
    ASSERT_EQ(r.textos().size(), 2);
    EXPECT_TRUE(r.textos()[0].startsWith("Arquivo referente as Receitas de Operação de Crédito não foi encontrado!"));
    EXPECT_TRUE(r.textos()[1].startsWith("Arquivo referente as Despesas de Capital não foi encontrado!"));
    EXPECT_EQ(calculo.cdsAnx11.RecordCount(), 0);
    EXPECT_EQ(resumo(3)->RecordCount(), 35 + 4);
}

TEST_F(Resumo, OptionalFilesMissingLeaveZeros) {
    anexo18::gravaFontes(pasta.path(), 3);
    for (const char* f : {"ANX6_METAFISCAL.XML", "ANX7_RP_P441.XML", "ANX13_RREO_RJ36.XML", "ANX16_INDICE_SAUDE.XML"})
        QFile::remove(pasta.filePath(f));
    // No power lines in annex IX: no payables lines.
    anexo18::grava(pasta.path(), "RREO_ANX09_462.XML", {{"GRUPO", FieldType::Integer}, {"NOME", FieldType::String}},
                   {{{"GRUPO", 0}, {"NOME", "TOTAL"}}});
    gera(3);
    auto r = resumo(3);
    ClientDataSet& cds = *r;
    EXPECT_EQ(cds.RecordCount(), 35);
    // A zero target gives 0 %, not a division error.
    confere(cds, {{5, 22, 0, 0, 0, -250, 0, 0},
                  {5, 23, 0, 0, 0, 300, 0, 0},
                  {13, 30, 0, 0, 0, 0, 0, 0},
                  {15, 36, 0, 0, 0, 300, 0, 15}});
}

// Every field the summary reads by name, missing from its source: the
// summary stops with the loader's error naming the file and the field (the
// window shows it as the structure message), never a 0 in its place, and the
// earlier summary stays as it was.
TEST_F(Resumo, ASourceWithoutAFieldItReadsIsNamedWithTheFieldAndTheEarlierSummaryStays) {
    const struct {
        const char *arquivo, *campo;
    } casos[] = {
        {"RREO_ANX01_REC_462.XML", "PREV_INICIAL"},
        {"RREO_ANX01_REC_462.XML", "ACUMULADA"},
        {"RREO_ANX01_DES_462.XML", "DLIQ_ACUM"},
        {"ANX3_RCL_TOT.XML", "BIM3"},
        {"RREO_ANX05_577.XML", "ACUMULADO"},
        {"RREO_ANX06_462.XML", "BIM_ATUAL"},
        {"RREO_ANX07_462.XML", "ACUMULADA"},
        {"RREO_ANX09_462.XML", "RPN_APAGAR"},
        {"QUADROXI633R.XML", "SALDO"},
        {"QUADROXI633D.XML", "PERIODO"},
        {"RREO_ANX16_462.XML", "NPROCESSADO"},
        {"ANX6_METAFISCAL.XML", "VALOR"},
        {"ANX7_RP_P441.XML", "VALOR01"},
        {"ANX13_RREO_RJ36.XML", "DESPESA"},
        {"ANX16_INDICE_SAUDE.XML", "ANO5"},
    };
    for (const auto& c : casos) {
        const QString nome = QString::fromLatin1(c.arquivo), campo = QString::fromLatin1(c.campo);
        SCOPED_TRACE((nome + u' ' + campo).toStdString());
        QDir(pasta.path()).removeRecursively();
        anexo18::gravaFontes(pasta.path(), 3);
        gera(3);
        const QByteArray anterior = bytes(calculo.ArquivoResumo(entrada(3)));
        ASSERT_FALSE(anterior.isEmpty());
        tiraCampo(pasta.path(), nome, campo);
        ui::ScriptedResponder r;
        try {
            gera(3);
            ADD_FAILURE() << "the summary was made without the field";
        } catch (const DataSetError& e) {
            EXPECT_EQ(QFileInfo(e.mensagem().section(u": "_s, 0, 0)), QFileInfo(pasta.filePath(nome)))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().endsWith(u": Field '%1' not found"_s.arg(campo))) << e.mensagem().toStdString();
        }
        EXPECT_TRUE(bytes(calculo.ArquivoResumo(entrada(3))) == anterior);
    }
}

// An amount a source keeps as text ("8E6" from another program) is not read
// as a number: the structure message names the file, the earlier summary
// stays; the optional files too, also when they have no rows. A valid
// optional file without rows is a target or an index not typed: 0.
TEST_F(Resumo, UmValorGuardadoComoTextoNomeiaOArquivoEOResumoAnteriorFica) {
    const struct {
        const char *arquivo, *campo;
    } casos[] = {
        {"RREO_ANX01_REC_462.XML", "PREV_INICIAL"},
        {"RREO_ANX01_DES_462.XML", "DLIQ_ACUM"},
        {"ANX3_RCL_TOT.XML", "BIM3"},
        {"RREO_ANX05_577.XML", "ACUMULADO"},
        {"RREO_ANX06_462.XML", "BIM_ATUAL"},
        {"RREO_ANX07_462.XML", "ACUMULADA"},
        {"RREO_ANX09_462.XML", "RPN_APAGAR"},
        {"QUADROXI633R.XML", "SALDO"},
        {"RREO_ANX16_462.XML", "NPROCESSADO"},
        {"ANX6_METAFISCAL.XML", "VALOR"},
        {"ANX7_RP_P441.XML", "VALOR01"},
        {"ANX13_RREO_RJ36.XML", "DESPESA"},
        {"ANX16_INDICE_SAUDE.XML", "ANO5"},
    };
    for (const auto& c : casos)
        for (const bool semLinhas : {false, true}) {
            const QString nome = QString::fromLatin1(c.arquivo);
            const bool opcional = nome.startsWith(u"ANX6_"_s) || nome.startsWith(u"ANX7_"_s);
            if (semLinhas && !opcional) continue;
            SCOPED_TRACE(
                (nome + u' ' + QLatin1String(c.campo) + (semLinhas ? u" sem linhas"_s : QString())).toStdString());
            QDir(pasta.path()).removeRecursively();
            anexo18::gravaFontes(pasta.path(), 3);
            gera(3);
            const QByteArray anterior = bytes(calculo.ArquivoResumo(entrada(3)));
            ASSERT_FALSE(anterior.isEmpty());
            const QString arquivo = arquivos::localiza(pasta.path(), nome);
            if (semLinhas) {
                ClientDataSet t;
                t.LoadFromFile(arquivo);
                t.EmptyDataSet();
                t.SaveToFile(arquivo);
            }
            teste::defeito::grava(arquivo, teste::defeito::campoComoTexto(teste::defeito::le(arquivo), c.campo));
            ui::ScriptedResponder r;
            try {
                gera(3);
                ADD_FAILURE() << "the summary read a text as an amount";
            } catch (const digitacao::ArquivoSemEstrutura& e) {
                EXPECT_EQ(QFileInfo(e.arquivo()), QFileInfo(arquivo));
                EXPECT_TRUE(e.mensagem().startsWith(u"Ocorreram erros na estrutura do arquivo XML"_s));
            }
            EXPECT_TRUE(bytes(calculo.ArquivoResumo(entrada(3))) == anterior);
        }
    // Valid and without rows: nothing typed.
    QDir(pasta.path()).removeRecursively();
    anexo18::gravaFontes(pasta.path(), 3);
    for (const char* nome : {"ANX6_METAFISCAL.XML", "ANX7_RP_P441.XML"}) {
        ClientDataSet t;
        t.LoadFromFile(arquivos::localiza(pasta.path(), QLatin1String(nome)));
        t.EmptyDataSet();
        t.SaveToFile(arquivos::localiza(pasta.path(), QLatin1String(nome)));
    }
    gera(3);
    auto resumoVazio = resumo(3);
    ASSERT_TRUE(resumoVazio->Locate("GRUPO;ORDEM", QVariantList{5, 22}));
    EXPECT_EQ(resumoVazio->FieldByName("PREV_INICIAL").AsFloat(), 0.0);
    EXPECT_EQ(resumoVazio->FieldByName("PERC").AsFloat(), 0.0);
    ASSERT_TRUE(resumoVazio->Locate("GRUPO;ORDEM", QVariantList{5, 23}));
    EXPECT_EQ(resumoVazio->FieldByName("PREV_INICIAL").AsFloat(), 0.0);
}

// The summary is filled in memory and written once: on a full disk the
// earlier file stays whole (it was deleted first, leaving nothing or an
// empty packet) and the write failure is raised as such.
TEST_F(Resumo, AFullDiskLeavesTheEarlierSummaryWhole) {
    SistemaCheio fs;
    if (!fs.tmpfs()) GTEST_SKIP() << "needs a tmpfs (root): a file-size limit would stop the database too";
    const CalculoAnexo18::Entrada e{2012, 3, fs.pasta(), u"GO"_s, &dm->Conexao};
    anexo18::gravaFontes(fs.pasta(), 3);
    anexo18::ConfereArquivos(e);
    calculo.Abre_Anexos(e);
    calculo.Gera_XML(e);
    const QString arquivo = calculo.ArquivoResumo(e);
    const QByteArray anterior = bytes(arquivo);
    ASSERT_FALSE(anterior.isEmpty());
    const QStringList lista = fs.arquivos();
    // A different summary is due: another target.
    anexo18::grava(fs.pasta(), u"ANX6_METAFISCAL.XML"_s, {{"VALOR", FieldType::Currency}}, {{{"VALOR", -2000.0}}});

    fs.enche();
    ui::ScriptedResponder r;
    EXPECT_THROW(calculo.Gera_XML(e), arquivos::ErroGravacao);
    fs.esvazia();
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(bytes(arquivo) == anterior);
    EXPECT_EQ(fs.arquivos(), lista);
    calculo.Gera_XML(e);
    EXPECT_FALSE(bytes(arquivo) == anterior) << "with room again the new summary is written";
}

// A summary left in another layout (an older program's, a damaged file) or
// with a DOCTYPE put in (entities a reader would expand) is replaced whole by
// the print: the summary is made from its sources alone and never reads it.
TEST_F(Resumo, ASummaryOfAnotherLayoutOrWithADoctypeIsReplacedWhole) {
    anexo18::gravaFontes(pasta.path(), 3);
    const QString arquivo = calculo.ArquivoResumo(entrada(3));
    anexo18::grava(pasta.path(), "ANX17_RESUMO.XML", {{"NATU", FieldType::String}, {"GRUPO", FieldType::Integer}}, {});
    const QByteArray outraEstrutura = teste::defeito::le(arquivo);
    gera(3);
    const QByteArray proprio = teste::defeito::le(arquivo);
    for (const QByteArray& antes : {outraEstrutura, teste::defeito::comDoctype(proprio)}) {
        teste::defeito::grava(arquivo, antes);
        ui::ScriptedResponder r;
        gera(3);
        EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
        EXPECT_EQ(teste::defeito::le(arquivo), proprio);
    }
}

// The summary is written under its lock: while another copy holds it (to
// write a summary of its own), this print waits, and writes after it.
TEST_F(Resumo, TheSummaryWaitsForAnotherCopyHoldingItsLock) {
    if (const QString papel = teste::papelDeOutraCopia(); !papel.isEmpty()) {
        // The other copy: holds the lock until the test's process opens the
        // lock file to take it, then writes its own file and lets go.
        const QString trava = arquivos::TravaArquivo::arquivoDaTrava(papel);
        const arquivos::TravaArquivo segura(papel);
        teste::dizAoTeste(u"travado"_s);
        const QString fds = u"/proc/%1/fd"_s.arg(::getppid());
        QDeadlineTimer prazo(teste::kEsperaOutraCopiaMs);
        bool esperando = false;
        while (!esperando && !prazo.hasExpired()) {
            for (const QFileInfo& fd : QDir(fds).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
                if (fd.symLinkTarget() == trava) esperando = true;
            if (!esperando) QThread::msleep(10);
        }
        if (!esperando) return teste::dizAoTeste(u"ninguém esperou"_s);
        arquivos::gravaAtomico(papel, "da outra copia");
        teste::dizAoTeste(u"gravou"_s);
        return;
    }
    anexo18::gravaFontes(pasta.path(), 3);
    const QString arquivo = calculo.ArquivoResumo(entrada(3));
    teste::OutraCopia outra(arquivo);
    ASSERT_FALSE(outra.espera(u"travado"_s).isEmpty()) << outra.relato();
    gera(3);
    EXPECT_EQ(outra.espera(u"gravou"_s), u"gravou"_s) << outra.relato();
    EXPECT_TRUE(outra.termina()) << outra.relato();
    EXPECT_GE(resumo(3)->RecordCount(), 35) << "this print's summary, written after the other copy's";
}
