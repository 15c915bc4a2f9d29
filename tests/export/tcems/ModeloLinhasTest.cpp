// The annex writer: the code table, the template walk, the frame the column
// maps share, and the errors that stop a document.
#include <gtest/gtest.h>

#include "export/tcems/CodigosAnexo.h"
#include "suite/TabdefDemo.h"
#include "tests/export/tcems/AmbienteMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

// The message of the error CRIAR_XML raises for a pair.
QString erroDe(AmbienteMS& amb, const QString& TIPO, const QString& ANX) {
    // An empty result stands for "no exception", so callers can compare it with QString(). Only
    // exceptions derived from std::exception become text; anything else passes through to the
    // test.
    try {
        amb.ms.CRIAR_XML(TIPO, ANX);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Pins the table row by row, order included: fourteen RREO pairs come first, then ten RGF pairs,
// which makes the 24 asserted below.
TEST(CodigosAnexo, VinteEQuatroParesComSeusModelos) {
    const QList<tcems::CodigoAnexo>& t = tcems::codigosAnexo();
    ASSERT_EQ(t.size(), 24);
    QStringList pares, modelos, dobrados, proprios;
    for (const tcems::CodigoAnexo& c : t) {
        pares << c.par.TIPO + u' ' + c.par.ANX;
        modelos << c.modelo;
        // Only ANX is kept, so RREO 3 and RGF 3 would both show as "3". Table order tells them
        // apart: the expected "3" stands before "5" and so is the RREO one, while an RGF 3 would
        // add a second "3" after "18".
        if (c.dobrado) dobrados << c.par.ANX;
        if (c.escritorProprio) proprios << c.par.ANX;
    }
    EXPECT_EQ(pares.join(u','),
              u"RREO 1,RREO 2,RREO 3,RREO 5,RREO 6,RREO 7,RREO 9,RREO 10,RREO 11,RREO 13,RREO 14,"
              u"RREO 16,RREO 17,RREO 18,RGF 1E,RGF 1L,RGF 2,RGF 3,RGF 4,RGF 5E,RGF 5L,RGF 6E,"
              u"RGF 6L,RGF 7"_s);
    EXPECT_EQ(dobrados, (QStringList{u"3"_s, u"5"_s, u"6"_s, u"7"_s, u"10"_s, u"11"_s, u"14"_s, u"16"_s, u"18"_s}));
    EXPECT_EQ(proprios, (QStringList{u"2"_s, u"9"_s, u"13"_s, u"17"_s}));
    // The E or L of a pair does not give the file name by a single rule: 1L reads a file with no
    // suffix, while 5L has one of its own ending in _L.
    EXPECT_EQ(tcems::codigoAnexo(u"RGF"_s, u"1L"_s)->modelo, u"ID_ANX1_RGF.XML"_s);
    EXPECT_EQ(tcems::codigoAnexo(u"RGF"_s, u"5L"_s)->modelo, u"ID_ANX5_RGF_L.XML"_s);
    EXPECT_EQ(tcems::codigoAnexo(u"RGF"_s, u"6E"_s)->modelo, u"ID_ANX6_RGF.XML"_s);
    // Having a writer of its own does not settle whether a pair names a template: RREO 2 has an
    // empty modelo, RREO 17 still names a file.
    EXPECT_EQ(tcems::codigoAnexo(u"RREO"_s, u"2"_s)->modelo, QString());
    EXPECT_EQ(tcems::codigoAnexo(u"RREO"_s, u"17"_s)->modelo, u"ID_ANX17_RREO.XML"_s);
}

// The program ships a writer for every pair that has one of its own and a
// column block for every pair walked through its template, so no pair of the
// table can stop a run with "ainda não pode ser exportado".
TEST(CodigosAnexo, TodoParDaTabelaTemSeuEscritorOuBloco) {
    const auto escritores = tcems::escritoresDoPrograma();
    const auto blocos = tcems::blocosDoPrograma();
    for (const tcems::CodigoAnexo& c : tcems::codigosAnexo()) {
        const std::string par = (c.par.TIPO + u' ' + c.par.ANX).toStdString();
        // Each pair is asked only for the map it depends on, so a pair with its own writer passes
        // here without a column block.
        if (c.escritorProprio)
            EXPECT_TRUE(escritores.contains(c.par)) << par << " sem escritor";
        else
            EXPECT_TRUE(blocos.contains(c.par)) << par << " sem bloco de colunas";
    }
}

// An unknown pair is ignored, not refused: no exception and no node in the document. The cases
// show that the match is exact: "01" is not "1", "rreo" is not "RREO", RGF 1 and 5 need their E or
// L, and RREO 1 takes no suffix.
TEST(CriarXml, ParForaDaTabelaNaoEscreveNada) {
    AmbienteMS amb;
    for (const auto& [tipo, anx] : {std::pair{u"RREO"_s, u"4"_s},
                                    {u"RREO"_s, u"01"_s},
                                    {u"rreo"_s, u"1"_s},
                                    {u"RGF"_s, u"1"_s},
                                    {u"RGF"_s, u"5"_s},
                                    {u"RREO"_s, u"1E"_s}}) {
        EXPECT_EQ(erroDe(amb, tipo, anx), QString()) << tipo.toStdString() << anx.toStdString();
    }
    // The same module served all the pairs above, so one check at the end catches a node left by
    // any of them.
    EXPECT_TRUE(amb.ms.documento.raiz().filhos().empty());
}

// A pair of the table that this module has no writer or block for (the
// registry is per module, so the case holds whatever the program ships).
TEST(CriarXml, ParDaTabelaSemSeuMapaRecusaNomeandoOAnexo) {
    AmbienteMS amb;
    struct Caso {
        QString TIPO, ANX, nome;
        bool mantemBloco;  // a writer of its own is missing, its block is not
    };
    for (const Caso& c :
         {Caso{u"RREO"_s, u"9"_s, u"Anexo IX da RREO"_s, false},
          Caso{u"RREO"_s, u"17"_s, u"Anexo XVII da RREO"_s, false},
          Caso{u"RREO"_s, u"17"_s, u"Anexo XVII da RREO"_s, true}, Caso{u"RREO"_s, u"1"_s, u"Anexo I da RREO"_s, false},
          Caso{u"RGF"_s, u"5L"_s, u"Anexo V da RGF (Legislativo)"_s, false},
          Caso{u"RGF"_s, u"7"_s, u"Anexo VII da RGF"_s, false}}) {
        // A fresh module for each case keeps entries erased for one pair from affecting the next.
        // It is also why erroDe, which runs amb.ms, can't be used here.
        tcems::TransparenciaMS ms(amb.flags);
        const tcems::ParAnexo par{c.TIPO, c.ANX};
        ms.escritores.erase(par);
        if (c.mantemBloco)
            ms.blocos[par] = [](tcems::ChamadaAnexo&, const QString&, const QString&) { return QStringList{}; };
        else
            ms.blocos.erase(par);
        QString erro;
        try {
            ms.CRIAR_XML(c.TIPO, c.ANX);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(erro.startsWith(u"O "_s + c.nome + u" ainda não pode ser exportado"_s))
            << c.ANX.toStdString() << ": " << erro.toStdString();
        // The refusal has to come before anything is added to the document, so no half-written
        // annex stays behind.
        EXPECT_TRUE(ms.documento.raiz().filhos().empty()) << c.ANX.toStdString();
    }
}

TEST(CriarXml, EscritorProprioSubstituiOPercursoDoModelo) {
    AmbienteMS amb;
    amb.copiaModelo(u"ID_ANX1_RREO.XML"_s);
    teste::gravaDadosTeste(amb.dados);
    // The block is registered under RREO 9, the pair being exported, although the template walked
    // below is the one of annex 1.
    amb.ms.blocos[{u"RREO"_s, u"9"_s}] = teste::blocoDeTeste();
    // A writer of its own that walks another template with its block, as the
    // computed annexes do.
    amb.ms.escritores[{u"RREO"_s, u"9"_s}] = [](tcems::ChamadaAnexo& q) {
        // The name is given in lower case while the copied file is in upper case, so the walk must
        // find it regardless of case.
        q.DMMS.percorreModelo(q, u"id_anx1_rreo.xml"_s, true);
    };
    amb.ms.CRIAR_XML(u"RREO"_s, u"9"_s);
    const auto& anexos = amb.ms.documento.raiz().filhos();
    ASSERT_EQ(anexos.size(), 2u);
    const tcems::ElementoXml* linha = amb.ms.z;
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->filho(u"descricao"_s)->texto(), u"DESPESAS CORRENTES"_s);
    EXPECT_EQ(linha->filhos().back()->texto(), u"1500.5000001"_s);
}

TEST(CriarXml, RGF1EE1LEscrevemOMesmoModeloDaInstalacao) {
    AmbienteMS amb;
    ASSERT_EQ(demo::criaTabdef(amb.tabdef), QString());
    QStringList chamadas;
    auto bloco = [&chamadas](tcems::ChamadaAnexo& q, const QString& GRUPO, const QString& LINHA) {
        chamadas << q.ANX + u':' + GRUPO + u'/' + LINHA;
        // Both pairs return the same single marker, so any difference between the two annexes
        // would come from the template walk and not from the columns.
        return QStringList{tcems::marcador()};
    };
    amb.ms.blocos[{u"RGF"_s, u"1E"_s}] = bloco;
    amb.ms.blocos[{u"RGF"_s, u"1L"_s}] = bloco;
    amb.ms.CRIAR_XML(u"RGF"_s, u"1E"_s);
    amb.ms.CRIAR_XML(u"RGF"_s, u"1L"_s);
    const QStringList linhas = amb.ms.documento.linhas();
    const qsizetype meio = linhas.indexOf(u"  </anexo>"_s);
    ASSERT_GT(meio, 0);
    EXPECT_EQ(linhas.mid(2, meio - 1), linhas.mid(meio + 1, meio - 1));
    EXPECT_TRUE(
        linhas.contains(u"        <descricao>DESPESAS NÃO COMPUTADAS (art. 19, § 1º da LRF) (II)</descricao>"_s))
        << "RGF captions as stored";
    // Fifteen template lines for each pair. Line numbers run on across groups, so the fifteenth
    // call is 2/15, and index 15 is where 1L starts over at 1/1.
    ASSERT_EQ(chamadas.size(), 30);
    EXPECT_EQ(chamadas[0], u"1E:1/1"_s);
    EXPECT_EQ(chamadas[14], u"1E:2/15"_s);
    EXPECT_EQ(chamadas[15], u"1L:1/1"_s);
}

TEST(CriarXml, ValoresRetidosComecamZeradosEmCadaAnexo) {
    AmbienteMS amb;
    amb.copiaModelo(u"ID_ANX3_RREO.XML"_s);
    QList<bool> zerados;
    amb.ms.blocos[{u"RREO"_s, u"3"_s}] = [&zerados](tcems::ChamadaAnexo& q, const QString&, const QString&) {
        // The state is recorded before the block overwrites it. The first line of an annex sees
        // zeros and the second sees the ones left by the first, hence true, false for each
        // CRIAR_XML call.
        zerados << (q.RETIDO1 == 0 && q.RETIDO2 == 0 && q.RETIDO3 == 0 && q.RETIDO4 == 0 && q.RETIDO_INTEIRO == 0 &&
                    q.FILTRO_GRUPO.isEmpty());
        q.RETIDO1 = q.RETIDO2 = q.RETIDO3 = q.RETIDO4 = 1;
        q.RETIDO_INTEIRO = 1;
        q.FILTRO_GRUPO = u"GRUPO = 1"_s;
        return QStringList{};
    };
    amb.ms.CRIAR_XML(u"RREO"_s, u"3"_s);
    amb.ms.CRIAR_XML(u"RREO"_s, u"3"_s);
    EXPECT_EQ(zerados, (QList<bool>{true, false, true, false})) << "kept from line to line, zero at every annex";
}

TEST(CriarXml, CadaCargaDosDadosComecaSemFiltroNemIndice) {
    AmbienteMS amb;
    amb.copiaModelo(u"ID_ANX1_RREO.XML"_s);
    teste::gravaDadosTeste(amb.dados);
    QStringList achados;
    amb.ms.blocos[{u"RREO"_s, u"1"_s}] = [&achados](tcems::ChamadaAnexo& q, const QString&, const QString& LINHA) {
        ClientDataSet& d = q.DMMS.carregaDados(u"DADOS_TESTE.XML"_s);
        EXPECT_FALSE(d.Filtered());
        EXPECT_EQ(d.IndexFieldNames(), QString());
        // All four records must be visible on every call. A filter left over from the previous
        // line would lower the count and make Locate fail, which would put "-" in achados.
        EXPECT_EQ(d.RecordCount(), 4);
        achados << (d.Locate(u"LINHA"_s, LINHA) ? LINHA : u"-"_s);
        // A map that filters the file it loaded leaves the filter behind.
        d.SetIndexFieldNames(u"PREV"_s);
        d.SetFilter(u"LINHA = 99"_s);
        d.SetFiltered(true);
        return QStringList{};
    };
    amb.ms.CRIAR_XML(u"RREO"_s, u"1"_s);
    EXPECT_EQ(achados, (QStringList{u"1"_s, u"07"_s, u"10"_s}));
}

// A copy of a fixture template with one text replaced.
void modeloAlterado(AmbienteMS& amb, const QString& nome, const QByteArray& de, const QByteArray& para) {
    QByteArray b = teste::leArquivo(teste::fixture(nome));
    // Stops a case from passing over an unaltered template if the fixture's text ever changes. The
    // ASSERT leaves only this helper, so no file is written and the calling test carries on.
    ASSERT_TRUE(b.contains(de));
    teste::gravaArquivo(amb.tabdef + nome, b.replace(de, para));
}

TEST(CriarXml, ErrosNomeiamOArquivo) {
    struct Caso {
        const char* nome;
        // Runs on a fresh environment that already has the block and the data file, so each case
        // only has to spoil one thing.
        std::function<void(AmbienteMS&)> prepara;
        QString esperado;  // with %TD% and %D% for the folders
    };
    const QList<Caso> casos{
        {"modelo ausente", [](AmbienteMS&) {},
         u"Não foi possível abrir o arquivo \"%TD%ID_ANX1_RREO.XML\": o arquivo não existe."_s},
        {"numero que nao e inteiro",
         [](AmbienteMS& a) { modeloAlterado(a, u"ID_ANX1_RREO.XML"_s, "numero=\"07\"", "numero=\"7a\""); },
         u"O modelo de linhas \"%TD%ID_ANX1_RREO.XML\" tem o número \"7a\", que não é um número inteiro."_s},
        {"numero vazio",
         [](AmbienteMS& a) { modeloAlterado(a, u"ID_ANX1_RREO.XML"_s, "numero=\"01\"", "numero=\"\""); },
         u"O modelo de linhas \"%TD%ID_ANX1_RREO.XML\" tem o número \"\", que não é um número inteiro."_s},
        {"sem a tabela de linhas",
         [](AmbienteMS& a) { modeloAlterado(a, u"ID_ANX1_RREO.XML"_s, "attrname=\"linha\"", "attrname=\"linhas\""); },
         u"O modelo de linhas \"%TD%ID_ANX1_RREO.XML\" não tem a tabela \"linha\"."_s},
        {"sem o campo tipo",
         [](AmbienteMS& a) { modeloAlterado(a, u"ID_ANX1_RREO.XML"_s, "attrname=\"tipo\"", "attrname=\"tipos\""); },
         u"O modelo de linhas \"%TD%ID_ANX1_RREO.XML\" não tem o campo \"tipo\"."_s},
        {"modelo truncado",
         [](AmbienteMS& a) {
             teste::gravaArquivo(a.tabdef + u"ID_ANX1_RREO.XML"_s,
                                 teste::leArquivo(teste::fixture(u"ID_ANX1_RREO.XML"_s)).left(900));
         },
         u"O arquivo \"%TD%ID_ANX1_RREO.XML\" não é um pacote de dados válido"_s},
        {"dados ausentes",
         [](AmbienteMS& a) {
             // The template must be in place here, or the export would stop at the missing
             // template before reaching the data.
             a.copiaModelo(u"ID_ANX1_RREO.XML"_s);
             // The expected message names the missing file in lower case, while the next case,
             // where the file exists, names it in upper case.
             QFile::remove(a.dados + u"DADOS_TESTE.XML"_s);
         },
         u"Não foi possível abrir o arquivo \"%D%dados_teste.xml\": o arquivo não existe."_s},
        {"dados sem o campo chave",
         [](AmbienteMS& a) {
             a.copiaModelo(u"ID_ANX1_RREO.XML"_s);
             QByteArray b = teste::leArquivo(a.dados + u"DADOS_TESTE.XML"_s);
             // Renames the field in its definition and in the rows alike, since every "LINHA" in
             // the bytes is replaced, so the key field is the only thing missing.
             teste::gravaArquivo(a.dados + u"DADOS_TESTE.XML"_s, b.replace("LINHA", "ORDEM"));
         },
         u"O arquivo \"%D%DADOS_TESTE.XML\" não tem o campo \"LINHA\"."_s},
    };
    for (const Caso& c : casos) {
        AmbienteMS amb;
        amb.ms.blocos[{u"RREO"_s, u"1"_s}] = teste::blocoDeTeste();
        teste::gravaDadosTeste(amb.dados);
        // Has to come after gravaDadosTeste, because the last two cases remove or rewrite the file
        // it creates.
        c.prepara(amb);
        const QString esperado = QString(c.esperado).replace(u"%TD%"_s, amb.tabdef).replace(u"%D%"_s, amb.dados);
        // Only the start is compared, as some expected texts stop before the end of the message.
        // On failure the export runs a second time to print what it really said.
        EXPECT_TRUE(erroDe(amb, u"RREO"_s, u"1"_s).startsWith(esperado))
            << c.nome << ": " << erroDe(amb, u"RREO"_s, u"1"_s).toStdString();
    }
}

}  // namespace
