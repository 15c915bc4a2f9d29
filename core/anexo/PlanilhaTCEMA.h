#pragma once

// The TCE-MA staging set (`PlanilhaTCEMA`): one row per spreadsheet line,
// LINHA (the annex row's LINHAMA), TIPO and the value columns B to J (or the
// columns a window defines), from which the court's workbook is filled.
//
// A print builds the set whole in memory (`CRIA_XML`, then
// `AdicionaLinhaXML` for each row) and saves it ONCE (`SalvaXML`), written
// atomically: a failed save leaves the previous print's file byte-identical
// and raises one arquivos::ErroGravacao naming the file.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FieldDef.h"

namespace office {
class PlanilhaTCE;
}

class PlanilhaTCEMA {
public:
    // The standard fields: LINHA Integer, TIPO String(1), B..J Currency.
    static QList<FieldDef> Campos();

    // The staging file ("<data folder>/QM58AX01MA.XML"); empty = none.
    const QString& arquivo() const { return arquivo_; }
    void defineArquivo(const QString& caminho) { arquivo_ = caminho; }

    // Starts an empty set with `campos`: no row of an earlier print is
    // carried over. Nothing is written yet.
    void CRIA_XML(const QList<FieldDef>& campos = Campos());
    // Appends and posts a row; `valores` by column name ("B".."J"); columns
    // not given stay empty. A set without TIPO ignores `tipo`.
    void AdicionaLinhaXML(int linha, const QString& tipo, const QVariantMap& valores);
    // Writes the set to `arquivo()` (or to `caminho`, for a copy such as the
    // SIGAP file) in one atomic write.
    void SalvaXML();
    void SalvaComo(const QString& caminho);
    // True when the set holds rows of this print (CRIA_XML ran).
    bool ativa() { return cds_.Active(); }

    // A spreadsheet cell filled from a staging column: column letter, staging
    // field and, when not empty, the only TIPO it applies to.
    struct CelulaXML {
        QString coluna;
        QString campo;
        QString tipo;
    };
    // Writes, for each row from first to last whose LINHA is not 0, the cells
    // <coluna><LINHA> in the order given, as numbers.
    void TransfereXML(office::PlanilhaTCE& planilha, const QList<CelulaXML>& celulas);

    // The set itself, for windows that read it back (a clone, a locate).
    ClientDataSet& dados() { return cds_; }

private:
    ClientDataSet cds_{QStringLiteral("cdsXML")};
    QString arquivo_;
};
