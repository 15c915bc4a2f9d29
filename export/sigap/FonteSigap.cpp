/*
 * Loads one annex data file into a dataset, refusing it while it is read if its structure, keys or
 * row count are wrong, and then hands out the current row's values. Amounts pass through
 * textoConferido, which checks their range, and then through converte, which runs a formatter on
 * the checked text and adds the field and file to a conversion error. The caller moves the
 * dataset's cursor, and each read takes the row it stands on.
 */
#include "export/sigap/FonteSigap.h"

#include "core/anexo/TextosFontes.h"
#include "export/sigap/FormatacaoSigap.h"
#include "platform/dataset/DataSetErrors.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Erro.h"
#include "platform/text/ErroConversao.h"
#include "platform/text/Numeros.h"

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace sigap {

FonteSigap::FonteSigap(const QString& pastaDados, const QString& nome, const QList<Chave>& chaves,
                       const QList<FieldDef>& declarados, SemLinhas semLinhas)
    : nome_(nome), cds_(std::make_unique<ClientDataSet>(nome)) {
    cds_->DeclareFields(declarados);
    // A file without a key field is refused at its first row, before the
    // rest is read.
    const auto verifica = anexo::conferenciaDasChaves(nome, chaves, [](const QString& m) { throw Erro(m); });
    const QStringList campos = anexo::camposPreenchidos(chaves);
    // Installed before the load because it runs on rows as they are read. The fields are looked up
    // first, so a lacking column is reported as a structure error and not as a row without its
    // key.
    cds_->ConfereLinhaLida = [nome, campos, verifica](const DataStore& linhas, const DataRow& linha, qsizetype n) {
        for (const QString& c : campos)
            if (linhas.fieldIndex(c) < 0) throw DataSetError(dataset_errors::fieldNotFound(nome, c));
        verifica(linhas, linha, n);
    };
    try {
        cds_->LoadFromFile(arquivos::localiza(pastaDados, nome));
    } catch (const DataSetError& e) {
        // The structure message of a wrong type names only the field.
        for (const FieldDef& d : declarados)
            if (e.mensagem() == dataset_errors::fieldWrongType(nome, d.name))
                throw Erro(anexo::TextoCampoDeOutroTipo(d.name, nome));
        throw;
    }
    cds_->ConfereLinhaLida = {};
    if (semLinhas == SemLinhas::Recusada && cds_->IsEmpty()) throw Erro(anexo::TextoArquivoSemLinhas(nome));
    // With no rows the check above never ran, so an accepted empty file still has to show its key
    // fields here.
    for (const QString& campo : anexo::camposPreenchidos(chaves))
        if (cds_->FieldDefIndex(campo) < 0) throw DataSetError(dataset_errors::fieldNotFound(nome, campo));
}

// Makes no range check, so it suits codes and descriptions; V, negativo and dezMilesimos read
// through textoConferido instead.
QString FonteSigap::texto(const QString& campo) {
    const Field f = cds_->FieldByName(campo);
    if (f.IsNull()) return QString();
    switch (f.DataType()) {
        case FieldType::Float:
        case FieldType::Currency:
            return TextoDecimal(f.AsFloat());
        default:
            return f.AsString();
    }
}

template <class F>
auto FonteSigap::converte(const QString& campo, F f) -> decltype(f(QString())) {
    const QString t = textoConferido(campo);
    try {
        return f(t);
    } catch (const ErroConversao& e) {
        throw ErroConversao(e.mensagem() + u" (campo \"%1\" do arquivo \"%2\")"_s.arg(campo, nome_));
    }
}

QString FonteSigap::textoConferido(const QString& campo) {
    const Field f = cds_->FieldByName(campo);
    if (f.IsNull()) return QString();
    const auto recusa = [&](const QString& valor) {
        throw Erro(anexo::TextoValorForaDoDocumento(nome_, campo, u"da linha %1"_s.arg(cds_->RecNo()), valor));
    };
    if (f.DataType() == FieldType::Float || f.DataType() == FieldType::Currency) {
        const double v = f.AsFloat();
        // Tested before TextoDecimal, since an infinity or NaN has no decimal digits to spell.
        if (!std::isfinite(v)) recusa(numeros::geral(v));
        QString t = TextoDecimal(v);
        if (!ValorCabe(t)) recusa(numeros::geral(v));
        return t;
    }
    // A number kept as text: one that is no number is told by the reader.
    QString t = f.AsString();
    // A text that is no number is let through unchanged: the conversion in converte raises the
    // error again, and there the field and file are added to it.
    try {
        if (!ValorCabe(t)) recusa(t);
    } catch (const ErroConversao&) {
    }
    return t;
}

QString FonteSigap::V(const QString& campo, bool semSinal) {
    QString v = converte(campo, [](const QString& t) { return FormataValor(u"V"_s, t); });
    if (semSinal) v.remove(u'-');
    return v;
}

bool FonteSigap::negativo(const QString& campo) {
    return converte(campo, [](const QString& t) { return Negativo(t); });
}

// Goes through the ten-thousandths, so decimals past the fourth are cut: "1,23456" becomes 12345
// and then 1.2345.
double FonteSigap::numero(const QString& campo) { return double(dezMilesimos(campo)) / 10000.0; }

qint64 FonteSigap::dezMilesimos(const QString& campo) {
    // DezMilesimos refuses a text without digits, so a blank is turned into "0" first.
    return converte(campo, [](const QString& t) { return DezMilesimos(t.trimmed().isEmpty() ? u"0"_s : t); });
}

}  // namespace sigap
