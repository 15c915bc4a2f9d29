#include "rgf/anexo02/uRGF_ANX2.h"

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

uRGF_ANX2::Entrada uRGF_ANX2::Ultima;

namespace {

// How a row with accounts takes the ledger's groups.
enum class Regra {
    Contas,             // the groups its masks accept
    Posterior2000,      // court orders from 5 May 2000 on: no "<2000" in DISCRI
    Anterior2000,       // court orders before 5 May 2000: "<2000" in DISCRI
    RestosProcessados,  // 321101 in a period ending in December, else 3211
    Insuficiencia,      // the shortfall of the deductions (row 20)
};

// A row appended to the table; masks empty (and no rule) = zeros unless a
// formula fills it. `excluiDescon`: the accounts the entity registers in
// DESCON with an empty TIPO are left out.
struct Linha {
    int ordem, grupo, linhama;
    const char16_t* nome;
    const char* exportar;
    const char* sigap;
    const char* mascaras = "";
    const char* exceto = "";
    bool excluiDescon = false;
    Regra regra = Regra::Contas;
};
struct Formula {
    int alvo;
    const char* texto;
};
using Passo = std::variant<Linha, Formula>;

constexpr bool E = true;

// The suite's ledger. The SIGAP mode adds rows 180 and 190 and sums row 110.
const QList<Passo>& passosPadrao(bool sigap) {
    static const QList<Passo> base = {
        Linha{1, 1, 11, u"DÍVIDA CONSOLIDADA - DC (I)", "DIVCONSOLI", "202010100000000"},
        // The securities debt (3412): RGF IV's external securities, and the
        // court's ledger puts its counterpart (22221) in this row too.
        Linha{2, 1, 12, u"  Dívida Mobiliária", "DIVMOBILIA", "202010101000000", "3412%", "", E},
        Linha{3, 1, 13, u"  Dívida Contratual", "DIVCONTRAT", "202010102000000"},
        Linha{4, 1, 14, u"     Interna", "", "202010102010000"},
        Linha{5, 1, 15, u"     Externa", "", "202010102020000"},
        Linha{6, 1, 16, u"  Precatórios posteriores a 05/05/2000 (inclusive)", "PRECATPOST", "202010103000000", "3424%",
              "", E, Regra::Posterior2000},
        Linha{7, 1, 15, u"  Demais Dívidas ", "OUTRASDVI", "202010104000000"},
        Linha{20, 1, 25, u"DEDUÇÕES (II)", "", "202010200000000"},
        Linha{21, 1, 26, u"  Disponibilidade de Caixa Bruta", "ATIVODISPO", "202010201000000", "311%|312%"},
        Linha{22, 1, 27, u"  Demais Haveres Financeiros", "HAVERFINAN", "202010202000000", "313%|3322%|3323%"},
        Linha{23, 1, 28, u"  (-) Restos a Pagar Processados (Exeto Precatórios)", "RESTPSPGAR", "202010203000000", "",
              "", E, Regra::RestosProcessados},
        Formula{20, "21+22+23-"},
        Linha{30, 1, 33, u"DÍV. CONSOLID. LÍQUIDA (DCL) (III)=(I-II)", "", "202010300000000"},
        Linha{40, 1, 34, u"RECEITA CORRENTE LÍQUIDA - RCL", "", "202010400000000"},
        Linha{50, 1, 35, u"% da DC sobre a RCL (I/RCL)", "", "202010500000000"},
        Linha{60, 1, 36, u"% da DCL sobre a RCL (III/RCL)", "", "202010600000000"},
        Linha{70, 1, 37, u"LIMITE DEFINIDO POR RES. DO SENADO FEDERAL", "", "202010700000000"},
        Linha{79, 2, 0, u"DETALHAMENTO DA DÍVIDA CONTRATUAL", "", ""},
        Linha{80, 3, 14, u"DÍVIDA DE PPP", "DIVCONTPPP", "202020100000000"},
        Linha{90, 3, 18, u"PARCELAMENTO DE DÍVIDAS", "", "202020200000000", "3421%", "", E},
        Linha{91, 3, 19, u"   De Tributos", "FEDERAIS", "202020201000000"},
        Linha{92, 3, 20, u"   De Contribuições Sociais", "", "202020202000000", "3421%", "342102%", E},
        Linha{93, 3, 21, u"      Previdenciárias", "INSS", "202020202010000", "342101%", "", E},
        Linha{94, 3, 22, u"      Demais Contribuições Sociais", "D+ SOCIAIS", "202020202020000", "3421%",
              "342101%|342102%", E},
        Formula{92, "93+94+"},
        Linha{95, 3, 23, u"   Do FGTS", "FGTS", "202020203000000", "342102%", "", E},
        Formula{90, "91+92+95+"},
        Linha{100, 3, 24, u"DEMAIS DÍVIDAS CONTRATUAIS", "", "202020300000000", "3422%|3411%", "", E},
        Formula{4, "80+90+100+"},
        Formula{3, "4+5+"},
        Formula{1, "2+3+6+7+"},
        Formula{30, "1+20-"},
        Linha{110, 4, 29, u"OBRIGAÇÕES NÃO INTEGRANTES DA DC", "", "202040300000000"},
        Linha{120, 5, 30, u"PRECATÓRIOS ANTERIORES A 05/05/2000", "PRECATANTE", "202030100000000", "3424%", "", E,
              Regra::Anterior2000},
        Linha{130, 5, 31, u"INSUFICIÊNCIA FINANCEIRA", "", "202030200000000", "", "", false, Regra::Insuficiencia},
        Linha{170, 5, 32, u"OUTRAS OBRIGAÇÕES", "OUTOBRIGAC", "202030300000000"},
    };
    static const QList<Passo> comSigap =
        base + QList<Passo>{
                   Linha{180, 5, 33, u"RP Não Processados Exercícios Anteriores", "", "202030400000000"},
                   Linha{190, 5, 34, u"Antecipações de Receita Orçamentária - ARO", "", "202030500000000"},
                   Formula{110, "120+130+170+180+190+"},
               };
    return sigap ? comSigap : base;
}

// The audit court's ledger: its own accounts, no court account. An account
// counts in one row only: a row with a broad prefix leaves out the accounts
// another row names. 22235 (tax instalments) belongs to "De Tributos" (row
// 91) and 2224702 (court orders) to row 6, so neither is in row 7, whose
// 22247 would take the court orders again (row 1 sums rows 6, 7 and, through
// row 3, row 91); the revenue anticipations (2116) are row 160's, not also
// deposits under row 140's 211.
const QList<Passo>& passosAudesp() {
    static const QList<Passo> passos = {
        Linha{1, 1, 11, u"DÍVIDA CONSOLIDADA - DC (I)", "DIVCONSOLI", ""},
        Linha{2, 1, 12, u"  Dívida Mobiliária", "DIVMOBILIA", "", "22211%|22221%"},
        Linha{3, 1, 13, u"  Dívida Contratual", "DIVCONTRAT", ""},
        Linha{4, 1, 14, u"     Interna", "", ""},
        Linha{5, 1, 15, u"     Externa", "", ""},
        Linha{6, 1, 16, u"  Precatórios posteriores a 05/05/2000 (inclusive)", "PRECATPOST", "", "2121702%|2224702%"},
        Linha{7, 1, 24, u"  Demais Dívidas", "OUTRASDVI", "",
              "221%|22231%|22232%|22236%|22239%|22241%|22242%|2224405%|22247%|22249%|224%|2121705%|21230%", "2224702%"},
        Linha{20, 1, 25, u"DEDUÇÕES (II)", "", ""},
        Linha{21, 1, 26, u"  Disponibilidade de Caixa Bruta", "ATIVODISPO", "", "111%"},
        Linha{22, 1, 27, u"  Demais Haveres Financeiros", "HAVERFINAN", "", "112%"},
        Linha{23, 1, 28, u"  (-) Restos a Pagar Processados", "RESTPSPGAR", "", "212160201%|212160203%"},
        Formula{20, "21+22+23-"},
        Linha{30, 1, 33, u"DÍV. CONSOLID. LÍQUIDA (DCL) (III)=(I-II)", "", ""},
        Linha{40, 1, 34, u"RECEITA CORRENTE LÍQUIDA - RCL", "", ""},
        Linha{50, 1, 35, u"% DA DC SOBRE A RCL (I/RCL)", "", ""},
        Linha{60, 1, 36, u"% DA DCL SOBRE A RCL (III/RCL)", "", ""},
        Linha{70, 1, 37, u"LIMITE DEFINIDO POR RES. DO SENADO FEDERAL", "", ""},
        Linha{79, 2, 0, u"DETALHAMENTO DA DÍVIDA CONTRATUAL", "", ""},
        Linha{80, 3, 14, u"DÍVIDA DE PPP", "DIVCONTPPP", ""},
        Linha{90, 3, 18, u"PARCELAMENTO DE DÍVIDAS", "", ""},
        Linha{91, 3, 19, u"   De Tributos", "FEDERAIS", "", "22235%"},
        Linha{92, 3, 20, u"   De Contribuições Sociais", "", ""},
        Linha{93, 3, 21, u"      Previdenciárias", "INSS", "", "2224401%"},
        Linha{94, 3, 22, u"      Demais Contribuições Sociais", "D+ SOCIAIS", "", "2224403%"},
        Formula{92, "93+94+"},
        Linha{95, 3, 23, u"   Do FGTS", "FGTS", "", "2224404%"},
        Formula{90, "91+92+95+"},
        Linha{100, 3, 15, u"DEMAIS DÍVIDAS CONTRATUAIS", "", "", "22212%|22222%"},
        Formula{79, "80+90+100+"},
        Formula{4, "80+90+100+"},
        Formula{3, "4+5+"},
        Formula{1, "2+3+6+7+"},
        Formula{30, "1+20-"},
        Linha{110, 4, 29, u"OBRIGAÇÕES NÃO INTEGRANTES DA DC", "", ""},
        Linha{120, 5, 30, u"PRECATÓRIOS ANTERIORES A 05/05/2000", "PRECATANTE", "", "2121701%"},
        Linha{130, 5, 31, u"INSUFICIÊNCIA FINANCEIRA", "", "", "", "", false, Regra::Insuficiencia},
        Linha{140, 5, 31, u"DEPÓSITOS", "OUTOBRIGAC", "", "211%", "2116%"},
        Linha{150, 5, 31, u"RP NÃO-PROCESSADOS DE EXERCÍCIOS ANTERIORES", "", "", "212160202%"},
        Linha{160, 5, 31, u"ANTECIPAÇÃO DE RECEITA ORÇAMENTÁRIA - ARO", "", "", "2116%"},
    };
    return passos;
}

QList<FieldDef> campos() {
    return {FieldDef(u"GRUPO"_s, FieldType::Integer),         FieldDef(u"ORDEM"_s, FieldType::Integer),
            FieldDef(u"LINHAMA"_s, FieldType::Integer),       FieldDef(u"NOME"_s, FieldType::String, 80),
            FieldDef(u"EXPORTAR"_s, FieldType::String, 10),   FieldDef(u"EXER_ANT"_s, FieldType::Float),
            FieldDef(u"QUADR1"_s, FieldType::Float),          FieldDef(u"QUADR2"_s, FieldType::Float),
            FieldDef(u"QUADR3"_s, FieldType::Float),          FieldDef(u"TIPOGERACAO"_s, FieldType::String, 1),
            FieldDef(u"SEMESTRE"_s, FieldType::Integer),      FieldDef(u"UNIDADE"_s, FieldType::Integer),
            FieldDef(u"SIGAPLRF_RO"_s, FieldType::String, 40)};
}

QStringList colunas() {
    QStringList c;
    for (const char* n : uRGF_ANX2::kColunas) c << QString::fromLatin1(n);
    return c;
}

// The last month each period column sums up to (0: a later period than the
// chosen one, left at 0). Every column starts on 1 January with the opening
// postings.
std::array<int, 3> mesesDasColunas(const uRGF_ANX2::Entrada& e) {
    const int mes = e.PeriodoFinal.month();
    if (e.TipoPeriodo == 1) return {6, mes == 12 ? 12 : 0, 0};
    return {4, mes >= 8 ? 8 : 0, mes == 12 ? 12 : 0};
}

}  // namespace

void TRGF_ANX2::GeraQuadro(ClientDataSet& CDS, const uRGF_ANX2::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO) {
    anexo::ConferePeriodo(Entrada.PeriodoFinal, Entrada.PeriodoFinal);
    razaoDivida::confereVinculo(Entrada.VinculoPrevidencia);
    anexo::RecriaQuadro(CDS, campos());
    const bool audesp = Entrada.UsaAudesp == QLatin1String("S");
    if (audesp || Entrada.UsaAudesp == QLatin1String("N")) {
        const razaoDivida::Razao razao =
            razaoDivida::le(anexo::ConexaoDaEntrada(Entrada.Conexao), audesp, razaoDivida::Selecao::SemPrevidencia,
                            Entrada.VinculoPrevidencia, Entrada.EntidadeCamara, 12, true);
        const std::array<int, 3> meses = mesesDasColunas(Entrada);
        const QStringList cols = colunas();
        // The deductions of row 20 before the floor, per column: row 130
        // shows what is missing where they came out negative.
        std::array<double, 4> insuficiencia{};

        for (const Passo& passo : audesp ? passosAudesp() : passosPadrao(Entrada.ModoSigap)) {
            if (const auto* f = std::get_if<Formula>(&passo)) {
                std::function<void(ClientDataSet&)> piso;
                if (f->alvo == 20)
                    piso = [&](ClientDataSet& c) {
                        for (int i = 0; i < 4; ++i) {
                            Field campo = c.FieldByName(cols[i]);
                            insuficiencia[i] = campo.AsFloat();
                            if (insuficiencia[i] < 0) campo.SetAsFloat(0);
                        }
                    };
                formula::SomaFormula(CDS, u"ORDEM"_s, f->alvo, QString::fromLatin1(f->texto), cols, piso,
                                     anexo::CasasNaUnidade(Entrada.Divisor));
                BARRAPROGRESSO.avanca();
                continue;
            }
            const Linha& l = std::get<Linha>(passo);
            std::array<double, 4> valores{};
            if (l.regra == Regra::Insuficiencia) {
                for (int i = 0; i < 4; ++i) valores[i] = insuficiencia[i] < 0 ? -insuficiencia[i] : 0.0;
            } else if (*l.mascaras || l.regra == Regra::RestosProcessados) {
                // The processed payables of a 31 December are the year's
                // inscription (321101); of any other date, all of 3211. The
                // rule goes with each column's date, not with the period
                // printed, so a date prints one figure in every period's
                // print (the opening column is the previous 31 December).
                const bool restos = l.regra == Regra::RestosProcessados;
                const anexo::CondicaoCodigo condicao(restos ? "3211%" : l.mascaras, l.exceto);
                const anexo::CondicaoCodigo condicaoDezembro(restos ? "321101%" : l.mascaras, l.exceto);
                auto aceita = [&](const QString& balco, bool dezembro) {
                    return (dezembro ? condicaoDezembro : condicao).aceita(balco);
                };
                std::array<qint64, 4> centavos{};
                for (const razaoDivida::Grupo& g : razao.grupos) {
                    if (!condicao.aceita(g.balco) && !condicaoDezembro.aceita(g.balco)) continue;
                    if (l.regra == Regra::Posterior2000 && g.anterior2000) continue;
                    if (l.regra == Regra::Anterior2000 && !g.anterior2000) continue;
                    if (l.excluiDescon && razao.excluida(g)) continue;
                    const qint64 saldo = g.saldoPelaNatureza();
                    if (g.abertura && aceita(g.balco, true)) centavos[0] += saldo;
                    for (int c = 0; c < 3; ++c)
                        if (meses[c] > 0 && g.mes <= meses[c] && aceita(g.balco, meses[c] == 12)) centavos[c + 1] += saldo;
                }
                for (int i = 0; i < 4; ++i)
                    valores[i] = anexo::DivideUnidade(anexo::Reais(centavos[i]), Entrada.Divisor);
            }
            anexo::AcrescentaLinha(CDS, {{u"GRUPO"_s, l.grupo},
                                         {u"ORDEM"_s, l.ordem},
                                         {u"LINHAMA"_s, l.linhama},
                                         {u"NOME"_s, QString::fromUtf16(l.nome)},
                                         {u"EXPORTAR"_s, QString::fromLatin1(l.exportar)},
                                         {cols[0], valores[0]},
                                         {cols[1], valores[1]},
                                         {cols[2], valores[2]},
                                         {cols[3], valores[3]},
                                         {u"TIPOGERACAO"_s, Entrada.TIPOGERACAO},
                                         {u"SEMESTRE"_s, Entrada.SEMESTRE},
                                         {u"UNIDADE"_s, Entrada.UNIDADE},
                                         {u"SIGAPLRF_RO"_s, QString::fromLatin1(l.sigap)}});
            BARRAPROGRESSO.avanca();
        }
    }
    CDS.SetIndexFieldNames(u"ORDEM"_s);
    CDS.First();
    BARRAPROGRESSO.avanca();
}
