#pragma once

// The column part of an annex report, built from a table instead of one
// component at a time: the framed heading (spans over several columns, then
// each column's own lines, bottom-aligned) and the detail band's fields.
//
//   const leiaute::Tabela t{"ppRec", {
//       {"NOME", 70, leiaute::Tipo::Texto, {{"RECEITAS"}}},
//       {"PREV_INICIAL", 18, leiaute::Tipo::Dinheiro, {{"PREVISÃO"}, {"INICIAL"}}},
//       {"ACUMULADA", 18, leiaute::Tipo::Dinheiro, {{"ATÉ BIMESTRE", "ppLabel21"}, {"(c)"}}}},
//       {{"RECEITAS REALIZADAS", 1, 2, 0}}};
//   leiaute::MontaCabecalho(cabecalho, y, t);
//   const QStringList dinheiro = leiaute::MontaDetalhe(rel.detail(), t, &pipeline);
//
// Component names: a heading line takes the name given in the table (so the
// window can change it at print) or "<prefixo>T<coluna>_<linha>"; a field
// takes the column's `nome` or "<prefixo><campo>".
//
// The title block, the TCE-PI region, the footer and the signatures around
// the table come from the section template (core/anexo/ModeloAnexo.h).

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/report/PageModel.h"

namespace rpt {
class Band;
class Pipeline;
class Report;
}  // namespace rpt

namespace leiaute {

enum class Tipo { Texto, Dinheiro, Percentual };

struct LinhaTitulo {
    LinhaTitulo(const QString& t, const QString& n = QString()) : texto(t), nome(n) {}
    LinhaTitulo(const char* t, const char* n = "") : texto(QString::fromUtf8(t)), nome(QString::fromUtf8(n)) {}
    QString texto;
    QString nome;  // empty: a name made from the column
};

struct Coluna {
    QString campo{};     // empty: no detail field (the window places its own)
    double largura = 0;  // millimetres
    Tipo tipo = Tipo::Dinheiro;
    QList<LinhaTitulo> titulo{};
    QString nome{};  // the detail field's component name; empty: prefixo + campo
};

// A heading over the columns `primeira` to `ultima`, on the heading row
// `nivel` (0 = top).
struct Faixa {
    QString texto{};
    int primeira = 0;
    int ultima = 0;
    int nivel = 0;
};

// The detail font's size, points.
inline constexpr double kFonteDetalhe = 6;

// Width, in millimetres, of an amount column that holds the widest amount,
// "999.999.999.999,99" (a large city's figures run to the hundreds of
// billions of reais), in a detail font of `pontos` points: one digit wider
// than the figure, room for the field's margins and a visible gap to the
// next column. The widths are Arial's (a digit 0.556 of the em, a point or
// comma 0.278), so they are known before any font is loaded: 20 mm at 6
// points.
constexpr double LarguraValor(double pontos) {
    constexpr double kDigito = 0.556, kSeparador = 0.278;  // of the em
    constexpr double kMmPorPonto = 25.4 / 72;
    return (15 * kDigito + 4 * kSeparador) * pontos * kMmPorPonto;
}
// An amount column of the default detail font.
inline constexpr double kLarguraValor = LarguraValor(kFonteDetalhe);

struct Tabela {
    QString prefixo{};
    QList<Coluna> colunas{};
    QList<Faixa> faixas{};
    double alturaLinhaTitulo = 2.8;
    double alturaDetalhe = 3.4;
    double tamanhoFonteTitulo = 5.5;
    double tamanhoFonteDetalhe = kFonteDetalhe;
};

double Largura(const Tabela& t);
// Left edge of a column, from the table's left edge.
double Esquerda(const Tabela& t, int coluna);
QString NomeCampo(const Tabela& t, const QString& campo);
// The detail field's component name of a column.
QString NomeCampo(const Tabela& t, int coluna);

// Draws the heading at `y` of the band (framed, with the column separators,
// on `fundo` when valid) and returns its height. The band grows to hold it.
double MontaCabecalho(rpt::Band& banda, double y, const Tabela& t, const QColor& fundo = QColor());
// The heading of a report's (or child sub-report's) table, `y` millimetres
// under the top of its title, in its column header: printed there, and again
// at the top of each further page the table's rows continue onto. The title
// keeps what lies above `y`.
double MontaCabecalhoRepetido(rpt::Report& relatorio, double y, const Tabela& t, const QColor& fundo = QColor());

// One field per column with a field in the detail band: text left-aligned,
// amounts right-aligned, percentages with "#,0.00;-#,0.00". Returns the names
// of the money fields, whose display format follows the unit.
QStringList MontaDetalhe(rpt::Band& detalhe, const Tabela& t, rpt::Pipeline* pipeline);

}  // namespace leiaute
