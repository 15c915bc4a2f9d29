#pragma once
#include <QHash>
#include <QSet>
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/dataset/DataPacket.h"

// The key of a source an export reads: the field (or the fields together)
// its writer finds or classifies the rows by, the values the writer knows
// and whether a value names one row. The exports (TCE-MS, SIGAP) declare one
// per source, and one routine checks the rows against it as they are read.
//
// A row without the key, with a value the writer does not know, or with a
// value repeated where it names one row is a damaged file: taken as data it
// would drop the row without a word, write a line of zeros, or write the
// same record twice (or let a copy with another amount replace the true
// one). The check stops at the first such row, before the rest is read.
//
//   // RGF V's cash source: a resource (group, code, kind, power) is one row;
//   // the power is blank where the window did not split the rows by power.
//   const QList<anexo::ChaveFonte> chaves{
//       anexo::ChaveFonte::umaLinhaPorValor({u"VINGRUPO"_s, u"VINCODIGO"_s, u"VINCULADO"_s, u"PODER"_s})
//           .podendoFicarEmBranco({u"PODER"_s}),
//       anexo::ChaveFonte(u"PODER"_s).conhecendo({QString(), u"E"_s, u"L"_s, u"P"_s})
//           .podendoFicarEmBranco({u"PODER"_s})};
//   cds.ConfereLinhaLida = anexo::conferenciaDasChaves(arquivo, chaves,
//                                                     [](const QString& m) { throw Erro(m); });
//   cds.LoadFromFile(arquivo);  // stops at the first row that repeats a resource
namespace anexo {

struct ChaveFonte {
    // Any value, in any number of rows.
    ChaveFonte(const QString& campo) : campos{campo} {}

    // Each value names one row (a line number, a year, a code).
    static ChaveFonte umaLinhaPorValor(const QString& campo);
    // The fields together name one row (a group and its line, a function and
    // its subfunction); each field on its own may repeat.
    static ChaveFonte umaLinhaPorValor(const QStringList& campos);

    // Only these values are known (as compared: a number's general form, "7"
    // or "16.1"; a text as stored, blanks included).
    ChaveFonte& conhecendo(const QStringList& valores);
    // Only these values name one row each (the others may repeat).
    ChaveFonte& unicos(const QStringList& valores);
    // These values may repeat although every other names one row (a row
    // that no line reads, as a line number 0).
    ChaveFonte& repetindo(const QStringList& valores);
    // These fields of the key may be blank, or missing from the file: a
    // blank is then a value (the power of a row the writer did not split by
    // power), not a missing key.
    ChaveFonte& podendoFicarEmBranco(const QStringList& campos);

    QStringList campos;
    QStringList emBranco;    // the fields of `campos` that may be blank
    QStringList conhecidos;  // empty: every value
    QStringList soUnicos;    // with todosUnicos false: the values naming one row
    QStringList repetiveis;  // with todosUnicos true: the values that may repeat
    bool todosUnicos = false;
};

// The row check of a load of `nome`: data_packet::ConfereLinha, throwing
// what `recusa` throws with the structure message (it names the file, the
// row, the field and the value). A key field the file lacks is left to the
// caller (its own message); a row without the key is refused with
// TextoLinhaSemChave's message.
using RecusaFonte = std::function<void(const QString& mensagem)>;
data_packet::ConfereLinha conferenciaDasChaves(const QString& nome, const QList<ChaveFonte>& chaves,
                                               const RecusaFonte& recusa);

// The fields the file must have and every row must fill: those the keys
// name that some key does not let be blank.
QStringList camposPreenchidos(const QList<ChaveFonte>& chaves);

}  // namespace anexo
