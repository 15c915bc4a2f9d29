#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"

#include <QDate>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <tuple>

#include "core/rotinas/Rotinas.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"

namespace uRREO_ANX2_DESPESA {
Entrada Ultima;
}  // namespace uRREO_ANX2_DESPESA

using namespace Qt::StringLiterals;
using uRREO_ANX2_DESPESA::Entrada;

namespace {

const QString kArquivo = u"RREO_ANX2_DESPESA.XML"_s;

// The allocation records of the period summed once, by budget class (intra-
// budget or not), function and subfunction: every row of the report is a
// fold of these groups. The procedure walks every allocation record's
// ledgers, so it runs once and the seven blocks of the report (three
// totals, two function levels, two subfunction levels) are added up here
// instead of calling it again for each block. The joins drop records whose
// function or subfunction has no name, from the totals too; records with
// no modality or outside the budget belong to no block. The procedure is
// nearly all of the cost (at scale 30 1,896,610 of the statement's
// 1,926,059 page fetches); the joins are one key lookup per sheet, so the
// plan is left to the engine.
const QString kGrupos =
    u"SELECT CASE WHEN D.MODALIDADE = '91' THEN 1 ELSE 0 END AS INTRA, "
    "D.FUNCAO, CAST(D.FUNCAO AS INTEGER) AS CFUNCAO, CAST(A.NOME AS VARCHAR(80)) AS NFUNCAO, "
    "CAST(D.SUBFUNCAO AS INTEGER) AS CSUBFUNCAO, "
    "CAST((CAST('   ' AS VARCHAR(3))||S.NOME) AS VARCHAR(80)) AS NSUBFUNCAO, "
    "SUM(N.DOTAC), SUM(N.ALTDO), SUM(N.EMPMES), SUM(N.EMPATUAL), SUM(N.LIQMES), SUM(N.LIQATUAL), "
    "SUM(N.PAGOATUAL) "
    "FROM DESPESA_NIVEL(?, ?) N "
    "INNER JOIN DESDIS D ON D.FICHA = N.FICHA "
    "INNER JOIN TABFUNCAO A ON A.FUNCAO = D.FUNCAO "
    "INNER JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = D.SUBFUNCAO "
    "WHERE ((D.MODALIDADE <> '91') AND (D.EXTRA = 'N')) OR (D.MODALIDADE = '91') "
    "GROUP BY 1, D.FUNCAO, A.NOME, D.SUBFUNCAO, S.NOME"_s;

const int kColunaValores = 6;
const int kQuantidadeValores = 7;  // DOTAC, ALTDO, EMPMES, EMPATUAL, LIQMES, LIQATUAL, PAGOATUAL
enum { kDotac, kAltdo, kEmpmes, kEmpatual, kLiqmes, kLiqatual, kPagoatual };

// Sums in centavos, so that adding the groups up is exact. A sum stays null
// while every amount added is null, as SQL's SUM does: the totals take such
// a sum as 0 and the unprocessed payables as 0 when any of its parts is null.
struct Somas {
    qint64 centavos[kQuantidadeValores] = {};
    bool temValor[kQuantidadeValores] = {};

    void soma(const QVector<QVariant>& linha) {
        for (int i = 0; i < kQuantidadeValores; ++i) {
            const QVariant& v = linha[kColunaValores + i];
            if (v.isNull()) continue;
            centavos[i] += anexo::Centavos(v);
            temValor[i] = true;
        }
    }
    void soma(const Somas& outras) {
        for (int i = 0; i < kQuantidadeValores; ++i) {
            centavos[i] += outras.centavos[i];
            temValor[i] = temValor[i] || outras.temValor[i];
        }
    }
    double reais(int i) const { return anexo::Reais(centavos[i]); }
    // Committed minus liquidated to date (the payments cancel out).
    double naoProcessado() const {
        if (!temValor[kEmpatual] || !temValor[kLiqatual] || !temValor[kPagoatual]) return 0.0;
        return anexo::Reais((centavos[kEmpatual] - centavos[kPagoatual]) -
                            (centavos[kLiqatual] - centavos[kPagoatual]));
    }
    bool operator==(const Somas& o) const {
        return std::equal(std::begin(centavos), std::end(centavos), std::begin(o.centavos)) &&
               std::equal(std::begin(temValor), std::end(temValor), std::begin(o.temValor));
    }
};

// One row of the report before its derived columns.
struct LinhaBruta {
    int tipo = 0;
    int funcao = 0;
    QVariant nfuncao;
    int subfuncao = 0;
    QVariant nsubfuncao;
    Somas somas;

    bool operator==(const LinhaBruta& o) const {
        return tipo == o.tipo && funcao == o.funcao && nfuncao == o.nfuncao && subfuncao == o.subfuncao &&
               nsubfuncao == o.nsubfuncao && somas == o.somas;
    }
};

// The report rows in their order: total (I), the functions of (I) each
// followed by its subfunctions, total (II), the intra-budget functions and
// subfunctions, total (III). A function row carries its own code as the
// subfunction code, so it sorts right before its subfunctions (three-digit
// codes). Identical rows appear once.
QVector<LinhaBruta> linhasDoQuadro(const db::Resultado& grupos) {
    const QString kCaptions[] = {u"DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)"_s, u"DESPESAS INTRA-ORÇAMENTÁRIAS (II)"_s,
                                 u"TOTAL (III)=(I+II)"_s};
    LinhaBruta totais[3];
    for (int t = 0; t < 3; ++t) {
        totais[t].tipo = 2 * t;
        totais[t].nfuncao = totais[t].nsubfuncao = kCaptions[t];
    }

    QVector<LinhaBruta> funcoes;
    QVector<QString> codigosFuncao;  // the function code as stored, one per entry of `funcoes`
    QVector<LinhaBruta> subfuncoes;
    for (const auto& g : grupos.linhas) {
        const bool intra = g[0].toInt() == 1;
        const int tipo = intra ? 3 : 1;
        totais[intra ? 1 : 0].somas.soma(g);
        totais[2].somas.soma(g);

        LinhaBruta sub;
        sub.tipo = tipo;
        sub.funcao = g[2].toInt();
        sub.nfuncao = g[3];
        sub.subfuncao = g[4].toInt();
        sub.nsubfuncao = g[5];
        sub.somas.soma(g);
        subfuncoes.push_back(sub);

        const QString codigo = g[1].toString();
        int i = 0;
        while (i < funcoes.size() &&
               !(funcoes[i].tipo == tipo && codigosFuncao[i] == codigo && funcoes[i].nfuncao == g[3]))
            ++i;
        if (i == funcoes.size()) {
            LinhaBruta f;
            f.tipo = tipo;
            f.funcao = sub.funcao;
            f.nfuncao = f.nsubfuncao = g[3];
            f.subfuncao = sub.funcao;
            funcoes.push_back(f);
            codigosFuncao.push_back(codigo);
        }
        funcoes[i].somas.soma(sub.somas);
    }

    QVector<LinhaBruta> linhas;
    linhas << totais[0] << totais[1] << totais[2] << funcoes << subfuncoes;
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaBruta& a, const LinhaBruta& b) {
        return std::tie(a.tipo, a.funcao, a.subfuncao) < std::tie(b.tipo, b.funcao, b.subfuncao);
    });
    QVector<LinhaBruta> unicas;
    for (const LinhaBruta& l : linhas)
        if (!unicas.contains(l)) unicas.push_back(l);
    return unicas;
}

QList<FieldDef> campos() {
    QList<FieldDef> c{{"GRUPO", FieldType::Integer},      {"ORDEM", FieldType::Integer},
                      {"LINHAMA", FieldType::Integer},    {"FUNCAO", FieldType::String, 10},
                      {"NFUNCAO", FieldType::String, 80}, {"CODIGO", FieldType::String, 10},
                      {"NOME", FieldType::String, 80}};
    for (const char* f : {"DOT_INICIAL", "CRED_ADD", "DOT_ATUAL", "DEMP_PER", "DEMP_ACUM", "DEMP_PERC", "DEMP_TPERC",
                          "DLIQ_PER", "DLIQ_ACUM", "DLIQ_PERC", "DLIQ_TPERC", "SALDO", "SALDOEMP", "RP_NAO_PROCESSADO"})
        c.append(FieldDef(QString::fromLatin1(f), FieldType::Float));
    return c;
}

// The TCE-MA spreadsheet line of a row (null on the intra-budget rows).
QVariant linhaPlanilha(int grupo, int funcao, const QString& nome) {
    switch (grupo) {
        case 0:
            return 14;
        case 1:
            if (nome.startsWith(u"   "_s)) return 0;
            if (funcao >= 1 && funcao <= 28) return 14 + 2 * funcao;
            return funcao == 99 ? 72 : 0;
        case 2:
            return 76;
        case 4:
            return 77;
        default:
            return QVariant();
    }
}

double parte(double valor, double todo) { return valor / todo * 100.0; }

}  // namespace

void TRREO_ANX2_DESPESA::GeraQuadro(ClientDataSet& CDS, const Entrada& Entrada,
                                    const anexo::Progresso& BARRAPROGRESSO) {
    anexo::ConferePeriodo(Entrada.DataInicial, Entrada.DataFinal);
    static const QList<FieldDef> kCampos = campos();
    anexo::RecriaQuadro(CDS, kCampos);

    const QDate fim = Entrada.DataFinal;
    db::Consulta q(anexo::ConexaoDaEntrada(Entrada.Conexao));
    q.setSql(kGrupos);
    q.setParametros({Entrada.DataInicial, fim});
    q.abre();
    db::Resultado grupos;
    db::buscaRestantes(q, grupos);
    q.fecha();
    const QVector<LinhaBruta> linhas = linhasDoQuadro(grupos);
    BARRAPROGRESSO.inicia(static_cast<int>(linhas.size()));

    const bool ultimoBimestre = fim.month() == 12;
    const int divisor = Entrada.Divisor;
    auto dinheiro = [divisor](double v) { return anexo::DivideUnidade(v, divisor); };

    double totalEmpenhado = 0;
    double totalLiquidado = 0;
    int ordem = 0;
    for (const LinhaBruta& l : linhas) {
        ++ordem;
        const int tipo = l.tipo;
        const int funcao = l.funcao;
        const QString nfuncao = l.nfuncao.toString();
        const int subfuncao = l.subfuncao;
        const QString nsubfuncao = l.nsubfuncao.toString();
        const double dotac = l.somas.reais(kDotac), altdo = l.somas.reais(kAltdo), empmes = l.somas.reais(kEmpmes),
                     empatual = l.somas.reais(kEmpatual), liqmes = l.somas.reais(kLiqmes),
                     liqatual = l.somas.reais(kLiqatual);
        const double np = ultimoBimestre ? l.somas.naoProcessado() : 0.0;

        // At the year's end the unprocessed payables count as executed beside
        // the liquidations. They are commitments already: the committed
        // balance and shares count each commitment once.
        const double atualizada = dotac + altdo;
        const double saldoLiquidado = atualizada - (liqatual + np);
        const double saldoEmpenhado = atualizada - empatual;
        const double parteLiquidada = atualizada > 0 && liqatual > 0 ? parte(liqatual + np, atualizada) : 0.0;
        const double parteEmpenhada = atualizada > 0 && empatual > 0 ? parte(empatual, atualizada) : 0.0;
        if (tipo == 0 || tipo == 2 || tipo == 4) {
            totalEmpenhado = empatual;
            totalLiquidado = liqatual + np;
        }
        const double empenhadoDoTotal = empatual > 0 && totalEmpenhado > 0 ? parte(empatual, totalEmpenhado) : 0.0;
        const double liquidadoDoTotal =
            liqatual + np > 0 && totalLiquidado > 0 ? parte(liqatual + np, totalLiquidado) : 0.0;

        const bool comoEmpenhado = Entrada.EmpenhadoLiquidado;
        anexo::AcrescentaLinha(
            CDS, {{u"GRUPO"_s, tipo},
                  {u"ORDEM"_s, ordem},
                  {u"FUNCAO"_s, QString::number(funcao)},
                  {u"NFUNCAO"_s, nfuncao},
                  {u"CODIGO"_s, QString::number(subfuncao)},
                  {u"NOME"_s, nsubfuncao},
                  {u"LINHAMA"_s, linhaPlanilha(tipo, funcao, nsubfuncao)},
                  {u"DOT_INICIAL"_s, dinheiro(dotac)},
                  {u"CRED_ADD"_s, dinheiro(altdo)},
                  {u"DOT_ATUAL"_s, dinheiro(atualizada)},
                  {u"DEMP_PER"_s, dinheiro(empmes)},
                  {u"DEMP_ACUM"_s, dinheiro(empatual)},
                  {u"SALDOEMP"_s, dinheiro(saldoEmpenhado)},
                  {u"RP_NAO_PROCESSADO"_s, dinheiro(np)},
                  {u"DEMP_PERC"_s, ArredondaValor(parteEmpenhada, 2)},
                  {u"DEMP_TPERC"_s, ArredondaValor(empenhadoDoTotal, 2)},
                  // "Considerar o Empenhado como Liquidado": the liquidation
                  // columns repeat the commitments.
                  {u"DLIQ_PER"_s, dinheiro(comoEmpenhado ? empmes : liqmes)},
                  {u"DLIQ_ACUM"_s, dinheiro(comoEmpenhado ? empatual : liqatual)},
                  {u"DLIQ_PERC"_s, ArredondaValor(comoEmpenhado ? parteEmpenhada : parteLiquidada, 2)},
                  {u"DLIQ_TPERC"_s, ArredondaValor(comoEmpenhado ? empenhadoDoTotal : liquidadoDoTotal, 2)},
                  {u"SALDO"_s, dinheiro(comoEmpenhado ? saldoEmpenhado : saldoLiquidado)}});
        BARRAPROGRESSO.avanca();
    }

    CDS.SetIndexFieldNames(u"ORDEM"_s);
    if (!CDS.Active()) CDS.Open();
    anexo::SalvaNaPastaDados(CDS, kArquivo);
}
