/*
 * Supplies the repeatable random numbers behind the generated year, along with small queries on
 * its rows. A caller gets a stream from fluxo, keyed by name, parameters and often a chaveDaLinha
 * key, and draws from it. Each draw advances that stream's state, so the order of draws within a
 * stream is part of the result.
 */
#include "suite/DadosDemo.h"

using namespace Qt::StringLiterals;

namespace demo {

// ---------------------------------------------------------------------------
// Random numbers
// ---------------------------------------------------------------------------

quint64 Aleatorio::proximo() {
    quint64 z = (estado_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

qint64 Aleatorio::entre(qint64 a, qint64 b) {
    // An empty or reversed range gives `a` without using up a draw.
    if (b <= a) return a;
    const quint64 faixa = static_cast<quint64>(b - a) + 1;
    // For 3 to 7 the range is 5, so a draw of 12 gives 3 + 2 = 5.
    return a + static_cast<qint64>(proximo() % faixa);
}

Aleatorio fluxo(QStringView nome, const ParametrosAno& p, quint64 chave) {
    // FNV-1a over the name, then the other parts mixed in one by one through
    // the generator's own step, so that near keys give unrelated streams.
    quint64 h = 0xCBF29CE484222325ULL;
    for (QChar c : nome) {
        h ^= c.unicode();
        h *= 0x100000001B3ULL;
    }
    for (quint64 parte : {p.semente, static_cast<quint64>(p.escala), static_cast<quint64>(p.ano), chave}) {
        Aleatorio misturador(h ^ parte);
        h = misturador.proximo();
    }
    return Aleatorio(h);
}

quint64 chaveDaLinha(int copia, QStringView origem, std::size_t posicao) {
    // Position 0 gets key 1, leaving 0 to streams without a row key.
    if (copia == 0 && origem.isEmpty()) return posicao + 1;
    quint64 h = 0xCBF29CE484222325ULL;
    for (QChar c : origem) {
        h ^= c.unicode();
        h *= 0x100000001B3ULL;
    }
    for (quint64 parte : {static_cast<quint64>(copia), static_cast<quint64>(posicao)}) {
        Aleatorio misturador(h ^ parte);
        h = misturador.proximo();
    }
    // The top bit set: never one of the first copy's reference keys.
    return h | (1ULL << 63);
}

LinhaDesdis* reservaDeContingencia(QVector<LinhaDesdis>& desdis) {
    // Searched from the end to find the last match. The pointer goes into the vector and is
    // invalid once that reallocates.
    for (auto r = desdis.rbegin(); r != desdis.rend(); ++r)
        if (r->extra == QLatin1String("N") && r->catec.startsWith(QLatin1String("9.9"))) return &*r;
    return nullptr;
}

// Keeps the top 53 bits, which a double holds exactly, and scales by 2^-53, so 1.0 is never
// reached.
double Aleatorio::real() { return static_cast<double>(proximo() >> 11) * (1.0 / 9007199254740992.0); }

qint64 BaseAno::totalLinhas() const {
    qint64 n = recdis.size() + recorc.size() + recalp.size() + receit.size() + desdis.size() + desald.size() +
               desorc.size() + despes.size() + liquidacoes.size() + pagamentos.size() + cheqord.size() + frespa.size() +
               descon.size() + ordcai.size() + conpla.size() + condia.size() + fornecedores.size();
    for (const TabelaSimples& t : simples) n += t.linhas.size();
    return n;
}

QString nomeMunicipio() { return u"VALE VERDE"_s; }

}  // namespace demo
