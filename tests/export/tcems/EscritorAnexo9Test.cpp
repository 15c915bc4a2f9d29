// RREO annex IX of the transparency document, computed from a small database
// built here: every entity and entry kind the lines tell apart, with the 26
// lines worked out by hand; the file the export keeps, the document's
// columns, the cut-off of each bimester, an empty database, and what a
// database error or a missing template leaves behind.
#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "export/tcems/CodigosAnexo.h"
#include "export/tcems/MapasRREO.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/text/Arquivos.h"
#include "suite/TabdefDemo.h"
#include "tests/comum/BaseAnexos.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/export/tcems/LeituraDocumento.h"

namespace {

using namespace Qt::StringLiterals;

// Exercise 2012 (the base's client). Entity 1 (TIPO 1, ADM null) comes with
// the base. Groups 7 and 9 exist but are no annex groups.
const QString kCadastros =
    uR"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, ADM) VALUES (2, 'SEM TIPO NEM ADM', NULL, NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, ADM) VALUES (3, 'INDIRETA DO LEGISLATIVO', 2, 'I');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, ADM) VALUES (4, 'CAMARA', 2, 'D');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, ADM) VALUES (5, 'TIPO TRES', 3, 'D');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, ADM) VALUES (6, 'PREVIDENCIA', 8, 'I');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('1', 'PESSOAL E ENCARGOS SOCIAIS');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('2', 'JUROS E ENCARGOS DA DÍVIDA');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('3', 'OUTRAS DESPESAS CORRENTES');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('4', 'INVESTIMENTOS');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('5', 'INVERSÕES FINANCEIRAS');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('6', 'AMORTIZAÇÃO DA DÍVIDA');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('7', 'RESERVA DO RPPS');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('9', 'RESERVA DE CONTINGÊNCIA');
)"_s;

// The payables. The comments give the line each one reaches.
const QString kRestos =
    uR"(
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (1, 1, '321101', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (2, 2, '321103', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (3, 3, '321104', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (4, 4, '321102', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (5, 5, '321101', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (6, 1, '321101', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (7, 5, '321103', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (8, 1, '311101', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (9, 6, '321102', 'S');
-- executive direct, group 1 (line 4): processed of 2011, cancelled 300 in 2012
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (1, 1, '2011-12-31', 1000.00, 'OR', '3.1.90.11');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (3, 1, '2012-03-15', -300.00, 'AN', '3.1.90.11');
-- executive direct, group 3 (line 6): processed of 2010
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (2, 1, '2010-05-10', 500.25, 'OR', '3.3.90.39');
-- executive direct (ADM and TIPO null), group 4 (line 7): unprocessed of
-- 2011, cancelled 150 after June
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (4, 2, '2011-11-20', 2000.00, 'OR', '4.4.90.51');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (5, 2, '2012-08-01', -150.00, 'AN', '4.4.90.51');
-- executive direct, group 5 (line 8)
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (14, 1, '2011-02-02', 250.00, 'OR', '4.5.90.61');
-- ADM 'I' of a legislative entity: executive indirect, groups 3 and 2
-- (lines 13 and 12), unprocessed (RPROC null)
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (6, 3, '2009-01-10', 800.00, 'OR', '3.3.90.30');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (15, 3, '2011-07-07', 60.00, 'OR', '3.2.90.21');
-- pension fund (ADM 'I'), group 6 (line 16): 0.10 + 0.20
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (12, 9, '2011-09-09', 0.10, 'OR', '4.6.90.71');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (13, 9, '2011-09-10', 0.20, 'OR', '4.6.90.71');
-- legislative, group 1 (line 19): paid in full
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (7, 4, '2011-06-30', 700.00, 'OR', '3.1.90.11');
-- TIPO 3: nowhere
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (8, 5, '2011-04-04', 999.00, 'OR', '3.3.90.39');
-- modality 91: intra-budget (line 25), the TIPO 3 entity's too
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (9, 6, '2011-10-10', 400.00, 'OR', '3.3.91.39');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (10, 7, '2010-02-02', 100.00, 'OR', '3.1.91.13');
-- no payables account: nowhere
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (11, 8, '2011-01-01', 5000.00, 'OR', '3.1.90.11');
-- payments: on the 3rd bimester's last day, the day after, and others
INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (1, 1, 200.00, '2012-06-30');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (1, 2, 100.00, '2012-07-01');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (4, 3, 500.00, '2012-02-10');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (9, 4, 50.00, '2012-05-05');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (8, 5, 99.00, '2012-01-01');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (7, 6, 700.00, '2012-04-04');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (11, 7, 10.00, '2012-01-01');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (6, 8, 300.00, '2012-12-31');
)"_s;

// One row of annex IX as text, used for both the expected and the obtained side. Since valores
// holds finished texts, "0" and "0.00" count as different values. It takes ten of them, five
// processed and then five unprocessed, in the same order as kCampos; a row built in another order
// would compare the wrong columns.
struct Linha {
    int ordem;
    QString descricao;
    // Processed, then unprocessed: inscribed earlier, inscribed at the end
    // of 2011, cancelled, paid, to pay (the document's order).
    QStringList valores;
};

// Builds half a row or a whole one from plain literals. The texts go through fromLatin1, so they
// should stay ASCII, as the numbers here are.
QStringList v(std::initializer_list<const char*> textos) {
    QStringList r;
    for (const char* t : textos) r << QString::fromLatin1(t);
    return r;
}
// Half a row, not a whole one: kZeros + v({...}) is a line with nothing processed, v({...}) +
// kZeros one with nothing unprocessed, and kZeros + kZeros an empty line.
const QStringList kZeros = QStringList(5, u"0"_s);

// The 3rd bimester (cut-off 30 June 2012), in the file's order.
const QList<Linha> kBimestre3 = {
    {1, u"RESTOS A PAGAR (Exceto Intra-Orçamentários) (I)"_s,
     v({"500.25", "1950.3", "300", "900", "1250.55", "800", "2060", "0", "500", "2360"})},
    {2, u"EXECUTIVO (Exceto Intra)"_s,
     v({"500.25", "1250.3", "300", "200", "1250.55", "800", "2060", "0", "500", "2360"})},
    {3, u"Administração Direta"_s, v({"500.25", "1250", "300", "200", "1250.25", "0", "2000", "0", "500", "1500"})},
    {10, u"Administração Indireta"_s, v({"0", "0.3", "0", "0", "0.3", "800", "60", "0", "0", "860"})},
    {17, u"LEGISLATIVO (Exceto Intra)"_s, v({"0", "700", "0", "700", "0"}) + kZeros},
    {18, u"Administracao Direta"_s, v({"0", "700", "0", "700", "0"}) + kZeros},
    {25, u"INTRA ORÇAMENTARIO"_s, v({"0", "400", "0", "50", "350", "100", "0", "0", "0", "100"})},
    {4, u"PESSOAL E ENCARGOS SOCIAIS"_s, v({"0", "1000", "300", "200", "500"}) + kZeros},
    {5, u"JUROS E ENCARGOS DA DÍVIDA"_s, kZeros + kZeros},
    {6, u"OUTRAS DESPESAS CORRENTES"_s, v({"500.25", "0", "0", "0", "500.25"}) + kZeros},
    {7, u"INVESTIMENTOS"_s, kZeros + v({"0", "2000", "0", "500", "1500"})},
    {8, u"INVERSÕES FINANCEIRAS"_s, v({"0", "250", "0", "0", "250"}) + kZeros},
    {9, u"AMORTIZAÇÃO DA DÍVIDA"_s, kZeros + kZeros},
    {11, u"PESSOAL E ENCARGOS SOCIAIS"_s, kZeros + kZeros},
    {12, u"JUROS E ENCARGOS DA DÍVIDA"_s, kZeros + v({"0", "60", "0", "0", "60"})},
    {13, u"OUTRAS DESPESAS CORRENTES"_s, kZeros + v({"800", "0", "0", "0", "800"})},
    {14, u"INVESTIMENTOS"_s, kZeros + kZeros},
    {15, u"INVERSÕES FINANCEIRAS"_s, kZeros + kZeros},
    {16, u"AMORTIZAÇÃO DA DÍVIDA"_s, v({"0", "0.3", "0", "0", "0.3"}) + kZeros},
    {19, u"PESSOAL E ENCARGOS SOCIAIS"_s, v({"0", "700", "0", "700", "0"}) + kZeros},
    {20, u"JUROS E ENCARGOS DA DÍVIDA"_s, kZeros + kZeros},
    {21, u"OUTRAS DESPESAS CORRENTES"_s, kZeros + kZeros},
    {22, u"INVESTIMENTOS"_s, kZeros + kZeros},
    {23, u"INVERSÕES FINANCEIRAS"_s, kZeros + kZeros},
    {24, u"AMORTIZAÇÃO DA DÍVIDA"_s, kZeros + kZeros},
    {26, u"TOTAL"_s, v({"500.25", "2350.3", "300", "950", "1600.55", "900", "2060", "0", "500", "2460"})},
};

// The processed, then unprocessed fields, in the document's order.
const QStringList kCampos = {u"PR_INSCANTERIOR"_s, u"PR_INSCDEZ"_s, u"PR_CANC"_s, u"PR_PAGO"_s, u"PR_APAGAR"_s,
                             u"NP_INSCANTERIOR"_s, u"NP_INSCDEZ"_s, u"NP_CANC"_s, u"NP_PAGO"_s, u"NP_APAGAR"_s};

// The database, the data and table-definition folders with the demo's
// templates, and the export module for a bimester.
struct AmbienteAnexo9 {
    // Members are built in the order they are declared: the database with its script first, then
    // the flags, then ms, which is constructed from flags. Keep flags above ms.
    teste::BaseAnexos base;
    TDMMS flags;
    tcems::TransparenciaMS ms{flags};
    QString saida;

    // The script runs after kCadastros, so its rows can refer to entities 2 to 6 and to the
    // expense groups. Entity 1 is already in the base.
    explicit AmbienteAnexo9(const QString& script, int bimestre = 3) : base(kCadastros + script) {
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor. A failure here is reported, but the test goes on without complete
        // templates.
        EXPECT_EQ(demo::criaTabdef(tabdef()), QString());
        // The closing slash matters: documento() appends the file name directly to this text.
        saida = base.amb.raiz.filePath(u"Exporta"_s) + u'/';
        QDir().mkpath(saida);
        flags.NUM_BIM = QString::number(bimestre);
        // True for bimesters 3 and 6 alike, so a test that starts at 3 and later sets NUM_BIM to 6
        // has no need to touch this flag.
        flags.BIM_3 = bimestre == 3 || bimestre == 6;
    }
    static QString tabdef() {
        const QString p = BuscaCaminho(u"TD"_s);
        QDir().mkpath(p);
        return p;
    }
    // The computed table lies in the data folder, apart from saida. That is why a listing of saida
    // after a run is expected to show the document alone.
    QString arquivo() const { return arquivos::junta(BuscaCaminho(u"D"_s), u"ANX9_MS.XML"_s); }

    // The RREO run of the bimester with every other annex written as nothing.
    bool geraSoOAnexo9() {
        // All eighteen annex flags are raised, as for a complete run; it is the empty writers
        // installed below that keep the other annexes out of the document.
        for (int n = 1; n <= 18; ++n) flags.AnexoRREO(n) = true;
        // Replaces the writer of each annex code except RREO 9, which keeps its real one. Doing it
        // again on a second call in the same test changes nothing.
        for (const tcems::CodigoAnexo& c : tcems::codigosAnexo())
            if (c.par != tcems::ParAnexo{u"RREO"_s, u"9"_s}) ms.escritores[c.par] = [](tcems::ChamadaAnexo&) {};
        // Drops the messages of an earlier run, so that textos() afterwards holds those of this
        // run alone. The failure tests count on it when they expect exactly one message.
        base.respostas.limpa();
        // Errors come back as false with a message recorded in base.respostas, not as an
        // exception, so callers check both.
        return ms.CRIAR_ATE_50_BIM(saida);
    }
    // The name does not depend on the bimester. A second run therefore aims at the same file,
    // which lets the failure tests compare its bytes before and after.
    QString documento() const { return saida + u"LRF_TRANSPARENCIA_BIM.XML"_s; }
};

// The file's records as the dataset layer reads them back.
QList<Linha> linhasDoArquivo(const QString& arquivo) {
    // No index is set, so the records come in the order they have in the file. comparaLinhas
    // compares by position and needs that order.
    ClientDataSet d(u"d"_s);
    d.LoadFromFile(arquivo);
    QList<Linha> r;
    for (d.First(); !d.Eof(); d.Next()) {
        Linha l{d.FieldByName(u"ORDEM"_s).AsInteger(), d.FieldByName(u"DESCRICAO"_s).AsString(), {}};
        for (const QString& c : kCampos) l.valores << tcems::regraTexto(d.FieldByName(c));
        r << l;
    }
    return r;
}

// Compares position by position, so a right row in the wrong place fails too. The ASSERT on the
// size keeps the loop from indexing past the end of obtidas, but it leaves this function only: the
// calling test carries on.
void comparaLinhas(const QList<Linha>& obtidas, const QList<Linha>& esperadas) {
    ASSERT_EQ(obtidas.size(), esperadas.size());
    for (qsizetype i = 0; i < esperadas.size(); ++i) {
        EXPECT_EQ(obtidas[i].ordem, esperadas[i].ordem) << "registro " << i + 1;
        EXPECT_EQ(obtidas[i].descricao, esperadas[i].descricao) << "linha " << esperadas[i].ordem;
        EXPECT_EQ(obtidas[i].valores, esperadas[i].valores) << "linha " << esperadas[i].ordem;
    }
}

// Each `linha` of the document's annex IX: its number and columns.
QMap<int, QStringList> colunasDoDocumento(tcems::TransparenciaMS& ms) {
    // Reads the document held in memory by ms, not the saved file. Lines are keyed by number and a
    // repeated number replaces the earlier one, so the callers' check for 26 entries also catches
    // a duplicate that hides a missing line.
    QMap<int, QStringList> r;
    for (const auto& a : ms.documento.raiz().filhos())
        for (const auto* l : teste::documento::linhasDoAnexo(*a))
            r.insert(teste::documento::textoDe(*l, u"numero"_s).toInt(), teste::documento::colunasDe(*l));
    return r;
}

}  // namespace

TEST(EscritorAnexo9, VinteESeisLinhasSomadasAMaoNoTerceiroBimestre) {
    AmbienteAnexo9 a(kRestos, 3);
    ASSERT_TRUE(a.geraSoOAnexo9()) << a.base.respostas.textos().join(u" | "_s).toStdString();

    // The file, read back by the dataset layer, is the table, in the order
    // of computation, with its fixed fields and types.
    comparaLinhas(linhasDoArquivo(a.arquivo()), kBimestre3);
    // Loaded a second time to check the field definitions, which linhasDoArquivo does not return.
    ClientDataSet d(u"d"_s);
    d.LoadFromFile(a.arquivo());
    QStringList nomes;
    for (const FieldDef& f : d.FieldDefs()) {
        nomes << f.name;
        // ORDEM is an integer and DESCRICAO a string; the ten value fields all have to be floats.
        const FieldType tipo = f.name == u"ORDEM"_s       ? FieldType::Integer
                               : f.name == u"DESCRICAO"_s ? FieldType::String
                                                          : FieldType::Float;
        EXPECT_EQ(f.type, tipo) << f.name.toStdString();
    }
    // Position 1 is DESCRICAO, as the list of names below confirms.
    EXPECT_EQ(d.FieldDefs().at(1).size, 100);
    // This pins the layout of the file, with the unprocessed fields ahead of the processed ones.
    // It is the reverse of kCampos and of the document, so the two orders must not be mixed up.
    EXPECT_EQ(nomes, (QStringList{u"ORDEM"_s, u"DESCRICAO"_s, u"NP_INSCANTERIOR"_s, u"NP_INSCDEZ"_s, u"NP_CANC"_s,
                                  u"NP_PAGO"_s, u"NP_APAGAR"_s, u"PR_INSCANTERIOR"_s, u"PR_INSCDEZ"_s, u"PR_CANC"_s,
                                  u"PR_PAGO"_s, u"PR_APAGAR"_s}));

    // The document's lines carry the same ten values, line 18 those of 17.
    const QMap<int, QStringList> doc = colunasDoDocumento(a.ms);
    // Checked first because value() gives an empty list for an absent number; the count tells
    // missing lines apart from wrong ones.
    ASSERT_EQ(doc.size(), 26);
    for (const Linha& l : kBimestre3) EXPECT_EQ(doc.value(l.ordem), l.valores) << "linha " << l.ordem;
    EXPECT_EQ(doc.value(18), doc.value(17));
    // validaEsquema returns the error text, so an empty string means that the saved file fits the
    // schema.
    EXPECT_EQ(teste::validaEsquema(a.documento()), QString());
    // The whole document, byte for byte (captions folded, Windows-1252).
    const QByteArray dourado = teste::leArquivo(teste::fixture(u"LRF_ANX9_BIM3.XML"_s));
    // Stops here if the fixture could not be read or is empty, before a comparison that would mean
    // nothing.
    ASSERT_FALSE(dourado.isEmpty());
    const QByteArray obtido = teste::leArquivo(a.documento());
    // EXPECT_TRUE on the comparison, so that a failure prints the summary of diferenca instead of
    // both documents in full.
    EXPECT_TRUE(obtido == dourado) << teste::diferenca(dourado, obtido);
}

TEST(EscritorAnexo9, CorteNoUltimoDiaDoBimestreDaExecucao) {
    // The 6th bimester: the payments of 1 July and 31 December and the
    // cancellation of August count.
    AmbienteAnexo9 a(kRestos, 6);
    // Calls the calculation directly: the table is computed and saved, and the test needs no
    // document.
    ASSERT_NO_THROW(tcems::calculaAnexo9RREO(a.ms));
    QMap<int, QStringList> porLinha;
    for (const Linha& l : linhasDoArquivo(a.arquivo())) porLinha.insert(l.ordem, l.valores);
    EXPECT_EQ(porLinha.size(), 26);
    // Paid is now 200 + 100, so 1000 - 300 - 300 leaves 400.
    EXPECT_EQ(porLinha[4], v({"0", "1000", "300", "300", "400"}) + kZeros);
    // The cancellation is stored as -150 and shown as 150: 2000 - 150 - 500 = 1350.
    EXPECT_EQ(porLinha[7], kZeros + v({"0", "2000", "150", "500", "1350"}));
    // The payment of 300 falls on 31 December, the cut-off day itself, and counts: 800 - 300 =
    // 500.
    EXPECT_EQ(porLinha[13], kZeros + v({"800", "0", "0", "300", "500"}));
    // Processed: 500.25 + 2350.3 - 300 - 1050 = 1500.55. Unprocessed: 900 + 2060 - 150 - 800 =
    // 2010.
    EXPECT_EQ(porLinha[26], v({"500.25", "2350.3", "300", "1050", "1500.55", "900", "2060", "150", "800", "2010"}));
    // The lines skipped are those the later entries change: groups 4, 7 and 13, their subtotals 3
    // and 10, and the totals 2, 1 and 26. The other eighteen must equal the 3rd bimester's. A new
    // entry dated after June in kRestos may need its lines added to this list.
    for (const Linha& l : kBimestre3)
        if (l.ordem != 1 && l.ordem != 2 && l.ordem != 3 && l.ordem != 10 && l.ordem != 4 && l.ordem != 7 &&
            l.ordem != 13 && l.ordem != 26)
            EXPECT_EQ(porLinha[l.ordem], l.valores) << "linha " << l.ordem;

    // A bimester the run does not know is refused before anything is read.
    a.flags.NUM_BIM = QString();
    // Called directly, the calculation throws; there is no run around it to turn the error into a
    // message.
    EXPECT_THROW(tcems::calculaAnexo9RREO(a.ms), tcems::ErroExportacaoMS);
}

TEST(EscritorAnexo9, SemRestosVinteESeisLinhasDeZero) {
    // The entities and groups of kCadastros are still loaded; what is missing is the payables, so
    // the lines exist with nothing to sum.
    AmbienteAnexo9 a(QString(), 6);
    ASSERT_TRUE(a.geraSoOAnexo9()) << a.base.respostas.textos().join(u" | "_s).toStdString();
    const QList<Linha> linhas = linhasDoArquivo(a.arquivo());
    ASSERT_EQ(linhas.size(), 26);
    // The zeros are computed values and read "0", not the "0.00" given for a line that is not in
    // the table.
    for (const Linha& l : linhas) EXPECT_EQ(l.valores, kZeros + kZeros) << "linha " << l.ordem;
    const QMap<int, QStringList> doc = colunasDoDocumento(a.ms);
    ASSERT_EQ(doc.size(), 26);
    for (const QStringList& c : doc) EXPECT_EQ(c, kZeros + kZeros);

    // A line outside the file, or a number that is none, through the block.
    tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"9"_s};
    EXPECT_EQ(tcems::colunasAnexo9RREO(q, u"1"_s, u"27"_s), QStringList(10, u"0.00"_s));
    // "07" is converted to 7 and finds its record: the "0" texts show it, since a line not found
    // would give "0.00".
    EXPECT_EQ(tcems::colunasAnexo9RREO(q, u"1"_s, u"07"_s), kZeros + kZeros);
    // Text that is not wholly a number is refused, not cut down to 7.
    EXPECT_THROW(tcems::colunasAnexo9RREO(q, u"1"_s, u"7a"_s), tcems::ErroExportacaoMS);
}

TEST(EscritorAnexo9, ErroDoBancoNaoDeixaDocumentoNemMudaOArquivo) {
    AmbienteAnexo9 a(kRestos, 3);
    ASSERT_TRUE(a.geraSoOAnexo9());
    // Both files are kept as bytes from a good run of the 3rd bimester, to be compared after the
    // failed one.
    const QByteArray documento = teste::leArquivo(a.documento());
    const QByteArray tabela = teste::leArquivo(a.arquivo());
    // Without these two checks the comparisons at the end could pass on two empty reads.
    ASSERT_FALSE(documento.isEmpty());
    ASSERT_FALSE(tabela.isEmpty());

    // The table of expense groups is gone from the database.
    a.base.modulo->Conexao.fecha();
    // The table is dropped while the module's connection is closed, so that the connection does
    // not hold it in use; it is opened again for the second run.
    teste::BaseAnexos::executa(a.base.amb.bancoAtual, u"DROP TABLE TABGRUPO;"_s);
    a.base.modulo->Conexao.abre();
    a.flags.NUM_BIM = u"6"_s;
    EXPECT_FALSE(a.geraSoOAnexo9());
    ASSERT_EQ(a.base.respostas.textos().size(), 1);
    const QString mensagem = a.base.respostas.textos().first();
    // Only the beginning is compared; what follows the table's name in the message is left open.
    EXPECT_TRUE(mensagem.startsWith(u"Erro ao Gerar o XML!!!\rErro: A Tabela \"TABGRUPO\" não foi encontrada"_s))
        << mensagem.toStdString();
    EXPECT_EQ(teste::leArquivo(a.documento()), documento);
    // The failure comes while the table is being computed, so the file still holds the 3rd
    // bimester. With a missing template, in the next test, it is already the 6th.
    EXPECT_EQ(teste::leArquivo(a.arquivo()), tabela);
    // Nothing else may stay in the output folder either, such as a half-written document.
    EXPECT_EQ(teste::conteudoDaPasta(a.saida), QStringList{u"LRF_TRANSPARENCIA_BIM.XML"_s});
}

TEST(EscritorAnexo9, SemModeloFalhaDepoisDeRegravarOArquivo) {
    AmbienteAnexo9 a(kRestos, 3);
    ASSERT_TRUE(a.geraSoOAnexo9());
    const QByteArray documento = teste::leArquivo(a.documento());
    // The path is looked up before the file is removed, because the expected message below has to
    // quote it exactly.
    const QString modelo = arquivos::localiza(BuscaCaminho(u"TD"_s), u"ID_ANX9_RREO.XML"_s);
    ASSERT_TRUE(QFile::remove(modelo));

    // The 6th bimester's table is kept, but no document is written.
    a.flags.NUM_BIM = u"6"_s;
    // The table is computed and saved before the template is opened. After this failure the two
    // files therefore disagree: the table is of the 6th bimester, the document still of the 3rd.
    EXPECT_FALSE(a.geraSoOAnexo9());
    EXPECT_EQ(a.base.respostas.textos(),
              QList<QString>{u"Erro ao Gerar o XML!!!\rErro: Não foi possível abrir o arquivo \""_s + modelo +
                             u"\": o arquivo não existe."_s});
    EXPECT_EQ(teste::leArquivo(a.documento()), documento);
    QMap<int, QStringList> porLinha;
    for (const Linha& l : linhasDoArquivo(a.arquivo())) porLinha.insert(l.ordem, l.valores);
    // 300 paid and 400 to pay are the figures of the 6th bimester; the 3rd would give 200 and 500.
    EXPECT_EQ(porLinha[4], v({"0", "1000", "300", "300", "400"}) + kZeros);
}
