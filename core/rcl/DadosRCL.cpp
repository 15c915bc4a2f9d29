/*
 * Creates and fills the three net-current-revenue files: yearly totals, row configuration (CONF)
 * and monthly data. The totals are filled only on creation, CONF is rebuilt from the table below
 * at each call, and the data file takes its row definitions from CONF while keeping its amounts.
 * CONF therefore has to exist before the data file is filled. The fillers share one pattern: lock
 * the file, mark the dataset as filling, load and check, change the rows in memory, save last, and
 * close the dataset.
 */
#include "core/rcl/DadosRCL.h"

#include "core/rotinas/EstruturaDigitacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Consulta.h"
#include "platform/text/Arquivos.h"
#include "platform/text/TravaArquivo.h"

using namespace Qt::StringLiterals;

namespace {

using digitacao::Linha;

const QString kTot = u"ANX3_RCL_TOT.XML"_s;
const QString kConf = u"ANX3_RCL_RJ36_CONF.XML"_s;
const QString kDados = u"ANX3_RCL_RJ36_Dados.XML"_s;
const QString kNomeTot = u"TOTAL RECEITA CORRENTE LIQUIDA"_s;

// One row per year: six two-month amounts, BIM1 to BIM6, and a previous balance.
QList<FieldDef> camposTot() {
    QList<FieldDef> c{FieldDef(u"ANO"_s, FieldType::Integer), FieldDef(u"NOME"_s, FieldType::String, 40)};
    for (int i = 1; i <= 6; ++i) c << FieldDef(u"BIM%1"_s.arg(i), FieldType::Currency);
    c << FieldDef(u"SALD_ANT"_s, FieldType::Currency);
    return c;
}

// TOTAL is a two-character text here, holding marks such as "T1" or "D"; in the data file the
// field of the same name is an amount.
QList<FieldDef> camposConf() {
    return {FieldDef(u"CODRE"_s, FieldType::String, 13),   FieldDef(u"RECUR"_s, FieldType::String, 5),
            FieldDef(u"NOCAT"_s, FieldType::String, 55),   FieldDef(u"SEQ"_s, FieldType::Integer),
            FieldDef(u"TIPO"_s, FieldType::String, 2),     FieldDef(u"TOTAL"_s, FieldType::String, 2),
            FieldDef(u"TPEM"_s, FieldType::String, 2),     FieldDef(u"CALCULO"_s, FieldType::String, 80),
            FieldDef(u"FILTRO"_s, FieldType::String, 255), FieldDef(u"FILTROANT"_s, FieldType::String, 255),
            FieldDef(u"LINHAMA"_s, FieldType::Integer)};
}

// The row definitions shared with CONF, followed by the amounts VALOR01 to VALOR24, TOTAL and
// PREV_ATUAL. There is no FILTRO here: the filters stay in CONF.
QList<FieldDef> camposDados() {
    QList<FieldDef> c{FieldDef(u"CODRE"_s, FieldType::String, 13),   FieldDef(u"RECUR"_s, FieldType::String, 5),
                      FieldDef(u"NOCAT"_s, FieldType::String, 55),   FieldDef(u"SEQ"_s, FieldType::Integer),
                      FieldDef(u"TIPO"_s, FieldType::String, 2),     FieldDef(u"TPEM"_s, FieldType::String, 2),
                      FieldDef(u"CALCULO"_s, FieldType::String, 80), FieldDef(u"IE"_s, FieldType::Integer),
                      FieldDef(u"DTLAN"_s, FieldType::Date)};
    for (int i = 1; i <= 24; ++i) c << FieldDef(u"VALOR%1"_s.arg(i, 2, 10, QLatin1Char('0')), FieldType::Currency);
    c << FieldDef(u"TOTAL"_s, FieldType::Currency) << FieldDef(u"PREV_ATUAL"_s, FieldType::Currency);
    return c;
}

// The default CONF rows, in their order. With comPatronal false row 26 is
// left out and the deductions (row 23) do not name it.
QList<Linha> linhasConf(bool comPatronal) {
    struct L {
        int seq;
        QString codre, recur, nocat, tipo, total, tpem, calculo, filtro;
    };
    // The formula and the rows have to agree: row 26 is named only when the loop below also writes
    // it.
    const QString formula23 = comPatronal ? u"25+26+27+28+"_s : u"25+27+28+"_s;
    // Row 1 adds the detail rows 3 to 7 and 14 to 21 and so leaves out their group rows 2 and 13;
    // naming both would count the same revenue twice. Row 7 takes what remains of '11%' after the
    // codes of rows 3 to 6, so a change to one of those filters must be repeated in it. Row 30 is
    // "1+23-", revenue less deductions. SEQ skips 24 and 29, so a row's number is not its
    // position.
    const QList<L> tabela{
        {1, u"1000.00.00"_s, u"00010"_s, u"RECEITAS CORRENTES (I)"_s, u"14"_s, u"T1"_s, u"TI"_s,
         u"3+4+5+6+7+8+9+10+11+12+14+15+16+17+18+19+20+21+22+"_s, u"CODRE LIKE '1%'"_s},
        {2, u"1100.00.00"_s, u"00020"_s, u" RECEITA TRIBUTÁRIA"_s, u"15"_s, QString(), u"VA"_s, u"3+4+5+6+7+"_s,
         u"CODRE LIKE '11%'"_s},
        {3, u"1112.02"_s, u"00021"_s, u"  IPTU"_s, u"16"_s, QString(), u"VA"_s, QString(), u"CODRE LIKE '1112.02%'"_s},
        {4, u"1113.05"_s, u"00022"_s, u"  ISS"_s, u"17"_s, QString(), u"VA"_s, QString(), u"CODRE LIKE  '1113.05%'"_s},
        {5, u"1112.08"_s, u"00023"_s, u"  ITBI"_s, u"18"_s, QString(), u"VA"_s, QString(), u"CODRE LIKE '1112.08%'"_s},
        {6, u"1112.04"_s, u"00024"_s, u"  IRRF"_s, u"19"_s, QString(), u"VA"_s, QString(), u"CODRE LIKE '1112.04%'"_s},
        {7, u"11"_s, u"00025"_s, u"  Outras receitas Tributárias"_s, u"20"_s, QString(), u"VA"_s, QString(),
         u"(CODRE LIKE '11%') AND (CODRE NOT LIKE '1112.02%' AND CODRE NOT LIKE '1113.05%' AND CODRE NOT "
         "LIKE '1112.08%' AND CODRE NOT LIKE '1112.04%')"_s},
        {8, u"1200.00.00"_s, u"00030"_s, u" RECEITA DE CONTRIBUIÇÕES"_s, u"21"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '12%'"_s},
        {9, u"1300.00.00"_s, u"00040"_s, u" RECEITA PATRIMONIAL"_s, u"22"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '13%'"_s},
        {10, u"1400.00.00"_s, u"00050"_s, u" RECEITA AGROPECUÁRIA"_s, u"23"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '14%'"_s},
        {11, u"1500.00.00"_s, u"00060"_s, u" RECEITA INDUSTRIAL"_s, u"24"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '15%'"_s},
        {12, u"1600.00.00"_s, u"00070"_s, u" RECEITA DE SERVIÇO"_s, u"25"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '16%'"_s},
        {13, u"1700.00.00"_s, u"00080"_s, u" TRANSFERENCIAS CORRENTES"_s, u"26"_s, QString(), u"VA"_s,
         u"14+15+16+17+18+19+20+21+"_s, u"CODRE LIKE '17%'"_s},
        {14, u"1721.01.02"_s, u"00081"_s, u"   Cota Parte do FPM"_s, u"27"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '1721.01.02%'"_s},
        {15, u"1722.01.01"_s, u"00082"_s, u"   Cota Parte do ICMS"_s, u"28"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '1722.01.01%'"_s},
        {16, u"1722.01.02"_s, u"00083"_s, u"   Cota Parte do IPVA"_s, u"29"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '1722.01.02%'"_s},
        {17, u"1722.01.05"_s, u"00084"_s, u"   Cota Parte do ITR"_s, u"30"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '1722.01.05%'"_s},
        {18, u"1721.36.00"_s, u"00085"_s, u"   Transf. da LC 87/1996"_s, u"31"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '1721.36%'"_s},
        {19, u"1722.01.04"_s, u"00086"_s, u"   Transf. da LC 61/1989"_s, u"32"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '1722.01.04%'"_s},
        {20, u"FUNDEB"_s, u"00087"_s, u"   Transferencias do FUNDEB"_s, u"33"_s, QString(), QString(), QString(),
         u"CODRE LIKE '1724%'"_s},
        {21, u"17"_s, u"00088"_s, u"   Outras Transferências Correntes"_s, u"34"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '17%' AND SUBSTRING(CODRE FROM 1 FOR 10) NOT IN "
         "('1721.01.02','1722.01.01','1722.01.02') AND CODRE NOT LIKE '1724%'"_s},
        {22, u"19"_s, u"00090"_s, u" OUTRAS RECEITAS CORRENTES"_s, u"35"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '19%'"_s},
        {23, u"9"_s, u"00100"_s, u"DEDUÇÕES ( II )"_s, u"36"_s, u"T2"_s, u"TI"_s, formula23, QString()},
        {25, u"1210.29.02"_s, u"00130"_s, u" Contrib. Plano de Seguridade Social Servidor"_s, u"37"_s, QString(),
         u"VA"_s, QString(),
         u"(CODRE LIKE '1210.29.07%' OR CODRE LIKE '1210.29.09%' OR CODRE LIKE '1210.29.11%') OR (CODRE "
         "LIKE '12%' AND TIPO='CS')"_s},
        {26, u"1210.29.01"_s, u"00140"_s, u"  Patronal"_s, u"0"_s, QString(), u"VA"_s, QString(),
         u"CODRE LIKE '1210.29.01%'"_s},
        {27, u"1210.46"_s, u"00150"_s, u" Compens Financ. entre Regimes Previd."_s, u"38"_s, QString(), u"VA"_s,
         QString(), u"(CODRE LIKE '1210.46%'OR (CODRE LIKE '12%' AND TIPO='CF'))"_s},
        {28, u"972"_s, u"00160"_s, u" Dedução da Receita para Formação do FUNDEB"_s, u"39"_s, u"D"_s, u"VA"_s,
         QString(), u"(CODRE LIKE '97%' OR CODRE LIKE '95%')"_s},
        {30, u"9030"_s, u"00200"_s, u"RECEITA CORRENTE LÍQUIDA (I)-(II)"_s, u"44"_s, u"T3"_s, u"TI"_s, u"1+23-"_s,
         QString()},
    };
    QList<Linha> r;
    for (const L& l : tabela) {
        if (l.seq == 26 && !comPatronal) continue;
        // The values follow the order of kGravadosConf; a column added to one must be added at the
        // same place in the other.
        r << Linha{l.codre, l.recur, l.nocat, l.seq, l.tipo, l.total, l.tpem, l.calculo, l.filtro};
    }
    return r;
}

// Names the values of a Linha from linhasConf by position; SequenciasAnx3_RCL_RJ36 also relies on
// this order to find SEQ.
const QStringList kGravadosConf{u"CODRE"_s, u"RECUR"_s, u"NOCAT"_s,   u"SEQ"_s,   u"TIPO"_s,
                                u"TOTAL"_s, u"TPEM"_s,  u"CALCULO"_s, u"FILTRO"_s};

// Serves both to read a CONF row and to write it to the data file, so the two sides stay in step.
// TOTAL must not be added: it would put a text mark of CONF into the data file's amount.
const QStringList kCopiadosDados{u"CODRE"_s, u"RECUR"_s, u"NOCAT"_s, u"TIPO"_s, u"TPEM"_s, u"SEQ"_s, u"CALCULO"_s};

// Only the existence of a row counts. The pattern is the same as row 26's own filter, so that row
// appears just when RECDIS has something for it to select.
bool temPatronal(db::Conexao& Conexao) {
    db::Consulta q(Conexao);
    q.setSql(u"SELECT * FROM RECDIS WHERE CODRE LIKE '1210.29.01%'"_s);
    q.abre();
    return !q.eof();
}

// Loads Arquivo into Cds with its filter off; any failure is a structure
// error of that file.
void carrega(ClientDataSet& Cds, const QString& arquivo, const QList<FieldDef>& campos) {
    try {
        Cds.Close();
        Cds.LoadFromFile(arquivo);
        Cds.SetFiltered(false);
        digitacao::VerificaEstrutura(Cds, campos);
    } catch (...) {
        digitacao::FechaSemGravar(Cds);
        digitacao::RecusaLeitura(arquivo);
    }
}

}  // namespace

namespace dadosrcl {

void Cria_Tabela_Anx3_RCL_TOT(ClientDataSet& Cds, const QString& Pasta, int Ano) {
    const QString arquivo = arquivos::localiza(Pasta, kTot);
    const arquivos::TravaArquivo trava(arquivo);
    // The lock is already held when creation is tried, so of two programs starting together only
    // the one that made the file fills it. An existing file is left alone, even if it has no row
    // for Ano.
    if (digitacao::CriaArquivoVazio(Cds, arquivo, camposTot())) Conteudo_Anx3_RCL_TOT(Cds, arquivo, Ano);
}

void Conteudo_Anx3_RCL_TOT(ClientDataSet& Cds, const QString& Arquivo, int Ano) {
    const arquivos::TravaArquivo trava(Arquivo);
    digitacao::MarcaPreenchendo preenchendo(Cds);
    carrega(Cds, Arquivo, camposTot());
    try {
        // For Ano 2010 this looks for 2009 and 2010. A year already there is skipped with its
        // amounts untouched, so a repeated call adds no second row.
        for (int a : {Ano - 1, Ano}) {
            if (Cds.Locate(u"ANO"_s, a)) continue;
            Cds.Append();
            Cds.FieldByName(u"ANO"_s).SetAsInteger(a);
            Cds.FieldByName(u"NOME"_s).SetAsString(kNomeTot);
            // Amounts start at an explicit zero, not null.
            for (int i = 1; i <= 6; ++i) Cds.FieldByName(u"BIM%1"_s.arg(i)).SetAsCurrency(0);
            Cds.FieldByName(u"SALD_ANT"_s).SetAsCurrency(0);
            Cds.Post();
        }
        // One save after both years, so the file never holds just the first of two new rows.
        Cds.SaveToFile(Arquivo);
    } catch (...) {
        digitacao::FalhaNaEstrutura(Cds, Arquivo);
    }
    digitacao::FechaSemGravar(Cds);
}

void Cria_Tabela_Anx3_RCL_RJ36_CONF(ClientDataSet& Cds, const QString& Pasta, db::Conexao& Conexao) {
    // Covers creation and filling together; the filler takes the same lock again inside this one.
    const arquivos::TravaArquivo trava(arquivos::localiza(Pasta, kConf));
    digitacao::CriaArquivoVazio(Cds, arquivos::localiza(Pasta, kConf), camposConf());
    Conteudo_Anx3_RCL_RJ36_CONF(Cds, Pasta, Conexao);
}

void Conteudo_Anx3_RCL_RJ36_CONF(ClientDataSet& Cds, const QString& Pasta, db::Conexao& Conexao) {
    const QString arquivo = arquivos::localiza(Pasta, kConf);
    const arquivos::TravaArquivo trava(arquivo);
    digitacao::MarcaPreenchendo preenchendo(Cds);
    // Queried outside the try blocks and before the file is loaded, so a database error reaches
    // the caller as it is and is not reported as a fault of the file.
    const QList<Linha> linhas = linhasConf(temPatronal(Conexao));
    carrega(Cds, arquivo, camposConf());
    try {
        // Clearing first drops rows that are no longer defaults: row 26 disappears once RECDIS has
        // no '1210.29.01%' left. Only the memory copy is emptied, and the file keeps its old rows
        // until the save.
        Cds.EmptyDataSet();
        // Rows are keyed by CODRE here, not SEQ, so each default row needs a code of its own; that
        // is why row 2 has "1100.00.00" and row 7 just "11".
        digitacao::GravaLinhas(Cds, u"CODRE"_s, kGravadosConf, linhas);
        Cds.SaveToFile(arquivo);
    } catch (...) {
        digitacao::FalhaNaEstrutura(Cds, arquivo);
    }
    digitacao::FechaSemGravar(Cds);
}

void Cria_Tabela_Anx3_RCL_RJ36_Dados(ClientDataSet& Cds, const QString& Pasta) {
    const arquivos::TravaArquivo trava(arquivos::localiza(Pasta, kDados));
    digitacao::CriaArquivoVazio(Cds, arquivos::localiza(Pasta, kDados), camposDados());
    Conteudo_Anx3_RCL_RJ36_Dados(Cds, Pasta);
}

// CONF is only read, never made here, so Cria_Tabela_Anx3_RCL_RJ36_CONF has to have run for the
// same folder. The lock covers the data file alone.
void Conteudo_Anx3_RCL_RJ36_Dados(ClientDataSet& Cds, const QString& Pasta) {
    const QString arquivo = arquivos::localiza(Pasta, kDados);
    const QString arquivoConf = arquivos::localiza(Pasta, kConf);
    const arquivos::TravaArquivo trava(arquivo);
    digitacao::MarcaPreenchendo preenchendo(Cds);
    carrega(Cds, arquivo, camposDados());
    // A dataset of its own, because Cds already holds the data file that the rows are merged into.
    ClientDataSet conf(u"cdsConf"_s);
    try {
        conf.LoadFromFile(arquivoConf);
        digitacao::VerificaEstrutura(conf, camposConf());
    } catch (...) {
        // Cds was loaded above and must be closed here too; the error then names CONF, the file
        // that failed, and not the data file.
        digitacao::FechaSemGravar(Cds);
        digitacao::RecusaLeitura(arquivoConf);
    }
    try {
        QList<Linha> linhas;
        // All CONF rows are collected before the first write to Cds, each with its values in
        // kCopiadosDados order.
        for (conf.First(); !conf.Eof(); conf.Next()) {
            Linha l;
            for (const QString& c : kCopiadosDados) l << conf.FieldByName(c).Value();
            linhas << l;
        }
        // Matching by SEQ renews captions, codes and formulas and leaves the amounts, which are
        // not in the list. Rows missing from CONF are not removed: a row 26 written earlier stays
        // with its amounts after CONF has dropped it. Renumbering a default row would therefore
        // attach its definition to another row's amounts.
        digitacao::GravaLinhas(Cds, u"SEQ"_s, kCopiadosDados, linhas);
        Cds.SaveToFile(arquivo);
    } catch (...) {
        digitacao::FalhaNaEstrutura(Cds, arquivo);
    }
    digitacao::FechaSemGravar(Cds);
}

// Asks for the full table, row 26 included, so the answer does not depend on the database: 1 to
// 23, 25 to 28 and 30, in table order.
QList<int> SequenciasAnx3_RCL_RJ36() {
    // The position is looked up by name, so it follows a reordering of kGravadosConf; at present
    // it is 3.
    const qsizetype seq = kGravadosConf.indexOf(u"SEQ"_s);
    QList<int> r;
    for (const Linha& l : linhasConf(true)) r << l[seq].toInt();
    return r;
}

}  // namespace dadosrcl
