#include "rreo/anexo11/uRREO_ANX11.h"

#include "core/anexo/APagarExecucao.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/db/Auxiliares.h"

using namespace Qt::StringLiterals;

namespace uRREO_ANX11 {

namespace {

qint64 soma(db::Conexao& c, const QString& sql, const QVariantList& parametros = {}) {
    return anexo::Centavos(db::valorUnico(c, sql, parametros));
}

}  // namespace

std::array<Valores, 7> Calcula(const Entrada& e) {
    db::Conexao& c = anexo::ConexaoDaEntrada(e.Conexao);
    const QVariantList fim{e.DataFinal};
    // Every value is stored in the unit with all its decimals (only the
    // printed text rounds), and the computed rows are taken from the sums in
    // centavos of reais, divided once.
    const int u = e.Divisor;
    auto divide = [u](qint64 centavos) { return anexo::ReaisNaUnidade(centavos, u); };
    std::array<Valores, 7> linhas{};

    // Row 1: the credit operations' forecast, its changes and receipts.
    const qint64 inicialR = soma(c, u"SELECT COALESCE(SUM(TOTOR), 0) AS INICIAL FROM RECDIS WHERE CODRE LIKE '21%'"_s);
    const qint64 atualizaR = soma(c,
                                  u"SELECT COALESCE(SUM(RECALP.VALOR), 0) AS ATUALIZA FROM RECALP INNER JOIN RECDIS "
                                  "ON RECDIS.FICHA=RECALP.FICHA WHERE (RECDIS.CODRE LIKE '21%') AND RECALP.DTLAN<=?"_s,
                                  fim);
    const qint64 acumulado =
        soma(c,
             u"SELECT COALESCE(SUM(RECEIT.VAREC), 0) AS ACUMULADO FROM RECEIT INNER JOIN RECDIS "
             "ON RECDIS.FICHA=RECEIT.FICHA WHERE (RECDIS.CODRE LIKE '21%') AND RECEIT.DTLAN + 0 <=?"_s,
             fim);
    Valores& r1 = linhas[1];
    r1.PREV_INICIAL = divide(inicialR);
    r1.PREV_ATUAL = divide(inicialR + atualizaR);
    r1.ACUMULADA = divide(acumulado);
    r1.SALDO = divide(inicialR + atualizaR - acumulado);

    // Row 2: capital expense, liquidated up to the bimester's end and, at the
    // year's end, the unprocessed payables of budget records.
    const qint64 inicialD = soma(c, u"SELECT COALESCE(SUM(DOTAC), 0) AS INICIAL FROM DESORC WHERE (CATEC LIKE '4%')"_s);
    const qint64 atualizaD = soma(c,
                                  u"SELECT COALESCE(SUM(VALOR), 0) AS ATUALIZA  FROM DESALD INNER JOIN DESDIS ON "
                                  "DESDIS.FICHA=DESALD.FICHA WHERE (DESDIS.CATEC LIKE '4%') AND DESALD.DTLAN <=?"_s,
                                  fim);
    // Within a run, the liquidations summed once by the commitment's columns
    // and month.
    const int mes = anexo::MesDoGrao(e.DataFinal);
    const anexo::FonteNoGrao liquidacoes = mes > 0 ? anexo::FonteLiquidacoesSomada(c) : anexo::FonteNoGrao{};
    const qint64 liq =
        liquidacoes.somada
            ? soma(c,
                   u"SELECT COALESCE(SUM(L.VADEM), 0) AS PERIODO FROM "_s + liquidacoes.fonte +
                       u" L WHERE L.MESL <= ? AND (L.CATEC LIKE '4%')"_s,
                   {mes})
            // "+ 0" on the commitment's key turns the join around: the
            // capital commitments (a sixth of them) lead and their
            // liquidations come by IX_LIQUIDACAO_PKEMP, instead of every
            // liquidation looking its commitment up (at scale 30, 865,918
            // to 276,348 page fetches, 0.34 s to 0.09 s of CPU). Without a
            // test on the commitment that leaves most out (annex VII's) the
            // two orders cost the same.
            : soma(c,
                   u"SELECT COALESCE(SUM(VIEWLIQ.VADEM), 0) AS PERIODO FROM VIEWLIQ INNER JOIN DESPES ON "
                   "DESPES.PKEMP + 0 = VIEWLIQ.PKEMP WHERE VIEWLIQ.DATAE <=? AND (DESPES.CATEC LIKE '4%')"_s,
                   fim);
    qint64 np = 0;
    if (e.DataFinal.month() == 12 && e.DataFinal.day() == 31) {
        // Within a run, the payables summed once by the commitment's columns.
        const anexo::FonteNoGrao grao = anexo::FonteAPagarSomada(c, e.DataFinal, anexo::ValorAPagar::NaoProcessado);
        np = soma(c,
                  grao.somada ? u"SELECT SUM(A.NPROCESSADO) AS NPROCESSADO FROM "_s + grao.fonte +
                                    u" A WHERE (A.EXTRA = 'N') AND (A.CATEC_FICHA LIKE '4%')"_s
                              // Each payable meets its commitment by key; the
                              // sheet is tested once per commitment's sheet.
                              : u"SELECT SUM(X.NP) AS NPROCESSADO FROM (SELECT DESPES.FICHA, SUM(A.NPROCESSADO) AS NP "
                                "FROM "_s +
                                    grao.fonte +
                                    u" A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP GROUP BY 1) X "
                                    "INNER JOIN DESDIS ON DESDIS.FICHA = X.FICHA "
                                    "WHERE (DESDIS.EXTRA = 'N') AND (DESDIS.CATEC LIKE '4%')"_s,
                  fim);
    }
    Valores& r2 = linhas[2];
    r2.PREV_INICIAL = divide(inicialD);
    r2.PREV_ATUAL = divide(inicialD + atualizaD);
    r2.PERIODO = divide(liq);
    r2.ACUMULADA = divide(np);
    r2.SALDO = divide(inicialD + atualizaD - (np + liq));

    // Rows 3 and 4 have no source; row 5 is row 2 less them.
    linhas[5] = r2;

    // Row 6: row 1 less row 2.
    Valores& r6 = linhas[6];
    r6.PREV_ATUAL = divide((inicialR + atualizaR) - (inicialD + atualizaD));
    r6.ACUMULADA = divide(acumulado - (liq + np));
    r6.SALDO = divide((inicialR + atualizaR - acumulado) - (inicialD + atualizaD - (np + liq)));
    return linhas;
}

}  // namespace uRREO_ANX11
