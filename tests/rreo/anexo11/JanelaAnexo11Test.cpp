// Annex XI (credit operations against capital expense) end to end on a copy
// of the demo installation: the six rows and their identities, column f only
// at the year's end, the unit, the agreement with annexes I and VII, the
// data files, the SIGAP twins and flags, the text file and the PDF.
#include <QFile>
#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/dados/UDmMs.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"
#include "rreo/anexo11/UnitRel11_Novo.h"
#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;

using teste::janelas::AmbienteJanela;
using teste::janelas::textoPdf;

namespace {

const char* const kColunas[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "SALDO"};

QDate fimBimestre(int b) { return QDate(2012, 2 * b, 1).addMonths(1).addDays(-1); }

// The six rows of the three files, by ORDEM.
struct Quadro {
    ClientDataSet r, d, a;
    explicit Quadro(AmbienteJanela& amb, const char* padrao = "QUADROXI633%1.XML") {
        r.LoadFromFile(amb.dados(QString::fromLatin1(padrao).arg("R")));
        d.LoadFromFile(amb.dados(QString::fromLatin1(padrao).arg("D")));
        a.LoadFromFile(amb.dados(QString::fromLatin1(padrao).arg("A")));
    }
    double v(int ordem, const char* campo) {
        ClientDataSet& t = ordem == 1 ? r : ordem == 6 ? a : d;
        EXPECT_TRUE(t.Locate("ORDEM", ordem)) << ordem;
        return t.FieldByName(QLatin1String(campo)).AsFloat();
    }
};

struct JanelaAnexo11 : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override { ASSERT_TRUE(amb.pronto()); }

    void imprime(int bimestre, int unidade = 0) {
        TForm11_Novo w;
        w.show();
        w.grunid->setItemIndex(unidade);
        ui::ScriptedResponder r;
        teste::janelas::escolheBimestre(w, bimestre - 1);
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    }
};

}  // namespace

TEST_F(JanelaAnexo11, RowsIdentitiesAndColumnFOnlyAtTheYearsEnd) {
    for (int bimestre : {2, 6}) {
        SCOPED_TRACE(bimestre);
        imprime(bimestre);
        Quadro q(amb);
        EXPECT_EQ(q.r.RecordCount(), 1);
        EXPECT_EQ(q.d.RecordCount(), 4);
        EXPECT_EQ(q.a.RecordCount(), 1);
        for (const char* c : kColunas) {
            EXPECT_DOUBLE_EQ(q.v(5, c), q.v(2, c)) << c;  // the incentives are always 0
            EXPECT_EQ(q.v(3, c), 0.0) << c;
            EXPECT_EQ(q.v(4, c), 0.0) << c;
        }
        EXPECT_NEAR(q.v(6, "PREV_ATUAL"), q.v(1, "PREV_ATUAL") - q.v(2, "PREV_ATUAL"), 1e-6);
        EXPECT_NEAR(q.v(6, "ACUMULADA"), q.v(1, "ACUMULADA") - (q.v(2, "PERIODO") + q.v(2, "ACUMULADA")), 1e-6);
        EXPECT_NEAR(q.v(6, "SALDO"), q.v(1, "SALDO") - q.v(2, "SALDO"), 1e-6);
        EXPECT_NEAR(q.v(1, "SALDO"), q.v(1, "PREV_ATUAL") - q.v(1, "ACUMULADA"), 0.006);
        EXPECT_NEAR(q.v(2, "SALDO"), q.v(2, "PREV_ATUAL") - q.v(2, "PERIODO") - q.v(2, "ACUMULADA"), 0.006);
        // Column f holds the unprocessed capital payables at the year's end only.
        if (bimestre == 6)
            EXPECT_GT(q.v(2, "ACUMULADA"), 0);
        else
            EXPECT_EQ(q.v(2, "ACUMULADA"), 0.0);
        // Every row but the incentives carries something; the revenue and
        // result rows never a liquidation.
        for (int ordem : {1, 2, 5, 6}) EXPECT_NE(q.v(ordem, "PREV_ATUAL"), 0.0) << ordem;
        for (int ordem : {1, 2, 5}) EXPECT_GT(q.v(ordem, "PREV_INICIAL"), 0.0) << ordem;
        EXPECT_GT(q.v(1, "ACUMULADA"), 0);
        EXPECT_GT(q.v(2, "PERIODO"), 0);
        EXPECT_EQ(q.v(1, "PERIODO"), 0.0);
        EXPECT_EQ(q.v(6, "PERIODO"), 0.0);
        // The forecast as first approved against its own statement.
        EXPECT_NEAR(q.v(1, "PREV_INICIAL"),
                    amb.valor("SELECT SUM(TOTOR) FROM RECDIS WHERE CODRE LIKE '21%'").toDouble(), 0.001);
        EXPECT_NEAR(q.v(2, "PREV_INICIAL"), amb.valor("SELECT SUM(DOTAC) FROM DESORC WHERE CATEC LIKE '4%'").toDouble(),
                    0.001);
    }
}

// The data files of an R$ 1000 print are those of the R$ 1 print divided by
// 1000: nothing is rounded before the printed text.
TEST_F(JanelaAnexo11, ThousandsDivideEveryValueWithoutRounding) {
    imprime(6);
    Quadro reais(amb);
    imprime(6, 1);
    Quadro milhares(amb);
    for (int ordem = 1; ordem <= 6; ++ordem)
        for (const char* c : kColunas) {
            SCOPED_TRACE(u"%1 %2"_s.arg(ordem).arg(QLatin1String(c)).toStdString());
            EXPECT_NEAR(milhares.v(ordem, c), reais.v(ordem, c) / 1000, 0.005);
        }
    EXPECT_NEAR(milhares.v(6, "SALDO"), milhares.v(1, "SALDO") - milhares.v(2, "SALDO"), 1e-6);
}

// The revenue realised is annex I's credit operations (refinancing
// included); the liquidated capital expense is annex VII's row 55.
TEST_F(JanelaAnexo11, AgreesWithAnnexesIAndVII) {
    for (int bimestre : {2, 6}) {
        SCOPED_TRACE(bimestre);
        imprime(bimestre);
        Quadro q(amb);
        const QDate inicio(2012, 2 * bimestre - 1, 1), fim = fimBimestre(bimestre);
        ClientDataSet a1(u"cdsReceita"_s);
        TRREO_ANX1_RECEITA::GeraQuadro(a1, {inicio, fim, 1, QString(), nullptr, &dm->Conexao});
        double operacoes = 0;
        for (double ordem : {81.0, 150.0}) {
            if (!a1.Locate("ORDEM", ordem)) continue;
            operacoes += a1.FieldByName("ACUMULADA").AsFloat();
        }
        EXPECT_NEAR(q.v(1, "ACUMULADA"), operacoes, 0.006);

        ClientDataSet a7(u"cdsReceita"_s);
        TRREO_ANX7_REC_DES::GeraQuadro(a7, {inicio, fim, 1, bimestre, false, &dm->Conexao});
        ASSERT_TRUE(a7.Locate("NATU;ORDEM", QVariantList{"D", 55}));
        EXPECT_NEAR(q.v(2, "PERIODO"), a7.FieldByName("ACUMULADA").AsFloat(), 0.006);
    }
}

TEST_F(JanelaAnexo11, SigapTwinsAndTheExportFlags) {
    MODO_SIGAP = true;
    SIGAP_ANX11 = false;
    {
        TForm11_Novo w;
        w.PreparaExportacaoMS(2);
        w.show();
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    }
    MODO_SIGAP = false;
    EXPECT_TRUE(SIGAP_ANX11);
    EXPECT_TRUE(DMMS->AnexoRREO(11));
    Quadro sigap(amb, "ANX11%1_RREO_SIGAP.XML"), quadro(amb);
    for (int ordem = 1; ordem <= 6; ++ordem)
        for (const char* c : kColunas) EXPECT_EQ(sigap.v(ordem, c), quadro.v(ordem, c));

    // From the RREO list the flag goes back to False.
    imprime(3);
    EXPECT_FALSE(DMMS->AnexoRREO(11));
}

TEST_F(JanelaAnexo11, AFailedPrintKeepsTheFlagAndTheFiles) {
    imprime(2);
    const QString arquivo = amb.dados("QUADROXI633R.XML");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    DMMS->AnexoRREO(11) = true;
    amb.sql("DROP VIEW VIEWVAPAG");
    amb.sql("DROP VIEW VIEWLIQ");
    TForm11_Novo w;
    w.show();
    ui::ScriptedResponder r;
    teste::janelas::escolheBimestre(w, 3);
    w.BtnImprimirClick();
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    EXPECT_FALSE(r.textos().isEmpty());
    EXPECT_TRUE(DMMS->AnexoRREO(11));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

// The text file of bimesters 1 and 6 byte for byte: the approved forecast
// goes only with bimester 1; the revenue record carries the realised revenue.
TEST_F(JanelaAnexo11, TextFileAndPdf) {
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'S'");
    struct Caso {
        int bimestre;
        const char* golden;
    };
    for (const Caso& c : {Caso{1, "AN11-560_BIM1.TXT"}, Caso{6, "AN11-560_BIM6.TXT"}}) {
        SCOPED_TRACE(c.bimestre);
        imprime(c.bimestre);
        amb.confereTexto("AN11-560.TXT", c.golden, fimBimestre(c.bimestre), {85});
        Quadro q(amb);
        QFile f(amb.demo.exporta + "AN11-560.TXT");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = f.readAll().split('\n');
        ASSERT_GE(linhas.size(), 5);
        EXPECT_TRUE(linhas[1].startsWith("11RecOperCredit2012")) << linhas[1].constData();
        EXPECT_EQ(linhas[1].mid(37, 16).toStdString(), FormataValorSinal(q.v(1, "ACUMULADA")).toStdString());
        EXPECT_TRUE(linhas[2].startsWith("11DesDesp Capit2012")) << linhas[2].constData();
        EXPECT_TRUE(linhas[3].startsWith("11DesInce Contr2012"));

        // The two lines' figures against plain sums over the sheets, records,
        // receipts, credits, commitments and liquidations (the forecast and
        // the allocation as first approved only in the first bimester; the
        // unprocessed capital payables, committed less liquidated, only at
        // the year's end).
        const QDate fim = fimBimestre(c.bimestre);
        auto soma = [&](const char* sql, const QVariantList& p = {}) {
            return db::buscaTodas(amb.modulo->Conexao, QString::fromLatin1(sql), p).linhas[0][0].toDouble();
        };
        auto campo = [](double v) { return FormataValorSinal(v).toLatin1(); };
        const bool primeiro = c.bimestre == 1;
        const double recebido = soma(
            "SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R JOIN RECDIS S ON S.FICHA = R.FICHA "
            "WHERE S.CODRE STARTING WITH '21' AND R.DTLAN <= ?",
            {fim});
        const double previsto = soma("SELECT COALESCE(SUM(TOTOR), 0) FROM RECDIS WHERE CODRE STARTING WITH '21'");
        EXPECT_EQ(linhas[1].mid(21, 32), campo(primeiro ? previsto : 0) + campo(recebido));
        const char* capital = "D.EXTRA = 'N' AND D.CATEC STARTING WITH '4'";
        const double dotacao = soma(QByteArray("SELECT COALESCE(SUM(D.DOTAC), 0) FROM DESDIS D WHERE ") + capital);
        const double creditos =
            soma(QByteArray("SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
                            "WHERE A.DTLAN <= ? AND ") +
                     capital,
                 {fim});
        const QByteArray empenhos = QByteArray("FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA WHERE ") + capital;
        const double liquidado = soma(
            "SELECT COALESCE(SUM(Q.VALOR), 0) FROM LIQUIDACAO Q WHERE Q.DTLIQ <= ? AND Q.PKEMP IN (SELECT E.PKEMP " +
                empenhos + ")",
            {fim});
        const double aPagar = c.bimestre == 6
                                  ? soma("SELECT COALESCE(SUM(E.VADEM), 0) " + empenhos) -
                                        soma(
                                            "SELECT COALESCE(SUM(Q.VALOR), 0) FROM LIQUIDACAO Q WHERE Q.PKEMP IN "
                                            "(SELECT E.PKEMP " +
                                            empenhos + ")")
                                  : 0.0;
        EXPECT_EQ(linhas[2].mid(21, 64),
                  campo(primeiro ? dotacao : 0) + campo(creditos) + campo(liquidado) + campo(aPagar));
        EXPECT_TRUE(linhas[4].startsWith("11DesInce InFin2012"));

        const QString texto = textoPdf(amb.pdf(u"STN_RREO_ANX11%1.PDF"_s.arg(c.bimestre)));
        for (const char* t :
             {"DEMONSTRATIVO DAS RECEITAS OP. CRÉDITO E DESPESA DE CAPITAL", "RECEITAS DE OPERAÇÃO DE CRÉDITO (I)",
              "DESPESAS DE CAPITAL LÍQUIDA (II)", "RESULTADO PARA APURAÇÃO DA REGRA DE OURO (III) = (I - II)"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        EXPECT_TRUE(texto.contains(br.toString(q.v(1, "ACUMULADA"), 'f', 2))) << texto.left(3000).toStdString();
        EXPECT_TRUE(texto.contains(br.toString(q.v(6, "SALDO"), 'f', 2)));
    }
}
