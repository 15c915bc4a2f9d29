// The flat file form and its writer.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "export/sigap/ArquivoPlano.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/export/sigap/ApoioSigap.h"

using namespace Qt::StringLiterals;
using namespace sigap;

namespace {

// Four-field layout shared by the tests below. The number is the field's maximum length in
// characters. exConta is set, read and used as key under that name but written as the element
// exContaLRF. An empty chave leaves the set unsorted.
RegistrosSigap exemplo(const QString& chave = QString()) {
    return RegistrosSigap(u"RGFexemplo"_s,
                          {campo(u"exCodigo"_s, 4),
                           campo(u"exConta"_s, u"exContaLRF"_s, 6),
                           campo(u"exDescricao"_s, 10),
                           {u"exData"_s, u"exData"_s, 0, TipoCampoSaida::Data}},
                          chave);
}

}  // namespace

// Even without records the root is written as an opening and a closing tag on separate lines,
// never as one self-closing tag, and the last line also ends in CR LF.
TEST(ArquivoPlano, ConjuntoVazioDaTresLinhas) {
    EXPECT_EQ(exemplo().conteudo(),
              QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<RGFexemplo>\r\n</RGFexemplo>\r\n"));
}

TEST(ArquivoPlano, RegistroCompletoComElementosNaOrdemDoLeiaute) {
    RegistrosSigap r = exemplo();
    r.adiciona();
    // Fields are set out of layout order on purpose: the output must follow the layout.
    // exDescricao is never set and still gets an empty element.
    r.define(u"exConta"_s, u"2050101"_s);  // cut to 6 when stored
    // Codes are text, so the leading zeros survive.
    r.define(u"exCodigo"_s, u"0012"_s);
    r.defineData(u"exData"_s, QDate(2012, 4, 30));
    EXPECT_EQ(r.conteudo(), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                       "<RGFexemplo>\r\n"
                                       "<ElemRGFexemplo>\r\n"
                                       "<exCodigo>0012</exCodigo>\r\n"
                                       "<exContaLRF>205010</exContaLRF>\r\n"
                                       "<exDescricao></exDescricao>\r\n"
                                       "<exData>2012-04-30</exData>\r\n"
                                       "</ElemRGFexemplo>\r\n"
                                       "</RGFexemplo>\r\n"));
}

// Only & and < become entities. Control characters turn into spaces, except tab and carriage
// return, which pass through. The expected values are Windows-1252 bytes, so the euro sign is 0x80
// and a character outside that set becomes a question mark. Every value fits the 10 characters of
// exDescricao, so no cut interferes.
TEST(ArquivoPlano, EscapaSoEComercialEMenorQueETrocaControles) {
    const struct {
        QString valor;
        QByteArray escrito;
    } casos[] = {
        {u"A & B"_s, "A &amp; B"},
        {u"a<b>c"_s, "a&lt;b>c"},
        {u"\"x\" 'y'"_s, "\"x\" 'y'"},
        {u"a\x01z\x1f"_s, "a z "},
        {u"t\tr\rn"_s, "t\tr\rn"},
        {u"ç€"_s, "\xE7\x80"},
        {u"日"_s, "?"},
    };
    for (const auto& c : casos) {
        // A new set for each case, so the search below cannot match an earlier value.
        RegistrosSigap r = exemplo();
        r.adiciona();
        r.define(u"exDescricao"_s, c.valor);
        EXPECT_TRUE(r.conteudo().contains("<exDescricao>" + c.escrito + "</exDescricao>\r\n")) << c.valor.toStdString();
    }
}

TEST(ArquivoPlano, ChaveOrdenaVazioPrimeiroEIguaisNaOrdemDeInclusao) {
    RegistrosSigap r = exemplo(u"exConta"_s);
    for (const auto& [conta, descricao] :
         {std::pair{u"206010"_s, u"b1"_s}, std::pair{u"206000"_s, u"a"_s}, std::pair{u""_s, u"vazio"_s},
          std::pair{u"206010"_s, u"b2"_s}, std::pair{u"2060"_s, u"curta"_s}}) {
        r.adiciona();
        r.define(u"exConta"_s, conta);
        r.define(u"exDescricao"_s, descricao);
    }
    QStringList ordem;
    // ordemEscrita gives positions in inclusion order, here 2, 4, 1, 0, 3; the records themselves
    // stay where they were added, so valor still takes the original index. The prefix 2060 comes
    // before 206000, and the two 206010 rows keep b1 before b2.
    for (const int i : r.ordemEscrita()) ordem << r.valor(i, u"exDescricao"_s);
    EXPECT_EQ(ordem, (QStringList{u"vazio"_s, u"curta"_s, u"a"_s, u"b1"_s, u"b2"_s}));
    // Without a key: the order of inclusion.
    RegistrosSigap semChave = exemplo();
    for (int i = 0; i < 3; ++i) semChave.adiciona();
    EXPECT_EQ(semChave.ordemEscrita(), (std::vector<int>{0, 1, 2}));
}

TEST(ArquivoPlano, GerarXMLGravaNoPrefixoDigitadoESubstituiGrafiaAntiga) {
    QTemporaryDir dir;
    const QString pasta = dir.path() + u"/"_s;
    QFile antigo(pasta + u"RGFexemplo.XML"_s);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    // Closed first, so the old content is on disk before the writer replaces it.
    antigo.close();
    ui::ScriptedResponder respostas;
    EXPECT_EQ(GerarXML(pasta, exemplo()), QString());
    EXPECT_TRUE(respostas.caixas().isEmpty());
    // On a case-sensitive file system the .XML spelling would otherwise remain as a second file
    // beside the new one.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{u"RGFexemplo.xml"_s});
    EXPECT_EQ(teste_sigap::le(pasta + u"RGFexemplo.xml"_s), exemplo().conteudo());
}

// The run tells the failure once, in its closing message: the write gives
// its message (naming the file) and shows no box of its own.
TEST(ArquivoPlano, FalhaDeGravacaoDaAMensagemSemCaixaEMantemOAnterior) {
    QTemporaryDir dir;
    const QString pasta = dir.path() + u"/"_s;
    // A folder in the file's place: the rename cannot happen.
    ASSERT_TRUE(QDir().mkpath(pasta + u"RGFexemplo.xml/conteudo"_s));
    ui::ScriptedResponder respostas;
    const QString erro = GerarXML(pasta, exemplo());
    // Only the start is compared, because the reason after the colon comes from the system.
    EXPECT_TRUE(erro.startsWith(u"Não foi possível gravar o arquivo %1RGFexemplo.xml: "_s.arg(pasta)))
        << erro.toStdString();
    EXPECT_TRUE(respostas.caixas().isEmpty());
    EXPECT_TRUE(QFileInfo(pasta + u"RGFexemplo.xml/conteudo"_s).isDir());
    // The failed write must also leave no partial file visible beside the folder.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList());
}
