// The nominal-result window end to end on a copy of the demo installation:
// the target typed on the "Parâmetros" panel (kept or discarded), printed,
// staged and exported; the zero-target warning; the SIGAP mode and its file;
// a resource link that is not digits.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/dados/UDmMs.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo06/UnitRel06.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/DadosNoSistemaCheio.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;

using teste::janelas::AmbienteJanela;
using teste::janelas::textoPdf;

namespace {

const QString kAvisoMeta = u"Atenção : Meta de Resultado Nominal ainda não definida ou igual a Zero. Verifique!!!"_s;

double metaNoArquivo(const AmbienteJanela& amb) {
    ClientDataSet m;
    m.LoadFromFile(amb.dados("ANX6_METAFISCAL.XML"));
    EXPECT_EQ(m.RecordCount(), 1);
    m.First();
    return m.FieldByName("VALOR").AsFloat();
}

void digitaMeta(TForm06& w, const QString& texto) {
    w.BitBtn1Click();
    ASSERT_TRUE(w.Panel4->isVisible());
    w.DBGrid1->item(0, 0)->setText(texto);
}

void imprime(TForm06& w, int bimestre) {
    w.combomes->setCurrentIndex(bimestre - 1);
    w.BtnImprimirClick();
}

struct JanelaAnexo6 : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        MODO_SIGAP = false;
        SIGAP_ANX6 = false;
    }
    void TearDown() override { MODO_SIGAP = false; }
};

}  // namespace

TEST_F(JanelaAnexo6, MetaDigitadaImprimeEntraNaPlanilhaIntermediariaENoArquivoTexto) {
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'S'");
    // The demo ships a typed target: the year starts here without one.
    ASSERT_TRUE(QFile::remove(amb.dados("ANX6_METAFISCAL.XML")));
    TForm06 w;
    w.show();
    ASSERT_TRUE(QFile::exists(amb.dados("ANX6_METAFISCAL.XML"))) << "created at show";
    EXPECT_EQ(metaNoArquivo(amb), 0);
    EXPECT_TRUE(w.PAINELVINCULO->isVisible());

    // "Fechar" discards what was typed; "Confirmar" keeps it.
    digitaMeta(w, "99,00");
    w.BitBtn3Click();
    EXPECT_FALSE(w.Panel4->isVisible());
    EXPECT_EQ(metaNoArquivo(amb), 0);
    digitaMeta(w, "-1.250.000,50");
    w.BitBtn2Click();
    EXPECT_DOUBLE_EQ(metaNoArquivo(amb), -1250000.50);

    ui::ScriptedResponder r;
    imprime(w, 3);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_FALSE(r.textos().contains(kAvisoMeta));

    // The annex table: every row of the three groups.
    ClientDataSet tab;
    tab.LoadFromFile(amb.dados("RREO_ANX06_462.XML"));
    QSet<int> grupos;
    for (tab.First(); !tab.Eof(); tab.Next()) grupos << tab.FieldByName("GRUPO").AsInteger();
    EXPECT_EQ(grupos, (QSet<int>{1, 2, 3}));

    // The staging file: the rows with a spreadsheet line, then the target.
    ClientDataSet est;
    est.LoadFromFile(amb.dados("QM58AX06MA.XML"));
    int comLinha = 0;
    for (tab.First(); !tab.Eof(); tab.Next()) comLinha += tab.FieldByName("LINHAMA").AsInteger() != 0;
    EXPECT_EQ(est.RecordCount(), comLinha + 1);
    est.Last();
    EXPECT_EQ(est.FieldByName("LINHA").AsInteger(), 29);
    EXPECT_DOUBLE_EQ(est.FieldByName("G").AsFloat(), -1250000.50);
    EXPECT_TRUE(est.FieldByName("C").IsNull());
    ASSERT_TRUE(est.Locate("LINHA", 21));  // the nominal result: D and G only
    EXPECT_TRUE(est.FieldByName("C").IsNull());
    EXPECT_TRUE(est.FieldByName("E").IsNull());
    EXPECT_FALSE(est.FieldByName("D").IsNull());

    // The PDF: captions of bimester 3, the result and the target.
    const QString pdf = amb.pdf("STN_RREO_ANX063.PDF");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = textoPdf(pdf);
    for (const char* t : {"DEMONSTRATIVO DO RESULTADO NOMINAL", "Em 31 Dez 2011", "Em 30 Abr 2012", "Em 30 Jun 2012",
                          "JAN A JUN 2012", "RESULTADO NOMINAL", "REGIME PREVIDENCIÁRIO", "-1.250.000,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;

    // The text file: one META_RN line with the target, RESTOSPGAR after RESTOS_ANO.
    QFile f(amb.demo.exporta + "AN06-560.TXT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    int metas = 0;
    for (const QByteArray& l : linhas)
        if (l.startsWith("06RecMETA_RN   201206")) {
            ++metas;
            EXPECT_TRUE(l.contains(FormataValorSinal(-1250000.50).toLatin1())) << l.constData();
        }
    EXPECT_EQ(metas, 1);
    for (int i = 0; i + 1 < linhas.size(); ++i)
        if (linhas[i].startsWith("06ConRESTOS_ANO")) EXPECT_TRUE(linhas[i + 1].startsWith("06ConRESTOSPGAR201206"));
}

TEST_F(JanelaAnexo6, MetaZeroAvisaEArquivoApagadoVoltaNaProximaAbertura) {
    {
        TForm06 w;
        w.show();
    }
    ASSERT_TRUE(QFile::remove(amb.dados("ANX6_METAFISCAL.XML")));
    TForm06 w;
    w.show();
    ASSERT_TRUE(QFile::exists(amb.dados("ANX6_METAFISCAL.XML")));
    ui::ScriptedResponder r;
    imprime(w, 1);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_TRUE(r.textos().contains(kAvisoMeta)) << r.textos().join(" | ").toStdString();
    EXPECT_TRUE(textoPdf(amb.pdf("STN_RREO_ANX061.PDF")).contains("Bim Anterior"));
    EXPECT_FALSE(QFile::exists(amb.dados("ANX6_RREO_SIGAP.XML"))) << "only in SIGAP mode";
    EXPECT_FALSE(SIGAP_ANX6);
}

// The target is typed in reais; a print in R$ 1000 shows it divided, as
// every other amount of the print, and so do the staging and text files.
TEST_F(JanelaAnexo6, EmMilharesAMetaDigitadaEmReaisSaiDividida) {
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'S'");
    ASSERT_DOUBLE_EQ(metaNoArquivo(amb), 3200000.0) << "the demo's typed target";
    TForm06 w;
    w.show();
    w.grunid->setItemIndex(1);
    ui::ScriptedResponder r;
    imprime(w, 6);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();

    const QString texto = textoPdf(amb.pdf("STN_RREO_ANX066.PDF"));
    EXPECT_FALSE(texto.contains("3.200.000")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u"(^|\\s)3\\.200(\\s|$)"_s))) << texto.toStdString();

    ClientDataSet est;
    est.LoadFromFile(amb.dados("QM58AX06MA.XML"));
    est.Last();
    EXPECT_EQ(est.FieldByName("LINHA").AsInteger(), 29);
    EXPECT_DOUBLE_EQ(est.FieldByName("G").AsFloat(), 3200.0);

    QFile f(amb.demo.exporta + "AN06-560.TXT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    int metas = 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("06RecMETA_RN   201212")) {
            ++metas;
            EXPECT_TRUE(l.contains(FormataValorSinal(3200).toLatin1())) << l.constData();
        }
    EXPECT_EQ(metas, 1);
}

// At the year's end the statement reads the debt and the processed payables
// as RGF annex II reads them at 31 December: every posting of the year, the
// year-end inscription of the payables included; the previous year's column
// from the opening balances. Checked against plain sums over the demo's
// ledger (every entity but the pension fund's).
TEST_F(JanelaAnexo6, NoSextoBimestreDividaERestosSaoOsSaldosDe31DeDezembro) {
    TForm06 w;
    w.show();
    ui::ScriptedResponder r;
    imprime(w, 6);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    ClientDataSet tab;
    tab.LoadFromFile(amb.dados("RREO_ANX06_462.XML"));
    auto linha = [&tab](int seq, const char* coluna) {
        EXPECT_TRUE(tab.Locate("SEQ", seq)) << seq;
        return tab.FieldByName(QLatin1String(coluna)).AsFloat();
    };
    const QString razao =
        u"SELECT COALESCE(SUM(C.CREDI - C.DEBIT), 0) FROM CONDIA C JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
        u"WHERE (T.TIPO <> 8 OR T.TIPO IS NULL) AND "_s;
    const QString divida =
        u"(C.BALCO STARTING WITH '341' OR C.BALCO STARTING WITH '342') AND NOT (C.BALCO STARTING WITH '3424' "
        u"AND COALESCE(C.DISCRI, '') LIKE '%<2000%')"_s;
    const QString restos = u"C.BALCO STARTING WITH '321101'"_s;
    const QString abertura = u" AND C.IE IN (1, 2, 3)"_s;
    const double restosAno = amb.valor(razao + restos).toDouble();
    EXPECT_NEAR(linha(1, "BIM_ATUAL"), amb.valor(razao + divida).toDouble(), 0.005);
    EXPECT_NEAR(linha(1, "EXER_ANT"), amb.valor(razao + divida + abertura).toDouble(), 0.005);
    EXPECT_NEAR(linha(5, "BIM_ATUAL"), restosAno, 0.005);
    EXPECT_NEAR(linha(5, "EXER_ANT"), amb.valor(razao + restos + abertura).toDouble(), 0.005);
    EXPECT_GT(restosAno, amb.valor(razao + restos + u" AND C.IE NOT IN (35, 36)"_s).toDouble())
        << "the demo inscribes payables at the year's end";
    // The net consolidated debt is the debt less the deductions (3 + 4 - 5).
    EXPECT_NEAR(linha(6, "BIM_ATUAL"),
                linha(1, "BIM_ATUAL") - std::max(0.0, linha(3, "BIM_ATUAL") + linha(4, "BIM_ATUAL") - restosAno),
                0.005);
}

TEST_F(JanelaAnexo6, ModoSigapMarcaOAnexoEGravaTodasAsLinhasSemAMeta) {
    MODO_SIGAP = true;
    TForm06 w;
    w.PreparaSigap(1);
    w.show();
    EXPECT_FALSE(w.combomes->isEnabled());
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_TRUE(SIGAP_ANX6);

    ClientDataSet tab, sigap, est;
    tab.LoadFromFile(amb.dados("RREO_ANX06_462.XML"));
    sigap.LoadFromFile(amb.dados("ANX6_RREO_SIGAP.XML"));
    est.LoadFromFile(amb.dados("QM58AX06MA.XML"));
    EXPECT_EQ(sigap.RecordCount(), tab.RecordCount()) << "every table row";
    // Row by row: the account and the name of the table row.
    QMultiMap<QString, QString> contas;
    for (tab.First(); !tab.Eof(); tab.Next())
        contas.insert(tab.FieldByName("NOME").AsString(), tab.FieldByName("SIGAPLRF_RO").AsString());
    for (sigap.First(); !sigap.Eof(); sigap.Next()) {
        const QString nome = sigap.FieldByName("DESCRLRF_RO").AsString();
        EXPECT_FALSE(nome.isEmpty()) << "no target row in the SIGAP file";
        EXPECT_TRUE(contas.values(nome).contains(sigap.FieldByName("SIGAPLRF_RO").AsString())) << nome.toStdString();
    }
    est.Last();
    EXPECT_EQ(est.FieldByName("LINHA").AsInteger(), 29) << "the staging file keeps the target";
}

TEST_F(JanelaAnexo6, VinculoComLetrasNaoChegaAoBanco) {
    struct Caso {
        const char* grupo;
        const char* codigo;
        bool aceito;
    };
    const Caso casos[] = {{"01", "", true}, {"1'", "", false}, {"01", "A1", false}, {"", "", true}};
    TForm06 w;
    w.show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.grupo) + "/" + c.codigo);
        QFile::remove(amb.pdf("STN_RREO_ANX062.PDF"));
        w.VINGRUPO->setText(c.grupo);
        w.VINCODIGO->setText(c.codigo);
        ui::ScriptedResponder r;
        imprime(w, 2);
        EXPECT_EQ(w.UltimaImpressaoCompleta(), c.aceito) << r.textos().join(" | ").toStdString();
        EXPECT_EQ(QFile::exists(amb.pdf("STN_RREO_ANX062.PDF")), c.aceito);
        if (!c.aceito)
            EXPECT_EQ(r.textos(), QStringList{"O vínculo previdenciário deve ser informado apenas com números."});
    }
}

// A print on a full disk tells the write failure once; the annex table,
// replaced in one write, and every other file stay as the earlier print
// left them.
TEST_F(JanelaAnexo6, DiscoCheioUmaMensagemDeGravacaoEArquivosIntactos) {
    teste::DadosNoSistemaCheio d(amb.demo);
    TForm06 w;
    w.show();
    d.confereImpressaoNoDiscoCheio([&w] {
        imprime(w, 2);
        return w.UltimaImpressaoCompleta();
    });
}
