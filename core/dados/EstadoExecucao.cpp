/*
 * Defines the globals of the run state and the request to end the program: a flag set at once and
 * a quit that takes effect later, from the event loop.
 */
#include "core/dados/EstadoExecucao.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/db/TerminoPorSinal.h"

QString Exercicio;
QString AnoExercicio;
QString NumPortaria;
QString DescPortaria;
QString ResolucaoPI;
QString EntidadeCamara;
QString NomeEntidadeCamara;
bool EntidadeLegislativa = false;
bool BaseAnteriorOK = false;
QString UsaAudesp;

bool MODO_SIGAP = false;
bool SIGAP_RGF_ANX1 = false, SIGAP_RGF_ANX2 = false, SIGAP_RGF_ANX3 = false, SIGAP_RGF_ANX4 = false,
     SIGAP_RGF_ANX5 = false, SIGAP_RGF_ANX6 = false;
bool SIGAP_ANX6 = false, SIGAP_ANX9 = false, SIGAP_ANX10 = false, SIGAP_ANX11 = false, SIGAP_ANX13 = false,
     SIGAP_ANX16 = false;

void TerminaAplicacao() {
    terminacaoPedida = true;
    // Queued, so the code that called this finishes before quit runs; without an application
    // object only the flag records the request.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool TerminacaoSolicitada() { return terminacaoPedida; }

bool FimSolicitado() { return db::terminoSolicitado() || TerminacaoSolicitada(); }
