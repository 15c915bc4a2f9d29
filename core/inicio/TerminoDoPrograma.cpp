#include "core/inicio/TerminoDoPrograma.h"

#include "core/comum/Utilitarios.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/ui/Mensagens.h"

// Nothing is closed from inside the signal's event: a window's own code may
// be under it (a modal box), and every file is written whole or not at all.
// The event loops return, then the main window and the data module go in
// order, their transactions rolled back. Closing the box matters also
// before the main window's loop runs (the hand-off refused, the database
// missing or shut down), where nothing else would end the box's wait.
void instalaTerminoPorSinal(QObject* aplicacao) {
    db::aoSinalDeTermino(aplicacao, [] {
        ui::cancelaCaixas();
        FechaSessoes();
        TerminaAplicacao();
    });
}
