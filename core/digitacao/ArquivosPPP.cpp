/*
 * Builds the field definitions and fixed row titles of two tables. The amount-field names are
 * written once per table: callers can ask for them alone, and the full field lists are derived
 * from them, so the two stay in step. Name and field lists are built anew on every call, while the
 * titles are kept in static lists handed out by reference.
 */
#include "core/digitacao/ArquivosPPP.h"

using namespace Qt::StringLiterals;

namespace ppp {

QStringList ValoresESP() { return {u"SALDO_INICIAL"_s, u"BIMESTRE"_s, u"ACUMULADA"_s, u"SALDO"_s}; }

QStringList ValoresDES() {
    // Two digits in base 10, padded with zeros: 3 gives COLUNA03 and 10 gives COLUNA10, eleven
    // names in all.
    QStringList c;
    for (int i = 0; i <= 10; ++i) c << u"COLUNA%1"_s.arg(i, 2, 10, QChar(u'0'));
    return c;
}

namespace {

// SEQ and TITULO come first, then the amounts in the order given: 6 fields for CamposESP, 13 for
// CamposDES.
QList<FieldDef> campos(const QStringList& valores) {
    QList<FieldDef> c{FieldDef(u"SEQ"_s, FieldType::Integer), FieldDef(u"TITULO"_s, FieldType::String, 120)};
    for (const QString& v : valores) c << FieldDef(v, FieldType::Float);
    return c;
}

}  // namespace

QList<FieldDef> CamposESP() { return campos(ValoresESP()); }
QList<FieldDef> CamposDES() { return campos(ValoresDES()); }

const QStringList& TitulosESP() {
    // The leading blanks are part of the text, so an exact comparison with a title has to include
    // them.
    static const QStringList t{u"TOTAL DE ATIVOS"_s,
                               u"   Direitos Futuros"_s,
                               u"   Ativos Contabilizados na SPE"_s,
                               u"   Contrapartida para Provisões de PPP"_s,
                               u"TOTAL DE PASSIVO (I)"_s,
                               u"   Obrigações Não Relacionadas a Serviços"_s,
                               u"   Contrapartida para Ativos da SPE"_s,
                               u"   Previsões da PPP"_s,
                               u"GARANTIAS DE PPP (II)"_s,
                               u"SALDO LÍQUIDO DE PASSIVOS DE PPP (III)=(I-II)"_s,
                               u"PASSIVOS CONTINGENTES"_s,
                               u"   Contraprestação Futuras"_s,
                               u"   Riscos Não Provisionados"_s,
                               u"   Outros Passivos Contingentes"_s,
                               u"ATIVOS CONTINGENTES"_s,
                               u"Serviços Futuros"_s,
                               u"Outros Ativos Contingentes"_s};
    return t;
}

const QStringList& TitulosDES() {
    static const QStringList t{u"Do Ente Federado"_s, u"Das Estatais Não-Dependentes"_s, u"TOTAL DAS DESPESAS"_s,
                               u"RECEITA CORRENTE LÍQUIDA (RCL)"_s, u"TOTAL DAS DESPESAS / RCL (%)"_s};
    return t;
}

}  // namespace ppp
