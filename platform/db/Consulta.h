#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

#include "platform/db/Conexao.h"

namespace db {

// Kind of a result column, as the client dataset needs it.
enum class TipoCampo {
    Inteiro,        // SMALLINT, INTEGER, BIGINT without decimals: int / qlonglong
    Numerico,       // NUMERIC, DECIMAL: double
    Real,           // FLOAT, DOUBLE PRECISION: double
    Texto,          // CHAR: QString exactly as stored, blanks included
    TextoVariavel,  // VARCHAR: QString
    Data,           // DATE: QDate
    Hora,           // TIME: QTime
    DataHora,       // TIMESTAMP: QDateTime (local time)
    Memo,           // BLOB SUB_TYPE TEXT: QString
    Binario,        // other BLOBs, CHAR/VARCHAR in OCTETS: QByteArray
    Booleano,       // BOOLEAN: bool
};

struct Campo {
    QString nome;    // the column's name or alias, as Firebird gives it
    QString tabela;  // table it comes from, empty for expressions
    TipoCampo tipo = TipoCampo::TextoVariavel;
    int tamanho = 0;   // characters for text, bytes otherwise
    int escala = 0;    // decimal places of NUMERIC/DECIMAL
    int precisao = 0;  // digits of NUMERIC/DECIMAL
    bool aceitaNulo = true;
};

// A SQL statement on a connection, with bound parameters. Parameters are
// written ":NOME" (every occurrence of a name takes the same value) or "?"
// (one per occurrence), never pasted into the text. A NULL comes back as an
// invalid QVariant.
//
// A window's builder reads with it on the connection its input names, while
// the annex frame holds the print's run (core/anexo/APagarExecucao.h) and a
// `db::InterrupcaoNoTermino` (a request to end cancels the statement in
// flight). In that order (annex XIV's payments):
//
//   db::Conexao& c = anexo::ConexaoDaEntrada(Entrada.Conexao);
//   db::Consulta q(c);
//   q.setSql(u"SELECT DESPES.CATEC, DESDIS.TIPO, CAST(COALESCE(SUM(A.VAPAG), 0) AS DOUBLE PRECISION) "
//            u"FROM (SELECT A.PKEMP, SUM(A.VAPAG) AS VAPAG FROM VIEWVAPAG_ORDPG(?, ?) A ... "_s);
//   q.setParametros({inicio, fim});  // by position; or q.setParametro(u"EMP"_s, 1) for ":EMP"
//   QList<Pagamento> pagamentos;
//   for (q.abre(); !q.eof(); q.proximo())
//       pagamentos << Pagamento{q.valor(0).toString(), q.valor(1).toString(), anexo::Centavos(q.valor(2))};
//   q.fecha();
//
// For one value, a statement without rows or every row at once,
// platform/db/Auxiliares.h wraps these calls (`db::valorUnico`,
// `db::executaSql`, `db::buscaTodas(c, sql, {DataFinal}).linhas`).
class Consulta {
public:
    explicit Consulta(Conexao& conexao);
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    Conexao& conexao() const { return *conexao_; }
    // Points the query at another connection (closing it first).
    void setConexao(Conexao& conexao);

    void setSql(const QString& sql);

    QStringList nomesParametros() const;                            // one entry per occurrence; "" for "?"
    void setParametro(const QString& nome, const QVariant& valor);  // throws ErroUso for an unknown name
    void setParametros(const QVariantList& valores);                // by position, in order of occurrence

    // Runs a statement that returns rows (SELECT, selectable procedure,
    // EXECUTE PROCEDURE with outputs) and stands on the first row.
    void abre();
    // Runs a statement that returns no rows; gives the rows it changed.
    int executa();
    // Ends the cursor and the statement's own transaction. Never throws.
    void fecha();

    bool aberta() const { return aberta_; }
    bool eof() const { return eof_; }
    void proximo();

    const QVector<Campo>& campos() const { return campos_; }
    int quantidadeCampos() const { return static_cast<int>(campos_.size()); }
    int indiceCampo(const QString& nome) const;  // -1 when absent
    QVariant valor(int indice) const;
    QVariant valor(const QString& nome) const;  // throws ErroUso for an unknown field
    bool nulo(int indice) const;
    QVector<QVariant> linha() const;

    // Called by the connection when it closes.
    void liberaRecursos();

private:
    struct Dados;
    void prepara();
    void executaInterno(bool comCursor);
    void executaPreparada(bool comCursor);
    void abandonaExecucao();
    void terminaTransacaoPropria(bool confirma);
    void buscaLinha();

    Conexao* conexao_;
    QString sql_;
    QString sqlFirebird_;
    QStringList nomes_;
    QVector<QVariant> valores_;
    QVector<Campo> campos_;
    QHash<QString, int> indicePorNome_;
    bool aberta_ = false;
    bool eof_ = true;
    bool cursor_ = false;     // a cursor is open on the statement
    bool singleton_ = false;  // the one row of EXECUTE PROCEDURE
    std::unique_ptr<Dados> d_;
};

// Turns ":NOME" parameters into "?" outside strings, quoted names and
// comments; `nomes` gets one entry per parameter ("" for a plain "?").
QString traduzParametros(const QString& sql, QStringList& nomes);

}  // namespace db
