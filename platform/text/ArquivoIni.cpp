#include "platform/text/ArquivoIni.h"

#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/TravaArquivo.h"
#include "platform/text/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <optional>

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
    const QString t = win1252::decode(linha);
    QString v = t.mid(t.indexOf(QLatin1Char('=')) + 1).trimmed();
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
QByteArray leBytes(const QString& caminho, bool* existe = nullptr) {
    try {
        QByteArray bytes = arquivos::leArquivo(caminho);
        if (existe) *existe = true;
        return bytes;
    } catch (const arquivos::ErroLeitura&) {
        if (existe) *existe = false;
        return {};
    }
}

}  // namespace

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
    const QList<Linha> linhas = divideLinhas(leBytes(caminho()));
    const Busca b = procura(linhas, secao, chave);
    if (b.linhaChave < 0) return padrao;
    return valorDaLinha(linhas.at(b.linhaChave).texto);
}

int ArquivoIni::leInteiro(const QString& secao, const QString& chave, int padrao) const {
    bool ok = false;
    const int v = le(secao, chave).toInt(&ok, 10);
    return ok ? v : padrao;
}

bool ArquivoIni::secaoExiste(const QString& secao) const {
    return procura(divideLinhas(leBytes(caminho())), secao, QString()).secaoAchada;
}

bool ArquivoIni::chaveExiste(const QString& secao, const QString& chave) const {
    return procura(divideLinhas(leBytes(caminho())), secao, chave).linhaChave >= 0;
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
            original = arquivos::leArquivo(destino);
        } catch (const arquivos::ErroLeitura& e) {
            throw ErroGravacaoIni(e.mensagem());
        }
    }

    QList<Linha> linhas = divideLinhas(original);
    QByteArray fimPadrao = "\r\n";
    for (const Linha& l : linhas)
        if (!l.fim.isEmpty()) {
            fimPadrao = l.fim;
            break;
        }
    QString limpo = valor;
    limpo.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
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
}
