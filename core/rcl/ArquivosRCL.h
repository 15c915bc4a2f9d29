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
// it (dadosrcl::Conteudo_Anx3_RCL_TOT) when it is missing, for the exercise
// year read from CADCLI.MEXER through dm->qrCliente.
void Cria_Tabela_Anx3_RCL_TOT(ClientDataSet& Cds);

// Creates Pasta/"ANX3_RCL_RJ36_CONF.XML" when missing, then always rewrites
// its rows (dadosrcl::Conteudo_Anx3_RCL_RJ36_CONF), deciding the
// employer-contribution row on the data module's connection.
void Cria_Tabela_Anx3_RCL_RJ36_CONF(ClientDataSet& Cds, const QString& Pasta);

// Creates Pasta/"ANX3_RCL_RJ36_Dados.XML" when missing, then always merges
// the CONF rows into it (dadosrcl::Conteudo_Anx3_RCL_RJ36_Dados).
void Cria_Tabela_Anx3_RCL_RJ36_Dados(ClientDataSet& Cds, const QString& Pasta);
