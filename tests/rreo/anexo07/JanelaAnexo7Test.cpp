// The primary-result window end to end on a copy of the demo installation:
// the previous-year column from the previous year's database and the typed
// months, the target typed on the "Parâmetros" panel (kept in reais, printed
// and staged in the print's unit), the staging file, the text file, the PDF,
// the year-end note, the shared query chain back on the current year, a
// typed file that cannot be read, and a print without the previous year.
#include <QFile>
#include <gtest/gtest.h>

#include "core/BaseDados.h"
#include "core/EstadoExecucao.h"
#include "core/FormatadoresTexto.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo07/UnitRel07.h"
#include "suite/ArquivosDemoDigitados.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;

using teste::janelas::AmbienteJanela;
using teste::janelas::textoPdf;

namespace {

const QString kAvisoMeta = u"Atenção o Valor da Meta Fiscal da LDO não foi definido!!!"_s;

// Typed previous-year months of rows 3 (IPTU) and 51 (personnel): 100.00 a
// month in January to December.
void digitaMeses(const QString& arquivo) {
    ClientDataSet d;
    d.LoadFromFile(arquivo);
    for (double seq : {3.0, 51.0}) {
        ASSERT_TRUE(d.Locate("SEQ", seq)) << seq;
        d.Edit();
        for (int m = 1; m <= 12; ++m) d.FieldByName(u"VALOR%1"_s.arg(m, 2, 10, QChar('0'))).SetAsCurrency(100);
        d.Post();
    }
    d.SaveToFile(arquivo);
}

double celula(ClientDataSet& cds, double ordem, const char* campo) {
    EXPECT_TRUE(cds.Locate("ORDEM", ordem)) << ordem;
    return cds.FieldByName(campo).AsFloat();
}

struct JanelaAnexo7 : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        amb.modulo->ConexaoAnt.abre();
        ASSERT_TRUE(BaseAnteriorOK);
    }
};

}  // namespace

TEST_F(JanelaAnexo7, PreviousYearColumnTargetStagingTextAndPdf) {
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'S'");
    TForm07 w;
    w.show();
    EXPECT_FALSE(w.CheckBox1->isVisible());  // no treasury tool on this system

    // The panel makes the typed file; the target is kept as typed, in reais,
    // whatever the unit.
    w.grunid->setItemIndex(1);
    w.BitBtn1Click();
    ASSERT_TRUE(w.Panel4->isVisible());
    ASSERT_TRUE(QFile::exists(TForm07::ArquivoDigitado()));
    w.DBGrid1->item(0, 0)->setText("1.234.567,89");
    w.BitBtn2Click();
    EXPECT_FALSE(w.Panel4->isVisible());
    digitaMeses(TForm07::ArquivoDigitado());

    ui::ScriptedResponder r;
    teste::janelas::escolheBimestre(w, 1);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_FALSE(r.textos().contains(kAvisoMeta));
    // The shared chain reads the current year again.
    EXPECT_EQ(&dm->sqlClasse.conexao(), &dm->Conexao);
    EXPECT_EQ(&dm->qrClasse.conexao(), &dm->Conexao);

    ClientDataSet atual, anterior, est, dig;
    atual.LoadFromFile(amb.dados("RREO_ANX07_462.XML"));
    ASSERT_TRUE(QFile::exists(amb.dados("RREO_ANX7_REC_DES_ANT.XML")));
    anterior.LoadFromFile(amb.dados("RREO_ANX7_REC_DES_ANT.XML"));
    EXPECT_EQ(atual.RecordCount(), 50);
    // ACUM_ANTER = the previous year's ACUMULADA + January to April typed,
    // divided by 1000.
    EXPECT_NEAR(celula(atual, 3, "ACUM_ANTER"), celula(anterior, 3, "ACUMULADA") + 0.4, 0.0051);
    EXPECT_NEAR(celula(atual, 51, "ACUM_ANTER"), celula(anterior, 51, "ACUMULADA") + 0.4, 0.0051);
    EXPECT_NEAR(celula(atual, 4, "ACUM_ANTER"), celula(anterior, 4, "ACUMULADA"), 0.0001);
    EXPECT_NE(celula(atual, 4, "ACUM_ANTER"), 0.0);
    EXPECT_EQ(celula(atual, 63, "ACUM_ANTER"), 0.0);  // the reserves take no previous-year amount
    // The typed file's formula rows were computed: row 2 sums rows 3 to 7.
    dig.LoadFromFile(TForm07::ArquivoDigitado());
    ASSERT_TRUE(dig.Locate("SEQ", 2.0));
    EXPECT_DOUBLE_EQ(dig.FieldByName("VALOR01").AsFloat(), 100);
    ASSERT_TRUE(dig.Locate("SEQ", 100.0));
    EXPECT_DOUBLE_EQ(dig.FieldByName("VALOR01").AsFloat(), 1234567.89);

    // The staging file: the target (in thousands) first, then the rows with a
    // spreadsheet line, their E before the typed months.
    est.LoadFromFile(amb.dados("QM58AX07MA.XML"));
    est.First();
    EXPECT_EQ(est.FieldByName("LINHA").AsInteger(), 63);
    EXPECT_NEAR(est.FieldByName("E").AsFloat(), 1234.57, 0.0001);
    ASSERT_TRUE(est.Locate("LINHA", 14));  // IPTU
    EXPECT_NEAR(est.FieldByName("E").AsFloat(), celula(anterior, 3, "ACUMULADA"), 0.0001);
    EXPECT_NEAR(est.FieldByName("D").AsFloat(), celula(atual, 3, "ACUMULADA"), 0.0001);

    // The PDF.
    const QString pdf = amb.pdf("STN_RREO_ANX072.PDF");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = textoPdf(pdf);

    for (const char* t :
         {"DEMONSTRATIVO DO RESULTADO PRIMÁRIO", "Jan a Abr 2012", "Jan a Abr 2011", "DISCRIMINAÇÃO DA META FISCAL",
          "1.234,57", "RESULTADO PRIMÁRIO (VII-XVIII)", "RECEITAS PRIMÁRIAS"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(texto.contains("Nota: Durante o exercício"));

    // The text file: header, "Rec" and "Des" records of the exported rows, the
    // closing record; bimester 2 carries 0 in the first amount.
    QFile f(amb.demo.exporta + "AN07-560.TXT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    int rec = 0, des = 0, con = 0;
    const QByteArray zero = FormataValorSinal(0).toLatin1();
    for (QByteArray l : linhas) {
        l = l.trimmed().isEmpty() ? QByteArray() : l.chopped(l.endsWith('\r') ? 1 : 0);
        if (l.startsWith("07Rec")) {
            ++rec;
            EXPECT_EQ(l.size(), 69) << l.constData();
            EXPECT_EQ(l.mid(15, 6), "201203");
            EXPECT_EQ(l.mid(21, zero.size()), zero);
        } else if (l.startsWith("07Des")) {
            ++des;
            EXPECT_EQ(l.size(), 85) << l.constData();
        } else if (l.startsWith("07Con")) {
            ++con;
            EXPECT_TRUE(l.startsWith("07ConSUPERAVIT 201204")) << l.constData();
            EXPECT_EQ(l.size(), 69);
        }
    }
    int comCodigoRec = 0, comCodigoDes = 0;
    for (atual.First(); !atual.Eof(); atual.Next()) {
        if (atual.FieldByName("EXPORTAR").AsString().trimmed().isEmpty()) continue;
        if (atual.FieldByName("NATU").AsString() == "C") ++comCodigoRec;
        if (atual.FieldByName("NATU").AsString() == "D" && atual.FieldByName("GRUPO").AsInteger() < 7) ++comCodigoDes;
    }
    EXPECT_GE(comCodigoRec, 24);
    EXPECT_EQ(comCodigoDes, 10);
    EXPECT_EQ(rec, comCodigoRec);
    EXPECT_EQ(des, comCodigoDes);
    EXPECT_EQ(con, 1);
}

TEST_F(JanelaAnexo7, YearEndNoteAndAZeroTarget) {
    amb.sql("UPDATE PARAMORC SET EMPENHADOSTN = 'S'");
    // The demo ships a typed target: the year starts here without one.
    ASSERT_TRUE(QFile::remove(amb.dados("ANX7_RP_P441.XML")));
    TForm07 w;
    w.show();
    ui::ScriptedResponder r;
    teste::janelas::escolheBimestre(w, 5);
    ASSERT_TRUE(w.chValor->isChecked());
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_TRUE(r.textos().contains(kAvisoMeta));  // the new file's target is 0
    const QString texto = textoPdf(amb.pdf("STN_RREO_ANX076.PDF"));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Nota: Durante o exercício"))) << texto.left(2000).toStdString();
}

// A page heads only the table it holds: the revenue heading stays with the
// revenue rows, and a page of expense rows alone starts with the expense
// heading (it used to carry the revenue heading too, half renamed).
TEST_F(JanelaAnexo7, EachPageHeadsOnlyTheTableItHolds) {
    TForm07 w;
    w.show();
    ui::ScriptedResponder r;
    teste::janelas::escolheBimestre(w, 5);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    QStringList paginas = textoPdf(amb.pdf("STN_RREO_ANX076.PDF")).split(u'\f');
    while (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    ASSERT_GE(paginas.size(), 2);
    EXPECT_EQ(paginas.first().count(u"RECEITAS REALIZADAS"_s), 1) << paginas.first().toStdString();
    bool emDespesas = false;
    for (int i = 0; i < paginas.size(); ++i) {
        const QString& p = paginas[i];
        if (emDespesas) {
            EXPECT_FALSE(p.contains(u"RECEITAS REALIZADAS"_s)) << "page " << i + 1 << "\n" << p.toStdString();
            EXPECT_FALSE(p.contains(u"RECEITAS PRIMÁRIAS"_s)) << "page " << i + 1;
            EXPECT_TRUE(p.contains(u"DESPESAS EXECUTADAS"_s)) << "page " << i + 1 << "\n" << p.toStdString();
        }
        if (p.contains(u"DESPESAS EXECUTADAS"_s)) emDespesas = true;
    }
    EXPECT_TRUE(emDespesas);
    EXPECT_TRUE(paginas.last().contains(u"RESULTADO PRIMÁRIO (VII-XVIII)"_s)) << "the expense rows reach the last page";
}

// The target's box: its heading, caption and amount stay inside it, off its
// sides (they used to touch the frame).
TEST_F(JanelaAnexo7, TheTargetBoxKeepsItsTextsInside) {
    rpt::Document doc;
    rpt::setPreviewRunner([&doc](rpt::PreviewWindow& p) { doc = p.document(); });
    TForm07 w;
    w.show();
    ui::ScriptedResponder r;
    teste::janelas::escolheBimestre(w, 5);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    const rpt::Page* pagina = nullptr;
    for (const rpt::Page& p : doc.pages)
        if (p.findComponent(u"ppMetaCaixa"_s)) pagina = &p;
    ASSERT_NE(pagina, nullptr);
    const QRectF caixa = pagina->findComponent(u"ppMetaCaixa"_s)->rect;
    for (const QString& nome : {u"ppMetaTit"_s, u"ppMetaVal"_s, u"ppMetaNome"_s, u"ppDBMetaValor"_s}) {
        const rpt::PageItem* item = pagina->findComponent(nome);
        ASSERT_NE(item, nullptr) << nome.toStdString();
        EXPECT_GE(item->rect.left(), caixa.left() + 0.9) << nome.toStdString();
        EXPECT_LE(item->rect.right(), caixa.right() - 0.9) << nome.toStdString();
        EXPECT_GE(item->rect.top(), caixa.top()) << nome.toStdString();
        EXPECT_LE(item->rect.bottom(), caixa.bottom()) << nome.toStdString();
    }
    EXPECT_EQ(pagina->findComponent(u"ppDBMetaValor"_s)->text, u"2.450.000,00"_s);
}

TEST_F(JanelaAnexo7, WithoutThePreviousYearOnlyTheTypedMonthsCount) {
    TForm07 w;
    w.show();
    w.BitBtn1Click();
    w.BitBtn3Click();
    digitaMeses(TForm07::ArquivoDigitado());
    BaseAnteriorOK = false;
    ui::ScriptedResponder r;
    teste::janelas::escolheBimestre(w, 2);
    w.BtnImprimirClick();
    BaseAnteriorOK = true;
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_FALSE(QFile::exists(amb.dados("RREO_ANX7_REC_DES_ANT.XML")));
    ClientDataSet atual;
    atual.LoadFromFile(amb.dados("RREO_ANX07_462.XML"));
    EXPECT_DOUBLE_EQ(celula(atual, 3, "ACUM_ANTER"), 600);  // January to June, R$ 1
    EXPECT_DOUBLE_EQ(celula(atual, 4, "ACUM_ANTER"), 0);
}

// The months the demo's accountant typed (active debt every month, other
// current expense every second month) on top of last year's ledger: each
// row's previous-year column against its own statement on last year's
// database plus the typed months up to the bimester, and the sums above them.
TEST_F(JanelaAnexo7, TheDemoTypedMonthsAddToLastYearsLedger) {
    auto anterior = [this](const QString& sql) { return db::valorUnico(amb.modulo->ConexaoAnt, sql).toDouble(); };
    for (int bimestre : {3, 6}) {
        SCOPED_TRACE(bimestre);
        TForm07 w;
        w.show();
        ui::ScriptedResponder r;
        teste::janelas::escolheBimestre(w, bimestre - 1);
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
        ClientDataSet atual, quadroAnterior;
        atual.LoadFromFile(amb.dados("RREO_ANX07_462.XML"));
        quadroAnterior.LoadFromFile(amb.dados("RREO_ANX7_REC_DES_ANT.XML"));
        const QString fim = QDate(2011, 2 * bimestre, 1).addMonths(1).addDays(-1).toString("dd.MM.yyyy");
        const double dividaAtiva = anterior(
            "SELECT CAST(COALESCE(SUM(RECEIT.VAREC), 0) AS DOUBLE PRECISION) FROM RECEIT INNER JOIN RECDIS ON "
            "RECDIS.FICHA = RECEIT.FICHA WHERE RECEIT.DTLAN <= '" +
            fim + "' AND RECDIS.CODRE LIKE '193%'");
        const double digitadoDivida = 2 * bimestre * demo::kDividaAtivaMensal;
        EXPECT_NEAR(celula(atual, 19, "ACUM_ANTER"), dividaAtiva + digitadoDivida, 0.005);
        // The typed file's own sums (row 18 = 19 + 20, row 1 over 18, ...) add
        // the typed months to the rows above, as the prior-year table's sums
        // hold that table's rows.
        for (double linha : {18.0, 1.0, 40.0})
            EXPECT_NEAR(celula(atual, linha, "ACUM_ANTER") - celula(quadroAnterior, linha, "ACUMULADA"), digitadoDivida,
                        0.005)
                << linha;
        const double digitadoOutras = bimestre * demo::kOutrasCorrentesBimestre;
        for (double linha : {53.0, 50.0, 54.0, 70.0})
            EXPECT_NEAR(celula(atual, linha, "ACUM_ANTER") - celula(quadroAnterior, linha, "ACUMULADA"), digitadoOutras,
                        0.005)
                << linha;
        EXPECT_NEAR(celula(atual, 80, "ACUM_ANTER") - celula(quadroAnterior, 80, "ACUMULADA"),
                    digitadoDivida - digitadoOutras, 0.005);
        if (bimestre == 3)
            EXPECT_NEAR(celula(atual, 53, "ACUM_ANTER"),
                        anterior("SELECT CAST(COALESCE(SUM(VIEWLIQ.VADEM), 0) AS DOUBLE PRECISION) FROM VIEWLIQ "
                                 "INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP WHERE VIEWLIQ.DATAE <= '" +
                                 fim + "' AND DESPES.CATEC LIKE '3.3%'") +
                            digitadoOutras,
                        0.005);
    }
}

TEST_F(JanelaAnexo7, AnUnreadableTypedFileIsOfferedForDeletionAndThePrintGoesOn) {
    TForm07 w;
    w.show();
    w.BitBtn1Click();
    w.BitBtn3Click();
    const QString arquivo = TForm07::ArquivoDigitado();
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Ok);   // the warning
    r.responde(ui::Botao::Sim);  // delete it
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<DATAPACKET broken");
    f.close();
    teste::janelas::escolheBimestre(w, 0);
    w.BtnImprimirClick();
    EXPECT_TRUE(w.UltimaImpressaoCompleta());
    EXPECT_TRUE(QFile::exists(arquivo));  // made again with its default rows
    const QStringList textos = r.textos();
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const QString& t) {
        return t.startsWith("Exclu-a o arquivo descrito abaixo e Imprima o relatório novamente");
    })) << textos.join(" | ").toStdString();
}

// The text file of bimesters 1 and 3 byte for byte: in bimester 1 the first
// amount of each record is the updated forecast or allocation, later 0.
TEST_F(JanelaAnexo7, TextFileOfTheFirstAndThirdBimesters) {
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'S'");
    struct Caso {
        int bimestre;
        const char* golden;
    };
    for (const Caso& c : {Caso{1, "AN07-560_BIM1.TXT"}, Caso{3, "AN07-560_BIM3.TXT"}}) {
        SCOPED_TRACE(c.bimestre);
        TForm07 w;
        w.show();
        ui::ScriptedResponder r;
        teste::janelas::escolheBimestre(w, c.bimestre - 1);
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
        amb.confereTexto("AN07-560.TXT", c.golden, QDate(2012, 2 * c.bimestre, 1).addMonths(1).addDays(-1), {69, 85});
        QFile f(amb.demo.exporta + "AN07-560.TXT");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray zero = FormataValorSinal(0).toLatin1();
        int comPrevisao = 0;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("07Rec") || l.startsWith("07Des")) comPrevisao += l.mid(21, zero.size()) != zero;
        if (c.bimestre == 1)
            EXPECT_GT(comPrevisao, 20);
        else
            EXPECT_EQ(comPrevisao, 0);
    }
}
