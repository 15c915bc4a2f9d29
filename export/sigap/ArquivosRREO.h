#pragma once
#include "export/sigap/ArquivoPlano.h"
#include "export/sigap/ContextoSigap.h"

// The six RREO files of the SIGAP export. Each builder reads its annex data
// files from the data folder and returns the file's records in memory; the
// run writes them with GerarXML once every file was built. The movement date
// uses MesRREO (the health file MesSemestreRREO); the file bar is the RREO
// tab's P3.
namespace sigap {

// "RRresultadoNominalDivida" from "ANX6_RREO_SIGAP.XML" and the nominal-result
// target of "ANX6_METAFISCAL.XML", with five group records.
RegistrosSigap RRresultadoNominalDivida(const ContextoSigap& ctx);
// "RRrestosUnidadeOrcamentaria" from "ANX9_RREO_SIGAP.XML", in the annex's order.
RegistrosSigap RRrestosUnidadeorcamentaria(const ContextoSigap& ctx);
// "RRreceitaDespesaMDE" from "ANX10_RREO_SIGAP.XML", with three group records.
RegistrosSigap RRreceitaDespesaMDE(const ContextoSigap& ctx);
// "RRreceitaDespesaSAUDE" from "ANX16_RREO_SIGAP.XML", with one group record.
RegistrosSigap RRreceitaDespesaSAUDE(const ContextoSigap& ctx);
// "RRreceitaOpeCreDespesaCapital" from annex XI's three SIGAP tables, with
// the records of SOMA_RRANEXO11 last (annual).
RegistrosSigap RRreceitaOpeCreDespesaCapital(const ContextoSigap& ctx);
// "RRprojecaoAtuarialRPPS" from "ANX13_RREO_SIGAP.XML" (annual).
RegistrosSigap RRprojecaoAtuarialRPPS(const ContextoSigap& ctx);

// The RECEITAS and DESPESAS totals and the heading of the credit-operation
// file, from the records already in the set (their formatted amounts added in
// exact ten-thousandths). RECEITAS adds every record whose account contains
// "11101"; DESPESAS the net capital expense records ("111020100000000")
// alone, since the gross expense, its deductions and the result row would
// count it several times over.
void SOMA_RRANEXO11(RegistrosSigap& registros, const ContextoSigap& ctx);

}  // namespace sigap
