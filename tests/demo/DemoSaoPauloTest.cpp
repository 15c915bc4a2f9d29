// The demo of a client in São Paulo: the audit court's ledger that the
// program reads there instead of the suite's. Every figure is checked
// against the suite's own tables by statements written from what the
// accounts mean, never from the translation table the generator uses.
#include <QFile>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/dados/EstadoExecucao.h"
#include "core/inicio/LC101.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo01/uRGF_ANX1.h"
#include "rreo/anexo09/URestosManutencao.h"
#include "rreo/portaria109/ArquivosPortaria109.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;

namespace {

// Sums of a ledger selection by month, entry kind (IE) and entity, as text
// for a readable comparison.
QStringList somas(db::Conexao& c, const QString& tabela, const QString& condicao) {
    QStringList r;
    for (const QVector<QVariant>& l :
         db::buscaTodas(c,
                        u"SELECT EXTRACT(MONTH FROM DATAE), IE, EMPRESA, SUM(DEBIT), SUM(CREDI) FROM %1 WHERE %2 "
                        "GROUP BY 1, 2, 3 ORDER BY 1, 2, 3"_s.arg(tabela, condicao))
             .linhas)
        r << u"mês %1 IE %2 entidade %3: D %4 C %5"_s.arg(l[0].toString(), l[1].toString(), l[2].toString(),
                                                          QString::number(l[3].toDouble(), 'f', 2),
                                                          QString::number(l[4].toDouble(), 'f', 2));
    return r;
}

double numero(db::Conexao& c, const QString& sql) { return db::valorUnico(c, sql).toDouble(); }

// The court's accounts the annexes read, against the suite's accounts of
// the same meaning.
const struct Par {
    const char* tribunal;
    const char* suite;
} kPares[] = {
    {"BALCO LIKE '111%'", "(BALCO LIKE '311%' OR BALCO LIKE '312%')"},
    {"BALCO LIKE '112%'", "(BALCO LIKE '313%' OR BALCO LIKE '3322%' OR BALCO LIKE '3323%')"},
    {"BALCO LIKE '211%'", "(BALCO LIKE '323%' OR BALCO LIKE '324%' OR BALCO = '341102')"},
    {"BALCO LIKE '21161%'", "BALCO = '341102'"},
    {"BALCO LIKE '212160201%'", "BALCO = '321101'"},
    {"BALCO LIKE '212160202%'", "BALCO IN ('321103', '321104', '321201')"},
    {"BALCO LIKE '212160203%'", "BALCO = '321102'"},
    {"BALCO LIKE '2121701%'", "BALCO LIKE '3424%' AND DISCRI LIKE '%<2000%'"},
    {"BALCO LIKE '2121702%'", "BALCO LIKE '3424%' AND DISCRI NOT LIKE '%<2000%'"},
    {"BALCO LIKE '22212%'", "BALCO LIKE '3411%' AND BALCO <> '341102'"},
    {"BALCO LIKE '22221%'", "BALCO LIKE '3412%'"},
    {"BALCO LIKE '22235%'", "BALCO LIKE '3422%'"},
    {"BALCO LIKE '2224401%'", "BALCO LIKE '342101%'"},
    {"BALCO LIKE '2224403%'", "BALCO LIKE '342103%'"},
    {"BALCO LIKE '2224404%'", "BALCO LIKE '342102%'"},
    {"BALCO LIKE '2225%'", "BALCO LIKE '343%'"},
    {"(BALCO LIKE '1995102%' OR BALCO LIKE '1995302%')", "BALCO LIKE '3832%'"},
    {"(BALCO LIKE '1995101%' OR BALCO LIKE '1995301%' OR BALCO LIKE '1995401%')",
     "(BALCO LIKE '3742%' OR BALCO LIKE '3743%')"},
};

struct DemoSaoPaulo : ::testing::Test {
    AmbienteJanela amb{u"SP"_s};
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        amb.modulo->ConexaoAnt.abre();
    }
    std::array<db::Conexao*, 2> anos() { return {&amb.modulo->Conexao, &amb.modulo->ConexaoAnt}; }
};

}  // namespace

// Each court account the annexes read holds, month by month, entry kind by
// entry kind and entity by entity, the postings of the suite's accounts of
// the same meaning; in both years, and with postings in each.
TEST_F(DemoSaoPaulo, RazaoDoTribunalRepeteOsLancamentosDaSuite) {
    for (db::Conexao* c : anos())
        for (const Par& p : kPares) {
            const QStringList suite = somas(*c, u"CONDIA"_s, QString::fromLatin1(p.suite));
            EXPECT_EQ(somas(*c, u"CONDIA_TCE"_s, QString::fromLatin1(p.tribunal)), suite) << p.tribunal;
            if (QByteArray(p.tribunal) != "BALCO LIKE '21161%'") EXPECT_FALSE(suite.isEmpty()) << p.tribunal;
        }
    // The entity is the court's unit (UG) too; the bank accounts carry
    // their court account.
    EXPECT_EQ(numero(amb.modulo->Conexao, u"SELECT COUNT(*) FROM CONDIA_TCE WHERE UG IS DISTINCT FROM EMPRESA"_s), 0);
    EXPECT_EQ(numero(amb.modulo->Conexao,
                     u"SELECT COUNT(*) FROM DESCON WHERE (BALCO LIKE '311%' OR BALCO LIKE '312%') AND "
                     "BALCO_TCE NOT LIKE '111%'"_s),
              0);
}

// The pension fund's receipts reach the court's revenue control account
// with their eight-digit revenue code, month by month.
TEST_F(DemoSaoPaulo, ReceitaDoRppsNaContaDeControle) {
    for (db::Conexao* c : anos()) {
        const auto tribunal = db::buscaTodas(*c,
                                             u"SELECT EXTRACT(MONTH FROM DATAE), CODRE, SUM(DEBIT) - SUM(CREDI) "
                                             "FROM CONDIA_TCE WHERE BALCO LIKE '19114%' GROUP BY 1, 2 ORDER BY 1, 2"_s)
                                  .linhas;
        const auto receitas =
            db::buscaTodas(*c,
                           u"SELECT EXTRACT(MONTH FROM R.DTLAN), SUBSTRING(REPLACE(D.CODRE, '.', '') FROM 1 FOR 8), "
                           "SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA INNER JOIN TABEMPRESA "
                           "E ON E.EMPRESA = D.EMPRESA WHERE E.TIPO = 8 GROUP BY 1, 2 ORDER BY 1, 2"_s)
                .linhas;
        ASSERT_FALSE(receitas.isEmpty());
        ASSERT_EQ(tribunal.size(), receitas.size());
        for (qsizetype i = 0; i < receitas.size(); ++i) {
            EXPECT_EQ(tribunal[i][1].toString(), receitas[i][1].toString());
            EXPECT_NEAR(tribunal[i][2].toDouble(), receitas[i][2].toDouble(), 0.005)
                << receitas[i][1].toString().toStdString();
        }
    }
}

// The closing month: each account's balance of the year, the synthetic
// accounts summing theirs, and assets equal to liabilities and equity.
TEST_F(DemoSaoPaulo, BalancoDoMes14) {
    db::Conexao& c = amb.modulo->Conexao;
    auto mes14 = [&](const char* balco) {
        return numero(c, u"SELECT SALDO_FINAL FROM CONPLA_TCE_MES WHERE MES = 14 AND BALCO = '%1'"_s.arg(
                             QString::fromLatin1(balco)));
    };
    auto suite = [&](const char* condicao) {
        return numero(c, u"SELECT SUM(DEBIT) - SUM(CREDI) FROM CONDIA WHERE %1"_s.arg(QString::fromLatin1(condicao)));
    };
    EXPECT_NEAR(mes14("111"), suite("BALCO LIKE '311%' OR BALCO LIKE '312%'"), 0.005);
    EXPECT_NEAR(mes14("112"), suite("BALCO LIKE '313%' OR BALCO LIKE '3322%' OR BALCO LIKE '3323%'"), 0.005);
    EXPECT_NEAR(mes14("222"),
                suite("BALCO LIKE '3411%' AND BALCO <> '341102' OR BALCO LIKE '3412%' OR "
                      "BALCO LIKE '342%' AND BALCO NOT LIKE '3424%' OR BALCO LIKE '343%'"),
                0.005);
    EXPECT_NE(mes14("111"), 0);
    EXPECT_NE(mes14("222"), 0);
    EXPECT_NEAR(mes14("1") + mes14("2"), 0, 0.005);
    // The year's result went to equity: the suite's result accounts.
    EXPECT_NEAR(mes14("24"), suite("BALCO LIKE '36%' OR BALCO LIKE '5%' OR BALCO LIKE '6%'"), 0.005);
}

// RGF I row 9 in São Paulo: each month's inactive staff paid from linked
// resources counts at most up to what the pension fund itself collected
// that month (its own revenue: not contributions, except 1210.99 and
// 7210.99), here recomputed from the receipts and the liquidations.
TEST_F(DemoSaoPaulo, PessoalLinha9LimitadaAReceitaPropriaDoRpps) {
    db::Conexao& c = amb.modulo->Conexao;
    uRGF_ANX1::Entrada e;
    e.AnoBase = u"2012"_s;
    e.TipoPoder = u"P"_s;
    e.CodigoCamara = u"2"_s;
    e.EST = u"SP"_s;
    e.Conexao = &c;
    ClientDataSet cds;
    TRGF_ANX1::GeraQuadro(cds, e);
    ASSERT_TRUE(cds.Locate(u"ORDEM"_s, 9));
    int limitados = 0;
    for (int m = 1; m <= 12; ++m) {
        const double liquidado =
            numero(c,
                   u"SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L INNER JOIN DESPES P ON P.PKEMP = L.PKEMP "
                   "INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE EXTRACT(MONTH FROM L.DATAE) = %1 AND "
                   "D.TIPO = 'PR' AND D.EMPRESA <> 2 AND (P.CATEC LIKE '3.1.__.01%' OR P.CATEC LIKE '3.1.__.03%' "
                   "OR P.CATEC LIKE '3.1.__.05%' OR P.CATEC LIKE '3.1.__.09%')"_s.arg(m));
        const double propria =
            numero(c,
                   u"SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
                   "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE E.TIPO = 8 AND "
                   "EXTRACT(MONTH FROM R.DTLAN) = %1 AND (D.CODRE STARTING WITH '1210.99' OR D.CODRE STARTING "
                   "WITH '7210.99' OR (D.CODRE SIMILAR TO '[17][13456789]%') OR D.CODRE SIMILAR TO '[28]%')"_s.arg(m));
        const bool limita = liquidado > propria && propria > 0;
        limitados += limita;
        EXPECT_NEAR(cds.FieldByName(u"VALOR%1"_s.arg(m)).AsFloat(), limita ? propria : liquidado, 0.005) << "mês " << m;
    }
    EXPECT_GT(limitados, 0) << "the cap never applies on the demo";
}

// The ordinance-109 balance sheet in São Paulo is the court's closing
// list: one row per account with a balance, in the order of the accounts,
// assets as they are and liabilities with the sign turned; each balance
// summed here from the court's postings.
TEST_F(DemoSaoPaulo, Portaria109ListaOBalancoDoTribunal) {
    db::Conexao& c = amb.modulo->Conexao;
    portaria109::Tabelas t;
    portaria109::GERA_XML_101(c, t, u"2012"_s, true);
    QStringList impresso;
    for (t.balanco.First(); !t.balanco.Eof(); t.balanco.Next())
        if (!t.balanco.FieldByName(u"NORDE"_s).AsString().isEmpty())
            impresso << u"%1 %2"_s.arg(t.balanco.FieldByName(u"NORDE"_s).AsString(),
                                       QString::number(t.balanco.FieldByName(u"VALOR"_s).AsFloat(), 'f', 2));
    QStringList esperado;
    for (const QVector<QVariant>& l :
         db::buscaTodas(c,
                        u"SELECT P.BALCO, (SELECT SUM(L.DEBIT) - SUM(L.CREDI) FROM CONDIA_TCE L WHERE L.BALCO "
                        "STARTING WITH P.BALCO) FROM CONPLA_TCE P WHERE P.BALCO STARTING WITH '1' OR P.BALCO "
                        "STARTING WITH '2' ORDER BY 1"_s)
             .linhas) {
        const double saldo = l[1].toDouble();
        if (std::abs(saldo) < 0.005) continue;
        const bool ativo = l[0].toString().startsWith(u'1');
        esperado << u"%1 %2"_s.arg(ativo ? u"310"_s : u"311"_s, QString::number(ativo ? saldo : -saldo, 'f', 2));
    }
    EXPECT_EQ(impresso, esperado);
    EXPECT_GT(esperado.size(), 30);
}

// Through the main window's "ANEXO 101" button: São Paulo with the court's
// ledger switches to it, finds the closing month and prints the tables, the
// balance sheet being the court's list.
TEST_F(DemoSaoPaulo, BotaoAnexo101UsaORazaoDoTribunal) {
    TFrmPrincipalKW63 j({u"/opt/gorv/lc101"_s, u"GORV"_s, u"qkirxn"_s});
    j.show();
    QFile::remove(amb.dados(portaria109::kArquivoBalanco));
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Sim);
    const int antes = amb.previas;
    j.BTN3->click();
    EXPECT_EQ(UsaAudesp, u"S"_s);
    EXPECT_EQ(amb.previas, antes + 1) << r.textos().join(u" | "_s).toStdString();
    ClientDataSet balanco;
    balanco.LoadFromFile(amb.dados(portaria109::kArquivoBalanco));
    int ativos = 0;
    for (balanco.First(); !balanco.Eof(); balanco.Next())
        ativos += balanco.FieldByName(u"NORDE"_s).AsString() == u"310"_s;
    EXPECT_EQ(ativos, db::valorUnico(amb.modulo->Conexao,
                                     u"SELECT COUNT(*) FROM CONPLA_TCE P WHERE P.BALCO STARTING WITH '1' AND "
                                     "(SELECT SUM(L.DEBIT) - SUM(L.CREDI) FROM CONDIA_TCE L WHERE L.BALCO STARTING "
                                     "WITH P.BALCO) <> 0"_s)
                          .toInt());
}

// The court's expense accounts: every category of the prior-year
// commitments is valid on them, as annex IX's classification check in São
// Paulo requires, and an element with sub-elements asks for one.
TEST_F(DemoSaoPaulo, RestosClassificadosNoPlanoDoTribunal) {
    QHash<QString, QString> contas;
    for (const QVector<QVariant>& l :
         db::buscaTodas(amb.modulo->Conexao, u"SELECT BALCO, TIPO FROM CONPLA_TCE WHERE BALCO LIKE '3%'"_s).linhas)
        contas.insert(l[0].toString(), l[1].toString());
    ASSERT_FALSE(contas.isEmpty());
    int restos = 0;
    for (const QVector<QVariant>& l :
         db::buscaTodas(amb.modulo->Conexao,
                        u"SELECT DISTINCT P.CATEC_ANT FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                        "WHERE D.BALCO LIKE '3211%' AND P.CATEC_ANT <> ''"_s)
             .linhas) {
        ++restos;
        EXPECT_EQ(TfrmrestosManu::RegraAudesp(l[0].toString(), contas), TfrmrestosManu::ErroAudesp::Nenhum)
            << l[0].toString().toStdString();
    }
    EXPECT_GT(restos, 0);
    // An element the classifications split into sub-elements.
    const QString elemento = db::valorUnico(amb.modulo->Conexao,
                                            u"SELECT FIRST 1 SUBSTRING(CATEC FROM 1 FOR 10) || '00' FROM TABCATEC "
                                            "WHERE DESDOBRO <> '00'"_s)
                                 .toString();
    ASSERT_FALSE(elemento.isEmpty());
    EXPECT_EQ(TfrmrestosManu::RegraAudesp(elemento, contas), TfrmrestosManu::ErroAudesp::InformeSubelemento);
}

// Annex IX's error listing in São Paulo ("Imprimir Erros") prints the
// prior-year commitments the court would refuse: one detail line for each
// source group outside 1 to 7 and 91 to 97 and each application group
// outside the court's list, none for the categories, which the court's chart
// holds; the counts and amounts recounted here from DESPES.
TEST_F(DemoSaoPaulo, ListagemDeRestosDoTribunalTemValores) {
    TfrmrestosManu w;
    w.show();
    ASSERT_TRUE(w.btnimprime->isVisibleTo(&w));
    ui::ScriptedResponder r;
    const int antes = amb.previas;
    w.btnimprimeClick();
    EXPECT_EQ(amb.previas, antes + 1) << r.textos().join(u" | "_s).toStdString();
    QFile f(TfrmrestosManu::ArquivoErros());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArrayList linhas = f.readAll().split('\n');
    auto conta = [&](const QByteArray& inicio) {
        int n = 0;
        for (const QByteArray& l : linhas) n += l.startsWith(inicio);
        return n;
    };
    const QString restos =
        u"FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.BALCO LIKE '3211%' AND "
        "P.VADEM > 0 AND "_s;
    const int fontes = numero(amb.modulo->Conexao,
                              u"SELECT COUNT(*) "_s + restos +
                                  u"NOT (CAST(COALESCE(NULLIF(TRIM(P.FRG), ''), '0') AS INTEGER) BETWEEN 1 AND 7 OR "
                                  "CAST(COALESCE(NULLIF(TRIM(P.FRG), ''), '0') AS INTEGER) BETWEEN 91 AND 97)"_s);
    const int aplicacoes =
        numero(amb.modulo->Conexao,
               u"SELECT COUNT(*) "_s + restos +
                   u"CAST(COALESCE(NULLIF(TRIM(P.VINGRUPO), ''), '0') AS INTEGER) NOT IN (1, 100, 110, 111, 120, "
                   "121, 130, 131, 200, 210, 211, 220, 221, 230, 231, 240, 241, 250, 251, 252, 253, 300, 310, 311, "
                   "320, 330, 340, 400, 410, 411, 420, 430, 440, 450, 460, 470, 500, 510, 511, 600, 610, 611, 612, "
                   "620)"_s);
    EXPECT_GT(fontes, 0);
    EXPECT_GT(aplicacoes, 0);
    EXPECT_EQ(conta("<<  F.R. INV"), fontes);
    EXPECT_EQ(conta("<<  C.A. INV"), aplicacoes);
    EXPECT_EQ(conta("<<  CATEGORIA INV"), 0);
}

// Outside São Paulo the court's ledger stays empty: the plain demo reads
// the suite's ledger.
TEST(DemoGoias, SemRazaoDoTribunal) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    for (const char* t : {"CONDIA_TCE", "CONPLA_TCE", "CONPLA_TCE_MES"})
        EXPECT_EQ(amb.valor(u"SELECT COUNT(*) FROM %1"_s.arg(QString::fromLatin1(t))).toInt(), 0) << t;
    EXPECT_EQ(amb.valor(u"SELECT COUNT(*) FROM DESCON WHERE BALCO_TCE IS NOT NULL"_s).toInt(), 0);
}
