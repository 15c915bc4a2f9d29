#pragma once
// RREO annex II, "DEMONSTRATIVO DA EXECUÇÃO DAS DESPESAS POR FUNÇÃO E
// SUBFUNÇÃO": the rows of the report in their order (total (I), functions
// and subfunctions; total (II), intra-budget functions and subfunctions;
// total (III)), summed from one run of the allocation records' execution;
// the builder derives the balances and shares and saves the table as
// "RREO_ANX2_DESPESA.XML" in the data folder.
//
// Fields, in this order: GRUPO, ORDEM, LINHAMA (integers); FUNCAO (10),
// NFUNCAO (80), CODIGO (10), NOME (80); DOT_INICIAL, CRED_ADD, DOT_ATUAL,
// DEMP_PER, DEMP_ACUM, DEMP_PERC, DEMP_TPERC, DLIQ_PER, DLIQ_ACUM, DLIQ_PERC,
// DLIQ_TPERC, SALDO, SALDOEMP, RP_NAO_PROCESSADO (floats; money in the report
// unit to the cent of reais, anexo::DivideUnidade; percentages undivided,
// rounded to two decimals).
#include <QDate>

#include "core/anexo/Progresso.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRREO_ANX2_DESPESA {
// What one build computes.
struct Entrada {
    QDate DataInicial;
    QDate DataFinal;                  // December: the unprocessed payables count
    int Divisor = 1;                  // 1 or 1000
    bool EmpenhadoLiquidado = false;  // bimester 6 with "Considerar o Empenhado como Liquidado"
    db::Conexao* Conexao = nullptr;   // the year's database
};
// The last input a window handed over, kept between prints as the unit's
// variables are: written by the caller, never read by the builder.
extern Entrada Ultima;
}  // namespace uRREO_ANX2_DESPESA

class TRREO_ANX2_DESPESA {
public:
    TRREO_ANX2_DESPESA() = delete;
    // Rebuilds CDS from Entrada.Conexao, one step per row, and saves the
    // file. An invalid period raises ErroConversao; database errors
    // propagate.
    static void GeraQuadro(ClientDataSet& CDS, const uRREO_ANX2_DESPESA::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
