#pragma once
#include <QMap>
#include <QString>

#include <functional>

class ClientDataSet;

// The two kinds of data file that carry figures between the RGF annex
// windows, in the year's data folder (BuscaCaminho("D")):
//   limits files  "LIMITES_P632.XML" (consolidated debt "DCL", guarantees
//                 "DGC") and "LIMITES_TW82.XML" (credit operations "OPE"):
//                 the Senate limits the user types, per quadrimester;
//   summary file  "ANX07_P632.XML": the totals and limits the annexes post
//                 for the simplified statement (annex VII).
// Neither has a key or an index: readers search SEQ, TIPO or ORDEM.
//
// Every routine works through the caller's dataset Cds (any state; it is
// closed and reopened and left closed) and the full path Arquivo. While a
// filler works Cds.Tag() is 1, and 0 again on every way out. A row that
// cannot be written (a file lacking a field of the layout) raises
// digitacao::ArquivoSemEstrutura naming the file, with the file left as it
// was; so does a damaged file that does not load. A file that cannot be
// written raises ErroGravacao. Each routine that reads, changes and writes
// a file holds its lock (arquivos::TravaArquivo) from the read to the write,
// and the creation of a missing file with its default rows is one such
// step, so two copies do not both add them. The windows reach these files through
// core/rcl/ArquivosResumoRGF.h, which shows the structure warning.

inline constexpr auto kArquivoLimitesDivida = "LIMITES_P632.XML";
inline constexpr auto kArquivoLimitesOperacoes = "LIMITES_TW82.XML";
inline constexpr auto kArquivoResumoRGF = "ANX07_P632.XML";

// What an annex posts into the summary file: per ORDEM, VALOR01 and, where
// the annex has a percentage, VALOR02.
struct ValoresResumo {
    double valor01 = 0;
    bool temValor02 = false;
    double valor02 = 0;
    bool operator==(const ValoresResumo&) const = default;
};

namespace dadosrgf {

// --- limits files ---------------------------------------------------------
// Creates a limits file when it is missing (fields SEQ, TIPO, DISCRICAO,
// SALD_ANT, QUAD1..QUAD3), then always appends its four default rows
// (PreencheResumoRGF): on a file that exists they come a second time, so
// callers call it only for a missing file.
void AbreResumoRGF(ClientDataSet& Cds, const QString& Arquivo);
// Appends the four default rows (DCL, DGC, two OPE), every amount 0.
void PreencheResumoRGF(ClientDataSet& Cds, const QString& Arquivo);
// Appends one limits row (amounts rounded to four decimals) and posts it.
void GravaLinhaResumoRGF(ClientDataSet& Cds, int SEQ, const QString& TIPO, const QString& DISCRICAO, double SALD_ANT,
                         double QUAD1, double QUAD2, double QUAD3);
// The limits file `nome` ready in the year's data folder: when missing, the
// previous year's file of that name (BuscaCaminho("DA")) is copied, so the
// typed limits carry over; only when there is none, or the copy fails, it is
// created with its default rows. Returns the file's path.
QString PreparaArquivoLimites(ClientDataSet& Cds, const QString& nome);

// --- summary file -----------------------------------------------------------
// Creates "ANX07_P632.XML" when missing (GRUPO, ORDEM, DISCRICAO, VALOR01,
// VALOR02, LINHAMA), then always appends its twelve default rows.
void AbreLimitesRGF(ClientDataSet& Cds, const QString& Arquivo);
void PreencheLimitesRGF(ClientDataSet& Cds, const QString& Arquivo);
void GravaLinhaLimitesRGF(ClientDataSet& Cds, int GRUPO, int ORDEM, const QString& DISCRICAO, double VALOR01,
                          double VALOR02, int LINHAMA);

// Posts `linhas` into the year's summary file, created with its default rows
// when missing: each row is located by ORDEM and its columns overwritten; a
// row missing from the file is skipped without an error. The file is written
// once, whole. A file whose VALOR01 or VALOR02 is not a number (an amount
// kept as text) is refused as annex VII refuses it: ArquivoSemEstrutura, and
// nothing is written. The file's lock (arquivos::TravaArquivo) is held from
// the read to the write, so that posts of two copies of the program keep
// both; another copy holding it too long gives arquivos::ArquivoEmUso.
void PostaResumoRGF(const QMap<int, ValoresResumo>& linhas);
// The same, with the rows to post computed by `calcula` from the file as it
// stands under the lock (Cds open on every row): for a writer whose figures
// depend on what other annexes posted.
void PostaResumoRGF(const std::function<QMap<int, ValoresResumo>(ClientDataSet&)>& calcula);

}  // namespace dadosrgf
