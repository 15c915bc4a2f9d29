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
// window can change it at print) or "<prefixo>T<coluna>_<linha>"; a field is
// "<prefixo><campo>".

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/report/PageModel.h"

namespace rpt {
class Band;
class Pipeline;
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
    QString campo;
    double largura = 0;  // millimetres
    Tipo tipo = Tipo::Dinheiro;
    QList<LinhaTitulo> titulo;
};

// A heading over the columns `primeira` to `ultima`, on the heading row
// `nivel` (0 = top).
struct Faixa {
    QString texto;
    int primeira = 0;
    int ultima = 0;
    int nivel = 0;
};

struct Tabela {
    QString prefixo;
    QList<Coluna> colunas;
    QList<Faixa> faixas;
    double alturaLinhaTitulo = 2.8;
    double alturaDetalhe = 3.4;
    double tamanhoFonteTitulo = 5.5;
    double tamanhoFonteDetalhe = 6;
};

double Largura(const Tabela& t);
// Left edge of a column, from the table's left edge.
double Esquerda(const Tabela& t, int coluna);
QString NomeCampo(const Tabela& t, const QString& campo);

// Draws the heading at `y` of the band (framed, with the column separators,
// on `fundo` when valid) and returns its height. The band grows to hold it.
double MontaCabecalho(rpt::Band& banda, double y, const Tabela& t, const QColor& fundo = QColor());

// One field per column in the detail band: text left-aligned, amounts
// right-aligned, percentages with "#,0.00;-#,0.00". Returns the names of the
// money fields, whose display format follows the unit.
QStringList MontaDetalhe(rpt::Band& detalhe, const Tabela& t, rpt::Pipeline* pipeline);

// The title block of an annex page header, inside the region `regiao` (so
// that the TCE-PI layout can take its place): the client's name (label
// `cliente`, set at print), the fixed title lines, the period label
// `periodo`, the annex's legal line on the left, the unit label `unidade`
// on the right and the page number. Returns its height.
struct Titulos {
    QString regiao;
    QString cliente;
    QStringList linhas;
    QString periodo;
    QString linhaAnexo;
    QString unidade;
};
double MontaTitulos(rpt::Band& banda, double largura, const Titulos& t);

// The TCE-PI region `regiao`, hidden until the TCE-PI layout is chosen: the
// court's annex number, the title lines, the client's name (field CLNT1 of
// `cliente`), the page, the resolution label `resolucao` and the period
// label `periodo`. Same height as the title block it stands in for.
struct TitulosPI {
    QString regiao;
    QString anexo;  // "ANEXO XXV"
    QStringList linhas;
    QString resolucao;
    QString periodo;
};
void MontaTitulosPI(rpt::Band& banda, double largura, double altura, const TitulosPI& t, rpt::Pipeline* cliente);

}  // namespace leiaute
