/*
 * Produces the statement of guarantees granted and counter-guarantees received, its summary
 * figures and its export lines. MontaTabela_Anx3_P632 lays out fixed rows with zero balances,
 * Gera_Despesa then fills the rows that come from ledger accounts, and CompletaAnexo3RGF adds the
 * RCL, the limit, the totals and the percentage. The steps must run in that order, since the later
 * ones only edit rows that exist and read amounts already written. They share nothing but the
 * table, where rows are found by SEQ. The summary and the export read the finished table.
 */
#include "rgf/anexo03/QuadroAnexo3RGF.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <optional>

#include "core/rotinas/FormatadoresTexto.h"
#include "core/rotinas/Rotinas.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/MascaraCodigo.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Consulta.h"
#include "platform/text/Numeros.h"
#include "platform/text/GrupoDaPasta.h"

using namespace Qt::StringLiterals;

namespace {

QList<FieldDef> campos() {
    return {FieldDef(u"NATU"_s, FieldType::String, 1),
            FieldDef(u"GRUPO"_s, FieldType::Integer),
            FieldDef(u"SEQ"_s, FieldType::Integer),
            FieldDef(u"NOME"_s, FieldType::String, 70),
            FieldDef(u"EXPORTAR"_s, FieldType::String, 10),
            FieldDef(u"EXER_ANT"_s, FieldType::Float),
            FieldDef(u"QUADR1"_s, FieldType::Float),
            FieldDef(u"QUADR2"_s, FieldType::Float),
            FieldDef(u"QUADR3"_s, FieldType::Float),
            FieldDef(u"LINHAMA"_s, FieldType::Integer),
            FieldDef(u"SIGAPLRF_RO"_s, FieldType::String, 30),
            FieldDef(u"TIPOGERACAO"_s, FieldType::String, 1)};
}

// seq is the row's identity for the rest of the code: ledger rows, totals and the summary all
// refer to it by number, so a renumbering must be carried into each of them.
struct LinhaFixa {
    int seq, grupo;
    const char* natu;
    const char16_t* nome;
    const char* exportar;
    int linhama;
    const char* sigap;
};

// The fixed rows, captions as the statement prints them ("INTERTAS" too).
const LinhaFixa kLinhas[] = {
    {1, 1, "A", u"EXTERNAS ( I )", "", 11, "203010100000000"},
    {2, 1, "A", u"   Aval ou fiança em Operações de Crédito", "EXTERN-G", 12, "203010101000000"},
    {3, 1, "A", u"   Outras Garantias nos Termos da LRF", "EXTERN-GO", 13, "203010102000000"},
    {4, 1, "A", u"INTERNAS ( II )", "", 14, "203010200000000"},
    {5, 1, "A", u"   Aval ou fiança em Operações de Crédito", "INTERN-G", 15, "203010201000000"},
    {6, 1, "A", u"   Outras garantias nos Termos da LRF", "INTERN-GO", 16, "203010202000000"},
    {7, 2, "A", u"TOTAL GARANTIAS CONCEDIDAS ( III ) = ( I + II )", "", 17, "203010300000000"},
    {8, 3, "A", u"RECEITA CORRENTE LÍQUIDA - RCL ( IV )", "", 18, "203010400000000"},
    {9, 4, "A", u"% do TOTAL DAS GARANTIAS sobre a RCL", "", 19, "203010500000000"},
    {10, 5, "A", u"LIMITE DEFINIDO POR RESOL. DO SENADO FEDERAL", "", 20, "203010600000000"},
    {11, 6, "B", u"EXTERNAS ( V )", "", 24, "203020100000000"},
    {12, 6, "B", u"   Aval ou fiança em Operações de Crédito", "EXTERN-C", 25, "203020101000000"},
    {13, 6, "B", u"Outras Garantias nos Termos da LRF", "EXTERN-CO", 25, "203020102000000"},
    {14, 6, "B", u"INTERTAS ( VI )", "", 27, "203020200000000"},
    {15, 6, "B", u"   Aval ou fiança em Operações de Crédito", "INTERN-C", 28, "203020201000000"},
    {16, 6, "B", u"   Outras garantias nos Termos da LRF", "INTERN-CO", 29, "203020202000000"},
    {17, 7, "B", u"TOTAL CONTRAGARANTIAS RECEBIDAS ( VII ) = ( V + VI )", "", 30, "203020300000000"},
};

// Index 0 is the opening column and index i the end of period i; the loops and the column
// arguments below rely on this order.
const QStringList kValores{u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s, u"QUADR3"_s};

// The last day of column `coluna` (1-based) of a period kind. Every column
// is a balance: it runs from 1 January, opening postings included, to here.
QDate fimDaColuna(TipoPeriodoRGF tipo, int coluna, int ano) {
    // Column 2 of the four-month periods is 1 January plus 8 months less one day, 31 August;
    // column 1 of the semesters ends on 30 June.
    const int meses = tipo == TipoPeriodoRGF::Semestre ? 6 : 4;
    return QDate(ano, 1, 1).addMonths(meses * coluna).addDays(-1);
}

// A ledger row: its accounts on the suite's ledger and on the court's.
struct LinhaRazao {
    int seq;
    const char* contas;
    const char* contasTce;  // empty: the suite's ledger in both modes
};

const LinhaRazao kRow5{5, "3832%", "1995102%|1995302%"};
// Without court accounts this row reads the suite's ledger in both modes, so the suite's mask list
// is never empty.
const LinhaRazao kRow6{6, "3841%", ""};
const LinhaRazao kRow15{15, "3742%|3743%", "1995101%|1995301%|1995401%"};

// One ledger's entries on the accounts of the rows, summed by account and
// day, from 1 January to `ate`: a single statement however many rows and
// columns the table has.
struct Lancamentos {
    struct Soma {
        QString balco;
        QDate data;
        qint64 centavos;
    };
    QList<Soma> somas;
};

// Keeping the day in the result lets saldo cut each column's balance from one reading. mascaras
// needs at least one mask, or the condition would be an empty pair of brackets. An invalid empresa
// means no restriction by entity.
Lancamentos leLancamentos(db::Conexao& c, bool tce, const QStringList& mascaras, const QVariant& empresa,
                          const QDate& de, const QDate& ate) {
    const QString tabela = tce ? u"CONDIA_TCE"_s : u"CONDIA"_s;
    QStringList condicoes;
    // The two-argument arg replaces both markers in one pass, so the percent sign inside a mask is
    // not taken for a marker. The same holds where the joined conditions enter the statement
    // below.
    for (const QString& m : mascaras) condicoes << u"%1.BALCO LIKE '%2'"_s.arg(tabela, m);
    QString sql =
        u"SELECT %1.BALCO, %1.DATAE, CAST(COALESCE(SUM(%1.CREDI), 0) AS DOUBLE PRECISION), "
        u"CAST(COALESCE(SUM(%1.DEBIT), 0) AS DOUBLE PRECISION) FROM %1 WHERE (%2) AND %1.DATAE + 0 BETWEEN ? "
        u"AND ?"_s.arg(tabela, condicoes.join(u" OR "_s));
    // Bound in the order of the question marks: the two dates, then the entity when there is one.
    QVariantList parametros{de, ate};
    if (empresa.isValid()) {
        sql += u" AND %1.EMPRESA = ?"_s.arg(tabela);
        parametros << empresa;
    }
    sql += u" GROUP BY 1, 2"_s;
    Lancamentos r;
    db::Consulta q(c);
    q.setSql(sql);
    q.setParametros(parametros);
    for (q.abre(); !q.eof(); q.proximo())
        r.somas << Lancamentos::Soma{q.valor(0).toString(), q.valor(1).toDate(),
                                     anexo::Centavos(q.valor(2)) - anexo::Centavos(q.valor(3))};
    q.fecha();
    return r;
}

// Credits less debits of the accepted accounts between two days; nothing
// when there is no entry (the row then keeps its value).
std::optional<qint64> saldo(const Lancamentos& l, const anexo::CondicaoCodigo& condicao, const QDate& de,
                            const QDate& ate) {
    // Entries that cancel out give 0, which gets written; no entries at all give an empty result,
    // and the cell is left alone.
    std::optional<qint64> r;
    for (const Lancamentos::Soma& s : l.somas)
        if (s.data >= de && s.data <= ate && condicao.aceita(s.balco)) r = r.value_or(0) + s.centavos;
    return r;
}

// escreve runs while the row is being edited and must not look up another row, which would move
// the table off it. A failure cancels the edit and is passed on to the caller; a seq the table
// lacks is skipped silently.
void editaLinha(ClientDataSet& cds, int seq, const std::function<void()>& escreve) {
    if (!cds.Locate(u"SEQ"_s, seq)) return;
    cds.Edit();
    try {
        escreve();
        cds.Post();
    } catch (...) {
        cds.Cancel();
        throw;
    }
}

// Moves the table to the row it reads, so callers collect their values before calling editaLinha.
// A missing row counts as 0, which lets row 11 add row 13 whether or not it was built.
double valor(ClientDataSet& cds, int seq, const QString& campo) {
    return cds.Locate(u"SEQ"_s, seq) ? cds.FieldByName(campo).AsFloat() : 0.0;
}

}  // namespace

// Starts from nothing: the fields, index and file name of an earlier use are dropped. Row 13 is
// built only in SIGAP mode.
void MontaTabela_Anx3_P632(ClientDataSet& Cds, bool ModoSigap, const QString& TIPOGERACAO) {
    Cds.Close();
    Cds.SetFileName(QString());
    Cds.ClearIndexDefs();
    Cds.SetIndexFieldNames(QString());
    Cds.SetFieldDefs(campos());
    Cds.CreateDataSet();
    for (const LinhaFixa& l : kLinhas) {
        if (l.seq == 13 && !ModoSigap) continue;
        Cds.Append();
        Cds.FieldByName(u"NATU"_s).SetAsString(QString::fromLatin1(l.natu));
        Cds.FieldByName(u"GRUPO"_s).SetAsInteger(l.grupo);
        Cds.FieldByName(u"SEQ"_s).SetAsInteger(l.seq);
        Cds.FieldByName(u"NOME"_s).SetAsString(QString::fromUtf16(l.nome));
        Cds.FieldByName(u"EXPORTAR"_s).SetAsString(QString::fromLatin1(l.exportar));
        for (const QString& c : kValores) Cds.FieldByName(c).SetAsFloat(0);
        Cds.FieldByName(u"LINHAMA"_s).SetAsInteger(l.linhama);
        Cds.FieldByName(u"SIGAPLRF_RO"_s).SetAsString(QString::fromLatin1(l.sigap));
        Cds.FieldByName(u"TIPOGERACAO"_s).SetAsString(TIPOGERACAO);
        Cds.Post();
    }
}

// The result stays within the table's columns: a number outside the range counts as the last
// period of its kind, so semester 3 gives 2.
int ColunasDoPeriodo(TipoPeriodoRGF tipo, int numero) {
    if (tipo == TipoPeriodoRGF::Semestre) return numero == 1 ? 1 : 2;
    return numero == 1 ? 1 : numero == 2 ? 2 : 3;
}

void Gera_Despesa(ClientDataSet& cdsDGC, const EntradaAnexo3RGF& e) {
    // For earlier years the table is left as it stands, without resetting any amount.
    if (e.ano < 2005) return;
    db::Conexao& conexao = anexo::ConexaoDaEntrada(e.Conexao);
    QVariant empresa;
    if (!e.EntidadeCamara.trimmed().isEmpty()) empresa = numeros::leInteiro(e.EntidadeCamara);
    const bool tce = e.UsaAudesp == QLatin1String("S");
    const int colunas = ColunasDoPeriodo(e.tipo, e.numero);
    const QDate primeiro(e.ano, 1, 1);
    const QDate ultimo = fimDaColuna(e.tipo, colunas, e.ano);

    // Each ledger is read once, for the accounts of every row that uses it.
    QStringList mascarasSuite, mascarasTce;
    for (const LinhaRazao& l : {kRow5, kRow6, kRow15}) {
        // The choice of ledger is made row by row and repeated in bloco; both places must agree,
        // or a row would search entries that were never read for it.
        const bool usaTce = tce && *l.contasTce;
        (usaTce ? mascarasTce : mascarasSuite) << QString::fromLatin1(usaTce ? l.contasTce : l.contas).split(u'|');
    }
    const Lancamentos suite = leLancamentos(conexao, false, mascarasSuite, empresa, primeiro, ultimo);
    const Lancamentos tribunal =
        mascarasTce.isEmpty() ? Lancamentos{} : leLancamentos(conexao, true, mascarasTce, empresa, primeiro, ultimo);

    // A block's subtotal row takes the sums of its ledger rows in every
    // column of the period (the others 0).
    auto bloco = [&](int total, const QList<LinhaRazao>& partes) {
        std::array<qint64, 4> somas{};
        for (const LinhaRazao& l : partes) {
            const bool usaTce = tce && *l.contasTce;
            const anexo::CondicaoCodigo condicao(usaTce ? l.contasTce : l.contas, "");
            const Lancamentos& fonte = usaTce ? tribunal : suite;
            std::array<std::optional<qint64>, 4> v;
            // The opening column takes the entries dated 1 January alone. The later columns start
            // on the same day, so they include the opening as well.
            v[0] = saldo(fonte, condicao, primeiro, primeiro);
            for (int c = 1; c <= colunas; ++c) v[c] = saldo(fonte, condicao, primeiro, fimDaColuna(e.tipo, c, e.ano));
            editaLinha(cdsDGC, l.seq, [&] {
                for (int i = 0; i <= colunas; ++i) {
                    if (!v[i]) continue;
                    // Added in cents before the division, so the subtotal is not a sum of rounded
                    // parts. As this happens inside the edit, a row missing from the table adds
                    // nothing.
                    somas[i] += *v[i];
                    cdsDGC.FieldByName(kValores[i]).SetAsFloat(anexo::DivideUnidade(anexo::Reais(*v[i]), e.Divisor));
                }
            });
        }
        editaLinha(cdsDGC, total, [&] {
            // In the second four-month period colunas is 2, so EXER_ANT, QUADR1 and QUADR2 take
            // the sums and QUADR3 takes 0.
            for (int i = 0; i < 4; ++i)
                cdsDGC.FieldByName(kValores[i])
                    .SetAsFloat(i <= colunas ? anexo::DivideUnidade(anexo::Reais(somas[i]), e.Divisor) : 0.0);
        });
    };
    bloco(4, {kRow5, kRow6});
    bloco(14, {kRow15});
}

void CompletaAnexo3RGF(ClientDataSet& cdsDGC, const RCLPeriodoRGF& rcl, const LimitesGarantias& limites, int Divisor) {
    // Row 8: the RCL of each period of the year up to the chosen one.
    editaLinha(cdsDGC, 8, [&] {
        if (rcl.saldoAnterior > 0)
            cdsDGC.FieldByName(u"EXER_ANT"_s).SetAsFloat(anexo::DivideUnidade(rcl.saldoAnterior, Divisor));
        // Columns are filled in the order the fields are found: BIM2 and BIM4 go to QUADR1 and
        // QUADR2, and so do BIM3 and BIM6. rcl.campos may hold at most three of the four names, as
        // there is no QUADR4.
        int coluna = 1;
        for (const QString& campo : {u"BIM2"_s, u"BIM3"_s, u"BIM4"_s, u"BIM6"_s}) {
            if (!rcl.campos.contains(campo)) continue;
            cdsDGC.FieldByName(u"QUADR%1"_s.arg(coluna++))
                .SetAsFloat(anexo::DivideUnidade(rcl.campos.value(campo), Divisor));
        }
    });
    // Amounts keep the cent of reais in the unit: a figure in R$ 1000
    // rounds once, when printed.
    const int casas = anexo::CasasNaUnidade(Divisor);
    // Row 10: the Senate limit, a percentage of row 8 in each column.
    const double percentuais[] = {limites.SALD_ANT, limites.QUAD1, limites.QUAD2, limites.QUAD3};
    // Read before the edit of row 10 begins, because valor moves the table to row 8.
    std::array<double, 4> base;
    for (int i = 0; i < 4; ++i) base[i] = valor(cdsDGC, 8, kValores[i]);
    editaLinha(cdsDGC, 10, [&] {
        for (int i = 0; i < 4; ++i)
            cdsDGC.FieldByName(kValores[i]).SetAsFloat(ArredondaValor(percentuais[i] * base[i] / 100.0, casas));
    });
    // The totals, in every column.
    const QList<std::pair<int, QList<int>>> totais = {{1, {2, 3}},    {4, {5, 6}},    {7, {1, 4}},
                                                      {11, {12, 13}}, {14, {15, 16}}, {17, {11, 14}}};
    // Order matters: rows 1 and 4 must be ready before 7, and rows 11 and 14 before 17. With 10
    // and 5 in rows 2 and 3 and 20 and 0 in rows 5 and 6, rows 1, 4 and 7 become 15, 20 and 35.
    // Rows 4 and 14 are summed again from their parts, so an amount in row 16, which Gera_Despesa
    // does not write, counts too.
    for (const auto& [alvo, partes] : totais) {
        std::array<double, 4> soma{};
        for (int p : partes)
            for (int i = 0; i < 4; ++i) soma[i] += valor(cdsDGC, p, kValores[i]);
        editaLinha(cdsDGC, alvo, [&] {
            for (int i = 0; i < 4; ++i) cdsDGC.FieldByName(kValores[i]).SetAsFloat(ArredondaValor(soma[i], casas));
        });
    }
    // Row 9: the total of the guarantees as a percentage of the RCL, to four
    // decimals as the simplified statement shows the same figure.
    std::array<double, 4> percentual;
    for (int i = 0; i < 4; ++i) {
        // Needs row 7 from the loop above and row 8 from the start. A column without RCL gets 0
        // instead of a division by zero; 50 over 200 gives 25.
        const double r = valor(cdsDGC, 8, kValores[i]);
        percentual[i] = r != 0 ? ArredondaValor(valor(cdsDGC, 7, kValores[i]) / r * 100.0, 4) : 0.0;
    }
    editaLinha(cdsDGC, 9, [&] {
        for (int i = 0; i < 4; ++i) cdsDGC.FieldByName(kValores[i]).SetAsFloat(percentual[i]);
    });
}

// Gives the total of row 7 under key 6 and the limit of row 10 under key 7, both in reais. With a
// Divisor above 1 a copy of the table is computed again from the ledger with Divisor 1, leaving
// the caller's amounts untouched; otherwise the table passed in must already be complete.
QMap<int, ValoresResumo> ResumoAnexo3RGF(ClientDataSet& cdsDGC, const EntradaAnexo3RGF& Entrada,
                                         const RCLPeriodoRGF& rcl, const LimitesGarantias& limites, int coluna) {
    ClientDataSet emReais(u"cdsDGCReais"_s);
    ClientDataSet* tabela = &cdsDGC;
    if (Entrada.Divisor > 1) {
        emReais.SetXMLData(cdsDGC.XMLData());
        emReais.SetIndexFieldNames(u"SEQ"_s);
        EntradaAnexo3RGF reais = Entrada;
        reais.Divisor = 1;
        Gera_Despesa(emReais, reais);
        CompletaAnexo3RGF(emReais, rcl, limites, 1);
        tabela = &emReais;
    }
    // A column outside 1 to 3 is pulled to the nearest one, so the opening column is never picked.
    const QString campo = kValores.value(std::clamp(coluna, 1, 3));
    return {{6, {valor(*tabela, 7, campo)}}, {7, {valor(*tabela, 10, campo)}}};
}

// Rows without an EXPORTAR code, such as the totals, give no line. Amounts go out in the unit the
// table holds, and the lines follow the table's current order.
QStringList LinhasExportacaoAnexo3(ClientDataSet& cdsDGC, const QDate& inicio, const QDate& fim, int coluna) {
    const QString saldoDoPeriodo = kValores.value(std::clamp(coluna, 1, 3));
    QStringList linhas;
    for (cdsDGC.First(); !cdsDGC.Eof(); cdsDGC.Next()) {
        const QString codigo = cdsDGC.FieldByName(u"EXPORTAR"_s).AsString();
        if (codigo.trimmed().isEmpty()) continue;
        // The opening balance is exported only for a period that starts in January; later periods
        // carry 0 in its place.
        const double anterior = inicio.month() == 1 ? cdsDGC.FieldByName(u"EXER_ANT"_s).AsFloat() : 0.0;
        linhas << u"03"_s + u"Con"_s + AjustaTamanho(10, codigo) + fim.toString(u"yyyy"_s) + fim.toString(u"MM"_s) +
                      FormataValorSinal(anterior) + FormataValorSinal(0) +
                      FormataValorSinal(cdsDGC.FieldByName(saldoDoPeriodo).AsFloat()) +
                      AjustaTamanho(80, cdsDGC.FieldByName(u"NOME"_s).AsString()) + QString(10, u' ');
    }
    return linhas;
}
