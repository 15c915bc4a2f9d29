#pragma once
#include <QList>
#include <QString>

class ClientDataSet;
namespace db {
class Conexao;
}

// The net-current-revenue (RCL) files of a data folder, without the run
// state: the folder, the exercise year and the year's database are given.
// The windows reach them through core/rcl/ArquivosRCL.h, which passes the data
// module's values and shows the structure warning; the demo installation
// writes them here.
//   "ANX3_RCL_TOT.XML"        the RCL store: one row per year (ANO) with the
//                             twelve-month RCL at the end of each bimester
//                             (BIM1..BIM6) and the year before's (SALD_ANT);
//   "ANX3_RCL_RJ36_CONF.XML"  the row definitions of the annex III monthly
//                             table, rewritten from the built-in rows;
//   "ANX3_RCL_RJ36_Dados.XML" the same rows with 24 typed monthly amounts.
//
// Every routine closes the caller's dataset Cds, loads and saves through it
// and leaves it closed; Cds.Tag() is 1 while a filler works and 0 again on
// every way out. Files are saved atomically. Any error while a filler loads
// or fills its file raises digitacao::ArquivoSemEstrutura naming that file
// (a file that cannot be written passes as arquivos::ErroGravacao); the file
// stays as it was. Database errors reach the caller as they are.
namespace dadosrcl {

// Creates Pasta/"ANX3_RCL_TOT.XML" with its fields and fills it
// (Conteudo_Anx3_RCL_TOT) when it is missing.
void Cria_Tabela_Anx3_RCL_TOT(ClientDataSet& Cds, const QString& Pasta, int Ano);
// Appends the rows of Ano - 1 and Ano, captioned "TOTAL RECEITA CORRENTE
// LIQUIDA" with every amount 0; a year that already has a row gets no
// second one.
void Conteudo_Anx3_RCL_TOT(ClientDataSet& Cds, const QString& Arquivo, int Ano);

// Creates Pasta/"ANX3_RCL_RJ36_CONF.XML" when missing, then always rewrites
// its rows (Conteudo_Anx3_RCL_RJ36_CONF).
void Cria_Tabela_Anx3_RCL_RJ36_CONF(ClientDataSet& Cds, const QString& Pasta, db::Conexao& Conexao);
// Empties the CONF file and writes the default rows. Row 26 ("Patronal") and
// the term 26 of the deductions formula (row 23) exist only when the
// database on Conexao has a revenue distribution row for code 1210.29.01.
void Conteudo_Anx3_RCL_RJ36_CONF(ClientDataSet& Cds, const QString& Pasta, db::Conexao& Conexao);

// Creates Pasta/"ANX3_RCL_RJ36_Dados.XML" when missing, then always merges
// the CONF rows into it (Conteudo_Anx3_RCL_RJ36_Dados).
void Cria_Tabela_Anx3_RCL_RJ36_Dados(ClientDataSet& Cds, const QString& Pasta);
// For each CONF row, in file order, the Dados row with its SEQ is edited (or
// appended) with the CONF row's CODRE, RECUR, NOCAT, TIPO, TPEM, SEQ and
// CALCULO; typed amounts, TOTAL and PREV_ATUAL stay, and Dados rows whose SEQ
// left the CONF file stay too. The CONF file must exist.
void Conteudo_Anx3_RCL_RJ36_Dados(ClientDataSet& Cds, const QString& Pasta);

// The SEQ of every row the CONF file may hold, row 26 included: all the rows
// the Dados file and the annex III print table can have.
QList<int> SequenciasAnx3_RCL_RJ36();

}  // namespace dadosrcl
