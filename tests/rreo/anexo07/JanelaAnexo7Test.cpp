// The primary-result window end to end on a copy of the demo installation:
// the previous-year column from the previous year's database and the typed
// months, the target typed on the "Parâmetros" panel (kept in reais, printed
// and staged in the print's unit), the staging file, the text file, the PDF,
// the year-end note, the shared query chain back on the current year, a
// typed file that cannot be read, and a print without the previous year.
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <vector>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/rotinas/Rotinas.h"
#include "platform/db/Auxiliares.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo07/UnitRel07.h"
#include "suite/ArquivosDemoDigitados.h"
#include "tests/apoio/ConsultasPagina.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/PacotesDefeituosos.h"
#include "tests/comum/TextoExportado.h"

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

// The lines of the text file against plain sums over the ledgers, in reais.
// Revenue lines: the updated forecast (first bimester only) and the year's
// receipts to the period's end of the sheets whose code starts with one of
// the row's prefixes and with none of its exclusions (the patrimonial row
// also through the deduction sheet); each row takes the intra-budget codes
// (7..., 8...) of its kind. Expense lines: the updated allocation
// (first bimester only), then the bimester's and the year's liquidations by
// the commitment's category; the two reserves carry their allocation only.
struct LinhaAnexo7 {
    double ordem;
    const char* exportar;       // empty: a row the file does not carry
    QStringList prefixos = {};  // empty: a total
    QStringList exclusoes = {};
    std::vector<std::pair<double, int>> parcelas = {};  // a total: row, sign
};

void confereLinhasComSomasDoBanco(AmbienteJanela& amb, const QDate& inicio, const QDate& fim) {
    const QStringList linhas = teste::texto::linhasTexto(amb, u"AN07-560.TXT"_s);
    auto soma = [&](const QString& sql, const QVariantList& p = {}) {
        return db::valorUnico(amb.modulo->Conexao, sql, p).toDouble();
    };
    using teste::texto::prefixos;
    auto teste = [&](const QString& coluna, const LinhaAnexo7& l) {
        QString t = prefixos(coluna, l.prefixos);
        if (!l.exclusoes.isEmpty()) t += u" AND NOT "_s + prefixos(coluna, l.exclusoes);
        return t;
    };
    const bool janeiro = inicio.month() == 1;

    const std::vector<LinhaAnexo7> receitas = {
        {1, "RECCORRENT", {}, {}, {{2, 1}, {8, 1}, {11, 1}, {14, 1}, {18, 1}}},
        {2, "RECTRIBUTA", {}, {}, {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
        {3, "IPTU", {"1112.02", "7112.02"}},
        {4, "ISS", {"1113.05", "7113.05"}},
        {5, "ITBI", {"1112.08", "7112.08"}},
        {6, "IRRF", {"1112.04", "7112.04"}},
        {7, "", {"11", "71"}, {"1112.02", "1112.04", "1112.08", "1113.05", "7112.02", "7112.04", "7112.08", "7113.05"}},
        {8, "RECCONTRIB", {}, {}, {{9, 1}, {10, 1}}},
        {9, "RECPREVIDE", {"1210.29", "1210.46", "72"}},
        {10, "", {"12"}, {"1210.29", "1210.46"}},
        {11, "", {}, {}, {{12, 1}, {13, -1}}},
        {12, "RECPATRIMO", {"13", "73"}},
        {13, "APLICFINAN", {"1325", "1328", "7325", "7328"}},
        {14, "TRANSCORRE", {}, {}, {{15, 1}, {16, 1}, {16.1, 1}, {17, 1}}},
        {15, "FPM", {"1721.01.02", "7721.01.02", "9721.01.02"}},
        {16, "ICMS", {"1722.01.01", "7722.01.01", "9722.01.01"}},
        {16.1, "TRCORRCONF", {"176", "776"}},
        {17,
         "",
         {"17", "77", "97"},
         {"1721.01.02", "7721.01.02", "9721.01.02", "1722.01.01", "7722.01.01", "9722.01.01", "176", "776"}},
        {18, "D+RECCORRE", {}, {}, {{19, 1}, {20, 1}}},
        {19, "DIVATIVA", {"193", "793"}},
        {20, "", {"19", "14", "15", "16", "79", "74", "75", "76"}, {"193", "793"}},
        {21, "RECCAPITAL", {"2", "8"}},
        {22, "OPCREDITO", {"21", "81"}},
        {23, "AMORTIMPRE", {"23", "83"}},
        {24, "ALIENATIVO", {"221", "222", "821", "822"}},
        {25, "TRANSCAPIT", {}, {}, {{26, 1}, {27, 1}}},
        {26, "CONVENIOS", {"247", "847"}},
        {27, "OUTRTRACAP", {"24", "84"}, {"247", "847"}},
        {28, "OUTRECCAPI", {"25", "85"}},
    };
    // updated forecast, receipts to the period's end
    std::map<double, std::pair<double, double>> rec;
    for (const LinhaAnexo7& l : receitas) {
        if (l.prefixos.isEmpty()) continue;
        QString recebido = teste(u"S.CODRE"_s, l);
        if (l.ordem == 12) recebido = u"("_s + recebido + u" OR "_s + teste(u"T.CODRE"_s, l) + u")"_s;
        rec[l.ordem] = {soma(u"SELECT COALESCE(SUM(TOTOR), 0) FROM RECORC S WHERE "_s + teste(u"S.CODRE"_s, l)) +
                            soma(u"SELECT COALESCE(SUM(A.VALOR), 0) FROM RECALP A JOIN RECDIS S ON S.FICHA = A.FICHA "
                                 "WHERE A.DTLAN <= ? AND "_s +
                                     teste(u"S.CODRE"_s, l),
                                 {fim}),
                        soma(u"SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R JOIN RECDIS S ON S.FICHA = R.FICHA "
                             "LEFT JOIN RECDIS T ON T.FICHA = R.FICHADEDUZ WHERE R.DTLAN <= ? AND "_s +
                                 recebido,
                             {fim})};
    }
    // Totals after their rows, from the last to the first.
    for (auto l = receitas.rbegin(); l != receitas.rend(); ++l)
        if (!l->parcelas.empty()) {
            auto& [previsto, recebido] = rec[l->ordem];
            for (const auto& [ordem, sinal] : l->parcelas) {
                previsto += sinal * rec.at(ordem).first;
                recebido += sinal * rec.at(ordem).second;
            }
        }
    QStringList esperadas;
    const QString ano = fim.toString(u"yyyy"_s) + inicio.toString(u"MM"_s);
    for (const LinhaAnexo7& l : receitas) {
        if (!*l.exportar) continue;
        const auto& [previsto, recebido] = rec.at(l.ordem);
        esperadas << u"07Rec"_s + AjustaTamanho(10, QLatin1String(l.exportar)) + ano +
                         FormataValorSinal(janeiro ? ArredondaValor(previsto, 2) : 0) +
                         FormataValorSinal(ArredondaValor(recebido, 2)) + QString(16, u' ');
    }

    // Expense: updated allocation, the bimester's and the year's liquidations.
    auto despesa = [&](const char* exportar, const QString& categoria) {
        const QString liquidado =
            u"SELECT COALESCE(SUM(Q.VALOR), 0) FROM LIQUIDACAO Q JOIN DESPES E ON E.PKEMP = Q.PKEMP WHERE "_s +
            QString(categoria).replace(u"%1"_s, u"E."_s);
        const double dotacao = soma(u"SELECT COALESCE(SUM(DOTAC), 0) FROM DESORC D WHERE "_s +
                                    QString(categoria).replace(u"%1"_s, u"D."_s)) +
                               soma(
                                   u"SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
                                   "WHERE A.DTLAN <= ? AND "_s +
                                       QString(categoria).replace(u"%1"_s, u"D."_s),
                                   {fim});
        return u"07Des"_s + AjustaTamanho(10, QLatin1String(exportar)) + ano +
               FormataValorSinal(janeiro ? dotacao : 0) + FormataValorSinal(0) +
               FormataValorSinal(soma(liquidado + u" AND Q.DTLIQ BETWEEN ? AND ?"_s, {inicio, fim})) +
               FormataValorSinal(soma(liquidado + u" AND Q.DTLIQ <= ?"_s, {fim}));
    };
    auto reserva = [&](const char* exportar, const QString& contas) {
        const double dotacao = soma(u"SELECT COALESCE(SUM(D.DOTAC), 0) FROM DESDIS D WHERE "_s + contas) +
                               soma(
                                   u"SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
                                   "WHERE A.DTLAN <= ? AND ("_s +
                                       contas + u")"_s,
                                   {fim});
        return u"07Des"_s + AjustaTamanho(10, QLatin1String(exportar)) + ano +
               FormataValorSinal(janeiro ? dotacao : 0) + FormataValorSinal(0) + FormataValorSinal(0) +
               FormataValorSinal(0);
    };
    esperadas << despesa("PESSOAL", u"%1CATEC STARTING WITH '3.1'"_s)
              << despesa("JUROSENCAR", u"%1CATEC STARTING WITH '3.2'"_s)
              << despesa("OUTDESPCOR", u"%1CATEC STARTING WITH '3.3'"_s)
              << despesa("INVESTIMEN", u"%1CATEC STARTING WITH '4.4'"_s)
              << despesa("INVERSOES", u"%1CATEC STARTING WITH '4.5'"_s)
              << despesa("CONCEMPRES", u"%1CATEC STARTING WITH '4.5' AND SUBSTRING(%1CATEC FROM 8 FOR 2) = '66'"_s)
              << despesa("AQUISTITUL", u"%1CATEC STARTING WITH '4.5' AND SUBSTRING(%1CATEC FROM 8 FOR 2) = '64'"_s)
              << despesa("AMORTDIVID", u"%1CATEC STARTING WITH '4.6'"_s)
              << reserva("RESCONTING", u"D.CATEC STARTING WITH '9' AND COALESCE(D.TIPO, '') <> 'PR'"_s)
              << reserva("RESCONRPPS", u"(D.CATEC STARTING WITH '9' AND D.TIPO = 'PR') OR D.CATEC STARTING WITH '7'"_s);
    esperadas << u"07ConSUPERAVIT "_s + fim.toString(u"yyyyMM"_s) + FormataValorSinal(0) + FormataValorSinal(0) +
                     FormataValorSinal(0);
    EXPECT_EQ(linhas.join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());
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
    // 1,234,567.89 reais are 1,234.56789 thousand; the staging file's
    // currency field keeps four decimals.
    EXPECT_DOUBLE_EQ(est.FieldByName("E").AsFloat(), 1234.5679);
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
    rpt::setPreviewRunner([&doc](rpt::PreviewWindow& p) { doc = rpt::documentoMostrado(p); });
    TForm07 w;
    w.show();
    ui::ScriptedResponder r;
    teste::janelas::escolheBimestre(w, 5);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    const rpt::Page* pagina = nullptr;
    for (const rpt::Page& p : doc.pages)
        if (findComponent(p, u"ppMetaCaixa"_s)) pagina = &p;
    ASSERT_NE(pagina, nullptr);
    const QRectF caixa = findComponent(*pagina, u"ppMetaCaixa"_s)->rect;
    for (const QString& nome : {u"ppMetaTit"_s, u"ppMetaVal"_s, u"ppMetaNome"_s, u"ppDBMetaValor"_s}) {
        const rpt::PageItem* item = findComponent(*pagina, nome);
        ASSERT_NE(item, nullptr) << nome.toStdString();
        EXPECT_GE(item->rect.left(), caixa.left() + 0.9) << nome.toStdString();
        EXPECT_LE(item->rect.right(), caixa.right() - 0.9) << nome.toStdString();
        EXPECT_GE(item->rect.top(), caixa.top()) << nome.toStdString();
        EXPECT_LE(item->rect.bottom(), caixa.bottom()) << nome.toStdString();
    }
    EXPECT_EQ(findComponent(*pagina, u"ppDBMetaValor"_s)->text, u"2.450.000,00"_s);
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
            fim + "' AND (RECDIS.CODRE LIKE '193%' OR RECDIS.CODRE LIKE '793%')");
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

// At the year's end the total of primary expenses counts the commitments
// inscribed as unprocessed payables, in the year's column and in the
// previous year's: the lines show them in their own columns, so that the
// printed lines add up to the printed total in both. The previous year's
// lines used to print zeros there while its total counted them.
TEST_F(JanelaAnexo7, NoFimDoAnoAsLinhasSomamOTotalDasDespesasNosDoisAnos) {
    TForm07 w;
    w.show();
    ui::ScriptedResponder r;
    teste::janelas::escolheBimestre(w, 5);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    ClientDataSet atual, anterior;
    atual.LoadFromFile(amb.dados("RREO_ANX07_462.XML"));
    anterior.LoadFromFile(amb.dados("RREO_ANX7_REC_DES_ANT.XML"));
    const double linhas[] = {54, 62, 63, 65};
    for (const auto& [realizado, restos] : {std::pair{"ACUMULADA", "RP_NAO_PROCESSADO"},
                                           std::pair{"ACUM_ANTER", "RP_NAO_PROCESSADO_ANTER"}}) {
        SCOPED_TRACE(realizado);
        double soma = 0;
        for (double l : linhas) soma += celula(atual, l, realizado) + celula(atual, l, restos);
        EXPECT_NEAR(celula(atual, 70, realizado), soma, 0.005);
        EXPECT_EQ(celula(atual, 70, restos), 0.0);  // the total prints none of its own
    }
    // Each line takes the previous year's payables of that line.
    for (double l : {51.0, 53.0, 54.0, 56.0, 58.0, 61.0, 62.0})
        EXPECT_NEAR(celula(atual, l, "RP_NAO_PROCESSADO_ANTER"), celula(anterior, l, "RP_NAO_PROCESSADO"), 0.0001)
            << l;
    // The previous year's primary commitments of 2011 (current ones but
    // interest, investments, financial investments but loans and securities)
    // left unliquidated at its end, cancellations included, by plain sums
    // over its commitments and liquidations: 10,445,336.79 on the demo.
    auto anteriorSql = [this](const QString& sql) { return db::valorUnico(amb.modulo->ConexaoAnt, sql).toDouble(); };
    const QString primaria =
        u"((E.CATEC STARTING WITH '3' AND NOT E.CATEC STARTING WITH '3.2') OR E.CATEC STARTING WITH '4.4' OR "
        "(E.CATEC STARTING WITH '4.5' AND SUBSTRING(E.CATEC FROM 8 FOR 2) NOT IN ('66', '64')))"_s;
    const double naoLiquidado =
        anteriorSql(u"SELECT SUM(E.VADEM) FROM DESPES E WHERE E.DATAE BETWEEN '01.01.2011' AND '31.12.2011' AND "_s +
                    primaria) -
        anteriorSql(u"SELECT SUM(Q.VALOR) FROM LIQUIDACAO Q JOIN DESPES E ON E.PKEMP = Q.PKEMP "
                    "WHERE E.DATAE BETWEEN '01.01.2011' AND '31.12.2011' AND Q.DTLIQ <= '31.12.2011' AND "_s +
                    primaria);
    EXPECT_GT(naoLiquidado, 0);
    EXPECT_NEAR(celula(atual, 54, "RP_NAO_PROCESSADO_ANTER") + celula(atual, 62, "RP_NAO_PROCESSADO_ANTER"),
                naoLiquidado, 0.005);
}

// A typed file the print cannot read (cut short, a field renamed, an amount
// field kept as text, another encoding) is told and offered for deletion,
// and the print stops whatever the answer: no data file, staging file, PDF
// or text file is written, and the typed file is as it was (or gone). The
// next print reads the file again: still unreadable it stops again; deleted,
// the print runs with a new file of default rows.
TEST_F(JanelaAnexo7, UmArquivoDigitadoIlegivelParaAImpressaoQualquerQueSejaAResposta) {
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'S'");
    const QString arquivo = TForm07::ArquivoDigitado();
    const QByteArray valido = teste::defeito::le(arquivo);
    ASSERT_FALSE(valido.isEmpty());
    const struct {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"truncado", teste::defeito::truncado(valido)},
        {"campo renomeado", teste::defeito::campoRenomeado(valido, "VALOR05", "VALORX5")},
        {"valor como texto", teste::defeito::campoComoTexto(valido, "VALOR03")},
        {"outra codificação", teste::defeito::emUtf16(valido)},
        {"com DOCTYPE", teste::defeito::comDoctype(valido)},
    };
    const QStringList saidas{amb.dados("RREO_ANX07_462.XML"), amb.dados("RREO_ANX7_REC_DES_ANT.XML"),
                             amb.dados("QM58AX07MA.XML"), amb.pdf("STN_RREO_ANX076.PDF"),
                             amb.demo.exporta + "AN07-560.TXT"};
    auto avisou = [](const QStringList& textos) {
        return std::any_of(textos.begin(), textos.end(), [](const QString& t) {
            return t.startsWith("Exclu-a o arquivo descrito abaixo e Imprima o relatório novamente");
        });
    };
    for (const auto& c : casos)
        for (const bool exclui : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (exclui ? ", excluído" : ", mantido"));
            for (const QString& s : saidas) QFile::remove(s);
            teste::defeito::grava(arquivo, c.bytes);
            TForm07 w;
            w.show();
            teste::janelas::escolheBimestre(w, 5);
            {
                ui::ScriptedResponder r;
                r.responde(ui::Botao::Ok);
                r.responde(exclui ? ui::Botao::Sim : ui::Botao::Nao);
                w.BtnImprimirClick();
                EXPECT_FALSE(w.UltimaImpressaoCompleta());
                EXPECT_TRUE(avisou(r.textos())) << r.textos().join(" | ").toStdString();
                EXPECT_TRUE(r.textos().contains("Deseja Excluir o Arquivo?")) << r.textos().join(" | ").toStdString();
                for (const QString& s : saidas) EXPECT_FALSE(QFile::exists(s)) << s.toStdString();
                if (exclui)
                    EXPECT_FALSE(QFile::exists(arquivo));
                else
                    EXPECT_EQ(teste::defeito::le(arquivo), c.bytes);
            }
            // The next print reads the file again.
            ui::ScriptedResponder r;
            r.responde(ui::Botao::Ok);
            r.responde(ui::Botao::Nao);
            w.BtnImprimirClick();
            EXPECT_EQ(w.UltimaImpressaoCompleta(), exclui) << r.textos().join(" | ").toStdString();
            EXPECT_EQ(avisou(r.textos()), !exclui);
            EXPECT_EQ(QFile::exists(amb.dados("RREO_ANX07_462.XML")), exclui);
            if (exclui) {
                ClientDataSet novo;
                novo.LoadFromFile(arquivo);
                EXPECT_EQ(novo.RecordCount(), 49);  // made again with its default rows
            } else {
                EXPECT_EQ(teste::defeito::le(arquivo), c.bytes);
            }
        }
}

// A typed file without rows is a file where nothing was typed: the print
// runs, the previous-year column holds the previous year's figures alone.
TEST_F(JanelaAnexo7, UmArquivoDigitadoSemLinhasEhNadaDigitado) {
    const QString arquivo = TForm07::ArquivoDigitado();
    ClientDataSet vazio;
    vazio.LoadFromFile(arquivo);
    vazio.EmptyDataSet();
    vazio.SaveToFile(arquivo);
    TForm07 w;
    w.show();
    ui::ScriptedResponder r;
    teste::janelas::escolheBimestre(w, 2);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    ClientDataSet atual, anterior;
    atual.LoadFromFile(amb.dados("RREO_ANX07_462.XML"));
    anterior.LoadFromFile(amb.dados("RREO_ANX7_REC_DES_ANT.XML"));
    EXPECT_DOUBLE_EQ(celula(atual, 19, "ACUM_ANTER"), celula(anterior, 19, "ACUMULADA"));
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
        const QDate fim = QDate(2012, 2 * c.bimestre, 1).addMonths(1).addDays(-1);
        amb.confereTexto("AN07-560.TXT", c.golden, fim, {69, 85});
        confereLinhasComSomasDoBanco(amb, QDate(2012, 2 * c.bimestre - 1, 1), fim);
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

namespace {

// The file's identity on disk: the atomic writer replaces a file by a new
// one, so a file written again has another inode.
ino_t inode(const QString& arquivo) {
    struct stat s {};
    return ::stat(QFile::encodeName(arquivo).constData(), &s) == 0 ? s.st_ino : 0;
}

QByteArray bytesDe(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The print reads the typed file once and writes it once, only when it
// changed it: its formula rows (row 2 = rows 3 to 7) and the default rows'
// definitions (a caption edited by hand comes back), never the typed
// months. A print that changes nothing leaves the file as it was.
TEST_F(JanelaAnexo7, ArquivoDigitadoGravadoSoQuandoAImpressaoOMuda) {
    const QString arquivo = TForm07::ArquivoDigitado();
    ASSERT_TRUE(QFile::exists(arquivo));
    digitaMeses(arquivo);
    TForm07 w;
    w.show();
    teste::janelas::escolheBimestre(w, 1);
    auto imprime = [&w] {
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        return w.UltimaImpressaoCompleta();
    };
    auto valor = [&arquivo](double seq, const char* campo) {
        ClientDataSet d;
        d.LoadFromFile(arquivo);
        EXPECT_TRUE(d.Locate("SEQ", seq)) << seq;
        return d.FieldByName(campo).AsString();
    };

    // Row 2 (3+4+5+6+7+) is computed: the file changes. A total of totals
    // (row 40 = 1+30+) is computed from the totals as the print found them,
    // so it takes the typed month one print later.
    ASSERT_TRUE(imprime());
    EXPECT_EQ(valor(2, "VALOR01"), u"100"_s);
    ASSERT_TRUE(imprime());
    EXPECT_EQ(valor(40, "VALOR01"), valor(1, "VALOR01"));
    const ino_t primeira = inode(arquivo);
    const QByteArray depoisDaPrimeira = bytesDe(arquivo);
    const double acumAnterior = [&] {
        ClientDataSet q;
        q.LoadFromFile(amb.dados("RREO_ANX07_462.XML"));
        return celula(q, 3, "ACUM_ANTER");
    }();

    // Nothing to change: the same file, and the same column printed.
    ASSERT_TRUE(imprime());
    EXPECT_EQ(inode(arquivo), primeira);
    EXPECT_TRUE(bytesDe(arquivo) == depoisDaPrimeira);
    {
        ClientDataSet q;
        q.LoadFromFile(amb.dados("RREO_ANX07_462.XML"));
        EXPECT_EQ(celula(q, 3, "ACUM_ANTER"), acumAnterior);
    }

    // A month typed again and a default caption edited by hand: both
    // written back, the typed month kept.
    {
        ClientDataSet d;
        d.LoadFromFile(arquivo);
        ASSERT_TRUE(d.Locate("SEQ", 4.0));
        d.Edit();
        d.FieldByName("VALOR01").SetAsCurrency(250.5);
        d.Post();
        ASSERT_TRUE(d.Locate("SEQ", 100.0));
        d.Edit();
        d.FieldByName("NOCAT").SetAsString(u"Meta mudada à mão"_s);
        d.Post();
        d.SaveToFile(arquivo);
    }
    // Compared with the file as typed, which exists while the print writes
    // its new one: the file of the first print is gone, and its inode
    // number may be given to a new file again.
    const ino_t digitada = inode(arquivo);
    ASSERT_TRUE(imprime());
    EXPECT_NE(inode(arquivo), digitada);
    EXPECT_EQ(valor(2, "VALOR01"), u"350,5"_s);
    EXPECT_EQ(valor(4, "VALOR01"), u"250,5"_s);
    EXPECT_TRUE(valor(100, "NOCAT").startsWith(u"META DE RESULTADO PRIMÁRIO FIXADA NO ANEXO DE METAS"_s))
        << valor(100, "NOCAT").toStdString();
    EXPECT_EQ(w.relatorio().label(u"ppMetaNome"_s).caption, valor(100, "NOCAT").trimmed());
}
