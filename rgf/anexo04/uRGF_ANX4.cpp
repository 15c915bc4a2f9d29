/*
 * Turns the daily ledger into the annex's rows by walking an ordered list of steps, each one a row
 * to append or a formula to write into a row already there. The suite's ledger and the audit
 * court's have lists of their own. The postings are first read into memory as whole centavos by
 * account and month, and GeraQuadro then runs the masks of each row over that copy, so no row
 * needs a query. The order of the steps matters: a total is appended with zeros, its parts follow,
 * and its formula comes after them. Rows with neither masks nor a formula leave here as zeros.
 */
#include "rgf/anexo04/uRGF_ANX4.h"

#include <QHash>

#include <variant>

#include "core/rotinas/FormulaLinhas.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/MascaraCodigo.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Consulta.h"
#include "platform/text/Numeros.h"

using namespace Qt::StringLiterals;

// Starts with the defaults of Entrada: Divisor 1 and no connection. Its Conexao is a bare pointer
// and keeps no database open.
uRGF_ANX4::Entrada uRGF_ANX4::Ultima;

namespace {

using anexo::CondicaoCodigo;

// A row appended to the table; masks empty = no account filter (zeros
// unless a formula fills it).
struct Linha {
    int ordem, grupo, linhama, linhams;
    const char* sigap;
    // Goes into EXPORTAR, which is 10 characters wide; codes such as "MobExterna" fill it exactly.
    const char* exportar;
    // The leading spaces are part of the text and give the row its indentation. The accents are
    // why this is UTF-16 while the codes beside it are read as Latin-1.
    const char16_t* nome;
    // Alternatives are separated by '|'. The default is an empty text and not a null pointer,
    // because GeraQuadro reads its first character.
    const char* mascaras = "";
    // Takes back accounts the masks would accept, so that an account isn't counted in two rows of
    // one total. Row 25 takes 3421% less 342101% and 342102%, which rows 24 and 26 hold; without
    // this, row 21 would add them twice.
    const char* exceto = "";
};
// A formula written into the row `alvo` once the rows it uses exist.
struct Formula {
    // The ORDEM of a row appended earlier in the same list.
    int alvo;
    // ORDEM numbers, each followed by its sign, the last one too: "3+4+" is row 3 plus row 4.
    const char* texto;
};
using Passo = std::variant<Linha, Formula>;

// The suite's ledger. LINHAMS and SIGAPLRF_RO are the court's line and
// account of each row.
const QList<Passo>& passosPadrao(bool sigap) {
    // The formulas run from the inside out. Row 6 adds rows 8 and 11, so its formula must stay
    // after theirs: an amount in row 13 reaches row 11 first, then row 6. The list stops at row 16
    // because the SIGAP split has to go in right after it, before anything sums row 16.
    static const QList<Passo> base = {
        Linha{1, 1, 13, 1, "204010100000000", "", u"SUJEITAS AO LIMITE PARA FINS DE CONTRATAÇÃO (I)"},
        Linha{2, 1, 14, 2, "204010101000000", "", u"   Mobiliária"},
        Linha{3, 1, 16, 4, "204010101020000", "MobExterna", u"      Externas", "3412%"},
        Linha{4, 1, 15, 3, "204010101010000", "MobInterna", u"      Internas"},
        Formula{2, "3+4+"},
        Linha{5, 1, 17, 5, "204010102000000", "", u"   Contratual"},
        Linha{6, 1, 18, 6, "204010102010000", "", u"      Internas"},
        Linha{7, 1, 19, 7, "204010102010100", "CIAbertCre", u"         Abertura de Crédito"},
        Linha{8, 1, 20, 8, "204010102010200", "",
              u"         Aquisição Financiada de Bens e Arrendamento Mercantil Financeiro"},
        Linha{9, 1, 21, 9, "204010102010201", "CIAFDerPPP", u"            Derivadas de PPP"},
        Linha{10, 1, 22, 10, "204010102010202", "CIAFDemais", u"            Demais Aquisições Financiadas"},
        Formula{8, "9+10+"},
        Linha{11, 1, 23, 11, "204010102010300", "", u"         Antecipação de Receita"},
        Linha{12, 1, 24, 12, "204010102010301", "CIARPelaVB", u"            Pela Venda a Termo de Bens e Serviços"},
        // 3412 is the external securities debt of row 3: counted there only.
        Linha{13, 1, 25, 13, "204010102010302", "CIAntRCDem", u"            Demais Antecipações de Receita", "341%",
              "3412%"},
        Formula{11, "12+13+"},
        Linha{14, 1, 26, 14, "204010102010400", "CIAssuncao",
              u"         Assunção, Reconhecimento e Confissão de Dívidas (LRF, art. 29, § 1º)"},
        Linha{15, 1, 27, 15, "204010102010500", "CtrlOutras", u"         Outras Operações de Crédito"},
        Formula{6, "7+8+11+14+15+"},
        Linha{16, 1, 28, 17, "204010102020000", "CtrExterna", u"      Externa"},
    };
    // Opens with the two formulas that need row 16, and row 5 must be filled before row 1 adds it.
    // The formula of row 40 comes last because it adds rows 1 and 20, which must both be final by
    // then.
    static const QList<Passo> resto = {
        Formula{5, "6+16+"},
        Formula{1, "2+5+"},
        Linha{20, 1, 30, 17, "204010200000000", "", u"NÃO SUJEITAS AO LIMITE PARA FINS DE CONTRATAÇÃO (II)"},
        Linha{21, 1, 31, 18, "204010201000000", "", u"   Parcelamentos de Dívidas"},
        Linha{22, 1, 32, 19, "204010201010000", "PrDivtribu", u"      De Tributos", "342201%"},
        Linha{23, 1, 33, 20, "204010201020000", "", u"      De Contribuições Sociais"},
        Linha{24, 1, 34, 21, "204010201020100", "PrDivPrevi", u"         Previdenciárias", "342101%"},
        // The FGTS instalments (342102) have row 26 of their own.
        Linha{25, 1, 35, 22, "204010201020200", "PrDvDemais", u"         Demais Contribuições Sociais", "3421%",
              "342101%|342102%"},
        Formula{23, "24+25+"},
        Linha{26, 1, 36, 23, "204010201030000", "PriDivFGTS", u"      Do FGTS", "342102%"},
        Formula{21, "22+23+26+"},
        Linha{27, 1, 37, 24, "204010202000000", "MelhAdmRec",
              u"    Melhoria da Administração de Receitas e da Gestão Fiscal, Financeira e Patrimonial"},
        Linha{28, 1, 38, 25, "204010203000000", "ProgrReluz", u"    Programa de Iluminação Pública - RELUZ"},
        Formula{20, "21+27+28+"},
        Linha{30, 2, 41, 26, "204020100000000", "", u"RECEITA CORRENTE LÍQUIDA - RCL"},
        Linha{31, 3, 42, 27, "204020200000000", "OperVedada", u"OPERÇÕES VEDADAS (III)"},
        Linha{32, 4, 43, 28, "204020300000000", "",
              u"TOTAL CONSIDERADO PARA FINS DA APURAÇÃO DO CUMPRIMENTO DO LIMITE (IV)=(Ia)"},
        Linha{33, 5, 44, 29, "204020400000000", "",
              u"LIMITE GERAL DEFINIDO POR RESOLUÇÃO DO SENADO FEDEREAL PARA AS OPERAÇÕES DE CRÉDITO INTERNAS E "
              u"EXTERNAS"},
        Linha{34, 6, 45, 30, "204020500000000", "OpCreAntRe",
              u"OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA"},
        Linha{35, 7, 46, 31, "204020600000000", "",
              u"LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL PARA AS OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA "
              u"RECEITA ORÇAMENTÁRIA"},
        Linha{40, 8, 47, 32, "204020700000000", "",
              u"TOTAL CONSIDERADO PARA CONTRATAÇÃO DE NOVAS OPERAÇÕES DE CRÉDITO (V)=(Ia + IIa)"},
        Formula{40, "1+20+"},
    };
    // In SIGAP mode row 16 is followed by its split by kind of operation,
    // which "6+16+" sums too.
    static const QList<Passo> comSigap =
        base + QList<Passo>{Linha{16, 1, 28, 17, "204010102020100", "", u"      Desdobramento - Tipo Operação"}} +
        resto;
    static const QList<Passo> semSigap = base + resto;
    // Both lists are static, so the reference stays valid after the return and the lists are built
    // once, on the first call, whichever mode asks first.
    return sigap ? comSigap : semSigap;
}

// The audit court's ledger: its own accounts, no court line or account.
const QList<Passo>& passosAudesp() {
    // The rows of the limits check are numbered differently from the suite's list. The total
    // considered is ORDEM 31 in GRUPO 3 here, but 32 in GRUPO 4 there; the general limit is 32
    // here and 33 there, and this list has no 33. Code that looks these rows up by number must
    // know which ledger built the table.
    static const QList<Passo> passos = {
        Linha{1, 1, 13, 0, "", "", u"SUJEITAS AO LIMITE PARA FINS DE CONTRATAÇÃO (I)"},
        Linha{2, 1, 14, 0, "", "", u"   Mobiliária"},
        Linha{3, 1, 16, 0, "", "MobExterna", u"      Externas", "2123201%|22221%"},
        Linha{4, 1, 15, 0, "", "MobInterna", u"      Internas", "2122201%|2123101%|22211%"},
        Formula{2, "3+4+"},
        Linha{5, 1, 17, 0, "", "", u"   Contratual"},
        Linha{6, 1, 18, 0, "", "", u"      Internas"},
        Linha{7, 1, 19, 0, "", "CIAbertCre", u"         Abertura de Crédito"},
        Linha{8, 1, 20, 0, "", "", u"         Aquisição Financiada de Bens e Arrendamento Mercantil Financeiro"},
        Linha{9, 1, 21, 0, "", "CIAFDerPPP", u"            Derivadas de PPP"},
        Linha{10, 1, 22, 0, "", "CIAFDemais", u"            Demais Aquisições Financiadas"},
        Formula{8, "9+10+"},
        Linha{11, 1, 23, 0, "", "", u"         Antecipação de Receita"},
        Linha{12, 1, 24, 0, "", "CIARPelaVB", u"            Pela Venda a Termo de Bens e Serviços"},
        Linha{13, 1, 25, 0, "", "CIAntRCDem", u"            Demais Antecipações de Receita", "21161%"},
        Formula{11, "12+13+"},
        Linha{14, 1, 26, 0, "", "CIAssuncao",
              u"         Assunção, Reconhecimento e Confissão de Dívidas (LRF, art. 29, § 1º)"},
        // An account counts in one row only: under 21222 the securities of
        // row 4 (2122201) and the external operations of row 16 (212220204,
        // 212220206) stay in their own rows, which row 1 sums with this one.
        Linha{15, 1, 27, 0, "", "CtrlOutras", u"         Outras Operações de Crédito",
              "212220203%|212220205%|21222%|22212%|22219%", "2122201%|212220204%|212220206%"},
        Formula{6, "7+8+11+14+15+"},
        Linha{16, 1, 28, 0, "", "CtrExterna", u"      Externa", "212220204%|212220206%|2123102%|2123202%|22222%"},
        Formula{5, "6+16+"},
        Formula{1, "2+5+"},
        Linha{20, 1, 30, 0, "", "", u"NÃO SUJEITAS AO LIMITE PARA FINS DE CONTRATAÇÃO (II)"},
        Linha{21, 1, 31, 0, "", "", u"   Parcelamentos de Dívidas"},
        Linha{22, 1, 32, 0, "", "PrDivtribu", u"      De Tributos"},
        Linha{23, 1, 33, 0, "", "", u"      De Contribuições Sociais"},
        Linha{24, 1, 34, 0, "", "PrDivPrevi", u"         Previdenciárias", "2224401%"},
        Linha{25, 1, 35, 0, "", "PrDvDemais", u"         Demais Contribuições Sociais", "2224403%|2224405%"},
        Formula{23, "24+25+"},
        Linha{26, 1, 36, 0, "", "PriDivFGTS", u"      Do FGTS", "2224404%"},
        Formula{21, "22+23+26+"},
        Linha{27, 1, 37, 0, "", "MelhAdmRec",
              u"    Melhoria da Administração de Receitas e da Gestão Fiscal, Financeira e Patrimonial"},
        Linha{28, 1, 38, 0, "", "ProgrReluz", u"    Programa de Iluminação Pública - RELUZ"},
        Formula{20, "21+27+28+"},
        Linha{30, 2, 41, 0, "", "", u"RECEITA CORRENTE LÍQUIDA - RCL"},
        Linha{31, 3, 42, 0, "", "", u"TOTAL CONSIDERADO PARA FINS DA APURAÇÃO DO CUMPRIMENTO DO LIMITE = (Ia)"},
        Linha{32, 4, 43, 0, "", "",
              u"LIMITE GERAL DEFINIDO POR RESOLUÇÃO DO SENADO FEDEREAL PARA AS OPERAÇÕES DE CRÉDITO INTERNAS E "
              u"EXTERNAS"},
        Linha{34, 5, 44, 0, "", "OpCreAntRe", u"OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA"},
        Linha{35, 6, 45, 0, "", "",
              u"LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL PARA AS OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA "
              u"RECEITA ORÇAMENTÁRIA"},
        Linha{40, 7, 47, 0, "", "",
              u"TOTAL CONSIDERADO PARA CONTRATAÇÃO DE NOVAS OPERAÇÕES DE CRÉDITO III = (Ia + IIa)"},
        Formula{40, "1+20+"},
    };
    return passos;
}

// GeraQuadro gives a value to each of these twelve fields when it appends a row, so a field added
// here needs its value there too.
QList<FieldDef> campos() {
    return {FieldDef(u"ORDEM"_s, FieldType::Integer),
            FieldDef(u"GRUPO"_s, FieldType::Integer),
            FieldDef(u"LINHAMA"_s, FieldType::Integer),
            FieldDef(u"LINHAMS"_s, FieldType::Integer),
            FieldDef(u"NOME"_s, FieldType::String, 100),
            FieldDef(u"EXPORTAR"_s, FieldType::String, 10),
            FieldDef(u"PERIODO"_s, FieldType::Float),
            FieldDef(u"ACUMULADO"_s, FieldType::Float),
            FieldDef(u"PERC"_s, FieldType::Float),
            FieldDef(u"SIGAPLRF_RO"_s, FieldType::String, 30),
            FieldDef(u"TIPOGERACAO"_s, FieldType::String, 1),
            FieldDef(u"EXERC_ANT"_s, FieldType::Float)};
}

// The columns a formula adds up. PERC is left out because percentages don't add; the formula step
// sets it to 0 instead.
const QStringList kColunas{u"PERIODO"_s, u"ACUMULADO"_s, u"EXERC_ANT"_s};

// The ledger summed by account and month (credits less debits, in
// centavos), up to the period's last month.
struct Razao {
    // One entry per account and month, so an account with postings in several months appears
    // several times.
    struct Conta {
        QString balco;
        int mes;
        // Positive when credits exceed debits. Whole centavos keep the sums exact however many
        // entries a row adds.
        qint64 saldo;
    };
    QList<Conta> contas;
    // Stays empty outside SIGAP mode and with the audit court's ledger, which leaves EXERC_ANT at
    // zero.
    QHash<QString, qint64> saldoBalanco;  // SIGAP opening balances by account
};

// Runs one grouped query for the movements and, in SIGAP mode, a second one for the opening
// balances.
Razao leRazao(const uRGF_ANX4::Entrada& e) {
    const bool audesp = e.UsaAudesp == QLatin1String("S");
    const QString tabela = audesp ? u"CONDIA_TCE"_s : u"CONDIA"_s;
    // These are inner joins, so a posting whose account is not in the chart reaches no row. The
    // text ends in a space because the WHERE is appended straight to it.
    const QString origem = audesp ? u" FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
                                    u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG "_s
                                  : u" FROM CONDIA INNER JOIN CONPLA ON CONDIA.BALCO = CONPLA.BALCO "_s;
    // The chamber's code is bound as a number; text that is none is refused.
    QVariant empresa;
    // When no entity is given, the variant stays invalid, and that is the sign used below both to
    // leave out the condition and to leave out its parameter. The two must go together, or the
    // question marks and the values no longer match in number.
    if (!e.EntidadeCamara.trimmed().isEmpty()) empresa = numeros::leInteiro(e.EntidadeCamara);
    const QString filtroEmpresa = empresa.isValid() ? u" AND %1.EMPRESA = ?"_s.arg(tabela) : QString();
    // COALESCE turns the sum of nothing but nulls into 0. Credits and debits come back apart, and
    // the subtraction is done after each has become centavos.
    const QString somas =
        u"CAST(COALESCE(SUM(%1.CREDI), 0) AS DOUBLE PRECISION), "
        u"CAST(COALESCE(SUM(%1.DEBIT), 0) AS DOUBLE PRECISION)"_s.arg(tabela);

    Razao r;
    db::Consulta q(anexo::ConexaoDaEntrada(e.Conexao));
    // The lower end is left open because ACUMULADO starts in January; the months before the period
    // are told apart later, in GeraQuadro. The year is not tested, so the connection must be that
    // of the right year.
    q.setSql(u"SELECT %1.BALCO, EXTRACT(MONTH FROM %1.DATAE), %2"_s.arg(tabela, somas) + origem +
             u"WHERE EXTRACT(MONTH FROM %1.DATAE) <= ?"_s.arg(tabela) + filtroEmpresa + u" GROUP BY 1, 2"_s);
    // In the order of the question marks: the month first, then the entity.
    QVariantList parametros{e.DataFinal.month()};
    if (empresa.isValid()) parametros << empresa;
    q.setParametros(parametros);
    for (q.abre(); !q.eof(); q.proximo())
        r.contas << Razao::Conta{q.valor(0).toString(), q.valor(1).toInt(),
                                 anexo::Centavos(q.valor(2)) - anexo::Centavos(q.valor(3))};
    q.fecha();

    // Must agree with the sigap flag of GeraQuadro, which decides whether these balances are used.
    // The postings are recognised by their description and have no month condition, so they count
    // whatever the period.
    if (e.ModoSigap && !audesp) {
        q.setSql(u"SELECT CONDIA.BALCO, "_s + somas + origem + u"WHERE CONDIA.DISCRI LIKE '%Saldo de Balanco%'"_s +
                 filtroEmpresa + u" GROUP BY 1"_s);
        q.setParametros(empresa.isValid() ? QVariantList{empresa} : QVariantList{});
        for (q.abre(); !q.eof(); q.proximo())
            r.saldoBalanco[q.valor(0).toString()] += anexo::Centavos(q.valor(1)) - anexo::Centavos(q.valor(2));
        q.fecha();
    }
    return r;
}

}  // namespace

void TRGF_ANX4::GeraQuadro(ClientDataSet& CDS, const uRGF_ANX4::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO) {
    // Comes before the table is rebuilt, so a period refused here leaves the old rows in place.
    anexo::ConferePeriodo(Entrada.DataInicial, Entrada.DataFinal);
    anexo::RecriaQuadro(CDS, campos());
    const bool audesp = Entrada.UsaAudesp == QLatin1String("S");
    if (audesp || Entrada.UsaAudesp == QLatin1String("N")) {
        const bool sigap = Entrada.ModoSigap && !audesp;
        // The table has already been emptied, so an error raised while reading leaves it without
        // rows.
        const Razao razao = leRazao(Entrada);
        const int mesInicial = Entrada.DataInicial.month();
        // Both branches yield a reference to a static list of the same type, so nothing is copied.
        for (const Passo& passo : audesp ? passosAudesp() : passosPadrao(sigap)) {
            if (const auto* f = std::get_if<Formula>(&passo)) {
                // Works on the table and not on the ledger: it adds amounts already divided and
                // rounded, so a total matches the rows shown above it. With Divisor 1000, two rows
                // of 1234.56 show 1.23 each and their total is 2.46, where dividing the exact sum
                // would give 2.47.
                formula::SomaFormula(
                    CDS, u"ORDEM"_s, f->alvo, QString::fromLatin1(f->texto), kColunas,
                    [](ClientDataSet& c) { c.FieldByName(u"PERC"_s).SetAsFloat(0); },
                    anexo::CasasNaUnidade(Entrada.Divisor));
            } else {
                const Linha& l = std::get<Linha>(passo);
                qint64 periodo = 0, acumulado = 0, exercicioAnterior = 0;
                // A row without masks must skip the accounts altogether; it is appended with zeros
                // and a later formula may fill it.
                if (*l.mascaras) {
                    const CondicaoCodigo condicao(l.mascaras, l.exceto);
                    for (const Razao::Conta& c : razao.contas) {
                        // A yes or no per account, so one that fits two masks of a row still
                        // counts once, as 212220203 does in row 15 of the court's list, where
                        // 21222% covers it too.
                        if (!condicao.aceita(c.balco)) continue;
                        acumulado += c.saldo;
                        // PERIODO is thus a part of ACUMULADO. For May to August, 100.00 in March
                        // and 50.00 in June give an ACUMULADO of 150.00 and a PERIODO of 50.00. No
                        // upper test is needed, since the query stopped at the last month.
                        if (c.mes >= mesInicial) periodo += c.saldo;
                    }
                    // Goes through the whole map because the masks are patterns, which a lookup by
                    // key can't serve.
                    if (sigap)
                        for (auto it = razao.saldoBalanco.cbegin(); it != razao.saldoBalanco.cend(); ++it)
                            if (condicao.aceita(it.key())) exercicioAnterior += *it;
                }
                // Applied once the row's centavos are summed, so rounding happens once per row and
                // not once per account.
                auto dividido = [&](qint64 centavos) {
                    return anexo::DivideUnidade(anexo::Reais(centavos), Entrada.Divisor);
                };
                anexo::AcrescentaLinha(CDS, {{u"ORDEM"_s, l.ordem},
                                             {u"GRUPO"_s, l.grupo},
                                             {u"LINHAMA"_s, l.linhama},
                                             {u"LINHAMS"_s, l.linhams},
                                             {u"NOME"_s, QString::fromUtf16(l.nome)},
                                             {u"EXPORTAR"_s, QString::fromLatin1(l.exportar)},
                                             {u"PERIODO"_s, dividido(periodo)},
                                             {u"ACUMULADO"_s, dividido(acumulado)},
                                             {u"PERC"_s, 0.0},
                                             {u"SIGAPLRF_RO"_s, QString::fromLatin1(l.sigap)},
                                             {u"TIPOGERACAO"_s, Entrada.TIPOGERACAO},
                                             {u"EXERC_ANT"_s, dividido(exercicioAnterior)}});
            }
            // Formulas advance the bar as well as rows: 42 steps for the suite's list, 43 in SIGAP
            // mode and 41 for the audit court's.
            BARRAPROGRESSO.avanca();
        }
    }
    // Also reached when no ledger was chosen, so the empty table has its index too.
    CDS.SetIndexFieldNames(u"ORDEM"_s);
    CDS.First();
    BARRAPROGRESSO.avanca();
}
