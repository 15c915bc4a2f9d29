/*
 * Builds and fills three XML data files through the dataset the caller passes in. The totals file
 * gets one row for the previous year and one for the current year. The CONF file gets a built-in
 * table of revenue rows, each with a formula or a filter, and the Dados file gets its rows from
 * CONF, so CONF has to be on disk before Dados is filled. Each fill loads the file, checks its
 * structure, writes the rows, saves and closes. The year and the choice of CONF rows come from
 * queries shared through dm.
 */
#include "core/ArquivosRCL.h"

#include "core/ArquivoDigitacao.h"
#include "core/BaseDados.h"
#include "core/Caminhos.h"
#include "core/ErroBanco.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Numeros.h"

namespace {

using digitacao::Linha;

const QString kTot = QStringLiteral("ANX3_RCL_TOT.XML");
const QString kConf = QStringLiteral("ANX3_RCL_RJ36_CONF.XML");
const QString kDados = QStringLiteral("ANX3_RCL_RJ36_Dados.XML");
const QString kNomeTot = QStringLiteral("TOTAL RECEITA CORRENTE LIQUIDA");

// The same list is used to create the file and to check it on loading, so a field added, renamed
// or resized here also changes what an existing file is checked against.
QList<FieldDef> camposTot() {
    QList<FieldDef> c{FieldDef(QStringLiteral("ANO"), FieldType::Integer),
                      FieldDef(QStringLiteral("NOME"), FieldType::String, 40)};
    // Gives BIM1 to BIM6. Conteudo_Anx3_RCL_TOT builds the same six names in its own loop, so the
    // two ranges have to stay equal.
    for (int i = 1; i <= 6; ++i) c << FieldDef(QStringLiteral("BIM%1").arg(i), FieldType::Currency);
    c << FieldDef(QStringLiteral("SALD_ANT"), FieldType::Currency);
    return c;
}

// The sizes bound the texts of linhasConf: the longest formula, the one of row 1, takes 50 of the
// 80 characters of CALCULO. FILTROANT and LINHAMA exist in the structure but get no value from the
// fill here.
QList<FieldDef> camposConf() {
    return {FieldDef(QStringLiteral("CODRE"), FieldType::String, 13),
            FieldDef(QStringLiteral("RECUR"), FieldType::String, 5),
            FieldDef(QStringLiteral("NOCAT"), FieldType::String, 55),
            FieldDef(QStringLiteral("SEQ"), FieldType::Integer),
            FieldDef(QStringLiteral("TIPO"), FieldType::String, 2),
            FieldDef(QStringLiteral("TOTAL"), FieldType::String, 2),
            FieldDef(QStringLiteral("TPEM"), FieldType::String, 2),
            FieldDef(QStringLiteral("CALCULO"), FieldType::String, 80),
            FieldDef(QStringLiteral("FILTRO"), FieldType::String, 255),
            FieldDef(QStringLiteral("FILTROANT"), FieldType::String, 255),
            FieldDef(QStringLiteral("LINHAMA"), FieldType::Integer)};
}

// The descriptive fields repeat the types and sizes of camposConf, since their values are copied
// across unchanged from the CONF file. TOTAL is the name to watch: it is a two-character text in
// CONF and a currency amount here, and it is not among the copied fields.
QList<FieldDef> camposDados() {
    QList<FieldDef> c{FieldDef(QStringLiteral("CODRE"), FieldType::String, 13),
                      FieldDef(QStringLiteral("RECUR"), FieldType::String, 5),
                      FieldDef(QStringLiteral("NOCAT"), FieldType::String, 55),
                      FieldDef(QStringLiteral("SEQ"), FieldType::Integer),
                      FieldDef(QStringLiteral("TIPO"), FieldType::String, 2),
                      FieldDef(QStringLiteral("TPEM"), FieldType::String, 2),
                      FieldDef(QStringLiteral("CALCULO"), FieldType::String, 80),
                      FieldDef(QStringLiteral("IE"), FieldType::Integer),
                      FieldDef(QStringLiteral("DTLAN"), FieldType::Date)};
    // The number is padded to two digits, so the names run VALOR01, VALOR02 up to VALOR24; a
    // lookup of VALOR1 would not match.
    for (int i = 1; i <= 24; ++i)
        c << FieldDef(QStringLiteral("VALOR%1").arg(i, 2, 10, QLatin1Char('0')), FieldType::Currency);
    c << FieldDef(QStringLiteral("TOTAL"), FieldType::Currency)
      << FieldDef(QStringLiteral("PREV_ATUAL"), FieldType::Currency);
    return c;
}

// The default CONF rows, in their order. With comPatronal false row 26 is
// left out and the deductions (row 23) do not name it.
QList<Linha> linhasConf(bool comPatronal) {
    // Local shape of one table row. The member order is the order of the initializers below, and
    // all but seq are texts, so two swapped texts would still compile.
    struct L {
        int seq;
        QString codre, recur, nocat, tipo, total, tpem, calculo, filtro;
    };
    // The deductions formula has to agree with the rows kept further down: naming 26 while that
    // row is left out would refer to a row that does not exist.
    const QString formula23 = comPatronal ? QStringLiteral("25+26+27+28+") : QStringLiteral("25+27+28+");
    // Formulas refer to rows by SEQ, and the sign after a number belongs to that number: "1+23-"
    // is row 1 less row 23, as the title (I)-(II) says. Row 1 skips 2 and 13 because they are
    // subtotals of 3 to 7 and 14 to 21, which it already names. Filters of sibling rows follow the
    // same idea: code 1112.02 matches row 3 and is excluded from row 7, so row 2 does not count it
    // twice. SEQ has gaps at 24 and 29, so it is not a position in the list.
    const QList<L> tabela{
        {1, QStringLiteral("1000.00.00"), QStringLiteral("00010"), QStringLiteral("RECEITAS CORRENTES (I)"),
         QStringLiteral("14"), QStringLiteral("T1"), QStringLiteral("TI"),
         QStringLiteral("3+4+5+6+7+8+9+10+11+12+14+15+16+17+18+19+20+21+22+"), QStringLiteral("CODRE LIKE '1%'")},
        {2, QStringLiteral("1100.00.00"), QStringLiteral("00020"), QStringLiteral(" RECEITA TRIBUTÁRIA"),
         QStringLiteral("15"), QString(), QStringLiteral("VA"), QStringLiteral("3+4+5+6+7+"),
         QStringLiteral("CODRE LIKE '11%'")},
        {3, QStringLiteral("1112.02"), QStringLiteral("00021"), QStringLiteral("  IPTU"), QStringLiteral("16"),
         QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '1112.02%'")},
        {4, QStringLiteral("1113.05"), QStringLiteral("00022"), QStringLiteral("  ISS"), QStringLiteral("17"),
         QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE  '1113.05%'")},
        {5, QStringLiteral("1112.08"), QStringLiteral("00023"), QStringLiteral("  ITBI"), QStringLiteral("18"),
         QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '1112.08%'")},
        {6, QStringLiteral("1112.04"), QStringLiteral("00024"), QStringLiteral("  IRRF"), QStringLiteral("19"),
         QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '1112.04%'")},
        {7, QStringLiteral("11"), QStringLiteral("00025"), QStringLiteral("  Outras receitas Tributárias"),
         QStringLiteral("20"), QString(), QStringLiteral("VA"), QString(),
         QStringLiteral("(CODRE LIKE '11%') AND (CODRE NOT LIKE '1112.02%' AND CODRE NOT LIKE '1113.05%' AND CODRE NOT "
                        "LIKE '1112.08%' AND CODRE NOT LIKE '1112.04%')")},
        {8, QStringLiteral("1200.00.00"), QStringLiteral("00030"), QStringLiteral(" RECEITA DE CONTRIBUIÇÕES"),
         QStringLiteral("21"), QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '12%'")},
        {9, QStringLiteral("1300.00.00"), QStringLiteral("00040"), QStringLiteral(" RECEITA PATRIMONIAL"),
         QStringLiteral("22"), QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '13%'")},
        {10, QStringLiteral("1400.00.00"), QStringLiteral("00050"), QStringLiteral(" RECEITA AGROPECUÁRIA"),
         QStringLiteral("23"), QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '14%'")},
        {11, QStringLiteral("1500.00.00"), QStringLiteral("00060"), QStringLiteral(" RECEITA INDUSTRIAL"),
         QStringLiteral("24"), QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '15%'")},
        {12, QStringLiteral("1600.00.00"), QStringLiteral("00070"), QStringLiteral(" RECEITA DE SERVIÇO"),
         QStringLiteral("25"), QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '16%'")},
        {13, QStringLiteral("1700.00.00"), QStringLiteral("00080"), QStringLiteral(" TRANSFERENCIAS CORRENTES"),
         QStringLiteral("26"), QString(), QStringLiteral("VA"), QStringLiteral("14+15+16+17+18+19+20+21+"),
         QStringLiteral("CODRE LIKE '17%'")},
        {14, QStringLiteral("1721.01.02"), QStringLiteral("00081"), QStringLiteral("   Cota Parte do FPM"),
         QStringLiteral("27"), QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '1721.01.02%'")},
        {15, QStringLiteral("1722.01.01"), QStringLiteral("00082"), QStringLiteral("   Cota Parte do ICMS"),
         QStringLiteral("28"), QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '1722.01.01%'")},
        {16, QStringLiteral("1722.01.02"), QStringLiteral("00083"), QStringLiteral("   Cota Parte do IPVA"),
         QStringLiteral("29"), QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '1722.01.02%'")},
        {17, QStringLiteral("1722.01.05"), QStringLiteral("00084"), QStringLiteral("   Cota Parte do ITR"),
         QStringLiteral("30"), QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '1722.01.05%'")},
        {18, QStringLiteral("1721.36.00"), QStringLiteral("00085"), QStringLiteral("   Transf. da LC 87/1996"),
         QStringLiteral("31"), QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '1721.36%'")},
        {19, QStringLiteral("1722.01.04"), QStringLiteral("00086"), QStringLiteral("   Transf. da LC 61/1989"),
         QStringLiteral("32"), QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '1722.01.04%'")},
        {20, QStringLiteral("FUNDEB"), QStringLiteral("00087"), QStringLiteral("   Transferencias do FUNDEB"),
         QStringLiteral("33"), QString(), QString(), QString(), QStringLiteral("CODRE LIKE '1724%'")},
        {21, QStringLiteral("17"), QStringLiteral("00088"), QStringLiteral("   Outras Transferências Correntes"),
         QStringLiteral("34"), QString(), QStringLiteral("VA"), QString(),
         QStringLiteral("CODRE LIKE '17%' AND SUBSTRING(CODRE FROM 1 FOR 10) NOT IN "
                        "('1721.01.02','1722.01.01','1722.01.02') AND CODRE NOT LIKE '1724%'")},
        {22, QStringLiteral("19"), QStringLiteral("00090"), QStringLiteral(" OUTRAS RECEITAS CORRENTES"),
         QStringLiteral("35"), QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '19%'")},
        {23, QStringLiteral("9"), QStringLiteral("00100"), QStringLiteral("DEDUÇÕES ( II )"), QStringLiteral("36"),
         QStringLiteral("T2"), QStringLiteral("TI"), formula23, QString()},
        {25, QStringLiteral("1210.29.02"), QStringLiteral("00130"),
         QStringLiteral(" Contrib. Plano de Seguridade Social Servidor"), QStringLiteral("37"), QString(),
         QStringLiteral("VA"), QString(),
         QStringLiteral("(CODRE LIKE '1210.29.07%' OR CODRE LIKE '1210.29.09%' OR CODRE LIKE '1210.29.11%') OR (CODRE "
                        "LIKE '12%' AND TIPO='CS')")},
        {26, QStringLiteral("1210.29.01"), QStringLiteral("00140"), QStringLiteral("  Patronal"), QStringLiteral("0"),
         QString(), QStringLiteral("VA"), QString(), QStringLiteral("CODRE LIKE '1210.29.01%'")},
        {27, QStringLiteral("1210.46"), QStringLiteral("00150"),
         QStringLiteral(" Compens Financ. entre Regimes Previd."), QStringLiteral("38"), QString(),
         QStringLiteral("VA"), QString(), QStringLiteral("(CODRE LIKE '1210.46%'OR (CODRE LIKE '12%' AND TIPO='CF'))")},
        {28, QStringLiteral("972"), QStringLiteral("00160"),
         QStringLiteral(" Dedução da Receita para Formação do FUNDEB"), QStringLiteral("39"), QStringLiteral("D"),
         QStringLiteral("VA"), QString(), QStringLiteral("(CODRE LIKE '97%' OR CODRE LIKE '95%')")},
        {30, QStringLiteral("9030"), QStringLiteral("00200"), QStringLiteral("RECEITA CORRENTE LÍQUIDA (I)-(II)"),
         QStringLiteral("44"), QStringLiteral("T3"), QStringLiteral("TI"), QStringLiteral("1+23-"), QString()},
    };
    QList<Linha> r;
    for (const L& l : tabela) {
        // Dropping the row does not renumber the others: 27 and 28 keep their SEQ, which the
        // formulas depend on.
        if (l.seq == 26 && !comPatronal) continue;
        // The values stand in the order of kGravadosConf; a field moved in one place has to move
        // in the other.
        r << Linha{l.codre, l.recur, l.nocat, l.seq, l.tipo, l.total, l.tpem, l.calculo, l.filtro};
    }
    return r;
}

// Names the fields for the values that linhasConf puts in a Linha, position by position. SEQ is
// the fourth in both.
const QStringList kGravadosConf{QStringLiteral("CODRE"), QStringLiteral("RECUR"),   QStringLiteral("NOCAT"),
                                QStringLiteral("SEQ"),   QStringLiteral("TIPO"),    QStringLiteral("TOTAL"),
                                QStringLiteral("TPEM"),  QStringLiteral("CALCULO"), QStringLiteral("FILTRO")};

// Serves as both the read list on CONF and the write list on Dados, so its own order is free, but
// each name must exist in camposConf and in camposDados.
const QStringList kCopiadosDados{QStringLiteral("CODRE"),  QStringLiteral("RECUR"), QStringLiteral("NOCAT"),
                                 QStringLiteral("TIPO"),   QStringLiteral("TPEM"),  QStringLiteral("SEQ"),
                                 QStringLiteral("CALCULO")};

// Looks for at least one RECDIS row whose code starts with 1210.29.01. The query object is shared,
// so it is closed before its statement is replaced and again once the answer is known.
bool temPatronal() {
    db::Consulta& q = dm->qrAtualiza;
    q.fecha();
    q.setSql(QStringLiteral("SELECT * FROM RECDIS WHERE CODRE LIKE '1210.29.01%'"));
    q.abre();
    // Right after opening, eof is true just when the result is empty, so no row has to be read.
    const bool tem = !q.eof();
    q.fecha();
    return tem;
}

// Reopens qrCliente with the statement it already carries, so the year is read anew on each call,
// and closes it again afterwards.
int anoExercicio() {
    db::Consulta& q = dm->qrCliente;
    q.fecha();
    q.abre();
    // Without a client row the text is empty, and leInteiro is left to deal with it.
    const QString mexer = q.eof() ? QString() : q.valor(QStringLiteral("MEXER")).toString();
    q.fecha();
    return numeros::leInteiro(mexer);
}

// Loads Arquivo into Cds with its filter off; any failure is a structure
// error of that file.
void carrega(ClientDataSet& Cds, const QString& arquivo, const QList<FieldDef>& campos) {
    // Closing comes first because the same dataset object may still hold another file from an
    // earlier call.
    try {
        Cds.Close();
        Cds.LoadFromFile(arquivo);
        // A filter left on could hide rows; the totals fill would then miss a year that is present
        // and append it a second time.
        Cds.SetFiltered(false);
        digitacao::VerificaEstrutura(Cds, campos);
    } catch (...) {
        // The dataset is closed before the error is reported, so it is not left holding a file
        // with the wrong structure.
        digitacao::FechaSemGravar(Cds);
        digitacao::ErroEstrutura(arquivo);
    }
}

}  // namespace

// The fill runs from here only when CriaArquivoVazio returns true. The other two Cria functions
// ignore that result and fill on each call.
void Cria_Tabela_Anx3_RCL_TOT(ClientDataSet& Cds) {
    const QString arquivo = arquivos::localiza(BuscaCaminho(QStringLiteral("D")), kTot);
    if (digitacao::CriaArquivoVazio(Cds, arquivo, camposTot())) Conteudo_Anx3_RCL_TOT(Cds, arquivo);
}

// Adds the missing years and leaves the rows already there untouched, so running it again on a
// complete file changes no amounts.
void Conteudo_Anx3_RCL_TOT(ClientDataSet& Cds, const QString& Arquivo) {
    digitacao::MarcaPreenchendo preenchendo(Cds);
    // Read outside the try blocks, so a database failure travels up as it is and is not reported
    // as a fault of the XML file.
    const int ano = anoExercicio();
    carrega(Cds, Arquivo, camposTot());
    try {
        // With 2015 as the current year this visits 2014 and then 2015.
        for (int a : {ano - 1, ano}) {
            // A year that is already present keeps its amounts; without this test a second run
            // would add duplicate rows of zeros.
            if (Cds.Locate(QStringLiteral("ANO"), a)) continue;
            Cds.Append();
            Cds.FieldByName(QStringLiteral("ANO")).SetAsInteger(a);
            Cds.FieldByName(QStringLiteral("NOME")).SetAsString(kNomeTot);
            // The amounts are set to zero explicitly, so a new row holds numbers and not nulls.
            for (int i = 1; i <= 6; ++i) Cds.FieldByName(QStringLiteral("BIM%1").arg(i)).SetAsCurrency(0);
            Cds.FieldByName(QStringLiteral("SALD_ANT")).SetAsCurrency(0);
            Cds.Post();
        }
        Cds.SaveToFile(Arquivo);
    } catch (...) {
        digitacao::FalhaNoArquivo(Cds, Arquivo);
    }
    // Has to stay after SaveToFile: it is the save above, not this call, that puts the new rows on
    // disk.
    digitacao::FechaSemGravar(Cds);
}

// The rows are rewritten even when the file was there before, so edits made to the CONF file are
// lost on each call.
void Cria_Tabela_Anx3_RCL_RJ36_CONF(ClientDataSet& Cds, const QString& Pasta) {
    digitacao::CriaArquivoVazio(Cds, arquivos::localiza(Pasta, kConf), camposConf());
    Conteudo_Anx3_RCL_RJ36_CONF(Cds, Pasta);
}

void Conteudo_Anx3_RCL_RJ36_CONF(ClientDataSet& Cds, const QString& Pasta) {
    const QString arquivo = arquivos::localiza(Pasta, kConf);
    digitacao::MarcaPreenchendo preenchendo(Cds);
    // The RECDIS query runs before the file is loaded and outside the try, so a failure in it
    // leaves the file untouched.
    const QList<Linha> linhas = linhasConf(temPatronal());
    carrega(Cds, arquivo, camposConf());
    try {
        // The old rows go first, so row 26 from an earlier run does not survive once RECDIS has no
        // patronal code. On disk nothing changes until SaveToFile.
        Cds.EmptyDataSet();
        digitacao::GravaLinhas(Cds, QStringLiteral("CODRE"), kGravadosConf, linhas);
        Cds.SaveToFile(arquivo);
    } catch (...) {
        digitacao::FalhaNoArquivo(Cds, arquivo);
    }
    digitacao::FechaSemGravar(Cds);
}

void Cria_Tabela_Anx3_RCL_RJ36_Dados(ClientDataSet& Cds, const QString& Pasta) {
    digitacao::CriaArquivoVazio(Cds, arquivos::localiza(Pasta, kDados), camposDados());
    Conteudo_Anx3_RCL_RJ36_Dados(Cds, Pasta);
}

// Copies the descriptive fields of the CONF rows into Dados, so the CONF file in the same folder
// must exist and have the expected structure.
void Conteudo_Anx3_RCL_RJ36_Dados(ClientDataSet& Cds, const QString& Pasta) {
    const QString arquivo = arquivos::localiza(Pasta, kDados);
    const QString arquivoConf = arquivos::localiza(Pasta, kConf);
    digitacao::MarcaPreenchendo preenchendo(Cds);
    carrega(Cds, arquivo, camposDados());
    // A separate local dataset is used because Cds already holds the Dados file; it goes away when
    // the function ends.
    ClientDataSet conf(QStringLiteral("cdsConf"));
    try {
        conf.LoadFromFile(arquivoConf);
        digitacao::VerificaEstrutura(conf, camposConf());
    } catch (...) {
        // Cds was loaded just above, so it is closed here too, and the error names the CONF file,
        // which is the one that could not be used.
        digitacao::FechaSemGravar(Cds);
        digitacao::ErroEstrutura(arquivoConf);
    }
    try {
        QList<Linha> linhas;
        // The CONF rows are collected in memory first, in file order, and written in one go
        // afterwards.
        for (conf.First(); !conf.Eof(); conf.Next()) {
            Linha l;
            // The values are appended in the order of kCopiadosDados, the same list that names the
            // target fields in the GravaLinhas call.
            for (const QString& c : kCopiadosDados) l << conf.FieldByName(c).Value();
            linhas << l;
        }
        // Unlike the CONF fill, Cds is not emptied beforehand: the rows loaded from the Dados file
        // are still in it when the CONF rows are handed over with SEQ.
        digitacao::GravaLinhas(Cds, QStringLiteral("SEQ"), kCopiadosDados, linhas);
        Cds.SaveToFile(arquivo);
    } catch (...) {
        digitacao::FalhaNoArquivo(Cds, arquivo);
    }
    digitacao::FechaSemGravar(Cds);
}
