/*
 * Creates and fills the XML dataset files in which figures for fiscal and social security
 * statements are entered, and writes a separate file holding one target amount. Each of the three
 * table files is described by a model with its name, fields and default rows, built on first use
 * and then shared read-only. The Cria_ functions make an empty file and then fill it, while the
 * Conteudo_ functions fill a file that must already exist with matching fields. Both routes end in
 * the same routine, which loads the file into the caller's dataset, checks its structure, writes
 * the rows and saves. The target amount takes its own path with a local dataset.
 */
#include "core/ArquivosDigitacaoRREO.h"

#include "core/ArquivoDigitacao.h"
#include "core/ErroBanco.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"

namespace {

using digitacao::Linha;

// The fields of one kind of file, the fields its filler writes (in the order
// of the rows below), and its default rows.
struct Modelo {
    // The models are built with positional braces, Modelo r{name, fields, written fields, rows},
    // so the order of these four members is part of how they are initialised. Swapping two members
    // means changing every such initialiser too.
    QString nome;
    // This one list serves both to create the file and to check an existing one, so a changed
    // name, type or width also changes what files already on disk are compared with.
    QList<FieldDef> campos;
    // Values are paired with names by position: the value at index i of a row belongs to the name
    // at index i here. This order is independent of the order in campos, and in the models below
    // the two do differ.
    QStringList gravados;
    // Each row needs as many values as gravados has names. A field with nothing to say still takes
    // its place, as an empty QString, or the values after it would move to the wrong fields.
    QList<Linha> linhas;
};

// Builds the currency columns shared by the table files, numbered from 1 with at least two digits:
// camposValor(6) gives VALOR01 to VALOR06. Zero or a negative n gives an empty list, and from 100
// on the number would simply take three digits, since the width of 2 is a minimum.
QList<FieldDef> camposValor(int n) {
    QList<FieldDef> r;
    // Counts from 1 up to and including n, because the number goes straight into the column name
    // and there is no VALOR00.
    for (int i = 1; i <= n; ++i)
        r << FieldDef(QStringLiteral("VALOR%1").arg(i, 2, 10, QLatin1Char('0')), FieldType::Currency);
    return r;
}

// Fields of "ANX7_RP_P441.XML" and, with its three differences, of
// "ANX5_PREV_P441.XML".
QList<FieldDef> camposP441(int larguraNocat, FieldType tipoSeq, int larguraNorde) {
    // The callers pass 60, Float and 3 for the ANX7 file, and 55, Integer and 2 for the ANX5 one.
    // Float is needed in ANX7 because one of its rows is numbered 16.1. CODRE is exactly as wide
    // as a code such as "1000.00.00.00", 13 characters, and RECUR as its five-digit numbers, so
    // longer codes need wider fields.
    QList<FieldDef> c{
        FieldDef(QStringLiteral("CODRE"), FieldType::String, 13),
        FieldDef(QStringLiteral("RECUR"), FieldType::String, 5),
        FieldDef(QStringLiteral("NOCAT"), FieldType::String, larguraNocat),
        FieldDef(QStringLiteral("SEQ"), tipoSeq),
        FieldDef(QStringLiteral("TIPO"), FieldType::String, 2),
        FieldDef(QStringLiteral("TPEM"), FieldType::String, 2),
        FieldDef(QStringLiteral("IE"), FieldType::Integer),
        FieldDef(QStringLiteral("DTLAN"), FieldType::Date),
        FieldDef(QStringLiteral("CALCULO"), FieldType::String, 80),
    };
    // Adds VALOR01 to VALOR24. Like IE and DTLAN, these columns are absent from kGravadosP441, so
    // the default rows bring no value for them.
    c << camposValor(24);
    // NORDE closes the field list although it opens the list of written fields, so a row must
    // never be laid out by reading the order of this function.
    c << FieldDef(QStringLiteral("NORDE"), FieldType::String, larguraNorde);
    return c;
}

// Shared by both P441 models, whose rows must therefore have these eight values in this order.
// Adding or moving a name here means changing the Linha built in modeloAnx7 and the one in
// modeloAnx5P441 together. The list is initialised at program start, and the models copy it when
// first requested, so they must not be requested earlier than that, for instance from the
// initialiser of a global in another source file.
const QStringList kGravadosP441{QStringLiteral("NORDE"), QStringLiteral("CODRE"),  QStringLiteral("RECUR"),
                                QStringLiteral("NOCAT"), QStringLiteral("SEQ"),    QStringLiteral("TIPO"),
                                QStringLiteral("TPEM"),  QStringLiteral("CALCULO")};

// Supplies the rows of the primary result statement. In CALCULO the sign stands after the row
// number it applies to: "12+13-" on row 11 is row 12 minus row 13. Row 62 shows the same against
// its label: XV = XI-XII-XIII-XIV is written "55+58-59-61-", rows 55, 58, 59 and 61 being the ones
// labelled XI to XIV. The labels and the formulas are separate texts, so a change to one has to be
// carried into the other by hand.
const Modelo& modeloAnx7() {
    // SEQ, NORDE, RECUR, NOCAT, TPEM, CALCULO; CODRE and TIPO are empty.
    struct L {
        // A QVariant rather than an int, because the table mixes whole numbers with 16.1, which an
        // int would cut to 16 and so make equal to the row before it.
        QVariant seq;
        QString norde, recur, nocat, tpem, calculo;
    };
    // The lambda runs once, on the first call, and the language guards that against simultaneous
    // first calls. Later calls get the same object, which is const and lives until the program
    // ends, so callers can hold the reference.
    static const Modelo m = [] {
        // SEQ is what identifies a row here. RECUR starts again in the "D" block, so "00010" is
        // both row 1 and row 50. Formulas refer to rows by SEQ, so renumbering a row means editing
        // each formula that names it: row 16.1 appears in the formula of row 14. The leading
        // spaces in NOCAT are the indentation of the statement and belong to the stored text. TPEM
        // does not follow from CALCULO: rows 2 and 21 have a formula but no TPEM.
        const QList<L> tabela{
            {1, QStringLiteral("C"), QStringLiteral("00010"), QStringLiteral("RECEITAS FISCAIS CORRENTES ( I )"),
             QStringLiteral("TI"), QStringLiteral("2+8+11+14+18+")},
            {2, QStringLiteral("C"), QStringLiteral("00020"), QStringLiteral(" RECEITA TRIBUTÁRIA"), QString(),
             QStringLiteral("3+4+5+6+7+")},
            {3, QStringLiteral("C"), QStringLiteral("00021"), QStringLiteral("   IPTU"), QString(), QString()},
            {4, QStringLiteral("C"), QStringLiteral("00022"), QStringLiteral("   ISS"), QString(), QString()},
            {5, QStringLiteral("C"), QStringLiteral("00023"), QStringLiteral("   ITBI"), QString(), QString()},
            {6, QStringLiteral("C"), QStringLiteral("00025"), QStringLiteral("   IRRF"), QString(), QString()},
            {7, QStringLiteral("C"), QStringLiteral("00026"), QStringLiteral("   Outras Receitas Tributárias"),
             QString(), QString()},
            {8, QStringLiteral("C"), QStringLiteral("00030"), QStringLiteral(" RECEITA DE CONTRIBUIÇÃO"), QString(),
             QStringLiteral("9+10+")},
            {9, QStringLiteral("C"), QStringLiteral("00040"), QStringLiteral("   Receita Previdenciária"), QString(),
             QString()},
            {10, QStringLiteral("C"), QStringLiteral("00050"), QStringLiteral("   Outras Contribuições"), QString(),
             QString()},
            {11, QStringLiteral("C"), QStringLiteral("00060"), QStringLiteral(" RECEITA PATRIMONIAL LÍQUIDA"),
             QString(), QStringLiteral("12+13-")},
            {12, QStringLiteral("C"), QStringLiteral("00070"), QStringLiteral("   Receita Patrimonial"), QString(),
             QString()},
            {13, QStringLiteral("C"), QStringLiteral("00080"), QStringLiteral("   ( - ) Aplicações Financeiras"),
             QString(), QString()},
            {14, QStringLiteral("C"), QStringLiteral("00090"), QStringLiteral(" TRANSFERÊNCIAS CORRENTES"), QString(),
             QStringLiteral("15+16+16.1+17+")},
            {15, QStringLiteral("C"), QStringLiteral("00091"), QStringLiteral("   FPM"), QString(), QString()},
            {16, QStringLiteral("C"), QStringLiteral("00092"), QStringLiteral("   ICMS"), QString(), QString()},
            {16.1, QStringLiteral("C"), QStringLiteral("00093"), QStringLiteral("   Convênios"), QString(), QString()},
            {17, QStringLiteral("C"), QStringLiteral("00094"), QStringLiteral("   Outras Transferências Correntes"),
             QString(), QString()},
            {18, QStringLiteral("C"), QStringLiteral("00100"), QStringLiteral(" DEMAIS RECEITAS CORRENTES"), QString(),
             QStringLiteral("19+20+")},
            {19, QStringLiteral("C"), QStringLiteral("00110"), QStringLiteral("   Dívida Ativa"), QString(), QString()},
            {20, QStringLiteral("C"), QStringLiteral("00120"), QStringLiteral("   Diversas Receitas Correntes"),
             QString(), QString()},
            {21, QStringLiteral("C"), QStringLiteral("00130"), QStringLiteral("RECEITAS DE CAPITAL ( II )"), QString(),
             QStringLiteral("22+23+24+25+26+27+28+")},
            {22, QStringLiteral("C"), QStringLiteral("00150"), QStringLiteral("   Operações de Crédito ( III )"),
             QString(), QString()},
            {23, QStringLiteral("C"), QStringLiteral("00160"), QStringLiteral("   Amortização de Empréstimos ( IV )"),
             QString(), QString()},
            {24, QStringLiteral("C"), QStringLiteral("00170"), QStringLiteral("   Alienação de Ativos ( V )"),
             QString(), QString()},
            {25, QStringLiteral("C"), QStringLiteral("00180"), QStringLiteral("   Transferências de Capital"),
             QString(), QString()},
            {26, QStringLiteral("C"), QStringLiteral("00190"), QStringLiteral("     Convênios"), QString(), QString()},
            {27, QStringLiteral("C"), QStringLiteral("00200"), QStringLiteral("     Outras Transferências de Capital"),
             QString(), QString()},
            {28, QStringLiteral("C"), QStringLiteral("00210"), QStringLiteral("   Outras Receitas de Capital"),
             QString(), QString()},
            {30, QStringLiteral("C"), QStringLiteral("00215"),
             QStringLiteral("RECEITAS FISCAIS DE CAPITAL ( VI )=(II - III - IV - V)"), QStringLiteral("TI"),
             QStringLiteral("21+22-23-24-")},
            {40, QStringLiteral("C"), QStringLiteral("00220"),
             QStringLiteral("RECEITAS FISCAIS LÍQUIDAS ( VII ) = (I + VI)"), QStringLiteral("TI"),
             QStringLiteral("1+30+")},
            {50, QStringLiteral("D"), QStringLiteral("00010"), QStringLiteral("DESPESAS CORRENTES ( VIII )"), QString(),
             QStringLiteral("51+52+53+")},
            {51, QStringLiteral("D"), QStringLiteral("00030"), QStringLiteral("  Pessoal e Encargos Sociais"),
             QString(), QString()},
            {52, QStringLiteral("D"), QStringLiteral("00040"), QStringLiteral("  Juros e Encargos da Dívida ( IX )"),
             QString(), QString()},
            {53, QStringLiteral("D"), QStringLiteral("00050"), QStringLiteral("  Outras Despesas Correntes"), QString(),
             QString()},
            {54, QStringLiteral("D"), QStringLiteral("00060"),
             QStringLiteral(" DESPESAS FISCAIS CORRENTES ( X ) = (VIII- IX)"), QStringLiteral("TI"),
             QStringLiteral("50+52-")},
            {55, QStringLiteral("D"), QStringLiteral("00070"), QStringLiteral(" DESPESAS DE CAPITAL ( XI )"), QString(),
             QStringLiteral("56+57+61+")},
            {56, QStringLiteral("D"), QStringLiteral("00080"), QStringLiteral("   Investimentos"), QString(),
             QString()},
            {57, QStringLiteral("D"), QStringLiteral("00090"), QStringLiteral("   Inversões Financeiras"), QString(),
             QStringLiteral("58+59+60+")},
            {58, QStringLiteral("D"), QStringLiteral("00110"),
             QStringLiteral("       Concessão de Empréstimos ( XII )"), QString(), QString()},
            {59, QStringLiteral("D"), QStringLiteral("00120"),
             QStringLiteral("       Aquisição Tít Capital já integrali ( XIII )"), QString(), QString()},
            {60, QStringLiteral("D"), QStringLiteral("00122"), QStringLiteral("       Demais Inversões Financeiras"),
             QString(), QString()},
            {61, QStringLiteral("D"), QStringLiteral("00123"), QStringLiteral("   Amortização da Dívida ( XIV )"),
             QString(), QString()},
            {62, QStringLiteral("D"), QStringLiteral("00125"),
             QStringLiteral(" DESPESAS  FISCAIS DE CAPITAL (XV)=(XI-XII-XIII-XIV)"), QStringLiteral("TI"),
             QStringLiteral("55+58-59-61-")},
            {63, QStringLiteral("D"), QStringLiteral("00130"), QStringLiteral(" RESERVA DE CONTINGÊNCIA ( XVI )"),
             QString(), QString()},
            {70, QStringLiteral("D"), QStringLiteral("00133"),
             QStringLiteral("DESPESAS FISCAIS LÍQUIDAS ( XVII )= (X+XV+XVI)"), QStringLiteral("TI"),
             QStringLiteral("54+62+63+")},
            {80, QStringLiteral("D"), QStringLiteral("00134"), QStringLiteral("RESULTADO PRIMÁRIO ( VII - XVII)"),
             QStringLiteral("TI"), QStringLiteral("40+70-")},
            {90, QStringLiteral("D"), QStringLiteral("00140"), QStringLiteral("SALDO DE EXERCÍCIOS ANTERIORES (XVIII)"),
             QString(), QString()},
            {100, QStringLiteral("M"), QStringLiteral("00150"),
             QStringLiteral(
                 "META DE RESULTADO PRIMÁRIO FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERC. DE REFERÊNCIA"),
             QString(), QString()},
        };
        // The row list starts empty and is filled by the loop below. Operands in these rows point
        // both ways: row 1 adds row 2, which comes later and is itself a total, while row 30
        // starts from row 21, which comes earlier and is also a total. A single pass in either SEQ
        // order would therefore meet totals that are not yet worked out.
        Modelo r{QStringLiteral("ANX7_RP_P441.XML"), camposP441(60, FieldType::Float, 3), kGravadosP441, {}};
        // Rearranges each entry from the table's order into that of kGravadosP441. Row 16.1
        // becomes "C", empty CODRE, "00093", "   Convênios", 16.1, empty TIPO, empty TPEM, empty
        // CALCULO. The two bare QString() values hold the places of CODRE and TIPO.
        for (const L& l : tabela)
            r.linhas << Linha{l.norde, QString(), l.recur, l.nocat, l.seq, QString(), l.tpem, l.calculo};
        // The local table is released here; the rows kept in the model hold their own copies of
        // its values.
        return r;
    }();
    return m;
}

// Supplies the rows of the social security statement in its other layout, which has neither NORDE,
// CODRE nor RECUR. TPEM exists here too, but as an integer, whereas in the P441 files it is a
// two-character text, so code handling both kinds must not assume one type.
const Modelo& modeloKw63() {
    // SEQ, NOCAT, CALCULO; TPEM is 0. A row never adds itself: "Plano
    // Financeiro" (61) sums 62 to 64, "Plano Previdenciário" (65) sums 66 to
    // 68, and their total (60) sums the two plans.
    struct L {
        // A plain int is enough, since this table has no fractional row numbers and its SEQ field
        // is an integer.
        int seq;
        QString nocat, calculo;
    };
    // Built once and then shared, in the same way as the ANX7 model.
    static const Modelo m = [] {
        // Some totals add detail rows directly and others add totals. Row 30 lists 32, 33, 36 to
        // 38, 40 to 42, 44 and 45, and leaves out the subtotals 31, 34, 35, 39 and 43, which would
        // count the same amounts twice; row 47 then adds the finished row 30 to row 46. A detail
        // row can thus sit in several formulas: row 5 is named by rows 1, 2, 3, 4 and 27. When
        // adding or removing a detail row, update each total above it.
        const QList<L> tabela{
            {1, QStringLiteral("RECEITAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)"),
             QStringLiteral("5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+25-")},
            {2, QStringLiteral("   RECEITAS CORRENTES"),
             QStringLiteral("5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+")},
            {3, QStringLiteral("      Receita de Contribuição dos Segurados"), QStringLiteral("5+6+7+9+10+11+")},
            {4, QStringLiteral("         Pessoal Civil"), QStringLiteral("5+6+7+")},
            {5, QStringLiteral("            Ativo"), QString()},
            {6, QStringLiteral("            Inativo"), QString()},
            {7, QStringLiteral("            Pensionista"), QString()},
            {8, QStringLiteral("         Pessoal Militar"), QStringLiteral("9+10+11+")},
            {9, QStringLiteral("            Ativo"), QString()},
            {10, QStringLiteral("            Inativo"), QString()},
            {11, QStringLiteral("            Pensionista"), QString()},
            {12, QStringLiteral("      Outras Receitas de Contribuições"), QString()},
            {13, QStringLiteral("      Receita Patrimonial"), QStringLiteral("14+15+16+")},
            {14, QStringLiteral("         Receitas Imobiliárias"), QString()},
            {15, QStringLiteral("         Receitas de Valores Mobiliários"), QString()},
            {16, QStringLiteral("         Outras Receitas Patrimoniais"), QString()},
            {17, QStringLiteral("      Receita de Serviços"), QString()},
            {18, QStringLiteral("      Outras Receitas Correntes"), QStringLiteral("19+20+")},
            {19, QStringLiteral("         Compensação Previdenciária do RGPS para o RPPS"), QString()},
            {20, QStringLiteral("         Demais Receitas Correntes"), QString()},
            {21, QStringLiteral("   RECEITAS DE CAPITAL"), QStringLiteral("22+23+24+")},
            {22, QStringLiteral("      Alienação de Bens, Direitos e Ativos"), QString()},
            {23, QStringLiteral("      Amortização de Empréstimo"), QString()},
            {24, QStringLiteral("      Outras Receitas de Capital"), QString()},
            {25, QStringLiteral("   (-) DEDUÇÕES DA RECEITA"), QString()},
            {26, QStringLiteral("RECEITAS PREVIDENCÍARIAS - RPPS (INTRA-ORÇAMENTÁRIAS) (II)"), QString()},
            {27, QStringLiteral("TOTAL DAS RECEITAS PREVIDENCÍARIAS - RPPS (III) = (I+II)"),
             QStringLiteral("5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+25-26+")},
            {30, QStringLiteral("DESPESAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁRIAS) (IV)"),
             QStringLiteral("32+33+36+37+38+40+41+42+44+45+")},
            {31, QStringLiteral("   ADMINISTRAÇÃO"), QStringLiteral("32+33+")},
            {32, QStringLiteral("      Despesas Correntes"), QString()},
            {33, QStringLiteral("      Despesas de Capital"), QString()},
            {34, QStringLiteral("   PREVIDÊNCIA"), QStringLiteral("36+37+38+40+41+42+44+45+")},
            {35, QStringLiteral("      Pessoal Civil"), QStringLiteral("36+37+38+")},
            {36, QStringLiteral("         Aposentados"), QString()},
            {37, QStringLiteral("         Pensões"), QString()},
            {38, QStringLiteral("         Outros Benefícios Previdencíarios"), QString()},
            {39, QStringLiteral("      Pessoal Militar"), QStringLiteral("40+41+42+")},
            {40, QStringLiteral("         Reformas"), QString()},
            {41, QStringLiteral("         Pensões"), QString()},
            {42, QStringLiteral("         Outros Benefícios Previdencíarios"), QString()},
            {43, QStringLiteral("      Outras Despesas Previdencíarias"), QStringLiteral("44+45+")},
            {44, QStringLiteral("         Compensação Previdencíaria do RPPS para o RGPS"), QString()},
            {45, QStringLiteral("         Demais Despesas Previdencíarias"), QString()},
            {46, QStringLiteral("DESPESAS PREVIDENCIÁRIAS - RPPS (INTRA-ORÇAMENTÁRIAS) (V)"), QString()},
            {47, QStringLiteral("TOTAL DAS DESPESAS PRECIDENCIÁRIAS - RPPS (VI) = (IV+V)"), QStringLiteral("30+46+")},
            {50, QStringLiteral("RESULTADO PREVIDENCÍARIO (VII) = (III-VI)"), QStringLiteral("27+47-")},
            {60, QStringLiteral("TOTAL DOS APORTES PARA O EPPS"), QStringLiteral("61+65+")},
            {61, QStringLiteral("   Plano Financeiro"), QStringLiteral("62+63+64+")},
            {62, QStringLiteral("      Recursos para Cobertura de Insufuciências Financeiras"), QString()},
            {63, QStringLiteral("      Recursos para Formatação de Reserva"), QString()},
            {64, QStringLiteral("      Outros Aportes para o RPPS"), QString()},
            {65, QStringLiteral("   Plano Previdenciário"), QStringLiteral("66+67+68+")},
            {66, QStringLiteral("      Recursos para Cobertura de Déficit Financeiro"), QString()},
            {67, QStringLiteral("      Recursos para Cobertura de Déficit Atuarial"), QString()},
            {68, QStringLiteral("      Outros Aportes para o RPPS"), QString()},
            {70, QStringLiteral("VALOR"), QString()},
            {75, QStringLiteral("CAIXA"), QString()},
            {76, QStringLiteral("BANCOS CONTA MOVIMENTO"), QString()},
            {77, QStringLiteral("INVESTIMENTOS"), QString()},
            {78, QStringLiteral("OUTROS BENS E DIREITOS"), QString()},
            {80, QStringLiteral("RECEITAS CORRENTES (VIII)"), QStringLiteral("84+85+86+88+89+90+91+92+93+94+95+")},
            {81, QStringLiteral("   Receitas de Contribuições"), QStringLiteral("84+85+86+88+89+90+91+92+")},
            {82, QStringLiteral("      Patronal"), QStringLiteral("84+85+86+88+89+90+")},
            {83, QStringLiteral("         Pessoal Civil"), QStringLiteral("84+85+86+")},
            {84, QStringLiteral("            Ativo"), QString()},
            {85, QStringLiteral("            Inativo"), QString()},
            {86, QStringLiteral("            Pensionista"), QString()},
            {87, QStringLiteral("         Pessoal Militar"), QStringLiteral("88+89+90+")},
            {88, QStringLiteral("            Ativo"), QString()},
            {89, QStringLiteral("            Inativo"), QString()},
            {90, QStringLiteral("            Pensionista"), QString()},
            {91, QStringLiteral("      Para Cobertura de Déficit Atuarial"), QString()},
            {92, QStringLiteral("      Em Regime de Débitos e Parcelamentos"), QString()},
            {93, QStringLiteral("   Receita Patrimonial"), QString()},
            {94, QStringLiteral("   Receita de Serviços"), QString()},
            {95, QStringLiteral("   Outras Receitas Correntes"), QString()},
            {96, QStringLiteral("RECEITAS DE CAPITAL (IX)"), QStringLiteral("97+98+99+")},
            {97, QStringLiteral("   Alienação de Bens"), QString()},
            {98, QStringLiteral("   Amortização de Empréstimos"), QString()},
            {99, QStringLiteral("   Outras Receitas de Capital"), QString()},
            {100, QStringLiteral("DEDUÇÕES DA RECEITA (X)"), QString()},
            {101, QStringLiteral("TOTAL DAS RECEITAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XI) = (VIII+IX-X)"),
             QStringLiteral("84+85+86+88+89+90+91+92+93+94+95+97+98+99+100-")},
            {110, QStringLiteral("ADMINISTRAÇÃO (XII)"), QString()},
            {111, QStringLiteral("   Despesas Correntes"), QString()},
            {112, QStringLiteral("   Despesas de Capital"), QString()},
            {113, QStringLiteral("TOTAL DAS DESPESAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XIII) = (XII)"), QString()},
        };
        // The file's column order starts with SEQ and then TPEM, the reverse of the written order
        // given below. The longest default formula, that of row 27, takes 50 of the 80 characters
        // of CALCULO.
        QList<FieldDef> campos{FieldDef(QStringLiteral("SEQ"), FieldType::Integer),
                               FieldDef(QStringLiteral("TPEM"), FieldType::Integer),
                               FieldDef(QStringLiteral("NOCAT"), FieldType::String, 55),
                               FieldDef(QStringLiteral("CALCULO"), FieldType::String, 80)};
        // This layout has six amount columns, VALOR01 to VALOR06, against 24 in the P441 files.
        // They are not among the written fields, so the default rows carry no amounts.
        campos << camposValor(6);
        // The third element is the order the rows have to follow: TPEM comes before SEQ. Both are
        // integers, so values put in the order of campos would be swapped without a type mismatch
        // to reveal it.
        Modelo r{QStringLiteral("ANX5_PREV_KW63.XML"),
                 campos,
                 {QStringLiteral("TPEM"), QStringLiteral("SEQ"), QStringLiteral("NOCAT"), QStringLiteral("CALCULO")},
                 {}};
        // The leading 0 is TPEM, the same for every row. Row 4 becomes 0, 4, "         Pessoal
        // Civil", "5+6+7+".
        for (const L& l : tabela) r.linhas << Linha{0, l.seq, l.nocat, l.calculo};
        return r;
    }();
    return m;
}

// Supplies the rows of the social security statement in the P441 layout. Unlike the ANX7 rows,
// which leave CODRE empty, each row here carries one. Amounts from different blocks meet in row
// 110, whose formula "1+20+50+90+100+" adds the rows for current and capital revenue to those
// labelled II, III and IV.
const Modelo& modeloAnx5P441() {
    // SEQ, NORDE, CODRE, RECUR, NOCAT, TPEM, CALCULO; TIPO is empty.
    struct L {
        // SEQ is whole in this table, which is why its field is created as an integer and not as a
        // float.
        int seq;
        QString norde, codre, recur, nocat, tpem, calculo;
    };
    // Built once and then shared, like the other two models.
    static const Modelo m = [] {
        const QList<L> tabela{
            {1, QStringLiteral("C"), QStringLiteral("1000.00.00.00"), QStringLiteral("00010"),
             QStringLiteral("RECEITAS CORRENTES "), QStringLiteral("TI"), QStringLiteral("2+7+8+9+10+11+12+18+")},
            {2, QStringLiteral("C"), QStringLiteral("1210.29.00.00"), QStringLiteral("00020"),
             QStringLiteral("  Receita de Contribuições"), QStringLiteral("VA"), QStringLiteral("3+4+5+6+")},
            {3, QStringLiteral("C"), QStringLiteral("1210.IMPAR.00"), QStringLiteral("00021"),
             QStringLiteral("    Pessoal Civil"), QStringLiteral("VA"), QString()},
            {5, QStringLiteral("C"), QStringLiteral("1210.29.07.00"), QStringLiteral("00023"),
             QStringLiteral("       Contribuição do Servidor Ativo Civil"), QStringLiteral("VA"), QString()},
            {6, QStringLiteral("C"), QStringLiteral("1210.29.09.00"), QStringLiteral("00024"),
             QStringLiteral("       Contribuição do Servidor Inativo Civil"), QStringLiteral("VA"), QString()},
            {7, QStringLiteral("C"), QStringLiteral("1210.29.11.00"), QStringLiteral("00030"),
             QStringLiteral("       Contribuição de Pensionista Civil"), QStringLiteral("VA"), QString()},
            {8, QStringLiteral("C"), QStringLiteral("1210.PAR00.00"), QStringLiteral("00040"),
             QStringLiteral("    Pessoal Militar"), QStringLiteral("VA"), QString()},
            {10, QStringLiteral("C"), QStringLiteral("1210.29.08.00"), QStringLiteral("00060"),
             QStringLiteral("       Contribuição do Militar Ativo"), QStringLiteral("VA"), QString()},
            {11, QStringLiteral("C"), QStringLiteral("1210.29.10.00"), QStringLiteral("00070"),
             QStringLiteral("       Contribuição do Militar Inativo"), QStringLiteral("VA"), QString()},
            {12, QStringLiteral("C"), QStringLiteral("1210.29.12.00"), QStringLiteral("00080"),
             QStringLiteral("       Contribuição de Pensionista Militar"), QStringLiteral("VA"),
             QStringLiteral("13+14+15+16+17+")},
            {13, QStringLiteral("C"), QStringLiteral("1210.29.99.00"), QStringLiteral("00081"),
             QStringLiteral("    Outras Contribuições Previdenciárias"), QStringLiteral("VA"), QString()},
            {14, QStringLiteral("C"), QStringLiteral("1210.46.00.00"), QStringLiteral("00082"),
             QStringLiteral("    Compensação Previdenciária entre RGPS e RPPS"), QStringLiteral("VA"), QString()},
            {15, QStringLiteral("C"), QStringLiteral("1300.00.00.00"), QStringLiteral("00083"),
             QStringLiteral("  Receita Patrimonial"), QStringLiteral("VA"), QString()},
            {16, QStringLiteral("C"), QStringLiteral("1311.00.00.00"), QStringLiteral("00085"),
             QStringLiteral("    Receitas Imobiliárias"), QString(), QString()},
            {17, QStringLiteral("C"), QStringLiteral("1320.00.00.00"), QStringLiteral("00087"),
             QStringLiteral("    Receitas de Valores Mobiliários"), QStringLiteral("VA"), QString()},
            {18, QStringLiteral("C"), QStringLiteral("1390.00.00.00"), QStringLiteral("00090"),
             QStringLiteral("    Outras Receitas Patrimoniais"), QStringLiteral("VA"), QString()},
            {19, QStringLiteral("C"), QStringLiteral("1900.00.00.00"), QStringLiteral("00100"),
             QStringLiteral("  Outras Receitas Correntes"), QString(), QString()},
            {20, QStringLiteral("C"), QStringLiteral("2000.00.00.00"), QStringLiteral("00120"),
             QStringLiteral("RECEITAS DE CAPITAL "), QStringLiteral("TI"), QStringLiteral("22+23+")},
            {22, QStringLiteral("C"), QStringLiteral("2200.00.00.00"), QStringLiteral("00130"),
             QStringLiteral("  Alienação de Bens"), QStringLiteral("VA"), QString()},
            {25, QStringLiteral("C"), QStringLiteral("2500.00.00.00"), QStringLiteral("00140"),
             QStringLiteral("  Outras Receitas de Capital"), QStringLiteral("VA"), QString()},
            {50, QStringLiteral("C"), QStringLiteral("X000.00.00.00"), QStringLiteral("00200"),
             QStringLiteral("RECEITAS PREVIDENCIARIAS - RPPS (II)"), QStringLiteral("TI"), QString()},
            {90, QStringLiteral("C"), QStringLiteral("X000.00.00.00"), QStringLiteral("00270"),
             QStringLiteral("REPASSES PREVIDENCIARIOS PARA COBERTURA DE DÉFICIT (III)"), QStringLiteral("TI"),
             QString()},
            {100, QStringLiteral("C"), QStringLiteral("X000.00.00.00"), QStringLiteral("00280"),
             QStringLiteral("OUTROS APORTES AO RPPS (IV)"), QStringLiteral("TI"), QString()},
            {110, QStringLiteral("C"), QStringLiteral("TOTAL_RECPREV"), QStringLiteral("00290"),
             QStringLiteral("TOTAL DAS RECEITAS PREVIDENCIÁRIAS (V)=(I+II+III+IV)"), QStringLiteral("TI"),
             QStringLiteral("1+20+50+90+100+")},
            {120, QStringLiteral("D"), QStringLiteral("INTRA"), QStringLiteral("00460"),
             QStringLiteral("DESPESAS PREVIDENCIARIAS-RPPS(INTRA-ORÇ)(VII)"), QStringLiteral("TI"), QString()},
            {121, QStringLiteral("D"), QStringLiteral("3.0.00.00.00"), QStringLiteral("00310"),
             QStringLiteral("  Despesas Correntes"), QStringLiteral("VA"), QString()},
            {122, QStringLiteral("D"), QStringLiteral("4.0.00.00.00"), QStringLiteral("00320"),
             QStringLiteral("  Despesas de Capital"), QStringLiteral("VA"), QString()},
            {123, QStringLiteral("D"), QStringLiteral("PREVI_SOCIAL"), QStringLiteral("00330"),
             QStringLiteral("PREVIDÊNCIA SOCIAL"), QStringLiteral("TI"), QStringLiteral("35+40+44+")},
            {125, QStringLiteral("D"), QStringLiteral("3._.90.01-03"), QStringLiteral("00350"),
             QStringLiteral("     Pessoal Civil"), QStringLiteral("VA"), QString()},
            {126, QStringLiteral("D"), QStringLiteral("3._.90.01.99"), QStringLiteral("00360"),
             QStringLiteral("        Aposentadorias"), QStringLiteral("VA"), QString()},
            {127, QStringLiteral("D"), QStringLiteral("3._.90.03.99"), QStringLiteral("00370"),
             QStringLiteral("        Pensões"), QStringLiteral("VA"), QString()},
            {128, QStringLiteral("D"), QStringLiteral("3._.90.05.00"), QStringLiteral("00380"),
             QStringLiteral("        Outros Benefícios Previdenciários"), QStringLiteral("VA"), QString()},
            {129, QStringLiteral("D"), QStringLiteral("3._.90.01-21"), QStringLiteral("00390"),
             QStringLiteral("     Pessoal Militar"), QStringLiteral("VA"), QString()},
            {130, QStringLiteral("D"), QStringLiteral("3._.90.01.26"), QStringLiteral("00400"),
             QStringLiteral("        Reformas"), QStringLiteral("VA"), QString()},
            {131, QStringLiteral("D"), QStringLiteral("3._.90.03.99"), QStringLiteral("00410"),
             QStringLiteral("        Pensões"), QStringLiteral("VA"), QString()},
            {132, QStringLiteral("D"), QStringLiteral("3._.90.05.00"), QStringLiteral("00420"),
             QStringLiteral("        Outros Benefícios Previdenciários"), QStringLiteral("VA"), QString()},
            {133, QStringLiteral("D"), QStringLiteral("3._.90.20.00"), QStringLiteral("00430"),
             QStringLiteral("  Outras Despesas Previdenciárias"), QStringLiteral("VA"), QString()},
            {134, QStringLiteral("D"), QStringLiteral("3._.90.20.01"), QStringLiteral("00440"),
             QStringLiteral("     Compensação Previdenciária de Aposentadorias Entre o RPPS e o RGPS"),
             QStringLiteral("VA"), QString()},
            {135, QStringLiteral("D"), QStringLiteral("3._.90.20.03"), QStringLiteral("00450"),
             QStringLiteral("     Compensação Previdenciária de Pensões entre o RPPS e o RGPS"), QStringLiteral("VA"),
             QString()},
        };
        // Passes 55, Integer and 2 where the ANX7 model passes 60, Float and 3; the remaining
        // fields and the written order are shared.
        Modelo r{QStringLiteral("ANX5_PREV_P441.XML"), camposP441(55, FieldType::Integer, 2), kGravadosP441, {}};
        // Same layout as the ANX7 rows, except that CODRE is filled, which leaves TIPO as the one
        // fixed empty place. Row 22 becomes "C", "2200.00.00.00", "00130", "  Alienação de Bens",
        // 22, empty TIPO, "VA", empty CALCULO.
        for (const L& l : tabela)
            r.linhas << Linha{l.norde, l.codre, l.recur, l.nocat, l.seq, QString(), l.tpem, l.calculo};
        return r;
    }();
    return m;
}

// Puts the model's default rows into an existing file, using the caller's dataset as the working
// area. Whatever Cds held before is given up, and its filter is left switched off, so a caller
// that needs either must restore it afterwards.
void conteudo(ClientDataSet& Cds, const QString& Pasta, const Modelo& m) {
    // Resolved once, so that the load, the save and the error report all concern the same path.
    const QString arquivo = arquivos::localiza(Pasta, m.nome);
    // The object must have a name: an unnamed temporary would be destroyed at the end of this
    // statement. As it stands it lives through the closing, loading, writing and saving below, and
    // is destroyed on leaving the function, also when that happens through an exception.
    digitacao::MarcaPreenchendo preenchendo(Cds);
    // The dataset may still be open on other contents, so it is closed before another file is
    // loaded into it.
    Cds.Close();
    // Outside the try block, so an exception raised while loading reaches the caller unchanged and
    // is not reported as a structure error.
    Cds.LoadFromFile(arquivo);
    // A filter still active from earlier use would hide rows of the loaded file from the code that
    // writes the defaults.
    Cds.SetFiltered(false);
    // The whole step is handled as a unit: a failure in the check or in any row skips the save, so
    // a half-filled set of rows is not written to the file.
    try {
        // Comes before the writing, so that a file with other fields is rejected before any of its
        // rows is touched.
        digitacao::VerificaEstrutura(Cds, m.campos);
        // SEQ is passed on its own as well as inside m.gravados, so each model has to include a
        // field of that name, and renaming it means changing this call too.
        digitacao::GravaLinhas(Cds, QStringLiteral("SEQ"), m.gravados, m.linhas);
    } catch (...) {
        // Closes before reporting, so the caller does not get back a dataset with partly written
        // rows. The catch takes any exception, so a failed row write is reported in the same way
        // as a wrong structure, and the original exception is not passed on.
        digitacao::FechaSemGravar(Cds);
        // This call has to leave by throwing. If it returned, control would go on to the save
        // below with a dataset that has just been closed.
        digitacao::ErroEstrutura(arquivo);
    }
    // Saving comes before closing, because the rows written so far exist in the dataset in memory
    // and the close that follows does not write them.
    Cds.SaveToFile(arquivo);
    digitacao::FechaSemGravar(Cds);
}

// Makes the file and then fills it through the same route as an existing one, so both cases end
// with the same rows and the same checks.
void criaTabela(ClientDataSet& Cds, const QString& Pasta, const Modelo& m) {
    // Creates the file from the same m.campos that the next call checks against, and at the path
    // that call works out again from Pasta and m.nome. Using a different name or field list in
    // either place would break the pair.
    digitacao::CriaArquivoVazio(Cds, arquivos::localiza(Pasta, m.nome), m.campos);
    // Has to come second, since it loads the file from disk and does not rely on what the creation
    // step left in Cds.
    conteudo(Cds, Pasta, m);
}

}  // namespace

// The Cria_ and Conteudo_ functions for one file have to use the same model, as the file made by
// the first is the one later checked by the second.
void Cria_Tabela_Anx7_RP_P441(ClientDataSet& Cds, const QString& Pasta) { criaTabela(Cds, Pasta, modeloAnx7()); }

// Written to NOME as the text of the single target row. It has 94 characters and the field takes
// 100, so there is little room for a longer wording. Changing it affects files saved from then on,
// not those already on disk.
const QString kDescricaoMetaAnx6 =
    QStringLiteral("META DE RESULTADO NOMINAL FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERCÍCIO DE REFERÊNCIA");

// Writes the nominal result target as a file with one row, the description and Valor. It does not
// go through a model: there are no default rows, SEQ or structure check, and the value comes from
// the caller. Calling it again builds the content afresh, so the saved dataset still has one row.
void Cria_Meta_Anx6(const QString& Pasta, double Valor) {
    // A local dataset, so unlike the table functions this one leaves no caller's dataset closed or
    // changed.
    ClientDataSet novo;
    novo.AddFieldDef(QStringLiteral("NOME"), FieldType::String, 100);
    novo.AddFieldDef(QStringLiteral("VALOR"), FieldType::Currency);
    // The fields must be defined before this point, as the dataset is created from those
    // definitions.
    novo.CreateDataSet();
    // Opens a new row for the two assignments below; without it there would be no row to receive
    // them.
    novo.Append();
    novo.FieldByName(QStringLiteral("NOME")).SetAsString(kDescricaoMetaAnx6);
    novo.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(Valor);
    // Completes the pending row. It must precede the save, so that the row is part of the data
    // written out.
    novo.Post();
    novo.SaveToFile(arquivos::localiza(Pasta, QStringLiteral("ANX6_METAFISCAL.XML")));
}
// For a file that already exists with the fields of the ANX7 model; use the Cria_ function when
// there is none yet.
void Conteudo_Anx7_RP_P441(ClientDataSet& Cds, const QString& Pasta) { conteudo(Cds, Pasta, modeloAnx7()); }

// Both functions for this file use the KW63 model, whose columns differ from those of the P441
// file for the same statement, so the two kinds of file cannot be exchanged.
void Cria_Tabela_Anx5_PREV_KW63(ClientDataSet& Cds, const QString& Pasta) { criaTabela(Cds, Pasta, modeloKw63()); }
void Conteudo_Anx5_PREV_KW63(ClientDataSet& Cds, const QString& Pasta) { conteudo(Cds, Pasta, modeloKw63()); }

// Shares its field list with the ANX7 file apart from two widths and the type of SEQ, but the
// structure check uses this model's own list, so each file must be paired with its own functions.
void Cria_Tabela_Anx5_PREV_P441(ClientDataSet& Cds, const QString& Pasta) { criaTabela(Cds, Pasta, modeloAnx5P441()); }
void Conteudo_Anx5_PREV_P441(ClientDataSet& Cds, const QString& Pasta) { conteudo(Cds, Pasta, modeloAnx5P441()); }
