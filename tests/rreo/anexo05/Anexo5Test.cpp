// The pension-fund table on a copy of the demo installation. Every data line
// is recomputed here with one statement per line and column, written the
// way the ledgers are read one line at a time, and every formula line is
// checked against the lines it adds, in every column.
#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "core/digitacao/ArquivosDigitacaoRREO.h"
#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo05/LinhasAnexo5.h"
#include "rreo/anexo05/uRREO_ANX5.h"
#include "suite/BancoTeste.h"
#include "tests/apoio/BancoModelo.h"
#include "tests/apoio/FiltroSql.h"
#include "tests/apoio/MedidorProgresso.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/DemoCompartilhada.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kColunas{
    u"PREV_INICIAL"_s,      u"PREV_ATUAL"_s,           u"PERIODO"_s, u"ACUMULADO"_s, u"ACUMULADO_ANT"_s,
    u"RP_NAO_PROCESSADO"_s, u"RP_NAO_PROCESSADO_ANT"_s};

using Linha = std::map<QString, double>;
using Quadro = std::map<int, Linha>;

QDate inicio(int b) { return QDate(2012, 2 * b - 1, 1); }
QDate fim(int b) { return QDate(2012, 2 * b, UltimoDiaMes(2 * b, 2012)); }
QDate fimAnterior(int b) { return QDate(2011, 2 * b, UltimoDiaMes(2 * b, 2011)); }

// The demo installation with its two databases open.
struct Demo {
    teste::CopiaDemo copia;
    ui::ScriptedResponder respostas;
    std::unique_ptr<Tdm> modulo;
    ClientDataSet cds{u"cdsREC_DESP"_s};
    anexo::MedidorProgresso barra;

    // `script` runs on the copy's current year, `scriptAnterior` on the
    // previous year's, before the connections open.
    explicit Demo(const QString& script = QString(), const QString& scriptAnterior = QString()) {
        if (!script.isEmpty()) {
            const QString erro = suite::executaScript(copia.banco, script + u"\nCOMMIT;\n"_s);
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        }
        if (!scriptAnterior.isEmpty()) {
            const QString erro =
                suite::executaScript(copia.dados + u"ARQ2011/GORV2011.FDB"_s, scriptAnterior + u"\nCOMMIT;\n"_s);
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        }
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        modulo->ConexaoAnt.abre();
    }
    ~Demo() { UsaAudesp.clear(); }

    Quadro gera(int b, bool anterior = true) {
        TRREO_ANX5::GeraQuadro(
            cds, {inicio(b), fim(b), anterior, copia.dados + u"ARQ2012/"_s, &modulo->Conexao, &modulo->ConexaoAnt},
            barra.progresso());
        Quadro q;
        for (cds.First(); !cds.Eof(); cds.Next())
            for (const QString& c : kColunas)
                q[cds.FieldByName(u"SEQ"_s).AsInteger()][c] = cds.FieldByName(c).AsFloat();
        return q;
    }
    double soma(bool anterior, const QString& sql, const QVariantList& p = {}) {
        return db::valorUnico(anterior ? modulo->ConexaoAnt : modulo->Conexao, sql, p).toDouble();
    }
};

// ---------------------------------------------------------------------------
// One statement per line and column
// ---------------------------------------------------------------------------

const QString kEntidade = u" AND (TABEMPRESA.TIPO = 8) "_s;

QString receitaPrevisao(const QString& t, const QString& f) {
    return u"SELECT COALESCE(SUM(TOTOR),0) FROM RECORC INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = RECORC.EMPRESA "
           u"WHERE "_s +
           QString(t).replace(u"RECDIS"_s, u"RECORC"_s) + u" "_s + QString(f).replace(u"RECDIS"_s, u"RECORC"_s) +
           kEntidade;
}
QString receitaAlteracao(const QString& t, const QString& f) {
    return u"SELECT COALESCE(SUM(RECALP.VALOR),0) FROM RECALP INNER JOIN RECDIS ON RECDIS.FICHA = RECALP.FICHA "
           u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = RECDIS.EMPRESA WHERE "_s +
           t + u" "_s + f + u" AND (RECALP.DTLAN <= ?) "_s + kEntidade;
}
QString receitaRealizada(const QString& t, const QString& f, bool periodo) {
    return u"SELECT COALESCE(SUM(RECEIT.VAREC),0) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
           u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = RECDIS.EMPRESA WHERE "_s +
           t + u" "_s + f + (periodo ? u" AND (RECEIT.DTLAN BETWEEN ? AND ?) "_s : u" AND (RECEIT.DTLAN <= ?) "_s) +
           kEntidade;
}

const QString kNaoIntra = u"(NOT RECDIS.CODRE LIKE '7%' AND NOT RECDIS.CODRE LIKE '8%')"_s;
const QString kIntra = u"(RECDIS.CODRE LIKE '7%' OR RECDIS.CODRE LIKE '8%')"_s;

// A revenue line of blocks 1 and 7: the kind condition, the line's filter.
Linha receita(Demo& d, int b, const QString& t, const QString& f) {
    Linha l;
    l[u"PREV_INICIAL"_s] = d.soma(false, receitaPrevisao(t, f));
    l[u"PREV_ATUAL"_s] = l[u"PREV_INICIAL"_s] + d.soma(false, receitaAlteracao(t, f), {fim(b)});
    l[u"PERIODO"_s] = d.soma(false, receitaRealizada(t, f, true), {inicio(b), fim(b)});
    l[u"ACUMULADO"_s] = d.soma(false, receitaRealizada(t, f, false), {fim(b)});
    l[u"ACUMULADO_ANT"_s] = d.soma(true, receitaRealizada(t, f, false), {fimAnterior(b)});
    l[u"RP_NAO_PROCESSADO"_s] = 0;
    l[u"RP_NAO_PROCESSADO_ANT"_s] = 0;
    return l;
}

// An expense line of blocks 2 and 8: the modality condition and the filter
// on the commitment's category (the budget's for appropriation).
Linha despesa(Demo& d, int b, bool intra, const QString& f, bool empenhado) {
    const QString t = intra ? u" DESDIS.MODALIDADE='91' "_s : u" DESDIS.MODALIDADE<>'91' "_s;
    const QString f2 = QString(f).replace(u"DESPES.CATEC"_s, u"DESDIS.CATEC"_s);
    const QString execucao =
        empenhado
            ? u"SELECT COALESCE(SUM(DESPES.VADEM),0) FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
              u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE "_s +
                  t + u" AND (DESPES.DATAE %1) "_s + f + kEntidade
            : u"SELECT COALESCE(SUM(VIEWLIQ.VADEM),0) FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP=VIEWLIQ.PKEMP "
              u"INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = "
              u"DESDIS.EMPRESA WHERE "_s +
                  t + u" AND (VIEWLIQ.DATAE %1) "_s + f + kEntidade;
    const QString apagar =
        u"SELECT COALESCE(SUM(NPROCESSADO),0) FROM CALCULA_APAGAR('31.12.'||(SELECT MEXER FROM CADCLI)) A "
        u"INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
        u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE "_s +
        t + u" AND DESPES.DATAE <= ? "_s + f + kEntidade;
    Linha l;
    l[u"PREV_INICIAL"_s] = d.soma(false,
                                  u"SELECT COALESCE(SUM(DOTAC),0) FROM DESDIS INNER JOIN TABEMPRESA ON "
                                  u"TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE "_s +
                                      t + u" "_s + f2 + kEntidade);
    l[u"PREV_ATUAL"_s] =
        l[u"PREV_INICIAL"_s] + d.soma(false,
                                      u"SELECT COALESCE(SUM(VALOR),0) FROM DESALD INNER JOIN DESDIS ON "
                                      u"DESDIS.FICHA=DESALD.FICHA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = "
                                      u"DESDIS.EMPRESA WHERE "_s +
                                          t + u" "_s + f2 + u" AND (DESALD.DTLAN <= ?) "_s + kEntidade,
                                      {fim(b)});
    l[u"PERIODO"_s] = d.soma(false, execucao.arg(u"BETWEEN ? AND ?"_s), {inicio(b), fim(b)});
    l[u"ACUMULADO"_s] = d.soma(false, execucao.arg(u"<= ?"_s), {fim(b)});
    l[u"ACUMULADO_ANT"_s] = d.soma(true, execucao.arg(u"<= ?"_s), {fimAnterior(b)});
    l[u"RP_NAO_PROCESSADO"_s] = b == 6 ? d.soma(false, apagar, {fim(b)}) : 0;
    l[u"RP_NAO_PROCESSADO_ANT"_s] = b == 6 ? d.soma(true, apagar, {fimAnterior(b)}) : 0;
    return l;
}

// A cash line: the balance before the bimester (the opening balance in the
// first), at its end, and last year's on the same day.
Linha caixa(Demo& d, int b, const QString& contas) {
    const QString mov =
        u"SELECT COALESCE((SUM(ORDCAI.CREDI)-SUM(ORDCAI.DEBIT)), 0) FROM ORDCAI INNER JOIN DESCON ON "
        u"DESCON.CONTA=ORDCAI.CONTA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA "
        u"WHERE "_s +
        contas + u" AND ORDCAI.DTLAN %1 ? "_s + kEntidade;
    Linha l;
    for (const QString& c : kColunas) l[c] = 0;
    l[u"PREV_ATUAL"_s] = b == 1 ? d.soma(false,
                                         u"SELECT COALESCE(SUM(SALDOINICIAL), 0) FROM DESCON INNER JOIN TABEMPRESA ON "
                                         u"TABEMPRESA.EMPRESA = DESCON.EMPRESA WHERE "_s +
                                             contas + kEntidade)
                                : d.soma(false, mov.arg(u"<"_s), {inicio(b)});
    l[u"ACUMULADO"_s] = d.soma(false, mov.arg(u"<="_s), {fim(b)});
    l[u"ACUMULADO_ANT"_s] = d.soma(true, mov.arg(u"<="_s), {fim(b)});
    return l;
}

void confereLinha(const Quadro& q, int seq, const Linha& esperado) {
    SCOPED_TRACE(seq);
    ASSERT_TRUE(q.count(seq));
    for (const auto& [coluna, valor] : esperado)
        EXPECT_NEAR(q.at(seq).at(coluna), valor, 0.005) << coluna.toStdString();
}

double soma(const Quadro& q, std::initializer_list<int> mais, std::initializer_list<int> menos, const QString& c) {
    double r = 0;
    for (int s : mais) r += q.at(s).at(c);
    for (int s : menos) r -= q.at(s).at(c);
    return r;
}

void confereFormulas(const Quadro& q, int b) {
    for (const QString& c : kColunas) {
        SCOPED_TRACE(c.toStdString());
        EXPECT_NEAR(q.at(27).at(c), soma(q, {1, 26}, {}, c), 0.005);
        EXPECT_NEAR(q.at(2).at(c), soma(q, {5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 19, 20}, {}, c), 0.005);
        EXPECT_NEAR(q.at(1).at(c), soma(q, {2, 22, 23, 24}, {25}, c), 0.005);
        EXPECT_NEAR(q.at(3).at(c), soma(q, {4, 8}, {}, c), 0.005);
        EXPECT_NEAR(q.at(47).at(c), soma(q, {30, 46}, {}, c), 0.005);
        EXPECT_NEAR(q.at(30).at(c), soma(q, {31, 34}, {}, c), 0.005);
        EXPECT_NEAR(q.at(50).at(c), soma(q, {27}, {47}, c), 0.005);
        EXPECT_NEAR(q.at(110).at(c), soma(q, {111, 112}, {}, c), 0.005);
        EXPECT_NEAR(q.at(113).at(c), q.at(110).at(c), 0.005);
        EXPECT_NEAR(q.at(101).at(c), soma(q, {80, 96}, {100}, c), 0.005);
        for (int s = 60; s <= 68; ++s) EXPECT_EQ(q.at(s).at(c), 0) << s;
        if (b < 6 && c.startsWith(u"RP_"_s))
            for (const auto& [seq, linha] : q) EXPECT_EQ(linha.at(c), 0) << seq;
    }
}

}  // namespace

// Fund-entity mode, bimesters 1, 3 and 6, the previous year from its
// database (2011 is not a leap year: E' of bimester 1 is 28 February).
TEST(Anexo5, EveryLineEqualsItsOwnStatementsAndTotalsAddUp) {
    Demo d;
    const QString codre = u"RECDIS.CODRE"_s, catec = u"DESPES.CATEC"_s;
    for (int b : {1, 3, 6}) {
        SCOPED_TRACE(b);
        const Quadro q = d.gera(b);
        ASSERT_EQ(q.size(), 86u);
        EXPECT_EQ(d.barra.valor(), anexo5::NumeroLinhas());
        const bool empenhado = b == 6 && d.soma(false, u"SELECT COUNT(*) FROM PARAMORC WHERE EMPENHADOSTN = 'S'"_s) > 0;

        confereLinha(q, 5, receita(d, b, kNaoIntra, MontaFiltroLike(u"1210.29.07%;1210.29.15%"_s, codre)));
        confereLinha(q, 12, receita(d, b, kNaoIntra, MontaFiltroLike(u"1210.99%;1210.29.99%"_s, codre)));
        confereLinha(q, 17, receita(d, b, kNaoIntra, MontaFiltroLike(u"1600.02%;1600.13%;1600.99%"_s, codre)));
        confereLinha(q, 19, receita(d, b, kNaoIntra, MontaFiltroLike(u"1922.10%"_s, codre)));
        confereLinha(q, 20,
                     receita(d, b, kNaoIntra,
                             MontaFiltroLike(u"1914%;1912%;1915%;1918%;1919%;1921%;1922.99%;1932%;1990%"_s, codre)));
        confereLinha(q, 22, receita(d, b, kNaoIntra, MontaFiltroLike(u"2219%;2229%"_s, codre)));
        confereLinha(q, 23, receita(d, b, kNaoIntra, MontaFiltroLike(u"2300%"_s, codre)));
        // The demo fund deducts from no patrimonial sheet: lines 14 and 16
        // are their own sheets' receipts.
        confereLinha(q, 14, receita(d, b, kNaoIntra, MontaFiltroLike(u"1311%;1319%"_s, codre)));
        confereLinha(q, 16, receita(d, b, kNaoIntra, MontaFiltroLike(u"1390%"_s, codre)));
        // Its deductions are refunds, stored negative, and line 25 shows them
        // as a positive amount.
        Linha deducoes = receita(d, b, kNaoIntra, MontaFiltroLike(u"95%;97%"_s, codre));
        for (auto& [coluna, valor] : deducoes) valor = -valor;
        confereLinha(q, 25, deducoes);
        confereLinha(q, 24,
                     receita(d, b, kNaoIntra,
                             MontaFiltroLike(u"2%"_s, codre) +
                                 u" AND ((NOT RECDIS.CODRE LIKE '2300%') AND (NOT RECDIS.CODRE LIKE '2219%') "
                                 u"AND (NOT RECDIS.CODRE LIKE '2229%')) "_s));
        confereLinha(q, 26, receita(d, b, kIntra, MontaFiltroLike(u"7%;8%"_s, codre)));
        // Block 7: the intra-budget revenue, by code.
        const QString cod = u"CODRE"_s;
        confereLinha(q, 84, receita(d, b, kIntra, MontaFiltroLike(u"7210.29.01%"_s, cod)));
        confereLinha(q, 92, receita(d, b, kIntra, MontaFiltroLike(u"7210.29.15%"_s, cod)));
        confereLinha(q, 93, receita(d, b, kIntra, MontaFiltroLike(u"731%;732%"_s, cod)));
        confereLinha(q, 95,
                     receita(d, b, kIntra,
                             MontaFiltroLike(u"7%"_s, cod) +
                                 MontaFiltroLike(u"7210.29.01%;7210.29.03%;7210.29.05%;7210.29.02%;7210.29.04%;"
                                                 u"7210.29.06%;7210.29.13%;7210.29.15%;731%;732%;7600%"_s,
                                                 u" NOT CODRE"_s)));
        confereLinha(
            q, 99,
            receita(d, b, kIntra, MontaFiltroLike(u"8%"_s, cod) + MontaFiltroLike(u"82%;8300%"_s, u" NOT CODRE"_s)));

        // Block 5: the fund's budget reserve, its forecast and changes.
        {
            const QString f = MontaFiltroLike(u"7799.99.99%;9999.99.99%"_s, cod);
            Linha reserva;
            for (const QString& c : kColunas) reserva[c] = 0;
            reserva[u"PREV_INICIAL"_s] = d.soma(false, receitaPrevisao(u"1 = 1"_s, f));
            reserva[u"ACUMULADO"_s] =
                reserva[u"PREV_INICIAL"_s] + d.soma(false, receitaAlteracao(u"1 = 1"_s, f), {fim(b)});
            confereLinha(q, 70, reserva);
            EXPECT_GT(reserva[u"PREV_INICIAL"_s], 0);
        }

        // Blocks 2 and 8: the expense.
        confereLinha(q, 32,
                     despesa(d, b, false,
                             u" AND ( (DESPES.CATEC NOT LIKE '3._.90.01%') AND (DESPES.CATEC NOT LIKE "
                             u"'3._.90.03%') AND (DESPES.CATEC NOT LIKE '3._.90.05%') AND (DESPES.CATEC NOT "
                             u"LIKE '3._.90.08%') AND (DESPES.CATEC NOT LIKE '3._.90.09%') ) "_s +
                                 MontaFiltroLike(u"3%"_s, catec),
                             empenhado));
        confereLinha(q, 33, despesa(d, b, false, MontaFiltroLike(u"4.4%;4.5%;4.6%"_s, catec), empenhado));
        confereLinha(q, 36, despesa(d, b, false, MontaFiltroLike(u"3._.90.01%"_s, catec), empenhado));
        confereLinha(q, 38,
                     despesa(d, b, false, MontaFiltroLike(u"3._.90.05%;3._.90.08%;3._.90.09%"_s, catec), empenhado));
        confereLinha(q, 44, despesa(d, b, false, MontaFiltroLike(u"3.3.20.01.01%;3.3.20.25.01%"_s, catec), empenhado));
        confereLinha(q, 45, despesa(d, b, false, MontaFiltroLike(u"3.3.20.03.01%"_s, catec), empenhado));
        confereLinha(q, 46, despesa(d, b, true, MontaFiltroLike(u"%"_s, catec), empenhado));
        confereLinha(q, 111, despesa(d, b, true, MontaFiltroLike(u"3%"_s, catec), empenhado));
        confereLinha(q, 112, despesa(d, b, true, MontaFiltroLike(u"4.4%;4.5%;4.6%"_s, catec), empenhado));

        // Block 6: the cash book.
        confereLinha(q, 75, caixa(d, b, u"DESCON.BALCO LIKE '3111%' "_s));
        confereLinha(q, 76,
                     caixa(d, b,
                           u"(DESCON.BALCO LIKE '3112%' OR DESCON.BALCO LIKE '3113%' OR DESCON.BALCO LIKE "
                           u"'3121%') "_s));
        confereLinha(q, 77, caixa(d, b, u"(DESCON.BALCO LIKE '3114%') "_s));
        confereLinha(q, 78, caixa(d, b, u"(DESCON.BALCO LIKE '3115%') "_s));

        confereFormulas(q, b);
    }
}

// Every line that the demo fund has records for is filled, and the others
// stay 0: the lines without a source of data (block 4, the military expense,
// line 100, line 112's filter), the military staff a municipality does not
// have, and the codes the demo fund lacks (services, other capital revenue,
// the employer's contributions for the retired and the pensioners).
TEST(Anexo5, DemoFillsTheLinesItHasRecordsFor) {
    Demo d;
    const Quadro q = d.gera(6);
    const std::set<int> zeradas{8,  9,  10, 11, 17, 24, 39, 40, 41, 42, 60, 61,  62, 63,
                                64, 65, 66, 67, 68, 85, 86, 87, 88, 89, 90, 100, 112};
    for (const auto& [seq, linha] : q) {
        bool algum = false;
        for (const auto& [coluna, valor] : linha) algum = algum || valor != 0;
        EXPECT_EQ(algum, !zeradas.count(seq)) << "line " << seq;
    }
}

// Without last year's database the typed file stands in for last year's
// cumulative column, bimester by bimester; the payables column takes 0 and a
// line the file lacks takes 0. Without either source the column is 0.
TEST(Anexo5, TypedFileStandsInForLastYear) {
    Demo d;
    const QString pasta = d.copia.dados + u"ARQ2012/"_s;
    // The demo's own typed file goes: first neither source.
    QFile::remove(pasta + u"ANX5_PREV_KW63.XML"_s);
    {
        const Quadro q = d.gera(6, false);
        for (const auto& [seq, linha] : q) {
            EXPECT_EQ(linha.at(u"ACUMULADO_ANT"_s), 0) << seq;
            EXPECT_EQ(linha.at(u"RP_NAO_PROCESSADO_ANT"_s), 0) << seq;
        }
    }
    ClientDataSet digitado(u"cdsXMLAnt"_s);
    Cria_Tabela_Anx5_PREV_KW63(digitado, pasta);
    digitado.LoadFromFile(pasta + u"ANX5_PREV_KW63.XML"_s);
    for (digitado.First(); !digitado.Eof(); digitado.Next()) {
        const int seq = digitado.FieldByName(u"SEQ"_s).AsInteger();
        digitado.Edit();
        digitado.FieldByName(u"VALOR03"_s).SetAsFloat(seq * 10.25);
        digitado.FieldByName(u"VALOR06"_s).SetAsFloat(seq * 100.0);
        digitado.Post();
    }
    ASSERT_TRUE(digitado.Locate(u"SEQ"_s, 75));
    digitado.Delete();
    digitado.SaveToFile(pasta + u"ANX5_PREV_KW63.XML"_s);
    digitado.Close();

    for (int b : {3, 6}) {
        SCOPED_TRACE(b);
        const Quadro q = d.gera(b, false);
        const double fator = b == 3 ? 10.25 : 100.0;
        for (int seq : {5, 12, 26, 36, 46, 76, 84, 111})
            EXPECT_NEAR(q.at(seq).at(u"ACUMULADO_ANT"_s), seq * fator, 0.005) << seq;
        EXPECT_EQ(q.at(75).at(u"ACUMULADO_ANT"_s), 0);
        for (const auto& [seq, linha] : q) EXPECT_EQ(linha.at(u"RP_NAO_PROCESSADO_ANT"_s), 0) << seq;
        // Formula lines take the typed amounts of their terms, not their own.
        EXPECT_NEAR(q.at(4).at(u"ACUMULADO_ANT"_s), (5 + 6 + 7) * fator, 0.005);
        confereFormulas(q, b);
    }
}

// The fund kept inside the executive: no entity of type 8, its records and
// accounts marked 'PR'. The same records give the same revenue and expense;
// the cash and bank accounts go to lines 75 and 76, lines 77 and 78 and last
// year's cash are 0.
TEST(Anexo5, FundAccountsMarkedInsideTheEntities) {
    Quadro entidade;
    {
        Demo d;
        entidade = d.gera(3);
    }
    // The executive's pension expense paid from asset sales (a 'PR' record
    // of the city hall, for annex XIV) is not the fund's: in this mode it
    // would join the fund's records, so it leaves the comparison, in both
    // years.
    const QString semPensaoDoExecutivo =
        u"UPDATE DESPES SET TIPO = 'OU' WHERE FICHA IN (SELECT FICHA FROM DESDIS WHERE TIPO = 'PR' AND "
        u"EMPRESA = 1 AND VINGRUPO = '007');\n"
        u"UPDATE DESDIS SET TIPO = 'OU' WHERE TIPO = 'PR' AND EMPRESA = 1 AND VINGRUPO = '007';"_s;
    Demo d(
        u"UPDATE TABEMPRESA SET TIPO = 1 WHERE TIPO = 8;\n"
        u"UPDATE RECDIS SET TIPO = 'PR' WHERE EMPRESA = 3;\n"
        u"UPDATE RECORC SET TIPO = 'PR' WHERE EMPRESA = 3;\n"_s +
            semPensaoDoExecutivo,
        semPensaoDoExecutivo);
    // Last year's database keeps its fund entity, whose records are not
    // marked: last year's revenue is 0 in this mode.
    const Quadro q = d.gera(3);
    for (int seq : {1, 2, 5, 14, 26, 27, 30, 36, 46, 47, 70, 80, 84, 101, 111, 113})
        for (const QString& c : kColunas) {
            if (c == u"ACUMULADO_ANT"_s && seq < 30) continue;
            if (c == u"ACUMULADO_ANT"_s && seq >= 80 && seq <= 101) continue;
            EXPECT_NEAR(q.at(seq).at(c), entidade.at(seq).at(c), 0.005) << seq << " " << c.toStdString();
        }
    EXPECT_NEAR(q.at(75).at(u"ACUMULADO"_s), entidade.at(75).at(u"ACUMULADO"_s), 0.005);
    EXPECT_NEAR(q.at(76).at(u"ACUMULADO"_s), entidade.at(76).at(u"ACUMULADO"_s) + entidade.at(77).at(u"ACUMULADO"_s),
                0.005);
    EXPECT_NEAR(q.at(76).at(u"PREV_ATUAL"_s), entidade.at(76).at(u"PREV_ATUAL"_s) + entidade.at(77).at(u"PREV_ATUAL"_s),
                0.005);
    for (int seq : {75, 76, 77, 78}) EXPECT_EQ(q.at(seq).at(u"ACUMULADO_ANT"_s), 0) << seq;
    for (int seq : {77, 78})
        for (const QString& c : kColunas) EXPECT_EQ(q.at(seq).at(c), 0) << seq;
    confereFormulas(q, 3);
}

// At the year's end with the commitment option, the expense lines show
// commitments in the bimester and cumulative columns.
TEST(Anexo5, SixthBimesterCountsCommitmentsWithTheOption) {
    Demo d(u"UPDATE PARAMORC SET EMPENHADOSTN = 'S';"_s);
    const Quadro q = d.gera(6);
    const QString catec = u"DESPES.CATEC"_s;
    confereLinha(q, 36, despesa(d, 6, false, MontaFiltroLike(u"3._.90.01%"_s, catec), true));
    confereLinha(q, 46, despesa(d, 6, true, MontaFiltroLike(u"%"_s, catec), true));
    confereFormulas(q, 6);
}

// A ledger that cannot be read stops the build at the first line that needs
// it, with the line's number in the message.
TEST(Anexo5, UnreadableLedgerStopsAtItsLine) {
    Demo d(u"DROP PROCEDURE RECEITA_NIVEL;\nDROP PROCEDURE DEDUCOES_FUNDEB;\nDROP TABLE RECALP;"_s);
    try {
        d.gera(2);
        FAIL() << "no error";
    } catch (const ErroLinhaAnexo5& e) {
        EXPECT_TRUE(e.mensagem().startsWith(u"O seguinte erro ocorreu! (ID: 5)\rErro: "_s))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(d.cds.RecordCount(), 4);
}

// A deduction counts once and always reduces the revenue: a receipt on a
// deduction sheet against the real-estate sheet nets line 14 and stays out of
// line 25; another, against no patrimonial sheet, shows in line 25 as a
// positive amount whatever its sign in storage; line 1 loses both.
TEST(Anexo5, DeductionsCountOnceAndReduceTheRevenue) {
    Quadro antes;
    {
        Demo d;
        antes = d.gera(2);
    }
    Demo d(
        u"INSERT INTO RECDIS (FICHA, CODRE, TIPO, EMPRESA, EXTRA, TOTOR) "
        u"VALUES (900001, '9513.11.00.00', '', 3, 'N', 0);\n"
        u"INSERT INTO RECDIS (FICHA, CODRE, TIPO, EMPRESA, EXTRA, TOTOR) "
        u"VALUES (900002, '1311.00.00.00', '', 3, 'N', 0);\n"
        u"INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN, CONTA) VALUES (900001, 900002, -150, "
        u"'2012-03-15', 31);\n"
        u"INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN, CONTA) VALUES (900001, NULL, -40, '2012-03-16', 31);"_s);
    const Quadro q = d.gera(2);
    for (const QString& c : {u"PERIODO"_s, u"ACUMULADO"_s}) {
        SCOPED_TRACE(c.toStdString());
        EXPECT_NEAR(q.at(14).at(c), antes.at(14).at(c) - 150, 0.005);
        EXPECT_NEAR(q.at(25).at(c), antes.at(25).at(c) + 40, 0.005);
        EXPECT_NEAR(q.at(1).at(c), antes.at(1).at(c) - 190, 0.005);
        EXPECT_NEAR(q.at(27).at(c), antes.at(27).at(c) - 190, 0.005);
    }
    EXPECT_GE(q.at(25).at(u"ACUMULADO"_s), 0);
}
