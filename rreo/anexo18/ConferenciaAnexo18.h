#pragma once
// The checks of an annex XVIII print before anything is computed: the data
// files the summary copies are there, of this bimester and in R$ 1.
#include "rreo/anexo18/CalculoAnexo18.h"

namespace anexo18 {

// In order: annex I (revenue, expense), the RCL store and the bimester's
// RCL, annexes V, VI, VII, IX and XVI: a missing one (or an RCL of 0) is
// told and the print stops (OperacaoCancelada). Then a file of VI, VII, IX
// or XVI printed for another period, or of I, VI, VII, IX, XI or XVI not in
// R$ 1, stops it naming the annex. Last, a missing annex XI file is only
// warned about (its line is left out).
void ConfereArquivos(const CalculoAnexo18::Entrada& e);

}  // namespace anexo18
