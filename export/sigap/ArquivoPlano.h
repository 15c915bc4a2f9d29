#pragma once
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The output record set of one SIGAP flat file and the file's form.
//
// A record set has the file's record layout (field name, element name, type,
// width, in the order of the elements) and the records a builder appended.
// A text longer than its field's width is cut when stored; an unset field is
// empty. With a key field the records are written in ascending text order of
// that field, an empty key first and equal keys in the order they were added;
// without one, in the order they were added.
//
// The file: the declaration `<?xml version="1.0" encoding="ISO-8859-1"?>`,
// "<root>", per record "<Elemroot>", one "<element>value</element>" per
// field, "</Elemroot>", then "</root>"; one item per line, no indentation,
// CR LF after every line, Windows-1252 bytes ("?" for a character the code
// page lacks). In values only "&" and "<" are escaped; characters below 0x20
// other than tab, CR and LF become a blank. A date field is written
// "yyyy-mm-dd".
namespace sigap {

enum class TipoCampoSaida { Texto, Data };

struct CampoSaida {
    QString nome;      // the field name builders set
    QString elemento;  // the element name in the file
    int largura = 0;   // text width; 0 for a date
    TipoCampoSaida tipo = TipoCampoSaida::Texto;
};

// A text field whose element has the field's name.
inline CampoSaida campo(const QString& nome, int largura) { return {nome, nome, largura, TipoCampoSaida::Texto}; }
// A text field whose element has another name.
inline CampoSaida campo(const QString& nome, const QString& elemento, int largura) {
    return {nome, elemento, largura, TipoCampoSaida::Texto};
}

class RegistrosSigap {
public:
    RegistrosSigap() = default;
    RegistrosSigap(const QString& raiz, const QList<CampoSaida>& campos, const QString& campoChave = QString());

    // The file name GerarXML writes: root + ".xml".
    QString nomeArquivo() const { return raiz_ + QStringLiteral(".xml"); }
    int quantidade() const { return int(linhas_.size()); }

    // Appends an empty record; the setters below fill the last one.
    void adiciona();
    // Raises Erro for a field the layout does not have.
    void define(const QString& nomeCampo, const QString& valor);
    void defineData(const QString& nomeCampo, const QDate& data);
    // Changes a field of record `linha` (in the order added), cut like define.
    void redefine(int linha, const QString& nomeCampo, const QString& valor);
    // The stored text of a field ("yyyy-mm-dd" for a date) of record `linha`
    // in the order added.
    QString valor(int linha, const QString& nomeCampo) const;

    // The stored texts of record `linha` (in the order added), in the
    // layout's order: what the file holds between the record's tags.
    QStringList registro(int linha) const;
    // The records' positions (in the order added) in the order they are written.
    std::vector<int> ordemEscrita() const;
    // The whole file.
    QByteArray conteudo() const;

private:
    int indice(const QString& nomeCampo) const;
    QString texto(int linha, int campo) const;

    QString raiz_;
    QList<CampoSaida> campos_;
    int chave_ = -1;
    QHash<QString, int> porNome_;
    std::vector<std::vector<QVariant>> linhas_;
};

// Writes `PastaXML` + root + ".xml" through the atomic write. A failure
// leaves the earlier file as it was and gives the write's message (it names
// the file and the reason), which the run tells once, with the others, in
// its closing message; empty after a good write. After a good write an
// earlier copy whose name differs only in letter case is removed, so that
// the folder holds one file of the name.
QString GerarXML(const QString& PastaXML, const RegistrosSigap& registros);

}  // namespace sigap
