#include "export/sigap/FonteSigap.h"

#include "core/anexo/TextosFontes.h"
#include "export/sigap/FormatacaoSigap.h"
#include "platform/dataset/DataSetErrors.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Erro.h"
#include "platform/text/ErroConversao.h"
#include "platform/text/Numeros.h"

#include <QHash>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace sigap {

namespace {

// A key's value as the builders compare it (FonteSigap::texto), cut for the
// message.
QString textoChave(const QVariant& valor, FieldType tipo) {
    if (tipo == FieldType::Float || tipo == FieldType::Currency) return TextoDecimal(valor.toDouble());
    return valor.toString();
}

// The row check of a load: stops at the first row whose key is missing,
// unknown or repeated where it names one row.
data_packet::ConfereLinha conferenciaDasChaves(const QString& nome, const QList<Chave>& chaves) {
    // Per key, the values seen in rows where they name one row, with the row.
    auto vistos = std::make_shared<QList<QHash<QString, qsizetype>>>(chaves.size());
    QStringList campos;
    for (const Chave& c : chaves) campos << c.campo;
    return [nome, chaves, campos, vistos](const DataStore& linhas, const DataRow& linha, qsizetype numero) {
        // A file without the key field is refused at its first row, before
        // the rest is read.
        for (const Chave& c : chaves)
            if (linhas.fieldIndex(c.campo) < 0) throw DataSetError(dataset_errors::fieldNotFound(nome, c.campo));
        if (const QString semChave = anexo::TextoLinhaSemChave(linhas, linha, numero, nome, campos);
            !semChave.isEmpty())
            throw Erro(semChave);
        for (qsizetype k = 0; k < chaves.size(); ++k) {
            const Chave& c = chaves[k];
            const int campo = linhas.fieldIndex(c.campo);
            const QString valor = textoChave(linha.values[size_t(campo)], linhas.defs[campo].type);
            const QString nomeCampo = linhas.defs[campo].name;
            if (!c.conhecidos.isEmpty() && !c.conhecidos.contains(valor))
                throw Erro(u"O arquivo \"%1\" está danificado: a linha %2 traz no campo \"%3\" o valor \"%4\", que "
                           u"não é um dos que identificam as linhas deste arquivo. Nenhum arquivo foi gerado."_s
                               .arg(nome)
                               .arg(numero)
                               .arg(nomeCampo, valor.left(40)));
            if (!c.todosUnicos && !c.unicos.contains(valor)) continue;
            QHash<QString, qsizetype>& deste = (*vistos)[k];
            if (const auto anterior = deste.constFind(valor); anterior != deste.constEnd())
                throw Erro(u"O arquivo \"%1\" está danificado: a linha %2 repete no campo \"%3\" o valor \"%4\" da "
                           u"linha %5, e esse valor identifica uma linha só. Nenhum arquivo foi gerado."_s.arg(nome)
                               .arg(numero)
                               .arg(nomeCampo, valor.left(40))
                               .arg(*anterior));
            deste.insert(valor, numero);
        }
    };
}

}  // namespace

FonteSigap::FonteSigap(const QString& pastaDados, const QString& nome, const QList<Chave>& chaves,
                       const QList<FieldDef>& declarados, SemLinhas semLinhas)
    : nome_(nome), cds_(std::make_unique<ClientDataSet>(nome)) {
    cds_->DeclareFields(declarados);
    cds_->ConfereLinhaLida = conferenciaDasChaves(nome, chaves);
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
    for (const Chave& chave : chaves)
        if (cds_->FieldDefIndex(chave.campo) < 0) throw DataSetError(dataset_errors::fieldNotFound(nome, chave.campo));
}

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
        if (!std::isfinite(v)) recusa(numeros::geral(v));
        QString t = TextoDecimal(v);
        if (!ValorCabe(t)) recusa(numeros::geral(v));
        return t;
    }
    // A number kept as text: one that is no number is told by the reader.
    QString t = f.AsString();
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

double FonteSigap::numero(const QString& campo) { return double(dezMilesimos(campo)) / 10000.0; }

qint64 FonteSigap::dezMilesimos(const QString& campo) {
    return converte(campo, [](const QString& t) { return DezMilesimos(t.trimmed().isEmpty() ? u"0"_s : t); });
}

}  // namespace sigap
