#pragma once
// How the program ends on a request to end (a desktop logout or shutdown,
// kill, Ctrl+C): installed once, right after the application object.
//
//   AplicacaoLC101 app(argc, argv);
//   instalaTerminoPorSinal(&app);  // before the first box and the first connection

class QObject;

// At the first SIGTERM or SIGINT, on the thread of `aplicacao` between
// events (db::aoSinalDeTermino): the box on the screen closes as cancelled
// and every later one is answered so (ui::cancelaCaixas), the sessions
// close, and the program is asked to end as "Sair" asks it
// (TerminaAplicacao).
void instalaTerminoPorSinal(QObject* aplicacao);
