/*
 * Reaches the separate annex flags by number: both accessors return a reference to the member
 * itself, so LimpaFlags clears it by assigning through the call.
 */
#include "core/dados/UDmMs.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

TDMMS* DMMS = nullptr;

TDMMS::TDMMS(QObject* parent) : QObject(parent) { setObjectName(u"DMMS"_s); }

bool& TDMMS::AnexoRREO(int n) {
    // Position is the mapping: annex n must sit at index n - 1, so 18 reaches ANX18.
    bool* const f[] = {&ANX1,  &ANX2,  &ANX3,  &ANX4,  &ANX5,  &ANX6,  &ANX7,  &ANX8,  &ANX9,
                       &ANX10, &ANX11, &ANX12, &ANX13, &ANX14, &ANX15, &ANX16, &ANX17, &ANX18};
    if (n < 1 || n > 18) throw std::out_of_range("anexo da RREO fora de 1 a 18");
    return *f[n - 1];
}

bool& TDMMS::AnexoRGF(int n) {
    bool* const f[] = {&RGF_ANX1, &RGF_ANX2, &RGF_ANX3, &RGF_ANX4, &RGF_ANX5, &RGF_ANX6, &RGF_ANX7};
    if (n < 1 || n > 7) throw std::out_of_range("anexo da RGF fora de 1 a 7");
    return *f[n - 1];
}

void TDMMS::LimpaFlags() {
    for (int n = 1; n <= 18; ++n) AnexoRREO(n) = false;
    for (int n = 1; n <= 7; ++n) AnexoRGF(n) = false;
    // In neither numbered table, so the loops above do not reach it.
    GERA_5_6 = false;
}
