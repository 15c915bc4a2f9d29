#pragma once

// The year-end unprocessed payables both halves of the budget-balance annex
// (RREO annex I) read at the year's end: CALCULA_APAGAR on 31 December of
// the client's year (CADCLI.MEXER), its NPROCESSADO summed by the columns
// each half tests. The revenue half counts the budget records' part for its
// deficit row, the expense half every group of its rows.
//
// The procedure walks every commitment, liquidation and payment of the year:
// a window printing both halves computes it once and hands the result to
// both builders through their inputs; a builder given none computes it
// itself, with the same figures.

#include <QDate>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {
class Conexao;
}

namespace uRREO_ANX1_APAGAR {

// One group of commitments and its unprocessed payables.
struct Grupo {
    QVariant catec, tipo, elemento;  // the commitment's CATEC, TIPO and ELEMENTO
    bool orcamentario = false;       // its record is a budget record (DESDIS.EXTRA 'N')
    bool semReserva = false;         // neither a reserve commitment ('RD') nor pointing at one
    bool ateDataFinal = false;       // committed up to DataFinal
    qint64 naoProcessado = 0;        // centavos
};

struct NaoProcessado {
    QDate DataFinal;  // the period end it was computed for
    QVector<Grupo> grupos;
};

// Computes the groups on `conexao`; DataFinal is the period's last day.
// Database errors propagate.
NaoProcessado Calcula(db::Conexao& conexao, const QDate& DataFinal);

// The precomputed result when it was made for DataFinal, otherwise a new
// computation on `conexao`.
std::shared_ptr<const NaoProcessado> Obtem(const std::shared_ptr<const NaoProcessado>& pronto, db::Conexao& conexao,
                                           const QDate& DataFinal);

}  // namespace uRREO_ANX1_APAGAR
