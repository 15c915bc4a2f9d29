/*
 * Builds the table of expenses by function and subfunction from one UNION statement and saves it
 * as XML in the data folder. Instrucao assembles the statement from a table of SELECT blocks, and
 * GeraQuadro reads the whole result before it computes and appends one row per line. The period,
 * the unit and the liquidation mode come from the namespace variables, which must be set before
 * the call. The row order of the statement matters: a group's total has to arrive before the rows
 * whose shares are measured against it.
 */
#include "rreo/anexos_1_2_3_6/uRREO_ANX2_DESPESA.h"

#include <QStringList>

#include "core/BaseDados.h"
#include "core/FormulaLinhas.h"
#include "core/Utilitarios.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "rreo/anexos_1_2_3_6/uRREO_ANX236_Apoio.h"

namespace uRREO_ANX2_DESPESA {
QString DataInicial;
QString DataFinal;
int Divisor = 1;
bool EmpenhadoLiquidado = false;
}  // namespace uRREO_ANX2_DESPESA

using namespace uRREO_ANX2_DESPESA;
namespace apoio = uRREO_ANX236_Apoio;

namespace {

const QString kArquivo = QStringLiteral("RREO_ANX2_DESPESA.XML");

// One SELECT block of the statement.
struct Bloco {
    const char* tipo;
    const char* funcao;
    const char* nfuncao;
    const char* subfuncao;
    const char* nsubfuncao;
    const char* onde;
    const char* agrupa;  // empty: one total row
};

const char* const kSemIntra = "D.MODALIDADE <> '91' AND D.EXTRA = 'N'";
const char* const kIntra = "D.MODALIDADE = '91'";
// The three leading spaces do more than indent the printed name: linhaPlanilha recognises a
// subfunction row by them, so the two must change together.
const char* const kIndentado = "CAST((CAST('   ' AS VARCHAR(3))||S.NOME) AS VARCHAR(80))";

// Groups 0, 2 and 4 are single total rows; 1 and 3 list functions and subfunctions. A function row
// repeats its own code as SUBFUNCAO, so it sorts ahead of its subfunctions as long as their codes
// are higher: function 10 comes before 301.
const Bloco kBlocos[] = {
    {"0", "0", "'DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)'", "0", "'DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)'",
     kSemIntra, ""},
    {"1", "D.FUNCAO", "A.NOME", "D.FUNCAO", "A.NOME", kSemIntra, "D.FUNCAO, A.NOME"},
    {"1", "D.FUNCAO", "A.NOME", "D.SUBFUNCAO", kIndentado, kSemIntra, "D.FUNCAO, A.NOME, D.SUBFUNCAO, S.NOME"},
    {"2", "0", "'DESPESAS INTRA-ORÇAMENTÁRIAS (II)'", "0", "'DESPESAS INTRA-ORÇAMENTÁRIAS (II)'", kIntra, ""},
    {"3", "D.FUNCAO", "A.NOME", "D.FUNCAO", "A.NOME", kIntra, "D.FUNCAO, A.NOME"},
    {"3", "D.FUNCAO", "A.NOME", "D.SUBFUNCAO", kIndentado, kIntra, "D.FUNCAO, A.NOME, D.SUBFUNCAO, S.NOME"},
    {"4", "0", "'TOTAL (III)=(I+II)'", "0", "'TOTAL (III)=(I+II)'",
     "((D.MODALIDADE <> '91') AND (D.EXTRA = 'N')) OR (D.MODALIDADE = '91')", ""},
};

QString blocoSql(const Bloco& b)
{
    auto txt = [](const char* c) { return QString::fromUtf8(c); };
    QString sql = QStringLiteral("SELECT CAST(%1 AS INTEGER) AS TIPO, CAST(%2 AS INTEGER) AS FUNCAO, "
                                 "CAST(%3 AS VARCHAR(80)) AS NFUNCAO, CAST(%4 AS INTEGER) AS SUBFUNCAO, "
                                 "CAST(%5 AS VARCHAR(80)) AS NSUBFUNCAO, ")
                      .arg(txt(b.tipo), txt(b.funcao), txt(b.nfuncao), txt(b.subfuncao), txt(b.nsubfuncao));
    // GeraQuadro reads these columns by position, 0 to 11, so their order is fixed. A block
    // without GROUP BY returns one row even when nothing matches; its sums are then NULL, and
    // COALESCE turns them into zeros. The payments cancel out in NPROCESSADO: 100 committed, 70
    // liquidated and 50 paid give 50 - 20 = 30.
    sql += QStringLiteral(
        "COALESCE(SUM(N.DOTAC),0) AS DOTAC, COALESCE(SUM(N.ALTDO),0) AS ALTDO, "
        "COALESCE(SUM(N.EMPMES),0) AS EMPMES, COALESCE(SUM(N.EMPATUAL),0) AS EMPATUAL, "
        "COALESCE(SUM(N.LIQMES),0) AS LIQMES, COALESCE(SUM(N.LIQATUAL),0) AS LIQATUAL, "
        "COALESCE(((SUM(N.EMPATUAL) - SUM(N.PAGOATUAL)) - (SUM(N.LIQATUAL) - SUM(N.PAGOATUAL))),0) AS NPROCESSADO ");
    sql += QStringLiteral("FROM DESPESA_NIVEL(") + apoio::ConfereDataSql(DataInicial) + QStringLiteral(",") +
           apoio::ConfereDataSql(DataFinal) + QStringLiteral(") N ");
    sql += QStringLiteral("INNER JOIN DESDIS D ON D.FICHA = N.FICHA "
                          "INNER JOIN TABFUNCAO A ON A.FUNCAO = D.FUNCAO "
                          "INNER JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = D.SUBFUNCAO ");
    // The condition of group 4 has an OR at its outer level, so anything joined to it with AND
    // would need parentheses around it.
    sql += QStringLiteral("WHERE ") + txt(b.onde) + QStringLiteral(" ");
    if (*b.agrupa) sql += QStringLiteral("GROUP BY ") + txt(b.agrupa) + QStringLiteral(" ");
    return sql;
}

void defineCampos(ClientDataSet& cds)
{
    cds.ClearFieldDefs();
    cds.AddFieldDef(QStringLiteral("GRUPO"), FieldType::Integer);
    cds.AddFieldDef(QStringLiteral("ORDEM"), FieldType::Integer);
    cds.AddFieldDef(QStringLiteral("LINHAMA"), FieldType::Integer);
    cds.AddFieldDef(QStringLiteral("FUNCAO"), FieldType::String, 10);
    cds.AddFieldDef(QStringLiteral("NFUNCAO"), FieldType::String, 80);
    cds.AddFieldDef(QStringLiteral("CODIGO"), FieldType::String, 10);
    cds.AddFieldDef(QStringLiteral("NOME"), FieldType::String, 80);
    for (const char* f : {"DOT_INICIAL", "CRED_ADD", "DOT_ATUAL", "DEMP_PER", "DEMP_ACUM", "DEMP_PERC", "DEMP_TPERC",
                          "DLIQ_PER", "DLIQ_ACUM", "DLIQ_PERC", "DLIQ_TPERC", "SALDO", "SALDOEMP",
                          "RP_NAO_PROCESSADO"})
        cds.AddFieldDef(QString::fromLatin1(f), FieldType::Float);
}

// The TCE-MA spreadsheet line of a row (null on the intra-budget rows).
QVariant linhaPlanilha(int grupo, int funcao, const QString& nome)
{
    switch (grupo) {
    case 0: return 14;
    case 1:
        if (nome.startsWith(QStringLiteral("   "))) return 0;
        if (funcao >= 1 && funcao <= 28) return 14 + 2 * funcao;
        return funcao == 99 ? 72 : 0;
    case 2: return 76;
    case 4: return 77;
    default: return QVariant();
    }
}

double parte(double valor, double todo) { return valor / todo * 100.0; }

}  // namespace

QString TRREO_ANX2_DESPESA::Instrucao()
{
    QStringList blocos;
    for (const Bloco& b : kBlocos) blocos << blocoSql(b);
    // Each block ends in a space, which keeps the joined words apart. The ORDER BY covers the
    // whole union and sorts by TIPO, FUNCAO and SUBFUNCAO through their column positions.
    return blocos.join(QStringLiteral("UNION ")) + QStringLiteral("ORDER BY 1, 2, 4");
}

void TRREO_ANX2_DESPESA::GeraQuadro(ClientDataSet& CDS, QProgressBar* BARRAPROGRESSO)
{
    CDS.Close();
    if (!CDS.HasFieldDefs()) {
        defineCampos(CDS);
        CDS.CreateDataSet();
    } else {
        CDS.Open();
    }

    db::Consulta& q = dm->sqlClasse;
    q.fecha();
    q.setSql(Instrucao());
    q.abre();
    db::Resultado linhas;
    // All rows are fetched first, which gives the gauge its maximum and frees the shared query
    // before the table is filled.
    db::buscaRestantes(q, linhas);
    q.fecha();
    formula::IniciaBarra(BARRAPROGRESSO, static_cast<int>(linhas.linhas.size()));

    // Unprocessed commitments count only when the period ends in December; in the other bimesters
    // np is 0 in every formula below.
    const bool ultimoBimestre = apoio::MesDaData(DataFinal) == QStringLiteral("12");
    const double divisor = Divisor;
    // Divisor must not be 0 here, as nothing replaces it with 1.
    auto dinheiro = [divisor](double v) { return ArredondaValor(v / divisor, 2); };

    double totalEmpenhado = 0;
    double totalLiquidado = 0;
    int ordem = 0;
    for (const auto& l : linhas.linhas) {
        ++ordem;
        const int tipo = l[0].toInt();
        const int funcao = l[1].toInt();
        const QString nfuncao = l[2].toString();
        const int subfuncao = l[3].toInt();
        const QString nsubfuncao = l[4].toString();
        const double dotac = l[5].toDouble(), altdo = l[6].toDouble(), empmes = l[7].toDouble(),
                     empatual = l[8].toDouble(), liqmes = l[9].toDouble(), liqatual = l[10].toDouble();
        const double np = ultimoBimestre ? l[11].toDouble() : 0.0;

        const double atualizada = dotac + altdo;
        // In December the unprocessed part is added to the liquidated amount: with 400 allocated,
        // 70 liquidated and 30 unprocessed, the balance is 300 and the share below is 25%.
        const double saldoLiquidado = atualizada - (liqatual + np);
        const double saldoEmpenhado = atualizada - (empatual + np);
        const double parteLiquidada = atualizada > 0 && liqatual > 0 ? parte(liqatual + np, atualizada) : 0.0;
        const double parteEmpenhada = atualizada > 0 && empatual > 0 ? parte(empatual + np, atualizada) : 0.0;
        // Remembers the totals of the group that starts here. TIPO sorts 0 before 1 and 2 before
        // 3, so functions outside and inside the intra-budget group are each measured against
        // their own total, and a total row against itself.
        if (tipo == 0 || tipo == 2 || tipo == 4) {
            totalEmpenhado = empatual + np;
            totalLiquidado = liqatual + np;
        }
        const double empenhadoDoTotal =
            empatual + np > 0 && totalEmpenhado > 0 ? parte(empatual + np, totalEmpenhado) : 0.0;
        const double liquidadoDoTotal =
            liqatual + np > 0 && totalLiquidado > 0 ? parte(liqatual + np, totalLiquidado) : 0.0;

        CDS.Append();
        CDS.FieldByName(QStringLiteral("GRUPO")).SetAsInteger(tipo);
        CDS.FieldByName(QStringLiteral("ORDEM")).SetAsInteger(ordem);
        CDS.FieldByName(QStringLiteral("FUNCAO")).SetAsString(QString::number(funcao));
        CDS.FieldByName(QStringLiteral("NFUNCAO")).SetAsString(nfuncao);
        CDS.FieldByName(QStringLiteral("CODIGO")).SetAsString(QString::number(subfuncao));
        CDS.FieldByName(QStringLiteral("NOME")).SetAsString(nsubfuncao);
        CDS.FieldByName(QStringLiteral("LINHAMA")).SetValue(linhaPlanilha(tipo, funcao, nsubfuncao));

        auto poe = [&CDS](const char* campo, double v) { CDS.FieldByName(QString::fromLatin1(campo)).SetAsFloat(v); };
        poe("DOT_INICIAL", dinheiro(dotac));
        poe("CRED_ADD", dinheiro(altdo));
        poe("DOT_ATUAL", dinheiro(atualizada));
        poe("DEMP_PER", dinheiro(empmes));
        poe("DEMP_ACUM", dinheiro(empatual));
        poe("SALDOEMP", dinheiro(saldoEmpenhado));
        poe("RP_NAO_PROCESSADO", dinheiro(np));
        poe("DEMP_PERC", ArredondaValor(parteEmpenhada, 2));
        poe("DEMP_TPERC", ArredondaValor(empenhadoDoTotal, 2));
        // With this switch on, the liquidated columns repeat the committed ones, balance and
        // shares included.
        if (EmpenhadoLiquidado) {
            poe("DLIQ_PER", dinheiro(empmes));
            poe("DLIQ_ACUM", dinheiro(empatual));
            poe("DLIQ_PERC", ArredondaValor(parteEmpenhada, 2));
            poe("DLIQ_TPERC", ArredondaValor(empenhadoDoTotal, 2));
            poe("SALDO", dinheiro(saldoEmpenhado));
        } else {
            poe("DLIQ_PER", dinheiro(liqmes));
            // The accumulated figure leaves np out although the balance and the shares include it;
            // np has its own column, RP_NAO_PROCESSADO.
            poe("DLIQ_ACUM", dinheiro(liqatual));
            poe("DLIQ_PERC", ArredondaValor(parteLiquidada, 2));
            poe("DLIQ_TPERC", ArredondaValor(liquidadoDoTotal, 2));
            poe("SALDO", dinheiro(saldoLiquidado));
        }
        CDS.Post();
        formula::AvancaBarra(BARRAPROGRESSO);
    }

    // ORDEM is the row's place in the statement's result, so this index keeps the totals ahead of
    // their details.
    CDS.SetIndexFieldNames(QStringLiteral("ORDEM"));
    if (!CDS.Active()) CDS.Open();
    apoio::SalvaNaPastaDados(CDS, kArquivo);
}
