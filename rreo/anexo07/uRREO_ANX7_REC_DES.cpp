#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"

#include <QVector>
#include <array>
#include <optional>
#include <cmath>

#include "core/anexo/APagarExecucao.h"
#include "core/rotinas/FormulaLinhas.h"
#include "core/rotinas/Rotinas.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/MascaraCodigo.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/ErroConversao.h"

using namespace Qt::StringLiterals;
using namespace anexo;
using uRREO_ANX7_REC_DES::Entrada;

namespace uRREO_ANX7_REC_DES {
Entrada Ultima;

const QStringList& ColunasValor() {
    static const QStringList c{u"PREV_INICIAL"_s,
                               u"PREV_ATUAL"_s,
                               u"PERIODO"_s,
                               u"ACUMULADA"_s,
                               u"ACUM_ANTER"_s,
                               u"RP_NAO_PROCESSADO"_s,
                               u"RP_NAO_PROCESSADO_ANTER"_s};
    return c;
}
}  // namespace uRREO_ANX7_REC_DES

namespace {

const QString kArquivo = u"RREO_ANX7_REC_DES.XML"_s;

// When a row is made: always, or only with (Com97) or without (Sem97)
// deduction accounts "97" in the revenue chart.
enum class Quando { Sempre, Com97, Sem97 };

// Titulo: zeros (a formula may fill it later); Receita: the revenue sums of
// the codes its masks accept on the posted sheet; ReceitaDupla: the changes
// and receipts count when either the sheet or the sheet it deducts from
// matches; ReceitaDeducao: the same, and the forecast also counts the typed
// deductions (RECORC_DEDUCOES); Despesa: the expense sums of the categories;
// Reserva / ReservaRpps: rows 63 and 65; Saldo: row 90; Formula: not a row,
// the formula into the row `ordem`.
enum class Tipo { Titulo, Receita, ReceitaDupla, ReceitaDeducao, Despesa, Reserva, ReservaRpps, Saldo, Formula };

struct Linha {
    Quando quando;
    Tipo tipo;
    double ordem;
    int grupo, linhama, linharn;
    const char* natu;
    const char* codigo;
    const char* titulo;
    const char* exportar;
    const char* regra;   // masks ("17%|97%") or, for a Formula, the formula
    const char* exceto;  // masks the row leaves out
};

// The layout, in build order, with the formulas where they run.
//
// A revenue row takes the intra-budget codes of the kinds it takes: the
// current ones (7...) beside each current code (1...), the capital ones
// (8...) beside each capital code (2...), and leaves them out where it
// leaves their kind out. The gross revenue (current before the financial
// exclusions, plus capital) then counts what the budget balance counts,
// intra-budget revenue included. Row 9 takes every contribution 72..., so
// row 10 takes none of them.
const Linha kLinhas[] = {
    {Quando::Sempre, Tipo::Titulo, 1, 1, 12, 1, "C", "1000.00.00.00", "RECEITAS PRIMÁRIAS CORRENTES ( I )",
     "RECCORRENT", "", ""},
    {Quando::Sempre, Tipo::Titulo, 2, 1, 13, 2, "C", "1100.00.00.00", "  Receita Tributária", "RECTRIBUTA", "", ""},
    {Quando::Sempre, Tipo::Receita, 3, 1, 14, 0, "C", "1112.02.00.00", "     IPTU", "IPTU", "1112.02%|7112.02%", ""},
    {Quando::Sempre, Tipo::Receita, 4, 1, 15, 0, "C", "1113.05.00.00", "     ISS ", "ISS", "1113.05%|7113.05%", ""},
    {Quando::Sempre, Tipo::Receita, 5, 1, 16, 0, "C", "1112.08.00.00", "     ITBI", "ITBI", "1112.08%|7112.08%", ""},
    {Quando::Sempre, Tipo::Receita, 6, 1, 17, 0, "C", "1112.04.00.00", "     IRRF", "IRRF", "1112.04%|7112.04%", ""},
    {Quando::Sempre, Tipo::Receita, 7, 1, 18, 0, "C", "1100.00.00.01", "     Outras Receitas Tributárias", "", "11%|71%",
     "1112.02%|1112.04%|1112.08%|1113.05%|7112.02%|7112.04%|7112.08%|7113.05%"},
    {Quando::Sempre, Tipo::Formula, 2, 0, 0, 0, "", "", "", "", "3+4+5+6+7+", ""},
    {Quando::Sempre, Tipo::Titulo, 8, 1, 19, 3, "C", "1200.00.00.00", "  Receita de Contribuições", "RECCONTRIB", "",
     ""},
    {Quando::Sempre, Tipo::Receita, 9, 1, 20, 4, "C", "1210.00.00.01", "     Receita Previdenciária", "RECPREVIDE",
     "1210.29%|1210.46%|72%", ""},
    {Quando::Sempre, Tipo::Receita, 10, 1, 21, 5, "C", "1200.00.00.01", "     Outras Contribuições", "", "12%",
     "1210.29%|1210.46%"},
    {Quando::Sempre, Tipo::Formula, 8, 0, 0, 0, "", "", "", "", "9+10+", ""},
    {Quando::Sempre, Tipo::Titulo, 11, 1, 22, 6, "C", "1300.00.00.00", "  Receita Patrimonial Líquida", "", "", ""},
    {Quando::Sempre, Tipo::ReceitaDupla, 12, 1, 23, 7, "C", "1300.00.00.01", "     Receita Patrimonial", "RECPATRIMO",
     "13%|73%", ""},
    {Quando::Sempre, Tipo::Receita, 13, 1, 24, 8, "C", "1325.00.00.00", "     (-) Aplicações Financeiras", "APLICFINAN",
     "1325%|1328%|7325%|7328%", ""},
    {Quando::Sempre, Tipo::Formula, 11, 0, 0, 0, "", "", "", "", "12+13-", ""},
    {Quando::Sempre, Tipo::Titulo, 14, 1, 25, 9, "C", "1700.00.00.00", "  Transferências Correntes", "TRANSCORRE", "",
     ""},
    {Quando::Com97, Tipo::Receita, 15, 1, 26, 11, "C", "1721.00.00.00", "     FPM      ", "FPM",
     "1721.01.02%|7721.01.02%|9721.01.02%", ""},
    {Quando::Sem97, Tipo::ReceitaDeducao, 15, 1, 26, 11, "C", "1721.00.00.00", "     FPM      ", "FPM",
     "1721.01.02%|7721.01.02%", ""},
    {Quando::Com97, Tipo::Receita, 16, 1, 27, 11, "C", "1722.00.00.00", "     ICMS     ", "ICMS",
     "1722.01.01%|7722.01.01%|9722.01.01%", ""},
    {Quando::Sem97, Tipo::ReceitaDeducao, 16, 1, 27, 11, "C", "1722.00.00.00", "     ICMS     ", "ICMS",
     "1722.01.01%|7722.01.01%", ""},
    {Quando::Sempre, Tipo::Receita, 16.1, 1, 28, 10, "C", "1722.00.00.00", "     Convênios", "TRCORRCONF", "176%|776%", ""},
    {Quando::Com97, Tipo::Receita, 17, 1, 29, 11, "C", "1700.00.00.01", "     Outras Transferências Correntes", "",
     "17%|77%|97%",
     "1721.01.02%|7721.01.02%|9721.01.02%|1722.01.01%|7722.01.01%|9722.01.01%|176%|776%"},
    {Quando::Sem97, Tipo::ReceitaDeducao, 17, 1, 29, 11, "C", "1700.00.00.01", "     Outras Transferências Correntes",
     "OUTRTRANSF", "17%|77%", "1721.01.02%|7721.01.02%|1722.01.01%|7722.01.01%|176%|776%"},
    {Quando::Sempre, Tipo::Formula, 14, 0, 0, 0, "", "", "", "", "15+16+16,1+17+", ""},
    {Quando::Sempre, Tipo::Titulo, 18, 1, 30, 12, "C", "1900.00.00.00", "  Demais Receitas Correntes", "D+RECCORRE", "",
     ""},
    {Quando::Sempre, Tipo::Receita, 19, 1, 31, 13, "C", "1931.00.00.00", "     Dívida Ativa", "DIVATIVA", "193%|793%", ""},
    {Quando::Sempre, Tipo::Receita, 20, 1, 32, 14, "C", "1900.00.00.01", "     Diversas Receitas Correntes", "",
     "19%|14%|15%|16%|79%|74%|75%|76%", "193%|793%"},
    {Quando::Sempre, Tipo::Formula, 18, 0, 0, 0, "", "", "", "", "19+20+", ""},
    {Quando::Sempre, Tipo::Formula, 1, 0, 0, 0, "", "", "", "", "2+8+11+14+18+", ""},
    {Quando::Sempre, Tipo::Receita, 21, 1, 33, 15, "C", "2000.00.00.00", "RECEITAS DE CAPITAL (II)", "RECCAPITAL",
     "2%|8%", ""},
    {Quando::Sempre, Tipo::Receita, 22, 1, 34, 16, "C", "2100.00.00.00", "  Operações de Crédito (III)", "OPCREDITO",
     "21%|81%", ""},
    {Quando::Sempre, Tipo::Receita, 23, 1, 35, 17, "C", "2300.00.00.00", "  Amortização de Empréstimos (IV)",
     "AMORTIMPRE", "23%|83%", ""},
    {Quando::Sempre, Tipo::Receita, 24, 1, 36, 18, "C", "2200.00.00.00", "  Alienação de Ativos (V)", "ALIENATIVO",
     "221%|222%|821%|822%", ""},
    {Quando::Sempre, Tipo::Titulo, 25, 1, 37, 19, "C", "2400.00.00.00", "  Transferências de Capital", "TRANSCAPIT", "",
     ""},
    {Quando::Sempre, Tipo::Receita, 26, 1, 38, 20, "C", "24700.00.00.00", "     Convênios", "CONVENIOS", "247%|847%", ""},
    {Quando::Sempre, Tipo::Receita, 27, 1, 39, 21, "C", "24000.00.00.01", "     Outras Transferências de Capital",
     "OUTRTRACAP", "24%|84%", "247%|847%"},
    {Quando::Sempre, Tipo::Formula, 25, 0, 0, 0, "", "", "", "", "26+27+", ""},
    {Quando::Sempre, Tipo::Receita, 28, 1, 40, 22, "C", "2500.00.00.00", "  Outras Receitas de Capital", "OUTRECCAPI",
     "25%|85%", ""},
    {Quando::Sempre, Tipo::Titulo, 30, 1, 41, 23, "C", "2000.00.00.10",
     "RECEITAS PRIMÁRIAS DE CAPITAL (VI)=(II-III-IV-V)", "", "", ""},
    {Quando::Sempre, Tipo::Formula, 30, 0, 0, 0, "", "", "", "", "21+22-23-24-", ""},
    {Quando::Sempre, Tipo::Titulo, 40, 1, 42, 24, "C", "RFL          ", "RECEITA PRIMÁRIA TOTAL(VII)=(I+VI)", "", "",
     ""},
    {Quando::Sempre, Tipo::Formula, 40, 0, 0, 0, "", "", "", "", "1+30+", ""},
    {Quando::Sempre, Tipo::Titulo, 50, 3, 47, 25, "D", "3.0.00.00", "DESPESAS CORRENTES (VIII", "", "", ""},
    {Quando::Sempre, Tipo::Despesa, 51, 3, 48, 26, "D", "3.1.00.00", "  Pessoal e Encargos Sociais", "PESSOAL", "3.1%",
     ""},
    {Quando::Sempre, Tipo::Despesa, 52, 3, 49, 27, "D", "3.2.00.00", "  Juros e Encargos da Dívida (IX)", "JUROSENCAR",
     "3.2%", ""},
    {Quando::Sempre, Tipo::Despesa, 53, 3, 50, 28, "D", "3.3.00.00", "  Outras Despesas Correntes", "OUTDESPCOR",
     "3.3%", ""},
    {Quando::Sempre, Tipo::Formula, 50, 0, 0, 0, "", "", "", "", "51+52+53+", ""},
    {Quando::Sempre, Tipo::Despesa, 54, 3, 51, 29, "D", "DFC      ", "DESPESAS PRIMÁRIAS CORRENTES (X) = (VIII-IX)", "",
     "3%", "3.2%"},
    {Quando::Sempre, Tipo::Titulo, 55, 3, 52, 30, "D", "4.0.00.00", "DESPESAS DE CAPITAL (XI)", "", "", ""},
    {Quando::Sempre, Tipo::Despesa, 56, 3, 53, 31, "D", "4.4.00.00", "  Investimentos", "INVESTIMEN", "4.4%", ""},
    {Quando::Sempre, Tipo::Titulo, 57, 3, 54, 32, "D", "4.5.00.00", "  Inversões Financeiras", "INVERSOES", "", ""},
    {Quando::Sempre, Tipo::Despesa, 58, 3, 55, 33, "D", "4.5.00.66", "    Concessão de Empréstimos (XII)", "CONCEMPRES",
     "4.5.__.66%", ""},
    {Quando::Sempre, Tipo::Despesa, 59, 3, 56, 34, "D", "4.5.00.64",
     "    Aquisição de Título de Capital já Integralizado(XIII)", "AQUISTITUL", "4.5.__.64%", ""},
    {Quando::Sempre, Tipo::Despesa, 60, 3, 57, 35, "D", "4.5.00.01", "    Demais Inversões Financeiras", "", "4.5%",
     "4.5.__.66%|4.5.__.64%"},
    {Quando::Sempre, Tipo::Despesa, 61, 3, 58, 36, "D", "4.6.00.00", "  Amortização da Dívida (XIV)", "AMORTDIVID",
     "4.6%", ""},
    {Quando::Sempre, Tipo::Formula, 57, 0, 0, 0, "", "", "", "", "58+59+60+", ""},
    {Quando::Sempre, Tipo::Formula, 55, 0, 0, 0, "", "", "", "", "56+57+61+", ""},
    {Quando::Sempre, Tipo::Titulo, 62, 3, 59, 37, "D", "4.0.00.01",
     "DESPESAS PRIMÁRIAS DE CAPITAL (XV)=(XI-XII-XIII-XIV)", "", "", ""},
    {Quando::Sempre, Tipo::Formula, 62, 0, 0, 0, "", "", "", "", "55+58-59-61-", ""},
    {Quando::Sempre, Tipo::Reserva, 63, 3, 60, 38, "D", "9.9.99.00", "RESERVA DE CONTINGÊNCIA (XVI)", "RESCONTING", "",
     ""},
    {Quando::Sempre, Tipo::ReservaRpps, 65, 3, 61, 39, "D", "9.9.99.00", "RESERVA DO RPPS(XVII)", "RESCONRPPS", "", ""},
    {Quando::Sempre, Tipo::Titulo, 70, 4, 62, 40, "D", "DFL      ", "DESPESAS PRIMÁRIAS TOTAL(XVIII)=(X+XV+XVI+XVII)",
     "", "", ""},
    {Quando::Sempre, Tipo::Formula, 70, 0, 0, 0, "", "", "", "", "54+62+63+65+", ""},
    {Quando::Sempre, Tipo::Titulo, 80, 5, 64, 41, "D", "RPR      ", "RESULTADO PRIMÁRIO (VII-XVIII)", "", "", ""},
    {Quando::Sempre, Tipo::Formula, 80, 0, 0, 0, "", "", "", "", "40+70-", ""},
    {Quando::Sempre, Tipo::Saldo, 90, 6, 66, 42, "D", "SEA      ", "SALDOS DE EXERCÍCIOS ANTERIORES", "", "", ""},
    {Quando::Sempre, Tipo::Titulo, 100, 7, 70, 43, "D", "META     ",
     "META DE RESULTADO PRIMÁRIO FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERCÍCIO DE REFERÊNCIA", "", "", ""},
};

QString s(const char* t) { return QString::fromUtf8(t); }

bool entra(const Linha& l, bool com97) { return l.quando == Quando::Sempre || (l.quando == Quando::Com97) == com97; }

// ---------------------------------------------------------------------------
// The ledgers, read once per build and summed by the codes the rows test
// ---------------------------------------------------------------------------

struct SomaCodigo {
    QVariant codigo;     // RECDIS.CODRE of the sheet posted to / DESPES.CATEC / DESDIS.CATEC
    QVariant deduzido;   // revenue: RECDIS.CODRE of the sheet it deducts from; expense: DESDIS.TIPO
    qint64 periodo = 0;  // centavos
    qint64 acumulado = 0;
};
using Somas = QVector<SomaCodigo>;

struct Razao {
    Somas previsao;            // RECORC.TOTOR (in `acumulado`)
    Somas deducoes;            // RECORC_DEDUCOES.VALOR (in `acumulado`), only without "97" accounts
    Somas alteracoes;          // RECALP.VALOR up to the period end
    Somas arrecadacao;         // RECEIT.VAREC in the bimester / up to its end
    Somas orcamento;           // DESORC.DOTAC by category
    Somas dotacao;             // DESDIS.DOTAC by category and type (rows 63, 65)
    Somas creditos;            // DESALD.VALOR up to the period end, by DESDIS category and type
    Somas execucao;            // liquidated (or, in December with EMPENHADOSTN "S", committed) expense
    Somas naoProcessado;       // CALCULA_APAGAR(31 December).NPROCESSADO, December only
    qint64 saldoAnterior = 0;  // DESALD IE 3 credits up to the period end
};

Somas agrupa(db::Conexao& c, const QString& sql, const QVariantList& parametros, int colunasChave, bool comPeriodo) {
    Somas r;
    for (const auto& l : db::buscaTodas(c, sql, parametros).linhas) {
        SomaCodigo s;
        s.codigo = l[0];
        if (colunasChave > 1) s.deduzido = l[1];
        if (comPeriodo) s.periodo = Centavos(l[colunasChave]);
        s.acumulado = Centavos(l[colunasChave + (comPeriodo ? 1 : 0)]);
        r.append(s);
    }
    return r;
}

struct Contexto {
    const Entrada& e;
    bool com97 = false;
    bool dezembro = false;
    bool empenhado = false;  // December with EMPENHADOSTN "S": the expense columns hold commitments
};

Razao leRazao(db::Conexao& c, const Contexto& ctx) {
    const QDate inicio = ctx.e.DataInicial, fim = ctx.e.DataFinal;
    Razao r;
    r.previsao =
        agrupa(c, u"SELECT CODRE, SUM(TOTOR) FROM RECORC WHERE CODRE IS NOT NULL GROUP BY CODRE"_s, {}, 1, false);
    if (!ctx.com97)
        r.deducoes = agrupa(
            c, u"SELECT CODRE, SUM(VALOR) FROM RECORC_DEDUCOES WHERE CODRE IS NOT NULL GROUP BY CODRE"_s, {}, 1, false);
    r.alteracoes = agrupa(c,
                          u"SELECT R.CODRE, T.CODRE, SUM(RECALP.VALOR) FROM RECALP "
                          "INNER JOIN RECDIS R ON R.FICHA = RECALP.FICHA "
                          "LEFT JOIN RECDIS T ON T.FICHA = RECALP.FICHA_DEDUZ "
                          "WHERE RECALP.DTLAN <= ? GROUP BY R.CODRE, T.CODRE"_s,
                          {fim}, 2, false);
    // Nearly every receipt lies before the period end: "+ 0" keeps the
    // optimizer on the sheet index alone. Summed by sheet first, the
    // sheets' codes joined to the sums rather than looked up per receipt.
    r.arrecadacao = agrupa(c,
                           u"SELECT R.CODRE, T.CODRE, SUM(X.PERIODO), SUM(X.ACUMULADO) "
                           "FROM (SELECT RECEIT.FICHA, RECEIT.FICHADEDUZ, "
                           "SUM(CASE WHEN RECEIT.DTLAN >= ? THEN RECEIT.VAREC ELSE 0 END) AS PERIODO, "
                           "SUM(RECEIT.VAREC) AS ACUMULADO FROM RECEIT WHERE RECEIT.DTLAN + 0 <= ? GROUP BY 1, 2) X "
                           "INNER JOIN RECDIS R ON R.FICHA = X.FICHA "
                           "LEFT JOIN RECDIS T ON T.FICHA = X.FICHADEDUZ GROUP BY R.CODRE, T.CODRE"_s,
                           {inicio, fim}, 2, true);

    r.orcamento =
        agrupa(c, u"SELECT CATEC, SUM(DOTAC) FROM DESORC WHERE CATEC IS NOT NULL GROUP BY CATEC"_s, {}, 1, false);
    r.dotacao = agrupa(c, u"SELECT CATEC, TIPO, SUM(DOTAC) FROM DESDIS GROUP BY CATEC, TIPO"_s, {}, 2, false);
    r.creditos = agrupa(c,
                        u"SELECT DESDIS.CATEC, DESDIS.TIPO, SUM(DESALD.VALOR) FROM DESALD "
                        "INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA WHERE DESALD.DTLAN <= ? "
                        "GROUP BY DESDIS.CATEC, DESDIS.TIPO"_s,
                        {fim}, 2, false);
    // Within a run, the liquidations summed once by the commitment's
    // columns and month.
    const int mesInicial = anexo::MesInicialDoGrao(inicio), mesFinal = anexo::MesDoGrao(fim);
    const anexo::FonteNoGrao liquidacoes =
        !ctx.empenhado && mesInicial > 0 && mesFinal > 0 ? anexo::FonteLiquidacoesSomada(c) : anexo::FonteNoGrao{};
    if (ctx.empenhado)
        r.execucao = agrupa(c,
                            u"SELECT CATEC, SUM(CASE WHEN DATAE >= ? THEN VADEM ELSE 0 END), SUM(VADEM) "
                            "FROM DESPES WHERE DATAE <= ? GROUP BY CATEC"_s,
                            {inicio, fim}, 1, true);
    else if (liquidacoes.somada)
        r.execucao = agrupa(c,
                            u"SELECT L.CATEC, SUM(CASE WHEN L.MESL >= ? THEN L.VADEM ELSE 0 END), SUM(L.VADEM) "
                            "FROM "_s +
                                liquidacoes.fonte + u" L WHERE L.MESL <= ? GROUP BY L.CATEC"_s,
                            {mesInicial, mesFinal}, 1, true);
    else
        // Each liquidation meets its commitment by key, the liquidations read
        // in their order. Hashing the commitments (DESPES.PKEMP + 0) reads
        // fewer pages for more CPU, and summing by commitment first walks the
        // liquidations by their key index: at scale 30 865,360 page fetches
        // and 0.41-0.49 s as written, 829,534 and 0.68-0.83 s hashed, 911,109
        // and 0.68 s summed first.
        r.execucao = agrupa(c,
                            u"SELECT DESPES.CATEC, "
                            "SUM(CASE WHEN VIEWLIQ.DATAE >= ? THEN VIEWLIQ.VADEM ELSE 0 END), SUM(VIEWLIQ.VADEM) "
                            "FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP "
                            "WHERE VIEWLIQ.DATAE <= ? GROUP BY DESPES.CATEC"_s,
                            {inicio, fim}, 1, true);
    const QString fimExercicio = u"'31.12.' || (SELECT MEXER FROM CADCLI)"_s;
    const int mes = anexo::MesDoGrao(fim);
    const anexo::FonteNoGrao grao =
        !ctx.dezembro ? anexo::FonteNoGrao{}
                      : anexo::FonteAPagarSomadaSe(c, mes > 0, fimExercicio, anexo::ValorAPagar::NaoProcessado);
    // Within a run, the payables summed once by the commitment's columns.
    if (grao.somada)
        r.naoProcessado = agrupa(c,
                                 u"SELECT A.CATEC, SUM(A.NPROCESSADO) FROM "_s + grao.fonte +
                                     u" A WHERE A.FICHA_EXISTE = 1 AND A.MESE <= ? GROUP BY A.CATEC"_s,
                                 {mes}, 1, false);
    else if (ctx.dezembro)
        // Each payable meets its commitment by key; the sheet is joined to
        // the sums by the commitment's sheet, once per sheet and category.
        r.naoProcessado = agrupa(c,
                                 u"SELECT X.CATEC, SUM(X.NP) "
                                 "FROM (SELECT DESPES.FICHA, DESPES.CATEC, SUM(A.NPROCESSADO) AS NP FROM "_s +
                                     grao.fonte +
                                     u" A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
                                     "WHERE DESPES.DATAE <= ? GROUP BY 1, 2) X "
                                     "INNER JOIN DESDIS ON DESDIS.FICHA = X.FICHA GROUP BY X.CATEC"_s,
                                 {fim}, 1, false);
    r.saldoAnterior = Centavos(db::valorUnico(
        c, u"SELECT COALESCE(SUM(VALOR), 0) FROM DESALD WHERE IE = 3 AND VALOR > 0 AND DTLAN <= ?"_s, {fim}));
    return r;
}

struct Total {
    qint64 periodo = 0, acumulado = 0;
};
template <typename Teste>
Total soma(const Somas& grupos, Teste aceita) {
    Total t;
    for (const SomaCodigo& g : grupos)
        if (aceita(g)) {
            t.periodo += g.periodo;
            t.acumulado += g.acumulado;
        }
    return t;
}

bool igual(const QVariant& v, const char* texto) {
    return v.isValid() && !v.isNull() && v.toString().trimmed() == QLatin1String(texto);
}

// ---------------------------------------------------------------------------
// Writing rows
// ---------------------------------------------------------------------------

const QList<FieldDef> kCampos{{"GRUPO", FieldType::Integer},           {"ORDEM", FieldType::Float},
                              {"LINHAMA", FieldType::Integer},         {"NATU", FieldType::String, 2},
                              {"CODIGO", FieldType::String, 25},       {"TITULO", FieldType::String, 80},
                              {"EXPORTAR", FieldType::String, 10},     {"PREV_INICIAL", FieldType::Float},
                              {"PREV_ATUAL", FieldType::Float},        {"PERIODO", FieldType::Float},
                              {"ACUMULADA", FieldType::Float},         {"ACUM_ANTER", FieldType::Float},
                              {"RP_NAO_PROCESSADO", FieldType::Float}, {"RP_NAO_PROCESSADO_ANTER", FieldType::Float},
                              {"LINHARN", FieldType::Integer},         {"UNIDADE", FieldType::Integer},
                              {"BIMESTRE", FieldType::Integer}};

// The seven amounts of a row in reais (nullopt: a null cell).
using Valores = std::array<std::optional<double>, 7>;

void acrescenta(ClientDataSet& cds, const Linha& l, const Entrada& e, const Valores& v) {
    Identidade campos{{u"GRUPO"_s, l.grupo},         {u"ORDEM"_s, l.ordem},      {u"LINHAMA"_s, l.linhama},
                      {u"NATU"_s, s(l.natu)},        {u"CODIGO"_s, s(l.codigo)}, {u"TITULO"_s, s(l.titulo)},
                      {u"EXPORTAR"_s, s(l.exportar)}};
    const QStringList& colunas = uRREO_ANX7_REC_DES::ColunasValor();
    for (int i = 0; i < 7; ++i)
        campos.append({colunas[i], v[i] ? QVariant(DivideUnidade(*v[i], e.Divisor)) : QVariant()});
    campos.append({u"LINHARN"_s, l.linharn});
    campos.append({u"UNIDADE"_s, e.Divisor});
    campos.append({u"BIMESTRE"_s, e.BIMESTRE});
    AcrescentaLinha(cds, campos);
}

Valores zeros() { return {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}; }

Valores linhaReceita(const Linha& l, const Razao& r) {
    const CondicaoCodigo cond(l.regra, l.exceto);
    // Rows 12 and the deduction-aware ones count a change or a receipt when
    // either the sheet posted to or the sheet it deducts from matches.
    const bool dupla = l.tipo != Tipo::Receita;
    auto aceita = [&](const SomaCodigo& g) { return cond.aceita(g.codigo) || (dupla && cond.aceita(g.deduzido)); };
    auto simples = [&](const SomaCodigo& g) { return cond.aceita(g.codigo); };

    qint64 previsao = soma(r.previsao, simples).acumulado;
    if (l.tipo == Tipo::ReceitaDeducao) previsao += soma(r.deducoes, simples).acumulado;
    const qint64 alteracao = soma(r.alteracoes, aceita).acumulado;
    const Total arrecadado = soma(r.arrecadacao, aceita);
    Valores v = zeros();
    v[0] = Reais(previsao);
    v[1] = Reais(previsao + alteracao);
    v[2] = Reais(arrecadado.periodo);
    v[3] = Reais(arrecadado.acumulado);
    return v;
}

Valores linhaDespesa(const Linha& l, const Razao& r) {
    const CondicaoCodigo cond(l.regra, l.exceto);
    auto aceita = [&](const SomaCodigo& g) { return cond.aceita(g.codigo); };
    const qint64 orcado = soma(r.orcamento, aceita).acumulado;
    const Total executado = soma(r.execucao, aceita);
    Valores v = zeros();
    v[0] = Reais(orcado);
    v[1] = Reais(orcado + soma(r.creditos, aceita).acumulado);
    v[2] = Reais(executado.periodo);
    v[3] = Reais(executado.acumulado);
    v[5] = Reais(soma(r.naoProcessado, aceita).acumulado);
    return v;
}

// Rows 63 and 65: the updated allocation of the reserves, nothing else.
Valores linhaReserva(const Linha& l, const Razao& r) {
    static const CondicaoCodigo nove("9%", ""), sete("7%", "");
    auto aceita = [&](const SomaCodigo& g) {
        // A reserve record without a type is the municipality's, not the
        // pension fund's: compared as "TIPO <> 'PR'" it would be in neither
        // row.
        if (l.tipo == Tipo::Reserva) return nove.aceita(g.codigo) && !igual(g.deduzido, "PR");
        return (nove.aceita(g.codigo) && igual(g.deduzido, "PR")) || sete.aceita(g.codigo);
    };
    Valores v{};
    v[1] = Reais(soma(r.dotacao, aceita).acumulado + soma(r.creditos, aceita).acumulado);
    return v;
}

// The term of a formula: an ORDEM value, "16,1" or "16.1".
double ordemDoTermo(const QString& termo) {
    bool ok = false;
    const double n = QString(termo).replace(u',', u'.').trimmed().toDouble(&ok);
    if (!ok) throw ErroConversao(u"'%1' is not a valid floating point value"_s.arg(termo));
    return n;
}

bool mesmaOrdem(double a, double b) { return std::abs(a - b) < 1e-9; }

}  // namespace

bool uRREO_ANX7_REC_DES::SomaFormula(ClientDataSet& CDS, double Alvo, const QString& Formula, bool DobraRestos,
                                     bool SomaRestos, int Casas) {
    const QStringList& colunas = ColunasValor();
    const std::vector<double> totais =
        formula::AvaliaPosfixa(formula::ExpandeSoma(Formula), 7, formula::GuardaDivisao::PrimeiraColuna,
                               [&](const QString& termo) -> formula::ValoresTermo {
                                   const double ordem = ordemDoTermo(termo);
                                   std::vector<double> v(7, 0.0);
                                   if (mesmaOrdem(ordem, Alvo)) return v;
                                   for (CDS.First(); !CDS.Eof(); CDS.Next()) {
                                       if (!mesmaOrdem(CDS.FieldByName(u"ORDEM"_s).AsFloat(), ordem)) continue;
                                       for (int i = 0; i < 7; ++i) v[i] += CDS.FieldByName(colunas[i]).AsFloat();
                                   }
                                   return v;
                               });
    if (!CDS.Locate(u"ORDEM"_s, Alvo)) return false;
    std::vector<double> r = totais;
    if (DobraRestos && (mesmaOrdem(Alvo, 70) || mesmaOrdem(Alvo, 80))) {
        if (SomaRestos) {
            r[3] += r[5];
            r[4] += r[6];
        }
        r[5] = 0;
        r[6] = 0;
    }
    CDS.Edit();
    for (int i = 0; i < 7; ++i) CDS.FieldByName(colunas[i]).SetAsFloat(ArredondaValor(r[i], Casas));
    CDS.Post();
    return true;
}

void TRREO_ANX7_REC_DES::GeraQuadro(ClientDataSet& CDS, const Entrada& Entrada,
                                    const anexo::Progresso& BARRAPROGRESSO) {
    ConferePeriodo(Entrada.DataInicial, Entrada.DataFinal);
    db::Conexao& c = ConexaoDaEntrada(Entrada.Conexao);

    RecriaQuadro(CDS, kCampos);

    Contexto ctx{Entrada};
    ctx.com97 = db::valorUnico(c, u"SELECT FIRST 1 1 FROM RECDIS WHERE CODRE LIKE '97%'"_s).isValid();
    ctx.dezembro = Entrada.DataFinal.month() == 12;
    ctx.empenhado =
        ctx.dezembro && db::valorUnico(c, u"SELECT FIRST 1 EMPENHADOSTN FROM PARAMORC"_s).toString().trimmed() == u"S";

    int passos = 0;
    for (const Linha& l : kLinhas) passos += entra(l, ctx.com97) ? 1 : 0;
    BARRAPROGRESSO.inicia(passos);

    const Razao razao = leRazao(c, ctx);
    for (const Linha& l : kLinhas) {
        if (!entra(l, ctx.com97)) continue;
        switch (l.tipo) {
            case Tipo::Titulo:
                acrescenta(CDS, l, Entrada, zeros());
                break;
            case Tipo::Receita:
            case Tipo::ReceitaDupla:
            case Tipo::ReceitaDeducao:
                acrescenta(CDS, l, Entrada, linhaReceita(l, razao));
                break;
            case Tipo::Despesa:
                acrescenta(CDS, l, Entrada, linhaDespesa(l, razao));
                break;
            case Tipo::Reserva:
            case Tipo::ReservaRpps:
                acrescenta(CDS, l, Entrada, linhaReserva(l, razao));
                break;
            case Tipo::Saldo: {
                Valores v{};
                v[3] = Reais(razao.saldoAnterior);
                acrescenta(CDS, l, Entrada, v);
                break;
            }
            case Tipo::Formula:
                uRREO_ANX7_REC_DES::SomaFormula(CDS, l.ordem, s(l.regra), !Entrada.ModoMS, !ctx.empenhado,
                                                CasasNaUnidade(Entrada.Divisor));
                break;
        }
        BARRAPROGRESSO.avanca();
    }

    CDS.SetIndexFieldNames(u"NATU;GRUPO;ORDEM"_s);
    CDS.First();

    // The file holds the table's structure and no rows: written once the
    // build completed, never before it (a build that fails or is cancelled
    // leaves the earlier file as it was).
    ClientDataSet estrutura;
    RecriaQuadro(estrutura, kCampos);
    SalvaNaPastaDados(estrutura, kArquivo);
}
