/*
 * Completes the annex IV table with the check of credit operations against the RCL, then draws the
 * summary rows and the export lines from it. AplicaLimitesAnexo4 finds its rows by ORDEM, through
 * the row set of the ledger in use, and turns accumulated amounts into percentages. ResumoAnexo4
 * and LinhasExportacaoAnexo4 read ACUMULADO as that step left it, so they come after it.
 */
#include "rgf/anexo04/LimitesAnexo4RGF.h"

#include "core/anexo/Dinheiro.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/comum/Utilitarios.h"
#include "platform/dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace {

// The rows of the limits part by role; the two ledgers number them apart.
struct OrdemLimites {
    int rcl, totalConsiderado, limiteGeral, antecipacao, limiteAntecipacao, totalNovas;
};
// Values follow the field order of OrdemLimites. The sets differ only in the total considered and
// the general limit: row 32 is the former here and the latter in kAudesp, so the wrong set would
// put a figure in another row without any error.
constexpr OrdemLimites kPadrao{30, 32, 33, 34, 35, 40};
constexpr OrdemLimites kAudesp{30, 31, 32, 34, 35, 40};

// Both amounts must be in the same unit. For example, 1000 over an RCL of 3000 gives 33.3333; an
// RCL of 0 gives 0 instead of a division by zero.
double percentual(double valor, double rcl) { return rcl != 0 ? ArredondaValor(valor / rcl * 100.0, 4) : 0.0; }

// PERIODO an amount in unit `divisor`, ACUMULADO a percentage.
bool escreve(ClientDataSet& cds, int ordem, double periodo, double acumulado, int divisor) {
    if (!cds.Locate(u"ORDEM"_s, ordem)) return false;
    cds.Edit();
    try {
        // In thousands with the four decimals of reais: rounded once, when
        // printed.
        cds.FieldByName(u"PERIODO"_s).SetAsFloat(anexo::ComoMoedaNaUnidade(periodo, divisor));
        cds.FieldByName(u"ACUMULADO"_s).SetAsFloat(ArredondaValor(acumulado, 4));
        cds.Post();
    } catch (...) {
        // Takes the row out of edit state before the error goes on to the caller.
        cds.Cancel();
        throw;
    }
    return true;
}

double le(ClientDataSet& cds, int ordem, const QString& campo) {
    return cds.Locate(u"ORDEM"_s, ordem) ? cds.FieldByName(campo).AsFloat() : 0.0;
}

}  // namespace

// Needs a freshly built table, because ACUMULADO is read as an amount and then overwritten with a
// percentage. With an RCL of 10000, row 34 holding 500 becomes PERIODO 500 and ACUMULADO 5; a
// second pass would take the 5 for an amount.
void AplicaLimitesAnexo4(ClientDataSet& cds, double rcl, const LimitesOperacoes& limites, bool audesp, int Divisor) {
    const OrdemLimites& o = audesp ? kAudesp : kPadrao;
    escreve(cds, o.rcl, rcl, 100, Divisor);
    const double ia = le(cds, 1, u"ACUMULADO"_s);
    escreve(cds, o.totalConsiderado, ia, percentual(ia, rcl), Divisor);
    escreve(cds, o.limiteGeral, rcl * limites.geral / 100.0, limites.geral, Divisor);
    const double antecipacao = le(cds, o.antecipacao, u"ACUMULADO"_s);
    escreve(cds, o.antecipacao, antecipacao, percentual(antecipacao, rcl), Divisor);
    escreve(cds, o.limiteAntecipacao, rcl * limites.antecipacao / 100.0, limites.antecipacao, Divisor);
    const double novas = le(cds, o.totalNovas, u"ACUMULADO"_s);
    escreve(cds, o.totalNovas, novas, percentual(novas, rcl), Divisor);
}

QMap<int, ValoresResumo> ResumoAnexo4(ClientDataSet& cds, const uRGF_ANX4::Entrada& Entrada, double rclReais,
                                      const LimitesOperacoes& limites) {
    const bool audesp = Entrada.UsaAudesp == u"S"_s;
    ClientDataSet emReais(u"cdsOPCReais"_s);
    ClientDataSet* tabela = &cds;
    if (Entrada.Divisor > 1) {
        // Rebuilt rather than multiplied back by 1000, since amounts already rounded in thousands
        // cannot give the exact reais again.
        uRGF_ANX4::Entrada reais = Entrada;
        reais.Divisor = 1;
        TRGF_ANX4::GeraQuadro(emReais, reais);
        AplicaLimitesAnexo4(emReais, rclReais, limites, audesp, 1);
        tabela = &emReais;
    }
    const OrdemLimites& o = audesp ? kAudesp : kPadrao;
    QMap<int, ValoresResumo> r;
    const std::pair<int, int> linhas[] = {
        {8, o.totalConsiderado}, {9, o.antecipacao}, {10, o.limiteGeral}, {11, o.limiteAntecipacao}};
    for (const auto& [resumo, ordem] : linhas) {
        // A row the table lacks is left out of the result, not posted as zero.
        if (!tabela->Locate(u"ORDEM"_s, ordem)) continue;
        r.insert(resumo,
                 {tabela->FieldByName(u"PERIODO"_s).AsFloat(), true, tabela->FieldByName(u"ACUMULADO"_s).AsFloat()});
    }
    return r;
}

QStringList LinhasExportacaoAnexo4(ClientDataSet& cds, const QDate& fim) {
    QStringList linhas;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString codigo = cds.FieldByName(u"EXPORTAR"_s).AsString();
        if (codigo.trimmed().isEmpty()) continue;
        linhas << u"04"_s + u"Rec"_s + AjustaTamanho(10, codigo) + fim.toString(u"yyyy"_s) + fim.toString(u"MM"_s) +
                      FormataValorSinal(0) + FormataValorSinal(0) +
                      FormataValorSinal(cds.FieldByName(u"ACUMULADO"_s).AsFloat());
    }
    return linhas;
}
