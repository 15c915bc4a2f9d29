// The RGF annex III and IV windows: the four-month/semester control, the
// limits grid of the windows that have one (annex II too), and
// both annexes printed end to end on a copy of the demo installation with an
// RCL store of the year: the table, the limits check, the summary rows, the
// PDF, the text export and the files of the two audit courts' exports.
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/rcl/ArquivosResumoRGF.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/UDmMs.h"
#include "core/anexo/ControleQuadrimestre.h"
#include "core/anexo/Dinheiro.h"
#include "platform/report/DisplayFormat.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo02/Unit559Rel02.h"
#include "rgf/anexo03/Unit559Rel03.h"
#include "rgf/anexo04/Unit559Rel04.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/MeioMilhar.h"
#include "tests/comum/TextoExportado.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;
using teste::janelas::escolhePeriodoRGF;
using teste::janelas::gravaLojaRCL;
using teste::janelas::resumoRGF;
using teste::janelas::textoPdf;

namespace {

double valor(ClientDataSet& cds, const QString& chave, int k, const QString& campo) {
    cds.SetFiltered(false);
    if (!cds.Locate(chave, k)) return -999999;
    return cds.FieldByName(campo).AsFloat();
}

// The ledger lines of "AN04-559.TXT": each line's accounts (prefixes) and
// those left out of it.
struct ContasAnexo4 {
    const char* codigo;
    const char* contas;
    QStringList exceto;
};
const ContasAnexo4 kContasAnexo4[] = {
    {"MobExterna", "3412", {}},
    // The external securities debt (3412) counts in its own line only.
    {"CIAntRCDem", "341", {u"3412"_s}},
    {"PrDivtribu", "342201", {}},
    {"PrDivPrevi", "342101", {}},
    // The FGTS instalments (342102) have a line of their own.
    {"PrDvDemais", "3421", {u"342101"_s, u"342102"_s}},
    {"PriDivFGTS", "342102", {}},
};

// Each ledger line of the year's text file against a plain sum over the
// suite's ledger: its accounts' credits less debits from 1 January to the
// period's end, in the third field; the first two are always zero.
void confereContasAnexo4(AmbienteJanela& amb, const QDate& fim) {
    const QMap<QString, QString> linhas = teste::texto::linhasPorCodigo(amb, u"AN04-559.TXT"_s);
    for (const ContasAnexo4& c : kContasAnexo4) {
        SCOPED_TRACE(c.codigo);
        const QString linha = linhas.value(QString::fromLatin1(c.codigo));
        ASSERT_FALSE(linha.isEmpty());
        QString sql =
            u"SELECT COALESCE(SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)), 0) FROM CONDIA "
            u"WHERE DATAE BETWEEN ? AND ? AND BALCO STARTING WITH ?"_s;
        QVariantList p{QDate(fim.year(), 1, 1), fim, QString::fromLatin1(c.contas)};
        for (const QString& e : c.exceto) {
            sql += u" AND NOT BALCO STARTING WITH ?"_s;
            p << e;
        }
        const double saldo = db::valorUnico(amb.modulo->Conexao, sql, p).toDouble();
        EXPECT_EQ(linha.mid(21, 48), teste::texto::campo(0) + teste::texto::campo(0) + teste::texto::campo(saldo));
    }
}

struct JanelasRGF : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        MODO_SIGAP = false;
        SIGAP_RGF_ANX3 = SIGAP_RGF_ANX4 = false;
        UsaAudesp = u"N"_s;
        NumPortaria = u"249"_s;
    }
    void TearDown() override { MODO_SIGAP = false; }
};

}  // namespace

TEST(ControleRGF, TipoDePeriodoListasERecusas) {
    teste::garanteAplicacao<QApplication>();
    QWidget area;
    area.setLayout(new QVBoxLayout);
    ControleQuadrimestreSemestre c(&area);
    EXPECT_EQ(c.Panel5->text(), u"Informe o Quadrimestre Desejado"_s);
    EXPECT_TRUE(c.vazio());
    c.comboQ->setCurrentIndex(1);
    EXPECT_EQ(c.periodo(u"2012"_s).inicio, QDate(2012, 5, 1));
    EXPECT_EQ(c.periodo(u"2012"_s).fim, QDate(2012, 8, 31));
    EXPECT_EQ(c.TIPOGERACAO(), u"Q"_s);

    // The semester without a choice is refused; back to the four-month
    // period, its choice is still there.
    c.OP->setItemIndex(1);
    c.OPClick();
    EXPECT_EQ(c.Panel5->text(), u"Informe o Semestre Desejado"_s);
    EXPECT_TRUE(c.vazio());
    {
        ui::ScriptedResponder r;
        c.recusa(&area);
        EXPECT_EQ(r.textos(), QList<QString>{u"Atenção Informe o Semestre Desejado"_s});
    }
    c.comboS->setCurrentIndex(1);
    EXPECT_EQ(c.periodo(u"2012"_s).inicio, QDate(2012, 1, 1));
    EXPECT_EQ(c.periodo(u"2012"_s).fim, QDate(2012, 12, 31));
    EXPECT_EQ(c.TIPOGERACAO(), u"S"_s);
    c.OP->setItemIndex(0);
    c.OPClick();
    EXPECT_EQ(c.comboQ->currentIndex(), 1);

    // An export screen's preset: the kind's switch runs, no change event.
    int mudou = 0;
    QObject::connect(&c, &ControlePeriodo::alterado, [&mudou] { ++mudou; });
    c.preseleciona(0, 1);
    EXPECT_TRUE(c.comboS->isVisibleTo(&area));
    EXPECT_EQ(c.comboS->currentIndex(), 0);
    EXPECT_FALSE(c.OP->isEnabled());
    EXPECT_FALSE(c.comboS->isEnabled());
    EXPECT_EQ(mudou, 0);
}

// "Parâmetros" unfolds the limits grid under itself: the window keeps its
// top edge, so the button stays under the pointer (the window used to move
// up by half the grid's panel, 124 pixels), and the grid shows every title
// whole ("é o 1º Quadrimest" was all of the first period's), every column
// and every row of the annex's kind, and no empty rows.
TEST_F(JanelasRGF, GradeDosLimitesComTitulosInteirosSemMoverAJanela) {
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<JanelaLimitesRGF>()> cria;
    };
    const Caso casos[] = {
        {"anexo II", [] { return std::unique_ptr<JanelaLimitesRGF>(std::make_unique<TFGF_Anx02>()); }},
        {"anexo III", [] { return std::unique_ptr<JanelaLimitesRGF>(std::make_unique<TFGF_Anx03>()); }},
        {"anexo IV", [] { return std::unique_ptr<JanelaLimitesRGF>(std::make_unique<TFGF_Anx04>()); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<JanelaLimitesRGF> w = c.cria();
        w->show();
        const int topo = w->frameGeometry().top();
        const int botao = w->BitBtn3->mapToGlobal(QPoint()).y();
        w->BitBtn3Click();
        ASSERT_TRUE(w->Panel4->isVisible());
        EXPECT_EQ(w->frameGeometry().top(), topo);
        EXPECT_EQ(w->BitBtn3->mapToGlobal(QPoint()).y(), botao);
        EXPECT_TRUE(w->frameGeometry().contains(w->DBGrid1->mapToGlobal(w->DBGrid1->rect().bottomRight())));

        GradeEdicao& g = *w->DBGrid1;
        const QFontMetrics letras = g.horizontalHeader()->fontMetrics();
        int visiveis = 0;
        for (int k = 0; k < g.horizontalHeader()->count(); ++k) {
            if (g.isColumnHidden(k)) continue;
            ++visiveis;
            const QString titulo = g.model()->headerData(k, Qt::Horizontal).toString();
            EXPECT_GE(g.columnWidth(k), letras.horizontalAdvance(titulo)) << titulo.toStdString();
        }
        EXPECT_EQ(visiveis, 4);
        EXPECT_GE(g.verticalHeader()->count(), 1);
        EXPECT_EQ(g.horizontalScrollBar()->maximum(), 0) << "a column out of sight";
        EXPECT_EQ(g.verticalScrollBar()->maximum(), 0) << "a row out of sight";
        EXPECT_LE(g.height(), g.horizontalHeader()->height() + g.verticalHeader()->length() + 2 * g.frameWidth())
            << "empty rows";

        w->BitBtn3Click();
        EXPECT_FALSE(w->Panel4->isVisible());
        EXPECT_EQ(w->frameGeometry().top(), topo);
        w->close();
    }
}

TEST_F(JanelasRGF, Anexo4ImprimeComOsLimitesELancaOResumo) {
    gravaLojaRCL(amb, 90000000.0, {std::nullopt, 100000000.0, 110000000.0, 120000000.0, std::nullopt, 130000000.0});
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
    TFGF_Anx04 w;
    w.show();
    ASSERT_TRUE(QFile::exists(amb.dados(u"LIMITES_TW82.XML"_s))) << "copied from the previous year at show";
    ui::ScriptedResponder r;
    escolhePeriodoRGF(w, false, 2);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();

    ClientDataSet& t = w.cdsOPC;
    EXPECT_DOUBLE_EQ(valor(t, u"ORDEM"_s, 30, u"PERIODO"_s), 130000000.0);  // BIM6
    EXPECT_DOUBLE_EQ(valor(t, u"ORDEM"_s, 30, u"ACUMULADO"_s), 100);
    // The demo's limits: 16 % general, 7 % for revenue anticipation.
    EXPECT_DOUBLE_EQ(valor(t, u"ORDEM"_s, 33, u"PERIODO"_s), 20800000.0);
    EXPECT_DOUBLE_EQ(valor(t, u"ORDEM"_s, 35, u"PERIODO"_s), 9100000.0);
    const double ia = valor(t, u"ORDEM"_s, 1, u"ACUMULADO"_s);
    EXPECT_GT(ia, 0) << "the demo has credit operations";
    EXPECT_DOUBLE_EQ(valor(t, u"ORDEM"_s, 32, u"PERIODO"_s), ia);

    const auto s = resumoRGF(amb);
    EXPECT_DOUBLE_EQ(s[8].first, ia);
    EXPECT_DOUBLE_EQ(s[10].first, 20800000.0);
    EXPECT_DOUBLE_EQ(s[10].second, 16);
    EXPECT_DOUBLE_EQ(s[11].first, 9100000.0);

    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX04_3QUAD.PDF"_s));
    for (const char16_t* texto :
         {u"DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO", u"APURAÇÃO DO CUMPRIMENTO DOS LIMITES",
          u"PERIODO: JANEIRO A DEZEMBRO/2012", u"Até o Quadrimestre", u"130.000.000,00", u"20.800.000,00"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf16(texto))) << QString::fromUtf16(texto).toStdString() << "\n"
                                                             << pdf.toStdString();
    amb.confereTexto(u"AN04-559.TXT"_s, "AN04-559_Q3.TXT", QDate(2012, 12, 31), {69}, true);
    confereContasAnexo4(amb, QDate(2012, 12, 31));
}

// In R$ 1000 a printed amount is the amount in reais divided by 1000 and
// rounded once: an RCL (row 30), and a general limit (row 33, the demo's
// 16 % of the RCL), of an odd number of thousands and 499.96 reais print
// that thousand. Rounded to four decimals of a thousand first, x.49996
// became x.5000 and printed the even x + 1.
TEST_F(JanelasRGF, Anexo4EmMilharesArredondaUmaVezDoValorEmReais) {
    const qint64 rcl = teste::quaseMeioMilharAcima(anexo::Centavos(100000000.0));  // 100,001,499.96
    struct Caso {
        qint64 rcl;  // centavos, April's
        int ordem;
        qint64 reais;  // centavos of the row
    };
    const Caso casos[] = {
        {rcl, 30, rcl},
        // By hand: 100,009,374.75 x 16 / 100 = 16,001,499.96.
        {10000937475, 33, 1600149996},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ordem);
        gravaLojaRCL(amb, 90000000.0,
                     {std::nullopt, anexo::Reais(c.rcl), std::nullopt, std::nullopt, std::nullopt, std::nullopt});
        TFGF_Anx04 w;
        w.show();
        ui::ScriptedResponder r;
        escolhePeriodoRGF(w, false, 0);
        w.grunid->setItemIndex(1);
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        EXPECT_NEAR(valor(w.cdsOPC, u"ORDEM"_s, c.ordem, u"PERIODO"_s), anexo::Reais(c.reais) / 1000, 1e-9)
            << "the cent of reais kept";
        const QStringList figuras =
            textoPdf(amb.pdf(u"STN_RGF_ANX04_1QUAD.PDF"_s)).split(QRegularExpression(u"\\s+"_s));
        const qint64 milhares = c.reais / 100000;
        EXPECT_TRUE(figuras.contains(rpt::displayText(double(milhares), u"#,0;-#,0"_s))) << milhares;
        EXPECT_FALSE(figuras.contains(rpt::displayText(double(milhares + 1), u"#,0;-#,0"_s))) << milhares + 1;
    }
}

TEST_F(JanelasRGF, Anexo4NosModosDosTribunais) {
    gravaLojaRCL(amb, 90000000.0, {std::nullopt, 100000000.0, 110000000.0, 120000000.0, std::nullopt, 130000000.0});
    MODO_SIGAP = true;
    TFGF_Anx04 w;
    w.show();
    w.PreparaExportacaoMS(0, 1);  // semester 1
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(DMMS->RGF_ANX4);
    EXPECT_TRUE(SIGAP_RGF_ANX4);
    for (const char16_t* nome : {u"RGF_ANX4.XML", u"ANX4_RGF_SIGAP.XML"}) {
        ClientDataSet f;
        f.LoadFromFile(amb.dados(QString::fromUtf16(nome)));
        EXPECT_EQ(f.RecordCount(), 33) << "both parts, and the split row 16 of the SIGAP mode";
        EXPECT_DOUBLE_EQ(valor(f, u"ORDEM"_s, 30, u"PERIODO"_s), 110000000.0);  // BIM3
    }
    EXPECT_TRUE(QFile::exists(amb.pdf(u"STN_RGF_ANX04_1SEM.PDF"_s)));
}

TEST_F(JanelasRGF, Anexo3ImprimeTodasAsColunasDoPeriodo) {
    gravaLojaRCL(amb, 90000000.0, {std::nullopt, 100000000.0, 110000000.0, 120000000.0, std::nullopt, 130000000.0});
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
    TFGF_Anx03 w;
    w.show();
    ui::ScriptedResponder r;
    escolhePeriodoRGF(w, false, 2);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();

    ClientDataSet t;
    t.LoadFromFile(amb.dados(u"ANX03_P632.XML"_s));
    EXPECT_DOUBLE_EQ(valor(t, u"SEQ"_s, 8, u"QUADR1"_s), 100000000.0);
    EXPECT_DOUBLE_EQ(valor(t, u"SEQ"_s, 8, u"QUADR2"_s), 120000000.0);
    EXPECT_DOUBLE_EQ(valor(t, u"SEQ"_s, 8, u"QUADR3"_s), 130000000.0);
    EXPECT_DOUBLE_EQ(valor(t, u"SEQ"_s, 10, u"QUADR3"_s), 130000000.0 * 0.22);
    EXPECT_GT(valor(t, u"SEQ"_s, 5, u"QUADR1"_s), 0) << "the demo's guarantees";
    for (const char* c : {"EXER_ANT", "QUADR1", "QUADR2", "QUADR3"}) {
        const QString col = QString::fromLatin1(c);
        EXPECT_NEAR(valor(t, u"SEQ"_s, 7, col), valor(t, u"SEQ"_s, 1, col) + valor(t, u"SEQ"_s, 4, col), 0.005);
        EXPECT_NEAR(valor(t, u"SEQ"_s, 4, col), valor(t, u"SEQ"_s, 5, col) + valor(t, u"SEQ"_s, 6, col), 0.005);
    }
    const auto s = resumoRGF(amb);
    EXPECT_DOUBLE_EQ(s[6].first, valor(t, u"SEQ"_s, 7, u"QUADR3"_s));
    // The simplified statement's "Total das Garantias": the guarantees given,
    // internal and external, as the ledger holds them at the year's end.
    EXPECT_NEAR(s[6].first,
                amb.valor(u"SELECT COALESCE(SUM(CREDI - DEBIT), 0) FROM CONDIA WHERE DATAE <= '31.12.2012' AND "
                          u"(BALCO STARTING WITH '3832' OR BALCO STARTING WITH '3841')"_s)
                    .toDouble(),
                0.005);
    EXPECT_DOUBLE_EQ(s[7].first, valor(t, u"SEQ"_s, 10, u"QUADR3"_s));
    EXPECT_TRUE(QFile::exists(amb.dados(u"P632AX03AMA.XML"_s)));

    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX03_3QUAD.PDF"_s));
    for (const char16_t* texto :
         {u"DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES", u"GARANTIAS CONCEDIDAS",
          u"CONTRAGARANTIAS RECEBIDAS", u"Até o 3º Quadrimestre", u"SALDO DO EXERCÍCIO 2012", u"<22% >"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf16(texto))) << QString::fromUtf16(texto).toStdString() << "\n"
                                                             << pdf.toStdString();
    amb.confereTexto(u"AN03-559.TXT"_s, "AN03-559_Q3.TXT", QDate(2012, 12, 31), {159}, true);
}

// The table the audit-court export reads holds the last complete print's
// figures: opening the window does not touch it (the fixed rows are made in
// memory), and a print that stops at the RCL check, after the guarantees
// were computed, leaves it as it was, also once the window closes.
TEST_F(JanelasRGF, Anexo3SoUmaImpressaoCompletaMudaATabela) {
    const QString tabela = amb.dados(u"ANX03_P632.XML"_s);
    const auto retrato = [&tabela] {
        const QFileInfo f(tabela);
        return std::pair{arquivos::leArquivo(tabela), f.lastModified()};
    };
    const auto garantias = [&tabela] {
        ClientDataSet t;
        t.LoadFromFile(tabela);
        return valor(t, u"SEQ"_s, 5, u"QUADR3"_s);
    };
    // The third period printed in a window of its own, closed at the end,
    // with the RCL of the third period given or not; gives the messages and
    // the table's file as it stood once the window was shown.
    const auto imprimeQ3 = [&](bool comRcl, bool& completa) {
        gravaLojaRCL(amb, 90000000.0,
                     {std::nullopt, 100000000.0, 110000000.0, 120000000.0, std::nullopt, comRcl ? 130000000.0 : 0.0});
        TFGF_Anx03 w;
        const bool existia = QFile::exists(tabela);
        const auto antes = existia ? retrato() : decltype(retrato()){};
        w.show();
        if (existia) EXPECT_EQ(retrato(), antes) << "opening the window wrote the table";
        ui::ScriptedResponder r;
        escolhePeriodoRGF(w, false, 2);
        w.BtnImprimirClick();
        completa = w.UltimaImpressaoCompleta();
        w.close();
        return r.textos();
    };
    bool completa = false;
    QList<QString> mensagens = imprimeQ3(true, completa);
    ASSERT_TRUE(completa) << mensagens.join(u" | "_s).toStdString();
    const double antes = garantias();
    ASSERT_GT(antes, 0) << "the demo's guarantees";
    const auto impressa = retrato();

    amb.sql(u"UPDATE CONDIA SET CREDI = CREDI + 50000 WHERE DATAE <= '31.12.2012' AND "
            u"(BALCO STARTING WITH '3832' OR BALCO STARTING WITH '3841')"_s);
    mensagens = imprimeQ3(false, completa);
    EXPECT_FALSE(completa);
    EXPECT_EQ(mensagens.size(), 1) << mensagens.join(u" | "_s).toStdString();
    EXPECT_EQ(retrato(), impressa);

    // The changed postings do reach a complete print.
    mensagens = imprimeQ3(true, completa);
    ASSERT_TRUE(completa) << mensagens.join(u" | "_s).toStdString();
    EXPECT_GT(garantias(), antes);
}

// Within one window a print starts from the last complete one: a column of
// an earlier period keeps its figures, and a print that stops halfway leaves
// neither the file nor the next print anything of its own.
TEST_F(JanelasRGF, Anexo3NaMesmaJanelaPartemDaUltimaImpressaoCompleta) {
    const std::array<std::optional<double>, 6> rcl{std::nullopt, 100000000.0, 110000000.0,
                                                   120000000.0,  std::nullopt, 130000000.0};
    gravaLojaRCL(amb, 90000000.0, rcl);
    TFGF_Anx03 w;
    w.show();
    ui::ScriptedResponder r;
    const auto imprime = [&](bool semestre, int item) {
        escolhePeriodoRGF(w, semestre, item);
        w.BtnImprimirClick();
        return w.UltimaImpressaoCompleta();
    };
    const auto tabela = [this](int seq, const char* campo) {
        ClientDataSet t;
        t.LoadFromFile(amb.dados(u"ANX03_P632.XML"_s));
        return valor(t, u"SEQ"_s, seq, QString::fromLatin1(campo));
    };
    ASSERT_TRUE(imprime(false, 0)) << r.textos().join(u" | "_s).toStdString();
    const QByteArray primeira = arquivos::leArquivo(amb.dados(u"ANX03_P632.XML"_s));

    // The second period's RCL missing: its guarantees were summed, then the
    // print stopped; nothing of it stays, in the file or in the window.
    std::array<std::optional<double>, 6> semAgosto = rcl;
    semAgosto[3] = 0.0;
    gravaLojaRCL(amb, 90000000.0, semAgosto);
    EXPECT_FALSE(imprime(false, 1));
    EXPECT_EQ(arquivos::leArquivo(amb.dados(u"ANX03_P632.XML"_s)), primeira);
    gravaLojaRCL(amb, 90000000.0, rcl);
    ASSERT_TRUE(imprime(false, 0)) << r.textos().join(u" | "_s).toStdString();
    EXPECT_GT(tabela(5, "QUADR1"), 0) << "the demo's guarantees";
    EXPECT_EQ(tabela(5, "QUADR2"), 0);

    // The third period, then the first semester: its one column is its own,
    // the later ones keep the third period's figures.
    ASSERT_TRUE(imprime(false, 2)) << r.textos().join(u" | "_s).toStdString();
    ASSERT_TRUE(imprime(true, 0)) << r.textos().join(u" | "_s).toStdString();
    EXPECT_DOUBLE_EQ(tabela(8, "QUADR1"), 110000000.0);  // BIM3
    EXPECT_DOUBLE_EQ(tabela(8, "QUADR2"), 120000000.0);  // BIM4, from the third period's print
    EXPECT_DOUBLE_EQ(tabela(8, "QUADR3"), 130000000.0);
}

TEST_F(JanelasRGF, SemARclDoPeriodoNadaSeImprimeNemSeLancaNoResumo) {
    gravaLojaRCL(amb, 90000000.0, {std::nullopt, 100000000.0, 110000000.0, 0.0, std::nullopt, 130000000.0});
    TFGF_Anx03 w;
    w.show();
    const bool resumoExistia = QFile::exists(amb.dados(u"ANX07_P632.XML"_s));
    ui::ScriptedResponder r;
    escolhePeriodoRGF(w, false, 1);
    w.BtnImprimirClick();
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    EXPECT_EQ(r.textos(), QList<QString>{u"Atenção: A Receita Corrente Líquida para o Quadrimestre Agosto não foi "
                                         u"Calculada! Efetue o Calculo do Anexo III da Portaria 249 ou Digite a RCL "
                                         u"Manualmente."_s});
    EXPECT_EQ(amb.previas, 0);
    EXPECT_EQ(QFile::exists(amb.dados(u"ANX07_P632.XML"_s)), resumoExistia);
}
