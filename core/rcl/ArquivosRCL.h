#pragma once
#include <QString>

class ClientDataSet;

// The net-current-revenue (RCL) files of the year's data folder
// (core/rcl/DadosRCL.h) as the windows fill them: the exercise year read from
// CADCLI.MEXER through dm->qrCliente, the employer-contribution row decided
// on the data module's connection, and the structure warning shown.
//
// Every routine closes the caller's dataset Cds, loads and saves through it
// and leaves it closed; Cds.Tag() is 1 while a filler works and 0 again on
// every way out. Files are saved atomically. Any error while a filler loads
// or fills its file shows the structure warning naming that file and ends
// the operation silently (OperacaoCancelada); the file stays as it was.
// Database errors (the client row, the RECDIS lookup) are not structure
// errors: they reach the caller as they are.

// Creates "ANX3_RCL_TOT.XML" in BuscaCaminho("D") with its fields and fills
// it (Conteudo_Anx3_RCL_TOT) when it is missing.
void Cria_Tabela_Anx3_RCL_TOT(ClientDataSet& Cds);
// Appends the rows of the exercise year minus 1 and of the exercise year
// (CADCLI.MEXER, read through dm->qrCliente), captioned "TOTAL RECEITA
// CORRENTE LIQUIDA" with every amount 0; a year that already has a row gets
// no second one.
void Conteudo_Anx3_RCL_TOT(ClientDataSet& Cds, const QString& Arquivo);

// Creates Pasta/"ANX3_RCL_RJ36_CONF.XML" when missing, then always rewrites
// its rows (Conteudo_Anx3_RCL_RJ36_CONF).
void Cria_Tabela_Anx3_RCL_RJ36_CONF(ClientDataSet& Cds, const QString& Pasta);
// Empties the CONF file and writes the default rows. Row 26 ("Patronal") and
// the term 26 of the deductions formula (row 23) exist only when the
// database has a revenue distribution row for code 1210.29.01 (read on
// dm->qrAtualiza).
void Conteudo_Anx3_RCL_RJ36_CONF(ClientDataSet& Cds, const QString& Pasta);

// Creates Pasta/"ANX3_RCL_RJ36_Dados.XML" when missing, then always merges
// the CONF rows into it (Conteudo_Anx3_RCL_RJ36_Dados).
void Cria_Tabela_Anx3_RCL_RJ36_Dados(ClientDataSet& Cds, const QString& Pasta);
// For each CONF row, in file order, the Dados row with its SEQ is edited (or
// appended) with the CONF row's CODRE, RECUR, NOCAT, TIPO, TPEM, SEQ and
// CALCULO; typed amounts, TOTAL and PREV_ATUAL stay, and Dados rows whose SEQ
// left the CONF file stay too. The CONF file must exist.
void Conteudo_Anx3_RCL_RJ36_Dados(ClientDataSet& Cds, const QString& Pasta);
