// XML data packets: round trip, files of the original platform, file binding,
// atomic saves, and bad input (including a fuzz run over mutated packets).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <random>

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataPacket.h"
#include "platform/text/GravacaoAtomica.h"
#include "tests/ImprimeQString.h"
#include "tests/comum/OutraCopia.h"
#include "tests/comum/PipeNomeado.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString fixture(const char* nome) { return QStringLiteral(LC101_FIXTURES_DIR) + QLatin1Char('/') + nome; }

// Every field of every row, nested rows included, as text: names, types and
// sizes of the definitions first. Two datasets with the same dump hold the
// same fields in the same order with the same values and nulls.
QString dumpDefs(const QList<FieldDef>& defs) {
    QStringList out;
    for (const FieldDef& d : defs)
        out << u"%1/%2/%3%4"_s.arg(d.name)
                   .arg(int(d.type))
                   .arg(d.size)
                   .arg(d.type == FieldType::Nested ? "{" + dumpDefs(d.children) + "}" : QString());
    return out.join(',');
}

QString dumpStore(const DataStore& s) {
    QStringList rows;
    for (const auto& r : s.rows) {
        QStringList v;
        for (int i = 0; i < s.defs.size(); ++i) {
            if (s.defs[i].type == FieldType::Nested) {
                v << "[" + dumpStore(*r->nested[i]) + "]";
            } else if (!r->values[i].isValid()) {
                v << "<null>";
            } else {
                const QVariant& x = r->values[i];
                // Full precision for amounts; the plain text would hide a drift.
                v << (x.metaType().id() == QMetaType::Double ? QString::number(x.toDouble(), 'g', 17) : x.toString());
            }
        }
        rows << v.join('|');
    }
    return rows.join('\n');
}

QString dump(ClientDataSet& ds) { return dumpDefs(ds.FieldDefs()) + "\n" + dumpStore(*ds.store()); }

// A dataset with every field type, nulls in each, texts that need escaping,
// and nested rows.
void completo(ClientDataSet& ds) {
    FieldDef contas("contas", FieldType::Nested);
    contas.children = {FieldDef("TIPO", FieldType::String, 10), FieldDef("VALOR", FieldType::Currency)};
    ds.AddFieldDef("SEQ", FieldType::Float);
    ds.AddFieldDef("NOCAT", FieldType::String, 60);
    ds.AddFieldDef("ORDEM", FieldType::Integer);
    ds.AddFieldDef("VALOR", FieldType::Currency);
    ds.AddFieldDef("PERC", FieldType::Float);
    ds.AddFieldDef("DTLAN", FieldType::Date);
    ds.AddFieldDef("DataOcorrExcedente", FieldType::DateTime);
    ds.AddFieldDef("SIT", FieldType::Boolean);
    ds.AddFieldDef("OBS", FieldType::Memo);
    ds.AddFieldDef("PDF", FieldType::Blob);
    ds.AddFieldDef(contas);
    ds.AddFieldDef("aFinal", FieldType::String, 5);
    ds.CreateDataSet();

    ds.Append();
    ds.FieldByName("SEQ").SetAsFloat(16.1);
    ds.FieldByName("NOCAT").SetAsString(QString::fromUtf8("Dedução \"FUNDEB\" & <outras> 'já' € → ∑\r\nfim\tx"));
    ds.FieldByName("ORDEM").SetAsInteger(-7);
    ds.FieldByName("VALOR").SetAsCurrency(1234567.8912);
    ds.FieldByName("PERC").SetAsFloat(0.1 + 0.2);
    ds.FieldByName("DTLAN").SetAsDate(QDate(2012, 2, 29));
    ds.FieldByName("DataOcorrExcedente").SetValue(QDateTime(QDate(2012, 12, 31), QTime(23, 59, 58), Qt::UTC));
    ds.FieldByName("SIT").SetAsBoolean(false);
    ds.FieldByName("OBS").SetAsString(QString::fromUtf8("linha 1\nlinha 2 ção"));
    ds.FieldByName("PDF").SetValue(QByteArray("%PDF\x00\x01\xff", 7));
    ds.FieldByName("aFinal").SetAsString(" x ");
    ds.Post();
    auto nested = [&ds](const char* tipo, QVariant valor) {
        ClientDataSet det("det");
        det.SetDataSetField(&ds, "contas");
        det.Append();
        det.FieldByName("TIPO").SetAsString(tipo);
        det.FieldByName("VALOR").SetValue(valor);
        det.Post();
    };
    nested("R", 1e-7);
    nested("D", QVariant());

    ds.Append();  // every field null
    ds.Post();

    ds.Append();
    ds.FieldByName("SEQ").SetAsFloat(1e20);
    ds.FieldByName("NOCAT").SetAsString("0");
    ds.FieldByName("ORDEM").SetAsInteger(0);
    ds.FieldByName("VALOR").SetAsCurrency(0);
    ds.FieldByName("PERC").SetAsFloat(-1.5e-9);
    ds.FieldByName("SIT").SetAsBoolean(true);
    ds.Post();
}

TEST(Pacote, GravadoELidoDeVoltaEIgualEmCamposOrdemNulosEAninhados) {
    QTemporaryDir dir;
    ClientDataSet ds("cdsDados");
    completo(ds);
    const QString arq = dir.filePath("RREO_ANX01_REC_462.XML");
    ds.SaveToFile(arq);
    ClientDataSet lido("cdsLido");
    lido.LoadFromFile(arq);
    EXPECT_EQ(dump(lido), dump(ds));
    EXPECT_FALSE(lido.Modified());
    // Written again, the bytes are the same: nothing drifts from save to save.
    lido.SaveToFile(dir.filePath("DE_NOVO.XML"));
    EXPECT_EQ(le(dir.filePath("DE_NOVO.XML")), le(arq));
    // The form written is the data packet, in Windows-1252, with the declaration.
    const QByteArray bytes = le(arq);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\""));
    for (const char* parte :
         {"<DATAPACKET", "<METADATA><FIELDS>", "<ROWDATA>", "attrname=\"contas\" fieldtype=\"nested\"", "<ROWcontas ",
          "fieldtype=\"string\" WIDTH=\"60\"", "SUBTYPE=\"Money\""})
        EXPECT_TRUE(bytes.contains(parte)) << parte;
    EXPECT_TRUE(bytes.contains("Dedu\xE7\xE3o")) << "accented letters as Windows-1252 bytes";
}

// Text pasted into a field may hold code units XML cannot carry, not even as
// a character reference: a lone surrogate (of either half, at the start, in
// the middle or at the end), U+FFFE and U+FFFF. They are written as a blank,
// as the control characters are, so that the file reads back; a surrogate
// pair (a character outside the basic plane) keeps its character.
TEST(Pacote, CaracteresQueOXmlNaoAceitaViramEspacoEOArquivoLeDeVolta) {
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const struct {
        QString digitado, lido;
    } casos[] = {
        {u"A"_s + QChar(0xD800) + u"B"_s, u"A B"_s},
        {u"A"_s + QChar(0xDC00) + u"B"_s, u"A B"_s},
        {QString(QChar(0xDBFF)), u" "_s},
        {u"fim"_s + QChar(0xD83D), u"fim "_s},
        {QString(QChar(0xDE00)) + QChar(0xD83D), u"  "_s},  // halves in the wrong order
        {u"x"_s + QChar(0xFFFE) + QChar(0xFFFF) + u"y"_s, u"x  y"_s},
        {QChar(0x01) + u"ç"_s + QChar(0x1F), u" ç "_s},
        {u"riso "_s + emoji + u" €"_s, u"riso "_s + emoji + u" €"_s},
    };
    QTemporaryDir dir;
    const QString arq = dir.filePath("TEXTO.XML");
    ClientDataSet ds("cdsTexto");
    ds.AddFieldDef("SEQ", FieldType::Integer);
    ds.AddFieldDef("NOME", FieldType::String, 40);
    ds.AddFieldDef("NOTA", FieldType::Memo);
    ds.CreateDataSet();
    int seq = 0;
    for (const auto& c : casos) {
        ds.Append();
        ds.FieldByName("SEQ").SetAsInteger(++seq);
        ds.FieldByName("NOME").SetAsString(c.digitado);
        ds.FieldByName("NOTA").SetAsString(c.digitado);
        ds.Post();
    }
    ds.SaveToFile(arq);

    QXmlStreamReader xml(le(arq));
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    ClientDataSet lido("cdsLido");
    ASSERT_NO_THROW(lido.LoadFromFile(arq));
    ASSERT_EQ(lido.RecordCount(), seq);
    seq = 0;
    for (const auto& c : casos) {
        ASSERT_TRUE(lido.Locate("SEQ", ++seq));
        EXPECT_EQ(lido.FieldByName("NOME").AsString(), c.lido) << seq;
        EXPECT_EQ(lido.FieldByName("NOTA").AsString(), c.lido) << seq;
    }
}

TEST(Pacote, ArquivoNaFormaDaPlataformaOriginal) {
    ClientDataSet ds("cdsDados");
    ds.LoadFromFile(fixture("pacote_original.xml"));
    // Field order and types as declared in the file.
    EXPECT_EQ(ds.FieldNames().join(',').toStdString(),
              "SEQ,NOCAT,VALOR01,DTLAN,SIT,DataOcorrExcedente,ORDEM,GRUPO,contas");
    EXPECT_EQ(ds.FieldByName("VALOR01").DataType(), FieldType::Currency);
    EXPECT_EQ(ds.FieldByName("GRUPO").DataType(), FieldType::Integer);
    EXPECT_EQ(ds.FieldByName("NOCAT").Def().size, 60);
    // The change log is applied: row 2 modified, row 3 deleted.
    ASSERT_EQ(ds.RecordCount(), 3);
    ds.First();
    EXPECT_EQ(ds.FieldByName("NOCAT").AsString(), QString("RECEITAS CORRENTES"));
    EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR01").AsFloat(), 1234.56);
    EXPECT_EQ(ds.FieldByName("DTLAN").AsDate(), QDate(2012, 2, 29));
    EXPECT_TRUE(ds.FieldByName("SIT").AsBoolean());
    EXPECT_EQ(ds.FieldByName("DataOcorrExcedente").AsString(), QString("29/02/2012 14:30:05"));
    ClientDataSet contas("contas");
    contas.SetDataSetField(&ds, "CONTAS");
    EXPECT_EQ(contas.RecordCount(), 2);
    contas.Last();
    EXPECT_EQ(contas.FieldByName("CONTA").AsString(), QString("1.1.2"));
    ds.Next();
    EXPECT_EQ(ds.FieldByName("SEQ").AsInteger(), 2);
    EXPECT_EQ(ds.FieldByName("NOCAT").AsString(), QString::fromUtf8("IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA"));
    EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR01").AsFloat(), 20.5);
    EXPECT_EQ(ds.FieldByName("ORDEM").AsInteger(), 2);  // kept from the original row
    EXPECT_EQ(contas.RecordCount(), 0);
    ds.Next();
    EXPECT_EQ(ds.FieldByName("SEQ").AsString(), QString("16,1"));
    EXPECT_EQ(ds.FieldByName("NOCAT").AsString(), QString::fromUtf8("DEDUÇÃO\r\nFUNDEB & \"OUTRAS\""));
    EXPECT_TRUE(ds.FieldByName("DTLAN").IsNull());
    EXPECT_FALSE(ds.FieldByName("SIT").IsNull());
    EXPECT_FALSE(ds.FieldByName("SIT").AsBoolean());
    EXPECT_TRUE(ds.Locate("SEQ", 16.1));

    // Saved in our form and read back: the same rows, without the change log.
    const QByteArray pacote = ds.XMLData();
    EXPECT_FALSE(pacote.contains("RowState"));
    ClientDataSet de_novo("de_novo");
    de_novo.SetXMLData(pacote);
    EXPECT_EQ(dump(de_novo), dump(ds));
}

TEST(Pacote, DeclaracaoDeCodificacaoOuSemElaLeOsAcentos) {
    const QByteArray corpo =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW NOME=\"%1\"/></ROWDATA></DATAPACKET>";
    const QString esperado = QString::fromUtf8("AÇÃO €");
    const struct {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"sem declaração, Windows-1252", QByteArray(corpo).replace("%1", "A\xC7\xC3O \x80")},
        {"declaração sem codificação",
         "<?xml version=\"1.0\" standalone=\"yes\"?>" + QByteArray(corpo).replace("%1", "A\xC7\xC3O \x80")},
        {"windows-1252 declarado",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n" + QByteArray(corpo).replace("%1", "A\xC7\xC3O \x80")},
        {"UTF-8 declarado",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + QByteArray(corpo).replace("%1", esperado.toUtf8())},
        {"UTF-8 com BOM",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>" + QByteArray(corpo).replace("%1", esperado.toUtf8())},
        {"referências de caractere", QByteArray(corpo).replace("%1", "A&#199;&#xC3;O &#8364;")},
        // Older files declared UTF-8 and were written in the code page.
        {"UTF-8 declarado, bytes de Windows-1252",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + QByteArray(corpo).replace("%1", "A\xC7\xC3O \x80")},
        {"UTF-8 com BOM, bytes de Windows-1252",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>" + QByteArray(corpo).replace("%1", "A\xC7\xC3O \x80")},
    };
    for (const auto& c : casos) {
        ClientDataSet ds("cds");
        ds.SetXMLData(c.bytes, "X.XML");
        EXPECT_EQ(ds.FieldByName("NOME").AsString(), esperado) << c.nome;
    }
}

// A declared UTF-8 with bytes that are not UTF-8 (older files were written
// in the code page, and a file may mix both): each valid UTF-8 sequence is
// read as UTF-8 and each other byte as the Windows-1252 character it names,
// so one bad byte no longer turns every accented caption into two
// characters, and nothing becomes a replacement character.
TEST(Pacote, UTF8InvalidoLeCadaByteRuimComoWindows1252EOResto) {
    const QByteArray corpo =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"40\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW NOME=\"L\xC3\x8DQUIDA\"/><ROW NOME=\"%1\"/></ROWDATA></DATAPACKET>";
    const struct {
        const char* caso;
        QByteArray bytes;
        const char* esperado;  // UTF-8
    } casos[] = {
        {"byte de Windows-1252 entre acentos em UTF-8",
         "SA\xC3\x9A"
         "DE E EDUCA\xC7\xC3O",
         "SAÚDE E EDUCAÇÃO"},
        {"só bytes de Windows-1252", "EDUCA\xC7\xC3O \x80 \x93x\x94", "EDUCAÇÃO € “x”"},
        {"sequência cortada no fim do texto", "A\xC3", "AÃ"},
        {"forma longa demais", "\xC0\x80", "À€"},
        {"metade de par substituto", "\xED\xA0\x80", "í\xC2\xA0€"},
        {"byte inicial além de U+10FFFF", "\xF5\x80", "õ€"},
        {"forma longa demais de três bytes", "\xE0\x80\x80", "à€€"},
        {"quatro bytes além de U+10FFFF", "\xF4\xA0\x80\x80", "ô\xC2\xA0€€"},
        {"quatro bytes válidos", "\xF0\x9F\x98\x80 \xE9", "😀 é"},
    };
    for (const auto& c : casos) {
        ClientDataSet ds("cds");
        ds.SetXMLData(QByteArray(corpo).replace("%1", c.bytes), "X.XML");
        ds.First();
        EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString::fromUtf8("LÍQUIDA")) << c.caso;
        ds.Next();
        EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString::fromUtf8(c.esperado)) << c.caso;
    }
}

// A byte that Windows-1252 leaves undefined is a damaged file, in a declared
// UTF-8 as in the code page: the structure message names the file and the
// line, and the dataset stays as it was.
TEST(Pacote, ByteQueWindows1252NaoDefineRecusadoNomeandoOArquivo) {
    const QByteArray corpo =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"40\"/></FIELDS><PARAMS/></METADATA><ROWDATA>\n"
        "<ROW NOME=\"SA\xC3\x9A"
        "DE\"/>\n<ROW NOME=\"A%1B\"/>\n</ROWDATA></DATAPACKET>";
    for (const char* declaracao :
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n", ""})
        for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
            const QByteArray bytes = declaracao + QByteArray(corpo).replace("%1", QByteArray(1, byte));
            const QString caso = QString::fromLatin1(declaracao).left(40) + QString::number(uchar(byte), 16);
            ClientDataSet ds("cds");
            ds.SetXMLData(bytes.left(bytes.indexOf("<ROWDATA>")) + "<ROWDATA/></DATAPACKET>", "X.XML");
            try {
                ds.SetXMLData(bytes, "/dados/ANX10_RREO_SIGAP.XML");
                ADD_FAILURE() << caso.toStdString() << ": no error";
            } catch (const DataSetError& e) {
                const int linha = QByteArray(declaracao).isEmpty() ? 3 : 4;
                EXPECT_EQ(e.mensagem(),
                          u"O arquivo \"/dados/ANX10_RREO_SIGAP.XML\" não é um pacote de dados válido: o byte 0x%1 não "
                          u"é um caractere em UTF-8 nem em Windows-1252 (o arquivo está danificado) (linha %2)."_s
                              .arg(QString::number(uchar(byte), 16).toUpper())
                              .arg(linha))
                    << caso.toStdString();
            }
            EXPECT_TRUE(ds.Active()) << caso.toStdString();
            EXPECT_EQ(ds.RecordCount(), 0) << caso.toStdString();
        }
}

// What no writer of these files makes is refused with the file named: a file
// beyond the size bound before a byte of it is read (a sparse file here, so
// the test writes nothing), and a packet that declares more fields than the
// bound before its rows are read.
TEST(PacoteRuim, ArquivoGrandeDemaisOuCamposDemaisRecusadosNomeandoOArquivo) {
    QTemporaryDir dir;
    const QString grande = dir.filePath("ANX10_577.XML");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
        ASSERT_TRUE(f.resize(2LL * 1024 * 1024 * 1024));
    }
    ClientDataSet ds("cds");
    try {
        ds.LoadFromFile(grande);
        ADD_FAILURE() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.mensagem(),
                  u"O arquivo \"%1\" não é um pacote de dados válido: tem 2048 MB, muito mais do que "
                  u"qualquer arquivo deste programa (até 64 MB), e não foi lido."_s.arg(grande));
    }
    EXPECT_FALSE(ds.Active());

    const auto pacote = [](int campos) {
        QByteArray b = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
        for (int i = 0; i < campos; ++i) b += "<FIELD attrname=\"C" + QByteArray::number(i) + "\" fieldtype=\"r8\"/>";
        return b + "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW C0=\"1\"/></ROWDATA></DATAPACKET>";
    };
    ds.SetXMLData(pacote(data_packet::kMaxCamposDeclarados), "X.XML");
    EXPECT_EQ(ds.FieldCount(), data_packet::kMaxCamposDeclarados);
    try {
        ds.SetXMLData(pacote(100000), "/dados/RGF_ANX4.XML");
        ADD_FAILURE() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.mensagem(),
                  u"O arquivo \"/dados/RGF_ANX4.XML\" não é um pacote de dados válido: declara mais de "
                  u"1000 campos, muito mais do que qualquer arquivo deste programa (linha 1)."_s);
    }
    EXPECT_EQ(ds.FieldCount(), data_packet::kMaxCamposDeclarados);
}

// A packet has no DOCTYPE: one is refused naming the file before any entity
// is expanded (an entity of 4,000 characters named 100,000 times, a 400 KB
// file, was read as 400 million characters into a court file), an external
// one never fetched; the dataset stays as it was.
TEST(PacoteRuim, DoctypeRecusadoNomeandoOArquivoSemExpandirEntidades) {
    const QByteArray campos =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string\" "
        "WIDTH=\"40\"/></FIELDS><PARAMS/></METADATA><ROWDATA>\n";
    QByteArray muitas = "<ROW NOME=\"";
    for (int i = 0; i < 100000; ++i) muitas += "&e;";
    muitas += "\"/>\n";
    const struct {
        const char* caso;
        QByteArray doctype;
        QByteArray linhas;
    } casos[] = {
        {"entidade interna nomeada 100.000 vezes", "<!DOCTYPE DATAPACKET [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>",
         muitas},
        {"entidade externa", "<!DOCTYPE DATAPACKET [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>",
         "<ROW NOME=\"&e;\"/>\n"},
        {"DTD externa", "<!DOCTYPE DATAPACKET SYSTEM \"http://exemplo.invalid/pacote.dtd\">", "<ROW NOME=\"A\"/>\n"},
        {"DOCTYPE sem entidades", "<!DOCTYPE DATAPACKET>", "<ROW NOME=\"A\"/>\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + c.doctype + "\n" +
                                 campos + c.linhas + "</ROWDATA></DATAPACKET>\n";
        ClientDataSet ds("cds");
        ds.SetXMLData(campos + "<ROW NOME=\"anterior\"/></ROWDATA></DATAPACKET>", "X.XML");
        int linhasVistas = 0;
        ds.ConfereLinhaLida = [&](const DataStore&, const DataRow&, qsizetype) { ++linhasVistas; };
        try {
            ds.SetXMLData(bytes, "/dados/RREO_ANX07_462.XML");
            ADD_FAILURE() << "no error";
        } catch (const DataSetError& e) {
            EXPECT_EQ(e.mensagem(),
                      u"O arquivo \"/dados/RREO_ANX07_462.XML\" não é um pacote de dados válido: traz uma declaração "
                      u"DOCTYPE (entidades), que um pacote de dados não tem; nada foi lido dele (linha 2)."_s);
        }
        EXPECT_EQ(linhasVistas, 0);
        ASSERT_EQ(ds.RecordCount(), 1);
        EXPECT_EQ(ds.FieldByName("NOME").AsString(), u"anterior"_s);
    }
}

// A load's row check sees each row in file order, numbered from 1, with the
// rows before it already stored; the first refusal stops the reader there:
// two million rows without their key (14 MB) are not parsed and stored
// before the file is refused.
TEST(PacoteRuim, ConferenciaDasLinhasParaNaPrimeiraRecusada) {
    const QByteArray inicio =
        "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"LINHA\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA>\n";
    ClientDataSet ds("cds");
    QList<qsizetype> numeros;
    QList<size_t> guardadas;
    ds.ConfereLinhaLida = [&](const DataStore& linhas, const DataRow& linha, qsizetype numero) {
        numeros << numero;
        guardadas << linhas.rows.size();
        if (!linha.values[0].isValid()) throw DataSetError(u"linha %1 sem LINHA"_s.arg(numero));
    };
    ds.SetXMLData(inicio + "<ROW LINHA=\"7\"/><ROW LINHA=\"8\"/><ROW LINHA=\"9\"/></ROWDATA></DATAPACKET>", "X.XML");
    EXPECT_EQ(numeros, (QList<qsizetype>{1, 2, 3}));
    EXPECT_EQ(guardadas, (QList<size_t>{0, 1, 2}));
    EXPECT_EQ(ds.RecordCount(), 3);

    QByteArray milhoes = inicio + "<ROW LINHA=\"1\"/>\n";
    milhoes.reserve(milhoes.size() + 2000000 * 7 + 32);
    for (int i = 0; i < 2000000; ++i) milhoes += "<ROW/>\n";
    milhoes += "</ROWDATA></DATAPACKET>\n";
    numeros.clear();
    guardadas.clear();
    EXPECT_THROW(ds.SetXMLData(milhoes, "X.XML"), DataSetError);
    EXPECT_EQ(numeros, (QList<qsizetype>{1, 2}));
    EXPECT_EQ(guardadas, (QList<size_t>{0, 1}));
    EXPECT_EQ(ds.RecordCount(), 3);  // the dataset stays as it was
}

// A packet just under the size bound whose rows lack the key, refused at its
// first row by a reader that knows its key, costs what its first rows cost:
// the file is decoded as the parser reads it, never whole first (that took
// 400 MB beyond the file's own bytes, and seconds of CPU). Measured in a
// process of its own: the memory the reading adds to the process's peak.
TEST(PacoteRuim, RecusaNaPrimeiraLinhaNaoDecodificaOArquivoInteiro) {
    if (teste::papelDeOutraCopia() == u"le"_s) {
        const QByteArray inicio =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"LINHA\" fieldtype=\"i4\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" "
            "WIDTH=\"40\"/></FIELDS><PARAMS/></METADATA><ROWDATA>\n";
        const QByteArray linha =
            "<ROW NOME=\"SA\xC3\x9A"
            "DE E EDUCA\xC7\xC3O\"/>\n";
        const QByteArray fim = "</ROWDATA></DATAPACKET>\n";
        QByteArray pacote;
        pacote.reserve(data_packet::kTamanhoMaximo);
        pacote += inicio;
        while (pacote.size() + linha.size() + fim.size() < data_packet::kTamanhoMaximo - 4096) pacote += linha;
        pacote += fim;
        rusage antes {};
        ::getrusage(RUSAGE_SELF, &antes);
        qsizetype lidas = 0;
        try {
            data_packet::read(pacote, u"X.XML"_s, [&](const DataStore&, const DataRow& l, qsizetype) {
                ++lidas;
                if (!l.values[0].isValid()) throw DataSetError(u"linha sem LINHA"_s);
            });
        } catch (const DataSetError&) {
        }
        rusage depois {};
        ::getrusage(RUSAGE_SELF, &depois);
        teste::dizAoTeste(u"lido|%1|%2|%3"_s.arg(pacote.size()).arg(lidas).arg(depois.ru_maxrss - antes.ru_maxrss));
        return;
    }
    teste::OutraCopia outra(u"le"_s);
    const QStringList lido = outra.espera(u"lido|"_s).split(u'|');
    EXPECT_TRUE(outra.termina()) << outra.relato();
    ASSERT_EQ(lido.size(), 4) << outra.relato();
    EXPECT_GT(lido[1].toLongLong(), 60 * 1024 * 1024) << "the packet is just under the bound";
    EXPECT_EQ(lido[2].toLongLong(), 1) << "refused at the first row";
    EXPECT_LT(lido[3].toLongLong(), 32 * 1024) << "KB the reading added to the peak";
}

TEST(Pacote, CamposDeclaradosFaltandoOuDeOutroTipoTemOsTextosDaTraducao) {
    ClientDataSet ds("cdsAnx9");
    ds.DeclareFields({FieldDef("SEQ", FieldType::Float), FieldDef("NOCAT", FieldType::String, 60)});
    // Extra fields in the file (EXPORTAR here) are accepted.
    ds.LoadFromFile(fixture("pacote_original.xml"));
    EXPECT_EQ(ds.RecordCount(), 3);
    ds.DeclareFields({FieldDef("SEQ", FieldType::Float), FieldDef("EXPORTAR", FieldType::String, 10)});
    try {
        ds.LoadFromFile(fixture("pacote_original.xml"));
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.mensagem(), QString("cdsAnx9: Field 'EXPORTAR' not found"));
    }
    ds.DeclareFields({FieldDef("DTLAN", FieldType::Integer)});
    try {
        ds.LoadFromFile(fixture("pacote_original.xml"));
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_TRUE(e.mensagem().contains("Field 'DTLAN' is not of the expected type")) << e.mensagem().toStdString();
    }
    EXPECT_EQ(ds.RecordCount(), 3);  // the failed loads left the rows as they were
}

// ---------------------------------------------------------------------------
// File binding

TEST(Arquivo, AbrirCarregaEFecharGravaSoQuandoMudouOuFalta) {
    QTemporaryDir dir;
    const QString arq = dir.filePath("RREO_ANX1_DESPESA.XML");
    ClientDataSet ds("cdsDados");
    ds.AddFieldDef("SEQ", FieldType::Integer);
    ds.SetFileName(arq);
    ds.Open();  // no file yet: empty, from the definitions
    EXPECT_EQ(ds.RecordCount(), 0);
    ds.Close();
    EXPECT_TRUE(QFileInfo::exists(arq)) << "closing writes a missing file";

    ds.Open();
    ds.Append();
    ds.FieldByName("SEQ").SetAsInteger(1);
    ds.Post();
    ds.Close();
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 1);

    // Unchanged: the close leaves the file alone.
    const QByteArray deFora = le(arq).replace("SEQ=\"1\"", "SEQ=\"9\"");
    grava(arq, deFora);
    ds.Close();
    EXPECT_EQ(le(arq), deFora);

    // A pending edit at close is dropped; callers post before closing.
    ds.Open();
    ds.Edit();
    ds.FieldByName("SEQ").SetAsInteger(5);
    ds.Close();
    ds.Open();
    EXPECT_EQ(ds.FieldByName("SEQ").AsInteger(), 9);

    // A cleared name: closing writes nothing.
    ds.Edit();
    ds.FieldByName("SEQ").SetAsInteger(6);
    ds.Post();
    ds.SetFileName(QString());
    ds.Close();
    EXPECT_EQ(le(arq), deFora);
}

// A typed or data file replaced by a named pipe: the load is refused at
// once with the message naming the file, and the data set stays closed.
TEST(Arquivo, PipeNomeadoNoLugarDoArquivoRecusadoDeImediato) {
    QTemporaryDir d;
    teste::PipeNomeado pipe(d.filePath("ANX7_RP_P441.XML"));
    ASSERT_TRUE(pipe.criado());
    ClientDataSet ds("cdsDigitado");
    QString mensagem;
    EXPECT_TRUE(pipe.semEsperar([&] {
        try {
            ds.LoadFromFile(pipe.caminho());
        } catch (const DataSetError& e) {
            mensagem = e.mensagem();
        }
    }));
    EXPECT_EQ(mensagem, QString("Não foi possível ler o arquivo %1: não é um arquivo comum (é um pipe nomeado, um "
                                "dispositivo ou um soquete) e não pode ser lido.")
                            .arg(pipe.caminho()));
    EXPECT_FALSE(ds.Active());
}

TEST(Arquivo, NomeCasadoSemLevarEmContaMaiusculas) {
    QTemporaryDir dir;
    ClientDataSet ds("cdsDados");
    ds.AddFieldDef("SEQ", FieldType::Integer);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName("SEQ").SetAsInteger(3);
    ds.Post();
    ds.SaveToFile(dir.filePath("ANX10_MDE.XML"));

    ClientDataSet outro("cdsAnx10");
    outro.SetFileName(dir.filePath("Anx10_MDE.xml"));
    outro.Open();
    EXPECT_EQ(outro.FieldByName("SEQ").AsInteger(), 3);
    outro.Edit();
    outro.FieldByName("SEQ").SetAsInteger(4);
    outro.Post();
    outro.Close();
    // The existing file was written; no second spelling appeared.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ANX10_MDE.XML"});
    ClientDataSet lido("lido");
    lido.LoadFromFile(dir.filePath("anx10_mde.XML"));
    EXPECT_EQ(lido.FieldByName("SEQ").AsInteger(), 4);
}

TEST(Arquivo, GravacaoQueFalhaAvisaEDeixaOArquivoAnterior) {
    QTemporaryDir dir;
    ClientDataSet ds("cdsDados");
    completo(ds);
    const QString arq = dir.filePath("sub/QUADRO.XML");
    try {
        ds.SaveToFile(arq);  // the folder does not exist
        FAIL();
    } catch (const arquivos::ErroGravacao& e) {
        EXPECT_TRUE(e.mensagem().contains(arq)) << e.mensagem().toStdString();
    }
    QDir().mkpath(dir.filePath("sub"));
    ds.SaveToFile(arq);
    const QByteArray antes = le(arq);
    for (int i = 0; i < 50; ++i) {
        ds.Append();
        ds.FieldByName("NOCAT").SetAsString("LINHA QUE AUMENTA O ARQUIVO");
        ds.Post();
    }
    // The disk refuses to grow any file past the old size (a full disk): the
    // save fails, says so, and the previous file stays whole.
    struct rlimit antigo;
    getrlimit(RLIMIT_FSIZE, &antigo);
    auto anterior = signal(SIGXFSZ, SIG_IGN);
    struct rlimit curto = antigo;
    curto.rlim_cur = rlim_t(antes.size());
    setrlimit(RLIMIT_FSIZE, &curto);
    bool falhou = false;
    try {
        ds.SaveToFile(arq);
    } catch (const arquivos::ErroGravacao& e) {
        falhou = true;
        EXPECT_TRUE(e.mensagem().contains(arq)) << e.mensagem().toStdString();
    }
    setrlimit(RLIMIT_FSIZE, &antigo);
    signal(SIGXFSZ, anterior);
    EXPECT_TRUE(falhou);
    EXPECT_EQ(le(arq), antes);
    EXPECT_EQ(QDir(dir.filePath("sub")).entryList(QDir::Files), QStringList{"QUADRO.XML"});
    ds.SaveToFile(arq);
    EXPECT_GT(le(arq).size(), antes.size());
}

TEST(Arquivo, DataSetDestruidoAbertoGravaOArquivoComoOFechamento) {
    QTemporaryDir dir;
    const QString arq = dir.filePath("ANX5_PREV_KW63.XML");
    {
        ClientDataSet ds("cdsDados");
        ds.AddFieldDef("SEQ", FieldType::Integer);
        ds.SetFileName(arq);
        ds.Open();
        ds.Append();
        ds.FieldByName("SEQ").SetAsInteger(61);
        ds.Post();
        ds.AfterClose = [](ClientDataSet&) { FAIL() << "no hook runs while destroying"; };
    }
    ClientDataSet lido("lido");
    lido.LoadFromFile(arq);
    EXPECT_EQ(lido.FieldByName("SEQ").AsInteger(), 61);
}

// ---------------------------------------------------------------------------
// Bad input

struct Ruim {
    const char* caso;
    QByteArray bytes;
};

TEST(PacoteRuim, ErroClaroComONomeDoArquivoEODatasetFicaComoEstava) {
    const QByteArray bom = le(fixture("pacote_original.xml"));
    const Ruim casos[] = {
        {"vazio", ""},
        {"só espaços", "  \r\n "},
        {"cortado no meio", bom.left(bom.size() / 2)},
        {"cortado antes do fim do pacote", bom.left(bom.indexOf("</ROWDATA>"))},
        {"não é XML", "SEQ;NOCAT\r\n1;RECEITA\r\n"},
        {"outro XML", "<?xml version=\"1.0\"?><planilha><linha/></planilha>"},
        {"sem METADATA", "<DATAPACKET><ROWDATA><ROW A=\"1\"/></ROWDATA></DATAPACKET>"},
        {"ROWDATA antes de METADATA",
         "<DATAPACKET><ROWDATA/><METADATA><FIELDS><FIELD attrname=\"A\" "
         "fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>"},
        {"campo sem nome", "<DATAPACKET><METADATA><FIELDS><FIELD fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>"},
        {"campo repetido",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/><FIELD attrname=\"a\" "
         "fieldtype=\"r8\"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>"},
        {"texto num inteiro", QByteArray(bom).replace("ORDEM=\"2\"", "ORDEM=\"dois\"")},
        {"decimal num inteiro", QByteArray(bom).replace("ORDEM=\"2\"", "ORDEM=\"2.5\"")},
        {"valor que não é número", QByteArray(bom).replace("VALOR01=\"1234.56\"", "VALOR01=\"1.234,56\"")},
        {"data inválida", QByteArray(bom).replace("20120229\"", "20120230\"")},
        {"lógico inválido", QByteArray(bom).replace("SIT=\"TRUE\"", "SIT=\"SIM\"")},
        {"etiqueta não fechada", QByteArray(bom).replace("</contas>", "")},
        {"entidade desconhecida", QByteArray(bom).replace("&amp;", "&nbsp;")},
        {"aspas sem fim", QByteArray(bom).replace("SEQ=\"2\"", "SEQ=\"2")},
    };
    for (const Ruim& c : casos) {
        ClientDataSet ds("cdsDados");
        ds.AddFieldDef("X", FieldType::Integer);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName("X").SetAsInteger(42);
        ds.Post();
        try {
            ds.SetXMLData(c.bytes, "/dados/RREO_ANX01.XML");
            ADD_FAILURE() << c.caso << ": loaded";
        } catch (const DataSetError& e) {
            EXPECT_TRUE(e.mensagem().contains("/dados/RREO_ANX01.XML")) << c.caso << ": " << e.mensagem().toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.caso << ": other error " << e.what();
        }
        EXPECT_TRUE(ds.Active()) << c.caso;
        EXPECT_EQ(ds.FieldNames(), QStringList{"X"}) << c.caso;
        EXPECT_EQ(ds.FieldByName("X").AsInteger(), 42) << c.caso;
    }
}

TEST(PacoteRuim, ArquivoQueNaoExisteOuEPasta) {
    QTemporaryDir dir;
    ClientDataSet ds("cdsDados");
    for (const QString& arq : {dir.filePath("NAO_EXISTE.XML"), dir.path()}) {
        try {
            ds.LoadFromFile(arq);
            ADD_FAILURE() << arq.toStdString();
        } catch (const DataSetError& e) {
            EXPECT_TRUE(e.mensagem().contains(arq)) << e.mensagem().toStdString();
        }
    }
}

TEST(PacoteRuim, AninhamentoSemFimNaoDerrubaOPrograma) {
    QByteArray campos;
    const int niveis = 100000;
    for (int i = 0; i < niveis; ++i)
        campos += "<FIELD attrname=\"N" + QByteArray::number(i) + "\" fieldtype=\"nested\"><FIELDS>";
    QByteArray pacote = "<DATAPACKET><METADATA><FIELDS>" + campos;
    for (int i = 0; i < niveis; ++i) pacote += "</FIELDS></FIELD>";
    pacote += "</FIELDS></METADATA><ROWDATA/></DATAPACKET>";
    ClientDataSet ds("cdsDados");
    EXPECT_THROW(ds.SetXMLData(pacote, "FUNDO.XML"), DataSetError);
}

// Reads every value of every row (nested rows too) through the public API.
void percorre(ClientDataSet& ds, int nivel = 0) {
    for (ds.First(); !ds.Eof(); ds.Next()) {
        for (int i = 0; i < ds.FieldCount(); ++i) {
            Field f = ds.Fields(i);
            (void)f.AsString();
            (void)f.DisplayText();
            if (f.DataType() == FieldType::Nested && nivel < 4) {
                ClientDataSet det("det");
                det.SetDataSetField(&ds, f.FieldName());
                percorre(det, nivel + 1);
            } else if (f.DataType() != FieldType::Nested && f.DataType() != FieldType::Blob) {
                try {
                    (void)f.AsFloat();
                } catch (const ConvertError&) {
                }
            }
        }
    }
}

TEST(PacoteRuim, PacotesMutiladosNuncaDerrubamOPrograma) {
    ClientDataSet base("base");
    completo(base);
    const QByteArray sementes[] = {base.XMLData(), le(fixture("pacote_original.xml"))};
    const QByteArray pedacos[] = {"<",
                                  ">",
                                  "\"",
                                  "'",
                                  "&",
                                  "&#0;",
                                  "&#xD800;",
                                  "<ROW ",
                                  "</ROWDATA>",
                                  "<FIELD ",
                                  "fieldtype=\"nested\"",
                                  "RowState=\"8\" ",
                                  "RowState=\"2\" ",
                                  "\xff\xfe",
                                  QByteArray(1, '\0'),
                                  "]]>",
                                  "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\">]>",
                                  "WIDTH=\"-1\" ",
                                  "WIDTH=\"99999999999\" "};
    std::mt19937 gerador(20240611);
    int carregados = 0, recusados = 0;
    for (int n = 0; n < 10000; ++n) {
        QByteArray b = sementes[n % 2];
        const int mutacoes = 1 + int(gerador() % 4);
        for (int m = 0; m < mutacoes && !b.isEmpty(); ++m) {
            const int pos = int(gerador() % b.size());
            switch (gerador() % 6) {
                case 0:
                    b[pos] = char(gerador() % 256);
                    break;
                case 1:
                    b.remove(pos, 1 + int(gerador() % 40));
                    break;
                case 2:
                    b.truncate(pos);
                    break;
                case 3:
                    b.insert(pos, pedacos[gerador() % std::size(pedacos)]);
                    break;
                case 4:
                    b.insert(pos, b.mid(int(gerador() % b.size()), 1 + int(gerador() % 200)));
                    break;
                case 5:
                    b.replace(pos, 1, QByteArray::number(int(gerador() % 100000) - 50000));
                    break;
            }
        }
        ClientDataSet ds("cdsFuzz");
        try {
            ds.SetXMLData(b, "FUZZ.XML");
        } catch (const DataSetError& e) {
            ++recusados;
            EXPECT_TRUE(e.mensagem().contains("FUZZ.XML")) << e.mensagem().toStdString();
            continue;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "mutation " << n << ": " << e.what();
            continue;
        }
        ++carregados;
        // What loads is a sound dataset: readable, and written and read back the same.
        percorre(ds);
        ClientDataSet de_novo("de_novo");
        de_novo.SetXMLData(ds.XMLData(), "DE_NOVO.XML");
        EXPECT_EQ(dump(de_novo).toStdString(), dump(ds).toStdString()) << "mutation " << n;
    }
    // Both outcomes happen, so the run exercised the reader and the writer.
    EXPECT_GT(carregados, 0);
    EXPECT_GT(recusados, 0);
}

}  // namespace
