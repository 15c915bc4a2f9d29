/*
 * Builds the twelve-month personnel expense table from one year's database. GeraQuadro rebuilds
 * the table, reads the options, turns the input into one entity condition and fetches the
 * liquidations already grouped. Most rows are then a mask test that soma runs over that list in
 * memory, so one liquidation may count in several rows; the pension contributions and, in São
 * Paulo, the fund's revenue need queries of their own. Amounts stay in whole centavos until
 * acrescenta writes them in reais. The total rows are formulas over rows already in the table, so
 * the order of the calls matters.
 */
#include "rgf/anexo01/uRGF_ANX1.h"

#include <array>
#include <functional>

#include "core/rotinas/FormulaLinhas.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/MascaraCodigo.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Consulta.h"
#include "platform/text/OperacaoCancelada.h"
#include "platform/text/Numeros.h"

using namespace Qt::StringLiterals;

uRGF_ANX1::Entrada uRGF_ANX1::Ultima;

namespace {

using anexo::CondicaoCodigo;
using Meses = std::array<qint64, 12>;  // centavos, January .. December

QStringList colunas() {
    QStringList c;
    for (int m = 1; m <= 12; ++m) c << u"VALOR%1"_s.arg(m);
    return c;
}
// Position is the month: index 0 is VALOR1 for January and index 11 is VALOR12 for December. The
// schema, the row writer and the formulas share this list, so its order must match that of Meses.
const QStringList kColunas = colunas();

QList<FieldDef> campos() {
    QList<FieldDef> c{FieldDef(u"ORDEM"_s, FieldType::Integer), FieldDef(u"GRUPO"_s, FieldType::Integer),
                      FieldDef(u"CODIGO"_s, FieldType::String, 25), FieldDef(u"NOME"_s, FieldType::String, 100),
                      FieldDef(u"EXPORTAR"_s, FieldType::String, 10)};
    for (const QString& v : kColunas) c << FieldDef(v, FieldType::Float);
    return c;
}

// One group of liquidations: the commitment's category, the record's kind,
// whether its description names the PASEP, the month.
struct Liquidacao {
    QString catec;
    QString tipo;
    bool pasep;
    // Month 1 to 12 of the liquidation; a missing date reads as 0, which soma leaves out.
    int mes;
    qint64 valor;
};

// The entity condition of every statement, with its bound value.
struct CondicaoEntidade {
    // Starts with AND because it is appended to a WHERE that already has a condition; empty when
    // every entity counts. Its question mark goes with the value in parametros, so the two must
    // change together.
    QString sql;
    QVariantList parametros;
};

// A chamber's report takes that entity alone, or every entity when none was chosen. Any other
// report takes all but the given code: 5 gives EMPRESA <> 5, and the consolidated 0 leaves out
// just entity 0. A sheet with a null EMPRESA fails this comparison and stays out.
CondicaoEntidade condicaoEntidade(const uRGF_ANX1::Entrada& e) {
    if (e.TipoPoder == u"C"_s) {
        if (e.EntidadeCamara.trimmed().isEmpty()) return {};
        return {u" AND (DESDIS.EMPRESA = ?) "_s, {numeros::leInteiro(e.EntidadeCamara)}};
    }
    // The window never leaves the chamber's code empty for an executive
    // report: an empty one is refused as a number, like any other text.
    return {u" AND (DESDIS.EMPRESA <> ?) "_s, {numeros::leInteiro(e.CodigoCamara)}};
}

QList<Liquidacao> leLiquidacoes(db::Conexao& c, const CondicaoEntidade& ent, bool marcaPasep) {
    // The description is read only when the PASEP counts: a text search on
    // every commitment's description is the slow part of the statement.
    const QString pasep =
        marcaPasep ? u"CASE WHEN UPPER(CAST(SUBSTRING(DESPES.PRODU FROM 1 FOR 250) AS VARCHAR(250))) LIKE '%PASEP%' "
                     u"THEN 1 ELSE 0 END"_s
                   : u"0"_s;
    db::Consulta q(c);
    // There is no condition on the year: each liquidation falls under the month of its date, so
    // the connection must point to the database of a single exercise. Without the PASEP the third
    // column is the constant 0, which keeps the grouping and the column positions the same.
    q.setSql(u"SELECT DESPES.CATEC, DESDIS.TIPO, "_s + pasep +
             u", EXTRACT(MONTH FROM VIEWLIQ.DATAE), CAST(COALESCE(SUM(VIEWLIQ.VADEM),0) AS DOUBLE PRECISION) "
             u"FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP=VIEWLIQ.PKEMP "
             // "+ 0": the few sheets hashed once, not looked up per liquidation.
             u"INNER JOIN DESDIS ON DESPES.FICHA=DESDIS.FICHA + 0 "
             u"WHERE (DESPES.CATEC LIKE '3.1%' OR DESPES.CATEC LIKE '3.3%')"_s +
             ent.sql + u" GROUP BY 1, 2, 3, 4"_s);
    q.setParametros(ent.parametros);
    QList<Liquidacao> r;
    for (q.abre(); !q.eof(); q.proximo())
        r << Liquidacao{q.valor(0).toString(), q.valor(1).toString().trimmed(), q.valor(2).toInt() == 1,
                        q.valor(3).toInt(), anexo::Centavos(q.valor(4))};
    q.fecha();
    return r;
}

// Gives row 11 by month of payment, while the other rows go by month of liquidation. The entity
// condition is the same one the liquidations use.
Meses lePagamentos3236(db::Conexao& c, const CondicaoEntidade& ent) {
    db::Consulta q(c);
    q.setSql(
        u"SELECT EXTRACT(MONTH FROM A.DTPAG), CAST(COALESCE(SUM(A.VAPAG),0) AS DOUBLE PRECISION) "
        // "+ 0": from the few '3236' sheets to their payments, not every
        // payment to its sheet.
        u"FROM VIEWVAPAG A INNER JOIN DESDIS ON DESDIS.FICHA + 0 = A.FICHA WHERE DESDIS.BALCO LIKE '3236%'"_s +
        ent.sql + u" GROUP BY 1"_s);
    q.setParametros(ent.parametros);
    Meses r{};
    for (q.abre(); !q.eof(); q.proximo()) {
        const int mes = q.valor(0).toInt();
        // A payment without a date gives month 0, which would index before the array; the range
        // test drops it.
        if (mes >= 1 && mes <= 12) r[mes - 1] += anexo::Centavos(q.valor(1));
    }
    q.fecha();
    return r;
}

// The pension fund's own revenue by month in the audit court's ledger (São
// Paulo): the cap of the inactive staff paid from linked resources.
Meses leReceitaFundo(db::Conexao& c, const QString& anoBase) {
    // Unlike the other statements this one tests the year, so anoBase must be a number. It picks
    // the entities by their TIPO 8, not by the report's entity condition. A month comes out
    // negative when credits exceed debits.
    db::Consulta q(c);
    q.setSql(
        u"SELECT EXTRACT(MONTH FROM P.DATAE), CAST((SUM(P.DEBIT)-SUM(P.CREDI)) AS NUMERIC(14,2)) "
        u"FROM CONDIA_TCE P LEFT JOIN RECTAB R ON R.CODRENUMERO = (P.CODRE||'00') "
        u"WHERE P.UG IN (SELECT EMPRESA FROM TABEMPRESA WHERE TIPO = 8) AND P.BALCO LIKE '19114%' "
        u"AND (P.CODRE LIKE '121099%' OR P.CODRE LIKE '721099%' "
        u"OR (SUBSTRING(P.CODRE FROM 1 FOR 1) IN ('1','7') "
        u"AND SUBSTRING(P.CODRE FROM 2 FOR 1) IN ('1','3','4','5','6','7','8','9')) "
        u"OR SUBSTRING(P.CODRE FROM 1 FOR 1) IN ('2','8')) "
        u"AND EXTRACT(YEAR FROM P.DATAE) = ? GROUP BY 1"_s);
    q.setParametros({numeros::leInteiro(anoBase)});
    Meses r{};
    for (q.abre(); !q.eof(); q.proximo()) {
        const int mes = q.valor(0).toInt();
        if (mes >= 1 && mes <= 12) r[mes - 1] += anexo::Centavos(q.valor(1));
    }
    q.fecha();
    return r;
}

// The options that decide row 4: outsourcing element 34 and the PASEP.
struct Opcoes {
    bool elemento34 = true;  // outsourcing counts (PARAMORC.ANX_DP_ELEMENTO_34 other than "S")
    bool sp = false;         // CADCLI.EST "SP"
    bool pasep = false;      // SP with the PASEP option
};

// A PARAMORC without rows, or a null setting read as N, leaves element 34 counting; just S turns
// it off. The PASEP option has effect only with the state SP, so elsewhere the description search
// is skipped even when the option is on.
Opcoes leOpcoes(db::Conexao& c, bool pasep, const QString& estado) {
    Opcoes o;
    db::Consulta q(c);
    try {
        q.fecha();
        q.setSql(u"select COALESCE(ANX_DP_ELEMENTO_34,'N') as \"ANX_DP_ELEMENTO_34\" from PARAMORC;"_s);
        q.setParametros({});
        q.abre();
        if (!q.eof()) o.elemento34 = q.valor(0).toString().trimmed() != u"S"_s;
        q.fecha();
    } catch (const OperacaoCancelada&) {
        // A cancelled operation has to reach the caller: handled as an ordinary error it would
        // pass for a missing setting and the build would go on.
        throw;
    } catch (const std::exception&) {
        // Without the setting the outsourcing element counts.
        q.fecha();
        o.elemento34 = true;
    }
    o.sp = estado.trimmed() == u"SP"_s;
    o.pasep = o.sp && pasep;
    return o;
}

using Teste = std::function<bool(const Liquidacao&)>;

Teste porMascaras(const char* mascaras, const char* exceto = "", const char* tipo = nullptr) {
    const CondicaoCodigo c(mascaras, exceto);
    const QString t = tipo ? QString::fromLatin1(tipo) : QString();
    return [c, t](const Liquidacao& l) { return c.aceita(l.catec) && (t.isEmpty() || l.tipo == t); };
}

// Row 4: the outsourcing element, or in São Paulo with the option the
// PASEP on the payroll, by element or by the word in the description.
Teste testeLinha4(const Opcoes& o) {
    if (!o.sp) return o.elemento34 ? porMascaras("3.3.__.34%") : Teste();
    if (!o.pasep) return o.elemento34 ? porMascaras("3.3.90.34%") : Teste();
    const CondicaoCodigo terceirizacao("3.3.90.34%", "");
    const CondicaoCodigo elemento4712("3.3.90.47.12%", "");
    const CondicaoCodigo elemento47("3.3.90.47%", "");
    const bool com34 = o.elemento34;
    return [=](const Liquidacao& l) {
        return (com34 && terceirizacao.aceita(l.catec)) || elemento4712.aceita(l.catec) ||
               (elemento47.aceita(l.catec) && l.pasep);
    };
}

Meses soma(const QList<Liquidacao>& liquidacoes, const Teste& teste) {
    Meses r{};
    if (!teste) return r;
    for (const Liquidacao& l : liquidacoes)
        if (l.mes >= 1 && l.mes <= 12 && teste(l)) r[l.mes - 1] += l.valor;
    return r;
}

// Centavos become reais here, after the months have been summed, so that adding stays exact. The
// codigo is stored as text; the masks given to soma decide what a row adds up.
void acrescenta(ClientDataSet& CDS, int ordem, int grupo, const char* codigo, const QString& nome, const char* exportar,
                const Meses& meses) {
    anexo::Identidade campos{{u"ORDEM"_s, ordem},
                             {u"GRUPO"_s, grupo},
                             {u"CODIGO"_s, QString::fromLatin1(codigo)},
                             {u"NOME"_s, nome},
                             {u"EXPORTAR"_s, QString::fromLatin1(exportar)}};
    for (int m = 0; m < 12; ++m) campos << anexo::CampoValor{kColunas[m], anexo::Reais(meses[m])};
    anexo::AcrescentaLinha(CDS, campos);
}

}  // namespace

void TRGF_ANX1::GeraQuadro(ClientDataSet& CDS, const uRGF_ANX1::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO) {
    db::Conexao& c = anexo::ConexaoDaEntrada(Entrada.Conexao);
    anexo::RecriaQuadro(CDS, campos());
    const Opcoes opcoes = leOpcoes(c, Entrada.Pasep, Entrada.EST);
    const CondicaoEntidade ent = condicaoEntidade(Entrada);
    const QList<Liquidacao> liq = leLiquidacoes(c, ent, opcoes.pasep);
    const bool camara = Entrada.TipoPoder == u"C"_s;
    const QString sufixo = opcoes.pasep ? u" (PASEP)"_s : QString();
    auto formula = [&CDS](int alvo, const char* texto) {
        formula::SomaFormula(CDS, u"ORDEM"_s, alvo, QString::fromLatin1(texto), kColunas);
    };
    auto passo = [&BARRAPROGRESSO] { BARRAPROGRESSO.avanca(); };

    acrescenta(CDS, 1, 1, "DESP.LIQ.P  ", u"DESPESA BRUTA COM PESSOAL (I)"_s, "", {});
    passo();
    acrescenta(CDS, 2, 1, "3.1.__.ATIVO", u"     Pessoal Ativo"_s, "PESS-ATIVO",
               soma(liq, porMascaras("3.1%", "3.1.__.01%|3.1.__.03%|3.1.__.05%|3.1.__.34%")));
    passo();
    acrescenta(CDS, 3, 1, "3.1.__.INATO", u"     Pessoal Inativo e Pensionistas"_s, "PESS-INATI",
               soma(liq, porMascaras("3.1.__.01%|3.1.__.03%|3.1.__.05%")));
    passo();
    acrescenta(CDS, 4, 1, "3.1.__.34%  ",
               u"     Outras desp. de pessoal decorrentes de contr. de terceirização(art.18,§1º da LRF)"_s + sufixo,
               "OUTRASDESP", soma(liq, testeLinha4(opcoes)));
    formula(1, "2+3+4+");
    passo();
    acrescenta(CDS, 5, 1, "DESP.COMPT  ", u"    (-)Despesas não Computadas (art. 19, §1º da LRF) (II) "_s, "", {});
    passo();
    acrescenta(CDS, 6, 1, "3.1.__.94%", u"         Indenizações por Demissão e Incentivos à Demissão Voluntária"_s,
               "INDDEMISSA", soma(liq, porMascaras("3.1.90.94.16%|3.1.90.13.11%")));
    passo();
    acrescenta(CDS, 7, 1, "3.1.__.91%", u"         Decorrentes de Decisão Judicial"_s, "PRECATORIO",
               soma(liq, porMascaras("3.1.__.91%")));
    passo();
    acrescenta(CDS, 8, 1, "3.1.__.92%", u"         Despesas de Exercícios Anteriores"_s, "DESPEXANTE",
               soma(liq, porMascaras("3.1.__.92%")));
    passo();
    Meses inativos = soma(liq, porMascaras("3.1.__.01%|3.1.__.03%|3.1.__.05%|3.1.__.09%", "", "PR"));
    if (opcoes.sp) {
        // Inactive staff paid from linked resources count at most up to
        // what the pension fund itself collected in the month.
        const Meses fundo = leReceitaFundo(c, Entrada.AnoBase);
        // Works month by month: 80,000 of inactive staff against 50,000 collected gives 50,000.
        // The cap needs a positive collection; with zero or less the 80,000 stays.
        for (int m = 0; m < 12; ++m)
            if (inativos[m] > fundo[m] && fundo[m] > 0) inativos[m] = fundo[m];
    }
    acrescenta(CDS, 9, 1, "3.1.__.01%", u"         Inativos e Pensionistas com Recursos Vinculados"_s, "INATRECVIN",
               inativos);
    passo();
    if (camara)
        acrescenta(CDS, 10, 1, "3.1.__.11%", u"         Convocação Extraordinária (Inciso II, & 6º, art. 57 da CF"_s,
                   "CONVOCACAO", soma(liq, porMascaras("3.1.__.11%|3.1.__.13%|3.1.__.94%", "", "CE")));
    // Has to run after rows 6 to 10 are in. Row 10 exists only in a chamber's report, though the
    // formula names it in both cases.
    formula(5, "6+7+8+9+10+");
    passo();
    acrescenta(CDS, 11, 1, "P           ", u"REPASSES PREVIDENCIÁRIOS AO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL (III)"_s,
               "REPASSRPPS", lePagamentos3236(c, ent));
    passo();
    acrescenta(CDS, 12, 2, "TDP_I+II    ", u"TOT. DESP. COM PESSOAL PARA FINS DE APUR. LIMITE (IV)=(I - II + III)"_s,
               "", {});
    // Each sign follows its row number, so this is row 1 less row 5 plus row 11: 1,000 gross, 200
    // not computed and 50 of contributions give 850. Rows 1 and 5 must already hold their own
    // totals.
    formula(12, "1+5-11+");
    passo();

    CDS.SetIndexFieldNames(u"ORDEM"_s);
    CDS.First();
    BARRAPROGRESSO.avanca();
}
