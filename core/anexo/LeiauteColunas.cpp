/*
 * Turns a column table into positioned report components: a framed heading and the detail fields
 * under it. Both builders take each left edge from the same running sum of column widths, which
 * keeps titles and data aligned. The heading's height is worked out first, from spans and title
 * lines, and the frame, spans, separators and titles are then placed against it. The detail
 * builder hands back the money fields' names so that the caller can format them later.
 */
#include "core/anexo/LeiauteColunas.h"

#include <algorithm>

#include "platform/report/ReportModel.h"

using namespace Qt::StringLiterals;

namespace leiaute {

double Largura(const Tabela& t) {
    double w = 0;
    for (const Coluna& c : t.colunas) w += c.largura;
    return w;
}

// An index equal to the column count gives the full table width, which the right edge of a span
// over the last column relies on. With widths 70, 18 and 18, column 2 starts at 88 and index 3
// gives 106.
double Esquerda(const Tabela& t, int coluna) {
    double x = 0;
    for (int i = 0; i < coluna && i < t.colunas.size(); ++i) x += t.colunas[i].largura;
    return x;
}

QString NomeCampo(const Tabela& t, const QString& campo) { return t.prefixo + campo; }

QString NomeCampo(const Tabela& t, int coluna) {
    const Coluna& c = t.colunas.at(coluna);
    return c.nome.isEmpty() ? NomeCampo(t, c.campo) : c.nome;
}

namespace {

// Heading rows taken by the spans over a column (0 when none covers it).
int linhasDeFaixa(const Tabela& t, int coluna) {
    // Levels count from 0, so a span on level 1 takes two rows even when nothing lies above it.
    int n = 0;
    for (const Faixa& f : t.faixas)
        if (coluna >= f.primeira && coluna <= f.ultima) n = std::max(n, f.nivel + 1);
    return n;
}

// Heading rows above the separator between `coluna` - 1 and `coluna` that
// belong to a span over both.
int linhasSobreSeparador(const Tabela& t, int coluna) {
    // For a span over columns 1 to 2, the separator before column 2 lies inside it and gives 1;
    // the one before column 1 is its outer edge and gives 0.
    int n = 0;
    for (const Faixa& f : t.faixas)
        if (coluna - 1 >= f.primeira && coluna <= f.ultima) n = std::max(n, f.nivel + 1);
    return n;
}

}  // namespace

double MontaCabecalho(rpt::Band& banda, double y, const Tabela& t, const QColor& fundo) {
    // The deepest column sets the row count: a two-line title under one span row needs 3 rows, so
    // at 2.8 mm a row the frame is 3 * 2.8 + 0.6 = 9 mm high.
    int linhas = 0;
    for (int i = 0; i < t.colunas.size(); ++i)
        linhas = std::max<int>(linhas, linhasDeFaixa(t, i) + t.colunas[i].titulo.size());
    const double h = t.alturaLinhaTitulo;
    const double altura = linhas * h + 0.6;
    const double largura = Largura(t);
    rpt::FontSpec fonte;
    fonte.size = t.tamanhoFonteTitulo;
    fonte.bold = true;

    if (fundo.isValid()) {
        rpt::Shape& s = banda.addShape(t.prefixo + u"Fundo"_s, QRectF(0, y, largura, altura));
        s.fill = fundo;
        s.penWidth = 0;
    }
    banda.addLine(t.prefixo + u"LinhaSup"_s, QRectF(0, y, largura, 0.1));
    banda.addLine(t.prefixo + u"LinhaInf"_s, QRectF(0, y + altura, largura, 0.1));
    banda.addLine(t.prefixo + u"LinhaEsq"_s, QRectF(0, y, 0.1, altura), rpt::Line::Left);
    banda.addLine(t.prefixo + u"LinhaDir"_s, QRectF(largura, y, 0.1, altura), rpt::Line::Left);

    for (int f = 0; f < t.faixas.size(); ++f) {
        const Faixa& fx = t.faixas[f];
        const double x0 = Esquerda(t, fx.primeira);
        const double x1 = Esquerda(t, fx.ultima + 1);
        auto& l = banda.addLabel(t.prefixo + u"F%1"_s.arg(f), QRectF(x0, y + fx.nivel * h + 0.3, x1 - x0, h), fx.texto,
                                 fonte);
        l.alignment = Qt::AlignCenter;
        banda.addLine(t.prefixo + u"FL%1"_s.arg(f), QRectF(x0, y + (fx.nivel + 1) * h + 0.3, x1 - x0, 0.1));
    }
    for (int i = 0; i < t.colunas.size(); ++i) {
        const Coluna& c = t.colunas[i];
        const double x = Esquerda(t, i);
        if (i > 0) {
            // A separator inside a span starts at the rule closing that span's row, so it doesn't
            // cut through the span's text; the others start at the top of the frame.
            const double topo = y + linhasSobreSeparador(t, i) * h + (linhasSobreSeparador(t, i) ? 0.3 : 0);
            banda.addLine(t.prefixo + u"S%1"_s.arg(i), QRectF(x, topo, 0.1, y + altura - topo), rpt::Line::Left);
        }
        // Bottom-aligns the titles: in a 3-row heading a one-line title starts at row 2 and a
        // two-line title at row 1.
        const int primeira = linhas - c.titulo.size();
        for (int k = 0; k < c.titulo.size(); ++k) {
            const LinhaTitulo& lt = c.titulo[k];
            const QString nome = lt.nome.isEmpty() ? t.prefixo + u"T%1_%2"_s.arg(i).arg(k) : lt.nome;
            auto& l = banda.addLabel(nome, QRectF(x, y + (primeira + k) * h + 0.3, c.largura, h), lt.texto, fonte);
            l.alignment = Qt::AlignCenter;
        }
    }
    // The band only ever grows, so content already placed lower down keeps its room.
    banda.height = std::max(banda.height, y + altura + 0.2);
    return altura;
}

double MontaCabecalhoRepetido(rpt::Report& relatorio, double y, const Tabela& t, const QColor& fundo) {
    rpt::Band& titulo = relatorio.title();
    // The heading is drawn at 0 of another band, so the title must be at least `y` high for the
    // table to begin that far down.
    titulo.height = std::max(titulo.height, y);
    return MontaCabecalho(relatorio.columnHeader(), 0, t, fundo);
}

QStringList MontaDetalhe(rpt::Band& detalhe, const Tabela& t, rpt::Pipeline* pipeline) {
    QStringList dinheiro;
    rpt::FontSpec fonte;
    fonte.size = t.tamanhoFonteDetalhe;
    for (int i = 0; i < t.colunas.size(); ++i) {
        const Coluna& c = t.colunas[i];
        // A column without a field is skipped but its width still counts in `Esquerda`, so the
        // fields after it stay under their titles.
        if (c.campo.isEmpty()) continue;
        const double x = Esquerda(t, i);
        const QString nome = NomeCampo(t, i);
        const bool texto = c.tipo == Tipo::Texto;
        // amounts keep a small gap to the next column
        auto& d = detalhe.addDBText(nome, QRectF(x + 0.5, 0, c.largura - 1, t.alturaDetalhe), c.campo,
                                    c.tipo == Tipo::Percentual ? u"#,0.00;-#,0.00"_s : QString(), pipeline);
        d.font = fonte;
        d.alignment = texto ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
        // Percentages are left out because their format was fixed above and doesn't depend on the
        // unit.
        if (c.tipo == Tipo::Dinheiro) dinheiro << nome;
    }
    detalhe.height = std::max(detalhe.height, t.alturaDetalhe);
    return dinheiro;
}

}  // namespace leiaute
