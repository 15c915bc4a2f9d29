// Every window and action of the tree is in the program itself, not only in
// the test programs that link its library: a window library linked the
// ordinary way loses the static objects that register its windows, and the
// menu then shows the window's button disabled ("RREO 249" greyed out on a
// build whose tests all pass). The program's symbol table must hold the
// static initialiser of every source file that registers something.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>
#include <QStringList>

using namespace Qt::StringLiterals;

TEST(JanelasNoPrograma, CadaArquivoQueRegistraJanelaEstaLigadoAoPrograma) {
    const QStringList arquivos = QStringLiteral(LC101_ARQUIVOS_QUE_REGISTRAM).split(u',', Qt::SkipEmptyParts);
    ASSERT_GT(arquivos.size(), 20) << "a lista dos arquivos que registram janelas veio vazia da configuração";

    QProcess nm;
    nm.start(u"nm"_s, {u"--defined-only"_s, QStringLiteral(LC101_EXE)});
    ASSERT_TRUE(nm.waitForFinished(120000)) << "nm não terminou";
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QSet<QString> inicializadores;
    const QList<QByteArray> linhas = nm.readAllStandardOutput().split('\n');
    for (const QByteArray& linha : linhas) {
        const int i = linha.indexOf("_GLOBAL__sub_I_");
        if (i >= 0) inicializadores.insert(QString::fromLatin1(linha.mid(i + 15)).trimmed());
    }

    QStringList faltam;
    for (const QString& arquivo : arquivos)
        if (!inicializadores.contains(arquivo)) faltam << arquivo;
    EXPECT_TRUE(faltam.isEmpty()) << "fora do programa: " << faltam.join(u", "_s).toStdString();
}
