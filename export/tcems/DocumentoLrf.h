#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The transparency document of the TCE-MS: a plain tree of elements
//
//   lrf
//     anexo: numero, descricao, tipo, grupo*
//       grupo: numero, descricao, linha*
//         linha: [numero] [exercicio] [ente] [tipofuncao] [funcao] [subfuncao] descricao coluna*
//
// and its text exactly as the court receives it. Every child is appended at
// the end of its parent, so the file shows the elements in the order the
// writers add them.
namespace tcems {

using namespace Qt::StringLiterals;

// The court's schema address, written in the root's `xsi:schemaLocation`.
inline const QString ENDERECO_ESQUEMA_LRF = u"http://www.tce.ms.gov.br/xsds/lrf.xsd"_s;

// The namespace of the XML Schema instance attributes.
inline const QString NAMESPACE_XSI = u"http://www.w3.org/2001/XMLSchema-instance"_s;

// The three output files, one per kind of run.
inline const QString ARQUIVO_BIMESTRAL = u"LRF_TRANSPARENCIA_BIM.XML"_s;
inline const QString ARQUIVO_QUADRIMESTRAL = u"LRF_TRANSPARENCIA_QUAD.XML"_s;
inline const QString ARQUIVO_SEMESTRAL = u"LRF_TRANSPARENCIA_SEMESTRAL.XML"_s;

// One element: a name, attributes, and either child elements or text (an
// element with neither is written `<coluna/>`).
class ElementoXml {
public:
    explicit ElementoXml(const QString& nome) : nome_(nome) {}
    ElementoXml(const ElementoXml&) = delete;
    ElementoXml& operator=(const ElementoXml&) = delete;

    const QString& nome() const { return nome_; }
    const QString& texto() const { return texto_; }

    // A new child at the end; the reference stays valid while this element lives.
    ElementoXml& acrescenta(const QString& nome);
    ElementoXml& acrescenta(const QString& nome, const QString& texto);
    // A value of a repeatable integer list (`numero`, `exercicio`).
    ElementoXml& acrescentaInteiro(const QString& nome, qint64 valor);
    // `tipofuncao`, `funcao` and `subfuncao` of a `linha`: the child's content
    // becomes the integer; the child is created at the end when missing.
    void defineInteiro(const QString& nome, qint64 valor);

    // The first child of that name, or null.
    ElementoXml* filho(const QString& nome) const;
    const std::vector<std::unique_ptr<ElementoXml>>& filhos() const { return filhos_; }

    void defineAtributo(const QString& nome, const QString& valor);
    const QList<QPair<QString, QString>>& atributos() const { return atributos_; }

private:
    QString nome_;
    QString texto_;
    QList<QPair<QString, QString>> atributos_;
    std::vector<std::unique_ptr<ElementoXml>> filhos_;
};

// A document: the root `lrf` with its two attributes, and nothing else yet.
class DocumentoLrf {
public:
    DocumentoLrf();

    ElementoXml& raiz() { return *raiz_; }

    // The text as the serializer gives it, one entry per line: the declaration
    // with the version only ("<?xml version="1.0"?>"), then one element per
    // line, two blanks per level below the root, text on its tags' line.
    // Text and attribute values are escaped; a character below 0x20 other
    // than tab, CR and LF becomes a blank (raw, it would make the whole file
    // ill-formed).
    QStringList linhas() const;

private:
    std::unique_ptr<ElementoXml> raiz_;
};

// The bytes `SALVA_ARQUIVO` writes for the lines `XML`: with `TIPOXML` "ISO"
// the declaration becomes the one of ISO-8859-1, standalone; every
// ` xmlns=""` is removed; each line ends with CR LF, the last too; one
// Windows-1252 byte per character, "?" for a character the code page lacks,
// no byte-order mark.
QByteArray bytesDoArquivo(const QStringList& XML, const QString& TIPOXML);

}  // namespace tcems
