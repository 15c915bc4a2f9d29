// The court's old-format workbook (.xls) converted by the real LibreOffice
// where a Brazilian user keeps it: the workbook, the filled copy and the
// temporary folder (LibreOffice's profile) in folders with accents, blanks
// and quotes, in the "C" locale of a bare session.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

// Sets an environment variable while it lives.
struct Variavel {
    const char* nome;
    QByteArray antes;
    Variavel(const char* n, const QByteArray& valor) : nome(n), antes(qgetenv(n)) { qputenv(nome, valor); }
    ~Variavel() {
        if (antes.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, antes);
    }
};

}  // namespace

TEST(ConversaoEmPastaComAcentos, XlsDoTribunalConvertidoEPreenchido) {
    const QString libreoffice = office::conversorXls();
    if (libreoffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(u"São José/Instalação ção \"d'Ávila\""_s);
    ASSERT_TRUE(QDir().mkpath(pasta + u"/temporária"_s));
    ASSERT_TRUE(QDir().mkpath(pasta + u"/TCE-MA ção"_s));

    // The court's workbook as it hands it out, made here by LibreOffice.
    const QString xlsx = pasta + u"/RREO TCE-MA 2012 ção.xlsx"_s;
    ASSERT_TRUE(office::PastaTrabalhoLida::criaVazia(xlsx, {u"Anexo I - BO"_s}));
    {
        QTemporaryDir perfil;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(libreoffice, {u"-env:UserInstallation="_s + QUrl::fromLocalFile(perfil.path()).toString(QUrl::FullyEncoded),
                              u"--headless"_s, u"--convert-to"_s, u"xls"_s, u"--outdir"_s, pasta, xlsx});
        ASSERT_TRUE(p.waitForFinished(600000)) << "LibreOffice did not finish";
        ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    }
    const QString xls = pasta + u"/RREO TCE-MA 2012 ção.xls"_s;
    ASSERT_TRUE(QFileInfo(xls).isFile());
    QFile::remove(xlsx);

    const Variavel local("LC_ALL", "C");
    const Variavel temporaria("TMPDIR", QFile::encodeName(pasta + u"/temporária"_s));
    ui::ScriptedResponder respostas;
    office::PlanilhaTCE planilha;
    ASSERT_TRUE(planilha.abre(xls, u"Anexo I - BO"_s, pasta + u"/TCE-MA ção"_s)) << planilha.erro().toStdString();
    planilha.numero(u"B12"_s, 10.5);
    ASSERT_TRUE(planilha.conclui()) << planilha.erro().toStdString();
    EXPECT_EQ(planilha.copia(), pasta + u"/TCE-MA ção/RREO TCE-MA 2012 ção - Anexo I - BO.xlsx"_s);
    office::PastaTrabalhoLida copia;
    ASSERT_TRUE(copia.abre(planilha.copia())) << copia.erro().toStdString();
    ASSERT_TRUE(copia.selecionaPlanilha(u"Anexo I - BO"_s));
    EXPECT_EQ(copia.celula(u"B12"_s).toDouble(), 10.5);
}
