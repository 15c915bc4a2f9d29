/*
 * Opens an .xlsx workbook as zip entries held in memory, queues cell edits and writes a new
 * container with them applied. abre follows the relationships from the package to the workbook and
 * its sheets; selecionaPlanilha then picks the sheet for escreveTexto and escreveNumero, which
 * queue values by part, row and column. salvaComo streams edited sheets through aplicaEdicoes,
 * asks for recalculation in the workbook part, drops the calculation chain with its references,
 * and passes the result to gravaZip. The entries read by abre are not modified, so another save
 * starts from them again with the same queue.
 */
#include "platform/office/PastaTrabalhoXlsx.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include "platform/text/GravacaoAtomica.h"
#include "platform/text/GrupoDaPasta.h"

using namespace Qt::StringLiterals;

namespace office {

namespace {

const char* const kMensagemInvalida = "O arquivo não é uma pasta de trabalho .xlsx válida: ";

// Token-by-token copy of an XML part. Namespace processing stays off so
// that prefixes and declarations are written back exactly as they came
// (the markup-compatibility attributes of the spreadsheet program name
// prefixes by text).
class CopiaXml {
public:
    explicit CopiaXml(const QByteArray& xml) : r(xml), w(&saida) {
        r.setNamespaceProcessing(false);
        w.setAutoFormatting(false);
    }
    // Copies the current token of the reader.
    void copia() {
        switch (r.tokenType()) {
            case QXmlStreamReader::StartDocument:
                w.writeStartDocument(r.documentVersion().isEmpty() ? u"1.0"_s : r.documentVersion().toString(),
                                     r.isStandaloneDocument());
                break;
            case QXmlStreamReader::StartElement:
                w.writeStartElement(r.qualifiedName().toString());
                for (const auto& a : r.attributes())
                    w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
                break;
            case QXmlStreamReader::EndElement:
                w.writeEndElement();
                break;
            // CDATA sections are written back as CDATA, not as escaped text, to keep the copy
            // close to the source.
            case QXmlStreamReader::Characters:
                if (r.isCDATA())
                    w.writeCDATA(r.text().toString());
                else
                    w.writeCharacters(r.text().toString());
                break;
            case QXmlStreamReader::Comment:
                w.writeComment(r.text().toString());
                break;
            case QXmlStreamReader::ProcessingInstruction:
                w.writeProcessingInstruction(r.processingInstructionTarget().toString(),
                                             r.processingInstructionData().toString());
                break;
            case QXmlStreamReader::DTD:
                w.writeDTD(r.text().toString());
                break;
            case QXmlStreamReader::EntityReference:
                w.writeEntityReference(r.name().toString());
                break;
            case QXmlStreamReader::EndDocument:
                w.writeEndDocument();
                break;
            default:
                break;
        }
    }
    // Prefix ("x:") of the current element, to write new siblings alike.
    QString prefixo() const { return r.prefix().isEmpty() ? QString() : r.prefix().toString() + ':'; }
    // Loop condition of the copying passes. It sets *ok to false on a reader error and otherwise
    // leaves it alone, so the caller must pass it in as true.
    bool terminou(bool* ok) {
        if (r.hasError()) {
            *ok = false;
            return true;
        }
        return r.atEnd();
    }

    QXmlStreamReader r;
    // Must stay declared before w, which is constructed on a pointer to it.
    QByteArray saida;
    QXmlStreamWriter w;
};

// Matches the local name, whatever the prefix. A missing attribute gives a null string, so callers
// that test isEmpty treat absent and empty alike.
QString atributo(const QXmlStreamReader& r, QStringView nome) {
    for (const auto& a : r.attributes())
        if (a.name() == nome) return a.value().toString();
    return QString();
}

// Resolves a relationship target against the folder of the part that owns it.
QString resolveAlvo(const QString& dono, const QString& alvo) {
    // Zip entry names have no leading slash, so an absolute target just loses it. A relative one
    // is joined and cleaned: "../theme/theme1.xml" owned by "xl/worksheets/sheet1.xml" gives
    // "xl/theme/theme1.xml".
    if (alvo.startsWith('/')) return alvo.mid(1);
    const int barra = dono.lastIndexOf('/');
    const QString base = barra >= 0 ? dono.left(barra + 1) : QString();
    return QDir::cleanPath(base + alvo);
}

// Name of the part that holds the relationships of `parte`: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels". salvaComo does the reverse to find the owner.
QString relsDe(const QString& parte) {
    const int barra = parte.lastIndexOf('/');
    return (barra >= 0 ? parte.left(barra + 1) : QString()) + "_rels/" + parte.mid(barra + 1) + ".rels";
}

// One internal relationship; alvo is already resolved to a name comparable with the zip entries.
struct Relacao {
    QString id, tipo, alvo;
};

QList<Relacao> leRelacoes(const QByteArray& xml, const QString& dono) {
    QList<Relacao> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship") {
            // External targets point outside the package, so resolving them against an entry name
            // would be meaningless.
            if (atributo(r, u"TargetMode") == "External") continue;
            out.append({atributo(r, u"Id"), atributo(r, u"Type"), resolveAlvo(dono, atributo(r, u"Target"))});
        }
    }
    return out;
}

QString numeroXml(double v) {
    if (v == 0) return u"0"_s;  // also for -0
    // The fewest digits that read back as the same double: 0.1 is written as 0.1, with no rounding
    // tail.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Writes one whole cell. Text goes inline in the cell, so the shared string table needs no new
// entry; `n` is ignored for text and `s` for numbers. `pfx` must be the prefix used by the sheet,
// or the cell would fall outside its namespace.
void escreveCelula(QXmlStreamWriter& w, const QString& pfx, int linha, int coluna, const QString& estilo, bool texto,
                   const QString& s, double n) {
    w.writeStartElement(pfx + "c");
    w.writeAttribute("r", letrasColuna(coluna) + QString::number(linha));
    if (!estilo.isEmpty()) w.writeAttribute("s", estilo);
    if (texto) {
        w.writeAttribute("t", "inlineStr");
        w.writeStartElement(pfx + "is");
        w.writeStartElement(pfx + "t");
        // Without this attribute the program that reads the sheet may drop spaces at the ends of
        // the text.
        if (s != s.trimmed() || s.contains('\n')) w.writeAttribute("xml:space", "preserve");
        w.writeCharacters(s);
        w.writeEndElement();
        w.writeEndElement();
    } else {
        w.writeTextElement(pfx + "v", numeroXml(n));
    }
    w.writeEndElement();
}

}  // namespace

bool separaReferencia(const QString& ref, int* coluna, int* linha) {
    // "$b$12" is read as B12 and gives column 2, row 12. The outputs are set on success only, so
    // callers may keep a default in them.
    const QString t = ref.trimmed().toUpper().remove('$');
    int i = 0, c = 0;
    while (i < t.size() && t[i] >= 'A' && t[i] <= 'Z') {
        // Base 26 with A = 1 and no zero digit: "AB" is 1 * 26 + 2 = 28. The limit 16384 is column
        // XFD (24 * 676 + 6 * 26 + 4); testing it inside the loop also keeps a long run of letters
        // from overflowing.
        c = c * 26 + (t[i].unicode() - 'A' + 1);
        ++i;
        if (c > 16384) return false;
    }
    if (i == 0 || i > 3 || i == t.size()) return false;
    bool ok = false;
    const int l = t.mid(i).toInt(&ok);
    // toInt would accept a sign or leading zeros, so "A+5" and "A05" are refused by their first
    // character after the letters.
    if (!ok || l < 1 || l > 1048576 || t[i] == '0' || t[i] == '+' || t[i] == '-') return false;
    *coluna = c;
    *linha = l;
    return true;
}

// Inverse of the letter part of separaReferencia. Subtracting 1 before each division makes up for
// the missing zero digit: 28 gives remainder 1 (B) and leaves 1, which gives A, so "AB"; 26 gives
// Z and leaves 0. Zero or a negative column gives an empty string.
QString letrasColuna(int coluna) {
    QString s;
    while (coluna > 0) {
        const int resto = (coluna - 1) % 26;
        s.prepend(QChar('A' + resto));
        coluna = (coluna - 1) / 26;
    }
    return s;
}

// An exact match anywhere wins over one that differs in case, hence two passes. Returns -1 when
// neither finds the name.
int PastaTrabalhoXlsx::indiceEntrada(const QString& nome) const {
    for (int i = 0; i < entradas_.size(); ++i)
        if (entradas_[i].nome == nome) return i;
    for (int i = 0; i < entradas_.size(); ++i)
        if (entradas_[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool PastaTrabalhoXlsx::abre(const QString& caminho) {
    // The old state goes before anything can fail. Each failure exit below leaves entradas_ empty,
    // which is how salvaComo knows that no workbook is open.
    entradas_.clear();
    planilhas_.clear();
    edicoes_.clear();
    selecionada_ = -1;
    erro_.clear();

    if (!QFileInfo(caminho).isFile()) {
        erro_ = u"O arquivo não foi encontrado: "_s + caminho;
        return false;
    }
    QuaZip zip(caminho);
    if (!zip.open(QuaZip::mdUnzip)) {
        erro_ = kMensagemInvalida + caminho;
        return false;
    }
    for (bool mais = zip.goToFirstFile(); mais; mais = zip.goToNextFile()) {
        QuaZipFile f(&zip);
        const QString nome = zip.getCurrentFileName();
        if (!f.open(QIODevice::ReadOnly)) {
            erro_ = kMensagemInvalida + caminho;
            entradas_.clear();
            return false;
        }
        entradas_.append({nome, f.readAll()});
        f.close();
        if (f.getZipError() != 0) {  // CRC or inflate failure
            erro_ = kMensagemInvalida + caminho;
            entradas_.clear();
            return false;
        }
    }
    zip.close();

    // _rels/.rels -> workbook part -> its relationships -> the sheets.
    QString livro;
    const int raiz = indiceEntrada("_rels/.rels");
    if (raiz >= 0)
        for (const Relacao& rel : leRelacoes(entradas_[raiz].dados, QString()))
            if (rel.tipo.endsWith("/officeDocument")) livro = rel.alvo;
    // Usual place of the workbook, for a package whose relationships do not name one. salvaComo
    // applies the same fallback and must agree with this.
    if (livro.isEmpty()) livro = u"xl/workbook.xml"_s;
    const int iLivro = indiceEntrada(livro);
    if (iLivro < 0) {
        erro_ = kMensagemInvalida + caminho;
        entradas_.clear();
        return false;
    }
    QMap<QString, QString> alvos;
    // Looked up from the entry's own name, since the relationship may have spelled it in another
    // case.
    const int iRels = indiceEntrada(relsDe(entradas_[iLivro].nome));
    if (iRels >= 0)
        for (const Relacao& rel : leRelacoes(entradas_[iRels].dados, entradas_[iLivro].nome))
            alvos.insert(rel.id, rel.alvo);

    QXmlStreamReader r(entradas_[iLivro].dados);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != u"sheet") continue;
        QString id;
        // The relationship id is the prefixed attribute (usually r:id); a plain id does not count.
        for (const auto& a : r.attributes())
            if (a.name() == u"id" && !a.prefix().isEmpty()) id = a.value().toString();
        // An id without a relationship gives an empty name, which leaves the sheet out. For the
        // others the name is stored as the entry spells it, because salvaComo looks up the queued
        // edits by exact entry name.
        const QString parte = alvos.value(id);
        if (indiceEntrada(parte) >= 0)  // chart sheets and the like have no cells to fill
            planilhas_.append({atributo(r, u"name"), entradas_[indiceEntrada(parte)].nome});
    }
    // A workbook with no sheet that can be filled is refused like a damaged one.
    if (r.hasError() || planilhas_.isEmpty()) {
        erro_ = kMensagemInvalida + caminho;
        entradas_.clear();
        planilhas_.clear();
        return false;
    }
    return true;
}

// Prefers the exact name and falls back to ignoring case. When nothing matches, the previous
// selection stays in force, so the result must be checked before writing.
bool PastaTrabalhoXlsx::selecionaPlanilha(const QString& nome) {
    for (int i = 0; i < planilhas_.size(); ++i)
        if (planilhas_[i].nome == nome) {
            selecionada_ = i;
            return true;
        }
    for (int i = 0; i < planilhas_.size(); ++i)
        if (planilhas_[i].nome.compare(nome, Qt::CaseInsensitive) == 0) {
            selecionada_ = i;
            return true;
        }
    return false;
}

QString PastaTrabalhoXlsx::planilhaSelecionada() const {
    return selecionada_ >= 0 ? planilhas_[selecionada_].nome : QString();
}

bool PastaTrabalhoXlsx::escreveTexto(const QString& ref, const QString& texto) {
    int c, l;
    if (selecionada_ < 0 || !separaReferencia(ref, &c, &l)) return false;
    Valor v;
    v.texto = true;
    v.s = texto;
    // Only queued here; the sheet XML is touched on saving. A second write to the same cell
    // replaces the first, and the ordered maps give aplicaEdicoes its rows and columns in
    // ascending order.
    edicoes_[planilhas_[selecionada_].parte][l][c] = v;
    return true;
}

bool PastaTrabalhoXlsx::escreveNumero(const QString& ref, double valor) {
    int c, l;
    // Infinity and NaN have no numeric form in a cell, so they are refused before they reach the
    // file.
    if (selecionada_ < 0 || !separaReferencia(ref, &c, &l) || !std::isfinite(valor)) return false;
    Valor v;
    v.n = valor;
    edicoes_[planilhas_[selecionada_].parte][l][c] = v;
    return true;
}

// Merges the queued cells into the sheet in one pass. The source rows and cells come in ascending
// order, and so do the maps, so before each existing row or cell the smaller pending ones are
// written, then the matching one replaces it, and the rest follow at the closing tag. With A1 and
// D1 in the sheet and edits for B1 and D1, the output is A1 copied, B1 new, D1 replaced.
QByteArray PastaTrabalhoXlsx::aplicaEdicoes(const QByteArray& xml, const QMap<int, QMap<int, Valor>>& edicoes,
                                            bool* ok) const {
    auto pendentes = edicoes;  // rows still to write
    CopiaXml x(xml);
    QXmlStreamReader& r = x.r;
    QXmlStreamWriter& w = x.w;
    // profundidade counts the open elements. nivelDados and nivelLinha hold the depth of the
    // current sheetData and row and are negative outside them, so elements of the same name at
    // other depths are not mistaken for rows or cells.
    int profundidade = 0, nivelDados = -1, nivelLinha = -1;
    int linhaAtual = 0, colunaAtual = 0;
    QMap<int, Valor> daLinha;  // cells of the current row still to write
    QString pfx;

    auto escreveLinhasAntes = [&](int limite) {  // whole new rows with number < limite
        while (!pendentes.isEmpty() && pendentes.firstKey() < limite) {
            const int n = pendentes.firstKey();
            const auto cels = pendentes.take(n);
            w.writeStartElement(pfx + "row");
            w.writeAttribute("r", QString::number(n));
            for (auto it = cels.begin(); it != cels.end(); ++it)
                escreveCelula(w, pfx, n, it.key(), QString(), it->texto, it->s, it->n);
            w.writeEndElement();
        }
    };
    auto escreveCelulasAntes = [&](int limite) {
        while (!daLinha.isEmpty() && daLinha.firstKey() < limite) {
            const int c = daLinha.firstKey();
            const Valor v = daLinha.take(c);
            escreveCelula(w, pfx, linhaAtual, c, QString(), v.texto, v.s, v.n);
        }
    };

    while (!x.terminou(ok)) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++profundidade;
            if (r.name() == u"sheetData" && nivelDados < 0) {
                nivelDados = profundidade;
                pfx = x.prefixo();
            } else if (nivelDados > 0 && profundidade == nivelDados + 1 && r.name() == u"row") {
                const QString rr = atributo(r, u"r");
                // The row number is optional: a row without one follows the previous, so after row
                // 5 it is row 6.
                linhaAtual = rr.isEmpty() ? linhaAtual + 1 : rr.toInt();
                colunaAtual = 0;
                nivelLinha = profundidade;
                escreveLinhasAntes(linhaAtual);
                // Gives an empty map when the row has no edits; the row is then copied untouched.
                daLinha = pendentes.take(linhaAtual);
                if (!daLinha.isEmpty()) {
                    // The row's column span is a hint that new cells may break.
                    w.writeStartElement(r.qualifiedName().toString());
                    for (const auto& a : r.attributes())
                        if (a.qualifiedName() != u"spans")
                            w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
                    if (rr.isEmpty()) w.writeAttribute("r", QString::number(linhaAtual));
                    // The start tag is already written, so x.copia() must not run for it. The
                    // cells and the closing tag still come through the loop.
                    continue;
                }
            } else if (nivelLinha > 0 && profundidade == nivelLinha + 1 && r.name() == u"c") {
                const QString cr = atributo(r, u"r");
                // A cell with no usable reference sits one column to the right of the previous
                // one.
                int c = colunaAtual + 1, l;
                if (!cr.isEmpty() && !separaReferencia(cr, &c, &l)) c = colunaAtual + 1;
                colunaAtual = c;
                escreveCelulasAntes(c);
                if (daLinha.contains(c)) {
                    const Valor v = daLinha.take(c);
                    // The old style index is kept, so the new value shows with the cell's number
                    // format and borders.
                    escreveCelula(w, pfx, linhaAtual, c, atributo(r, u"s"), v.texto, v.s, v.n);
                    r.skipCurrentElement();  // drops the old value and any formula
                    // skipCurrentElement has consumed the closing tag too, so the loop will not
                    // see it and the depth is lowered here.
                    --profundidade;
                    continue;
                }
            }
            x.copia();
        } else if (t == QXmlStreamReader::EndElement) {
            if (nivelLinha > 0 && profundidade == nivelLinha) {
                // Edits to the right of the last existing cell have to go in before the row
                // closes. A row written as an empty tag also passes here, since the reader reports
                // its end as well.
                escreveCelulasAntes(INT_MAX);
                nivelLinha = -1;
            } else if (profundidade == nivelDados) {
                // The same for rows below the last one, and for a sheet whose sheetData was empty.
                escreveLinhasAntes(INT_MAX);
                nivelDados = -2;  // done: a later sheetData (none in a valid sheet) is copied as is
            }
            --profundidade;
            x.copia();
        } else {
            x.copia();
        }
    }
    if (*ok && !pendentes.isEmpty()) *ok = false;  // a sheet without sheetData
    return x.saida;
}

namespace {

// workbook.xml: ask for a full recalculation on the next open, since the
// cached results of the formulas do not know the new values.
QByteArray marcaRecalculo(const QByteArray& xml, bool* ok) {
    // The format fixes the order of the workbook's children. These come after calcPr, so a new
    // calcPr has to be placed before the first of them.
    static const QSet<QString> depoisDeCalcPr = {"oleSize",        "customWorkbookViews", "pivotCaches",
                                                 "smartTagPr",     "smartTagTypes",       "webPublishing",
                                                 "fileRecoveryPr", "webPublishObjects",   "extLst"};
    CopiaXml x(xml);
    int profundidade = 0;
    bool feito = false;
    QString pfx;
    while (!x.terminou(ok)) {
        const auto t = x.r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++profundidade;
            if (profundidade == 1) pfx = x.prefixo();
            if (profundidade == 2 && x.r.name() == u"calcPr") {
                x.w.writeStartElement(x.r.qualifiedName().toString());
                for (const auto& a : x.r.attributes())
                    if (a.name() != u"fullCalcOnLoad")
                        x.w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
                x.w.writeAttribute("fullCalcOnLoad", "1");
                feito = true;
                continue;
            }
            if (profundidade == 2 && !feito && depoisDeCalcPr.contains(x.r.name().toString())) {
                // The element that triggered this is copied right after, by the common x.copia().
                x.w.writeEmptyElement(pfx + "calcPr");
                x.w.writeAttribute("fullCalcOnLoad", "1");
                feito = true;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            // Neither calcPr nor a later sibling turned up, so it becomes the last child, just
            // before the root closes.
            if (profundidade == 1 && !feito) {
                x.w.writeEmptyElement(pfx + "calcPr");
                x.w.writeAttribute("fullCalcOnLoad", "1");
                feito = true;
            }
            --profundidade;
        }
        x.copia();
    }
    return x.saida;
}

// Removes the elements (at any depth) for which `sai` answers true.
template <typename F>
QByteArray semElementos(const QByteArray& xml, F sai, bool* ok) {
    CopiaXml x(xml);
    while (!x.terminou(ok)) {
        if (x.r.readNext() == QXmlStreamReader::StartElement && sai(x.r)) {
            // Reads up to the matching closing tag, so neither the element nor its content reaches
            // the output.
            x.r.skipCurrentElement();
            continue;
        }
        x.copia();
    }
    return x.saida;
}

}  // namespace

bool PastaTrabalhoXlsx::salvaComo(const QString& caminho) {
    erro_.clear();
    if (entradas_.isEmpty()) {
        erro_ = u"Nenhuma pasta de trabalho aberta."_s;
        return false;
    }
    // The calculation chain is a cache of formula cells; a formula replaced
    // by a value would leave it pointing at a cell without formula, which
    // the spreadsheet program reports as a damaged file. It is rebuilt on open.
    QString cadeia;
    for (const Entrada& e : entradas_)
        if (e.nome.endsWith("calcChain.xml", Qt::CaseInsensitive)) cadeia = e.nome;

    QList<Entrada> saida;
    QString livro;
    const int raiz = indiceEntrada("_rels/.rels");
    if (raiz >= 0)
        for (const Relacao& rel : leRelacoes(entradas_[raiz].dados, QString()))
            if (rel.tipo.endsWith("/officeDocument")) livro = rel.alvo;
    for (const Entrada& e : entradas_) {
        // Leaving the part out is not enough: the content type entry and the relationship that
        // name it are removed in the branches below, or they would point to a part that is not in
        // the package.
        if (!cadeia.isEmpty() && e.nome == cadeia) continue;
        Entrada n = e;
        bool ok = true;
        if (edicoes_.contains(e.nome)) {
            n.dados = aplicaEdicoes(e.dados, edicoes_.value(e.nome), &ok);
        } else if (e.nome.compare(livro.isEmpty() ? "xl/workbook.xml" : livro, Qt::CaseInsensitive) == 0) {
            // Done whether or not there are queued edits.
            n.dados = marcaRecalculo(e.dados, &ok);
        } else if (!cadeia.isEmpty() && e.nome == "[Content_Types].xml") {
            n.dados = semElementos(
                e.dados,
                [&](const QXmlStreamReader& r) {
                    // PartName is absolute ("/xl/calcChain.xml"); resolveAlvo takes off the slash
                    // so that it compares with the entry name.
                    return r.name() == u"Override" && resolveAlvo(QString(), atributo(r, u"PartName")) == cadeia;
                },
                &ok);
        } else if (!cadeia.isEmpty() && e.nome.endsWith(".rels")) {
            // Owner of this relationships part: "xl/_rels/workbook.xml.rels" gives "xl/" plus
            // "workbook.xml", the last 5 characters (".rels") being cut off. Relative targets
            // resolve against it.
            const QString dono =
                e.nome.left(e.nome.lastIndexOf("_rels/")) + e.nome.mid(e.nome.lastIndexOf('/') + 1).chopped(5);
            n.dados = semElementos(
                e.dados,
                [&](const QXmlStreamReader& r) {
                    return r.name() == u"Relationship" && atributo(r, u"TargetMode") != "External" &&
                           resolveAlvo(dono, atributo(r, u"Target")) == cadeia;
                },
                &ok);
        }
        // One damaged part cancels the whole save. Nothing has been written to disk at this point.
        if (!ok) {
            erro_ = u"A parte \"%1\" da pasta de trabalho está danificada."_s.arg(e.nome);
            return false;
        }
        saida.append(n);
    }

    arquivos::criaPastas(QFileInfo(caminho).absolutePath());
    return gravaZip(caminho, saida, &erro_);
}

// The container is built whole in memory and written once, atomically: a
// failed write (a full disk included) leaves the previous file as it was.
bool PastaTrabalhoXlsx::gravaZip(const QString& caminho, const QList<Entrada>& partes, QString* erro) {
    QByteArray bytes;
    {
        QBuffer memoria(&bytes);
        QuaZip zip(&memoria);
        bool ok = zip.open(QuaZip::mdCreate);
        for (const Entrada& e : partes) {
            if (!ok) break;
            QuaZipFile f(&zip);
            // A short write counts as a failure, not just a failed open.
            ok = f.open(QIODevice::WriteOnly, QuaZipNewInfo(e.nome)) && f.write(e.dados) == e.dados.size();
            f.close();
            // Read after close, which finishes the compressed entry and can itself fail.
            ok = ok && f.getZipError() == 0;
        }
        zip.close();
        // Closing the container writes its central directory, so its error is tested after that
        // and before the bytes are used.
        if (!ok || zip.getZipError() != 0) {
            if (erro) *erro = u"Não foi possível montar a pasta de trabalho "_s + caminho;
            return false;
        }
    }
    // Turns the exception into the false-plus-message result that the other failures of this class
    // give.
    try {
        arquivos::gravaAtomico(caminho, bytes);
    } catch (const arquivos::ErroGravacao& e) {
        if (erro) *erro = e.mensagem();
        return false;
    }
    return true;
}

}  // namespace office
