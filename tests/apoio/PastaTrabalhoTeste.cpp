/*
 * Reads sheet names, shared strings and cells back from a workbook's zip entries, and writes a
 * minimal .xlsx with empty sheets. celula() works on the selected sheet: it looks in the pending
 * edits first, then streams the sheet's XML, and goes through textosCompartilhados() when the cell
 * holds an index instead of its text. criaVazia() builds the package's parts in memory and hands
 * them to gravaZip().
 */
#include "tests/apoio/PastaTrabalhoTeste.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace office {

QStringList PastaTrabalhoLida::textosCompartilhados() const {
    QStringList out;
    // The exact name is tried first, then the first entry ending in sharedStrings.xml in whatever
    // letter case; with neither, the list is empty.
    int i = indiceEntrada("xl/sharedStrings.xml");
    for (int k = 0; i < 0 && k < entradas_.size(); ++k)
        if (entradas_[k].nome.endsWith("sharedStrings.xml", Qt::CaseInsensitive)) i = k;
    if (i < 0) return out;
    QXmlStreamReader r(entradas_[i].dados);
    QString atual;
    // A formatted string comes in several t elements that join into one entry: "Re" and "ceita"
    // give "Receita". Those inside rPh are phonetic hints, not cell text, and are skipped.
    bool dentroSi = false, fonetico = false;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (r.name() == u"si") {
                dentroSi = true;
                atual.clear();
            } else if (r.name() == u"rPh")
                fonetico = true;
            else if (r.name() == u"t" && dentroSi && !fonetico)
                atual += r.readElementText();
        } else if (t == QXmlStreamReader::EndElement) {
            if (r.name() == u"si") {
                dentroSi = false;
                // Appended even when empty, since cells refer to these strings by position.
                out << atual;
            } else if (r.name() == u"rPh")
                fonetico = false;
        }
    }
    return out;
}

QStringList PastaTrabalhoLida::planilhas() const {
    QStringList s;
    for (const Planilha& p : planilhas_) s << p.nome;
    return s;
}

// The result is an invalid QVariant when no sheet is selected, when `ref` cannot be split or when
// the sheet has no such cell.
QVariant PastaTrabalhoLida::celula(const QString& ref) const {
    int col, lin;
    if (selecionada_ < 0 || !separaReferencia(ref, &col, &lin)) return QVariant();
    const QString parte = planilhas_[selecionada_].parte;
    const auto ed = edicoes_.value(parte);
    // An edit hides what the XML still holds for the same cell.
    if (ed.contains(lin) && ed[lin].contains(col)) {
        const Valor& v = ed[lin][col];
        return v.texto ? QVariant(v.s) : QVariant(v.n);
    }
    QXmlStreamReader r(entradas_[indiceEntrada(parte)].dados);
    int linha = 0, coluna = 0;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        if (r.name() == u"row") {
            const QString rr = r.attributes().value(QLatin1String("r")).toString();
            // The r attribute is optional: a row without it follows the previous one.
            linha = rr.isEmpty() ? linha + 1 : rr.toInt();
            coluna = 0;
            // Rows stand in ascending order, so the wanted one is absent.
            if (linha > lin) return QVariant();
        } else if (r.name() == u"c" && linha == lin) {
            const QString cr = r.attributes().value(QLatin1String("r")).toString();
            // A cell without r takes the column after the previous cell: after B2 comes column 3.
            int c2 = coluna + 1, l2;
            if (!cr.isEmpty()) separaReferencia(cr, &c2, &l2);
            // Updated for skipped cells too, as the next one may count from it.
            coluna = c2;
            if (coluna != col) continue;
            const QString tipo = r.attributes().value(QLatin1String("t")).toString();
            QString valor, inline_;
            while (!(r.readNext() == QXmlStreamReader::EndElement && r.name() == u"c") && !r.atEnd()) {
                if (r.isStartElement() && r.name() == u"v")
                    valor = r.readElementText();
                else if (r.isStartElement() && r.name() == u"t")
                    inline_ += r.readElementText();
            }
            // Comes before the null test: an inline string keeps its text in t and has no v.
            if (tipo == "inlineStr") return inline_;
            if (valor.isNull()) return QVariant();
            // Here v is a position from 0: "3" takes the fourth shared string. The whole table is
            // parsed again for each such cell.
            if (tipo == "s") return textosCompartilhados().value(valor.toInt());
            if (tipo == "str" || tipo == "e") return valor;
            if (tipo == "b") return valor == "1";
            return valor.toDouble();
        }
    }
    return QVariant();
}

// A sheet's number ties the parts together and must agree in all of them: the second sheet has
// r:id "rId2" in the workbook, a relationship "rId2" to worksheets/sheet2.xml, and a content type
// and an entry for xl/worksheets/sheet2.xml.
bool PastaTrabalhoLida::criaVazia(const QString& caminho, const QStringList& planilhas, QString* erro) {
    auto falha = [&](const QString& m) {
        if (erro) *erro = m;
        return false;
    };
    if (planilhas.isEmpty()) return falha(u"Informe ao menos uma planilha."_s);
    QList<Entrada> e;
    QByteArray tipos =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    QByteArray livro;
    {
        // The writer fills `livro` directly; the block ends it before the bytes are used.
        QXmlStreamWriter w(&livro);
        w.writeStartDocument("1.0", true);
        w.writeStartElement("workbook");
        w.writeDefaultNamespace("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
        // Declares the prefix that the r:id attributes below need.
        w.writeAttribute("xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
        w.writeStartElement("sheets");
        for (int i = 0; i < planilhas.size(); ++i) {
            w.writeEmptyElement("sheet");
            w.writeAttribute("name", planilhas[i]);
            w.writeAttribute("sheetId", QString::number(i + 1));
            w.writeAttribute("r:id", "rId" + QString::number(i + 1));
        }
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndDocument();
    }
    for (int i = 0; i < planilhas.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        // The default for .xml is generic, so each sheet needs its own override to be known as a
        // worksheet.
        tipos += "<Override PartName=\"/xl/worksheets/sheet" + n +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        // Targets are relative to xl/, where the workbook lies.
        rels += "<Relationship Id=\"rId" + n +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\""
                " Target=\"worksheets/sheet" +
                n + ".xml\"/>";
    }
    tipos += "</Types>";
    rels += "</Relationships>";
    e.append(Entrada{"[Content_Types].xml", tipos});
    e.append(Entrada{"_rels/.rels",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" "
                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                     "Target=\"xl/workbook.xml\"/>"
                     "</Relationships>"});
    e.append(Entrada{"xl/workbook.xml", livro});
    e.append(Entrada{"xl/_rels/workbook.xml.rels", rels});
    for (int i = 0; i < planilhas.size(); ++i)
        e.append(Entrada{
            "xl/worksheets/sheet" + QString::number(i + 1) + ".xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData/></worksheet>"});

    // Nothing is written before this call, so an empty list of sheets creates no file.
    return gravaZip(caminho, e, erro);
}

}  // namespace office
