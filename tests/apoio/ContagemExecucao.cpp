#include "tests/apoio/ContagemExecucao.h"

#include "core/anexo/APagarExecucao.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/text/Erro.h"

using namespace Qt::StringLiterals;

namespace anexo {

namespace {

// Listens from the start of the process (a static object of the file that
// the counts' readers pull into the program).
class Contagem : public ObservadorExecucao {
public:
    Contagem() { observadorExecucao = this; }
    ~Contagem() override { observadorExecucao = nullptr; }
    void preencheu(bool somada, qint64 nanossegundos) override {
        ++aPagar.preenchimentos;
        if (somada) ++aPagar.preenchimentosSomados;
        aPagar.nanossegundos += nanossegundos;
    }
    void calculou() override { ++calculos; }
    bool reaproveita() const override { return reaproveitaAPagar; }

    ContagemAPagar aPagar;
    int calculos = 0;
    bool reaproveitaAPagar = true;
};

Contagem contagem;

}  // namespace

ContagemAPagar ContagemAPagarDoProcesso() { return contagem.aPagar; }

int CalculosDaExecucao() { return contagem.calculos; }

void ReaproveitaAPagar(bool sim) { contagem.reaproveitaAPagar = sim; }

bool APagarReaproveitado(db::Conexao& conexao) {
    if (!contagem.reaproveitaAPagar) return false;
    // The tables' rows belong to the attachment: only this connection sees them.
    for (const char* tabela : {kTabelaAPagar, kTabelaAPagarSomada, kTabelaLiquidacoesSomadas}) try {
            if (db::valorUnico(conexao, u"SELECT COUNT(*) FROM "_s + QLatin1String(tabela)).toInt() > 0) return true;
        } catch (const Erro&) {
            // The table was never made, or this user may not read it.
        }
    return false;
}

}  // namespace anexo
