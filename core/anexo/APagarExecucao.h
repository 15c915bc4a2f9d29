#pragma once
// The payables of the commitments (CALCULA_APAGAR) computed once per run.
//
// A print goes through the run of its period in this order. The annex frame
// (`JanelaAnexo::BtnImprimirClick`) does steps 1, 2 and 5; a new window
// writes step 3 in its `GeraQuadros`, and its builder step 4:
//
//   // 1. The period, from the window's period control and the exercise
//   //    year (core/anexo/PeriodoAnexo.h).
//   const PeriodoAnexo p = controlePeriodo()->periodo(dm->AnoCliente());
//   // 2. A run on each connection the builders read, open for the whole
//   //    print (an export screen keeps a `Periodo` run over all its prints).
//   const anexo::ExecucaoAPagar execucaoAPagar(dm->Conexao), execucaoAPagarAnterior(dm->ConexaoAnt);
//   // 3. The window hands the period, the unit and the connection to its
//   //    builder (annex XIV).
//   const uRREO_ANX14_REC_DES::Entrada e{p.inicio, p.fim, Divisor(), &dm->Conexao};
//   TRREO_ANX14_REC_DES::GeraQuadro(cdsAnx14, e, anexo::progressoDaBarra(progresso));
//   // 4. The builder reads on `c = anexo::ConexaoDaEntrada(e.Conexao)`: the
//   //    payables of a date through the run's source, its statement written
//   //    for both shapes the source may take (annex IX)...
//   const anexo::FonteNoGrao grao = anexo::FonteAPagarSomada(c, e.DataFinal);
//   const db::Resultado apagar = db::buscaTodas(
//       c, grao.somada ? u"SELECT ... FROM "_s + grao.fonte + u" A INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHAE ..."_s
//                      : u"SELECT ... FROM "_s + grao.fonte + u" A INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP ..."_s,
//       {fim});
//   //    ...and what another print of the run reads again, kept for the run
//   //    (core/anexo/MemoriaExecucao.h, annex XIV).
//   return *anexo::DaExecucao<QList<Pagamento>>(c, chave, [&] { return lePagamentos(c, inicio, fim); });
//   // 5. The print ends: the runs close and their tables are emptied.
//
// One print of an annex, one run of an export screen or of annex XVIII's
// summary may read the payables of the same date many times, and each read
// of the procedure walks every commitment, liquidation and payment of the
// year. While a run is open on a connection (`ExecucaoAPagar`), the first
// statement that needs the payables of a date reads the procedure, as
// outside a run: a print that reads a date once pays nothing more. The
// second statement of the same date fills a global temporary table with
// the procedure's rows of that date, and every later statement of the run
// reads those rows. The tables' rows belong to the attachment (ON COMMIT
// PRESERVE ROWS), so workstations never see each other's rows, and the run
// empties them when it ends: nothing is kept from one run to the next.
//
// Most statements join each payable to its commitment (DESPES) only to
// group by the commitment's columns, one index lookup per row. Those read
// `FonteAPagarSomada`: within a run, from the second statement of a date
// on, the payables summed once to the columns the annexes group and test by
// (the commitment's sheet, category, type, element, links, type of
// commitment, whether it points at a reserve, the month it was made, and
// the power, body and intra-budget flag of its previous year's code),
// a few rows per group instead of one per commitment.
//
// Outside a run, and whenever the table cannot be used (the client's user may
// not create it or may not write it, or the statement runs inside an
// explicit transaction that may still be rolled back), `FonteAPagar` gives
// the procedure's call as the statement was written. The rows are the same
// either way.
#include <QDate>
#include <QFlags>
#include <QString>

namespace db {
class Conexao;
}

namespace anexo {

// The global temporary table that holds the payables of a run.
inline constexpr const char* kTabelaAPagar = "LC101_APAGAR_EXECUCAO";
// The one that holds them summed to the annexes' grain.
inline constexpr const char* kTabelaAPagarSomada = "LC101_APAGAR_GRAO";
// The one that holds the liquidations (VIEWLIQ) summed the same way.
inline constexpr const char* kTabelaLiquidacoesSomadas = "LC101_LIQUIDACAO_GRAO";

// A run on one connection. Runs nest: the payables are kept until the
// outermost run on the connection ends, then emptied. A run that will read
// many statements of the same dates (the whole period of an export screen)
// says so with `Periodo`: while one is open on the connection, the first
// statement of a date fills its summed table already, the first statement
// on the liquidations their sums (the table of rows still waits for the
// date's second plain statement).
class ExecucaoAPagar {
public:
    enum Leituras { Impressao, Periodo };
    explicit ExecucaoAPagar(db::Conexao& conexao, Leituras leituras = Impressao);
    ~ExecucaoAPagar();
    ExecucaoAPagar(const ExecucaoAPagar&) = delete;
    ExecucaoAPagar& operator=(const ExecucaoAPagar&) = delete;

private:
    db::Conexao& conexao_;
    Leituras leituras_;
};

// The amounts a statement sums from the payables, when it only sums them.
// A payable whose amounts named here are all zero adds nothing to such a
// statement, so the source leaves it out before the statement meets the
// payable's commitment: at the year's end most commitments are paid, and
// the lookup of each one's commitment costs as much as the procedure
// (demo at scale 30, 31 December: 29,150 of 153,653 payables have an
// unprocessed amount, 33,892 an amount to pay). Outside a run the
// procedure's rows are summed by commitment and sheet first, the engine
// testing a procedure's rows only after the join otherwise. None named (the
// default): every payable, for a statement that counts them or tests that
// one exists.
//
//   // RREO V: only the unprocessed amounts are summed.
//   const QString fonte = anexo::FonteAPagar(c, fimExercicio, anexo::ValorAPagar::NaoProcessado);
//   db::buscaTodas(c, u"SELECT D.CATEC, SUM(A.NPROCESSADO) FROM "_s + fonte + u" A INNER JOIN DESPES D ..."_s);
enum class ValorAPagar { APagar = 0x1, NaoProcessado = 0x2 };
Q_DECLARE_FLAGS(ValoresAPagar, ValorAPagar)
Q_DECLARE_OPERATORS_FOR_FLAGS(ValoresAPagar)

// The FROM source of the payables at `data`, bound by the caller as the one
// "?" the text holds: "CALCULA_APAGAR(?)" outside a run, the run's rows of
// that date inside one; with `somados`, only the payables with one of those
// amounts (see `ValorAPagar`). The caller adds the alias.
QString FonteAPagar(db::Conexao& conexao, const QDate& data, ValoresAPagar somados = {});

// The same for a date the statement computes itself, `expressaoData` a SQL
// expression with no parameter (such as "'31.12.'||(SELECT MEXER FROM
// CADCLI)"): "CALCULA_APAGAR(<expressaoData>)" outside a run.
QString FonteAPagar(db::Conexao& conexao, const QString& expressaoData, ValoresAPagar somados = {});

// The payables of a date for a statement that sums them by the
// commitment's columns. `somada` true: `fonte` is the run's summed rows, with
// the columns FICHA (the payable's sheet, as the procedure gives it),
// FICHAE (the commitment's DESPES.FICHA), CATEC, TIPO, ELEMENTO, VINGRUPO,
// VINCODIGO, TPEM, RESERVA (1 when the commitment points at a reserve
// commitment, `PKEMPA` on a row of type 'RD'), MESE (the commitment's year
// and month, yyyymm; NULL without a date), ORGAO_ANT (the first four
// characters, power and body, of its previous year's code CODLO_ANT; NULL
// without one), INTRA_ANT (1 when its previous year's category CATEC_ANT
// is intra-budget, "91" from the fifth character), the sums APAGAR, PROCESSADO,
// NPROCESSADO, VAPAG and QUANTAS (the payables summed), and the commitment's
// sheet (DESDIS of FICHAE): FICHA_EXISTE (1 when there is one, 0 where an
// inner join would drop the row), EXTRA, MODALIDADE, EMPRESA, TIPO_FICHA,
// CATEC_FICHA, BALCO and RPROC (its TIPO and CATEC). `somada` false: the
// statement is written as outside the run, on `fonte` as `FonteAPagar` gives
// it. Either way `fonte` holds the same parameters as `FonteAPagar`'s, and
// with `somados` only the rows (or sums) with one of those amounts.
struct FonteNoGrao {
    QString fonte;
    bool somada = false;
};
FonteNoGrao FonteAPagarSomada(db::Conexao& conexao, const QDate& data, ValoresAPagar somados = {});
FonteNoGrao FonteAPagarSomada(db::Conexao& conexao, const QString& expressaoData, ValoresAPagar somados = {});

// `FonteAPagarSomada` when the statement can read the sums (`podeSomada`:
// say, its date test falls on the sums' months, `MesDoGrao`), otherwise the
// rows as `FonteAPagar` gives them, `somada` false. The same amounts either
// way, named once:
//
//   const int mes = anexo::MesDoGrao(fim);
//   const anexo::FonteNoGrao grao =
//       anexo::FonteAPagarSomadaSe(c, mes > 0, fimExercicio, anexo::ValorAPagar::NaoProcessado);
FonteNoGrao FonteAPagarSomadaSe(db::Conexao& conexao, bool podeSomada, const QDate& data, ValoresAPagar somados = {});
FonteNoGrao FonteAPagarSomadaSe(db::Conexao& conexao, bool podeSomada, const QString& expressaoData,
                                ValoresAPagar somados = {});

// The liquidations (VIEWLIQ) for a statement that joins them to their
// commitment only to sum them by its columns. `somada` true: `fonte` is the
// run's liquidations summed once by the commitment's FICHAE, CATEC, TIPO,
// ELEMENTO, VINGRUPO, VINCODIGO and TPEM and the month of the liquidation
// MESL (yyyymm; NULL without a date), with the sums VADEM and QUANTAS;
// `somada` false: "VIEWLIQ", for the statement as written. Filled once, at
// the first statement of a `Periodo` run; a print reads them as written
// (the fill costs about what one statement costs, and a print reads them at
// most twice).
FonteNoGrao FonteLiquidacoesSomada(db::Conexao& conexao);

// The month a test "DATAE <= `data`" becomes on the sums' months (yyyymm),
// or -1 when `data` is not a month's last day (the month would not say it:
// read the rows as outside a run).
int MesDoGrao(const QDate& data);
// The same for "DATAE >= `data`": -1 unless `data` is a month's first day.
int MesInicialDoGrao(const QDate& data);

// Told of what the runs do, as they do it: the tests and the benchmarks
// count the fills and the values computed, and compare the runs with the
// procedure read every time (tests/apoio/ContagemExecucao.h); nobody
// listens in the program, whose runs use their tables.
class ObservadorExecucao {
public:
    virtual ~ObservadorExecucao() = default;
    // A table of a run filled (`somada`: the summed one), in that time.
    virtual void preencheu(bool somada, qint64 nanossegundos) = 0;
    // A value computed through DaExecucao (MemoriaExecucao.h), kept or not.
    virtual void calculou() = 0;
    // False: every run reads the procedure, as if the table could not be
    // used.
    virtual bool reaproveita() const = 0;
};
inline ObservadorExecucao* observadorExecucao = nullptr;

// Which run is open on `conexao`: a number no other run of the process
// had, -1 outside a run or with the reuse off. What a run may keep of its
// own reads (RGF annexes V and VI) is kept under it.
qint64 ExecucaoAtual(db::Conexao& conexao);

}  // namespace anexo
