/*
 * Reads a DATAPACKET XML document into a DataStore and writes a DataStore back as such a document.
 * On the way in, read checks the size, Decodificador turns the bytes into characters block by
 * block, and Reader pulls them through an XML stream reader, building the field list first and
 * then the rows that depend on it. A fault in the input ends the reading with a DataSetError that
 * names the source. On the way out, write emits fields and rows as text escaped to fit
 * Windows-1252 and encodes it at the end. Fields, row values and nested stores are matched by
 * position throughout.
 */
#include "platform/dataset/DataPacket.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>
#include <QTime>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/dataset/FieldValues.h"
#include "platform/text/Win1252.h"

using namespace Qt::StringLiterals;

namespace data_packet {

namespace {

// ---------------------------------------------------------------------------
// Reading

// The structure message of a packet that cannot be read: the file, the
// reason, the line of the file.
QString mensagemPacoteInvalido(const QString& arquivo, const QString& motivo, qint64 linha) {
    return u"O arquivo \"%1\" não é um pacote de dados válido: %2 (linha %3)."_s.arg(arquivo, motivo).arg(linha);
}

// The character each byte from 0x80 on names in Windows-1252, as the
// program's codec decodes it; 0 for the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D), which a codec may pass on as
// control characters.
const std::array<char16_t, 128>& superiores1252() {
    // Built on the first call and kept for the life of the program, since porByte asks for it for
    // each block it has to read byte by byte.
    static const std::array<char16_t, 128> tabela = [] {
        std::array<char16_t, 128> t{};
        for (int b = 0x80; b <= 0xFF; ++b) {
            const QString c = win1252::decode(QByteArray(1, char(b)));
            const char16_t u = c.size() == 1 ? c.front().unicode() : 0;
            // Index 0 stands for byte 0x80, so 0xE9 is found at 0x69. The replacement character
            // and the control range U+0080 to U+009F both become 0, which porByte takes as the
            // sign to refuse the byte.
            t[size_t(b - 0x80)] = (u == 0xFFFD || (u >= 0x80 && u < 0xA0)) ? 0 : u;
        }
        return t;
    }();
    return tabela;
}

// The length in bytes of the UTF-8 sequence a lead byte starts; 0 for a
// byte that starts none.
int tamanhoUtf8(uchar c) {
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and above would go past U+10FFFF, so
    // they give 0 just like continuation bytes and ASCII.
    return c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
}

// The character the valid UTF-8 sequence at `i` names, with its length in
// bytes; length 0 when the bytes there are not one (a stray continuation
// byte, an overlong form, a surrogate, beyond U+10FFFF, or cut short): the
// lead byte gives the length, Qt's decoder judges the sequence.
struct SequenciaUtf8 {
    QString texto;
    int bytes = 0;
};
SequenciaUtf8 sequenciaUtf8(const QByteArray& b, qsizetype i) {
    const int n = tamanhoUtf8(uchar(b[i]));
    // The bounds test has to come before the slice below: a lead byte near the end of the data may
    // announce more bytes than are left.
    if (n == 0 || i + n > b.size()) return {};
    // Stateless makes the decoder report an incomplete sequence as an error instead of holding it
    // back for a later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(QByteArrayView(b).sliced(i, n));
    if (utf8.hasError()) return {};
    return {texto, n};
}

// The packet's characters, decoded a block at a time as the reader asks for
// them, so that a file refused at its first rows costs what those rows
// cost, not the decoding of the whole file. The declaration, if any, says
// how the rest is encoded; without one the original platform wrote the
// system code page (Windows-1252 here). Older files declared UTF-8 and were
// written in the code page, and a file may mix both: in a declared UTF-8
// each byte that is not part of a valid UTF-8 sequence is the Windows-1252
// character it names (one bad byte does not turn every accented caption of
// the file into two characters). A byte that names no character refuses the
// file.
class Decodificador {
public:
    // Settles the encoding and where the text begins. The bytes are held by reference, so the
    // caller's array must outlive this object.
    Decodificador(const QByteArray& bytes, const QString& sourceName) : b_(bytes), source_(sourceName) {
        if (b_.startsWith("\xEF\xBB\xBF")) {
            pos_ = 3;
            utf8_ = true;
        }
        qsizetype inicio = pos_;
        while (inicio < b_.size() &&
               (b_[inicio] == ' ' || b_[inicio] == '\r' || b_[inicio] == '\n' || b_[inicio] == '\t'))
            ++inicio;
        // The search starts after any leading blanks, because XML allows nothing before the
        // declaration. When one is found the blanks are dropped together with it, so a packet with
        // blank lines on top can still be read.
        if (QByteArrayView(b_).sliced(inicio).startsWith("<?xml")) {
            const qsizetype fim = b_.indexOf("?>", inicio);
            // Without a closing "?>" nothing is skipped, and the XML reader meets the broken
            // declaration itself and reports it.
            if (fim > 0) {
                const QByteArray declaracao = b_.mid(inicio, fim - inicio).toLower();
                if (declaracao.contains("utf-8") || declaracao.contains("utf8")) utf8_ = true;
                // The XML reader is given text already decoded, so the declaration has served its
                // purpose here and is not passed on.
                pos_ = fim + 2;
            }
        }
    }

    bool acabou() const { return pos_ >= b_.size(); }

    // Returns the next block and moves pos_ past it. Callers test acabou first. A block that is
    // not valid UTF-8 as a whole is read again from the same pos_ by porByte, so one bad byte
    // slows down its own block and not the others.
    QString proximoBloco() {
        qsizetype fim = std::min(b_.size(), pos_ + kBloco);
        if (utf8_) {
            // The cut is moved before decoding, since a character split between two blocks would
            // make both of them look invalid.
            fim = semCortarSequencia(fim);
            // Most files are valid UTF-8 throughout: a block at once.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            QString texto = utf8.decode(QByteArrayView(b_).sliced(pos_, fim - pos_));
            if (!utf8.hasError()) {
                pos_ = fim;
                return texto;
            }
        }
        return porByte(fim);
    }

private:
    static constexpr qsizetype kBloco = 64 * 1024;

    // `fim`, or the start of a UTF-8 sequence that `fim` would cut short.
    qsizetype semCortarSequencia(qsizetype fim) const {
        // Three steps back are enough: the longest sequence has four bytes, so at most three of
        // them can lie before the cut. At the end of the data there is nothing to move, and `fim`
        // is returned as it is.
        for (qsizetype k = fim - 1; k >= pos_ && k >= fim - 3 && fim < b_.size(); --k) {
            const uchar c = uchar(b_[k]);
            if ((c & 0xC0) == 0x80) continue;
            const int n = tamanhoUtf8(c);
            // With a cut at 100 and the lead byte 0xC3 at 99, 99 + 2 goes past 100, so the block
            // ends at 99 and the next one starts with the whole character. The test k > pos_ keeps
            // a block from becoming empty, which would leave proximo asking for data forever.
            return n > 0 && k + n > fim && k > pos_ ? k : fim;
        }
        return fim;
    }

    // The bytes up to `fim` (and the rest of a sequence that starts before
    // it) read as Windows-1252, in a declared UTF-8 every valid sequence
    // first taken as UTF-8.
    QString porByte(qsizetype fim) {
        const std::array<char16_t, 128>& superiores = superiores1252();
        QString texto;
        // Enough for the whole block, since no byte yields more than one UTF-16 unit: even a
        // four-byte sequence becomes just two.
        texto.reserve(fim - pos_);
        while (pos_ < fim) {
            const uchar c = uchar(b_[pos_]);
            if (c < 0x80) {
                texto += QChar(c);
                ++pos_;
                continue;
            }
            if (utf8_) {
                // The bytes C3 A9 in a declared UTF-8 become one "é", while a lone E9 followed by
                // a space is no sequence and falls through to the table, which also gives "é". A
                // sequence begun before `fim` is taken whole, so pos_ may end a little beyond
                // `fim`, and the next block goes on from there.
                if (const SequenciaUtf8 s = sequenciaUtf8(b_, pos_); s.bytes) {
                    texto += s.texto;
                    pos_ += s.bytes;
                    continue;
                }
            }
            const char16_t u = superiores[c - 0x80];
            // Called before pos_ moves on, because the message takes both the byte and its line
            // from pos_.
            if (u == 0) recusaByte();
            texto += QChar(u);
            ++pos_;
        }
        return texto;
    }

    // The structure message for a byte that no character answers to.
    [[noreturn]] void recusaByte() const {
        // Counts the line breaks before the byte from the start of the data, as the XML reader's
        // own line number only covers the text it has consumed so far.
        const qint64 linha = 1 + std::count(b_.cbegin(), b_.cbegin() + pos_, '\n');
        throw DataSetError(mensagemPacoteInvalido(
            source_,
            u"o byte 0x%1 não é um caractere em UTF-8 nem em Windows-1252 (o arquivo está danificado)"_s.arg(
                QString::number(uchar(b_[pos_]), 16).toUpper()),
            linha));
    }

    // Not a copy: the packet may be large, and read keeps its bytes alive until the reading is
    // over.
    const QByteArray& b_;
    QString source_;
    qsizetype pos_ = 0;
    bool utf8_ = false;
};

// One declared column as the packet describes it. Its place in the list is also its index in the
// store's defs and in each row's values and nested, so the order must not change once the store
// exists.
struct PacketField {
    FieldDef def;
    // May differ from def.name: with attrname="A1" and fieldname="NOME" the column is called NOME,
    // but its values are looked up under A1.
    QString attrName;  // the attribute that carries the value in ROW elements
    // Filled just for nested fields, whose readRows call needs the attribute names as well as the
    // definitions.
    QList<PacketField> children;
};

// Walks the XML in one forward pass. Each method that handles an element starts on its start tag
// and leaves the reader on its end tag, and the loops around nextChildStart rely on that.
class Reader {
public:
    Reader(Decodificador& texto, const QString& source, const ConfereLinha& confere)
        : texto_(texto), source_(source), confere_(confere) {}

    // Returns the filled store or throws. The walk stops at the end tag of the root, so nothing
    // after it is examined. A packet with fields but no ROWDATA is accepted and yields a store
    // into which no row was read.
    std::shared_ptr<DataStore> run() {
        if (!nextStart()) fail(u"o arquivo está vazio ou não contém XML"_s);
        if (xml_.name().compare(QLatin1String("DATAPACKET"), Qt::CaseInsensitive) != 0)
            fail(u"não é um pacote de dados (DATAPACKET)"_s);
        bool sawMeta = false;
        bool sawRows = false;
        QList<PacketField> fields;
        std::shared_ptr<DataStore> store;
        while (nextChildStart()) {
            if (is(QLatin1String("METADATA"))) {
                fields = readMetadata();
                // The store takes its columns from the fields just read, which is why ROWDATA is
                // refused when it comes first.
                store = DataStore::create(defsOf(fields));
                sawMeta = true;
            } else if (is(QLatin1String("ROWDATA"))) {
                if (!sawMeta) fail(u"ROWDATA antes de METADATA"_s);
                readRows(fields, *store, confere_);
                sawRows = true;
            } else {
                // Unknown elements must still be read to their end, or their end tag would be
                // taken for that of the root.
                pulaElemento();
            }
        }
        checkXml();
        if (!sawMeta) fail(u"falta a definição dos campos (METADATA)"_s);
        (void)sawRows;
        return store;
    }

private:
    // Does not return, which lets nextChildStart and the `bad` helper of parseValue end without a
    // value. The line is the one the XML reader has reached.
    [[noreturn]] void fail(const QString& why, const QString& detail = QString()) {
        QString m = mensagemPacoteInvalido(source_, why, xml_.lineNumber());
        if (!detail.isEmpty()) m += u" Detalhe técnico: "_s + detail;
        throw DataSetError(m);
    }

    // The reader's own texts are English (or Qt's translation of them, once
    // the program installed it); the user gets a Portuguese reason, the
    // reader's text after it for whoever gives support.
    void checkXml() {
        // Comes back when the reader has no error of its own. Callers that cannot go on therefore
        // follow it with a fail that gives a general reason.
        if (!xml_.hasError()) return;
        QString why;
        switch (xml_.error()) {
            case QXmlStreamReader::PrematureEndOfDocumentError:
                why = u"o arquivo termina antes do fim do XML (arquivo incompleto)"_s;
                break;
            case QXmlStreamReader::NotWellFormedError:
                why = u"o XML está mal formado"_s;
                break;
            case QXmlStreamReader::UnexpectedElementError:
                why = u"o XML tem um elemento inesperado"_s;
                break;
            default:
                why = u"o XML não pôde ser lido"_s;
                break;
        }
        fail(why, xml_.errorString());
    }

    bool is(QLatin1String n) const { return xml_.name().compare(n, Qt::CaseInsensitive) == 0; }

    // The next token, the text decoded as far as the reader needs it.
    QXmlStreamReader::TokenType proximo() {
        // The XML reader starts with no data, so the first call already ends in a premature end
        // and fetches the first block. That error is one the reader recovers from once data is
        // added. It is passed on to the caller only when the decoder has nothing left, and then it
        // means a truncated file.
        for (;;) {
            const QXmlStreamReader::TokenType t = xml_.readNext();
            if (t != QXmlStreamReader::Invalid || xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError ||
                texto_.acabou())
                return t;
            xml_.addData(texto_.proximoBloco());
        }
    }

    // Past the end of the current element.
    void pulaElemento() {
        // Starts at 1 for the element the reader already stands on. For <A><B/></A> the level goes
        // 1, 2, 1, 0 and the loop stops on the end tag of A.
        for (int nivel = 1; nivel > 0;) {
            switch (proximo()) {
                case QXmlStreamReader::StartElement:
                    ++nivel;
                    break;
                case QXmlStreamReader::EndElement:
                    --nivel;
                    break;
                case QXmlStreamReader::Invalid:
                case QXmlStreamReader::EndDocument:
                    checkXml();
                    fail(u"o arquivo termina antes do fim do pacote"_s);
                default:
                    break;
            }
        }
    }

    // Advances to the next start element anywhere (used for the root). A
    // DOCTYPE is refused as soon as it is read: its entities would otherwise
    // be expanded wherever the rows name them (4,000 characters named
    // 100,000 times were 400 million characters read into a court file).
    bool nextStart() {
        // A DOCTYPE can only stand before the root element, so this is the one place that has to
        // look for it.
        for (QXmlStreamReader::TokenType t = proximo();
             t != QXmlStreamReader::Invalid && t != QXmlStreamReader::EndDocument; t = proximo()) {
            if (xml_.isDTD())
                fail(u"traz uma declaração DOCTYPE (entidades), que um pacote de dados não tem; nada foi lido "
                     u"dele"_s);
            if (xml_.isStartElement()) return true;
        }
        checkXml();
        return false;
    }

    // Advances to the next child start element of the current element; false at
    // its end element.
    bool nextChildStart() {
        // Text and comments between elements are passed over. The caller must consume each child
        // up to its end tag, with pulaElemento or a loop of its own, before calling again.
        // Otherwise the child's end tag would be taken for the parent's, and the rest of the
        // parent would be misread.
        for (QXmlStreamReader::TokenType t = proximo();
             t != QXmlStreamReader::Invalid && t != QXmlStreamReader::EndDocument; t = proximo()) {
            if (xml_.isStartElement()) return true;
            if (xml_.isEndElement()) return false;
        }
        checkXml();
        fail(u"o arquivo termina antes do fim do pacote"_s);
    }

    // Keeps the order of the fields, so that an index into one list is valid in the other.
    static QList<FieldDef> defsOf(const QList<PacketField>& fields) {
        QList<FieldDef> out;
        for (const PacketField& f : fields) out << f.def;
        return out;
    }

    // Elements other than FIELDS are skipped, among them the PARAMS that write puts after the
    // fields.
    QList<PacketField> readMetadata() {
        QList<PacketField> fields;
        while (nextChildStart()) {
            if (is(QLatin1String("FIELDS")))
                fields = readFields();
            else
                pulaElemento();
        }
        return fields;
    }

    // Serves both the top level and nested fields, calling itself through readField. The count in
    // declared_ runs over the whole packet, while the search for repeated names covers one level:
    // a nested field may carry the same name as an outer one.
    QList<PacketField> readFields() {
        QList<PacketField> fields;
        while (nextChildStart()) {
            if (!is(QLatin1String("FIELD"))) {
                pulaElemento();
                continue;
            }
            // Counted as they come, nested ones too: a packet that declares
            // thousands is refused before its rows are read.
            if (++declared_ > kMaxCamposDeclarados)
                fail(u"declara mais de %1 campos, muito mais do que qualquer arquivo deste programa"_s.arg(
                    kMaxCamposDeclarados));
            fields << readField();
        }
        QSet<QString> seen;
        for (const PacketField& f : fields) {
            // Compared without case because readRows also finds attributes without case: "Nome"
            // and "NOME" would compete for the same value.
            const QString key = f.def.name.toUpper();
            if (seen.contains(key)) fail(u"campo \"%1\" definido duas vezes"_s.arg(f.def.name));
            seen.insert(key);
        }
        return fields;
    }

    PacketField readField() {
        // Taken before the loop further down moves the reader off this start tag, after which the
        // attributes would be gone.
        const QXmlStreamAttributes a = xml_.attributes();
        // A missing attribute and an empty one both come back as empty text, so the rules below
        // treat them alike.
        auto attr = [&a](const char* n) {
            for (const QXmlStreamAttribute& x : a)
                if (x.name().compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return x.value().toString();
            return QString();
        };
        PacketField f;
        f.attrName = attr("attrname");
        const QString fieldName = attr("fieldname");
        // Either name can stand in for the other. The field is refused only when both are missing,
        // since there would be nothing to look up in the rows.
        if (f.attrName.isEmpty()) f.attrName = fieldName;
        if (f.attrName.isEmpty()) fail(u"campo sem nome (attrname)"_s);
        f.def.name = fieldName.isEmpty() ? f.attrName : fieldName;
        const QString type = attr("fieldtype").toLower();
        const QString subtype = attr("SUBTYPE").toLower();
        // Text that is not a number counts as 0 and a negative width is raised to 0. Size 0 means
        // no limit when parseValue cuts strings.
        const int width = std::max(0, attr("WIDTH").toInt());
        f.def.required = attr("required").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        if (type == QLatin1String("string") || type == QLatin1String("wstring")) {
            f.def.type = FieldType::String;
            f.def.size = width;
        } else if (type == QLatin1String("string.uni")) {
            f.def.type = FieldType::String;
            // The width of this type counts two for each character: WIDTH="40" gives a size of 20,
            // the unit in which parseValue measures text.
            f.def.size = width / 2;
        } else if (type == QLatin1String("i1") || type == QLatin1String("i2") || type == QLatin1String("i4") ||
                   type == QLatin1String("i8") || type == QLatin1String("ui1") || type == QLatin1String("ui2") ||
                   type == QLatin1String("ui4") || type == QLatin1String("ui8")) {
            // All integer widths share one type and are read as 64-bit signed numbers. The
            // declared width is not checked against the values.
            f.def.type = FieldType::Integer;
        } else if (type == QLatin1String("r8") || type == QLatin1String("r4") || type == QLatin1String("fixed") ||
                   type == QLatin1String("fixedfmt")) {
            f.def.type = subtype == QLatin1String("money") ? FieldType::Currency : FieldType::Float;
        } else if (type == QLatin1String("date")) {
            f.def.type = FieldType::Date;
        } else if (type == QLatin1String("time")) {
            f.def.type = FieldType::Time;
        } else if (type == QLatin1String("datetime") || type == QLatin1String("sqldatetime")) {
            f.def.type = FieldType::DateTime;
        } else if (type == QLatin1String("boolean")) {
            f.def.type = FieldType::Boolean;
        } else if (type == QLatin1String("bin.hex")) {
            // The subtype decides how the value is read later: a Memo is taken as plain text, a
            // Blob is decoded into bytes.
            f.def.type = subtype.contains(QLatin1String("text")) ? FieldType::Memo : FieldType::Blob;
        } else if (type == QLatin1String("nested")) {
            f.def.type = FieldType::Nested;
        } else {
            // Unknown types are kept as text so that nothing in the file is lost.
            f.def.type = FieldType::String;
            f.def.size = width;
        }
        // Runs for plain fields too, because the reader has to reach the end tag of this FIELD
        // before readFields asks for the next one.
        while (nextChildStart()) {
            if (f.def.type == FieldType::Nested && is(QLatin1String("FIELDS"))) {
                // A nested field holds fields of its own; a file that nests without
                // end must not exhaust the stack.
                if (++depth_ > kMaxNesting) fail(u"campos aninhados em mais de %1 níveis"_s.arg(kMaxNesting));
                // Depth is counted around this call only, so siblings do not add up: 32 levels
                // pass and the 33rd is refused. As readRows descends along the children gathered
                // here, the limit bounds its recursion as well.
                f.children = readFields();
                --depth_;
                f.def.children = defsOf(f.children);
            } else {
                pulaElemento();
            }
        }
        return f;
    }

    // Turns the text of an attribute into the value for the field's type, or refuses the packet.
    // Empty text is null for every type, strings included, so an empty string that was written
    // does not come back as an empty string but as null.
    QVariant parseValue(const QString& raw, const PacketField& f) {
        if (raw.isEmpty()) return QVariant();
        const FieldDef& d = f.def;
        auto bad = [&]() -> QVariant {
            // Quotes no more than 40 characters, as the value may be a very long memo or blob.
            fail(u"valor \"%1\" inválido para o campo \"%2\""_s.arg(raw.left(40), d.name));
        };
        switch (d.type) {
            case FieldType::String: {
                QString s = raw;
                // Longer text is cut to the declared size and not refused. The size counts UTF-16
                // units.
                if (d.size > 0 && s.size() > d.size) s.truncate(d.size);
                return s;
            }
            case FieldType::Memo:
                return raw;
            case FieldType::Integer: {
                bool ok = false;
                const qint64 n = raw.trimmed().toLongLong(&ok);
                if (!ok) {
                    // Some writers put "5.0" in an integer field.
                    const double x = raw.trimmed().toDouble(&ok);
                    // "5.0" becomes 5, while "5.5" is refused because it differs from its floor.
                    // The limit of 9.2e18 lies just below 2^63, about 9.223e18, so the cast cannot
                    // overflow.
                    if (!ok || !std::isfinite(x) || x != std::floor(x) || std::fabs(x) > 9.2e18) return bad();
                    return QVariant::fromValue(static_cast<qint64>(x));
                }
                return QVariant::fromValue(n);
            }
            case FieldType::Float:
            case FieldType::Currency: {
                QString t = raw.trimmed();
                bool ok = false;
                double x = t.toDouble(&ok);
                // The comma is tried only when the plain reading failed and there is no point in
                // the text. "1234,56" becomes 1234.56 and "1,234" becomes 1.234, whereas
                // "1.234,56" has both signs and is refused.
                if (!ok && t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('.'))) {
                    t.replace(QLatin1Char(','), QLatin1Char('.'));
                    x = t.toDouble(&ok);
                }
                if (!ok || !std::isfinite(x)) return bad();
                if (d.type == FieldType::Currency) x = field_values::roundCurrency(x);
                return x;
            }
            case FieldType::Date: {
                const QDate dt = parseDate(raw);
                if (!dt.isValid()) return bad();
                return dt;
            }
            case FieldType::DateTime: {
                const QDateTime dt = parseDateTime(raw);
                if (!dt.isValid()) return bad();
                return dt;
            }
            case FieldType::Time: {
                const QTime t = parseTime(raw);
                if (!t.isValid()) return bad();
                return t;
            }
            case FieldType::Boolean: {
                const QString s = raw.trimmed().toUpper();
                if (s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1")) return true;
                if (s == QLatin1String("FALSE") || s == QLatin1String("F") || s == QLatin1String("0")) return false;
                return bad();
            }
            case FieldType::Blob: {
                const QByteArray latin = raw.trimmed().toLatin1();
                static const QByteArray hexDigits("0123456789abcdefABCDEF");
                // Hexadecimal is tried first because it is what valueText writes. "ABCD" would
                // also be valid Base64, but having an even count and only hex digits it is read as
                // the two bytes AB CD. Anything else goes to the Base64 decoder.
                bool hex = latin.size() % 2 == 0;
                for (char c : latin)
                    if (!hexDigits.contains(c)) {
                        hex = false;
                        break;
                    }
                if (hex) return QByteArray::fromHex(latin);
                const auto r = QByteArray::fromBase64Encoding(latin);
                if (!r) return bad();
                return *r;
            }
            case FieldType::Nested:
                // readRows leaves nested fields out before it gets here, since their content comes
                // from child elements and not from an attribute.
                return QVariant();
        }
        return QVariant();
    }

    // Accepts a date with a time attached and drops the time: "20240131T10:00:00" is cut at the T,
    // "2024-01-31 10:00" at the space. Then the three forms are tried in turn. An invalid QDate
    // tells the caller that none of them fits.
    static QDate parseDate(const QString& raw) {
        QString s = raw.trimmed();
        const int t = s.indexOf(QLatin1Char('T'));
        if (t > 0) s = s.left(t);
        if (s.size() > 10 && s.contains(QLatin1Char(' '))) s = s.left(s.indexOf(QLatin1Char(' ')));
        QDate d = QDate::fromString(s, u"yyyyMMdd"_s);
        if (!d.isValid()) d = QDate::fromString(s, u"yyyy-MM-dd"_s);
        if (!d.isValid()) d = QDate::fromString(s, u"dd/MM/yyyy"_s);
        return d;
    }

    static QTime parseTime(const QString& raw) {
        const QString s = raw.trimmed();
        // The first form is the one valueText writes, with the milliseconds straight after the
        // seconds: "10:20:30500" is half a second past 10:20:30. The others are tried after it,
        // and an invalid QTime means none of them matched.
        for (const char* f : {"hh:mm:sszzz", "hh:mm:ss.zzz", "hh:mm:ss", "hh:mm", "hhmmss"}) {
            const QTime t = QTime::fromString(s, QString::fromLatin1(f));
            if (t.isValid()) return t;
        }
        return QTime();
    }

    static QDateTime parseDateTime(const QString& raw) {
        const QString s = raw.trimmed();
        int sep = s.indexOf(QLatin1Char('T'));
        if (sep < 0) sep = s.indexOf(QLatin1Char(' '));
        // Without a separator the whole text is the date and the time stays at midnight. With one,
        // a time that cannot be read makes the whole value invalid and does not fall back to
        // midnight.
        const QDate d = parseDate(sep < 0 ? s : s.left(sep));
        if (!d.isValid()) return QDateTime();
        QTime t(0, 0);
        if (sep >= 0) {
            t = parseTime(s.mid(sep + 1));
            if (!t.isValid()) return QDateTime();
        }
        // In UTC every clock time exists. In a local zone, an hour skipped by daylight saving
        // would not be kept as the packet gives it. valueText writes the same date and time parts
        // back.
        return QDateTime(d, t, Qt::UTC);
    }

    // Reads the ROW elements of the current element (ROWDATA or a nested
    // wrapper)
    // into store; `confere` (top level only) sees each row kept.
    void readRows(const QList<PacketField>& fields, DataStore& store, const ConfereLinha& confere) {
        // The last row marked with bit 1, which a later row with bit 8 changes in place. It
        // belongs to this call, so nested lists keep their own and never touch that of the outer
        // rows.
        std::shared_ptr<DataRow> lastOriginal;
        while (nextChildStart()) {
            // A prefix is enough, because writeRows names nested rows ROW followed by the field
            // name, such as ROWITENS.
            if (!xml_.name().startsWith(QLatin1String("ROW"), Qt::CaseInsensitive)) {
                pulaElemento();
                continue;
            }
            const QXmlStreamAttributes a = xml_.attributes();
            QHash<QString, QString> values;
            // Kept apart from the values: it says how to treat the row and is no column. The bits
            // tested are 1 for an original, 2 for a deletion and 8 for a change to the last
            // original. A row without the attribute is an ordinary one.
            int rowState = 0;
            for (const QXmlStreamAttribute& x : a) {
                if (x.name().compare(QLatin1String("RowState"), Qt::CaseInsensitive) == 0)
                    rowState = x.value().toInt();
                else
                    values.insert(x.name().toString(), x.value().toString());
            }
            // Tries the exact name first, which the hash answers at once, and goes through all
            // attributes without case only when that fails. `found` separates an absent attribute
            // from an empty one, as both give empty text.
            auto lookup = [&values](const QString& name, bool* found) {
                auto it = values.constFind(name);
                if (it == values.constEnd()) {
                    for (auto i = values.constBegin(); i != values.constEnd(); ++i)
                        if (i.key().compare(name, Qt::CaseInsensitive) == 0) {
                            *found = true;
                            return i.value();
                        }
                    *found = false;
                    return QString();
                }
                *found = true;
                return it.value();
            };

            const bool deleted = rowState & 2;
            // Bit 8 with no original before it counts as a new row, so its values are kept and not
            // lost.
            const bool modification = (rowState & 8) && lastOriginal;
            // A change works on the very row object the store already holds. With RowState 1 and
            // NOME="A" followed by RowState 8 and NOME="B", the store ends with one row whose NOME
            // is B.
            std::shared_ptr<DataRow> row = modification ? lastOriginal : store.newRow();
            for (int i = 0; i < fields.size(); ++i) {
                if (fields[i].def.type == FieldType::Nested) continue;
                bool found = false;
                const QString raw = lookup(fields[i].attrName, &found);
                // An absent attribute leaves the value alone, so a change row needs to carry only
                // what changed. An attribute that is present but empty sets the value to null.
                if (found) row->values[i] = parseValue(raw, fields[i]);
            }
            // Nested rows of this row.
            while (nextChildStart()) {
                // A nested list sits in an element named after its field. An element that matches
                // no nested field is skipped whole.
                int idx = -1;
                for (int i = 0; i < fields.size(); ++i)
                    if (fields[i].def.type == FieldType::Nested &&
                        xml_.name().compare(fields[i].attrName, Qt::CaseInsensitive) == 0)
                        idx = i;
                if (idx < 0) {
                    pulaElemento();
                    continue;
                }
                // The nested rows read with the original go first, or the changed row would hold
                // the old list and the new one together.
                if (modification) row->nested[idx]->rows.clear();
                // The callback is left empty here, so nested rows are read without being shown to
                // it. The store in nested[idx] has to exist already, which newRow must see to.
                readRows(fields[idx].children, *row->nested[idx], {});
            }
            // A deleted row is read in full before it is dropped, so a bad value in it still
            // refuses the packet. With bit 2 alone the new row is simply not added. Together with
            // bit 8, the original already in the store is taken out too.
            if (deleted) {
                if (modification) {
                    auto& rows = store.rows;
                    rows.erase(std::remove(rows.begin(), rows.end(), lastOriginal), rows.end());
                    lastOriginal.reset();
                }
                continue;
            }
            if (confere) {
                // Gives the position counted from 1. A new row is not in the store yet, so with
                // three rows there it is announced as 4, the place push_back gives it next. A
                // change to the second row is announced as 2. An original that is changed later is
                // therefore seen twice, once in each form.
                const auto onde = modification ? std::find(store.rows.begin(), store.rows.end(), row) : store.rows.end();
                confere(store, *row, qsizetype(onde - store.rows.begin()) + 1);
            }
            // The row is in the store since its original was read, and adding it again would list
            // the same object twice.
            if (modification) continue;
            store.rows.push_back(row);
            if (rowState & 1) lastOriginal = row;
        }
    }

    static constexpr int kMaxNesting = 32;
    // Held by reference, as its position moves on with each block. The decoder must outlive the
    // reader.
    Decodificador& texto_;
    QXmlStreamReader xml_;
    QString source_;
    ConfereLinha confere_;
    // Nested FIELDS currently open, raised and lowered around each descent in readField.
    int depth_ = 0;
    // Fields declared so far in the whole packet, never lowered, so nesting does not get around
    // the limit.
    int declared_ = 0;
};

// ---------------------------------------------------------------------------
// Writing

const QSet<char16_t>& win1252Upper() {
    // The characters above ASCII that can be written as they are, taken from the codec itself so
    // that the set agrees with it. The range 0x80 to 0x9F goes byte by byte, because undefined
    // bytes there have to be left out. The euro sign enters through 0x80.
    static const QSet<char16_t> set = [] {
        QSet<char16_t> s;
        QByteArray all;
        for (int c = 0xA0; c <= 0xFF; ++c) all.append(char(c));
        for (int c = 0x80; c < 0xA0; ++c) {
            const QString one = win1252::decode(QByteArray(1, char(c)));
            if (one.size() == 1 && one[0].unicode() >= 0x80 && one[0] != QChar(0xFFFD)) s.insert(one[0].unicode());
        }
        for (QChar ch : win1252::decode(all)) s.insert(ch.unicode());
        return s;
    }();
    return set;
}

// Appends text fit for a quoted attribute. What it emits is ASCII or a character of win1252Upper,
// so the final encoding in write has a byte for each of them. Anything else becomes a numeric
// reference, which the XML reader turns back into the character.
void appendEscaped(QString& out, const QString& s) {
    const QSet<char16_t>& upper = win1252Upper();
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const char16_t u = c.unicode();
        switch (u) {
            case '&':
                out += QLatin1String("&amp;");
                continue;
            case '<':
                out += QLatin1String("&lt;");
                continue;
            case '>':
                out += QLatin1String("&gt;");
                continue;
            case '"':
                out += QLatin1String("&quot;");
                continue;
            // Line breaks and tabs must go as references: an XML reader turns raw ones inside an
            // attribute into spaces, and a memo of several lines would come back as one.
            case '\r':
                out += QLatin1String("&#13;");
                continue;
            case '\n':
                out += QLatin1String("&#10;");
                continue;
            case '\t':
                out += QLatin1String("&#9;");
                continue;
            default:
                break;
        }
        // True only at the first half of a complete pair. A lone half, whether high or low, is no
        // character and becomes a space below.
        const bool par = c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate();
        // Not representable in XML 1.0, not even as a reference: the file
        // could not be read back.
        if (u < 0x20 || u == 0xFFFE || u == 0xFFFF || (c.isSurrogate() && !par)) {
            out += QLatin1Char(' ');
        } else if (u < 0x80 || upper.contains(u)) {
            out += c;
        } else if (par) {
            // Both halves make a single reference: D83D followed by DE00 is written as &#x1f600;.
            // The second half is then skipped, or the next turn would take it for a lone one.
            out += u"&#x%1;"_s.arg(QChar::surrogateToUcs4(c, s[i + 1]), 0, 16);
            ++i;
        } else {
            // A character of one unit outside the code page, such as U+0159, is written as
            // &#x159;.
            out += u"&#x%1;"_s.arg(int(u), 0, 16);
        }
    }
}

// Gives each type the form parseValue reads back to the same value. The two have to be changed
// together.
QString valueText(const QVariant& v, FieldType t) {
    switch (t) {
        case FieldType::String:
        case FieldType::Memo:
            return v.toString();
        case FieldType::Integer:
            return QString::number(v.toLongLong());
        case FieldType::Float:
        case FieldType::Currency:
            // The shortest digits that still read back to the same double, so 0.1 is written as
            // 0.1 and not with a tail of rounding digits.
            return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        case FieldType::Date:
            return v.toDate().toString(u"yyyyMMdd"_s);
        case FieldType::DateTime: {
            const QDateTime d = v.toDateTime();
            // Half a second past 10:20:30 on 31 January 2024 is written as 20240131T10:20:30500,
            // without a point before the milliseconds. This is the first form parseTime tries.
            return d.date().toString(u"yyyyMMdd"_s) + QLatin1Char('T') + d.time().toString(u"hh:mm:sszzz"_s);
        }
        case FieldType::Time:
            return v.toTime().toString(u"hh:mm:sszzz"_s);
        case FieldType::Boolean:
            return v.toBool() ? u"TRUE"_s : u"FALSE"_s;
        case FieldType::Blob:
            return QString::fromLatin1(v.toByteArray().toHex().toUpper());
        case FieldType::Nested:
            return QString();
    }
    return QString();
}

// Writes one FIELDS element and calls itself for nested fields. The type names must be ones
// readField maps back to the same FieldType.
void writeFields(QString& out, const QList<FieldDef>& defs) {
    out += QLatin1String("<FIELDS>");
    for (const FieldDef& d : defs) {
        out += QLatin1String("<FIELD attrname=\"");
        // Only attrname is written, so on reading it serves as both the column name and the
        // attribute name. writeRows uses the same name for the values.
        appendEscaped(out, d.name);
        out += QLatin1String("\" fieldtype=\"");
        switch (d.type) {
            case FieldType::String:
                out += QLatin1String("string\"");
                if (d.size > 0) out += u" WIDTH=\"%1\""_s.arg(d.size);
                break;
            case FieldType::Integer:
                // Written for integers of any size. The reader does not hold values to 32 bits, so
                // larger ones still come back whole.
                out += QLatin1String("i4\"");
                break;
            case FieldType::Float:
                out += QLatin1String("r8\"");
                break;
            case FieldType::Currency:
                out += QLatin1String("r8\" SUBTYPE=\"Money\"");
                break;
            case FieldType::Date:
                out += QLatin1String("date\"");
                break;
            case FieldType::Time:
                out += QLatin1String("time\"");
                break;
            case FieldType::DateTime:
                out += QLatin1String("dateTime\"");
                break;
            case FieldType::Boolean:
                out += QLatin1String("boolean\"");
                break;
            case FieldType::Memo:
                // The subtype alone tells a Memo from a Blob when read back. The value of a Memo
                // is written as plain text in spite of the type name.
                out += QLatin1String("bin.hex\" SUBTYPE=\"Text\"");
                break;
            case FieldType::Blob:
                out += QLatin1String("bin.hex\" SUBTYPE=\"Binary\"");
                break;
            case FieldType::Nested:
                out += QLatin1String("nested\"");
                break;
        }
        if (d.required) out += QLatin1String(" required=\"true\"");
        if (d.type == FieldType::Nested) {
            out += QLatin1String(">");
            writeFields(out, d.children);
            // PARAMS follows the inner fields here as in the top-level METADATA, and readField
            // skips it.
            out += QLatin1String("<PARAMS/></FIELD>");
        } else {
            out += QLatin1String("/>");
        }
    }
    out += QLatin1String("</FIELDS>");
}

// Writes the rows of one store and calls itself for nested ones. No RowState is written, so the
// rows come back as ordinary ones, without any trace of originals or changes.
void writeRows(QString& out, const DataStore& store, const QString& rowName, bool topLevel) {
    const QList<FieldDef>& defs = store.defs;
    for (const auto& row : store.rows) {
        out += QLatin1Char('<') + rowName;
        for (int i = 0; i < defs.size(); ++i) {
            const QVariant& v = row->values[i];
            // A null is written by leaving its attribute out. On reading, an absent attribute
            // leaves the new row's value untouched.
            if (defs[i].type == FieldType::Nested || !v.isValid() || v.isNull()) continue;
            out += QLatin1Char(' ');
            appendEscaped(out, defs[i].name);
            out += QLatin1String("=\"");
            appendEscaped(out, valueText(v, defs[i].type));
            out += QLatin1Char('"');
        }
        // The start tag stays open until the first nested list that has rows, because attributes
        // and elements cannot be mixed. A row without such a list is closed with "/>", and empty
        // lists leave no element behind.
        bool anyNested = false;
        for (int i = 0; i < defs.size(); ++i) {
            if (defs[i].type != FieldType::Nested || !row->nested[i] || row->nested[i]->rows.empty()) continue;
            if (!anyNested) out += QLatin1Char('>');
            anyNested = true;
            out += QLatin1Char('<') + defs[i].name + QLatin1Char('>');
            // A list in the field ITENS comes out as <ITENS><ROWITENS .../></ITENS>. The reader
            // finds the wrapper by the field name and the rows by their ROW prefix.
            writeRows(out, *row->nested[i], u"ROW"_s + defs[i].name, false);
            out += QLatin1String("</") + defs[i].name + QLatin1Char('>');
        }
        if (anyNested)
            out += QLatin1String("</") + rowName + QLatin1Char('>');
        else
            out += QLatin1String("/>");
        // Line breaks inside values are written as references, so each top-level row stays on a
        // line of its own and the line in an error message leads to one row.
        if (topLevel) out += QLatin1Char('\n');
    }
}

}  // namespace

// Returns quietly up to and including the limit and throws above it. It needs only the size, so it
// can be asked before the content is in memory.
void confereTamanho(qint64 tamanho, const QString& sourceName) {
    if (tamanho <= kTamanhoMaximo) return;
    constexpr qint64 kMB = 1024 * 1024;
    throw DataSetError(
        u"O arquivo \"%1\" não é um pacote de dados válido: tem %2 MB, muito mais do que qualquer arquivo deste "
        u"programa (até %3 MB), e não foi lido."_s.arg(sourceName)
            .arg((tamanho + kMB - 1) / kMB)
            .arg(kTamanhoMaximo / kMB));
}

// Returns a store built from the packet or throws a DataSetError. `confere` may be empty, in which
// case the rows are not shown to anyone.
std::shared_ptr<DataStore> read(const QByteArray& bytes, const QString& sourceName, const ConfereLinha& confere) {
    // Comes first, so that an oversized packet is refused before any of it is decoded.
    confereTamanho(bytes.size(), sourceName);
    // Declared before the reader, which keeps a reference to it. The bytes are needed only until
    // run returns.
    Decodificador texto(bytes, sourceName);
    Reader r(texto, sourceName, confere);
    return r.run();
}

QByteArray write(const DataStore& store) {
    QString out;
    // A rough guess that saves repeated growth. The text may well exceed it.
    out.reserve(256 + int(store.rows.size()) * 128);
    // The declared encoding must match the codec used at the end. As it does not name UTF-8,
    // Decodificador reads the file back straight from the code page.
    out += QLatin1String("<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>\n");
    out += QLatin1String("<DATAPACKET Version=\"2.0\">\n<METADATA>");
    writeFields(out, store.defs);
    out += QLatin1String("<PARAMS/></METADATA>\n<ROWDATA>\n");
    writeRows(out, store, u"ROW"_s, true);
    out += QLatin1String("</ROWDATA>\n</DATAPACKET>\n");
    // Encoding waits until the whole text is there. Attribute names and values hold only
    // characters the code page has, as appendEscaped turned the others into references.
    return win1252::encode(out);
}

}  // namespace data_packet
