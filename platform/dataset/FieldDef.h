#pragma once
#include <QList>
#include <QString>
#include <stdexcept>

#include "platform/text/ErroConversao.h"

// Field types of a client dataset. Integer holds any integer width; Currency is
// a double kept exact to four decimals (every store rounds half to even);
// Memo is long text and Blob raw bytes; Nested holds a set of rows of its own.
enum class FieldType { String, Integer, Float, Currency, Date, Time, DateTime, Boolean, Memo, Blob, Nested };

// One field definition: name, type and, for String, the width in characters
// (a longer value is stored cut to it).
struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;
    // Post refuses a null value with "Field 'X' must have a value".
    bool required = false;
    // Filled by the dataset's OnCalcFields hook, which runs before every post.
    // Such a field is stored, filtered and saved like any other.
    bool internalCalc = false;
    // Nested: the fields of the nested rows.
    QList<FieldDef> children;

    FieldDef() = default;
    FieldDef(const QString& n, FieldType t, int s = 0, bool req = false) : name(n), type(t), size(s), required(req) {}
};

// Dataset and field errors. The texts that the error translation matches on are
// kept in the original platform's English wording (see DataSetErrors.h); the
// others are Portuguese for the user.
class DataSetError : public Erro {
public:
    using Erro::Erro;
};

// A text that does not convert to the type asked for (a number, a date, a row
// key of a formula). Kept apart from DataSetError because the application-wide
// handler shows conversion errors with their own preamble: it is the
// program's one conversion error type, so that handler catches it.
class ConvertError : public ErroConversao {
public:
    using ErroConversao::ErroConversao;
};
