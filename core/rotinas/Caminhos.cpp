/*
 * Turns short folder codes into paths, using the GORV section of "gorv.ini", and carries a data
 * file over from one year to the next. monta fills in the defaults and derives the cut roots;
 * ResolveCaminho then takes the local or the remoto table, depending on whether Servidor is empty.
 * BuscaCaminho acts on the result: it creates the listed folders first, then matches a local path
 * against the disk. Nothing is cached between calls, so the form without a configuration reads the
 * ini again each time.
 */
#include "core/rotinas/Caminhos.h"

#include "platform/text/Arquivos.h"
#include "platform/text/TravaArquivo.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Numeros.h"
#include "platform/text/GrupoDaPasta.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Must stay in capitals: RaizCortada compares it with upper-cased text and also writes this
// spelling into the root it returns.
const QString kGorv8 = u"GORV_8"_s;

// Everything the table needs, with the defaults filled in.
struct Contexto {
    // A copy, so the defaults monta fills in never reach the caller's configuration.
    ConfiguracaoGorv c;
    QString CBDcorte, DScorte, DSTcorte;
    QChar L;    // this computer's separator
    QChar sep;  // the database server's separator
    bool remoto = false;

    QString ano() const { return c.Ano; }
    // Only codes for earlier years parse Ano ("2012" less 2 gives "2010"); ano() passes the text
    // through unparsed, so the current year's codes accept any text.
    QString anoMenos(int n) const { return QString::number(numeros::leInteiro(c.Ano) - n); }

    // root + "TABDEF" + L, with one separator between them. An empty root (no
    // configuration) stays relative to the current folder instead of becoming
    // the file system's root.
    QString comTabdef(const QString& raiz) const {
        return (raiz.isEmpty() || raiz.endsWith(L)) ? raiz + u"TABDEF"_s + L : raiz + L + u"TABDEF"_s + L;
    }
    QString comSeparador(const QString& raiz) const { return (raiz.isEmpty() || raiz.endsWith(L)) ? raiz : raiz + L; }
    QString servidor(const QString& caminho) const { return c.Servidor + QLatin1Char(':') + caminho; }
};

// The order matters: Diretorio_Servidor_TABDEF gets its default before its root is cut, and
// Caminho_Base_Dados_TABDEF takes the base root already cut. With Caminho_Base_Dados
// "/dados/gorv_8/" and no TABDEF path, the latter becomes "/dados/GORV_8", without a final
// separator.
Contexto monta(const ConfiguracaoGorv& config, QChar separadorLocal) {
    Contexto x;
    x.c = config;
    if (x.c.Diretorio_Servidor_TABDEF.trimmed().isEmpty()) x.c.Diretorio_Servidor_TABDEF = x.c.Diretorio_Servidor;
    x.CBDcorte = RaizCortada(x.c.Caminho_Base_Dados);
    x.DScorte = RaizCortada(x.c.Diretorio_Servidor);
    x.DSTcorte = RaizCortada(x.c.Diretorio_Servidor_TABDEF);
    if (x.c.Caminho_Base_Dados_TABDEF.isEmpty()) x.c.Caminho_Base_Dados_TABDEF = x.CBDcorte;
    if (x.c.ServidorTABDEF.isEmpty()) x.c.ServidorTABDEF = x.c.Servidor;
    x.remoto = !x.c.Servidor.isEmpty();
    x.L = separadorLocal;
    x.sep = x.c.SO_Servidor == QLatin1String("LINUX") ? QLatin1Char('/') : QLatin1Char('\\');
    return x;
}

// The years-back number of "DA"/"BA" codes: nothing after the letters is 1.
bool anosAtras(const QString& codigo, const QString& prefixo, int* n) {
    // On a mismatch n is left untouched. "DA" gives 1 and "DA3" gives 3.
    if (!codigo.startsWith(prefixo)) return false;
    const QString resto = codigo.mid(prefixo.size());
    *n = resto.isEmpty() ? 1 : numeros::leInteiro(resto);
    return true;
}

// Paths when no server is configured: "B" and "D" codes share the same folders. "ARQ" is joined
// straight to Caminho_Base_Dados, so that value must already end with a separator:
// "/dados/GORV_8/" and 2012 give "/dados/GORV_8/ARQ2012/".
CaminhoResolvido local(const Contexto& x, const QString& k) {
    const QString CBD = x.c.Caminho_Base_Dados;
    const QChar L = x.L;
    const QString pastaAno = CBD + u"ARQ"_s + x.ano() + L;
    auto criada = [](const QString& p) { return CaminhoResolvido{p, {p}, true}; };
    int n = 0;
    if (k == QLatin1String("B") || k == QLatin1String("D") || k == QLatin1String("BK")) return {pastaAno, {}, true};
    if (anosAtras(k, u"BA"_s, &n) || anosAtras(k, u"DA"_s, &n)) return {CBD + u"ARQ"_s + x.anoMenos(n) + L, {}, true};
    // The digit inside the code is the number of years back: "B3A" with 2012 gives ARQ2009.
    if (k == QLatin1String("B2A") || k == QLatin1String("B3A") || k == QLatin1String("B4A"))
        return {CBD + u"ARQ"_s + x.anoMenos(k.at(1).digitValue()) + L, {}, true};
    if (k == QLatin1String("AP")) return {CBD, {}, true};
    if (k == QLatin1String("BKAD") || k == QLatin1String("BKAB")) return criada(pastaAno + u"BCK"_s + L);
    if (k == QLatin1String("TPB") || k == QLatin1String("TPD")) return criada(pastaAno + u"TEMP"_s + L);
    if (k == QLatin1String("DE")) return criada(pastaAno + u"EXPORTA"_s + L);
    if (k == QLatin1String("DI")) return criada(pastaAno + u"IMPORTA"_s + L);
    if (k == QLatin1String("RTM")) return criada(CBD + u"RTM"_s + L);
    if (k == QLatin1String("EXE")) return {x.comSeparador(x.CBDcorte), {}, true};
    // "TD" and "TB" have no test of their own and end here, as does any code not matched above.
    return {x.comTabdef(x.CBDcorte), {}, true};
}

// Paths when the database is on a server. The same folder has up to three forms: with Servidor
// "srv", Diretorio_Servidor "/mnt/", Caminho_Base_Dados "/dados/GORV_8/", a LINUX server and 2012,
// "D" is "/mnt/ARQ2012/", "B" is "srv:/dados/GORV_8/ARQ2012/" and "BK" is the latter without
// "srv:". Only paths through the share are marked local.
CaminhoResolvido remoto(const Contexto& x, const QString& k) {
    const QString CBD = x.c.Caminho_Base_Dados;
    const QString DS = x.c.Diretorio_Servidor;
    const QChar L = x.L;
    const QChar sep = x.sep;
    const QString arq = u"ARQ"_s;
    const QString compartilhada = DS + arq + x.ano() + L;  // the year's folder through this computer's share
    const QString doServidor = CBD + arq + x.ano() + sep;  // the year's folder as the server sees it
    int n = 0;
    if (k == QLatin1String("D")) return {compartilhada, {}, true};
    if (k == QLatin1String("B")) return {x.servidor(doServidor), {}, false};
    if (k == QLatin1String("BK")) return {doServidor, {}, false};
    if (anosAtras(k, u"DA"_s, &n)) return {DS + arq + x.anoMenos(n) + L, {}, true};
    if (anosAtras(k, u"BA"_s, &n)) return {x.servidor(CBD + arq + x.anoMenos(n) + sep), {}, false};
    if (k == QLatin1String("B2A") || k == QLatin1String("B3A") || k == QLatin1String("B4A"))
        return {x.servidor(CBD + arq + x.anoMenos(k.at(1).digitValue()) + sep), {}, false};
    if (k == QLatin1String("TD")) return {x.comTabdef(x.DSTcorte), {}, true};
    if (k == QLatin1String("TB")) {
        const QString& CBDT = x.c.Caminho_Base_Dados_TABDEF;
        // The default set by monta has no final separator, while a configured value may have one.
        // A backslash counts as an ending even when sep is "/", so no second separator is added
        // after it.
        const bool termina = CBDT.endsWith(QLatin1Char('\\')) || CBDT.endsWith(sep);
        return {x.c.ServidorTABDEF + QLatin1Char(':') + CBDT + (termina ? QString() : QString(sep)) + u"TABDEF"_s + sep,
                {},
                false};
    }
    if (k == QLatin1String("BKA")) return {CBD + arq + x.anoMenos(1) + sep, {}, false};
    if (k == QLatin1String("BKT")) return {doServidor + u"TEMP"_s + sep, {}, false};
    if (k == QLatin1String("BKAD")) {
        const QString p = compartilhada + u"BCK"_s + L;
        return {p, {p}, true};
    }
    // The path returned is the server's view, which this computer cannot create; the folder to
    // create is therefore the same one seen through the share. "TPB" works the same way.
    if (k == QLatin1String("BKAB")) return {doServidor + u"BCK"_s + sep, {compartilhada + u"BCK"_s + L}, false};
    if (k == QLatin1String("AP")) return {DS, {}, true};
    if (k == QLatin1String("TPD")) {
        const QString p = compartilhada + u"TEMP"_s + L;
        return {p, {p}, true};
    }
    if (k == QLatin1String("TPB")) return {doServidor + u"TEMP"_s + sep, {compartilhada + u"TEMP"_s + L}, false};
    if (k == QLatin1String("DE")) {
        const QString p = compartilhada + u"EXPORTA"_s + L;
        return {p, {p}, true};
    }
    if (k == QLatin1String("DI")) {
        const QString p = compartilhada + u"IMPORTA"_s + L;
        return {p, {p}, true};
    }
    if (k == QLatin1String("RTM")) {
        const QString p = DS + u"RTM"_s + L;
        return {p, {p}, true};
    }
    if (k == QLatin1String("EXE")) return {x.comSeparador(x.DScorte), {}, true};
    // Unlike local, an unmatched code gives an empty path here, which comoNoDisco hands back as it
    // is.
    return {QString(), {}, true};
}

// A folder path matched against the disk without regard to case, keeping its
// trailing separator.
QString comoNoDisco(const QString& pasta) {
    if (pasta.isEmpty()) return pasta;
    QString p = arquivos::localiza(QString(), pasta);
    // Callers append file names to the folder, so the separator is put back if the lookup dropped
    // it. Testing "/" is enough because BuscaCaminho resolves with that separator.
    if (pasta.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

void criaPasta(const QString& pasta) {
    const QFileInfo info(pasta);
    if (info.isDir()) return;
    if (!arquivos::criaPasta(pasta)) throw ErroCriarPasta(QString::fromUtf8("Não é possível criar o diretório: ") + pasta);
}

}  // namespace

QString RaizCortada(const QString& caminho) {
    // Upper-casing each slice rather than the whole path keeps i a valid position in caminho,
    // since upper-casing can change a text's length. "/dados/gorv_8/x/" matches at i = 7 and gives
    // "/dados/GORV_8"; a text shorter than the name never enters the loop.
    for (qsizetype i = 0; i + kGorv8.size() <= caminho.size(); ++i)
        if (caminho.mid(i, kGorv8.size()).toUpper() == kGorv8) return caminho.left(i) + kGorv8;
    return caminho;
}

CaminhoResolvido ResolveCaminho(const ConfiguracaoGorv& config, const QString& Codigo, QChar separadorLocal) {
    const Contexto x = monta(config, separadorLocal);
    const QString k = Codigo.toUpper();
    return x.remoto ? remoto(x, k) : local(x, k);
}

QString BuscaCaminho(const ConfiguracaoGorv& config, const QString& Codigo) {
    const CaminhoResolvido r = ResolveCaminho(config, Codigo, QLatin1Char('/'));
    // Each folder is matched against the disk before it is created, so an existing "Temp" is not
    // doubled by a new "TEMP".
    for (const QString& pasta : r.pastasACriar) criaPasta(comoNoDisco(pasta));
    // A server path goes out as built: its folders are not on this computer's disk, so matching
    // letter case here would mean nothing.
    return r.local ? comoNoDisco(r.caminho) : r.caminho;
}

QString BuscaCaminho(const QString& Codigo) { return BuscaCaminho(LeConfiguracaoGorv(), Codigo); }

bool trazDoAnoAnterior(const QString& nome) {
    const QString arquivo = arquivos::localiza(BuscaCaminho(u"D"_s), nome);
    // The usual case returns here without taking the lock.
    if (QFileInfo::exists(arquivo)) return true;
    try {
        // Another copy bringing it at the same time (and typing in it
        // since): the second finds it there and leaves it alone.
        const arquivos::TravaArquivo trava(arquivo);
        if (QFileInfo::exists(arquivo)) return true;
        // The old file is read before gravaAtomico is entered, so a failed read writes nothing to
        // the new year. Exceptions other than the two caught below pass on to the caller.
        arquivos::gravaAtomico(arquivo, arquivos::leArquivo(arquivos::localiza(BuscaCaminho(u"DA"_s), nome)));
        return true;
    } catch (const arquivos::ErroLeitura&) {
        return false;
    } catch (const arquivos::ErroGravacao&) {
        return false;
    }
}

ArquivoIni ArquivoGorvIni() { return ArquivoIni(PastaExecutavel(), u"gorv.ini"_s); }

ConfiguracaoGorv LeConfiguracaoGorv() {
    const ArquivoIni ini = ArquivoGorvIni();
    const QString s = u"GORV"_s;
    ConfiguracaoGorv c;
    c.Ano = ini.le(s, u"Ano"_s);
    c.Servidor = ini.le(s, u"Servidor"_s);
    c.ServidorTABDEF = ini.le(s, u"ServidorTABDEF"_s);
    // monta compares this only with "LINUX", so a missing key gives backslashes in server paths.
    c.SO_Servidor = ini.le(s, u"SO_Servidor"_s, u"WINDOWS"_s);
    c.Caminho_Base_Dados = ini.le(s, u"Caminho_Base_Dados"_s);
    c.Diretorio_Servidor = ini.le(s, u"Diretorio_Servidor"_s);
    c.Caminho_Base_Dados_TABDEF = ini.le(s, u"Caminho_Base_Dados_TABDEF"_s);
    c.Diretorio_Servidor_TABDEF = ini.le(s, u"Diretorio_Servidor_TABDEF"_s);
    c.DLL = ini.le(s, u"DLL"_s);
    return c;
}

QString PastaExecutavel() {
    // A variable set to an empty text counts as not set. Without a QCoreApplication object the
    // folder comes from the /proc/self/exe link, so the configuration can be read before the
    // application object exists.
    QString pasta = qEnvironmentVariable("LC101_EXE_DIR");
    if (pasta.isEmpty())
        pasta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                             : QFileInfo(QFileInfo(u"/proc/self/exe"_s).symLinkTarget()).absolutePath();
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}
