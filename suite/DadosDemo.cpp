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
    if (b <= a) return a;
    const quint64 faixa = static_cast<quint64>(b - a) + 1;
    return a + static_cast<qint64>(proximo() % faixa);
}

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
