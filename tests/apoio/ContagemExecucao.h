#pragma once
// What the runs of this process did (core/anexo/APagarExecucao.h), for the
// tests and the benchmarks: how often the run's tables were filled, how
// long that took, how many values were computed through the run's memory,
// and the switch between the run's tables and the procedure.
//
//   const anexo::ContagemAPagar antes = anexo::ContagemAPagarDoProcesso();
//   ... prints ...
//   EXPECT_EQ(anexo::ContagemAPagarDoProcesso().preenchimentos - antes.preenchimentos, 1);
#include <QtGlobal>

namespace db {
class Conexao;
}

namespace anexo {

struct ContagemAPagar {
    int preenchimentos = 0;         // both tables
    int preenchimentosSomados = 0;  // of which the summed one
    qint64 nanossegundos = 0;
};
// Counted from the start of the process.
ContagemAPagar ContagemAPagarDoProcesso();

// Values computed through DaExecucao (MemoriaExecucao.h), kept or not: a
// value given again adds nothing.
int CalculosDaExecucao();

// Off: every run reads the procedure, as if the table could not be used.
void ReaproveitaAPagar(bool sim);

// True while the run's tables hold rows of `conexao`'s attachment: its
// payables come from them.
bool APagarReaproveitado(db::Conexao& conexao);

}  // namespace anexo
