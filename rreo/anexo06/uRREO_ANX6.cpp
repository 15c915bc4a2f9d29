#include "rreo/anexo06/uRREO_ANX6.h"

#include <QFile>
#include <QRegularExpression>
#include <array>

#include "core/rotinas/Caminhos.h"
#include "core/rotinas/Rotinas.h"
#include "core/rotinas/FormulaLinhas.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Consulta.h"
#include "platform/text/Arquivos.h"

using namespace Qt::StringLiterals;

namespace uRREO_ANX6 {
Entrada Ultima;

QString MontaVinculoPrevidencia(const QString& vinGrupo, const QString& vinCodigo) {
    QString v = vinGrupo.trimmed() + vinCodigo.trimmed();
    if (!v.isEmpty() && v.size() < 6) v += QLatin1Char('%');
    return v;
}

bool VinculoValido(const QString& vinculo) {
    static const QRegularExpression forma(u"^(\\d{6}|\\d{1,5}%)$"_s);
    return vinculo.isEmpty() || forma.match(vinculo).hasMatch();
}
}  // namespace uRREO_ANX6

using uRREO_ANX6::Entrada;

namespace {

const QString kArquivo = u"RREO_ANX6.XML"_s;

// What fills a row.
enum class Calculo {
    Titulo,        // zero amounts (titles and formula targets)
    Razao,         // ledger sums of the row's accounts
    RazaoAtivo,    // ledger sums of asset accounts: debits less credits on the audit court's ledger
    Caixa,         // the cash book of the bank accounts
    Privatizacao,  // receipts of the privatization revenue
    Reconhecidos,  // recognized liabilities
    Nominal,       // the change of the net fiscal debt (SEQ 9)
    Formula,       // not a row: a formula into the row `seq` of `grupo`
};

struct Passo {
    Calculo calculo;
    int seq;
    int linhama;
    int linharn;
    const char* sigap;  // the row's TCE-RO SIGAP account
    const char* exportar;
    const char* nome;
    int grupo;
    const char* tipo;      // "", "RS", "PR"
    const char* filtro;    // account condition; for Formula the formula
    const char* filtroB6;  // the condition in bimester 6 (null = the same)
    bool soSigap = false;  // only in SIGAP mode
};

// ---- the suite's ledger -----------------------------------------------------

const char* const kDividaConsolidada =
    "AND (CONDIA.BALCO LIKE '341%' OR CONDIA.BALCO LIKE '342%') AND (NOT (CONDIA.BALCO LIKE '3424%' AND "
    "CONDIA.DISCRI LIKE '%<2000%')) ";
const char* const kCaixa = " AND (DESCON.balco LIKE '311%' OR DESCON.balco LIKE '312%') ";
const char* const kHaveres =
    "AND (CONDIA.BALCO LIKE '313%' OR CONDIA.BALCO LIKE '3322%' OR CONDIA.BALCO LIKE '3323%') ";
const char* const kHaveresPR =
    " AND (CONDIA.BALCO LIKE '313%' OR CONDIA.BALCO LIKE '3322%' OR CONDIA.BALCO LIKE '3323%') ";
const char* const kRestos = " AND (CONDIA.BALCO LIKE '3211%')";
// In bimester 6 the payables processed in the year (321101), every posting
// to 31 December, the year-end inscription included: RGF annex II reads them
// so at the year's end, and its previous-year column (the opening balances)
// already holds the previous year's inscription. Without this year's, the
// two columns would be measured differently and the deductions would not
// agree with RGF's.
const char* const kRestosB6 = " AND (CONDIA.BALCO LIKE '321101%')";

const Passo kRazao[] = {
    {Calculo::Razao, 1, 12, 1, "106010100000000", "DIVICONSOL", "DÍVIDA CONSOLIDADA (I)", 1, "", kDividaConsolidada,
     nullptr},
    {Calculo::Titulo, 2, 13, 2, "106010200000000", "", "DEDUÇÕES (II)", 1, "", "", nullptr},
    {Calculo::Caixa, 3, 14, 3, "106010201000000", "ATIVOFINANC", "   Disponibilidade de Caixa Bruta", 1, "", kCaixa,
     nullptr},
    {Calculo::Titulo, 9000, 9000, 16, "106010202000000", "INVESTIMPS", "   Investimentos", 1, "", "", nullptr, true},
    {Calculo::Razao, 4, 15, 4, "106010203000000", "HAVERESFIN", "   Demais Haveres Financeiros", 1, "", kHaveres,
     nullptr},
    {Calculo::Razao, 5, 16, 5, "106010204000000", "RESTOS_ANO",
     "   (-) Restos a Pagar Processados (Exceto Precatórios)", 1, "", kRestos, kRestosB6},
    {Calculo::Formula, 2, 0, 0, "", "", "", 1, "", "3+4+5-", nullptr},
    {Calculo::Titulo, 9001, 9001, 6, "106010300000000", "", "Obrigações não Integrantes da DC", 1, "", "", nullptr,
     true},
    {Calculo::Titulo, 6, 17, 6, "106010400000000", "", "DÍVIDA CONSOLIDADA LÍQUIDA (III)=(I-II)", 1, "", "", nullptr},
    {Calculo::Formula, 6, 0, 0, "", "", "", 1, "", "1+2-", nullptr},
    {Calculo::Privatizacao, 7, 18, 7, "106010500000000", "RECPRIVATI", "RECEITA DE PRIVATIZAÇÕES (IV)", 1, "", "",
     nullptr},
    {Calculo::Reconhecidos, 8, 19, 8, "106010600000000", "PASSIRECON", "PASSIVOS RECONHECIDOS (V)", 1, "",
     " AND (CONDIA.BALCO LIKE '342%') ", nullptr},
    {Calculo::Titulo, 9, 20, 9, "106010700000000", "", "DÍVIDA FISCAL LÍQUIDA (III+IV-V)", 1, "", "", nullptr},
    {Calculo::Formula, 9, 0, 0, "", "", "", 1, "", "6+7+8-", nullptr},
    {Calculo::Nominal, 10, 21, 10, "106020100000000", "", "RESULTADO NOMINAL", 2, "RS", "", nullptr},
    {Calculo::Titulo, 20, 35, 11, "106040100000000", "PASSPERMPS", "DÍVIDA CONSOLIDADA PREVIDENCIÁRIA (VII)", 3, "PR",
     "", nullptr},
    {Calculo::Razao, 21, 35, 11, "106040101000000", "PASSPERMPS", "Passivo Atuarial", 3, "PR",
     "AND (CONDIA.BALCO LIKE '343%') ", nullptr},
    {Calculo::Razao, 22, 35, 11, "106040102000000", "PASSPERMPS", "Demais Dívidas", 3, "PR",
     "AND ((CONDIA.BALCO LIKE '341%') OR (CONDIA.BALCO LIKE '342%')) AND (NOT (CONDIA.BALCO LIKE '3424%' AND "
     "CONDIA.DISCRI LIKE '%<2000%')) ",
     nullptr},
    {Calculo::Formula, 20, 0, 0, "", "", "", 3, "", "21+22+", nullptr},
    {Calculo::Titulo, 23, 36, 14, "106040200000000", "", "DEDUÇÕES (VIII)", 3, "PR", "", nullptr},
    {Calculo::Caixa, 24, 37, 15, "106040201000000", "ATVDISPOPS", "   Disponibilidade de Caixa Bruta", 3, "PR", kCaixa,
     nullptr},
    {Calculo::Titulo, 25, 38, 16, "106040202000000", "INVESTIMPS", "   Investimentos", 3, "PR", "", nullptr},
    {Calculo::Razao, 26, 39, 17, "106040203000000", "HAVFINANPS", "   Demais Haveres Financeiros", 3, "PR", kHaveresPR,
     nullptr},
    {Calculo::Razao, 27, 40, 18, "106040204000000", "RESTOANOPS", "   (-) Restos a Pagar Processados", 3, "PR", kRestos,
     kRestosB6},
    {Calculo::Formula, 23, 0, 0, "", "", "", 3, "", "24+25+26+27-", nullptr},
    {Calculo::Titulo, 28, 41, 19, "106040400000000", "", "DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA (IX)=(VII-VIII)", 3,
     "PR", "", nullptr},
    {Calculo::Formula, 28, 0, 0, "", "", "", 3, "", "20+23-", nullptr},
    {Calculo::Reconhecidos, 29, 42, 20, "106040600000000", "PASSRECOPS", "PASSIVOS RECONHECIDOS (X)", 3, "PR",
     " AND (CONDIA.BALCO LIKE '342%')", nullptr},
    {Calculo::Titulo, 30, 43, 21, "106040700000000", "", "DÍVIDA FISCAL LÍQUIDA PREVIDENCIÁRIA (XI)=(IX-X)", 3, "PR",
     "", nullptr},
    {Calculo::Formula, 30, 0, 0, "", "", "", 3, "", "28+29-", nullptr},
};

// ---- the audit-court ledger -------------------------------------------------

// " AND ((CONDIA_TCE.BALCO LIKE 'p%') OR ...) " over the prefixes.
QString contasTce(const QStringList& prefixos) {
    QStringList partes;
    for (const QString& p : prefixos) partes << u"(CONDIA_TCE.BALCO LIKE '%1%')"_s.arg(p);
    return u" AND ("_s + partes.join(u" OR "_s) + u") "_s;
}
const QStringList kPrefixosDivida = {"2121702", "2121705", "21230", "221",   "2221",  "2222",  "22231", "22232",
                                     "22235",   "22236",   "22239", "22241", "22242", "22244", "22247", "22249"};
const QStringList kPrefixosDividaPR = {"2121702", "2121705", "2123",  "221",   "2221",  "2222",
                                       "22231",   "22232",   "22235", "22236", "22239", "22241",
                                       "22242",   "22244",   "22247", "22249", "2225"};
const QByteArray kDividaTce = contasTce(kPrefixosDivida).toUtf8();
const QByteArray kDividaTcePR = contasTce(kPrefixosDividaPR).toUtf8();
const char* const kCaixaTce = " AND (CONDIA_TCE.BALCO LIKE '111%') ";
const char* const kHaveresTce = " AND (CONDIA_TCE.BALCO LIKE '112%') ";
// Every bimester the same, the year-end inscription included (see kRestosB6).
const char* const kRestosTce = " AND ((CONDIA_TCE.BALCO LIKE '212160201%') OR (CONDIA_TCE.BALCO LIKE '212160203%')) ";
const char* const kReconhecidosTce = " AND (CONDIA_TCE.BALCO LIKE '2224%') ";

const Passo kTce[] = {
    {Calculo::Razao, 1, 12, 0, "", "DIVICONSOL", "DÍVIDA CONSOLIDADA (I)", 1, "", kDividaTce.constData(), nullptr},
    {Calculo::Titulo, 2, 13, 0, "", "", "DEDUÇÕES (II)", 1, "", "", nullptr},
    {Calculo::Caixa, 3, 14, 0, "", "ATIVOFINANC", "   Disponibilidade de Caixa Bruta", 1, "", kCaixaTce, nullptr},
    {Calculo::RazaoAtivo, 4, 15, 0, "", "HAVERESFIN", "   Demais Haveres Financeiros", 1, "", kHaveresTce, nullptr},
    {Calculo::Razao, 5, 16, 0, "", "RESTOS_ANO", "   (-) Restos a Pagar Processados (Exceto Precatórios)", 1, "",
     kRestosTce, nullptr},
    {Calculo::Formula, 2, 0, 0, "", "", "", 1, "", "3+4+5-", nullptr},
    {Calculo::Titulo, 6, 17, 0, "", "", "DÍVIDA CONSOLIDADA LÍQUIDA (III)=(I-II)", 1, "", "", nullptr},
    {Calculo::Formula, 6, 0, 0, "", "", "", 1, "", "1+2-", nullptr},
    {Calculo::Privatizacao, 7, 18, 0, "", "RECPRIVATI", "RECEITA DE PRIVATIZAÇÕES (IV)", 1, "",
     " AND (CONDIA_TCE.BALCO LIKE '4221101%') ", nullptr},
    {Calculo::Reconhecidos, 8, 19, 0, "", "PASSIRECON", "PASSIVOS RECONHECIDOS (V)", 1, "", kReconhecidosTce, nullptr},
    {Calculo::Titulo, 9, 20, 0, "", "", "DÍVIDA FISCAL LÍQUIDA (III+IV-V)", 1, "", "", nullptr},
    {Calculo::Formula, 9, 0, 0, "", "", "", 1, "", "6+7+8-", nullptr},
    {Calculo::Nominal, 10, 21, 0, "", "", "RESULTADO NOMINAL", 2, "RS", "", nullptr},
    {Calculo::Razao, 20, 35, 0, "", "PASSPERMPS", "DÍVIDA CONSOLIDADA PREVIDENCIÁRIA (VII)", 3, "PR",
     kDividaTcePR.constData(), nullptr},
    {Calculo::Titulo, 23, 36, 0, "", "", "DEDUÇÕES (VIII)", 3, "PR", "", nullptr},
    {Calculo::Caixa, 24, 37, 0, "", "ATVDISPOPS", "   Disponibilidade de Caixa Bruta", 3, "PR", kCaixaTce, nullptr},
    {Calculo::Titulo, 25, 38, 0, "", "INVESTIMPS", "   Investimentos", 3, "PR", "", nullptr},
    {Calculo::RazaoAtivo, 26, 39, 0, "", "HAVFINANPS", "   Demais Haveres Financeiros", 3, "PR", kHaveresTce, nullptr},
    {Calculo::Razao, 27, 40, 0, "", "RESTOANOPS", "   (-) Restos a Pagar Processados", 3, "PR", kRestosTce, nullptr},
    {Calculo::Formula, 23, 0, 0, "", "", "", 3, "", "24+25+26+27-", nullptr},
    {Calculo::Titulo, 28, 41, 0, "", "", "DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA (IX)=(VII-VIII)", 3, "PR", "",
     nullptr},
    {Calculo::Formula, 28, 0, 0, "", "", "", 3, "", "20+23-", nullptr},
    {Calculo::Reconhecidos, 29, 42, 0, "", "PASSRECOPS", "PASSIVOS RECONHECIDOS (X)", 3, "PR", kReconhecidosTce,
     nullptr},
    {Calculo::Titulo, 30, 43, 0, "", "", "DÍVIDA FISCAL LÍQUIDA PREVIDENCIÁRIA (XI)=(IX-X)", 3, "PR", "", nullptr},
    {Calculo::Formula, 30, 0, 0, "", "", "", 3, "", "28+29-", nullptr},
};

QString s(const char* t) { return QString::fromUtf8(t); }

// ---- the statements -----------------------------------------------------------

// The run's settings, worked out once.
struct Contexto {
    const Entrada& e;
    db::Conexao& conexao;
    bool tce = false;  // audit-court ledger
    bool bimestre6 = false;
    QString m0{}, m1{};  // months of the period's first and last day, "03"
    QString livro{};     // "CONDIA" or "CONDIA_TCE"
    bool rondonia = false;
    int ano = 0;
    bool primeiroBimestre() const { return m0 == u"01"_s; }
};

// The condition W that picks the entities of the row's block. The link is a
// parameter; an entry without a link counts as "" (outside the pension link).
QString condicaoEntidade(const Contexto& c, const QString& tipo) {
    const QString vinculo = u"(COALESCE(%1.VINGRUPO,'')||COALESCE(%1.VINCODIGO,''))"_s.arg(c.livro);
    if (tipo == u"PR"_s) {
        if (c.e.VinculoPrevidencia.isEmpty()) return u" WHERE (TABEMPRESA.TIPO = 8) "_s;
        return u"WHERE ((TABEMPRESA.TIPO = 8) OR (%1 LIKE :VINCULO)) "_s.arg(vinculo);
    }
    if (c.e.VinculoPrevidencia.isEmpty()) return u" WHERE ((TABEMPRESA.TIPO <> 8) OR (TABEMPRESA.TIPO IS NULL)) "_s;
    return u"WHERE (((TABEMPRESA.TIPO <> 8) OR (TABEMPRESA.TIPO IS NULL)) AND (%1 NOT LIKE :VINCULO)) "_s.arg(vinculo);
}

// Three sums (credits, debits, rows) per period, and the group's nature.
struct Somas {
    QString natureza;
    std::array<double, 3> credito{}, debito{};
    std::array<qint64, 3> linhas{};
};

// Runs `origem` (FROM ... WHERE ...) once, summing `credito` and `debito`
// under each of the three period conditions; with `porNatureza` grouped by
// CONPLA.D_C in the nature's order.
QVector<Somas> somaPeriodos(const Contexto& c, const QString& credito, const QString& debito,
                            const std::array<QString, 3>& periodos, const QString& origem, bool porNatureza) {
    QStringList colunas;
    colunas << (porNatureza ? u"CONPLA.D_C"_s : u"CAST(NULL AS CHAR(1))"_s);
    for (const QString& p : periodos)
        colunas << u"CAST(COALESCE(SUM(CASE WHEN %1 THEN %2 END),0) AS DOUBLE PRECISION)"_s.arg(p, credito)
                << u"CAST(COALESCE(SUM(CASE WHEN %1 THEN %2 END),0) AS DOUBLE PRECISION)"_s.arg(p, debito)
                << u"COUNT(CASE WHEN %1 THEN 1 END)"_s.arg(p);
    QString sql = u"SELECT "_s + colunas.join(u", "_s) + u" "_s + origem;
    if (porNatureza) sql += u" GROUP BY CONPLA.D_C ORDER BY 1"_s;

    db::Consulta q(c.conexao);
    q.setSql(sql);
    const QStringList nomes = q.nomesParametros();
    if (nomes.contains(u"VINCULO"_s)) q.setParametro(u"VINCULO"_s, c.e.VinculoPrevidencia);
    if (nomes.contains(u"DATAINICIAL"_s)) q.setParametro(u"DATAINICIAL"_s, c.e.DataInicial);
    if (nomes.contains(u"DATAFINAL"_s)) q.setParametro(u"DATAFINAL"_s, c.e.DataFinal);
    QVector<Somas> r;
    for (q.abre(); !q.eof(); q.proximo()) {
        Somas s;
        s.natureza = q.valor(0).toString().trimmed();
        for (int p = 0; p < 3; ++p) {
            s.credito[p] = q.valor(1 + 3 * p).toDouble();
            s.debito[p] = q.valor(2 + 3 * p).toDouble();
            s.linhas[p] = q.valor(3 + 3 * p).toLongLong();
        }
        r << s;
    }
    q.fecha();
    return r;
}

using Valores = std::array<double, 3>;  // EXER_ANT, BIM_ANT, BIM_ATUAL

// Amount by the account's nature: of the groups with entries in the period,
// the first one counts (credit minus debit for "C", the reverse otherwise).
Valores porNatureza(const QVector<Somas>& grupos) {
    Valores v{};
    for (int p = 0; p < 3; ++p)
        for (const Somas& g : grupos)
            if (g.linhas[p] > 0) {
                v[p] = g.natureza == u"C"_s ? g.credito[p] - g.debito[p] : g.debito[p] - g.credito[p];
                break;
            }
    return v;
}

Valores creditoMenosDebito(const QVector<Somas>& grupos) {
    Valores v{};
    if (!grupos.isEmpty())
        for (int p = 0; p < 3; ++p) v[p] = grupos[0].credito[p] - grupos[0].debito[p];
    return v;
}

Valores debitoMenosCredito(const QVector<Somas>& grupos) {
    Valores v{};
    if (!grupos.isEmpty())
        for (int p = 0; p < 3; ++p) v[p] = grupos[0].debito[p] - grupos[0].credito[p];
    return v;
}

QString filtroDoPasso(const Contexto& c, const Passo& p) {
    return s(c.bimestre6 && p.filtroB6 ? p.filtroB6 : p.filtro);
}

// A row on the audit court's ledger, over the opening, the months before the
// bimester and the months up to its end. Each row keeps the sign it has on
// the suite's ledger: the debts read credits less debits, the asset rows
// (`ativo`: the other financial assets, 112) debits less credits, so that a
// positive asset balance prints positive and adds to the deductions.
Valores linhaRazaoTribunal(const Contexto& c, const QString& entidade, const QString& filtro, bool ativo = false) {
    const std::array<QString, 3> periodos = {u"(CONDIA_TCE.IE=1 OR CONDIA_TCE.IE=2 OR CONDIA_TCE.IE=3)"_s,
                                             u"(EXTRACT(MONTH FROM CONDIA_TCE.DATAE) < %1)"_s.arg(c.m0),
                                             u"(EXTRACT(MONTH FROM CONDIA_TCE.DATAE) <= %1)"_s.arg(c.m1)};
    const QVector<Somas> somas =
        somaPeriodos(c, u"CONDIA_TCE.CREDI"_s, u"CONDIA_TCE.DEBIT"_s, periodos,
                     u"FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
                     "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG "_s +
                         entidade + filtro,
                     false);
    return ativo ? debitoMenosCredito(somas) : creditoMenosDebito(somas);
}

Valores linhaRazao(const Contexto& c, const Passo& p) {
    const QString w = condicaoEntidade(c, s(p.tipo));
    const QString filtro = filtroDoPasso(c, p);
    if (c.tce) return linhaRazaoTribunal(c, w, filtro, p.calculo == Calculo::RazaoAtivo);
    const std::array<QString, 3> periodos = {u"(IE=1 OR IE=2 OR IE=3)"_s,
                                             u"(EXTRACT(MONTH FROM CONDIA.DATAE) < %1)"_s.arg(c.m0),
                                             u"(EXTRACT(MONTH FROM CONDIA.DATAE) <= %1)"_s.arg(c.m1)};
    return porNatureza(somaPeriodos(c, u"CONDIA.CREDI"_s, u"CONDIA.DEBIT"_s, periodos,
                                    u"FROM CONDIA INNER JOIN CONPLA ON CONPLA.BALCO = CONDIA.BALCO "
                                    "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA.EMPRESA "_s +
                                        w + filtro + u" AND ("_s + periodos[0] + u" OR "_s + periodos[2] + u") "_s,
                                    true));
}

// The cash book of the bank accounts whose ledger account the filter names.
Valores linhaCaixa(const Contexto& c, const Passo& p) {
    QString w = condicaoEntidade(c, s(p.tipo)) + u" "_s + filtroDoPasso(c, p);
    if (w.toUpper().contains(u"CONDIA_TCE"_s))
        w.replace(u"CONDIA_TCE"_s, u"DESCON"_s);
    else
        w.replace(u"CONDIA"_s, u"DESCON"_s);
    if (c.tce) w.replace(QRegularExpression(u"BALCO"_s, QRegularExpression::CaseInsensitiveOption), u"BALCO_TCE"_s);
    const std::array<QString, 3> periodos = {u"(EXTRACT(DAY FROM G.DTLAN)<=01 AND EXTRACT(MONTH FROM G.DTLAN)<=01)"_s,
                                             u"(EXTRACT(MONTH FROM G.DTLAN) < %1)"_s.arg(c.m0),
                                             u"(EXTRACT(MONTH FROM G.DTLAN) <= %1)"_s.arg(c.m1)};
    return creditoMenosDebito(somaPeriodos(c, u"G.CREDI"_s, u"G.DEBIT"_s, periodos,
                                           u"FROM ORDCAI G INNER JOIN DESCON ON DESCON.CONTA = G.CONTA "
                                           "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA "_s +
                                               w + u" AND (EXTRACT(MONTH FROM G.DTLAN) <= %1) "_s.arg(c.m1),
                                           false));
}

// Receipts of the privatization revenue: nothing at the previous year's end.
Valores linhaPrivatizacao(const Contexto& c, const Passo& p) {
    QString w = condicaoEntidade(c, s(p.tipo));
    w.replace(c.livro, u"RECDIS"_s);
    const std::array<QString, 3> periodos = {u"(1=0)"_s, u"(EXTRACT(MONTH FROM RECEIT.DTLAN) < %1)"_s.arg(c.m0),
                                             u"(EXTRACT(MONTH FROM RECEIT.DTLAN) <= %1)"_s.arg(c.m1)};
    const Valores v =
        creditoMenosDebito(somaPeriodos(c, u"RECEIT.VAREC"_s, u"0"_s, periodos,
                                        u"FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                                        "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = RECDIS.EMPRESA "_s +
                                            w + u" AND (RECDIS.CODRE LIKE '2211.01%') "_s,
                                        false));
    return {0.0, v[1], v[2]};
}

Valores linhaReconhecidos(const Contexto& c, const Passo& p) {
    const QString w = condicaoEntidade(c, s(p.tipo));
    if (c.tce) return linhaRazaoTribunal(c, w, s(p.filtro));
    // In Rondônia the recognized liabilities are the debts whose description
    // carries the year (the previous year's for the opening balance); the
    // year comes from the database and is checked to be a number.
    QString filtro = s(p.filtro);
    QString x0 = u"(1=1)"_s;
    QString x1 = x0;
    if (c.rondonia) {
        filtro = u" AND (CONDIA.BALCO LIKE '341%' OR CONDIA.BALCO LIKE '342%') "_s;
        x0 = u"(CONDIA.DISCRI LIKE '%%1%')"_s.arg(c.ano - 1);
        x1 = u"(CONDIA.DISCRI LIKE '%%1%')"_s.arg(c.ano);
    }
    const std::array<QString, 3> periodos = {
        u"((IE=1 OR IE=2 OR IE=3) AND %1 AND (EXTRACT(MONTH FROM CONDIA.DATAE) <= %2))"_s.arg(x0, c.m1),
        u"(%1 AND (CONDIA.DATAE < :DATAINICIAL))"_s.arg(x1), u"(%1 AND (CONDIA.DATAE <= :DATAFINAL))"_s.arg(x1)};
    return porNatureza(somaPeriodos(c, u"CONDIA.CREDI"_s, u"CONDIA.DEBIT"_s, periodos,
                                    u"FROM CONDIA INNER JOIN CONPLA ON CONPLA.BALCO = CONDIA.BALCO "
                                    "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA.EMPRESA "_s +
                                        w + filtro,
                                    true));
}

// ---- the table ------------------------------------------------------------------

const QList<FieldDef> kCampos{
    {"SEQ", FieldType::Integer},           {"LINHAMA", FieldType::Integer}, {"GRUPO", FieldType::Integer},
    {"TIPO", FieldType::String, 2},        {"NOME", FieldType::String, 80}, {"EXPORTAR", FieldType::String, 10},
    {"EXER_ANT", FieldType::Float},        {"BIM_ANT", FieldType::Float},   {"BIM_ATUAL", FieldType::Float},
    {"BIMESTRE", FieldType::String, 1},    {"UNIDADE", FieldType::Integer}, {"LINHARN", FieldType::Integer},
    {"SIGAPLRF_RO", FieldType::String, 30}};

const QStringList kColunas = {u"EXER_ANT"_s, u"BIM_ANT"_s, u"BIM_ATUAL"_s};

// GeraLinha: computes one row and appends it.
void GeraLinha(ClientDataSet& cds, const Contexto& c, const Passo& p) {
    Valores v{};
    bool jaNaUnidade = false;
    switch (p.calculo) {
        case Calculo::Titulo:
        case Calculo::Formula:
            break;
        case Calculo::Razao:
        case Calculo::RazaoAtivo:
            v = linhaRazao(c, p);
            break;
        case Calculo::Caixa:
            v = linhaCaixa(c, p);
            break;
        case Calculo::Privatizacao:
            v = linhaPrivatizacao(c, p);
            break;
        case Calculo::Reconhecidos:
            v = linhaReconhecidos(c, p);
            break;
        case Calculo::Nominal:
            // The net fiscal debt (SEQ 9) is already in the report unit.
            if (cds.Locate(u"SEQ"_s, 9)) {
                const double a = cds.FieldByName(u"EXER_ANT"_s).AsFloat();
                const double b = cds.FieldByName(u"BIM_ANT"_s).AsFloat();
                const double atual = cds.FieldByName(u"BIM_ATUAL"_s).AsFloat();
                v = {0.0, atual - b, atual - a};
            }
            jaNaUnidade = true;
            break;
    }
    // In the first bimester the previous bimester's end is the year's start.
    if (c.primeiroBimestre() && (p.calculo == Calculo::Razao || p.calculo == Calculo::RazaoAtivo ||
                                 p.calculo == Calculo::Caixa || p.calculo == Calculo::Reconhecidos))
        v[1] = v[0];

    anexo::Identidade campos{{u"SEQ"_s, p.seq},      {u"LINHAMA"_s, p.linhama}, {u"GRUPO"_s, p.grupo},
                             {u"TIPO"_s, s(p.tipo)}, {u"NOME"_s, s(p.nome)},    {u"EXPORTAR"_s, s(p.exportar)}};
    for (int i = 0; i < 3; ++i)
        campos.append({kColunas[i], jaNaUnidade ? ArredondaValor(v[i], anexo::CasasNaUnidade(c.e.Divisor))
                                                : anexo::DivideUnidade(v[i], c.e.Divisor)});
    campos.append({u"BIMESTRE"_s, QString::number(c.e.BIM)});
    campos.append({u"UNIDADE"_s, c.e.UNID});
    campos.append({u"LINHARN"_s, p.linharn});
    campos.append({u"SIGAPLRF_RO"_s, s(p.sigap)});
    anexo::AcrescentaLinha(cds, campos);
}

// SomaFormula: the formula over the rows of any group with the term's SEQ,
// written into the target row of its group. The deductions (II) never go
// below zero. The totals keep the decimals of the rows they add (the cent of
// reais in the report unit).
void SomaFormula(ClientDataSet& cds, int grupo, int alvo, const QString& formula, int casas) {
    formula::SomaFormula(
        cds, u"SEQ"_s, u"GRUPO;SEQ"_s, {grupo, alvo}, formula, kColunas,
        [alvo](ClientDataSet& c) {
            if (alvo != 2) return;
            for (const QString& coluna : kColunas)
                if (c.FieldByName(coluna).AsFloat() < 0) c.FieldByName(coluna).SetAsFloat(0);
        },
        casas);
}

Contexto preparaContexto(const Entrada& e) {
    anexo::ConferePeriodo(e.DataInicial, e.DataFinal);
    if (!uRREO_ANX6::VinculoValido(e.VinculoPrevidencia))
        throw anexo::ErroEntrada(u"O vínculo da previdência deve ter somente números: %1"_s.arg(e.VinculoPrevidencia));
    Contexto c{e, anexo::ConexaoDaEntrada(e.Conexao)};
    c.tce = e.UsaAudesp == u"S"_s;
    c.livro = c.tce ? u"CONDIA_TCE"_s : u"CONDIA"_s;
    c.bimestre6 = e.BIM == 6;
    c.m0 = u"%1"_s.arg(e.DataInicial.month(), 2, 10, QChar(u'0'));
    c.m1 = u"%1"_s.arg(e.DataFinal.month(), 2, 10, QChar(u'0'));
    bool ok = false;
    c.ano = e.MEXER.trimmed().toInt(&ok);
    c.rondonia = e.EST.trimmed() == u"RO"_s;
    if (c.rondonia && !ok) throw anexo::ErroEntrada(u"Exercício inválido: %1"_s.arg(e.MEXER));
    return c;
}

}  // namespace

void TRREO_ANX6::GeraQuadro(ClientDataSet& CDS, const Entrada& Entrada, const anexo::Progresso& BARRAPROGRESSO) {
    const Contexto c = preparaContexto(Entrada);

    anexo::RecriaQuadro(CDS, kCampos);

    QVector<Passo> passos;
    for (const Passo& p : c.tce ? QVector<Passo>(std::begin(kTce), std::end(kTce))
                                : QVector<Passo>(std::begin(kRazao), std::end(kRazao)))
        if (!p.soSigap || c.e.ModoSigap) passos << p;
    int linhas = 1;
    for (const Passo& p : passos) linhas += p.calculo == Calculo::Formula ? 0 : 1;
    BARRAPROGRESSO.inicia(linhas);

    for (const Passo& p : passos) {
        if (p.calculo == Calculo::Formula) {
            SomaFormula(CDS, p.grupo, p.seq, s(p.filtro), anexo::CasasNaUnidade(Entrada.Divisor));
            continue;
        }
        GeraLinha(CDS, c, p);
        BARRAPROGRESSO.avanca();
    }

    CDS.SetIndexFieldNames(u"SEQ"_s);
    if (!CDS.Active()) CDS.Open();
    anexo::SalvaNaPastaDados(CDS, kArquivo);
    BARRAPROGRESSO.avanca();
}
