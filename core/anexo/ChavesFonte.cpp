/*
 * Checks the rows of a source against its declared keys while they are read, and hands the message
 * of the first fault in a row to the caller's refusal. The setters of ChaveFonte add to its lists
 * and can be chained; conferenciaDasChaves copies the keys, so they must be complete by then. The
 * function it returns keeps one Conferencia between rows, which lets a row be compared with
 * earlier ones. In each row the required fields are tested first, then the keys in their order.
 */
#include "core/anexo/ChavesFonte.h"

#include "core/anexo/TextosFontes.h"
#include "platform/text/Numeros.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace anexo {

ChaveFonte ChaveFonte::umaLinhaPorValor(const QString& campo) {
    ChaveFonte c(campo);
    c.todosUnicos = true;
    return c;
}

ChaveFonte ChaveFonte::umaLinhaPorValor(const QStringList& campos) {
    // The constructor takes a single field, so it gets the first one (an empty name from an empty
    // list) until the whole list replaces it.
    ChaveFonte c(campos.value(0));
    c.campos = campos;
    c.todosUnicos = true;
    return c;
}

ChaveFonte& ChaveFonte::conhecendo(const QStringList& valores) {
    conhecidos << valores;
    return *this;
}

ChaveFonte& ChaveFonte::unicos(const QStringList& valores) {
    soUnicos << valores;
    return *this;
}

ChaveFonte& ChaveFonte::repetindo(const QStringList& valores) {
    repetiveis << valores;
    return *this;
}

ChaveFonte& ChaveFonte::podendoFicarEmBranco(const QStringList& campos) {
    emBranco << campos;
    return *this;
}

// Tested key by key: a field that one key lets be blank is still required when another key names
// it without that leave.
QStringList camposPreenchidos(const QList<ChaveFonte>& chaves) {
    QStringList r;
    for (const ChaveFonte& c : chaves)
        for (const QString& campo : c.campos)
            if (!c.emBranco.contains(campo, Qt::CaseInsensitive) && !r.contains(campo, Qt::CaseInsensitive)) r << campo;
    return r;
}

namespace {

// A key's value as the writers compare it: a number in its general form with
// a point ("7", "16.1"), a text as stored.
QString textoDoValor(const QVariant& valor, FieldType tipo) {
    // The lists and the seen values hold text, so a stored 7.0 has to become "7" to be found among
    // them.
    if (tipo == FieldType::Float || tipo == FieldType::Currency) return numeros::geral(valor.toDouble(), u'.');
    return valor.toString();
}

// The check of one load: per key, the values seen where they name one row,
// with the row that had them.
class Conferencia {
public:
    Conferencia(const QString& nome, const QList<ChaveFonte>& chaves)
        : nome_(nome), chaves_(chaves), campos_(camposPreenchidos(chaves)), vistos_(chaves.size()) {
        // One set per key in the order of chaves_, as in vistos_, so that one index k serves all
        // three.
        for (const ChaveFonte& c : chaves_) conhecidos_ << QSet<QString>(c.conhecidos.cbegin(), c.conhecidos.cend());
    }

    QString confere(const DataStore& linhas, const DataRow& linha, qsizetype numero) {
        if (QString semChave = TextoLinhaSemChave(linhas, linha, numero, nome_, campos_); !semChave.isEmpty())
            return semChave;
        for (qsizetype k = 0; k < chaves_.size(); ++k) {
            const ChaveFonte& c = chaves_[k];
            QStringList valores, nomes;
            for (const QString& campo : c.campos) {
                const int i = linhas.fieldIndex(campo);
                if (i < 0) {
                    // A field that may be blank may be missing (a file of an
                    // earlier version); the caller tells any other missing
                    // field in its own words.
                    if (!c.emBranco.contains(campo, Qt::CaseInsensitive)) return {};
                    valores << QString();
                    nomes << campo;
                    continue;
                }
                valores << textoDoValor(linha.values[size_t(i)], linhas.defs[i].type);
                nomes << linhas.defs[i].name;
            }
            // A key of several fields is compared as this joined text, so its lists must hold
            // values such as "3/120"; a missing field that may be blank leaves its part empty,
            // "3/".
            const QString valor = valores.join(u'/');
            const QString campo = nomes.join(u'/');
            if (!conhecidos_[k].isEmpty() && !conhecidos_[k].contains(valor))
                return u"O arquivo \"%1\" está danificado: a linha %2 traz no campo \"%3\" o valor \"%4\", que não é "
                       u"um dos que identificam as linhas deste arquivo. Nenhum arquivo foi gerado."_s.arg(nome_)
                           .arg(numero)
                           .arg(campo, valor.left(40));
            const bool unico = c.todosUnicos ? !c.repetiveis.contains(valor) : c.soUnicos.contains(valor);
            if (!unico) continue;
            QHash<QString, qsizetype>& deste = vistos_[k];
            if (const auto anterior = deste.constFind(valor); anterior != deste.constEnd())
                return u"O arquivo \"%1\" está danificado: a linha %2 repete no campo \"%3\" o valor \"%4\" da linha "
                       u"%5, e esse valor identifica uma linha só. Nenhum arquivo foi gerado."_s.arg(nome_)
                           .arg(numero)
                           .arg(campo, valor.left(40))
                           .arg(*anterior);
            // The row number is kept so that a repeat can name both: "7" in rows 2 and 5 is
            // reported at row 5, pointing to row 2.
            deste.insert(valor, numero);
        }
        return {};
    }

private:
    QString nome_;
    QList<ChaveFonte> chaves_;
    QStringList campos_;
    QList<QSet<QString>> conhecidos_;
    QList<QHash<QString, qsizetype>> vistos_;
};

}  // namespace

data_packet::ConfereLinha conferenciaDasChaves(const QString& nome, const QList<ChaveFonte>& chaves,
                                               const RecusaFonte& recusa) {
    // Shared, so copies of the function see the same rows. The seen values are never cleared: each
    // load needs a new function, or its rows would count as repeats of the previous load's.
    auto conferencia = std::make_shared<Conferencia>(nome, chaves);
    return [conferencia, recusa](const DataStore& linhas, const DataRow& linha, qsizetype numero) {
        if (const QString m = conferencia->confere(linhas, linha, numero); !m.isEmpty()) recusa(m);
    };
}

}  // namespace anexo
