// The statements agree with one another, as the National Treasury compares
// them: where two statements report one figure for one date they print the
// same amount, and a total equals the lines printed above it. Each demo
// prints, through the windows as the accountant prints them, the statements
// of the year's last period (bimester 6, the third four-month period) in
// R$ 1, once each, and the rules of the table below are checked on the
// data files the prints wrote (they hold the printed figures). A rule is one
// row of the table; a failing rule names both figures.
#include <QLocale>
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo02/Unit559Rel02.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/anexo09/UnitRel09.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "rreo/anexo11/UnitRel11_Novo.h"
#include "rreo/anexo16/UnitRel_16.h"
#include "rreo/anexo18/UnitRel18.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/demo/ImpressaoTodosAnexos.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;

namespace {

// ---- the rules -------------------------------------------------------------
//
// A side of a rule is a statement, its lines and its columns:
// - lines: a line by its number in the statement's key ("70"), or by
//   field values ("GRUPO=1;ORGAO=01"); a sum of lines, "54+62+63+65",
//   "12-13". "*" (optionally with field values, "*GRUPO=6") checks the rule
//   on every such line, both sides on the same line of the same statement;
//   a line where a side's columns are empty (not printed) is skipped.
// - columns: a field, a sum of fields ("ACUMULADA+RP_NAO_PROCESSADO"), a
//   field's absolute value ("|PREV_ATUAL|", for a column printed as a
//   reduction whatever its stored sign), or the percentage of one field in
//   another ("DEMP_ACUM/DOT_ATUAL", rounded to two decimals, 0 over 0); a
//   list of columns separated by commas, the first side's n-th column
//   against the second's n-th.
// - variants: the demos the rule holds on (Variante below).
struct Regra {
    const char* descricao;
    const char* demonstrativoA;
    const char* linhasA;
    const char* colunasA;
    const char* demonstrativoB;
    const char* linhasB;
    const char* colunasB;
    const char* variantes = "GO";
    // What the first side prints above the second for a reason traced to
    // its records (named beside the rule); 0 for every rule that is an
    // equality.
    double diferencaRastreada = 0;
};

// The debt of 31 December (the previous year's and the year's) in the
// nominal result and in the debt statement of the third period.
constexpr const char* kDividaNoFimDoAno = "GO GO_x3 PE SP";
constexpr const char* kDatasDivida = "EXER_ANT, BIM_ATUAL";
constexpr const char* kDatasRgf = "EXER_ANT, QUADR3";
// Annex VII's printed columns of the year and of the previous year; rows
// 70 and 80 print the unprocessed payables inside the liquidated column.
constexpr const char* kRealizadas = "PREV_ATUAL, PERIODO, ACUMULADA, ACUM_ANTER";
constexpr const char* kExecutadas =
    "PREV_ATUAL, PERIODO, ACUMULADA, ACUM_ANTER, RP_NAO_PROCESSADO, RP_NAO_PROCESSADO_ANTER";
constexpr const char* kExecutadasTotal = "PREV_ATUAL, PERIODO, ACUMULADA, ACUM_ANTER";
constexpr const char* kExecutadasComRestos =
    "PREV_ATUAL, PERIODO, ACUMULADA+RP_NAO_PROCESSADO, ACUM_ANTER+RP_NAO_PROCESSADO_ANTER";

const Regra kRegras[] = {
    // The debt: RREO VI against RGF II.
    {"dívida consolidada", "RREO VI", "1", kDatasDivida, "RGF II", "1", kDatasRgf, kDividaNoFimDoAno},
    {"deduções", "RREO VI", "2", kDatasDivida, "RGF II", "20", kDatasRgf, kDividaNoFimDoAno},
    {"disponibilidade de caixa bruta", "RREO VI", "3", kDatasDivida, "RGF II", "21", kDatasRgf, kDividaNoFimDoAno},
    {"demais haveres financeiros", "RREO VI", "4", kDatasDivida, "RGF II", "22", kDatasRgf, kDividaNoFimDoAno},
    {"restos a pagar processados", "RREO VI", "5", kDatasDivida, "RGF II", "23", kDatasRgf, kDividaNoFimDoAno},
    {"dívida consolidada líquida", "RREO VI", "6", kDatasDivida, "RGF II", "30", kDatasRgf, kDividaNoFimDoAno},

    // The tax base of health (line I) and of education (line 3).
    {"receita de impostos da saúde e da educação", "RREO XVI", "1", "PREV_INICIAL, PREV_ATUAL, ACUMULADA", "RREO X",
     "60", "PREV_INICIAL, PREV_ATUAL, ACUMULADO"},

    // The summary's payables by power: what was inscribed, less what was
    // cancelled and paid, is the balance; and it is what annex IX shows as
    // inscribed in earlier years and at the end of the previous year.
    {"restos processados do resumo: inscrição - cancelamento - pagamento = saldo", "RREO XVIII", "*GRUPO=6",
     "ACUMULADA", "RREO XVIII", "*", "PREV_INICIAL-|PREV_ATUAL|-PERIODO"},
    {"restos não processados do resumo: inscrição - cancelamento - pagamento = saldo", "RREO XVIII", "*GRUPO=7",
     "ACUMULADA", "RREO XVIII", "*", "PREV_INICIAL-|PREV_ATUAL|-PERIODO"},
    // (The powers in annex IX's order: the legislative, 01, then the
    // executive, 02.)
    {"inscrição e saldo dos restos processados do Legislativo", "RREO XVIII", "GRUPO=6;ORDEM=37",
     "PREV_INICIAL, ACUMULADA", "RREO IX", "GRUPO=1;ORGAO=01", "RP_ANT+RP_EXER, RP_APAGAR"},
    {"inscrição e saldo dos restos processados do Executivo", "RREO XVIII", "GRUPO=6;ORDEM=38",
     "PREV_INICIAL, ACUMULADA", "RREO IX", "GRUPO=1;ORGAO=02", "RP_ANT+RP_EXER, RP_APAGAR"},
    {"inscrição e saldo dos restos não processados do Legislativo", "RREO XVIII", "GRUPO=7;ORDEM=39",
     "PREV_INICIAL, ACUMULADA", "RREO IX", "GRUPO=1;ORGAO=01", "RPN_ANT+RPN_EXER, RPN_APAGAR"},
    {"inscrição e saldo dos restos não processados do Executivo", "RREO XVIII", "GRUPO=7;ORDEM=40",
     "PREV_INICIAL, ACUMULADA", "RREO IX", "GRUPO=1;ORGAO=02", "RPN_ANT+RPN_EXER, RPN_APAGAR"},

    // Annex VII: every total against its printed lines, in the year's and
    // the previous year's columns.
    {"receita tributária", "RREO VII", "2", kRealizadas, "RREO VII", "3+4+5+6+7", kRealizadas},
    {"receita de contribuições", "RREO VII", "8", kRealizadas, "RREO VII", "9+10", kRealizadas},
    {"receita patrimonial líquida", "RREO VII", "11", kRealizadas, "RREO VII", "12-13", kRealizadas},
    {"transferências correntes", "RREO VII", "14", kRealizadas, "RREO VII", "15+16+16.1+17", kRealizadas},
    {"demais receitas correntes", "RREO VII", "18", kRealizadas, "RREO VII", "19+20", kRealizadas},
    {"receitas primárias correntes (I)", "RREO VII", "1", kRealizadas, "RREO VII", "2+8+11+14+18", kRealizadas},
    {"transferências de capital", "RREO VII", "25", kRealizadas, "RREO VII", "26+27", kRealizadas},
    {"receitas primárias de capital (VI)", "RREO VII", "30", kRealizadas, "RREO VII", "21-22-23-24", kRealizadas},
    {"receita primária total (VII)", "RREO VII", "40", kRealizadas, "RREO VII", "1+30", kRealizadas},
    {"despesas correntes (VIII)", "RREO VII", "50", kExecutadas, "RREO VII", "51+52+53", kExecutadas},
    {"despesas primárias correntes (X)", "RREO VII", "54", kExecutadas, "RREO VII", "50-52", kExecutadas},
    {"inversões financeiras", "RREO VII", "57", kExecutadas, "RREO VII", "58+59+60", kExecutadas},
    {"despesas de capital (XI)", "RREO VII", "55", kExecutadas, "RREO VII", "56+57+61", kExecutadas},
    {"despesas primárias de capital (XV)", "RREO VII", "62", kExecutadas, "RREO VII", "55-58-59-61", kExecutadas},
    {"despesas primárias total (XVIII)", "RREO VII", "70", kExecutadasTotal, "RREO VII", "54+62+63+65",
     kExecutadasComRestos},
    {"resultado primário", "RREO VII", "80", kExecutadasTotal, "RREO VII", "40-70", kExecutadasTotal},

    // The gross revenue: annex VII's current revenue before the financial
    // exclusions, and its capital revenue, against annex I's subtotal with
    // refinancing (V).
    // Annex VII's rows take no deduction sheet of the kind 95 (on the demo
    // 9512.10.99, 4,691.74 to December), which annex I's subtotal nets: that
    // and nothing else is the difference.
    {"receita bruta", "RREO VII", "1+13+21", "ACUMULADA", "RREO I receita", "170", "ACUMULADA", "GO", 4691.74},

    // Annex I: a commitment counts once in the committed balance and
    // percentage, in both states of "Considerar o Empenhado como Liquidado".
    {"saldo a empenhar = dotação - empenhado", "RREO I despesa", "*", "SALDOEMP", "RREO I despesa", "*",
     "DOT_ATUAL-DEMP_ACUM"},
    {"% empenhado = empenhado / dotação", "RREO I despesa", "*", "DEMP_PERC", "RREO I despesa", "*",
     "DEMP_ACUM/DOT_ATUAL"},
    // (With the option the liquidated column is the committed one: the
    // print took the option.)
    {"liquidado = empenhado com a opção", "RREO I despesa, empenhado como liquidado", "*", "DLIQ_ACUM",
     "RREO I despesa, empenhado como liquidado", "*", "DEMP_ACUM"},
    {"saldo a empenhar = dotação - empenhado", "RREO I despesa, empenhado como liquidado", "*", "SALDOEMP",
     "RREO I despesa, empenhado como liquidado", "*", "DOT_ATUAL-DEMP_ACUM"},
    {"% empenhado = empenhado / dotação", "RREO I despesa, empenhado como liquidado", "*", "DEMP_PERC",
     "RREO I despesa, empenhado como liquidado", "*", "DEMP_ACUM/DOT_ATUAL"},
};

// ---- the statements and their prints ---------------------------------------

// A printed statement as its data file holds it: its rows (field -> value),
// the field that numbers its lines and the one that names them.
struct Demonstrativo {
    QList<QVariantMap> linhas;
    QString chave, legenda;
};
using Demonstrativos = QMap<QString, Demonstrativo>;

// A statement a print writes: its name in the rules, its data file, its
// key and caption fields.
struct Arquivo {
    const char* demonstrativo;
    const char* nome;
    const char* chave;
    const char* legenda;
};

// One print of a window in the year's last period: the statements it
// writes and the prints whose files it reads (the summary reads the other
// annexes' files, RGF II the net current revenue of annex III).
struct Impressao {
    const char* nome;
    std::function<bool(AmbienteJanela&)> imprime;  // false: the print did not run to its end
    QList<Arquivo> arquivos;
    QStringList antes = {};
};

// The user picks the year's last period in window J (the sixth bimester,
// the second semester, the year), in R$ 1, and prints.
template <class J>
bool ultimoPeriodo(AmbienteJanela&) {
    J w;
    w.show();
    w.grunid->setItemIndex(0);
    const int itens = w.combomes->count();
    teste::janelas::escolheBimestre(w, itens >= 6 ? 5 : itens - 1);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    EXPECT_TRUE(w.UltimaImpressaoCompleta())
        << w.familia().nomeForm.toStdString() << ": " << r.textos().join(u" | "_s).toStdString();
    return w.UltimaImpressaoCompleta();
}

// Annex I with "Considerar o Empenhado como Liquidado" as the budget
// parameter sets it for the year's end (the window shows the box ticked
// and unchangeable); the demo's setting is put back afterwards.
template <bool empenhadoComoLiquidado>
bool rreo1(AmbienteJanela& amb) {
    const QVariant antes = amb.valor(u"SELECT EMPENHADOSTN FROM PARAMORC"_s);
    amb.sql(u"UPDATE PARAMORC SET EMPENHADOSTN = ?"_s, {empenhadoComoLiquidado ? u"S"_s : u"N"_s});
    const bool completa = ultimoPeriodo<TForm01>(amb);
    amb.sql(u"UPDATE PARAMORC SET EMPENHADOSTN = ?"_s, {antes});
    return completa;
}

// RGF II of the third four-month period, for the executive (every entity
// but the pension fund), in R$ 1.
bool rgf2TerceiroQuadrimestre(AmbienteJanela&) {
    TFGF_Anx02 w;
    w.show();
    w.grunid->setItemIndex(0);
    teste::janelas::escolhePeriodoRGF(w, false, 2);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    EXPECT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    return w.UltimaImpressaoCompleta();
}

// In the order the accountant prints them: annex I with the option of the
// year's end first, so that the summary reads the plain print's files.
const QList<Impressao>& impressoes() {
    static const QList<Impressao> lista{
        {"RREO III", ultimoPeriodo<TForm03>, {}},
        {"RREO I, empenhado como liquidado",
         rreo1<true>,
         {{"RREO I despesa, empenhado como liquidado", "RREO_ANX01_DES_462.XML", "ORDEM", "NOME"}}},
        {"RREO I",
         rreo1<false>,
         {{"RREO I receita", "RREO_ANX01_REC_462.XML", "ORDEM", "NOME"},
          {"RREO I despesa", "RREO_ANX01_DES_462.XML", "ORDEM", "NOME"}}},
        {"RREO V", ultimoPeriodo<TFQuadroV_577>, {}},
        {"RREO VI", ultimoPeriodo<TForm06>, {{"RREO VI", "RREO_ANX06_462.XML", "SEQ", "NOME"}}},
        {"RREO VII", ultimoPeriodo<TForm07>, {{"RREO VII", "RREO_ANX07_462.XML", "ORDEM", "TITULO"}}},
        {"RREO IX", ultimoPeriodo<TForm09>, {{"RREO IX", "RREO_ANX09_462.XML", "ORDEM", "NOME"}}},
        {"RREO X", ultimoPeriodo<TFQuadroX_577>, {{"RREO X", "ANX10_577.XML", "SEQ", "NOME"}}},
        {"RREO XI", ultimoPeriodo<TForm11_Novo>, {}},
        {"RREO XVI", ultimoPeriodo<TForm16>, {{"RREO XVI", "RREO_ANX16_462.XML", "ORDEM", "NOME"}}},
        {"RREO XVIII",
         ultimoPeriodo<TForm17>,
         {{"RREO XVIII", "ANX17_RESUMO.XML", "ORDEM", "DISCRICAO"}},
         {u"RREO III"_s, u"RREO I"_s, u"RREO V"_s, u"RREO VI"_s, u"RREO VII"_s, u"RREO IX"_s, u"RREO XI"_s,
          u"RREO XVI"_s}},
        {"RGF II", rgf2TerceiroQuadrimestre, {{"RGF II", "P632AX02BMA.XML", "ORDEM", "NOME"}}, {u"RREO III"_s}},
    };
    return lista;
}

QList<QVariantMap> leLinhas(const QString& arquivo) {
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    QList<QVariantMap> linhas;
    const QStringList campos = cds.FieldNames();
    for (cds.First(); !cds.Eof(); cds.Next()) {
        QVariantMap l;
        for (const QString& c : campos) l.insert(c, cds.FieldByName(c).Value());
        linhas << l;
    }
    return linhas;
}

// ---- reading a side --------------------------------------------------------

QString reais(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// "A+B-C" as (sign, term) pairs.
QList<std::pair<int, QString>> termos(const QString& expressao) {
    QList<std::pair<int, QString>> r;
    int sinal = 1;
    QString atual;
    auto fecha = [&] {
        if (!atual.trimmed().isEmpty()) r.append({sinal, atual.trimmed()});
        atual.clear();
    };
    for (QChar c : expressao) {
        if (c == u'+' || c == u'-') {
            fecha();
            sinal = c == u'+' ? 1 : -1;
        } else {
            atual += c;
        }
    }
    fecha();
    return r;
}

// Field values "GRUPO=1;ORGAO=01" as a condition on a row.
bool atende(const QVariantMap& linha, const QString& condicoes) {
    for (const QString& c : condicoes.split(u';', Qt::SkipEmptyParts)) {
        const QString campo = c.section(u'=', 0, 0).trimmed(), valor = c.section(u'=', 1).trimmed();
        if (linha.value(campo).toString().trimmed() != valor) return false;
    }
    return true;
}

// The value of a column on a row; nothing when a field it reads is empty.
// `erro` names a field the file does not have.
std::optional<double> coluna(const QVariantMap& linha, const QString& expressao, QString& erro) {
    double total = 0;
    for (const auto& [sinal, termo] : termos(expressao)) {
        auto campo = [&](const QString& nome) -> std::optional<double> {
            if (!linha.contains(nome)) {
                erro = u"o arquivo não tem o campo %1"_s.arg(nome);
                return std::nullopt;
            }
            const QVariant v = linha.value(nome);
            if (v.isNull()) return std::nullopt;
            return v.toDouble();
        };
        std::optional<double> v;
        if (termo.startsWith(u'|')) {
            v = campo(termo.mid(1, termo.size() - 2));
            if (v) v = std::abs(*v);
        } else if (termo.contains(u'/')) {
            const auto parte = campo(termo.section(u'/', 0, 0)), todo = campo(termo.section(u'/', 1));
            if (parte && todo) v = *todo == 0 ? 0.0 : std::round(*parte / *todo * 10000) / 100;
        } else {
            v = campo(termo);
        }
        if (!v) return std::nullopt;
        total += sinal * *v;
    }
    return total;
}

// The rows a line term names.
QList<const QVariantMap*> linhasDe(const Demonstrativo& d, const QString& termo) {
    QList<const QVariantMap*> r;
    for (const QVariantMap& l : d.linhas) {
        const bool sim = termo.contains(u'=') ? atende(l, termo)
                                              : std::abs(l.value(d.chave).toDouble() - termo.toDouble()) < 1e-9;
        if (sim) r << &l;
    }
    return r;
}

// A side's figure: the sum of its lines' column, empty columns as 0.
std::optional<double> figura(const Demonstrativo& d, const QString& linhas, const QString& colunaExpr, QString& erro) {
    double total = 0;
    for (const auto& [sinal, termo] : termos(linhas)) {
        const QList<const QVariantMap*> achadas = linhasDe(d, termo);
        if (achadas.size() != 1) {
            erro = u"a linha %1 aparece %2 vezes"_s.arg(termo).arg(achadas.size());
            return std::nullopt;
        }
        QString erroColuna;
        const std::optional<double> v = coluna(*achadas.first(), colunaExpr, erroColuna);
        if (!erroColuna.isEmpty()) {
            erro = erroColuna;
            return std::nullopt;
        }
        total += sinal * v.value_or(0);
    }
    return total;
}

QString nomeLinha(const Demonstrativo& d, const QString& linhas) {
    const QList<std::pair<int, QString>> t = termos(linhas);
    if (t.size() != 1) return u"linhas %1"_s.arg(linhas);
    const QList<const QVariantMap*> achadas = linhasDe(d, t.first().second);
    const QString legenda = achadas.size() == 1 ? achadas.first()->value(d.legenda).toString().trimmed() : QString();
    return u"linha %1 \"%2\""_s.arg(linhas, legenda);
}

// Half a cent: the figures are stored at the cent.
bool iguais(double a, double b) { return std::abs(a - b) < 0.005; }

// ---- the variants ----------------------------------------------------------

struct Variante {
    const char* nome;  // as the rules name it
    const char* uf;
    int escala;
};
void PrintTo(const Variante& v, std::ostream* os) { *os << v.nome; }

bool valeEm(const Regra& r, const char* variante) {
    return QString::fromLatin1(r.variantes).split(u' ').contains(QLatin1String(variante));
}

class DemonstrativosConsistentes : public ::testing::TestWithParam<Variante> {
protected:
    AmbienteJanela amb{QString::fromLatin1(GetParam().uf), GetParam().escala};
    Demonstrativos demonstrativos;

    void SetUp() override { ASSERT_TRUE(amb.pronto()); }

    // Prints what the variant's rules read, each print once, with what it
    // needs printed before it.
    void imprime() {
        QSet<QString> pedidos;
        for (const Regra& r : kRegras)
            if (valeEm(r, GetParam().nome)) pedidos << QLatin1String(r.demonstrativoA) << QLatin1String(r.demonstrativoB);
        QSet<QString> impressoesPedidas;
        for (const Impressao& i : impressoes())
            for (const Arquivo& a : i.arquivos)
                if (pedidos.contains(QLatin1String(a.demonstrativo))) {
                    impressoesPedidas << QLatin1String(i.nome);
                    for (const QString& antes : i.antes) impressoesPedidas << antes;
                }
        for (const Impressao& i : impressoes()) {
            if (!impressoesPedidas.contains(QLatin1String(i.nome))) continue;
            SCOPED_TRACE(i.nome);
            if (!i.imprime(amb)) continue;
            for (const Arquivo& a : i.arquivos)
                demonstrativos.insert(QLatin1String(a.demonstrativo),
                                      {leLinhas(amb.dados(QLatin1String(a.nome))), QLatin1String(a.chave),
                                       QLatin1String(a.legenda)});
        }
    }

    void confere(const Regra& r) {
        const QString regra = QString::fromUtf8(r.descricao);
        if (!demonstrativos.contains(QLatin1String(r.demonstrativoA)) ||
            !demonstrativos.contains(QLatin1String(r.demonstrativoB))) {
            ADD_FAILURE() << regra.toStdString() << ": não impresso";
            return;
        }
        const Demonstrativo& a = demonstrativos[QLatin1String(r.demonstrativoA)];
        const Demonstrativo& b = demonstrativos[QLatin1String(r.demonstrativoB)];
        const QStringList colunasA = QString::fromLatin1(r.colunasA).split(u',');
        const QStringList colunasB = QString::fromLatin1(r.colunasB).split(u',');
        ASSERT_EQ(colunasA.size(), colunasB.size()) << r.descricao;
        const QString linhasA = QString::fromLatin1(r.linhasA);
        for (qsizetype c = 0; c < colunasA.size(); ++c) {
            const QString colA = colunasA[c].trimmed(), colB = colunasB[c].trimmed();
            auto falha = [&](const QString& ladoA, double va, const QString& ladoB, double vb) {
                ADD_FAILURE() << u"%1 (%2): %3 %4 %5 = %6; %7 %8 %9 = %10 (diferença %11)"_s
                                     .arg(regra, QLatin1String(GetParam().nome), QLatin1String(r.demonstrativoA),
                                          ladoA, colA, reais(va), QLatin1String(r.demonstrativoB), ladoB, colB,
                                          reais(vb), reais(va - vb))
                                     .toStdString();
            };
            if (linhasA.startsWith(u'*')) {
                // every line, both sides on the same one
                ASSERT_STREQ(r.demonstrativoA, r.demonstrativoB) << r.descricao;
                int conferidas = 0;
                for (const QVariantMap& l : a.linhas) {
                    if (!atende(l, linhasA.mid(1))) continue;
                    QString erro;
                    const std::optional<double> va = coluna(l, colA, erro), vb = coluna(l, colB, erro);
                    ASSERT_TRUE(erro.isEmpty()) << regra.toStdString() << ": " << erro.toStdString();
                    if (!va || !vb) continue;  // not printed on this line
                    ++conferidas;
                    if (!iguais(*va, *vb)) {
                        const QString linha = u"linha %1 \"%2\""_s.arg(l.value(a.chave).toString(),
                                                                       l.value(a.legenda).toString().trimmed());
                        falha(linha, *va, linha, *vb);
                    }
                }
                EXPECT_GT(conferidas, 0) << regra.toStdString() << ": nenhuma linha";
                continue;
            }
            QString erro;
            const std::optional<double> va = figura(a, linhasA, colA, erro);
            ASSERT_TRUE(va) << regra.toStdString() << ": " << r.demonstrativoA << ": " << erro.toStdString();
            const std::optional<double> vb = figura(b, QString::fromLatin1(r.linhasB), colB, erro);
            ASSERT_TRUE(vb) << regra.toStdString() << ": " << r.demonstrativoB << ": " << erro.toStdString();
            if (!iguais(*va, *vb + r.diferencaRastreada))
                falha(nomeLinha(a, linhasA), *va, nomeLinha(b, QString::fromLatin1(r.linhasB)), *vb);
        }
    }
};

}  // namespace

TEST_P(DemonstrativosConsistentes, MesmoValorParaAMesmaDataETotaisIguaisAsLinhas) {
    // The state of a run for the demo's client, as the main window sets it
    // (the audit court's ledger in SP).
    teste::ImpressaoTodosAnexos estado(amb, QString::fromLatin1(GetParam().uf), {});
    imprime();
    for (const Regra& r : kRegras)
        if (valeEm(r, GetParam().nome)) confere(r);
}

// The default demo, the same at scale 3 (amounts in the hundreds of
// millions), and the states whose rules change the debt's ledger.
INSTANTIATE_TEST_SUITE_P(, DemonstrativosConsistentes,
                         ::testing::Values(Variante{"GO", "GO", 1}, Variante{"GO_x3", "GO", 3},
                                           Variante{"PE", "PE", 1}, Variante{"SP", "SP", 1}),
                         [](const ::testing::TestParamInfo<Variante>& i) { return std::string(i.param.nome); });
