#pragma once
#include <QList>
#include <QString>

// The annexes the transparency document knows, by the pair (TIPO, ANX) with
// which the runs name them. TIPO is "RREO" or "RGF"; ANX is the annex number,
// and for RGF annexes I, V and VI the number and the power ("E" executive,
// "L" legislative). Pairs are compared as exact, case-sensitive text.
namespace tcems {

using namespace Qt::StringLiterals;

struct ParAnexo {
    QString TIPO;
    QString ANX;

    bool operator<(const ParAnexo& o) const { return TIPO != o.TIPO ? TIPO < o.TIPO : ANX < o.ANX; }
    bool operator==(const ParAnexo& o) const = default;
};

struct CodigoAnexo {
    ParAnexo par;
    // The annex has a writer of its own (RREO II, IX, XIII, XVII); the
    // others are written by walking their line template.
    bool escritorProprio = false;
    // The line template in the table-definition folder; empty for RREO II.
    QString modelo;
    // Line captions pass through TrocaCaracteresEspeciais.
    bool dobrado = false;
    // How messages name the annex: "Anexo XVI da RREO", "Anexo V da RGF (Legislativo)".
    QString nome;
};

// The 24 pairs, RREO first, in annex order.
const QList<CodigoAnexo>& codigosAnexo();

// The entry of a pair, or null for a pair outside the table.
const CodigoAnexo* codigoAnexo(const QString& TIPO, const QString& ANX);

}  // namespace tcems
