#pragma once
#include "core/rcl/RCLDoPeriodoRGF.h"

// The RCL of an RGF period as the windows read it: the store of
// core/rcl/RCLDoPeriodoRGF.h, its message naming the ordinance of the run
// (NumPortaria).
RCLPeriodoRGF LeRCLPeriodoRGF(TipoPeriodoRGF tipo, int numero, const QString& ano);
