/*
 * Runs SQL statements through Firebird's C API and turns their rows into QVariants. setSql
 * rewrites named parameters to "?"; the first execution prepares the statement, lays out one row
 * buffer and keeps the input descriptions. Each execution then binds the values, runs, and fetches
 * row after row into that same buffer, from which valor reads. The work goes into the connection's
 * explicit transaction when one is active, otherwise into a short one held in Dados, which ends on
 * close, on failure or at the end of executa. Text crosses the API in WIN1252.
 */
#include "platform/db/Consulta.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/db/StatusFirebird.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/text/Win1252.h"

using namespace Qt::StringLiterals;

namespace db {

namespace {

constexpr short kCharsetOctets = 1;
constexpr short kCharsetWin1252 = 53;
// Segment lengths travel as unsigned short, so this must stay below 65536.
constexpr int kSegmento = 32 * 1024;

// Firebird counts days from 17 Nov 1858 and time in 1/10000 s.
qint64 diaJulianoBase() {
    static const qint64 base = QDate(1858, 11, 17).toJulianDay();
    return base;
}
QDate dataDe(ISC_DATE d) { return QDate::fromJulianDay(diaJulianoBase() + d); }
// Ten units make a millisecond: 123456 gives 12345 ms, or 00:00:12.345, and the remainder is cut.
QTime horaDe(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10)); }
ISC_DATE iscDate(const QDate& d) { return static_cast<ISC_DATE>(d.toJulianDay() - diaJulianoBase()); }
ISC_TIME iscTime(const QTime& t) { return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10; }

double potencia10(int n) {
    static const double tabela[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    return (n >= 0 && n <= 18) ? tabela[n] : std::pow(10.0, n);
}

// A double as a scaled integer (value * 10^casas) rounded half away from zero
// on its shortest decimal form, so that 1.005 with 2 places gives 101 and not
// 100 as the binary value would.
qint64 escalado(double valor, int casas) {
    // Fifteen significant digits hide the binary tail: the double nearest to 2.675 is written
    // "2.675".
    const QString texto = QString::number(valor, 'g', 15);
    bool ok = false;
    // Decimal shift done on the text when it has no exponent.
    if (!texto.contains(QLatin1Char('e')) && !texto.contains(QLatin1Char('E'))) {
        QString t = texto;
        // The sign comes off here and goes back on at the end, so -2.675 is rounded on the same
        // digits as 2.675 and gives -268 with 2 places.
        bool negativo = t.startsWith(QLatin1Char('-'));
        if (negativo) t.remove(0, 1);
        QString inteira = t.section(QLatin1Char('.'), 0, 0);
        // Padded below to at least casas + 1 digits: the first casas join the integer part and the
        // next one decides the rounding. 2.675 with 2 places splits into 267 and a 5, which gives
        // 268; 3 with 2 places becomes 300 and a 0.
        QString frac = t.section(QLatin1Char('.'), 1);
        while (frac.size() < casas + 1) frac.append(QLatin1Char('0'));
        QString digitos = inteira + frac.left(casas);
        qint64 n = digitos.toLongLong(&ok);
        if (ok) {
            if (frac.at(casas) >= QLatin1Char('5')) ++n;
            return negativo ? -n : n;
        }
    }
    // Texts with an exponent, such as 1e-05 or 1e+15, end up here, as do digits too long for a
    // qint64.
    return static_cast<qint64>(std::llround(valor * potencia10(casas)));
}

bool ehBlob(short tipo) { return tipo == SQL_BLOB; }

// An input variable as the statement described it; each execution puts
// its value's own type in the variable, so the description is kept apart.
struct DescricaoEntrada {
    // The lowest bit of tipo is Firebird's "may be null" flag, and escala is negative for
    // decimals: -2 means two places.
    short tipo, subtipo, tamanho, escala;
};

// Memory of one execution's input parameters.
struct Entrada {
    // One block per parameter, to which the variable's sqldata points; it has to live until the
    // execute call returns.
    std::vector<std::vector<char>> dados;
    std::vector<short> indicadores;
};

// The memory comes zeroed, so sqld is 0 until Firebird fills it in. The caller owns it and
// releases it with std::free, not delete. There is room for at least one variable even when n is
// 0.
XSQLDA* novoSqlda(int n) {
    const int m = n < 1 ? 1 : n;
    auto* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(m)));
    da->version = SQLDA_VERSION1;
    da->sqln = static_cast<ISC_SHORT>(m);
    return da;
}

}  // namespace

// Firebird's side of one Consulta. The variables of saida point into buffer and indicadores, so
// these two may only change size in prepara, which sets the pointers again.
struct Consulta::Dados {
    isc_stmt_handle stmt = 0;
    isc_tr_handle propria = 0;  // the statement's own short transaction
    XSQLDA* saida = nullptr;
    XSQLDA* entrada = nullptr;
    std::vector<char> buffer;  // output row
    std::vector<short> indicadores;
    std::vector<DescricaoEntrada> originais;  // input variables as described
    int tipoComando = 0;
    bool preparada = false;

    // Frees only the descriptors; the statement and the transaction need the API and are ended by
    // liberaRecursos, which ~Consulta calls before this runs.
    ~Dados() {
        std::free(saida);
        std::free(entrada);
    }
    // Chosen at each call by whether an explicit transaction is active at that moment. The address
    // is handed out, not the handle, because the API takes a pointer to it.
    isc_tr_handle* transacao(Conexao& c) { return c.emTransacao() ? c.transacaoExplicita() : &propria; }
};

// Registering lets Conexao::fecha release this statement before it detaches. The connection must
// outlive the query, whose destructor still uses it.
Consulta::Consulta(Conexao& conexao) : conexao_(&conexao), d_(std::make_unique<Dados>()) { conexao_->registra(this); }

Consulta::~Consulta() {
    liberaRecursos();
    conexao_->desregistra(this);
}

// The statement handle belongs to the old attachment, so it is dropped while conexao_ still points
// there. Text, names and values stay, and the next execution prepares them on the new connection.
void Consulta::setConexao(Conexao& conexao) {
    if (&conexao == conexao_) return;
    liberaRecursos();
    conexao_->desregistra(this);
    conexao_ = &conexao;
    conexao_->registra(this);
}

void Consulta::setSql(const QString& sql) {
    liberaRecursos();
    sql_ = sql;
    QStringList nomes;
    sqlFirebird_ = traduzParametros(sql, nomes);
    nomes_ = nomes;
    // Every value starts as an invalid QVariant, so a parameter that is not set goes to Firebird
    // as NULL.
    valores_ = QVector<QVariant>(nomes_.size());
}

QStringList Consulta::nomesParametros() const { return nomes_; }

// A name that occurs several times in the text has one slot per occurrence, and all of them get
// the value. Slots from a plain "?" have an empty name and can only be filled by position.
void Consulta::setParametro(const QString& nome, const QVariant& valor) {
    bool achou = false;
    for (int i = 0; i < nomes_.size(); ++i) {
        if (!nomes_[i].isEmpty() && nomes_[i].compare(nome, Qt::CaseInsensitive) == 0) {
            valores_[i] = valor;
            achou = true;
        }
    }
    if (!achou) throw ErroUso(u"Parâmetro '%1' não encontrado."_s.arg(nome));
}

// The count is by occurrence, not by distinct name: "A = :X OR B = :X" takes two values.
void Consulta::setParametros(const QVariantList& valores) {
    if (valores.size() != valores_.size())
        throw ErroUso(u"A instrução tem %1 parâmetros; foram dados %2."_s.arg(valores_.size()).arg(valores.size()));
    for (int i = 0; i < valores.size(); ++i) valores_[i] = valores[i];
}

// Also called by Conexao::fecha. The cursor and the own transaction end first, while the handle is
// still valid; the status of the drop is ignored. With preparada false, the next execution
// allocates and prepares the statement again.
void Consulta::liberaRecursos() {
    fecha();
    if (d_->stmt) {
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &d_->stmt, DSQL_drop);
        d_->stmt = 0;
    }
    d_->preparada = false;
}

// Ends the current result but keeps the statement prepared for another run. The cursor is closed
// before its transaction ends. Calling it on a closed query does no harm, and executaInterno
// relies on that.
void Consulta::fecha() {
    ISC_STATUS_ARRAY status;
    if (cursor_ && d_->stmt) isc_dsql_free_statement(status, &d_->stmt, DSQL_close);
    cursor_ = false;
    singleton_ = false;
    aberta_ = false;
    eof_ = true;
    terminaTransacaoPropria(true);
}

// Touches only the query's own transaction, never the explicit one. A successful commit zeroes the
// handle itself; a refused one falls through to the rollback, and the handle is then forgotten
// whatever the rollback answers. No error is raised, so a caller that must know of a failed commit
// has to commit by itself, as executa does.
void Consulta::terminaTransacaoPropria(bool confirma) {
    if (!d_->propria) return;
    ISC_STATUS_ARRAY status;
    if (confirma) {
        isc_commit_transaction(status, &d_->propria);
        if (!interno::falhou(status)) return;
    }
    isc_rollback_transaction(status, &d_->propria);
    d_->propria = 0;
}

// Needs an active transaction, which executaInterno provides, and does nothing while the statement
// is still prepared.
void Consulta::prepara() {
    if (d_->preparada) return;
    Conexao& c = *conexao_;
    ISC_STATUS_ARRAY status;
    if (!d_->stmt) {
        isc_dsql_allocate_statement(status, c.handle(), &d_->stmt);
        interno::verifica(status);
    }
    std::free(d_->saida);
    d_->saida = novoSqlda(20);
    const QByteArray texto = win1252::encode(sqlFirebird_);
    // Length 0 tells Firebird that the text ends at its NUL.
    isc_dsql_prepare(status, d_->transacao(c), &d_->stmt, 0, texto.constData(),
                     static_cast<unsigned short>(c.parametros().dialeto), d_->saida);
    interno::verifica(status);
    // The first descriptor has room for 20 columns. A query with 35 sets sqld to 35 and leaves the
    // rest undescribed, so a descriptor of the right size is allocated and filled by a second
    // call.
    if (d_->saida->sqld > d_->saida->sqln) {
        const int n = d_->saida->sqld;
        std::free(d_->saida);
        d_->saida = novoSqlda(n);
        isc_dsql_describe(status, &d_->stmt, SQLDA_VERSION1, d_->saida);
        interno::verifica(status);
    }

    // Statement type.
    const char item[] = {isc_info_sql_stmt_type};
    char resposta[16] = {};
    isc_dsql_sql_info(status, &d_->stmt, sizeof item, item, sizeof resposta, resposta);
    interno::verifica(status);
    // The answer is the item byte, a two-byte length and then the value, hence the offsets 1 and
    // 3.
    if (resposta[0] == isc_info_sql_stmt_type) {
        const short n = static_cast<short>(isc_vax_integer(resposta + 1, 2));
        d_->tipoComando = static_cast<int>(isc_vax_integer(resposta + 3, n));
    }

    // Output row buffer and field descriptions.
    XSQLDA* s = d_->saida;
    const int n = s->sqld;
    std::vector<size_t> desloc(n);
    size_t total = 0;
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = s->sqlvar[i];
        size_t tam = v.sqllen;
        // For this type sqllen leaves out the two-byte length that precedes the text.
        if ((v.sqltype & ~1) == SQL_VARYING) tam += 2;
        // Each column starts at a multiple of 8: a VARYING of 10 bytes at offset 0 takes 12, and
        // the next column starts at 16.
        total = (total + 7) & ~size_t(7);
        desloc[i] = total;
        total += tam;
    }
    // Both vectors get their final size before the loop below takes addresses inside them;
    // resizing them later would leave sqldata and sqlind dangling.
    d_->buffer.assign(total + 8, 0);
    d_->indicadores.assign(n > 0 ? n : 1, 0);
    campos_.clear();
    indicePorNome_.clear();
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = s->sqlvar[i];
        v.sqldata = d_->buffer.data() + desloc[i];
        v.sqlind = &d_->indicadores[i];
        Campo cp;
        // The alias is the name the query is read by, so "SELECT X AS Y" is found as Y.
        cp.nome = win1252::decode(QByteArray(v.aliasname, v.aliasname_length));
        cp.tabela = win1252::decode(QByteArray(v.relname, v.relname_length));
        // The lowest bit of sqltype tells whether the column may be null; it is masked off
        // wherever the type itself is compared.
        cp.aceitaNulo = (v.sqltype & 1) != 0;
        cp.tamanho = v.sqllen;
        const short tipo = v.sqltype & ~1;
        switch (tipo) {
            case SQL_TEXT:
                cp.tipo = (v.sqlsubtype & 0xFF) == kCharsetOctets ? TipoCampo::Binario : TipoCampo::Texto;
                break;
            case SQL_VARYING:
                cp.tipo = (v.sqlsubtype & 0xFF) == kCharsetOctets ? TipoCampo::Binario : TipoCampo::TextoVariavel;
                break;
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                if (v.sqlscale < 0) {
                    cp.tipo = TipoCampo::Numerico;
                    cp.escala = -v.sqlscale;
                    // The digits that always fit the storage type, not the declared ones: a
                    // NUMERIC(7,2) kept in a 32-bit integer reports 9, with escala 2.
                    cp.precisao = tipo == SQL_SHORT ? 4 : tipo == SQL_LONG ? 9 : 18;
                } else {
                    cp.tipo = TipoCampo::Inteiro;
                }
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                cp.tipo = TipoCampo::Real;
                break;
            case SQL_TYPE_DATE:
                cp.tipo = TipoCampo::Data;
                break;
            case SQL_TYPE_TIME:
                cp.tipo = TipoCampo::Hora;
                break;
            case SQL_TIMESTAMP:
                cp.tipo = TipoCampo::DataHora;
                break;
            case SQL_BLOB:
                // Subtype 1 is Firebird's text blob; any other is handed over as bytes.
                cp.tipo = v.sqlsubtype == 1 ? TipoCampo::Memo : TipoCampo::Binario;
                // sqllen is here the size of the blob's id, which says nothing about its content.
                cp.tamanho = 0;
                break;
            case SQL_BOOLEAN:
                cp.tipo = TipoCampo::Booleano;
                break;
            default:
                throw ErroUso(u"Tipo de coluna não suportado (%1) em %2"_s.arg(tipo).arg(cp.nome));
        }
        const QString chave = cp.nome.toUpper();
        // With two columns of the same name the first one wins; the other can still be read by its
        // index.
        if (!indicePorNome_.contains(chave)) indicePorNome_.insert(chave, i);
        campos_.append(cp);
    }

    // Input parameters.
    std::free(d_->entrada);
    d_->entrada = novoSqlda(static_cast<int>(nomes_.size()));
    isc_dsql_describe_bind(status, &d_->stmt, SQLDA_VERSION1, d_->entrada);
    interno::verifica(status);
    if (d_->entrada->sqld > d_->entrada->sqln) {
        const int m = d_->entrada->sqld;
        std::free(d_->entrada);
        d_->entrada = novoSqlda(m);
        isc_dsql_describe_bind(status, &d_->stmt, SQLDA_VERSION1, d_->entrada);
        interno::verifica(status);
    }
    if (d_->entrada->sqld != nomes_.size()) {
        // Plain "?" written with parameter checking off, or a mismatch.
        nomes_ = QStringList();
        for (int i = 0; i < d_->entrada->sqld; ++i) nomes_.append(QString());
        // Values already given keep their positions; slots added here are NULL.
        valores_.resize(d_->entrada->sqld);
    }
    // Binding overwrites type, length and scale in the input variables, so the next execution
    // needs this copy to start from.
    d_->originais.clear();
    for (int i = 0; i < d_->entrada->sqld; ++i) {
        const XSQLVAR& v = d_->entrada->sqlvar[i];
        d_->originais.push_back({v.sqltype, v.sqlsubtype, v.sqllen, v.sqlscale});
    }
    // Set last: a throw at any step above leaves it false, and the next execution goes through the
    // whole preparation again.
    d_->preparada = true;
}

namespace {

void poeTextoEm(XSQLVAR& v, Entrada& e, const QByteArray& bytes, short charset) {
    e.dados.emplace_back(bytes.constBegin(), bytes.constEnd());
    // An empty text is not NULL: it goes with length 0, and the spare byte only gives sqldata an
    // address to point to.
    if (e.dados.back().empty()) e.dados.back().push_back(0);
    v.sqltype = SQL_TEXT | 1;
    v.sqlsubtype = charset;
    v.sqlscale = 0;
    v.sqllen = static_cast<ISC_SHORT>(bytes.size());
    v.sqldata = e.dados.back().data();
}

// sqllen comes from sizeof(T), so T must be the very C type Firebird uses for tipo, such as
// ISC_INT64 for SQL_INT64.
template <typename T>
void poeBinario(XSQLVAR& v, Entrada& e, short tipo, T valor, short escala = 0) {
    e.dados.emplace_back(sizeof(T));
    std::memcpy(e.dados.back().data(), &valor, sizeof(T));
    v.sqltype = static_cast<ISC_SHORT>(tipo | 1);
    v.sqlscale = escala;
    v.sqlsubtype = 0;
    v.sqllen = sizeof(T);
    v.sqldata = e.dados.back().data();
}

// The blob is created in the same transaction as the statement that will store its id. Bytes go in
// segments: 70000 of them as 32768, 32768 and 4464. An empty array still creates a blob, which is
// empty and not NULL.
ISC_QUAD gravaBlob(Conexao& c, isc_tr_handle* tr, const QByteArray& bytes) {
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    isc_create_blob2(status, c.handle(), tr, &blob, &id, 0, nullptr);
    interno::verifica(status);
    for (qsizetype pos = 0; pos < bytes.size(); pos += kSegmento) {
        const auto n = static_cast<unsigned short>(std::min<qsizetype>(kSegmento, bytes.size() - pos));
        isc_put_segment(status, &blob, n, bytes.constData() + pos);
        if (interno::falhou(status)) {
            // The cancel gets a status of its own, so that verifica still raises the error of the
            // failed write.
            ISC_STATUS_ARRAY s2;
            isc_cancel_blob(s2, &blob);
            interno::verifica(status);
        }
    }
    isc_close_blob(status, &blob);
    interno::verifica(status);
    return id;
}

// The forms do not depend on the machine's locale: a point for decimals and dates with the year
// first, which Firebird converts by itself. Fifteen digits send 0.1 as "0.1" and not with its
// binary tail.
QString textoDoValor(const QVariant& valor) {
    switch (valor.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return QString::number(valor.toDouble(), 'g', 15);
        case QMetaType::QDate:
            return valor.toDate().toString(u"yyyy-MM-dd"_s);
        case QMetaType::QDateTime:
            return valor.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
        case QMetaType::QTime:
            return valor.toTime().toString(u"HH:mm:ss.zzz"_s);
        case QMetaType::Bool:
            return valor.toBool() ? u"TRUE"_s : u"FALSE"_s;
        default:
            return valor.toString();
    }
}

// Bool is left out, since it has its own case in poeNoTipoDeclarado.
bool ehNumero(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

// Integers are told apart because a trip through double would lose digits above 2^53.
bool ehInteiro(const QVariant& v) {
    return ehNumero(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

// A connection closed after a failure (the server went away and could not
// be reached again at once) is opened again by the next statement, as the
// original platform's connection does when a dataset opens.
void garanteConexao(Conexao& c) {
    // Without a database path no attempt is made, and the error below is raised.
    if (!c.conectada() && !c.banco().isEmpty()) c.abre();
    if (!c.conectada()) throw ErroUso(u"A conexão com o banco de dados não está aberta."_s);
}

// Puts `valor` in `v` in a type the statement declared (`tipo`) when the
// value has it: false when it has not, and the value travels as text.
bool poeNoTipoDeclarado(XSQLVAR& v, Entrada& e, const DescricaoEntrada& o, short tipo, const QVariant& valor) {
    switch (valor.typeId()) {
        case QMetaType::QByteArray:
            // Marked as OCTETS, the bytes are not taken as text of some character set.
            poeTextoEm(v, e, valor.toByteArray(), kCharsetOctets);
            return true;
        case QMetaType::QDate:
            if (tipo == SQL_TYPE_DATE) {
                poeBinario(v, e, SQL_TYPE_DATE, iscDate(valor.toDate()));
                return true;
            }
            if (tipo == SQL_TIMESTAMP) {
                // A date alone goes into a timestamp as midnight of that day.
                ISC_TIMESTAMP ts{iscDate(valor.toDate()), 0};
                poeBinario(v, e, SQL_TIMESTAMP, ts);
                return true;
            }
            break;
        case QMetaType::QDateTime:
            // The declared type decides which half is sent: a DATE drops the time of day and a
            // TIME drops the day.
            if (tipo == SQL_TIMESTAMP || tipo == SQL_TYPE_DATE || tipo == SQL_TYPE_TIME) {
                const QDateTime dt = valor.toDateTime();
                ISC_TIMESTAMP ts{iscDate(dt.date()), iscTime(dt.time())};
                if (tipo == SQL_TYPE_DATE)
                    poeBinario(v, e, SQL_TYPE_DATE, ts.timestamp_date);
                else if (tipo == SQL_TYPE_TIME)
                    poeBinario(v, e, SQL_TYPE_TIME, ts.timestamp_time);
                else
                    poeBinario(v, e, SQL_TIMESTAMP, ts);
                return true;
            }
            break;
        case QMetaType::QTime:
            if (tipo == SQL_TYPE_TIME) {
                poeBinario(v, e, SQL_TYPE_TIME, iscTime(valor.toTime()));
                return true;
            }
            break;
        case QMetaType::Bool:
            if (tipo == SQL_BOOLEAN) {
                poeBinario(v, e, SQL_BOOLEAN, static_cast<FB_BOOLEAN>(valor.toBool()));
                return true;
            }
            if (tipo == SQL_SHORT || tipo == SQL_LONG || tipo == SQL_INT64) {
                poeBinario(v, e, SQL_INT64, static_cast<ISC_INT64>(valor.toBool() ? 1 : 0));
                return true;
            }
            break;
        default:
            break;
    }
    if (ehNumero(valor)) {
        if (tipo == SQL_SHORT || tipo == SQL_LONG || tipo == SQL_INT64) {
            const short casas = static_cast<short>(-o.escala);
            // The value travels as an integer with the column's own scale. For a NUMERIC(9,2),
            // 12.34 goes as 1234 with scale -2, and the integer 5 goes through escalado too and
            // becomes 500. Only integers for a column without decimals skip the double.
            const ISC_INT64 n = ehInteiro(valor) && casas == 0 ? static_cast<ISC_INT64>(valor.toLongLong())
                                                               : escalado(valor.toDouble(), casas);
            poeBinario(v, e, SQL_INT64, n, o.escala);
            return true;
        }
        if (tipo == SQL_FLOAT || tipo == SQL_DOUBLE || tipo == SQL_D_FLOAT) {
            poeBinario(v, e, SQL_DOUBLE, valor.toDouble());
            return true;
        }
    }
    return false;
}

// One parameter's value into its input variable `v`, described as `o`. A
// blob is written first, in the statement's transaction `tr`, and passes
// its id; everything the declared type cannot take travels as text and
// Firebird converts it.
void ligaParametro(XSQLVAR& v, Entrada& e, const DescricaoEntrada& o, const QVariant& valor, Conexao& c,
                   isc_tr_handle* tr) {
    const short tipo = o.tipo & ~1;
    if (valor.isNull() || !valor.isValid()) {
        *v.sqlind = -1;
        // The variable keeps its declared type, so sqldata still gets a block of that size, with 2
        // bytes more for the length of a VARYING.
        e.dados.emplace_back(std::max<int>(o.tamanho + 2, 8), 0);
        v.sqldata = e.dados.back().data();
        return;
    }
    if (ehBlob(tipo)) {
        const QByteArray bytes = valor.typeId() == QMetaType::QByteArray ? valor.toByteArray()
                                                                         : win1252::encode(textoDoValor(valor));
        poeBinario(v, e, SQL_BLOB, gravaBlob(c, tr, bytes));
        // poeBinario has set the subtype to 0; the declared one goes back, so that a text blob is
        // not described as binary.
        v.sqlsubtype = o.subtipo;
        return;
    }
    if (poeNoTipoDeclarado(v, e, o, tipo, valor)) return;
    poeTextoEm(v, e, win1252::encode(textoDoValor(valor)), kCharsetWin1252);
}

// Every input variable of `in` back to its description, then its value in;
// `e` holds the values' memory until the statement has run.
void ligaParametros(XSQLDA* in, Entrada& e, const std::vector<DescricaoEntrada>& descricoes,
                    const QVector<QVariant>& valores, Conexao& c, isc_tr_handle* tr) {
    // Sized once before the loop, because each sqlind points to an element; growing it later would
    // move them.
    e.indicadores.assign(in->sqld > 0 ? in->sqld : 1, 0);
    e.dados.reserve(in->sqld + 1);
    for (int i = 0; i < in->sqld; ++i) {
        XSQLVAR& v = in->sqlvar[i];
        const DescricaoEntrada& o = descricoes[i];
        // The null bit is switched on even where the description lacks it, so that Firebird looks
        // at the indicator.
        v.sqltype = o.tipo | 1;
        v.sqlsubtype = o.subtipo;
        v.sqllen = o.tamanho;
        v.sqlscale = o.escala;
        v.sqlind = &e.indicadores[i];
        ligaParametro(v, e, o, valores[i], c, tr);
    }
}

}  // namespace

// The order matters: fecha ends the previous result and its transaction before a new one starts,
// and the transaction must exist before prepara and before any blob is written. A failure in the
// try block ends in abandonaExecucao and is then raised again.
void Consulta::executaInterno(bool comCursor) {
    Conexao& c = *conexao_;
    garanteConexao(c);
    fecha();
    if (!c.emTransacao()) c.iniciaTransacao(&d_->propria);
    try {
        // Withdrawn, with any cancel it drew, before the cleanup below.
        interno::ChamadaInterrompivel chamada(c.handle());
        prepara();
        // Lives until executaPreparada returns; later fetches do not need the input values.
        Entrada e;
        ligaParametros(d_->entrada, e, d_->originais, valores_, c, d_->transacao(c));
        executaPreparada(comCursor);
    } catch (...) {
        abandonaExecucao();
        throw;
    }
}

// EXECUTE PROCEDURE with outputs gives its one row at once; any other
// statement with columns opens a cursor and stands on its first row.
void Consulta::executaPreparada(bool comCursor) {
    isc_tr_handle* tr = d_->transacao(*conexao_);
    XSQLDA* in = d_->entrada;
    ISC_STATUS_ARRAY status;
    const bool procedimentoComSaida = d_->tipoComando == isc_info_sql_stmt_exec_procedure && d_->saida->sqld > 0;
    if (procedimentoComSaida) {
        // The outputs are written straight into the row buffer, with no cursor to fetch from or to
        // close.
        isc_dsql_execute2(status, tr, &d_->stmt, SQLDA_VERSION1, in->sqld ? in : nullptr, d_->saida);
        interno::verifica(status);
        // From abre the row is current and singleton_ makes proximo end after it; from executa it
        // is not readable, since the query counts as closed.
        aberta_ = comCursor;
        eof_ = !comCursor;
        singleton_ = comCursor;
        return;
    }
    isc_dsql_execute(status, tr, &d_->stmt, SQLDA_VERSION1, in->sqld ? in : nullptr);
    interno::verifica(status);
    singleton_ = false;
    if (comCursor && d_->saida->sqld > 0) {
        aberta_ = true;
        // Set before the first fetch, so that a fetch that fails has its cursor closed by
        // abandonaExecucao.
        cursor_ = true;
        buscaLinha();
    } else if (comCursor) {
        // A statement without columns run through abre counts as open and at its end; its own
        // transaction is committed later, by fecha.
        aberta_ = true;
        eof_ = true;
    }
}

// After a failed execution: no cursor, and the statement's own transaction
// rolled back.
void Consulta::abandonaExecucao() {
    // A statement that was already prepared stays so for another try. An explicit transaction is
    // left as it is, for its owner to decide.
    aberta_ = false;
    eof_ = true;
    if (cursor_ && d_->stmt) {
        ISC_STATUS_ARRAY s;
        isc_dsql_free_statement(s, &d_->stmt, DSQL_close);
    }
    cursor_ = false;
    terminaTransacaoPropria(false);
}

// Each fetch writes over the same buffer, so the previous row is gone unless its values were taken
// with valor or linha. Reaching the end closes nothing: the cursor and the own transaction last
// until fecha or the next execution.
void Consulta::buscaLinha() {
    ISC_STATUS_ARRAY status;
    ISC_STATUS r = 0;
    {
        // A selectable procedure computes its rows as they are fetched.
        interno::ChamadaInterrompivel chamada(conexao_->handle());
        r = isc_dsql_fetch(status, &d_->stmt, SQLDA_VERSION1, d_->saida);
    }
    // 100 is the API's answer for "no more rows" and not an error.
    if (r == 100) {
        eof_ = true;
        return;
    }
    interno::verifica(status);
    eof_ = false;
}

// The own transaction stays open after this returns, because the cursor and the reading of blobs
// need it.
void Consulta::abre() { executaInterno(true); }

// Runs the statement, asks for its row counts and commits at once when the transaction is its own.
// Inside an explicit transaction nothing is committed here.
int Consulta::executa() {
    executaInterno(false);
    int linhas = 0;
    ISC_STATUS_ARRAY status;
    const char item[] = {isc_info_sql_records};
    char resposta[64] = {};
    isc_dsql_sql_info(status, &d_->stmt, sizeof item, item, sizeof resposta, resposta);
    // When the counts cannot be had the result is 0, although the statement has run.
    if (!interno::falhou(status) && resposta[0] == isc_info_sql_records) {
        // Skips the item byte and the two-byte length of the whole group. What follows is a series
        // of tag, two-byte length and value, closed by isc_info_end.
        const char* p = resposta + 3;
        // The bound makes sure that a tag and its length still fit in the answer.
        while (*p != isc_info_end && p < resposta + sizeof resposta - 3) {
            const char tipo = *p++;
            const short n = static_cast<short>(isc_vax_integer(p, 2));
            p += 2;
            const long valor = isc_vax_integer(p, n);
            p += n;
            // Only changed rows count: an UPDATE of 3 rows adds 3, and the count of rows read,
            // which may come in the same answer, is passed over.
            if (tipo == isc_info_req_insert_count || tipo == isc_info_req_update_count ||
                tipo == isc_info_req_delete_count)
                linhas += static_cast<int>(valor);
        }
    }
    if (d_->propria) {
        isc_commit_transaction(status, &d_->propria);
        // Unlike in fecha, a refused commit is raised, since the changes were not kept. The
        // transaction is rolled back first, so the query can be run again.
        if (interno::falhou(status)) {
            ErroBanco erro = interno::erroDe(status);
            terminaTransacaoPropria(false);
            throw erro;
        }
    }
    return linhas;
}

// Does nothing on a closed query or past the end, so an extra call is harmless.
void Consulta::proximo() {
    if (!aberta_ || eof_) return;
    if (singleton_) {
        eof_ = true;
        return;
    }
    buscaLinha();
}

int Consulta::indiceCampo(const QString& nome) const { return indicePorNome_.value(nome.toUpper(), -1); }

// The indicator counts only when the null bit is set. Index and position are not checked here;
// valor does that before calling.
bool Consulta::nulo(int indice) const {
    const XSQLVAR& v = d_->saida->sqlvar[indice];
    return (v.sqltype & 1) && *v.sqlind < 0;
}

QVariant Consulta::valor(const QString& nome) const {
    const int i = indiceCampo(nome);
    if (i < 0) throw ErroUso(u"Campo '%1' não encontrado."_s.arg(nome));
    return valor(i);
}

QVariant Consulta::valor(int indice) const {
    if (!aberta_ || eof_) throw ErroUso(u"A consulta não está posicionada em uma linha."_s);
    if (indice < 0 || indice >= campos_.size()) throw ErroUso(u"Campo %1 não existe."_s.arg(indice));
    if (nulo(indice)) return QVariant();
    const XSQLVAR& v = d_->saida->sqlvar[indice];
    const char* p = v.sqldata;
    const Campo& c = campos_[indice];
    switch (v.sqltype & ~1) {
        case SQL_TEXT:
            if (c.tipo == TipoCampo::Binario) return QByteArray(p, v.sqllen);
            // fromRawData only lends the buffer to decode. A binary value is returned as it is and
            // takes a copy, because the next fetch writes over these bytes.
            return win1252::decode(QByteArray::fromRawData(p, v.sqllen));
        case SQL_VARYING: {
            short n;
            // The first two bytes hold the length of this row's text, which may be shorter than
            // sqllen.
            std::memcpy(&n, p, 2);
            if (c.tipo == TipoCampo::Binario) return QByteArray(p + 2, n);
            return win1252::decode(QByteArray::fromRawData(p + 2, n));
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            qint64 n;
            if ((v.sqltype & ~1) == SQL_SHORT) {
                ISC_SHORT s;
                std::memcpy(&s, p, sizeof s);
                n = s;
            } else if ((v.sqltype & ~1) == SQL_LONG) {
                ISC_LONG l;
                std::memcpy(&l, p, sizeof l);
                n = l;
            } else {
                ISC_INT64 l;
                std::memcpy(&l, p, sizeof l);
                n = l;
            }
            // Columns with decimals come out as double: 1234 with scale -2 gives 12.34.
            if (v.sqlscale < 0) return static_cast<double>(n) / potencia10(-v.sqlscale);
            // Only a 64-bit column gives a qlonglong; the smaller ones give an int, so the
            // variant's type follows the column and not the size of the value.
            if ((v.sqltype & ~1) == SQL_INT64) return QVariant::fromValue<qlonglong>(n);
            return static_cast<int>(n);
        }
        case SQL_FLOAT: {
            float f;
            std::memcpy(&f, p, sizeof f);
            return static_cast<double>(f);
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double dd;
            std::memcpy(&dd, p, sizeof dd);
            return dd;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE dt;
            std::memcpy(&dt, p, sizeof dt);
            return dataDe(dt);
        }
        case SQL_TYPE_TIME: {
            ISC_TIME t;
            std::memcpy(&t, p, sizeof t);
            return horaDe(t);
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, p, sizeof ts);
            return QDateTime(dataDe(ts.timestamp_date), horaDe(ts.timestamp_time));
        }
        case SQL_BOOLEAN:
            return *reinterpret_cast<const FB_BOOLEAN*>(p) != 0;
        // The row holds only the blob's id. The content is read here at each call, in the current
        // transaction, so reading the same column twice fetches it twice.
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, p, sizeof id);
            ISC_STATUS_ARRAY status;
            isc_blob_handle blob = 0;
            Conexao& cx = *conexao_;
            isc_open_blob2(status, cx.handle(), d_->transacao(cx), &blob, &id, 0, nullptr);
            interno::verifica(status);
            QByteArray bytes;
            std::vector<char> seg(kSegmento);
            for (;;) {
                unsigned short lidos = 0;
                const ISC_STATUS r = isc_get_segment(status, &blob, &lidos, kSegmento, seg.data());
                // isc_segment means that the segment was longer than the buffer and the rest comes
                // with the next call; the bytes read so far are good in both cases.
                if (r == 0 || r == isc_segment) {
                    bytes.append(seg.data(), lidos);
                    continue;
                }
                if (r == isc_segstr_eof) break;
                // Closed with a separate status, so that verifica raises the read error, which
                // also leaves the loop.
                ISC_STATUS_ARRAY s2;
                isc_close_blob(s2, &blob);
                interno::verifica(status);
            }
            isc_close_blob(status, &blob);
            if (c.tipo == TipoCampo::Memo) return win1252::decode(bytes);
            return bytes;
        }
    }
    // Not reached for a prepared query: prepara refuses every type that has no case above.
    return QVariant();
}

// A full copy that outlasts the next fetch, with the content of each blob read as well.
QVector<QVariant> Consulta::linha() const {
    QVector<QVariant> r;
    r.reserve(campos_.size());
    for (int i = 0; i < campos_.size(); ++i) r.append(valor(i));
    return r;
}

// Copies the text in one pass and puts "?" for each parameter; nomes gets one entry per
// occurrence, in order. Literals, quoted names and comments are copied untouched: "A = :X AND B =
// ':Y' AND C = :X" becomes "A = ? AND B = ':Y' AND C = ?" with the names X and X.
QString traduzParametros(const QString& sql, QStringList& nomes) {
    nomes.clear();
    QString saida;
    saida.reserve(sql.size());
    const int n = static_cast<int>(sql.size());
    auto identificador = [](QChar ch) {
        return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('$');
    };
    for (int i = 0; i < n;) {
        const QChar ch = sql[i];
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            // String or quoted name; a doubled quote stays inside.
            int j = i + 1;
            while (j < n) {
                if (sql[j] == ch) {
                    // In 'D''AVILA' the two quotes in the middle are skipped together, so the
                    // literal ends at the last one.
                    if (j + 1 < n && sql[j + 1] == ch) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // For a literal that is never closed j is n: the rest of the text is copied and the
            // loop ends.
            saida += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (ch == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // The line break is not part of the piece; the next turn copies it.
            int j = static_cast<int>(sql.indexOf(QLatin1Char('\n'), i));
            if (j < 0) j = n;
            saida += sql.mid(i, j - i);
            i = j;
        } else if (ch == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = static_cast<int>(sql.indexOf(QLatin1String("*/"), i + 2));
            j = j < 0 ? n : j + 2;
            saida += sql.mid(i, j - i);
            i = j;
        } else if (ch == QLatin1Char('?')) {
            nomes.append(QString());
            saida += ch;
            ++i;
        } else if (ch == QLatin1Char(':') && i + 1 < n && identificador(sql[i + 1])) {
            int j = i + 1;
            while (j < n && identificador(sql[j])) ++j;
            // The name is kept without its colon and in the case it was written; setParametro
            // ignores case when it compares.
            nomes.append(sql.mid(i + 1, j - i - 1));
            saida += QLatin1Char('?');
            i = j;
        } else {
            // A colon that no name follows also comes here and stays in the text.
            saida += ch;
            ++i;
        }
    }
    return saida;
}

}  // namespace db
