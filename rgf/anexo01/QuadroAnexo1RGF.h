#pragma once

// The print table of RGF annex I, "ANX1_RGF_RJ36_PRINT.XML" in the year's
// data folder: the typed-in personnel file of the entity with the months the
// builder computed for the previous and the current year added to the
// typed ones, the net current revenue of the period, the line formulas, the
// twelve-month total that ends in the period, the total personnel expense
// (DTP), its share of the RCL and the two limit amounts. One record per
// statement line, keyed by SEQ: 1-12 the expense (as the builder's ORDEM),
// 13 RCL, 14 %, 15 and 16 the limits.
//
// Fields, the typed-in file's (core/rcl/DadosPessoalRGF.h): CATEC, RECUR,
// NOCAT, EXPORTAR, SEQ, TIPO, TPEM, IE, DTLAN, CALCULO, VALOR01..VALOR24
// (VALOR01..12 the previous year, 13..24 the current one, reais), TOTAL (the
// line in the print's unit; a float field in R$ 1000, where a currency one
// would round the thousands to four decimals), PREV_ATUAL, RESTOS, LINHAMA.
//
// Each step works on the open table Print in memory; the window writes the
// print file once, when the table is complete (GravaImpressaoAnexo1).

#include <QDate>
#include <QMap>
#include <QString>

#include "core/rcl/DadosResumoRGF.h"
#include "core/rcl/RCLDoPeriodoRGF.h"

class ClientDataSet;
namespace db {
class Conexao;
}

inline constexpr auto kArquivoImpressaoAnexo1 = "ANX1_RGF_RJ36_PRINT.XML";
inline constexpr auto kArquivoImpressaoAnexo1MS = "ANX1_RGF_RJ36_PRINT_MS.XML";

struct EntradaImpressaoAnexo1 {
    TipoPeriodoRGF tipo = TipoPeriodoRGF::Quadrimestre;
    int numero = 1;                // 1..3 quadrimesters, 1..2 semesters
    QString AnoAtual;              // the exercise year
    int Divisor = 1;               // 1 or 1000
    QString CodigoEntidade;        // the entity picked for the typed-in file; empty = none
    bool ModoConsolidado = false;  // the consolidated print: the typed-in file "…0"
    bool BaseAnteriorOK = false;   // the previous year's database is there
    double LimiteMaximo = 54;
    double LimitePrudencial = 51.3;
    QString EntidadeCamara;          // the chamber entity chosen; empty = the database's own
    QString NumPortaria;             // the ordinance the missing-RCL message names ("249")
    db::Conexao* Conexao = nullptr;  // the year's database

    // The suffix of the typed-in file and of its limit captions.
    QString SufixoDigitacao() const { return ModoConsolidado ? QStringLiteral("0") : CodigoEntidade; }
    // The last period of the year (third quadrimester, second semester).
    bool UltimoPeriodo() const;
};

QString ArquivoImpressaoAnexo1();

// The typed-in file of the print ("ANX1_DP_P632_Dados" + suffix), created
// when missing and refreshed, copied as the print table without its
// "00090" line (from 2006), with the builder's months added: TDP_Ant (the
// previous year; null without that database) into VALOR01..12 and TDP into
// VALOR13..24, by ORDEM = SEQ. A typed-in file that does not load raises
// digitacao::ArquivoSemEstrutura naming it (the window shows the structure
// warning and ends the print) with every file as it was.
void Calcula_Digitado_Stored(ClientDataSet& Print, const EntradaImpressaoAnexo1& Entrada, ClientDataSet* TDP_Ant,
                             ClientDataSet& TDP);

// The RCL of the period into TOTAL of line 13 (reais) when it is above 0.
// The result tells whether it was, and the message to show when not.
RCLPeriodoRGF RCLAnexo1(ClientDataSet& Print, const EntradaImpressaoAnexo1& Entrada);

// The formula passes over the lines with a CALCULO: `titulos` false the
// lines whose TPEM is not "TI", each formula reading the table as it was
// before the pass; true the "TI" lines, each reading the lines computed
// before it. All 24 month columns; a term naming a missing line adds
// nothing; "/" by zero gives 0 in that column.
void CAMPOS_CALCULADOS(ClientDataSet& Print, bool titulos);

// The twelve-month window that ends in the period, "Mai/2011 a Abri/2012".
QString JanelaMesesAnexo1(const EntradaImpressaoAnexo1& Entrada);
// The last month column of the window: 16, 20, 24; semesters 18, 24.
int FimJanelaAnexo1(const EntradaImpressaoAnexo1& Entrada);

// TOTAL of every line := (TOTAL + the window's twelve columns) / unit, with
// the four decimals of reais (anexo::ComoMoedaNaUnidade); then 14 = 12 / 13
// x 100 (0 when 13 is not above 0), 15 and 16 = 13 x limit / 100.
void Totaliza(ClientDataSet& Print, const EntradaImpressaoAnexo1& Entrada);

// Line 12, the DTP: line 11, plus in the last period the unpaid personnel
// commitments that count (Restos: SEQ 1 less SEQ 5, already in the unit).
void Totaliza_DTP_A_B(ClientDataSet& Print, const EntradaImpressaoAnexo1& Entrada, const QMap<int, double>& Restos);

// The final touches: 14 again from the final 12, line 4's caption from the
// builder's row 4 (which says whether the PASEP counts), and the percentages
// in the captions of lines 15 and 16 from the limits the amounts were
// computed with (a chamber picked in the window without the main window's
// chamber choice would otherwise read 54 % over a 6 % amount).
void AcabamentoAnexo1(ClientDataSet& Print, const QString& NomeLinha4, double LimiteMaximo, double LimitePrudencial);

// The unprocessed payables of FRESPA by print line (SEQ 1..11), in the unit
// (anexo::DivideUnidade: the cent of reais), read on `Conexao` (none raises
// anexo::ErroEntrada). `empresa`: the entity condition, "<>" or "=" with a
// bound code, or none. Line 11 exists only when FRESPA has rows.
struct FiltroEntidadeRestos {
    enum class Tipo { Nenhum, Exceto, Somente } tipo = Tipo::Nenhum;
    int empresa = 0;
};
QMap<int, double> RestosPagarAnexo1(const FiltroEntidadeRestos& Filtro, int Divisor, db::Conexao* Conexao);

// The finished print table into the print file and, with CopiaMS, into
// its TCE-MS copy "ANX1_RGF_RJ36_PRINT_MS.XML", written as one with the
// builder's table of the current year `QuadroAno` ("RGF_ANX1.XML").
void GravaImpressaoAnexo1(ClientDataSet& Print, const QByteArray& QuadroAno, bool CopiaMS);

// The summary rows the annex posts, in reais whatever the print's unit: 1 the
// DTP (line 12) with its % of the RCL (line 14), 2 and 3 the maximum and
// prudential limits (lines 15 and 16). `Print` is the finished print table;
// at R$ 1000 the lines are totalled again in reais from `AntesDoTotal` (the
// table's data packet as it stood before Totaliza) and the unpaid
// commitments of `Filtro` on Entrada.Conexao, so the summary holds what an R$ 1 print would
// post. No file is written.
QMap<int, ValoresResumo> ResumoAnexo1(ClientDataSet& Print, const QByteArray& AntesDoTotal,
                                      const EntradaImpressaoAnexo1& Entrada, const FiltroEntidadeRestos& Filtro);

// "AN01-559.TXT" data lines: one per line with an EXPORTAR code, in SEQ
// order: "01", the kind ("DCA" chamber, "DES" otherwise), the code (10),
// year and month of the period's end, 0, TOTAL, 0.
QStringList LinhasExportacaoAnexo1(ClientDataSet& Print, const QString& Tipo, const QDate& Fim);
