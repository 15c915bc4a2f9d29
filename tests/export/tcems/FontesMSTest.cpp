// What the transparency document takes from the annex data files: an amount
// field stored as text is refused naming the file and the field, and nothing
// is written (never "8e+06" in the court's document under "gerado com
// sucesso"); within one run each data file is read once, and what a map
// does to the loaded rows never reaches the next line.
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>

#include "export/tcems/CodigosAnexo.h"
#include "export/tcems/MapasRREO.h"
#include "platform/ui/Mensagens.h"
#include "suite/TabdefDemo.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/NaoComumNoLugar.h"
#include "tests/export/tcems/AmbienteMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

// Every annex but `proprios` is written by a writer that only appends its
// `anexo`: the run then reads only the data files of the annexes under test.
void soOsAnexos(AmbienteMS& a, const QList<tcems::ParAnexo>& proprios) {
    for (const tcems::CodigoAnexo& c : tcems::codigosAnexo()) {
        if (proprios.contains(c.par)) {
            a.ms.escritores.erase(c.par);
            continue;
        }
        a.ms.escritores[c.par] = [](tcems::ChamadaAnexo& q) {
            tcems::ElementoXml& anexo = q.DMMS.LRF->acrescenta(u"anexo"_s);
            anexo.acrescentaInteiro(u"numero"_s, 99);
            anexo.acrescenta(u"descricao"_s, q.TIPO + u' ' + q.ANX);
            anexo.acrescenta(u"tipo"_s, u"1"_s);
        };
    }
}

void todosOsFlags(TDMMS& f) {
    for (int n = 1; n <= 18; ++n) f.AnexoRREO(n) = true;
    for (int n = 1; n <= 7; ++n) f.AnexoRGF(n) = true;
}

// A data file with an integer key and one row per key in `chaves`: the
// amounts as floats (row key k holds k * 1000 + the field's place), except
// `comoTexto`, stored as text "8e+06".
void gravaFonte(const QString& caminho, const QString& chave, const QStringList& valores, const QList<int>& chaves,
                const QString& comoTexto = {}) {
    QList<FieldDef> campos{{chave, FieldType::Integer}};
    for (const QString& v : valores)
        campos << (v == comoTexto ? FieldDef(v, FieldType::String, 20) : FieldDef(v, FieldType::Float));
    QList<QVariantList> linhas;
    for (const int k : chaves) {
        QVariantList l{k};
        for (int i = 0; i < valores.size(); ++i)
            l << (valores[i] == comoTexto ? QVariant(u"8e+06"_s) : QVariant(k * 1000.0 + i));
        linhas << l;
    }
    teste::gravaTabela(caminho, campos, linhas);
}

const QStringList kReceitaAnexo1 = {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s,  u"PERC1"_s,
                                    u"ACUMULADA"_s,    u"PERC2"_s,      u"AREALIZAR"_s};
const QStringList kDespesaAnexo1 = {u"DOT_INICIAL"_s, u"CRED_ADD"_s,         u"DOT_ATUAL"_s, u"DEMP_PER"_s,
                                    u"DEMP_ACUM"_s,   u"DLIQ_PER"_s,         u"DLIQ_ACUM"_s, u"DLIQ_PERC"_s,
                                    u"SALDO"_s,       u"RP_NAO_PROCESSADO"_s};
const QStringList kAnexo10 = {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s,
                              u"ACUMULADO"_s,    u"RESTOS"_s,     u"PERCENTUAL"_s};

// The data files of RREO annexes I and X (bimester 1), `comoTexto` of
// `arquivoTexto` stored as text.
void fontesRREO(const AmbienteMS& a, const QString& arquivoTexto = {}, const QString& comoTexto = {}) {
    const auto texto = [&](const QString& arquivo) { return arquivo == arquivoTexto ? comoTexto : QString(); };
    gravaFonte(a.dados + u"RREO_ANX01_REC_462.XML"_s, u"LINHAMS"_s, kReceitaAnexo1, {1, 2, 3},
               texto(u"RREO_ANX01_REC_462.XML"_s));
    gravaFonte(a.dados + u"RREO_ANX01_DES_462.XML"_s, u"ORDEM"_s, kDespesaAnexo1, {1, 2, 10},
               texto(u"RREO_ANX01_DES_462.XML"_s));
    gravaFonte(a.dados + u"ANX10_577.XML"_s, u"LINHAMS"_s, kAnexo10, {1, 2, 3, 4, 5}, texto(u"ANX10_577.XML"_s));
}

// The bimester-1 run (annexes I, II and X) or the first-quadrimester run of
// the executive (I, II, III, IV, VII): true when the file was written, and
// the texts of the boxes shown.
bool executa(AmbienteMS& a, bool rgf, QList<QString>* textos = nullptr) {
    ui::ScriptedResponder r;
    bool ok;
    if (rgf) {
        a.flags.SEMESTRE = false;
        a.flags.QUAD = 1;
        a.flags.GERA_5_6 = false;
        ok = a.ms.CRIAR_ATE_50_BIM_RGF(a.saida, u"E"_s);
    } else {
        a.flags.NUM_BIM = u"1"_s;
        a.flags.BIM_3 = false;
        ok = a.ms.CRIAR_ATE_50_BIM(a.saida);
    }
    if (textos) *textos = r.textos();
    return ok;
}

// The `coluna` texts of every `linha` of the document, by annex, grupo and
// line number.
std::map<QString, QStringList> colunasDoDocumento(AmbienteMS& a) {
    std::map<QString, QStringList> r;
    for (const auto& anexo : a.ms.documento.raiz().filhos()) {
        if (anexo->nome() != u"anexo"_s) continue;
        const QString descricao = anexo->filho(u"descricao"_s)->texto();
        for (const auto& grupo : anexo->filhos()) {
            if (grupo->nome() != u"grupo"_s) continue;
            for (const auto& linha : grupo->filhos()) {
                if (linha->nome() != u"linha"_s) continue;
                QStringList colunas;
                for (const auto& c : linha->filhos())
                    if (c->nome() == u"coluna"_s) colunas << c->texto();
                r[descricao + u'|' + grupo->filho(u"numero"_s)->texto() + u'|' + linha->filho(u"numero"_s)->texto()] =
                    colunas;
            }
        }
    }
    return r;
}

}  // namespace

// An amount field declared as text in annex X's source, annex I's revenue
// source and RGF IV's source: the run tells the file and the field and
// writes nothing; a file of an earlier run stays byte for byte.
TEST(TiposDasFontesMS, ValorGravadoComoTextoRecusadoSemGravar) {
    const struct {
        const char* caso;
        tcems::ParAnexo par;
        QString arquivo;
        QString campo;
    } casos[] = {
        {"anexo X", {u"RREO"_s, u"10"_s}, u"ANX10_577.XML"_s, u"ACUMULADO"_s},
        {"receita do anexo I", {u"RREO"_s, u"1"_s}, u"RREO_ANX01_REC_462.XML"_s, u"PREV_ATUAL"_s},
        {"anexo IV da RGF", {u"RGF"_s, u"4"_s}, u"RGF_ANX4.XML"_s, u"PERIODO"_s},
    };
    for (const auto& c : casos) {
        AmbienteMS a;
        ASSERT_TRUE(demo::criaTabdef(a.tabdef).isEmpty());
        soOsAnexos(a, {c.par});
        todosOsFlags(a.flags);
        const bool rgf = c.par.TIPO == u"RGF"_s;
        const QString arquivoSaida = a.saida + (rgf ? u"LRF_TRANSPARENCIA_QUAD.XML"_s : u"LRF_TRANSPARENCIA_BIM.XML"_s);
        const auto fontes = [&](const QString& comoTexto) {
            if (rgf)
                gravaFonte(a.dados + u"RGF_ANX4.XML"_s, u"LINHAMS"_s, {u"PERIODO"_s, u"ACUMULADO"_s}, {1, 2, 3},
                           comoTexto);
            else
                fontesRREO(a, c.arquivo, comoTexto);
        };
        const QString esperado =
            u"Erro ao Gerar o XML!!!\rErro: O campo \"%1\" do arquivo \"%2\" não é do tipo "
            u"esperado."_s.arg(c.campo, a.dados + c.arquivo);

        // No earlier file: none is written.
        fontes(c.campo);
        QList<QString> textos;
        EXPECT_FALSE(executa(a, rgf, &textos)) << c.caso;
        EXPECT_EQ(textos, QList<QString>{esperado}) << c.caso;
        EXPECT_FALSE(QFileInfo::exists(arquivoSaida)) << c.caso;

        // The same field stored as a number: written, without an exponent.
        fontes(QString());
        ASSERT_TRUE(executa(a, rgf, &textos)) << c.caso << ": " << textos.value(0).toStdString();
        const QByteArray anterior = teste::leArquivo(arquivoSaida);
        EXPECT_FALSE(anterior.contains("e+")) << c.caso;

        // Stored as text again: the earlier file stays as it was.
        fontes(c.campo);
        EXPECT_FALSE(executa(a, rgf, &textos)) << c.caso;
        EXPECT_EQ(textos, QList<QString>{esperado}) << c.caso;
        EXPECT_EQ(teste::leArquivo(arquivoSaida), anterior) << c.caso;
        EXPECT_EQ(teste::conteudoDaPasta(a.saida), QStringList{QFileInfo(arquivoSaida).fileName()}) << c.caso;
    }
}

// An amount the court document cannot carry (1E20 here: from 1E15 on the
// general form is an exponent) stops the run naming the source file, its
// field and its row, as the SIGAP export names them; nothing is written and
// an earlier document stays byte for byte.
TEST(TiposDasFontesMS, ValorQueODocumentoNaoComportaParaAExecucao) {
    AmbienteMS a;
    ASSERT_TRUE(demo::criaTabdef(a.tabdef).isEmpty());
    soOsAnexos(a, {{u"RGF"_s, u"4"_s}});
    todosOsFlags(a.flags);
    const QString fonte = a.dados + u"RGF_ANX4.XML"_s;
    const QString documento = a.saida + u"LRF_TRANSPARENCIA_QUAD.XML"_s;
    const QList<FieldDef> campos{
        {u"LINHAMS"_s, FieldType::Integer}, {u"PERIODO"_s, FieldType::Float}, {u"ACUMULADO"_s, FieldType::Float}};
    // The largest amount the general form writes plainly passes.
    teste::gravaTabela(fonte, campos, {{1, 10.0, 20.0}, {2, 999999999999999.0, 30.0}});
    QList<QString> textos;
    ASSERT_TRUE(executa(a, true, &textos)) << textos.value(0).toStdString();
    const QByteArray anterior = teste::leArquivo(documento);
    EXPECT_TRUE(anterior.contains("<coluna>999999999999999</coluna>"));

    // The row of the file, whatever line of the template reads it.
    teste::gravaTabela(fonte, campos, {{3, 10.0, 20.0}, {1, 5.0, 1e20}, {2, 1.0, 1.0}});
    EXPECT_FALSE(executa(a, true, &textos));
    EXPECT_EQ(textos,
              QList<QString>{u"Erro ao Gerar o XML!!!\rErro: O campo \"ACUMULADO\" da linha 2 do arquivo \"%1\" "
                             u"tem um valor que não cabe no documento: 1E20. Nenhum arquivo foi gerado."_s.arg(fonte)});
    EXPECT_EQ(teste::leArquivo(documento), anterior);
    EXPECT_EQ(teste::conteudoDaPasta(a.saida), QStringList{QFileInfo(documento).fileName()});
}

namespace {

// The data file with `linha` put after its rows (the text of one ROW element).
void acrescentaLinha(const QString& arquivo, const QByteArray& linha) {
    QByteArray b = teste::leArquivo(arquivo);
    b.replace("</ROWDATA>", linha + "\n</ROWDATA>");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

}  // namespace

// A row without the key its map finds the lines by (the line number, the
// resource code, the group) is a damaged file: taken as data it gave a
// document of zeros, or a row left out, "gerado com sucesso". The message
// names the file, the row and the field; nothing is written and an earlier
// document stays byte for byte.
TEST(LinhasSemChaveMS, FonteComLinhaSemChaveRecusadaNomeandoArquivoLinhaECampo) {
    const struct {
        const char* caso;
        tcems::ParAnexo par;
        QString arquivo;
        QByteArray linha;  // appended after the good rows
        int numero;        // its row in the file
        QString campo;
    } casos[] = {
        {"anexo X, linha vazia", {u"RREO"_s, u"10"_s}, u"ANX10_577.XML"_s, "<ROW/>", 6, u"LINHAMS"_s},
        {"receita do anexo I, valores sem a linha",
         {u"RREO"_s, u"1"_s},
         u"RREO_ANX01_REC_462.XML"_s,
         "<ROW PREV_INICIAL=\"5\" PREV_ATUAL=\"6\"/>",
         4,
         u"LINHAMS"_s},
        {"despesa do anexo I", {u"RREO"_s, u"1"_s}, u"RREO_ANX01_DES_462.XML"_s, "<ROW/>", 4, u"ORDEM"_s},
        {"anexo IV da RGF", {u"RGF"_s, u"4"_s}, u"RGF_ANX4.XML"_s, "<ROW PERIODO=\"7\"/>", 4, u"LINHAMS"_s},
    };
    for (const auto& c : casos) {
        AmbienteMS a;
        ASSERT_TRUE(demo::criaTabdef(a.tabdef).isEmpty());
        soOsAnexos(a, {c.par});
        todosOsFlags(a.flags);
        const bool rgf = c.par.TIPO == u"RGF"_s;
        fontesRREO(a);
        gravaFonte(a.dados + u"RGF_ANX4.XML"_s, u"LINHAMS"_s, {u"PERIODO"_s, u"ACUMULADO"_s}, {1, 2, 3});
        const QString documento = a.saida + (rgf ? u"LRF_TRANSPARENCIA_QUAD.XML"_s : u"LRF_TRANSPARENCIA_BIM.XML"_s);
        const auto roda = [&](QList<QString>* textos) { return executa(a, rgf, textos); };
        QList<QString> textos;
        ASSERT_TRUE(roda(&textos)) << c.caso << ": " << textos.value(0).toStdString();
        const QByteArray anterior = teste::leArquivo(documento);

        acrescentaLinha(a.dados + c.arquivo, c.linha);
        EXPECT_FALSE(roda(&textos)) << c.caso;
        EXPECT_EQ(textos, QList<QString>{u"Erro ao Gerar o XML!!!\rErro: O arquivo \"%1\" está danificado: a linha %2 "
                                         u"não tem o campo \"%3\", pelo qual as linhas do arquivo são identificadas. "
                                         u"Nenhum arquivo foi gerado."_s.arg(a.dados + c.arquivo)
                                             .arg(c.numero)
                                             .arg(c.campo)})
            << c.caso;
        EXPECT_EQ(teste::leArquivo(documento), anterior) << c.caso;
        EXPECT_EQ(teste::conteudoDaPasta(a.saida), QStringList{QFileInfo(documento).fileName()}) << c.caso;
    }
}

// A row whose line number no line of the annex's window has is a damaged
// file: taken as data the row was left out and the line it was meant for
// stayed at zeros, "gerado com sucesso". The message names the file, the
// row, the field and the value; nothing is written and an earlier document
// stays byte for byte.
TEST(LinhasDesconhecidasMS, LinhaQueAJanelaNaoEscreveRecusadaSemGravar) {
    const struct {
        const char* caso;
        QString arquivo;
        QByteArray linha;  // appended after the good rows
        int numero;        // its row in the file
        QString campo, valor;
    } casos[] = {
        {"receita do anexo I, linha entre as do leiaute", u"RREO_ANX01_REC_462.XML"_s,
         "<ROW LINHAMS=\"35\" PREV_INICIAL=\"5\"/>", 4, u"LINHAMS"_s, u"35"_s},
        {"despesa do anexo I", u"RREO_ANX01_DES_462.XML"_s, "<ROW ORDEM=\"6\" DOT_INICIAL=\"5\"/>", 4,
         u"ORDEM"_s, u"6"_s},
        {"anexo X, linha depois da última", u"ANX10_577.XML"_s, "<ROW LINHAMS=\"115\" ACUMULADO=\"5\"/>", 6,
         u"LINHAMS"_s, u"115"_s},
    };
    for (const auto& c : casos) {
        AmbienteMS a;
        ASSERT_TRUE(demo::criaTabdef(a.tabdef).isEmpty());
        soOsAnexos(a, {{u"RREO"_s, u"1"_s}, {u"RREO"_s, u"10"_s}});
        todosOsFlags(a.flags);
        fontesRREO(a);
        const QString documento = a.saida + u"LRF_TRANSPARENCIA_BIM.XML"_s;
        QList<QString> textos;
        ASSERT_TRUE(executa(a, false, &textos)) << c.caso << ": " << textos.value(0).toStdString();
        const QByteArray anterior = teste::leArquivo(documento);

        acrescentaLinha(a.dados + c.arquivo, c.linha);
        EXPECT_FALSE(executa(a, false, &textos)) << c.caso;
        const QString mensagem = u"Erro ao Gerar o XML!!!\rErro: O arquivo \"%1\" está danificado: a linha %2 traz no "
                                 u"campo \"%3\" o valor \"%4\", que não é um dos que identificam as linhas deste "
                                 u"arquivo. Nenhum arquivo foi gerado."_s.arg(a.dados + c.arquivo)
                                     .arg(c.numero)
                                     .arg(c.campo, c.valor);
        EXPECT_EQ(textos, QList<QString>{mensagem}) << c.caso;
        EXPECT_EQ(teste::leArquivo(documento), anterior) << c.caso;
        EXPECT_EQ(teste::conteudoDaPasta(a.saida), QStringList{QFileInfo(documento).fileName()}) << c.caso;
    }
}

// Two million rows without a field (14 MB, within the size bound) are
// refused at the first: the reader stops there, before the rest is parsed
// and stored (it used to store them all, 1 to 2 GB, before the check).
TEST(LinhasSemChaveMS, MilhoesDeLinhasVaziasRecusadasNaPrimeira) {
    AmbienteMS a;
    ASSERT_TRUE(demo::criaTabdef(a.tabdef).isEmpty());
    soOsAnexos(a, {{u"RREO"_s, u"10"_s}});
    todosOsFlags(a.flags);
    fontesRREO(a);
    const QString arquivo = a.dados + u"ANX10_577.XML"_s;
    QByteArray b = teste::leArquivo(arquivo);
    const qsizetype inicio = b.indexOf("<ROWDATA>") + 9;
    b.truncate(inicio);
    b.reserve(inicio + 2000000 * 7 + 32);
    b += '\n';
    for (int i = 0; i < 2000000; ++i) b += "<ROW/>\n";
    b += "</ROWDATA>\n</DATAPACKET>\n";
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }
    // The rows of the file the reader went through, seen by the run's check.
    qsizetype vistas = 0;
    a.ms.leArquivo = [&](ClientDataSet& destino, const QString& caminho) {
        if (caminho == arquivo && destino.ConfereLinhaLida)
            destino.ConfereLinhaLida = [&vistas, confere = destino.ConfereLinhaLida](
                                           const DataStore& linhas, const DataRow& linha, qsizetype numero) {
                ++vistas;
                confere(linhas, linha, numero);
            };
        destino.LoadFromFile(caminho);
    };
    QList<QString> textos;
    EXPECT_FALSE(executa(a, false, &textos));
    EXPECT_EQ(vistas, 1);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(
        textos[0].contains(u"O arquivo \"%1\" está danificado: a linha 1 não tem o campo \"LINHAMS\""_s.arg(arquivo)))
        << textos[0].toStdString();
    EXPECT_TRUE(teste::conteudoDaPasta(a.saida).isEmpty());
}

// Whatever is not a regular file in a data file's place (a named pipe, a
// socket, a device, a folder) is refused at once with one message naming the
// file; nothing is written.
TEST(TiposDasFontesMS, OQueNaoEArquivoComumNoLugarDaFonteRecusadoDeImediato) {
    AmbienteMS a;
    ASSERT_TRUE(demo::criaTabdef(a.tabdef).isEmpty());
    soOsAnexos(a, {{u"RGF"_s, u"4"_s}});
    todosOsFlags(a.flags);
    for (const teste::NaoComum tipo : teste::todosNaoComuns()) {
        SCOPED_TRACE(teste::nomeDe(tipo));
        teste::NaoComumNoLugar coisa(a.dados + u"RGF_ANX4.XML"_s, tipo);
        ASSERT_TRUE(coisa.criado());
        QList<QString> textos;
        bool escrito = true;
        EXPECT_TRUE(coisa.semEsperar([&] { escrito = executa(a, true, &textos); }));
        EXPECT_FALSE(escrito);
        EXPECT_EQ(textos, QList<QString>{u"Erro ao Gerar o XML!!!\rErro: "_s + coisa.mensagem()});
        EXPECT_TRUE(teste::conteudoDaPasta(a.saida).isEmpty());
    }
}

// Codes and captions may be text; a key or an amount read as a number may be
// an integer, a float or money alike.
TEST(TiposDasFontesMS, ChaveEValoresNumericosDeQualquerTipoDeNumero) {
    AmbienteMS a;
    ASSERT_TRUE(demo::criaTabdef(a.tabdef).isEmpty());
    QList<FieldDef> campos{{u"LINHAMS"_s, FieldType::Float}};
    campos << FieldDef(u"PERIODO"_s, FieldType::Integer) << FieldDef(u"ACUMULADO"_s, FieldType::Currency);
    teste::gravaTabela(a.dados + u"RGF_ANX4.XML"_s, campos, {{1.0, 7, 12.5}});
    tcems::ChamadaAnexo q{a.ms, u"RGF"_s, u"4"_s};
    EXPECT_EQ(a.ms.blocos.at({u"RGF"_s, u"4"_s})(q, u"1"_s, u"1"_s), (QStringList{u"7"_s, u"12.5"_s}));
    // The key itself stored as text is refused too.
    campos[0] = FieldDef(u"LINHAMS"_s, FieldType::String, 10);
    teste::gravaTabela(a.dados + u"RGF_ANX4.XML"_s, campos, {{u"1"_s, 7, 12.5}});
    try {
        a.ms.blocos.at({u"RGF"_s, u"4"_s})(q, u"1"_s, u"1"_s);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  u"O campo \"LINHAMS\" do arquivo \"%1RGF_ANX4.XML\" não é do tipo "
                  u"esperado."_s.arg(a.dados));
    }
}

// One run reads each data file once, however many template lines read it,
// and gives every line the columns it gets when it reads the file afresh;
// the next run reads the files again.
TEST(LeituraUnicaMS, CadaArquivoLidoUmaVezPorExecucao) {
    AmbienteMS a;
    ASSERT_TRUE(demo::criaTabdef(a.tabdef).isEmpty());
    soOsAnexos(a, {{u"RREO"_s, u"1"_s}, {u"RREO"_s, u"10"_s}});
    todosOsFlags(a.flags);
    fontesRREO(a);
    std::map<QString, int> leituras;
    a.ms.leArquivo = [&](ClientDataSet& destino, const QString& caminho) {
        ++leituras[QFileInfo(caminho).fileName()];
        destino.LoadFromFile(caminho);
    };
    ASSERT_TRUE(executa(a, false));
    const std::map<QString, int> umaVez{
        {u"ANX10_577.XML"_s, 1}, {u"RREO_ANX01_DES_462.XML"_s, 1}, {u"RREO_ANX01_REC_462.XML"_s, 1}};
    EXPECT_EQ(leituras, umaVez);

    // The same columns as the maps give reading the file for each line.
    const std::map<QString, QStringList> documento = colunasDoDocumento(a);
    int linhasComColunas = 0;
    for (const auto& [chave, colunas] : documento) {
        const QStringList partes = chave.split(u'|');
        const bool anexo1 = partes[0] == u"Anexo I - RREO"_s;
        tcems::ChamadaAnexo q{a.ms, u"RREO"_s, anexo1 ? u"1"_s : u"10"_s};
        const QStringList afresco = anexo1 ? tcems::colunasAnexo1RREO(q, partes[1], partes[2])
                                           : tcems::colunasAnexo10RREO(q, partes[1], partes[2]);
        EXPECT_EQ(colunas, afresco) << chave.toStdString();
        if (!colunas.isEmpty()) ++linhasComColunas;
    }
    EXPECT_GT(linhasComColunas, 50);

    leituras.clear();
    ASSERT_TRUE(executa(a, false));
    EXPECT_EQ(leituras, umaVez);
}

// A map that changes a loaded row or leaves a filter on its cursor: the next
// line still sees the file as stored.
TEST(LeituraUnicaMS, OQueUmaLinhaFazNasLinhasCarregadasNaoChegaAProxima) {
    AmbienteMS a;
    ASSERT_TRUE(demo::criaTabdef(a.tabdef).isEmpty());
    teste::gravaDadosTeste(a.dados);
    QStringList vistos;
    a.ms.blocos[{u"RREO"_s, u"10"_s}] = [&](tcems::ChamadaAnexo& q, const QString&, const QString&) {
        ClientDataSet& d = q.DMMS.carregaDados(u"DADOS_TESTE.XML"_s, u"LINHA"_s);
        vistos << (d.FindKey({1}) ? tcems::regraTexto(d.FieldByName(u"PREV"_s)) : u"sem linha"_s);
        d.Edit();
        d.FieldByName(u"PREV"_s).SetAsFloat(999);
        d.Post();
        d.SetFilter(u"LINHA = 7"_s);
        d.SetFiltered(true);
        d.SetIndexFieldNames(u"PREV"_s);
        return QStringList{};
    };
    a.ms.CRIAR_XML(u"RREO"_s, u"10"_s);
    ASSERT_GT(vistos.size(), 50);
    EXPECT_EQ(vistos, QStringList(vistos.size(), u"1500.5"_s));
    // Nothing was saved.
    ClientDataSet d;
    d.LoadFromFile(a.dados + u"DADOS_TESTE.XML"_s);
    ASSERT_TRUE(d.Locate(u"LINHA"_s, 1));
    EXPECT_EQ(d.FieldByName(u"PREV"_s).AsFloat(), 1500.5);
}
