// RGF annex I printed end to end on copies of the demo installation: the
// five periods with the print table's identities (the twelve-month window,
// the formula lines, the DTP with the year-end payables, the RCL of the
// store and the limits), the summary rows, the executive's choice between
// the consolidated and its own statement, the chamber's statement, the
// payables check, the limit history and its trajectory, the SIGAP record,
// the text export and the refusals.
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "core/rcl/ArquivosResumoRGF.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/UDmMs.h"
#include "core/anexo/ControleQuadrimestre.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/JanelaComRelatorio.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/report/DisplayFormat.h"
#include "tests/apoio/LayoutCheck.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "suite/ArquivosDemoDigitados.h"
#include "tests/ImprimeQString.h"
#include "tests/comum/DadosNoSistemaCheio.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/PreviaTeste.h"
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

const double kRcl[] = {0, 100000000.0, 105000000.0, 110000000.0, 120000000.0, 125000000.0, 130000000.0};

// The RCL store with `bim2` as April's figure.
void gravaLojaRCLAbril(const AmbienteJanela& amb, double bim2 = kRcl[2]) {
    gravaLojaRCL(amb, std::nullopt, {kRcl[1], bim2, kRcl[3], kRcl[4], kRcl[5], kRcl[6]});
}

struct Periodo {
    bool semestre;
    int item;
    int fim;      // the window's last month column
    double rcl;   // the store's figure of the period
    bool ultimo;  // the year's last period: the executive chooses from the panel
    int divisor;
};
const Periodo kPeriodos[] = {
    {false, 0, 16, kRcl[2], false, 1},   {false, 1, 20, kRcl[4], false, 1000}, {false, 2, 24, kRcl[6], true, 1},
    {true, 0, 18, kRcl[3], false, 1000}, {true, 1, 24, kRcl[6], true, 1},
};

void escolhe(TFGR_577_Anx01& w, const Periodo& p) {
    escolhePeriodoRGF(w, p.semestre, p.item);
    w.grunid->setItemIndex(p.divisor == 1000 ? 1 : 0);
}

struct Impressao {
    ClientDataSet t;
    explicit Impressao(const AmbienteJanela& amb) { t.LoadFromFile(amb.dados(u"ANX1_RGF_RJ36_PRINT.XML"_s)); }
    bool tem(int seq) { return t.Locate(u"SEQ"_s, seq); }
    double total(int seq) {
        if (!t.Locate(u"SEQ"_s, seq)) return -999999;
        return t.FieldByName(u"TOTAL"_s).AsFloat();
    }
    double mes(int seq, int coluna) {
        if (!t.Locate(u"SEQ"_s, seq)) return -999999;
        return t.FieldByName(u"VALOR%1"_s.arg(coluna, 2, 10, QLatin1Char('0'))).AsFloat();
    }
};

// The print table's identities for a period, and the summary rows.
void confere(const AmbienteJanela& amb, TFGR_577_Anx01& w, const Periodo& p, double limite) {
    Impressao i(amb);
    const double u = p.divisor;
    for (int seq : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        double soma = 0;
        for (int c = p.fim - 11; c <= p.fim; ++c) soma += i.mes(seq, c);
        EXPECT_NEAR(i.total(seq), soma / u, 0.0002) << "line " << seq;
    }
    EXPECT_NEAR(i.total(11), i.total(1) - i.total(5), 0.0003);
    const double restos = p.ultimo ? w.CdsFrespa.value(1) - w.CdsFrespa.value(5) : 0;
    EXPECT_NEAR(i.total(12), i.total(11) + restos, 0.0003);
    EXPECT_NEAR(i.total(13), p.rcl / u, 0.0001);
    EXPECT_NEAR(i.total(14), i.total(12) / i.total(13) * 100, 0.0001);
    EXPECT_NEAR(i.total(15), i.total(13) * limite / 100, 0.0001);
    EXPECT_NEAR(i.total(16), 0.95 * i.total(15), 0.0002);
    const auto s = resumoRGF(amb);
    // The summary holds reais: in R$ 1000 the totals keep the four decimals
    // of reais, so they are the same amounts divided by 1000.
    EXPECT_NEAR(s[1].first, i.total(12) * u, 1e-6);
    EXPECT_NEAR(s[1].second, i.total(14), 0.0001);
    EXPECT_NEAR(s[2].first, i.total(15) * u, 1e-6);
    EXPECT_NEAR(s[3].first, i.total(16) * u, 1e-6);
}

// The expense lines of "AN01-559.TXT": the commitments' categories each
// takes (LIKE patterns), those it leaves out, and the kind of sheet when the
// line takes one kind only.
struct CategoriasAnexo1 {
    const char* codigo;
    QStringList categorias, exceto;
    QString tipoFicha;
};
const CategoriasAnexo1 kCategoriasAnexo1[] = {
    {"PESS-ATIVO", {u"3.1%"_s}, {u"3.1.__.01%"_s, u"3.1.__.03%"_s, u"3.1.__.05%"_s, u"3.1.__.34%"_s}, {}},
    {"PESS-INATI", {u"3.1.__.01%"_s, u"3.1.__.03%"_s, u"3.1.__.05%"_s}, {}, {}},
    // Outsourcing: the demo's client (GO) keeps element 34 in.
    {"OUTRASDESP", {u"3.3.__.34%"_s}, {}, {}},
    {"INDDEMISSA", {u"3.1.90.94.16%"_s, u"3.1.90.13.11%"_s}, {}, {}},
    {"PRECATORIO", {u"3.1.__.91%"_s}, {}, {}},
    {"DESPEXANTE", {u"3.1.__.92%"_s}, {}, {}},
    {"INATRECVIN", {u"3.1.__.01%"_s, u"3.1.__.03%"_s, u"3.1.__.05%"_s, u"3.1.__.09%"_s}, {}, u"PR"_s},
};

// Each expense line of the executive's year-end text file against a plain
// sum over the liquidations of the year (the twelve months of the window
// are the year's own), the chamber's sheets left out: the amount in the
// second field, the first and third always zero. The executive has no typed
// months to add.
void confereCategoriasAnexo1(AmbienteJanela& amb, const QDate& fim) {
    const QMap<QString, QString> linhas = teste::texto::linhasPorCodigo(amb, u"AN01-559.TXT"_s);
    for (const CategoriasAnexo1& c : kCategoriasAnexo1) {
        SCOPED_TRACE(c.codigo);
        const QString linha = linhas.value(QString::fromLatin1(c.codigo));
        ASSERT_FALSE(linha.isEmpty());
        QString sql =
            u"SELECT COALESCE(SUM(Q.VALOR), 0) FROM LIQUIDACAO Q JOIN DESPES E ON E.PKEMP = Q.PKEMP "
            u"JOIN DESDIS D ON D.FICHA = E.FICHA WHERE Q.DTLIQ BETWEEN ? AND ? "
            u"AND D.EMPRESA NOT IN (SELECT EMPRESA FROM TABEMPRESA WHERE TIPO = 2) AND (1 = 0"_s;
        QVariantList p{QDate(fim.year(), 1, 1), fim};
        // The patterns are the test's own, written into the text: some are
        // longer than the column, which a bound value may not be.
        for (const QString& k : c.categorias) sql += u" OR E.CATEC LIKE '%1'"_s.arg(k);
        sql += u")"_s;
        for (const QString& k : c.exceto) sql += u" AND NOT E.CATEC LIKE '%1'"_s.arg(k);
        if (!c.tipoFicha.isEmpty()) {
            sql += u" AND TRIM(D.TIPO) = ?"_s;
            p << c.tipoFicha;
        }
        const double liquidado = db::valorUnico(amb.modulo->Conexao, sql, p).toDouble();
        EXPECT_EQ(linha.mid(21, 48), teste::texto::campo(0) + teste::texto::campo(liquidado) + teste::texto::campo(0));
    }
}

// How many times each file of a folder was put in place while it is
// watched: a whole write renames its finished temporary file over the
// target (a write in place would close the target itself).
class GravacoesNaPasta {
public:
    explicit GravacoesNaPasta(const QString& pasta) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(pasta).constData(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~GravacoesNaPasta() {
        if (fd_ >= 0) ::close(fd_);
    }
    GravacoesNaPasta(const GravacoesNaPasta&) = delete;
    GravacoesNaPasta& operator=(const GravacoesNaPasta&) = delete;
    bool ativa() const { return fd_ >= 0; }
    // The writes of each name since the watch began.
    QMap<QString, int> contagem() {
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; fd_ >= 0 && (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0) ++contagem_[QFile::decodeName(e->name)];
                p += sizeof(inotify_event) + e->len;
            }
        return contagem_;
    }

private:
    int fd_;
    QMap<QString, int> contagem_;
};

struct JanelaAnexo1RGF : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        amb.modulo->ConexaoAnt.abre();
        ASSERT_TRUE(BaseAnteriorOK);
        MODO_SIGAP = false;
        SIGAP_RGF_ANX1 = false;
        UsaAudesp = u"N"_s;
        NumPortaria = u"249"_s;
        gravaLojaRCLAbril(amb);
    }
    void TearDown() override { MODO_SIGAP = false; }

    // Prints the period: the executive's last period through the panel.
    void imprime(TFGR_577_Anx01& w, const Periodo& p, bool consolidado = false) {
        escolhe(w, p);
        EXPECT_EQ(w.pnlConsolidado->isVisibleTo(&w), p.ultimo);
        EXPECT_EQ(w.BtnImprimir->isEnabled(), !p.ultimo);
        if (!p.ultimo)
            w.BtnImprimirClick();
        else if (consolidado)
            w.btnConsolidadoClick();
        else
            w.btnPoderClick();
    }
};

}  // namespace

TEST_F(JanelaAnexo1RGF, CincoPeriodosDoExecutivoComOResumoEOLimite) {
    TFGR_577_Anx01 w;
    w.show();
    EXPECT_EQ(w.LMT->text(), u"54%"_s);
    EXPECT_EQ(w.cmbEntidade->currentIndex(), -1);
    EXPECT_TRUE(QFile::exists(amb.dados(u"ANX01_RGF_RJ36_TPD.XML"_s)));
    for (const Periodo& p : kPeriodos) {
        SCOPED_TRACE(p.fim);
        ui::ScriptedResponder r;
        imprime(w, p);
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        for (const QString& t : r.textos()) EXPECT_FALSE(t.contains(u"Inconsistência"_s)) << t.toStdString();
        confere(amb, w, p, 54);
        EXPECT_TRUE(w.BtnImprimir->isEnabled());
        Impressao i(amb);
        EXPECT_FALSE(i.tem(10)) << "the executive has no extraordinary convocation";
        if (p.fim == 24 && !p.semestre) {
            // Every line has an amount (the executive has no line 10).
            for (int seq : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16})
                EXPECT_NE(i.total(seq), 0) << "line " << seq;
            EXPECT_GT(w.CdsFrespa.value(1), 0) << "the demo's unpaid personnel commitments";
            // The year's liquidations of active staff, read on their own.
            for (int m = 1; m <= 12; ++m) {
                const double liquidado =
                    amb.valor(
                           u"SELECT CAST(COALESCE(SUM(L.VADEM), 0) AS DOUBLE PRECISION) FROM VIEWLIQ L "
                           u"INNER JOIN DESPES E ON E.PKEMP = L.PKEMP INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                           u"WHERE EXTRACT(MONTH FROM L.DATAE) = %1 AND E.CATEC LIKE '3.1%' AND NOT (E.CATEC LIKE "
                           u"'3.1.__.01%' OR E.CATEC LIKE '3.1.__.03%' OR E.CATEC LIKE '3.1.__.05%' OR E.CATEC "
                           u"LIKE '3.1.__.34%') AND D.EMPRESA <> 2"_s.arg(m))
                        .toDouble();
                EXPECT_NEAR(i.mes(2, 12 + m), liquidado, 0.005) << "month " << m;
                EXPECT_GT(i.mes(2, m), 0) << "the previous year's month " << m;
            }
            amb.confereTexto(u"AN01-559.TXT"_s, "AN01-559_Q3.TXT", QDate(2012, 12, 31), {69}, true);
            confereCategoriasAnexo1(amb, QDate(2012, 12, 31));
        }
    }
    EXPECT_TRUE(DMMS->RGF_ANX1 == false);
    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX01_7SEM.PDF"_s));
    for (const char16_t* texto :
         {u"DEMONSTRATIVO DA DESPESAS COM PESSOAL", u"PERIODO:Jan/2012 a Dez/2012", u"Não Processados",
          u"LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF)", u"<54%>",
          u"LIMITE PRUDENCIAL (§ único, art. 22 da LRF)", u"<51,3%>", u"PODER EXECUTIVO"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf16(texto))) << QString::fromUtf16(texto).toStdString() << "\n"
                                                             << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(u"TRAJETÓRIA"_s));
    const QString q1 = textoPdf(amb.pdf(u"STN_RGF_ANX01_1QUAD.PDF"_s));
    EXPECT_TRUE(q1.contains(u"PERIODO:Mai/2011 a Abri/2012"_s)) << q1.toStdString();
    EXPECT_FALSE(q1.contains(u"Não Processados"_s)) << "the unpaid column only at the year's end";
}

// In R$ 1000 a printed amount is the amount in reais divided by 1000 and
// rounded once: an RCL (line 13), and a maximum limit (line 15, 54 % of the
// RCL), of an odd number of thousands and 499.96 reais print that thousand.
// Kept to four decimals of a thousand, as the typed file's currency field
// keeps them, x.49996 became x.5000 and printed the even x + 1. The limit
// history's row keeps the % of those amounts, not that of its own currency
// fields (the RCL 100,001.5000 there moved it by 4e-8).
TEST_F(JanelaAnexo1RGF, MilharesArredondadosUmaVezDoValorEmReais) {
    const qint64 rcl = teste::quaseMeioMilharAcima(anexo::Centavos(100000000.0));  // 100,001,499.96
    struct Caso {
        qint64 rcl;  // centavos
        int seq;
        QString legenda;
        qint64 milhares;  // printed
    };
    const Caso casos[] = {
        {rcl, 13, u"RECEITA CORRENTE LÍQUIDA"_s, rcl / 100000},
        // 54 % of 100,099,074.00 is 54,053,499.96 (by hand: 100,099,074.00
        // x 54 / 100 = 54,053,499.96).
        {10009907400, 15, u"LIMITE MÁXIMO"_s, 54053},
    };
    const Periodo quadrimestre{false, 0, 16, 0, false, 1000};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.seq);
        gravaLojaRCLAbril(amb, anexo::Reais(c.rcl));
        TFGR_577_Anx01 w;
        w.show();
        ui::ScriptedResponder r;
        imprime(w, quadrimestre);
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        Impressao i(amb);
        EXPECT_NEAR(i.total(13), anexo::Reais(c.rcl) / 1000, 1e-9) << "the cent of reais kept";
        const QString linha = textoPdf(amb.pdf(u"STN_RGF_ANX01_1QUAD.PDF"_s)).split(u'\n').filter(c.legenda).value(0);
        const QStringList figuras = linha.split(u' ', Qt::SkipEmptyParts);
        ASSERT_FALSE(figuras.isEmpty()) << c.legenda.toStdString();
        EXPECT_EQ(figuras.last(), rpt::displayText(double(c.milhares), u"#,0;-#,0"_s)) << linha.toStdString();
        ClientDataSet h;
        h.LoadFromFile(amb.dados(u"ANX01_RGF_RJ36_TPD.XML"_s));
        ASSERT_TRUE(h.Locate(u"ANO;QUADRIMESTRE"_s, {2012, 1}));
        const double perc = i.total(12) / i.total(13) * 100;
        EXPECT_NEAR(h.FieldByName(u"PERC"_s).AsFloat(), perc, 1e-10);
        EXPECT_EQ(h.FieldByName(u"SIT"_s).AsBoolean(), perc > 54);
    }
}

// One print writes its print table once, and the TCE-MS copy beside it once
// (it was saved after every step of the table, ten times and more).
TEST_F(JanelaAnexo1RGF, UmaImpressaoGravaSeuArquivoUmaVez) {
    TFGR_577_Anx01 w;
    w.show();
    w.ckms->setChecked(true);
    GravacoesNaPasta gravacoes(QFileInfo(amb.dados(u"ANX1_RGF_RJ36_PRINT.XML"_s)).absolutePath());
    ASSERT_TRUE(gravacoes.ativa()) << "inotify";
    ui::ScriptedResponder r;
    imprime(w, kPeriodos[1]);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    const QMap<QString, int> n = gravacoes.contagem();
    EXPECT_EQ(n.value(u"ANX1_RGF_RJ36_PRINT.XML"_s), 1) << n.keys().join(u" "_s).toStdString();
    EXPECT_EQ(n.value(u"ANX1_RGF_RJ36_PRINT_MS.XML"_s), 1);
    confere(amb, w, kPeriodos[1], 54);
}

TEST_F(JanelaAnexo1RGF, CamaraEConsolidado) {
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
    {
        TFGR_577_Anx01 w;
        w.show();
        const int camara = w.cmbEntidade->findText(u"2  -  "_s, Qt::MatchStartsWith);
        ASSERT_GE(camara, 0);
        w.cmbEntidade->setCurrentIndex(camara);
        ui::ScriptedResponder r;
        imprime(w, kPeriodos[0]);
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        EXPECT_EQ(w.TipoPoder, u"C"_s);
        confere(amb, w, kPeriodos[0], 6);
        Impressao i(amb);
        ASSERT_TRUE(i.tem(10));
        double convocacao = 0;
        for (int c = 1; c <= 24; ++c) convocacao += i.mes(10, c);
        EXPECT_GT(convocacao, 0) << "the chamber's extraordinary sessions";
        // Each month of the window: the chamber's extraordinary sessions in
        // its ledger (last year's database for the first eight) plus what the
        // demo's accountant typed for last July and December.
        double janela = 0;
        for (int c = kPeriodos[0].fim - 11; c <= kPeriodos[0].fim; ++c) {
            const double razao =
                db::valorUnico(c <= 12 ? amb.modulo->ConexaoAnt : amb.modulo->Conexao,
                               u"SELECT CAST(COALESCE(SUM(L.VADEM), 0) AS DOUBLE PRECISION) FROM VIEWLIQ L "
                               u"INNER JOIN DESPES E ON E.PKEMP = L.PKEMP INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                               u"WHERE EXTRACT(MONTH FROM L.DATAE) = ? AND D.EMPRESA = 2 AND TRIM(D.TIPO) = 'CE' "
                               u"AND (E.CATEC LIKE '3.1.__.11%' OR E.CATEC LIKE '3.1.__.13%' OR "
                               u"E.CATEC LIKE '3.1.__.94%')"_s,
                               {(c - 1) % 12 + 1})
                    .toDouble();
            const double digitado = c == 7 ? demo::kConvocacaoJulho : c == 12 ? demo::kConvocacaoDezembro : 0;
            EXPECT_NEAR(i.mes(10, c), razao + digitado, 0.005) << "month column " << c;
            janela += razao + digitado;
        }
        EXPECT_NEAR(i.total(10), janela, 0.01);
        for (int seq : {1, 2, 5, 11, 12, 13, 14}) EXPECT_NE(i.total(seq), 0) << "line " << seq;
        // The chamber's own commitments only.
        const double camaraAtivo =
            amb.valor(
                   u"SELECT CAST(COALESCE(SUM(L.VADEM), 0) AS DOUBLE PRECISION) FROM VIEWLIQ L INNER JOIN DESPES E "
                   u"ON E.PKEMP = L.PKEMP INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE EXTRACT(MONTH FROM "
                   u"L.DATAE) = 3 AND E.CATEC LIKE '3.1%' AND D.EMPRESA = 2 AND NOT (E.CATEC LIKE '3.1.__.01%' OR "
                   u"E.CATEC LIKE '3.1.__.03%' OR E.CATEC LIKE '3.1.__.05%' OR E.CATEC LIKE '3.1.__.34%')"_s)
                .toDouble();
        EXPECT_NEAR(i.mes(2, 15), camaraAtivo, 0.005);
        EXPECT_TRUE(QFile::exists(amb.dados(u"ANX1_DP_P632_Dados2.XML"_s)));
        QFile texto(amb.demo.exporta + u"AN01-559.TXT"_s);
        ASSERT_TRUE(texto.open(QIODevice::ReadOnly));
        EXPECT_TRUE(texto.readAll().contains("\r\n01DCAPESS-ATIVO201204+"));
        const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX01_1QUAD.PDF"_s));
        EXPECT_TRUE(pdf.contains(u"PODER LEGISLATIVO"_s)) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(u"<6%>"_s) && pdf.contains(u"<5,7%>"_s)) << pdf.toStdString();
    }
    TFGR_577_Anx01 w;
    w.show();
    ui::ScriptedResponder r;
    imprime(w, kPeriodos[2], true);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(w.CodigoCamara, u"0"_s);
    confere(amb, w, kPeriodos[2], 60);
    EXPECT_TRUE(QFile::exists(amb.dados(u"ANX1_DP_P632_Dados0.XML"_s)));
    Impressao i(amb);
    EXPECT_FALSE(i.tem(10));
    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX01_3QUAD.PDF"_s));
    for (const char16_t* texto : {u"DEMONSTRATIVO CONSOLIDADO DA DESPESAS COM PESSOAL", u"<60%>", u"<57%>"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf16(texto))) << QString::fromUtf16(texto).toStdString() << "\n"
                                                             << pdf.toStdString();
}

TEST_F(JanelaAnexo1RGF, PelaTelaDoTceMsGravaACopiaDaImpressao) {
    TFGR_577_Anx01 w;
    w.show();
    w.PreparaExportacaoMS(1, 1);  // the second semester, without the panel
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(DMMS->RGF_ANX1);
    EXPECT_EQ(arquivos::leArquivo(amb.dados(u"ANX1_RGF_RJ36_PRINT_MS.XML"_s)),
              arquivos::leArquivo(amb.dados(u"ANX1_RGF_RJ36_PRINT.XML"_s)));
    confere(amb, w, kPeriodos[4], 54);
}

TEST_F(JanelaAnexo1RGF, PlanilhaDoTceMaPelasLinhasDaImpressao) {
    // The RGF list's path box, as the annex windows read it.
    QWidget lista;
    lista.setObjectName(u"FrmImprimeGF"_s);
    auto* caminho = new QLineEdit(amb.livroTCE({u"Anexo I - Pessoal"_s}), &lista);
    caminho->setObjectName(u"Edit1"_s);
    amb.sql(u"UPDATE CADCLI SET EST = 'MA'"_s);
    TFGR_577_Anx01 w;
    w.show();
    {
        // Unpaid commitments typed on line 2.
        ClientDataSet d;
        d.LoadFromFile(amb.dados(u"ANX1_DP_P632_Dados.XML"_s));
        ASSERT_TRUE(d.Locate(u"SEQ"_s, 2));
        d.Edit();
        d.FieldByName(u"RESTOS"_s).SetAsCurrency(321.5);
        d.Post();
        d.SaveToFile(amb.dados(u"ANX1_DP_P632_Dados.XML"_s));
    }
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Sim);  // fill the workbook
    imprime(w, kPeriodos[1]);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    const auto abertos = r.caixas(ui::TipoCaixa::AbrirExterno);
    ASSERT_EQ(abertos.size(), 1) << r.textos().join(u" | "_s).toStdString();
    office::PastaTrabalhoLida copia;
    ASSERT_TRUE(copia.abre(abertos[0].valor));
    ASSERT_TRUE(copia.selecionaPlanilha(u"Anexo I - Pessoal"_s));
    Impressao i(amb);
    EXPECT_EQ(copia.celula(u"I8"_s).toString(), u"R$ 1.000,00"_s);
    EXPECT_TRUE(copia.celula(u"A33"_s).toString().startsWith(u"FONTE: "_s));
    EXPECT_NEAR(copia.celula(u"H16"_s).toDouble(), i.total(1), 1e-6);
    EXPECT_NEAR(copia.celula(u"H17"_s).toDouble(), i.total(2), 1e-6);
    EXPECT_NEAR(copia.celula(u"I17"_s).toDouble(), 321.5, 1e-6);
    EXPECT_NEAR(copia.celula(u"H26"_s).toDouble(), i.total(12), 1e-6);
    EXPECT_NEAR(copia.celula(u"H29"_s).toDouble(), i.total(13), 1e-6);
    EXPECT_FALSE(copia.celula(u"I29"_s).isValid()) << "lines from 28 take column H only";
    EXPECT_FALSE(copia.celula(u"H27"_s).isValid());
}

TEST_F(JanelaAnexo1RGF, AvisosDaEstruturaEDasEntidadesNaoInterrompem) {
    amb.sql(u"DELETE FROM VERSAO"_s);
    amb.sql(u"INSERT INTO VERSAO (NROSCRIPT) VALUES (1383)"_s);
    // The chamber's records under the executive's entity, this year only.
    amb.sql(u"UPDATE DESDIS SET EMPRESA = 1 WHERE FUNCAO = '01'"_s);
    TFGR_577_Anx01 w;
    w.show();
    ui::ScriptedResponder r;
    imprime(w, kPeriodos[0]);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    const QList<QString> t = r.textos();
    EXPECT_TRUE(t.contains(u"Atualize a estrutura dos arquivos(TABDEF) do atual exercício (2012)"_s))
        << t.join(u" | "_s).toStdString();
    EXPECT_TRUE(t.contains(
        u"As entidades das fichas da despesa devem ser entidades diferentes entre as fichas da camara e da "
        u"prefeitura! Verifique também se não existem fichas da camara na entidade prefeitura, ou fichas da "
        u"prefeitura com a entidade camara! Altere as fichas da despesa! E classifique as entidades corretamente!"_s))
        << t.join(u" | "_s).toStdString();
    for (const QString& x : t) EXPECT_FALSE(x.contains(u"exercício anterior"_s)) << x.toStdString();
}

TEST_F(JanelaAnexo1RGF, RestosAPagarDivergentesPerguntamSeInterrompe) {
    amb.sql(u"UPDATE FRESPA SET APAGAR = APAGAR + 10 WHERE PKEMP = (SELECT MIN(PKEMP) FROM FRESPA)"_s);
    TFGR_577_Anx01 w;
    w.show();
    {
        ui::ScriptedResponder r;
        r.responde(ui::Botao::Ok).responde(ui::Botao::Sim);
        imprime(w, kPeriodos[2]);
        EXPECT_FALSE(w.UltimaImpressaoCompleta());
        ASSERT_GE(r.textos().size(), 2);
        EXPECT_TRUE(r.textos()[0].startsWith(u"Inconsistência nos Valores de Restos à Pagar:"_s));
        EXPECT_TRUE(r.textos()[0].contains(u"Recalcule os Restos à Pagar no Módulo Balanço"_s));
        EXPECT_EQ(r.textos()[1], u"Deseja Interromper a Geração do Relatório ?"_s);
        EXPECT_EQ(amb.previas, 0);
    }
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Ok).responde(ui::Botao::Nao);
    imprime(w, kPeriodos[2]);
    EXPECT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(amb.previas, 1);
}

TEST_F(JanelaAnexo1RGF, HistoricoDoAnoAnteriorETrajetoriaDeRetorno) {
    // Last year's history: the limit exceeded in its second quadrimester.
    {
        ClientDataSet h;
        h.SetFieldDefs({FieldDef(u"ANO"_s, FieldType::Integer), FieldDef(u"QUADRIMESTRE"_s, FieldType::Integer),
                        FieldDef(u"TRCL"_s, FieldType::Currency), FieldDef(u"TDP"_s, FieldType::Currency),
                        FieldDef(u"PERC"_s, FieldType::Float), FieldDef(u"SIT"_s, FieldType::Boolean)});
        h.CreateDataSet();
        for (auto [q, perc] : {std::pair{2, 58.5}, std::pair{3, 56.25}}) {
            h.Append();
            h.FieldByName(u"ANO"_s).SetAsInteger(2011);
            h.FieldByName(u"QUADRIMESTRE"_s).SetAsInteger(q);
            h.FieldByName(u"PERC"_s).SetAsFloat(perc);
            h.FieldByName(u"SIT"_s).SetAsBoolean(true);
            h.Post();
        }
        QFile::remove(amb.dados(u"ANX01_RGF_RJ36_TPD.XML"_s));
        h.SaveToFile(amb.demo.dados + u"ARQ2011/ANX01_RGF_RJ36_TPD.XML"_s);
    }
    MODO_SIGAP = true;
    amb.sql(u"UPDATE CADCLI SET EST = 'RO'"_s);
    TFGR_577_Anx01 w;
    w.show();
    ui::ScriptedResponder r;
    imprime(w, kPeriodos[0]);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(SIGAP_RGF_ANX1);

    ClientDataSet h;
    h.LoadFromFile(amb.dados(u"ANX01_RGF_RJ36_TPD.XML"_s));
    EXPECT_EQ(h.RecordCount(), 3) << "last year's rows and this quadrimester's";
    ASSERT_TRUE(h.Locate(u"ANO;QUADRIMESTRE"_s, {2012, 1}));
    Impressao i(amb);
    EXPECT_NEAR(h.FieldByName(u"PERC"_s).AsFloat(), i.total(14), 0.0001);
    EXPECT_NEAR(h.FieldByName(u"TDP"_s).AsFloat(), i.total(12), 0.0001);
    EXPECT_EQ(h.FieldByName(u"SIT"_s).AsBoolean(), i.total(14) > 54);

    const TrajetoriaAnexo1& t = w.Trajetoria;
    EXPECT_TRUE(t.mostra);
    EXPECT_EQ(*t.b, 58.5);
    EXPECT_EQ(*t.f, 56.25);
    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX01_1QUAD.PDF"_s));
    for (const char16_t* texto : {u"TRAJETÓRIA DE RETORNO AO LIMITE DA DESPESA TOTAL COM PESSOAL", u"58,50%", u"56,25%",
                                  u"2º Quadrimestre", u"4,50%", u"1,50%"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf16(texto))) << QString::fromUtf16(texto).toStdString() << "\n"
                                                             << pdf.toStdString();

    // The limit-return record of the SIGAP export.
    ClientDataSet ret;
    ret.LoadFromFile(amb.dados(u"ANX1_RGF_RJ36_RETLIMSIGAP.XML"_s));
    ASSERT_EQ(ret.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(ret.FieldByName(u"OcorrPercDTP"_s).AsFloat(), 58.5);
    EXPECT_DOUBLE_EQ(ret.FieldByName(u"OcorrQuadExcedente"_s).AsFloat(), 4.5);
    EXPECT_DOUBLE_EQ(ret.FieldByName(u"Quad1Redutor"_s).AsFloat(), 1.5);
    EXPECT_DOUBLE_EQ(ret.FieldByName(u"Quad1Lim"_s).AsFloat(), 57);
    EXPECT_DOUBLE_EQ(ret.FieldByName(u"Quad2Redutor"_s).AsFloat(), 2.25);
    EXPECT_TRUE(ret.FieldByName(u"Quad1Exercicio"_s).IsNull());

    // A semester writes no history.
    imprime(w, kPeriodos[3]);
    ASSERT_TRUE(w.UltimaImpressaoCompleta());
    h.LoadFromFile(amb.dados(u"ANX01_RGF_RJ36_TPD.XML"_s));
    EXPECT_EQ(h.RecordCount(), 3);
}

TEST_F(JanelaAnexo1RGF, GradeDoHistoricoRecusaQuadrimestreForaDe1A3) {
    TFGR_577_Anx01 w;
    w.show();
    w.BitBtn3Click();
    ASSERT_TRUE(w.Panel3->isVisibleTo(&w));
    ASSERT_TRUE(w.cdsTPD.Active());
    w.cdsTPD.Append();
    w.cdsTPD.FieldByName(u"ANO"_s).SetAsInteger(2011);
    w.cdsTPD.FieldByName(u"QUADRIMESTRE"_s).SetAsInteger(4);
    try {
        w.cdsTPD.Post();
        ADD_FAILURE() << "quadrimester 4 posted";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), u"Valor deve Estar entre 1 e 3"_s);
    }
    w.cdsTPD.FieldByName(u"QUADRIMESTRE"_s).SetAsInteger(3);
    w.cdsTPD.FieldByName(u"TRCL"_s).SetAsFloat(0);
    w.cdsTPD.FieldByName(u"TDP"_s).SetAsFloat(500);
    w.cdsTPD.Post();
    EXPECT_DOUBLE_EQ(w.cdsTPD.FieldByName(u"PERC"_s).AsFloat(), 0) << "no percentage without an RCL";
    EXPECT_FALSE(w.cdsTPD.FieldByName(u"SIT"_s).AsBoolean());
    w.cdsTPD.Edit();
    w.cdsTPD.FieldByName(u"TRCL"_s).SetAsFloat(800);
    w.cdsTPD.Post();
    EXPECT_DOUBLE_EQ(w.cdsTPD.FieldByName(u"PERC"_s).AsFloat(), 62.5);
    EXPECT_TRUE(w.cdsTPD.FieldByName(u"SIT"_s).AsBoolean());
    w.BitBtn3Click();
    ClientDataSet h;
    h.LoadFromFile(amb.dados(u"ANX01_RGF_RJ36_TPD.XML"_s));
    EXPECT_TRUE(h.Locate(u"ANO;QUADRIMESTRE"_s, {2011, 3})) << "typed rows reach the file";
}

TEST_F(JanelaAnexo1RGF, RecusasDeixamOsArquivosComoEstavam) {
    TFGR_577_Anx01 w;
    w.show();
    {
        // No period.
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        EXPECT_EQ(r.textos(), QList<QString>{u"Atenção Informe o Quadrimestre Desejado"_s});
    }
    // The period's RCL missing: the message, nothing printed, the summary
    // as it was, and the builder's table too, although both years' tables
    // were built before the RCL was read.
    gravaLojaRCLAbril(amb, 0);
    const QByteArray resumoAntes =
        QFile::exists(amb.dados(u"ANX07_P632.XML"_s)) ? arquivos::leArquivo(amb.dados(u"ANX07_P632.XML"_s)) : "";
    const auto tabela = [this]() -> std::optional<QByteArray> {
        const QString arquivo = amb.dados(u"RGF_ANX1.XML"_s);
        if (!QFile::exists(arquivo)) return std::nullopt;
        return arquivos::leArquivo(arquivo);
    };
    const std::optional<QByteArray> tabelaAntes = tabela();
    {
        ui::ScriptedResponder r;
        imprime(w, kPeriodos[0]);
        EXPECT_FALSE(w.UltimaImpressaoCompleta());
        EXPECT_TRUE(
            r.textos().contains(u"Atenção: A Receita Corrente Líquida para o Quadrimestre Abril não foi "
                                u"Calculada! Efetue o Calculo do Anexo III da Portaria 249 ou Digite a RCL "
                                u"Manualmente."_s))
            << r.textos().join(u" | "_s).toStdString();
        EXPECT_EQ(amb.previas, 0);
        const QByteArray resumoDepois =
            QFile::exists(amb.dados(u"ANX07_P632.XML"_s)) ? arquivos::leArquivo(amb.dados(u"ANX07_P632.XML"_s)) : "";
        EXPECT_EQ(resumoDepois, resumoAntes);
        EXPECT_EQ(tabela(), tabelaAntes);
    }
    // A damaged typed-in file: the structure warning, every file as it was.
    gravaLojaRCLAbril(amb);
    const QString digitado = amb.dados(u"ANX1_DP_P632_Dados.XML"_s);
    arquivos::gravaAtomico(digitado, "<DATAPACKET><METADATA>");
    const bool impressaoExistia = QFile::exists(amb.dados(u"ANX1_RGF_RJ36_PRINT.XML"_s));
    ui::ScriptedResponder r;
    imprime(w, kPeriodos[0]);
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    ASSERT_FALSE(r.textos().isEmpty());
    EXPECT_TRUE(r.textos().last().startsWith(
        u"Ocorreram erros na estrutura do arquivo XML usados para emitir esse relatório."_s))
        << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(arquivos::leArquivo(digitado), QByteArray("<DATAPACKET><METADATA>"));
    EXPECT_EQ(QFile::exists(amb.dados(u"ANX1_RGF_RJ36_PRINT.XML"_s)), impressaoExistia);
    EXPECT_EQ(tabela(), tabelaAntes);
}

namespace {

// Rewrites `arquivo` without the field `campo`, as an earlier version left
// it: every row kept.
void semOCampo(const QString& arquivo, const QString& campo) {
    ClientDataSet velho;
    velho.LoadFromFile(arquivo);
    ClientDataSet novo;
    for (const FieldDef& f : velho.FieldDefs())
        if (f.name.compare(campo, Qt::CaseInsensitive) != 0) novo.AddFieldDef(f);
    novo.CreateDataSet();
    for (velho.First(); !velho.Eof(); velho.Next()) {
        novo.Append();
        for (const QString& f : novo.FieldNames()) novo.FieldByName(f).SetValue(velho.FieldByName(f).Value());
        novo.Post();
    }
    novo.SaveToFile(arquivo);
}

}  // namespace

// A print on a full disk tells the write failure, naming the file and the
// disk, never the structure warning that asks to delete the typed file,
// which is whole: with the typed file as the last print left it (nothing of
// it to write), and with one from before the publication codes, which the
// print must rewrite first.
TEST_F(JanelaAnexo1RGF, DiscoCheioNomeiaOArquivoENuncaPedeParaExcluirODigitado) {
    teste::DadosNoSistemaCheio d(amb.demo);
    TFGR_577_Anx01 w;
    w.show();
    d.confereImpressaoNoDiscoCheio([&] {
        imprime(w, kPeriodos[0]);
        return w.UltimaImpressaoCompleta();
    });
    if (HasFailure() || IsSkipped()) return;

    const QString digitado = amb.dados(u"ANX1_DP_P632_Dados.XML"_s);
    ASSERT_TRUE(digitado.startsWith(d.dados)) << digitado.toStdString();
    semOCampo(digitado, u"EXPORTAR"_s);
    const QByteArray antes = arquivos::leArquivo(digitado);
    ui::ScriptedResponder r;
    d.fs.enche();
    imprime(w, kPeriodos[0]);
    d.fs.esvazia();
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(u" | "_s).toStdString();
    const QString texto = r.caixas().first().texto;
    EXPECT_TRUE(texto.contains(
        u"Não foi possível gravar o arquivo %1: %2."_s.arg(QDir::toNativeSeparators(digitado), d.fs.motivoEsperado())))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Exclua"_s)) << texto.toStdString();
    EXPECT_EQ(arquivos::leArquivo(digitado), antes);
}

// A typed file this user may not read: the message says so and names it,
// never that the file is damaged and must be deleted.
TEST_F(JanelaAnexo1RGF, DigitadoSemPermissaoDeLeituraDizIssoENaoPedeParaExcluir) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file; the suite runs this as a user who is not root";
    TFGR_577_Anx01 w;
    w.show();
    {
        ui::ScriptedResponder r;
        imprime(w, kPeriodos[0]);
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    }
    const QString digitado = amb.dados(u"ANX1_DP_P632_Dados.XML"_s);
    const QByteArray nome = QFile::encodeName(digitado);
    ASSERT_EQ(::chmod(nome.constData(), 0200), 0);
    ui::ScriptedResponder r;
    imprime(w, kPeriodos[0]);
    ::chmod(nome.constData(), 0644);
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(u" | "_s).toStdString();
    const QString texto = r.caixas().first().texto;
    EXPECT_TRUE(texto.contains(
        u"Não foi possível ler o arquivo %1: não há permissão de leitura."_s.arg(QDir::toNativeSeparators(digitado))))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Exclua"_s)) << texto.toStdString();
}

TEST_F(JanelaAnexo1RGF, SemABaseDoAnoAnteriorSoOsMesesDigitados) {
    amb.modulo->ConexaoAnt.fecha();
    BaseAnteriorOK = false;
    // A typed amount in a previous-year month of line 2.
    TFGR_577_Anx01 w;
    w.show();
    {
        ClientDataSet d;
        d.LoadFromFile(amb.dados(u"ANX1_DP_P632_Dados.XML"_s));
        ASSERT_TRUE(d.Locate(u"SEQ"_s, 2));
        d.Edit();
        d.FieldByName(u"VALOR09"_s).SetAsCurrency(1234.5);
        d.Post();
        d.SaveToFile(amb.dados(u"ANX1_DP_P632_Dados.XML"_s));
    }
    ui::ScriptedResponder r;
    imprime(w, kPeriodos[0]);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    Impressao i(amb);
    for (int c = 1; c <= 12; ++c) EXPECT_DOUBLE_EQ(i.mes(2, c), c == 9 ? 1234.5 : 0) << c;
    EXPECT_GT(i.mes(2, 13), 1234.5) << "this year's months still computed";
    confere(amb, w, kPeriodos[0], 54);
    BaseAnteriorOK = true;
}

// The printed pages on a demo copy with amounts in the hundreds of
// millions, in both layouts (STN and TCE-PI) and both units: the first
// quadrimester with the path back to the limit (the demo's history) and the
// year's last one with the unpaid column; no text wider than its box, no
// overlap, no page with headings alone.
TEST(LeiauteAnexo1RGF, PaginasSemSobreposicao) {
    AmbienteJanela amb(u"PI"_s, 3);
    ASSERT_TRUE(amb.pronto());
    amb.modulo->ConexaoAnt.abre();
    gravaLojaRCLAbril(amb, 900000000.0);
    amb.sql(u"UPDATE PARAMRELATORIO SET ASSINAR577 = 'S'"_s);
    rpt::Document documento;
    rpt::setPreviewRunner([&](rpt::PreviewWindow& p) { documento = rpt::documentoMostrado(p); });
    TFGR_577_Anx01 w;
    w.show();
    ASSERT_TRUE(DefineResolucaoPI(&w, u"Resolução 905/2009"_s));
    for (int layout : {0, 1})
        for (int unidade : {0, 1})
            for (const Periodo& p : {kPeriodos[0], kPeriodos[2]}) {
                SCOPED_TRACE(u"layout %1, unit %2, period %3"_s.arg(layout).arg(unidade).arg(p.fim).toStdString());
                w.RG->setItemIndex(layout);
                ui::ScriptedResponder r;
                documento = {};
                escolhe(w, p);
                w.grunid->setItemIndex(unidade);
                if (p.ultimo)
                    w.btnConsolidadoClick();
                else
                    w.BtnImprimirClick();
                ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
                ASSERT_GT(documento.pageCount(), 0);
                if (!p.ultimo) EXPECT_TRUE(w.Trajetoria.mostra) << "the demo's excess of last year";
                const QList<rpt::LayoutProblem> problemas = rpt::checkLayout(documento);
                EXPECT_TRUE(problemas.isEmpty()) << rpt::describeLayoutProblems(problemas).toStdString();
            }
    rpt::setPreviewRunner([&amb](rpt::PreviewWindow&) { ++amb.previas; });
}
