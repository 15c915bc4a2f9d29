#include "rreo/anexo03/uRREO_ANX3_RCL.h"

#include <array>

#include "core/rotinas/Rotinas.h"
#include "core/rotinas/FormulaLinhas.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"

namespace uRREO_ANX3_RCL {
Entrada Ultima;
}  // namespace uRREO_ANX3_RCL

using namespace Qt::StringLiterals;

namespace {

const QString kArquivo = u"RREO_ANX3_RCL.XML"_s;
constexpr int kMeses = 12;

// One line of the statement, in the order it is built. A line with a formula
// has no condition: it is appended with zeros and then filled by the formula,
// right after the line named in `depoisDe` (0 = right after itself).
struct LinhaRcl {
    int seq;
    const char* codre;  // ten characters, blanks on the right
    const char* exportar;
    const char* nome;
    const char* condicao;  // appended to every query of the line
    const char* formula;
    int depoisDe;
};

// The statement's lines. The conditions are kept character for character
// (rows 7 and 21 have "NOT LIKE'" without a blank, row 27 ends without one).
const LinhaRcl kLinhas[] = {
    {1, "10        ", "RECCORRENT", "RECEITAS CORRENTES (I)", "", "2+8+9+10+11+12+13+22+", 22},
    {2, "11        ", "RECTRIBUTA", "   Receita Tributária", "", "3+4+5+6+7+", 7},
    {3, "1112.02   ", "IPTU", "      IPTU", " AND (R.CODRE LIKE '1112.02%') ", "", 0},
    {4, "1113.05   ", "ISS", "      ISS", " AND (R.CODRE LIKE '1113.05%') ", "", 0},
    {5, "1112.08   ", "ITBI", "      ITBI", " AND (R.CODRE LIKE '1112.08%') ", "", 0},
    {6, "1112.04   ", "", "      IRRF", " AND (R.CODRE LIKE '1112.04%') ", "", 0},
    {7, "1100.00   ", "", "      Outras Receitas Tributárias",
     " AND (R.CODRE LIKE '11%' AND R.CODRE NOT LIKE '1112.02%' AND R.CODRE NOT LIKE '1113.05%' AND R.CODRE NOT "
     "LIKE'1112.08%' AND R.CODRE NOT LIKE'1112.04%') ",
     "", 0},
    {8, "12        ", "RECCONTRIB", "   Receita de Contribuições", " AND (R.CODRE LIKE '12%') ", "", 0},
    {9, "13        ", "RECPATRIMO", "   Receita Patrimonial", " AND ((R.CODRE LIKE '13%') OR (T.CODRE LIKE '13%')) ",
     "", 0},
    {10, "14        ", "RECAGROPEC", "   Receita Agropecuária", " AND (R.CODRE LIKE '14%') ", "", 0},
    {11, "15        ", "RECINDUSTR", "   Receita Industrial", " AND (R.CODRE LIKE '15%') ", "", 0},
    {12, "16        ", "RECSERVICO", "   Receita de Serviço", " AND (R.CODRE LIKE '16%') ", "", 0},
    {13, "17        ", "TRANCORREN", "   Transferências Correntes", "", "SOMA(14:21)", 21},
    {14, "1721.01.02", "COTA-FPM", "      Cota-Parte do FPM", " AND (R.CODRE LIKE '1721.01.02%') ", "", 0},
    {15, "1722.01.01", "COTA-ICMS", "      Cota-Parte do ICMS", " AND (R.CODRE LIKE '1722.01.01%') ", "", 0},
    {16, "1722.01.02", "COTA-IPVA", "      Cota-Parte do IPVA", " AND (R.CODRE LIKE '1722.01.02%') ", "", 0},
    {17, "1721.01.05", "COTA-ITR", "      Cota Parte do ITR", " AND (R.CODRE LIKE '1721.01.05%') ", "", 0},
    {18, "1721.36.00", "LC 87/96", "      Transf. da LC 87/1996", " AND (R.CODRE LIKE '1721.36%') ", "", 0},
    {19, "1722.01.04", "LC 61/89", "      Transf. da LC 61/1989", " AND (R.CODRE LIKE '1722.01.04%') ", "", 0},
    {20, "FUNDEF    ", "TRANFUNDEF", "      Transferências do FUNDEB", " AND (R.CODRE LIKE '1724%') ", "", 0},
    {21, "17        ", "", "      Outras Transferências Correntes",
     " AND (R.CODRE LIKE '17%') AND (SUBSTRING(R.CODRE FROM 1 FOR 10) NOT "
     "IN('1721.01.02','1722.01.01','1722.01.02','1721.01.05','1722.01.04') AND R.CODRE NOT LIKE '1721.36%' AND "
     "R.CODRE NOT LIKE '1724%') ",
     "", 0},
    {22, "19        ", "RECOUTRAS", "   Outras Receitas Correntes", " AND (R.CODRE LIKE '19%') ", "", 0},
    {23, "97        ", "", "DEDUÇÕES (II)", "", "25+26+27+28+", 28},
    {25, "1210.30.00", "CPSS-SERVI", "   Contrib. Plano de Seg. Social Servidor",
     " AND ((R.CODRE LIKE '1210.29.07%' OR R.CODRE LIKE '1210.29.09%' OR R.CODRE LIKE '1210.29.11%') OR (R.CODRE "
     "LIKE '12%' AND R.TIPO='CS')) ",
     "", 0},
    {27, "1922.10   ", "COMPFINANC", "   Compensação Financ. entre Regimes Previd.",
     " AND ((R.CODRE LIKE '1922.10%') OR (R.CODRE LIKE '12%' AND R.TIPO='CF'))", "", 0},
    {28, "972       ", "DEDFUNDEF", "   Dedução da Receita para Formação do FUNDEB",
     " AND ((R.CODRE LIKE '97%') OR (R.CODRE LIKE '95%')) ", "", 0},
    {30, "10        ", "", "RECEITAS CORRENTE LÍQUIDA (III)=(I)-(II)", "", "1+23-", 30},
};

// The deduction lines hold positive amounts, which line 30 subtracts.
bool linhaDeDeducao(int seq) { return seq == 25 || seq == 28; }

struct Valores {
    std::array<double, kMeses> meses{};
    double previsao = 0;
};

QString s(const char* t) { return QString::fromUtf8(t); }

// Row 9's receipts: those of a sheet whose code begins with 13, and those
// deducted from such a sheet. Its condition, written as one OR over both
// joined sheets, cannot use an index and reads every receipt; the two
// branches below reach the receipts from the sheets' codes (the second
// through the deducted sheet, leaving out what the first already counts) and
// give the same rows. "+ 0" on the sheet's key in each branch keeps the
// engine from reading every receipt and looking its sheet up, which it chose
// otherwise: it takes the sheets by IX_RECDIS_CODRE and their receipts by
// IX_RECEIT_FICHA and IX_RECEIT_FICHADEDUZ (at scale 30, 718,599 to 12,140
// page fetches, 0.2 s to 0.01 s of CPU).
const QString kMensalPatrimonial =
    u"SELECT X.MES, CAST(COALESCE(SUM(X.VAREC),0) AS DOUBLE PRECISION) AS VALOR FROM ("
    "SELECT EXTRACT(MONTH FROM E.DTLAN) AS MES, E.VAREC FROM RECDIS R "
    "INNER JOIN RECEIT E ON E.FICHA = R.FICHA + 0 "
    "WHERE R.CODRE LIKE '13%' AND EXTRACT(MONTH FROM E.DTLAN) BETWEEN 1 AND 12 "
    "UNION ALL "
    "SELECT EXTRACT(MONTH FROM E.DTLAN) AS MES, E.VAREC FROM RECDIS T "
    "INNER JOIN RECEIT E ON E.FICHADEDUZ = T.FICHA + 0 "
    "INNER JOIN RECDIS R ON R.FICHA = E.FICHA "
    "WHERE T.CODRE LIKE '13%' AND (R.CODRE IS NULL OR R.CODRE NOT LIKE '13%') "
    "AND EXTRACT(MONTH FROM E.DTLAN) BETWEEN 1 AND 12) X GROUP BY 1"_s;

// The receipts of a line month by month (MES 1 to 12, VALOR) and its
// estimate (MES 0: the alterations in VALOR, the initial estimate in
// VALOR2), in one statement: the line's cost is mostly the statement's own.
Valores calculaLinha(db::Conexao& c, const LinhaRcl& linha) {
    Valores v;
    const QString condicao = s(linha.condicao);
    // The receipts are reached from the sheets the condition accepts, through
    // the receipts' sheet index: "+ 0" keeps the optimizer from reading
    // every receipt and looking its sheet up, which it chose for the
    // conditions joined by OR (several times slower). The deducted sheet T
    // (at most one per row: a key) is joined only for a condition that
    // names it; left joined, it adds no row and drops none, so the other
    // lines are the same without its look-up per row.
    const bool nomeiaDeduzida = condicao.contains(u"T.CODRE"_s);
    const QString mensal =
        linha.seq == 9
            ? kMensalPatrimonial
            : u"SELECT EXTRACT(MONTH FROM RECEIT.DTLAN) AS MES, "
              "CAST(COALESCE(SUM(RECEIT.VAREC),0) AS DOUBLE PRECISION) AS VALOR "
              "FROM RECEIT INNER JOIN RECDIS R ON R.FICHA + 0 = RECEIT.FICHA "_s +
                  (nomeiaDeduzida ? u"LEFT JOIN RECDIS T ON T.FICHA = RECEIT.FICHADEDUZ "_s : QString()) +
                  u"WHERE EXTRACT(MONTH FROM RECEIT.DTLAN) BETWEEN 1 AND 12 "_s + condicao + u" GROUP BY 1"_s;
    const QString alteracao =
        u"SELECT CAST(COALESCE(SUM(RECALP.VALOR),0) AS DOUBLE PRECISION) FROM RECALP INNER JOIN "
        "RECDIS R ON R.FICHA = RECALP.FICHA "_s +
        (nomeiaDeduzida ? u"LEFT JOIN RECDIS T ON T.FICHA = RECALP.FICHA_DEDUZ "_s : QString()) +
        u"WHERE NOT R.FICHA IS NULL "_s + condicao;
    // Row 9's condition names T, which the estimate has no join for: its
    // estimate counts the codes beginning with 13 only.
    const QString inicial =
        linha.seq == 9 ? u"SELECT CAST(COALESCE(SUM(R.TOTOR),0) AS DOUBLE PRECISION) FROM RECDIS R  WHERE      "
                         "(NOT R.FICHA IS NULL)  AND (R.CODRE LIKE '13%') "_s
                       : u"SELECT CAST(COALESCE(SUM(R.TOTOR),0) AS DOUBLE PRECISION) FROM RECDIS R  WHERE NOT "
                         "R.FICHA IS NULL "_s +
                             condicao;
    db::Consulta q(c);
    q.setSql(u"SELECT M.MES, M.VALOR, CAST(0 AS DOUBLE PRECISION) AS VALOR2 FROM ("_s + mensal +
             u") M UNION ALL SELECT 0, ("_s + alteracao + u"), ("_s + inicial + u") FROM RDB$DATABASE"_s);
    for (q.abre(); !q.eof(); q.proximo()) {
        const int mes = q.valor(0).toInt();
        if (mes == 0)
            v.previsao = q.valor(1).toDouble() + q.valor(2).toDouble();
        else if (mes >= 1 && mes <= kMeses)
            v.meses[mes - 1] = q.valor(1).toDouble();
    }
    q.fecha();

    if (linhaDeDeducao(linha.seq)) {
        for (double& m : v.meses)
            if (m < 0) m = -m;
        if (v.previsao < 0) v.previsao = -v.previsao;
    }
    return v;
}

QStringList colunasValor() {
    QStringList c;
    for (int m = 1; m <= kMeses; ++m) c << u"VALOR%1"_s.arg(m);
    c << u"PREV_ATUAL"_s;
    return c;
}
const QStringList kColunas = colunasValor();

QList<FieldDef> campos() {
    QList<FieldDef> c{{"SEQ", FieldType::Integer},
                      {"EXPORTAR", FieldType::String, 10},
                      {"CODRE", FieldType::String, 25},
                      {"NOME", FieldType::String, 80},
                      {"ANO", FieldType::String, 4}};
    for (const QString& v : kColunas) c.append(FieldDef(v, FieldType::Float));
    return c;
}

// GeraLinha: appends one line, with zeros when it has no condition.
void GeraLinha(db::Conexao& c, ClientDataSet& cds, const LinhaRcl& linha, const QString& ano) {
    Valores v;
    if (*linha.condicao) v = calculaLinha(c, linha);
    anexo::Identidade campos{{u"SEQ"_s, linha.seq},
                             {u"EXPORTAR"_s, s(linha.exportar)},
                             {u"CODRE"_s, s(linha.codre)},
                             {u"NOME"_s, s(linha.nome)},
                             {u"ANO"_s, ano}};
    for (int m = 0; m < kMeses; ++m) campos.append({kColunas[m], ArredondaValor(v.meses[m], 2)});
    campos.append({u"PREV_ATUAL"_s, ArredondaValor(v.previsao, 2)});
    anexo::AcrescentaLinha(cds, campos);
}

// SomaFormula: the formula over the lines already in the table, written into
// the line `alvo` (nothing happens when it is missing).
void SomaFormula(ClientDataSet& cds, int alvo, const QString& formula) {
    formula::SomaFormula(cds, u"SEQ"_s, alvo, formula, kColunas);
}

}  // namespace

void TRREO_ANX3_RCL::GeraQuadro(ClientDataSet& CDS, const uRREO_ANX3_RCL::Entrada& Entrada,
                                const anexo::Progresso& BARRAPROGRESSO) {
    db::Conexao& c = anexo::ConexaoDaEntrada(Entrada.Conexao);
    static const QList<FieldDef> kCampos = campos();
    anexo::RecriaQuadro(CDS, kCampos);

    for (const LinhaRcl& linha : kLinhas) {
        GeraLinha(c, CDS, linha, Entrada.Ano);
        BARRAPROGRESSO.avanca();
        // Formula lines wait for the last line they add up.
        for (const LinhaRcl& alvo : kLinhas)
            if (*alvo.formula && alvo.depoisDe == linha.seq) SomaFormula(CDS, alvo.seq, s(alvo.formula));
    }

    CDS.SetIndexFieldNames(u"SEQ"_s);
    if (!CDS.Active()) CDS.Open();
    anexo::SalvaNaPastaDados(CDS, kArquivo);
    BARRAPROGRESSO.avanca();
}
