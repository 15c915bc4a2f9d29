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

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <memory>

#include "core/anexo/Progresso.h"
#include "platform/dataset/FieldDef.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace UClasseRGF462DispCaixa {
// What one build reads besides the database.
struct Entrada {
    bool MS = false;         // split every row by power (the TCE-MS option)
    int Ano = 0;             // the exercise year (CADCLI.MEXER): obligations at its 31 December
    QString EntidadeCamara;  // the chamber chosen in the main window: only its rows; empty = none
    // The code of an entity whose accounts, commitments and postings are
    // left out (the chamber, when the executive issues its report without
    // the legislative power), or empty.
    QString EmpresaExcluida;
    QString EST;                     // the client's state: the defaults of a missing obligation filter file
    db::Conexao* Conexao = nullptr;  // the year's database
};
}  // namespace UClasseRGF462DispCaixa

// What the year-end builders (annexes V and VI) share: each source is read
// once, summed by entity and resource link without joins, and the block and
// power of a row come from the entity's and the link's kinds, read once.
namespace caixaRGF {

// A row of annexes V and VI: the link, its kind ("A", "B", "C") and, when
// the rows are split for the TCE-MS, the power.
struct Chave {
    QString vingrupo, vincodigo, vinculado, poder;
    bool operator==(const Chave&) const = default;
};
inline size_t qHash(const Chave& c, size_t semente = 0) {
    return qHashMulti(semente, c.vingrupo, c.vincodigo, c.vinculado, c.poder);
}

// TABEMPRESA and VINCODIGO as the statements' joins would see them.
struct Cadastros {
    QHash<int, int> tipoEmpresa;  // TIPO by EMPRESA; -1 for a null TIPO
    struct Vinculo {
        QString nome, tipo;
    };
    QHash<QString, Vinculo> vinculos;  // by VINGRUPO + "|" + VINCODIGO
    static Cadastros le(db::Conexao& c);
    bool existe(int empresa) const { return tipoEmpresa.contains(empresa); }
    // "C" the pension fund (TIPO 8), "B" an unlinked resource (VINCODIGO.TIPO "R"), else "A".
    QString vinculado(int empresa, const QString& vingrupo, const QString& vincodigo) const;
    // "L" the chamber (TIPO 2), "P" the pension fund, else "E".
    QString poder(int empresa) const;
    QString nome(const QString& vingrupo, const QString& vincodigo) const;
    // The row an entity's amount on the link goes to; `MS` splits by power.
    Chave chave(int empresa, const QString& vingrupo, const QString& vincodigo, bool MS) const {
        return {vingrupo, vincodigo, vinculado(empresa, vingrupo, vincodigo), MS ? poder(empresa) : QString()};
    }
};

// The chamber chosen (only its rows) and the entity left out, as numbers.
struct Entidades {
    int camara = 0, excluida = 0;
    bool temCamara = false, temExcluida = false;
    // Raises ErroConversao for a code that is not a number.
    static Entidades daEntrada(const QString& camara, const QString& excluida);
    bool aceita(int empresa) const {
        return (!temCamara || empresa == camara) && (!temExcluida || empresa != excluida);
    }
};

// CALCULA_APAGAR at 31 December of `ano`, summed by entity and link: what
// annex V counts as obligations and what annex VI shows (centavos).
struct Empenhos {
    int empresa = 0;
    QString vingrupo, vincodigo;
    qint64 obrigacoes = 0;                                         // "3211" APAGAR + budget PROCESSADO
    qint64 apagar = 0, processado = 0, nprocessado = 0, pago = 0;  // the year's budget commitments
    qint64 anteriorPr = 0, anteriorNp = 0, anteriorTotal = 0;      // earlier years' "3211" ones
    bool doAno = false;                                            // some budget commitment of the year
};
QList<Empenhos> leEmpenhos(db::Conexao& c, int ano);

// The payables at `data` joined to their commitments and summed by the
// commitment's sheet, link and year: a derived table for a FROM clause, with
// the columns FICHA, VINGRUPO, VINCODIGO, ANO (of DATAE), APAGAR,
// PROCESSADO, NPROCESSADO, VAPAG and N (the commitments). Its one "?" is the
// date; `condicao`, on the commitment D, keeps only the commitments it
// accepts. The sheet's columns are then joined once per group, not once per
// commitment. Within a run the groups come from the run's sums
// (`anexo::FonteAPagarSomada`), where `condicaoSomada` is the same test on
// the sums A (its year of DATAE "CAST(A.MESE / 100 AS INTEGER)"); a
// `condicao` without it keeps the statement as written.
QString APagarPorFicha(db::Conexao& c, const QDate& data, const QString& condicao = {},
                       const QString& condicaoSomada = {});

// An amount of an entity on a link (centavos), as a statement gives it.
struct Saldo {
    bool semEmpresa = false;  // a null entity: no join would take it
    int empresa = 0;
    QString vingrupo, vincodigo;
    qint64 valor = 0;
};

// What annexes V and VI read of the year's database whatever the run's
// choices (entities, split by power, unit): the entities' and links' kinds,
// the payables at 31 December, the bank accounts' cash and the links they
// hold. Read once per run (MemoriaExecucaoRGF.h).
struct Fontes {
    Cadastros cadastros;
    QList<Empenhos> empenhos;
    QList<Saldo> caixa;    // by the bank account's entity and link
    QSet<QString> contas;  // "VINGRUPO|VINCODIGO" of every bank account
};
std::shared_ptr<const Fontes> leFontes(db::Conexao& c, int ano);

}  // namespace caixaRGF

class TRGF462DispCaixa {
public:
    TRGF462DispCaixa() = delete;

    static QList<FieldDef> Campos();

    // Fills CDS (rebuilt from nothing) from Entrada.Conexao; one step per
    // cash row. Only the chamber chosen (`EntidadeCamara`) when set; never
    // `EmpresaExcluida`. Database errors propagate; an entity code that is
    // not a number raises ErroConversao; a refused pattern of the filter
    // file raises obrigacoes::ErroFiltro before anything is read; no
    // database raises anexo::ErroEntrada.
    static void GeraQuadro(ClientDataSet& CDS, const UClasseRGF462DispCaixa::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
    // The same on sources already read (annex VI reads them once for both).
    static void GeraQuadro(ClientDataSet& CDS, const UClasseRGF462DispCaixa::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO, const caixaRGF::Fontes& fontes);

    // The ledger part of the obligations: its statement (the balance by
    // entity and link) and its bound patterns, from the active chart of the
    // filter file (created with its defaults for the state `EST` when
    // missing). The power comes from the entity, not from here.
    struct Parte {
        QString sql;
        QVariantList parametros;
    };
    static Parte MontaFiltroObrigacoes(const QString& EST);
};
