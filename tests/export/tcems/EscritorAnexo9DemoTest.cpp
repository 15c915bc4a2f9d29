// End to end on a copy of the demo installation of a client in Mato Grosso
// do Sul: the RREO run of the 6th bimester computes annex IX from the demo's
// commitments and payments, and every line of the document carries the
// values of "ANX9_MS.XML".
#include <QDate>
#include <gtest/gtest.h>

#include "export/tcems/CodigosAnexo.h"
#include "export/tcems/RegrasValor.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/export/tcems/LeituraDocumento.h"

namespace {

using namespace Qt::StringLiterals;
using namespace teste::documento;

const QStringList kCampos = {u"PR_INSCANTERIOR"_s, u"PR_INSCDEZ"_s, u"PR_CANC"_s, u"PR_PAGO"_s, u"PR_APAGAR"_s,
                             u"NP_INSCANTERIOR"_s, u"NP_INSCDEZ"_s, u"NP_CANC"_s, u"NP_PAGO"_s, u"NP_APAGAR"_s};

// The statement as the court's layout was first written: a UNION ALL of
// four branches over TABGRUPO with one scalar subquery per column. Slow (it
// reads the commitments once per branch, group and column), it is the
// oracle of the one-pass statement the program runs.
// The column of a payable: what it sums and under which condition.
enum class Coluna { InscritoAnterior, InscritoDezembro, Cancelado, Pago };

struct ColunaConsulta {
    const char16_t* nome;
    bool processado;
    Coluna coluna;
};

// In the order of the query's columns.
const ColunaConsulta kColunas[] = {
    {u"NP_INSCANTERIOR", false, Coluna::InscritoAnterior},
    {u"NP_INSCDEZ", false, Coluna::InscritoDezembro},
    {u"NP_CANC", false, Coluna::Cancelado},
    {u"NP_PAGO", false, Coluna::Pago},
    {u"PROC_INSCANTERIOR", true, Coluna::InscritoAnterior},
    {u"PROC_INSCDEZ", true, Coluna::InscritoDezembro},
    {u"PROC_CANC", true, Coluna::Cancelado},
    {u"PROC_PAGO", true, Coluna::Pago},
};

// A branch of the UNION: the power and administration it stands for, and the
// entities it takes. The intra-budget branch takes modality 91 of every
// entity, in one row whatever the group.
struct Ramo {
    const char16_t* tipo;
    const char16_t* adm;
    bool intra;
    const char16_t* entidade;
};
const Ramo kRamos[] = {
    {u"E", u"D", false, u"(D.ADM = 'D' or D.ADM IS NULL) AND (D.TIPO = 1 or D.TIPO IS NULL)"},
    {u"E", u"I", false, u"(D.ADM = 'I')"},
    {u"L", u"D", false, u"(D.ADM = 'D' or D.ADM IS NULL) AND (D.TIPO = 2)"},
    {u"I", u"", true, nullptr},
};

// The expense groups of the annex, compared as the text they are stored as.
const QString kGrupos = u"A.GRUPO IN (1,2,3,4,5,6)"_s;
// The cut-off date of the cancellations and payments.
const QString kCorte = u":CORTE"_s;

QString subconsulta(const ColunaConsulta& c, const Ramo& r) {
    const QString juncoes =
        u" INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA"_s;
    const QString exercicio = u"(SELECT CAST(CADCLI.MEXER AS INTEGER) FROM CADCLI)"_s;
    QString soma = u"COALESCE(SUM(B.VADEM),0)"_s;
    QString origem = u"DESPES B"_s + juncoes;
    QString condicao;
    switch (c.coluna) {
        case Coluna::InscritoAnterior:
            condicao = u"EXTRACT(YEAR FROM B.DATAE) < "_s + exercicio + u" - 1"_s;
            break;
        case Coluna::InscritoDezembro:
            condicao = u"EXTRACT(YEAR FROM B.DATAE) = "_s + exercicio + u" - 1"_s;
            break;
        case Coluna::Cancelado:
            soma = u"COALESCE(SUM(B.VADEM),0) * -1"_s;
            condicao = u"B.TPEM = 'AN' AND B.DATAE <= "_s + kCorte;
            break;
        case Coluna::Pago:
            soma = u"COALESCE(SUM(R.VALOR),0)"_s;
            origem = u"RATEIO_PAGAMENTO R INNER JOIN DESPES B ON B.PKEMP = R.PKEMP"_s + juncoes;
            condicao = u"R.DTLAN <= "_s + kCorte;
            break;
    }
    QStringList onde{u"C.BALCO LIKE '3211%'"_s,
                     c.processado ? u"(C.RPROC = 'S')"_s : u"(C.RPROC = 'N' or C.RPROC IS NULL)"_s, condicao};
    // The modality of the prior-year classification (3.1.90.11: "90").
    onde << (r.intra ? u"SUBSTRING(B.CATEC_ANT FROM 5 FOR 2) = '91'"_s
                     : u"SUBSTRING(B.CATEC_ANT FROM 5 FOR 2) <> '91'"_s);
    if (!r.intra) onde << u"SUBSTRING(B.CATEC_ANT FROM 3 FOR 1) = A.GRUPO"_s;
    if (r.entidade) onde << QString::fromUtf16(r.entidade);
    return u"COALESCE((SELECT "_s + soma + u" FROM "_s + origem + u" WHERE "_s + onde.join(u" AND "_s) +
           u"), 0) AS "_s + QString::fromUtf16(c.nome);
}

QString ramo(const Ramo& r) {
    QStringList colunas;
    if (r.intra)
        colunas << u"'I' AS TIPO"_s << u"'' AS ADM"_s << u"'0' AS GRUPO"_s << u"'INTRA-ORÇAMENTARIA' AS NOME"_s;
    else
        colunas << u"'%1' AS TIPO"_s.arg(QString::fromUtf16(r.tipo)) << u"'%1' AS ADM"_s.arg(QString::fromUtf16(r.adm))
                << u"A.GRUPO AS GRUPO"_s << u"A.NOME AS NOME"_s;
    for (const ColunaConsulta& c : kColunas) colunas << subconsulta(c, r);
    return (r.intra ? u"SELECT DISTINCT "_s : u"SELECT "_s) + colunas.join(u", "_s) + u" FROM TABGRUPO A WHERE "_s +
           kGrupos + (r.intra ? QString() : u" GROUP BY A.GRUPO, A.NOME"_s);
}

QString instrucaoLiteral() {
    QStringList ramos;
    for (const Ramo& r : kRamos) ramos << ramo(r);
    return ramos.join(u" UNION ALL "_s);
}

}  // namespace

TEST(EscritorAnexo9Demo, SextoBimestreCalculadoDoBancoIgualAoArquivo) {
    teste::janelas::AmbienteJanela amb(u"MS"_s);
    ASSERT_TRUE(amb.pronto());
    ui::ScriptedResponder respostas;
    DMMS->NUM_BIM = u"6"_s;
    DMMS->BIM_3 = true;
    for (int n = 1; n <= 18; ++n) DMMS->AnexoRREO(n) = true;
    tcems::TransparenciaMS ms(*DMMS);
    // Only annex IX is written: the others have tests of their own.
    for (const tcems::CodigoAnexo& c : tcems::codigosAnexo())
        if (c.par != tcems::ParAnexo{u"RREO"_s, u"9"_s}) ms.escritores[c.par] = [](tcems::ChamadaAnexo&) {};
    const QString pasta = amb.demo.raiz.filePath(u"Transparencia"_s) + u'/';
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(ms.CRIAR_ATE_50_BIM(pasta)) << respostas.textos().join(u" | "_s).toStdString();
    const QString documento = pasta + u"LRF_TRANSPARENCIA_BIM.XML"_s;
    EXPECT_EQ(teste::validaEsquema(documento), QString());

    ClientDataSet tabela(u"anx9"_s);
    tabela.LoadFromFile(amb.dados(u"ANX9_MS.XML"_s));
    ASSERT_EQ(tabela.RecordCount(), 26);
    tabela.SetIndexFieldNames(u"ORDEM"_s);
    const auto& anexos = ms.documento.raiz().filhos();
    ASSERT_EQ(anexos.size(), 1u);
    const auto linhas = linhasDoAnexo(*anexos[0]);
    ASSERT_EQ(linhas.size(), 26);
    for (const auto* l : linhas) {
        const int n = textoDe(*l, u"numero"_s).toInt();
        ASSERT_TRUE(tabela.FindKey({n})) << n;
        QStringList esperado;
        for (const QString& c : kCampos) esperado << tcems::regraTexto(tabela.FieldByName(c));
        EXPECT_EQ(colunasDe(*l), esperado) << "linha " << n;
    }

    // Each branch row of the first statement is the group line, or the
    // intra-budget line, of the table.
    const QString sql = instrucaoLiteral();
    QStringList ocorrencias;
    db::traduzParametros(sql, ocorrencias);
    const db::Resultado r =
        db::buscaTodas(amb.modulo->Conexao, sql, QVariantList(ocorrencias.size(), QDate(2012, 12, 31)));
    ASSERT_EQ(r.linhas.size(), 19);
    const QMap<QString, int> bases{{u"ED"_s, 3}, {u"EI"_s, 10}, {u"LD"_s, 18}};
    for (const auto& l : r.linhas) {
        const auto campo = [&](const char* nome) { return l[r.indiceCampo(QLatin1String(nome))]; };
        const QString tipo = campo("TIPO").toString().trimmed();
        const int ordem =
            tipo == u"I"_s ? 25
                           : bases.value(tipo + campo("ADM").toString().trimmed()) + campo("GRUPO").toString().toInt();
        ASSERT_TRUE(tabela.FindKey({ordem})) << ordem;
        for (const char* sufixo : {"INSCANTERIOR", "INSCDEZ", "CANC", "PAGO"}) {
            const QString s = QLatin1String(sufixo);
            EXPECT_NEAR(tabela.FieldByName(u"NP_"_s + s).AsFloat(), campo(("NP_" + s).toLatin1()).toDouble(), 0.001)
                << ordem << " NP_" << sufixo;
            EXPECT_NEAR(tabela.FieldByName(u"PR_"_s + s).AsFloat(), campo(("PROC_" + s).toLatin1()).toDouble(), 0.001)
                << ordem << " PR_" << sufixo;
        }
    }

    // The demo has payables of both kinds: the total inscribed is the sum of
    // the payables accounts' commitments of earlier years in the groups and
    // entities the annex takes, or intra-budget.
    ASSERT_TRUE(tabela.FindKey({26}));
    const double inscrito =
        tabela.FieldByName(u"PR_INSCANTERIOR"_s).AsFloat() + tabela.FieldByName(u"PR_INSCDEZ"_s).AsFloat() +
        tabela.FieldByName(u"NP_INSCANTERIOR"_s).AsFloat() + tabela.FieldByName(u"NP_INSCDEZ"_s).AsFloat();
    EXPECT_GT(tabela.FieldByName(u"PR_INSCDEZ"_s).AsFloat(), 0);
    EXPECT_GT(tabela.FieldByName(u"NP_INSCDEZ"_s).AsFloat(), 0);
    const double direto =
        amb.valor(
               u"SELECT COALESCE(SUM(B.VADEM), 0) FROM DESPES B JOIN DESDIS C ON C.FICHA = B.FICHA "
               "JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE C.BALCO LIKE '3211%' "
               "AND EXTRACT(YEAR FROM B.DATAE) < 2012 AND (C.RPROC IN ('S', 'N') OR C.RPROC IS NULL) "
               "AND (SUBSTRING(B.CATEC_ANT FROM 5 FOR 2) = '91' OR (SUBSTRING(B.CATEC_ANT FROM 3 FOR 1) "
               "IN ('1','2','3','4','5','6') AND (D.ADM = 'I' OR ((D.ADM = 'D' OR D.ADM IS NULL) "
               "AND (D.TIPO IN (1, 2) OR D.TIPO IS NULL)))))"_s)
            .toDouble();
    EXPECT_NEAR(inscrito, direto, 0.005);
}
