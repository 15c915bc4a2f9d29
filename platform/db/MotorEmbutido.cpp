#include "platform/db/MotorEmbutido.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <unistd.h>

#include "platform/db/ErroBanco.h"
#include "platform/text/Erro.h"
#include "platform/text/GravacaoAtomica.h"

using namespace Qt::StringLiterals;

namespace db::motor {

namespace {

// Where Debian's firebird3.0 packages install the engine (its root, with
// firebird.conf linked from /etc/firebird/3.0).
const QString kRaizPacote = u"/usr/lib/x86_64-linux-gnu/firebird/3.0"_s;

// What the root links to in the package's root, as found there; the
// plugins and the messages are required.
const char* const kLigados[] = {"plugins",      "firebird.msg",   "lib",         "UDF",
                                "plugins.conf", "databases.conf", "fbtrace.conf"};
const char* const kObrigatorios[] = {"plugins", "firebird.msg"};
// The character sets' module is looked for under the root and refused
// through a link: a copy.
const char* const kCopiados[] = {"intl/libfbintl.so", "intl/fbintl.conf"};

QMutex mutex;
bool preparado = false;
using interno::raizEmUso;
QString motivoModoPadrao;

const char* nomeModo(Modo m) { return m == Modo::Super ? "Super" : "SuperClassic"; }

[[noreturn]] void falha(const QString& pasta, const QString& motivo) {
    throw Erro(u"Não foi possível preparar a pasta do motor do banco de dados %1: %2"_s.arg(pasta, motivo));
}

QByteArray leDoPacote(const char* item) { return arquivos::leArquivo(kRaizPacote + u'/' + QLatin1String(item)); }

// Names the root by everything it holds, so that a change of the system's
// settings or an upgrade of the engine makes a new root instead of changing
// one that a running process uses.
QString nomeDaRaiz(Modo m, const QByteArray& conf) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(kRaizPacote.toUtf8());
    h.addData(conf);
    for (const char* item : kCopiados) {
        const QFileInfo info(kRaizPacote + u'/' + QLatin1String(item));
        h.addData(QByteArray(item) + ' ' + QByteArray::number(info.size()) + ' ' +
                  QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
    }
    return u"firebird-%1-%2"_s.arg(QString::fromLatin1(nomeModo(m)).toLower(),
                                   QString::fromLatin1(h.result().toHex().left(12)));
}

bool completa(const QString& pasta, const QByteArray& conf) {
    QFile f(pasta + u"/firebird.conf"_s);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != conf) return false;
    for (const char* item : kObrigatorios)
        if (!QFileInfo::exists(pasta + u'/' + QLatin1String(item))) return false;
    for (const char* item : kCopiados)
        if (!QFileInfo::exists(pasta + u'/' + QLatin1String(item))) return false;
    return true;
}

void constroi(const QString& pasta, const QByteArray& conf) {
    for (const char* item : kLigados) {
        const QString origem = kRaizPacote + u'/' + QLatin1String(item);
        if (!QFileInfo::exists(origem)) continue;
        if (!QFile::link(origem, pasta + u'/' + QLatin1String(item)))
            falha(pasta, u"não foi possível criar a ligação para "_s + origem);
    }
    if (!QDir(pasta).mkpath(u"intl"_s)) falha(pasta, u"não foi possível criar a pasta intl"_s);
    for (const char* item : kCopiados) arquivos::gravaAtomico(pasta + u'/' + QLatin1String(item), leDoPacote(item));
    arquivos::gravaAtomico(pasta + u"/firebird.conf"_s, conf);
}

// A folder that only this user may read or write; the engine loads the
// plugins its root names.
void pastaPrivada(const QString& pasta) {
    if (!QDir().mkpath(pasta)) falha(pasta, u"não foi possível criar a pasta"_s);
    const QFileInfo info(pasta);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        falha(pasta, u"a pasta pertence a outro usuário"_s);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

namespace interno {

QStringList pastasBase() {
    QStringList pastas;
    // The user's cache folder as the XDG rules name it (a relative
    // XDG_CACHE_HOME is ignored). Without HOME (a service, `env -i`) Qt
    // would answer "//.cache", a folder that is not the user's, and the
    // engine misreads a root under a path that starts with "//" (its
    // character sets are then not found): no home, no cache folder.
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache)) {
        const QString casa = qEnvironmentVariable("HOME");
        cache = QDir::isAbsolutePath(casa) ? casa + u"/.cache"_s : QString();
    }
    if (!cache.isEmpty()) pastas << QDir::cleanPath(cache + u"/lc101"_s);
    // Qt answers an empty path for a TMPDIR that names nothing: the
    // system's temporary folder then, never a folder at the root.
    QString temporaria = QDir::tempPath();
    if (temporaria.isEmpty()) temporaria = QStringLiteral(P_tmpdir);
    pastas << QDir::cleanPath(temporaria + u"/lc101-%1"_s.arg(::getuid()));
    return pastas;
}

QByteArray configuracao(const QByteArray& doSistema, Modo modo) {
    QByteArray texto;
    for (const QByteArray& linha : doSistema.split('\n')) {
        const QByteArray chave = linha.trimmed().split('=').first().trimmed();
        if (chave.compare("ServerMode", Qt::CaseInsensitive) == 0) continue;
        texto += linha + '\n';
    }
    while (texto.endsWith("\n\n")) texto.chop(1);
    texto += "\n# O modo do motor do programa; as demais linhas são as do sistema.\nServerMode = ";
    texto += nomeModo(modo);
    texto += '\n';
    return texto;
}

QString preparaRaiz(const QString& base, Modo modo) {
    pastaPrivada(base);
    const QByteArray conf = configuracao(leDoPacote("firebird.conf"), modo);
    for (const char* item : kObrigatorios)
        if (!QFileInfo::exists(kRaizPacote + u'/' + QLatin1String(item)))
            falha(base, u"o motor do Firebird 3 não está instalado em "_s + kRaizPacote);
    const QString raiz = base + u'/' + nomeDaRaiz(modo, conf);
    if (completa(raiz, conf)) return raiz;

    QTemporaryDir nova(base + u"/.firebird-XXXXXX"_s);
    if (!nova.isValid()) falha(base, nova.errorString());
    constroi(nova.path(), conf);
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        if (::rename(QFile::encodeName(nova.path()).constData(), QFile::encodeName(raiz).constData()) == 0) {
            nova.setAutoRemove(false);
            return raiz;
        }
        const int erro = errno;
        if (erro != EEXIST && erro != ENOTEMPTY) falha(raiz, arquivos::motivoDoSistema(erro));
        // Another process renamed its folder into place first.
        if (completa(raiz, conf)) return raiz;
        // A damaged root (a file deleted by hand) is put aside whole and
        // replaced.
        QTemporaryDir velha(base + u"/.firebird-velha-XXXXXX"_s);
        if (!velha.isValid()) falha(base, velha.errorString());
        const QString destino = velha.path() + u"/raiz"_s;
        ::rename(QFile::encodeName(raiz).constData(), QFile::encodeName(destino).constData());
    }
    falha(raiz, u"a pasta não pôde ser substituída"_s);
}

}  // namespace interno

int paginasCache() {
    QMutexLocker trava(&mutex);
    // An engine that fell back to the system's root runs in Super, whose one
    // cache per database keeps its default.
    return modoEscolhido == Modo::SuperClassic && !raizEmUso.isEmpty() ? paginasEscolhidas : 0;
}

void prepara() {
    QMutexLocker trava(&mutex);
    if (preparado) return;
    preparado = true;
    // The engine takes a database's path in UTF-8 (isc_dpb_utf8_filename)
    // and turns it into the character set of the process's locale before it
    // opens the file. In the "C" locale (a service, a bare session, a
    // process that never chose one) that set is ASCII, and a folder with
    // accents cannot be named at all ("Cannot transliterate character
    // between character sets"). File names on this system are UTF-8 bytes
    // whatever the locale says, as Qt takes them: the character type is
    // made UTF-8 before the engine starts, the rest of the locale kept.
    if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    // The user's cache folder first, then the temporary folder: only when
    // neither takes the root does the engine run in its default mode, where
    // it keeps each database it opens to this process alone.
    QStringList motivos;
    for (const QString& base : interno::pastasBase()) {
        try {
            raizEmUso = interno::preparaRaiz(base, modoEscolhido);
            qputenv("FIREBIRD", QFile::encodeName(raizEmUso));
            return;
        } catch (const Erro& e) {
            motivos << e.mensagem();
        }
    }
    motivoModoPadrao = motivos.join(u'\n');
    std::fprintf(stderr, "%s\nO motor do banco de dados usa a configuração do sistema.\n",
                 motivoModoPadrao.toLocal8Bit().constData());
}

QString avisoModoPadrao() {
    QMutexLocker trava(&mutex);
    if (motivoModoPadrao.isEmpty()) return {};
    return u"O motor do banco de dados não conseguiu preparar a sua pasta de configuração e vai funcionar no modo "
           "padrão do sistema.\r\rNesse modo, enquanto este programa estiver aberto, nenhuma outra cópia dele "
           "(em outra estação ou em outra janela) poderá abrir as mesmas Bases de Dados, e ele não poderá abri-las "
           "se outra cópia já estiver aberta.\r\rPara corrigir, verifique se o usuário pode gravar na sua pasta "
           "pessoal (~/.cache) e na pasta temporária do sistema (%1), e abra o programa novamente.\r\r"
           "Detalhe técnico: "_s.arg(QDir::tempPath()) +
           QString(motivoModoPadrao).replace(u'\n', u'\r');
}

}  // namespace db::motor
