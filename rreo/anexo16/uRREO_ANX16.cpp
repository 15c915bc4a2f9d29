#include "rreo/anexo16/uRREO_ANX16.h"

#include <QVector>
#include <array>

#include "core/anexo/APagarExecucao.h"
#include "core/anexo/BaseImpostos.h"
#include "core/rotinas/FormulaLinhas.h"
#include "core/rotinas/Rotinas.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"

using namespace Qt::StringLiterals;
using namespace anexo;
using uRREO_ANX16::Entrada;
using uRREO_ANX16::kPrimeiraSubfuncao;

namespace uRREO_ANX16 {
Entrada Ultima;

const QStringList& ColunasValor() {
    static const QStringList c{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s,  u"PERIODO"_s,
                               u"ACUMULADA"_s,    u"NPROCESSADO"_s, u"ALTERACAO"_s};
    return c;
}

double Percentual(double Acumulada, double NProcessado, double Base) {
    if (Acumulada == 0.0) return 0.0;
    return formula::Percentual(Acumulada + NProcessado, Base);
}
}  // namespace uRREO_ANX16

namespace {

const QString kArquivo = u"RREO_ANX16.XML"_s;
const char* const kSigapSubfuncao = "116060101000000";
const char* const kOutrasSubfuncoes = "Outras Subfunções(inclui contr. Patronal)";

// ---------------------------------------------------------------------------
// The account filters of the rows, as SQL conditions on RECDIS or DESDIS.
// Each is evaluated by the database once per distinct classification of a
// ledger pass, so that the rows get exactly what the condition selects
// (NULL columns included).
// ---------------------------------------------------------------------------

// Rows 2, 3, 5 and 6 make the base (I), which is the education annex's
// base: the same taxes with their fines, interest and overdue debt (ITR's
// too), the same transfers (core/anexo/BaseImpostos.h).
QList<CodigosReceita> codigosImpostos(CodigosReceita ImpostoDaBase::*parte) {
    QList<CodigosReceita> r;
    for (const ImpostoDaBase& i : kImpostosDaBase) r << i.*parte;
    return r;
}
const QList<CodigosReceita> kImpostos = codigosImpostos(&ImpostoDaBase::imposto);
const QList<CodigosReceita> kAcessorios = codigosImpostos(&ImpostoDaBase::multas) +
                                          codigosImpostos(&ImpostoDaBase::dividaAtiva) +
                                          codigosImpostos(&ImpostoDaBase::multasDividaAtiva);
const QList<CodigosReceita> kTransferencias(std::begin(kTransferenciasDaBase), std::end(kTransferenciasDaBase));
// " AND <the codes> " for a row, " AND NOT <the codes> " for what row 13
// leaves; the transfers from the Union or the State by their prefix.
QByteArray filtroCodigos(const QList<CodigosReceita>& codigos, const char* juncao = " AND ",
                         const QString& prefixo = QString()) {
    return QByteArray(juncao) + CondicaoCodigosSql(codigos, u"RECDIS.CODRE"_s, prefixo).toLatin1() + ' ';
}
const QByteArray kFiltroImpostos = filtroCodigos(kImpostos);
const QByteArray kFiltroAcessorios = filtroCodigos(kAcessorios);
const QByteArray kFiltroDaUniao = filtroCodigos(kTransferencias, " AND ", u"1721"_s);
const QByteArray kFiltroDoEstado = filtroCodigos(kTransferencias, " AND ", u"1722"_s);

const char* const kF2 = kFiltroImpostos.constData();
const char* const kF3 = kFiltroAcessorios.constData();
const char* const kF5 = kFiltroDaUniao.constData();
const char* const kF6 = kFiltroDoEstado.constData();
const char* const kF8 =
    " AND (SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) IN ('1721','1761','2121','2171','2471')) AND (UPPER(RECDIS.TIPO) "
    "LIKE 'SD') AND ((NOT RECDIS.CODRE LIKE '1721.22.30%') AND (NOT RECDIS.CODRE LIKE '1721.22.40%') AND (NOT "
    "RECDIS.CODRE LIKE '1721.22.50%')) ";
const char* const kF9 =
    " AND (SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) IN ('1722','1762','2422','2472')) AND (UPPER(RECDIS.TIPO) LIKE "
    "'SD') AND ((NOT RECDIS.CODRE LIKE '1722.22.30%')) ";
const char* const kF10 =
    " AND (SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) IN ('1723','1763','2423','2473')) AND (NOT RECDIS.CODRE LIKE "
    "'2473.01%') AND (UPPER(RECDIS.TIPO) LIKE 'SD') ";
const char* const kF11 =
    "AND ((RECDIS.CODRE LIKE '16%') OR (RECDIS.CODRE LIKE '19%') OR (RECDIS.CODRE LIKE '2472.01%') OR "
    "(RECDIS.CODRE LIKE '2473.01%') OR (RECDIS.CODRE LIKE '1325%')) AND (UPPER(RECDIS.TIPO) LIKE 'SD') ";
const char* const kF12 = " AND ((RECDIS.CODRE LIKE '2114.02%') OR RECDIS.CODRE LIKE '2123.02%') ";
// Row 13 takes every sheet the other revenue rows leave. A sheet without a
// type is not a health sheet: compared as it stands, its NULL type would make
// "not (a SUS code and typed SD)" unknown and drop the sheet from every row
// (and from the total), so the type is compared as an empty text. The base's
// conditions test the code alone, which is never NULL here.
const QByteArray kOutras =
    "AND (RECDIS.EXTRA = 'N') AND (NOT RECDIS.CODRE LIKE '7%') AND (NOT RECDIS.CODRE LIKE '95%')"
    " AND (NOT RECDIS.CODRE LIKE '97%')" +
    filtroCodigos(kImpostos + kAcessorios + kTransferencias, " AND NOT ") +
    "AND (NOT(SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) IN ('1721','1761','2121','2171','2471')"
    " AND UPPER(COALESCE(RECDIS.TIPO, ''))='SD'))"
    " AND (NOT(SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) IN ('1722','1762','2422','2472')"
    " AND UPPER(COALESCE(RECDIS.TIPO, ''))='SD'))"
    " AND (NOT(SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) IN ('1723','1763','2423','2473')"
    " AND UPPER(COALESCE(RECDIS.TIPO, ''))='SD'))"
    " AND (NOT(RECDIS.CODRE LIKE '16%'         AND UPPER(COALESCE(RECDIS.TIPO, ''))='SD'))"
    " AND (NOT(RECDIS.CODRE LIKE '19%'         AND UPPER(COALESCE(RECDIS.TIPO, ''))='SD'))"
    " AND (NOT(RECDIS.CODRE LIKE '2472.01%'    AND UPPER(COALESCE(RECDIS.TIPO, ''))='SD'))"
    " AND (NOT(RECDIS.CODRE LIKE '2473.01%'    AND UPPER(COALESCE(RECDIS.TIPO, ''))='SD'))"
    " AND (NOT(RECDIS.CODRE LIKE '1325%'       AND UPPER(COALESCE(RECDIS.TIPO, ''))='SD'))"
    " AND (NOT RECDIS.CODRE LIKE '2114.02%') AND (NOT RECDIS.CODRE LIKE '2123.02%') ";
const char* const kF13 = kOutras.constData();
const char* const kF14 = " AND ((RECDIS.CODRE LIKE '97%') OR RECDIS.CODRE LIKE '95%') ";
const char* const kF17 = " AND (DESDIS.CFPRO LIKE '10%') AND (DESDIS.CATEC LIKE '3.1%') ";
const char* const kF18 = " AND (DESDIS.CFPRO LIKE '10%') AND (DESDIS.CATEC LIKE '3.2%') ";
const char* const kF19 = " AND (DESDIS.CFPRO LIKE '10%') AND (DESDIS.CATEC LIKE '3.3%') ";
const char* const kF21 = " AND (DESDIS.CFPRO LIKE '10%') AND (DESDIS.CATEC LIKE '4.4%') ";
const char* const kF22 = " AND (DESDIS.CFPRO LIKE '10%') AND (DESDIS.CATEC LIKE '4.5%') ";
const char* const kF23 = " AND (DESDIS.CFPRO LIKE '10%') AND (DESDIS.CATEC LIKE '4.6%') ";
const char* const kF26 =
    " AND (DESDIS.CFPRO LIKE '10%') AND ((DESDIS.CATEC LIKE '_._.__.01%') OR (DESDIS.CATEC LIKE '_._.__.03%')) ";
const char* const kIntra = " AND DESDIS.MODALIDADE <> '91' ";

const char* const kFiltrosReceita[] = {kF2, kF3, kF5, kF6, kF8, kF9, kF10, kF11, kF12, kF13, kF14};
const char* const kFiltrosDespesa[] = {kF17, kF18, kF19, kF21, kF22, kF23, kF26};

// ---------------------------------------------------------------------------
// The rows, in build order, with the formulas where they run
// ---------------------------------------------------------------------------

// Receita / Despesa: the sums of a filter; Zero: a row of zeros (a formula
// may fill it later); Sus: row 28's own rule; Restos: row 34; Subfuncoes:
// the subfunction rows and "Outras Subfunções"; Formula: not a row, the
// formula into the row `ordem` (FormulaReceita: only in the revenue mode);
// Percentual: CalculaPercentual of NATU `natu` against row `ordem`.
enum class Tipo { Receita, Despesa, Zero, Sus, Restos, Subfuncoes, Formula, FormulaReceita, Percentual };

struct Linha {
    Tipo tipo;
    int ordem;
    int grupo;
    const char* natu;
    int linhama, linharn;
    const char* sigap;
    const char* codigo;
    const char* nome;
    const char* exportar;
    const char* regra;  // the filter, or the formula
    bool soSigap;
};

constexpr bool S = true, N = false;

const Linha kLinhas[] = {
    {Tipo::Zero, 1, 1, "C", 12, 1, "116010100000000", "TOTAL_I      ",
     "RECEITAS DE IMPOSTOS E TRANSF. CONSTITUCIONAIS E LEGAIS (I)", "", "", N},
    {Tipo::Receita, 2, 1, "C", 13, 2, "116010101000000", "1110.00.00.00", "   Impostos", "IPTU", kF2, N},
    {Tipo::Receita, 3, 1, "C", 14, 3, "116010102000000", "1110.00.00.00",
     "   Multas, Juros de Mora e Dívida Ativa dos Impostos", "Mul-Fur-DA", kF3, N},
    {Tipo::Zero, 9980, 1, "C", 0, 1, "116010103000000", "", "Dívida Ativa dos Impostos", "", "", S},
    {Tipo::Zero, 9981, 1, "C", 0, 1, "116010104000000", "",
     "Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa dos Impostos", "", "", S},
    {Tipo::Zero, 4, 1, "C", 15, 4, "116010105000000", "172_.00.00.00",
     "   Receitas de Transferências Constitucionais e Legais", "", "", N},
    {Tipo::Receita, 5, 1, "C", 17, 5, "116010105010000", "172_.00.00.00", "      Da União", "", kF5, N},
    {Tipo::Receita, 6, 1, "C", 16, 6, "116010105020000", "172_.00.00.00", "      Do Estado", "", kF6, N},
    {Tipo::Formula, 4, 0, "", 0, 0, "", "", "", "", "5+6+", N},
    {Tipo::Formula, 1, 0, "", 0, 0, "", "", "", "", "2+3+4+", N},
    {Tipo::Zero, 7, 1, "C", 18, 7, "116010200000000", "TRANSFF_SUS  ",
     "TRANSF. DE RECURSOS DO SISTEMA ÚNICO DE SAÚDE - SUS (II)", "", "", N},
    {Tipo::Receita, 8, 1, "C", 19, 8, "116010201000000", "SUS_Uniao    ", "   Da União para o Município", "Uniao/Muni",
     kF8, N},
    {Tipo::Receita, 9, 1, "C", 20, 9, "116010202000000", "SUS_Estado   ", "   Do Estado para Município", "Esta/Munic",
     kF9, N},
    {Tipo::Receita, 10, 1, "C", 21, 10, "116010203000000", "SUS_Munic    ", "   Demais Municípios para Município",
     "Muni/Munic", kF10, N},
    {Tipo::Receita, 11, 1, "C", 22, 11, "116010204000000", "SUS_Outros   ", "   Outras Receitas do SUS", "Outras SUS",
     kF11, N},
    {Tipo::Formula, 7, 0, "", 0, 0, "", "", "", "", "8+9+10+11+", N},
    {Tipo::Receita, 12, 1, "C", 23, 12, "116010300000000", "2100.00.00.00 ",
     "RECEITAS DE OPERAÇÕES DE CRÉDITO VINC. À SAÚDE (III)", "Rec-OpCred", kF12, N},
    {Tipo::Receita, 13, 1, "C", 24, 13, "116010400000000", "OUTRAS_REC_ORC", "OUTRAS RECEITAS ORÇAMENTÁRIAS",
     "Out-Receit", kF13, N},
    {Tipo::Receita, 14, 1, "C", 25, 14, "116010500000000", "9700.00.00.00 ", "(-) DEDUÇÃO PARA O FUNDEB", "(-)FUNDEF",
     kF14, N},
    {Tipo::Zero, 15, 2, "C", 26, 15, "116010600000000", "TOTAL_REC     ", "TOTAL", "", "", N},
    {Tipo::Formula, 15, 0, "", 0, 0, "", "", "", "", "1+7+12+13+14-", N},
    {Tipo::Zero, 0, 0, "C", 0, 1, "116010000000000", "TOTAL_I      ", "RECEITAS", "", "", S},
    {Tipo::Formula, 0, 0, "", 0, 0, "", "", "", "", "1+7+12+13+14-", S},
    {Tipo::Zero, 16, 3, "D", 31, 16, "116020101000000", "3.00.00.00   ", "DESPESAS CORRENTE", "", "", N},
    {Tipo::Despesa, 17, 3, "D", 32, 17, "116020101010000", "3.1.00.00.00 ",
     "   Pessoal e Encargos Sociais (inclui Patronal)", "Pess Encar", kF17, N},
    {Tipo::Despesa, 18, 3, "D", 33, 18, "116020101020000", "3.2.00.00.00 ", "   Juros e Encargos da Dívida",
     "Juro Encar", kF18, N},
    {Tipo::Despesa, 19, 3, "D", 34, 19, "116020101030000", "3.3.00.00.00 ", "   Outras Despesas Correntes ",
     "Outr Despe", kF19, N},
    {Tipo::Formula, 16, 0, "", 0, 0, "", "", "", "", "17+18+19+", N},
    {Tipo::Zero, 20, 3, "D", 35, 20, "116020102000000", "4.0.00.00.00 ", "DESPESAS DE CAPITAL", "", "", N},
    {Tipo::Despesa, 21, 3, "D", 36, 21, "116020102010000", "4.4.00.00.00 ", "   Investimentos", "Investimen", kF21, N},
    {Tipo::Despesa, 22, 3, "D", 37, 22, "116020102020000", "4.5.00.00.00 ", "   Inversões Financeiras", "Inver Fina",
     kF22, N},
    {Tipo::Despesa, 23, 3, "D", 38, 23, "116020102030000", "4.6.00.00.00 ", "   Amortização da Dívida", "Amort Divi",
     kF23, N},
    {Tipo::Formula, 20, 0, "", 0, 0, "", "", "", "", "21+22+23+", N},
    {Tipo::Zero, 24, 4, "D", 39, 24, "116020200000000", "TOTAL_DESPESA", "TOTAL (IV)", "", "", N},
    {Tipo::Formula, 24, 0, "", 0, 0, "", "", "", "", "16+20+", N},
    {Tipo::Zero, 9998, 3, "D", 0, 0, "116020000000000", "  ", "DESPESAS", "", "", S},
    {Tipo::Zero, 9999, 3, "D", 0, 0, "116020100000000", "  ", "DESPESAS COM SAÚDE", "", "", S},
    {Tipo::Formula, 9999, 0, "", 0, 0, "", "", "", "", "16+20+", S},
    {Tipo::Formula, 9998, 0, "", 0, 0, "", "", "", "", "16+20+", S},
    {Tipo::Zero, 25, 5, "P", 44, 25, "116030101000000", "DESP_SAUD    ", "DESPESAS COM SAÚDE (V)=(IV)", "", "", N},
    {Tipo::Despesa, 26, 5, "P", 45, 26, "116030102000000", "DESP_INAT    ", "(-) DESPESAS COM INATIVOS E PENSIONISTAS",
     "", kF26, N},
    {Tipo::Zero, 27, 5, "P", 46, 27, "116030103000000", "DES_RVS      ",
     "(-) DESPESAS CUSTEADAS COM OUTROS REC. VINC. À SAUDE", "", "", N},
    {Tipo::Sus, 28, 5, "P", 47, 28, "116030103010000", "DES_RSU     ", "      Recursos do Sistema Único de Saúde - SUS",
     "Despe TrRs", "", N},
    {Tipo::Zero, 29, 5, "P", 48, 29, "116030103020000", "DES_ROC     ", "      Recursos de Operações de Crédito",
     "DespR OpCr", "", N},
    {Tipo::Zero, 30, 5, "P", 49, 30, "116030103030000", "DES_ROR     ", "      Outros Recursos", "DespO ReSu", "", N},
    {Tipo::Formula, 25, 0, "", 0, 0, "", "", "", "", "24+", N},
    {Tipo::FormulaReceita, 28, 0, "", 0, 0, "", "", "", "", "8+9+10+", N},
    {Tipo::Formula, 29, 0, "", 0, 0, "", "", "", "", "12+", N},
    {Tipo::FormulaReceita, 30, 0, "", 0, 0, "", "", "", "", "11+", N},
    {Tipo::Formula, 27, 0, "", 0, 0, "", "", "", "", "28+29+30+", N},
    {Tipo::Zero, 32, 5, "P", 50, 31, "116030104000000", "RP_DISPONIB ",
     "(-)RP INSC. NO EXER. SEM DISP.FINANC.VINC.DE RECUR.PRÓPRIOS", "", "", N},
    {Tipo::Zero, 9983, 5, "P", 0, 31, "116030105000000", " ", "RECURSOS PRÓPRIOS VINCULADOS", "", "", S},
    {Tipo::Zero, 33, 7, "P", 52, 32, "116030106000000", "TOTAL_DPS    ",
     "TOTAL DESP. PRÓPRIAS C/AÇÕES E SERV.PÚBLICOS DE SAÚDE (VI)", "", "", N},
    {Tipo::Formula, 33, 0, "", 0, 0, "", "", "", "", "25+26-28-29-30-32-", N},
    {Tipo::Percentual, 25, 0, "P", 0, 0, "", "", "", "", "", N},
    {Tipo::Zero, 9996, 5, "P", 0, 25, "116030000000000", "    ",
     "DESPESAS PRÓPRIAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE", "", "", S},
    {Tipo::Zero, 9997, 5, "P", 0, 25, "116030100000000", "    ", "DESPESAS PRÓPRIAS COM SAÚDE", "", "", S},
    {Tipo::Formula, 9997, 0, "", 0, 0, "", "", "", "", "25+26-27-32-9983+", S},
    {Tipo::Formula, 9996, 0, "", 0, 0, "", "", "", "", "25+26-27-32-9983+", S},
    {Tipo::Restos, 34, 6, "D", 59, 33, "116040100000000", "RP           ",
     "RP DE DESP.PRÓPRIAS C/AÇÕES E SERV.PÚBLICOS DE SAÚDE (VII)", "", "", N},
    {Tipo::Zero, 9995, 6, "D", 0, 33, "116040000000000", "RP           ",
     "CONTROLE DE RESTOS A PAGAR VINCULADOS À SAÚDE INSCRITOS EM EXERCÍCIOS ANTERIORES", "", "", S},
    {Tipo::Formula, 9995, 0, "", 0, 0, "", "", "", "", "34+", S},
    {Tipo::Zero, 9984, 6, "D", 0, 33, "116050000000000", " ",
     "PARTICIPAÇÃO DAS DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE NA RECEITA DE IMPOSTOS LÍQUIDA E "
     "TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS – LIMITE CONSTITUCIONAL",
     "", "", S},
    {Tipo::Subfuncoes, kPrimeiraSubfuncao, 8, "B", 0, 0, kSigapSubfuncao, "", "", "", "", N},
    {Tipo::Zero, 50, 9, "B", 72, 42, "116060100000000", "TOT_SUB      ", "TOTAL DAS DESPESAS", "", "", N},
    {Tipo::Formula, 50, 0, "", 0, 0, "", "", "", "", "SOMA(36:49)", N},
    {Tipo::Zero, 9994, 6, "B", 0, 33, "116060000000000", "TOT_SUB      ", "DESPESAS COM SAÚDE", "", "", S},
    {Tipo::Formula, 9994, 0, "", 0, 0, "", "", "", "", "SOMA(36:49)", S},
    {Tipo::Percentual, 24, 0, "B", 0, 0, "", "", "", "", "", N},
};

QString s(const char* t) { return QString::fromUtf8(t); }

// ---------------------------------------------------------------------------
// The ledgers, read once per build, summed by the classifications the
// filters test, each group with the filters it passes
// ---------------------------------------------------------------------------

// Six amounts in centavos: forecast or allocation, changes, period and
// accumulated receipts or liquidations, committed period and accumulated
// (expense, December with EMPENHADOSTN "S"), unprocessed payables.
struct Grupo {
    QVector<bool> filtros;  // one per filter of the pass, in its order
    bool foraIntra = true;  // expense: MODALIDADE <> '91' holds
    QString funcao, subfuncao;
    qint64 previsto = 0, alteracao = 0, periodo = 0, acumulado = 0, empPeriodo = 0, empAcumulado = 0, naoProcessado = 0;
};

QString colunasFiltro(const char* const* filtros, int n) {
    QString r;
    for (int i = 0; i < n; ++i) r += u", CASE WHEN 1=1 "_s + QLatin1String(filtros[i]) + u" THEN 1 ELSE 0 END"_s;
    return r;
}

QVector<Grupo> leReceita(db::Conexao& c, const Entrada& e) {
    const int n = int(std::size(kFiltrosReceita));
    const QString sql =
        u"SELECT RECDIS.PREV, RECDIS.ALT, RECDIS.PER, RECDIS.ACUM"_s + colunasFiltro(kFiltrosReceita, n) +
        u" FROM (SELECT CODRE, TIPO, EXTRA, SUM(PREV) AS PREV, SUM(ALT) AS ALT, SUM(PER) AS PER, SUM(ACUM) AS ACUM "
        "FROM (SELECT CODRE, TIPO, EXTRA, TOTOR AS PREV, 0 AS ALT, 0 AS PER, 0 AS ACUM FROM RECDIS "
        "WHERE CODRE IS NOT NULL "
        "UNION ALL SELECT R.CODRE, R.TIPO, R.EXTRA, 0, RECALP.VALOR, 0, 0 FROM RECALP "
        "INNER JOIN RECDIS R ON R.FICHA = RECALP.FICHA WHERE RECALP.DTLAN <= ? "
        "UNION ALL SELECT R.CODRE, R.TIPO, R.EXTRA, 0, 0, "
        "CASE WHEN RECEIT.DTLAN >= ? THEN RECEIT.VAREC ELSE 0 END, RECEIT.VAREC FROM RECEIT "
        "INNER JOIN RECDIS R ON R.FICHA = RECEIT.FICHA WHERE RECEIT.DTLAN <= ?) "
        "GROUP BY CODRE, TIPO, EXTRA) RECDIS"_s;
    QVector<Grupo> r;
    for (const auto& l : db::buscaTodas(c, sql, {e.PeriodoFinal, e.PeriodoInicial, e.PeriodoFinal}).linhas) {
        Grupo g;
        g.previsto = Centavos(l[0]);
        g.alteracao = Centavos(l[1]);
        g.periodo = Centavos(l[2]);
        g.acumulado = Centavos(l[3]);
        for (int i = 0; i < n; ++i) g.filtros.append(l[4 + i].toInt() == 1);
        r.append(g);
    }
    return r;
}

struct Contexto {
    const Entrada& e;
    bool ultimoPeriodo = false;  // the period ends in December
    bool empenhado = false;      // ... and EMPENHADOSTN is "S": committed amounts count
    bool modoReceita = true;     // no SUS link: rows 28 and 30 come from the SUS revenue
    bool modoDespesa = false;    // a SUS link and STN_ANX16_TIPO "D"
};

QVector<Grupo> leDespesa(db::Conexao& c, const Contexto& ctx) {
    const Entrada& e = ctx.e;
    const int n = int(std::size(kFiltrosDespesa));
    // Each stream is summed by allocation first and the allocation's
    // classification joined to those sums once: sorting every liquidation
    // and commitment with five text columns costs more than the streams.
    // A stream row whose allocation is missing drops out at that join, as
    // it did at the stream's own.
    QString uniao =
        u"SELECT FICHA, DOTAC AS DOT, 0 AS ALT, 0 AS LPER, 0 AS LACUM, 0 AS EPER, 0 AS EACUM, 0 AS NPROC FROM DESDIS "
        "UNION ALL SELECT DESALD.FICHA, 0, SUM(DESALD.VALOR), 0, 0, 0, 0, 0 FROM DESALD WHERE DESALD.DTLAN <= ? "
        "GROUP BY 1 "_s;
    QVariantList parametros{e.PeriodoFinal};
    // Within a run, the liquidations summed once by the commitment's columns
    // and month.
    const int mesInicial = anexo::MesInicialDoGrao(e.PeriodoInicial), mesFinal = anexo::MesDoGrao(e.PeriodoFinal);
    const anexo::FonteNoGrao liquidacoes =
        mesInicial > 0 && mesFinal > 0 ? anexo::FonteLiquidacoesSomada(c) : anexo::FonteNoGrao{};
    if (liquidacoes.somada) {
        uniao +=
            u"UNION ALL SELECT L.FICHAE, 0, 0, SUM(CASE WHEN L.MESL >= ? THEN L.VADEM ELSE 0 END), "
            "SUM(L.VADEM), 0, 0, 0 FROM "_s +
            liquidacoes.fonte + u" L WHERE L.MESL <= ? GROUP BY 1 "_s;
        parametros << mesInicial << mesFinal;
    } else {
        // Each liquidation meets its commitment by key, as annex VII's
        // liquidations do (see there why they are not hashed).
        uniao +=
            u"UNION ALL SELECT DESPES.FICHA, 0, 0, SUM(CASE WHEN VIEWLIQ.DATAE >= ? THEN VIEWLIQ.VADEM ELSE 0 END), "
            "SUM(VIEWLIQ.VADEM), 0, 0, 0 FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP "
            "WHERE VIEWLIQ.DATAE <= ? GROUP BY 1 "_s;
        parametros << e.PeriodoInicial << e.PeriodoFinal;
    }
    if (ctx.empenhado) {
        uniao +=
            u"UNION ALL SELECT DESPES.FICHA, 0, 0, 0, 0, "
            "SUM(CASE WHEN DESPES.DATAE >= ? THEN DESPES.VADEM ELSE 0 END), SUM(DESPES.VADEM), 0 "
            "FROM DESPES WHERE DESPES.DATAE <= ? GROUP BY 1 "_s;
        parametros << e.PeriodoInicial << e.PeriodoFinal;
    }
    if (ctx.ultimoPeriodo) {
        // The payables of the commitments whose link is registered (within a
        // run, summed once by the commitment's columns).
        const QString fimExercicio = u"'31.12.' || (SELECT MEXER FROM CADCLI)"_s;
        const int mes = anexo::MesDoGrao(e.PeriodoFinal);
        const anexo::FonteNoGrao grao =
            anexo::FonteAPagarSomadaSe(c, mes > 0, fimExercicio, anexo::ValorAPagar::NaoProcessado);
        if (grao.somada) {
            uniao += u"UNION ALL SELECT A.FICHAE, 0, 0, 0, 0, 0, 0, SUM(A.NPROCESSADO) FROM "_s + grao.fonte +
                     u" A INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = A.VINGRUPO "
                     "AND VINCODIGO.VINCODIGO = A.VINCODIGO WHERE A.MESE <= ? GROUP BY 1 "_s;
            parametros << mes;
        } else {
            // Each payable meets its commitment by key; the link is looked up
            // once per sheet and link, not once per payable (at scale 30,
            // 1.74 to 1.29 million page fetches).
            uniao +=
                u"UNION ALL SELECT X.FICHA, 0, 0, 0, 0, 0, 0, SUM(X.NP) FROM (SELECT DESPES.FICHA, "
                "DESPES.VINGRUPO, DESPES.VINCODIGO, SUM(A.NPROCESSADO) AS NP FROM "_s +
                grao.fonte +
                u" A "
                "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP WHERE DESPES.DATAE <= ? GROUP BY 1, 2, 3) X "
                "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = X.VINGRUPO "
                "AND VINCODIGO.VINCODIGO = X.VINCODIGO GROUP BY 1 "_s;
            parametros << e.PeriodoFinal;
        }
    }
    const QString sql =
        u"SELECT DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.DOT, DESDIS.ALT, DESDIS.LPER, "
        "DESDIS.LACUM, DESDIS.EPER, DESDIS.EACUM, DESDIS.NPROC, "
        "CASE WHEN 1=1 "_s +
        QLatin1String(kIntra) + u" THEN 1 ELSE 0 END"_s + colunasFiltro(kFiltrosDespesa, n) +
        u" FROM (SELECT D.CATEC, D.CFPRO, D.FUNCAO, D.SUBFUNCAO, D.MODALIDADE, SUM(U.DOT) AS DOT, "
        "SUM(U.ALT) AS ALT, SUM(U.LPER) AS LPER, SUM(U.LACUM) AS LACUM, SUM(U.EPER) AS EPER, "
        "SUM(U.EACUM) AS EACUM, SUM(U.NPROC) AS NPROC FROM ("_s +
        uniao +
        u") U INNER JOIN DESDIS D ON D.FICHA = U.FICHA "
        "GROUP BY D.CATEC, D.CFPRO, D.FUNCAO, D.SUBFUNCAO, D.MODALIDADE) DESDIS"_s;
    QVector<Grupo> r;
    for (const auto& l : db::buscaTodas(c, sql, parametros).linhas) {
        Grupo g;
        g.funcao = l[0].toString();
        g.subfuncao = l[1].toString();
        g.previsto = Centavos(l[2]);
        g.alteracao = Centavos(l[3]);
        g.periodo = Centavos(l[4]);
        g.acumulado = Centavos(l[5]);
        g.empPeriodo = Centavos(l[6]);
        g.empAcumulado = Centavos(l[7]);
        g.naoProcessado = Centavos(l[8]);
        g.foraIntra = l[9].toInt() == 1;
        for (int i = 0; i < n; ++i) g.filtros.append(l[10 + i].toInt() == 1);
        r.append(g);
    }
    return r;
}

int indiceFiltro(const char* const* filtros, int n, const char* filtro) {
    for (int i = 0; i < n; ++i)
        if (filtros[i] == filtro) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Writing rows
// ---------------------------------------------------------------------------

const QList<FieldDef> kCampos{
    {"GRUPO", FieldType::Integer},       {"ORDEM", FieldType::Integer},      {"LINHAMA", FieldType::Integer},
    {"NATU", FieldType::String, 2},      {"CODIGO", FieldType::String, 25},  {"NOME", FieldType::String, 80},
    {"EXPORTAR", FieldType::String, 10}, {"PREV_INICIAL", FieldType::Float}, {"PREV_ATUAL", FieldType::Float},
    {"PERIODO", FieldType::Float},       {"ACUMULADA", FieldType::Float},    {"NPROCESSADO", FieldType::Float},
    {"PERC", FieldType::Float},          {"ALTERACAO", FieldType::Float},    {"BIM", FieldType::String, 2},
    {"UNIDADE", FieldType::Integer},     {"LINHARN", FieldType::Integer},    {"SIGAPLRF_RO", FieldType::String, 40}};

// The amounts of a row in reais, in the order of ColunasValor().
struct Valores {
    double prevInicial = 0, prevAtual = 0, periodo = 0, acumulada = 0, nProcessado = 0, alteracao = 0;
};

struct Identificacao {
    int grupo, ordem, linhama, linharn;
    QString natu, codigo, nome, exportar, sigap;
};

Identificacao identificacao(const Linha& l) {
    return {l.grupo, l.ordem, l.linhama, l.linharn, s(l.natu), s(l.codigo), s(l.nome), s(l.exportar), s(l.sigap)};
}

// Appends a row: every amount divided by the unit and rounded; PERC from the
// undivided amounts (zero rows and subfunction rows get 0 here).
void acrescenta(ClientDataSet& cds, const Identificacao& id, const Entrada& e, const Valores& v, bool comPercentual) {
    const int d = e.Divisor;
    AcrescentaLinha(
        cds, {{u"GRUPO"_s, id.grupo},
              {u"ORDEM"_s, id.ordem},
              {u"LINHAMA"_s, id.linhama},
              {u"NATU"_s, id.natu},
              {u"CODIGO"_s, id.codigo},
              {u"NOME"_s, id.nome},
              {u"EXPORTAR"_s, id.exportar},
              {u"PREV_INICIAL"_s, DivideUnidade(v.prevInicial, d)},
              {u"PREV_ATUAL"_s, DivideUnidade(v.prevAtual, d)},
              {u"PERIODO"_s, DivideUnidade(v.periodo, d)},
              {u"ACUMULADA"_s, DivideUnidade(v.acumulada, d)},
              {u"NPROCESSADO"_s, DivideUnidade(v.nProcessado, d)},
              {u"PERC"_s, comPercentual ? uRREO_ANX16::Percentual(v.acumulada, v.nProcessado, v.prevAtual) : 0.0},
              {u"ALTERACAO"_s, DivideUnidade(v.alteracao, d)},
              {u"BIM"_s, e.BIM},
              {u"UNIDADE"_s, e.Divisor},
              {u"LINHARN"_s, id.linharn},
              {u"SIGAPLRF_RO"_s, id.sigap}});
}

Valores linhaReceita(const Linha& l, const QVector<Grupo>& receita) {
    const int k = indiceFiltro(kFiltrosReceita, int(std::size(kFiltrosReceita)), l.regra);
    qint64 prev = 0, alt = 0, per = 0, acum = 0;
    for (const Grupo& g : receita)
        if (g.filtros[k]) {
            prev += g.previsto;
            alt += g.alteracao;
            per += g.periodo;
            acum += g.acumulado;
        }
    Valores v{Reais(prev), Reais(prev + alt), Reais(per), Reais(acum), 0, Reais(alt)};
    if (l.ordem == 14) {  // the FUNDEB deduction, stored negative, shows positive
        v.prevInicial = -v.prevInicial;
        v.prevAtual = -v.prevAtual;
        v.periodo = -v.periodo;
        v.acumulada = -v.acumulada;
        v.alteracao = -v.alteracao;
    }
    return v;
}

Valores linhaDespesa(const Linha& l, const QVector<Grupo>& despesa, const Contexto& ctx) {
    const int k = indiceFiltro(kFiltrosDespesa, int(std::size(kFiltrosDespesa)), l.regra);
    qint64 prev = 0, alt = 0, per = 0, acum = 0, np = 0;
    for (const Grupo& g : despesa) {
        if (!g.filtros[k] || (ctx.e.FiltroIntra && !g.foraIntra)) continue;
        prev += g.previsto;
        alt += g.alteracao;
        per += ctx.empenhado ? g.empPeriodo : g.periodo;
        acum += ctx.empenhado ? g.empAcumulado : g.acumulado;
        np += g.naoProcessado;
    }
    return {Reais(prev), Reais(prev + alt), Reais(per), Reais(acum), Reais(np), Reais(alt)};
}

// Row 28 in the expense mode: the health liquidations of the SUS link up to
// the period end and, in the year's last period, the link's unprocessed
// payables. Zero otherwise (the revenue mode sums rows 8 to 10 into it).
Valores linhaSus(db::Conexao& c, const Contexto& ctx) {
    Valores v;
    if (!ctx.modoDespesa) return v;
    const QString grupo = ctx.e.VinGrupoSUS.trimmed(), codigo = ctx.e.VinCodigoSUS.trimmed();
    // Within a run, the liquidations summed once by the commitment's columns
    // and month.
    const int mes = anexo::MesDoGrao(ctx.e.PeriodoFinal);
    const anexo::FonteNoGrao liquidacoes = mes > 0 ? anexo::FonteLiquidacoesSomada(c) : anexo::FonteNoGrao{};
    v.acumulada = Reais(Centavos(
        liquidacoes.somada
            ? db::valorUnico(c,
                             u"SELECT COALESCE(SUM(L.VADEM), 0) FROM "_s + liquidacoes.fonte +
                                 u" L INNER JOIN DESDIS ON DESDIS.FICHA = L.FICHAE "
                                 "WHERE DESDIS.FUNCAO = '10' AND L.VINGRUPO = ? AND L.VINCODIGO = ? AND L.MESL <= ?"_s,
                             {grupo, codigo, mes})
            // "+ 0" on the sheet's key turns the join around: the engine
            // starts from the health sheets (a few hundred), reaches their
            // commitments by IX_DESPES_FICHA and those liquidations by
            // IX_LIQUIDACAO_PKEMP, instead of meeting every liquidation's
            // commitment and sheet (at scale 30, 895,397 to 59,101 page
            // fetches, 0.3 s to 0.03 s of CPU).
            : db::valorUnico(
                  c,
                  u"SELECT COALESCE(SUM(VIEWLIQ.VADEM), 0) FROM VIEWLIQ "
                  "INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA + 0 = "
                  "DESPES.FICHA "
                  "WHERE DESDIS.FUNCAO = '10' AND DESPES.VINGRUPO = ? AND DESPES.VINCODIGO = ? AND "
                  "VIEWLIQ.DATAE <= ?"_s,
                  {grupo, codigo, ctx.e.PeriodoFinal})));
    const anexo::FonteNoGrao grao = ctx.ultimoPeriodo
                                        ? anexo::FonteAPagarSomada(c, u"'31.12.' || (SELECT MEXER FROM CADCLI)"_s,
                                                                   anexo::ValorAPagar::NaoProcessado)
                                        : anexo::FonteNoGrao{};
    // Within a run, the payables summed once by the commitment's columns.
    if (grao.somada)
        v.nProcessado = Reais(Centavos(db::valorUnico(
            c,
            u"SELECT COALESCE(SUM(A.NPROCESSADO), 0) FROM "_s + grao.fonte +
                u" A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHAE "
                "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = A.VINGRUPO AND VINCODIGO.VINCODIGO = A.VINCODIGO "
                "WHERE VINCODIGO.VINGRUPO = ? AND VINCODIGO.VINCODIGO = ?"_s,
            {grupo, codigo})));
    // Otherwise each payable meets its commitment by key and the link's are
    // summed by sheet before the sheet and the link are joined, once per
    // sheet (at scale 30, 1.34 to 1.28 million page fetches). Hashing the
    // link's commitments instead (DESPES.PKEMP + 0) reads fewer pages for no
    // less CPU, and hashes a table that grows with the year.
    else if (ctx.ultimoPeriodo)
        v.nProcessado = Reais(Centavos(db::valorUnico(
            c,
            u"SELECT COALESCE(SUM(X.NP), 0) FROM (SELECT DESPES.FICHA, SUM(A.NPROCESSADO) AS NP FROM "_s + grao.fonte +
                u" A "
                "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP WHERE DESPES.VINGRUPO = ? AND DESPES.VINCODIGO = ? "
                "GROUP BY 1) X INNER JOIN DESDIS ON DESDIS.FICHA = X.FICHA "
                "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = ? AND VINCODIGO.VINCODIGO = ?"_s,
            {grupo, codigo, grupo, codigo})));
    return v;
}

// Row 34: the positive commitments of earlier years carried as payables
// (ledger account "3211") that were health commitments or of type "SD",
// on own-resource links.
Valores linhaRestos(db::Conexao& c) {
    Valores v;
    // The few "3211" sheets lead ("+ 0" on the sheet's key) and their
    // commitments come by IX_DESPES_FICHA, instead of every commitment
    // looking its sheet up (at scale 30, 220,126 to 51,692 page fetches,
    // 0.15 s to 0.03 s of CPU).
    v.acumulada = Reais(Centavos(db::valorUnico(
        c,
        u"SELECT COALESCE(SUM(VADEM), 0) AS ACUMULADA FROM DESPES E INNER JOIN DESDIS F ON F.FICHA + 0 = E.FICHA "
        "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = E.VINGRUPO AND VINCODIGO.VINCODIGO = E.VINCODIGO "
        "WHERE (F.BALCO LIKE '3211%') AND (E.CFPRO_ANT LIKE '10%' OR UPPER(E.TIPO) = 'SD') AND "
        "(VINCODIGO.TIPO = 'R' OR VINCODIGO.TIPO IS NULL) AND (VADEM > 0)"_s)));
    return v;
}

// The subfunction rows: the subfunctions 301 to 306 and those of the health
// records, in code order, twelve at most; the others go into "Outras
// Subfunções", the row after the last.
void linhasSubfuncao(db::Conexao& c, ClientDataSet& cds, const QVector<Grupo>& despesa, const Contexto& ctx) {
    // Its own statement: the rows below are walked while it is open.
    db::Consulta q(c);
    q.setSql(
        u"SELECT DISTINCT A.SUBFUNCAO, A.NOME FROM TABSUBFUNCAO A "
        "WHERE A.SUBFUNCAO IN ('301', '302', '303', '304', '305', '306') "
        "OR A.SUBFUNCAO IN (SELECT SUBFUNCAO FROM DESDIS WHERE DESDIS.FUNCAO = '10') "
        "ORDER BY A.SUBFUNCAO"_s);
    QVector<QPair<QString, QString>> lista;
    for (q.abre(); !q.eof(); q.proximo()) lista.append({q.valor(0).toString(), q.valor(1).toString()});
    q.fecha();
    auto valores = [&](const QString& subfuncao) {
        qint64 prev = 0, alt = 0, acum = 0, np = 0;
        for (const Grupo& g : despesa) {
            if (g.funcao != u"10"_s || g.subfuncao != subfuncao || (ctx.e.FiltroIntra && !g.foraIntra)) continue;
            prev += g.previsto;
            alt += g.alteracao;
            acum += g.acumulado;  // liquidated in every period
            np += g.naoProcessado;
        }
        return Valores{Reais(prev), Reais(prev + alt), 0, Reais(acum), Reais(np), 0};
    };
    static const QHash<QString, QPair<int, int>> kLinhasLeiaute{
        {u"122"_s, {71, 41}}, {u"301"_s, {65, 35}}, {u"302"_s, {66, 36}}, {u"303"_s, {67, 37}},
        {u"304"_s, {68, 38}}, {u"305"_s, {69, 39}}, {u"306"_s, {70, 40}}};
    int ordem = kPrimeiraSubfuncao;
    int linharn = 0;  // a code outside the layout keeps the line of the listed code before it
    Valores outras;
    QString ultimoCodigo = u"SUBFUNCAO    "_s;
    for (int i = 0; i < lista.size(); ++i) {
        const QString codigo = lista[i].first;
        const Valores v = valores(codigo);
        ultimoCodigo = codigo;
        if (i >= uRREO_ANX16::kMaximoSubfuncoes) {
            outras.prevInicial += v.prevInicial;
            outras.prevAtual += v.prevAtual;
            outras.acumulada += v.acumulada;
            outras.nProcessado += v.nProcessado;
            continue;
        }
        int linhama = 0;
        if (const auto it = kLinhasLeiaute.constFind(codigo); it != kLinhasLeiaute.cend()) {
            linhama = it->first;
            linharn = it->second;
        }
        acrescenta(cds, {8, ordem++, linhama, linharn, u"B"_s, codigo, lista[i].second, QString(), s(kSigapSubfuncao)},
                   ctx.e, v, false);
    }
    acrescenta(cds, {8, ordem, 0, 41, u"B"_s, ultimoCodigo, s(kOutrasSubfuncoes), QString(), s(kSigapSubfuncao)}, ctx.e,
               outras, false);
}

}  // namespace

bool uRREO_ANX16::SomaFormula(ClientDataSet& CDS, int Alvo, const QString& Formula, int Casas) {
    // Row 28 keeps what its own rule found (the SUS link) where it is not 0.
    double acumulada = 0, naoProcessado = 0;
    if (Alvo == 28 && CDS.Locate(u"ORDEM"_s, Alvo)) {
        acumulada = CDS.FieldByName(u"ACUMULADA"_s).AsFloat();
        naoProcessado = CDS.FieldByName(u"NPROCESSADO"_s).AsFloat();
    }
    return formula::SomaFormula(
        CDS, u"ORDEM"_s, Alvo, Formula, ColunasValor(),
        [&](ClientDataSet& c) {
            Field acum = c.FieldByName(u"ACUMULADA"_s), np = c.FieldByName(u"NPROCESSADO"_s);
            const double totalAcum = acum.AsFloat(), totalNp = np.AsFloat();
            if (acumulada != 0) acum.SetAsFloat(acumulada);
            if (naoProcessado != 0) np.SetAsFloat(naoProcessado);
            c.FieldByName(u"PERC"_s).SetAsFloat(
                Percentual(totalAcum, totalNp, c.FieldByName(u"PREV_ATUAL"_s).AsFloat()));
        },
        Casas);
}

void uRREO_ANX16::CalculaPercentual(ClientDataSet& CDS, const QString& Natu, int Base) {
    const double base = CDS.Locate(u"ORDEM"_s, Base) ? CDS.FieldByName(u"ACUMULADA"_s).AsFloat() : 0.0;
    for (CDS.First(); !CDS.Eof(); CDS.Next()) {
        if (CDS.FieldByName(u"NATU"_s).AsString() != Natu) continue;
        const double p =
            Percentual(CDS.FieldByName(u"ACUMULADA"_s).AsFloat(), CDS.FieldByName(u"NPROCESSADO"_s).AsFloat(), base);
        CDS.Edit();
        CDS.FieldByName(u"PERC"_s).SetAsFloat(p);
        CDS.Post();
    }
}

void TRREO_ANX16::GeraQuadro(ClientDataSet& CDS, const Entrada& Entrada, const anexo::Progresso& BARRAPROGRESSO) {
    ConferePeriodo(Entrada.PeriodoInicial, Entrada.PeriodoFinal);
    db::Conexao& c = ConexaoDaEntrada(Entrada.Conexao);

    RecriaQuadro(CDS, kCampos);

    Contexto ctx{Entrada};
    ctx.ultimoPeriodo = Entrada.PeriodoFinal.month() == 12;
    const auto param = db::buscaTodas(c, u"SELECT FIRST 1 EMPENHADOSTN, STN_ANX16_TIPO FROM PARAMORC"_s).linhas;
    const QString empenhadoStn = param.isEmpty() ? QString() : param[0][0].toString().trimmed();
    const QString tipo = param.isEmpty() ? QString() : param[0][1].toString().trimmed();
    ctx.empenhado = ctx.ultimoPeriodo && empenhadoStn == u"S"_s;
    const bool semVinculo = Entrada.VinGrupoSUS.trimmed().isEmpty() && Entrada.VinCodigoSUS.trimmed().isEmpty();
    ctx.modoReceita = semVinculo;
    ctx.modoDespesa =
        !Entrada.VinGrupoSUS.trimmed().isEmpty() && !Entrada.VinCodigoSUS.trimmed().isEmpty() && tipo == u"D"_s;

    auto entra = [&](const Linha& l) {
        if (l.soSigap && !Entrada.ModoSigap) return false;
        if (l.tipo == Tipo::FormulaReceita && !ctx.modoReceita) return false;
        return true;
    };
    int passos = 1;  // the final save
    for (const Linha& l : kLinhas) passos += entra(l) && l.tipo != Tipo::Percentual ? 1 : 0;
    BARRAPROGRESSO.inicia(passos);

    const QVector<Grupo> receita = leReceita(c, Entrada);
    const QVector<Grupo> despesa = leDespesa(c, ctx);
    for (const Linha& l : kLinhas) {
        if (!entra(l)) continue;
        switch (l.tipo) {
            case Tipo::Receita:
                acrescenta(CDS, identificacao(l), Entrada, linhaReceita(l, receita), true);
                break;
            case Tipo::Despesa:
                acrescenta(CDS, identificacao(l), Entrada, linhaDespesa(l, despesa, ctx), true);
                break;
            case Tipo::Zero:
                acrescenta(CDS, identificacao(l), Entrada, {}, false);
                break;
            case Tipo::Sus:
                acrescenta(CDS, identificacao(l), Entrada, linhaSus(c, ctx), true);
                break;
            case Tipo::Restos:
                acrescenta(CDS, identificacao(l), Entrada, linhaRestos(c), false);
                break;
            case Tipo::Subfuncoes:
                linhasSubfuncao(c, CDS, despesa, ctx);
                break;
            case Tipo::Formula:
            case Tipo::FormulaReceita:
                uRREO_ANX16::SomaFormula(CDS, l.ordem, s(l.regra), anexo::CasasNaUnidade(Entrada.Divisor));
                break;
            case Tipo::Percentual:
                uRREO_ANX16::CalculaPercentual(CDS, s(l.natu), l.ordem);
                continue;  // no gauge step
        }
        BARRAPROGRESSO.avanca();
    }

    CDS.SetIndexFieldNames(u"ORDEM"_s);
    CDS.First();
    SalvaNaPastaDados(CDS, kArquivo);
    BARRAPROGRESSO.avanca();
}
