/*
 * Builds a small municipal database whose year-end figures can be worked out by hand, and turns
 * its state into the inputs of the two annex builders. Constructing BaseCaixa runs the SQL script
 * on a test database and then opens a data module on it. After that, entradaCaixa and
 * entradaRestos gather the year, state, chamber and connection from the globals `dm` and
 * EntidadeCamara. They read those globals at the moment of the call, so a test needs a live
 * BaseCaixa first, and must set the chamber before it asks for an input.
 */
#pragma once
// A small year-end database for the RGF annexes V and VI: the executive (1),
// the chamber (2) and the pension fund (3), bank accounts of each with cash
// movements, commitments of the year and of earlier years in every state
// (liquidated or not, paid or not), the ledger on the obligation accounts
// and on the audit court's 211, and links held by no bank account.
//
//   link     block  cash (1 / 2 / 3)     obligations (commitments; ledger)
//   001/000  B      7500 / 800 / -       1: 200 + 350 (3211)  2: 200 ; 1: 300  2: 100
//   002/010  A      2500 / - / -         1: 200 + 200 (3211, a second part)
//   004/030  A      no bank account      1: 700
//   005/050  A      no bank account      ledger only, 1: 80
//   006/001  C      - / - / 49000        3: 400 ; 3: 60
#include <QString>
#include <gtest/gtest.h>

#include <memory>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"
#include "rgf/anexo06/UClasseRGF462RestosPagar.h"
#include "suite/BancoTeste.h"
#include "tests/apoio/BancoModelo.h"
#include "tests/core/dados/AmbienteBaseDados.h"

namespace teste::caixa {

// Budget sheets owe what is liquidated less paid: commitment 100 gives 600 - 400 = 200, and 104
// gives 400, its other 500 not being liquidated. Sheet 11 (3211) owes what is committed less paid:
// 101 gives 500 - 150 = 350, and 106 gives 200 with no liquidation at all. The ledger gives 300
// for entity 1 on 001/000, without the 999 on 323701 or the 5000 on 211101, and 150 - 50 = 100 for
// entity 2. Commitment 105 has no creditor, so an inner join to DESFOR would lose its 200. A
// changed amount here changes the table above and the totals tests expect.
inline const char* const kScript = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CÂMARA MUNICIPAL', 2);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'INSTITUTO DE PREVIDÊNCIA', 8);
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'PROPRIOS');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'SAUDE');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('004', 'CONVENIOS');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('005', 'EXTRA');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('006', 'RPPS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('001', '000', 'RECURSOS ORDINÁRIOS', 'R');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('002', '010', 'SAÚDE', 'V');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('004', '030', 'CONVÊNIO', 'V');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('005', '050', 'DEPÓSITOS', 'V');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('006', '001', 'RPPS', 'V');
INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (1, 1, '001', '000');
INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (2, 1, '002', '010');
INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (3, 2, '001', '000');
INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (4, 3, '006', '001');
INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (1, 10000, 0, '2012-01-10');
INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (1, 0, 2500, '2012-05-10');
INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (2, 3000, 0, '2012-02-10');
INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (2, 0, 500, '2012-09-10');
INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (3, 800, 0, '2012-03-10');
INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (4, 50000, 1000, '2012-04-10');
INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (10, 1, '333901', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (11, 1, '321101', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (12, 2, '333901', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (13, 1, '333901', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (14, 3, '333901', 'N');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO, CODIF) VALUES (100, 10, '2012-03-01', 1000, '001', '000', 1);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO, CODIF) VALUES (101, 11, '2011-10-01', 500, '001', '000', 1);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO, CODIF) VALUES (102, 12, '2012-04-01', 300, '001', '000', 1);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO, CODIF) VALUES (103, 13, '2012-05-01', 700, '004', '030', 1);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO, CODIF) VALUES (104, 14, '2012-06-01', 900, '006', '001', 1);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO, CODIF) VALUES (105, 10, '2012-07-01', 200, '002', '010', NULL);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, VINGRUPO, VINCODIGO, CODIF) VALUES (106, 11, '2011-12-01', 200, '002', '010', 1);
INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (100, 600, '2012-04-01');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (100, 1, 400, '2012-05-01');
INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (101, 500, '2011-11-01');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (101, 2, 150, '2012-02-01');
INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (102, 300, '2012-05-01');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (102, 3, 100, '2012-06-01');
INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (103, 700, '2012-06-01');
INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (104, 400, '2012-07-01');
INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (105, 200, '2012-08-01');
INSERT INTO CONDIA (SEQUENCIA, DATAE, BALCO, CREDI, DEBIT, EMPRESA, VINGRUPO, VINCODIGO) VALUES (1, '2012-02-01', '323101', 300, 0, 1, '001', '000');
INSERT INTO CONDIA (SEQUENCIA, DATAE, BALCO, CREDI, DEBIT, EMPRESA, VINGRUPO, VINCODIGO) VALUES (2, '2012-02-01', '323701', 999, 0, 1, '001', '000');
INSERT INTO CONDIA (SEQUENCIA, DATAE, BALCO, CREDI, DEBIT, EMPRESA, VINGRUPO, VINCODIGO) VALUES (3, '2012-02-01', '324101', 150, 50, 2, '001', '000');
INSERT INTO CONDIA (SEQUENCIA, DATAE, BALCO, CREDI, DEBIT, EMPRESA, VINGRUPO, VINCODIGO) VALUES (4, '2012-02-01', '211101', 5000, 0, 1, '001', '000');
INSERT INTO CONDIA (SEQUENCIA, DATAE, BALCO, CREDI, DEBIT, EMPRESA, VINGRUPO, VINCODIGO) VALUES (5, '2012-02-01', '323101', 80, 0, 1, '005', '050');
INSERT INTO CONDIA (SEQUENCIA, DATAE, BALCO, CREDI, DEBIT, EMPRESA, VINGRUPO, VINCODIGO) VALUES (6, '2012-02-01', '323101', 60, 0, 3, '006', '001');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, EMPRESA, BALCO, CREDI, DEBIT, VINGRUPO, VINCODIGO) VALUES (1, 1, 1, '211101', 444, 0, '001', '000');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, EMPRESA, BALCO, CREDI, DEBIT, VINGRUPO, VINCODIGO) VALUES (2, 2, 2, '211101', 55, 0, '001', '000');
COMMIT;
)";

// Member order matters: `modulo` is declared after `amb`, so it is destroyed first and the data
// module is gone before the environment that holds its database.
struct BaseCaixa {
    teste::AmbienteBaseDados amb{true, false};
    // Left empty until the constructor body fills it, because the module must not open the
    // database before the script has run.
    std::unique_ptr<Tdm> modulo;
    BaseCaixa() {
        // The script ends in COMMIT, without which the connection opened below would not see its
        // rows. fromUtf8 keeps the accented names intact.
        const QString erro = suite::executaScript(amb.bancoAtual, QString::fromUtf8(kScript));
        // A fatal ASSERT cannot be used in a constructor, as it needs to return. After a failed
        // script the test is marked as failed but carries on, so later mismatches may only be
        // consequences of this one.
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        modulo->sqlClasse.setConexao(modulo->Conexao);
        // The chamber is a global that outlives the test, so it is cleared here and again in the
        // destructor; a value left by one test would otherwise reach the next one's inputs.
        EntidadeCamara.clear();
    }
    ~BaseCaixa() { EntidadeCamara.clear(); }
};

// The builders' inputs as the windows hand them over: the chamber chosen
// (EntidadeCamara), the year and the state of CADCLI and the connection of
// the data module `dm`.
inline UClasseRGF462DispCaixa::Entrada entradaCaixa(bool ms = false, const QString& excluida = {}) {
    // Designated initialisers must follow the order in which Entrada declares its fields. Conexao
    // is a pointer into the data module, not a copy, so the result must not be used after
    // BaseCaixa is destroyed.
    return {.MS = ms,
            .Ano = dm->AnoCliente().toInt(),
            .EntidadeCamara = EntidadeCamara,
            .EmpresaExcluida = excluida,
            .EST = dm->EstadoCliente(),
            .Conexao = &dm->Conexao};
}
// `unidade` is the divisor of the amounts: 1 for reais, 1000 for thousands.
inline UClasseRGF462RestosPagar::Entrada entradaRestos(int unidade = 1, bool ms = false, const QString& excluida = {}) {
    // The closing date is fixed while the year comes from `dm`, so the two agree only for a 2012
    // client. Every dated row of the script falls on or before that day, the latest being the bank
    // movement of 2012-09-10.
    return {.UNIDADE = unidade,
            .DATA_FIM = QDate(2012, 12, 31),
            .EMPRESA = QString(),
            .MS = ms,
            .Ano = dm->AnoCliente().toInt(),
            .EntidadeCamara = EntidadeCamara,
            .EmpresaExcluida = excluida,
            .EST = dm->EstadoCliente(),
            .Conexao = &dm->Conexao};
}

}  // namespace teste::caixa
