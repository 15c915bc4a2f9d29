#include "tests/apoio/MotorDosTestes.h"

#include "platform/db/ErroBanco.h"

using namespace Qt::StringLiterals;

namespace db::motor {

Modo modo() { return modoEscolhido; }

QString raiz() { return interno::raizEmUso; }

namespace {

// The engine started (prepara()): from a root of its own, or from the
// system's with the notice.
bool iniciado() { return !raiz().isEmpty() || !avisoModoPadrao().isEmpty(); }

}  // namespace

void escolheModo(Modo m) {
    if (iniciado() && m != modo())
        throw ErroUso(u"O modo do motor do banco de dados só pode ser escolhido antes da primeira conexão."_s);
    modoEscolhido = m;
}

void escolhePaginasCache(int paginas) {
    if (iniciado() && paginas != paginasEscolhidas)
        throw ErroUso(u"O cache do motor do banco de dados só pode ser escolhido antes da primeira conexão."_s);
    paginasEscolhidas = paginas;
}

}  // namespace db::motor
