/*
 * Builds the tables behind the annual report in memory and writes them to disk as three files.
 * Recalcula drives the run: GERA_XML_101 fills the revenue, expense and balance tables block by
 * block, the fixed balance sheet then gets its ledger sums and formula totals, and Grava comes
 * last. One column layout serves all three tables, so NORDE tells which block a row belongs to and
 * what its VALOR columns mean. The balance sheet depends on order: the ledger sums must be posted
 * before the formulas run, because the formulas add up values already stored in the rows.
 */
#include "rreo/portaria109/ArquivosPortaria109.h"

#include <QRegularExpression>

#include "core/rotinas/FormulaLinhas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Erro.h"
#include "platform/text/GravacaoAtomica.h"

using namespace Qt::StringLiterals;

namespace portaria109 {

namespace {

// Fields are block, SEQ, RECUR, caption, SQL condition and formula. SEQ is the key, 1 to 63 for
// assets and 201 to 252 for liabilities, because RECUR repeats ("00120" stands on SEQ 12, 13 and
// 14). A row with a condition gets a sum from conpla, a row with just a formula gets a total of
// the rows whose SEQ it names, and a row with neither stays at zero. Where both are present, as on
// SEQ 59, the condition wins. Renumbering a row means changing every formula that names it.
const QList<LinhaBalanco> kTabela{
    {"310", 1, "00010", "ATIVO", "", "58+59+"},
    {"310", 2, "00020", "  ATIVO FINANCEIRO", "", "3+7+11+12"},
    {"310", 3, "00030", "    DISPONÍVEL", "", "4+5+6+"},
    {"310", 4, "00040", "      Caixa", "balco like '311100%'", ""},
    {"310", 5, "00050", "      Bancos c/ Movimento", "balco in ('311500','312100','311200','311400')", ""},
    {"310", 6, "00060", "      Aplicações Financeiras", "balco like '311300%' and balco not like '3113100%' ", ""},
    {"310", 7, "00070", "    CRÉDITO EM CIRCULAÇÃO", "", "8+9+10+"},
    {"310", 8, "00080", "      Créditos a Receber", "balco like '313100%'", ""},
    {"310", 9, "00090", "      Depósitos Realizáveis a Curto Prazo", "", ""},
    {"310", 10, "00100", "     Contas Pendentes Ativas", "balco like '313200%' or balco like '313400%' ", ""},
    {"310", 11, "00110", "  VALORES PEDENTES A CURTO PRAZO", "", ""},
    {"310", 12, "00120", "    ATIVO FINANCEIRO A LONGO PRAZO", "", ""},
    {"310", 13, "00120", "    ATIVO NÃO FINANCEIRO", "", "14+30+34+45+"},
    {"310", 14, "00120", "    REALIZÁVEL A CURTO PRAZO", "", "15+25+"},
    {"310", 15, "00130", "      Créditos em Circulação", "", "16+17+18+19+20+21+22+23-24+"},
    {"310", 16, "00140", "      Fornecimentos a Receber", "", ""},
    {"310", 17, "00140", "      (*) Provisão p/ Devedores Duvidosos - Fornecimentos a Receber", "", ""},
    {"310", 18, "00150", "      Créditos Parcelados", "", ""},
    {"310", 19, "00160", "      Diversos Responsáveis", "", ""},
    {"310", 20, "00170", "      Empréstimos e Financiamentos", "", ""},
    {"310", 21, "00180", "      Adiantamentos Concedidos", "", ""},
    {"310", 22, "00190", "      Recursos Vinculados - Curto Prazo", "", ""},
    {"310", 23, "00200", "      Outros Créditos em Circulação", "", ""},
    {"310", 24, "00210", "      (*)Provisão p/ Devedores Duvidosos", "", ""},
    {"310", 25, "00220", "    Bens e Valores em Circulação", "", "26+28+29-"},
    {"310", 26, "00230", "      Estoques", "balco like '334100%'", ""},
    {"310", 27, "00200", "      Títulos e Valores", "", ""},
    {"310", 28, "00240", "      Outros Bens e Valores em Circulação", "balco in ('334200','334300','334400')", ""},
    {"310", 29, "00250", "      (*)Provisão p/ Perdas Prováveis", "", ""},
    {"310", 30, "00250", "    VALORES PENDENTES A CURTO PRAZO", "", "31+32+33+"},
    {"310", 31, "00260", "      Despesas Antecipadas", "", ""},
    {"310", 32, "00270", "      Valores Diferidos", "", ""},
    {"310", 33, "00280", "      Outros Valores Pendentes a Curto Prazo", "", ""},
    {"310", 34, "00290", "    REALIZÁVEL A LONGO PRAZO", "", "35+38+"},
    {"310", 35, "00300", "      Depósitos Realizáveis a Longo Prazo", "", "36+37+"},
    {"310", 36, "00310", "      Depósitos Compulsórios", "", ""},
    {"310", 37, "00320", "      Recursos Vinculados - Longo Prazo", "", ""},
    {"310", 38, "00330", "      Créditos realizáveis a Longo Prazo", "", "39+40+41+42+43+44-"},
    {"310", 39, "00340", "      Dívida Ativa", "balco like '332100%'", ""},
    {"310", 40, "00350", "      (*) Provisão p/ Perdas de Divida Ativa", "", ""},
    {"310", 41, "00350", "      Devedores-Entidades e Agentes", "", ""},
    {"310", 42, "00360", "      Empréstimos e Financiamentos - Longo Prazo", "balco like '332200%'", ""},
    {"310", 43, "00370", "      Créditos a Receber - Longo Prazo", "balco like '332300%' ", ""},
    {"310", 44, "00380", "      (*)Provisão p/ Perdas Prováveis - Outros Créditos Realizáveis LP", "", ""},
    {"310", 45, "00390", "    PERMANENTE", "", "46+51+55+"},
    {"310", 46, "00400", "      Investimentos", "", "47+48+49+50-"},
    {"310", 47, "00410", "      Participação Societária", "", ""},
    {"310", 48, "00410", "      Participação Societária em Emrpesa Dependentes", "", ""},
    {"310", 49, "00420", "      Outros Investimentos", "", ""},
    {"310", 50, "00430", "      (*)Provisão p/ Perdas Prováveis - Investimentos", "", ""},
    {"310", 51, "00440", "      Imobilizado", "", "52+53+54-"},
    {"310", 52, "00450", "      Bens Móveis e Imóveis", "(balco like '331000%') ", ""},
    {"310", 53, "00460", "      Títulos, Valores e Intangíveis", "balco in('333000') ", ""},
    {"310", 54, "00470", "      (*)Depreciação, Amortização e Exaustão Acumulados", "", ""},
    {"310", 55, "00480", "      Diferido", "", "56+57-"},
    {"310", 56, "00490", "      Despesas Diferidas", "", ""},
    {"310", 57, "00500", "      (*)Amortização Acumulada", "", ""},
    {"310", 58, "00510", "  ATIVO REAL", "", "2+13+"},
    {"310", 59, "00520", "  ATIVO COMPENSADO", "balco like '370000%'", "60+61+62+63+"},
    {"310", 60, "00530", "    Responsabilidade por Títulos e Valores", "balco like '371000%'", ""},
    {"310", 61, "00540", "    Garantias de Valores", "balco like '372000%'", ""},
    {"310", 62, "00550", "    Convênios e Contratos", "balco like '373000%'", ""},
    {"310", 63, "00560", "    Outras Compensações", "", ""},
    {"311", 201, "00570", "PASSIVO", "", "247+248+252+"},
    {"311", 202, "00580", "  PASSIVO FINANCEIRO", "", "203+206+223+224+"},
    {"311", 203, "00590", "    DEPÓSITOS", "", "204+205+"},
    {"311", 204, "00600", "      Consignações", "balco like '323200%'", ""},
    {"311", 205, "00610", "      Depósitos de Diversas Origens/Outras Consignações",
     "balco in ('323300','323100','323800')", ""},
    {"311", 206, "00620", "    OBRIGAÇÕES EM CIRCULAÇÃO", "", "207+218+220+221+222+"},
    {"311", 207, "00630", "      Restos a Pagar Processados", "", "208+209+210+211+212+213+214+215+216+217+"},
    {"311", 208, "00640", "      Fornecedores - do Exercício", "balco like '321102%'", ""},
    {"311", 209, "00650", "      Fornecedores - de Exercícios Anteriores", "balco like '321101%'", ""},
    {"311", 210, "00660", "      Convênios a Pagar", "", ""},
    {"311", 211, "00670", "      Pessoal a Pagar - do Exercício", "balco like '321103%'", ""},
    {"311", 212, "00680", "      Pessoal a Pagar - Exercícios Anteriores", "balco like '321104%'", ""},
    {"311", 213, "00685", "      Precatórios - Passivo Financeiro", "", ""},
    {"311", 214, "00690", "      Encargos Sociais a Recolher", "balco like '321105%'", ""},
    {"311", 215, "00700", "      Provisões Diversas", "", ""},
    {"311", 216, "00710", "      Obrigações Tributárias", "", ""},
    {"311", 217, "00720", "      Débitos Diversos a Pagar", "", ""},
    {"311", 218, "00730", "      Restos a Pagar não Processados", "", "219+"},
    {"311", 219, "00740", "      A Liquidar", "balco in ('321201','321301')", ""},
    {"311", 220, "00750", "      Credores Diversos/Contas Pendentes Passivas", "balco like '324200%'", ""},
    {"311", 221, "00760", "      Adiantamentos Recebidos", "balco like '324100%'", ""},
    {"311", 222, "00770", "      Outras Obrigações a Pagar", "", ""},
    {"311", 223, "00770", "  VALORES PEDENTES A CURTO PRAZO - PF", "", ""},
    {"311", 224, "00770", "  PASSIVO FINANCEIRO A CURTO PRAZO", "", ""},
    {"311", 225, "00780", "  PASSIVO NÃO FINANCEIRO", "", "226+237+238+246+"},
    {"311", 226, "00790", "  OBRIGAÇÕES EM CIRCULAÇÃO", "", "227+228+229+230+231+232+233+236+"},
    {"311", 227, "00800", "    Diferido", "", ""},
    {"311", 228, "00810", "    Provisões", "", ""},
    {"311", 229, "00820", "    Operações de Crédito Internas - Em Circulação", "balco like '341000%'", ""},
    {"311", 230, "00830", "    Operações de Crédito Externas - Em Circulação", "", ""},
    {"311", 231, "00830", "    Obrigações a Pagar - Em Circulação", "", ""},
    {"311", 232, "00840", "    Adiantamentos Diversos Recebidos", "", ""},
    {"311", 233, "00845", "    Precatórios - Passivo Não Financeiro", "", "234+235+"},
    {"311", 234, "00845", "    Precatórios Anteriores a 05/05/2000", "", ""},
    {"311", 235, "00845", "    Precatórios A partir a 05/05/2000", "", ""},
    {"311", 236, "00850", "    Outros Débitos a Pagar", "balco like '342000%'", ""},
    {"311", 237, "00860", "  VALORES PENDENTES A CURTO PRAZO - NF", "", ""},
    {"311", 238, "00860", "  EXIGÍVEL A LONGO PRAZO", "", "239+240"},
    {"311", 239, "00890", "    Depósitos Exigíveis a Longo Prazo", "", ""},
    {"311", 240, "00900", "    Obrigações Exigíveis a Longo Prazo", "", "241+242+243+244+245+"},
    {"311", 241, "00910", "    Operações de Crédito Internas - Longo Prazo", "", ""},
    {"311", 242, "00920", "    Operações de Crédito Externas - Longo Prazo", "", ""},
    {"311", 243, "00930", "    Obrigações Legais e Tributárias", "", ""},
    {"311", 244, "00940", "    Obrigações a Pagar", "", ""},
    {"311", 245, "00950", "    Outras Exigibilidades", "", ""},
    {"311", 246, "00960", "  RESULTADO DE EXERCÍCIOS FUTUROS", "", ""},
    {"311", 247, "00970", "  PASSIVO REAL", "", "202+225+"},
    {"311", 248, "00980", "  PATRIMÔNIO LÍQUIDO", "", "249+250+251+"},
    {"311", 249, "00990", "    Patrimônio / Capital", "balco like '360000%'", ""},
    {"311", 250, "01000", "    Reservas", "", ""},
    {"311", 251, "01010", "    Resultado Acumulado", "", ""},
    {"311", 252, "01020", "  PASSIVO COMPENSADO", "balco like '380000%'", ""},
};

// The text columns that novaLinha blanks on each new row. A text column added to Campos has to be
// listed here too, or its rows start as NULL instead of empty.
const QStringList kTextos{u"NORDE"_s,    u"RECUR"_s,   u"CODIGO"_s,    u"CODIGO1"_s, u"CODIGO2"_s,
                          u"CODIGO3"_s,  u"CODIGO4"_s, u"CATEGORIA"_s, u"GRUPO"_s,   u"MODALIDADE"_s,
                          u"ELEMENTO"_s, u"NOCAT"_s,   u"FILTRO"_s,    u"CALCULO"_s};
// The order matters: Arquivo::valor addresses these columns by position, so index 0 is VALOR and
// index 3 is VALOR3. Campos creates the amount columns from the same list.
const QStringList kValores{u"VALOR"_s, u"VALOR1"_s, u"VALOR2"_s, u"VALOR3"_s};

// A query's rows read by column name; a NULL reads as "" or 0.
struct Linhas {
    // The whole result is held here and `linha` picks the row that the readers below look at;
    // bloco and balancoAudesp advance it in their loops.
    db::Resultado r;
    int linha = 0;
    QVariant valor(const char* campo) const {
        // A column name the result does not have gives an empty QVariant rather than an error, so
        // a misspelled name shows up as blank text or zero in the report.
        const int i = r.indiceCampo(QString::fromLatin1(campo));
        return i < 0 ? QVariant() : r.linhas[linha][i];
    }
    QString texto(const char* campo) const {
        // Trimming removes leading blanks as well, so a caption whose indentation matters has to
        // be read through valor instead, as the revenue block does with NOME.
        const QVariant v = valor(campo);
        return v.isNull() ? QString() : v.toString().trimmed();
    }
    double numero(const char* campo) const { return valor(campo).toDouble(); }
};

// The table being filled: every new row starts with empty texts and zero
// amounts, SEQ counting within its block.
class Arquivo {
public:
    // Recreating the dataset discards whatever it held. Blocks that share a table must therefore
    // share one Arquivo, as the four blocks of the revenue table do; a second Arquivo on the same
    // dataset would lose the earlier blocks.
    explicit Arquivo(ClientDataSet& cds) : cds_(cds) {
        cds_.Close();
        cds_.SetFieldDefs(Campos());
        cds_.CreateDataSet();
    }
    // Leaves the new row open for editing: the caller sets its own columns and must finish with
    // grava.
    void novaLinha(int seq, const QString& norde, const QString& recur) {
        cds_.Append();
        for (const QString& c : kTextos) cds_.FieldByName(c).SetAsString(QString());
        for (const QString& c : kValores) cds_.FieldByName(c).SetAsFloat(0);
        cds_.FieldByName(u"SEQ"_s).SetAsInteger(seq);
        // Has to follow the loop over kTextos, which blanks NORDE and RECUR along with the other
        // texts.
        cds_.FieldByName(u"NORDE"_s).SetAsString(norde);
        cds_.FieldByName(u"RECUR"_s).SetAsString(recur);
    }
    void texto(const QString& campo, const QString& v) { cds_.FieldByName(campo).SetAsString(v); }
    void valor(int i, double v) { cds_.FieldByName(kValores[i]).SetAsFloat(v); }
    void grava() { cds_.Post(); }

private:
    // Not owned: the dataset belongs to the caller and must outlive this object.
    ClientDataSet& cds_;
};

QString caminho(const QString& pasta, const QString& nome) { return arquivos::localiza(pasta, nome); }

// The economic classification of a row of blocks 301 and 303: its four
// levels, their names and the full code.
void classificacao(Arquivo& a, const Linhas& l, const char* codigo) {
    // The query must supply the four levels and their names under these aliases. The full code is
    // the exception: its column is CATEC in block 301 and CATEC_ANT in block 303, hence the
    // `codigo` parameter.
    const QString cat = l.texto("CATEGORIA"), gru = l.texto("GRUPO"), mod = l.texto("MODALIDADE"),
                  ele = l.texto("ELEMENTO");
    a.texto(u"CODIGO"_s, cat);
    a.texto(u"CODIGO1"_s, cat + u"."_s + gru);
    a.texto(u"CODIGO2"_s, cat + u"."_s + gru + u"."_s + mod);
    a.texto(u"CODIGO3"_s, cat + u"."_s + gru + u"."_s + mod + u"."_s + ele);
    a.texto(u"CODIGO4"_s, l.texto(codigo));
    a.texto(u"CATEGORIA"_s, l.texto("NOMECATEGORIA"));
    a.texto(u"GRUPO"_s, l.texto("NOMEGRUPO"));
    a.texto(u"MODALIDADE"_s, l.texto("NOMEMODALIDADE"));
    a.texto(u"ELEMENTO"_s, l.texto("NOMEELEMENTO"));
    a.texto(u"NOCAT"_s, l.texto("NOMEDESDOBRO"));
}

void funcao(Arquivo& a, const Linhas& l) {
    // Function and subfunction reuse the columns of the economic classification: function 10 with
    // subfunction 301 gives CODIGO "10" and CODIGO1 "10.301", with the names in CATEGORIA and
    // NOCAT. The remaining levels keep the empty text set by novaLinha.
    a.texto(u"CODIGO"_s, l.texto("FUNCAO"));
    a.texto(u"CODIGO1"_s, l.texto("FUNCAO") + u"."_s + l.texto("SUBFUNCAO"));
    a.texto(u"CATEGORIA"_s, l.texto("NOMEFUNCAO"));
    a.texto(u"NOCAT"_s, l.texto("NOMESUBFUNCAO"));
}

void pagamentos(Arquivo& a, const Linhas& l) {
    // For blocks 303 and 304 the four amounts are payments and cancellations, unprocessed payables
    // first and processed ones after. The same columns mean something else in the blocks filled by
    // execucao, so a reader has to check NORDE first.
    a.valor(0, l.numero("PAGONAOPROCESSADO"));
    a.valor(1, l.numero("ANULANAOPROCESSADO"));
    a.valor(2, l.numero("PAGOPROCESSADO"));
    a.valor(3, l.numero("ANULAPROCESSADO"));
}

void execucao(Arquivo& a, const Linhas& l) {
    // For blocks 301 and 302 the amounts are committed, liquidated and paid. VALOR3 keeps the zero
    // from novaLinha.
    a.valor(0, l.numero("EMPENHADO"));
    a.valor(1, l.numero("LIQUIDADO"));
    a.valor(2, l.numero("PAGO"));
}

// Runs `sql` and appends one row of block `norde` per result row.
void bloco(db::Conexao& conexao, Arquivo& a, const QString& sql, const QString& norde, const QString& recur,
           const std::function<void(Arquivo&, const Linhas&)>& preenche) {
    // SEQ follows the order in which the query returns its rows and restarts at 1 for each block,
    // so in the revenue table the same SEQ occurs under several NORDE values. An empty result
    // simply adds no rows.
    Linhas l{db::buscaTodas(conexao, sql)};
    for (l.linha = 0; l.linha < l.r.linhas.size(); ++l.linha) {
        a.novaLinha(l.linha + 1, norde, recur);
        preenche(a, l);
        a.grava();
    }
}

QString sqlReceita(const QString& ano) {
    // All five branches of the union read this same source, so their levels cover the same period
    // and entries. The year is pasted into the SQL text, which is why GERA_XML_101 calls validaAno
    // first.
    const QString origem = u"FROM RECEITA_NIVEL('01.01."_s + ano + u"','31.12."_s + ano + u"') A "_s +
                           u"INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA "_s;
    // One branch per level, 1 to 4 and then 7, each indenting the name three blanks deeper. The
    // same revenue is counted once in every level it reaches, so amounts of different levels must
    // not be added together. Levels 3 and 4 are dropped when their code merely repeats the level
    // above. Sorting by code and then ORDEM puts the higher level first when two levels share a
    // code. UNION removes no amounts, because ORDEM differs between branches.
    return u"SELECT CAST(1 AS INTEGER) AS ORDEM, N1 AS CODIGO, CAST(NOME1 AS VARCHAR(80)) AS NOME, "
           "CAST(SUM(ATUAL) AS NUMERIC(14, 2)) AS ARRECADADO_TOTAL "_s +
           origem + u"WHERE N1 IS NOT NULL "_s + u"GROUP BY  1, 2, 3 "_s + u"UNION "_s +
           u"SELECT CAST(2 AS INTEGER) AS ORDEM, N2 AS CODIGO, CAST('   '||NOME2 AS VARCHAR(80)) AS NOME, "
           "CAST(SUM(ATUAL) AS NUMERIC(14, 2)) AS ARRECADADO_TOTAL "_s +
           origem + u"WHERE N2 IS NOT NULL "_s + u"GROUP BY  1, 2, 3 "_s + u"UNION "_s +
           u"SELECT CAST(3 AS INTEGER) AS ORDEM, N3 AS CODIGO, CAST('      '||NOME3 AS VARCHAR(80)) AS NOME, "
           "CAST(SUM(ATUAL) AS NUMERIC(14, 2)) AS ARRECADADO_TOTAL "_s +
           origem + u"WHERE N3 IS NOT NULL AND N3 <> N2 "_s + u"GROUP BY  1, 2, 3 "_s + u"UNION "_s +
           u"SELECT CAST(4 AS INTEGER) AS ORDEM, N4 AS CODIGO, CAST('         '||NOME4 AS VARCHAR(80)) AS NOME, "
           "CAST(SUM(ATUAL) AS NUMERIC(14, 2)) AS ARRECADADO_TOTAL "_s +
           origem + u"WHERE N4 IS NOT NULL AND N4 <> N3 "_s + u"GROUP BY  1, 2, 3 "_s + u"UNION "_s +
           u"SELECT CAST(7 AS INTEGER) AS ORDEM, N7 AS CODIGO, CAST('            '|| NOME7 AS VARCHAR(80)) AS NOME, "
           "CAST(SUM(ATUAL) AS NUMERIC(14, 2)) AS ARRECADADO_TOTAL "_s +
           origem + u"WHERE N7 IS NOT NULL "_s + u"GROUP BY  1, 2, 3 "_s + u"ORDER BY 2,1"_s;
}

QString sqlDespesaCategoria(const QString& ano) {
    // GROUP BY counts positions: the first eleven columns are codes and names, so a new column
    // placed before the sums shifts the list. The inner joins drop expense whose code is missing
    // from a name table. HAVING keeps a row as long as one of the three sums is nonzero, for
    // example nothing committed but 50 paid.
    return u" select A.CATEC, A.categoria,C.NOME NOMECATEGORIA,A.grupo,G.NOME NOMEGRUPO,A.modalidade,M.NOME "
           "NOMEMODALIDADE,A.elemento,E.NOME NOMEELEMENTO,A.desdobro,D.NOME NOMEDESDOBRO,sum(empatual)EMPENHADO,"
           "sum(liqatual) LIQUIDADO,sum(pagoatual) PAGO,  CAST(sum(empatual)-sum(pagoatual) AS NUMERIC(14,2))  "
           "A_PAGAR,  CAST((sum(empatual)-sum(pagoatual)) - (sum(liqatual)-sum(pagoatual)) AS NUMERIC(14,2)) "
           "A_PAGAR_NAO_PROCESSADO,  CAST(sum(liqatual)-sum(pagoatual) AS NUMERIC(14,2)) A_PAGAR_PROCESSADO  from "
           "despesa_nivel('01.01."_s +
           ano + u"','31.12."_s + ano + u"') A "_s + u" inner join tabcategoria c on c.categoria=a.categoria "_s +
           u" inner join tabgrupo g on g.grupo=a.grupo "_s +
           u" inner join tabmodalidade m on m.modalidade=a.modalidade "_s +
           u" inner join tabelemento e on e.elemento=a.elemento "_s + u" inner join tabcatec d on d.catec=a.catec "_s +
           u" group by 1,2,3,4,5,6,7,8,9,10,11 having sum(empatual)<>0 or sum(liqatual)<>0 or sum(pagoatual)<>0 "_s;
}

// Shared by both payables queries so that they split the amounts by the same rule. A NULL RPROC
// counts as unprocessed: with VAPAG 100 and VAPAGANULA 0 such a row adds 100 to PAGONAOPROCESSADO
// and 0 to PAGOPROCESSADO. The text closes the select list, so it must not end in a comma.
const QString kSomasRestos =
    u"  SUM(  CASE WHEN  (DESDIS.RPROC IS NULL OR RPROC='N') THEN  A.VAPAG+A.VAPAGANULA ELSE 0 END) "
    "PAGONAOPROCESSADO,  SUM(CASE WHEN  DESDIS.RPROC IS NULL OR RPROC='N' THEN  A.VADEMANULA ELSE 0 END) "
    "ANULANAOPROCESSADO,  SUM(  CASE WHEN  DESDIS.RPROC='S' THEN  A.VAPAG+A.VAPAGANULA ELSE 0 END) "
    "PAGOPROCESSADO,  SUM(CASE WHEN  DESDIS.RPROC='S' THEN  A.VADEMANULA ELSE 0 END) ANULAPROCESSADO  "_s;

QString sqlRestosCategoria(const QString& ano) {
    return u" SELECT E.CATEC_ANT, SUBSTRING(E.CATEC_ANT FROM 1 FOR 1)CATEGORIA,C.NOME NOMECATEGORIA,  "
           "SUBSTRING(E.CATEC_ANT FROM 3 FOR 1)GRUPO,G.NOME NOMEGRUPO,  SUBSTRING(E.CATEC_ANT FROM 5 FOR "
           "2)MODALIDADE,M.NOME NOMEMODALIDADE,  SUBSTRING(E.CATEC_ANT FROM 8 FOR 2)ELEMENTO ,L.NOME NOMEELEMENTO,  "
           "E.CATEC_ANT DESDOBRO,D.NOME NOMEDESDOBRO,"_s +
           kSomasRestos + u"FROM CALCULA_SITUACAO_COM_ANULACAO('31.12."_s + ano + u"') A "_s +
           u" INNER JOIN DESPES E ON E.PKEMP=A.PKEMP "_s + u" INNER JOIN DESDIS ON DESDIS.FICHA=E.FICHA "_s +
           u" left join tabcategoria c on c.categoria=SUBSTRING(E.CATEC_ANT FROM 1 FOR 1) "_s +
           u" left join tabgrupo g on g.grupo=SUBSTRING(E.CATEC_ANT FROM 3 FOR 1) "_s +
           u" left join tabmodalidade m on m.modalidade=SUBSTRING(E.CATEC_ANT FROM 5 FOR 2) "_s +
           u" left join tabelemento L on L.elemento=SUBSTRING(E.CATEC_ANT FROM 8 FOR 2) "_s +
           u" left join tabcatec d on d.catec=E.catec_ANT "_s + u" WHERE DESDIS.BALCO LIKE '3211%' "_s +
           u" GROUP BY 1,2,3,4,5,6,7,8,9,10,11 "_s;
}

QString sqlRestosFuncao(const QString& ano) {
    // CFPRO_ANT is also cut by position: a value starting "10.301" gives function 10 and
    // subfunction 301. The joins to the name tables are inner here, so a code without an entry
    // there yields no row.
    return u" SELECT  SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2)FUNCAO,C.NOME NOMEFUNCAO,  SUBSTRING(E.CFPRO_ANT FROM 4 "
           "FOR 3)SUBFUNCAO,G.NOME NOMESUBFUNCAO,"_s +
           kSomasRestos + u"FROM CALCULA_SITUACAO_COM_ANULACAO('31.12."_s + ano + u"') A "_s +
           u" INNER JOIN DESPES E ON E.PKEMP=A.PKEMP "_s + u" INNER JOIN DESDIS ON DESDIS.FICHA=E.FICHA "_s +
           u" inner join tabFUNCAO c on c.FUNCAO=SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2) "_s +
           u" inner join tabSUBFUNCAO g on g.SUBFUNCAO=SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3) "_s +
           u" WHERE DESDIS.BALCO LIKE '3211%' "_s + u" GROUP BY 1,2,3,4 "_s;
}

QString sqlDespesaFuncao(const QString& ano) {
    // The function comes from DESDIS through the FICHA of each expense line, whereas the payables
    // query takes it from the CFPRO_ANT of the commitment itself. Both return the same aliases for
    // the codes and names, which lets funcao serve the two blocks.
    return u"select D.FUNCAO,F.NOME NOMEFUNCAO,D.SUBFUNCAO,S.NOME NOMESUBFUNCAO,sum(empatual)EMPENHADO,"
           "sum(liqatual) LIQUIDADO,sum(pagoatual) PAGO, CAST(sum(empatual)-sum(pagoatual) AS NUMERIC(14,2))  "
           "A_PAGAR, CAST((sum(empatual)-sum(pagoatual)) - (sum(liqatual)-sum(pagoatual)) AS NUMERIC(14,2)) "
           "A_PAGAR_NAO_PROCESSADO, CAST(sum(liqatual)-sum(pagoatual) AS NUMERIC(14,2)) A_PAGAR_PROCESSADO from "
           "despesa_nivel('01.01."_s +
           ano + u"','31.12."_s + ano + u"') A "_s + u"inner join desdis d on d.ficha=a.ficha "_s +
           u"inner join tabFUNCAO F on F.FUNCAO=D.FUNCAO "_s +
           u"inner join tabSUBFUNCAO S on S.SUBFUNCAO=D.SUBFUNCAO "_s +
           u"group by 1,2,3,4 having sum(empatual)<>0 or sum(liqatual)<>0 or sum(pagoatual)<>0 "_s;
}

// Sorting by BALCO is what makes the running SEQ in balancoAudesp follow account order, with class
// 1 ahead of class 2.
const QString kSqlAudesp =
    u"SELECT     A.BALCO, B.TITCO, B.D_C, B.TIPO, B.GRUPO, SUM(A.SALDO_FINAL) SALDO  FROM CONPLA_TCE_MES A INNER "
    "JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE A.MES=14 AND SALDO_FINAL<>0 GROUP BY 1,2,3,4,5 ORDER BY 1"_s;

void balancoFixo(Arquivo& a) {
    // Writes the rows with zero amounts; gera_Receita_Anexo1B and the formula walks fill them
    // later. FILTRO and CALCULO are copied into the dataset because percorreFormulas reads them
    // from there.
    for (const LinhaBalanco& l : kTabela) {
        a.novaLinha(l.seq, QString::fromUtf8(l.norde), QString::fromUtf8(l.recur));
        a.texto(u"NOCAT"_s, QString::fromUtf8(l.nocat));
        a.texto(u"FILTRO"_s, QString::fromUtf8(l.filtro));
        a.texto(u"CALCULO"_s, QString::fromUtf8(l.calculo));
        a.grava();
    }
}

// The audit court's month-14 trial balance: assets (class 1) as they stand,
// liabilities (class 2) with the sign reversed and SEQ above 200, other
// classes kept without a block.
void balancoAudesp(db::Conexao& conexao, Arquivo& a) {
    Linhas l{db::buscaTodas(conexao, kSqlAudesp)};
    int n = 0;
    for (l.linha = 0; l.linha < l.r.linhas.size(); ++l.linha) {
        // Counts every account of whatever class, so liabilities continue the count of the assets.
        // If 40 asset accounts come first, the first liability has n = 41 and SEQ 241, and its
        // balance of -500 is stored as 500.
        ++n;
        const QString balco = l.texto("BALCO");
        const double saldo = l.numero("SALDO");
        QString norde;
        int seq = n;
        double valor = 0;
        if (balco.startsWith(u'1')) {
            norde = u"310"_s;
            valor = saldo;
        } else if (balco.startsWith(u'2')) {
            norde = u"311"_s;
            seq = n + 200;
            valor = -saldo;
        }
        a.novaLinha(seq, norde, balco);
        const QString titulo = l.texto("TITCO");
        // Accounts of TIPO "A" are indented by five blanks under the other titles.
        a.texto(u"NOCAT"_s, l.texto("TIPO") == u"A"_s ? u"     "_s + titulo : titulo);
        a.valor(0, valor);
        a.grava();
    }
}

// One formula walk, from the last row to the first, over `colunas`.
void percorreFormulas(ClientDataSet& cds, const QStringList& colunas) {
    // With the index on SEQ, record number i is the row with the i-th lowest SEQ, which the
    // descending loop relies on.
    cds.SetIndexFieldNames(u"SEQ"_s);
    ClientDataSet leitor;
    // A second cursor over the same rows: the evaluation can search for its terms without moving
    // `cds`, and it sees the totals already posted in this walk.
    leitor.CloneCursor(cds);
    leitor.SetIndexFieldNames(u"SEQ"_s);
    // Going down lets a total use parts with a higher SEQ that are already done: 55, 51 and 46
    // come before 45, which is their sum, and 45 comes before 13.
    for (int i = cds.RecordCount(); i >= 1; --i) {
        cds.SetRecNo(i);
        const QString calculo = cds.FieldByName(u"CALCULO"_s).AsString().trimmed();
        // Rows with a condition keep their ledger sum even if they also carry a formula, as SEQ 59
        // does.
        if (calculo.isEmpty() || !cds.FieldByName(u"FILTRO"_s).AsString().trimmed().isEmpty()) continue;
        const QVariant seq = cds.FieldByName(u"SEQ"_s).Value();
        const std::vector<double> totais = formula::TotaisFormulaDigitacao(leitor, u"SEQ"_s, calculo, colunas,
                                                                           formula::TermoDigitacao::Inteiro, seq, true);
        cds.SetRecNo(i);
        cds.Edit();
        // Totals are matched to columns by position, in the order of `colunas`.
        for (int c = 0; c < colunas.size(); ++c) cds.FieldByName(colunas[c]).SetAsCurrency(totais[c]);
        cds.Post();
    }
}

}  // namespace

QList<FieldDef> Campos() {
    // Every name in kTextos and kValores must be defined here, since novaLinha sets them all by
    // name. The widths also bound the table texts: a condition has 250 characters and a formula
    // 90.
    QList<FieldDef> c{FieldDef(u"SEQ"_s, FieldType::Integer), FieldDef(u"NORDE"_s, FieldType::String, 3),
                      FieldDef(u"RECUR"_s, FieldType::String, 5)};
    for (const QString& n : {u"CODIGO"_s, u"CODIGO1"_s, u"CODIGO2"_s, u"CODIGO3"_s, u"CODIGO4"_s})
        c << FieldDef(n, FieldType::String, 20);
    for (const QString& n : {u"CATEGORIA"_s, u"GRUPO"_s, u"MODALIDADE"_s, u"ELEMENTO"_s, u"NOCAT"_s})
        c << FieldDef(n, FieldType::String, 80);
    c << FieldDef(u"FILTRO"_s, FieldType::String, 250) << FieldDef(u"CALCULO"_s, FieldType::String, 90);
    for (const QString& n : kValores) c << FieldDef(n, FieldType::Float);
    return c;
}

const LinhaBalanco* LinhaBalancoDoSeq(int seq) {
    // The pointer refers to an entry of the constant table, so it stays valid and must not be
    // deleted. A SEQ in the gap, such as 100, gives nullptr.
    for (const LinhaBalanco& l : kTabela)
        if (l.seq == seq) return &l;
    return nullptr;
}

void validaAno(const QString& ano) {
    // The year ends up inside date literals in the SQL text, so a value such as "" or "24" is
    // refused here, before it reaches a query.
    static const QRegularExpression quatroDigitos(u"^\\d{4}$"_s);
    if (!quatroDigitos.match(ano).hasMatch())
        throw Erro(u"O exercício do cadastro do cliente (CADCLI.MEXER) não é um ano válido: \"%1\"."_s.arg(ano));
}

void GERA_XML_101(db::Conexao& conexao, Tabelas& tabelas, const QString& ano, bool audesp,
                  const anexo::Progresso& progresso) {
    validaAno(ano);
    // Must equal the number of avanca calls below: four for the revenue table, one for the expense
    // table and one for the balance.
    progresso.inicia(6);
    {
        Arquivo a(tabelas.receita);
        bloco(conexao, a, sqlReceita(ano), u"300"_s, QString(), [](Arquivo& a, const Linhas& l) {
            const QString codigo = l.texto("CODIGO");
            a.texto(u"RECUR"_s, codigo.left(5));
            a.texto(u"CODIGO"_s, codigo);
            // Read through valor because texto would trim the leading blanks that indent each
            // revenue level.
            a.texto(u"NOCAT"_s, l.valor("NOME").isNull() ? QString() : l.valor("NOME").toString());
            a.valor(0, l.numero("ARRECADADO_TOTAL"));
        });
        progresso.avanca();
        bloco(conexao, a, sqlDespesaCategoria(ano), u"301"_s, u"00900"_s, [](Arquivo& a, const Linhas& l) {
            classificacao(a, l, "CATEC");
            execucao(a, l);
        });
        progresso.avanca();
        bloco(conexao, a, sqlRestosCategoria(ano), u"303"_s, u"00900"_s, [](Arquivo& a, const Linhas& l) {
            classificacao(a, l, "CATEC_ANT");
            pagamentos(a, l);
        });
        progresso.avanca();
        bloco(conexao, a, sqlRestosFuncao(ano), u"304"_s, u"00900"_s, [](Arquivo& a, const Linhas& l) {
            funcao(a, l);
            pagamentos(a, l);
        });
        progresso.avanca();
    }
    {
        Arquivo a(tabelas.despesa);
        bloco(conexao, a, sqlDespesaFuncao(ano), u"302"_s, u"00030"_s, [](Arquivo& a, const Linhas& l) {
            funcao(a, l);
            execucao(a, l);
        });
        progresso.avanca();
    }
    {
        Arquivo a(tabelas.balanco);
        // The two sources leave the table in different states: balancoAudesp stores final
        // balances, while balancoFixo stores rows that still need their sums and formulas.
        if (audesp)
            balancoAudesp(conexao, a);
        else
            balancoFixo(a);
        progresso.avanca();
    }
}

void gera_Receita_Anexo1B(db::Conexao& conexao, ClientDataSet& cds) {
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString norde = cds.FieldByName(u"NORDE"_s).AsString().trimmed();
        if (norde != u"310"_s && norde != u"311"_s) continue;
        const LinhaBalanco* linha = LinhaBalancoDoSeq(cds.FieldByName(u"SEQ"_s).AsInteger());
        // Rows without a condition keep their zero for the formula walk to replace.
        if (!linha || QString::fromUtf8(linha->filtro).trimmed().isEmpty()) continue;
        // The condition is the entire WHERE clause. Some conditions contain a bare OR, as on SEQ
        // 10, so appending an AND would need parentheses around the condition. When no account
        // matches, the sum is NULL and is stored as 0.
        const QVariant v = db::valorUnico(
            conexao, u"select sum(saldo) AS VALOR from conpla where "_s + QString::fromUtf8(linha->filtro));
        cds.Edit();
        cds.FieldByName(u"VALOR"_s).SetAsFloat(v.isNull() ? 0.0 : v.toDouble());
        cds.Post();
    }
}

void CAMPOS_CALCULADOS(ClientDataSet& tabela) { percorreFormulas(tabela, {u"VALOR"_s, u"VALOR1"_s, u"VALOR2"_s}); }

// Balance rows carry a single amount, so VALOR is the one column to total.
void CAMPOS_CALCULADOS_anexo1b(ClientDataSet& tabela) { percorreFormulas(tabela, {u"VALOR"_s}); }

void Grava(Tabelas& tabelas, const QString& pasta) {
    // All three texts are produced before the write is called, so an error while producing one of
    // them leaves the files on disk untouched.
    arquivos::gravaAtomicoJuntos({{caminho(pasta, kArquivoReceita), tabelas.receita.XMLData()},
                                  {caminho(pasta, kArquivoDespesa), tabelas.despesa.XMLData()},
                                  {caminho(pasta, kArquivoBalanco), tabelas.balanco.XMLData()}});
}

void Recalcula(db::Conexao& conexao, const QString& pasta, const QString& ano, bool audesp,
               const anexo::Progresso& progresso) {
    // The tables live in this call alone; an exception in any step before Grava discards them with
    // nothing written.
    Tabelas t;
    GERA_XML_101(conexao, t, ano, audesp, progresso);
    CAMPOS_CALCULADOS(t.receita);
    CAMPOS_CALCULADOS(t.despesa);
    // The audit-court rows must skip these steps. They also use NORDE 310 and 311 with running SEQ
    // numbers, so gera_Receita_Anexo1B would match them to unrelated entries of kTabela, for
    // instance SEQ 4 to the cash condition, and overwrite their balances.
    if (!audesp) {
        gera_Receita_Anexo1B(conexao, t.balanco);
        // Twice: totals built on totals of lower SEQ (58, 247) take their
        // parts' values in the second walk.
        CAMPOS_CALCULADOS_anexo1b(t.balanco);
        // With SEQ 2 at 100, 13 at 300 and 59 at 50, the first walk leaves 58 at 0 and SEQ 1 at
        // 50, because 2 and 13 were still zero when 58 was computed. This walk gives 58 = 400 and
        // SEQ 1 = 450.
        CAMPOS_CALCULADOS_anexo1b(t.balanco);
    }
    Grava(t, pasta);
}

}  // namespace portaria109
