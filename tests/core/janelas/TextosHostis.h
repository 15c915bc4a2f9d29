#pragma once
// Typed texts that once reached the database as SQL literals: the searches
// must bind them, so each gives an ordinary (usually empty) result, no SQL
// error, and leaves every table as it was.
#include <QList>
#include <QString>

namespace teste {

struct TextoHostil {
    const char* nome;
    QString texto;
};

inline QList<TextoHostil> textosHostis() {
    using namespace Qt::StringLiterals;
    return {
        {"aspa", u"'"_s},
        {"aspas_e_comentario", u"x' OR '1'='1' --"_s},
        {"drop_table", u"'; DROP TABLE TABUNIDADE; DROP TABLE VINCODIGO; --"_s},
        {"nul", u"ESC"_s + QChar(0) + u"OLA"_s},
        {"nul_sozinho", QString(QChar(0))},
        {"setenta_mil", QString(70000, u'Z')},
        {"setenta_mil_com_curingas", QString(70000, u'%')},
        {"fora_do_latin1", u"学校 Ψυχή 🙂 ЖЖ"_s},
        {"ponto_e_virgula_so", u";;;"_s},
    };
}

}  // namespace teste
