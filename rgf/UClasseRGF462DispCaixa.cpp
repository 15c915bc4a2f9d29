/*
 * Builds a table of cash, obligations and their difference for each fund link, block and, with MS,
 * power. The helpers write SQL with positional parameters, and GeraQuadro runs the cash statement
 * and two obligation statements, merging their rows in memory by key before writing them to the
 * dataset. The statements share one column order: group, code, name, block, then power when MS is
 * set, then the amount. Key reading, grouping and amount positions all depend on that order, so a
 * change to one SELECT must be carried through the others.
 */
#include "rgf/UClasseRGF462DispCaixa.h"

#include <QHash>

#include "core/BaseDados.h"
#include "core/EstadoExecucao.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Numeros.h"
#include "rgf/UParamObrigacoes.h"

using namespace Qt::StringLiterals;

// Shared by all runs and read when a statement is built, so it has to be set before GeraQuadro.
// Blank means that no entity is left out.
QString UClasseRGF462DispCaixa::EmpresaExcluida;

namespace {

// The entity conditions of a statement on `coluna` (DESCON.EMPRESA,
// DESDIS.EMPRESA, A.EMPRESA, A.UG): the chosen chamber only, and never the
// excluded entity. The codes are bound as numbers.
struct FiltroEntidade {
    QString sql;
    // One value for each ? in sql, in the same order; whoever joins fragments must join their
    // lists in that order too.
    QVariantList parametros;
};

// With EntidadeCamara "2" and EmpresaExcluida "5", the column A.UG gives " AND (A.UG = ?)  AND
// (A.UG <> ?) " with the values 2 and 5. Both blank give an empty text. The fragment begins with
// AND, so it has to follow an existing WHERE condition.
FiltroEntidade filtroEntidade(const QString& coluna, bool comExcluida = true) {
    FiltroEntidade f;
    if (!EntidadeCamara.trimmed().isEmpty()) {
        f.sql += u" AND (%1 = ?) "_s.arg(coluna);
        f.parametros << numeros::leInteiro(EntidadeCamara);
    }
    const QString excluida = UClasseRGF462DispCaixa::EmpresaExcluida.trimmed();
    if (comExcluida && !excluida.isEmpty()) {
        f.sql += u" AND (%1 <> ?) "_s.arg(coluna);
        f.parametros << numeros::leInteiro(excluida);
    }
    return f;
}

// Block and power of a row, by the entity's kind.
const QString kVinculado =
    u"CAST(CASE WHEN TABEMPRESA.TIPO = 8 THEN 'C' WHEN VINCODIGO.TIPO = 'R' THEN 'B' ELSE 'A' END AS VARCHAR(1)) "
    u"AS VINCULADO, "_s;
// An entity whose TIPO is null matches neither test and falls to 'E'.
const QString kPoder =
    u"CAST(CASE WHEN TABEMPRESA.TIPO = 2 THEN 'L' WHEN TABEMPRESA.TIPO = 8 THEN 'P' ELSE 'E' END AS VARCHAR(1)) "
    u"AS PODER, "_s;

// Groups by column position: the four descriptive columns, or five when power is present. The
// amount comes right after them and must stay out of the list.
QString agrupamento(bool MS) { return MS ? u" GROUP BY 1, 2, 3, 4, 5 "_s : u" GROUP BY 1, 2, 3, 4 "_s; }

// %1 is the table that carries the link, and arg fills in each occurrence. The left joins keep
// rows whose group or code has no entry; their name is then null.
const QString kVinculos =
    u" LEFT JOIN VINGRUPO ON VINGRUPO.VINGRUPO = %1.VINGRUPO "
    u" LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = %1.VINGRUPO AND VINCODIGO.VINCODIGO = "
    u"%1.VINCODIGO "_s;

// The cash statement: bank accounts of the other entities, of the pension
// funds, and the links of commitments held by no bank account.
FiltroEntidade extratoCaixa(bool MS) {
    // Three filters are needed because the parts differ: the pension funds keep the chosen chamber
    // but ignore the excluded entity, and the commitments are filtered by another table's column.
    const FiltroEntidade contas = filtroEntidade(u"DESCON.EMPRESA"_s);
    const FiltroEntidade fundo = filtroEntidade(u"DESCON.EMPRESA"_s, false);
    const FiltroEntidade empenhos = filtroEntidade(u"DESDIS.EMPRESA"_s);
    const QString saldo = u"CAST((SUM(ORDCAI.CREDI) - SUM(ORDCAI.DEBIT)) AS NUMERIC(14,2)) AS CAIXA "_s;
    const QString origem =
        u" FROM ORDCAI INNER JOIN DESCON ON DESCON.CONTA = ORDCAI.CONTA "
        u" INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA "_s +
        kVinculos.arg(u"DESCON"_s);
    FiltroEntidade r;
    // The test for null is needed because in SQL a null TIPO is neither equal to nor different
    // from 8, and such accounts would drop out. Type 8 never reaches this part, so power here is
    // just 'L' or 'E'.
    r.sql =
        u"SELECT DESCON.VINGRUPO, DESCON.VINCODIGO, VINCODIGO.VINCODIGONOME, "
        u"CAST(CASE VINCODIGO.TIPO WHEN 'R' THEN 'B' ELSE 'A' END AS VARCHAR(1)) AS VINCULADO, "_s +
        (MS ? u"CAST(CASE WHEN TABEMPRESA.TIPO = 2 THEN 'L' ELSE 'E' END AS VARCHAR(1)) AS PODER, "_s : QString()) +
        saldo + origem + u" WHERE ((TABEMPRESA.TIPO <> 8) OR (TABEMPRESA.TIPO IS NULL)) "_s + contas.sql +
        agrupamento(MS);
    // The accounts left out above, with block and power fixed as 'C' and 'P'.
    r.sql +=
        u" UNION ALL SELECT DESCON.VINGRUPO, DESCON.VINCODIGO, VINCODIGO.VINCODIGONOME, "
        u"CAST('C' AS VARCHAR(1)) AS VINCULADO, "_s +
        (MS ? u"CAST('P' AS VARCHAR(1)) AS PODER, "_s : QString()) + saldo + origem +
        u" WHERE (TABEMPRESA.TIPO = 8) "_s + fundo.sql + agrupamento(MS);
    // Brings in links with a cash of zero, so they appear even without an account. The search for
    // an account looks at DESCON without the entity filter. The final ORDER BY applies to the
    // whole union.
    r.sql += u" UNION ALL SELECT DISTINCT DESPES.VINGRUPO, DESPES.VINCODIGO, VINCODIGO.VINCODIGONOME, "_s + kVinculado +
             (MS ? kPoder : QString()) +
             u"CAST(0 AS NUMERIC(14,2)) AS CAIXA FROM DESPES "
             u" INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
             u" INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "_s +
             kVinculos.arg(u"DESPES"_s) +
             u" WHERE NOT EXISTS (SELECT Z.VINGRUPO FROM DESCON Z WHERE Z.VINGRUPO = DESPES.VINGRUPO "
             u"AND Z.VINCODIGO = DESPES.VINCODIGO) "_s +
             empenhos.sql + agrupamento(MS) + u" ORDER BY 1, 2"_s;
    // Follows the order of the three parts in the statement, since the parameters are matched by
    // position.
    r.parametros = contas.parametros + fundo.parametros + empenhos.parametros;
    return r;
}

// The commitment parts of the obligations, in one pass over CALCULA_APAGAR:
// what is still to pay on "3211" records plus the liquidated part still to
// pay on budget records; a record that is both counts in both.
FiltroEntidade extratoEmpenhos(bool MS) {
    const FiltroEntidade f = filtroEntidade(u"DESDIS.EMPRESA"_s);
    FiltroEntidade r;
    // A record on "3211" with EXTRA 'N', APAGAR 100 and PROCESSADO 40 adds 140. The WHERE repeats
    // both conditions so that records counting in neither sum bring no zero rows, and its
    // parentheses make the entity filter apply to both.
    r.sql = u"SELECT DESPES.VINGRUPO, DESPES.VINCODIGO, VINCODIGO.VINCODIGONOME, "_s + kVinculado +
            (MS ? kPoder : QString()) +
            u"SUM(CASE WHEN DESDIS.BALCO LIKE '3211%' THEN A.APAGAR ELSE 0 END) + "
            u"SUM(CASE WHEN DESDIS.EXTRA = 'N' THEN A.PROCESSADO ELSE 0 END) AS OBRIGACOES "
            u"FROM CALCULA_APAGAR('31.12.'||(SELECT MEXER FROM CADCLI)) A "
            u" INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
            u" INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
            u" INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "_s +
            kVinculos.arg(u"DESPES"_s) + u" WHERE (DESDIS.BALCO LIKE '3211%' OR DESDIS.EXTRA = 'N') "_s + f.sql +
            agrupamento(MS);
    r.parametros = f.parametros;
    return r;
}

// What makes two result rows the same line of the table. Without MS, poder stays empty and does
// not split the lines.
struct Chave {
    QString vingrupo, vincodigo, vinculado, poder;
    bool operator==(const Chave&) const = default;
};
// Covers the same four fields as the comparison, since QHash needs equal keys to have equal
// hashes.
size_t qHash(const Chave& c, size_t semente = 0) {
    return qHashMulti(semente, c.vingrupo, c.vincodigo, c.vinculado, c.poder);
}

// Amounts are held as integers, so the sums and the final subtraction add no rounding error.
struct Linha {
    Chave chave;
    QString nome;
    qint64 caixa = 0;
    qint64 obrigacoes = 0;
};

// Texts are trimmed so that padding does not keep rows of different statements apart. Column 2,
// the name, is not part of the key: the first name read stays.
Chave chaveDa(const db::Consulta& q, bool MS) {
    return {q.valor(0).toString().trimmed(), q.valor(1).toString().trimmed(), q.valor(3).toString().trimmed(),
            MS ? q.valor(4).toString().trimmed() : QString()};
}

}  // namespace

// The names must match those GeraQuadro fills in. PODER exists even without MS and is then empty.
QList<FieldDef> TRGF462DispCaixa::Campos() {
    return {FieldDef(u"VINGRUPO"_s, FieldType::String, 3),
            FieldDef(u"VINCODIGO"_s, FieldType::String, 3),
            FieldDef(u"VINCODIGONOME"_s, FieldType::String, 40),
            FieldDef(u"VINCULADO"_s, FieldType::String, 1),
            FieldDef(u"CAIXA"_s, FieldType::Float),
            FieldDef(u"OBRIGACOES"_s, FieldType::Float),
            FieldDef(u"LIQUIDO"_s, FieldType::Float),
            FieldDef(u"PODER"_s, FieldType::String, 1)};
}

// Turns the filter into a condition on BALCO with bound patterns. Including 1% and 2% and
// excluding 21% gives "AND (A.BALCO LIKE ? OR A.BALCO LIKE ?) AND A.BALCO NOT LIKE ?". With no
// pattern to include, the BALCO is limited only by the exclusions.
TRGF462DispCaixa::Parte TRGF462DispCaixa::MontaFiltroObrigacoes(bool MS) {
    ClientDataSet plano(u"CdsPlanoC"_s), detalhe(u"CdsDetalhe"_s);
    obrigacoes::Carrega(plano, detalhe, dm->EstadoCliente());
    const obrigacoes::Filtro filtro = obrigacoes::LeFiltro(plano, detalhe);
    detalhe.SetDataSetField(nullptr);

    Parte p;
    QString condicao;
    QStringList inclui, exclui;
    for (const QString& c : filtro.incluir) {
        inclui << u"A.BALCO LIKE ?"_s;
        p.parametros << c;
    }
    // The parentheses keep the OR list together, as AND binds tighter in SQL.
    if (!inclui.isEmpty()) condicao += u" AND (%1) "_s.arg(inclui.join(u" OR "_s));
    for (const QString& c : filtro.excluir) {
        exclui << u"A.BALCO NOT LIKE ?"_s;
        p.parametros << c;
    }
    if (!exclui.isEmpty()) condicao += u" AND %1 "_s.arg(exclui.join(u" AND "_s));

    // The source table and its entity column change together: CONDIA_TCE with UG, or CONDIA with
    // EMPRESA.
    const bool siafi = filtro.siafi();
    const QString coluna = siafi ? u"A.UG"_s : u"A.EMPRESA"_s;
    const FiltroEntidade f = filtroEntidade(coluna);
    p.sql = u"SELECT A.VINGRUPO, A.VINCODIGO, VINCODIGO.VINCODIGONOME, "_s + kVinculado + (MS ? kPoder : QString()) +
            u"COALESCE(SUM(A.CREDI) - SUM(A.DEBIT), 0) AS OBRIGACOES FROM "_s +
            (siafi ? u"CONDIA_TCE"_s : u"CONDIA"_s) + u" A INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = "_s + coluna +
            kVinculos.arg(u"A"_s) + u" WHERE %1 IS NOT NULL "_s.arg(coluna) + condicao + f.sql + agrupamento(MS);
    // The entity values come last because f.sql follows the patterns in the statement.
    p.parametros += f.parametros;
    return p;
}

void TRGF462DispCaixa::GeraQuadro(ClientDataSet& CDS, const anexo::Progresso& BARRAPROGRESSO, bool MS) {
    // The filter file first: a refused pattern stops before anything is read.
    const Parte razao = MontaFiltroObrigacoes(MS);
    anexo::RecriaQuadro(CDS, Campos());

    db::Consulta q(dm->sqlClasse.conexao());
    QList<Linha> linhas;
    // Maps a key to its position in linhas; positions stay valid while the list grows.
    QHash<Chave, int> indice;
    const FiltroEntidade caixa = extratoCaixa(MS);
    q.setSql(caixa.sql);
    q.setParametros(caixa.parametros);
    for (q.abre(); !q.eof(); q.proximo()) {
        const Chave k = chaveDa(q, MS);
        // Each key has one row; a second one adds to it.
        auto it = indice.constFind(k);
        if (it == indice.cend()) {
            indice.insert(k, static_cast<int>(linhas.size()));
            linhas << Linha{k, q.valor(2).toString(), anexo::Centavos(q.valor(MS ? 5 : 4)), 0};
        } else {
            linhas[*it].caixa += anexo::Centavos(q.valor(MS ? 5 : 4));
        }
    }
    q.fecha();

    // Obligations: every part counts; one without a cash row gets its own,
    // after the cash rows.
    auto somaObrigacoes = [&](const QString& sql, const QVariantList& parametros) {
        q.setSql(sql);
        q.setParametros(parametros);
        for (q.abre(); !q.eof(); q.proximo()) {
            const Chave k = chaveDa(q, MS);
            const qint64 valor = anexo::Centavos(q.valor(MS ? 5 : 4));
            auto it = indice.constFind(k);
            if (it != indice.cend()) {
                linhas[*it].obrigacoes += valor;
            } else {
                // The new line is indexed as well, so the second obligation statement adds to it
                // instead of making another.
                indice.insert(k, static_cast<int>(linhas.size()));
                linhas << Linha{k, q.valor(2).toString(), 0, valor};
            }
        }
        q.fecha();
    };
    const FiltroEntidade empenhos = extratoEmpenhos(MS);
    somaObrigacoes(empenhos.sql, empenhos.parametros);
    somaObrigacoes(razao.sql, razao.parametros);

    BARRAPROGRESSO.inicia(static_cast<int>(linhas.size()));
    // Written only after all three statements are summed: cash of 1000.00 with 300.00 of
    // commitments and 50.00 from the ledger gives OBRIGACOES 350.00 and LIQUIDO 650.00. A line
    // without cash has a net equal to its obligations with the sign reversed.
    for (const Linha& l : linhas) {
        anexo::AcrescentaLinha(CDS, {{u"VINGRUPO"_s, l.chave.vingrupo},
                                     {u"VINCODIGO"_s, l.chave.vincodigo},
                                     {u"VINCODIGONOME"_s, l.nome},
                                     {u"VINCULADO"_s, l.chave.vinculado},
                                     {u"CAIXA"_s, anexo::Reais(l.caixa)},
                                     {u"OBRIGACOES"_s, anexo::Reais(l.obrigacoes)},
                                     {u"LIQUIDO"_s, anexo::Reais(l.caixa - l.obrigacoes)},
                                     {u"PODER"_s, l.chave.poder}});
        BARRAPROGRESSO.avanca();
    }
    // Orders the finished table by link name instead of the order in which the keys were found,
    // then leaves the cursor on the first row of that order.
    CDS.SetIndexFieldNames(u"VINCODIGONOME"_s);
    CDS.First();
}
