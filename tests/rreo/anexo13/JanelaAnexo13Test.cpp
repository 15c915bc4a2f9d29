// The actuarial-projection window on a copy of the demo installation: the
// typed file made with 75 years, completed when the grid opens, typed into
// through the grid (RESULTADO computed, text refused) and kept when the window
// closes with the grid open; the print in thousands with its copies in reais
// for the TCE-MS and SIGAP exports; the notice instead of a text file; an
// unreadable typed file left as it is.
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/comum/RegistroJanelas.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "tests/apoio/LayoutCheck.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo13/UnitRel13.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/core/digitacao/DigitacaoGrade.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;
using teste::janelas::textoPdf;

namespace {

QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ANO -> {RECEITA, DESPESA, SALDO} of a projection file.
QMap<int, QList<double>> le(const QString& arquivo) {
    ClientDataSet c;
    c.LoadFromFile(arquivo);
    QMap<int, QList<double>> r;
    for (c.First(); !c.Eof(); c.Next())
        r[c.FieldByName(u"ANO"_s).AsInteger()] = {c.FieldByName(u"RECEITA"_s).AsFloat(),
                                                  c.FieldByName(u"DESPESA"_s).AsFloat(),
                                                  c.FieldByName(u"SALDO"_s).AsFloat()};
    return r;
}

struct JanelaAnexo13 : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        QFile::remove(TForm13::ArquivoDigitado());  // a new data folder
        MODO_SIGAP = false;
        SIGAP_ANX13 = false;
    }
    void TearDown() override { MODO_SIGAP = false; }
};

}  // namespace

TEST_F(JanelaAnexo13, ArquivoNovoGradeEFechamentoComAGradeAberta) {
    EXPECT_TRUE(janelas::registrada(u"Form13"_s));
    TForm13 w;
    // Made on creation: 75 zero years from the year before the exercise.
    QMap<int, QList<double>> digitado = le(TForm13::ArquivoDigitado());
    ASSERT_EQ(digitado.size(), 75);
    EXPECT_EQ(digitado.firstKey(), 2011);
    EXPECT_EQ(digitado.lastKey(), 2085);
    for (const auto& v : digitado) EXPECT_EQ(v, (QList<double>{0, 0, 0}));

    w.show();
    EXPECT_EQ(w.windowTitle(), u"Anexo XIII - Portaria Nº 249 de 2010"_s);
    EXPECT_EQ(w.EvDateEdit1->date(), QDate::currentDate());
    {
        ui::ScriptedResponder r;
        w.BitBtn1Click();  // no period chosen
        EXPECT_EQ(r.textos(), QStringList{u"Especifique o Bimestre!"_s});
        EXPECT_FALSE(w.GradeAberta());
    }
    ASSERT_EQ(w.combomes->count(), 1);
    teste::janelas::escolheBimestre(w, 0);
    w.BitBtn1Click();
    ASSERT_TRUE(w.GradeAberta());
    EXPECT_FALSE(w.BtnImprimir->isEnabled());
    EXPECT_FALSE(w.btncancel->isEnabled());
    EXPECT_EQ(w.DBGrid->model()->rowCount(), 75);
    EXPECT_EQ(w.DBGrid->model()->index(0, 0).data().toString(), u"2011"_s);
    EXPECT_FALSE(w.DBGrid->model()->flags(w.DBGrid->model()->index(0, 0)) & Qt::ItemIsEditable);

    ui::ScriptedResponder r;
    teste::digita(w.DBGrid, 1, u"RECEITA"_s, u"1.000,00"_s);
    teste::digita(w.DBGrid, 1, u"DESPESA"_s, u"400"_s);
    teste::digita(w.DBGrid, 2, u"SALDO"_s, u"12O"_s);  // a letter O: refused
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].texto, u"Número inválido favor redigitá-lo!"_s);
    QCoreApplication::processEvents();
    // Row 1 was posted when the cursor left it: the result is computed.
    ASSERT_TRUE(w.cdsAnx13.Locate(u"ANO"_s, 2012));
    EXPECT_DOUBLE_EQ(w.cdsAnx13.FieldByName(u"RESULTADO"_s).AsFloat(), 600);
    teste::digita(w.DBGrid, 2, u"SALDO"_s, u"1234567,89"_s, false);  // left open in its cell

    // The close box with the grid open keeps what was typed.
    w.reject();
    EXPECT_FALSE(w.isVisible());
    digitado = le(TForm13::ArquivoDigitado());
    EXPECT_EQ(digitado.value(2012), (QList<double>{1000, 400, 0}));
    EXPECT_EQ(digitado.value(2013), (QList<double>{0, 0, 1234567.89}));
}

TEST_F(JanelaAnexo13, MilharesNoRelatorioEReaisNasCopiasDoTceMsEDoSigap) {
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
    {
        TForm13 criador;  // makes the typed file
    }
    {
        ClientDataSet d;
        d.LoadFromFile(TForm13::ArquivoDigitado());
        ASSERT_TRUE(d.Locate(u"ANO"_s, 2012));
        d.Edit();
        d.FieldByName(u"RECEITA"_s).SetAsCurrency(5000000);
        d.FieldByName(u"DESPESA"_s).SetAsCurrency(3765432.11);
        d.FieldByName(u"SALDO"_s).SetAsCurrency(1234567.89);
        d.Post();
        // Thousands whose third decimal is a tie: the shown figure rounds
        // the decimal digits the table holds, away from the binary value
        // just below them (34437.575 is 34437.57499999... in binary).
        ASSERT_TRUE(d.Locate(u"ANO"_s, 2013));
        d.Edit();
        d.FieldByName(u"RECEITA"_s).SetAsCurrency(34437575);
        d.FieldByName(u"DESPESA"_s).SetAsCurrency(87998410);
        d.FieldByName(u"SALDO"_s).SetAsCurrency(-53560835);
        d.Post();
        d.SaveToFile(TForm13::ArquivoDigitado());
    }
    const QByteArray digitadoAntes = conteudo(TForm13::ArquivoDigitado());

    TForm13 w;
    w.PreparaExportacaoMS(0);
    MODO_SIGAP = true;
    w.show();
    w.grunid->setEnabled(true);
    w.grunid->setItemIndex(1);
    w.EvDateEdit1->setDate(QDate(2012, 3, 15));
    DMMS->ANX13 = false;
    ui::ScriptedResponder r;
    rpt::Document doc;
    rpt::setPreviewRunner([&](rpt::PreviewWindow& p) { doc = rpt::documentoMostrado(p); });
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(DMMS->ANX13);
    // 75 years over two pages, nothing running together.
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(rpt::checkLayout(doc).isEmpty()) << rpt::describeLayoutProblems(rpt::checkLayout(doc)).toStdString();
    if (const QString pasta = qEnvironmentVariable("LC101_PASTA_PDF_LEIAUTE"); !pasta.isEmpty())
        QFile::copy(amb.pdf(u"STN_RREO_ANX131.PDF"_s), pasta + u"/anexo-XIII.pdf"_s);
    EXPECT_TRUE(SIGAP_ANX13);

    // The notice instead of a text file.
    EXPECT_EQ(r.textos(), QStringList{u"Layout COP - LRF)\r\rEsse Quadro não é possível Exportar, pois há "
                                      u"incompatibilidades com o Layout Disponível.!"_s});
    EXPECT_TRUE(QDir(amb.demo.exporta).entryList({u"AN13*"_s}, QDir::Files).isEmpty());

    // The table as printed, in thousands; the copies and the typed file in reais.
    const auto impresso = le(amb.dados(u"ANX13_RREO.XML"_s));
    EXPECT_EQ(impresso.size(), 75);
    EXPECT_DOUBLE_EQ(impresso.value(2012)[2], 1234.56789);
    EXPECT_DOUBLE_EQ(impresso.value(2012)[0], 5000);
    for (const char* copia : {"ANX13_RREO_MS.XML", "ANX13_RREO_SIGAP.XML"}) {
        const auto v = le(amb.dados(QLatin1String(copia)));
        EXPECT_EQ(v.size(), 75) << copia;
        EXPECT_EQ(v.value(2012), (QList<double>{5000000, 3765432.11, 1234567.89})) << copia;
        ClientDataSet c;
        c.LoadFromFile(amb.dados(QLatin1String(copia)));
        ASSERT_TRUE(c.Locate(u"ANO"_s, 2012));
        EXPECT_DOUBLE_EQ(c.FieldByName(u"RESULTADO"_s).AsFloat(), 1234567.89) << copia;
    }
    EXPECT_EQ(conteudo(TForm13::ArquivoDigitado()), digitadoAntes);

    const QString pdf = textoPdf(amb.pdf(u"STN_RREO_ANX131.PDF"_s));
    for (const QString& s :
         {u"DEMONSTRATIVO DA PROJEÇÃO ATUARIAL DO REGIME PRÓPRIO DE PREVIDENCIA"_s, u"PERIODO: 2011 a 2085"_s,
          u"R$ Milhares"_s, u"1.234,57"_s, u"5.000,00"_s, u"3.765,43"_s, u"34.437,58"_s, u"87.998,41"_s,
          u"-53.560,84"_s, u"SALDO FINANCEIRO"_s, u"2085"_s,
          u"1. Projeção atuarial elaborada em 15/03/2012 e oficialmente enviada para o Ministério da Previdência "
          u"Social - MPS."_s,
          amb.cliente()})
        EXPECT_TRUE(pdf.contains(s)) << s.toStdString();
}

TEST_F(JanelaAnexo13, AbertaPelaListaNaoGravaCopiasEApagaOFlag) {
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'N'"_s);
    TForm13 w;
    w.show();
    teste::janelas::escolheBimestre(w, 0);
    DMMS->ANX13 = true;
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_FALSE(DMMS->ANX13);
    EXPECT_FALSE(SIGAP_ANX13);
    EXPECT_TRUE(r.textos().isEmpty());  // EXPORTLRF is not "S": no notice
    EXPECT_FALSE(QFile::exists(amb.dados(u"ANX13_RREO_MS.XML"_s)));
    EXPECT_FALSE(QFile::exists(amb.dados(u"ANX13_RREO_SIGAP.XML"_s)));
    const auto impresso = le(amb.dados(u"ANX13_RREO.XML"_s));
    EXPECT_EQ(impresso.size(), 75);
}

// A file brought from elsewhere, without the year before the exercise, gets
// the 75 years from it when the grid opens; its earlier years stay.
TEST_F(JanelaAnexo13, ArquivoSemOAnoAnteriorECompletadoAoAbrirAGrade) {
    {
        ClientDataSet q;
        q.SetFieldDefs({FieldDef(u"ANO"_s, FieldType::Integer), FieldDef(u"RECEITA"_s, FieldType::Currency),
                        FieldDef(u"DESPESA"_s, FieldType::Currency), FieldDef(u"SALDO"_s, FieldType::Currency)});
        q.CreateDataSet();
        for (int ano : {2005, 2013}) {
            q.Append();
            q.FieldByName(u"ANO"_s).SetAsInteger(ano);
            q.FieldByName(u"RECEITA"_s).SetAsCurrency(ano);
            q.FieldByName(u"DESPESA"_s).SetAsCurrency(1);
            q.FieldByName(u"SALDO"_s).SetAsCurrency(2);
            q.Post();
        }
        q.SaveToFile(TForm13::ArquivoDigitado());
    }
    TForm13 w;
    w.show();
    teste::janelas::escolheBimestre(w, 0);
    w.BitBtn1Click();
    ASSERT_TRUE(w.GradeAberta());
    w.BitBtn1Click();
    EXPECT_FALSE(w.GradeAberta());
    EXPECT_TRUE(w.BtnImprimir->isEnabled());
    const auto digitado = le(TForm13::ArquivoDigitado());
    EXPECT_EQ(digitado.size(), 76);
    EXPECT_EQ(digitado.firstKey(), 2005);
    EXPECT_EQ(digitado.value(2005), (QList<double>{2005, 1, 2}));
    EXPECT_EQ(digitado.value(2013), (QList<double>{2013, 1, 2}));
    EXPECT_EQ(digitado.value(2085), (QList<double>{0, 0, 0}));
}

TEST_F(JanelaAnexo13, ArquivoIlegivelFicaComoEstaEAGradeFechada) {
    {
        QFile f(TForm13::ArquivoDigitado());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<DATAPACKET><METADATA><FIELDS>");
    }
    const QByteArray antes = conteudo(TForm13::ArquivoDigitado());
    TForm13 w;
    w.show();
    teste::janelas::escolheBimestre(w, 0);
    ui::ScriptedResponder r;
    w.BitBtn1Click();
    EXPECT_FALSE(w.GradeAberta());
    ASSERT_EQ(r.textos().size(), 1);
    EXPECT_TRUE(r.textos().first().startsWith(u"Ocorreram erros na estrutura do arquivo XML"_s));
    EXPECT_TRUE(r.textos().first().contains(TForm13::ArquivoDigitado()));
    EXPECT_EQ(conteudo(TForm13::ArquivoDigitado()), antes);
    w.reject();
    EXPECT_EQ(conteudo(TForm13::ArquivoDigitado()), antes);
}

// A typed file this user may not read: the message says so, never that the
// file is damaged and must be deleted; the grid stays closed.
TEST_F(JanelaAnexo13, ArquivoSemPermissaoDeLeituraDizIssoEAGradeFechada) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file; the suite runs this as a user who is not root";
    TForm13 w;
    w.show();
    teste::janelas::escolheBimestre(w, 0);
    {
        ui::ScriptedResponder r;
        w.BitBtn1Click();  // made with its rows
        w.BitBtn1Click();
    }
    const QByteArray nome = QFile::encodeName(TForm13::ArquivoDigitado());
    ASSERT_EQ(::chmod(nome.constData(), 0200), 0);
    ui::ScriptedResponder r;
    w.BitBtn1Click();
    ::chmod(nome.constData(), 0644);
    EXPECT_FALSE(w.GradeAberta());
    ASSERT_EQ(r.textos().size(), 1);
    EXPECT_TRUE(r.textos().first().contains(
        u"Não foi possível ler o arquivo %1: não há permissão de leitura."_s.arg(TForm13::ArquivoDigitado())))
        << r.textos().first().toStdString();
    EXPECT_FALSE(r.textos().first().contains(u"Exclua"_s)) << r.textos().first().toStdString();
}

// The demo installation comes with a projection: 75 years from the year
// before the exercise, revenue and expense every year.
TEST(DemoAnexo13, ProjecaoDeSetentaECincoAnos) {
    teste::CopiaDemo demo;
    ASSERT_FALSE(demo.dados.isEmpty());
    const auto projecao = le(demo.dados + u"ARQ2012/ANX13_RREO_RJ36.XML"_s);
    ASSERT_EQ(projecao.size(), 75);
    EXPECT_EQ(projecao.firstKey(), 2011);
    EXPECT_EQ(projecao.lastKey(), 2085);
    for (const auto& v : projecao) {
        EXPECT_GT(v[0], 0);
        EXPECT_GT(v[1], 0);
    }
}

// A client in Maranhão is asked whether to open the court's sheet for typing:
// the copy gets the four header cells and no amounts.
TEST(JanelaAnexo13Planilha, AbreAPlanilhaParaDigitacaoSoComOCabecalho) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    amb.sql(u"UPDATE CADCLI SET EST = 'MA'"_s);
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'N'"_s);
    teste::janelas::ListaRREO lista(amb.livroTCE({u"Anexo XIII - Projeção RPPS"_s}));
    TForm13 w;
    w.show();
    teste::janelas::escolheBimestre(w, 0);
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Sim);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    ASSERT_FALSE(r.textos().isEmpty());
    EXPECT_EQ(r.textos().first(),
              u"As Informações do Quadro \"Anexo XIII - Projeção RPPS\"\r\rNão Estão "
              u"Disponibilizadas Automaticamente, Dejesa Abrir a Planilha para Digitação?"_s);
    const auto abertos = r.caixas(ui::TipoCaixa::AbrirExterno);
    ASSERT_EQ(abertos.size(), 1) << r.textos().join(u" | "_s).toStdString();
    office::PastaTrabalhoLida copia;
    ASSERT_TRUE(copia.abre(abertos[0].valor));
    ASSERT_TRUE(copia.selecionaPlanilha(u"Anexo XIII - Projeção RPPS"_s));
    EXPECT_EQ(copia.celula(u"A4"_s).toString(), amb.cliente());
    EXPECT_EQ(copia.celula(u"A8"_s).toString(), u"PERIODO: 2011 a 2085"_s);
    EXPECT_EQ(copia.celula(u"J10"_s).toString(), u"R$ 1,00"_s);
    EXPECT_EQ(copia.celula(u"A20"_s).toString(), u"FONTE: "_s + amb.cliente());
    for (const char* c : {"A12", "B12", "C12", "D12", "E12"}) EXPECT_TRUE(copia.celula(QLatin1String(c)).isNull()) << c;
}
