/*
 * Tests the demo generator at two levels: the rows that demo::geraAno produces in memory, and the
 * installation that demo::criaInstalacaoDemo writes to a folder. The in-memory tests generate
 * years from fixed seeds and compare them by digest, by counts or by a row's place in the budget.
 * The guard tests ask for installations that must be refused or must fail, then look at what is
 * left in a temporary folder. The final test builds one installation of 2011 and 2012, stores its
 * path in gDestino, and hands over to check functions that find their files and databases through
 * destino() and banco(), so gDestino must be set before they run.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/text/ArquivoIni.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "suite/DadosDemo.h"
#include "suite/DadosDemoCenarios.h"
#include "suite/DadosDemoTabelas.h"
#include "suite/InstalacaoDemo.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/apoio/Termino.h"

using namespace Qt::StringLiterals;

namespace {

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

qint64 centavos(const QVariant& v) { return std::llround(v.toDouble() * 100.0); }

// A rule's SQL for a year: "%1" is the year, "%2" the year before (the
// texts hold LIKE patterns, so QString::arg is not used).
QString sqlDoAno(const char* sql, int ano) {
    // For 2012, '31.12.%1' becomes '31.12.2012' and '< %2' becomes '< 2011'. Since the replacement
    // is purely textual, a LIKE pattern in a rule must not have its percent sign directly followed
    // by 1 or 2: those two characters would be taken for a year marker.
    return QString::fromUtf8(sql)
        .replace(QLatin1String("%1"), QString::number(ano))
        .replace(QLatin1String("%2"), QString::number(ano - 1));
}

// A digest of every row of a generated year, to compare two runs.
QByteArray resumo(const demo::BaseAno& b) {
    // Rows enter the hash in list order, so two years with the same rows in another order give
    // different digests. The digest covers just the fields written out below; a field left out of
    // these texts, such as a commitment's tipo or pkempr, has to be compared separately, as
    // RowsGivenOutAreTheRowsOfTheYear does.
    QCryptographicHash h(QCryptographicHash::Sha256);
    auto add = [&](const QString& t) {
        // The bar closes each row's text, so the last number of one row cannot run into the start
        // of the next. The leading letter of each row (R, E, L, P, C, O) tells apart lists whose
        // rows have the same shape, such as liquidations and payments.
        h.addData(t.toUtf8());
        h.addData("|");
    };
    // Dates go in as Julian day numbers, plain integers that do not depend on a date format or
    // locale.
    for (const auto& r : b.receit)
        add(u"R%1;%2;%3;%4"_s.arg(r.ficha).arg(r.valor).arg(r.data.toJulianDay()).arg(r.conta));
    for (const auto& e : b.despes)
        add(u"E%1;%2;%3;%4;%5;%6"_s.arg(e.pkemp)
                .arg(e.ficha)
                .arg(e.vadem)
                .arg(e.data.toJulianDay())
                .arg(e.tpem)
                .arg(e.pkempa));
    for (const auto& l : b.liquidacoes) add(u"L%1;%2;%3"_s.arg(l.pkemp).arg(l.valor).arg(l.data.toJulianDay()));
    for (const auto& p : b.pagamentos) add(u"P%1;%2;%3"_s.arg(p.pkemp).arg(p.valor).arg(p.data.toJulianDay()));
    for (const auto& c : b.condia)
        add(u"C%1;%2;%3;%4;%5"_s.arg(c.balco).arg(c.debit).arg(c.credi).arg(c.data.toJulianDay()).arg(c.empresa));
    for (const auto& o : b.ordcai)
        add(u"O%1;%2;%3;%4"_s.arg(o.conta).arg(o.credi).arg(o.debit).arg(o.data.toJulianDay()));
    return h.result();
}

// Sets the year and the seed and leaves the other parameters at their defaults. Tests that need
// another scale or an omitted scenario change the returned copy afterwards.
demo::ParametrosAno parametros(int ano, quint64 semente) {
    demo::ParametrosAno p;
    p.ano = ano;
    p.semente = semente;
    return p;
}

// A broken schema in a source tree of its own, for the failure paths.
struct SchemaQuebrado {
    // The temporary tree lives as long as this object. The destructor's body runs before the
    // members are destroyed, so the environment variable is put back before the folder it pointed
    // at is deleted.
    QTemporaryDir fonte;
    // Read by the member initialiser, which runs before the constructor's body overwrites the
    // variable; moving this into the body after qputenv would save the broken path instead of the
    // earlier one.
    QByteArray antes = qgetenv("LC101_SOURCE_DIR");
    SchemaQuebrado() {
        QDir().mkpath(fonte.filePath("suite"));
        // The file object is local to the constructor, so its destructor closes and flushes the
        // script before a test can start a build on it.
        QFile f(fonte.filePath("suite/schema.sql"));
        f.open(QIODevice::WriteOnly);
        // A script with a CADCLI of one integer column and no other table: what a build needs from
        // the rest of the schema is not there, and the tests using this object expect an error
        // text back.
        f.write("CREATE TABLE CADCLI (X INTEGER);\nCOMMIT;\n");
        qputenv("LC101_SOURCE_DIR", fonte.path().toLocal8Bit());
    }
    ~SchemaQuebrado() { qputenv("LC101_SOURCE_DIR", antes); }
};

}  // namespace

// ---------------------------------------------------------------------------
// The generator in memory
// ---------------------------------------------------------------------------

TEST(DemoDados, SameSeedSameDataOtherSeedOtherData) {
    // The null second argument means that no previous year's closing is given, so 2011 starts the
    // chain. The 2012 comparison at the end passes a closing instead, taken once from each of the
    // two equal runs, which also checks that the closings lead to the same following year.
    const demo::BaseAno a = demo::geraAno(parametros(2011, 7), nullptr);
    const demo::BaseAno b = demo::geraAno(parametros(2011, 7), nullptr);
    const demo::BaseAno c = demo::geraAno(parametros(2011, 8), nullptr);
    EXPECT_EQ(resumo(a), resumo(b));
    EXPECT_NE(resumo(a), resumo(c));
    // The next year, built on the same closing, is the same too.
    EXPECT_EQ(resumo(demo::geraAno(parametros(2012, 7), &a.encerramento)),
              resumo(demo::geraAno(parametros(2012, 7), &b.encerramento)));
}

// Each table, scenario and row draws from a stream of its own: the same
// name and parameters give the same numbers, and a change of any one of
// them (name, row key, seed, scale, year) gives another stream.
TEST(DemoDados, CadaFluxoDependeDoNomeDaChaveEDosParametros) {
    // The generator is taken by value, so the draws advance a copy. Four consecutive 64-bit
    // numbers stand for the stream: two different streams agreeing on all four by chance is
    // practically ruled out.
    auto primeiros = [](demo::Aleatorio a) {
        QList<quint64> v;
        for (int i = 0; i < 4; ++i) v << a.proximo();
        return v;
    };
    // Year and seed are both 2012 here, so the cases below change them one at a time: the seed
    // case is year 2012 with seed 2013, the year case is year 2011 with seed 2012. A stream that
    // mixed up the two inputs, or ignored one, would show in one of the cases.
    const demo::ParametrosAno p = parametros(2012, 2012);
    // The first stream is the yardstick. It is opened a second time right after, to show that
    // opening and drawing from one stream leaves no state behind that alters the next one with the
    // same name, key and parameters.
    const QList<quint64> base = primeiros(demo::fluxo(u"DESPES", p, 7));
    EXPECT_EQ(primeiros(demo::fluxo(u"DESPES", p, 7)), base);
    demo::ParametrosAno outraSemente = p, outraEscala = p, outroAno = p;
    outraSemente.semente = 2013;
    outraEscala.escala = 2;
    outroAno.ano = 2011;
    const struct {
        const char* caso;
        QList<quint64> numeros;
    } outros[] = {
        {"name", primeiros(demo::fluxo(u"RECEIT", p, 7))},
        {"key", primeiros(demo::fluxo(u"DESPES", p, 8))},
        {"seed", primeiros(demo::fluxo(u"DESPES", outraSemente, 7))},
        {"scale", primeiros(demo::fluxo(u"DESPES", outraEscala, 7))},
        {"year", primeiros(demo::fluxo(u"DESPES", outroAno, 7))},
    };
    // The label is printed on failure and tells which of the five inputs did not influence the
    // stream.
    for (const auto& o : outros) EXPECT_NE(o.numeros, base) << o.caso;
}

// Compares scale 3 with scale 1 on the same year and seed. The bound asks for more than double,
// not exactly triple, which leaves room for rows that do not multiply strictly with the scale: 100
// commitments at scale 1 require at least 201 at scale 3.
TEST(DemoDados, ScaleMultipliesTheVolume) {
    demo::ParametrosAno p = parametros(2012, 3);
    const demo::BaseAno um = demo::geraAno(p, nullptr);
    p.escala = 3;
    const demo::BaseAno tres = demo::geraAno(p, nullptr);
    EXPECT_GT(tres.despes.size(), 2 * um.despes.size());
    EXPECT_GT(tres.condia.size(), 2 * um.condia.size());
    EXPECT_GT(tres.receit.size(), 2 * um.receit.size());
}

// Above scale 1 the budget grows with the scale, not only the movements:
// more budget records and revenue sheets, budget units, links and entities,
// each with its own money, and the books still balance entity by entity.
TEST(DemoDados, ScaleGrowsTheBudgetStructure) {
    // The same year and seed serve both runs, so the scale is the one parameter that differs
    // between the two years compared.
    demo::ParametrosAno p = parametros(2012, 3);
    const demo::BaseAno um = demo::geraAno(p, nullptr);
    p.escala = 5;
    const demo::BaseAno cinco = demo::geraAno(p, nullptr);

    // Returns the number of budget records and their total allocation in one pass. Records whose
    // extra flag is not "N" are outside the budget and would distort both the exact 5:1 count and
    // the money ratio. The comma joins the two updates into a single statement, so both depend on
    // the if.
    auto orcamentarias = [](const demo::BaseAno& b) {
        qint64 n = 0, dotacao = 0;
        for (const auto& r : b.desdis)
            if (r.extra == QLatin1String("N")) ++n, dotacao += r.dotac;
        return std::pair{n, dotacao};
    };
    // Counts the sheets that do not point at a gross sheet. Sheets with a fichaBruta other than 0
    // hang on another sheet and are left out, so the count is of the revenue sheets proper.
    auto brutas = [](const demo::BaseAno& b) {
        return std::count_if(b.recdis.cbegin(), b.recdis.cend(), [](const auto& r) { return r.fichaBruta == 0; });
    };
    // Gives the number of rows of a table found by name in the list of simple tables, or -1 when
    // the name is not there, so a missing table is not mistaken for one with zero rows.
    auto tabela = [](const demo::BaseAno& b, const char* nome) {
        for (const auto& t : b.simples)
            if (t.nome == QLatin1String(nome)) return t.linhas.size();
        return qsizetype(-1);
    };
    // Budget records and gross sheets are repeated whole for each copy of the budget, so their
    // ratio is exact. Tables such as TABUNIDADE and VINCODIGO are shared in part between copies,
    // so they are just required to grow.
    EXPECT_EQ(orcamentarias(cinco).first, 5 * orcamentarias(um).first);
    EXPECT_EQ(brutas(cinco), 5 * brutas(um));
    EXPECT_GT(tabela(cinco, "TABUNIDADE"), tabela(um, "TABUNIDADE"));
    EXPECT_GT(tabela(cinco, "VINCODIGO"), tabela(um, "VINCODIGO"));
    // The number of entities does not follow the scale: three at scale 1, four at scale 5. The
    // added one has number 4 and its records are examined further down.
    EXPECT_EQ(tabela(um, "TABEMPRESA"), 3);
    EXPECT_EQ(tabela(cinco, "TABEMPRESA"), 4);
    // The money grows with the scale as before: about five times.
    EXPECT_NEAR(double(orcamentarias(cinco).second) / orcamentarias(um).second, 5.0, 0.01);
    // Gathers the distinct unit codes used by the budget itself. The size of TABUNIDADE checked
    // above would also grow from units that no budget row uses.
    QSet<QString> unidades;
    for (const auto& r : cinco.desorc) unidades.insert(r.codlo);
    EXPECT_GT(unidades.size(), 9);

    // The autarchy executes its budget from an account of its own.
    QHash<int, int> empresaDaConta;
    // Maps each bank account to the entity that owns it. A lookup of an unknown account gives 0,
    // which is not 4, so a record of entity 4 naming an account that does not exist fails just
    // like one naming another entity's account.
    for (const auto& c : cinco.descon) empresaDaConta.insert(c.conta, c.empresa);
    int daAutarquia = 0;
    for (const auto& r : cinco.desdis)
        if (r.empresa == 4) {
            // Counted so that the loop proves something: with no record of entity 4 the comparison
            // inside would never run, and the check after the loop catches that.
            ++daAutarquia;
            EXPECT_EQ(empresaDaConta.value(r.conta), 4) << r.ficha;
        }
    EXPECT_GT(daAutarquia, 0);

    // Debits minus credits, kept per entity because a total over the whole ledger can hide an
    // error: a debit of 500 in entity 1 against a credit of 500 in entity 2 sums to 0, but leaves
    // +500 and -500 here. The map starts a new entity at 0.
    QHash<int, qint64> saldoPorEmpresa;
    for (const auto& c : cinco.condia) saldoPorEmpresa[c.empresa] += c.debit - c.credi;
    // Four balances must be present, so an entity without a single posting is noticed too, and not
    // passed over by the loop below.
    EXPECT_EQ(saldoPorEmpresa.size(), 4);
    for (auto it = saldoPorEmpresa.cbegin(); it != saldoPorEmpresa.cend(); ++it)
        EXPECT_EQ(it.value(), 0) << "entity " << it.key();
}

namespace {

// Keeps what the generator gives out, as the installation's load would.
struct SaidaGuardada : demo::SaidaLinhas {
    // Rows are collected in the same structure that geraAno returns, so the lists can be moved
    // across one by one and digested by the same function.
    demo::BaseAno linhas;
    void condia(const demo::LinhaCondia& l) override { linhas.condia.append(l); }
    void despes(const demo::LinhaDespes& l) override { linhas.despes.append(l); }
    // The type of a record's commitments arrives after the commitments themselves were given out,
    // so it has to be written back to rows already received. It reaches the rows collected up to
    // this call with that record number; a commitment received later keeps the type it came with.
    // An implementation that stores rows elsewhere must be able to update them as well.
    void tipoDosEmpenhos(int ficha, const QString& tipo) override {
        for (demo::LinhaDespes& e : linhas.despes)
            if (e.ficha == ficha) e.tipo = tipo;
    }
    void receit(const demo::LinhaReceit& l) override { linhas.receit.append(l); }
    void liquidacao(const demo::LinhaLiquidacao& l) override { linhas.liquidacoes.append(l); }
    void pagamento(const demo::LinhaPagamento& l) override { linhas.pagamentos.append(l); }
    void cheqord(const demo::LinhaCheqord& l) override { linhas.cheqord.append(l); }
    void ordcai(const demo::LinhaOrdcai& l) override { linhas.ordcai.append(l); }
};

}  // namespace

// The rows given out as they are made are the rows of the year in memory,
// in the same order, and the year's closing is the same.
TEST(DemoDados, RowsGivenOutAreTheRowsOfTheYear) {
    // Scale 5 is run as well because the larger budget has several copies and a fourth entity,
    // which gives the row order more chances to differ between the two ways of generating.
    for (int escala : {1, 5}) {
        demo::ParametrosAno p = parametros(2011, 5);
        p.escala = escala;
        const demo::BaseAno memoria = demo::geraAno(p, nullptr);
        SaidaGuardada saida;
        // With an output given, the rows go to it while the year is being made. The returned year
        // still carries the parts that are not handed out, among them the closing, which is
        // compared further down.
        demo::BaseAno continua = demo::geraAno(p, nullptr, &saida);
        // These lists must be empty in the returned year: were rows both handed out and kept, a
        // large scale would hold the year in memory all the same, and the assignments below would
        // hide it by overwriting them.
        EXPECT_TRUE(continua.condia.isEmpty());
        EXPECT_TRUE(continua.receit.isEmpty());
        EXPECT_TRUE(continua.ordcai.isEmpty());
        EXPECT_TRUE(continua.despes.isEmpty());
        // Puts the collected rows back into the returned year, so that resumo and marcas can read
        // both years in the same way.
        continua.condia = saida.linhas.condia;
        continua.despes = saida.linhas.despes;
        continua.receit = saida.linhas.receit;
        continua.liquidacoes = saida.linhas.liquidacoes;
        continua.pagamentos = saida.linhas.pagamentos;
        continua.cheqord = saida.linhas.cheqord;
        continua.ordcai = saida.linhas.ordcai;
        EXPECT_EQ(resumo(continua), resumo(memoria)) << "scale " << escala;
        // The digest does not include the payment orders, so their number is compared here on its
        // own.
        EXPECT_EQ(continua.cheqord.size(), memoria.cheqord.size());
        // What the year's end and the scenarios set on a commitment: the
        // payable it points at, the type its record was given.
        auto marcas = [](const demo::BaseAno& b) {
            // One text per commitment, in list order, with the two fields that the digest leaves
            // out. The tipo part depends on the tipoDosEmpenhos calls having reached the rows
            // already collected.
            QStringList m;
            for (const demo::LinhaDespes& e : b.despes) m << u"%1:%2:%3"_s.arg(e.pkemp).arg(e.pkempr).arg(e.tipo);
            return m;
        };
        EXPECT_EQ(marcas(continua), marcas(memoria)) << "scale " << escala;
        EXPECT_EQ(continua.encerramento.caixa, memoria.encerramento.caixa);
        // An assertion and not an expectation, because the loop below indexes both lists by the
        // same position and would read past the end of the shorter one.
        ASSERT_EQ(continua.encerramento.razao.size(), memoria.encerramento.razao.size());
        for (int i = 0; i < memoria.encerramento.razao.size(); ++i)
            EXPECT_EQ(continua.encerramento.razao[i].saldo, memoria.encerramento.razao[i].saldo);
        EXPECT_EQ(continua.encerramento.restos.size(), memoria.encerramento.restos.size());
    }
}

namespace {

// The movements of every revenue sheet and budget record of a generated
// year, by what the row is ("copy/origin/place": the reference
// municipality's rows have an empty origin) rather than by its number,
// which shifts when a scenario is left out. The budget's layout is stated
// here on its own: each copy holds the reference rows, then each scenario's
// in the list's order.
QMap<QString, QStringList> movimentosPorLinha(const demo::BaseAno& b, const QStringList& omitidos) {
    using namespace demo::geracao;
    // One block of consecutive rows in the budget: who it belongs to, and how many revenue sheets
    // and budget records it takes up in each copy.
    struct Origem {
        QString nome;
        std::size_t receitas, despesas;
    };
    // The reference municipality comes first, under an empty name, followed by the scenarios that
    // are not omitted. This order decides which number each row gets below, so it has to match the
    // order in which the generator numbers its rows; otherwise movements would be filed under the
    // wrong row.
    QList<Origem> origens{{QString(), receitasReferencia(), despesasReferencia()}};
    for (const CenarioDemo& c : cenariosDemo())
        if (!omitidos.contains(QLatin1String(c.nome)))
            origens.append({QString::fromUtf8(c.nome), c.receitas.size(), c.despesas.size()});
    // A scale below 1 still counts as one copy.
    const int copias = std::max(1, b.parametros.escala);
    QHash<int, QString> folha, ficha;  // sheet / record number -> what it is
    // Sheets and records are numbered separately, both from 1. With a reference of 3 sheets and
    // one scenario of 2, sheets 1 to 3 are "0//receita 0" to "0//receita 2", 4 and 5 are the
    // scenario's, and sheet 6 opens the second copy as "1//receita 0". Leaving the scenario out
    // makes that last one sheet 4, but its text stays the same, and the text is what the
    // comparison uses.
    int proximaFolha = 1, proximaFicha = 1;
    for (int copia = 0; copia < copias; ++copia)
        for (const Origem& o : origens) {
            // The slash and, further down, the hash sign separate the parts of these texts and are
            // cut at again later. A scenario whose name held either character would be split in
            // the wrong place.
            for (std::size_t i = 0; i < o.receitas; ++i)
                folha.insert(proximaFolha++, u"%1/%2/receita %3"_s.arg(copia).arg(o.nome).arg(i));
            for (std::size_t i = 0; i < o.despesas; ++i)
                ficha.insert(proximaFicha++, u"%1/%2/despesa %3"_s.arg(copia).arg(o.nome).arg(i));
        }

    // A row gets its key when its first movement is filed, so no key has an empty list. The
    // comparing test relies on this: a key that is missing on the other side reads as an empty
    // list and cannot pass for equal.
    QMap<QString, QStringList> m;
    // Numbers that the layout above did not assign are skipped here and in the loops below. They
    // belong to rows outside the repeated blocks, and their numbers shift with the omitted
    // scenario.
    for (const auto& r : b.recdis)
        if (folha.contains(r.ficha)) m[folha.value(r.ficha)] << u"previsto %1"_s.arg(r.totor);
    for (const auto& r : b.recalp) {
        // A deduction is filed under the gross sheet it reduces. A change with ficha 40 and
        // fichaDeduz 12 goes to sheet 12 as "alteracao 1 ...", while one with ficha 12 and no
        // fichaDeduz goes there as "alteracao 0 ...". The flag keeps the two apart, and number 40,
        // which would shift, stays out of the text.
        const int bruta = r.fichaDeduz ? r.fichaDeduz : r.ficha;
        if (folha.contains(bruta))
            m[folha.value(bruta)]
                << u"alteracao %1 %2 %3"_s.arg(r.fichaDeduz != 0).arg(r.valor).arg(r.data.toJulianDay());
    }
    // The same rule as for forecast changes. The bank account is part of the text, so a receipt
    // that moves to another account counts as a difference even when its amount and date stay.
    for (const auto& r : b.receit) {
        const int bruta = r.fichaDeduz ? r.fichaDeduz : r.ficha;
        if (folha.contains(bruta))
            m[folha.value(bruta)]
                << u"receita %1 %2 %3 %4"_s.arg(r.fichaDeduz != 0).arg(r.valor).arg(r.data.toJulianDay()).arg(r.conta);
    }
    // The contingency reserve takes what the scenarios unbalance in the
    // budget: its allocation is the one amount a scenario moves on purpose.
    for (const auto& r : b.desdis)
        if (ficha.contains(r.ficha))
            m[ficha.value(r.ficha)] << (r.catec.startsWith(u"9.9"_s) ? u"reserva de contingencia"_s
                                                                     : u"dotacao %1"_s.arg(r.dotac));
    // The amount, the date and the kind of credit are compared; the record's number is replaced by
    // its key, since it may shift.
    for (const auto& a : b.desald)
        if (ficha.contains(a.ficha))
            m[ficha.value(a.ficha)] << u"credito %1 %2 %3"_s.arg(a.valor).arg(a.data.toJulianDay()).arg(a.ie);
    // Commitments by their place among their record's; liquidations and
    // payments by their commitment's.
    QHash<int, QString> empenho;  // PKEMP -> "record#n"
    // Counts how many commitments each record has had so far. A record's first access yields 0, so
    // the numbering of its commitments starts there.
    QHash<int, int> quantos;
    for (const auto& e : b.despes)
        if (ficha.contains(e.ficha)) {
            // The third commitment of the reference's fifth record in the first copy is named
            // "0//despesa 4#2". The place is counted within the record, so commitments that
            // disappear from other records do not change it, as they would a number running
            // through the year.
            const QString qual = u"%1#%2"_s.arg(ficha.value(e.ficha)).arg(quantos[e.ficha]++);
            empenho.insert(e.pkemp, qual);
            // The last part is the commitment that this one refers to, translated from its number
            // into the same kind of name. The lookup finds commitments already passed in the list,
            // so it depends on the original preceding its cancellation; with no reference, or one
            // not yet seen, the part is empty.
            m[ficha.value(e.ficha)] << u"empenho %1 %2 %3 %4 %5 %6"_s.arg(qual)
                                           .arg(e.vadem)
                                           .arg(e.data.toJulianDay())
                                           .arg(e.tpem)
                                           .arg(e.codif)
                                           .arg(empenho.value(e.pkempa));
        }
    // A liquidation names its commitment, not its record. Cutting the name at the hash sign gives
    // the record's key back: "0//despesa 4#2" becomes "0//despesa 4". Liquidations of commitments
    // outside the budget layout have no name in the map and are skipped.
    for (const auto& l : b.liquidacoes)
        if (empenho.contains(l.pkemp))
            m[empenho.value(l.pkemp).section(u'#', 0, 0)]
                << u"liquidacao %1 %2 %3"_s.arg(empenho.value(l.pkemp)).arg(l.valor).arg(l.data.toJulianDay());
    // Payments are filed through their commitment in the same way, so an amount that moves from
    // one commitment to another of the same record is noticed: the commitment's name is part of
    // the text.
    for (const auto& p : b.pagamentos)
        if (empenho.contains(p.pkemp))
            m[empenho.value(p.pkemp).section(u'#', 0, 0)]
                << u"pagamento %1 %2 %3"_s.arg(empenho.value(p.pkemp)).arg(p.valor).arg(p.data.toJulianDay());
    // The lists keep the order in which the generator made the movements, so a change of order
    // within a row counts as a difference too.
    return m;
}

}  // namespace

// A scenario left out of the year moves no other row: the reference
// municipality's sheets and records and every other scenario's keep their
// forecasts, allocations, receipts, commitments, liquidations and payments,
// also in the later copies of a larger budget.
TEST(DemoDados, UmCenarioOmitidoNaoMoveAsOutrasLinhas) {
    // The omitted scenario needs others after it in the list, because those are the rows whose
    // numbers shift. The check below for "previdencia" makes sure that this holds.
    const QString omitido = u"saude"_s;
    for (int escala : {1, 2}) {
        demo::ParametrosAno p = parametros(2012, 2012);
        p.escala = escala;
        // The names given to movimentosPorLinha must be the ones the generator was told to omit. A
        // mismatch would shift the expected numbering and report differences in rows that did not
        // move.
        const QMap<QString, QStringList> todos = movimentosPorLinha(demo::geraAno(p, nullptr), {});
        p.cenariosOmitidos = {omitido};
        const QMap<QString, QStringList> sem = movimentosPorLinha(demo::geraAno(p, nullptr), p.cenariosOmitidos);

        // Rows of the omitted scenario and rows compared are counted separately: the first proves
        // that something was left out, the second gives the size that the reduced year must have.
        int doOmitido = 0, comparadas = 0;
        QSet<QString> origens;
        for (auto it = todos.cbegin(); it != todos.cend(); ++it) {
            // The middle part of the key is the origin: "1/saude/despesa 0" gives "saude", and
            // "0//receita 0" gives the empty text of the reference municipality.
            const QString origem = it.key().section(u'/', 1, 1);
            if (origem == omitido) {
                ++doOmitido;
                EXPECT_FALSE(sem.contains(it.key())) << qPrintable(it.key());
                continue;
            }
            ++comparadas;
            origens.insert(origem);
            // The whole list is compared, texts and order together. The key is printed on failure
            // and tells the copy, the scenario and the row that moved.
            EXPECT_EQ(sem.value(it.key()), it.value()) << "scale " << escala << ": " << qPrintable(it.key());
        }
        // The loop walks over the full year's keys and cannot see a row that exists just in the
        // reduced year. An equal number of keys closes that gap.
        EXPECT_EQ(sem.size(), comparadas) << "scale " << escala;
        // Not vacuous: the omitted scenario had rows, and the rows compared
        // are the reference's and the scenarios' after the omitted one.
        EXPECT_GT(doOmitido, 0);
        EXPECT_TRUE(origens.contains(QString()));
        EXPECT_TRUE(origens.contains(u"previdencia"_s));
        // The last copy is where shifts add up, since the omitted rows are missing from the copies
        // before it as well. It is copy 0 at scale 1 and copy 1 at scale 2.
        const QString ultima = QString::number(escala - 1);
        // The rows picked out must have real movements, not just a forecast or an allocation.
        // "receita 0" in the text is a receipt that is not a deduction, the flag being 0, and
        // "pagamento" shows that a record went all the way to payment.
        EXPECT_TRUE(todos.value(ultima + u"/previdencia/receita 0"_s).join(u' ').contains(u"receita 0"_s));
        EXPECT_TRUE(todos.value(ultima + u"/previdencia/despesa 0"_s).join(u' ').contains(u"pagamento"_s));
        EXPECT_TRUE(todos.value(ultima + u"//despesa 0"_s).join(u' ').contains(u"pagamento"_s));
    }
}

// ---------------------------------------------------------------------------
// The installation's guards
// ---------------------------------------------------------------------------

TEST(DemoInstalacao, RefusesAnExistingDestination) {
    // An installation is imitated by a folder holding a gorv.ini with the year 2009, a value that
    // the generator's default run would replace. Finding 2009 afterwards shows that the file was
    // left alone.
    QTemporaryDir raiz;
    const QString destino = raiz.filePath("demo");
    QDir().mkpath(destino);
    QFile marca(destino + "/gorv.ini");
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.write("[GORV]\r\nAno=2009\r\n");
    marca.close();

    // The overwrite option is left as it is by default, which is what makes the existing folder a
    // reason to refuse.
    demo::OpcoesDemo o;
    o.destino = destino;
    const QString erro = demo::criaInstalacaoDemo(o);
    EXPECT_TRUE(erro.contains(u"já existe"_s)) << erro.toStdString();
    EXPECT_EQ(ArquivoIni(destino, "gorv.ini").le("GORV", "Ano"), "2009");
    // The exact list also shows that no working folder was left beside the destination.
    EXPECT_EQ(QDir(raiz.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"demo"});
}

// Runs a failing build twice: first with no destination, where nothing may appear, then over an
// existing installation with overwriting allowed, where the old one must survive. The second half
// shows that the old folder is not given up before the new one is complete.
TEST(DemoInstalacao, AFailureLeavesNothingBehind) {
    QTemporaryDir raiz;
    const QString destino = raiz.filePath("demo");
    {
        // Declared in a block of its own so that the environment variable is put back as soon as
        // the build has returned, before the remaining checks and the second half.
        SchemaQuebrado quebrado;
        demo::OpcoesDemo o;
        o.destino = destino;
        // An empty text means success, so any text will do here; the wording is not checked.
        EXPECT_FALSE(demo::criaInstalacaoDemo(o).isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_TRUE(QDir(raiz.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // With --sobrescrever, a failed rebuild keeps the old installation.
    QDir().mkpath(destino);
    QFile marca(destino + "/gorv.ini");
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.write("[GORV]\r\nAno=2009\r\n");
    marca.close();
    {
        SchemaQuebrado quebrado;
        demo::OpcoesDemo o;
        o.destino = destino;
        // Overwriting has to be allowed, or the build would be refused for the existing folder and
        // the failure during the rebuild would not be reached.
        o.sobrescrever = true;
        EXPECT_FALSE(demo::criaInstalacaoDemo(o).isEmpty());
    }
    // The year 2009 is still read, so the old gorv.ini was neither replaced nor rewritten by the
    // failed attempt.
    EXPECT_EQ(ArquivoIni(destino, "gorv.ini").le("GORV", "Ano"), "2009");
    EXPECT_EQ(QDir(raiz.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"demo"});
}

// Tries one bad option at a time. Each valid value is put back before the next case, so an error
// can be blamed on the option under test and not on one left over from the case before.
TEST(DemoInstalacao, RejectsBadOptions) {
    QTemporaryDir raiz;
    demo::OpcoesDemo o;
    o.destino = raiz.filePath("demo");
    o.ano = 1999;
    EXPECT_FALSE(demo::criaInstalacaoDemo(o).isEmpty());
    o.ano = 2012;
    o.escala = 0;
    EXPECT_FALSE(demo::criaInstalacaoDemo(o).isEmpty());
    o.escala = 1;
    // The state is given by its code, as in the list of GO, MA, MS and others that the command
    // line prints; a written-out name is refused.
    o.estado = "GOIAS";
    EXPECT_FALSE(demo::criaInstalacaoDemo(o).isEmpty());
    // Checked once at the end, which covers the three refused calls together: none of them may
    // have created the destination.
    EXPECT_FALSE(QFileInfo::exists(o.destino));
}

// An unknown state on the command line: the states are listed in Portuguese,
// the exit status is 2 and nothing is written, not even the destination.
TEST(DemoInstalacao, EstadoDesconhecidoListaOsEstadosENadaGrava) {
    // Runs the real executable, since the exit status and the text on the error stream belong to
    // the program and not to criaInstalacaoDemo.
    QTemporaryDir raiz;
    QProcess p;
    p.start(QStringLiteral(LC101_DEMO_EXE), {"--destino", raiz.filePath("demo"), "--estado", "XX"});
    ASSERT_TRUE(p.waitForFinished(60000));
    // Checked before the exit code because the code has a meaning just after a normal exit; after
    // a crash it says nothing.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    // The text is compared whole, with the states in their order. Supporting another state changes
    // the message and this line with it.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).trimmed(),
              "Estado sem instalação de demonstração: XX. Use um destes: GO, MA, MS, PE, PI, PR, RO, SP.");
    EXPECT_TRUE(QDir(raiz.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// ---------------------------------------------------------------------------
// A whole installation: layout, accounting rules, year-to-year continuity
// and the data module opening both years. Built once (it takes a few
// seconds), checked rule by rule.
// ---------------------------------------------------------------------------

namespace {

// The installation being checked (set by the test below).
QString gDestino;

// Empty until the complete test has built its installation; the check functions are plain
// functions, not tests, so that they cannot run on their own before that.
QString destino() { return gDestino; }
// The marker %2 occurs twice and both places take the year: for 2012 the path ends in
// GORV_8/ARQ2012/GORV2012.FDB.
QString banco(int ano) { return u"%1/GORV_8/ARQ%2/GORV%2.FDB"_s.arg(destino()).arg(ano); }

// Checks that gorv.ini leads to folders and databases that exist, and that the catalogue and
// banner files have real contents. Opening a file is asserted, so the first one missing ends this
// function, while the caller goes on with the other aspects.
void LayoutPointsTheProgramAtTheDemo() {
    const ArquivoIni ini(destino(), "gorv.ini");
    EXPECT_EQ(ini.le("GORV", "Ano"), "2012");
    EXPECT_EQ(ini.le("GORV", "Servidor"), "");
    // The path ends in a slash, which is part of the value: the rest of a file's path is appended
    // directly to it.
    EXPECT_EQ(ini.le("GORV", "Caminho_Base_Dados"), destino() + "/GORV_8/");
    EXPECT_TRUE(QFileInfo(ini.le("EXPORTACAO", "PUBLICA")).isDir());
    EXPECT_TRUE(QFileInfo::exists(banco(2012)));
    EXPECT_TRUE(QFileInfo::exists(banco(2011)));

    const QString tabdef = destino() + "/GORV_8/TABDEF/";
    for (const char* catalogo : {"STN462.XML", "462RGF.XML", "462RREO.XML"}) {
        QFile f(tabdef + catalogo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << catalogo;
        // Three signs of a usable catalogue are looked for: the XML heading, an ORDEM field
        // declared as an integer, and a row with ORDEM 40, so a file with a heading and no rows
        // does not pass.
        const QByteArray x = f.readAll();
        EXPECT_TRUE(x.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>")) << catalogo;
        EXPECT_TRUE(x.contains("<FIELD attrname=\"ORDEM\" fieldtype=\"i4\"/>")) << catalogo;
        EXPECT_TRUE(x.contains("<ROW ORDEM=\"40\"")) << catalogo;
    }
    for (const char* banner : {"Banner440.JPG", "Banner441.JPG", "BannerSTN.jpg", "img_topo1.jpg", "Banner575.JPG",
                               "Banner574.JPG", "Banner462.JPG"}) {
        QFile f(tabdef + banner);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << banner;
        // These are the bytes a JPEG file starts with, so an empty file or one of another format
        // under a .jpg name fails. The length 3 is given explicitly to compare exactly these
        // bytes.
        EXPECT_TRUE(f.read(3) == QByteArray("\xFF\xD8\xFF", 3)) << banner;
    }
    // Nothing of the build is left next to the destination.
}

// The year's typed fiscal targets are there with an amount, so that the
// target lines of annexes VI and VII and of their exports are not zeros.
void FiscalTargetsAreTyped() {
    // The amounts are whole numbers well within what a double holds exactly, so they can be
    // compared for equality without a tolerance.
    const QString ano = destino() + "/GORV_8/ARQ2012/";
    ClientDataSet nominal;
    nominal.LoadFromFile(ano + "ANX6_METAFISCAL.XML");
    // Asserted because the next line reads the current record, which exists and is the expected
    // one just when there is exactly one.
    ASSERT_EQ(nominal.RecordCount(), 1);
    EXPECT_EQ(nominal.FieldByName("VALOR").AsFloat(), 3200000.00);
    ClientDataSet primario;
    primario.LoadFromFile(ano + "ANX7_RP_P441.XML");
    // Locate also moves to the record it finds, and the two reads below take their values from
    // there. Without a match they would read some other record, hence the assertion.
    ASSERT_TRUE(primario.Locate("NORDE", u"M"_s));
    EXPECT_EQ(primario.FieldByName("VALOR01").AsFloat(), 2450000.00);
    EXPECT_EQ(primario.FieldByName("SEQ").AsInteger(), 100);
}

// Rules that must give zero (count of offending rows, or a difference).
struct Regra {
    // Appears in the trace together with the year, and is the text by which a failing rule is
    // recognised.
    const char* nome;
    const char* sql;  // "%1" = the year, "%2" = the year before
};

// Each query must give a single value. A sum over no rows yields NULL and counts as zero. The
// balanced-budget rule relies on the same leniency: it returns a row just when the gap exceeds one
// thousandth of the forecast. With a forecast of 190,000,000, a gap of 150,000 is below 190,000,
// no row comes back and the rule passes; a gap of 200,000 is returned and fails.
const Regra kRegrasZero[] = {
    {"commitments never exceed the updated allocation",
     "SELECT COUNT(*) FROM DESDIS R WHERE R.EXTRA = 'N' AND "
     "COALESCE((SELECT SUM(D.VADEM) FROM DESPES D WHERE D.FICHA = R.FICHA), 0) > "
     "R.DOTAC + COALESCE((SELECT SUM(A.VALOR) FROM DESALD A WHERE A.FICHA = R.FICHA), 0)"},
    {"reserves are never committed", "SELECT COUNT(*) FROM DESPES WHERE CATEC LIKE '9%' OR CATEC LIKE '7%'"},
    {"payments <= liquidations <= commitments at the end of every bimester",
     "SELECT COUNT(*) FROM ("
     "SELECT PKEMP FROM CALCULA_APAGAR('28.02.%1') WHERE PROCESSADO < 0 OR NPROCESSADO < 0 OR VAPAG < 0 UNION ALL "
     "SELECT PKEMP FROM CALCULA_APAGAR('30.04.%1') WHERE PROCESSADO < 0 OR NPROCESSADO < 0 OR VAPAG < 0 UNION ALL "
     "SELECT PKEMP FROM CALCULA_APAGAR('30.06.%1') WHERE PROCESSADO < 0 OR NPROCESSADO < 0 OR VAPAG < 0 UNION ALL "
     "SELECT PKEMP FROM CALCULA_APAGAR('31.08.%1') WHERE PROCESSADO < 0 OR NPROCESSADO < 0 OR VAPAG < 0 UNION ALL "
     "SELECT PKEMP FROM CALCULA_APAGAR('31.10.%1') WHERE PROCESSADO < 0 OR NPROCESSADO < 0 OR VAPAG < 0 UNION ALL "
     "SELECT PKEMP FROM CALCULA_APAGAR('31.12.%1') WHERE PROCESSADO < 0 OR NPROCESSADO < 0 OR VAPAG < 0)"},
    {"no liquidation before its commitment",
     "SELECT COUNT(*) FROM LIQUIDACAO L JOIN DESPES D ON D.PKEMP = L.PKEMP WHERE L.DTLIQ < D.DATAE"},
    {"cancellations point at an original commitment and never exceed it",
     "SELECT COUNT(*) FROM DESPES C LEFT JOIN DESPES O ON O.PKEMP = C.PKEMPA WHERE C.VADEM < 0 AND "
     "(C.TPEM <> 'AN' OR O.PKEMP IS NULL OR O.PKEMPA IS NOT NULL OR O.FICHA <> C.FICHA)"},
    {"the ledger balances for every entity",
     "SELECT COUNT(*) FROM (SELECT EMPRESA FROM CONDIA GROUP BY EMPRESA HAVING SUM(DEBIT) <> SUM(CREDI))"},
    {"the cash book mirrors the ledger's bank accounts",
     "SELECT COUNT(*) FROM (SELECT C.BALCO, C.EMPRESA, SUM(O.CREDI - O.DEBIT) S FROM ORDCAI O "
     "JOIN DESCON C ON C.CONTA = O.CONTA GROUP BY 1, 2) X WHERE X.S <> (SELECT SUM(G.DEBIT - G.CREDI) "
     "FROM CONDIA G WHERE G.BALCO = X.BALCO AND G.EMPRESA = X.EMPRESA)"},
    {"RECORC is the sum of the sheets (the pension fund's reserve, executed by none, apart)",
     "SELECT COUNT(*) FROM RECORC O WHERE O.TOTOR <> COALESCE((SELECT SUM(R.TOTOR) FROM RECDIS R WHERE "
     "R.EMPRESA = O.EMPRESA AND R.CODRE = O.CODRE AND COALESCE(R.TIPO, '') = COALESCE(O.TIPO, '')), 0) "
     "AND O.CODRE <> '9999.99.99.00'"},
    {"DESORC is the sum of the budget records by category",
     "SELECT COUNT(*) FROM (SELECT CATEC, SUM(DOTAC) S FROM DESORC GROUP BY CATEC) X WHERE X.S <> "
     "(SELECT SUM(R.DOTAC) FROM DESDIS R WHERE R.EXTRA = 'N' AND R.CATEC = X.CATEC)"},
    {"the budget is balanced (allocations = forecast)",
     "SELECT ABS((SELECT SUM(DOTAC) FROM DESDIS WHERE EXTRA = 'N') - (SELECT SUM(TOTOR) FROM RECDIS)) "
     "FROM RDB$DATABASE WHERE (SELECT SUM(TOTOR) FROM RECDIS) * 0.001 < "
     "ABS((SELECT SUM(DOTAC) FROM DESDIS WHERE EXTRA = 'N') - (SELECT SUM(TOTOR) FROM RECDIS))"},
    {"the year's movements carry the year's dates",
     "SELECT (SELECT COUNT(*) FROM RECEIT WHERE EXTRACT(YEAR FROM DTLAN) <> %1) + "
     "(SELECT COUNT(*) FROM RECALP WHERE EXTRACT(YEAR FROM DTLAN) <> %1) + "
     "(SELECT COUNT(*) FROM DESALD WHERE EXTRACT(YEAR FROM DTLAN) <> %1) + "
     "(SELECT COUNT(*) FROM ORDCAI WHERE EXTRACT(YEAR FROM DTLAN) <> %1) + "
     "(SELECT COUNT(*) FROM CONDIA WHERE EXTRACT(YEAR FROM DATAE) <> %1) + "
     "(SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE EXTRACT(YEAR FROM DTLAN) <> %1) + "
     "(SELECT COUNT(*) FROM DESPES D JOIN DESDIS R ON R.FICHA = D.FICHA WHERE "
     "  (R.BALCO IS NULL OR R.BALCO NOT LIKE '3211%') AND EXTRACT(YEAR FROM D.DATAE) <> %1) + "
     "(SELECT COUNT(*) FROM DESPES D JOIN DESDIS R ON R.FICHA = D.FICHA WHERE "
     "  R.BALCO LIKE '3211%' AND D.PKEMPA IS NULL AND EXTRACT(YEAR FROM D.DATAE) >= %1) "
     "FROM RDB$DATABASE"},
    {"1 January holds only the opening balances",
     "SELECT (SELECT COUNT(*) FROM CONDIA WHERE DATAE = '01.01.%1' AND IE NOT IN (1, 2, 3)) + "
     "(SELECT COUNT(*) FROM CONDIA WHERE DATAE <> '01.01.%1' AND IE IN (1, 2, 3)) + "
     "(SELECT COUNT(*) FROM ORDCAI WHERE DTLAN = '01.01.%1') - (SELECT COUNT(*) FROM DESCON) + "
     "(SELECT COUNT(*) FROM DESCON C WHERE C.SALDOINICIAL <> (SELECT SUM(O.CREDI) FROM ORDCAI O "
     "  WHERE O.CONTA = C.CONTA AND O.DTLAN = '01.01.%1')) FROM RDB$DATABASE"},
    {"the payables registered at the year's end are CALCULA_APAGAR's",
     "SELECT (SELECT SUM(APAGAR) FROM FRESPA) - (SELECT SUM(A.APAGAR) FROM CALCULA_APAGAR('31.12.%1') A "
     "JOIN DESPES D ON D.PKEMP = A.PKEMP JOIN DESDIS R ON R.FICHA = D.FICHA "
     "WHERE R.BALCO LIKE '3211%' OR R.EXTRA = 'N') FROM RDB$DATABASE"},
    {"every posting's account, entity and link exists",
     "SELECT (SELECT COUNT(*) FROM CONDIA G WHERE NOT EXISTS (SELECT 1 FROM CONPLA P WHERE P.BALCO = G.BALCO)) + "
     "(SELECT COUNT(*) FROM CONDIA G WHERE NOT EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = G.EMPRESA)) + "
     "(SELECT COUNT(*) FROM CONDIA G WHERE NOT EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = G.VINGRUPO "
     "  AND V.VINCODIGO = G.VINCODIGO)) FROM RDB$DATABASE"},
    {"every record's names, category, entity and link exist",
     "SELECT (SELECT COUNT(*) FROM DESDIS R WHERE R.EXTRA = 'N' AND (NOT EXISTS (SELECT 1 FROM TABFUNCAO F "
     "  WHERE F.FUNCAO = R.FUNCAO) OR NOT EXISTS (SELECT 1 FROM TABSUBFUNCAO S WHERE S.SUBFUNCAO = R.SUBFUNCAO) "
     "  OR NOT EXISTS (SELECT 1 FROM TABCATEC C WHERE C.CATEC = R.CATEC))) + "
     "(SELECT COUNT(*) FROM TABCATEC C WHERE NOT EXISTS (SELECT 1 FROM TABCATEGORIA X WHERE X.CATEGORIA = C.CATEGORIA) "
     "  OR NOT EXISTS (SELECT 1 FROM TABGRUPO X WHERE X.GRUPO = C.GRUPO) "
     "  OR NOT EXISTS (SELECT 1 FROM TABMODALIDADE X WHERE X.MODALIDADE = C.MODALIDADE) "
     "  OR NOT EXISTS (SELECT 1 FROM TABELEMENTO X WHERE X.ELEMENTO = C.ELEMENTO)) + "
     "(SELECT COUNT(*) FROM DESDIS R WHERE NOT EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = R.EMPRESA) "
     "  OR NOT EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO)) + "
     "(SELECT COUNT(*) FROM RECDIS R WHERE NOT EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = R.EMPRESA) "
     "  OR NOT EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO)) + "
     "(SELECT COUNT(*) FROM DESCON R WHERE NOT EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = R.EMPRESA) "
     "  OR NOT EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO)) "
     "FROM RDB$DATABASE"},
    {"every commitment's record, supplier and link exist",
     "SELECT COUNT(*) FROM DESPES D WHERE NOT EXISTS (SELECT 1 FROM DESDIS R WHERE R.FICHA = D.FICHA) "
     "OR NOT EXISTS (SELECT 1 FROM DESFOR F WHERE F.CODIF = D.CODIF) "
     "OR NOT EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO)"},
    {"every receipt, cash entry and payment order names a bank account",
     "SELECT (SELECT COUNT(*) FROM RECEIT X WHERE NOT EXISTS (SELECT 1 FROM DESCON C WHERE C.CONTA = X.CONTA)) + "
     "(SELECT COUNT(*) FROM ORDCAI X WHERE NOT EXISTS (SELECT 1 FROM DESCON C WHERE C.CONTA = X.CONTA)) + "
     "(SELECT COUNT(*) FROM CHEQORD X WHERE NOT EXISTS (SELECT 1 FROM DESCON C WHERE C.CONTA = X.CONTA)) + "
     "(SELECT COUNT(*) FROM RATEIO_PAGAMENTO X WHERE NOT EXISTS (SELECT 1 FROM CHEQORD C WHERE C.ORDPG = X.ORDPG)) "
     "FROM RDB$DATABASE"},
    {"no NULL where the annexes filter with <> or NOT",
     "SELECT (SELECT COUNT(*) FROM DESDIS WHERE TIPO IS NULL OR EXTRA IS NULL) + "
     "(SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'N' AND (MODALIDADE IS NULL OR MODALIDADE <> SUBSTRING(CATEC FROM 5 "
     "FOR 2) "
     "  OR FUNCAO <> SUBSTRING(CFPRO FROM 1 FOR 2) OR SUBFUNCAO <> SUBSTRING(CFPRO FROM 4 FOR 3))) + "
     "(SELECT COUNT(*) FROM DESDIS WHERE BALCO LIKE '3211%' AND (RPROC IS NULL OR RPROC NOT IN ('S', 'N'))) + "
     "(SELECT COUNT(*) FROM DESPES WHERE TPEM IS NULL) + (SELECT COUNT(*) FROM CONDIA WHERE IE IS NULL) "
     "FROM RDB$DATABASE"},
    {"only prior-year commitments carry the former classification",
     "SELECT COUNT(*) FROM DESPES D JOIN DESDIS R ON R.FICHA = D.FICHA WHERE "
     "(R.BALCO LIKE '3211%' AND (D.CODLO_ANT IS NULL OR D.CATEC_ANT IS NULL OR D.CFPRO_ANT IS NULL OR D.CATEC IS NOT "
     "NULL)) "
     "OR ((R.BALCO IS NULL OR R.BALCO NOT LIKE '3211%') AND D.CODLO_ANT IS NOT NULL)"},
    // The budget-balance annex (direct sums) and the function annex
    // (DESPESA_NIVEL) must give the same figures, reserve setting "F".
    {"annex I and annex II agree on the year's commitments",
     "SELECT (SELECT SUM(D.VADEM) FROM DESPES D WHERE NOT D.TPEM = 'RD' AND COALESCE(D.PKEMPA, 0) NOT IN "
     "  (SELECT A.PKEMP FROM DESPES A WHERE A.TPEM = 'RD') AND D.DATAE <= '31.12.%1' AND "
     "  (D.CATEC LIKE '3%' OR D.CATEC LIKE '4%')) - "
     "(SELECT SUM(N.EMPATUAL) FROM DESPESA_NIVEL('01.11.%1', '31.12.%1') N JOIN DESDIS D ON D.FICHA = N.FICHA "
     "  JOIN TABFUNCAO A ON A.FUNCAO = D.FUNCAO JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = D.SUBFUNCAO "
     "  WHERE ((D.MODALIDADE <> '91') AND (D.EXTRA = 'N')) OR (D.MODALIDADE = '91')) FROM RDB$DATABASE"},
    {"annex I and annex II agree on liquidations in the third bimester",
     "SELECT (SELECT SUM(VIEWLIQ.VADEM) FROM VIEWLIQ JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP JOIN DESDIS ON "
     "  DESDIS.FICHA = DESPES.FICHA WHERE VIEWLIQ.DATAE BETWEEN '01.05.%1' AND '30.06.%1' AND "
     "  (DESPES.CATEC LIKE '3%' OR DESPES.CATEC LIKE '4%')) - "
     "(SELECT SUM(N.LIQMES) FROM DESPESA_NIVEL('01.05.%1', '30.06.%1') N) FROM RDB$DATABASE"},
    {"annex I and annex II agree on the unprocessed payables",
     "SELECT (SELECT SUM(A.NPROCESSADO) FROM CALCULA_APAGAR('31.12.' || (SELECT MEXER FROM CADCLI)) A "
     "  JOIN DESPES D ON D.PKEMP = A.PKEMP WHERE NOT D.TPEM = 'RD' AND COALESCE(D.PKEMPA, 0) NOT IN "
     "  (SELECT M.PKEMP FROM DESPES M WHERE M.TPEM = 'RD') AND D.DATAE <= '31.12.%1' AND "
     "  (D.CATEC LIKE '3%' OR D.CATEC LIKE '4%')) - "
     "(SELECT SUM(N.EMPATUAL) - SUM(N.LIQATUAL) FROM DESPESA_NIVEL('01.11.%1', '31.12.%1') N) FROM RDB$DATABASE"},
    {"annex I and annex II agree on the allocations",
     "SELECT (SELECT SUM(DOTAC) FROM DESDIS WHERE CATEC LIKE '3%' OR CATEC LIKE '4%' OR CATEC LIKE '9%' "
     "  OR CATEC LIKE '7%') - (SELECT SUM(DOTAC) FROM DESPESA_NIVEL('01.01.%1', '28.02.%1')) FROM RDB$DATABASE"},
};

// Rows that the annexes show must be non-zero: sums that must be positive.
const Regra kRegrasPositivas[] = {
    {"IPTU", "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '1112.02%'"},
    {"ITBI", "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '1112.08%'"},
    {"ISS", "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '1113.05%'"},
    {"other taxes",
     "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '111%' "
     "AND SUBSTRING(R.CODRE FROM 1 FOR 7) NOT IN ('1112.02', '1113.05', '1112.08')"},
    {"fees", "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '112%'"},
    {"contributions", "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '121%'"},
    {"lighting", "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '123%'"},
    {"servants' contributions (RCL deduction)",
     "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '1210.29.07%'"},
    {"financial compensation (RCL deduction)",
     "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '1922.10%'"},
    {"FPM", "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '1721.01.02%'"},
    {"ICMS", "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '1722.01.01%'"},
    {"FUNDEB", "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '1724%'"},
    {"FUNDEB deductions (negative)",
     "SELECT -SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '97%' "
     "AND E.FICHADEDUZ IS NOT NULL"},
    {"agreements", "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '176%'"},
    {"credit operations",
     "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '211%' "
     "AND R.CODRE NOT LIKE '2115%'"},
    {"privatization (annex VI row 7)",
     "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '2211.01%'"},
    {"intra-budget revenue",
     "SELECT SUM(VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE LIKE '7%'"},
    {"forecast changes", "SELECT COUNT(*) FROM RECALP"},
    {"personnel", "SELECT SUM(VADEM) FROM DESPES WHERE CATEC LIKE '3.1%' AND CATEC NOT LIKE '_._.91%'"},
    {"interest", "SELECT SUM(VADEM) FROM DESPES WHERE CATEC LIKE '3.2%'"},
    {"other current", "SELECT SUM(VADEM) FROM DESPES WHERE CATEC LIKE '3.3%' AND CATEC NOT LIKE '_._.91%'"},
    {"investments", "SELECT SUM(VADEM) FROM DESPES WHERE CATEC LIKE '4.4%'"},
    {"financial investments", "SELECT SUM(VADEM) FROM DESPES WHERE CATEC LIKE '4.5%'"},
    {"amortization", "SELECT SUM(VADEM) FROM DESPES WHERE CATEC LIKE '4.6%' AND CATEC NOT LIKE '4.6.90.77%'"},
    {"refinancing", "SELECT SUM(VADEM) FROM DESPES WHERE CATEC LIKE '4.6.90.77%'"},
    {"intra-budget expense", "SELECT SUM(VADEM) FROM DESPES WHERE CATEC LIKE '_._.91%'"},
    {"contingency reserve", "SELECT SUM(DOTAC) FROM DESDIS WHERE CATEC LIKE '9.9%' AND COALESCE(TIPO, '') <> 'PR'"},
    {"pension reserve", "SELECT SUM(DOTAC) FROM DESDIS WHERE CATEC LIKE '7%'"},
    {"surplus credits", "SELECT SUM(VALOR) FROM DESALD WHERE IE = 3 AND VALOR > 0"},
    {"cancellations", "SELECT -SUM(VADEM) FROM DESPES WHERE TPEM = 'AN'"},
    {"allocation reserve", "SELECT COUNT(*) FROM DESPES WHERE TPEM = 'RD'"},
    {"year-end unprocessed payables", "SELECT SUM(NPROCESSADO) FROM CALCULA_APAGAR('31.12.%1')"},
    {"year-end processed payables", "SELECT SUM(PROCESSADO) FROM CALCULA_APAGAR('31.12.%1')"},
    {"carried processed payables paid",
     "SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P JOIN DESPES D ON D.PKEMP = P.PKEMP JOIN DESDIS R ON "
     "R.FICHA = D.FICHA WHERE R.BALCO LIKE '3211%' AND R.RPROC = 'S'"},
    {"carried unprocessed payables liquidated",
     "SELECT SUM(L.VALOR) FROM LIQUIDACAO L JOIN DESPES D ON D.PKEMP = L.PKEMP JOIN DESDIS R ON "
     "R.FICHA = D.FICHA WHERE R.BALCO LIKE '3211%' AND R.RPROC = 'N' AND L.DTLIQ >= '01.01.%1'"},
    {"carried payables from before last year",
     "SELECT COUNT(*) FROM DESPES D JOIN DESDIS R ON R.FICHA = D.FICHA WHERE R.BALCO LIKE '3211%' "
     "AND EXTRACT(YEAR FROM D.DATAE) < %2"},
    {"withheld contributions paid (RGF I row 11)",
     "SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P JOIN DESPES D ON D.PKEMP = P.PKEMP JOIN DESDIS R ON "
     "R.FICHA = D.FICHA WHERE R.BALCO LIKE '3236%'"},
    {"chamber cash",
     "SELECT SUM(O.CREDI - O.DEBIT) FROM ORDCAI O JOIN DESCON C ON C.CONTA = O.CONTA "
     "JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA WHERE E.TIPO = 2"},
    {"pension fund cash",
     "SELECT SUM(O.CREDI - O.DEBIT) FROM ORDCAI O JOIN DESCON C ON C.CONTA = O.CONTA "
     "JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA WHERE E.TIPO = 8"},
    {"consolidated debt (341/342)",
     "SELECT SUM(CREDI - DEBIT) FROM CONDIA WHERE BALCO LIKE '341%' OR BALCO LIKE '342%'"},
    {"precatórios before 2000",
     "SELECT SUM(CREDI - DEBIT) FROM CONDIA WHERE BALCO LIKE '3424%' AND DISCRI LIKE '%<2000%'"},
    {"precatórios after 2000",
     "SELECT SUM(CREDI - DEBIT) FROM CONDIA WHERE BALCO LIKE '3424%' AND DISCRI NOT LIKE '%<2000%'"},
    {"actuarial liability", "SELECT SUM(CREDI - DEBIT) FROM CONDIA WHERE BALCO LIKE '343%'"},
    {"other financial assets",
     "SELECT SUM(DEBIT - CREDI) FROM CONDIA WHERE BALCO LIKE '313%' OR BALCO LIKE '3322%' "
     "OR BALCO LIKE '3323%'"},
    {"processed payables in the ledger", "SELECT SUM(CREDI - DEBIT) FROM CONDIA WHERE BALCO LIKE '3211%'"},
    {"year-end inscription postings", "SELECT SUM(CREDI) FROM CONDIA WHERE BALCO = '321101' AND IE = 35"},
    {"guarantees (RGF III rows 5, 6)",
     "SELECT SUM(CREDI) FROM CONDIA WHERE (BALCO LIKE '3832%' OR BALCO LIKE '3841%') "
     "AND DATAE > '01.01.%1'"},
    {"counter-guarantees (RGF III row 15)",
     "SELECT SUM(CREDI - DEBIT) FROM CONDIA WHERE BALCO LIKE '3742%' OR BALCO LIKE '3743%'"},
    {"credit operations in the ledger (RGF IV)",
     "SELECT MINVALUE((SELECT COALESCE(SUM(CREDI), 0) FROM CONDIA WHERE BALCO LIKE '3412%' AND IE = 10), "
     "(SELECT COALESCE(SUM(CREDI), 0) FROM CONDIA WHERE BALCO LIKE '342101%' AND IE = 10), "
     "(SELECT COALESCE(SUM(CREDI), 0) FROM CONDIA WHERE BALCO LIKE '342102%' AND IE = 10), "
     "(SELECT COALESCE(SUM(CREDI), 0) FROM CONDIA WHERE BALCO LIKE '342201%' AND IE = 10), "
     "(SELECT COALESCE(SUM(CREDI), 0) FROM CONDIA WHERE BALCO LIKE '3421%' AND BALCO NOT LIKE '342101%' AND "
     "  BALCO NOT LIKE '342102%' AND IE = 10)) FROM RDB$DATABASE"},
    {"obligations on 323/324 with a link (RGF V)",
     "SELECT SUM(CREDI - DEBIT) FROM CONDIA WHERE (BALCO LIKE '323%' OR BALCO LIKE '324%') AND BALCO NOT LIKE '3237%' "
     "AND VINGRUPO IS NOT NULL"},
};

// Opens the two years one after the other and runs both rule lists on each. Failures are
// expectations, so one broken rule does not stop the rest from being checked.
void EveryAccountingRuleHoldsInBothYears() {
    for (int ano : {2011, 2012}) {
        db::ParametrosConexao p;
        p.banco = banco(ano);
        db::Conexao c(p);
        c.abre();
        for (const Regra& r : kRegrasZero) {
            // The trace lasts for one turn of the loop, so a failure names the year and the rule
            // it belongs to.
            SCOPED_TRACE(u"%1, %2"_s.arg(ano).arg(QLatin1String(r.nome)).toStdString());
            const QVariant v = db::valorUnico(c, sqlDoAno(r.sql, ano));
            // A value that is not valid passes as zero. Rounding to centavos absorbs the tiny
            // remainders of floating-point sums, while a real difference of 0.01 gives 1 and
            // fails. Counts go through the same conversion: one offending row gives 100.
            EXPECT_TRUE(!v.isValid() || centavos(v) == 0) << v.toString().toStdString();
        }
        // Here a missing value must not pass. A sum over no rows is NULL, which converts to 0 and
        // fails the greater-than test, so a category without rows is reported like one whose sum
        // is zero. Amounts that are naturally negative, such as cancellations, have their sign
        // turned in the query.
        for (const Regra& r : kRegrasPositivas) {
            SCOPED_TRACE(u"%1, %2"_s.arg(ano).arg(QLatin1String(r.nome)).toStdString());
            EXPECT_GT(centavos(db::valorUnico(c, sqlDoAno(r.sql, ano))), 0);
        }
        // Ties the file to its year: two databases swapped, or one copied over the other, would be
        // found here.
        EXPECT_EQ(db::valorUnico(c, "SELECT MEXER FROM CADCLI").toString(), QString::number(ano));
        EXPECT_EQ(db::valorUnico(c, "SELECT COUNT(*) FROM CADCLI").toInt(), 1);
        c.fecha();
    }
}

// The budget-balance annex's plan: in bimesters 1 to 5 the realised revenue
// covers the liquidated expense (superávit); at the year's end the committed
// expense exceeds it (deficit), and the surplus credits cover the deficit.
void BudgetBalanceShowsSurplusThenCoveredDeficit() {
    // Just the current year is opened, and the dates and limits below are written for 2012.
    db::ParametrosConexao p;
    p.banco = banco(2012);
    db::Conexao c(p);
    c.abre();
    // The first date is 29 February because 2012 is a leap year. The sixth bimester is missing on
    // purpose: at the year's end the relation turns round, and it is checked separately below.
    const char* const fins[] = {"29.02.2012", "30.04.2012", "30.06.2012", "31.08.2012", "31.10.2012"};
    for (const char* fim : fins) {
        SCOPED_TRACE(fim);
        // Both amounts run from the start of the year up to the bimester's end, as there is no
        // lower date limit. A bimester that is weak on its own passes as long as the accumulated
        // revenue stays ahead.
        const qint64 receita = centavos(
            db::valorUnico(c,
                           u"SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA "
                           "WHERE (RECDIS.EXTRA='N') AND RECEIT.DTLAN <= '%1'"_s.arg(QLatin1String(fim))));
        // Liquidations reach their budget record through the commitment. Joining the record is
        // what allows expenses outside the budget to be left out, as they are on the revenue side.
        const qint64 liquidado = centavos(
            db::valorUnico(c,
                           u"SELECT SUM(VIEWLIQ.VADEM) FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP=VIEWLIQ.PKEMP "
                           "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE DESDIS.EXTRA='N' AND "
                           "VIEWLIQ.DATAE <= '%1'"_s.arg(QLatin1String(fim))));
        EXPECT_GT(receita, liquidado);
    }
    const qint64 receita = centavos(db::valorUnico(
        c,
        "SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA WHERE RECDIS.EXTRA='N'"));
    // Expense at the year's end is what was liquidated plus what was committed and is still not
    // liquidated on 31 December. With 180 million liquidated and 12 million unprocessed, the year
    // counts 192 million.
    const qint64 executado =
        centavos(db::valorUnico(
            c,
            "SELECT COALESCE(SUM(VIEWLIQ.VADEM),0) FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP=VIEWLIQ.PKEMP "
            "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE DESDIS.EXTRA='N' AND VIEWLIQ.DATAE <= "
            "'31.12.2012'")) +
        centavos(db::valorUnico(c,
                                "SELECT SUM(NPROCESSADO) FROM CALCULA_APAGAR('31.12.'||(SELECT MEXER FROM CADCLI)) A "
                                "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS ON "
                                "DESDIS.FICHA = DESPES.FICHA WHERE DESDIS.EXTRA = 'N'"));
    // Just positive credits of kind 3 count, the same ones that the "surplus credits" rule
    // requires to exist.
    const qint64 superavit = centavos(db::valorUnico(c, "SELECT SUM(VALOR) FROM DESALD WHERE IE=3 AND VALOR > 0"));
    EXPECT_GT(executado, receita);
    // With revenue of 190 million and expense of 192 million, the deficit is 2 million and the
    // credits must come to more than that.
    EXPECT_LT(executado - receita, superavit);
    // A town of about 50,000 people: a budget of about R$ 190 million.
    EXPECT_GT(receita, 170'000'000'00LL);
    // The last digit group is the centavos: the two limits are 170 million and 210 million reais.
    EXPECT_LT(receita, 210'000'000'00LL);
}

// The previous year's closing is this year's opening: cash by account,
// payables still owed, and ledger balances.
void LastYearsClosingIsThisYearsOpening() {
    // Opens both databases at once, since each check reads an amount from the old year and looks
    // for it in the new one.
    db::ParametrosConexao pa, pb;
    pa.banco = banco(2011);
    pb.banco = banco(2012);
    db::Conexao antes(pa), agora(pb);
    antes.abre();
    agora.abre();

    // Sums the whole cash book per account. The book includes the entry of the opening balance, so
    // credits minus debits is the closing balance and not just the year's movement.
    const db::Resultado caixa = db::buscaTodas(antes, "SELECT CONTA, SUM(CREDI - DEBIT) FROM ORDCAI GROUP BY CONTA");
    // Without this, a cash book with no rows would let the loop below pass without comparing
    // anything.
    ASSERT_FALSE(caixa.linhas.isEmpty());
    // The account number is bound as a parameter, as read from the old year. An account missing
    // from the new year gives no value, hence 0, and fails unless its closing balance was 0 as
    // well.
    for (const auto& l : caixa.linhas)
        EXPECT_EQ(centavos(db::valorUnico(agora, "SELECT SALDOINICIAL FROM DESCON WHERE CONTA = ?", {l[0]})),
                  centavos(l[1]))
            << "conta " << l[0].toInt();

    // What is still owed on 31 December 2011, from two sources: records that were already payables
    // carried from earlier years (BALCO 3211) and the year's own budget records. Other records
    // outside the budget are not part of it.
    const qint64 devido = centavos(
        db::valorUnico(antes,
                       "SELECT SUM(A.APAGAR) FROM CALCULA_APAGAR('31.12.2011') A JOIN DESPES D ON D.PKEMP = A.PKEMP "
                       "JOIN DESDIS R ON R.FICHA = D.FICHA WHERE R.BALCO LIKE '3211%' OR R.EXTRA = 'N'"));
    // In the new year the same debt appears as commitments on the 3211 records. Commitments with a
    // PKEMPA are left out because they refer to an original one, such as a cancellation made
    // during 2012, and would lower the sum below what was inherited.
    const qint64 herdado =
        centavos(db::valorUnico(agora,
                                "SELECT SUM(D.VADEM) FROM DESPES D JOIN DESDIS R ON R.FICHA = D.FICHA "
                                "WHERE R.BALCO LIKE '3211%' AND D.PKEMPA IS NULL"));
    // Keeps the equality below from being satisfied by two zeros.
    EXPECT_GT(devido, 0);
    EXPECT_EQ(devido, herdado);
    // The total could agree while its split does not, so the processed part is compared as well,
    // on the last day of one year and the first day of the next.
    EXPECT_EQ(centavos(db::valorUnico(antes, "SELECT SUM(PROCESSADO) FROM CALCULA_APAGAR('31.12.2011')")),
              centavos(db::valorUnico(agora, "SELECT SUM(PROCESSADO) FROM CALCULA_APAGAR('01.01.2012')")));

    // Accounts beginning with 5, 6 or 36 are excluded from the account-by-account comparison; for
    // the remaining ones the closing balance has to reappear unchanged.
    const db::Resultado razao =
        db::buscaTodas(antes,
                       "SELECT BALCO, SUM(DEBIT - CREDI) FROM CONDIA WHERE BALCO NOT LIKE '5%' AND BALCO NOT LIKE '6%' "
                       "AND BALCO NOT LIKE '36%' GROUP BY BALCO");
    // The opening balance is made of the postings with IE 1, 2 or 3, which one of the zero rules
    // confines to 1 January. An account without such postings counts as 0 through COALESCE, so it
    // passes just when it closed at zero.
    for (const auto& l : razao.linhas)
        EXPECT_EQ(centavos(db::valorUnico(agora,
                                          "SELECT COALESCE(SUM(DEBIT - CREDI), 0) FROM CONDIA WHERE "
                                          "BALCO = ? AND IE IN (1, 2, 3)",
                                          {l[0]})),
                  centavos(l[1]))
            << l[0].toString().toStdString();
    // CONPLA holds each account's closing balance in its nature's direction.
    EXPECT_EQ(centavos(db::valorUnico(antes, "SELECT SALDO FROM CONPLA WHERE BALCO = '343101'")),
              centavos(db::valorUnico(antes, "SELECT SUM(CREDI - DEBIT) FROM CONDIA WHERE BALCO = '343101'")));
    // 342000 is a group account: its SALDO has to be the sum over the accounts that begin with
    // 342, whereas 343101 above is compared with its own postings alone.
    EXPECT_EQ(centavos(db::valorUnico(antes, "SELECT SALDO FROM CONPLA WHERE BALCO = '342000'")),
              centavos(db::valorUnico(antes, "SELECT SUM(CREDI - DEBIT) FROM CONDIA WHERE BALCO LIKE '342%'")));
}

// The data module finds the installation through these two variables, so they have to be set
// before it is created.
void BothYearsOpenThroughTheDataModule() {
    qputenv("LC101_EXE_DIR", destino().toLocal8Bit());
    qputenv("LC101_PASTA_EXECUTAVEL", destino().toLocal8Bit());
    LimpaTerminacao();
    // Cleared first because it is a global: the true expected below then has to come from opening
    // the previous year's database in this very block.
    BaseAnteriorOK = false;
    {
        // Created before the module and therefore destroyed after it, so it is in place for the
        // module's whole life. The empty list of boxes at the end shows that opening both years
        // brought up no message.
        ui::ScriptedResponder respostas;
        Tdm modulo;
        // The current year is opened before the previous one. The checks that follow want 2012 as
        // the working year and 2011 in the second connection, so connections pointing at the same
        // file would be noticed.
        modulo.Conexao.abre();
        modulo.ConexaoAnt.abre();
        EXPECT_TRUE(BaseAnteriorOK);
        EXPECT_EQ(Exercicio, u"2012"_s);
        EXPECT_EQ(db::valorUnico(modulo.ConexaoAnt, "SELECT MEXER FROM CADCLI").toString(), u"2011"_s);
        modulo.qrCliente.abre();
        EXPECT_TRUE(modulo.qrCliente.valor("CLNT1").toString().startsWith(u"PREFEITURA"_s));
        EXPECT_TRUE(respostas.caixas().isEmpty());
    }
    // Done after the block, when the module is already gone, so that it does not lose its folders
    // while still alive.
    qunsetenv("LC101_EXE_DIR");
    qunsetenv("LC101_PASTA_EXECUTAVEL");
}

// The previous year stands published: the index links its year page, whose
// menus lead to availability pages offering a real PDF of each bimester of
// the annexes the program prints.
void PreviousYearsPagesAndPdfsAreReachable() {
    // Follows the links a reader would take, from the index to the year page, to the menu and to
    // the availability page of an annex. The files are asserted to open, since an unreadable page
    // would make the content checks meaningless.
    const QString pagina = destino() + "/GORV_8/PAGINA/";
    QFile indice(pagina + "STN_INDEX.htm");
    ASSERT_TRUE(indice.open(QIODevice::ReadOnly));
    EXPECT_TRUE(indice.readAll().contains("href=\"STN_2011.htm\""));
    QFile ano(pagina + "STN_2011.htm");
    ASSERT_TRUE(ano.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ano.readAll().contains("2011/RREO_MENUP.htm"));
    EXPECT_TRUE(QFile::exists(pagina + "2011/RREO_MENUP.htm"));
    // Four annexes by six bimesters make 24 files. Each must be both named in its availability
    // page and present in the folder, so neither a dead link nor an unlinked file passes.
    for (const char* anexo : {"01", "02", "03", "06"}) {
        QFile disponibilidade(pagina + "2011/RREO_ANX" + anexo + ".htm");
        ASSERT_TRUE(disponibilidade.open(QIODevice::ReadOnly)) << anexo;
        const QByteArray html = disponibilidade.readAll();
        for (int b = 1; b <= 6; ++b) {
            // The bimester follows the annex directly: annex "06" in bimester 6 gives
            // STN_RREO_ANX066.PDF, the file read as text further down.
            const QString pdf = u"STN_RREO_ANX%1%2.PDF"_s.arg(anexo).arg(b);
            EXPECT_TRUE(html.contains(pdf.toLatin1())) << pdf.toStdString();
            QFile f(pagina + "2011/" + pdf);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pdf.toStdString();
            const QByteArray dados = f.readAll();
            // A PDF begins with this mark and closes with %%EOF. The end is compared after
            // trimming because a line break may follow it. A file cut off while being written
            // would fail the second check.
            EXPECT_TRUE(dados.startsWith("%PDF-")) << pdf.toStdString();
            EXPECT_TRUE(dados.trimmed().endsWith("%%EOF")) << pdf.toStdString();
        }
    }
    // A real PDF that a viewer reads.
    QProcess texto;
    // Needs pdftotext on the search path; if it cannot be started, the wait below fails and the
    // function ends there. The final dash sends the text to standard output, and the UTF-8 option
    // matches the conversion below, without which the accented titles would not be found.
    texto.start("pdftotext", {"-enc", "UTF-8", pagina + "2011/STN_RREO_ANX066.PDF", "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(lido.contains("Anexo VI - Demonstrativo do Resultado Primário")) << lido.toStdString();
    EXPECT_TRUE(lido.contains("6º Bimestre de 2011")) << lido.toStdString();
    // An annex the program does not print stays "not available".
    QFile outro(pagina + "2011/RREO_ANX05.htm");
    ASSERT_TRUE(outro.open(QIODevice::ReadOnly));
    EXPECT_TRUE(outro.readAll().contains("Disponivel</option>"));
}

}  // namespace

// Built once (the build takes a few seconds and every test process would
// repeat it), then checked aspect by aspect.
TEST(DemoCompleta, BuildsAConsistentInstallationOfTwoYears) {
    // The folder is deleted when this object goes out of scope at the end of the test, so the
    // checks have to be called from within it; after that, gDestino names a path that no longer
    // exists.
    QTemporaryDir raiz;
    demo::OpcoesDemo o;
    o.destino = raiz.filePath("demo");
    o.ano = 2012;
    const QString erro = demo::criaInstalacaoDemo(o);
    // Asserted because without an installation the checks below would just repeat the same failure
    // in many forms.
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    // Has to come before the blocks below: the check functions take no arguments and read the path
    // from here.
    gDestino = o.destino;
    // Nothing of the build is left next to the destination.
    EXPECT_EQ(QDir(raiz.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"demo"});
    {
        // Each aspect has a block of its own so that its trace ends with it. An assertion that
        // fails inside a check function returns from that function alone, so the remaining aspects
        // are still examined and reported in the same run.
        SCOPED_TRACE("layout");
        LayoutPointsTheProgramAtTheDemo();
    }
    {
        SCOPED_TRACE("fiscal targets");
        FiscalTargetsAreTyped();
    }
    {
        SCOPED_TRACE("accounting rules");
        EveryAccountingRuleHoldsInBothYears();
    }
    {
        SCOPED_TRACE("budget balance");
        BudgetBalanceShowsSurplusThenCoveredDeficit();
    }
    {
        SCOPED_TRACE("year to year");
        LastYearsClosingIsThisYearsOpening();
    }
    {
        SCOPED_TRACE("data module");
        BothYearsOpenThroughTheDataModule();
    }
    {
        SCOPED_TRACE("previous year's pages");
        PreviousYearsPagesAndPdfsAreReachable();
    }
}
