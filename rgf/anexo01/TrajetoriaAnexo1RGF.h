#pragma once

// The limit history of RGF annex I and the path back to the limit after an
// excess (LC 101, art. 23: the excess goes in the two following
// quadrimesters, at least a third of it in the first).
//
// History file "ANX01_RGF_RJ36_TPD.XML" of the year's data folder, one row
// per year and quadrimester: ANO, QUADRIMESTRE (integers), TRCL, TDP
// (currency, in the unit of the print that wrote them), PERC (float, % of
// the RCL), SIT (Boolean: the maximum limit was exceeded). Every
// quadrimester print writes its row; the user may type rows.

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ClientDataSet;

inline constexpr auto kArquivoHistoricoAnexo1 = "ANX01_RGF_RJ36_TPD.XML";
inline constexpr auto kArquivoRetornoLimiteSigap = "ANX1_RGF_RJ36_RETLIMSIGAP.XML";

QString ArquivoHistoricoAnexo1();

// Creates the empty history file Arquivo when it is missing.
void Cria_Tabela_Anx1_TW82(ClientDataSet& DataSet, const QString& Arquivo);

// The history ready when the window shows: the year's file as it is; when
// missing, the previous year's data folder's copied; else a new empty one.
void PreparaHistoricoAnexo1();

// Loads the history into Cds (not bound to its file, index
// ANO;QUADRIMESTRE) through `carrega` (the window's, which keeps what it
// read; a plain load when empty). A damaged file raises
// digitacao::ArquivoSemEstrutura naming it (the window shows the structure
// warning and ends its operation), the file untouched.
void CarregaHistoricoAnexo1(ClientDataSet& Cds,
                            const std::function<void(ClientDataSet& Cds, const QString& Arquivo)>& carrega = {});

// The percentage of a history row: TDP / TRCL x 100, 0 without an RCL.
double PercentualHistorico(double TDP, double TRCL);
// The % a row keeps: PercentualHistorico when TDP is above 0, else PERC.
double PercentualDaLinha(double TDP, double TRCL, double PERC);

// Writes the row of (Ano, Quadrimestre) into the history in Cds with the
// print's DTP, RCL and %, SIT = PERC > LimiteMaximo. The caller saves the
// file, under the file's lock from the load (arquivos::TravaArquivo), so
// that a row another copy of the program wrote meanwhile stays.
void Limites(ClientDataSet& Cds, int Ano, int Quadrimestre, double TDP, double TRCL, double PERC, double LimiteMaximo);

// The trajectory table: three columns, each a year and quadrimester, and
// the letters of the printed columns. b, f, g may be empty.
struct TrajetoriaAnexo1 {
    bool mostra = false;  // an excess was found in P2, P1 or P0
    int ano[3] = {0, 0, 0};
    int quadrimestre[3] = {0, 0, 0};
    double a = 0;                                  // the maximum limit
    std::optional<double> b, f, g;                 // % DTP of the excess, % of the second column, residual reduction
    double c = 0, d = 0, e = 0;                    // excess b - a, minimum reduction c / 3, limit b - d
    std::optional<double> i;                       // % DTP of the third column
    QString rotuloQuadrimestre(int coluna) const;  // "2º Quadrimestre"
};

// `Nota`: the trajectory of quadrimester q of year Y from the history in Cds
// (open), with the maximum limit a.
TrajetoriaAnexo1 Nota(ClientDataSet& Cds, int Ano, int Quadrimestre, double LimiteMaximo);

// The limit-return record of the SIGAP export (state "RO"),
// "ANX1_RGF_RJ36_RETLIMSIGAP.XML" in the data folder, written anew.
void GravarRetLimDespesaPessoal(const TrajetoriaAnexo1& T);
