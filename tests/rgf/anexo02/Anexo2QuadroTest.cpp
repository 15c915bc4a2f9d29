// The two tables of RGF annex II on a small ledger built around the edges of
// their rules: the data rows against the statements that define them, run
// here on their own; every formula row against its parts in every column of
// both period kinds; the floor of the deductions and the shortfall; the
// court orders before and after May 2000; the accounts registered in DESCON;
// the pension link; the chamber; the unit; the SIGAP rows; the audit
// court's ledger; and the pension table's three balances and cash book.
#include <gtest/gtest.h>

#include <memory>

#include "core/dados/BaseDados.h"
#include "core/anexo/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/ErroConversao.h"
#include "rgf/anexo02/RazaoDividaRGF.h"
#include "rgf/anexo02/uRGF_ANX2.h"
#include "rgf/anexo02/uRGF_ANX2_PR.h"
#include "suite/BancoTeste.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/BancoModelo.h"
#include "tests/apoio/MedidorProgresso.h"
#include "tests/core/dados/AmbienteBaseDados.h"

using namespace Qt::StringLiterals;

namespace {

QString lancamento(int seq, const char* data, const char* conta, double credito, double debito, int empresa,
                   int ie = 10, const char* discri = "", const char* vg = "", const char* vc = "") {
    const QString texto = *discri ? u"'%1'"_s.arg(QLatin1String(discri)) : u"NULL"_s;
    return u"INSERT INTO CONDIA (SEQUENCIA, DATAE, BALCO, CREDI, DEBIT, IE, DISCRI, EMPRESA, VINGRUPO, VINCODIGO) "
           u"VALUES (%1, '%2', '%3', %4, %5, %6, %7, %8, '%9', '%10');\n"_s.arg(seq)
               .arg(QLatin1String(data), QLatin1String(conta))
               .arg(credito)
               .arg(debito)
               .arg(ie)
               .arg(texto)
               .arg(empresa)
               .arg(QLatin1String(vg), QLatin1String(vc));
}

QString lancamentoTce(int seq, const char* data, const char* conta, double credito, double debito, int ug,
                      int ie = 10) {
    return u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, EMPRESA, BALCO, CREDI, DEBIT, DATAE, IE) VALUES "
           u"(%1, %2, %2, '%3', %4, %5, '%6', %7);\n"_s.arg(seq)
               .arg(ug)
               .arg(QLatin1String(conta))
               .arg(credito)
               .arg(debito)
               .arg(QLatin1String(data))
               .arg(ie);
}

const QString kRazao = [] {
    QString s =
        u"UPDATE OR INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CAMARA', 2) MATCHING (EMPRESA);\n"
        u"UPDATE OR INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'INSTITUTO', 8) MATCHING (EMPRESA);\n"_s;
    for (const char* c : {"342401", "321101", "321102", "342101", "342102", "342199", "342201", "341101", "341201", "343101"})
        s += u"INSERT INTO CONPLA (BALCO, D_C) VALUES ('%1', 'C');\n"_s.arg(QLatin1String(c));
    for (const char* c : {"311200", "313100", "332200"})
        s += u"INSERT INTO CONPLA (BALCO, D_C) VALUES ('%1', 'D');\n"_s.arg(QLatin1String(c));
    // Accounts the entity registers in DESCON: 342199 of entity 1 with an
    // empty TIPO leaves the debt; the fund's bank account and one of the
    // city hall carrying the pension link feed the pension cash row.
    s +=
        u"INSERT INTO DESCON (CONTA, EMPRESA, BALCO, TIPO) VALUES (900, 1, '342199', '');\n"
        u"INSERT INTO DESCON (CONTA, EMPRESA, BALCO, TIPO, VINGRUPO, VINCODIGO) VALUES (901, 3, '311200', 'PR', '006', "
        u"'001');\n"
        u"INSERT INTO DESCON (CONTA, EMPRESA, BALCO, TIPO, VINGRUPO, VINCODIGO) VALUES (902, 1, '312100', '', '003', "
        u"'001');\n"
        u"INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (901, 1000, 0, '01.01.2012');\n"
        u"INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (901, 200, 0, '10.03.2012');\n"
        u"INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (901, 0, 50, '10.06.2012');\n"
        u"INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (902, 70, 0, '10.05.2012');\n"_s;
    s += lancamento(1, "01.01.2012", "342401", 800, 0, 1, 2, "Precatorios posteriores");  // row 6
    s += lancamento(2, "01.01.2012", "342401", 400, 0, 1, 2, "Precatorios (<2000)");      // row 120
    s += lancamento(3, "10.03.2012", "342401", 100, 0, 1);       // row 6: no text is no "<2000"
    s += lancamento(4, "01.01.2012", "311200", 0, 500, 1, 1);    // row 21
    s += lancamento(5, "15.05.2012", "311200", 450, 0, 1);       // row 21
    s += lancamento(6, "01.01.2012", "321101", 300, 0, 1, 1);    // row 23
    s += lancamento(7, "20.06.2012", "321102", 200, 0, 1);       // row 23 outside December only
    s += lancamento(8, "20.12.2012", "321101", 0, 100, 1, 35);   // row 23
    s += lancamento(9, "10.04.2012", "342101", 90, 0, 1);        // row 93
    s += lancamento(10, "10.04.2012", "342102", 60, 0, 1);       // row 95
    s += lancamento(11, "10.07.2012", "342199", 70, 0, 1);       // registered in DESCON: left out
    s += lancamento(12, "10.07.2012", "342199", 30, 0, 2);       // row 94 (the chamber has no such account)
    s += lancamento(13, "10.08.2012", "342201", 25, 0, 1);       // row 100
    s += lancamento(14, "10.09.2012", "341101", 1000, 0, 1);     // row 100
    s += lancamento(15, "10.02.2012", "341101", 500, 0, 3);      // the fund: pension row 3 only
    s += lancamento(16, "01.01.2012", "343101", 9000, 0, 3, 2);  // pension row 2
    s += lancamento(17, "10.03.2012", "342101", 40, 0, 1, 10, "", "003", "001");  // the link
    s += lancamento(18, "10.03.2012", "313100", 0, 80, 3);                        // pension row 7
    s += lancamento(19, "01.01.2012", "321101", 20, 0, 3, 1);                     // pension row 8
    s += lancamento(20, "20.12.2012", "321101", 0, 5, 3, 35);                     // pension row 8 in December only
    s += lancamento(21, "10.10.2012", "313100", 0, 35, 1);                        // row 22
    s += lancamento(22, "10.02.2012", "332200", 0, 15, 2);                        // row 22, the chamber
    s += lancamento(23, "01.01.2012", "341201", 2000, 0, 1, 1);                   // row 2: securities debt
    s += lancamento(24, "10.09.2012", "341201", 0, 300, 1);                       // row 2
    for (const char* c : {"22211", "1111", "1121", "212160201", "211", "2121701", "22235", "2225", "2224401"})
        s += u"INSERT INTO CONPLA_TCE (BALCO, D_C) VALUES ('%1', '%2');\n"_s.arg(
            QLatin1String(c), QLatin1String(c[0] == '1' ? "D" : "C"));
    s += lancamentoTce(1, "01.01.2012", "22211", 700, 0, 1, 1);   // row 2
    s += lancamentoTce(2, "10.05.2012", "1111", 0, 300, 1);       // row 21
    s += lancamentoTce(3, "10.06.2012", "212160201", 500, 0, 1);  // row 23
    s += lancamentoTce(4, "10.06.2012", "211", 12, 0, 1);         // row 140
    s += lancamentoTce(5, "10.06.2012", "2121701", 9, 0, 1);      // row 120
    s += lancamentoTce(6, "10.06.2012", "22235", 11, 0, 1);       // row 91 only
    s += lancamentoTce(7, "01.01.2012", "2225", 900, 0, 3, 2);    // pension row 2
    s += lancamentoTce(8, "10.03.2012", "1111", 0, 100, 3);       // pension row 5: debits less credits
    s += lancamentoTce(9, "10.03.2012", "2224401", 8, 0, 1);      // row 93
    return s;
}();

struct Base {
    teste::AmbienteBaseDados amb{true, false};
    std::unique_ptr<Tdm> modulo;
    Base() {
        const QString erro = suite::executaScript(amb.bancoAtual, kRazao + u"\nCOMMIT;\n"_s);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        modulo->sqlClasse.setConexao(modulo->Conexao);
    }
};

double campo(ClientDataSet& cds, int ordem, const QString& nome, const QString& chave = u"ORDEM"_s) {
    if (!cds.Locate(chave, ordem)) return -999999;
    return cds.FieldByName(nome).AsFloat();
}

uRGF_ANX2::Entrada entrada(int mesFinal, bool semestre = false, const QString& audesp = u"N"_s) {
    uRGF_ANX2::Entrada e;
    e.PeriodoFinal = QDate(2012, mesFinal, 1).addMonths(1).addDays(-1);
    e.TipoPeriodo = semestre ? 1 : 0;
    e.TIPOGERACAO = semestre ? u"S"_s : u"Q"_s;
    e.SEMESTRE = semestre ? mesFinal / 6 : mesFinal / 4;
    e.UsaAudesp = audesp;
    e.Conexao = &dm->sqlClasse.conexao();
    return e;
}

const QStringList kCols{u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s, u"QUADR3"_s};

// The statement of one row as the layout defines it, on its own: the sums
// grouped by the account's nature, every group taken by its nature.
double porExtrato(db::Conexao& c, const QString& filtro, const QString& periodo, const QString& extra = {}) {
    const db::Resultado r = db::buscaTodas(
        c,
        u"SELECT COALESCE(SUM(CONDIA.CREDI),0) AS CREDITO, COALESCE(SUM(CONDIA.DEBIT),0) AS DEBITO, CONPLA.D_C "
        u"FROM CONDIA INNER JOIN CONPLA ON CONDIA.BALCO = CONPLA.BALCO INNER JOIN TABEMPRESA ON "
        u"TABEMPRESA.EMPRESA = CONDIA.EMPRESA WHERE ((TABEMPRESA.TIPO <> 8) OR (TABEMPRESA.TIPO IS NULL)) "_s +
            extra + u" AND "_s + periodo + filtro + u" GROUP BY CONPLA.D_C"_s);
    double v = 0;
    for (const auto& l : r.linhas)
        v += l[2].toString() == u"C"_s ? l[0].toDouble() - l[1].toDouble() : l[1].toDouble() - l[0].toDouble();
    return v;
}

const QString kExclusao =
    u" AND NOT EXISTS(SELECT DESCON.BALCO FROM DESCON WHERE DESCON.EMPRESA = CONDIA.EMPRESA AND DESCON.BALCO = "
    u"CONDIA.BALCO AND DESCON.TIPO = '') "_s;

// The subtotal rows, every column.
void confereFormulas(ClientDataSet& cds, const QString& contexto) {
    for (const QString& col : kCols) {
        const auto v = [&](int o) { return campo(cds, o, col); };
        const std::string ctx = (contexto + u" "_s + col).toStdString();
        EXPECT_NEAR(v(1), v(2) + v(3) + v(6) + v(7), 0.005) << ctx;
        EXPECT_NEAR(v(3), v(4) + v(5), 0.005) << ctx;
        EXPECT_NEAR(v(4), v(80) + v(90) + v(100), 0.005) << ctx;
        EXPECT_NEAR(v(90), v(91) + v(92) + v(95), 0.005) << ctx;
        EXPECT_NEAR(v(92), v(93) + v(94), 0.005) << ctx;
        const double deducoes = v(21) + v(22) - v(23);
        EXPECT_NEAR(v(20), std::max(0.0, deducoes), 0.005) << ctx;
        EXPECT_NEAR(v(130), std::max(0.0, -deducoes), 0.005) << ctx;
        EXPECT_NEAR(v(30), v(1) - v(20), 0.005) << ctx;
        for (int o : {40, 50, 60, 70}) EXPECT_EQ(v(o), 0) << o << ctx;
    }
}

}  // namespace

TEST(RgfAnexo2Quadro, LinhasDeDadosSeguemSeusExtratosEmCadaColuna) {
    Base b;
    struct Linha {
        int ordem;
        QString filtro;
    };
    const QString aberturas = u"(CONDIA.IE=1 OR CONDIA.IE=2 OR CONDIA.IE=3)"_s;
    for (const bool semestre : {false, true})
        for (int mesFinal : semestre ? QList<int>{6, 12} : QList<int>{4, 8, 12}) {
            // Row 23 reads the year's inscription (321101) on a 31 December,
            // the opening's included, and all of 3211 on any other date,
            // whatever the period printed.
            const auto linhasCom = [&](const QString& restos) -> QList<Linha> { return {
                {2, u" AND (CONDIA.BALCO LIKE '3412%')"_s + kExclusao},
                {6,
                 u" AND (CONDIA.BALCO LIKE '3424%') AND (NOT CONDIA.DISCRI LIKE '%<2000%' OR CONDIA.DISCRI IS "
                 u"NULL)"_s +
                     kExclusao},
                {120, u" AND (CONDIA.BALCO LIKE '3424%') AND (CONDIA.DISCRI LIKE '%<2000%')"_s + kExclusao},
                {21, u" AND (CONDIA.BALCO LIKE '311%' OR CONDIA.BALCO LIKE '312%') "_s},
                {22, u"AND (CONDIA.BALCO LIKE '313%' OR CONDIA.BALCO LIKE '3322%' OR CONDIA.BALCO LIKE '3323%') "_s},
                {23, u" AND (CONDIA.BALCO LIKE '%1')"_s.arg(restos) + kExclusao},
                {93, u" AND (CONDIA.BALCO LIKE '342101%')"_s + kExclusao},
                {94,
                 u" AND (CONDIA.BALCO LIKE '3421%') AND NOT (CONDIA.BALCO LIKE '342101%') AND NOT (CONDIA.BALCO "
                 u"LIKE '342102%')"_s +
                     kExclusao},
                {95, u" AND (CONDIA.BALCO LIKE '342102%')"_s + kExclusao},
                {100, u" AND (CONDIA.BALCO LIKE '3422%' OR CONDIA.BALCO LIKE '3411%')"_s + kExclusao},
            }; };
            ClientDataSet cds;
            anexo::MedidorProgresso medidor;
            TRGF_ANX2::GeraQuadro(cds, entrada(mesFinal, semestre), medidor.progresso());
            const QString ctx = u"%1 %2"_s.arg(semestre ? u"S"_s : u"Q"_s).arg(mesFinal);
            const int limites[3] = {semestre ? 6 : 4, semestre ? (mesFinal == 12 ? 12 : 0) : (mesFinal >= 8 ? 8 : 0),
                                    semestre ? 0 : (mesFinal == 12 ? 12 : 0)};
            for (const Linha& l : linhasCom(u"321101%"_s))
                EXPECT_NEAR(campo(cds, l.ordem, u"EXER_ANT"_s), porExtrato(b.modulo->Conexao, l.filtro, aberturas),
                            0.005)
                    << l.ordem << " " << ctx.toStdString();
            for (int k = 0; k < 3; ++k)
                for (const Linha& l : linhasCom(limites[k] == 12 ? u"321101%"_s : u"3211%"_s)) {
                    const double esperado =
                        limites[k] ? porExtrato(b.modulo->Conexao, l.filtro,
                                                u"EXTRACT(MONTH FROM CONDIA.DATAE) <= %1"_s.arg(limites[k]))
                                   : 0.0;
                    EXPECT_NEAR(campo(cds, l.ordem, kCols[k + 1]), esperado, 0.005)
                        << l.ordem << " " << kCols[k + 1].toStdString() << " " << ctx.toStdString();
                }
            confereFormulas(cds, ctx);
            EXPECT_EQ(cds.RecordCount(), 29) << "no SIGAP rows outside that mode";
            EXPECT_EQ(campo(cds, 110, u"QUADR1"_s), 0);
            EXPECT_EQ(campo(cds, 1, u"SEMESTRE"_s), semestre ? mesFinal / 6 : mesFinal / 4);
        }
}

TEST(RgfAnexo2Quadro, DeducoesNuncaNegativasEInsuficienciaNaLinha130) {
    Base b;
    ClientDataSet cds;
    TRGF_ANX2::GeraQuadro(cds, entrada(8));
    // Opening: cash 500 against payables 300; to August: cash 50 against
    // payables 500 (321101 and 321102).
    EXPECT_DOUBLE_EQ(campo(cds, 20, u"EXER_ANT"_s), 200);
    EXPECT_DOUBLE_EQ(campo(cds, 130, u"EXER_ANT"_s), 0);
    EXPECT_DOUBLE_EQ(campo(cds, 20, u"QUADR1"_s), 215);  // with the chamber's long-term credit
    EXPECT_DOUBLE_EQ(campo(cds, 22, u"QUADR1"_s), 15);   // the chamber's long-term credit
    EXPECT_DOUBLE_EQ(campo(cds, 20, u"QUADR2"_s), 0);
    EXPECT_DOUBLE_EQ(campo(cds, 130, u"QUADR2"_s), 435);  // 50 + 15 - 500
    EXPECT_DOUBLE_EQ(campo(cds, 30, u"QUADR2"_s), campo(cds, 1, u"QUADR2"_s));
    EXPECT_EQ(campo(cds, 20, u"QUADR3"_s), 0);
    // Court orders: before May 2000 out of the debt, the rest in it.
    EXPECT_DOUBLE_EQ(campo(cds, 6, u"QUADR2"_s), 900);
    EXPECT_DOUBLE_EQ(campo(cds, 120, u"QUADR2"_s), 400);
    // An account registered in DESCON with an empty type stays out; the
    // chamber's posting on the same account does not.
    EXPECT_DOUBLE_EQ(campo(cds, 94, u"QUADR2"_s), 30);
    EXPECT_DOUBLE_EQ(campo(cds, 93, u"QUADR2"_s), 130);  // with the linked posting: no link typed
    EXPECT_DOUBLE_EQ(campo(cds, 100, u"QUADR2"_s), 25);
    // The fund's own postings never enter the consolidated debt.
    EXPECT_DOUBLE_EQ(campo(cds, 1, u"QUADR2"_s), 2000 + 900 + 130 + 30 + 60 + 25);
    // The securities debt (3412) is debt: in its row and in the total.
    EXPECT_DOUBLE_EQ(campo(cds, 2, u"EXER_ANT"_s), 2000);
    EXPECT_DOUBLE_EQ(campo(cds, 2, u"QUADR2"_s), 2000);
}

TEST(RgfAnexo2Quadro, VinculoPrevidenciarioSaiDaDividaEEntraNaPrevidencia) {
    Base b;
    struct Caso {
        QString grupo, codigo, vinculo;
        double linha93, linha3Prev;
    };
    const QList<Caso> casos = {
        {u""_s, u""_s, u""_s, 130, 500},
        {u"003"_s, u""_s, u"003%"_s, 90, 540},        // three digits: a prefix
        {u"003"_s, u"001"_s, u"003001"_s, 90, 540},   // six: exactly
        {u"003"_s, u"002"_s, u"003002"_s, 130, 500},  // another link
        {u"00"_s, u""_s, u"00%"_s, 90, 540},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(razaoDivida::VinculoPrevidencia(c.grupo, c.codigo), c.vinculo);
        auto e = entrada(12);
        e.VinculoPrevidencia = c.vinculo;
        ClientDataSet cds;
        TRGF_ANX2::GeraQuadro(cds, e);
        EXPECT_DOUBLE_EQ(campo(cds, 93, u"QUADR3"_s), c.linha93) << c.vinculo.toStdString();
        uRGF_ANX2_PR::Entrada p;
        p.PeriodoInicial = QDate(2012, 1, 1);
        p.PeriodoFinal = QDate(2012, 12, 31);
        p.VinculoPrevidencia = c.vinculo;
        p.UsaAudesp = u"N"_s;
        p.Conexao = &dm->sqlClasse.conexao();
        ClientDataSet prev;
        TRGF_ANX2_PR::GeraQuadro(prev, p);
        EXPECT_DOUBLE_EQ(campo(prev, 3, u"BIM_ATUAL"_s, u"SEQ"_s), c.linha3Prev) << c.vinculo.toStdString();
    }
    // The link is digits only: anything else never reaches a statement.
    for (const auto& [g, v] : {std::pair{u"0A3"_s, u""_s}, std::pair{u"003"_s, u"1'"_s}, std::pair{u"0031"_s, u""_s}})
        EXPECT_THROW(razaoDivida::VinculoPrevidencia(g, v), ErroConversao);
    auto e = entrada(12);
    e.VinculoPrevidencia = u"%' OR 1=1"_s;
    ClientDataSet cds;
    EXPECT_THROW(TRGF_ANX2::GeraQuadro(cds, e), ErroConversao);
}

TEST(RgfAnexo2Quadro, CamaraUnidadeSigapERazaoDoTribunal) {
    Base b;
    ClientDataSet cds;
    auto e = entrada(12);
    e.EntidadeCamara = u"2"_s;
    TRGF_ANX2::GeraQuadro(cds, e);
    EXPECT_DOUBLE_EQ(campo(cds, 94, u"QUADR3"_s), 30);
    EXPECT_DOUBLE_EQ(campo(cds, 6, u"QUADR3"_s), 0);
    e.EntidadeCamara = u"2 OR 1=1"_s;
    EXPECT_THROW(TRGF_ANX2::GeraQuadro(cds, e), ErroConversao);

    e = entrada(12);
    e.Divisor = 1000;
    TRGF_ANX2::GeraQuadro(cds, e);
    EXPECT_DOUBLE_EQ(campo(cds, 100, u"QUADR3"_s), 1.025);  // 1025 / 1000, the cent of reais kept
    EXPECT_DOUBLE_EQ(campo(cds, 6, u"EXER_ANT"_s), 0.8);

    e = entrada(12);
    e.ModoSigap = true;
    TRGF_ANX2::GeraQuadro(cds, e);
    EXPECT_EQ(cds.RecordCount(), 31);
    EXPECT_NEAR(campo(cds, 110, u"QUADR3"_s),
                campo(cds, 120, u"QUADR3"_s) + campo(cds, 130, u"QUADR3"_s) + campo(cds, 170, u"QUADR3"_s), 0.005);
    EXPECT_GT(campo(cds, 110, u"QUADR3"_s), 0);
    ASSERT_TRUE(cds.Locate(u"ORDEM"_s, 190));
    EXPECT_EQ(cds.FieldByName(u"SIGAPLRF_RO"_s).AsString(), u"202030500000000"_s);

    // The audit court's ledger: its rows 140 to 160, no SIGAP account, the
    // tax instalments counted once.
    TRGF_ANX2::GeraQuadro(cds, entrada(12, false, u"S"_s));
    EXPECT_EQ(cds.RecordCount(), 31);
    EXPECT_DOUBLE_EQ(campo(cds, 2, u"EXER_ANT"_s), 700);
    EXPECT_DOUBLE_EQ(campo(cds, 21, u"QUADR2"_s), 300);
    EXPECT_DOUBLE_EQ(campo(cds, 23, u"QUADR2"_s), 500);
    EXPECT_DOUBLE_EQ(campo(cds, 130, u"QUADR2"_s), 200);
    EXPECT_DOUBLE_EQ(campo(cds, 140, u"QUADR2"_s), 12);
    EXPECT_DOUBLE_EQ(campo(cds, 120, u"QUADR2"_s), 9);
    EXPECT_DOUBLE_EQ(campo(cds, 91, u"QUADR2"_s), 11);
    EXPECT_DOUBLE_EQ(campo(cds, 7, u"QUADR2"_s), 0);
    EXPECT_DOUBLE_EQ(campo(cds, 79, u"QUADR2"_s), 19);  // 80 + 90 + 100
    EXPECT_DOUBLE_EQ(campo(cds, 1, u"QUADR2"_s), 700 + 19);
    confereFormulas(cds, u"audesp"_s);
    ASSERT_TRUE(cds.Locate(u"ORDEM"_s, 7));
    EXPECT_EQ(cds.FieldByName(u"LINHAMA"_s).AsInteger(), 24);
    EXPECT_TRUE(cds.FieldByName(u"SIGAPLRF_RO"_s).AsString().isEmpty());

    TRGF_ANX2::GeraQuadro(cds, entrada(12, false, u"X"_s));
    EXPECT_EQ(cds.RecordCount(), 0);
}

TEST(RgfAnexo2Quadro, PrevidenciaSaldosDoPeriodoECaixa) {
    Base b;
    uRGF_ANX2_PR::Entrada e;
    e.UsaAudesp = u"N"_s;
    e.TipoGeracao = u"Q"_s;
    e.Conexao = &dm->sqlClasse.conexao();
    auto gera = [&](int mesIni, int mesFim) {
        e.PeriodoInicial = QDate(2012, mesIni, 1);
        e.PeriodoFinal = QDate(2012, mesFim, 1).addMonths(1).addDays(-1);
        auto cds = std::make_unique<ClientDataSet>();
        anexo::MedidorProgresso medidor;
        TRGF_ANX2_PR::GeraQuadro(*cds, e, medidor.progresso());
        return cds;
    };
    auto v = [](ClientDataSet& c, int seq, const char* col) {
        return campo(c, seq, QString::fromLatin1(col), u"SEQ"_s);
    };
    {
        auto c = gera(1, 4);
        EXPECT_EQ(c->RecordCount(), 9);
        EXPECT_DOUBLE_EQ(v(*c, 2, "EXER_ANT"), 9000);
        EXPECT_DOUBLE_EQ(v(*c, 3, "BIM_ANT"), v(*c, 3, "EXER_ANT")) << "a period from January";
        EXPECT_DOUBLE_EQ(v(*c, 3, "BIM_ATUAL"), 500);
        EXPECT_DOUBLE_EQ(v(*c, 5, "EXER_ANT"), 1000);  // the cash book's 1 January
        EXPECT_DOUBLE_EQ(v(*c, 5, "BIM_ATUAL"), 1200);
        EXPECT_DOUBLE_EQ(v(*c, 7, "BIM_ATUAL"), 80);
        EXPECT_DOUBLE_EQ(v(*c, 8, "BIM_ATUAL"), 20);
    }
    {
        auto c = gera(5, 8);
        EXPECT_DOUBLE_EQ(v(*c, 5, "BIM_ANT"), 1200);  // through April
        EXPECT_DOUBLE_EQ(v(*c, 5, "BIM_ATUAL"), 1150);
        EXPECT_DOUBLE_EQ(v(*c, 8, "BIM_ATUAL"), 20);
    }
    for (const auto& [ini, fim] : {std::pair{1, 12}, std::pair{9, 12}, std::pair{5, 8}}) {
        auto c = gera(ini, fim);
        // December takes the year-end posting of 321101; other months leave it out.
        EXPECT_DOUBLE_EQ(v(*c, 8, "BIM_ATUAL"), fim == 12 ? 15 : 20);
        EXPECT_EQ(v(*c, 6, "BIM_ATUAL"), 0);
        for (const char* col : {"EXER_ANT", "BIM_ANT", "BIM_ATUAL"}) {
            EXPECT_NEAR(v(*c, 1, col), v(*c, 2, col) + v(*c, 3, col), 0.005) << col;
            EXPECT_NEAR(v(*c, 4, col), v(*c, 5, col) + v(*c, 6, col) + v(*c, 7, col) - v(*c, 8, col), 0.005) << col;
            EXPECT_NEAR(v(*c, 9, col), v(*c, 1, col) - v(*c, 4, col), 0.005) << col;
        }
    }
    // The link brings in the city hall's linked bank account.
    e.VinculoPrevidencia = u"003001"_s;
    EXPECT_DOUBLE_EQ(v(*gera(1, 12), 5, "BIM_ATUAL"), 1150 + 70);

    // The audit court's ledger: the debts credits less debits, the assets
    // debits less credits, and the deductions subtracted as on the suite's.
    e.VinculoPrevidencia.clear();
    e.UsaAudesp = u"S"_s;
    auto c = gera(1, 12);
    EXPECT_DOUBLE_EQ(v(*c, 2, "BIM_ATUAL"), 900);
    EXPECT_DOUBLE_EQ(v(*c, 5, "BIM_ATUAL"), 100);
    EXPECT_DOUBLE_EQ(v(*c, 4, "BIM_ATUAL"), 100);
    for (const char* col : {"EXER_ANT", "BIM_ANT", "BIM_ATUAL"}) {
        EXPECT_NEAR(v(*c, 4, col), v(*c, 5, col) + v(*c, 6, col) + v(*c, 7, col) - v(*c, 8, col), 0.005) << col;
        EXPECT_NEAR(v(*c, 9, col), v(*c, 1, col) - v(*c, 4, col), 0.005) << col;
    }
    ASSERT_TRUE(c->Locate(u"SEQ"_s, 9));
    EXPECT_EQ(c->FieldByName(u"GRUPO"_s).AsInteger(), 3);
    EXPECT_DOUBLE_EQ(v(*c, 9, "BIM_ATUAL"), 800);
}
