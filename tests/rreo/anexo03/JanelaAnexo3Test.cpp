// The net-current-revenue window end to end on a copy of the demo
// installation: the twelve-month figure stored for the RGF annexes, checked
// against the databases with the test's own statements; the previous year's
// employer contributions to the pension fund, typed by the installation,
// deducted in the previous year's months; the previous year's database
// missing; typed amounts reaching the stored figure; the store written even
// when the PDF cannot be; the unit R$ 1000; the text file.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <array>

#include "core/anexo/Dinheiro.h"
#include "core/rcl/ArquivosRCL.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/dados/UDmMs.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportModel.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo03/UnitRel03.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/DadosNoSistemaCheio.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/MeioMilhar.h"
#include "tests/comum/PacotesDefeituosos.h"

using namespace Qt::StringLiterals;

using teste::janelas::AmbienteJanela;
using teste::janelas::textoPdf;

namespace {

using Meses = std::array<double, 12>;

// The statement's figures month by month, straight from a database: current
// revenue (tax, contributions, property, agriculture, industry, services,
// current transfers, other), the contributions alone (row 8), the deductions
// the databases give (server pension contributions, financial compensation,
// the FUNDEB deduction, each taken by its size), and the employer
// contributions to the fund (1210.29.01 not typed "CS"), which no statement
// row takes from the database.
struct MesesRcl {
    Meses receita{}, contribuicoes{}, deducoes{}, patronal{};
    // Row 30: the revenue less the deductions, and less the employer
    // contributions when the accountant typed them into row 26.
    Meses rcl(bool patronalDigitado) const {
        Meses r{};
        for (int m = 0; m < 12; ++m) r[m] = receita[m] - deducoes[m] - (patronalDigitado ? patronal[m] : 0);
        return r;
    }
};
MesesRcl mesesRcl(db::Conexao& c) {
    const QString sql =
        u"SELECT EXTRACT(MONTH FROM E.DTLAN), "
        " SUM(CASE WHEN R.CODRE LIKE '11%' OR R.CODRE LIKE '12%' OR R.CODRE LIKE '13%' OR T.CODRE LIKE '13%' "
        "   OR R.CODRE LIKE '14%' OR R.CODRE LIKE '15%' OR R.CODRE LIKE '16%' OR R.CODRE LIKE '17%' "
        "   OR R.CODRE LIKE '19%' THEN E.VAREC ELSE 0 END), "
        " SUM(CASE WHEN R.CODRE LIKE '1210.29.07%' OR R.CODRE LIKE '1210.29.09%' OR R.CODRE LIKE '1210.29.11%' "
        "   OR (R.CODRE LIKE '12%' AND R.TIPO = 'CS') THEN E.VAREC ELSE 0 END), "
        " SUM(CASE WHEN R.CODRE LIKE '1922.10%' OR (R.CODRE LIKE '12%' AND R.TIPO = 'CF') THEN E.VAREC ELSE 0 END), "
        " SUM(CASE WHEN R.CODRE LIKE '97%' OR R.CODRE LIKE '95%' THEN E.VAREC ELSE 0 END), "
        " SUM(CASE WHEN R.CODRE LIKE '12%' THEN E.VAREC ELSE 0 END), "
        " SUM(CASE WHEN R.CODRE LIKE '1210.29.01%' AND COALESCE(R.TIPO, '') <> 'CS' THEN E.VAREC ELSE 0 END) "
        "FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA LEFT JOIN RECDIS T ON T.FICHA = E.FICHADEDUZ "
        "GROUP BY 1"_s;
    MesesRcl r;
    const db::Resultado linhas = db::buscaTodas(c, sql);
    for (const auto& l : linhas.linhas) {
        const int mes = l.value(0).toInt();
        if (mes < 1 || mes > 12) continue;
        r.receita[mes - 1] = l.value(1).toDouble();
        r.deducoes[mes - 1] = std::abs(l.value(2).toDouble()) + l.value(3).toDouble() + std::abs(l.value(4).toDouble());
        r.contribuicoes[mes - 1] = l.value(5).toDouble();
        r.patronal[mes - 1] = l.value(6).toDouble();
    }
    return r;
}

// Row 30 month by month: this year's (no typed amounts), or last year's with
// the employer contributions the installation typed into row 26.
Meses rclMensal(db::Conexao& c, bool patronalDigitado = false) { return mesesRcl(c).rcl(patronalDigitado); }

double soma(const Meses& a, int de, int ate) {  // months, 1-based, inclusive
    double s = 0;
    for (int m = de; m <= ate; ++m) s += a[m - 1];
    return s;
}

// The store's row of a year.
struct LinhaTotal {
    bool existe = false;
    std::array<double, 6> bim{};
    double saldoAnterior = 0;
};
LinhaTotal leTotal(const AmbienteJanela& amb, int ano) {
    LinhaTotal t;
    ClientDataSet cds;
    cds.LoadFromFile(amb.dados("ANX3_RCL_TOT.XML"));
    if (!cds.Locate("ANO", ano)) return t;
    t.existe = true;
    for (int b = 1; b <= 6; ++b) t.bim[b - 1] = cds.FieldByName(QString("BIM%1").arg(b)).AsFloat();
    t.saldoAnterior = cds.FieldByName("SALD_ANT").AsFloat();
    return t;
}

void imprime(TForm03& w, int bimestre, int unidade, ui::ScriptedResponder& r) {
    w.combomes->setCurrentIndex(bimestre - 1);
    w.grunid->setItemIndex(unidade);
    w.BtnImprimirClick();
}

// Typed amounts in "ANX3_RCL_RJ36_Dados.XML": SEQ -> column -> amount.
void digita(const AmbienteJanela& amb, int seq, const QString& coluna, double valor) {
    ClientDataSet cds;
    const QString arq = amb.dados("ANX3_RCL_RJ36_Dados.XML");
    cds.LoadFromFile(arq);
    ASSERT_TRUE(cds.Locate("SEQ", seq));
    cds.Edit();
    cds.FieldByName(coluna).SetAsCurrency(valor);
    cds.Post();
    cds.SaveToFile(arq);
}

// A row of a file of the statement's layout (typed file, print table):
// its months `de` to `ate` (1 to 24), 0 without the row.
Meses mesesDaLinha(const QString& arquivo, int seq, int de) {
    Meses r{};
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    if (!cds.Locate("SEQ", seq)) return r;
    for (int m = 0; m < 12; ++m) r[m] = cds.FieldByName(QString("VALOR%1").arg(de + m, 2, 10, QChar('0'))).AsFloat();
    return r;
}
double somaDigitada(const AmbienteJanela& amb, int seq, int de, int ate) {
    ClientDataSet cds;
    cds.LoadFromFile(amb.dados("ANX3_RCL_RJ36_Dados.XML"));
    if (!cds.Locate("SEQ", seq)) return 0;
    double s = 0;
    for (int k = de; k <= ate; ++k) s += cds.FieldByName(QString("VALOR%1").arg(k, 2, 10, QChar('0'))).AsFloat();
    return s;
}

struct JanelaAnexo3 : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        amb.modulo->ConexaoAnt.abre();
        ASSERT_TRUE(BaseAnteriorOK);
        amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'N'");
    }
};

}  // namespace

TEST_F(JanelaAnexo3, BimestreTresGuardaRclDeDozeMesesEmReaisTambemEmMilhares) {
    const auto atual = rclMensal(amb.modulo->Conexao);
    const auto anterior = rclMensal(amb.modulo->ConexaoAnt, true);
    ASSERT_NE(soma(atual, 1, 6), 0) << "the demo has revenue";

    amb.sql("UPDATE CADCLI SET RREO_RCL_FUNDEB = 'S'");
    TForm03 w;
    w.show();
    EXPECT_EQ(amb.valor("SELECT RREO_RCL_FUNDEB FROM CADCLI").toString(), "N") << "set at show";
    EXPECT_FALSE(w.chFundeb->isVisible());

    // Bimester 2 in reais, then bimester 3 in thousands, in the same window.
    struct Caso {
        int bimestre, unidade;
        const char* periodo;
    };
    for (const Caso& c : {Caso{2, 0, "MAI/2011 A ABR/2012"}, Caso{3, 1, "JUL/2011 A JUN/2012"}}) {
        SCOPED_TRACE(c.bimestre);
        ui::ScriptedResponder r;
        amb.sql("UPDATE CADCLI SET RREO_RCL_FUNDEB = 'S'");
        imprime(w, c.bimestre, c.unidade, r);
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
        EXPECT_TRUE(r.caixas(ui::TipoCaixa::Mensagem).isEmpty()) << r.textos().join(" | ").toStdString();
        EXPECT_EQ(amb.valor("SELECT RREO_RCL_FUNDEB FROM CADCLI").toString(), "N") << "set at print";

        // The twelve months that end with the bimester, in reais.
        const int n = 12 + 2 * c.bimestre;
        const double esperado = soma(anterior, n - 11, 12) + soma(atual, 1, n - 12);
        const LinhaTotal t = leTotal(amb, 2012);
        ASSERT_TRUE(t.existe);
        EXPECT_NEAR(t.bim[c.bimestre - 1], esperado, 0.05);
        EXPECT_NEAR(t.saldoAnterior, soma(anterior, 1, 12), 0.05);
        EXPECT_NEAR(w.RCL, esperado, 0.05);

        // The print table: row 30 in the unit of the print.
        ClientDataSet print;
        print.LoadFromFile(amb.dados("ANX3_RCL_RJ36_PRINT.XML"));
        ASSERT_TRUE(print.Locate("SEQ", 30));
        double doze = 0;
        for (int k = n - 11; k <= n; ++k)
            doze += print.FieldByName(QString("VALOR%1").arg(k, 2, 10, QChar('0'))).AsFloat();
        EXPECT_NEAR(doze, c.unidade == 1 ? esperado / 1000 : esperado, c.unidade == 1 ? 0.001 : 0.05);

        // The PDF: the window's months, the period and the unit.
        const QString pdf = amb.pdf(QString("STN_RREO_ANX03%1.PDF").arg(c.bimestre));
        ASSERT_TRUE(QFile::exists(pdf));
        const QString texto = textoPdf(pdf);
        EXPECT_TRUE(texto.contains(c.periodo)) << texto.left(2000).toStdString();
        EXPECT_TRUE(texto.contains("DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA"));
        EXPECT_TRUE(texto.contains(c.unidade == 1 ? "R$ Milhares" : "R$ 1"));
        EXPECT_FALSE(texto.contains("Patronal")) << "row 26 never prints";
    }
    // Bimester 3 left bimester 2's figure as it was.
    const LinhaTotal t = leTotal(amb, 2012);
    EXPECT_NEAR(t.bim[1], soma(anterior, 5, 12) + soma(atual, 1, 4), 0.05);
    EXPECT_EQ(t.bim[3], 0);
}

// Last year the pension fund booked the city hall's employer contributions
// on a sheet 1210.29.01 (not typed "CS", so the builder deducts them
// nowhere); this year the sheet has no forecast and no receipts. The
// installation typed last year's months into row 26 ("Patronal"), which
// the row definitions give this year because the chart has the sheet: the
// previous year's months of the statement deduct them, this year's figures
// are the databases' alone.
TEST_F(JanelaAnexo3, PatronalDoAnoAnteriorDigitadoEDeduzidoNosMesesDeLa) {
    const MesesRcl anterior = mesesRcl(amb.modulo->ConexaoAnt);
    const MesesRcl atual = mesesRcl(amb.modulo->Conexao);
    for (int m = 0; m < 12; ++m) {
        EXPECT_GT(anterior.patronal[m], 0) << "month " << m + 1 << " of 2011 has employer contributions";
        EXPECT_EQ(atual.patronal[m], 0) << "month " << m + 1 << " of 2012";
    }
    EXPECT_EQ(amb.valor("SELECT COUNT(*) FROM RECDIS WHERE CODRE LIKE '1210.29.01%' AND TOTOR = 0").toInt(), 1)
        << "the sheet stays in this year's chart, without a forecast";
    EXPECT_GT(
        db::valorUnico(amb.modulo->ConexaoAnt,
                       "SELECT SUM(TOTOR) FROM RECDIS WHERE CODRE LIKE '1210.29.01%' AND COALESCE(TIPO, '') <> 'CS'")
            .toDouble(),
        0);

    // The typed file as the entry window's "Ok" left it: row 26 holds last
    // year's receipts, the deductions (row 23) take them, and the RCL row
    // of the typed amounts alone is their opposite.
    const QString dados = amb.dados("ANX3_RCL_RJ36_Dados.XML");
    const Meses digitado = mesesDaLinha(dados, 26, 1);
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m + 1);
        EXPECT_NEAR(digitado[m], anterior.patronal[m], 0.005);
        EXPECT_NEAR(mesesDaLinha(dados, 23, 1)[m], anterior.patronal[m], 0.005);
        EXPECT_NEAR(mesesDaLinha(dados, 30, 1)[m], -anterior.patronal[m], 0.005);
        EXPECT_EQ(mesesDaLinha(dados, 26, 13)[m], 0) << "only last year's months are typed";
    }

    TForm03 w;
    w.show();
    // The row definitions the window rewrites when shown: row 26 and its
    // term in the deductions.
    {
        ClientDataSet conf;
        conf.LoadFromFile(amb.dados("ANX3_RCL_RJ36_CONF.XML"));
        ASSERT_TRUE(conf.Locate("SEQ", 26));
        EXPECT_EQ(conf.FieldByName("CODRE").AsString(), "1210.29.01");
        EXPECT_EQ(conf.FieldByName("NOCAT").AsString(), "  Patronal");
        EXPECT_EQ(conf.FieldByName("TPEM").AsString(), "VA");
        ASSERT_TRUE(conf.Locate("SEQ", 23));
        EXPECT_EQ(conf.FieldByName("CALCULO").AsString(), "25+26+27+28+");
    }

    struct Caso {
        int bimestre;
        const char* periodo;
    };
    for (const Caso& c : {Caso{3, "JUL/2011 A JUN/2012"}, Caso{6, "JAN/2012 A DEZ/2012"}}) {
        SCOPED_TRACE(c.bimestre);
        ui::ScriptedResponder r;
        imprime(w, c.bimestre, 0, r);
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();

        // The print table in reais, month by month over the 24 months.
        const QString print = amb.dados("ANX3_RCL_RJ36_PRINT.XML");
        for (int ano = 0; ano < 2; ++ano) {
            const MesesRcl& base = ano == 0 ? anterior : atual;
            const Meses contribuicoes = mesesDaLinha(print, 8, 1 + 12 * ano);
            const Meses patronal = mesesDaLinha(print, 26, 1 + 12 * ano);
            const Meses deducoes = mesesDaLinha(print, 23, 1 + 12 * ano);
            const Meses rcl = mesesDaLinha(print, 30, 1 + 12 * ano);
            const Meses l25 = mesesDaLinha(print, 25, 1 + 12 * ano), l27 = mesesDaLinha(print, 27, 1 + 12 * ano),
                        l28 = mesesDaLinha(print, 28, 1 + 12 * ano);
            for (int m = 0; m < 12; ++m) {
                SCOPED_TRACE(QString("%1/%2").arg(m + 1).arg(2011 + ano).toStdString());
                // Row 8 has the contributions, the employer's included.
                EXPECT_NEAR(contribuicoes[m], base.contribuicoes[m], 0.01);
                EXPECT_NEAR(patronal[m], base.patronal[m], 0.01);
                EXPECT_NEAR(deducoes[m], l25[m] + patronal[m] + l27[m] + l28[m], 0.01);
                EXPECT_NEAR(deducoes[m], base.deducoes[m] + base.patronal[m], 0.01);
                EXPECT_NEAR(rcl[m], base.rcl(ano == 0)[m], 0.01);
            }
        }

        // The store: the window's twelve months, and last year's RCL
        // without the employer contributions.
        const int n = 12 + 2 * c.bimestre;
        const Meses rclAnterior = anterior.rcl(true), rclAtual = atual.rcl(false);
        const double esperado = soma(rclAnterior, n - 11, 12) + soma(rclAtual, 1, n - 12);
        const LinhaTotal t = leTotal(amb, 2012);
        EXPECT_NEAR(t.bim[c.bimestre - 1], esperado, 0.05);
        EXPECT_NEAR(t.saldoAnterior, soma(rclAnterior, 1, 12), 0.05);
        EXPECT_NEAR(t.saldoAnterior, soma(anterior.rcl(false), 1, 12) - soma(anterior.patronal, 1, 12), 0.05);

        const QString texto = textoPdf(amb.pdf(QString("STN_RREO_ANX03%1.PDF").arg(c.bimestre)));
        EXPECT_TRUE(texto.contains(c.periodo));
        EXPECT_FALSE(texto.contains("Patronal")) << "row 26 never prints";
    }
}

TEST_F(JanelaAnexo3, SemBaseAnteriorImprimeEDizOQueDeixouDeFora) {
    // The previous year's database goes away before the connection.
    amb.modulo->ConexaoAnt.fecha();
    ASSERT_TRUE(QFile::remove(amb.demo.dados + "ARQ2011/GORV2011.FDB"));
    {
        ui::ScriptedResponder r;
        EXPECT_ANY_THROW(amb.modulo->ConexaoAnt.abre());
    }
    ASSERT_FALSE(BaseAnteriorOK);
    const auto atual = rclMensal(amb.modulo->Conexao);

    TForm03 w;
    w.show();
    // A typed amount in a previous-year month of row 3 (IPTU, September 2011).
    digita(amb, 3, "VALOR09", 1234.5);
    ui::ScriptedResponder r;
    imprime(w, 6, 0, r);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    const auto msgs = r.caixas(ui::TipoCaixa::Mensagem);
    ASSERT_EQ(msgs.size(), 1) << r.textos().join(" | ").toStdString();
    EXPECT_TRUE(msgs[0].texto.contains("ano anterior (2011) não está disponível")) << msgs[0].texto.toStdString();
    EXPECT_TRUE(msgs[0].texto.contains("apenas os valores digitados"));
    EXPECT_TRUE(QFile::exists(amb.pdf("STN_RREO_ANX036.PDF")));

    // Last year's RCL: the typed amount less the typed employer
    // contributions of row 26.
    const double patronal = somaDigitada(amb, 26, 1, 12);
    EXPECT_GT(patronal, 0) << "the installation typed row 26";
    const LinhaTotal t = leTotal(amb, 2012);
    EXPECT_NEAR(t.bim[5], soma(atual, 1, 12), 0.05);
    EXPECT_NEAR(t.saldoAnterior, 1234.5 - patronal, 0.005) << "the typed amounts of last year only";
}

TEST_F(JanelaAnexo3, ValoresDigitadosEntramNaRclGuardadaENegativosDivididos) {
    const auto atual = rclMensal(amb.modulo->Conexao);
    const auto anterior = rclMensal(amb.modulo->ConexaoAnt, true);
    TForm03 w;
    w.show();
    // A value row of the revenue (IPTU, January 2012), a value row of the
    // deductions (FUNDEB, February 2012), and a negative month (ISS, January
    // 2011: last year's figure, outside bimester 1's window).
    digita(amb, 3, "VALOR13", 10000);
    digita(amb, 28, "VALOR14", 2500);
    digita(amb, 4, "VALOR01", -5000000);
    ui::ScriptedResponder r;
    imprime(w, 1, 1, r);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();

    const double esperado = soma(anterior, 3, 12) + soma(atual, 1, 2) + 10000 - 2500;
    EXPECT_NEAR(leTotal(amb, 2012).bim[0], esperado, 0.05);
    EXPECT_NEAR(leTotal(amb, 2012).saldoAnterior, soma(anterior, 1, 12) - 5000000, 0.05);

    ClientDataSet print;
    print.LoadFromFile(amb.dados("ANX3_RCL_RJ36_PRINT.XML"));
    ASSERT_TRUE(print.Locate("SEQ", 4));
    const double issJaneiro = print.FieldByName("VALOR01").AsFloat();
    ASSERT_TRUE(w.cdsRCLant.Locate("SEQ", 4));
    EXPECT_NEAR(issJaneiro, (-5000000 + w.cdsRCLant.FieldByName("VALOR1").AsFloat()) / 1000.0, 0.001)
        << "negative amounts are divided like the others";
    EXPECT_LT(issJaneiro, 0);
}

// In R$ 1000 a printed amount is the amount in reais divided by 1000 and
// rounded once. Typed amounts bring IPTU's January 2012 to an odd number of
// thousands and 499.96 reais, which prints that thousand; kept with four
// decimals, as the print table's currency fields kept it, x.49996 became
// x.5000 and printed the even x+1. Typed amounts of ISS bring the twelve
// months of the RCL (row 30, the window's total, summed from the months in
// the unit) to an odd number of thousands and 499.96 reais, eleven of the
// months ending in 6 centavos: each of those quotients kept with four
// decimals gained 0.00004, and their sum, x.5004, printed x+1. The RCL
// stored stays in reais.
TEST_F(JanelaAnexo3, MilharesArredondadosUmaVezDoValorEmReais) {
    TForm03 w;
    w.show();
    ui::ScriptedResponder r;
    imprime(w, 6, 0, r);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    const qint64 iptuAntes = anexo::Centavos(mesesDaLinha(amb.dados("ANX3_RCL_RJ36_PRINT.XML"), 3, 13)[0]);
    const qint64 iptu = teste::quaseMeioMilharAcima(iptuAntes);
    digita(amb, 3, "VALOR13", somaDigitada(amb, 3, 13, 13) + anexo::Reais(iptu - iptuAntes));
    // The RCL's months, January moved with IPTU; ISS's months move them.
    const Meses rclMeses = mesesDaLinha(amb.dados("ANX3_RCL_RJ36_PRINT.XML"), 30, 13);
    std::array<qint64, 12> antes{};
    qint64 rclAntes = iptu - iptuAntes;
    for (int m = 0; m < 12; ++m) {
        rclAntes += antes[m] = anexo::Centavos(rclMeses[m]);
        ASSERT_GT(antes[m], 0) << "month " << m + 1 << ": a positive RCL";
    }
    antes[0] += iptu - iptuAntes;
    const qint64 rcl = teste::quaseMeioMilharAcima(rclAntes);
    qint64 resto = rcl;
    for (int m = 0; m < 12; ++m) {
        const qint64 alvo = m < 11 ? antes[m] + (16 - antes[m] % 10) % 10 : resto;
        resto -= alvo;
        const QString coluna = QString("VALOR%1").arg(13 + m);
        digita(amb, 4, coluna, somaDigitada(amb, 4, 13 + m, 13 + m) + anexo::Reais(alvo - antes[m]));
    }

    imprime(w, 6, 1, r);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(w.RCL, anexo::Reais(rcl));
    EXPECT_DOUBLE_EQ(leTotal(amb, 2012).bim[5], anexo::Reais(rcl)) << "stored in reais";
    EXPECT_DOUBLE_EQ(mesesDaLinha(amb.dados("ANX3_RCL_RJ36_PRINT.XML"), 3, 13)[0], anexo::Reais(iptu) / 1000);

    // The first section's IPTU row (caption, JAN/2012 to JUL/2012) and the
    // second section's RCL row (caption, AGO/2012 to DEZ/2012, the twelve
    // months, the estimate).
    const QStringList linhas = textoPdf(amb.pdf("STN_RREO_ANX036.PDF")).split(u'\n');
    auto figuras = [&linhas](const QString& rotulo, int ocorrencia) {
        return linhas.filter(rotulo).value(ocorrencia).split(u' ', Qt::SkipEmptyParts);
    };
    const QStringList iptuImpresso = figuras(u"IPTU "_s, 0);
    ASSERT_EQ(iptuImpresso.size(), 8) << iptuImpresso.join(u' ').toStdString();
    EXPECT_EQ(iptuImpresso[1], rpt::displayText(double(iptu / 100000), "#,0;-#,0"));
    const QStringList rclImpresso = figuras(u"CORRENTE LÍQUIDA (I)-(II)"_s, 1);
    ASSERT_GE(rclImpresso.size(), 7) << rclImpresso.join(u' ').toStdString();
    EXPECT_EQ(rclImpresso[rclImpresso.size() - 2], rpt::displayText(double(rcl / 100000), "#,0;-#,0"))
        << rclImpresso.join(u' ').toStdString();
}

TEST_F(JanelaAnexo3, RclGuardadaAntesDoPdfMesmoQuandoOPdfFalha) {
    // The page folder of the year cannot be created: a file stands in its way.
    QDir().mkpath(amb.demo.dados + "PAGINA");
    QDir(amb.demo.dados + "PAGINA/2012").removeRecursively();
    {
        QFile bloqueio(amb.demo.dados + "PAGINA/2012");
        ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    }
    const auto atual = rclMensal(amb.modulo->Conexao);
    const auto anterior = rclMensal(amb.modulo->ConexaoAnt, true);
    TForm03 w;
    w.show();
    ui::ScriptedResponder r;
    imprime(w, 4, 0, r);
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    EXPECT_FALSE(r.caixas(ui::TipoCaixa::Mensagem).isEmpty()) << "the failure is told";
    EXPECT_NEAR(leTotal(amb, 2012).bim[3], soma(anterior, 9, 12) + soma(atual, 1, 8), 0.05);
}

TEST_F(JanelaAnexo3, ArquivoTextoDoBimestreUmLevaAPrevisaoNasLinhasDeJaneiro) {
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'S'");
    TForm03 w;
    w.show();
    ui::ScriptedResponder r;
    imprime(w, 1, 1, r);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_TRUE(r.textos().join("|").contains("Arquivo Gerado Com Sucesso!"));
    amb.confereTexto("AN03-560.TXT", nullptr, QDate(2012, 2, 29), {2 + 3 + 10 + 4 + 2 + 16 + 16 + 5});

    QFile f(amb.demo.exporta + "AN03-560.TXT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    // Rows with a code: the January lines, then the February lines.
    QList<QByteArray> dados;
    for (int i = 1; i < linhas.size(); ++i)
        if (!linhas[i].trimmed().isEmpty()) dados << linhas[i].trimmed();
    ASSERT_FALSE(dados.isEmpty());
    ASSERT_EQ(dados.size() % 2, 0);
    const int metade = dados.size() / 2;
    // The IPTU row: reais (not thousands), the estimate only in January.
    ASSERT_TRUE(w.cdsRCL.Locate("SEQ", 3));
    const QByteArray jan = dados[0], fev = dados[metade];
    EXPECT_TRUE(jan.startsWith("03   RECCORRENT201201")) << jan.constData();
    EXPECT_TRUE(fev.startsWith("03   RECCORRENT201202")) << fev.constData();
    ASSERT_TRUE(w.cdsRCL.Locate("SEQ", 1));
    EXPECT_EQ(jan.mid(21, 16), FormataValorSinal(w.cdsRCL.FieldByName("PREV_ATUAL").AsFloat()).toLatin1());
    EXPECT_EQ(fev.mid(21, 16), FormataValorSinal(0).toLatin1());
    EXPECT_EQ(fev.mid(37, 16), FormataValorSinal(w.cdsRCL.FieldByName("VALOR2").AsFloat()).toLatin1());
    EXPECT_NE(w.cdsRCL.FieldByName("VALOR2").AsFloat(), 0);
}

// A print on a full disk tells the write failure once, never the structure
// warning: the RCL files the print fills and the stored figure stay as the
// earlier print left them.
TEST_F(JanelaAnexo3, DiscoCheioUmaMensagemDeGravacaoEArquivosIntactos) {
    teste::DadosNoSistemaCheio d(amb.demo);
    TForm03 w;
    w.show();
    d.confereImpressaoNoDiscoCheio([&w] {
        w.combomes->setCurrentIndex(3);
        w.grunid->setItemIndex(0);
        w.BtnImprimirClick();
        return w.UltimaImpressaoCompleta();
    });
}

// The print reads amounts only as numbers: a typed amount field or a figure
// of the RCL store kept as text, or a typed file that does not read, gives
// the structure message naming the file; the print stops, the store stays
// as it was, no PDF. A valid typed file without rows is nothing typed: the
// stored RCL is the databases' alone.
TEST_F(JanelaAnexo3, UmValorGuardadoComoTextoDaAMensagemDeEstruturaESemLinhasNadaFoiDigitado) {
    const QString dados = amb.dados("ANX3_RCL_RJ36_Dados.XML"), loja = amb.dados("ANX3_RCL_TOT.XML");
    const QString pdf = amb.pdf("STN_RREO_ANX032.PDF");
    {
        TForm03 w;
        w.show();
        ui::ScriptedResponder r;
        imprime(w, 1, 0, r);  // the store made with the year's row
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    }
    const QByteArray dadosValidos = teste::defeito::le(dados), lojaValida = teste::defeito::le(loja);
    const struct {
        const char* nome;
        const QString& arquivo;
        QByteArray bytes;
    } casos[] = {
        {"mês digitado como texto", dados, teste::defeito::campoComoTexto(dadosValidos, "VALOR15")},
        {"previsão digitada como texto", dados, teste::defeito::campoComoTexto(dadosValidos, "PREV_ATUAL")},
        {"arquivo digitado truncado", dados, teste::defeito::truncado(dadosValidos)},
        {"arquivo digitado com DOCTYPE", dados, teste::defeito::comDoctype(dadosValidos)},
        {"RCL guardada como texto", loja, teste::defeito::campoComoTexto(lojaValida, "BIM2")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        teste::defeito::grava(dados, dadosValidos);
        teste::defeito::grava(loja, lojaValida);
        teste::defeito::grava(c.arquivo, c.bytes);
        QFile::remove(pdf);
        TForm03 w;
        w.show();
        ui::ScriptedResponder r;
        imprime(w, 2, 0, r);
        EXPECT_FALSE(w.UltimaImpressaoCompleta());
        const QStringList textos = r.textos();
        ASSERT_FALSE(textos.isEmpty());
        EXPECT_TRUE(textos.last().startsWith(u"Ocorreram erros na estrutura do arquivo XML"_s))
            << textos.join(" | ").toStdString();
        EXPECT_TRUE(textos.last().contains(c.arquivo)) << textos.last().toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(teste::defeito::le(loja), c.arquivo == loja ? c.bytes : lojaValida);
    }

    // Nothing typed.
    teste::defeito::grava(loja, lojaValida);
    ClientDataSet vazio;
    vazio.LoadFromFile(dados);
    vazio.EmptyDataSet();
    vazio.SaveToFile(dados);
    // Last year's employer contributions were typed: without them the
    // previous year's months are the database's alone.
    const auto atual = rclMensal(amb.modulo->Conexao);
    const auto anterior = rclMensal(amb.modulo->ConexaoAnt, false);
    TForm03 w;
    w.show();
    ui::ScriptedResponder r;
    imprime(w, 2, 0, r);
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_NEAR(leTotal(amb, 2012).bim[1], soma(anterior, 5, 12) + soma(atual, 1, 4), 0.05);
    EXPECT_NE(leTotal(amb, 2012).bim[1], 0);
}

// Shown on a full disk: the row definitions cannot be rewritten. The write
// failure is told once, naming the file, and the rest of the show still runs
// (the FUNDEB option hidden and cleared, the FUNDEB setting written); the
// files stay as they were, and once there is room the window prints.
TEST_F(JanelaAnexo3, MostradaNoDiscoCheioUmaMensagemEORestoDaAberturaRoda) {
    teste::DadosNoSistemaCheio d(amb.demo);
    if (!d.fs.tmpfs()) GTEST_SKIP() << "needs a tmpfs (root): a file-size limit would stop the database too";
    amb.sql("UPDATE CADCLI SET RREO_RCL_FUNDEB = 'S'");
    const auto antes = d.retrato();
    TForm03 w;
    w.chFundeb->setChecked(true);
    {
        ui::ScriptedResponder r;
        d.fs.enche();
        w.show();
        d.fs.esvazia();
        ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(u" | "_s).toStdString();
        const QString texto = r.caixas().first().texto;
        EXPECT_TRUE(texto.contains(u"Não foi possível gravar o arquivo "_s + d.dados)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"ANX3_RCL_RJ36_CONF.XML"_s)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(d.fs.motivoEsperado())) << texto.toStdString();
        EXPECT_FALSE(texto.contains(u"Exclua o arquivo"_s)) << texto.toStdString();
    }
    EXPECT_FALSE(w.chFundeb->isVisible());
    EXPECT_FALSE(w.chFundeb->isChecked());
    EXPECT_EQ(amb.valor("SELECT RREO_RCL_FUNDEB FROM CADCLI").toString(), "N");
    const auto depois = d.retrato();
    EXPECT_EQ(depois.keys(), antes.keys()) << "files lost or temporary files left";
    for (auto a = antes.cbegin(); a != antes.cend(); ++a)
        EXPECT_TRUE(depois.value(a.key()) == a.value()) << a.key().toStdString() << " changed";

    ui::ScriptedResponder r;
    w.combomes->setCurrentIndex(3);
    w.grunid->setItemIndex(0);
    w.BtnImprimirClick();
    EXPECT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
}
