/*
 * Runs the checks as three passes over the data folder: presence of the required files, with the
 * bimester's RCL amount tested among them; period and unit of the files that record them; and last
 * the annex XI pair. A refusal shows its message and throws OperacaoCancelada, so the first
 * failing check ends the print and later ones are not reached. The second pass opens files, so it
 * relies on the first for the required ones and tests presence itself for annex XI. Each file is
 * read into a dataset local to its check.
 */
#include "rreo/anexo18/ConferenciaAnexo18.h"

#include <QFile>

#include "core/dados/ErroBanco.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

namespace anexo18 {

namespace {

struct Fonte {
    // A reference, not a copy: it is bound to the static file names of CalculoAnexo18, which
    // outlive the entry. A temporary QString must not be given here.
    const QString& arquivo;
    const char16_t* mensagem;
};

void aviso(const QString& texto) { ui::mensagem(u"Atenção"_s, texto, ui::Icone::Aviso); }

// Returns to no caller: the exception leaves ConfereArquivos as well, which is how GeraQuadros
// stops before it computes or writes.
[[noreturn]] void recusa(const QString& texto) {
    aviso(texto);
    throw OperacaoCancelada();
}

// The period and unit a source file recorded, when it did (totals and title
// rows may leave them empty): a file of another bimester, or not in R$ 1.
bool deOutroPeriodoOuUnidade(const QString& arquivo, const QString& campoPeriodo, int bimestre) {
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    // An empty campoPeriodo leaves an invalid Field, so that only the unit is tested for annexes
    // that record no period.
    const Field periodo = campoPeriodo.isEmpty() ? Field() : cds.FindField(campoPeriodo);
    const Field unidade = cds.FindField(u"UNIDADE"_s);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        // The comparison is of trimmed text, not of numbers: for bimester 3, "3 " matches, while
        // "03" or "4" counts as another period. Blank and null values are passed over.
        if (periodo.IsValid() && !periodo.IsNull() && !periodo.AsString().trimmed().isEmpty() &&
            periodo.AsString().trimmed() != QString::number(bimestre))
            return true;
        // 0 counts as not recorded and 1 as R$ 1; another value, such as 1000, condemns the whole
        // file on its first row.
        if (unidade.IsValid() && !unidade.IsNull() && unidade.AsInteger() != 0 && unidade.AsInteger() != 1) return true;
    }
    return false;
}

const char16_t* const kRecalcule11R =
    u"Arquivo referente as Receitas de Operação de Crédito não foi encontrado! Recalcule o anexo 11 referente ao "
    u"periodo em questão!";
const char16_t* const kRecalcule11D =
    u"Arquivo referente as Despesas de Capital não foi encontrado! Recalcule o anexo 11 referente ao periodo em "
    u"questão!";

}  // namespace

void ConfereArquivos(const CalculoAnexo18::Entrada& e) {
    auto exige = [&](const QString& nome, const QString& mensagem) {
        if (!QFile::exists(CalculoAnexo18::Arquivo(e, nome))) recusa(mensagem);
    };
    exige(CalculoAnexo18::kAnexo1Receita,
          u"Arquivo referente ao Balanço Orçamentário da Receita não encontrado! Recalcule o Anexo 1 referente ao "
          u"periodo em questão!"_s);
    exige(CalculoAnexo18::kAnexo1Despesa,
          u"Arquivo referente ao Balanço Orçamentário da Despesa não encontrado! Recalcule o Anexo 1 referente ao "
          u"periodo em questão!"_s);
    exige(CalculoAnexo18::kRCL,
          u"Arquivo referente a RCL não foi encontrado! Recalcule o anexo 3 referente ao periodo em questão!"_s);
    {
        ClientDataSet rcl;
        rcl.LoadFromFile(CalculoAnexo18::Arquivo(e, CalculoAnexo18::kRCL));
        // The store is narrowed to the exercise year, and First then lands on that year's row, or
        // at Eof when it has none.
        rcl.SetFilter(u"ANO=%1"_s.arg(e.ano));
        rcl.SetFiltered(true);
        rcl.First();
        digitacao::VerificaNumeros(rcl, CalculoAnexo18::Arquivo(e, CalculoAnexo18::kRCL), {u"BIM%1"_s.arg(e.bimestre)});
        // Eof is tested first, so the amount is read only when the year has a row. Bimester 3
        // reads the column BIM3, and an amount of exactly 0 is treated like a missing row.
        if (rcl.Eof() || rcl.FieldByName(u"BIM%1"_s.arg(e.bimestre)).AsFloat() == 0)
            recusa(
                u"Não foi Encontrado Valores da RCL para a referência Selecionada! Recalcule o anexo 3 referente "
                u"ao periodo em questão!"_s);
    }
    exige(CalculoAnexo18::kAnexo5,
          u"Arquivo referente as Receitas e Despesas Previdênciárias não foi encontrado! Recalcule o anexo 5 "
          u"referente ao periodo em questão!"_s);
    exige(CalculoAnexo18::kAnexo6,
          u"Arquivo referente ao Resultado Nominal não foi encontrado! Recalcule o Anexo 6 referente ao periodo em "
          u"questão!"_s);
    exige(CalculoAnexo18::kAnexo7,
          u"Arquivo referente ao Resultado Primário não foi encontrado! Recalcule o Anexo 7 referente ao periodo em "
          u"questão!"_s);
    exige(CalculoAnexo18::kAnexo9,
          u"Arquivo referente aos Restos a Pagar por Poder e Órgâo não foi encontrado! Recalcule o Anexo 9 referente "
          u"ao periodo em questão!"_s);
    exige(CalculoAnexo18::kAnexo16,
          u"Arquivo referente a Receita de Impostos e das Despesas Próprias com Saúde não foi encontrado! Recalcule o "
          u"Anexo 16 referente ao periodo em questão!"_s);

    // A summary mixes no periods and no units: each annex that records them
    // must be of this bimester and in R$ 1. Annex XVI records its period
    // by bimester only where the state reports it so; annexes I and XI
    // record only their unit (a file of an earlier version, neither). Annex
    // XI's files may be missing (told below).
    const bool saudePorBimestre = e.estado == u"PE"_s || e.estado == u"PI"_s || e.estado == u"PR"_s;
    const struct {
        const QString& arquivo;
        QString periodo;
        const char* anexo;
    } gravados[] = {{CalculoAnexo18::kAnexo1Receita, QString(), "1"},
                    {CalculoAnexo18::kAnexo1Despesa, QString(), "1"},
                    {CalculoAnexo18::kAnexo6, u"BIMESTRE"_s, "6"},
                    {CalculoAnexo18::kAnexo7, u"BIMESTRE"_s, "7"},
                    {CalculoAnexo18::kAnexo9, u"BIM"_s, "9"},
                    {CalculoAnexo18::kAnexo11R, QString(), "11"},
                    {CalculoAnexo18::kAnexo11D, QString(), "11"},
                    {CalculoAnexo18::kAnexo16, saudePorBimestre ? u"BIM"_s : QString(), "16"}};
    // Required files have passed the presence test by now; the test here lets an absent annex XI
    // file through to the warning below. Where one is present, its unit is held to the same rule
    // as the others.
    for (const auto& g : gravados)
        if (QFile::exists(CalculoAnexo18::Arquivo(e, g.arquivo)) &&
            deOutroPeriodoOuUnidade(CalculoAnexo18::Arquivo(e, g.arquivo), g.periodo, e.bimestre))
            recusa(
                u"O Anexo %1 foi calculado para outro período ou em R$ 1.000! Recalcule o Anexo %1 em R$ 1 "
                u"referente ao periodo em questão!"_s.arg(QLatin1String(g.anexo)));

    // Comes after the refusals, so the user sees these warnings only for a print that goes on.
    // Each absent file gets its own message, and nothing is thrown.
    for (const Fonte& f :
         {Fonte{CalculoAnexo18::kAnexo11R, kRecalcule11R}, Fonte{CalculoAnexo18::kAnexo11D, kRecalcule11D}})
        if (!QFile::exists(CalculoAnexo18::Arquivo(e, f.arquivo))) aviso(QString::fromUtf16(f.mensagem));
}

}  // namespace anexo18
