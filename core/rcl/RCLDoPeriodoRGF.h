#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

// The net current revenue (RCL) of an RGF period, read from the RCL store
// "ANX3_RCL_TOT.XML" of the year's data folder, which the RREO annex III
// computation writes: the row whose ANO is the year; the figure of the
// period is the twelve-month RCL at the end of its last bimester, and the
// fields before it are the figures of the earlier periods of the year.
//
//   quadrimester 1: BIM2            semester 1: BIM3
//   quadrimester 2: BIM2, BIM4      semester 2: BIM3, BIM6
//   quadrimester 3: BIM2, BIM4, BIM6
//
// Every RGF annex that sets limits against the RCL reads it here. The
// windows read it through core/rcl/RCLPeriodoRGF.h, which fills in the run
// state.

enum class TipoPeriodoRGF { Quadrimestre, Semestre };

struct RCLPeriodoRGF {
    bool ok = false;
    QString mensagem;              // why not, in the user's words; empty when ok
    double figura = 0;             // the figure of the period (the field tested)
    QMap<QString, double> campos;  // every field read: "BIM2" -> ..., in reais
    double saldoAnterior = 0;      // SALD_ANT of the year's row
};

// The fields read for a period: numero is 1, 2 or 3 for quadrimesters
// (any other than 1 and 2 counts as 3) and 1 or 2 for semesters (any other
// than 1 counts as 2). The last field is the one tested.
QStringList CamposRCLPeriodo(TipoPeriodoRGF tipo, int numero);

namespace dadosrgf {

// Reads the store. Not ok, with the message to show, when the store is
// missing or the figure of the period is not greater than 0; the message
// names the ordinance `NumPortaria` ("249"). A store that cannot be read, or
// whose year row lacks a field read here (SALD_ANT included), raises the
// loader's error naming the file and the field.
RCLPeriodoRGF LeRCLPeriodoRGF(TipoPeriodoRGF tipo, int numero, const QString& ano, const QString& NumPortaria);

}  // namespace dadosrgf
