/*
 * Builds the fixed parts of an annex page: the section header, the footer and the signature block.
 * MontaCabecalhoSecao stacks the normal titles, the court's hidden version of them and the line
 * with the unit, and returns where the next content may start. Labels whose text changes are
 * created empty under names given by the caller. Band heights are only ever raised, so the
 * functions can add to a band that already has content.
 */
#include "core/anexo/ModeloAnexo.h"

#include <algorithm>

#include "platform/report/ReportModel.h"

using namespace Qt::StringLiterals;

namespace leiaute {

namespace {

// The header is laid out in steps of this height, so the line counts below turn directly into
// positions.
constexpr double h = kAlturaLinhaTitulo;
constexpr double kLarguraPagina = 30;  // the page number's box
constexpr double kLarguraUnidade = 40;
constexpr double kLarguraAnexoPI = 40;
constexpr int kLinhasComAssinaturas = 3;  // data rows that go to a new page with the signatures

rpt::FontSpec fonte(double tamanho, bool negrito) {
    rpt::FontSpec f;
    f.size = tamanho;
    f.bold = negrito;
    return f;
}

// The standard title block; returns its height.
double montaTitulos(rpt::Band& banda, double largura, const Titulos& t) {
    // The height of 1 is provisional; the real one is set at the end, once the lines are placed.
    // It comes to the client line, the titles and the period, so three titles give 5 * h.
    rpt::Region& r = banda.addRegion(t.regiao, QRectF(0, 0, largura, 1));
    double y = 0;
    // The page number's width is left free on both sides, not only on the right, to keep the name
    // centred: with a width of 200 it runs from 30 to 170.
    r.addLabel(t.cliente, QRectF(kLarguraPagina, y, largura - 2 * kLarguraPagina, h), QString(), fonte(8, true))
        .alignment = Qt::AlignCenter;
    rpt::SystemVariable& pagina =
        r.addSystemVariable(t.regiao + u"Pagina"_s, QRectF(largura - kLarguraPagina, y, kLarguraPagina, h),
                            rpt::SystemVariable::PageNumber, u"Página {n}"_s);
    pagina.font = fonte(6, false);
    pagina.alignment = Qt::AlignRight | Qt::AlignVCenter;
    y += h;
    for (int i = 0; i < t.linhas.size(); ++i, y += h)
        r.addLabel(t.regiao + u"L%1"_s.arg(i), QRectF(0, y, largura, h), t.linhas[i], fonte(7, true)).alignment =
            Qt::AlignCenter;
    r.addLabel(t.periodo, QRectF(0, y, largura, h), QString(), fonte(7, false)).alignment = Qt::AlignCenter;
    y += h;
    r.geometry = QRectF(0, 0, largura, y);
    return y;
}

// The court's region in place of the title block, `altura` high.
void montaTitulosPI(rpt::Band& banda, double largura, double altura, const TitulosPI& t, rpt::Pipeline* cliente) {
    // Covers the same area as the normal title block, so the two are meant to be shown one at a
    // time; this one starts hidden.
    rpt::Region& r = banda.addRegion(t.regiao, QRectF(0, 0, largura, altura));
    r.visible = false;
    const rpt::FontSpec negrito = fonte(7, true);
    const rpt::FontSpec normal = fonte(6, false);
    r.addDBText(t.regiao + u"Cliente"_s, QRectF(0, 0, largura - kLarguraAnexoPI, h), u"CLNT1"_s, QString(), cliente)
        .font = negrito;
    r.addLabel(t.regiao + u"Anexo"_s, QRectF(largura - kLarguraAnexoPI, 0, kLarguraAnexoPI, h), t.anexo, negrito)
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    double y = h;
    for (int i = 0; i < t.linhas.size(); ++i, y += h)
        r.addLabel(t.regiao + u"L%1"_s.arg(i), QRectF(0, y, largura, h), t.linhas[i], negrito).alignment =
            Qt::AlignCenter;
    // Pushes the last line to the bottom of the region. With three titles y is 4 * h here; in a
    // region of 7 * h the line goes to 6 * h, and in one of 5 * h it stays.
    y = std::max(y, altura - h);
    r.addLabel(t.resolucao, QRectF(0, y, largura / 2, h), QString(), normal);
    r.addLabel(t.periodo, QRectF(largura / 2, y, largura / 2 - kLarguraPagina, h), QString(), normal).alignment =
        Qt::AlignCenter;
    rpt::SystemVariable& pagina =
        r.addSystemVariable(t.regiao + u"Pagina"_s, QRectF(largura - kLarguraPagina, y, kLarguraPagina, h),
                            rpt::SystemVariable::PageNOfM, u"Página {n} de {m}"_s);
    pagina.font = normal;
    pagina.alignment = Qt::AlignRight | Qt::AlignVCenter;
    r.geometry.setHeight(std::max(altura, y + h));
}

// The court's one-line strip at `y`, for a section that keeps its titles.
void montaFaixaPI(rpt::Band& banda, double largura, double y, const TitulosPI& t) {
    // The region and the labels in it are all given the same `y`: positions inside a region are
    // written in the band's coordinates, not relative to the region.
    rpt::Region& r = banda.addRegion(t.regiao, QRectF(0, y, largura, h));
    r.visible = false;
    r.addLabel(t.regiao + u"Anexo"_s, QRectF(0, y, kLarguraAnexoPI, h), t.anexo, fonte(7, true));
    r.addLabel(t.resolucao, QRectF(kLarguraAnexoPI, y, largura / 2 - kLarguraAnexoPI, h), QString(), fonte(6, false));
    r.addLabel(t.periodo, QRectF(largura / 2, y, largura / 2, h), QString(), fonte(6, false)).alignment =
        Qt::AlignRight | Qt::AlignVCenter;
}

}  // namespace

// Returns the position just below the header. With three normal titles and five court titles the
// blocks need 5 * h and 7 * h, the larger wins, and the line with the unit brings the result to 8
// * h.
double MontaCabecalhoSecao(rpt::Band& cabecalho, double largura, const Secao& s, rpt::Pipeline* cliente) {
    double y = montaTitulos(cabecalho, largura, s.titulos);
    // No court titles means the section keeps its own, and the court's data goes into a one-line
    // strip instead.
    const bool faixa = s.pi.linhas.isEmpty();
    if (!faixa) {
        // The two extra lines are the client at the top and the resolution, period and page at the
        // bottom.
        const double alturaPI = (s.pi.linhas.size() + 2) * h;
        montaTitulosPI(cabecalho, largura, std::max(y, alturaPI), s.pi, cliente);
        y = std::max(y, alturaPI);
    }
    const rpt::FontSpec pequena = fonte(6, false);
    cabecalho.addLabel(s.titulos.regiao + u"Lei"_s, QRectF(0, y, largura - kLarguraUnidade, h), s.linhaAnexo, pequena);
    cabecalho.addLabel(s.unidade, QRectF(largura - kLarguraUnidade, y, kLarguraUnidade, h), QString(), pequena)
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    y += h;
    if (faixa) {
        montaFaixaPI(cabecalho, largura, y, s.pi);
        // The strip's line is reserved even while it is hidden, so showing it later does not cover
        // what follows.
        y += h;
    }
    cabecalho.height = std::max(cabecalho.height, y);
    return y;
}

// Names are prefixed with the band's own name, so that name must be set before the call and differ
// between footers.
void MontaRodape(rpt::Band& rodape, double largura, const Rodape& r, rpt::Pipeline* cliente) {
    const rpt::FontSpec f = fonte(7, false);
    constexpr double kFonte = 45, kPortaria = 70;
    const double y = r.y;
    rodape.addLine(rodape.objectName() + u"Linha"_s, QRectF(0, y - 0.5, largura, 0.3));
    rodape.addLabel(rodape.objectName() + u"Fonte"_s, QRectF(0, y, kFonte, 4), r.fonte, f);
    // Takes what the two fixed boxes leave: with a width of 200 it is 200 - 45 - 70 = 85 wide, so
    // the footer must be wider than 115.
    rodape
        .addDBText(rodape.objectName() + u"Cliente"_s, QRectF(kFonte, y, largura - kFonte - kPortaria, 4), u"CLNT1"_s,
                   QString(), cliente)
        .font = f;
    rodape.addLabel(r.portaria, QRectF(largura - kPortaria, y, kPortaria, 4), QString(), f).alignment =
        Qt::AlignRight | Qt::AlignVCenter;
    rodape.height = std::max(rodape.height, y + 5);
}

// Draws three equal columns fed by NOME1 to NOME3 and CARGO1 to CARGO3 of `assinaturas`, which
// must have those six fields.
void MontaAssinaturas(rpt::Band& banda, const QString& nome, double largura, double y, rpt::Pipeline* assinaturas) {
    rpt::Region& r = banda.addRegion(nome, QRectF(0, y, largura, 18));
    const double w = largura / 3;
    const rpt::FontSpec f = fonte(7, false);
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        // Inset by 8 on each side so that neighbouring lines do not touch: a width of 210 gives
        // columns of 70 and lines of 54.
        r.addLine(nome + u"Linha"_s + n, QRectF(i * w + 8, y + 8, w - 16, 0.3));
        auto& pessoa =
            r.addDBText(nome + u"Nome"_s + n, QRectF(i * w, y + 9, w, 4), u"NOME"_s + n, QString(), assinaturas);
        pessoa.font = f;
        pessoa.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        auto& cargo =
            r.addDBText(nome + u"Cargo"_s + n, QRectF(i * w, y + 13, w, 4), u"CARGO"_s + n, QString(), assinaturas);
        cargo.font = f;
        cargo.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    }
    // One more than the region's 18, so the band ends just below the block.
    banda.height = std::max(banda.height, y + 19);
    // A signature block never stands alone under the headings of a page.
    banda.keepWithRows = kLinhasComAssinaturas;
}

}  // namespace leiaute
