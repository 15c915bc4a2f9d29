#pragma once
#include "export/sigap/ArquivoPlano.h"
#include "export/sigap/ContextoSigap.h"

// The seven RGF files of the SIGAP export. Each builder reads its annex data
// files from the data folder and returns the file's records in memory; the
// run writes them with GerarXML once every file was built. The movement date
// uses MesRGF.
namespace sigap {

// "RGFretornoLimiteDespesaPessoal" from "ANX1_RGF_RJ36_RETLIMSIGAP.XML".
RegistrosSigap RGFRetLimDespesaPessoal(const ContextoSigap& ctx);
// "RGFdividaConsolidadaLiquida" from "ANX2_RGF_SIGAP.XML" and "ANX2_RGF_PREV_SIGAP.XML".
RegistrosSigap RGFDividaConsolidadaLiquida(const ContextoSigap& ctx);
// "RGFtrajetoriaAjusteDividaConsolidada" from "ANX2_RGF_LIMITES_SIGAP.XML".
RegistrosSigap RGFTrajetoriaAjusteDividaConsolidada(const ContextoSigap& ctx);
// "RGFgarantiaContragarantia" from "ANX03_P632.XML".
RegistrosSigap RGFGarantiaContraGarantia(const ContextoSigap& ctx);
// "RGFoperacaoCredito" from "ANX4_RGF_SIGAP.XML" and "ANX3_RCL_TOT.XML".
RegistrosSigap RGFOperacaoCredito(const ContextoSigap& ctx);
// "RGFdisponibilidadeCaixa" from "ANX5_RGF_P557_DispCaixaSIGAP.XML", with its totals.
RegistrosSigap RGFdisponibilidadeCaixa(const ContextoSigap& ctx);
// "RGFrestosPagar" from "ANX6_RGF_SIGAP.XML", with its totals.
RegistrosSigap RGFRestosPagar(const ContextoSigap& ctx);

// The total and heading rows of the two annual files, computed from the
// records already in the set (added in exact ten-thousandths).
void SOMA_RGFANEXO5(RegistrosSigap& registros, const ContextoSigap& ctx);
void SOMA_RGFANEXO6(RegistrosSigap& registros, const ContextoSigap& ctx);

}  // namespace sigap
