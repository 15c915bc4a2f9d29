#pragma once
#include <QList>
#include <QString>

#include "platform/dataset/FieldDef.h"

class ClientDataSet;

// The row-definition files of the prior-year figures of the RREO annexes, in
// the year's data folder:
//   "ANX7_RP_P441.XML"   primary result (annex VII) by month, with the LDO
//                        target in the row whose NORDE is "M" (VALOR01);
//   "ANX5_PREV_KW63.XML" pension fund (annex V) by bimester;
//   "ANX5_PREV_P441.XML" pension fund, older layout (created, never read).
//
// Every routine works on a client dataset the caller owns (Cds) and a folder
// (Pasta, normally BuscaCaminho("D")); it closes Cds, replaces its field
// definitions when it creates a file, loads and saves through it and leaves
// it closed. While a filler works, Cds.Tag() is 1; it is 0 again on every
// way out.
//
// Cria_Tabela_*: creates the file with its fields when it is missing, then
// always calls the matching Conteudo_*.
// Conteudo_*: loads the file (a file that does not load raises the loader's
// error), removes any filter, writes every default row by its SEQ (edited
// when there, appended otherwise; typed amounts and rows added by hand
// stay), and saves it atomically. A file that lacks an expected field, or a
// row that cannot be written, shows the structure warning naming the file
// and ends the operation silently (OperacaoCancelada); the file on disk is
// left as it was.

void Cria_Tabela_Anx7_RP_P441(ClientDataSet& Cds, const QString& Pasta);
// The fields of "ANX7_RP_P441.XML", as its filler creates and checks them.
QList<FieldDef> CamposAnx7_RP_P441();
// What Conteudo_Anx7_RP_P441 writes into the file, done on Cds as it stands
// (open, holding the file, checked against CamposAnx7_RP_P441): every
// default row written by its SEQ, nothing loaded or saved. A caller that
// has the file open already saves it once afterwards, and only when
// Cds.Modified().
void LinhasPadraoAnx7_RP_P441(ClientDataSet& Cds);

// "ANX6_METAFISCAL.XML": the LDO's nominal-result target of annex VI, one
// row (NOME, VALOR) named by kDescricaoMetaAnexo6. Created with `Valor` in
// the folder's file, whatever its case, replacing what was there.
extern const QString kDescricaoMetaAnexo6;
void Cria_Meta_Anexo6(const QString& Pasta, double Valor);
void Conteudo_Anx7_RP_P441(ClientDataSet& Cds, const QString& Pasta);

void Cria_Tabela_Anx5_PREV_KW63(ClientDataSet& Cds, const QString& Pasta);
void Conteudo_Anx5_PREV_KW63(ClientDataSet& Cds, const QString& Pasta);

void Cria_Tabela_Anx5_PREV_P441(ClientDataSet& Cds, const QString& Pasta);
