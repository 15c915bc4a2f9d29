// Annex IX (payables carried from earlier years by power and body) end to
// end on a copy of the demo installation: the totals and the lines they sum,
// the payables identity on every line, the unit, the agreement with the
// previous year's database, the refusals of unclassified commitments, the
// data files, the text file and the PDF.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QLocale>
#include <gtest/gtest.h>
#include <map>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo09/URestosManutencao.h"
#include "rreo/anexo09/UnitRel09.h"
#include "rreo/anexo09/uRREO_ANX9.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/TextoExportado.h"

using namespace Qt::StringLiterals;

using teste::janelas::AmbienteJanela;
using teste::janelas::textoPdf;

namespace {

// Bimester b ends with month 2b: the date goes to the first of that month, a month on and a day
// back, so the month's length need not be known. For b = 1 the steps are 1 February, 1 March, 29
// February 2012.
QDate fimBimestre(int b) { return QDate(2012, 2 * b, 1).addMonths(1).addDays(-1); }

struct Linha {
    int ordem, grupo;
    QString poder, orgao, nome;
    std::map<QString, double> v;
};

// Copies the records out in file order, which the tests rely on when they compare by position. The
// list keeps its values when a later print rewrites the same file.
QList<Linha> le(const QString& arquivo) {
    ClientDataSet d;
    d.LoadFromFile(arquivo);
    QList<Linha> r;
    for (d.First(); !d.Eof(); d.Next()) {
        Linha l{d.FieldByName("ORDEM").AsInteger(), d.FieldByName("GRUPO").AsInteger(),
                d.FieldByName("PODER").AsString(),  d.FieldByName("ORGAO").AsString(),
                d.FieldByName("NOME").AsString(),   {}};
        for (const QString& c : uRREO_ANX9::ColunasValor()) l.v[c] = d.FieldByName(c).AsFloat();
        r << l;
    }
    return r;
}

// Finds a total by its order number. The group test leaves out the lines of groups 1, 2 and 9,
// which the tests sum. The pointer leads into the caller's list, so that list must outlive it and
// stay unchanged; null means no such total.
const Linha* total(const QList<Linha>& ls, int ordem) {
    for (const Linha& l : ls)
        if (l.ordem == ordem && (l.grupo == 0 || l.grupo == 99)) return &l;
    return nullptr;
}

const QString kSemPoder =
    u"Operação Cancelada!\rExistem Registros de Restos a Pagar sem Poder e Orgão Definidos,\rclique no botão restos e "
    "altere as informações!!!"_s;
const QString kSemModalidade =
    u"Operação Cancelada!\rExistem Registros de Restos a Pagar sem definir a Modalidade da Categoria Econômica,\r"
    "clique no botão restos e altere as informações!!!"_s;

struct JanelaAnexo9 : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override { ASSERT_TRUE(amb.pronto()); }

    // Prints once through a new window and returns the texts of the messages. unidade is the index
    // in the unit list, 0 for R$ 1 and 1 for R$ 1000. A test that expects a refusal passes
    // completa as false; otherwise the refusal counts as a failure here.
    QStringList imprime(int bimestre, int unidade = 0, bool completa = true) {
        TForm09 w;
        w.show();
        w.grunid->setItemIndex(unidade);
        ui::ScriptedResponder r;
        teste::janelas::escolheBimestre(w, bimestre - 1);
        w.BtnImprimirClick();
        EXPECT_EQ(w.UltimaImpressaoCompleta(), completa) << r.textos().join(" | ").toStdString();
        return r.textos();
    }
};

// The two lines of the text file (totals I and II) against plain sums over
// the payables carried in (records "3211"), classified by the body of the
// previous structure (a power the power table knows) and by the modality of
// the previous category ("91" intra-budget, an empty one not): inscribed
// before and at the end of the previous year, cancelled up to the period's
// end (negative commitments), and paid up to it (the payments apportioned to
// the commitments), processed and unprocessed, in reais.
void confereLinhasComSomasDoBanco(AmbienteJanela& amb, const QDate& fim) {
    const QStringList linhas = teste::texto::linhasTexto(amb, u"AN09-560.TXT"_s);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(linhas.size(), 2);
    const int anterior = fim.year() - 1;
    // Characters 7 to 11 of a text line, counted from 0, hold the code that tells the two totals
    // apart; the amounts follow from 12 on.
    for (const auto& [codigo, intra] : {std::pair{u"ORCAM"_s, false}, std::pair{u"INTRA"_s, true}}) {
        SCOPED_TRACE(codigo.toStdString());
        const QString* linha = nullptr;
        for (const QString& l : linhas)
            if (l.mid(7, 5) == codigo) linha = &l;
        ASSERT_TRUE(linha);
        QStringList campos;
        for (const char* rproc : {"S", "N"}) {
            const QString restos =
                u"FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.BALCO STARTING WITH '3211' "
                "AND D.RPROC = '%1' AND E.CODLO_ANT IS NOT NULL "
                "AND SUBSTRING(E.CODLO_ANT FROM 1 FOR 2) IN (SELECT PODER FROM TABPODER) AND "_s.arg(
                    QLatin1String(rproc)) +
                (intra ? u"SUBSTRING(E.CATEC_ANT FROM 5 FOR 2) = '91'"_s
                       : u"COALESCE(SUBSTRING(E.CATEC_ANT FROM 5 FOR 2), '') <> '91'"_s);
            // RDB$DATABASE has a single row, so the four sums come back as four columns of one
            // record. The parameters go by position: year, year, end date, end date. Payments are
            // picked with IN and not by a join, so a commitment matched twice would not count its
            // payments twice.
            const auto v =
                db::buscaTodas(amb.modulo->Conexao,
                               u"SELECT (SELECT COALESCE(SUM(E.VADEM), 0) "_s + restos +
                                   u" AND E.VADEM > 0 AND EXTRACT(YEAR FROM E.DATAE) < ?), "
                                   "(SELECT COALESCE(SUM(E.VADEM), 0) "_s +
                                   restos +
                                   u" AND E.VADEM > 0 AND EXTRACT(YEAR FROM E.DATAE) = ?), "
                                   "(SELECT COALESCE(SUM(E.VADEM), 0) "_s +
                                   restos +
                                   u" AND E.VADEM < 0 AND E.DATAE <= ?), "
                                   "(SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P WHERE P.DTLAN <= ? "
                                   "AND P.PKEMP IN (SELECT E.PKEMP "_s +
                                   restos + u")) FROM RDB$DATABASE"_s,
                               {anterior, anterior, fim, fim})
                    .linhas.value(0);
            ASSERT_EQ(v.size(), 4);
            // The first pass fills campos 0 to 3 with the processed sums and the second fills 4 to
            // 7 with the unprocessed ones.
            for (const QVariant& x : v) campos << FormataValorSinal(x.toDouble());
        }
        // processed: earlier years, 31 December, cancelled, paid; then
        // unprocessed: 31 December, cancelled, paid, earlier years
        EXPECT_EQ(linha->mid(12),
                  campos[0] + campos[1] + campos[2] + campos[3] + campos[5] + campos[6] + campos[7] + campos[4]);
    }
}

}  // namespace

TEST_F(JanelaAnexo9, TotalsLinesAndThePayablesIdentity) {
    for (int bimestre : {2, 6}) {
        SCOPED_TRACE(bimestre);
        imprime(bimestre);
        // Const keeps Qt from detaching the list on ls[i], so the addresses compared below stay
        // those that total returned.
        const QList<Linha> ls = le(amb.dados("RREO_ANX09_462.XML"));
        const Linha* t1 = total(ls, 1);
        const Linha* t2 = total(ls, 9);
        const Linha* t3 = total(ls, 99);
        ASSERT_TRUE(t1 && t2 && t3);
        // The totals come last, in this order.
        EXPECT_EQ(&ls[ls.size() - 3], t1);
        EXPECT_EQ(&ls[ls.size() - 1], t3);
        QSet<QString> poderes;
        int corpos = 0;
        for (const Linha& l : ls)
            if (l.grupo == 1) poderes.insert(l.orgao);
        EXPECT_GE(poderes.size(), 2);
        for (const QString& c : uRREO_ANX9::ColunasValor()) {
            SCOPED_TRACE(c.toStdString());
            double s1 = 0, s2 = 0;
            // The bodies' amounts gathered by PODER. A power line (group 1) carries its code in
            // ORGAO, so that is the field it is looked up by.
            std::map<QString, double> porPoder;
            for (const Linha& l : ls) {
                if (l.grupo == 1) s1 += l.v.at(c);
                if (l.grupo == 9) s2 += l.v.at(c);
                if (l.grupo == 2) porPoder[l.poder] += l.v.at(c);
            }
            EXPECT_NEAR(t1->v.at(c), s1, 0.001);
            EXPECT_NEAR(t2->v.at(c), s2, 0.001);
            EXPECT_NEAR(t3->v.at(c), t1->v.at(c) + t2->v.at(c), 0.001);
            // Every body of the demo is named: a power is the sum of its bodies.
            for (const Linha& l : ls)
                if (l.grupo == 1) EXPECT_NEAR(l.v.at(c), porPoder[l.orgao], 0.001) << l.orgao.toStdString();
        }
        // Cancellations are kept as negative amounts, hence added, while payments are positive and
        // subtracted: 100 from before, 50 at year end, -20 cancelled and 70 paid leave 60 to pay.
        for (const Linha& l : ls) {
            if (l.grupo == 2) ++corpos;
            SCOPED_TRACE(l.nome.toStdString());
            for (const char* p : {"RP", "RPN"}) {
                const QString x = QLatin1String(p);
                EXPECT_LE(l.v.at(x + "_CANC"), 0.0);
                EXPECT_NEAR(l.v.at(x + "_APAGAR"),
                            l.v.at(x + "_ANT") + l.v.at(x + "_EXER") + l.v.at(x + "_CANC") - l.v.at(x + "_PAGO"),
                            0.001);
            }
            // Absolute values, so that a negative cancellation cannot offset the other amounts and
            // make a filled line look empty.
            double soma = 0;
            for (const auto& [c, v] : l.v) soma += std::abs(v);
            EXPECT_GT(soma, 0.0) << "every line carries something";
        }
        EXPECT_GE(corpos, 4);
        // Both kinds of payable, inscribed before and at the last year's end,
        // cancelled and paid, in both sections.
        for (const char* c : {"RP_ANT", "RP_EXER", "RP_CANC", "RP_PAGO", "RPN_ANT", "RPN_EXER", "RPN_CANC", "RPN_PAGO"})
            EXPECT_NE(t1->v.at(c), 0.0) << c;
        EXPECT_NE(t2->v.at("RP_EXER") + t2->v.at("RPN_EXER"), 0.0);
    }
}

// What the annex inscribes is what the previous year left to pay at its end.
TEST_F(JanelaAnexo9, InscribedIsWhatThePreviousYearLeftToPay) {
    imprime(2);
    const QList<Linha> ls = le(amb.dados("RREO_ANX09_462.XML"));
    const Linha* t3 = total(ls, 99);
    ASSERT_TRUE(t3);
    amb.modulo->ConexaoAnt.abre();
    // Commitments whose record is marked EXTRA 'N' count, and so do those on a 3211 account
    // whatever the mark, since these are payables the previous year had itself carried in.
    const double aPagar = db::valorUnico(amb.modulo->ConexaoAnt,
                                         "SELECT SUM(A.APAGAR) FROM CALCULA_APAGAR('31.12.2011') A "
                                         "JOIN DESPES D ON D.PKEMP = A.PKEMP JOIN DESDIS R ON R.FICHA = D.FICHA "
                                         "WHERE A.APAGAR > 0 AND (R.EXTRA = 'N' OR R.BALCO LIKE '3211%')")
                              .toDouble();
    // Cancelled and paid amounts stay out: they belong to the current year, after the balance of
    // 31 December 2011 that the query reads.
    const double inscrito = t3->v.at("RP_ANT") + t3->v.at("RP_EXER") + t3->v.at("RPN_ANT") + t3->v.at("RPN_EXER");
    EXPECT_NEAR(inscrito, aPagar, 0.001);
}

// The data file of an R$ 1000 print is that of the R$ 1 print divided by
// 1000, totals included: nothing is rounded before the printed text.
TEST_F(JanelaAnexo9, ThousandsDivideEveryAmount) {
    imprime(6);
    // Read before the second print, which writes to the same file name.
    const QList<Linha> reais = le(amb.dados("RREO_ANX09_462.XML"));
    imprime(6, 1);
    const QList<Linha> milhares = le(amb.dados("RREO_ANX09_462.XML"));
    ASSERT_EQ(reais.size(), milhares.size());
    for (int i = 0; i < reais.size(); ++i)
        for (const QString& c : uRREO_ANX9::ColunasValor())
            EXPECT_NEAR(milhares[i].v.at(c), reais[i].v.at(c) / 1000, 0.005)
                << reais[i].nome.toStdString() << " " << c.toStdString();
    ClientDataSet d;
    d.LoadFromFile(amb.dados("RREO_ANX09_462.XML"));
    d.First();
    EXPECT_EQ(d.FieldByName("UNIDADE").AsInteger(), 1000);
    EXPECT_EQ(d.FieldByName("BIM").AsString(), u"6"_s);
}

// The normal print comes last: until then the data file must not exist, so a refused print that
// wrote it would be noticed.
TEST_F(JanelaAnexo9, UnclassifiedCommitmentsRefuseThePrint) {
    const QString arquivo = amb.dados("RREO_ANX09_462.XML");
    const QVariant pk = amb.valor(
        "SELECT FIRST 1 D.PKEMP FROM DESPES D JOIN DESDIS R ON R.FICHA = D.FICHA "
        "WHERE R.BALCO LIKE '3211%' AND D.VADEM >= 0 ORDER BY D.PKEMP");
    ASSERT_TRUE(pk.isValid());
    struct Caso {
        const char* sql;
        const QString* mensagem;
    };
    // A power can be missing or, as '0201' shows, filled in and still refused with the same
    // message. '3.3' is too short to have a modality at characters 5 and 6.
    for (const Caso& c : {Caso{"UPDATE DESPES SET CODLO_ANT = NULL WHERE PKEMP = ?", &kSemPoder},
                          Caso{"UPDATE DESPES SET CODLO_ANT = '0201' WHERE PKEMP = ?", &kSemPoder},
                          Caso{"UPDATE DESPES SET CATEC_ANT = '3.3' WHERE PKEMP = ?", &kSemModalidade}}) {
        SCOPED_TRACE(c.sql);
        // Both fields are saved before the change and put back after the print, so the cases do
        // not add up and the closing print finds the commitment as it was.
        const QVariant codlo = amb.valor(u"SELECT CODLO_ANT FROM DESPES WHERE PKEMP = %1"_s.arg(pk.toInt()));
        const QVariant catec = amb.valor(u"SELECT CATEC_ANT FROM DESPES WHERE PKEMP = %1"_s.arg(pk.toInt()));
        amb.sql(QString::fromLatin1(c.sql), {pk});
        const QStringList textos = imprime(2, 0, false);
        EXPECT_TRUE(textos.contains(*c.mensagem)) << textos.join(" | ").toStdString();
        EXPECT_FALSE(QFile::exists(arquivo));
        amb.sql("UPDATE DESPES SET CODLO_ANT = ?, CATEC_ANT = ? WHERE PKEMP = ?", {codlo, catec, pk});
    }
    // Shows that the refusals came from the changed fields: with them restored the same print goes
    // through.
    imprime(2);
    EXPECT_TRUE(QFile::exists(arquivo));
}

TEST_F(JanelaAnexo9, FilesTextFileAndPdf) {
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'S'");
    MODO_SIGAP = true;
    // Cleared first, so that finding it true at the end proves that the prints set it.
    SIGAP_ANX9 = false;
    struct Caso {
        int bimestre;
        const char* golden;
    };
    for (const Caso& c : {Caso{2, "AN09-560_BIM2.TXT"}, Caso{6, "AN09-560_BIM6.TXT"}}) {
        SCOPED_TRACE(c.bimestre);
        imprime(c.bimestre);
        amb.confereTexto("AN09-560.TXT", c.golden, fimBimestre(c.bimestre), {140});
        confereLinhasComSomasDoBanco(amb, fimBimestre(c.bimestre));
        const QList<Linha> ls = le(amb.dados("RREO_ANX09_462.XML"));
        const QList<Linha> sigap = le(amb.dados("ANX9_RREO_SIGAP.XML"));
        const QList<Linha> stn = le(amb.dados("STN462ANX09.XML"));
        ASSERT_EQ(sigap.size(), ls.size());
        ASSERT_EQ(stn.size(), ls.size());
        for (int i = 0; i < ls.size(); ++i) EXPECT_EQ(sigap[i].nome, ls[i].nome);

        const QString texto = textoPdf(amb.pdf(u"STN_RREO_ANX09%1.PDF"_s.arg(c.bimestre)));
        for (const char* t : {"DEMONSTRATIVO DOS RESTOS A PAGAR POR PODER E ORGÃO", "RESTOS A PAGAR PROCESSADOS",
                              "Em 31 de Dezembro 2011", "TOTAL (III) = (I+II)",
                              "RESTOS A PAGAR (INTRA-ORÇAMENTÁRIOS) (II)", "(exceto Intra-Orçam.)-(I)"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
        // The PDF writes numbers the Brazilian way, 1234.5 as 1.234,50, while the data file gives
        // plain doubles.
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        const Linha* t3 = total(ls, 99);
        ASSERT_TRUE(t3);
        for (const char* campo : {"RP_EXER", "RPN_APAGAR"})
            EXPECT_TRUE(texto.contains(br.toString(t3->v.at(campo), 'f', 2))) << campo;
    }
    // The mode is global and outlives the test, so it is put back for those that follow.
    MODO_SIGAP = false;
    EXPECT_TRUE(SIGAP_ANX9);
}

// "Restos" opens the classification over the backdrop as the window's own;
// closing it gives the cancellations their commitment's classification.
TEST_F(JanelaAnexo9, RestosAbreAClassificacao) {
    // A cancellation is a negative commitment; PKEMPA must be set because it leads to the
    // commitment whose classification is taken over.
    const QVariant cancelamento = amb.valor(
        "SELECT FIRST 1 D.PKEMP FROM DESPES D JOIN DESDIS R ON R.FICHA = D.FICHA "
        "WHERE R.BALCO LIKE '3211%' AND D.VADEM < 0 AND D.PKEMPA IS NOT NULL ORDER BY D.PKEMP");
    ASSERT_TRUE(cancelamento.isValid());
    // Emptied so that a value found at the end can only have come from closing the window.
    amb.sql("UPDATE DESPES SET CODLO_ANT = NULL WHERE PKEMP = ?", {cancelamento});
    TForm09 w;
    w.show();
    // Tells a window that was not found (-1) from one that opened with no records (0).
    int registros = -1;
    QObject* dono = nullptr;
    auto* procura = new QTimer;
    // The click below does not return until the window closes, so the timer is started before it,
    // looks for the window every 20 ms and closes it from within.
    QObject::connect(procura, &QTimer::timeout, procura, [&, procura] {
        if (!frmrestosManu || !frmrestosManu->isVisible()) return;
        // Stopped first so that no further tick runs while the window closes; deleteLater because
        // the timer is still emitting its signal.
        procura->stop();
        procura->deleteLater();
        // Read before the cancel click, after which the pointer is expected to be null.
        registros = frmrestosManu->Query1.RecordCount();
        dono = frmrestosManu->parent();
        frmrestosManu->btncancelClick();
    });
    procura->start(20);
    w.BitBtn1Click();
    EXPECT_EQ(dono, &w);
    EXPECT_GT(registros, 0);
    EXPECT_EQ(frmrestosManu, nullptr);
    EXPECT_TRUE(amb.valor(u"SELECT CODLO_ANT FROM DESPES WHERE PKEMP = %1"_s.arg(cancelamento.toInt())).isValid());
}
