#pragma once
#include "core/dados/DataSetConsulta.h"

// The data module's parameter datasets, kept here beside the windows that
// edit them. All read the current-year connection (dm->Conexao).
//
//   cdsPARAM     "SELECT * FROM PARAMRELATORIO WHERE ID = 1", written back
//                by key (ID): the report signatures.
//   cdsParamEdu  "SELECT * FROM PARAMEDU": the allocation-reserve option.
//   cdsParamOrc  "select * from PARAMORC": the budget module's options.
//
// Open them with AbreConsulta(); the windows close them when they close.
extern DataSetConsulta cdsPARAM;
extern DataSetConsulta cdsParamEdu;
extern DataSetConsulta cdsParamOrc;
