#include "platform/text/ArquivoIni.h"

#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/TravaArquivo.h"
#include "platform/text/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QStringList>


#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// One physical line of the file: its bytes without and with the line end.
struct Linha {
    QByteArray texto;
    QByteArray fim;  // "\r\n", "\n", "\r" or empty on the last line
};

QList<Linha> divideLinhas(const QByteArray& bytes) {
    QList<Linha> linhas;
    qsizetype inicio = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c != '\n' && c != '\r') continue;
        Linha l;
        l.texto = bytes.mid(inicio, i - inicio);
        if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n') {
            l.fim = "\r\n";
            ++i;
        } else {
            l.fim = QByteArray(1, c);
        }
        linhas.append(l);
        inicio = i + 1;
    }
    if (inicio < n) linhas.append(Linha{bytes.mid(inicio), QByteArray()});
    return linhas;
}

std::optional<QString> nomeSecao(const QByteArray& linha) {
    const QString t = win1252::decode(linha).trimmed();
    if (!t.startsWith(QLatin1Char('['))) return std::nullopt;
    const qsizetype fecha = t.indexOf(QLatin1Char(']'));
    return (fecha < 0 ? t.mid(1) : t.mid(1, fecha - 1)).trimmed();
}

// The key of a "key=value" line (comments and other lines give nothing).
std::optional<QString> nomeChave(const QByteArray& linha) {
    const QString t = win1252::decode(linha);
    const QString aparado = t.trimmed();
    if (aparado.isEmpty() || aparado.startsWith(QLatin1Char(';')) || aparado.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype igual = t.indexOf(QLatin1Char('='));
    if (igual < 0) return std::nullopt;
    return t.left(igual).trimmed();
}

QString valorDaLinha(const QByteArray& linha) {
    // A value the file holds in UTF-8 reads as it was typed.
    QString v = win1252::decodeAceitandoUtf8(linha.mid(linha.indexOf('=') + 1)).trimmed();
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

bool mesmoNome(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Where things are for one section and key.
struct Busca {
    bool secaoAchada = false;
    qsizetype linhaChave = -1;  // line of the key
    qsizetype fimSecao = -1;    // index after the last non-blank line of the first matching section
};

Busca procura(const QList<Linha>& linhas, const QString& secao, const QString& chave) {
    Busca b;
    bool dentro = false;
    bool primeira = false;  // inside the first matching section
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QByteArray& texto = linhas.at(i).texto;
        if (auto s = nomeSecao(texto)) {
            dentro = mesmoNome(*s, secao);
            primeira = dentro && !b.secaoAchada;
            if (dentro) {
                if (!b.secaoAchada) b.fimSecao = i + 1;
                b.secaoAchada = true;
            }
            continue;
        }
        if (!dentro) continue;
        if (primeira && !win1252::decode(texto).trimmed().isEmpty()) b.fimSecao = i + 1;
        if (b.linhaChave < 0) {
            auto k = nomeChave(texto);
            if (k && mesmoNome(*k, chave)) b.linhaChave = i;
        }
    }
    return b;
}

// What cannot be read (missing, a folder, a named pipe) reads as nothing,
// and at once.
QByteArray leBytes(const QString& caminho) {
    try {
        return arquivos::leArquivo(caminho);
    } catch (const arquivos::ErroLeitura&) {
        return {};
    }
}

// The file as it stands on the disk, without reading it: a file replaced
// (the atomic writer's rename, another copy's write) or changed in place
// differs in one of these.
struct Identidade {
    bool existe = false;
    dev_t dispositivo = 0;
    ino_t inode = 0;
    off_t tamanho = 0;
    timespec modificado{};
    timespec alterado{};

    static Identidade de(const QString& caminho) {
        Identidade id;
        struct stat st {};
        if (::stat(QFile::encodeName(caminho).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return id;
        id.existe = true;
        id.dispositivo = st.st_dev;
        id.inode = st.st_ino;
        id.tamanho = st.st_size;
        id.modificado = st.st_mtim;
        id.alterado = st.st_ctim;
        return id;
    }
    bool operator==(const Identidade& o) const {
        return existe == o.existe && dispositivo == o.dispositivo && inode == o.inode && tamanho == o.tamanho &&
               modificado.tv_sec == o.modificado.tv_sec && modificado.tv_nsec == o.modificado.tv_nsec &&
               alterado.tv_sec == o.alterado.tv_sec && alterado.tv_nsec == o.alterado.tv_nsec;
    }
};

QString tamanhoLegivel(qint64 bytes) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(bytes); }

// Beyond anything the program or the suite writes into these files (a few
// keys of folder paths): such a file is damaged or not a settings file, and
// reading it (it is read for every folder the program asks for) would hold
// the start-up for minutes.
void recusaTamanho(const QString& caminho, qint64 tamanho) {
    if (tamanho > ArquivoIni::kTamanhoMaximo)
        throw ErroGravacaoIni(u"O arquivo de configuração %1 tem %2 bytes, mais do que um arquivo de configuração "
                              "pode ter (%3 bytes). Corrija-o ou substitua-o."_s.arg(
                                  caminho, tamanhoLegivel(tamanho), tamanhoLegivel(ArquivoIni::kTamanhoMaximo)));
}

void recusaLinhas(const QString& caminho, const QList<Linha>& linhas) {
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).texto.size() > ArquivoIni::kLinhaMaxima)
            throw ErroGravacaoIni(u"O arquivo de configuração %1 tem na linha %2 um texto de %3 caracteres, mais do "
                                  "que uma linha de configuração pode ter (%4). Corrija-o ou substitua-o."_s.arg(
                                      caminho, QString::number(i + 1), tamanhoLegivel(linhas.at(i).texto.size()),
                                      tamanhoLegivel(ArquivoIni::kLinhaMaxima)));
}

// The lines of the file, bounded, read now.
QList<Linha> leLinhas(const QString& caminho) {
    recusaTamanho(caminho, QFileInfo(caminho).size());
    const QByteArray bytes = leBytes(caminho);
    recusaTamanho(caminho, bytes.size());
    QList<Linha> linhas = divideLinhas(bytes);
    recusaLinhas(caminho, linhas);
    return linhas;
}

// What a read of the file gave, decoded once: the value of each key (the
// first occurrence, whichever of the sections of that name holds it), by
// section and key folded to one case; or the refusal of the file.
struct Leitura {
    Identidade identidade;
    QString recusa;
    QHash<QString, QHash<QString, QString>> secoes;
    // Values the program could not write back as they are (characters
    // beyond Windows-1252): why each is refused, by section and key.
    QHash<QString, QHash<QString, QString>> recusados;
};

QString dobrado(const QString& nome) { return nome.toCaseFolded(); }

std::shared_ptr<const Leitura> decodifica(const QString& caminho, const Identidade& identidade) {
    auto l = std::make_shared<Leitura>();
    l->identidade = identidade;
    try {
        QHash<QString, QString>* atual = nullptr;
        QString secaoAtual, nomeAtual;
        for (const Linha& linha : leLinhas(caminho)) {
            if (auto s = nomeSecao(linha.texto)) {
                secaoAtual = dobrado(*s);
                nomeAtual = *s;
                atual = &l->secoes[secaoAtual];
                continue;
            }
            if (!atual) continue;
            if (auto k = nomeChave(linha.texto)) {
                const QString chave = dobrado(*k);
                if (atual->contains(chave)) continue;
                const QString valor = valorDaLinha(linha.texto);
                atual->insert(chave, valor);
                if (const QString porque = ArquivoIni::recusaValor(valor); !porque.isEmpty())
                    l->recusados[secaoAtual].insert(
                        chave, u"O arquivo de configuração %1 tem na chave %2 da seção [%3] o valor \"%4\": %5"_s.arg(
                                   caminho, *k, nomeAtual, valor, porque));
            }
        }
    } catch (const ErroGravacaoIni& e) {
        l->recusa = e.mensagem();
        l->secoes.clear();
    }
    return l;
}

// The files read in this run, by path. The settings are read once per run
// and again only when the file changed on the disk (this program's own
// writes included): every folder look-up reads them, and reading and
// decoding the file at each one made the start-up's cost grow with the
// file.
std::mutex lidosMutex;
QHash<QString, std::shared_ptr<const Leitura>>& lidos() {
    static QHash<QString, std::shared_ptr<const Leitura>> l;
    return l;
}

std::shared_ptr<const Leitura> leitura(const QString& caminho) {
    const Identidade agora = Identidade::de(caminho);
    {
        const std::lock_guard<std::mutex> trava(lidosMutex);
        const auto it = lidos().constFind(caminho);
        if (it != lidos().cend() && (*it)->identidade == agora) return *it;
    }
    std::shared_ptr<const Leitura> l = decodifica(caminho, agora);
    {
        const std::lock_guard<std::mutex> trava(lidosMutex);
        lidos().insert(caminho, l);
    }
    return l;
}

void esquece(const QString& caminho) {
    const std::lock_guard<std::mutex> trava(lidosMutex);
    lidos().remove(caminho);
}

// The read of the file, or its refusal raised.
std::shared_ptr<const Leitura> leituraAceita(const QString& caminho) {
    std::shared_ptr<const Leitura> l = leitura(caminho);
    if (!l->recusa.isEmpty()) throw ErroGravacaoIni(l->recusa);
    return l;
}

}  // namespace

QString ArquivoIni::recusaValor(const QString& valor) {
    const QString fora = win1252::naoRepresentaveis(valor);
    if (fora.isEmpty()) return {};
    QStringList caracteres;
    for (qsizetype i = 0; i < fora.size(); ++i) {
        const qsizetype n = fora.at(i).isHighSurrogate() && i + 1 < fora.size() ? 2 : 1;
        caracteres << u'"' + fora.mid(i, n) + u'"';
        i += n - 1;
    }
    return u"os arquivos de configuração guardam o texto no padrão Windows-1252, que não tem %1 %2. "
           "Use uma pasta (ou um nome) sem %3."_s.arg(caracteres.size() == 1 ? u"o caractere"_s : u"os caracteres"_s,
                                                   caracteres.join(u", "_s),
                                                   caracteres.size() == 1 ? u"ele"_s : u"eles"_s);
}

ArquivoIni::ArquivoIni(const QString& caminho) {
    const QFileInfo info(caminho);
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    pasta_ = barra < 0 ? QString() : caminho.left(barra + 1);
    nome_ = info.fileName();
}

ArquivoIni::ArquivoIni(const QString& pasta, const QString& nome) : pasta_(pasta), nome_(nome) {}

QString ArquivoIni::caminho() const { return arquivos::localiza(pasta_, nome_); }

bool ArquivoIni::existe() const { return QFileInfo(caminho()).isFile(); }

QString ArquivoIni::le(const QString& secao, const QString& chave, const QString& padrao) const {
    const std::shared_ptr<const Leitura> l = leituraAceita(caminho());
    const auto s = l->secoes.constFind(dobrado(secao));
    if (s == l->secoes.cend()) return padrao;
    const auto v = s->constFind(dobrado(chave));
    if (v == s->cend()) return padrao;
    if (const QString recusa = l->recusados.value(dobrado(secao)).value(dobrado(chave)); !recusa.isEmpty())
        throw ErroGravacaoIni(recusa);
    return *v;
}

void ArquivoIni::grava(const QString& secao, const QString& chave, const QString& valor) const {
    // The suite's other programs and a second copy of this one write the
    // same file: the key is changed on the file as it is under the lock.
    std::optional<arquivos::TravaArquivo> trava;
    try {
        trava.emplace(caminho());
    } catch (const arquivos::ErroGravacao& e) {
        throw ErroGravacaoIni(e.mensagem());
    }
    const QString destino = caminho();
    // A file that is there but cannot be read is not rewritten from nothing:
    // that would drop every other key of the suite's shared file.
    QByteArray original;
    if (QFileInfo::exists(destino)) {
        try {
            recusaTamanho(destino, QFileInfo(destino).size());
            original = arquivos::leArquivo(destino);
        } catch (const arquivos::ErroLeitura& e) {
            throw ErroGravacaoIni(e.mensagem());
        }
        recusaTamanho(destino, original.size());
    }

    QList<Linha> linhas = divideLinhas(original);
    recusaLinhas(destino, linhas);
    QByteArray fimPadrao = "\r\n";
    for (const Linha& l : linhas)
        if (!l.fim.isEmpty()) {
            fimPadrao = l.fim;
            break;
        }
    QString limpo = valor;
    limpo.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (const QString porque = recusaValor(limpo); !porque.isEmpty())
        throw ErroGravacaoIni(u"O valor \"%1\" não pode ser gravado na chave %2 do arquivo de configuração %3: %4"_s.arg(
            limpo, chave, destino, porque));
    const QByteArray bytesValor = win1252::encode(limpo);

    const Busca b = procura(linhas, secao, chave);
    if (b.linhaChave >= 0) {
        Linha& l = linhas[b.linhaChave];
        l.texto = l.texto.left(l.texto.indexOf('=') + 1) + bytesValor;
    } else {
        const Linha nova{win1252::encode(chave) + '=' + bytesValor, fimPadrao};
        if (b.secaoAchada) {
            if (linhas.at(b.fimSecao - 1).fim.isEmpty()) linhas[b.fimSecao - 1].fim = fimPadrao;
            linhas.insert(b.fimSecao, nova);
        } else {
            if (!linhas.isEmpty() && linhas.last().fim.isEmpty()) linhas.last().fim = fimPadrao;
            linhas.append(Linha{'[' + win1252::encode(secao) + ']', fimPadrao});
            linhas.append(nova);
        }
    }

    QByteArray saida;
    saida.reserve(original.size() + bytesValor.size() + 64);
    for (const Linha& l : linhas) saida.append(l.texto).append(l.fim);

    try {
        arquivos::gravaAtomico(destino, saida);
    } catch (const arquivos::ErroGravacao& e) {
        throw ErroGravacaoIni(e.mensagem());
    }
    // Read again at the next look-up (the file is the program's own write now).
    esquece(destino);
}
