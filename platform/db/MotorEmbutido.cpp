#include "platform/db/MotorEmbutido.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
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
Modo modoEscolhido = Modo::SuperClassic;
int paginasEscolhidas = kPaginasCache;
QString raizEmUso;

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

QString pastaBase() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty()) return cache + u"/lc101"_s;
    return QDir::tempPath() + u"/lc101-%1"_s.arg(::getuid());
}

}  // namespace

namespace interno {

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

void escolheModo(Modo m) {
    QMutexLocker trava(&mutex);
    if (preparado && m != modoEscolhido)
        throw ErroUso(u"O modo do motor do banco de dados só pode ser escolhido antes da primeira conexão."_s);
    modoEscolhido = m;
}

void escolhePaginasCache(int paginas) {
    QMutexLocker trava(&mutex);
    if (preparado && paginas != paginasEscolhidas)
        throw ErroUso(u"O cache do motor do banco de dados só pode ser escolhido antes da primeira conexão."_s);
    paginasEscolhidas = paginas;
}

Modo modo() {
    QMutexLocker trava(&mutex);
    return modoEscolhido;
}

int paginasCache() {
    QMutexLocker trava(&mutex);
    // An engine that fell back to the system's root runs in Super, whose one
    // cache per database keeps its default.
    return modoEscolhido == Modo::SuperClassic && !raizEmUso.isEmpty() ? paginasEscolhidas : 0;
}

QString raiz() {
    QMutexLocker trava(&mutex);
    return raizEmUso;
}

void prepara() {
    QMutexLocker trava(&mutex);
    if (preparado) return;
    preparado = true;
    try {
        raizEmUso = interno::preparaRaiz(pastaBase(), modoEscolhido);
        qputenv("FIREBIRD", QFile::encodeName(raizEmUso));
    } catch (const Erro& e) {
        std::fprintf(stderr, "%s\nO motor do banco de dados usa a configuração do sistema.\n",
                     e.mensagem().toLocal8Bit().constData());
    }
}

}  // namespace db::motor
