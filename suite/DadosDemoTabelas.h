#pragma once
// The demo municipality's fixed data: its entities, bank accounts, chart of
// accounts, budget units, links of resources, names of the classifications
// and the reference year's revenue sheets and budget records (sizes in
// millions of reais of the reference year, before the scale). The
// scenarios (DadosDemoCenarios.h) add sheets and records of their own.
#include <QString>
#include <span>
#include <vector>

namespace demo::geracao {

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
    cRppsAplicacao = 32,
    cRppsCaixa = 33,
    cRppsInvestimentos = 34,
    cRppsOutrosBens = 35
};

struct ContaFixa {
    int conta, empresa;
    const char *balco, *tipo, *vg, *vc, *nome;
    double saldoMilhoes;  // opening balance when no previous year exists
};
extern const std::span<const ContaFixa> kContas;

struct ContaContabil {
    const char *balco, *dc, *titulo;
};
// The suite's chart: 31 financial assets, 32 financial liabilities, 33
// permanent assets, 34 permanent liabilities, 36 equity, 37/38 memorandum
// accounts, 5 and 6 the year's expense and revenue variations. Codes ending
// in "000" are synthetic totals (no postings).
extern const std::span<const ContaContabil> kPlano;
// Synthetic totals of the chart: their balance is the sum of their accounts.
extern const std::span<const char* const> kSinteticas;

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
    // Another deduction (a refund): the deduction sheet's code and the part
    // of every receipt it takes back, 1 / divisorDeducao.
    const char* deducao = nullptr;
    int divisorDeducao = 0;
};
// The part of a sheet's forecast left after its deduction.
inline double parteLiquida(const ReceitaFixa& f) {
    if (f.fundeb) return 0.8;
    return f.deducao ? 1.0 - 1.0 / f.divisorDeducao : 1.0;
}

enum Natureza { nPessoal, nCusteio, nInvestimento, nDivida, nReserva };

struct DespesaFixa {
    int empresa;
    const char *funcao, *subfuncao, *catec, *tipo, *vg, *vc;
    double milhoes;
    Natureza natureza;
};

// The revenue sheets and budget records of the budget: the reference ones
// (about R$ 190 million of budget revenue for a town of 50,000 people), then
// every scenario's, in the order of the scenario list. A record's FICHA is
// its position plus one.
const std::vector<ReceitaFixa>& receitasFixas();
const std::vector<DespesaFixa>& despesasFixas();
// How many of them are the reference municipality's (the first ones): the
// budget's balance and the year's revenue are sized on those alone, so a
// scenario's sheet or record moves no other amount.
std::size_t receitasReferencia();
std::size_t despesasReferencia();

struct Nome {
    const char *codigo, *nome;
};
extern const std::span<const Nome> kFuncoes, kSubfuncoes, kElementos, kModalidades, kCategorias, kGrupos;
extern const std::span<const Nome> kGruposVinculo;
// Level names of the revenue classification (RECTAB).
extern const std::span<const Nome> kNomesReceita;

// Budget units: power, body and the body's name.
struct Orgao {
    const char *poder, *orgao, *nome;
};
extern const std::span<const Orgao> kOrgaos;

struct Vinculo {
    const char *vg, *vc, *nome, *tipo, *tce;
};
extern const std::span<const Vinculo> kVinculos;

// Parts of the suppliers' names.
extern const std::span<const char*const> kPrefixosFornecedor, kNomesFornecedor, kSufixosFornecedor;

QString nomeEstado(const QString& uf);
inline QString s(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace demo::geracao
