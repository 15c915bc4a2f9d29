#pragma once
#include <QString>

#include "core/rcl/DadosPessoalRGF.h"

class ClientDataSet;

// The personnel-expense data file of RGF annex I (core/rcl/DadosPessoalRGF.h) as
// the windows fill it: on the data module's connection, for the chamber
// entity of the run (EntidadeCamara), with the structure warning shown.

// Creates the file with its fields when it is missing, then always refreshes
// its default rows (dadosrgf::Conteudo_Anx1_Dados). A file that lacks an
// expected field, or a row that cannot be written, shows the structure
// warning naming the file and ends silently (OperacaoCancelada), with the
// file left as it was.
void Cria_Tabela_Anx1_Dados(ClientDataSet& Cds, const QString& Pasta, const QString& Sufixo,
                            const QString& Nome = QString());
