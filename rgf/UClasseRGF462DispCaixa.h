#pragma once

// The table of RGF annex V, the statement of cash availability at the end of
// the exercise year: per destination of resources (resource link), the gross
// cash of the bank accounts, the financial obligations that weigh on it and
// the net cash (gross less obligations), in three blocks: "A" linked
// resources, "B" unlinked ones (VINCODIGO.TIPO "R"), "C" the own pension
// scheme (entities of TABEMPRESA.TIPO 8).
//
//   cash         the cash book ORDCAI of the bank accounts DESCON, every
//                movement of the year's database; links used by commitments
//                but held by no bank account come with cash 0
//   obligations  commitments of "3211" records still to pay at 31 December,
//                liquidated and unpaid budget commitments at 31 December
//                (CALCULA_APAGAR), and the ledger balance of the accounts of
//                the obligation filter file (UParamObrigacoes.h): CONDIA, or
//                CONDIA_TCE for the SIAFI chart
//
// The parts of the obligations all count (an amount equal to another from a
// different part is not dropped), and an obligation whose link, block and
// power have no cash row gets a row of its own with cash 0.
//
// Fields, in order: VINGRUPO (3), VINCODIGO (3), VINCODIGONOME (40),
// VINCULADO (1), CAIXA, OBRIGACOES, LIQUIDO (floats, reais, not rounded by a
// unit), PODER (1: "E", "L", "P" when split by power, empty otherwise). The
// table ends indexed on VINCODIGONOME.

#include <QString>
#include <QVariantList>

#include "core/anexo/Progresso.h"
#include "platform/dataset/FieldDef.h"

class ClientDataSet;

namespace UClasseRGF462DispCaixa {
// The code of an entity whose accounts, commitments and postings are left
// out (the chamber, when the executive issues its report without the
// legislative power), or empty. Set by the caller before each build.
extern QString EmpresaExcluida;
}  // namespace UClasseRGF462DispCaixa

class TRGF462DispCaixa {
public:
    TRGF462DispCaixa() = delete;

    static QList<FieldDef> Campos();

    // Fills CDS (rebuilt from nothing) through dm->sqlClasse's connection;
    // one step per cash row. `MS` splits every row by power. Only the
    // chamber chosen (`EntidadeCamara`) when set; never `EmpresaExcluida`.
    // Database errors propagate; an entity code that is not a number raises
    // ErroConversao; a refused pattern of the filter file raises
    // obrigacoes::ErroPadraoConta before anything is read.
    static void GeraQuadro(ClientDataSet& CDS, const anexo::Progresso& BARRAPROGRESSO, bool MS);

    // The ledger part of the obligations: its statement (one SELECT, to be
    // joined to the others) and its bound values, from the active chart of
    // the filter file (created with its defaults when missing).
    struct Parte {
        QString sql;
        QVariantList parametros;
    };
    static Parte MontaFiltroObrigacoes(bool MS);
};
