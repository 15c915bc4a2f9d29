/*
 * Compiles a filter text into a tree of nodes that tells, row by row, whether the row passes. The
 * text is cut into tokens, a recursive descent parser groups them by OR, AND and parentheses, and
 * each comparison becomes a leaf with its literal already converted to the field's type. Syntax
 * errors, unknown fields and unconvertible literals are therefore raised by Parse, before a row is
 * looked at. The tree keeps field positions and types, not names, so it fits only rows laid out
 * like the definitions it was parsed with.
 */
#include "platform/dataset/FilterExpression.h"

#include <vector>

#include "platform/dataset/DataSetErrors.h"
#include "platform/dataset/FieldValues.h"

using namespace Qt::StringLiterals;

namespace {

enum class Tok { End, LParen, RParen, Op, Ident, String, Number };

// String contents are held without the quotes and with doubled quotes already reduced to one;
// numbers keep the decimal mark they were written with.
struct Token {
    Tok kind = Tok::End;
    QString text;  // operator, identifier, string contents or number as written
    int pos = 0;
};

enum class RelOp { Eq, Ne, Lt, Gt, Le, Ge };

// Turns a three-way comparison result into the answer of the operator; only the sign of c counts.
bool apply(RelOp op, int c) {
    switch (op) {
        case RelOp::Eq:
            return c == 0;
        case RelOp::Ne:
            return c != 0;
        case RelOp::Lt:
            return c < 0;
        case RelOp::Gt:
            return c > 0;
        case RelOp::Le:
            return c <= 0;
        case RelOp::Ge:
            return c >= 0;
    }
    return false;
}

// The operator that keeps the meaning when the two sides change places: 5 < X becomes X > 5.
// Equality and inequality read the same both ways.
RelOp mirror(RelOp op) {
    switch (op) {
        case RelOp::Lt:
            return RelOp::Gt;
        case RelOp::Gt:
            return RelOp::Lt;
        case RelOp::Le:
            return RelOp::Ge;
        case RelOp::Ge:
            return RelOp::Le;
        default:
            return op;
    }
}

// One side of a comparison before the node is built. The kind says which members hold a value;
// text is filled for all kinds, since errors and text comparisons use it.
struct Operand {
    enum Kind { Field, String, Number, Bool } kind = String;
    int field = -1;
    FieldType type = FieldType::String;
    QString text;
    double number = 0;
    bool boolean = false;
};

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

int cmp3(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

class Node : public FilterExpression {};

// One class serves both AND and OR, and stops at the first part that settles the result.
class Logical : public Node {
public:
    Logical(bool isAnd, std::vector<std::shared_ptr<Node>> parts) : and_(isAnd), parts_(std::move(parts)) {}
    bool matches(const DataRow& row) const override {
        for (const auto& p : parts_) {
            const bool m = p->matches(row);
            if (and_ && !m) return false;
            if (!and_ && m) return true;
        }
        // No part settled it: all held for AND, which gives true, or none did for OR, which gives
        // false.
        return and_;
    }

private:
    bool and_;
    std::vector<std::shared_ptr<Node>> parts_;
};

// A field compared with a literal that was converted to the field's type.
class FieldVsLiteral : public Node {
public:
    FieldVsLiteral(int field, FieldType type, RelOp op, QVariant literal, bool prefix, bool emptyText)
        : field_(field), type_(type), op_(op), literal_(std::move(literal)), prefix_(prefix), emptyText_(emptyText) {}

    bool matches(const DataRow& row) const override {
        const QVariant& v = row.values[field_];
        if (field_values::isText(type_)) {
            if (isNull(v)) {
                // Null rule: a null text counts as '' only against the empty literal.
                if (emptyText_) return apply(op_, 0);
                return false;
            }
            const QString s = v.toString();
            // Only = and <> reach this point with a prefix, so whatever is not = means "does not
            // start with".
            if (prefix_) {
                const bool starts = s.startsWith(literal_.toString());
                return op_ == RelOp::Eq ? starts : !starts;
            }
            // Filters compare text by code units, case included, not by the collation that sorting
            // uses.
            return apply(op_, QString::compare(s, literal_.toString()));
        }
        // A null on either side fails every operator, even <>. The literal is null when '' was
        // compared with a field that is not text.
        if (isNull(v) || isNull(literal_)) return false;
        if (field_values::isNumeric(type_)) return apply(op_, cmp3(v.toDouble(), literal_.toDouble()));
        return apply(op_, field_values::compareForSort(v, literal_, type_));
    }

private:
    int field_;
    FieldType type_;
    RelOp op_;
    QVariant literal_;
    bool prefix_;
    bool emptyText_;
};

// Compares two fields of the same row. A null in either fails the comparison, even when both are
// null.
class FieldVsField : public Node {
public:
    FieldVsField(int a, FieldType ta, RelOp op, int b, FieldType tb) : a_(a), b_(b), ta_(ta), tb_(tb), op_(op) {}
    bool matches(const DataRow& row) const override {
        const QVariant& x = row.values[a_];
        const QVariant& y = row.values[b_];
        if (isNull(x) || isNull(y)) return false;
        // Any two numeric types compare as doubles, so an Integer 2 equals a Currency 2,0000,
        // which a comparison by type could not do.
        if (field_values::isNumeric(ta_) && field_values::isNumeric(tb_))
            return apply(op_, cmp3(x.toDouble(), y.toDouble()));
        if (ta_ == tb_ && !field_values::isText(ta_)) return apply(op_, field_values::compareForSort(x, y, ta_));
        // Text fields and pairs of unlike types compare by their plain text. A DateTime at
        // midnight equals the Date of the same day, since toText writes both as dd/MM/yyyy.
        return apply(op_, QString::compare(field_values::toText(x, ta_), field_values::toText(y, tb_)));
    }

private:
    int a_, b_;
    FieldType ta_, tb_;
    RelOp op_;
};

class Constant : public Node {
public:
    explicit Constant(bool v) : v_(v) {}
    bool matches(const DataRow&) const override { return v_; }

private:
    bool v_;
};

// Tokenizes in the constructor, so a bad character anywhere is reported before any error of
// grammar. Made for one text and one call of parse, because the position in the tokens only moves
// forward.
class Parser {
public:
    Parser(const QString& text, const QList<FieldDef>& defs, const QString& dsName)
        : text_(text), defs_(defs), dsName_(dsName) {
        tokenize();
    }

    std::shared_ptr<Node> parse() {
        auto n = orExpr();
        // The grammar stops at the first token it cannot use; without this test the rest of a text
        // such as "A=1 B=2" would be dropped silently.
        if (peek().kind != Tok::End) fail(u"texto inesperado \"%1\""_s.arg(peek().text));
        return n;
    }

private:
    [[noreturn]] void fail(const QString& why) const {
        throw DataSetError(u"Expressão de filtro inválida: \"%1\" (%2)"_s.arg(text_, why));
    }

    void tokenize() {
        int i = 0;
        const int n = text_.size();
        while (i < n) {
            const QChar c = text_[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token t;
            t.pos = i;
            if (c == QLatin1Char('(')) {
                t.kind = Tok::LParen;
                t.text = c;
                ++i;
            } else if (c == QLatin1Char(')')) {
                t.kind = Tok::RParen;
                t.text = c;
                ++i;
            } else if (c == QLatin1Char('=')) {
                t.kind = Tok::Op;
                t.text = c;
                ++i;
            } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
                t.kind = Tok::Op;
                t.text = c;
                ++i;
                // Joins <=, >= and <> into one operator. The second character must follow
                // directly: "< =" gives two operators, and the second is refused where a value is
                // expected.
                if (i < n &&
                    (text_[i] == QLatin1Char('=') || (c == QLatin1Char('<') && text_[i] == QLatin1Char('>')))) {
                    t.text += text_[i];
                    ++i;
                }
            } else if (c == QLatin1Char('\'')) {
                t.kind = Tok::String;
                ++i;
                bool closed = false;
                while (i < n) {
                    if (text_[i] == QLatin1Char('\'')) {
                        // Two quotes in a row stand for one quote inside the text: 'D''Oeste' is
                        // read as D'Oeste.
                        if (i + 1 < n && text_[i + 1] == QLatin1Char('\'')) {
                            t.text += QLatin1Char('\'');
                            i += 2;
                            continue;
                        }
                        closed = true;
                        ++i;
                        break;
                    }
                    t.text += text_[i++];
                }
                if (!closed) fail(u"texto entre apóstrofos sem fim"_s);
            } else if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < n && text_[i + 1].isDigit())) {
                t.kind = Tok::Number;
                // The first character is a digit or a minus directly before a digit. There is no
                // arithmetic in a filter, so a minus can only be a sign.
                t.text += c;
                ++i;
                while (i < n && text_[i].isDigit()) t.text += text_[i++];
                // The mark counts as decimal only with a digit after it. One fraction is taken, so
                // a second mark, as in 1.234,5, is left over and refused as an unexpected
                // character.
                if (i + 1 < n && (text_[i] == QLatin1Char(',') || text_[i] == QLatin1Char('.')) &&
                    text_[i + 1].isDigit()) {
                    t.text += text_[i++];
                    while (i < n && text_[i].isDigit()) t.text += text_[i++];
                }
                // Refuses 12abc as a whole instead of splitting it into a number and a field name.
                if (i < n && (text_[i].isLetter() || text_[i] == QLatin1Char('_'))) fail(u"número mal formado"_s);
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                t.kind = Tok::Ident;
                while (i < n && (text_[i].isLetterOrNumber() || text_[i] == QLatin1Char('_'))) t.text += text_[i++];
            } else {
                fail(u"caractere inesperado \"%1\""_s.arg(c));
            }
            tokens_.push_back(t);
        }
        // The closing End token lets peek run without a bounds test. Taking it in operand always
        // ends in an exception, so the position is not read beyond it.
        tokens_.push_back(Token{Tok::End, QString(), n});
    }

    const Token& peek() const { return tokens_[cur_]; }
    Token take() { return tokens_[cur_++]; }
    bool isKeyword(const Token& t, const char* kw) const {
        return t.kind == Tok::Ident && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }

    // OR is the outer level and AND the inner one, so AND binds tighter: A=1 OR B=2 AND C=3 passes
    // when A is 1, or when B is 2 and C is 3.
    std::shared_ptr<Node> orExpr() {
        std::vector<std::shared_ptr<Node>> parts{andExpr()};
        while (isKeyword(peek(), "OR")) {
            take();
            parts.push_back(andExpr());
        }
        // A single part is returned as it is, so a Logical node has two parts or more.
        if (parts.size() == 1) return parts[0];
        return std::make_shared<Logical>(false, std::move(parts));
    }

    std::shared_ptr<Node> andExpr() {
        std::vector<std::shared_ptr<Node>> parts{primary()};
        while (isKeyword(peek(), "AND")) {
            take();
            parts.push_back(primary());
        }
        if (parts.size() == 1) return parts[0];
        return std::make_shared<Logical>(true, std::move(parts));
    }

    // Either a group in parentheses, which starts again at the OR level, or one comparison. A
    // field alone is not a condition: a Boolean field needs "= TRUE".
    std::shared_ptr<Node> primary() {
        if (peek().kind == Tok::LParen) {
            take();
            auto n = orExpr();
            if (peek().kind != Tok::RParen) fail(u"falta \")\""_s);
            take();
            return n;
        }
        Operand left = operand();
        if (peek().kind != Tok::Op) fail(u"falta o operador de comparação"_s);
        const QString opText = take().text;
        RelOp op = RelOp::Eq;
        if (opText == QLatin1String("="))
            op = RelOp::Eq;
        else if (opText == QLatin1String("<>"))
            op = RelOp::Ne;
        else if (opText == QLatin1String("<"))
            op = RelOp::Lt;
        else if (opText == QLatin1String(">"))
            op = RelOp::Gt;
        else if (opText == QLatin1String("<="))
            op = RelOp::Le;
        else if (opText == QLatin1String(">="))
            op = RelOp::Ge;
        else
            fail(u"operador \"%1\""_s.arg(opText));
        Operand right = operand();
        return comparison(left, op, right);
    }

    Operand operand() {
        const Token t = take();
        Operand o;
        switch (t.kind) {
            case Tok::String:
                o.kind = Operand::String;
                o.text = t.text;
                return o;
            case Tok::Number: {
                o.kind = Operand::Number;
                o.text = t.text;
                QString norm = t.text;
                norm.replace(QLatin1Char(','), QLatin1Char('.'));
                o.number = norm.toDouble();
                return o;
            }
            case Tok::Ident: {
                // Words of SQL that this grammar does not take as values. They are refused by name
                // here, or they would be reported as fields that do not exist; a field with such a
                // name cannot be used in a filter.
                static const char* rejected[] = {"AND", "OR", "NOT", "LIKE", "IN", "IS", "NULL", "BETWEEN"};
                for (const char* kw : rejected)
                    if (isKeyword(t, kw)) fail(u"\"%1\" não é aceito aqui"_s.arg(t.text));
                if (isKeyword(t, "TRUE") || isKeyword(t, "FALSE")) {
                    o.kind = Operand::Bool;
                    o.boolean = isKeyword(t, "TRUE");
                    o.text = t.text;
                    return o;
                }
                int idx = -1;
                for (int i = 0; i < defs_.size(); ++i)
                    if (defs_[i].name.compare(t.text, Qt::CaseInsensitive) == 0) idx = i;
                if (idx < 0) throw DataSetError(dataset_errors::fieldNotFound(dsName_, t.text));
                // Nested rows and raw bytes have no literal form to be compared with, so they are
                // refused at parse time.
                if (defs_[idx].type == FieldType::Nested || defs_[idx].type == FieldType::Blob)
                    fail(u"o campo \"%1\" não pode ser comparado"_s.arg(t.text));
                o.kind = Operand::Field;
                o.field = idx;
                o.type = defs_[idx].type;
                o.text = t.text;
                return o;
            }
            case Tok::End:
                fail(u"falta um valor depois do operador"_s);
            default:
                fail(u"valor esperado em vez de \"%1\""_s.arg(t.text));
        }
    }

    std::shared_ptr<Node> comparison(Operand l, RelOp op, Operand r) {
        // Puts the field on the left, so that the nodes need handle one arrangement only.
        if (l.kind != Operand::Field && r.kind == Operand::Field) {
            std::swap(l, r);
            op = mirror(op);
        }
        if (l.kind == Operand::Field && r.kind == Operand::Field)
            return std::make_shared<FieldVsField>(l.field, l.type, op, r.field, r.type);
        if (l.kind == Operand::Field) return fieldVsLiteral(l, op, r);
        // Two literals: compared once, here.
        if (l.kind == Operand::Number && r.kind == Operand::Number)
            return std::make_shared<Constant>(apply(op, cmp3(l.number, r.number)));
        // Unless both are numbers, two literals compare as written: '1' = 1 holds, while '1' = 1,0
        // does not.
        return std::make_shared<Constant>(apply(op, QString::compare(l.text, r.text)));
    }

    std::shared_ptr<Node> fieldVsLiteral(const Operand& f, RelOp op, const Operand& lit) {
        const FieldDef& def = defs_[f.field];
        if (field_values::isText(def.type)) {
            QString text = lit.text;
            bool prefix = false;
            // A final asterisk asks for a prefix, but only in a quoted literal with = or <>: X =
            // 'AB*' passes ABC. With the other operators, or elsewhere in the text, it is an
            // ordinary character.
            if (lit.kind == Operand::String && text.endsWith(QLatin1Char('*')) &&
                (op == RelOp::Eq || op == RelOp::Ne)) {
                prefix = true;
                text.chop(1);
            }
            if (lit.kind == Operand::Bool) text = lit.boolean ? u"True"_s : u"False"_s;
            // Tested on the literal as written, before the asterisk was cut. So '*' is not the
            // empty literal: it passes any text that is present and no null.
            const bool empty = lit.kind == Operand::String && lit.text.isEmpty();
            return std::make_shared<FieldVsLiteral>(f.field, def.type, op, QVariant(text), prefix, empty);
        }
        QVariant value;
        // An unquoted number goes unchanged to a numeric field. For other types its text is
        // converted, so 1 means true for a Boolean and 20240131 is a date, while a number that
        // fits no date format raises ConvertError.
        if (lit.kind == Operand::Number) {
            if (field_values::isNumeric(def.type))
                value = lit.number;
            else
                value = field_values::toStored(QVariant(lit.text), def);
        } else if (lit.kind == Operand::Bool) {
            if (def.type != FieldType::Boolean) throw ConvertError(dataset_errors::invalidFloat(lit.text));
            value = lit.boolean;
        } else {
            // A quoted literal takes the type of its field ('8' against an integer).
            value = field_values::toStored(QVariant(lit.text), def);
            if (field_values::isNumeric(def.type) && !value.isNull()) value = field_values::toDouble(value, def.type);
        }
        return std::make_shared<FieldVsLiteral>(f.field, def.type, op, value, false, false);
    }

    QString text_;
    // Held by reference, so the list must outlive the parser. The nodes copy what they need and do
    // not depend on it.
    const QList<FieldDef>& defs_;
    QString dsName_;
    std::vector<Token> tokens_;
    size_t cur_ = 0;
};

}  // namespace

std::shared_ptr<FilterExpression> FilterExpression::Parse(const QString& text, const QList<FieldDef>& defs,
                                                          const QString& dataSetName) {
    // Blank text gives a null pointer and not an expression that passes every row, so the caller
    // must test the result before calling matches.
    if (text.trimmed().isEmpty()) return nullptr;
    Parser p(text, defs, dataSetName);
    return p.parse();
}
