/*
 * Holds the field layouts and default rows of three typed XML files of annexes 5 and 7, and puts
 * them on disk. A model for each kind is built at its first use and then shared. Creating a file
 * writes it empty and then goes through the same filling step that serves a file already there:
 * load, check the structure, write the default rows by SEQ, save if something changed. The file's
 * lock is held throughout, so another copy cannot save between the load and the write. The annex 6
 * goal stands apart: one row, built in a local data set and saved directly.
 */
#include "core/digitacao/ArquivosDigitacaoRREO.h"

#include "core/digitacao/ArquivoDigitacao.h"
#include "core/dados/ErroBanco.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/text/TravaArquivo.h"

using namespace Qt::StringLiterals;

namespace {

using digitacao::Linha;

// The fields of one kind of file, the fields its filler writes (in the order
// of the rows below), and its default rows.
struct Modelo {
    QString nome;
    QList<FieldDef> campos;
    // Names the column of each value in a row of `linhas`, by position. Columns left out are those
    // the defaults have nothing for: in the P441 files IE, DTLAN and VALOR01 to VALOR24, in the
    // KW63 file VALOR01 to VALOR06.
    QStringList gravados;
    // Each row needs exactly as many values as `gravados` has names: 8 for the P441 files, 4 for
    // the KW63 file.
    QList<Linha> linhas;
};

// Builds the numbered amount columns, padded to two digits: 6 gives VALOR01 to VALOR06, 24 gives
// VALOR01 to VALOR24. Zero gives an empty list. The names are part of the files' structure, so a
// change in the padding would no longer match files already on disk.
QList<FieldDef> camposValor(int n) {
    QList<FieldDef> r;
    for (int i = 1; i <= n; ++i) r << FieldDef(u"VALOR%1"_s.arg(i, 2, 10, QLatin1Char('0')), FieldType::Currency);
    return r;
}

// Fields of "ANX7_RP_P441.XML" and, with its three differences, of
// "ANX5_PREV_P441.XML".
QList<FieldDef> camposP441(int larguraNocat, FieldType tipoSeq, int larguraNorde) {
    // Annex 7 asks for 60, Float and 3; annex 5 for 55, Integer and 2. SEQ has to be Float in
    // annex 7 because one of its rows is numbered 16.1, which an Integer column could not hold.
    QList<FieldDef> c{
        FieldDef(u"CODRE"_s, FieldType::String, 13),
        FieldDef(u"RECUR"_s, FieldType::String, 5),
        FieldDef(u"NOCAT"_s, FieldType::String, larguraNocat),
        FieldDef(u"SEQ"_s, tipoSeq),
        FieldDef(u"TIPO"_s, FieldType::String, 2),
        FieldDef(u"TPEM"_s, FieldType::String, 2),
        FieldDef(u"IE"_s, FieldType::Integer),
        FieldDef(u"DTLAN"_s, FieldType::Date),
        FieldDef(u"CALCULO"_s, FieldType::String, 80),
    };
    c << camposValor(24);
    // NORDE closes the field list, after the 24 amounts, although it opens kGravadosP441. The
    // values of a default row follow that list and not the order of the fields here.
    c << FieldDef(u"NORDE"_s, FieldType::String, larguraNorde);
    return c;
}

// Both P441 models build their rows in exactly this order. Moving a name here without moving the
// value in both loops would put, for example, the text of NOCAT under RECUR.
const QStringList kGravadosP441{u"NORDE"_s, u"CODRE"_s, u"RECUR"_s, u"NOCAT"_s,
                                u"SEQ"_s,   u"TIPO"_s,  u"TPEM"_s,  u"CALCULO"_s};

// Returns the annex 7 model, whose SEQ numbers are unique and serve as the row key. RECUR could
// not serve: "00010" belongs both to row 1 (NORDE "C") and to row 50 (NORDE "D").
const Modelo& modeloAnexo7() {
    // SEQ, NORDE, RECUR, NOCAT, TPEM, CALCULO; CODRE and TIPO are empty.
    struct L {
        // A QVariant, since the table mixes whole numbers with 16.1; an int would turn that row
        // into a second 16.
        QVariant seq;
        QString norde, recur, nocat, tpem, calculo;
    };
    // Built once, at the first call, and kept until the program ends, so callers may hold the
    // reference. It copies kGravadosP441, so the first call has to come after this file's
    // constants are initialised, not from a static initialiser elsewhere.
    static const Modelo m = [] {
        // CALCULO is a list of SEQ numbers, each followed by its own sign. Row 11, "12+13-", is
        // row 12 less row 13; row 30, "21+22-23-24-", is the II - III - IV - V of its label. A
        // formula may name rows that have formulas themselves and stand further down: 1 names 2,
        // which names 3 to 7. Renumbering a row therefore means correcting every formula that
        // names it. The leading blanks of NOCAT are part of the text and show the row's level.
        const QList<L> tabela{
            {1, u"C"_s, u"00010"_s, u"RECEITAS FISCAIS CORRENTES ( I )"_s, u"TI"_s, u"2+8+11+14+18+"_s},
            {2, u"C"_s, u"00020"_s, u" RECEITA TRIBUTÁRIA"_s, QString(), u"3+4+5+6+7+"_s},
            {3, u"C"_s, u"00021"_s, u"   IPTU"_s, QString(), QString()},
            {4, u"C"_s, u"00022"_s, u"   ISS"_s, QString(), QString()},
            {5, u"C"_s, u"00023"_s, u"   ITBI"_s, QString(), QString()},
            {6, u"C"_s, u"00025"_s, u"   IRRF"_s, QString(), QString()},
            {7, u"C"_s, u"00026"_s, u"   Outras Receitas Tributárias"_s, QString(), QString()},
            {8, u"C"_s, u"00030"_s, u" RECEITA DE CONTRIBUIÇÃO"_s, QString(), u"9+10+"_s},
            {9, u"C"_s, u"00040"_s, u"   Receita Previdenciária"_s, QString(), QString()},
            {10, u"C"_s, u"00050"_s, u"   Outras Contribuições"_s, QString(), QString()},
            {11, u"C"_s, u"00060"_s, u" RECEITA PATRIMONIAL LÍQUIDA"_s, QString(), u"12+13-"_s},
            {12, u"C"_s, u"00070"_s, u"   Receita Patrimonial"_s, QString(), QString()},
            {13, u"C"_s, u"00080"_s, u"   ( - ) Aplicações Financeiras"_s, QString(), QString()},
            {14, u"C"_s, u"00090"_s, u" TRANSFERÊNCIAS CORRENTES"_s, QString(), u"15+16+16.1+17+"_s},
            {15, u"C"_s, u"00091"_s, u"   FPM"_s, QString(), QString()},
            {16, u"C"_s, u"00092"_s, u"   ICMS"_s, QString(), QString()},
            {16.1, u"C"_s, u"00093"_s, u"   Convênios"_s, QString(), QString()},
            {17, u"C"_s, u"00094"_s, u"   Outras Transferências Correntes"_s, QString(), QString()},
            {18, u"C"_s, u"00100"_s, u" DEMAIS RECEITAS CORRENTES"_s, QString(), u"19+20+"_s},
            {19, u"C"_s, u"00110"_s, u"   Dívida Ativa"_s, QString(), QString()},
            {20, u"C"_s, u"00120"_s, u"   Diversas Receitas Correntes"_s, QString(), QString()},
            {21, u"C"_s, u"00130"_s, u"RECEITAS DE CAPITAL ( II )"_s, QString(), u"22+23+24+25+26+27+28+"_s},
            {22, u"C"_s, u"00150"_s, u"   Operações de Crédito ( III )"_s, QString(), QString()},
            {23, u"C"_s, u"00160"_s, u"   Amortização de Empréstimos ( IV )"_s, QString(), QString()},
            {24, u"C"_s, u"00170"_s, u"   Alienação de Ativos ( V )"_s, QString(), QString()},
            {25, u"C"_s, u"00180"_s, u"   Transferências de Capital"_s, QString(), QString()},
            {26, u"C"_s, u"00190"_s, u"     Convênios"_s, QString(), QString()},
            {27, u"C"_s, u"00200"_s, u"     Outras Transferências de Capital"_s, QString(), QString()},
            {28, u"C"_s, u"00210"_s, u"   Outras Receitas de Capital"_s, QString(), QString()},
            {30, u"C"_s, u"00215"_s, u"RECEITAS FISCAIS DE CAPITAL ( VI )=(II - III - IV - V)"_s, u"TI"_s,
             u"21+22-23-24-"_s},
            {40, u"C"_s, u"00220"_s, u"RECEITAS FISCAIS LÍQUIDAS ( VII ) = (I + VI)"_s, u"TI"_s, u"1+30+"_s},
            {50, u"D"_s, u"00010"_s, u"DESPESAS CORRENTES ( VIII )"_s, QString(), u"51+52+53+"_s},
            {51, u"D"_s, u"00030"_s, u"  Pessoal e Encargos Sociais"_s, QString(), QString()},
            {52, u"D"_s, u"00040"_s, u"  Juros e Encargos da Dívida ( IX )"_s, QString(), QString()},
            {53, u"D"_s, u"00050"_s, u"  Outras Despesas Correntes"_s, QString(), QString()},
            {54, u"D"_s, u"00060"_s, u" DESPESAS FISCAIS CORRENTES ( X ) = (VIII- IX)"_s, u"TI"_s, u"50+52-"_s},
            {55, u"D"_s, u"00070"_s, u" DESPESAS DE CAPITAL ( XI )"_s, QString(), u"56+57+61+"_s},
            {56, u"D"_s, u"00080"_s, u"   Investimentos"_s, QString(), QString()},
            {57, u"D"_s, u"00090"_s, u"   Inversões Financeiras"_s, QString(), u"58+59+60+"_s},
            {58, u"D"_s, u"00110"_s, u"       Concessão de Empréstimos ( XII )"_s, QString(), QString()},
            {59, u"D"_s, u"00120"_s, u"       Aquisição Tít Capital já integrali ( XIII )"_s, QString(), QString()},
            {60, u"D"_s, u"00122"_s, u"       Demais Inversões Financeiras"_s, QString(), QString()},
            {61, u"D"_s, u"00123"_s, u"   Amortização da Dívida ( XIV )"_s, QString(), QString()},
            {62, u"D"_s, u"00125"_s, u" DESPESAS  FISCAIS DE CAPITAL (XV)=(XI-XII-XIII-XIV)"_s, u"TI"_s,
             u"55+58-59-61-"_s},
            {63, u"D"_s, u"00130"_s, u" RESERVA DE CONTINGÊNCIA ( XVI )"_s, QString(), QString()},
            {70, u"D"_s, u"00133"_s, u"DESPESAS FISCAIS LÍQUIDAS ( XVII )= (X+XV+XVI)"_s, u"TI"_s, u"54+62+63+"_s},
            {80, u"D"_s, u"00134"_s, u"RESULTADO PRIMÁRIO ( VII - XVII)"_s, u"TI"_s, u"40+70-"_s},
            {90, u"D"_s, u"00140"_s, u"SALDO DE EXERCÍCIOS ANTERIORES (XVIII)"_s, QString(), QString()},
            {100, u"M"_s, u"00150"_s,
             u"META DE RESULTADO PRIMÁRIO FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERC. DE REFERÊNCIA"_s,
             QString(), QString()},
        };
        Modelo r{u"ANX7_RP_P441.XML"_s, camposP441(60, FieldType::Float, 3), kGravadosP441, {}};
        // The table is written in a handier order than the file's, so each line is rearranged to
        // that of kGravadosP441, with empty strings in the places of CODRE and TIPO. Row 2 becomes
        // "C", "", "00020", " RECEITA TRIBUTÁRIA", 2, "", "", "3+4+5+6+7+".
        for (const L& l : tabela)
            r.linhas << Linha{l.norde, QString(), l.recur, l.nocat, l.seq, QString(), l.tpem, l.calculo};
        return r;
    }();
    return m;
}

// Returns the KW63 model of annex 5, a smaller layout than the P441 one, with no NORDE, CODRE,
// RECUR or TIPO. Labels repeat ("Ativo" is the text of rows 5, 9, 84 and 88), so SEQ alone tells
// the rows apart.
const Modelo& modeloKw63() {
    // SEQ, NOCAT, CALCULO; TPEM is 0. A row never adds itself: "Plano
    // Financeiro" (61) sums 62 to 64, "Plano Previdenciário" (65) sums 66 to
    // 68, and their total (60) sums the two plans.
    struct L {
        int seq;
        QString nocat, calculo;
    };
    static const Modelo m = [] {
        // The long totals name detail rows and skip the subtotals between, so that no amount
        // counts twice: row 30 names 32, 33, 36 and so on, but not 31, 34, 35, 39 or 43. A detail
        // row is thus named at several levels: 16 is in the formulas of 13, 2, 1 and 27, and a new
        // row beside it would have to go into each. The closing rows work on totals instead: 47 is
        // "30+46+" and 50 is "27+47-".
        const QList<L> tabela{
            {1, u"RECEITAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)"_s,
             u"5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+25-"_s},
            {2, u"   RECEITAS CORRENTES"_s, u"5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+"_s},
            {3, u"      Receita de Contribuição dos Segurados"_s, u"5+6+7+9+10+11+"_s},
            {4, u"         Pessoal Civil"_s, u"5+6+7+"_s},
            {5, u"            Ativo"_s, QString()},
            {6, u"            Inativo"_s, QString()},
            {7, u"            Pensionista"_s, QString()},
            {8, u"         Pessoal Militar"_s, u"9+10+11+"_s},
            {9, u"            Ativo"_s, QString()},
            {10, u"            Inativo"_s, QString()},
            {11, u"            Pensionista"_s, QString()},
            {12, u"      Outras Receitas de Contribuições"_s, QString()},
            {13, u"      Receita Patrimonial"_s, u"14+15+16+"_s},
            {14, u"         Receitas Imobiliárias"_s, QString()},
            {15, u"         Receitas de Valores Mobiliários"_s, QString()},
            {16, u"         Outras Receitas Patrimoniais"_s, QString()},
            {17, u"      Receita de Serviços"_s, QString()},
            {18, u"      Outras Receitas Correntes"_s, u"19+20+"_s},
            {19, u"         Compensação Previdenciária do RGPS para o RPPS"_s, QString()},
            {20, u"         Demais Receitas Correntes"_s, QString()},
            {21, u"   RECEITAS DE CAPITAL"_s, u"22+23+24+"_s},
            {22, u"      Alienação de Bens, Direitos e Ativos"_s, QString()},
            {23, u"      Amortização de Empréstimo"_s, QString()},
            {24, u"      Outras Receitas de Capital"_s, QString()},
            {25, u"   (-) DEDUÇÕES DA RECEITA"_s, QString()},
            {26, u"RECEITAS PREVIDENCÍARIAS - RPPS (INTRA-ORÇAMENTÁRIAS) (II)"_s, QString()},
            {27, u"TOTAL DAS RECEITAS PREVIDENCÍARIAS - RPPS (III) = (I+II)"_s,
             u"5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+25-26+"_s},
            {30, u"DESPESAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁRIAS) (IV)"_s,
             u"32+33+36+37+38+40+41+42+44+45+"_s},
            {31, u"   ADMINISTRAÇÃO"_s, u"32+33+"_s},
            {32, u"      Despesas Correntes"_s, QString()},
            {33, u"      Despesas de Capital"_s, QString()},
            {34, u"   PREVIDÊNCIA"_s, u"36+37+38+40+41+42+44+45+"_s},
            {35, u"      Pessoal Civil"_s, u"36+37+38+"_s},
            {36, u"         Aposentados"_s, QString()},
            {37, u"         Pensões"_s, QString()},
            {38, u"         Outros Benefícios Previdencíarios"_s, QString()},
            {39, u"      Pessoal Militar"_s, u"40+41+42+"_s},
            {40, u"         Reformas"_s, QString()},
            {41, u"         Pensões"_s, QString()},
            {42, u"         Outros Benefícios Previdencíarios"_s, QString()},
            {43, u"      Outras Despesas Previdencíarias"_s, u"44+45+"_s},
            {44, u"         Compensação Previdencíaria do RPPS para o RGPS"_s, QString()},
            {45, u"         Demais Despesas Previdencíarias"_s, QString()},
            {46, u"DESPESAS PREVIDENCIÁRIAS - RPPS (INTRA-ORÇAMENTÁRIAS) (V)"_s, QString()},
            {47, u"TOTAL DAS DESPESAS PRECIDENCIÁRIAS - RPPS (VI) = (IV+V)"_s, u"30+46+"_s},
            {50, u"RESULTADO PREVIDENCÍARIO (VII) = (III-VI)"_s, u"27+47-"_s},
            {60, u"TOTAL DOS APORTES PARA O EPPS"_s, u"61+65+"_s},
            {61, u"   Plano Financeiro"_s, u"62+63+64+"_s},
            {62, u"      Recursos para Cobertura de Insufuciências Financeiras"_s, QString()},
            {63, u"      Recursos para Formatação de Reserva"_s, QString()},
            {64, u"      Outros Aportes para o RPPS"_s, QString()},
            {65, u"   Plano Previdenciário"_s, u"66+67+68+"_s},
            {66, u"      Recursos para Cobertura de Déficit Financeiro"_s, QString()},
            {67, u"      Recursos para Cobertura de Déficit Atuarial"_s, QString()},
            {68, u"      Outros Aportes para o RPPS"_s, QString()},
            {70, u"VALOR"_s, QString()},
            {75, u"CAIXA"_s, QString()},
            {76, u"BANCOS CONTA MOVIMENTO"_s, QString()},
            {77, u"INVESTIMENTOS"_s, QString()},
            {78, u"OUTROS BENS E DIREITOS"_s, QString()},
            {80, u"RECEITAS CORRENTES (VIII)"_s, u"84+85+86+88+89+90+91+92+93+94+95+"_s},
            {81, u"   Receitas de Contribuições"_s, u"84+85+86+88+89+90+91+92+"_s},
            {82, u"      Patronal"_s, u"84+85+86+88+89+90+"_s},
            {83, u"         Pessoal Civil"_s, u"84+85+86+"_s},
            {84, u"            Ativo"_s, QString()},
            {85, u"            Inativo"_s, QString()},
            {86, u"            Pensionista"_s, QString()},
            {87, u"         Pessoal Militar"_s, u"88+89+90+"_s},
            {88, u"            Ativo"_s, QString()},
            {89, u"            Inativo"_s, QString()},
            {90, u"            Pensionista"_s, QString()},
            {91, u"      Para Cobertura de Déficit Atuarial"_s, QString()},
            {92, u"      Em Regime de Débitos e Parcelamentos"_s, QString()},
            {93, u"   Receita Patrimonial"_s, QString()},
            {94, u"   Receita de Serviços"_s, QString()},
            {95, u"   Outras Receitas Correntes"_s, QString()},
            {96, u"RECEITAS DE CAPITAL (IX)"_s, u"97+98+99+"_s},
            {97, u"   Alienação de Bens"_s, QString()},
            {98, u"   Amortização de Empréstimos"_s, QString()},
            {99, u"   Outras Receitas de Capital"_s, QString()},
            {100, u"DEDUÇÕES DA RECEITA (X)"_s, QString()},
            {101, u"TOTAL DAS RECEITAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XI) = (VIII+IX-X)"_s,
             u"84+85+86+88+89+90+91+92+93+94+95+97+98+99+100-"_s},
            {110, u"ADMINISTRAÇÃO (XII)"_s, QString()},
            {111, u"   Despesas Correntes"_s, QString()},
            {112, u"   Despesas de Capital"_s, QString()},
            {113, u"TOTAL DAS DESPESAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XIII) = (XII)"_s, QString()},
        };
        // CALCULO has to hold the longest formula, that of row 27, which takes 50 of the 80
        // characters. A longer list of rows should be measured against this width.
        QList<FieldDef> campos{FieldDef(u"SEQ"_s, FieldType::Integer), FieldDef(u"TPEM"_s, FieldType::Integer),
                               FieldDef(u"NOCAT"_s, FieldType::String, 55),
                               FieldDef(u"CALCULO"_s, FieldType::String, 80)};
        campos << camposValor(6);
        // The written columns start with TPEM and SEQ, while the fields start with SEQ and TPEM;
        // the loop below follows the written order.
        Modelo r{u"ANX5_PREV_KW63.XML"_s, campos, {u"TPEM"_s, u"SEQ"_s, u"NOCAT"_s, u"CALCULO"_s}, {}};
        // The leading 0 is TPEM. Row 61 becomes 0, 61, "   Plano Financeiro", "62+63+64+".
        for (const L& l : tabela) r.linhas << Linha{0, l.seq, l.nocat, l.calculo};
        return r;
    }();
    return m;
}

const Modelo& modeloAnexo5P441() {
    // SEQ, NORDE, CODRE, RECUR, NOCAT, TPEM, CALCULO; TIPO is empty.
    struct L {
        int seq;
        QString norde, codre, recur, nocat, tpem, calculo;
    };
    static const Modelo m = [] {
        // RECUR does not follow SEQ throughout: row 120 has "00460" while rows 121 to 135 run from
        // "00310" to "00450", so sorting by RECUR would move that row behind them. The total in
        // row 110, "1+20+50+90+100+", takes the current and capital revenues (1 and 20) and then
        // II, III and IV.
        const QList<L> tabela{
            {1, u"C"_s, u"1000.00.00.00"_s, u"00010"_s, u"RECEITAS CORRENTES "_s, u"TI"_s, u"2+7+8+9+10+11+12+18+"_s},
            {2, u"C"_s, u"1210.29.00.00"_s, u"00020"_s, u"  Receita de Contribuições"_s, u"VA"_s, u"3+4+5+6+"_s},
            {3, u"C"_s, u"1210.IMPAR.00"_s, u"00021"_s, u"    Pessoal Civil"_s, u"VA"_s, QString()},
            {5, u"C"_s, u"1210.29.07.00"_s, u"00023"_s, u"       Contribuição do Servidor Ativo Civil"_s, u"VA"_s,
             QString()},
            {6, u"C"_s, u"1210.29.09.00"_s, u"00024"_s, u"       Contribuição do Servidor Inativo Civil"_s, u"VA"_s,
             QString()},
            {7, u"C"_s, u"1210.29.11.00"_s, u"00030"_s, u"       Contribuição de Pensionista Civil"_s, u"VA"_s,
             QString()},
            {8, u"C"_s, u"1210.PAR00.00"_s, u"00040"_s, u"    Pessoal Militar"_s, u"VA"_s, QString()},
            {10, u"C"_s, u"1210.29.08.00"_s, u"00060"_s, u"       Contribuição do Militar Ativo"_s, u"VA"_s, QString()},
            {11, u"C"_s, u"1210.29.10.00"_s, u"00070"_s, u"       Contribuição do Militar Inativo"_s, u"VA"_s,
             QString()},
            {12, u"C"_s, u"1210.29.12.00"_s, u"00080"_s, u"       Contribuição de Pensionista Militar"_s, u"VA"_s,
             u"13+14+15+16+17+"_s},
            {13, u"C"_s, u"1210.29.99.00"_s, u"00081"_s, u"    Outras Contribuições Previdenciárias"_s, u"VA"_s,
             QString()},
            {14, u"C"_s, u"1210.46.00.00"_s, u"00082"_s, u"    Compensação Previdenciária entre RGPS e RPPS"_s, u"VA"_s,
             QString()},
            {15, u"C"_s, u"1300.00.00.00"_s, u"00083"_s, u"  Receita Patrimonial"_s, u"VA"_s, QString()},
            {16, u"C"_s, u"1311.00.00.00"_s, u"00085"_s, u"    Receitas Imobiliárias"_s, QString(), QString()},
            {17, u"C"_s, u"1320.00.00.00"_s, u"00087"_s, u"    Receitas de Valores Mobiliários"_s, u"VA"_s, QString()},
            {18, u"C"_s, u"1390.00.00.00"_s, u"00090"_s, u"    Outras Receitas Patrimoniais"_s, u"VA"_s, QString()},
            {19, u"C"_s, u"1900.00.00.00"_s, u"00100"_s, u"  Outras Receitas Correntes"_s, QString(), QString()},
            {20, u"C"_s, u"2000.00.00.00"_s, u"00120"_s, u"RECEITAS DE CAPITAL "_s, u"TI"_s, u"22+23+"_s},
            {22, u"C"_s, u"2200.00.00.00"_s, u"00130"_s, u"  Alienação de Bens"_s, u"VA"_s, QString()},
            {25, u"C"_s, u"2500.00.00.00"_s, u"00140"_s, u"  Outras Receitas de Capital"_s, u"VA"_s, QString()},
            {50, u"C"_s, u"X000.00.00.00"_s, u"00200"_s, u"RECEITAS PREVIDENCIARIAS - RPPS (II)"_s, u"TI"_s, QString()},
            {90, u"C"_s, u"X000.00.00.00"_s, u"00270"_s, u"REPASSES PREVIDENCIARIOS PARA COBERTURA DE DÉFICIT (III)"_s,
             u"TI"_s, QString()},
            {100, u"C"_s, u"X000.00.00.00"_s, u"00280"_s, u"OUTROS APORTES AO RPPS (IV)"_s, u"TI"_s, QString()},
            {110, u"C"_s, u"TOTAL_RECPREV"_s, u"00290"_s, u"TOTAL DAS RECEITAS PREVIDENCIÁRIAS (V)=(I+II+III+IV)"_s,
             u"TI"_s, u"1+20+50+90+100+"_s},
            {120, u"D"_s, u"INTRA"_s, u"00460"_s, u"DESPESAS PREVIDENCIARIAS-RPPS(INTRA-ORÇ)(VII)"_s, u"TI"_s,
             QString()},
            {121, u"D"_s, u"3.0.00.00.00"_s, u"00310"_s, u"  Despesas Correntes"_s, u"VA"_s, QString()},
            {122, u"D"_s, u"4.0.00.00.00"_s, u"00320"_s, u"  Despesas de Capital"_s, u"VA"_s, QString()},
            {123, u"D"_s, u"PREVI_SOCIAL"_s, u"00330"_s, u"PREVIDÊNCIA SOCIAL"_s, u"TI"_s, u"35+40+44+"_s},
            {125, u"D"_s, u"3._.90.01-03"_s, u"00350"_s, u"     Pessoal Civil"_s, u"VA"_s, QString()},
            {126, u"D"_s, u"3._.90.01.99"_s, u"00360"_s, u"        Aposentadorias"_s, u"VA"_s, QString()},
            {127, u"D"_s, u"3._.90.03.99"_s, u"00370"_s, u"        Pensões"_s, u"VA"_s, QString()},
            {128, u"D"_s, u"3._.90.05.00"_s, u"00380"_s, u"        Outros Benefícios Previdenciários"_s, u"VA"_s,
             QString()},
            {129, u"D"_s, u"3._.90.01-21"_s, u"00390"_s, u"     Pessoal Militar"_s, u"VA"_s, QString()},
            {130, u"D"_s, u"3._.90.01.26"_s, u"00400"_s, u"        Reformas"_s, u"VA"_s, QString()},
            {131, u"D"_s, u"3._.90.03.99"_s, u"00410"_s, u"        Pensões"_s, u"VA"_s, QString()},
            {132, u"D"_s, u"3._.90.05.00"_s, u"00420"_s, u"        Outros Benefícios Previdenciários"_s, u"VA"_s,
             QString()},
            {133, u"D"_s, u"3._.90.20.00"_s, u"00430"_s, u"  Outras Despesas Previdenciárias"_s, u"VA"_s, QString()},
            {134, u"D"_s, u"3._.90.20.01"_s, u"00440"_s,
             u"     Compensação Previdenciária de Aposentadorias Entre o RPPS e o RGPS"_s, u"VA"_s, QString()},
            {135, u"D"_s, u"3._.90.20.03"_s, u"00450"_s,
             u"     Compensação Previdenciária de Pensões entre o RPPS e o RGPS"_s, u"VA"_s, QString()},
        };
        Modelo r{u"ANX5_PREV_P441.XML"_s, camposP441(55, FieldType::Integer, 2), kGravadosP441, {}};
        // Rearranged to the order of kGravadosP441 as in annex 7, but only TIPO is a fixed empty
        // string here, CODRE coming from the table.
        for (const L& l : tabela)
            r.linhas << Linha{l.norde, l.codre, l.recur, l.nocat, l.seq, QString(), l.tpem, l.calculo};
        return r;
    }();
    return m;
}

// Brings the file's default rows up to the model. The lock is taken before the load and released
// only on return, so what is saved is based on the file as it stood under the lock. Cds is the
// caller's: what it held before is closed, and it comes back closed.
void conteudo(ClientDataSet& Cds, const QString& Pasta, const Modelo& m) {
    const QString arquivo = arquivos::localiza(Pasta, m.nome);
    const arquivos::TravaArquivo trava(arquivo);
    // Declared after the lock, so it ends before the lock is released, also when an exception
    // leaves the function.
    digitacao::MarcaPreenchendo preenchendo(Cds);
    Cds.Close();
    // Outside the try on purpose of the error's meaning: a file that does not load raises its own
    // error from here, and only what fails afterwards is reported as a wrong structure.
    Cds.LoadFromFile(arquivo);
    // A filter the caller left on would hide rows, and a default row that is hidden could be taken
    // for one that is missing.
    Cds.SetFiltered(false);
    try {
        // The structure is checked before the first row is written, so a file with other fields is
        // refused with its rows untouched.
        digitacao::VerificaEstrutura(Cds, m.campos);
        digitacao::GravaLinhas(Cds, u"SEQ"_s, m.gravados, m.linhas);
    } catch (...) {
        // Whatever was raised, the rows changed so far are dropped before the error is reported
        // with the file's path; the file on disk stays as it was loaded.
        digitacao::FechaSemGravar(Cds);
        digitacao::ErroEstrutura(arquivo);
    }
    // Rows that already read as their defaults leave the typed file alone.
    if (Cds.Modified()) Cds.SaveToFile(arquivo);
    // Reached with or without a save; by now there is nothing left to write.
    digitacao::FechaSemGravar(Cds);
}

// Creates the file empty and fills it under one lock, so that another copy taking the lock never
// finds the file without its rows. `conteudo` locks the same path again while this lock is held,
// so TravaArquivo must go on allowing that within one thread. The rows are not written into the
// new data set directly: `conteudo` loads the file back from disk first.
void criaTabela(ClientDataSet& Cds, const QString& Pasta, const Modelo& m) {
    const arquivos::TravaArquivo trava(arquivos::localiza(Pasta, m.nome));
    digitacao::CriaArquivoVazio(Cds, arquivos::localiza(Pasta, m.nome), m.campos);
    conteudo(Cds, Pasta, m);
}

}  // namespace

void Cria_Tabela_Anx7_RP_P441(ClientDataSet& Cds, const QString& Pasta) { criaTabela(Cds, Pasta, modeloAnexo7()); }

// Gives the layout without touching a file, for a caller that makes a data set of its own. It is a
// copy, so changing it does not reach the shared model.
QList<FieldDef> CamposAnx7_RP_P441() { return modeloAnexo7().campos; }

// Writes the annex 7 defaults into a data set that is already open. Unlike `conteudo` it takes no
// lock, checks no structure and saves nothing: Cds must already have the fields of
// CamposAnx7_RP_P441, and keeping the result is up to the caller.
void LinhasPadraoAnx7_RP_P441(ClientDataSet& Cds) {
    const Modelo& m = modeloAnexo7();
    digitacao::GravaLinhas(Cds, u"SEQ"_s, m.gravados, m.linhas);
}

// At 94 characters it just fits the 100 of the NOME field it is written to; a longer wording needs
// a wider field.
const QString kDescricaoMetaAnexo6 =
    u"META DE RESULTADO NOMINAL FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERCÍCIO DE REFERÊNCIA"_s;

// Builds a new one-row file holding Valor. It does not look for an existing file or merge with
// one, so a goal saved earlier is replaced; the caller decides whether that is wanted. The data
// set is local, so no window's data is disturbed.
void Cria_Meta_Anexo6(const QString& Pasta, double Valor) {
    ClientDataSet novo;
    novo.AddFieldDef(u"NOME"_s, FieldType::String, 100);
    novo.AddFieldDef(u"VALOR"_s, FieldType::Currency);
    novo.CreateDataSet();
    novo.Append();
    novo.FieldByName(u"NOME"_s).SetAsString(kDescricaoMetaAnexo6);
    novo.FieldByName(u"VALOR"_s).SetAsCurrency(Valor);
    novo.Post();
    novo.SaveToFile(arquivos::localiza(Pasta, u"ANX6_METAFISCAL.XML"_s));
}
// For a file that already exists: unlike the Cria function it does not make one, and a missing
// file fails at the load.
void Conteudo_Anx7_RP_P441(ClientDataSet& Cds, const QString& Pasta) { conteudo(Cds, Pasta, modeloAnexo7()); }

void Cria_Tabela_Anx5_PREV_KW63(ClientDataSet& Cds, const QString& Pasta) { criaTabela(Cds, Pasta, modeloKw63()); }
void Conteudo_Anx5_PREV_KW63(ClientDataSet& Cds, const QString& Pasta) { conteudo(Cds, Pasta, modeloKw63()); }

void Cria_Tabela_Anx5_PREV_P441(ClientDataSet& Cds, const QString& Pasta) {
    criaTabela(Cds, Pasta, modeloAnexo5P441());
}
