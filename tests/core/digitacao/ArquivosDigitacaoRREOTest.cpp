// Row-definition files of the RREO annexes and the field-adding rewrite, on
// real files in a temporary folder.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "core/digitacao/ArquivoDigitacao.h"
#include "core/digitacao/ArquivosDigitacaoRREO.h"
#include "core/dados/BaseDados.h"
#include "core/dados/ErroBanco.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "core/rotinas/FormulaLinhas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened gives an empty array, the same as a file with no bytes.
QByteArray conteudoArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One file under test. Both functions take a data set and a folder: cria makes the file, conteudo
// is run again on a file that already exists. linhas is the row count of a newly made file.
struct ArquivoRREO {
    const char* nome;
    std::function<void(ClientDataSet&, const QString&)> cria;
    std::function<void(ClientDataSet&, const QString&)> conteudo;
    int linhas;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ArquivoRREO. With it a failure shows the file's name instead of the raw bytes of the parameter.
void PrintTo(const ArquivoRREO& a, std::ostream* os) { *os << a.nome; }

// nome must be the exact name the maker writes, since the tests build the path from it, and its
// part before the dot must be unique because it becomes the test's name.
const ArquivoRREO kArquivos[] = {
    {"ANX7_RP_P441.XML", Cria_Tabela_Anx7_RP_P441, Conteudo_Anx7_RP_P441, 49},
    {"ANX5_PREV_KW63.XML", Cria_Tabela_Anx5_PREV_KW63, Conteudo_Anx5_PREV_KW63, 86},
    // Its maker fills an existing file again too.
    {"ANX5_PREV_P441.XML", Cria_Tabela_Anx5_PREV_P441, Cria_Tabela_Anx5_PREV_P441, 39},
};

// Each test gets a folder of its own, removed with the fixture, so a file made by one test is
// never found by another.
class ArquivosRREO : public ::testing::TestWithParam<ArquivoRREO> {
protected:
    QTemporaryDir dir;
    QString pasta() const { return dir.path() + u"/"_s; }
    QString caminho() const { return arquivos::junta(pasta(), QString::fromUtf8(GetParam().nome)); }
};

TEST_P(ArquivosRREO, CriadoComAsLinhasPadraoEPassaNaPropriaVerificacao) {
    ui::ScriptedResponder r;
    ClientDataSet cds(u"cdsTemp"_s);
    GetParam().cria(cds, pasta());
    // The maker hands the data set back closed and with Tag 0, so the rows have to be checked by
    // loading the file into another data set.
    EXPECT_FALSE(cds.Active());
    EXPECT_EQ(cds.Tag(), 0);

    ClientDataSet lido;
    lido.LoadFromFile(caminho());
    EXPECT_EQ(lido.RecordCount(), GetParam().linhas);
    // No amount is set by the defaults.
    for (lido.First(); !lido.Eof(); lido.Next())
        for (const QString& v : formula::ColunasValor(6)) EXPECT_TRUE(lido.FieldByName(v).IsNull());

    // Running the filler again finds its own structure and keeps the rows.
    const QByteArray antes = conteudoArquivo(caminho());
    // The bytes are compared, not just the row count, so a rewrite that altered only the layout or
    // the order of the rows would fail too.
    GetParam().conteudo(cds, pasta());
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_EQ(conteudoArquivo(caminho()), antes);
}

// A row whose formula named its own SEQ would feed its total back into itself. The formula is read
// character by character, and a term is compared when the operator after it is reached: "3+" gives
// the term 3.
TEST_P(ArquivosRREO, NenhumaLinhaSomaASiMesma) {
    ClientDataSet cds;
    GetParam().cria(cds, pasta());
    cds.LoadFromFile(caminho());
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString calculo = cds.FieldByName(u"CALCULO"_s).AsString();
        // SEQ is compared as a double because keys can have decimals, such as 16.1 in Annex 7. The
        // same decimal text converts to the same double, so the exact comparison holds.
        const double seq = cds.FieldByName(u"SEQ"_s).AsFloat();
        QString termo;
        for (QChar c : calculo) {
            if (u"+-*/"_s.contains(c)) {
                EXPECT_NE(termo.toDouble(), seq) << "row " << seq << ": " << calculo.toStdString();
                termo.clear();
            } else {
                termo += c;
            }
        }
    }
}

TEST_P(ArquivosRREO, ArquivoSemUmCampoMostraAEstruturaENaoGrava) {
    // The file's own fields minus its last text field.
    ClientDataSet modelo;
    // The file is made once in full only to borrow its field definitions. The file without NOCAT
    // then takes its path, with no rows, so the structure alone has to cause the refusal.
    GetParam().cria(modelo, pasta());
    modelo.LoadFromFile(caminho());
    QList<FieldDef> campos = modelo.FieldDefs();
    campos.removeIf([](const FieldDef& d) { return d.name == QLatin1String("NOCAT"); });
    modelo.Close();
    ClientDataSet velho;
    velho.SetFieldDefs(campos);
    velho.CreateDataSet();
    velho.SaveToFile(caminho());
    const QByteArray antes = conteudoArquivo(caminho());

    ui::ScriptedResponder r;
    ClientDataSet cds;
    // A wrong structure ends in one warning box and then OperacaoCancelada, with the file
    // untouched and the data set closed. For ANX5_PREV_P441.XML this call is the maker itself, so
    // the maker must refuse an existing file in the same way.
    EXPECT_THROW(GetParam().conteudo(cds, pasta()), OperacaoCancelada);
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].texto,
              u"Ocorreram erros na estrutura do arquivo XML usados para emitir esse relatório.\r\n"
              "Exclua o arquivo:\r\n"_s +
                  caminho() + u"\r\nSe necessário Digite as informações novamente."_s);
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Aviso);
    EXPECT_EQ(r.caixas()[0].botoes, ui::Botoes(ui::Botao::Ok));
    EXPECT_EQ(conteudoArquivo(caminho()), antes);
    EXPECT_EQ(cds.Tag(), 0);
    EXPECT_FALSE(cds.Active());
}

TEST_P(ArquivosRREO, ArquivoIlegivelFalhaComOErroDoCarregador) {
    QFile f(caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Both elements are left open, so this is not well-formed XML. Unlike a missing field, it must
    // reach the caller as DataSetError with no box shown.
    f.write("<DATAPACKET><METADATA>");
    f.close();
    ui::ScriptedResponder r;
    ClientDataSet cds;
    EXPECT_THROW(GetParam().cria(cds, pasta()), DataSetError);
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_EQ(cds.Tag(), 0);
}

// GoogleTest allows only letters, digits and underscores in these names, so the extension is cut:
// ANX7_RP_P441.XML becomes ANX7_RP_P441.
INSTANTIATE_TEST_SUITE_P(Arquivos, ArquivosRREO, ::testing::ValuesIn(kArquivos), [](const auto& info) {
    return QString::fromUtf8(info.param.nome).section('.', 0, 0).toStdString();
});

TEST(ArquivoAnexo7, AtualizarGuardaOsValoresDigitadosERegravaLegendasEFormulas) {
    QTemporaryDir dir;
    const QString pasta = dir.path() + u"/"_s;
    ClientDataSet cds;
    Cria_Tabela_Anx7_RP_P441(cds, pasta);
    const QString arquivo = arquivos::junta(pasta, u"ANX7_RP_P441.XML"_s);

    ClientDataSet ed;
    ed.LoadFromFile(arquivo);
    ASSERT_TRUE(ed.Locate(u"SEQ"_s, 16.1));
    ed.Edit();
    ed.FieldByName(u"NOCAT"_s).SetAsString(u"mudado"_s);
    ed.FieldByName(u"CALCULO"_s).SetAsString(u"3+"_s);
    ed.FieldByName(u"VALOR01"_s).SetAsCurrency(1234.5);
    ed.FieldByName(u"VALOR12"_s).SetAsCurrency(7);
    ed.Post();
    // This is the row with SEQ 100, found here by NORDE and below by its key, which shows that
    // both survive the refresh.
    ASSERT_TRUE(ed.Locate(u"NORDE"_s, u"M"_s));
    ed.Edit();
    ed.FieldByName(u"VALOR01"_s).SetAsCurrency(-500000);
    ed.Post();
    ed.Append();
    ed.FieldByName(u"SEQ"_s).SetAsFloat(200);
    ed.FieldByName(u"NOCAT"_s).SetAsString(u"linha do usuário"_s);
    ed.Post();
    // A filter left on the file does not hide rows from the refresh.
    ed.SaveToFile(arquivo);

    cds.SetFilter(u"SEQ = 1"_s);
    cds.SetFiltered(true);
    // The file exists now, so this second call refreshes it instead of starting from nothing.
    // Captions and formulas return to the defaults, while amounts and added rows stay.
    Cria_Tabela_Anx7_RP_P441(cds, pasta);

    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    // The 49 default rows plus the user's row 200: none dropped, none added twice.
    EXPECT_EQ(lido.RecordCount(), 50);
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 16.1));
    EXPECT_EQ(lido.FieldByName(u"NOCAT"_s).AsString(), u"   Convênios"_s);
    EXPECT_TRUE(lido.FieldByName(u"CALCULO"_s).AsString().isEmpty());
    EXPECT_DOUBLE_EQ(lido.FieldByName(u"VALOR01"_s).AsFloat(), 1234.5);
    EXPECT_DOUBLE_EQ(lido.FieldByName(u"VALOR12"_s).AsFloat(), 7);
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 100));
    EXPECT_EQ(lido.FieldByName(u"NORDE"_s).AsString(), u"M"_s);
    EXPECT_DOUBLE_EQ(lido.FieldByName(u"VALOR01"_s).AsFloat(), -500000);
    // The LDO caption is stored cut to the field's 60 characters.
    EXPECT_EQ(
        lido.FieldByName(u"NOCAT"_s).AsString(),
        u"META DE RESULTADO PRIMÁRIO FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERC. DE REFERÊNCIA"_s.left(60));
    EXPECT_TRUE(lido.Locate(u"SEQ"_s, 200));
}

TEST(ArquivoAnexo5Kw63, AportesSomamCadaPlanoUmaVez) {
    QTemporaryDir dir;
    const QString pasta = dir.path() + u"/"_s;
    ClientDataSet cds;
    Cria_Tabela_Anx5_PREV_KW63(cds, pasta);
    ClientDataSet lido;
    lido.LoadFromFile(arquivos::junta(pasta, u"ANX5_PREV_KW63.XML"_s));
    // One real per bimester in each contribution row 62 to 68.
    for (int seq = 62; seq <= 68; ++seq) {
        ASSERT_TRUE(lido.Locate(u"SEQ"_s, seq));
        lido.Edit();
        for (const QString& v : formula::ColunasValor(6)) lido.FieldByName(v).SetAsCurrency(1);
        lido.Post();
    }
    // Evaluates the formula stored in row seq and returns its first total. The row is checked with
    // EXPECT_TRUE because ASSERT_TRUE returns without a value, which does not compile in a lambda
    // that returns a double.
    auto avalia = [&](int seq) {
        EXPECT_TRUE(lido.Locate(u"SEQ"_s, seq));
        const QString f = lido.FieldByName(u"CALCULO"_s).AsString();
        return formula::TotaisFormulaDigitacao(lido, u"SEQ"_s, f, formula::ColunasValor(6),
                                               formula::TermoDigitacao::Inteiro, seq)[0];
    };
    // Both totals are taken before either is stored, while row 65 still holds the 1 set by the
    // loop. With 1 in each row from 62 to 68, a plan's total of 3 stands for three contributions;
    // a row counted twice would give 4.
    const double financeiro = avalia(61);
    const double previdenciario = avalia(65);
    EXPECT_EQ(financeiro, 3);
    EXPECT_EQ(previdenciario, 3);
    // Row 60 is evaluated from stored amounts, so the two totals are put in their rows first. It
    // must give 3 + 3 = 6; adding the contribution rows as well would give more.
    for (int seq : {61, 65}) {
        ASSERT_TRUE(lido.Locate(u"SEQ"_s, seq));
        lido.Edit();
        lido.FieldByName(u"VALOR01"_s).SetAsCurrency(3);
        lido.Post();
    }
    EXPECT_EQ(avalia(60), 6);
}

// ---------------------------------------------------------------------------
// Adding a field to a data file
// ---------------------------------------------------------------------------

TEST(AddCampoXML, ReescreveComOCampoNovoTodasAsLinhasEmOrdem) {
    QTemporaryDir dir;
    const QString arquivo = arquivos::junta(dir.path(), u"ANX1_DP_P632_Dados1.XML"_s);
    ClientDataSet cds(u"cds"_s);
    cds.AddFieldDef(u"SEQ"_s, FieldType::Integer);
    cds.AddFieldDef(u"NOCAT"_s, FieldType::String, 130);
    cds.AddFieldDef(u"VALOR01"_s, FieldType::Currency);
    cds.CreateDataSet();
    // The keys go in out of order so that a rewrite sorted by SEQ would show. Row 2 gets no
    // amount, to prove that an empty value stays null and does not become zero.
    for (int seq : {3, 1, 2}) {
        cds.Append();
        cds.FieldByName(u"SEQ"_s).SetAsInteger(seq);
        cds.FieldByName(u"NOCAT"_s).SetAsString(u"linha %1"_s.arg(seq));
        if (seq != 2) cds.FieldByName(u"VALOR01"_s).SetAsCurrency(seq * 100.25);
        cds.Post();
    }
    // Only row 1 is visible through this filter, yet the rewrite must carry all three rows.
    cds.SetFilter(u"SEQ = 1"_s);
    cds.SetFiltered(true);

    digitacao::Add_Campo_XML(cds, u"EXPORTAR"_s, FieldType::String, 10, arquivo);

    // The new field goes to the file only: the source data set keeps its three fields and its
    // filter.
    EXPECT_EQ(cds.FieldCount(), 3);
    EXPECT_TRUE(cds.Filtered());
    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    ASSERT_EQ(lido.FieldCount(), 4);
    EXPECT_EQ(lido.FieldDefs()[3].name, u"EXPORTAR"_s);
    EXPECT_EQ(lido.FieldDefs()[3].size, 10);
    ASSERT_EQ(lido.RecordCount(), 3);
    QList<int> ordem;
    for (lido.First(); !lido.Eof(); lido.Next()) ordem << lido.FieldByName(u"SEQ"_s).AsInteger();
    EXPECT_EQ(ordem, (QList<int>{3, 1, 2}));
    lido.First();
    // Row 3 was appended first, so its amount is 3 * 100.25 = 300.75.
    EXPECT_DOUBLE_EQ(lido.FieldByName(u"VALOR01"_s).AsFloat(), 300.75);
    EXPECT_TRUE(lido.FieldByName(u"EXPORTAR"_s).IsNull());
    ASSERT_TRUE(lido.Locate(u"SEQ"_s, 2));
    EXPECT_TRUE(lido.FieldByName(u"VALOR01"_s).IsNull());
}

TEST(AddCampoXML, DatasetVazioGravaANovaEstruturaSemLinhas) {
    QTemporaryDir dir;
    const QString arquivo = arquivos::junta(dir.path(), u"X.XML"_s);
    ClientDataSet cds;
    cds.AddFieldDef(u"SEQ"_s, FieldType::Integer);
    cds.CreateDataSet();
    // The size is given here as text, where the test above passes a number; both forms are
    // accepted. With no rows to copy, the file must still be written with both fields.
    digitacao::Add_Campo_XML(cds, u"EXPORTAR"_s, FieldType::String, QVariant(u"10"_s), arquivo);
    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    EXPECT_EQ(lido.FieldNames(), (QStringList{u"SEQ"_s, u"EXPORTAR"_s}));
    EXPECT_EQ(lido.RecordCount(), 0);
}

}  // namespace
