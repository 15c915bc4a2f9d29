/*
 * Runs the dadosrgf limits and summary routines inside digitacao::AvisaEstrutura, which hands the
 * limits path back; summary rows come ready-made or are computed by a callback.
 */
#include "core/rcl/ArquivosResumoRGF.h"

#include "core/digitacao/ArquivoDigitacao.h"

QString PreparaArquivoLimites(ClientDataSet& Cds, const QString& nome) {
    return digitacao::AvisaEstrutura([&] { return dadosrgf::PreparaArquivoLimites(Cds, nome); });
}

void PostaResumoRGF(const QMap<int, ValoresResumo>& linhas) {
    digitacao::AvisaEstrutura([&] { dadosrgf::PostaResumoRGF(linhas); });
}

void PostaResumoRGF(const std::function<QMap<int, ValoresResumo>(ClientDataSet&)>& calcula) {
    digitacao::AvisaEstrutura([&] { dadosrgf::PostaResumoRGF(calcula); });
}
