/*
 * Joins two sources in memory: commitment sums read from CALCULA_APAGAR and the net cash rows made
 * by TRGF462DispCaixa. GeraQuadro runs the statement built by extrato for 31 December and again
 * for 1 January, and gathers both results in one hash keyed by link, block and power. It then
 * walks the cash rows and appends an output row for each, with the sums found under the same key.
 * Amounts are added as whole centavos and turned into reais when a row is written, so the
 * additions bring no floating point drift.
 */
#include "rgf/UClasseRGF462RestosPagar.h"

#include <QHash>

#include "core/BaseDados.h"
#include "core/EstadoExecucao.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Numeros.h"
#include "rgf/UClasseRGF462DispCaixa.h"

using namespace Qt::StringLiterals;

// Keeps its value between builds, so a caller that no longer wants an entity left out has to empty
// it. Blanks alone count as empty, because GeraQuadro trims it.
QString UClasseRGF462RestosPagar::EmpresaExcluida;

namespace {

// Joins the commitment sums to the cash rows. Both sides must fill it with trimmed text, since
// padding in one of them would make equal keys differ.
struct Chave {
    QString vingrupo, vincodigo, vinculado, poder;
    bool operator==(const Chave&) const = default;
};
// Must hash the same fields that the equality compares; a field added to Chave belongs here too.
size_t qHash(const Chave& c, size_t semente = 0) {
    return qHashMulti(semente, c.vingrupo, c.vincodigo, c.vinculado, c.poder);
}

// The sums of one key, in centavos.
struct Somas {
    qint64 apagar = 0, processado = 0, nprocessado = 0, pago = 0;             // the year's, 31 December
    qint64 anteriorFinalPr = 0, anteriorFinalNp = 0, anteriorFinalTotal = 0;  // earlier years, 31 December
    qint64 anteriorPr = 0, anteriorNp = 0, anteriorTotal = 0;                 // earlier years, 1 January
};

// One pass over CALCULA_APAGAR at `data` ("31.12." or "01.01." of the
// year), summed by link, block and power; `colunas` are the sums selected.
QString extrato(const QString& data, const QString& colunas, const QString& condicao, bool MS, const QString& filtro) {
    // The first four columns are the key and are grouped by position, so the sums start at index 4
    // for the readers. Without the split by power the fourth column is a constant empty text,
    // which keeps those positions. A link with no VINCODIGO record has a null type and falls to
    // block "A".
    return u"SELECT DESPES.VINGRUPO, DESPES.VINCODIGO, "
           u"CAST(CASE WHEN TABEMPRESA.TIPO = 8 THEN 'C' WHEN VINCODIGO.TIPO = 'R' THEN 'B' ELSE 'A' END AS "
           u"VARCHAR(1)) AS VINCULADO, "_s +
           (MS ? u"CAST(CASE WHEN TABEMPRESA.TIPO = 2 THEN 'L' WHEN TABEMPRESA.TIPO = 8 THEN 'P' ELSE 'E' END AS "
                 u"VARCHAR(1)) AS PODER, "_s
               : u"CAST('' AS VARCHAR(1)) AS PODER, "_s) +
           colunas + u" FROM CALCULA_APAGAR('%1'||(SELECT MEXER FROM CADCLI)) A "_s.arg(data) +
           u" INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
           u" LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
           u" INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
           u" INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
           u" LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESPES.VINGRUPO AND VINCODIGO.VINCODIGO = "
           u"DESPES.VINCODIGO WHERE "_s +
           condicao + filtro + u" GROUP BY 1, 2, 3, 4"_s;
}

// Sums a field over the rows that meet the condition. The other rows add 0 instead of being
// filtered out, which lets one pass carry sums of different conditions side by side.
QString soma(const QString& condicao, const QString& campo) {
    return u"CAST(COALESCE(SUM(CASE WHEN %1 THEN A.%2 ELSE 0 END), 0) AS NUMERIC(15,2))"_s.arg(condicao, campo);
}

}  // namespace

QList<FieldDef> TRGF462RestosPagar::Campos() {
    QList<FieldDef> c{FieldDef(u"VINGRUPO"_s, FieldType::String, 3), FieldDef(u"VINCODIGO"_s, FieldType::String, 3),
                      FieldDef(u"VINCODIGONOME"_s, FieldType::String, 40),
                      FieldDef(u"VINCULADO"_s, FieldType::String, 1)};
    // Created as plain floats in this order; GeraQuadro fills them by name, so a renamed field
    // must be changed there as well.
    for (const char* f : {"APAGAR", "PROCESSADO", "NPROCESSADO", "SALDO_ANT_FINAL_PR", "SALDO_ANT_FINAL_NP",
                          "SALDO_ANT_FINAL_TOTAL", "SALDO_ANT_PR", "SALDO_ANT_NP", "SALDO_ANT_TOTAL", "INSC_PR",
                          "INSC_NP", "PAGO", "PAGO_ANT_PR", "PAGO_ANT_NP", "ANULADO", "DISPONIBILIDADE"})
        c << FieldDef(QString::fromLatin1(f), FieldType::Float);
    c << FieldDef(u"PODER"_s, FieldType::String, 1);
    return c;
}

void TRGF462RestosPagar::GeraQuadro(ClientDataSet& CDS, int UNIDADE, const QDate&, const QString&,
                                    const anexo::Progresso& BARRAPROGRESSO, bool MS) {
    anexo::RecriaQuadro(CDS, Campos());
    // A unit of 0 counts as 1, which avoids a division by zero.
    const double divisor = UNIDADE == 0 ? 1.0 : static_cast<double>(UNIDADE);

    // The entity conditions, bound as numbers.
    QString filtro;
    QVariantList parametros;
    // Text and values grow together, as the markers are bound by position. Both conditions may
    // apply at once. The filter text stands once in each statement, so the same list of values
    // serves the December and the January query.
    if (!EntidadeCamara.trimmed().isEmpty()) {
        filtro += u" AND (DESDIS.EMPRESA = ?) "_s;
        parametros << numeros::leInteiro(EntidadeCamara);
    }
    const QString excluida = UClasseRGF462RestosPagar::EmpresaExcluida.trimmed();
    if (!excluida.isEmpty()) {
        filtro += u" AND (DESDIS.EMPRESA <> ?) "_s;
        parametros << numeros::leInteiro(excluida);
    }

    // 31 December: the year's budget commitments and the earlier years'
    // "3211" ones, in one pass.
    const QString doAno = u"(EXTRACT(YEAR FROM DESPES.DATAE) = (SELECT MEXER FROM CADCLI) AND DESDIS.EXTRA = 'N')"_s;
    // Excludes doAno by the year test, equal against earlier, so no commitment is counted in both
    // groups when one pass sums them.
    const QString anteriores =
        u"(DESDIS.BALCO LIKE '3211%' AND EXTRACT(YEAR FROM DESPES.DATAE) < (SELECT MEXER FROM CADCLI))"_s;
    QHash<Chave, Somas> somas;
    bool temDoAno = false;
    db::Consulta q(dm->sqlClasse.conexao());
    auto chave = [&q] {
        return Chave{q.valor(0).toString().trimmed(), q.valor(1).toString().trimmed(), q.valor(2).toString().trimmed(),
                     q.valor(3).toString().trimmed()};
    };
    // Columns 4 to 7 are the year's sums, 8 to 10 those of earlier years, and 11 counts the year's
    // commitments. The loop below reads them by these numbers. The OR of the two groups is in
    // parentheses because the entity filter is appended with AND, which would otherwise bind to
    // the second group alone.
    q.setSql(extrato(
        u"31.12."_s,
        QStringList{soma(doAno, u"APAGAR"_s), soma(doAno, u"PROCESSADO"_s), soma(doAno, u"NPROCESSADO"_s),
                    soma(doAno, u"VAPAG"_s), soma(anteriores, u"PROCESSADO"_s), soma(anteriores, u"NPROCESSADO"_s),
                    soma(anteriores, u"APAGAR"_s), u"SUM(CASE WHEN %1 THEN 1 ELSE 0 END)"_s.arg(doAno)}
            .join(u", "_s),
        u"("_s + doAno + u" OR "_s + anteriores + u")"_s, MS, filtro));
    q.setParametros(parametros);
    for (q.abre(); !q.eof(); q.proximo()) {
        Somas& s = somas[chave()];
        s.apagar += anexo::Centavos(q.valor(4));
        s.processado += anexo::Centavos(q.valor(5));
        s.nprocessado += anexo::Centavos(q.valor(6));
        s.pago += anexo::Centavos(q.valor(7));
        s.anteriorFinalPr += anexo::Centavos(q.valor(8));
        s.anteriorFinalNp += anexo::Centavos(q.valor(9));
        s.anteriorFinalTotal += anexo::Centavos(q.valor(10));
        // The count decides, not the amounts: a year whose commitments add up to zero still gets
        // its table.
        if (q.valor(11).toLongLong() > 0) temDoAno = true;
    }
    q.fecha();
    // Nothing committed in the year: nothing to show.
    if (!temDoAno) {
        // The index is set on this way out too, so the caller gets the same table layout, without
        // rows. The cash builder and the progress bar are not started.
        CDS.SetIndexFieldNames(u"VINCODIGONOME"_s);
        return;
    }

    // 1 January: the earlier years' payables as the year began.
    q.setSql(extrato(u"01.01."_s,
                     QStringList{soma(anteriores, u"PROCESSADO"_s), soma(anteriores, u"NPROCESSADO"_s),
                                 soma(anteriores, u"APAGAR"_s)}
                         .join(u", "_s),
                     anteriores, MS, filtro));
    q.setParametros(parametros);
    for (q.abre(); !q.eof(); q.proximo()) {
        // Adds to the entry that the December pass made for the key, or creates one with the
        // December sums at zero.
        Somas& s = somas[chave()];
        s.anteriorPr += anexo::Centavos(q.valor(4));
        s.anteriorNp += anexo::Centavos(q.valor(5));
        s.anteriorTotal += anexo::Centavos(q.valor(6));
    }
    q.fecha();

    // The net cash of annex V, rows with some amount.
    ClientDataSet caixa(u"cdsDispCaixa"_s);
    // The cash builder reads its own global, so the value must be handed over before the call;
    // otherwise the cash would cover other entities than the commitments. It stays set there
    // afterwards.
    UClasseRGF462DispCaixa::EmpresaExcluida = UClasseRGF462RestosPagar::EmpresaExcluida;
    TRGF462DispCaixa::GeraQuadro(caixa, {}, MS);
    // Each amount is tested by itself: cash 500 with obligations 500 leaves a net of 0, and the
    // row still belongs in the table.
    caixa.SetFilter(u"((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0))"_s);
    caixa.SetFiltered(true);

    BARRAPROGRESSO.inicia(caixa.RecordCount());
    auto dividido = [divisor](qint64 centavos) { return anexo::Reais(centavos) / divisor; };
    for (caixa.First(); !caixa.Eof(); caixa.Next()) {
        // Without the split by power the key takes an empty power, matching the constant column of
        // extrato.
        const Chave k{caixa.FieldByName(u"VINGRUPO"_s).AsString().trimmed(),
                      caixa.FieldByName(u"VINCODIGO"_s).AsString().trimmed(),
                      caixa.FieldByName(u"VINCULADO"_s).AsString().trimmed(),
                      MS ? caixa.FieldByName(u"PODER"_s).AsString().trimmed() : QString()};
        // A cash row without commitments gets zeros in all sums; value() does not add the key to
        // the hash.
        const Somas s = somas.value(k);
        // The first three amounts stay in reais while the others follow the unit. With a unit of
        // 1000, 123456789 centavos processed give PROCESSADO 1234567.89 and INSC_PR 1234.56789.
        anexo::AcrescentaLinha(CDS, {{u"VINGRUPO"_s, k.vingrupo},
                                     {u"VINCODIGO"_s, k.vincodigo},
                                     {u"VINCODIGONOME"_s, caixa.FieldByName(u"VINCODIGONOME"_s).AsString()},
                                     {u"VINCULADO"_s, k.vinculado},
                                     {u"PODER"_s, caixa.FieldByName(u"PODER"_s).AsString()},
                                     {u"APAGAR"_s, anexo::Reais(s.apagar)},
                                     {u"PROCESSADO"_s, anexo::Reais(s.processado)},
                                     {u"NPROCESSADO"_s, anexo::Reais(s.nprocessado)},
                                     {u"INSC_PR"_s, dividido(s.processado)},
                                     {u"INSC_NP"_s, dividido(s.nprocessado)},
                                     {u"PAGO"_s, dividido(s.pago)},
                                     {u"SALDO_ANT_FINAL_PR"_s, dividido(s.anteriorFinalPr)},
                                     {u"SALDO_ANT_FINAL_NP"_s, dividido(s.anteriorFinalNp)},
                                     {u"SALDO_ANT_FINAL_TOTAL"_s, dividido(s.anteriorFinalTotal)},
                                     {u"SALDO_ANT_PR"_s, dividido(s.anteriorPr)},
                                     {u"SALDO_ANT_NP"_s, dividido(s.anteriorNp)},
                                     {u"SALDO_ANT_TOTAL"_s, dividido(s.anteriorTotal)},
                                     {u"DISPONIBILIDADE"_s, caixa.FieldByName(u"LIQUIDO"_s).AsFloat() / divisor}});
        BARRAPROGRESSO.avanca();
    }
    CDS.SetIndexFieldNames(u"VINCODIGONOME"_s);
    CDS.First();
}
