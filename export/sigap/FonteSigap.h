#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "core/anexo/ChavesFonte.h"
#include "platform/dataset/ClientDataSet.h"

// An annex data file of the data folder opened for reading by a SIGAP file
// builder, and its values read as the builders need them.
//
// Errors name the file: a missing or damaged file ("Não foi possível abrir o
// arquivo ..."), a field the file lacks (the structure message names the
// field and the file), a declared field of another type, a file without
// rows, a row without its key (or with a key value the builder does not
// know, or repeated where it names one row), a value that is no number, an amount the files cannot carry (not
// finite, or 10^13 and beyond; the message names the field and the row).
// They travel to the screen, which stops
// the run before any file is written.
namespace sigap {

// Whether a source may have no rows. An annex window writes every row of its
// statement, so an empty source is a file that went wrong: the court file
// would go out with its fixed records at 0.00. Accepted empty are only a
// typed file whose empty form means "nothing typed" (the nominal-result
// target) and the files whose empty form has an outcome of its own (the
// education groups, the totals of credit operations and capital expense).
enum class SemLinhas { Recusada, Aceita };

// The key of a source: its field, the values the builder knows, whether a
// value names one row (anexo::ChaveFonte).
using Chave = anexo::ChaveFonte;

class FonteSigap {
public:
    // Opens `nome` of `pastaDados` (name matched without regard to case).
    // `chaves`: the fields the builder finds or classifies its rows by (the
    // row's number, its account, its resource code); the file must have
    // them and every row must carry them with a value the builder knows,
    // not repeated where it names one row, or the file is damaged
    // (anexo::TextoLinhaSemChave): the reading stops at that row.
    // `declarados`: the fields the file must have, with compatible types
    // (extra fields are accepted); empty for a source without a fixed list.
    FonteSigap(const QString& pastaDados, const QString& nome, const QList<Chave>& chaves,
               const QList<FieldDef>& declarados = {}, SemLinhas semLinhas = SemLinhas::Recusada);

    const QString& nome() const { return nome_; }
    ClientDataSet& cds() { return *cds_; }
    int quantidade() { return cds_->RecordCount(); }

    // The value's text as the formatters read it: a number in plain decimal
    // form with a decimal comma, an integer's digits, a text as stored, empty
    // for a null.
    QString texto(const QString& campo);
    // FormataValor "V" of the field's text; `semSinal` removes every "-".
    QString V(const QString& campo, bool semSinal = false);
    // The field's text is a number below zero.
    bool negativo(const QString& campo);
    // The field's text read as a number (blank is 0).
    double numero(const QString& campo);
    // The field's value in exact ten-thousandths, the rest cut (blank is 0):
    // the computed amounts add and subtract these.
    qint64 dezMilesimos(const QString& campo);

private:
    // The field's text as `texto` gives it, read once; an amount the files
    // cannot carry (not finite, or ValorCabe false) stops the run: Erro
    // naming the file, the field and the row.
    QString textoConferido(const QString& campo);
    // Runs a conversion of the checked text, naming the file and field when
    // the text is no number.
    template <class F>
    auto converte(const QString& campo, F f) -> decltype(f(QString()));

    QString nome_;
    std::unique_ptr<ClientDataSet> cds_;
};

}  // namespace sigap
