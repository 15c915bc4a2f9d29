#pragma once
#include <QString>

// Run state shared by the main window and the report windows. Texts start
// empty, flags false.

extern QString Exercicio;       // CADCLI.MEXER of the current year's database (set on connecting)
extern QString AnoExercicio;    // CADCLI.MEXER, set by the main window's first show
extern QString NumPortaria;     // "249"
extern QString DescPortaria;    // "Portaria Nº 249 de 2010"
extern QString ResolucaoPI;     // "Resolução 905/2009"
extern QString EntidadeCamara;  // chamber entity whose reports are issued; empty = the database's own
extern QString NomeEntidadeCamara;
extern bool EntidadeLegislativa;
extern bool BaseAnteriorOK;  // the previous year's database is connected
extern QString UsaAudesp;    // "S" when the audit-court ledger is used

// TCE-RO SIGAP: the annex windows run in SIGAP mode, and which of them wrote
// their file. Never reset during a run.
extern bool MODO_SIGAP;
extern bool SIGAP_RGF_ANX1, SIGAP_RGF_ANX2, SIGAP_RGF_ANX3, SIGAP_RGF_ANX4, SIGAP_RGF_ANX5, SIGAP_RGF_ANX6;
extern bool SIGAP_ANX6, SIGAP_ANX9, SIGAP_ANX10, SIGAP_ANX11, SIGAP_ANX13, SIGAP_ANX16;

// Asks the program to end once control is back in the event loop (what the
// original's Application.Terminate did). Safe without a QApplication.
void TerminaAplicacao();
// Whether termination was asked for (the start-up code reads it).
bool TerminacaoSolicitada();
// The program is ending: a signal to end arrived (its handler may not have
// run yet) or termination was asked for. Nothing is written after it.
bool FimSolicitado();
// The request itself. Only the tests clear it (tests/apoio/Termino.h).
inline bool terminacaoPedida = false;
