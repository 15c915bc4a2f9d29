#pragma once

// The fixed parts of an annex report section, built from named fields in
// one place: the standard title block, the TCE-PI region, the legal line
// with the unit, the footer and the signatures. A window states its
// sections as constant records; the report is built from them and the
// frame's print sequence sets their captions and visibility by the same
// names (JanelaAnexo::RotulosDasSecoes gives its family record the lists):
//
//   const leiaute::Secao kSecao{
//       .titulos = {.regiao = "ppCabSTN", .cliente = "cli1", .linhas = {...}, .periodo = "PERI"},
//       .linhaAnexo = "RREO - Anexo VI (LRF, Art. 53, Incisos III )",
//       .unidade = "ppunid",
//       .pi = {.regiao = "ppR1", .anexo = "ANEXO XXIX", .linhas = {...},
//              .resolucao = "ppResoPI", .periodo = "PERI1"},
//       .rodape = {.portaria = "pplblPortaria", .fonte = "FONTE: GORV - Contabilidade"},
//       .assinaturas = "ppRegAss1"};
//   const double y = leiaute::MontaCabecalhoSecao(rel.pageHeader(), largura, kSecao, &ppCliente);
//   leiaute::MontaCabecalho(rel.pageHeader(), y, tabela);     // the column heading under it
//   AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura, kSecao.rodape.y, kSecao.rodape.fonte);
//   AdicionaAssinaturas(rel.summary(), kSecao.assinaturas, largura);
//
// Page header, top to bottom: the title region (client's name and page
// number, the title lines, the period), or in the TCE-PI layout the court's
// region in its place; then the legal line on the left and the unit on the
// right, in both layouts. A section whose court region carries no titles
// (`pi.linhas` empty) keeps its title block and prints the court's one-line
// strip (annex number, resolution, reference) under the legal line.

#include <QString>
#include <QStringList>

namespace rpt {
class Band;
class Pipeline;
}  // namespace rpt

namespace leiaute {

// The standard title block: the client's name (label `cliente`, set at
// print), the fixed title lines and the period label `periodo`, inside the
// region `regiao`, with the page number.
struct Titulos {
    QString regiao{};
    QString cliente{};
    QStringList linhas{};
    QString periodo{};
};

// The TCE-PI region `regiao`, hidden until the TCE-PI layout is chosen: the
// court's annex number ("ANEXO XXV"), the title lines, the client's name
// (field CLNT1 of the client pipeline), the resolution label `resolucao`,
// the period label `periodo` and the page "n de m".
struct TitulosPI {
    QString regiao{};
    QString anexo{};
    QStringList linhas{};  // empty: a one-line strip under the standard block
    QString resolucao{};
    QString periodo{};
};

// The footer: a rule, the source text, the client's name and the ordinance
// label `portaria` (set at print) on the right, `y` millimetres down the band.
struct Rodape {
    QString portaria{};
    QString fonte = QStringLiteral("Fonte : GORV - Contabilidade -");
    double y = 1;
};

struct Secao {
    Titulos titulos{};
    QString linhaAnexo{};  // "RREO - Anexo I (LRF, Art. 52, ...)"
    QString unidade{};     // the unit label, set at print
    TitulosPI pi{};
    Rodape rodape{};
    QString assinaturas{};  // the signature region
};

// Height of one title line, millimetres.
constexpr double kAlturaLinhaTitulo = 3.6;

// The title region, the TCE-PI region and the legal line in the band;
// returns the height they take (the column heading goes under it).
double MontaCabecalhoSecao(rpt::Band& cabecalho, double largura, const Secao& s, rpt::Pipeline* cliente);
// The footer in the band; the band grows to hold it.
void MontaRodape(rpt::Band& rodape, double largura, const Rodape& r, rpt::Pipeline* cliente);
// The signature region `nome` at `y` of the band: three name and office
// pairs (fields NOME1, CARGO1, ... of the pipeline). The band grows, and
// when it does not fit the page it takes the page's last rows with it.
void MontaAssinaturas(rpt::Band& banda, const QString& nome, double largura, double y, rpt::Pipeline* assinaturas);

}  // namespace leiaute
