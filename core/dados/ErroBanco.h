#pragma once
#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

#include "core/rotinas/OperacaoCancelada.h"
#include "platform/db/ErroBanco.h"

// Database error translation: users never see a raw database or library
// message without its Portuguese explanation.

// Shows the message(s) for a database error text caught by a window or a
// dataset handler (several tests may match, each shows its box). After a
// deadlock the program is asked to end; a statement that gave up waiting for
// a row another workstation holds shows only that the data is in use, and
// the program goes on. Always returns true.
bool TrataErroBanco(const QString& Mensagem);

// Shows the message for a Firebird error code. Returns false, showing
// nothing, when the code has no message of its own.
bool MensagemErroInterBase(const db::ErroBanco& E);

// The text of the code's message, empty when the code has none.
QString TextoErroInterBase(long codigo, const QString& mensagem);

// The Portuguese text that the program's handler shows for a database
// error, for a caller that reports it inside a message of its own: the lost
// connection, the code's message, the missing table or column, else the
// database's text after "O seguinte erro ocorreu.".
QString TextoErroBanco(const db::ErroBanco& E);

// True when a database text says that the database was shut down for
// maintenance by its administrator (gfix -shut), or is shutting down.
bool BancoEmManutencao(const QString& Mensagem);

// The part of `M` from position `P` (0-based) up to and including the next
// double quote (or to the end), preceded by a line feed.
QString ExtraiRestricao(int P, const QString& M);

// Shows the message for any exception (the body of Tdm::AppException);
// `reconecta` reopens the shared connection after a lost one, and throws
// when it cannot (the message then says why: the database shut down for
// maintenance, or the connection lost).
void MostraExcecao(std::exception_ptr E, const std::function<void()>& reconecta);
// The texts for the errors of the dataset layer, keyed on their message.
void TrataErroCamadaDados(const QString& M, const std::function<void()>& reconecta);

// Handler for exceptions that no window handled. Tdm installs its
// AppException here; without one a generic message is shown.
using ManipuladorExcecao = std::function<void(QObject* sender, std::exception_ptr erro)>;
void DefineManipuladorExcecao(ManipuladorExcecao manipulador);
// Hands an exception to the installed handler (never throws).
void TrataExcecaoNaoTratada(QObject* sender, std::exception_ptr erro);

// The program's application object: every exception that escapes an event
// handler (a click, a key, a timer...) reaches the installed handler instead
// of ending the program. app/ creates this instead of a plain QApplication.
class AplicacaoLC101 : public QApplication {
public:
    AplicacaoLC101(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
