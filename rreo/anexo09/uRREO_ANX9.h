#pragma once
// RREO annex IX, the payables carried from earlier years by power and body:
// the checks that every prior-year commitment is classified in the previous
// structure, and the table `CdsTemp` (one record per printed line: powers,
// their bodies, the intra-budget powers, totals I, II and III).
//
// A prior-year commitment is a DESPES row on a "3211" record (DESDIS.BALCO);
// its power and body are the first 2 and 4 characters of CODLO_ANT, modality
// "91" of CATEC_ANT marks it intra-budget. The amounts come from three
// grouped statements run once per build (the commitments with their
// cancellations, the payments, the balance to pay), matched to the lines by
// (group, processed flag, code); body lines never enter a total, their
// amounts already being in their power's line.
#include <QDate>
#include <QList>
#include <QString>

#include "core/anexo/Progresso.h"
#include "platform/dataset/FieldDef.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRREO_ANX9 {

struct Entrada {
    int Ano = 0;                     // the exercise year
    QDate DataFinal;                 // the bimester's last day
    int Bimestre = 0;                // 1..6
    int Divisor = 1;                 // 1 or 1000
    db::Conexao* Conexao = nullptr;  // the year's database
};

// The fields of CdsTemp, in their fixed order.
QList<FieldDef> Campos();
// The ten amount columns: RP_ANT .. RP_APAGAR, RPN_ANT .. RPN_APAGAR.
QStringList ColunasValor();

// The two checks before a print: the message that refuses it (prior-year
// commitments without power and body, or without the modality of their
// category), empty when every commitment is classified.
QString PreVerificacao(db::Conexao& conexao);

// Empties and refills CdsTemp: lines, amounts (divided by the unit, not
// rounded), then the three totals. Database errors propagate.
void GeraQuadro(ClientDataSet& CdsTemp, const Entrada& entrada, const anexo::Progresso& progresso = {});

}  // namespace uRREO_ANX9
