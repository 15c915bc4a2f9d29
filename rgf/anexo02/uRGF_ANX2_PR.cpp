/*
 * Builds the debt table of the pension fund from either of two ledgers. A fixed list of steps for
 * each ledger drives the work: GeraQuadro picks one, reads the ledger once and walks the steps in
 * order, appending a row for a Linha and applying a signed sum for a Formula. Saldos turns the
 * postings a row accepts into its three balances, kept in whole cents until they are written.
 * Order in the lists matters, because a formula works on rows and results that earlier steps have
 * already put in the table.
 */
#include "rgf/anexo02/uRGF_ANX2_PR.h"

#include <array>
#include <variant>

#include "core/rotinas/FormulaLinhas.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/MascaraCodigo.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "rgf/anexo02/RazaoDividaRGF.h"

using namespace Qt::StringLiterals;

uRGF_ANX2_PR::Entrada uRGF_ANX2_PR::Ultima;

namespace {

// How a row picks and signs its postings. Ativo differs from Contas only on the audit court's
// ledger; on the suite's both take the balance by the account's nature. Caixa ignores the masks.
enum class Regra {
    Contas,             // the groups its masks accept
    Ativo,              // the same, asset accounts: debits less credits on the audit court's ledger
    Caixa,              // the fund's bank accounts in the cash book
    RestosProcessados,  // 321101; outside December without the year-end postings
};

struct Linha {
    int seq, linhama, grupo;
    const char16_t* nome;
    const char* exportar;
    const char* sigap;
    // Alternatives are separated by a bar. When this is empty and the rule is not Caixa, the row
    // is appended with zeros, as for row 6 and for the rows a later formula fills.
    const char* mascaras = "";
    Regra regra = Regra::Contas;
};
// alvo is the SEQ of the row that receives the result, and grupo must equal that row's GRUPO,
// since the target is looked up by both. In texto each sign follows its row number: 5+6+7+8- over
// 100, 0, 50 and 30 gives 120.
struct Formula {
    int alvo, grupo;
    const char* texto;
};
using Passo = std::variant<Linha, Formula>;

const QList<Passo>& passosPadrao() {
    static const QList<Passo> passos = {
        Linha{1, 42, 1, u"DÍVIDA CONSOLIDADA PREVIDENCIÁRIA (IV)", "", "202040100000000"},
        Linha{2, 43, 1, u"   Passivo Atuarial", "PASSATUAPS", "202040101000000", "343%"},
        Linha{3, 44, 1, u"   Demais Dívidas", "DEMDIVIDPS", "202040102000000", "341%|342%"},
        Formula{1, 1, "2+3+"},
        Linha{4, 51, 1, u"DEDUÇÕES (V)", "", "202040200000000"},
        Linha{5, 45, 1, u"   Disponibilidade de Caixa Bruta", "ATVDISPOPS", "202040201000000", "", Regra::Caixa},
        Linha{6, 46, 1, u"   Investimentos", "INVESTIMPS", "202040202000000"},
        Linha{7, 48, 1, u"   Demais Haveres Financeiros", "HAVFINANPS", "202040203000000", "313%|3322%|3323%"},
        Linha{8, 49, 1, u"   (-) Restos a Pagar Processados", "RESTOANOPS", "202040204000000", "321101%",
              Regra::RestosProcessados},
        Formula{4, 1, "5+6+7+8-"},
        Linha{9, 41, 1, u"DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA (VI)=(IV-V)", "", "202040400000000"},
        Formula{9, 1, "1+4-"},
    };
    return passos;
}

// Same rows as passosPadrao, but cash comes from ledger accounts instead of the cash book, row 8
// has no year-end rule of its own, and row 9 sits in group 3, which its formula must repeat.
const QList<Passo>& passosAudesp() {
    static const QList<Passo> passos = {
        Linha{1, 42, 1, u"DÍVIDA CONSOLIDADA PREVIDENCIÁRIA (IV)", "", ""},
        Linha{2, 43, 1, u"   Passivo Atuarial", "PASSATUAPS", "", "2225%"},
        Linha{3, 44, 1, u"   Demais Dívidas", "DEMDIVIDPS", "",
              "2121702%|2121705%|2123%|221%|2221%|2222%|22231%|22232%|22235%|22236%|22239%|22241%|22242%|22244%|"
              "22247%|22249%"},
        Formula{1, 1, "2+3+"},
        Linha{4, 51, 1, u"DEDUÇÕES (V)", "", ""},
        Linha{5, 45, 1, u"   Disponibilidade de Caixa Bruta", "ATVDISPOPS", "", "111%", Regra::Ativo},
        Linha{6, 46, 1, u"   Investimentos", "INVESTIMPS", ""},
        Linha{7, 48, 1, u"   Demais Haveres Financeiros", "HAVFINANPS", "", "112%", Regra::Ativo},
        Linha{8, 49, 1, u"   (-) Restos a Pagar Processados", "RESTOANOPS", "", "212160201%|212160203%"},
        Formula{4, 1, "5+6+7+8-"},
        Linha{9, 41, 3, u"DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA (VI)=(IV-V)", "", ""},
        Formula{9, 3, "1+4-"},
    };
    return passos;
}

QList<FieldDef> campos() {
    return {FieldDef(u"SEQ"_s, FieldType::Integer),           FieldDef(u"LINHAMA"_s, FieldType::Integer),
            FieldDef(u"GRUPO"_s, FieldType::Integer),         FieldDef(u"TIPO"_s, FieldType::String, 2),
            FieldDef(u"NOME"_s, FieldType::String, 80),       FieldDef(u"EXPORTAR"_s, FieldType::String, 10),
            FieldDef(u"TIPOGERACAO"_s, FieldType::String, 1), FieldDef(u"EXER_ANT"_s, FieldType::Float),
            FieldDef(u"BIM_ANT"_s, FieldType::Float),         FieldDef(u"BIM_ATUAL"_s, FieldType::Float),
            FieldDef(u"SIGAPLRF_RO"_s, FieldType::String, 40)};
}

const QStringList kColunas{u"EXER_ANT"_s, u"BIM_ANT"_s, u"BIM_ATUAL"_s};

// The three balances of a row from what a group adds: the opening, the
// months before the period (the opening itself when the period starts in
// January) and the months up to its end.
struct Saldos {
    int mesInicial, mesFinal;
    std::array<qint64, 3> centavos{};
    // One posting can count in several columns. For a March to April period, an opening posting of
    // month 1 enters all three sums, an ordinary February one the second and third, and a March
    // one only the third.
    void soma(bool abertura, int mes, qint64 valor) {
        if (abertura) centavos[0] += valor;
        if (mesInicial >= 2 && mes < mesInicial) centavos[1] += valor;
        if (mes <= mesFinal) centavos[2] += valor;
    }
    std::array<qint64, 3> resultado() const {
        auto r = centavos;
        // With a period that starts in January no month lies before it, so the second sum is still
        // zero here and the opening balance takes its place.
        if (mesInicial < 2) r[1] = r[0];
        return r;
    }
};

}  // namespace

void TRGF_ANX2_PR::GeraQuadro(ClientDataSet& CDS, const uRGF_ANX2_PR::Entrada& Entrada,
                              const anexo::Progresso& BARRAPROGRESSO) {
    anexo::ConferePeriodo(Entrada.PeriodoInicial, Entrada.PeriodoFinal);
    razaoDivida::confereVinculo(Entrada.VinculoPrevidencia);
    CDS.SetFiltered(false);
    // A table that already has fields keeps them and its rows. Rows left from an earlier run would
    // share GRUPO and SEQ with the new ones, and a formula could then land on the wrong row.
    if (!CDS.HasFieldDefs()) {
        CDS.Close();
        CDS.SetFieldDefs(campos());
    }
    if (!CDS.Active()) CDS.CreateDataSet();
    const bool audesp = Entrada.UsaAudesp == QLatin1String("S");
    if (audesp || Entrada.UsaAudesp == QLatin1String("N")) {
        db::Conexao& conexao = anexo::ConexaoDaEntrada(Entrada.Conexao);
        const razaoDivida::Razao razao = razaoDivida::le(conexao, audesp, razaoDivida::Selecao::Previdencia,
                                                         Entrada.VinculoPrevidencia, Entrada.EntidadeCamara, 12, false);
        const int mesInicial = Entrada.PeriodoInicial.month(), mesFinal = Entrada.PeriodoFinal.month();
        const bool dezembro = mesFinal == 12;
        for (const Passo& passo : audesp ? passosAudesp() : passosPadrao()) {
            if (const auto* f = std::get_if<Formula>(&passo)) {
                formula::SomaFormula(CDS, u"SEQ"_s, u"GRUPO;SEQ"_s, {f->grupo, f->alvo}, QString::fromLatin1(f->texto),
                                     kColunas, {}, anexo::CasasNaUnidade(Entrada.Divisor));
                continue;
            }
            const Linha& l = std::get<Linha>(passo);
            Saldos s{mesInicial, mesFinal};
            if (l.regra == Regra::Caixa) {
                for (const razaoDivida::MovimentoCaixa& m :
                     razaoDivida::leCaixaPrevidencia(conexao, Entrada.VinculoPrevidencia, Entrada.EntidadeCamara, 12))
                    s.soma(m.primeiroDia, m.mes, m.credito - m.debito);
            } else if (*l.mascaras) {
                const anexo::CondicaoCodigo condicao(l.mascaras, "");
                for (const razaoDivida::Grupo& g : razao.grupos) {
                    if (!condicao.aceita(g.balco)) continue;
                    // The test looks at the period's last month, so a run ending in April skips
                    // these groups in all three columns and one ending in December counts them.
                    if (l.regra == Regra::RestosProcessados && !dezembro && g.encerramento) continue;
                    // On the audit court's ledger each row keeps the sign it has
                    // on the suite's: debts credits less debits, assets debits
                    // less credits, so the deductions are subtracted as there.
                    const qint64 valor = !audesp                   ? g.saldoPelaNatureza()
                                         : l.regra == Regra::Ativo ? -g.creditosMenosDebitos()
                                                                   : g.creditosMenosDebitos();
                    s.soma(g.abertura, g.mes, valor);
                }
            }
            const auto c = s.resultado();
            auto dividido = [&](qint64 v) { return anexo::DivideUnidade(anexo::Reais(v), Entrada.Divisor); };
            anexo::AcrescentaLinha(CDS, {{u"SEQ"_s, l.seq},
                                         {u"LINHAMA"_s, l.linhama},
                                         {u"GRUPO"_s, l.grupo},
                                         {u"TIPO"_s, u"PR"_s},
                                         {u"NOME"_s, QString::fromUtf16(l.nome)},
                                         {u"EXPORTAR"_s, QString::fromLatin1(l.exportar)},
                                         {u"TIPOGERACAO"_s, Entrada.TipoGeracao},
                                         {u"EXER_ANT"_s, dividido(c[0])},
                                         {u"BIM_ANT"_s, dividido(c[1])},
                                         {u"BIM_ATUAL"_s, dividido(c[2])},
                                         {u"SIGAPLRF_RO"_s, QString::fromLatin1(l.sigap)}});
            BARRAPROGRESSO.avanca();
        }
    }
    // Set even when no step ran, so the caller receives an open table, in row order, in that case
    // too.
    CDS.SetIndexFieldNames(u"SEQ"_s);
    CDS.First();
    BARRAPROGRESSO.avanca();
}
