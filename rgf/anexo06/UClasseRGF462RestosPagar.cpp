/*
 * Turns payables and cash into the annex table in three steps. Commitments at 31 December and
 * earlier years' payables at 1 January are first summed in whole centavos in one map, keyed by
 * block, link and, under MS, power. The net cash table is then built for the same entities, and
 * its rows drive the output: each looks up its sums by key. Sums whose key has no such cash row
 * give no output row. Conversion to reais and division by the unit come last, as each row is
 * written.
 */
#include "rgf/anexo06/UClasseRGF462RestosPagar.h"

#include <QHash>

#include "core/anexo/APagarExecucao.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Consulta.h"
#include "rgf/comum/MemoriaExecucaoRGF.h"
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"

using namespace Qt::StringLiterals;

namespace {

using caixaRGF::Chave;

// The sums of one key, in centavos.
struct Somas {
    // The zero defaults matter twice: a key first met in the accumulation loops starts from zero,
    // and a cash row with no commitments reads a whole set of zeros.
    qint64 apagar = 0, processado = 0, nprocessado = 0, pago = 0;             // the year's, 31 December
    qint64 anteriorFinalPr = 0, anteriorFinalNp = 0, anteriorFinalTotal = 0;  // earlier years, 31 December
    qint64 anteriorPr = 0, anteriorNp = 0, anteriorTotal = 0;                 // earlier years, 1 January
};

// The earlier years' payables at 1 January of one entity and link (centavos).
struct Anteriores {
    // One grouped row of the query, still by entity. Entities are filtered and mapped to a key
    // only afterwards, so several of these may add up in one Somas.
    int empresa = 0;
    QString vingrupo, vincodigo;
    qint64 processado = 0, nprocessado = 0, total = 0;
};

}  // namespace

QList<FieldDef> TRGF462RestosPagar::Campos() {
    QList<FieldDef> c{FieldDef(u"VINGRUPO"_s, FieldType::String, 3), FieldDef(u"VINCODIGO"_s, FieldType::String, 3),
                      FieldDef(u"VINCODIGONOME"_s, FieldType::String, 40),
                      FieldDef(u"VINCULADO"_s, FieldType::String, 1)};
    // These come out as floating amounts, and GeraQuadro writes them by name. PAGO_ANT_PR,
    // PAGO_ANT_NP and ANULADO are declared here but given no value there.
    for (const char* f : {"APAGAR", "PROCESSADO", "NPROCESSADO", "SALDO_ANT_FINAL_PR", "SALDO_ANT_FINAL_NP",
                          "SALDO_ANT_FINAL_TOTAL", "SALDO_ANT_PR", "SALDO_ANT_NP", "SALDO_ANT_TOTAL", "INSC_PR",
                          "INSC_NP", "PAGO", "PAGO_ANT_PR", "PAGO_ANT_NP", "ANULADO", "DISPONIBILIDADE"})
        c << FieldDef(QString::fromLatin1(f), FieldType::Float);
    c << FieldDef(u"PODER"_s, FieldType::String, 1);
    return c;
}

void TRGF462RestosPagar::GeraQuadro(ClientDataSet& CDS, const UClasseRGF462RestosPagar::Entrada& Entrada,
                                    const anexo::Progresso& BARRAPROGRESSO) {
    // Resolved before the table is rebuilt, so a missing database raises its error while the
    // caller's table is still as it was.
    db::Conexao& conexao = anexo::ConexaoDaEntrada(Entrada.Conexao);
    anexo::RecriaQuadro(CDS, Campos());
    const bool MS = Entrada.MS;
    // Zero is turned into 1 because every divided column below uses this value.
    const double divisor = Entrada.UNIDADE == 0 ? 1.0 : static_cast<double>(Entrada.UNIDADE);
    const int ano = Entrada.Ano;
    // 31 December: one pass, shared with the net cash of annex V.
    const std::shared_ptr<const caixaRGF::Fontes> fontes = caixaRGF::leFontes(conexao, ano);
    // A reference into `fontes`, which must therefore stay alive to the end of the method; the
    // same object is handed to the cash builder further down.
    const caixaRGF::Cadastros& cadastros = fontes->cadastros;
    const caixaRGF::Entidades entidades =
        caixaRGF::Entidades::daEntrada(Entrada.EntidadeCamara, Entrada.EmpresaExcluida);
    // Both accumulation loops make their keys here. They must match, part by part, the key rebuilt
    // from each cash row below, or the amounts would silently find no row.
    auto chave = [&](int empresa, const QString& g, const QString& c) { return cadastros.chave(empresa, g, c, MS); };
    // An entity must be in the register and pass the chamber and exclusion choice. The same test
    // guards both loops, so the December and January sums cover the same entities.
    auto aceita = [&](int empresa) { return cadastros.existe(empresa) && entidades.aceita(empresa); };

    QHash<Chave, Somas> somas;
    bool temDoAno = false;
    for (const caixaRGF::Empenhos& e : fontes->empenhos) {
        // Skipped before the flag is updated: commitments of an entity left out don't count
        // towards `temDoAno`, so a chosen chamber with none of its own gives an empty table.
        if (!aceita(e.empresa)) continue;
        Somas& s = somas[chave(e.empresa, e.vingrupo, e.vincodigo)];
        s.apagar += e.apagar;
        s.processado += e.processado;
        s.nprocessado += e.nprocessado;
        s.pago += e.pago;
        s.anteriorFinalPr += e.anteriorPr;
        s.anteriorFinalNp += e.anteriorNp;
        s.anteriorFinalTotal += e.anteriorTotal;
        // One commitment of the year is enough. Records of earlier years alone leave the flag
        // false, even though their sums were added above.
        temDoAno = temDoAno || e.doAno;
    }
    // Nothing committed in the year: nothing to show.
    if (!temDoAno) {
        // The index is set on this path too, so the caller gets the same order and fields with no
        // rows. The progress bar is not started.
        CDS.SetIndexFieldNames(u"VINCODIGONOME"_s);
        return;
    }

    // 1 January: the earlier years' "3211" payables as the year began.
    const auto anteriores = caixaRGF::DaExecucao<QList<Anteriores>>(conexao, ano, u"anteriores"_s, [&] {
        // The list depends on the connection and the year alone. Entity choice and MS are applied
        // in the loop after it and should stay out of this lambda, so that one list serves any
        // selection.
        QList<Anteriores> r;
        db::Consulta q(conexao);
        q.setSql(
            u"SELECT S.EMPRESA, X.VINGRUPO, X.VINCODIGO, SUM(X.PROCESSADO), SUM(X.NPROCESSADO), SUM(X.APAGAR) "
            u"FROM "_s +
            caixaRGF::APagarPorFicha(conexao, QDate(ano, 1, 1), u"EXTRACT(YEAR FROM D.DATAE) < ?"_s,
                                     u"CAST(A.MESE / 100 AS INTEGER) < ?"_s) +
            u" X INNER JOIN DESDIS S ON S.FICHA = X.FICHA WHERE S.BALCO LIKE '3211%' GROUP BY 1, 2, 3"_s);
        q.setParametros({QDate(ano, 1, 1), ano});
        for (q.abre(); !q.eof(); q.proximo()) {
            // A group without an entity can't be tied to a link, so its amounts are left out.
            if (q.nulo(0)) continue;
            r << Anteriores{
                q.valor(0).toInt(),          q.valor(1).toString().trimmed(), q.valor(2).toString().trimmed(),
                anexo::Centavos(q.valor(3)), anexo::Centavos(q.valor(4)),     anexo::Centavos(q.valor(5))};
        }
        q.fecha();
        return r;
    });
    for (const Anteriores& a : *anteriores) {
        if (!aceita(a.empresa)) continue;
        // May create a key that had nothing in December, such as an old payable settled during the
        // year; its other sums then stay zero.
        Somas& s = somas[chave(a.empresa, a.vingrupo, a.vincodigo)];
        s.anteriorPr += a.processado;
        s.anteriorNp += a.nprocessado;
        s.anteriorTotal += a.total;
    }

    // The net cash of annex V, rows with some amount.
    ClientDataSet caixa(u"cdsDispCaixa"_s);
    // MS and the entity choice are copied unchanged, since a different choice would give cash rows
    // whose keys or amounts don't belong with the sums above. No unit is passed: LIQUIDO is
    // divided only when the row is written.
    const UClasseRGF462DispCaixa::Entrada entradaCaixa{.MS = MS,
                                                       .Ano = ano,
                                                       .EntidadeCamara = Entrada.EntidadeCamara,
                                                       .EmpresaExcluida = Entrada.EmpresaExcluida,
                                                       .EST = Entrada.EST,
                                                       .Conexao = &conexao};
    // The empty progress keeps the caller's bar for the rows written below, and `*fontes` lets the
    // cash use the very records already summed here.
    TRGF462DispCaixa::GeraQuadro(caixa, entradaCaixa, {}, *fontes);
    caixa.SetFilter(u"((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0))"_s);
    caixa.SetFiltered(true);

    BARRAPROGRESSO.inicia(caixa.RecordCount());
    // Plain divisions, not DivideUnidade: this table keeps the unrounded
    // quotients and the report's totals sum them as they are; rounding each
    // row would move those totals in thousands.
    auto dividido = [divisor](qint64 centavos) { return anexo::Reais(centavos) / divisor; };
    for (caixa.First(); !caixa.Eof(); caixa.Next()) {
        // Text is trimmed so that padding can't break the match. Without MS the power part is left
        // empty, though the output row still copies whatever PODER the cash row holds.
        const Chave k{caixa.FieldByName(u"VINGRUPO"_s).AsString().trimmed(),
                      caixa.FieldByName(u"VINCODIGO"_s).AsString().trimmed(),
                      caixa.FieldByName(u"VINCULADO"_s).AsString().trimmed(),
                      MS ? caixa.FieldByName(u"PODER"_s).AsString().trimmed() : QString()};
        // `value` gives zeros for a missing key and, unlike `operator[]`, adds nothing to the map.
        // Such a row shows its cash with no payables.
        const Somas s = somas.value(k);
        // The same sum can appear twice in different units. With 123456 centavos unprocessed and
        // UNIDADE 1000, NPROCESSADO gets 1234.56 and INSC_NP gets 1.23456.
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
