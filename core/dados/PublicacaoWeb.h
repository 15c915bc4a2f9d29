#pragma once
#include <QString>

#include "platform/db/Conexao.h"

// Publication of report PDFs in the transparency-portal table TAB_TRANSP_WEB.

// True when CADCLI.TRANSP_WEB is "S"; any error (missing column, closed
// connection) reads as off.
bool PortalTransparenciaAtivo(db::Conexao& Conexao);

// Stores the PDF file ARQUIVO as the row of (Exercicio, Entidade, Grupo,
// RREO_RGF, SIGLA, PERIODO): the existing row of that report and period (or
// one stored without period) is replaced, otherwise a row is added. A missing
// file stores nothing and gives true. A failure is told with "O seguinte erro
// ocorreu:" and the reason, and gives false.
bool PublicaPDFWeb(db::Conexao& Conexao, const QString& Exercicio, const QString& Entidade, const QString& Grupo,
                   const QString& RREO_RGF, const QString& SIGLA, const QString& TITULO, const QString& PERIODO,
                   const QString& ARQUIVO);
