/*
 * Creates and refreshes the data file behind the personnel spending annex. Creation writes an
 * empty file and then takes the same path as a refresh: load, add the publication code field if
 * absent, check the structure, write the fixed rows, save, close. The file suffix also decides the
 * content, since it selects the legal percentages shown in two captions and whether the chamber's
 * extra row exists. Except for suffix "0", settling those may query the shared database
 * connection.
 */
#include "core/ArquivoPessoalRGF.h"

#include "core/ArquivoDigitacao.h"
#include "core/BaseDados.h"
#include "core/ErroBanco.h"
#include "core/EstadoExecucao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Arquivos.h"

namespace {

using digitacao::Linha;

// One list serves both to create a file and to check a loaded one, so a field added here is also
// expected of files already on disk.
QList<FieldDef> campos() {
    QList<FieldDef> c{FieldDef(QStringLiteral("CATEC"), FieldType::String, 13),
                      FieldDef(QStringLiteral("RECUR"), FieldType::String, 5),
                      FieldDef(QStringLiteral("NOCAT"), FieldType::String, 130),
                      FieldDef(QStringLiteral("EXPORTAR"), FieldType::String, 10),
                      FieldDef(QStringLiteral("SEQ"), FieldType::Integer),
                      FieldDef(QStringLiteral("TIPO"), FieldType::String, 2),
                      FieldDef(QStringLiteral("TPEM"), FieldType::String, 2),
                      FieldDef(QStringLiteral("IE"), FieldType::Integer),
                      FieldDef(QStringLiteral("DTLAN"), FieldType::Date),
                      FieldDef(QStringLiteral("CALCULO"), FieldType::String, 80)};
    // Two-digit padding gives VALOR01 to VALOR24.
    for (int i = 1; i <= 24; ++i)
        c << FieldDef(QStringLiteral("VALOR%1").arg(i, 2, 10, QLatin1Char('0')), FieldType::Currency);
    c << FieldDef(QStringLiteral("TOTAL"), FieldType::Currency)
      << FieldDef(QStringLiteral("PREV_ATUAL"), FieldType::Currency)
      << FieldDef(QStringLiteral("RESTOS"), FieldType::Currency)
      << FieldDef(QStringLiteral("LINHAMA"), FieldType::Integer);
    return c;
}

// Same order as the values of each Linha built in linhas(), so the two must change together. The
// numbered amounts, PREV_ATUAL and RESTOS are not listed.
const QStringList kGravados{QStringLiteral("CATEC"),    QStringLiteral("RECUR"), QStringLiteral("NOCAT"),
                            QStringLiteral("EXPORTAR"), QStringLiteral("SEQ"),   QStringLiteral("TIPO"),
                            QStringLiteral("TOTAL"),    QStringLiteral("TPEM"),  QStringLiteral("CALCULO"),
                            QStringLiteral("LINHAMA")};

// Percentages are kept as caption text, with a decimal comma ("51,3"), not as numbers to calculate
// with.
struct Limites {
    QString limite;      // L
    QString prudencial;  // P
    // Adds row 10 and changes the spacing in the two limit captions; it does not set the
    // percentages.
    bool camara = false;
};

// Whether the database's own entity is of kind 2 (legislative).
bool propriaLegislativa() {
    // The entity table's TIPO wins; CLNT1 is used only where TIPO is null.
    const QVariant tipo = db::valorUnico(
        dm->Conexao, QStringLiteral("SELECT COALESCE(CAST(TABEMPRESA.TIPO AS VARCHAR(10)), CADCLI.CLNT1) FROM CADCLI "
                                    "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    return tipo.toString().trimmed() == QLatin1String("2");
}

// Whether the entity of code `codigo` is a chamber: its name starts with "C".
bool entidadeCamara(const QString& codigo) {
    bool ok = false;
    const int empresa = codigo.trimmed().toInt(&ok);
    // A suffix that is not a number names no entity, so it answers without a query.
    if (!ok) return false;
    const QVariant nome =
        db::valorUnico(dm->Conexao, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa});
    // The test is case-sensitive, and an empty name gives false.
    return nome.toString().startsWith(QLatin1Char('C'));
}

// Three cases: "0" has the 60% limit, an empty suffix means the database's own entity, and any
// other is read as an entity code. The prudential figure is 95% of the limit: 60 gives 57, 54
// gives 51,3 and 6 gives 5,7. Keep each pair in step.
Limites limites(const QString& sufixo) {
    if (sufixo == QLatin1String("0")) return {QStringLiteral("60"), QStringLiteral("57"), false};
    if (sufixo.isEmpty()) {
        if (propriaLegislativa()) return {QStringLiteral("6"), QStringLiteral("5,7"), false};
        return {QStringLiteral("54"), QStringLiteral("51,3"), false};
    }
    const bool camara = entidadeCamara(sufixo);
    // Here the percentages follow the shared EntidadeCamara, while the camara flag comes from the
    // entity's name; the two are settled separately.
    if (!EntidadeCamara.isEmpty()) return {QStringLiteral("6"), QStringLiteral("5,7"), camara};
    return {QStringLiteral("54"), QStringLiteral("51,3"), camara};
}

QList<Linha> linhas(const Limites& lim) {
    const QString traco = lim.camara ? QStringLiteral(" - <") : QStringLiteral("  - <");
    const QString limite = QStringLiteral("LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF)") + traco +
                           lim.limite + QStringLiteral("%>");
    const QString prudencial =
        QStringLiteral("LIMITE PRUDENCIAL (§ único, art. 22 da LRF)") + traco + lim.prudencial + QStringLiteral("%>");
    // SEQ, CATEC, RECUR, EXPORTAR, NOCAT, TPEM, CALCULO, LINHAMA, in the order
    // they are written. Row 10 is a chamber's only.
    struct L {
        int seq;
        QString catec, recur, exportar, nocat, tpem, calculo;
        int linhama;
    };
    // SEQ, not position or RECUR, identifies a row: 15 and 16 come before 11, and rows 9 and 10
    // share RECUR 00080. CALCULO names rows by SEQ, each followed by its sign, so "1+5-" in row 11
    // is row 1 less row 5, the I-II of its caption. Renumbering a row means changing the formulas
    // that cite it.
    const QList<L> tabela{
        {1, QStringLiteral("210"), QStringLiteral("00010"), QString(), QStringLiteral("DESPESA BRUTA COM PESSOAL (I)"),
         QStringLiteral("TI"), QStringLiteral("2+3+4+"), 16},
        {2, QStringLiteral("210"), QStringLiteral("00020"), QStringLiteral("PESS-ATIVO"),
         QStringLiteral("   Pessoal Ativo"), QStringLiteral("VA"), QString(), 17},
        {3, QStringLiteral("210"), QStringLiteral("00030"), QStringLiteral("PESS-INATI"),
         QStringLiteral("   Pessoal Inativo e Pensionistas"), QStringLiteral("VA"), QString(), 18},
        {4, QStringLiteral("210"), QStringLiteral("00035"), QStringLiteral("OUTRASDESP"),
         QStringLiteral(
             "   Outras despesas de pessoal decorrentes de contratos de terceirização(art. 18, § 1º da LRF)"),
         QStringLiteral("VA"), QString(), 19},
        {5, QStringLiteral("210"), QStringLiteral("00040"), QString(),
         QStringLiteral("DESPESAS NÃO COMPUTADAS (art. 19, § 1º da LRF)(II)"), QStringLiteral("TI"),
         QStringLiteral("6+7+8+9+10+"), 20},
        {6, QStringLiteral("210"), QStringLiteral("00050"), QStringLiteral("INDDEMISSA"),
         QStringLiteral("   Indenizações por Demissão e Incentivos à Demissão Voluntária"), QStringLiteral("VA"),
         QString(), 21},
        {7, QStringLiteral("210"), QStringLiteral("00060"), QStringLiteral("PRECATORIO"),
         QStringLiteral("   Decorrentes Decisão Judiciais"), QStringLiteral("VA"), QString(), 22},
        {8, QStringLiteral("210"), QStringLiteral("00070"), QStringLiteral("DESPEXANTE"),
         QStringLiteral("   Despesas de Exercícios Anteriores"), QStringLiteral("VA"), QString(), 23},
        {9, QStringLiteral("210"), QStringLiteral("00080"), QStringLiteral("INATRECVIN"),
         QStringLiteral("   Inativos e Pensionistas com Recursos Vinculados"), QStringLiteral("VA"), QString(), 24},
        {10, QStringLiteral("210"), QStringLiteral("00080"), QStringLiteral("CONVOCACAO"),
         QStringLiteral("   Convocação Extraordinária (inciso II, § 6º, art. 57 da CF)"), QStringLiteral("VA"),
         QString(), 0},
        {15, QStringLiteral("600"), QStringLiteral("00130"), QString(), limite, QString(), QString(), 31},
        {16, QStringLiteral("700"), QStringLiteral("00140"), QString(), prudencial, QString(), QString(), 32},
        {11, QStringLiteral("300"), QStringLiteral("00100"), QString(),
         QStringLiteral("DESPESA LÍQUIDA COM PESSOAL ( III ) = ( I-II )"), QStringLiteral("TI"), QStringLiteral("1+5-"),
         25},
        {12, QStringLiteral("350"), QStringLiteral("00101"), QString(),
         QStringLiteral("DESPESA TOTAL COM PESSOAL - DTP ( IV ) = ( IIIa + IIIb )"), QStringLiteral("TI"), QString(),
         26},
        {13, QStringLiteral("400"), QStringLiteral("00110"), QStringLiteral("RCL"),
         QStringLiteral("RECEITA CORRENTE LÍQUIDA - RCL ( V )"), QString(), QString(), 29},
        {14, QStringLiteral("500"), QStringLiteral("00120"), QString(),
         QStringLiteral("% DA DESPESA TOTAL COM PESSOAL  - DTP sobre a RCL ( VI ) = IV / V * 100"), QString(),
         QString(), 30},
    };
    QList<Linha> r;
    for (const L& l : tabela) {
        // A chamber gets 16 rows, the others 15; the formula of row 5 cites row 10 in both cases.
        if (l.seq == 10 && !lim.camara) continue;
        // Linha takes the caption before the export code, the reverse of the table above. Both are
        // strings, so a swap would still compile. The empty string and null value fill TIPO and
        // TOTAL.
        r << Linha{l.catec, l.recur, l.nocat, l.exportar, l.seq, QString(), QVariant(), l.tpem, l.calculo, l.linhama};
    }
    return r;
}

}  // namespace

// With no name given, suffix "12" leads to ANX1_RGF_RJ36_Dados12.XML in the folder.
QString ArquivoAnx1Dados(const QString& Pasta, const QString& Sufixo, const QString& Nome) {
    const QString stem = Nome.isEmpty() ? QStringLiteral("ANX1_RGF_RJ36_Dados") : Nome;
    return arquivos::localiza(Pasta, stem + Sufixo + QStringLiteral(".XML"));
}

void Cria_Tabela_Anx1_Dados(ClientDataSet& Cds, const QString& Pasta, const QString& Sufixo, const QString& Nome) {
    const QString arquivo = ArquivoAnx1Dados(Pasta, Sufixo, Nome);
    // The empty file must exist first, because the content step loads it from disk.
    digitacao::CriaArquivoVazio(Cds, arquivo, campos());
    Conteudo_Anx1_Dados(Cds, arquivo, Sufixo);
}

void Conteudo_Anx1_Dados(ClientDataSet& Cds, const QString& Arquivo, const QString& Sufixo) {
    // Settled before the dataset is touched, so a failed query leaves it as the caller had it.
    const Limites lim = limites(Sufixo);
    // Held until the function returns, so it spans the load, the writing and the failure paths.
    digitacao::MarcaPreenchendo preenchendo(Cds);
    Cds.Close();
    Cds.SetFileName(Arquivo);
    try {
        Cds.LoadFromFile(Arquivo);
        if (Cds.FieldDefIndex(QStringLiteral("EXPORTAR")) < 0) {
            // A file from before the publication codes: rewrite it with the
            // field, keeping every row, and work on the rewritten file.
            Tdm::Add_Campo_XML(Cds, QStringLiteral("EXPORTAR"), FieldType::String, 10, Arquivo);
            digitacao::FechaSemGravar(Cds);
            Cds.LoadFromFile(Arquivo);
        }
    } catch (...) {
        // A failed load goes to the caller as it came, without the structure warning that the
        // later steps may raise.
        digitacao::FechaSemGravar(Cds);
        throw;
    }
    // Rows hidden by a filter left on the dataset could otherwise be missed when matching by SEQ.
    Cds.SetFiltered(false);
    try {
        // Checked before the rows are written and saved, so an exception here leaves the file on
        // disk as loaded.
        digitacao::VerificaEstrutura(Cds, campos());
        digitacao::GravaLinhas(Cds, QStringLiteral("SEQ"), kGravados, linhas(lim));
        Cds.SaveToFile(Arquivo);
    } catch (...) {
        // This call never returns normally, so the close below is reached only after a successful
        // save.
        digitacao::FalhaNoArquivo(Cds, Arquivo);
    }
    digitacao::FechaSemGravar(Cds);
}
