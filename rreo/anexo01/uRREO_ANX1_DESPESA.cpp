#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"

#include <QVector>

#include "core/rotinas/FormulaLinhas.h"
#include "core/rotinas/Rotinas.h"
#include "core/anexo/APagarExecucao.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/MascaraCodigo.h"
#include "core/anexo/ReservaEmpenho.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "rreo/anexo01/uRREO_ANX1_APAGAR.h"

namespace uRREO_ANX1_DESPESA {
Entrada Ultima;
}  // namespace uRREO_ANX1_DESPESA

using namespace Qt::StringLiterals;
using namespace anexo;
using uRREO_ANX1_DESPESA::Entrada;

namespace {

enum class Quando { Sempre, ComDetalhe, SemDetalhe };

// Titulo: appended with zeros; Dados: the sums of the categories its test
// accepts; Rpps: a data row whose allocation and credits are those of the
// pension reserve; Formula: a subtotal of rows already built; Superavit:
// the revenue realised above the expense with refinancing.
enum class Tipo { Titulo, Dados, Rpps, Formula, Superavit };

struct LinhaDespesa {
    Quando quando;
    Tipo tipo;
    int ordem, grupo, linhaMA;
    const char* codigo;
    int brancos;  // indentation of the caption
    const char* nome;
    const char* regra;        // CATEC masks ("3.1%") or, for a Formula, the formula
    const char* exceto;       // CATEC masks the row leaves out
    bool semPR = false;       // leaves out the pension fund's records (TIPO 'PR')
    bool elemento91 = false;  // ELEMENTO = '91' (the record's own on liquidations: row 1020)
};

constexpr const char* kIntra = "_._.91%";

// The layout, in build order; a Formula entry fills the row whose ORDEM it
// names. The refinancing codes 4.6.90.76 and 4.6.90.77 belong to block XI
// only, inside and outside the intra-budget detail, so that row 80 counts
// them once.
const LinhaDespesa kLinhas[] = {
    {Quando::Sempre, Tipo::Titulo, 1, 1, 89, "0.0.00.00", 0, "DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS)(VIII)", "", ""},
    {Quando::Sempre, Tipo::Titulo, 2, 1, 90, "0.0.00.00", 0, "DESPESAS CORRENTES", "", ""},
    {Quando::Sempre, Tipo::Dados, 3, 1, 91, "3.1.00.00", 5, "PESSOAL E ENCARGOS SOCIAIS", "3.1%", kIntra},
    {Quando::Sempre, Tipo::Dados, 4, 1, 92, "3.2.00.00", 5, "JUROS E ENCARGOS DA DíVIDA", "3.2%", kIntra},
    {Quando::Sempre, Tipo::Dados, 5, 1, 93, "3.3.00.00", 5, "OUTRAS DESPESAS CORRENTES", "3.3%", kIntra},
    {Quando::Sempre, Tipo::Formula, 2, 0, 0, "", 0, "", "3+4+5+", ""},
    {Quando::Sempre, Tipo::Titulo, 10, 1, 94, "4.0.00.00", 0, "DESPESAS DE CAPITAL", "", ""},
    {Quando::Sempre, Tipo::Dados, 11, 1, 95, "4.4.00.00", 5, "INVESTIMENTOS", "4.4%", kIntra},
    {Quando::Sempre, Tipo::Dados, 12, 1, 96, "4.5.00.00", 5, "INVERSÕES FINANCEIRAS", "4.5%", kIntra},
    {Quando::Sempre, Tipo::Dados, 13, 1, 97, "4.6.00.00", 5, "AMORTIZAÇÃO DA DÍVIDA", "4.6%",
     "_._.91%|4.6.90.76%|4.6.90.77%"},
    {Quando::Sempre, Tipo::Formula, 10, 0, 0, "", 0, "", "11+12+13+", ""},
    {Quando::Sempre, Tipo::Dados, 20, 1, 98, "9.9.99.00", 0, "RESERVA DE CONTINGÊNCIA", "9.9%", "", true},
    {Quando::Sempre, Tipo::Rpps, 30, 1, 99, "9.9.99.00", 0, "RESERVA DO RPPS", "7%", ""},
    {Quando::Sempre, Tipo::Formula, 1, 0, 0, "", 0, "", "2+10+20+30+", ""},

    {Quando::SemDetalhe, Tipo::Dados, 40, 2, 100, "9.9.99.99", 0, "DESPESAS (INTRA-ORÇAMENTÁRIAS)(IX)", kIntra, ""},
    {Quando::SemDetalhe, Tipo::Titulo, 50, 3, 101, "0.0.00.00", 0, "SUBTOTAL DAS DESPESAS (X)=(VIII+IX)", "", ""},
    {Quando::SemDetalhe, Tipo::Formula, 50, 0, 0, "", 0, "", "1+40+", ""},

    {Quando::ComDetalhe, Tipo::Titulo, 1001, 2, 89, "9.9.99.99", 0, "DESPESAS (INTRA-ORÇAMENTÁRIAS)(IX)", "", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 1002, 2, 90, "0.0.00.00", 0, "DESPESAS CORRENTES", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1003, 2, 91, "3.1.91.00", 5, "PESSOAL E ENCARGOS SOCIAIS", "3.1.91%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1004, 2, 92, "3.2.91.00", 5, "JUROS E ENCARGOS DA DíVIDA", "3.2.91%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1005, 2, 93, "3.3.91.00", 5, "OUTRAS DESPESAS CORRENTES", "3.3.91%", ""},
    {Quando::ComDetalhe, Tipo::Formula, 1002, 0, 0, "", 0, "", "1003+1004+1005+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 1010, 2, 94, "4.0.00.00", 0, "DESPESAS DE CAPITAL", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1011, 2, 95, "4.4.91.00", 5, "INVESTIMENTOS", "4.4.91%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1012, 2, 96, "4.5.00.00", 5, "INVERSÕES FINANCEIRAS", "4.5.91%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1013, 2, 97, "4.6.00.00", 5, "AMORTIZAÇÃO DA DÍVIDA", "4.6.91%", ""},
    {Quando::ComDetalhe, Tipo::Formula, 1010, 0, 0, "", 0, "", "1011+1012+1013+", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1020, 2, 98, "9.9.91.00", 0, "RESERVA DE CONTINGÊNCIA", "9.9%", "", true, true},
    {Quando::ComDetalhe, Tipo::Dados, 1030, 2, 99, "7.9.91.00", 0, "RESERVA DO RPPS", "7%", "", false, true},
    {Quando::ComDetalhe, Tipo::Formula, 1001, 0, 0, "", 0, "", "1002+1010+1020+1030+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 50, 3, 101, "0.0.00.00", 0, "SUBTOTAL DAS DESPESAS (X)=(VIII+IX)", "", ""},
    {Quando::ComDetalhe, Tipo::Formula, 50, 0, 0, "", 0, "", "1+1001+", ""},

    {Quando::Sempre, Tipo::Titulo, 60, 4, 102, "0.0.00.00", 0, "AMORTIZAÇÃO DA DÍVIDA - REFINANCIAMENTO (XI)", "", ""},
    {Quando::Sempre, Tipo::Titulo, 61, 4, 103, "0.0.00.00", 3, "Amortização da Dívida Interna", "", ""},
    {Quando::Sempre, Tipo::Dados, 62, 4, 104, "4.6.90.76", 5, "DÍVIDA MOBILIÁRIA", "4.6.90.76%", ""},
    {Quando::Sempre, Tipo::Dados, 63, 4, 105, "4.6.90.77", 5, "OUTRAS DÍVIDAS", "4.6.90.77%", ""},
    {Quando::Sempre, Tipo::Formula, 61, 0, 0, "", 0, "", "62+63+", ""},
    {Quando::Sempre, Tipo::Titulo, 70, 4, 106, "0.0.00.00", 3, "Amortização da Dívida Externa", "", ""},
    {Quando::Sempre, Tipo::Titulo, 71, 4, 107, "4.6.90.76", 5, "DÍVIDA MOBILIÁRIA", "", ""},
    {Quando::Sempre, Tipo::Titulo, 72, 4, 0, "4.6.90.77", 5, "OUTRAS DÍVIDAS", "", ""},
    {Quando::Sempre, Tipo::Formula, 70, 0, 0, "", 0, "", "71+72+", ""},
    {Quando::Sempre, Tipo::Formula, 60, 0, 0, "", 0, "", "61+70+", ""},
    {Quando::Sempre, Tipo::Titulo, 80, 5, 109, "0.0.00.00", 0, "SUBTOTAL COM REFINANCIAMENTO (XII)=(X+XI)", "", ""},
    {Quando::Sempre, Tipo::Formula, 80, 0, 0, "", 0, "", "50+60+", ""},
    {Quando::Sempre, Tipo::Superavit, 90, 6, 110, "0.0.00.00", 0, "SUPERÁVIT (XIII)", "", ""},
    {Quando::Sempre, Tipo::Titulo, 100, 7, 111, "0.0.00.00", 0, "TOTAL (XIV)=(XII + XIII)", "", ""},
    {Quando::Sempre, Tipo::Formula, 100, 0, 0, "", 0, "", "80+90+", ""},
};

// The money columns, in the order the formulas sum them.
const char* const kDinheiro[] = {"DOT_INICIAL", "CRED_ADD",  "DOT_ATUAL", "DEMP_PER", "DEMP_ACUM",
                                 "DLIQ_PER",    "DLIQ_ACUM", "SALDO",     "SALDOEMP", "RP_NAO_PROCESSADO"};
const QStringList kValores{u"DOT_INICIAL"_s, u"CRED_ADD"_s,  u"DOT_ATUAL"_s, u"DEMP_PER"_s,
                           u"DEMP_ACUM"_s,   u"DEMP_PERC"_s, u"DLIQ_PER"_s,  u"DLIQ_ACUM"_s,
                           u"DLIQ_PERC"_s,   u"SALDO"_s,     u"SALDOEMP"_s,  u"RP_NAO_PROCESSADO"_s};

QString s(const char* t) { return QString::fromUtf8(t); }

bool entra(const LinhaDespesa& l, bool detalha) {
    return l.quando == Quando::Sempre || (l.quando == Quando::ComDetalhe) == detalha;
}

// Equality of texts as the database compares them (trailing blanks do not
// count); a NULL equals and differs from nothing.
bool igual(const QVariant& v, const char* texto) {
    if (!v.isValid() || v.isNull()) return false;
    QString t = v.toString();
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t == QLatin1String(texto);
}

// ---------------------------------------------------------------------------
// The expense ledgers, read once per build and summed by the columns the
// row tests look at
// ---------------------------------------------------------------------------

struct Soma {
    QVariant catec, tipo, elemento;
    QVariant elementoRegistro;  // liquidations: DESDIS.ELEMENTO of the commitment's record
    qint64 periodo = 0;         // centavos
    qint64 acumulado = 0;
};

struct Razao {
    QVector<Soma> dotacao;       // DESDIS.DOTAC (in `acumulado`)
    QVector<Soma> creditos;      // DESALD.VALOR up to the period end
    QVector<Soma> empenhos;      // DESPES.VADEM in the bimester / up to its end
    QVector<Soma> naoLiquidado;  // year-end unprocessed payables, December only
    QVector<Soma> liquidacoes;   // VIEWLIQ.VADEM in the bimester / up to its end
};

// The commitments D, without the reserve commitments ('RD') and those that
// point at one unless the module parameters show them: the FROM source and
// the WHERE test that opens the statement's own. PKEMP is never null, so the
// key look-up says what "NOT IN (SELECT PKEMP ... WHERE TPEM = 'RD')" says,
// without the engine walking every commitment for a null; the reserve of
// key 0 is read once (core/anexo/ReservaEmpenho.h).
struct Empenhos {
    QString origem, condicao;
};
Empenhos empenhosSemReserva(bool mostraReservas) {
    if (mostraReservas) return {u"DESPES D"_s, QString()};
    return {anexo::ReservaDeChaveZero() + u" CROSS JOIN DESPES D"_s,
            u"NOT D.TPEM = 'RD' AND "_s + anexo::ApontaReserva(u"D"_s, u"Z.RESERVA"_s) + u" = 0 AND "_s};
}

Razao leRazao(db::Conexao& c, const QDate& inicio, const QDate& fim, bool mostraReservas, bool dezembro,
              const std::shared_ptr<const uRREO_ANX1_APAGAR::NaoProcessado>& pronto) {
    Razao r;
    for (const auto& l :
         db::buscaTodas(c, u"SELECT CATEC, TIPO, ELEMENTO, SUM(DOTAC) FROM DESDIS GROUP BY CATEC, TIPO, ELEMENTO"_s)
             .linhas)
        r.dotacao.append({l[0], l[1], l[2], QVariant(), 0, Centavos(l[3])});

    for (const auto& l :
         db::buscaTodas(c,
                        u"SELECT DESDIS.CATEC, DESDIS.TIPO, DESDIS.ELEMENTO, SUM(DESALD.VALOR) FROM DESALD "
                        "INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA WHERE DESALD.DTLAN <= ? "
                        "GROUP BY DESDIS.CATEC, DESDIS.TIPO, DESDIS.ELEMENTO"_s,
                        {fim})
             .linhas)
        r.creditos.append({l[0], l[1], l[2], QVariant(), 0, Centavos(l[3])});

    const Empenhos empenhos = empenhosSemReserva(mostraReservas);
    for (const auto& l : db::buscaTodas(c,
                                        u"SELECT D.CATEC, D.TIPO, D.ELEMENTO, "
                                        "SUM(CASE WHEN D.DATAE >= ? THEN D.VADEM ELSE 0 END), SUM(D.VADEM) FROM "_s +
                                            empenhos.origem + u" WHERE "_s + empenhos.condicao +
                                            u"D.DATAE <= ? GROUP BY D.CATEC, D.TIPO, D.ELEMENTO"_s,
                                        {inicio, fim})
                             .linhas)
        r.empenhos.append({l[0], l[1], l[2], QVariant(), Centavos(l[3]), Centavos(l[4])});

    if (dezembro) {
        const auto apagar = uRREO_ANX1_APAGAR::Obtem(pronto, c, fim);
        for (const uRREO_ANX1_APAGAR::Grupo& g : apagar->grupos)
            if (g.ateDataFinal && (mostraReservas || g.semReserva))
                r.naoLiquidado.append({g.catec, g.tipo, g.elemento, QVariant(), 0, g.naoProcessado});
    }

    // The liquidations are summed by the commitment's columns and sheet
    // first, and the sheet's columns joined to those sums: one lookup per
    // group instead of one per liquidation. Within a run the run's sums of
    // the liquidations by the commitment's columns and month are read.
    const int mesInicial = anexo::MesInicialDoGrao(inicio), mesFinal = anexo::MesDoGrao(fim);
    const anexo::FonteNoGrao liquidacoes =
        mesInicial > 0 && mesFinal > 0 ? anexo::FonteLiquidacoesSomada(c) : anexo::FonteNoGrao{};
    const db::Resultado somas =
        liquidacoes.somada
            ? db::buscaTodas(c,
                             u"SELECT X.CATEC, DESDIS.TIPO, X.ELEMENTO, DESDIS.ELEMENTO, SUM(X.PERIODO), "
                             "SUM(X.ACUMULADO) FROM (SELECT L.CATEC, L.ELEMENTO, L.FICHAE AS FICHA, "
                             "SUM(CASE WHEN L.MESL >= ? THEN L.VADEM ELSE 0 END) AS PERIODO, "
                             "SUM(L.VADEM) AS ACUMULADO FROM "_s +
                                 liquidacoes.fonte +
                                 u" L WHERE L.MESL <= ? GROUP BY 1, 2, 3) X "
                                 "INNER JOIN DESDIS ON DESDIS.FICHA = X.FICHA "
                                 "GROUP BY X.CATEC, DESDIS.TIPO, X.ELEMENTO, DESDIS.ELEMENTO"_s,
                             {mesInicial, mesFinal})
            : db::buscaTodas(c,
                             u"SELECT X.CATEC, DESDIS.TIPO, X.ELEMENTO, DESDIS.ELEMENTO, SUM(X.PERIODO), "
                             "SUM(X.ACUMULADO) "
                             "FROM (SELECT DESPES.CATEC, DESPES.ELEMENTO, DESPES.FICHA, "
                             "SUM(CASE WHEN VIEWLIQ.DATAE >= ? THEN VIEWLIQ.VADEM ELSE 0 END) AS PERIODO, "
                             "SUM(VIEWLIQ.VADEM) AS ACUMULADO FROM VIEWLIQ "
                             "INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP "
                             "WHERE VIEWLIQ.DATAE <= ? GROUP BY 1, 2, 3) X "
                             "INNER JOIN DESDIS ON DESDIS.FICHA = X.FICHA "
                             "GROUP BY X.CATEC, DESDIS.TIPO, X.ELEMENTO, DESDIS.ELEMENTO"_s,
                             {inicio, fim});
    for (const auto& l : somas.linhas) r.liquidacoes.append({l[0], l[1], l[2], l[3], Centavos(l[4]), Centavos(l[5])});
    return r;
}

// The row's account test on one summed group.
struct Teste {
    CondicaoCodigo categoria;
    bool semPR, elemento91, elementoDoRegistro;
    bool aceita(const Soma& g, bool liquidacao) const {
        if (!categoria.aceita(g.catec)) return false;
        // A reserve record without a type is the municipality's, not the
        // pension fund's: compared as "TIPO <> 'PR'" it would be in neither
        // reserve row and missing from the total.
        if (semPR && igual(g.tipo, "PR")) return false;
        if (elemento91 && !igual(liquidacao && elementoDoRegistro ? g.elementoRegistro : g.elemento, "91"))
            return false;
        return true;
    }
};

struct Total {
    qint64 periodo = 0, acumulado = 0;
};
Total soma(const QVector<Soma>& grupos, const Teste& t, bool liquidacao = false) {
    Total r;
    for (const Soma& g : grupos)
        if (t.aceita(g, liquidacao)) {
            r.periodo += g.periodo;
            r.acumulado += g.acumulado;
        }
    return r;
}

// The pension reserve's allocation: (CATEC LIKE '9%' AND TIPO='PR') OR (CATEC LIKE '7%').
qint64 somaReservaRpps(const QVector<Soma>& grupos) {
    const CondicaoCodigo nove("9%", ""), sete("7%", "");
    qint64 r = 0;
    for (const Soma& g : grupos)
        if ((nove.aceita(g.catec) && igual(g.tipo, "PR")) || sete.aceita(g.catec)) r += g.acumulado;
    return r;
}

// ---------------------------------------------------------------------------
// Writing rows
// ---------------------------------------------------------------------------

QList<FieldDef> campos() {
    QList<FieldDef> c{{"ORDEM", FieldType::Integer},
                      {"GRUPO", FieldType::Integer},
                      {"LINHAMA", FieldType::Integer},
                      {"CODIGO", FieldType::String, 25},
                      {"NOME", FieldType::String, 80}};
    for (const QString& v : kValores) c.append(FieldDef(v, FieldType::Float));
    c.append(FieldDef(u"UNIDADE"_s, FieldType::Integer));
    return c;
}

Identidade identidade(const LinhaDespesa& l) {
    return {{u"ORDEM"_s, l.ordem},
            {u"GRUPO"_s, l.grupo},
            {u"LINHAMA"_s, l.linhaMA},
            {u"CODIGO"_s, s(l.codigo)},
            {u"NOME"_s, QString(l.brancos, u' ') + s(l.nome)}};
}

struct Contexto {
    Razao razao;
    bool dezembro = false;
    int divisor = 1;
    bool empenhadoLiquidado = false;
    bool exportaMS = false;
};

void linhaDados(ClientDataSet& cds, const LinhaDespesa& l, const Contexto& ctx) {
    const Teste teste{CondicaoCodigo(l.regra, l.exceto), l.semPR, l.elemento91, l.ordem == 1020};
    const Razao& r = ctx.razao;
    const Total empenho = soma(r.empenhos, teste);
    const Total liquidacao = soma(r.liquidacoes, teste, true);

    double dotInicial = Reais(soma(r.dotacao, teste).acumulado);
    double credAdd = Reais(soma(r.creditos, teste).acumulado);
    const double dempPer = Reais(empenho.periodo);
    const double dempAcum = Reais(empenho.acumulado);
    const double rp = ctx.dezembro ? Reais(soma(r.naoLiquidado, teste).acumulado) : 0.0;
    double dliqPer = Reais(liquidacao.periodo);
    double dliqAcum = Reais(liquidacao.acumulado);

    // Balances and percentages from the undivided values; at the year's end
    // the unprocessed payables count as executed beside the liquidations.
    // They are commitments already: the committed balance and percentage
    // count each commitment once.
    double dotAtual = ArredondaValor(dotInicial + credAdd, 2);
    double saldo = ArredondaValor(dotAtual - (dliqAcum + rp), 2);
    double saldoEmp = ArredondaValor(dotAtual - dempAcum, 2);
    double dliqPerc = 0, dempPerc = 0;
    if (dotAtual > 0) {
        dliqPerc = formula::Percentual(dliqAcum + rp, dotAtual);
        dempPerc = formula::Percentual(dempAcum, dotAtual);
    }

    if (l.tipo == Tipo::Rpps) {
        dotInicial = Reais(somaReservaRpps(r.dotacao));
        credAdd = Reais(somaReservaRpps(r.creditos));
        dotAtual = ArredondaValor(dotInicial + credAdd, 2);
        saldo = dotAtual;
    }
    if (ctx.empenhadoLiquidado) {
        dliqPer = dempPer;
        dliqAcum = dempAcum;
        dliqPerc = dempPerc;
        saldo = saldoEmp;
    }

    const int divisor = ctx.divisor;
    GravaLinha(cds, u"GRUPO;ORDEM"_s, {l.grupo, l.ordem}, identidade(l), {},
               {{u"DOT_INICIAL"_s, DivideUnidade(dotInicial, divisor)},
                {u"CRED_ADD"_s, DivideUnidade(credAdd, divisor)},
                {u"DOT_ATUAL"_s, DivideUnidade(dotAtual, divisor)},
                {u"DEMP_PER"_s, DivideUnidade(dempPer, divisor)},
                {u"DEMP_ACUM"_s, DivideUnidade(dempAcum, divisor)},
                {u"DEMP_PERC"_s, dempPerc},
                {u"DLIQ_PER"_s, DivideUnidade(dliqPer, divisor)},
                {u"DLIQ_ACUM"_s, DivideUnidade(dliqAcum, divisor)},
                {u"DLIQ_PERC"_s, dliqPerc},
                {u"SALDO"_s, DivideUnidade(saldo, divisor)},
                {u"SALDOEMP"_s, DivideUnidade(saldoEmp, divisor)},
                {u"RP_NAO_PROCESSADO"_s, DivideUnidade(rp, divisor)}});
}

// Block XIII: the budget revenue realised up to the period end above the
// liquidated expense with refinancing (row 80); never negative.
void linhaSuperavit(db::Conexao& c, ClientDataSet& cds, const LinhaDespesa& l, const QDate& fim, int Divisor) {
    double despesa = 0;
    if (cds.Locate("GRUPO;ORDEM", QVariantList{5, 80})) despesa = cds.FieldByName("DLIQ_ACUM").AsFloat();
    const double receita = Reais(Centavos(
        db::valorUnico(c,
                       u"SELECT SUM(RECEIT.VAREC) AS VAREC FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA "
                       "WHERE (RECDIS.EXTRA='N') AND RECEIT.DTLAN <= ?"_s,
                       {fim})));
    const int divisor = Divisor == 0 ? 1 : Divisor;
    const double diferenca = receita - despesa * divisor;
    const double superavit = diferenca > 0 ? diferenca : 0.0;

    Identidade campos = identidade(l);
    for (const QString& c : kValores) campos.append({c, QVariant()});
    campos.append({u"DLIQ_ACUM"_s, DivideUnidade(superavit, divisor)});
    AcrescentaLinha(cds, campos);
}

// A subtotal over the ten money columns, then its percentages; rows 80
// and 100 print no percentage or balance, and at the year's end row 80
// (what the superávit compares with the revenue) counts the unprocessed
// payables as liquidated. When the commitments count as liquidated the
// payables are in them already.
void SomaFormula(const QString& campoChave, int alvo, const QString& texto, ClientDataSet& cds, const Contexto& ctx) {
    const bool dezembro = ctx.dezembro, empenhadoLiquidado = ctx.empenhadoLiquidado, exportaMS = ctx.exportaMS;
    QStringList colunas;
    for (const char* c : kDinheiro) colunas << s(c);
    formula::SomaFormula(
        cds, campoChave, alvo, texto, colunas,
        [=](ClientDataSet& c) {
            const double dotAtual = c.FieldByName("DOT_ATUAL").AsFloat();
            const double dempAcum = c.FieldByName("DEMP_ACUM").AsFloat();
            const double dliqAcum = c.FieldByName("DLIQ_ACUM").AsFloat();
            const double rp = c.FieldByName("RP_NAO_PROCESSADO").AsFloat();
            const double liquidado = dezembro && !empenhadoLiquidado ? dliqAcum + rp : dliqAcum;
            c.FieldByName("DLIQ_PERC").SetAsFloat(dliqAcum != 0 ? formula::Percentual(liquidado, dotAtual) : 0.0);
            c.FieldByName("DEMP_PERC").SetAsFloat(formula::Percentual(dempAcum, dotAtual));
            if (alvo == 80 || alvo == 100) {
                c.FieldByName("DEMP_PERC").Clear();
                c.FieldByName("DLIQ_PERC").Clear();
                c.FieldByName("SALDO").Clear();
            }
            if (dezembro && alvo == 80) {
                if (!empenhadoLiquidado && !exportaMS)
                    c.FieldByName("DLIQ_ACUM").SetAsFloat(ArredondaValor(dliqAcum + rp, CasasNaUnidade(ctx.divisor)));
                c.FieldByName("RP_NAO_PROCESSADO").Clear();
            }
            if (dezembro && alvo == 100) c.FieldByName("RP_NAO_PROCESSADO").Clear();
        },
        CasasNaUnidade(ctx.divisor));
}

// PARAMEDU.RD read as the platform reads a Boolean from text: true when it
// begins with T, S, Y or 1; no row means false.
bool mostraReservas(db::Conexao& c) {
    const QVariant rd = db::valorUnico(c, u"SELECT FIRST 1 RD FROM PARAMEDU"_s);
    const QString t = rd.toString().trimmed().toUpper();
    return !t.isEmpty() && u"TSY1"_s.contains(t[0]);
}

}  // namespace

void TRREO_ANX1_DESPESA::GeraQuadro(ClientDataSet& CDS, const Entrada& Entrada,
                                    const anexo::Progresso& BARRAPROGRESSO) {
    ConferePeriodo(Entrada.DataInicial, Entrada.DataFinal);
    const bool detalha = Entrada.DetalhaIntra == QLatin1String("S");

    static const QList<FieldDef> kCampos = campos();
    RecriaQuadro(CDS, kCampos);
    BARRAPROGRESSO.inicia(32);

    Contexto ctx;
    ctx.dezembro = Entrada.DataFinal.month() == 12;
    ctx.divisor = Entrada.Divisor;
    ctx.empenhadoLiquidado = Entrada.EmpenhadoLiquidado;
    ctx.exportaMS = Entrada.ExportaMS;
    db::Conexao& c = ConexaoDaEntrada(Entrada.Conexao);
    ctx.razao = leRazao(c, Entrada.DataInicial, Entrada.DataFinal, mostraReservas(c), ctx.dezembro,
                        Entrada.NaoProcessadoPronto);

    for (const LinhaDespesa& l : kLinhas) {
        if (!entra(l, detalha)) continue;
        switch (l.tipo) {
            case Tipo::Titulo:
                AcrescentaLinhaTitulo(CDS, identidade(l), kValores);
                break;
            case Tipo::Dados:
            case Tipo::Rpps:
                linhaDados(CDS, l, ctx);
                break;
            case Tipo::Formula:
                SomaFormula(u"ORDEM"_s, l.ordem, s(l.regra), CDS, ctx);
                break;
            case Tipo::Superavit:
                linhaSuperavit(c, CDS, l, Entrada.DataFinal, Entrada.Divisor);
                break;
        }
        BARRAPROGRESSO.avanca();
    }

    // The simplified summary, which prints in reais, refuses a table in
    // R$ 1000.
    anexo::MarcaUnidade(CDS, Entrada.Divisor);
    CDS.SetIndexFieldNames(u"GRUPO;ORDEM"_s);
    CDS.First();
    BARRAPROGRESSO.avanca();
}
