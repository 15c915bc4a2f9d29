#pragma once
#include <QMap>
#include <QString>

#include "core/rcl/DadosResumoRGF.h"

class ClientDataSet;

// The RGF limits and summary files (core/rcl/DadosResumoRGF.h) as the windows
// fill them: a file that does not fit its layout, or does not load, shows
// the structure warning naming the file and ends the caller's operation
// silently (OperacaoCancelada), with the file left as it was. A file that
// cannot be written raises ErroGravacao.

// The limits file `nome` ready in the year's data folder
// (dadosrgf::PreparaArquivoLimites). Returns the file's path.
QString PreparaArquivoLimites(ClientDataSet& Cds, const QString& nome);
// Posts `linhas` into the year's summary file, made with its twelve default
// rows when missing (dadosrgf::PostaResumoRGF).
void PostaResumoRGF(const QMap<int, ValoresResumo>& linhas);
// Posts the rows `calcula` computes from the summary file as it stands
// under its lock (dadosrgf::PostaResumoRGF).
void PostaResumoRGF(const std::function<QMap<int, ValoresResumo>(ClientDataSet&)>& calcula);
