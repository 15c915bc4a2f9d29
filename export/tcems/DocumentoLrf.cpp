/*
 * Keeps the document as a tree whose elements own their children, and turns it first into indented
 * lines and then into the file's bytes. Writers grow the tree from the root; the lines come from a
 * depth-first walk of it, and the byte step works on the lines alone. The tree holds raw text,
 * because escaping happens only while the lines are made.
 */
#include "export/tcems/DocumentoLrf.h"

#include "platform/text/Win1252.h"

namespace tcems {

ElementoXml& ElementoXml::acrescenta(const QString& nome) {
    // The vector holds pointers, so when it grows the elements stay where they are and references
    // handed out earlier remain usable.
    filhos_.push_back(std::make_unique<ElementoXml>(nome));
    return *filhos_.back();
}

ElementoXml& ElementoXml::acrescenta(const QString& nome, const QString& texto) {
    ElementoXml& e = acrescenta(nome);
    e.texto_ = texto;
    return e;
}

ElementoXml& ElementoXml::acrescentaInteiro(const QString& nome, qint64 valor) {
    return acrescenta(nome, QString::number(valor));
}

void ElementoXml::defineInteiro(const QString& nome, qint64 valor) {
    // Setting the same name again overwrites the first such child instead of adding a second,
    // unlike acrescentaInteiro.
    ElementoXml* e = filho(nome);
    if (!e) e = &acrescenta(nome);
    e->texto_ = QString::number(valor);
}

ElementoXml* ElementoXml::filho(const QString& nome) const {
    for (const auto& f : filhos_)
        if (f->nome_ == nome) return f.get();
    return nullptr;
}

void ElementoXml::defineAtributo(const QString& nome, const QString& valor) {
    for (auto& a : atributos_)
        if (a.first == nome) {
            a.second = valor;
            return;
        }
    atributos_.append({nome, valor});
}

DocumentoLrf::DocumentoLrf() : raiz_(std::make_unique<ElementoXml>(u"lrf"_s)) {
    raiz_->defineAtributo(u"xmlns:xsi"_s, NAMESPACE_XSI);
    raiz_->defineAtributo(u"xsi:schemaLocation"_s, ENDERECO_ESQUEMA_LRF);
}

namespace {

// Text content or an attribute value as it may stand in the file.
QString escapa(const QString& texto, bool atributo) {
    QString r;
    r.reserve(texto.size());
    // One pass over the source characters keeps the ampersands of inserted entities from being
    // escaped again: "a&<" becomes "a&amp;&lt;".
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'&')
            r += u"&amp;"_s;
        else if (u == u'<')
            r += u"&lt;"_s;
        else if (u == u'>')
            r += u"&gt;"_s;
        else if (atributo && u == u'"')
            r += u"&quot;"_s;
        else if (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n')
            r += u' ';
        else
            r += c;
    }
    return r;
}

void escreve(const ElementoXml& e, int nivel, QStringList& linhas) {
    QString abre = QString(nivel * 2, u' ') + u'<' + e.nome();
    for (const auto& [nome, valor] : e.atributos()) abre += u' ' + nome + u"=\""_s + escapa(valor, true) + u'"';
    // Children take precedence: an element that has both children and text is written without its
    // text.
    if (!e.filhos().empty()) {
        linhas << abre + u'>';
        for (const auto& f : e.filhos()) escreve(*f, nivel + 1, linhas);
        linhas << QString(nivel * 2, u' ') + u"</"_s + e.nome() + u'>';
    } else if (e.texto().isEmpty()) {
        linhas << abre + u"/>"_s;
    } else {
        linhas << abre + u'>' + escapa(e.texto(), false) + u"</"_s + e.nome() + u'>';
    }
}

}  // namespace

QStringList DocumentoLrf::linhas() const {
    QStringList l{u"<?xml version=\"1.0\"?>"_s};
    escreve(*raiz_, 0, l);
    return l;
}

QByteArray bytesDoArquivo(const QStringList& XML, const QString& TIPOXML) {
    QString texto;
    for (QString linha : XML) {
        // The match is on the exact declaration that linhas() puts first; a declaration worded
        // otherwise would pass through unchanged.
        if (TIPOXML == u"ISO"_s)
            linha.replace(u"<?xml version=\"1.0\"?>"_s,
                          u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>"_s);
        linha.remove(u" xmlns=\"\""_s);
        texto += linha + u"\r\n"_s;
    }
    return win1252::encode(texto);
}

}  // namespace tcems
