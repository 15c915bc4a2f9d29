#include "suite/DadosDemo.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace demo {

// ---------------------------------------------------------------------------
// Random numbers
// ---------------------------------------------------------------------------

quint64 Aleatorio::proximo() {
    quint64 z = (estado_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

qint64 Aleatorio::entre(qint64 a, qint64 b) {
    if (b <= a) return a;
    const quint64 faixa = static_cast<quint64>(b - a) + 1;
    return a + static_cast<qint64>(proximo() % faixa);
}

double Aleatorio::real() { return static_cast<double>(proximo() >> 11) * (1.0 / 9007199254740992.0); }

qint64 BaseAno::totalLinhas() const {
    qint64 n = recdis.size() + recorc.size() + recalp.size() + receit.size() + desdis.size() + desald.size() +
               desorc.size() + despes.size() + liquidacoes.size() + pagamentos.size() + cheqord.size() + frespa.size() +
               descon.size() + ordcai.size() + conpla.size() + condia.size() + fornecedores.size();
    for (const TabelaSimples& t : simples) n += t.linhas.size();
    return n;
}

QString nomeMunicipio() { return QStringLiteral("VALE VERDE"); }

namespace {

// ---------------------------------------------------------------------------
// Fixed data of the municipality
// ---------------------------------------------------------------------------

constexpr int kPrefeitura = 1;
constexpr int kCamara = 2;
constexpr int kPrevidencia = 3;

// Bank accounts (DESCON.CONTA).
enum Conta {
    cOrdinario = 1,
    cFpm = 2,
    cIcms = 3,
    cEducacao = 4,
    cFundeb = 5,
    cSalarioEducacao = 7,
    cSaude = 8,
    cSusUniao = 9,
    cSusEstado = 10,
    cConvenios = 11,
    cOperacaoCredito = 12,
    cAplicacao = 13,
    cAlienacao = 14,
    cCaixa = 15,
    cCamara = 21,
    cRpps = 31,
    cRppsAplicacao = 32
};

struct ContaFixa {
    int conta, empresa;
    const char *balco, *tipo, *vg, *vc, *nome;
    double saldoMilhoes;  // opening balance when no previous year exists
};
const ContaFixa kContas[] = {
    {cOrdinario, kPrefeitura, "311200", "", "001", "000", "BANCO DO BRASIL - MOVIMENTO", 3.0},
    {cFpm, kPrefeitura, "311200", "", "001", "000", "BANCO DO BRASIL - FPM", 0.8},
    {cIcms, kPrefeitura, "311200", "", "001", "000", "BANCO DO BRASIL - ICMS", 0.9},
    {cEducacao, kPrefeitura, "311200", "", "001", "001", "CAIXA ECONÔMICA - EDUCAÇÃO 25%", 0.6},
    {cFundeb, kPrefeitura, "311200", "FU", "002", "001", "BANCO DO BRASIL - FUNDEB", 1.1},
    {cSalarioEducacao, kPrefeitura, "311200", "", "002", "002", "BANCO DO BRASIL - SALÁRIO-EDUCAÇÃO", 0.4},
    {cSaude, kPrefeitura, "311200", "", "001", "002", "CAIXA ECONÔMICA - SAÚDE 15%", 0.5},
    {cSusUniao, kPrefeitura, "311200", "", "003", "001", "BANCO DO BRASIL - FMS SUS UNIÃO", 1.2},
    {cSusEstado, kPrefeitura, "311200", "", "003", "002", "BANCO DO BRASIL - FMS SUS ESTADO", 0.3},
    {cConvenios, kPrefeitura, "311200", "", "004", "001", "CAIXA ECONÔMICA - CONVÊNIOS", 0.9},
    {cOperacaoCredito, kPrefeitura, "311200", "", "005", "001", "CAIXA ECONÔMICA - FINANCIAMENTO", 0.2},
    {cAplicacao, kPrefeitura, "312100", "", "001", "000", "BANCO DO BRASIL - APLICAÇÃO", 9.0},
    {cAlienacao, kPrefeitura, "311200", "AA", "007", "001", "BANCO DO BRASIL - ALIENAÇÃO DE BENS", 0.1},
    {cCaixa, kPrefeitura, "311100", "", "001", "000", "CAIXA - TESOURARIA", 0.02},
    {cCamara, kCamara, "311200", "", "001", "000", "CÂMARA - BANCO DO BRASIL", 0.25},
    {cRpps, kPrevidencia, "311200", "PR", "006", "001", "RPPS - MOVIMENTO", 2.0},
    {cRppsAplicacao, kPrevidencia, "312100", "PR", "006", "001", "RPPS - APLICAÇÕES FINANCEIRAS", 78.0},
};

struct ContaContabil {
    const char *balco, *dc, *titulo;
};
// The suite's chart: 31 financial assets, 32 financial liabilities, 33
// permanent assets, 34 permanent liabilities, 36 equity, 37/38 memorandum
// accounts, 5 and 6 the year's expense and revenue variations. Codes ending
// in "000" are synthetic totals (no postings).
const ContaContabil kPlano[] = {
    {"311100", "D", "CAIXA"},
    {"311200", "D", "BANCOS CONTA MOVIMENTO"},
    {"311300", "D", "BANCOS CONTA VINCULADA"},
    {"311400", "D", "EXATORES"},
    {"311500", "D", "NUMERÁRIO EM TRÂNSITO"},
    {"312100", "D", "APLICAÇÕES FINANCEIRAS"},
    {"313100", "D", "CRÉDITOS A RECEBER"},
    {"313200", "D", "DEVEDORES DIVERSOS"},
    {"313400", "D", "ADIANTAMENTOS CONCEDIDOS"},
    {"331000", "D", "BENS MÓVEIS E IMÓVEIS"},
    {"332100", "D", "DÍVIDA ATIVA"},
    {"332200", "D", "CRÉDITOS A LONGO PRAZO"},
    {"332300", "D", "EMPRÉSTIMOS CONCEDIDOS"},
    {"333000", "D", "INVESTIMENTOS PERMANENTES"},
    {"334100", "D", "DIFERIDO"},
    {"321101", "C", "RESTOS A PAGAR PROCESSADOS"},
    {"321102", "C", "RESTOS A PAGAR PROCESSADOS DE EXERCÍCIOS ANTERIORES"},
    {"321103", "C", "RESTOS A PAGAR NÃO PROCESSADOS - REGISTRO"},
    {"321104", "C", "RESTOS A PAGAR NÃO PROCESSADOS DE EXERCÍCIOS ANTERIORES - REGISTRO"},
    {"321201", "C", "RESTOS A PAGAR NÃO PROCESSADOS"},
    {"321301", "C", "CREDORES A PAGAR DO EXERCÍCIO"},
    {"323100", "C", "CONSIGNAÇÕES"},
    {"323101", "C", "CONSIGNAÇÕES BANCÁRIAS"},
    {"323601", "C", "CONTRIBUIÇÃO AO RPPS RETIDA"},
    {"323800", "C", "DEPÓSITOS DE TERCEIROS"},
    {"324100", "C", "DEPÓSITOS E CAUÇÕES"},
    {"341000", "C", "DÍVIDA FUNDADA INTERNA"},
    {"341101", "C", "OPERAÇÕES DE CRÉDITO INTERNAS - CONTRATOS"},
    {"341102", "C", "OPERAÇÕES DE CRÉDITO INTERNAS - ANTECIPAÇÕES"},
    {"341201", "C", "DÍVIDA MOBILIÁRIA EXTERNA"},
    {"342000", "C", "OUTRAS OBRIGAÇÕES DE LONGO PRAZO"},
    {"342101", "C", "PARCELAMENTO DE CONTRIBUIÇÕES PREVIDENCIÁRIAS"},
    {"342102", "C", "PARCELAMENTO DE FGTS"},
    {"342103", "C", "PARCELAMENTO DE OUTRAS CONTRIBUIÇÕES SOCIAIS"},
    {"342201", "C", "PARCELAMENTO DE TRIBUTOS"},
    {"342401", "C", "PRECATÓRIOS"},
    {"343101", "C", "PROVISÕES MATEMÁTICAS PREVIDENCIÁRIAS"},
    {"360000", "C", "SALDO PATRIMONIAL"},
    {"361100", "C", "PATRIMÔNIO LÍQUIDO"},
    {"370000", "D", "ATIVO COMPENSADO"},
    {"371100", "D", "RESPONSABILIDADES POR GARANTIAS CONCEDIDAS"},
    {"374201", "D", "CONTRAGARANTIAS RECEBIDAS - INTERNAS"},
    {"374301", "D", "CONTRAGARANTIAS RECEBIDAS - EXTERNAS"},
    {"380000", "C", "PASSIVO COMPENSADO"},
    {"381100", "C", "CONTRAGARANTIAS A EXECUTAR"},
    {"383201", "C", "GARANTIAS CONCEDIDAS - INTERNAS"},
    {"384101", "C", "GARANTIAS CONCEDIDAS - EXTERNAS"},
    {"511000", "D", "DESPESA ORÇAMENTÁRIA"},
    {"511900", "D", "MUTAÇÕES PASSIVAS"},
    {"512100", "D", "TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS"},
    {"611000", "C", "RECEITA ORÇAMENTÁRIA"},
    {"611900", "C", "MUTAÇÕES ATIVAS"},
    {"612100", "C", "TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS"},
};
const char* const kSinteticas[] = {"341000", "342000", "360000", "370000", "380000"};

enum Perfil { pUniforme, pIptu, pCapital, pEsporadico };

struct ReceitaFixa {
    const char *codre, *tipo;
    int empresa;
    const char *vg, *vc;
    int conta;
    double milhoes;
    Perfil perfil;
    int porMes;   // receipts in a month
    bool fundeb;  // 20 % of it goes to FUNDEB (a deduction sheet "97...")
};
// About R$ 190 million of budget revenue for a town of 50,000 people.
const ReceitaFixa kReceitas[] = {
    {"1112.01.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.08, pEsporadico, 1, false},
    {"1112.02.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 8.0, pIptu, 4, false},
    {"1112.04.31.00", "ED", kPrefeitura, "001", "000", cOrdinario, 4.0, pUniforme, 2, false},
    {"1112.08.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 3.0, pUniforme, 3, false},
    {"1113.05.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 14.0, pUniforme, 4, false},
    {"1121.25.00.00", "", kPrefeitura, "001", "000", cOrdinario, 1.7, pUniforme, 2, false},
    {"1122.90.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.8, pUniforme, 1, false},
    {"1130.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.2, pEsporadico, 1, false},
    {"1210.29.07.00", "", kPrevidencia, "006", "001", cRpps, 5.0, pUniforme, 2, false},
    {"1210.29.09.00", "", kPrevidencia, "006", "001", cRpps, 0.6, pUniforme, 1, false},
    {"1210.29.11.00", "", kPrevidencia, "006", "001", cRpps, 0.4, pUniforme, 1, false},
    {"1230.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 3.0, pUniforme, 1, false},
    {"1311.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.2, pUniforme, 1, false},
    {"1325.01.00.00", "", kPrefeitura, "001", "000", cAplicacao, 1.5, pUniforme, 1, false},
    {"1325.01.02.00", "ED", kPrefeitura, "002", "001", cFundeb, 0.3, pUniforme, 1, false},
    {"1325.01.05.00", "", kPrevidencia, "006", "001", cRppsAplicacao, 1.5, pUniforme, 1, false},
    {"1330.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.1, pEsporadico, 1, false},
    {"1340.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.3, pUniforme, 1, false},
    {"1390.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.05, pEsporadico, 1, false},
    {"1410.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.02, pEsporadico, 1, false},
    {"1420.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.01, pEsporadico, 1, false},
    {"1490.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.01, pEsporadico, 1, false},
    {"1510.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.01, pEsporadico, 1, false},
    {"1520.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.02, pEsporadico, 1, false},
    {"1590.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.01, pEsporadico, 1, false},
    {"1600.13.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.6, pUniforme, 1, false},
    {"1600.99.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.2, pUniforme, 1, false},
    {"1721.01.02.00", "ED", kPrefeitura, "001", "000", cFpm, 38.0, pUniforme, 3, true},
    {"1721.01.05.00", "ED", kPrefeitura, "001", "000", cFpm, 0.3, pEsporadico, 1, true},
    {"1721.33.00.00", "SD", kPrefeitura, "003", "001", cSusUniao, 12.0, pUniforme, 2, false},
    {"1721.35.01.00", "", kPrefeitura, "002", "002", cSalarioEducacao, 2.0, pUniforme, 1, false},
    {"1721.35.99.00", "", kPrefeitura, "002", "002", cSalarioEducacao, 1.5, pUniforme, 1, false},
    {"1721.36.00.00", "ED", kPrefeitura, "001", "000", cFpm, 0.4, pUniforme, 1, true},
    {"1722.01.01.00", "ED", kPrefeitura, "001", "000", cIcms, 48.0, pUniforme, 4, true},
    {"1722.01.02.00", "ED", kPrefeitura, "001", "000", cIcms, 6.0, pIptu, 2, true},
    {"1722.01.04.00", "ED", kPrefeitura, "001", "000", cIcms, 0.6, pUniforme, 1, true},
    {"1722.33.00.00", "SD", kPrefeitura, "003", "002", cSusEstado, 3.0, pUniforme, 1, false},
    {"1724.01.00.00", "FU", kPrefeitura, "002", "001", cFundeb, 26.0, pUniforme, 4, false},
    {"1724.02.00.00", "FU", kPrefeitura, "002", "001", cFundeb, 1.0, pUniforme, 1, false},
    {"1730.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.05, pEsporadico, 1, false},
    {"1740.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.01, pEsporadico, 1, false},
    {"1750.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.01, pEsporadico, 1, false},
    {"1761.00.00.00", "", kPrefeitura, "004", "001", cConvenios, 2.0, pEsporadico, 1, false},
    {"1911.38.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.5, pUniforme, 1, false},
    {"1913.11.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.4, pUniforme, 1, false},
    {"1922.10.00.00", "", kPrevidencia, "006", "001", cRpps, 0.8, pUniforme, 1, false},
    {"1922.99.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.1, pEsporadico, 1, false},
    {"1931.11.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 1.5, pUniforme, 2, false},
    {"1990.99.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.3, pUniforme, 1, false},
    {"2114.01.00.00", "", kPrefeitura, "005", "001", cOperacaoCredito, 4.5, pCapital, 1, false},
    {"2115.00.00.00", "", kPrefeitura, "005", "001", cOperacaoCredito, 0.05, pEsporadico, 1, false},
    {"2123.01.00.00", "", kPrefeitura, "005", "001", cOperacaoCredito, 0.4, pCapital, 1, false},
    {"2122.00.00.00", "", kPrefeitura, "005", "001", cOperacaoCredito, 0.05, pEsporadico, 1, false},
    {"2211.01.00.00", "", kPrefeitura, "007", "001", cAlienacao, 0.3, pEsporadico, 1, false},
    {"2221.00.00.00", "", kPrefeitura, "007", "001", cAlienacao, 0.2, pEsporadico, 1, false},
    {"2300.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.05, pEsporadico, 1, false},
    {"2421.00.00.00", "", kPrefeitura, "004", "001", cConvenios, 1.0, pCapital, 1, false},
    {"2430.00.00.00", "", kPrefeitura, "004", "001", cConvenios, 0.02, pEsporadico, 1, false},
    {"2440.00.00.00", "", kPrefeitura, "004", "001", cConvenios, 0.01, pEsporadico, 1, false},
    {"2450.00.00.00", "", kPrefeitura, "004", "001", cConvenios, 0.01, pEsporadico, 1, false},
    {"2471.00.00.00", "", kPrefeitura, "004", "001", cConvenios, 4.0, pCapital, 1, false},
    {"2520.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.01, pEsporadico, 1, false},
    {"2540.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.02, pEsporadico, 1, false},
    {"2590.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.02, pEsporadico, 1, false},
    // Intra-budget revenue of the pension fund (contributions paid by the
    // other entities' modality-91 expense) and small items of every group.
    {"7210.29.01.00", "", kPrevidencia, "006", "001", cRpps, 4.8, pUniforme, 1, false},
    {"7210.29.13.00", "", kPrevidencia, "006", "001", cRpps, 1.5, pUniforme, 1, false},
    {"7110.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7120.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7130.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7220.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7310.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7320.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7330.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7340.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7390.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7410.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7420.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7490.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7510.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7520.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7590.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7600.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7720.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7760.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7910.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7990.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"8110.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"8120.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"8210.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"8300.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"8420.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"8590.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
#include "suite/DadosDemoAnexo1Receitas.inc"
};

enum Natureza { nPessoal, nCusteio, nInvestimento, nDivida, nReserva };

struct DespesaFixa {
    int empresa;
    const char *funcao, *subfuncao, *catec, *tipo, *vg, *vc;
    double milhoes;
    Natureza natureza;
};
const DespesaFixa kDespesas[] = {
    // Chamber (legislative power).
    {kCamara, "01", "031", "3.1.90.11.00", "OU", "001", "000", 2.95, nPessoal},
    {kCamara, "01", "031", "3.1.90.11.00", "CE", "001", "000", 0.05, nPessoal},
    {kCamara, "01", "031", "3.1.90.13.00", "OU", "001", "000", 0.45, nPessoal},
    {kCamara, "01", "031", "3.1.91.13.00", "OU", "001", "000", 0.3, nPessoal},
    {kCamara, "01", "031", "3.3.90.39.00", "OU", "001", "000", 1.0, nCusteio},
    {kCamara, "01", "031", "3.3.90.30.00", "OU", "001", "000", 0.3, nCusteio},
    {kCamara, "01", "031", "3.3.90.36.00", "OU", "001", "000", 0.2, nCusteio},
    {kCamara, "01", "031", "4.4.90.52.00", "OU", "001", "000", 0.2, nInvestimento},
    // Pension fund.
    {kPrevidencia, "09", "272", "3.1.90.01.00", "PR", "006", "001", 7.5, nPessoal},
    {kPrevidencia, "09", "272", "3.1.90.03.00", "PR", "006", "001", 2.5, nPessoal},
    {kPrevidencia, "09", "272", "3.1.90.11.00", "PR", "006", "001", 0.6, nPessoal},
    {kPrevidencia, "09", "272", "3.1.91.13.00", "PR", "006", "001", 0.1, nPessoal},
    {kPrevidencia, "09", "272", "3.3.90.39.00", "PR", "006", "001", 0.8, nCusteio},
    {kPrevidencia, "09", "272", "3.3.90.30.00", "PR", "006", "001", 0.1, nCusteio},
    {kPrevidencia, "09", "272", "4.4.90.52.00", "PR", "006", "001", 0.1, nInvestimento},
    {kPrevidencia, "09", "272", "7.7.99.99.00", "PR", "006", "001", 2.0, nReserva},
    // Executive.
    {kPrefeitura, "04", "122", "3.1.90.11.00", "OU", "001", "000", 9.0, nPessoal},
    {kPrefeitura, "04", "122", "3.1.90.13.00", "OU", "001", "000", 1.5, nPessoal},
    {kPrefeitura, "04", "122", "3.1.91.13.00", "OU", "001", "000", 1.2, nPessoal},
    {kPrefeitura, "04", "122", "3.1.90.94.16", "OU", "001", "000", 0.2, nCusteio},
    {kPrefeitura, "04", "122", "3.3.90.39.00", "OU", "001", "000", 4.0, nCusteio},
    {kPrefeitura, "04", "122", "3.3.90.30.00", "OU", "001", "000", 1.5, nCusteio},
    {kPrefeitura, "04", "122", "3.3.90.34.00", "OU", "001", "000", 0.8, nCusteio},
    {kPrefeitura, "04", "122", "3.3.90.47.00", "OU", "001", "000", 0.6, nCusteio},
    {kPrefeitura, "04", "122", "3.3.91.39.00", "OU", "001", "000", 0.3, nCusteio},
    {kPrefeitura, "04", "122", "4.4.90.52.00", "OU", "001", "000", 1.0, nInvestimento},
    {kPrefeitura, "04", "123", "3.1.90.11.00", "OU", "001", "000", 2.0, nPessoal},
    {kPrefeitura, "04", "123", "3.3.90.39.00", "OU", "001", "000", 1.0, nCusteio},
    {kPrefeitura, "06", "181", "3.3.90.39.00", "OU", "001", "000", 0.8, nCusteio},
    {kPrefeitura, "06", "182", "3.3.90.30.00", "OU", "001", "000", 0.3, nCusteio},
    {kPrefeitura, "08", "244", "3.1.90.11.00", "OU", "001", "000", 2.5, nPessoal},
    {kPrefeitura, "08", "244", "3.3.50.43.00", "OU", "001", "000", 1.0, nCusteio},
    {kPrefeitura, "08", "244", "3.3.90.48.00", "OU", "001", "000", 1.2, nCusteio},
    {kPrefeitura, "08", "243", "3.3.90.39.00", "OU", "001", "000", 1.0, nCusteio},
    {kPrefeitura, "09", "272", "3.3.91.97.00", "OU", "001", "000", 1.5, nCusteio},
    {kPrefeitura, "10", "301", "3.1.90.11.00", "OU", "001", "002", 14.0, nPessoal},
    {kPrefeitura, "10", "301", "3.1.90.13.00", "OU", "001", "002", 2.0, nPessoal},
    {kPrefeitura, "10", "301", "3.1.91.13.00", "OU", "001", "002", 1.5, nPessoal},
    {kPrefeitura, "10", "301", "3.3.90.30.00", "SD", "003", "001", 4.0, nCusteio},
    {kPrefeitura, "10", "301", "3.3.90.39.00", "SD", "003", "001", 4.0, nCusteio},
    {kPrefeitura, "10", "301", "4.4.90.52.00", "SD", "003", "001", 1.0, nInvestimento},
    {kPrefeitura, "10", "302", "3.3.90.39.00", "SD", "003", "001", 6.0, nCusteio},
    {kPrefeitura, "10", "302", "3.3.90.39.00", "SD", "003", "002", 2.5, nCusteio},
    {kPrefeitura, "10", "302", "3.3.90.30.00", "OU", "001", "002", 2.0, nCusteio},
    {kPrefeitura, "10", "302", "3.1.90.11.00", "OU", "001", "002", 3.0, nPessoal},
    {kPrefeitura, "10", "305", "3.3.90.30.00", "OU", "001", "002", 0.6, nCusteio},
    {kPrefeitura, "10", "305", "3.1.90.11.00", "OU", "001", "002", 0.8, nPessoal},
    {kPrefeitura, "12", "361", "3.1.90.11.00", "FM", "002", "001", 17.0, nPessoal},
    {kPrefeitura, "12", "361", "3.1.90.13.00", "FM", "002", "001", 2.2, nPessoal},
    {kPrefeitura, "12", "361", "3.1.91.13.00", "FM", "002", "001", 1.6, nPessoal},
    {kPrefeitura, "12", "361", "3.3.90.30.00", "FO", "002", "001", 2.5, nCusteio},
    {kPrefeitura, "12", "361", "3.3.90.39.00", "FO", "002", "001", 2.5, nCusteio},
    {kPrefeitura, "12", "361", "3.1.90.11.00", "EF", "001", "001", 6.0, nPessoal},
    {kPrefeitura, "12", "361", "3.3.90.39.00", "EF", "001", "001", 3.0, nCusteio},
    {kPrefeitura, "12", "361", "3.3.90.39.00", "EF", "002", "002", 1.0, nCusteio},
    {kPrefeitura, "12", "361", "3.3.90.32.00", "NV", "002", "002", 1.5, nCusteio},
    {kPrefeitura, "12", "361", "4.4.90.51.00", "EF", "004", "001", 3.0, nInvestimento},
    {kPrefeitura, "12", "365", "3.1.90.11.00", "EI", "001", "001", 5.0, nPessoal},
    {kPrefeitura, "12", "365", "3.3.90.30.00", "EI", "001", "001", 1.0, nCusteio},
    {kPrefeitura, "12", "365", "4.4.90.51.00", "EI", "001", "001", 1.5, nInvestimento},
    {kPrefeitura, "12", "306", "3.3.90.30.00", "NV", "002", "002", 0.5, nCusteio},
    {kPrefeitura, "13", "392", "3.3.90.39.00", "OU", "001", "000", 0.8, nCusteio},
    {kPrefeitura, "15", "451", "4.4.90.51.00", "OU", "005", "001", 4.5, nInvestimento},
    {kPrefeitura, "15", "451", "4.4.90.51.00", "OU", "001", "000", 2.5, nInvestimento},
    {kPrefeitura, "15", "451", "4.5.90.61.00", "OU", "001", "000", 0.3, nInvestimento},
    {kPrefeitura, "15", "451", "4.5.90.64.00", "OU", "001", "000", 0.1, nInvestimento},
    {kPrefeitura, "15", "451", "3.3.90.39.00", "OU", "001", "000", 4.5, nCusteio},
    {kPrefeitura, "15", "452", "3.3.90.39.00", "OU", "001", "000", 5.0, nCusteio},
    {kPrefeitura, "15", "452", "3.1.90.11.00", "OU", "001", "000", 3.0, nPessoal},
    {kPrefeitura, "17", "512", "4.4.90.51.00", "OU", "004", "001", 2.0, nInvestimento},
    {kPrefeitura, "18", "541", "3.3.90.39.00", "OU", "001", "000", 0.4, nCusteio},
    {kPrefeitura, "20", "606", "3.3.90.39.00", "OU", "001", "000", 0.5, nCusteio},
    {kPrefeitura, "26", "782", "3.3.90.30.00", "OU", "001", "000", 1.5, nCusteio},
    {kPrefeitura, "26", "782", "4.4.90.52.00", "OU", "007", "001", 0.5, nInvestimento},
    {kPrefeitura, "26", "782", "4.4.90.52.00", "OU", "001", "000", 1.0, nInvestimento},
    {kPrefeitura, "27", "812", "3.3.90.39.00", "OU", "001", "000", 0.6, nCusteio},
    {kPrefeitura, "27", "812", "4.4.90.51.00", "OU", "001", "000", 0.6, nInvestimento},
    {kPrefeitura, "28", "843", "3.2.90.21.00", "OU", "001", "000", 1.6, nDivida},
    {kPrefeitura, "28", "843", "4.6.90.71.00", "OU", "001", "000", 3.5, nDivida},
    {kPrefeitura, "28", "843", "4.6.90.77.00", "OU", "001", "000", 0.1, nDivida},
    {kPrefeitura, "28", "843", "4.6.91.71.00", "OU", "001", "000", 0.15, nDivida},
    {kPrefeitura, "28", "846", "3.3.90.93.00", "OU", "001", "000", 0.3, nCusteio},
    {kPrefeitura, "99", "999", "9.9.99.99.00", "OU", "001", "000", 2.0, nReserva},
#include "suite/DadosDemoAnexo1Despesas.inc"
};

struct Nome {
    const char *codigo, *nome;
};
const Nome kFuncoes[] = {
    {"01", "LEGISLATIVA"},
    {"02", "JUDICIÁRIA"},
    {"03", "ESSENCIAL À JUSTIÇA"},
    {"04", "ADMINISTRAÇÃO"},
    {"05", "DEFESA NACIONAL"},
    {"06", "SEGURANÇA PÚBLICA"},
    {"07", "RELAÇÕES EXTERIORES"},
    {"08", "ASSISTÊNCIA SOCIAL"},
    {"09", "PREVIDÊNCIA SOCIAL"},
    {"10", "SAÚDE"},
    {"11", "TRABALHO"},
    {"12", "EDUCAÇÃO"},
    {"13", "CULTURA"},
    {"14", "DIREITOS DA CIDADANIA"},
    {"15", "URBANISMO"},
    {"16", "HABITAÇÃO"},
    {"17", "SANEAMENTO"},
    {"18", "GESTÃO AMBIENTAL"},
    {"19", "CIÊNCIA E TECNOLOGIA"},
    {"20", "AGRICULTURA"},
    {"21", "ORGANIZAÇÃO AGRÁRIA"},
    {"22", "INDÚSTRIA"},
    {"23", "COMÉRCIO E SERVIÇOS"},
    {"24", "COMUNICAÇÕES"},
    {"25", "ENERGIA"},
    {"26", "TRANSPORTE"},
    {"27", "DESPORTO E LAZER"},
    {"28", "ENCARGOS ESPECIAIS"},
    {"99", "RESERVA DE CONTINGÊNCIA"},
};
const Nome kSubfuncoes[] = {
    {"031", "AÇÃO LEGISLATIVA"},
    {"122", "ADMINISTRAÇÃO GERAL"},
    {"123", "ADMINISTRAÇÃO FINANCEIRA"},
    {"181", "POLICIAMENTO"},
    {"182", "DEFESA CIVIL"},
    {"243", "ASSISTÊNCIA À CRIANÇA E AO ADOLESCENTE"},
    {"244", "ASSISTÊNCIA COMUNITÁRIA"},
    {"271", "PREVIDÊNCIA BÁSICA"},
    {"272", "PREVIDÊNCIA DO REGIME ESTATUTÁRIO"},
    {"301", "ATENÇÃO BÁSICA"},
    {"302", "ASSISTÊNCIA HOSPITALAR E AMBULATORIAL"},
    {"303", "SUPORTE PROFILÁTICO E TERAPÊUTICO"},
    {"304", "VIGILÂNCIA SANITÁRIA"},
    {"305", "VIGILÂNCIA EPIDEMIOLÓGICA"},
    {"306", "ALIMENTAÇÃO E NUTRIÇÃO"},
    {"361", "ENSINO FUNDAMENTAL"},
    {"362", "ENSINO MÉDIO"},
    {"364", "ENSINO SUPERIOR"},
    {"365", "EDUCAÇÃO INFANTIL"},
    {"366", "EDUCAÇÃO DE JOVENS E ADULTOS"},
    {"367", "EDUCAÇÃO ESPECIAL"},
    {"392", "DIFUSÃO CULTURAL"},
    {"451", "INFRA-ESTRUTURA URBANA"},
    {"452", "SERVIÇOS URBANOS"},
    {"512", "SANEAMENTO BÁSICO URBANO"},
    {"541", "PRESERVAÇÃO E CONSERVAÇÃO AMBIENTAL"},
    {"606", "EXTENSÃO RURAL"},
    {"782", "TRANSPORTE RODOVIÁRIO"},
    {"812", "DESPORTO COMUNITÁRIO"},
    {"843", "SERVIÇO DA DÍVIDA INTERNA"},
    {"846", "OUTROS ENCARGOS ESPECIAIS"},
    {"999", "RESERVA DE CONTINGÊNCIA"},
};
const Nome kElementos[] = {
    {"01", "APOSENTADORIAS E REFORMAS"},
    {"03", "PENSÕES"},
    {"11", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
    {"13", "OBRIGAÇÕES PATRONAIS"},
    {"21", "JUROS SOBRE A DÍVIDA POR CONTRATO"},
    {"30", "MATERIAL DE CONSUMO"},
    {"32", "MATERIAL DE DISTRIBUIÇÃO GRATUITA"},
    {"34", "OUTRAS DESPESAS DE PESSOAL - CONTRATOS DE TERCEIRIZAÇÃO"},
    {"36", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"},
    {"39", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
    {"43", "SUBVENÇÕES SOCIAIS"},
    {"47", "OBRIGAÇÕES TRIBUTÁRIAS E CONTRIBUTIVAS"},
    {"48", "OUTROS AUXÍLIOS FINANCEIROS A PESSOAS FÍSICAS"},
    {"51", "OBRAS E INSTALAÇÕES"},
    {"52", "EQUIPAMENTOS E MATERIAL PERMANENTE"},
    {"61", "AQUISIÇÃO DE IMÓVEIS"},
    {"64", "AQUISIÇÃO DE TÍTULOS DE CAPITAL JÁ INTEGRALIZADO"},
    {"71", "PRINCIPAL DA DÍVIDA CONTRATUAL RESGATADO"},
    {"76", "PRINCIPAL CORRIGIDO DA DÍVIDA MOBILIÁRIA REFINANCIADO"},
    {"77", "PRINCIPAL CORRIGIDO DA DÍVIDA CONTRATUAL REFINANCIADO"},
    {"93", "INDENIZAÇÕES E RESTITUIÇÕES"},
    {"94", "INDENIZAÇÕES E RESTITUIÇÕES TRABALHISTAS"},
    {"97", "APORTE PARA COBERTURA DO DÉFICIT ATUARIAL DO RPPS"},
    {"99", "RESERVA DE CONTINGÊNCIA"},
};
const Nome kModalidades[] = {
    {"50", "TRANSFERÊNCIAS A INSTITUIÇÕES PRIVADAS SEM FINS LUCRATIVOS"},
    {"90", "APLICAÇÕES DIRETAS"},
    {"91", "APLICAÇÃO DIRETA - OPERAÇÕES INTRA-ORÇAMENTÁRIAS"},
    {"99", "A DEFINIR"},
};
const Nome kCategorias[] = {{"3", "DESPESAS CORRENTES"},
                            {"4", "DESPESAS DE CAPITAL"},
                            {"7", "RESERVA DO RPPS"},
                            {"9", "RESERVA DE CONTINGÊNCIA"}};
const Nome kGrupos[] = {
    {"1", "PESSOAL E ENCARGOS SOCIAIS"},
    {"2", "JUROS E ENCARGOS DA DÍVIDA"},
    {"3", "OUTRAS DESPESAS CORRENTES"},
    {"4", "INVESTIMENTOS"},
    {"5", "INVERSÕES FINANCEIRAS"},
    {"6", "AMORTIZAÇÃO DA DÍVIDA"},
    {"7", "RESERVA DO RPPS"},
    {"9", "RESERVA DE CONTINGÊNCIA"},
};

// Budget units: power, body and the body's name.
struct Orgao {
    const char *poder, *orgao, *nome;
};
const Orgao kOrgaos[] = {
    {"01", "01", "CÂMARA MUNICIPAL"},
    {"01", "02", "ESCOLA DO LEGISLATIVO"},
    {"02", "01", "GABINETE DO PREFEITO"},
    {"02", "02", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO E FINANÇAS"},
    {"02", "03", "SECRETARIA MUNICIPAL DE EDUCAÇÃO"},
    {"02", "04", "SECRETARIA MUNICIPAL DE SAÚDE"},
    {"02", "05", "SECRETARIA MUNICIPAL DE OBRAS E SERVIÇOS URBANOS"},
    {"02", "06", "SECRETARIA MUNICIPAL DE ASSISTÊNCIA SOCIAL"},
    {"02", "07", "INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES"},
};

struct Vinculo {
    const char *vg, *vc, *nome, *tipo, *tce;
};
const Vinculo kVinculos[] = {
    {"001", "000", "RECURSOS ORDINÁRIOS", "R", "1"},
    {"001", "001", "RECEITA DE IMPOSTOS - EDUCAÇÃO", "R", "101"},
    {"001", "002", "RECEITA DE IMPOSTOS - SAÚDE", "R", "102"},
    {"002", "001", "FUNDEB", "U", "118"},
    {"002", "002", "SALÁRIO-EDUCAÇÃO", "U", "120"},
    {"003", "001", "SUS - UNIÃO", "U", "214"},
    {"003", "002", "SUS - ESTADO", "O", "215"},
    {"004", "001", "CONVÊNIOS", "O", ""},
    {"005", "001", "OPERAÇÕES DE CRÉDITO", "O", "190"},
    {"006", "001", "REGIME PRÓPRIO DE PREVIDÊNCIA", "O", "103"},
    {"007", "001", "ALIENAÇÃO DE BENS", "O", "191"},
};
const Nome kGruposVinculo[] = {
    {"001", "RECURSOS DO TESOURO"},
    {"002", "EDUCAÇÃO"},
    {"003", "SAÚDE"},
    {"004", "CONVÊNIOS"},
    {"005", "OPERAÇÕES DE CRÉDITO"},
    {"006", "PREVIDÊNCIA"},
    {"007", "ALIENAÇÃO DE BENS"},
};

// Level names of the revenue classification (RECTAB).
const Nome kNomesReceita[] = {
    {"1000.00.00.00", "RECEITAS CORRENTES"},
    {"1100.00.00.00", "RECEITA TRIBUTÁRIA"},
    {"1110.00.00.00", "IMPOSTOS"},
    {"1112.00.00.00", "IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA"},
    {"1113.00.00.00", "IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO"},
    {"1120.00.00.00", "TAXAS"},
    {"1121.00.00.00", "TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA"},
    {"1122.00.00.00", "TAXAS PELA PRESTAÇÃO DE SERVIÇOS"},
    {"1130.00.00.00", "CONTRIBUIÇÃO DE MELHORIA"},
    {"1200.00.00.00", "RECEITA DE CONTRIBUIÇÕES"},
    {"1210.00.00.00", "CONTRIBUIÇÕES SOCIAIS"},
    {"1230.00.00.00", "CONTRIBUIÇÃO PARA O CUSTEIO DA ILUMINAÇÃO PÚBLICA"},
    {"1300.00.00.00", "RECEITA PATRIMONIAL"},
    {"1310.00.00.00", "RECEITAS IMOBILIÁRIAS"},
    {"1320.00.00.00", "RECEITAS DE VALORES MOBILIÁRIOS"},
    {"1325.00.00.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"},
    {"1330.00.00.00", "RECEITA DE CONCESSÕES E PERMISSÕES"},
    {"1340.00.00.00", "COMPENSAÇÕES FINANCEIRAS"},
    {"1390.00.00.00", "OUTRAS RECEITAS PATRIMONIAIS"},
    {"1400.00.00.00", "RECEITA AGROPECUÁRIA"},
    {"1500.00.00.00", "RECEITA INDUSTRIAL"},
    {"1600.00.00.00", "RECEITA DE SERVIÇOS"},
    {"1700.00.00.00", "TRANSFERÊNCIAS CORRENTES"},
    {"1720.00.00.00", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS"},
    {"1721.00.00.00", "TRANSFERÊNCIAS DA UNIÃO"},
    {"1722.00.00.00", "TRANSFERÊNCIAS DOS ESTADOS"},
    {"1724.00.00.00", "TRANSFERÊNCIAS MULTIGOVERNAMENTAIS"},
    {"1730.00.00.00", "TRANSFERÊNCIAS DE INSTITUIÇÕES PRIVADAS"},
    {"1740.00.00.00", "TRANSFERÊNCIAS DO EXTERIOR"},
    {"1750.00.00.00", "TRANSFERÊNCIAS DE PESSOAS"},
    {"1760.00.00.00", "TRANSFERÊNCIAS DE CONVÊNIOS"},
    {"1900.00.00.00", "OUTRAS RECEITAS CORRENTES"},
    {"1910.00.00.00", "MULTAS E JUROS DE MORA"},
    {"1920.00.00.00", "INDENIZAÇÕES E RESTITUIÇÕES"},
    {"1930.00.00.00", "RECEITA DA DÍVIDA ATIVA"},
    {"1990.00.00.00", "RECEITAS DIVERSAS"},
    {"2000.00.00.00", "RECEITAS DE CAPITAL"},
    {"2100.00.00.00", "OPERAÇÕES DE CRÉDITO"},
    {"2110.00.00.00", "OPERAÇÕES DE CRÉDITO INTERNAS"},
    {"2120.00.00.00", "OPERAÇÕES DE CRÉDITO EXTERNAS"},
    {"2200.00.00.00", "ALIENAÇÃO DE BENS"},
    {"2210.00.00.00", "ALIENAÇÃO DE BENS MÓVEIS"},
    {"2220.00.00.00", "ALIENAÇÃO DE BENS IMÓVEIS"},
    {"2300.00.00.00", "AMORTIZAÇÃO DE EMPRÉSTIMOS"},
    {"2400.00.00.00", "TRANSFERÊNCIAS DE CAPITAL"},
    {"2500.00.00.00", "OUTRAS RECEITAS DE CAPITAL"},
    {"7000.00.00.00", "RECEITAS CORRENTES INTRA-ORÇAMENTÁRIAS"},
    {"8000.00.00.00", "RECEITAS DE CAPITAL INTRA-ORÇAMENTÁRIAS"},
    {"9000.00.00.00", "DEDUÇÕES DA RECEITA"},
    {"9700.00.00.00", "DEDUÇÕES PARA FORMAÇÃO DO FUNDEB"},
    {"1112.01.00.00", "IMPOSTO SOBRE A PROPRIEDADE TERRITORIAL RURAL"},
    {"1112.02.00.00", "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA"},
    {"1112.04.31.00", "IMPOSTO DE RENDA RETIDO NA FONTE - TRABALHO"},
    {"1112.08.00.00", "IMPOSTO SOBRE TRANSMISSÃO INTER VIVOS DE BENS IMÓVEIS"},
    {"1113.05.00.00", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA"},
    {"1721.01.02.00", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS"},
    {"1721.01.05.00", "COTA-PARTE DO IMPOSTO TERRITORIAL RURAL"},
    {"1721.33.00.00", "TRANSFERÊNCIAS DE RECURSOS DO SUS - UNIÃO"},
    {"1721.35.01.00", "TRANSFERÊNCIA DO SALÁRIO-EDUCAÇÃO"},
    {"1721.35.99.00", "OUTRAS TRANSFERÊNCIAS DO FNDE"},
    {"1721.36.00.00", "TRANSFERÊNCIA FINANCEIRA DO ICMS - DESONERAÇÃO - LC 87/96"},
    {"1722.01.01.00", "COTA-PARTE DO ICMS"},
    {"1722.01.02.00", "COTA-PARTE DO IPVA"},
    {"1722.01.04.00", "COTA-PARTE DO IPI SOBRE EXPORTAÇÃO"},
    {"1722.33.00.00", "TRANSFERÊNCIAS DE RECURSOS DO SUS - ESTADO"},
    {"1724.01.00.00", "TRANSFERÊNCIAS DE RECURSOS DO FUNDEB"},
    {"1724.02.00.00", "COMPLEMENTAÇÃO DA UNIÃO AO FUNDEB"},
    {"1210.29.07.00", "CONTRIBUIÇÃO DO SERVIDOR ATIVO CIVIL PARA O RPPS"},
    {"1210.29.09.00", "CONTRIBUIÇÃO DO SERVIDOR INATIVO CIVIL PARA O RPPS"},
    {"1210.29.11.00", "CONTRIBUIÇÃO DE PENSIONISTA CIVIL PARA O RPPS"},
    {"1922.10.00.00", "COMPENSAÇÃO FINANCEIRA ENTRE O RGPS E OS RPPS"},
    {"2114.01.00.00", "OPERAÇÕES DE CRÉDITO INTERNAS - INFRAESTRUTURA"},
    {"2211.01.00.00", "ALIENAÇÃO DE TÍTULOS MOBILIÁRIOS"},
    {"7210.29.01.00", "CONTRIBUIÇÃO PATRONAL DE SERVIDOR ATIVO CIVIL PARA O RPPS"},
    {"7210.29.13.00", "CONTRIBUIÇÃO PATRONAL PARA COBERTURA DE DÉFICIT ATUARIAL"},
};

const char* const kPrefixosFornecedor[] = {"COMERCIAL",   "DISTRIBUIDORA", "CONSTRUTORA",  "AUTO PEÇAS",
                                           "PAPELARIA",   "FARMÁCIA",      "SUPERMERCADO", "POSTO",
                                           "TRANSPORTES", "INFORMÁTICA",   "LABORATÓRIO",  "GRÁFICA",
                                           "MADEIREIRA",  "ENGENHARIA",    "CLÍNICA",      "AGROPECUÁRIA"};
const char* const kNomesFornecedor[] = {"SANTA LUZIA", "BOA VISTA",  "SÃO JOSÉ",    "PRIMAVERA", "CENTRAL",
                                        "DO VALE",     "ALIANÇA",    "ESPERANÇA",   "NOVA ERA",  "IPÊ",
                                        "JATOBÁ",      "SERRA AZUL", "PLANALTO",    "AURORA",    "ESTRELA",
                                        "RIO CLARO",   "MONTE ALTO", "TRÊS IRMÃOS", "UNIÃO",     "VITÓRIA"};
const char* const kSufixosFornecedor[] = {"LTDA", "ME", "EIRELI", "S/A", "LTDA - EPP"};

QString nomeEstado(const QString& uf) {
    static const QHash<QString, QString> nomes{
        {"AC", "ACRE"},        {"AL", "ALAGOAS"},   {"AM", "AMAZONAS"},          {"AP", "AMAPÁ"},
        {"BA", "BAHIA"},       {"CE", "CEARÁ"},     {"DF", "DISTRITO FEDERAL"},  {"ES", "ESPÍRITO SANTO"},
        {"GO", "GOIÁS"},       {"MA", "MARANHÃO"},  {"MG", "MINAS GERAIS"},      {"MS", "MATO GROSSO DO SUL"},
        {"MT", "MATO GROSSO"}, {"PA", "PARÁ"},      {"PB", "PARAÍBA"},           {"PE", "PERNAMBUCO"},
        {"PI", "PIAUÍ"},       {"PR", "PARANÁ"},    {"RJ", "RIO DE JANEIRO"},    {"RN", "RIO GRANDE DO NORTE"},
        {"RO", "RONDÔNIA"},    {"RR", "RORAIMA"},   {"RS", "RIO GRANDE DO SUL"}, {"SC", "SANTA CATARINA"},
        {"SE", "SERGIPE"},     {"SP", "SÃO PAULO"}, {"TO", "TOCANTINS"}};
    return nomes.value(uf, uf);
}

QString s(const char* texto) { return QString::fromUtf8(texto); }

// ---------------------------------------------------------------------------
// The generator of one year
// ---------------------------------------------------------------------------

struct MovimentoCaixa {
    QDate data;
    int conta;
    qint64 valor;  // > 0 money in, < 0 money out
    qint64 ordem;  // keeps the order of creation within a day
};

class GeradorAno {
public:
    GeradorAno(const ParametrosAno& p, const Encerramento* anterior)
        : p_(p), rnd_(p.semente * 7919ULL + static_cast<quint64>(p.ano)), ant_(anterior) {
        b_.parametros = p;
    }

    BaseAno gera();

private:
    // Amount in centavos for a size given in millions of reais of the
    // reference year, scaled and rounded to whole reais.
    qint64 reais(double milhoes) const {
        return static_cast<qint64>(std::llround(milhoes * 1e6 * p_.fator * p_.escala)) * 100;
    }
    QDate dia(int mes, int d) const {
        const QDate primeiro(p_.ano, mes, 1);
        return QDate(p_.ano, mes, std::clamp(d, 1, primeiro.daysInMonth()));
    }
    QDate inicio() const { return QDate(p_.ano, 1, 1); }
    QDate fim() const { return QDate(p_.ano, 12, 31); }
    // A working day of the month, never 1 January.
    QDate diaAleatorio(int mes, int de = 2, int ate = 28) {
        return dia(mes, static_cast<int>(rnd_.entre(std::max(de, mes == 1 ? 2 : 1), ate)));
    }
    // Splits `total` into `n` random positive parts that add up exactly.
    QVector<qint64> reparte(qint64 total, int n, double dispersao = 0.5);

    const LinhaDescon& conta(int numero) const { return b_.descon[indiceConta_.value(numero)]; }
    int contaDoVinculo(int empresa, const QString& vg, const QString& vc) const;

    void lanca(const QDate& data, const QString& debito, const QString& credito, qint64 valor, int empresa,
               const QString& vgD, const QString& vcD, const QString& vgC, const QString& vcC, const QString& discri,
               int ie = 10);
    // Money in (valor > 0) or out of a bank account, with the ledger posting
    // of the bank side against `contrapartida`.
    void movimentaCaixa(const QDate& data, int conta, qint64 valor, const QString& contrapartida,
                        const QString& vgContra, const QString& vcContra, const QString& discri);
    void transfere(const QDate& data, int origem, int destino, qint64 valor, const QString& discri);

    void tabelasFixas();
    void contasBancarias();
    void aberturaRazao();
    void orcamentoDespesa();
    void creditosAdicionais();
    void execucaoDespesa();
    void restosAPagar();
    void retencoes();
    void receitas();
    void repassesEFluxoDeCaixa();
    void outrosLancamentos();
    void encerramento();

    int novoEmpenho(const LinhaDesdis& r, const QDate& data, qint64 valor, const QString& tpem, int codif,
                    const QString& produ);
    void liquida(int pkemp, const QDate& data, qint64 valor);
    // Pays a liquidated amount; the payment order leaves from `contaPagadora`.
    void paga(int pkemp, const QDate& data, qint64 valor, int contaPagadora, int ordpg = 0);
    int fornecedorAleatorio();

    ParametrosAno p_;
    Aleatorio rnd_;
    const Encerramento* ant_;
    BaseAno b_;
    QHash<int, int> indiceConta_;
    QHash<int, int> indiceFicha_;    // DESDIS.FICHA -> index
    QHash<int, int> indiceEmpenho_;  // DESPES.PKEMP -> index
    QVector<MovimentoCaixa> caixa_;
    int proximoPkemp_ = 1;
    int proximaOrdem_ = 1;
    int proximaSequencia_ = 1;
    qint64 ordemCaixa_ = 0;
    qint64 creditoSuperavit_ = 0;
    // Per commitment, what the year's end needs.
    struct Situacao {
        qint64 empenhado = 0, liquidado = 0, pago = 0;
    };
    QHash<int, Situacao> situacao_;
    QHash<int, QString> contaPassivo_;  // PKEMP -> liability account its payments debit
};

QVector<qint64> GeradorAno::reparte(qint64 total, int n, double dispersao) {
    QVector<qint64> partes;
    if (n <= 1 || total < n * 100) {
        partes.append(total);
        return partes;
    }
    QVector<double> pesos(n);
    double soma = 0;
    for (double& peso : pesos) {
        peso = 1.0 + dispersao * (rnd_.real() * 2 - 1);
        soma += peso;
    }
    qint64 resto = total;
    for (int i = 0; i < n; ++i) {
        qint64 parte = (i == n - 1) ? resto : static_cast<qint64>(std::floor(total * pesos[i] / soma));
        partes.append(parte);
        resto -= parte;
    }
    return partes;
}

int GeradorAno::contaDoVinculo(int empresa, const QString& vg, const QString& vc) const {
    if (empresa == kCamara) return cCamara;
    if (empresa == kPrevidencia) return cRpps;
    for (const LinhaDescon& c : b_.descon)
        if (c.empresa == empresa && c.vinGrupo == vg && c.vinCodigo == vc && c.balco.startsWith(QLatin1String("3112")))
            return c.conta;
    return cOrdinario;
}

void GeradorAno::lanca(const QDate& data, const QString& debito, const QString& credito, qint64 valor, int empresa,
                       const QString& vgD, const QString& vcD, const QString& vgC, const QString& vcC,
                       const QString& discri, int ie) {
    if (valor == 0) return;
    if (valor < 0) {  // a negative posting is the reverse posting
        lanca(data, credito, debito, -valor, empresa, vgC, vcC, vgD, vcD, discri, ie);
        return;
    }
    b_.condia.append({proximaSequencia_++, data, debito, 0, valor, ie, discri, empresa, vgD, vcD});
    b_.condia.append({proximaSequencia_++, data, credito, valor, 0, ie, discri, empresa, vgC, vcC});
}

void GeradorAno::movimentaCaixa(const QDate& data, int numero, qint64 valor, const QString& contrapartida,
                                const QString& vgContra, const QString& vcContra, const QString& discri) {
    if (valor == 0) return;
    const LinhaDescon& c = conta(numero);
    caixa_.append({data, numero, valor, ordemCaixa_++});
    if (valor > 0)
        lanca(data, c.balco, contrapartida, valor, c.empresa, c.vinGrupo, c.vinCodigo, vgContra, vcContra, discri);
    else
        lanca(data, contrapartida, c.balco, -valor, c.empresa, vgContra, vcContra, c.vinGrupo, c.vinCodigo, discri);
}

void GeradorAno::transfere(const QDate& data, int origem, int destino, qint64 valor, const QString& discri) {
    if (valor <= 0) return;
    const LinhaDescon& o = conta(origem);
    const LinhaDescon& d = conta(destino);
    caixa_.append({data, origem, -valor, ordemCaixa_++});
    caixa_.append({data, destino, valor, ordemCaixa_++});
    if (o.empresa == d.empresa) {
        lanca(data, d.balco, o.balco, valor, o.empresa, d.vinGrupo, d.vinCodigo, o.vinGrupo, o.vinCodigo, discri);
    } else {  // financial transfer between entities
        lanca(data, QStringLiteral("512100"), o.balco, valor, o.empresa, o.vinGrupo, o.vinCodigo, o.vinGrupo,
              o.vinCodigo, discri);
        lanca(data, d.balco, QStringLiteral("612100"), valor, d.empresa, d.vinGrupo, d.vinCodigo, d.vinGrupo,
              d.vinCodigo, discri);
    }
}

int GeradorAno::fornecedorAleatorio() {
    // Suppliers 1 to 3 are the payroll, the pension fund and the bank.
    return static_cast<int>(rnd_.entre(4, b_.fornecedores.size()));
}

// ---------------------------------------------------------------------------

void GeradorAno::tabelasFixas() {
    const QString municipio = nomeMunicipio();
    const QString ano = QString::number(p_.ano);

    TabelaSimples cadcli{QStringLiteral("CADCLI"),
                         {"EMPRESA", "MEXER", "EST", "ESTADO", "CLNT1", "CID", "ENDERE", "CGC", "TRANSP_WEB",
                          "BLOQBANCO", "BLOQNOME", "BLOQMSG", "RD_DESPESANIVEL", "RREO_RCL_FUNDEB", "RGF_DP_PASEP"},
                         {}};
    cadcli.linhas.append(
        {kPrefeitura, ano, p_.estado, nomeEstado(p_.estado), QStringLiteral("PREFEITURA MUNICIPAL DE ") + municipio,
         municipio, s("PRAÇA DA MATRIZ, 100 - CENTRO"), QStringLiteral("01.612.345/0001-07"), QStringLiteral("S"),
         QStringLiteral("N"), QVariant(), QVariant(), QStringLiteral("F"), QStringLiteral("N"), QStringLiteral("N")});
    b_.simples.append(cadcli);

    TabelaSimples empresas{QStringLiteral("TABEMPRESA"), {"EMPRESA", "NOME", "TIPO", "ADM", "CODAUDESP"}, {}};
    empresas.linhas.append({kPrefeitura, QStringLiteral("PREFEITURA MUNICIPAL DE ") + municipio, 1, QStringLiteral("D"),
                            QStringLiteral("0123")});
    empresas.linhas.append(
        {kCamara, s("CÂMARA MUNICIPAL DE ") + municipio, 2, QStringLiteral("D"), QStringLiteral("0124")});
    empresas.linhas.append({kPrevidencia, s("INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE ") + municipio, 8,
                            QStringLiteral("I"), QStringLiteral("0125")});
    b_.simples.append(empresas);

    b_.simples.append(
        {QStringLiteral("PARAMORC"),
         {"EMPENHADOSTN", "ANX_DP_ELEMENTO_34", "EXPORTLRF", "STN_ANX16_TIPO", "VINGRUPO_SUS", "VINCODIGO_SUS"},
         {{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("R"), QVariant(),
           QVariant()}}});
    b_.simples.append({QStringLiteral("PARAMEDU"), {"RD"}, {{QStringLiteral("F")}}});
    b_.simples.append({QStringLiteral("PARAMRELATORIO"),
                       {"ID", "ASSINAR577", "NOME1", "CARGO1", "NOME2", "CARGO2", "NOME3", "CARGO3"},
                       {{1, QStringLiteral("S"), s("JOSÉ ANTÔNIO DA SILVA"), QStringLiteral("PREFEITO MUNICIPAL"),
                         s("MARIA APARECIDA SOUZA"), s("SECRETÁRIA DE FINANÇAS"), s("JOÃO CARLOS PEREIRA"),
                         QStringLiteral("CONTADOR - CRC GO-012345/O")}}});
    b_.simples.append({QStringLiteral("VERSAO"), {"NROSCRIPT"}, {{1400}}});

    auto nomes = [&](const char* tabela, const char* colunaCodigo, const Nome* lista, size_t n) {
        TabelaSimples t{QLatin1String(tabela), {QLatin1String(colunaCodigo), "NOME"}, {}};
        for (size_t i = 0; i < n; ++i) t.linhas.append({s(lista[i].codigo), s(lista[i].nome)});
        b_.simples.append(t);
    };
    nomes("TABFUNCAO", "FUNCAO", kFuncoes, std::size(kFuncoes));
    nomes("TABSUBFUNCAO", "SUBFUNCAO", kSubfuncoes, std::size(kSubfuncoes));
    nomes("TABCATEGORIA", "CATEGORIA", kCategorias, std::size(kCategorias));
    nomes("TABGRUPO", "GRUPO", kGrupos, std::size(kGrupos));
    nomes("TABMODALIDADE", "MODALIDADE", kModalidades, std::size(kModalidades));
    nomes("TABELEMENTO", "ELEMENTO", kElementos, std::size(kElementos));
    nomes("VINGRUPO", "VINGRUPO", kGruposVinculo, std::size(kGruposVinculo));
    // VINGRUPONOME is the name column of VINGRUPO.
    b_.simples.last().colunas = QStringList{"VINGRUPO", "VINGRUPONOME"};

    TabelaSimples vinculos{
        QStringLiteral("VINCODIGO"), {"VINGRUPO", "VINCODIGO", "VINCODIGONOME", "TIPO", "VINCODIGO_TCE"}, {}};
    for (const Vinculo& v : kVinculos)
        vinculos.linhas.append({s(v.vg), s(v.vc), s(v.nome), s(v.tipo), *v.tce ? QVariant(s(v.tce)) : QVariant()});
    b_.simples.append(vinculos);

    TabelaSimples poderes{QStringLiteral("TABPODER"), {"PODER", "NOME"}, {}};
    poderes.linhas.append({QStringLiteral("01"), QStringLiteral("PODER LEGISLATIVO")});
    poderes.linhas.append({QStringLiteral("02"), QStringLiteral("PODER EXECUTIVO")});
    b_.simples.append(poderes);
    TabelaSimples orgaos{QStringLiteral("TABORGAO"), {"PODER", "ORGAO", "NOME"}, {}};
    TabelaSimples unidades{QStringLiteral("TABUNIDADE"), {"PODER", "ORGAO", "UNIDADE", "CODLO", "NOME"}, {}};
    for (const Orgao& o : kOrgaos) {
        orgaos.linhas.append({s(o.poder), s(o.orgao), s(o.nome)});
        unidades.linhas.append(
            {s(o.poder), s(o.orgao), QStringLiteral("01"), s(o.poder) + s(o.orgao) + QStringLiteral("01"), s(o.nome)});
    }
    b_.simples.append(orgaos);
    b_.simples.append(unidades);

    TabelaSimples receitas{QStringLiteral("RECTAB"), {"CODRENUMERO", "CODRE", "NOME"}, {}};
    for (const Nome& n : kNomesReceita) {
        QString digitos = s(n.codigo);
        digitos.remove(QLatin1Char('.'));
        receitas.linhas.append({digitos, s(n.codigo), s(n.nome)});
    }
    b_.simples.append(receitas);

    // Suppliers: the payroll, the pension fund, the banks, then companies.
    b_.fornecedores << QStringLiteral("FOLHA DE PAGAMENTO - SERVIDORES MUNICIPAIS")
                    << s("INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE ") + municipio
                    << QStringLiteral("CAIXA ECONOMICA FEDERAL");
    const int quantidade = 250 + 100 * p_.escala;
    for (int i = 0; b_.fornecedores.size() < quantidade; ++i) {
        const int a = i % std::size(kPrefixosFornecedor);
        const int n = (i / std::size(kPrefixosFornecedor)) % std::size(kNomesFornecedor);
        const int x = (i / (std::size(kPrefixosFornecedor) * std::size(kNomesFornecedor)));
        QString nome = s(kPrefixosFornecedor[a]) + QLatin1Char(' ') + s(kNomesFornecedor[n]);
        if (x > 0) nome += QStringLiteral(" %1").arg(x + 1);
        nome += QLatin1Char(' ') + s(kSufixosFornecedor[i % std::size(kSufixosFornecedor)]);
        b_.fornecedores << nome;
    }

    for (const ContaContabil& c : kPlano) b_.conpla.append({s(c.balco), s(c.titulo), s(c.dc), 0});
}

void GeradorAno::contasBancarias() {
    for (const ContaFixa& c : kContas) {
        qint64 saldo = reais(c.saldoMilhoes);
        if (ant_) saldo = ant_->caixa.value(c.conta, 0);
        indiceConta_.insert(c.conta, b_.descon.size());
        b_.descon.append({c.conta, c.empresa, s(c.balco), QString(), s(c.tipo), saldo, s(c.vg), s(c.vc), s(c.nome)});
        // The opening balance is one credit dated 1 January (and never any
        // other movement on that day).
        b_.ordcai.append({c.conta, saldo, 0, inicio()});
    }
}

void GeradorAno::aberturaRazao() {
    const QString discri = QStringLiteral("Saldo de Balanco do exercicio de %1").arg(p_.ano - 1);
    auto ieDe = [](const QString& balco) {
        if (balco.startsWith(QLatin1String("37")) || balco.startsWith(QLatin1String("38"))) return 3;
        if (balco.startsWith(QLatin1String("33")) || balco.startsWith(QLatin1String("34")) ||
            balco.startsWith(QLatin1String("36")))
            return 2;
        return 1;
    };
    // One posting per balance; each entity's opening closes against its
    // equity account so that debits equal credits.
    auto abre = [&](const QString& balco, int empresa, const QString& vg, const QString& vc, qint64 saldoDevedor,
                    const QString& texto) {
        if (saldoDevedor == 0) return;
        const int ie = ieDe(balco);
        if (saldoDevedor > 0)
            b_.condia.append({proximaSequencia_++, inicio(), balco, 0, saldoDevedor, ie, texto, empresa, vg, vc});
        else
            b_.condia.append({proximaSequencia_++, inicio(), balco, -saldoDevedor, 0, ie, texto, empresa, vg, vc});
    };
    QHash<int, qint64> patrimonio;
    auto registra = [&](const QString& balco, int empresa, const QString& vg, const QString& vc, qint64 saldo,
                        const QString& texto) {
        abre(balco, empresa, vg, vc, saldo, texto);
        patrimonio[empresa] -= saldo;
    };

    if (ant_) {
        for (const Encerramento::Saldo& x : ant_->razao) {
            if (x.balco.startsWith(QLatin1Char('5')) || x.balco.startsWith(QLatin1Char('6')) ||
                x.balco.startsWith(QLatin1String("36")))
                continue;  // the year's result closes into equity
            registra(x.balco, x.empresa, x.vinGrupo, x.vinCodigo, x.saldo,
                     x.anterior2000
                         ? discri + QStringLiteral(" - Precatorios judiciais anteriores a 05/05/2000 (<2000)")
                         : discri);
        }
    } else {
        for (const LinhaDescon& c : b_.descon)
            registra(c.balco, c.empresa, c.vinGrupo, c.vinCodigo, c.saldoInicial, discri);
        struct Abertura {
            const char* balco;
            int empresa;
            const char *vg, *vc;
            double milhoes;
            const char* texto;
        };
        const Abertura aberturas[] = {
            {"313100", kPrefeitura, "001", "000", 1.8, nullptr},
            {"313200", kPrefeitura, "001", "000", 0.3, nullptr},
            {"313100", kPrevidencia, "006", "001", 0.5, nullptr},
            {"332100", kPrefeitura, "001", "000", 6.5, nullptr},
            {"332200", kPrefeitura, "001", "000", 1.4, nullptr},
            {"332300", kPrefeitura, "001", "000", 0.7, nullptr},
            {"332200", kPrevidencia, "006", "001", 1.0, nullptr},
            {"331000", kPrefeitura, "001", "000", 45.0, nullptr},
            {"331000", kCamara, "001", "000", 2.0, nullptr},
            {"331000", kPrevidencia, "006", "001", 1.2, nullptr},
            {"323101", kPrefeitura, "001", "000", -0.14, nullptr},
            {"341101", kPrefeitura, "005", "001", -18.0, nullptr},
            {"341201", kPrefeitura, "005", "001", -2.0, nullptr},
            {"342101", kPrefeitura, "001", "000", -4.0, nullptr},
            {"342102", kPrefeitura, "001", "000", -1.0, nullptr},
            {"342103", kPrefeitura, "001", "000", -0.5, nullptr},
            {"342201", kPrefeitura, "001", "000", -0.6, nullptr},
            {"342401", kPrefeitura, "001", "000", -0.4, "Precatorios judiciais anteriores a 05/05/2000 (<2000)"},
            {"342401", kPrefeitura, "001", "000", -0.8, "Precatorios judiciais posteriores a 05/05/2000"},
            {"342103", kPrevidencia, "006", "001", -0.2, nullptr},
            {"343101", kPrevidencia, "006", "001", -330.0, nullptr},
            {"371100", kPrefeitura, "001", "000", 0.6, nullptr},
            {"383201", kPrefeitura, "001", "000", -0.4, nullptr},
            {"384101", kPrefeitura, "001", "000", -0.2, nullptr},
            {"374201", kPrefeitura, "001", "000", -0.3, nullptr},
            {"374301", kPrefeitura, "001", "000", -0.1, nullptr},
            {"381100", kPrefeitura, "001", "000", 0.4, nullptr},
        };
        for (const Abertura& a : aberturas)
            registra(s(a.balco), a.empresa, s(a.vg), s(a.vc), reais(a.milhoes),
                     a.texto ? discri + QStringLiteral(" - ") + s(a.texto) : discri);
        // Payables inscribed at the made-up previous year's end.
        for (const RestoAPagar& r : b_.encerramento.restos) {
            registra(QStringLiteral("321101"), r.empresa, r.vinGrupo, r.vinCodigo, -r.processado, discri);
            registra(QStringLiteral("321201"), r.empresa, r.vinGrupo, r.vinCodigo, -r.nprocessado, discri);
        }
    }
    for (auto it = patrimonio.cbegin(); it != patrimonio.cend(); ++it)
        abre(QStringLiteral("361100"), it.key(),
             it.key() == kPrevidencia ? QStringLiteral("006") : QStringLiteral("001"),
             it.key() == kPrevidencia ? QStringLiteral("001") : QStringLiteral("000"), it.value(), discri);
}

void GeradorAno::orcamentoDespesa() {
    auto orgaoDe = [](int empresa, const QString& funcao) -> QPair<QString, QString> {
        if (empresa == kCamara) return {QStringLiteral("01"), QStringLiteral("01")};
        if (empresa == kPrevidencia) return {QStringLiteral("02"), QStringLiteral("07")};
        static const QHash<QString, QString> porFuncao{{"12", "03"}, {"10", "04"}, {"15", "05"},
                                                       {"17", "05"}, {"26", "05"}, {"08", "06"}};
        return {QStringLiteral("02"), porFuncao.value(funcao, QStringLiteral("02"))};
    };
    // The budget is balanced: the allocations add up to the revenue
    // forecast net of the FUNDEB deductions.
    double previsto = 0, fixado = 0;
    for (const ReceitaFixa& f : kReceitas) previsto += f.milhoes * (f.fundeb ? 0.8 : 1.0);
    for (const DespesaFixa& d : kDespesas) fixado += d.milhoes;
    const double ajuste = previsto / fixado;

    int ficha = 1;
    QMap<QPair<QString, QString>, qint64> desorc;
    QSet<QString> categorias;
    for (const DespesaFixa& d : kDespesas) {
        LinhaDesdis r;
        r.ficha = ficha++;
        r.empresa = d.empresa;
        const auto po = orgaoDe(d.empresa, s(d.funcao));
        r.poder = po.first;
        r.orgao = po.second;
        r.funcao = s(d.funcao);
        r.subfuncao = s(d.subfuncao);
        // Program and action codes follow the function, with a distinct
        // action per record.
        r.cfpro = QStringLiteral("%1.%2.%3.%4.0000")
                      .arg(r.funcao, r.subfuncao)
                      .arg(QStringLiteral("00") + r.funcao)
                      .arg(2000 + r.ficha, 4, 10, QLatin1Char('0'));
        r.catec = s(d.catec);
        r.modalidade = r.catec.mid(4, 2);
        r.elemento = r.catec.mid(7, 2);
        r.tipo = s(d.tipo);
        r.extra = QStringLiteral("N");
        r.dotac = reais(d.milhoes * ajuste);
        r.vinGrupo = s(d.vg);
        r.vinCodigo = s(d.vc);
        r.conta = contaDoVinculo(d.empresa, r.vinGrupo, r.vinCodigo);
        indiceFicha_.insert(r.ficha, b_.desdis.size());
        b_.desdis.append(r);
        desorc[{r.codlo(), r.catec}] += r.dotac;
        categorias.insert(r.catec);
    }
    for (auto it = desorc.cbegin(); it != desorc.cend(); ++it)
        b_.desorc.append({it.key().first, it.key().second, it.value()});

    // Withheld contributions to the pension fund: extra-budget records.
    for (int empresa : {kPrefeitura, kCamara}) {
        LinhaDesdis r;
        r.ficha = ficha++;
        r.empresa = empresa;
        r.poder = empresa == kCamara ? QStringLiteral("01") : QStringLiteral("02");
        r.orgao = empresa == kCamara ? QStringLiteral("01") : QStringLiteral("02");
        r.tipo = QStringLiteral("OU");
        r.balco = QStringLiteral("323601");
        r.extra = QStringLiteral("S");
        r.dotac = 0;
        r.vinGrupo = QStringLiteral("001");
        r.vinCodigo = QStringLiteral("000");
        r.conta = empresa == kCamara ? cCamara : cOrdinario;
        indiceFicha_.insert(r.ficha, b_.desdis.size());
        b_.desdis.append(r);
    }

    TabelaSimples tabcatec{
        QStringLiteral("TABCATEC"), {"CATEC", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "NOME"}, {}};
    QStringList lista(categorias.cbegin(), categorias.cend());
    lista.sort();
    for (const QString& c : lista) {
        QString nome;
        for (const Nome& e : kElementos)
            if (c.mid(7, 2) == s(e.codigo)) nome = s(e.nome);
        tabcatec.linhas.append({c, c.mid(0, 1), c.mid(2, 1), c.mid(4, 2), c.mid(7, 2), c.mid(10, 2), nome});
    }
    b_.simples.append(tabcatec);
}

void GeradorAno::creditosAdicionais() {
    // Credits through the year: supplements paid by cuts in the contingency
    // reserve and in other records, credits from the excess of revenue, and
    // credits from the previous year's financial surplus (IE 3).
    int reserva = 0;
    QVector<int> executaveis;
    for (const LinhaDesdis& r : b_.desdis) {
        if (r.extra != QLatin1String("N")) continue;
        if (r.catec.startsWith(QLatin1String("9.9")))
            reserva = r.ficha;
        else if (!r.catec.startsWith(QLatin1Char('7')))
            executaveis.append(r.ficha);
    }
    const LinhaDesdis& rr = b_.desdis[indiceFicha_.value(reserva)];
    qint64 disponivelReserva = rr.dotac * 7 / 10;
    const int suplementos = 18 + 6 * p_.escala;
    for (int i = 0; i < suplementos; ++i) {
        const int destino = executaveis[rnd_.entre(0, executaveis.size() - 1)];
        const LinhaDesdis& d = b_.desdis[indiceFicha_.value(destino)];
        qint64 valor = d.dotac * rnd_.entre(2, 12) / 100 / 100 * 100;
        const QDate data = diaAleatorio(static_cast<int>(rnd_.entre(2, 11)));
        if (valor <= 0) continue;
        if (disponivelReserva >= valor && rnd_.chance(0.5)) {
            disponivelReserva -= valor;
            b_.desald.append({reserva, -valor, data, 1});
        } else {
            // Cut another record of the same entity (at most 10 % of it).
            const int origem = executaveis[rnd_.entre(0, executaveis.size() - 1)];
            const LinhaDesdis& o = b_.desdis[indiceFicha_.value(origem)];
            if (origem == destino || o.empresa != d.empresa) continue;
            valor = std::min(valor, o.dotac / 10 / 100 * 100);
            if (valor <= 0) continue;
            b_.desald.append({origem, -valor, data, 1});
        }
        b_.desald.append({destino, valor, data, 1});
    }
    // Excess of revenue (IE 2) and financial surplus (IE 3), on investment
    // and service records of the executive.
    QVector<int> investimentos;
    for (int f : executaveis) {
        const LinhaDesdis& r = b_.desdis[indiceFicha_.value(f)];
        if (r.empresa == kPrefeitura &&
            (r.catec.startsWith(QLatin1String("4.4")) || r.catec.startsWith(QLatin1String("3.3.90.39"))))
            investimentos.append(f);
    }
    const qint64 superavit = reais(4.0);
    const qint64 excesso = reais(2.0);
    const QVector<qint64> partesSuperavit = reparte(superavit, 5);
    const QVector<qint64> partesExcesso = reparte(excesso, 3);
    for (qint64 v : partesSuperavit) {
        const qint64 valor = v / 100 * 100;
        b_.desald.append({investimentos[rnd_.entre(0, investimentos.size() - 1)], valor,
                          diaAleatorio(static_cast<int>(rnd_.entre(3, 9))), 3});
        creditoSuperavit_ += valor;
    }
    for (qint64 v : partesExcesso)
        b_.desald.append({investimentos[rnd_.entre(0, investimentos.size() - 1)], v / 100 * 100,
                          diaAleatorio(static_cast<int>(rnd_.entre(6, 11))), 2});
    std::stable_sort(b_.desald.begin(), b_.desald.end(),
                     [](const LinhaDesald& a, const LinhaDesald& b) { return a.data < b.data; });
}

int GeradorAno::novoEmpenho(const LinhaDesdis& r, const QDate& data, qint64 valor, const QString& tpem, int codif,
                            const QString& produ) {
    LinhaDespes e;
    e.pkemp = proximoPkemp_++;
    e.ficha = r.ficha;
    e.nempg = QStringLiteral("%1/%2").arg(e.pkemp, 6, 10, QLatin1Char('0')).arg(p_.ano % 100, 2, 10, QLatin1Char('0'));
    e.data = data;
    e.vadem = valor;
    e.tpem = tpem;
    if (r.extra == QLatin1String("N")) {
        e.catec = r.catec;
        e.elemento = r.elemento;
    }
    e.tipo = r.tipo;
    e.codif = codif;
    e.vinGrupo = r.vinGrupo;
    e.vinCodigo = r.vinCodigo;
    e.produ = produ;
    indiceEmpenho_.insert(e.pkemp, b_.despes.size());
    b_.despes.append(e);
    if (valor > 0) situacao_[e.pkemp].empenhado += valor;
    contaPassivo_.insert(e.pkemp, QStringLiteral("321301"));
    return e.pkemp;
}

void GeradorAno::liquida(int pkemp, const QDate& data, qint64 valor) {
    if (valor <= 0) return;
    const LinhaDespes& e = b_.despes[indiceEmpenho_.value(pkemp)];
    const LinhaDesdis& r = b_.desdis[indiceFicha_.value(e.ficha)];
    b_.liquidacoes.append({pkemp, valor, data});
    situacao_[pkemp].liquidado += valor;
    const QString discri = QStringLiteral("Liquidacao do empenho %1").arg(e.nempg);
    if (r.extra == QLatin1String("N")) {
        lanca(data, QStringLiteral("511000"), QStringLiteral("321301"), valor, r.empresa, e.vinGrupo, e.vinCodigo,
              e.vinGrupo, e.vinCodigo, discri);
        if (r.catec.startsWith(QLatin1String("4.6")))  // the debt falls as it is amortized
            lanca(data, QStringLiteral("341101"), QStringLiteral("611900"), valor, r.empresa, QStringLiteral("005"),
                  QStringLiteral("001"), e.vinGrupo, e.vinCodigo, discri);
    } else if (r.balco.startsWith(QLatin1String("3236"))) {
        // Withheld contributions become a payable to the fund when liquidated:
        // nothing changes in the ledger until they are paid.
    } else {
        // A carried unprocessed commitment becomes processed.
        lanca(data, QStringLiteral("321201"), QStringLiteral("321101"), valor, r.empresa, e.vinGrupo, e.vinCodigo,
              e.vinGrupo, e.vinCodigo, discri);
        contaPassivo_.insert(pkemp, QStringLiteral("321101"));
    }
}

void GeradorAno::paga(int pkemp, const QDate& data, qint64 valor, int contaPagadora, int ordpg) {
    if (valor <= 0) return;
    const LinhaDespes& e = b_.despes[indiceEmpenho_.value(pkemp)];
    if (ordpg == 0) {
        ordpg = proximaOrdem_++;
        b_.cheqord.append({ordpg, contaPagadora});
    }
    b_.pagamentos.append({pkemp, ordpg, valor, data});
    situacao_[pkemp].pago += valor;
    movimentaCaixa(data, contaPagadora, -valor, contaPassivo_.value(pkemp), e.vinGrupo, e.vinCodigo,
                   QStringLiteral("Pagamento do empenho %1").arg(e.nempg));
}

void GeradorAno::execucaoDespesa() {
    // Updated allocation of every record.
    QHash<int, qint64> creditos;
    for (const LinhaDesald& a : b_.desald) creditos[a.ficha] += a.valor;

    for (const LinhaDesdis& r : b_.desdis) {
        if (r.extra != QLatin1String("N")) continue;
        const DespesaFixa& d = kDespesas[r.ficha - 1];
        if (d.natureza == nReserva) continue;  // reserves are never executed
        const qint64 atualizada = r.dotac + creditos.value(r.ficha);
        double taxa = 0.0;
        switch (d.natureza) {
            case nPessoal:
                taxa = rnd_.entreReal(0.965, 0.995);
                break;
            case nCusteio:
                taxa = rnd_.entreReal(0.90, 0.985);
                break;
            case nInvestimento:
                taxa = rnd_.entreReal(0.82, 0.97);
                break;
            case nDivida:
                taxa = rnd_.entreReal(0.95, 0.995);
                break;
            case nReserva:
                break;
        }
        const qint64 total = static_cast<qint64>(atualizada * taxa) / 100 * 100;

        // Monthly weights: the payroll has a 13th salary in December,
        // investments weigh more in the second half.
        QVector<double> pesos(12);
        for (int m = 0; m < 12; ++m) {
            switch (d.natureza) {
                case nPessoal:
                    pesos[m] = (m == 11) ? 2.0 : 1.0;
                    break;
                case nInvestimento:
                    pesos[m] = (m < 3 ? 0.3 : (m < 6 ? 0.8 : 1.4)) * rnd_.entreReal(0.5, 1.5);
                    break;
                default:
                    pesos[m] = rnd_.entreReal(0.6, 1.4);
                    break;
            }
        }
        double soma = 0;
        for (double x : pesos) soma += x;
        qint64 resto = total;
        const bool folha = d.natureza == nPessoal;
        for (int m = 1; m <= 12; ++m) {
            const qint64 doMes = (m == 12) ? resto : static_cast<qint64>(total * pesos[m - 1] / soma) / 100 * 100;
            resto -= doMes;
            if (doMes <= 0) continue;
            int quantos = folha ? 1
                                : static_cast<int>(rnd_.entre(d.natureza == nInvestimento ? 1 : 2,
                                                              d.natureza == nInvestimento ? 3 : 7));
            quantos *= p_.escala;
            const QVector<qint64> partes = reparte(doMes, quantos);
            for (qint64 valor : partes) {
                if (valor <= 0) continue;
                if (folha) {
                    // Payroll: committed at the start of the month, liquidated
                    // and paid at its end; the 13th salary in December is
                    // paid on the 20th, December's payroll in January.
                    const QDate data = diaAleatorio(m, 2, 5);
                    const int pk = novoEmpenho(
                        r, data, valor, QStringLiteral("OR"), 1,
                        QStringLiteral("Folha de pagamento de %1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(p_.ano));
                    if (m == 12) {
                        const qint64 decimo = valor / 3 / 100 * 100;
                        liquida(pk, dia(12, 18), decimo);
                        paga(pk, dia(12, 20), decimo, r.conta);
                        liquida(pk, dia(12, 28), valor - decimo);
                    } else {
                        const QDate liq = dia(m, static_cast<int>(rnd_.entre(24, 27)));
                        liquida(pk, liq, valor);
                        paga(pk, liq.addDays(rnd_.entre(1, 3)), valor, r.conta);
                    }
                    continue;
                }
                const QDate data = diaAleatorio(m);
                const int codif = d.natureza == nDivida ? 3 : fornecedorAleatorio();
                const int pk =
                    novoEmpenho(r, data, valor, QStringLiteral("OR"), codif,
                                QStringLiteral("Empenho de %1 - %2").arg(r.catec, b_.fornecedores[codif - 1]));
                // Part of some commitments is never liquidated; some of that
                // part is cancelled.
                qint64 aLiquidar = valor;
                if (rnd_.chance(d.natureza == nInvestimento ? 0.35 : 0.12))
                    aLiquidar = valor * rnd_.entre(50, 95) / 100 / 100 * 100;
                if (aLiquidar < valor && rnd_.chance(0.35)) {
                    const qint64 cancelado = (valor - aLiquidar) * rnd_.entre(30, 100) / 100 / 100 * 100;
                    QDate dc = data.addDays(rnd_.entre(5, 60));
                    if (dc > dia(12, 28)) dc = dia(12, 28);
                    if (cancelado > 0 && dc > data) {
                        LinhaDespes& original = b_.despes[indiceEmpenho_.value(pk)];
                        const LinhaDesdis& rec = r;
                        const int pkA =
                            novoEmpenho(rec, dc, -cancelado, QStringLiteral("AN"), original.codif,
                                        QStringLiteral("Anulacao parcial do empenho %1").arg(original.nempg));
                        b_.despes[indiceEmpenho_.value(pkA)].pkempa = pk;
                        situacao_[pk].empenhado -= cancelado;
                    }
                }
                // Liquidations in one or two parts, each paid later; what
                // falls after 31 December stays unliquidated or unpaid.
                const int partesLiq = rnd_.chance(0.3) ? 2 : 1;
                QDate dl = data.addDays(rnd_.entre(3, d.natureza == nInvestimento ? 60 : 35));
                const QVector<qint64> liqs = reparte(aLiquidar, partesLiq);
                for (qint64 vl : liqs) {
                    if (dl > fim()) break;
                    liquida(pk, dl, vl);
                    const QDate dp = dl.addDays(rnd_.entre(2, 20));
                    if (dp <= fim()) paga(pk, dp, vl, r.conta);
                    dl = dl.addDays(rnd_.entre(10, 40));
                }
            }
        }
    }

    // One allocation-reserve commitment, cancelled in two steps before the
    // year ends (the reserve setting of the annexes shows it in mid-year).
    for (const LinhaDesdis& r : b_.desdis) {
        if (r.empresa == kPrefeitura && r.catec == QLatin1String("3.3.90.39.00") && r.funcao == QLatin1String("04")) {
            const qint64 valor = reais(0.05);
            const int pk = novoEmpenho(r, dia(3, 12), valor, QStringLiteral("RD"), 2 + 1,
                                       QStringLiteral("Reserva de dotacao para contrato de servicos"));
            const qint64 primeira = valor * 2 / 5 / 100 * 100;
            const int a1 = novoEmpenho(r, dia(9, 14), -primeira, QStringLiteral("AN"), 3,
                                       QStringLiteral("Anulacao parcial da reserva"));
            b_.despes[indiceEmpenho_.value(a1)].pkempa = pk;
            const int a2 = novoEmpenho(r, dia(11, 20), -(valor - primeira), QStringLiteral("AN"), 3,
                                       QStringLiteral("Anulacao do saldo da reserva"));
            b_.despes[indiceEmpenho_.value(a2)].pkempa = pk;
            situacao_[pk].empenhado = 0;
            break;
        }
    }
}

void GeradorAno::restosAPagar() {
    // Records of the payables carried from earlier years: processed and
    // unprocessed, inscribed at the last year's end or before, per entity.
    struct Chave {
        int empresa;
        bool processado;
        bool antigo;
    };
    QHash<QString, int> fichas;
    int proximaFicha = 0;
    for (const LinhaDesdis& r : b_.desdis) proximaFicha = std::max(proximaFicha, r.ficha);
    ++proximaFicha;
    auto fichaDe = [&](const Chave& c) {
        const QString chave = QStringLiteral("%1|%2|%3").arg(c.empresa).arg(c.processado).arg(c.antigo);
        if (fichas.contains(chave)) return fichas.value(chave);
        LinhaDesdis r;
        r.ficha = proximaFicha++;
        r.empresa = c.empresa;
        r.poder = c.empresa == kCamara ? QStringLiteral("01") : QStringLiteral("02");
        r.orgao = c.empresa == kCamara ? QStringLiteral("01")
                                       : (c.empresa == kPrevidencia ? QStringLiteral("07") : QStringLiteral("02"));
        r.tipo = QStringLiteral("OU");
        r.balco = c.processado ? (c.antigo ? QStringLiteral("321102") : QStringLiteral("321101"))
                               : (c.antigo ? QStringLiteral("321104") : QStringLiteral("321103"));
        r.rproc = c.processado ? QStringLiteral("S") : QStringLiteral("N");
        r.extra = QStringLiteral("S");
        r.dotac = 0;
        r.vinGrupo = c.empresa == kPrevidencia ? QStringLiteral("006") : QStringLiteral("001");
        r.vinCodigo = c.empresa == kPrevidencia ? QStringLiteral("001") : QStringLiteral("000");
        r.conta = c.empresa == kCamara ? cCamara : (c.empresa == kPrevidencia ? cRpps : cOrdinario);
        indiceFicha_.insert(r.ficha, b_.desdis.size());
        b_.desdis.append(r);
        fichas.insert(chave, r.ficha);
        return r.ficha;
    };

    const QDate fimAnterior(p_.ano - 1, 12, 31);
    for (const RestoAPagar& resto : b_.encerramento.restos) {
        for (int processado = 1; processado >= 0; --processado) {
            const qint64 valor = processado ? resto.processado : resto.nprocessado;
            if (valor <= 0) continue;
            const int ficha = fichaDe({resto.empresa, processado == 1, resto.anosAnteriores});
            const LinhaDesdis& r = b_.desdis[indiceFicha_.value(ficha)];
            LinhaDespes e;
            e.pkemp = proximoPkemp_++;
            e.ficha = ficha;
            e.nempg = QStringLiteral("%1/%2")
                          .arg(e.pkemp, 6, 10, QLatin1Char('0'))
                          .arg(resto.data.year() % 100, 2, 10, QLatin1Char('0'));
            e.data = resto.data;
            e.vadem = valor;
            e.tpem = QStringLiteral("OR");
            e.tipo = resto.tipo;
            e.codif = resto.codif;
            e.vinGrupo = resto.vinGrupo;
            e.vinCodigo = resto.vinCodigo;
            e.codloAnt = resto.codlo;
            e.catecAnt = resto.catec;
            e.cfproAnt = resto.cfpro;
            e.frg = resto.vinCodigo;
            e.produ = processado ? QStringLiteral("Restos a pagar processados inscritos em %1")
                                       .arg(resto.anosAnteriores ? p_.ano - 2 : p_.ano - 1)
                                 : QStringLiteral("Restos a pagar nao processados inscritos em %1")
                                       .arg(resto.anosAnteriores ? p_.ano - 2 : p_.ano - 1);
            indiceEmpenho_.insert(e.pkemp, b_.despes.size());
            b_.despes.append(e);
            situacao_[e.pkemp].empenhado += valor;
            const int conta = contaDoVinculo(r.empresa, e.vinGrupo, e.vinCodigo);
            const QString discri = QStringLiteral("Restos a pagar - empenho %1").arg(e.nempg);

            if (processado) {
                // Liquidated last year; most is paid in the first months.
                const QDate dl = std::min(resto.data.addDays(rnd_.entre(5, 40)), fimAnterior);
                b_.liquidacoes.append({e.pkemp, valor, dl});
                situacao_[e.pkemp].liquidado += valor;
                contaPassivo_.insert(e.pkemp, QStringLiteral("321101"));
                const double sorte = rnd_.real();
                if (sorte < 0.9) {
                    paga(e.pkemp, diaAleatorio(static_cast<int>(rnd_.entre(1, 4))), valor, conta);
                } else if (sorte < 0.94) {
                    // Cancelled: the payable was not owed.
                    const QDate dc = diaAleatorio(static_cast<int>(rnd_.entre(4, 10)));
                    const int pkA = proximoPkemp_++;
                    LinhaDespes a = e;
                    a.pkemp = pkA;
                    a.nempg = QStringLiteral("%1/%2")
                                  .arg(pkA, 6, 10, QLatin1Char('0'))
                                  .arg(p_.ano % 100, 2, 10, QLatin1Char('0'));
                    a.data = dc;
                    a.vadem = -valor;
                    a.tpem = QStringLiteral("AN");
                    a.pkempa = e.pkemp;
                    a.produ = QStringLiteral("Cancelamento de restos a pagar");
                    indiceEmpenho_.insert(pkA, b_.despes.size());
                    b_.despes.append(a);
                    situacao_[e.pkemp].empenhado -= valor;
                    // Cancelling a processed payable also undoes its
                    // liquidation in the stand-in's terms: it is owed no more.
                    b_.liquidacoes.append({e.pkemp, -valor, dc});
                    situacao_[e.pkemp].liquidado -= valor;
                    lanca(dc, QStringLiteral("321101"), QStringLiteral("611900"), valor, r.empresa, e.vinGrupo,
                          e.vinCodigo, e.vinGrupo, e.vinCodigo, discri);
                }
            } else {
                const double sorte = rnd_.real();
                if (sorte < 0.7) {
                    const QDate dl = diaAleatorio(static_cast<int>(rnd_.entre(1, 7)));
                    liquida(e.pkemp, dl, valor);
                    const QDate dp = dl.addDays(rnd_.entre(5, 40));
                    if (dp <= fim()) paga(e.pkemp, dp, valor, conta);
                } else if (sorte < 0.82) {
                    const qint64 cancelado = rnd_.chance(0.5) ? valor : valor * rnd_.entre(20, 80) / 100 / 100 * 100;
                    const QDate dc = diaAleatorio(static_cast<int>(rnd_.entre(3, 11)));
                    const int pkA = proximoPkemp_++;
                    LinhaDespes a = e;
                    a.pkemp = pkA;
                    a.nempg = QStringLiteral("%1/%2")
                                  .arg(pkA, 6, 10, QLatin1Char('0'))
                                  .arg(p_.ano % 100, 2, 10, QLatin1Char('0'));
                    a.data = dc;
                    a.vadem = -cancelado;
                    a.tpem = QStringLiteral("AN");
                    a.pkempa = e.pkemp;
                    a.produ = QStringLiteral("Cancelamento de restos a pagar nao processados");
                    indiceEmpenho_.insert(pkA, b_.despes.size());
                    b_.despes.append(a);
                    situacao_[e.pkemp].empenhado -= cancelado;
                    lanca(dc, QStringLiteral("321201"), QStringLiteral("611900"), cancelado, r.empresa, e.vinGrupo,
                          e.vinCodigo, e.vinGrupo, e.vinCodigo, discri);
                    if (cancelado < valor && rnd_.chance(0.5)) {
                        const QDate dl = dc.addDays(rnd_.entre(3, 30));
                        if (dl <= fim()) liquida(e.pkemp, dl, valor - cancelado);
                    }
                }
            }
        }
    }
}

void GeradorAno::retencoes() {
    // Payroll withholdings: 11 % of the statutory payroll to the pension
    // fund (extra-budget commitments on the "3236" records, paid every
    // month) and 2 % of bank loans deducted from pay (323101, passed on in
    // the next month, so December's is owed at the year's end).
    QHash<int, int> registro;  // entity -> 3236 record
    for (const LinhaDesdis& r : b_.desdis)
        if (r.balco == QLatin1String("323601")) registro.insert(r.empresa, r.ficha);
    QMap<QPair<int, int>, qint64> folhaPorMes;  // (entity, month) -> gross paid
    for (const LinhaPagamento& pg : b_.pagamentos) {
        const LinhaDespes& e = b_.despes[indiceEmpenho_.value(pg.pkemp)];
        if (e.codif != 1 || !e.catec.startsWith(QLatin1String("3.1.90.11"))) continue;
        const LinhaDesdis& r = b_.desdis[indiceFicha_.value(e.ficha)];
        if (!registro.contains(r.empresa)) continue;
        folhaPorMes[{r.empresa, pg.data.month()}] += pg.valor;
    }
    for (auto it = folhaPorMes.cbegin(); it != folhaPorMes.cend(); ++it) {
        const int empresa = it.key().first;
        const int mes = it.key().second;
        const qint64 rpps = it.value() * 11 / 100 / 100 * 100;
        const qint64 consignado = it.value() * 2 / 100 / 100 * 100;
        const int contaPagadora = empresa == kCamara ? cCamara : cOrdinario;
        const LinhaDescon& c = conta(contaPagadora);
        const QDate dataFolha = dia(mes, 28);
        const QString discri =
            QStringLiteral("Retencoes da folha de %1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(p_.ano);
        // The net pay left the bank; the withheld part is owed to third
        // parties: take it back from the bank movement into 323.
        caixa_.append({dataFolha, contaPagadora, rpps + consignado, ordemCaixa_++});
        lanca(dataFolha, c.balco, QStringLiteral("323601"), rpps, empresa, c.vinGrupo, c.vinCodigo, c.vinGrupo,
              c.vinCodigo, discri);
        lanca(dataFolha, c.balco, QStringLiteral("323101"), consignado, empresa, c.vinGrupo, c.vinCodigo, c.vinGrupo,
              c.vinCodigo, discri);
        // Withheld contribution: committed, liquidated and paid to the fund.
        const LinhaDesdis& r = b_.desdis[indiceFicha_.value(registro.value(empresa))];
        const int pk = novoEmpenho(r, dataFolha, rpps, QStringLiteral("OR"), 2,
                                   QStringLiteral("Repasse ao RPPS das contribuicoes retidas em %1/%2")
                                       .arg(mes, 2, 10, QLatin1Char('0'))
                                       .arg(p_.ano));
        contaPassivo_.insert(pk, QStringLiteral("323601"));
        liquida(pk, dataFolha, rpps);
        paga(pk, dataFolha.addDays(1) <= fim() ? dataFolha.addDays(1) : fim(), rpps, contaPagadora);
        // Bank loans: passed on in the next month.
        if (mes < 12)
            movimentaCaixa(dia(mes + 1, 10), contaPagadora, -consignado, QStringLiteral("323101"), c.vinGrupo,
                           c.vinCodigo, QStringLiteral("Repasse de consignacoes bancarias"));
    }
    // Last year's December bank loans, owed at the opening.
    const qint64 abertos = ant_ ? 0 : reais(0.14);
    if (abertos > 0) {
        const LinhaDescon& c = conta(cOrdinario);
        movimentaCaixa(dia(1, 10), cOrdinario, -abertos, QStringLiteral("323101"), c.vinGrupo, c.vinCodigo,
                       QStringLiteral("Repasse de consignacoes bancarias"));
    } else if (ant_) {
        qint64 devido = 0;
        for (const Encerramento::Saldo& x : ant_->razao)
            if (x.balco == QLatin1String("323101") && x.empresa == kPrefeitura) devido -= x.saldo;
        const LinhaDescon& c = conta(cOrdinario);
        movimentaCaixa(dia(1, 10), cOrdinario, -devido, QStringLiteral("323101"), c.vinGrupo, c.vinCodigo,
                       QStringLiteral("Repasse de consignacoes bancarias"));
    }
}

void GeradorAno::receitas() {
    // Budget revenue committed this year (commitments of budget records,
    // cancellations included): the realised revenue is planned a little
    // below it, so that the year closes with a budget deficit that the
    // surplus credits cover, as the budget-balance annex expects.
    qint64 empenhado = 0;
    for (const LinhaDespes& e : b_.despes) {
        const LinhaDesdis& r = b_.desdis[indiceFicha_.value(e.ficha)];
        if (r.extra == QLatin1String("N") && e.tpem != QLatin1String("RD") &&
            (e.pkempa == 0 || b_.despes[indiceEmpenho_.value(e.pkempa)].tpem != QLatin1String("RD")))
            empenhado += e.vadem;
    }
    const qint64 alvo = empenhado - creditoSuperavit_ * 55 / 100;

    int ficha = 1;
    struct Folha {
        int indice;
        double realizacao;
    };
    QVector<Folha> folhas;
    double base = 0;
    for (const ReceitaFixa& f : kReceitas) {
        LinhaRecdis r;
        r.ficha = ficha++;
        r.codre = s(f.codre);
        r.tipo = s(f.tipo);
        r.empresa = f.empresa;
        r.totor = reais(f.milhoes);
        r.vinGrupo = s(f.vg);
        r.vinCodigo = s(f.vc);
        r.conta = f.conta;
        r.fichaBruta = 0;
        b_.recdis.append(r);
        const double n = rnd_.entreReal(0.93, 1.07);
        folhas.append({static_cast<int>(b_.recdis.size() - 1), n});
        base += r.totor * n * (f.fundeb ? 0.8 : 1.0);
    }
    // FUNDEB deduction sheets: "9" in place of the first digit.
    const int brutas = b_.recdis.size();
    QHash<int, int> deducao;  // gross ficha -> deduction ficha
    for (int i = 0; i < brutas; ++i) {
        if (!kReceitas[i].fundeb) continue;
        const LinhaRecdis& g = b_.recdis[i];
        LinhaRecdis d;
        d.ficha = ficha++;
        d.codre = QLatin1Char('9') + g.codre.mid(1);
        d.tipo = QString();
        d.empresa = g.empresa;
        d.totor = -(g.totor / 5 / 100 * 100);
        d.vinGrupo = g.vinGrupo;
        d.vinCodigo = g.vinCodigo;
        d.conta = g.conta;
        d.fichaBruta = g.ficha;
        deducao.insert(g.ficha, d.ficha);
        b_.recdis.append(d);
    }
    const double k = std::clamp(alvo / base, 0.85, 1.10);

    // Forecast changes: some sheets revised during the year; a revised
    // gross sheet revises its deduction too.
    for (int i = 0; i < brutas; ++i) {
        if (!rnd_.chance(0.2)) continue;
        const LinhaRecdis& g = b_.recdis[i];
        const qint64 variacao = g.totor * rnd_.entre(-6, 8) / 100 / 100 * 100;
        if (variacao == 0) continue;
        const QDate data = diaAleatorio(static_cast<int>(rnd_.entre(3, 10)));
        b_.recalp.append({g.ficha, 0, variacao, data});
        if (deducao.contains(g.ficha))
            b_.recalp.append({deducao.value(g.ficha), g.ficha, -(variacao / 5 / 100 * 100), data});
    }

    static const double iptu[12] = {0.02, 0.25, 0.2, 0.15, 0.06, 0.05, 0.05, 0.05, 0.05, 0.04, 0.04, 0.04};
    for (const Folha& f : folhas) {
        const LinhaRecdis g = b_.recdis[f.indice];
        const ReceitaFixa& def = kReceitas[f.indice];
        const qint64 anual = static_cast<qint64>(g.totor * f.realizacao * k) / 100 * 100;
        QVector<double> pesos(12, 0.0);
        switch (def.perfil) {
            case pUniforme:
                for (double& x : pesos) x = rnd_.entreReal(0.85, 1.15);
                break;
            case pIptu:
                for (int m = 0; m < 12; ++m) pesos[m] = iptu[m] * rnd_.entreReal(0.9, 1.1);
                break;
            case pCapital:
                for (int m : {4, 7, 10}) pesos[m - 1] = rnd_.entreReal(0.7, 1.3);
                break;
            case pEsporadico: {
                const int vezes = static_cast<int>(rnd_.entre(3, 6));
                for (int v = 0; v < vezes; ++v) pesos[rnd_.entre(0, 11)] += rnd_.entreReal(0.5, 1.5);
                break;
            }
        }
        double soma = 0;
        for (double x : pesos) soma += x;
        qint64 resto = anual;
        int ultimo = 11;
        while (ultimo > 0 && pesos[ultimo] == 0) --ultimo;
        for (int m = 1; m <= 12; ++m) {
            if (pesos[m - 1] == 0) continue;
            const qint64 doMes =
                (m - 1 == ultimo) ? resto : static_cast<qint64>(anual * pesos[m - 1] / soma) / 100 * 100;
            resto -= doMes;
            if (doMes <= 0) continue;
            const int vezes = def.porMes * 2 * p_.escala;
            const QVector<qint64> partes = reparte(doMes, vezes, 0.3);
            for (int v = 0; v < partes.size(); ++v) {
                // Spread over the month (FPM on the 10th, 20th and 30th).
                const int d = std::max(2, static_cast<int>((v + 1) * 28 / partes.size()));
                const QDate data = dia(m, d);
                const qint64 valor = partes[v];
                if (valor <= 0) continue;
                b_.receit.append({g.ficha, 0, valor, data, g.conta});
                movimentaCaixa(data, g.conta, valor, QStringLiteral("611000"), g.vinGrupo, g.vinCodigo,
                               QStringLiteral("Receita %1").arg(g.codre));
                if (g.codre.startsWith(QLatin1String("21"))) {
                    // Borrowing: the debt grows with every draw.
                    const bool externa = g.codre.startsWith(QLatin1String("212"));
                    lanca(data, QStringLiteral("511900"), externa ? QStringLiteral("341201") : QStringLiteral("341101"),
                          valor, g.empresa, g.vinGrupo, g.vinCodigo, g.vinGrupo, g.vinCodigo,
                          QStringLiteral("Contratacao de operacao de credito"));
                }
                if (deducao.contains(g.ficha)) {
                    const qint64 deduzido = valor / 5;
                    b_.receit.append({deducao.value(g.ficha), g.ficha, -deduzido, data, g.conta});
                    movimentaCaixa(data, g.conta, -deduzido, QStringLiteral("611000"), g.vinGrupo, g.vinCodigo,
                                   QStringLiteral("Deducao para formacao do FUNDEB"));
                }
            }
        }
    }

    // Forecast by code, entity and type.
    QMap<std::tuple<int, QString, QString>, qint64> recorc;
    for (const LinhaRecdis& r : b_.recdis) recorc[{r.empresa, r.codre, r.tipo}] += r.totor;
    for (auto it = recorc.cbegin(); it != recorc.cend(); ++it)
        b_.recorc.append({std::get<0>(it.key()), std::get<1>(it.key()), std::get<2>(it.key()), it.value()});
}

void GeradorAno::repassesEFluxoDeCaixa() {
    // The chamber's monthly share of the budget (duodécimo).
    qint64 camara = 0;
    for (const LinhaDesdis& r : b_.desdis)
        if (r.empresa == kCamara && r.extra == QLatin1String("N")) camara += r.dotac;
    for (int m = 1; m <= 12; ++m)
        transfere(dia(m, 5), cOrdinario, cCamara, camara / 12 / 100 * 100,
                  QStringLiteral("Repasse do duodecimo a Camara Municipal"));

    // Keep the bank accounts funded: walk the movements day by day and,
    // where an account would be overdrawn, bring money from the account that
    // feeds it; the transit accounts (FPM, ICMS) are swept into the main one
    // at every month's end.
    auto fonte = [](int conta) {
        switch (conta) {
            case cOrdinario:
                return static_cast<int>(cAplicacao);
            case cCamara:
                return static_cast<int>(cOrdinario);
            case cRpps:
                return static_cast<int>(cRppsAplicacao);
            case cRppsAplicacao:
                return 0;
            case cAplicacao:
                return 0;
            default:
                return static_cast<int>(cOrdinario);
        }
    };
    for (int m = 1; m <= 12; ++m) {
        for (int origem : {cFpm, cIcms})
            caixa_.append({dia(m, 28), origem, 0, ordemCaixa_++});  // placeholder for the sweep
    }
    std::stable_sort(caixa_.begin(), caixa_.end(), [](const MovimentoCaixa& a, const MovimentoCaixa& b) {
        return a.data != b.data ? a.data < b.data : a.ordem < b.ordem;
    });
    QHash<int, qint64> saldo;
    for (const LinhaDescon& c : b_.descon) saldo.insert(c.conta, c.saldoInicial);
    QVector<MovimentoCaixa> movimentos;
    movimentos.swap(caixa_);
    for (const MovimentoCaixa& mv : movimentos) {
        if (mv.valor == 0) {
            // Month-end sweep of a transit account; anything above R$ 3
            // million in the main account goes to the investment account, and
            // the fund invests what it does not need.
            const qint64 s1 = saldo.value(mv.conta);
            if (s1 > 0) {
                transfere(mv.data, mv.conta, cOrdinario, s1, QStringLiteral("Transferencia entre contas"));
                saldo[mv.conta] -= s1;
                saldo[cOrdinario] += s1;
            }
            if (mv.conta == cIcms) {
                const qint64 limite = reais(3.0);
                const qint64 excesso = (saldo.value(cOrdinario) - limite) / 100000 * 100000;
                if (excesso > 0) {
                    transfere(mv.data, cOrdinario, cAplicacao, excesso, QStringLiteral("Aplicacao financeira"));
                    saldo[cOrdinario] -= excesso;
                    saldo[cAplicacao] += excesso;
                }
                const qint64 sobraRpps = (saldo.value(cRpps) - reais(1.5)) / 100000 * 100000;
                if (sobraRpps > 0) {
                    transfere(mv.data, cRpps, cRppsAplicacao, sobraRpps, QStringLiteral("Aplicacao financeira"));
                    saldo[cRpps] -= sobraRpps;
                    saldo[cRppsAplicacao] += sobraRpps;
                }
            }
            continue;
        }
        if (mv.valor < 0) {
            qint64 falta = -(saldo.value(mv.conta) + mv.valor);
            int conta = mv.conta;
            // Cover the overdraft, walking up the chain of funding accounts.
            QVector<QPair<int, qint64>> cadeia;
            while (falta > 0 && fonte(conta) != 0) {
                const int origem = fonte(conta);
                const qint64 valor = (falta / 100000 + 1) * 100000;
                cadeia.prepend({conta, valor});
                falta = -(saldo.value(origem) - valor);
                conta = origem;
            }
            for (const auto& [destino, valor] : cadeia) {
                const int origem = fonte(destino);
                transfere(mv.data, origem, destino, valor, QStringLiteral("Transferencia entre contas"));
                saldo[origem] -= valor;
                saldo[destino] += valor;
            }
        }
        saldo[mv.conta] += mv.valor;
        caixa_.append(mv);
    }
    // The transfers made above were appended to caixa_ in order; keep the
    // whole book sorted by date.
    std::stable_sort(caixa_.begin(), caixa_.end(),
                     [](const MovimentoCaixa& a, const MovimentoCaixa& b) { return a.data < b.data; });
    for (const MovimentoCaixa& mv : caixa_)
        b_.ordcai.append({mv.conta, mv.valor > 0 ? mv.valor : 0, mv.valor < 0 ? -mv.valor : 0, mv.data});
}

void GeradorAno::outrosLancamentos() {
    const QString vg = QStringLiteral("001"), vc = QStringLiteral("000");
    const QString vgOp = QStringLiteral("005"), vcOp = QStringLiteral("001");
    // Monthly index update of the contract debt.
    for (int m = 1; m <= 12; ++m)
        lanca(dia(m, 27), QStringLiteral("511900"), QStringLiteral("341101"), reais(0.012), kPrefeitura, vg, vc, vgOp,
              vcOp, QStringLiteral("Atualizacao monetaria da divida contratual"));
    // New instalment agreements and recognised liabilities during the year.
    struct Novo {
        int mes;
        const char* balco;
        double milhoes;
        const char* texto;
    };
    const Novo novos[] = {
        {4, "342101", 0.9, "Parcelamento de contribuicoes previdenciarias - INSS"},
        {6, "342102", 0.3, "Parcelamento de FGTS"},
        {8, "342103", 0.15, "Parcelamento de PASEP"},
        {9, "342201", 0.2, "Parcelamento de tributos federais"},
        {7, "341201", 0.35, "Emissao de titulos no exterior"},
        {5, "342401", 0.25, "Precatorios judiciais apresentados em 1o de julho"},
    };
    for (const Novo& n : novos)
        lanca(dia(n.mes, 15), QStringLiteral("511900"), s(n.balco), reais(n.milhoes), kPrefeitura, vg, vc,
              s(n.balco).startsWith(QLatin1String("341")) ? vgOp : vg,
              s(n.balco).startsWith(QLatin1String("341")) ? vcOp : vc, s(n.texto));
    // Instalments paid on the agreements (cash out of the main account).
    for (int m = 2; m <= 12; ++m) {
        const LinhaDescon& c = conta(cOrdinario);
        movimentaCaixa(dia(m, 20), cOrdinario, -reais(0.035), QStringLiteral("342101"), c.vinGrupo, c.vinCodigo,
                       QStringLiteral("Parcela do parcelamento previdenciario"));
        if (m % 3 == 0)
            movimentaCaixa(dia(m, 20), cOrdinario, -reais(0.01), QStringLiteral("342102"), c.vinGrupo, c.vinCodigo,
                           QStringLiteral("Parcela do parcelamento de FGTS"));
    }
    // Precatórios from before May 2000 paid down (they stay out of the
    // consolidated debt).
    lanca(dia(10, 10), QStringLiteral("342401"), QStringLiteral("611900"), reais(0.05), kPrefeitura, vg, vc, vg, vc,
          QStringLiteral("Baixa de precatorios anteriores a 05/05/2000 (<2000)"));

    // Guarantees given and counter-guarantees received.
    for (int m : {3, 7, 11}) {
        const QString t = QStringLiteral("Garantia concedida em operacao de credito");
        lanca(dia(m, 12), QStringLiteral("371100"), QStringLiteral("383201"), reais(0.08), kPrefeitura, vg, vc, vg, vc,
              t);
        lanca(dia(m, 12), QStringLiteral("371100"), QStringLiteral("384101"), reais(0.03), kPrefeitura, vg, vc, vg, vc,
              t);
        lanca(dia(m, 12), QStringLiteral("381100"), QStringLiteral("374201"), reais(0.06), kPrefeitura, vg, vc, vg, vc,
              QStringLiteral("Contragarantia recebida"));
        lanca(dia(m, 12), QStringLiteral("381100"), QStringLiteral("374301"), reais(0.02), kPrefeitura, vg, vc, vg, vc,
              QStringLiteral("Contragarantia recebida"));
    }
    // Receivables: tax debts enrolled and long-term credits, both entities.
    for (int m = 1; m <= 12; ++m) {
        lanca(dia(m, 26), QStringLiteral("332100"), QStringLiteral("611900"), reais(0.15), kPrefeitura, vg, vc, vg, vc,
              QStringLiteral("Inscricao em divida ativa"));
        lanca(dia(m, 26), QStringLiteral("511900"), QStringLiteral("332100"), reais(0.125), kPrefeitura, vg, vc, vg, vc,
              QStringLiteral("Baixa de divida ativa recebida"));
        lanca(dia(m, 26), QStringLiteral("313100"), QStringLiteral("611900"), reais(0.04), kPrefeitura, vg, vc, vg, vc,
              QStringLiteral("Creditos a receber"));
        lanca(dia(m, 27), QStringLiteral("511900"), QStringLiteral("313100"), reais(0.035), kPrefeitura, vg, vc, vg, vc,
              QStringLiteral("Creditos recebidos"));
        if (m % 2 == 0) {
            lanca(dia(m, 26), QStringLiteral("511900"), QStringLiteral("332200"), reais(0.02), kPrefeitura, vg, vc, vg,
                  vc, QStringLiteral("Amortizacao de creditos de longo prazo"));
            lanca(dia(m, 26), QStringLiteral("332300"), QStringLiteral("611900"), reais(0.01), kPrefeitura, vg, vc, vg,
                  vc, QStringLiteral("Emprestimos concedidos"));
            lanca(dia(m, 26), QStringLiteral("313100"), QStringLiteral("611900"), reais(0.03), kPrevidencia,
                  QStringLiteral("006"), QStringLiteral("001"), QStringLiteral("006"), QStringLiteral("001"),
                  QStringLiteral("Contribuicoes a receber"));
            lanca(dia(m, 27), QStringLiteral("511900"), QStringLiteral("332200"), reais(0.015), kPrevidencia,
                  QStringLiteral("006"), QStringLiteral("001"), QStringLiteral("006"), QStringLiteral("001"),
                  QStringLiteral("Recebimento de parcelamento de contribuicoes"));
        }
    }
    // The fund's actuarial liability, revised with the year's valuation.
    lanca(dia(12, 15), QStringLiteral("511900"), QStringLiteral("343101"), reais(14.0), kPrevidencia,
          QStringLiteral("006"), QStringLiteral("001"), QStringLiteral("006"), QStringLiteral("001"),
          QStringLiteral("Atualizacao das provisoes matematicas previdenciarias"));
}

void GeradorAno::encerramento() {
    const QDate d = fim();
    Encerramento& enc = b_.encerramento;
    QVector<RestoAPagar> restos;

    // What every original commitment still owes at 31 December.
    for (const LinhaDespes& e : b_.despes) {
        if (e.pkempa != 0) continue;
        const Situacao st = situacao_.value(e.pkemp);
        const qint64 apagar = st.empenhado - st.pago;
        if (apagar <= 0) continue;
        const LinhaDesdis& r = b_.desdis[indiceFicha_.value(e.ficha)];
        const bool doAno = r.extra == QLatin1String("N");
        if (!doAno && !r.balco.startsWith(QLatin1String("3211"))) continue;
        b_.frespa.append({e.pkemp, apagar, st.liquidado - st.pago, st.empenhado - st.liquidado,
                          doAno ? e.catec : e.catecAnt, doAno ? r.codlo() : e.codloAnt, r.empresa});
        RestoAPagar resto;
        resto.empresa = r.empresa;
        resto.vinGrupo = e.vinGrupo;
        resto.vinCodigo = e.vinCodigo;
        resto.catec = doAno ? e.catec : e.catecAnt;
        resto.cfpro = doAno ? r.cfpro : e.cfproAnt;
        resto.codlo = doAno ? r.codlo() : e.codloAnt;
        resto.tipo = e.tipo;
        resto.data = e.data;
        resto.processado = st.liquidado - st.pago;
        resto.nprocessado = st.empenhado - st.liquidado;
        resto.codif = e.codif;
        resto.anosAnteriores = !doAno;
        restos.append(resto);
        // The year's own payables are inscribed on 31 December (IE 35).
        if (doAno) {
            const QString discri = QStringLiteral("Inscricao em restos a pagar - empenho %1").arg(e.nempg);
            lanca(d, QStringLiteral("321301"), QStringLiteral("321101"), resto.processado, r.empresa, e.vinGrupo,
                  e.vinCodigo, e.vinGrupo, e.vinCodigo, discri, 35);
            lanca(d, QStringLiteral("511000"), QStringLiteral("321201"), resto.nprocessado, r.empresa, e.vinGrupo,
                  e.vinCodigo, e.vinGrupo, e.vinCodigo, discri, 35);
        }
    }
    // Commitments with a payable registered at the year's end point at it.
    QSet<int> registrados;
    for (const LinhaFrespa& f : b_.frespa) registrados.insert(f.pkemp);
    for (LinhaDespes& e : b_.despes)
        if (registrados.contains(e.pkemp)) e.pkempr = e.pkemp;

    // Closing cash by account.
    QHash<int, qint64> caixa;
    for (const LinhaOrdcai& o : b_.ordcai) caixa[o.conta] += o.credi - o.debit;
    enc.caixa = caixa;

    // Ledger balances by account, entity and link; CONPLA.SALDO in the
    // direction of the account's nature, synthetic totals included.
    QMap<std::tuple<QString, int, QString, QString, bool>, qint64> saldos;
    QHash<QString, qint64> porConta;
    for (const LinhaCondia& c : b_.condia) {
        const bool anterior2000 =
            c.balco.startsWith(QLatin1String("3424")) && c.discri.contains(QLatin1String("<2000"));
        saldos[{c.balco, c.empresa, c.vinGrupo, c.vinCodigo, anterior2000}] += c.debit - c.credi;
        porConta[c.balco] += c.debit - c.credi;
    }
    for (auto it = saldos.cbegin(); it != saldos.cend(); ++it)
        if (it.value() != 0)
            enc.razao.append({std::get<0>(it.key()), std::get<1>(it.key()), std::get<2>(it.key()),
                              std::get<3>(it.key()), it.value(), std::get<4>(it.key())});
    for (LinhaConpla& c : b_.conpla) {
        qint64 devedor = porConta.value(c.balco);
        for (const char* sintetica : kSinteticas)
            if (c.balco == QLatin1String(sintetica)) {
                QString prefixo = c.balco;
                while (prefixo.endsWith(QLatin1Char('0'))) prefixo.chop(1);
                devedor = 0;
                for (auto it = porConta.cbegin(); it != porConta.cend(); ++it)
                    if (it.key().startsWith(prefixo) && it.key() != c.balco) devedor += it.value();
            }
        c.saldo = c.dc == QLatin1String("C") ? -devedor : devedor;
    }
    enc.restos = restos;
}

BaseAno GeradorAno::gera() {
    tabelasFixas();
    contasBancarias();
    // Payables carried in: the previous year's, or a made-up set.
    if (ant_) {
        b_.encerramento.restos = ant_->restos;
        for (RestoAPagar& r : b_.encerramento.restos)
            if (r.data.year() < p_.ano - 1) r.anosAnteriores = true;
    } else {
        const int quantos = 120 * p_.escala;
        for (int i = 0; i < quantos; ++i) {
            const DespesaFixa& d = kDespesas[rnd_.entre(0, std::size(kDespesas) - 1)];
            if (d.natureza == nReserva || d.natureza == nPessoal) continue;
            RestoAPagar r;
            r.empresa = d.empresa;
            r.vinGrupo = s(d.vg);
            r.vinCodigo = s(d.vc);
            r.catec = s(d.catec);
            r.cfpro = QStringLiteral("%1.%2.00%1.2%3.0000").arg(s(d.funcao), s(d.subfuncao)).arg(rnd_.entre(100, 199));
            r.codlo = d.empresa == kCamara
                          ? QStringLiteral("010101")
                          : (d.empresa == kPrevidencia ? QStringLiteral("020701") : QStringLiteral("020201"));
            r.tipo = s(d.tipo);
            r.anosAnteriores = rnd_.chance(0.12);
            const int anoResto = r.anosAnteriores ? p_.ano - 2 - static_cast<int>(rnd_.entre(0, 1)) : p_.ano - 1;
            r.data = QDate(anoResto, static_cast<int>(rnd_.entre(6, 12)), static_cast<int>(rnd_.entre(2, 28)));
            const qint64 valor = reais(rnd_.entreReal(0.01, 0.12));
            if (rnd_.chance(0.35)) {
                r.processado = valor;
                r.nprocessado = 0;
            } else {
                r.processado = 0;
                r.nprocessado = valor;
            }
            r.codif = 0;
            b_.encerramento.restos.append(r);
        }
    }
    aberturaRazao();
    orcamentoDespesa();
    for (RestoAPagar& r : b_.encerramento.restos)
        if (r.codif == 0) r.codif = fornecedorAleatorio();
    creditosAdicionais();
    restosAPagar();
    execucaoDespesa();
    retencoes();
    receitas();
    outrosLancamentos();
    repassesEFluxoDeCaixa();
    b_.encerramento = Encerramento();
    encerramento();
    return std::move(b_);
}

}  // namespace

BaseAno geraAno(const ParametrosAno& parametros, const Encerramento* anterior) {
    GeradorAno gerador(parametros, anterior);
    BaseAno base = gerador.gera();
    acrescentaAnexos236(base);
    return base;
}

}  // namespace demo
