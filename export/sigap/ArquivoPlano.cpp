/*
 * Collects records in memory against a fixed field layout and writes them as one XML file. A
 * record is opened with adiciona and filled by field name through define and defineData, which act
 * on the last record; redefine reaches an earlier one by index. Values are cut or checked on entry
 * and turned into text only when read. GerarXML asks for the finished bytes, in key order when a
 * key field was given, and reports a failed write as text.
 */
#include "export/sigap/ArquivoPlano.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/text/Erro.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Win1252.h"

using namespace Qt::StringLiterals;

namespace sigap {

namespace {

// Appends the value with "&" and "<" escaped and the control characters
// other than tab, CR and LF made blanks.
void acrescentaEscapado(QString& s, const QString& valor) {
    // Most values need no change, so they are appended whole after this test. The loop below must
    // treat the same characters as the test, or some would slip through unescaped.
    const auto especial = [](QChar c) {
        return c == u'&' || c == u'<' || (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n');
    };
    if (std::none_of(valor.begin(), valor.end(), especial)) {
        s += valor;
        return;
    }
    for (const QChar c : valor) {
        if (c == u'&')
            s += u"&amp;"_s;
        else if (c == u'<')
            s += u"&lt;"_s;
        else if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')
            s += u' ';
        else
            s += c;
    }
}

}  // namespace

RegistrosSigap::RegistrosSigap(const QString& raiz, const QList<CampoSaida>& campos, const QString& campoChave)
    : raiz_(raiz), campos_(campos) {
    // Names that differ only in case share one upper-case entry, and the last field declared with
    // it wins.
    for (int i = 0; i < campos_.size(); ++i) porNome_.insert(campos_[i].nome.toUpper(), i);
    // The builders name the fields as declared: found without the upper case.
    for (const CampoSaida& c : campos_) porNome_.insert(c.nome, porNome_.value(c.nome.toUpper()));
    // Has to come after the name index is filled, since indice searches it; a key name absent from
    // the layout makes the constructor throw.
    if (!campoChave.isEmpty()) chave_ = indice(campoChave);
}

// Tries the name as given first, then in upper case, so callers may use any case. An unknown name
// throws instead of returning a marker, so the result can be used as an index directly.
int RegistrosSigap::indice(const QString& nomeCampo) const {
    auto it = porNome_.constFind(nomeCampo);
    if (it == porNome_.constEnd()) it = porNome_.constFind(nomeCampo.toUpper());
    if (it == porNome_.constEnd()) throw Erro(u"%1: o campo '%2' não existe no leiaute"_s.arg(raiz_, nomeCampo));
    return it.value();
}

// The new record has one cell per field, all unset; a cell never filled is written as an empty
// element.
void RegistrosSigap::adiciona() { linhas_.emplace_back(campos_.size()); }

void RegistrosSigap::define(const QString& nomeCampo, const QString& valor) {
    if (linhas_.empty()) throw Erro(u"%1: nenhum registro para preencher"_s.arg(raiz_));
    const int i = indice(nomeCampo);
    const CampoSaida& c = campos_[i];
    if (c.tipo == TipoCampoSaida::Data) throw Erro(u"%1: o campo '%2' é uma data"_s.arg(raiz_, nomeCampo));
    // Text beyond the field's width is dropped without an error: with a width of 5, "ABCDEFG" is
    // kept as "ABCDE".
    linhas_.back()[i] = valor.left(c.largura);
}

// Takes the record's index in order of insertion, which sorting for output does not change.
void RegistrosSigap::redefine(int linha, const QString& nomeCampo, const QString& valor) {
    if (linha < 0 || linha >= int(linhas_.size())) throw Erro(u"%1: registro %2 inexistente"_s.arg(raiz_).arg(linha));
    const int i = indice(nomeCampo);
    const CampoSaida& c = campos_[i];
    if (c.tipo == TipoCampoSaida::Data) throw Erro(u"%1: o campo '%2' é uma data"_s.arg(raiz_, nomeCampo));
    linhas_[linha][i] = valor.left(c.largura);
}

void RegistrosSigap::defineData(const QString& nomeCampo, const QDate& data) {
    if (linhas_.empty()) throw Erro(u"%1: nenhum registro para preencher"_s.arg(raiz_));
    const int i = indice(nomeCampo);
    // An invalid date clears the cell, so the element comes out empty.
    linhas_.back()[i] = data.isValid() ? QVariant(data) : QVariant();
}

// Dates are formatted here, so that the file, the sort key and valor all see the same yyyy-MM-dd
// text. Both indexes must be in range.
QString RegistrosSigap::texto(int linha, int campo) const {
    const QVariant& v = linhas_[linha][campo];
    if (!v.isValid()) return QString();
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(u"yyyy-MM-dd"_s);
    return v.toString();
}

QString RegistrosSigap::valor(int linha, const QString& nomeCampo) const { return texto(linha, indice(nomeCampo)); }

QStringList RegistrosSigap::registro(int linha) const {
    QStringList r;
    r.reserve(campos_.size());
    for (int c = 0; c < campos_.size(); ++c) r << texto(linha, c);
    return r;
}

// Returns record indexes in the order to write them and leaves the records where they are. Without
// a key that is the order of insertion.
std::vector<int> RegistrosSigap::ordemEscrita() const {
    std::vector<int> ordem(linhas_.size());
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = int(i);
    if (chave_ >= 0) {
        std::vector<QString> chaves(linhas_.size());
        for (size_t i = 0; i < chaves.size(); ++i) chaves[i] = texto(int(i), chave_);
        // Keys compare as text, so "10" goes before "9", while dates sort by time because of their
        // format. The sort is stable: records with equal keys keep the order in which they were
        // added.
        std::stable_sort(ordem.begin(), ordem.end(), [&chaves](int a, int b) {
            return QString::compare(chaves[size_t(a)], chaves[size_t(b)], Qt::CaseSensitive) < 0;
        });
    }
    return ordem;
}

// Every record carries all the fields in layout order, empty ones included. Only the values are
// escaped; the root and element names go in as they are and must already be valid XML names.
QByteArray RegistrosSigap::conteudo() const {
    const QString fim = u"\r\n"_s;
    // Each field's tags, made once for the whole file.
    QList<QString> abre, fecha;
    for (const CampoSaida& c : campos_) {
        abre << u'<' + c.elemento + u'>';
        fecha << u"</"_s + c.elemento + u'>' + fim;
    }
    const QString abreRegistro = u"<Elem"_s + raiz_ + u'>' + fim;
    const QString fechaRegistro = u"</Elem"_s + raiz_ + u'>' + fim;
    QString s;
    s += u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"_s + fim;
    s += u'<' + raiz_ + u'>' + fim;
    for (const int linha : ordemEscrita()) {
        s += abreRegistro;
        const QStringList textos = registro(linha);
        for (int c = 0; c < campos_.size(); ++c) {
            s += abre[c];
            acrescentaEscapado(s, textos[c]);
            s += fecha[c];
        }
        s += fechaRegistro;
    }
    s += u"</"_s + raiz_ + u'>' + fim;
    return win1252::encode(s);
}

// Returns an empty text on success and the message on an Erro; other exceptions pass to the
// caller. The folder is joined to the file name as it stands, so it must end with a separator.
QString GerarXML(const QString& PastaXML, const RegistrosSigap& registros) {
    const QString caminho = PastaXML + registros.nomeArquivo();
    try {
        arquivos::gravaAtomico(caminho, registros.conteudo());
    } catch (const Erro& e) {
        return e.mensagem();
    }
    // An earlier "X.XML" is the same file to the court's users: keep one.
    const QFileInfo escrito(caminho);
    // Reached only after a successful write, so a failed one removes no earlier file.
    const QDir pasta = escrito.dir();
    for (const QString& nome : pasta.entryList(QDir::Files))
        if (nome != escrito.fileName() && nome.compare(escrito.fileName(), Qt::CaseInsensitive) == 0)
            QFile::remove(pasta.filePath(nome));
    return {};
}

}  // namespace sigap
