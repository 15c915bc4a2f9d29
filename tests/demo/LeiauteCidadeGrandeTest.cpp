// The printed annexes of a large city, whose amounts run to the hundreds of
// billions of reais, as the accountant reads them: every annex, through its
// own window (ImpressaoTodosAnexos.h) and the ordinance-109 tables, passes
// the report engine's layout check (no amount wider than its column, no two
// texts touching on a line), in portrait and landscape; the PDF keeps a
// visible gap between neighbouring amounts.
//
// The fixture is the smallest demo with every amount of both years'
// databases multiplied, so that the largest figure of each annex lands
// between one hundred billion and one trillion, the widest figure a column
// must hold ("999.999.999.999,99"): the whole year by 1,500; the annexes
// whose figures are a small share of the year's (the payables, education
// and asset-sale statements) by more, in cases of their own; the typed
// tables of annexes XIII and XVII by what lifts them there.
//
// LC101_PASTA_PDF_LEIAUTE=<folder> keeps a copy of the PDFs checked here,
// to look at the pages (pdftoppm -png -r 80).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>

#include "core/digitacao/ArquivosPPP.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "tests/apoio/LayoutCheck.h"
#include "rreo/portaria109/Anexo109P.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/demo/ImpressaoTodosAnexos.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;

namespace {

constexpr double kCemBilhoes = 1e11;
constexpr double kTrilhao = 1e12;

// Every amount of the database's tables (their columns with decimals)
// multiplied by `fator`: the sums, balances and limits keep their shape.
void multiplicaValores(db::Conexao& conexao, int fator) {
    const db::Resultado colunas = db::buscaTodas(
        conexao,
        u"SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "WHERE R.RDB$VIEW_BLR IS NULL AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$FIELD_SCALE < 0"_s);
    ASSERT_FALSE(colunas.linhas.isEmpty());
    for (const QVector<QVariant>& c : colunas.linhas)
        db::executaSql(conexao, u"UPDATE \"%1\" SET \"%2\" = \"%2\" * ?"_s.arg(c[0].toString(), c[1].toString()),
                       {fator});
}

// The fields `campos` of the typed file `arquivo` multiplied by `fator`, on
// every row or, with `ultimaSeq`, on the rows whose SEQ is at most that.
void multiplicaDigitados(const QString& arquivo, const QStringList& campos, double fator, int ultimaSeq = 0) {
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        if (ultimaSeq > 0 && cds.FieldByName(u"SEQ"_s).AsInteger() > ultimaSeq) continue;
        cds.Edit();
        for (const QString& c : campos) cds.FieldByName(c).SetAsFloat(cds.FieldByName(c).AsFloat() * fator);
        cds.Post();
    }
    cds.SaveToFile(arquivo);
}

// The amount a report text shows ("-1.234,56" gives -1234.56); NaN when
// the text is not an amount (a percentage is not).
double valorDe(const QString& texto) {
    bool zero = false;
    const QString t = texto.simplified();
    if (!teste::ehValor(t, zero) || t.endsWith(u'%')) return std::nan("");
    QString numero = t;
    numero.remove(u'.').remove(u'(').remove(u')').replace(u',', u'.');
    return numero.toDouble();
}

void guardaPdf(const QString& pdf) {
    const QString pasta = qEnvironmentVariable("LC101_PASTA_PDF_LEIAUTE");
    if (pasta.isEmpty()) return;
    QDir().mkpath(pasta);
    const QString destino = pasta + u'/' + QFileInfo(pdf).fileName();
    QFile::remove(destino);
    QFile::copy(pdf, destino);
}

// The amounts of a PDF's pages as pdftotext places them (points), and the
// words that hold two figures run together ("279.711.000.000,0040.248,00").
struct ValoresPdf {
    struct Valor {
        int pagina;
        QRectF caixa;
        QString texto;
        double digito;  // a digit's width: a separator takes half of one
    };
    QList<Valor> valores;
    QStringList colados;
};
ValoresPdf valoresPdf(const QString& pdf) {
    QProcess p;
    p.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    p.waitForFinished(120000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression palavra(
        uR"x(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)x"_s);
    static const QRegularExpression dois(u"\\d,\\d\\d-?\\d"_s);
    ValoresPdf r;
    const QStringList paginas = html.split(u"<page "_s);
    for (int i = 1; i < paginas.size(); ++i)
        for (const QRegularExpressionMatch& m : palavra.globalMatch(paginas[i])) {
            const QString texto = m.captured(5);
            bool zero = false;
            if (dois.match(texto).hasMatch()) r.colados << texto;
            if (!teste::ehValor(texto, zero)) continue;
            const QRectF caixa(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            double ems = 0;
            for (QChar c : texto) ems += c.isDigit() ? 1 : 0.5;
            r.valores.append({i, caixa, texto, caixa.width() / ems});
        }
    return r;
}

struct Caso {
    const char* nome;
    int fator;           // of the databases' amounts
    QStringList anexos;  // printed; empty: every annex and the ordinance-109 tables
    // Of the annexes printed, those whose figures another case lifts to
    // the width.
    QStringList deOutroCaso{};
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class LeiauteCidadeGrande : public ::testing::TestWithParam<Caso> {
protected:
    AmbienteJanela amb{u"GO"_s};
    // Annex -> the largest amount any of its prints showed in a data row.
    QMap<QString, double> maior;

    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        amb.modulo->ConexaoAnt.abre();
        multiplicaValores(amb.modulo->Conexao, GetParam().fator);
        multiplicaValores(amb.modulo->ConexaoAnt, GetParam().fator);
        // The pension fund's projection (annex XIII) and the partnerships'
        // tables (annex XVII; the expense table's last row, a percentage,
        // stays as it is).
        const QString pasta = amb.demo.dados + u"ARQ2012/"_s;
        multiplicaDigitados(pasta + u"ANX13_RREO_RJ36.XML"_s, {u"RECEITA"_s, u"DESPESA"_s, u"SALDO"_s}, 100);
        multiplicaDigitados(pasta + ppp::kArquivoESP, ppp::ValoresESP(), 1e5);
        multiplicaDigitados(pasta + ppp::kArquivoDES, ppp::ValoresDES(), 1e3, 4);
    }

    void confere(const QString& anexo, const QString& caso, const rpt::Document& paginas) {
        const QList<rpt::LayoutProblem> problemas = rpt::checkLayout(paginas);
        EXPECT_TRUE(problemas.isEmpty()) << anexo.toStdString() << " (" << caso.toStdString() << "):\n"
                                         << rpt::describeLayoutProblems(problemas).toStdString();
        double& m = maior[anexo];
        for (const rpt::Page& p : paginas.pages)
            for (const rpt::PageItem& it : p.items)
                if (const double v = valorDe(it.text); it.detail && !std::isnan(v)) m = std::max(m, std::abs(v));
    }
};

// The payables (IX), education (XI) and asset-sale (XIV) statements, whose
// figures are a small share of the year's.
const QStringList kParcelas{u"RREO IX"_s, u"RREO XI"_s, u"RREO XIV"_s};

}  // namespace

TEST_P(LeiauteCidadeGrande, TodoAnexoCabeNaPaginaComEspacoEntreOsValores) {
    const Caso& c = GetParam();
    teste::ImpressaoTodosAnexos impressao(
        amb, u"GO"_s,
        [this](const QString& anexo, const QString& caso, const rpt::Document& paginas) {
            confere(anexo, caso, paginas);
        });
    impressao.imprimeTodos(c.anexos);
    for (const QString& f : std::as_const(impressao.falhas)) ADD_FAILURE() << f.toStdString();

    if (c.anexos.isEmpty()) {
        // The ordinance-109 tables of the year.
        rpt::Document tabelas;
        rpt::setPreviewRunner([&](rpt::PreviewWindow& w) { tabelas = rpt::documentoMostrado(w); });
        ui::ScriptedResponder r;
        TFrmImprime109P w;
        w.btncalcula->click();
        rpt::setPreviewRunner({});
        ASSERT_GT(tabelas.pageCount(), 0) << r.textos().join(u" | "_s).toStdString();
        confere(u"Portaria 109"_s, u"ano"_s, tabelas);
    }

    // The fixture reaches the width it is for, and not beyond.
    ASSERT_FALSE(maior.isEmpty());
    for (auto it = maior.cbegin(); it != maior.cend(); ++it) {
        if (c.deOutroCaso.contains(it.key())) continue;
        EXPECT_GE(it.value(), kCemBilhoes) << it.key().toStdString();
        EXPECT_LT(it.value(), kTrilhao) << it.key().toStdString();
    }
    if (!c.anexos.isEmpty()) return;

    // In the PDFs of RREO annexes I (revenue in portrait, expense in
    // landscape), II and III of bimester 6 and of RGF annex I, neighbouring
    // amounts on a line stand a visible gap apart, as the layout check
    // wants it.
    const QStringList pdfs =
        QDir(amb.pastaPdf())
            .entryList({u"STN_RREO_ANX0[123]6.PDF"_s, u"STN_RGF_ANX01_*.PDF"_s}, QDir::Files);
    ASSERT_GE(pdfs.size(), 4) << pdfs.join(u", "_s).toStdString();
    for (const QString& nome : pdfs) {
        SCOPED_TRACE(nome.toStdString());
        const QString pdf = QDir(amb.pastaPdf()).filePath(nome);
        guardaPdf(pdf);
        const ValoresPdf v = valoresPdf(pdf);
        EXPECT_TRUE(v.colados.isEmpty()) << v.colados.join(u" | "_s).toStdString();
        ASSERT_FALSE(v.valores.isEmpty());
        bool bilhoes = false;
        for (int i = 0; i < v.valores.size(); ++i) {
            const auto& a = v.valores[i];
            bilhoes |= a.texto.size() >= 18;
            for (int j = 0; j < v.valores.size(); ++j) {
                const auto& b = v.valores[j];
                const bool mesmaLinha = a.pagina == b.pagina && std::abs(a.caixa.center().y() - b.caixa.center().y()) < 1;
                if (!mesmaLinha || b.caixa.left() < a.caixa.right() - 0.01) continue;
                // every amount right of a on its line, the nearest included
                const double espaco = b.caixa.left() - a.caixa.right();
                EXPECT_GE(espaco, rpt::kMinimumGapInDigits * std::max(a.digito, b.digito))
                    << "page " << a.pagina << ": " << a.texto.toStdString() << " | " << b.texto.toStdString();
            }
        }
        EXPECT_TRUE(bilhoes) << "no amount in the hundreds of billions";
    }
}

// The demo's largest totals (the year's revenue, the updated allocation)
// are about half a billion reais.
INSTANTIATE_TEST_SUITE_P(, LeiauteCidadeGrande,
                         ::testing::Values(Caso{"TodosOsAnexos", 1500, {}, kParcelas},
                                           Caso{"RestosAPagarEEnsino", 15000, {u"RREO IX"_s, u"RREO XI"_s}},
                                           Caso{"AlienacaoDeAtivos", 300000, {u"RREO XIV"_s}}),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });
