/*
 * Builds and refreshes the personnel-expense file without losing typed amounts. The suffix and the
 * database first settle the limit percentages and whether the entity is a chamber; from these the
 * default rows are composed in memory, then merged into the loaded file by SEQ. The field list
 * serves both to create the file and to check it, and a lock on the file is held from loading to
 * saving. Saving is the last step of the merge, so a failure before it leaves the merged rows
 * unwritten.
 */
#include "core/rcl/DadosPessoalRGF.h"

#include "core/rotinas/EstruturaDigitacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Arquivos.h"
#include "platform/text/TravaArquivo.h"

using namespace Qt::StringLiterals;

namespace {

using digitacao::Linha;

// Used for new files and for the check of loaded ones, so a field added here is also demanded of
// files already on disk. The loop makes VALOR01 to VALOR24, padded to two digits.
QList<FieldDef> campos() {
    QList<FieldDef> c{FieldDef(u"CATEC"_s, FieldType::String, 13),  FieldDef(u"RECUR"_s, FieldType::String, 5),
                      FieldDef(u"NOCAT"_s, FieldType::String, 130), FieldDef(u"EXPORTAR"_s, FieldType::String, 10),
                      FieldDef(u"SEQ"_s, FieldType::Integer),       FieldDef(u"TIPO"_s, FieldType::String, 2),
                      FieldDef(u"TPEM"_s, FieldType::String, 2),    FieldDef(u"IE"_s, FieldType::Integer),
                      FieldDef(u"DTLAN"_s, FieldType::Date),        FieldDef(u"CALCULO"_s, FieldType::String, 80)};
    for (int i = 1; i <= 24; ++i) c << FieldDef(u"VALOR%1"_s.arg(i, 2, 10, QLatin1Char('0')), FieldType::Currency);
    c << FieldDef(u"TOTAL"_s, FieldType::Currency) << FieldDef(u"PREV_ATUAL"_s, FieldType::Currency)
      << FieldDef(u"RESTOS"_s, FieldType::Currency) << FieldDef(u"LINHAMA"_s, FieldType::Integer);
    return c;
}

// The order must match the values of each Linha built in linhas(), which are paired with these
// names by position. VALOR01 to VALOR24, PREV_ATUAL, RESTOS, IE and DTLAN are left out on purpose:
// a refresh must not touch them.
const QStringList kGravados{u"CATEC"_s, u"RECUR"_s, u"NOCAT"_s, u"EXPORTAR"_s, u"SEQ"_s,
                            u"TIPO"_s,  u"TOTAL"_s, u"TPEM"_s,  u"CALCULO"_s,  u"LINHAMA"_s};

// The percentages are caption text with a decimal comma, not numbers to calculate with. The flag
// camara is independent of them: it decides row 10 and the blanks before the dash.
struct Limites {
    QString limite;      // L
    QString prudencial;  // P
    bool camara = false;
};

// Whether the database's own entity is of kind 2 (legislative).
bool propriaLegislativa(db::Conexao& Conexao) {
    // TABEMPRESA.TIPO wins and CADCLI.CLNT1 counts only when it is null. The cast makes the first
    // a text like the second, and the result is trimmed before it is compared with "2".
    const QVariant tipo =
        db::valorUnico(Conexao,
                       u"SELECT COALESCE(CAST(TABEMPRESA.TIPO AS VARCHAR(10)), CADCLI.CLNT1) FROM CADCLI "
                       "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"_s);
    return tipo.toString().trimmed() == QLatin1String("2");
}

// Whether the entity of code `codigo` is a chamber: its name starts with "C".
bool entidadeCamara(db::Conexao& Conexao, const QString& codigo) {
    // A suffix that is not a whole number is no entity code: it counts as no chamber, and no query
    // is made.
    bool ok = false;
    const int empresa = codigo.trimmed().toInt(&ok);
    if (!ok) return false;
    const QVariant nome = db::valorUnico(Conexao, u"SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"_s, {empresa});
    return nome.toString().startsWith(QLatin1Char('C'));
}

// The percentages of an entity code follow the run, while camara follows that entity's name. With
// Sufixo "12", EntidadeCamara "3" and entity 12 named "PREFEITURA", the result is 6 and 5,7 with
// camara false, so the file gets no row 10. Suffix "0" is settled without touching the database.
Limites limites(const QString& sufixo, const EntradaDadosPessoal& Entrada) {
    if (sufixo == QLatin1String("0")) return {u"60"_s, u"57"_s, false};
    if (sufixo.isEmpty()) {
        if (propriaLegislativa(Entrada.Conexao)) return {u"6"_s, u"5,7"_s, false};
        return {u"54"_s, u"51,3"_s, false};
    }
    const bool camara = entidadeCamara(Entrada.Conexao, sufixo);
    if (!Entrada.EntidadeCamara.isEmpty()) return {u"6"_s, u"5,7"_s, camara};
    return {u"54"_s, u"51,3"_s, camara};
}

QList<Linha> linhas(const Limites& lim) {
    // A chamber's caption ends in " - <6%>", another entity's in "  - <6%>" with two blanks.
    const QString traco = lim.camara ? u" - <"_s : u"  - <"_s;
    const QString limite = u"LIMITE MÁXIMO (incisos I, II e III, do art. 20 da LRF)"_s + traco + lim.limite + u"%>"_s;
    const QString prudencial = u"LIMITE PRUDENCIAL (§ único, art. 22 da LRF)"_s + traco + lim.prudencial + u"%>"_s;
    // SEQ, CATEC, RECUR, EXPORTAR, NOCAT, TPEM, CALCULO, LINHAMA, in the order
    // they are written. Row 10 is a chamber's only.
    struct L {
        int seq;
        QString catec, recur, exportar, nocat, tpem, calculo;
        int linhama;
    };
    // In CALCULO the sign follows the row number: "1+5-" in row 11 is row 1 minus row 5, the
    // (I-II) of its caption. Rows 9 and 10 share CATEC 210 and RECUR 00080, so SEQ is what tells
    // rows apart and must stay unique. The limit rows 15 and 16 come before rows 11 to 14.
    const QList<L> tabela{
        {1, u"210"_s, u"00010"_s, QString(), u"DESPESA BRUTA COM PESSOAL (I)"_s, u"TI"_s, u"2+3+4+"_s, 16},
        {2, u"210"_s, u"00020"_s, u"PESS-ATIVO"_s, u"   Pessoal Ativo"_s, u"VA"_s, QString(), 17},
        {3, u"210"_s, u"00030"_s, u"PESS-INATI"_s, u"   Pessoal Inativo e Pensionistas"_s, u"VA"_s, QString(), 18},
        {4, u"210"_s, u"00035"_s, u"OUTRASDESP"_s,
         u"   Outras despesas de pessoal decorrentes de contratos de terceirização(art. 18, § 1º da LRF)"_s, u"VA"_s,
         QString(), 19},
        {5, u"210"_s, u"00040"_s, QString(), u"DESPESAS NÃO COMPUTADAS (art. 19, § 1º da LRF)(II)"_s, u"TI"_s,
         u"6+7+8+9+10+"_s, 20},
        {6, u"210"_s, u"00050"_s, u"INDDEMISSA"_s, u"   Indenizações por Demissão e Incentivos à Demissão Voluntária"_s,
         u"VA"_s, QString(), 21},
        {7, u"210"_s, u"00060"_s, u"PRECATORIO"_s, u"   Decorrentes Decisão Judiciais"_s, u"VA"_s, QString(), 22},
        {8, u"210"_s, u"00070"_s, u"DESPEXANTE"_s, u"   Despesas de Exercícios Anteriores"_s, u"VA"_s, QString(), 23},
        {9, u"210"_s, u"00080"_s, u"INATRECVIN"_s, u"   Inativos e Pensionistas com Recursos Vinculados"_s, u"VA"_s,
         QString(), 24},
        {10, u"210"_s, u"00080"_s, u"CONVOCACAO"_s, u"   Convocação Extraordinária (inciso II, § 6º, art. 57 da CF)"_s,
         u"VA"_s, QString(), 0},
        {15, u"600"_s, u"00130"_s, QString(), limite, QString(), QString(), 31},
        {16, u"700"_s, u"00140"_s, QString(), prudencial, QString(), QString(), 32},
        {11, u"300"_s, u"00100"_s, QString(), u"DESPESA LÍQUIDA COM PESSOAL ( III ) = ( I-II )"_s, u"TI"_s, u"1+5-"_s,
         25},
        {12, u"350"_s, u"00101"_s, QString(), u"DESPESA TOTAL COM PESSOAL - DTP ( IV ) = ( IIIa + IIIb )"_s, u"TI"_s,
         QString(), 26},
        {13, u"400"_s, u"00110"_s, u"RCL"_s, u"RECEITA CORRENTE LÍQUIDA - RCL ( V )"_s, QString(), QString(), 29},
        {14, u"500"_s, u"00120"_s, QString(),
         u"% DA DESPESA TOTAL COM PESSOAL  - DTP sobre a RCL ( VI ) = IV / V * 100"_s, QString(), QString(), 30},
    };
    QList<Linha> r;
    for (const L& l : tabela) {
        if (l.seq == 10 && !lim.camara) continue;
        // Same order as kGravados. The empty text and the null value after SEQ are TIPO and TOTAL,
        // which each refresh clears.
        r << Linha{l.catec, l.recur, l.nocat, l.exportar, l.seq, QString(), QVariant(), l.tpem, l.calculo, l.linhama};
    }
    return r;
}

}  // namespace

// For example, stem "ANX1_DP_P632_Dados" with suffix "12" gives "ANX1_DP_P632_Dados12.XML".
QString ArquivoAnexo1Dados(const QString& Pasta, const QString& Sufixo, const QString& Nome) {
    const QString stem = Nome.isEmpty() ? u"ANX1_RGF_RJ36_Dados"_s : Nome;
    return arquivos::localiza(Pasta, stem + Sufixo + u".XML"_s);
}

namespace dadosrgf {

void Cria_Tabela_Anx1_Dados(ClientDataSet& Cds, const QString& Pasta, const QString& Sufixo, const QString& Nome,
                            const EntradaDadosPessoal& Entrada) {
    const QString arquivo = ArquivoAnexo1Dados(Pasta, Sufixo, Nome);
    // Held over both creation and filling, so that no other holder of the lock sees the new file
    // without its rows. Conteudo_Anx1_Dados locks the same path again meanwhile, so the lock has
    // to allow nesting.
    const arquivos::TravaArquivo trava(arquivo);
    digitacao::CriaArquivoVazio(Cds, arquivo, campos());
    Conteudo_Anx1_Dados(Cds, arquivo, Sufixo, Entrada);
}

void Conteudo_Anx1_Dados(ClientDataSet& Cds, const QString& Arquivo, const QString& Sufixo,
                         const EntradaDadosPessoal& Entrada) {
    // The database is read before the file is locked and Cds is closed, so a query error leaves
    // both as they were.
    const Limites lim = limites(Sufixo, Entrada);
    const arquivos::TravaArquivo trava(Arquivo);
    digitacao::MarcaPreenchendo preenchendo(Cds);
    Cds.Close();
    Cds.SetFileName(Arquivo);
    try {
        Cds.LoadFromFile(Arquivo);
        if (Cds.FieldDefIndex(u"EXPORTAR"_s) < 0) {
            // A file from before the publication codes: rewrite it with the
            // field, keeping every row, and work on the rewritten file.
            digitacao::Add_Campo_XML(Cds, u"EXPORTAR"_s, FieldType::String, 10, Arquivo);
            digitacao::FechaSemGravar(Cds);
            Cds.LoadFromFile(Arquivo);
        }
    } catch (...) {
        // A load failure goes on as the loader raised it; only failures after this point become
        // structure errors.
        digitacao::FechaSemGravar(Cds);
        throw;
    }
    // A filter left on by the caller would hide rows from the search by SEQ, and a hidden row
    // could be added a second time.
    Cds.SetFiltered(false);
    try {
        digitacao::VerificaEstrutura(Cds, campos());
        digitacao::GravaLinhas(Cds, u"SEQ"_s, kGravados, linhas(lim));
        // A file whose rows already read as their defaults is not written
        // again: each print would otherwise replace the typed file, and
        // another copy with it open would find it changed.
        if (Cds.Modified()) Cds.SaveToFile(Arquivo);
    } catch (...) {
        digitacao::FalhaNaEstrutura(Cds, Arquivo);
    }
    // Reached only on success: what had to be kept is already in the file.
    digitacao::FechaSemGravar(Cds);
}

}  // namespace dadosrgf
