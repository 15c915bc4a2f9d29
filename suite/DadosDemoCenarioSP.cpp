/*
 * Builds the state audit court's own chart of accounts, ledger and closing balances inside a demo
 * database, all derived from the suite's ledger and budget tables already in it. The table kContas
 * ties the two charts together: it feeds the chart, drives the copy of the entries and decides
 * which accounts are left over for equity. The steps share one connection and one transaction and
 * hand data on only through the tables, so their order matters: the balances come last because
 * they sum every entry posted before. The rows are plain inserts that clear nothing, so the
 * court's tables must start without rows of an earlier run.
 */
#include "suite/DadosDemoCenarioSP.h"

#include <QDate>
#include <QSet>
#include <exception>

#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

// Named once because two places must agree: the suite's 361100 is copied to this account, and
// resultadoNoPatrimonio posts the year's result on it.
constexpr auto kPatrimonio = "241110100";

// The court's chart has nine-digit analytic accounts: cash under 111,
// short-term credits under 112, deposits and withholdings under 211, the
// payables carried under 2121602, court orders under 21217, long-term debt
// under 222, memorandum accounts under 199 and 299.
const ContaTribunal kContas[] = {
    {"311100", "111110100", "CAIXA"},
    {"311200", "111110200", "BANCOS CONTA MOVIMENTO"},
    {"311300", "111110300", "BANCOS CONTA VINCULADA"},
    {"311400", "111110400", "EXATORES"},
    {"311500", "111110500", "NUMERÁRIO EM TRÂNSITO"},
    {"312100", "111150100", "APLICAÇÕES FINANCEIRAS DE LIQUIDEZ IMEDIATA"},
    {"313100", "112110100", "CRÉDITOS A RECEBER"},
    {"313200", "112810100", "DEVEDORES DIVERSOS"},
    {"313400", "112910100", "ADIANTAMENTOS CONCEDIDOS"},
    {"332200", "112420100", "CRÉDITOS A RECEBER A LONGO PRAZO"},
    {"332300", "112430100", "EMPRÉSTIMOS E FINANCIAMENTOS CONCEDIDOS"},
    {"334200", "113110100", "ALMOXARIFADO"},
    {"332100", "121110100", "DÍVIDA ATIVA"},
    {"333000", "122110100", "INVESTIMENTOS PERMANENTES"},
    {"331000", "123110100", "BENS MÓVEIS E IMÓVEIS"},
    {"334100", "124110100", "DIFERIDO"},
    {"323100", "211110100", "CONSIGNAÇÕES"},
    {"323101", "211110200", "CONSIGNAÇÕES BANCÁRIAS"},
    {"323601", "211120100", "CONTRIBUIÇÃO AO RPPS RETIDA"},
    {"323800", "211310100", "DEPÓSITOS DE TERCEIROS"},
    {"324100", "211410100", "DEPÓSITOS E CAUÇÕES"},
    {"341102", "211610100", "OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA"},
    {"321301", "212110100", "FORNECEDORES DO EXERCÍCIO"},
    {"321101", "212160201", "RESTOS A PAGAR PROCESSADOS"},
    {"321103", "212160202", "RESTOS A PAGAR NÃO PROCESSADOS"},
    {"321104", "212160202", "RESTOS A PAGAR NÃO PROCESSADOS"},
    {"321201", "212160202", "RESTOS A PAGAR NÃO PROCESSADOS"},
    {"321102", "212160203", "RESTOS A PAGAR PROCESSADOS DE EXERCÍCIOS ANTERIORES"},
    {"342401", "212170200", "PRECATÓRIOS POSTERIORES A 05/05/2000", "212170100"},
    {"341101", "222120100", "OPERAÇÕES DE CRÉDITO INTERNAS - CONTRATOS"},
    {"341201", "222210100", "DÍVIDA MOBILIÁRIA EXTERNA"},
    {"342201", "222350100", "PARCELAMENTO DE TRIBUTOS"},
    {"342101", "222440100", "PARCELAMENTO DE CONTRIBUIÇÕES PREVIDENCIÁRIAS"},
    {"342103", "222440300", "PARCELAMENTO DE OUTRAS CONTRIBUIÇÕES SOCIAIS"},
    {"342102", "222440400", "PARCELAMENTO DE FGTS"},
    {"343101", "222510100", "PROVISÕES MATEMÁTICAS PREVIDENCIÁRIAS"},
    {"361100", kPatrimonio, "PATRIMÔNIO LÍQUIDO"},
    {"374201", "199510100", "CONTRAGARANTIAS RECEBIDAS - INTERNAS"},
    {"383201", "199510200", "GARANTIAS CONCEDIDAS - INTERNAS"},
    {"374301", "199530100", "CONTRAGARANTIAS RECEBIDAS - EXTERNAS"},
    {"384101", "199520200", "GARANTIAS CONCEDIDAS - EXTERNAS"},
    {"371100", "199520100", "RESPONSABILIDADES POR GARANTIAS CONCEDIDAS"},
    {"371000", "199910100", "RESPONSABILIDADE POR TÍTULOS E VALORES"},
    {"372000", "199920100", "GARANTIAS DE VALORES"},
    {"373000", "199930100", "CONVÊNIOS E CONTRATOS"},
    {"381100", "299510100", "CONTRAGARANTIAS A EXECUTAR"},
    {"380000", "299910100", "PASSIVO COMPENSADO"},
};

// The court's synthetic accounts over them (the prefix is the code).
const struct {
    const char* balco;
    const char* titulo;
} kSinteticas[] = {
    {"1", "ATIVO"},
    {"11", "ATIVO CIRCULANTE"},
    {"111", "DISPONÍVEL"},
    {"112", "CRÉDITOS EM CIRCULAÇÃO"},
    {"113", "ESTOQUES"},
    {"12", "ATIVO NÃO CIRCULANTE"},
    {"19", "ATIVO COMPENSADO"},
    {"2", "PASSIVO"},
    {"21", "PASSIVO CIRCULANTE"},
    {"211", "DEPÓSITOS"},
    {"212", "OBRIGAÇÕES EM CIRCULAÇÃO"},
    {"22", "PASSIVO NÃO CIRCULANTE"},
    {"222", "OBRIGAÇÕES EXIGÍVEIS A LONGO PRAZO"},
    {"24", "PATRIMÔNIO LÍQUIDO"},
    {"29", "PASSIVO COMPENSADO"},
};

// Parameters are bound by position to the question marks of the statement. Nothing is caught here,
// so an exception ends the whole run in criaRazaoTribunal.
void executa(db::Conexao& c, const QString& sql, const QVariantList& parametros = {}) {
    db::Consulta q(c);
    q.setSql(sql);
    q.setParametros(parametros);
    q.executa();
}

// Inserts the synthetic accounts, then the analytic ones mapped from the suite, then the expense
// accounts derived from TABCATEC. It must run before mes14, which takes its list of accounts from
// this chart.
void plano(db::Conexao& c) {
    const QString insere = u"INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES (?, ?, ?, ?, ?)"_s;
    // The first digit decides both the nature and the group: 111110100 becomes a debit account of
    // group 1, 211110100 a credit account of group 2. The expense accounts do not pass through
    // here; their SQL sets 'D' and group '3' itself.
    auto conta = [&](const QString& balco, const char* titulo, const char* tipo) {
        executa(c, insere,
                {balco, QString::fromUtf8(titulo), balco.startsWith(u'1') ? u"D"_s : u"C"_s, QString::fromLatin1(tipo),
                 balco.left(1)});
    };
    for (const auto& s : kSinteticas) conta(QString::fromLatin1(s.balco), s.titulo, "S");
    // Several suite accounts may share one court account: 321103, 321104 and 321201 all map to
    // 212160202. The set lets the chart receive that code once, with the title of its first
    // appearance.
    QSet<QString> feitas;
    auto analitica = [&](const char* balco, const char* titulo) {
        const QString b = QString::fromLatin1(balco);
        if (feitas.contains(b)) return;
        feitas.insert(b);
        conta(b, titulo, "A");
    };
    for (const ContaTribunal& t : kContas) {
        analitica(t.tce, t.titulo);
        if (t.tceAntesDe2000) analitica(t.tceAntesDe2000, "PRECATÓRIOS ANTERIORES A 05/05/2000");
    }
    // These two have no suite account in kContas; lancamentos posts the pension fund's receipts on
    // them.
    analitica(kReceitaRppsDebito, "RECEITA REALIZADA DO RPPS");
    analitica(kReceitaRppsCredito, "EXECUÇÃO DA RECEITA DO RPPS");
    // The expense accounts: "3" + category, group, modality, element and
    // sub-element; an element's "00" account is synthetic when the element
    // has sub-elements of its own.
    executa(c,
            u"INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) "
            "SELECT '3' || T.CATEGORIA || T.GRUPO || T.MODALIDADE || T.ELEMENTO || T.DESDOBRO, T.NOME, 'D', "
            "CASE WHEN T.DESDOBRO = '00' AND EXISTS (SELECT 1 FROM TABCATEC F WHERE F.CATEGORIA = T.CATEGORIA "
            "AND F.GRUPO = T.GRUPO AND F.MODALIDADE = T.MODALIDADE AND F.ELEMENTO = T.ELEMENTO AND F.DESDOBRO <> '00') "
            "THEN 'S' ELSE 'A' END, '3' FROM TABCATEC T WHERE CHAR_LENGTH(T.CATEGORIA || T.GRUPO || T.MODALIDADE || "
            "T.ELEMENTO || T.DESDOBRO) = 8"_s);
    // An element whose sub-elements alone are classifications is a
    // synthetic account of its own.
    executa(c,
            u"INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) "
            "SELECT DISTINCT '3' || T.CATEGORIA || T.GRUPO || T.MODALIDADE || T.ELEMENTO || '00', E.NOME, 'D', 'S', "
            "'3' FROM TABCATEC T INNER JOIN TABELEMENTO E ON E.ELEMENTO = T.ELEMENTO WHERE T.DESDOBRO <> '00' AND "
            "CHAR_LENGTH(T.CATEGORIA || T.GRUPO || T.MODALIDADE || T.ELEMENTO || T.DESDOBRO) = 8 AND NOT EXISTS "
            "(SELECT 1 FROM TABCATEC F WHERE F.CATEGORIA = T.CATEGORIA AND F.GRUPO = T.GRUPO AND F.MODALIDADE = "
            "T.MODALIDADE AND F.ELEMENTO = T.ELEMENTO AND F.DESDOBRO = '00')"_s);
}

// COALESCE turns the null maximum of an empty table into 0, so numbering then starts at 1. The
// result goes stale with the next insert, so callers read it again before each block of new rows.
qint64 ultimaSequencia(db::Conexao& c) {
    db::Consulta q(c);
    q.setSql(u"SELECT COALESCE(MAX(SEQUENCIA), 0) FROM CONDIA_TCE"_s);
    q.abre();
    const qint64 ultima = q.valor(0).toLongLong();
    q.fecha();
    return ultima;
}

// Copied entries keep the suite's SEQUENCIA, so they go in first and the generated rows are
// numbered after the highest of them. Suite accounts outside kContas are not copied;
// resultadoNoPatrimonio picks up their balance.
void lancamentos(db::Conexao& c) {
    // The statement ends in its WHERE clause so that a further condition can be appended. The CAST
    // gives the parameter a type, which a bare question mark in a select list lacks.
    const QString copia =
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, EMPRESA, BALCO, CREDI, DEBIT, DATAE, IE, VINGRUPO, VINCODIGO) "
        "SELECT SEQUENCIA, EMPRESA, EMPRESA, CAST(? AS VARCHAR(15)), CREDI, DEBIT, DATAE, IE, VINGRUPO, VINCODIGO "
        "FROM CONDIA WHERE BALCO = ?"_s;
    // Court orders share one suite account, 342401, and the mark <2000 in the entry's description
    // splits them: marked entries go to 212170100, the others to 212170200. The two conditions
    // must stay exact opposites, or entries would be lost or copied twice. Without COALESCE a null
    // description would satisfy neither of them.
    const QString antes = u" AND COALESCE(DISCRI, '') LIKE '%<2000%'"_s;
    const QString depois = u" AND COALESCE(DISCRI, '') NOT LIKE '%<2000%'"_s;
    for (const ContaTribunal& t : kContas) {
        const QString suite = QString::fromLatin1(t.suite), tce = QString::fromLatin1(t.tce);
        if (!t.tceAntesDe2000) {
            executa(c, copia, {tce, suite});
        } else {
            executa(c, copia + depois, {tce, suite});
            executa(c, copia + antes, {QString::fromLatin1(t.tceAntesDe2000), suite});
        }
        // An account record holds one court code, so records of the split account 342401 take the
        // main one, 212170200.
        executa(c, u"UPDATE DESCON SET BALCO_TCE = ? WHERE BALCO = ?"_s, {tce, suite});
    }
    // The pension fund's receipts, each on the revenue control accounts
    // with its revenue code (eight digits).
    for (const auto& [balco, debito] : {std::pair{kReceitaRppsDebito, true}, std::pair{kReceitaRppsCredito, false}}) {
        // Read on each pass because the first pass has moved the maximum. With 500 as the last
        // number and 30 receipts, the debits take 501 to 530 and the credits 531 to 560.
        const qint64 ultima = ultimaSequencia(c);
        // Each receipt is posted once per pass with the same VAREC, as a debit and then as a
        // credit, so the pair cancels out and leaves the ledger's balance alone. The code
        // 1210.29.01.00 is stored as 12102901. Only entities of TIPO 8 count, so a fund that
        // cenarioPrevidencia turned into type 3 gets no rows here.
        executa(c,
                u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, EMPRESA, BALCO, CREDI, DEBIT, DATAE, IE, CODRE, VINGRUPO, "
                "VINCODIGO) SELECT CAST(? AS INTEGER) + ROW_NUMBER() OVER (ORDER BY "
                "R.DTLAN, R.FICHA, R.VAREC, R.CONTA), D.EMPRESA, D.EMPRESA, CAST(? AS VARCHAR(15)), %1, %2, R.DTLAN, "
                "10, SUBSTRING(REPLACE(D.CODRE, '.', '') FROM 1 FOR 8), D.VINGRUPO, D.VINCODIGO FROM RECEIT R "
                "INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
                "WHERE D.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE TIPO = 8)"_s.arg(
                    debito ? u"0"_s : u"R.VAREC"_s, debito ? u"R.VAREC"_s : u"0"_s),
                {ultima, QString::fromLatin1(balco)});
    }
}

// The court's ledger is closed: what the suite's result accounts (and any
// account the court has no counterpart for) hold at the year's end goes to
// each entity's equity on 31 December, so that the closing month's assets
// equal its liabilities and equity.
void resultadoNoPatrimonio(db::Conexao& c) {
    // The same suite codes that lancamentos copied, quoted for the NOT IN below. Each suite entry
    // is thus either copied or summed into equity, not both.
    QStringList contas;
    for (const ContaTribunal& t : kContas) contas << u"'%1'"_s.arg(QString::fromLatin1(t.suite));
    db::Consulta q(c);
    q.setSql(
        u"SELECT EMPRESA, MAX(DATAE), COALESCE(SUM(DEBIT), 0) - COALESCE(SUM(CREDI), 0) FROM CONDIA "
        "WHERE BALCO NOT IN (%1) GROUP BY EMPRESA ORDER BY EMPRESA"_s.arg(contas.join(u", "_s)));
    struct Saldo {
        int empresa;
        QDate data;
        double valor;
    };
    // The rows are gathered first, so the query is closed before the inserts begin.
    QList<Saldo> saldos;
    for (q.abre(); !q.eof(); q.proximo())
        saldos << Saldo{q.valor(0).toInt(), q.valor(1).toDate(), q.valor(2).toDouble()};
    q.fecha();
    qint64 sequencia = ultimaSequencia(c);
    for (const Saldo& s : saldos) {
        if (s.valor == 0) continue;
        // The sign picks the side: a leftover balance of -100, more credits than debits, becomes a
        // credit of 100 on equity, and +100 a debit. If the entity's suite ledger balances, its
        // copied accounts then sum to zero. The latest entry date supplies only the year.
        executa(c,
                u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, EMPRESA, BALCO, CREDI, DEBIT, DATAE, IE) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, 36)"_s,
                {++sequencia, s.empresa, s.empresa, QString::fromLatin1(kPatrimonio), s.valor < 0 ? -s.valor : 0.0,
                 s.valor > 0 ? s.valor : 0.0, QDate(s.data.year(), 12, 31)});
    }
}

// The closing month's balance (debits less credits) of every balance-sheet
// and memorandum account, synthetic ones summing the accounts under them.
void mes14(db::Conexao& c) {
    // Matching by prefix does the summing: 21 takes in 211110100 and 212110100, while a nine-digit
    // account matches only itself. Credit balances come out negative, and an account without
    // entries gets 0. The closing is stored as month 14, and accounts of group 3 get no row.
    executa(c,
            u"INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) SELECT P.BALCO, 14, "
            "(SELECT COALESCE(SUM(L.DEBIT), 0) - COALESCE(SUM(L.CREDI), 0) FROM CONDIA_TCE L "
            "WHERE L.BALCO STARTING WITH P.BALCO) FROM CONPLA_TCE P "
            "WHERE P.BALCO STARTING WITH '1' OR P.BALCO STARTING WITH '2'"_s);
}

}  // namespace

// Returns an empty string on success and otherwise a message for the user, so database errors and
// standard exceptions do not leave this function.
QString criaRazaoTribunal(const QString& arquivo) {
    try {
        db::ParametrosConexao parametros;
        parametros.banco = arquivo;
        db::Conexao conexao(parametros);
        conexao.abre();
        db::Transacao t;
        // One transaction spans all four steps, and the commit is reached only when each has
        // succeeded, so a chart without its ledger or balances is not committed.
        t.inicia(conexao);
        plano(conexao);
        lancamentos(conexao);
        resultadoNoPatrimonio(conexao);
        mes14(conexao);
        t.commit();
        conexao.fecha();
    } catch (const db::ErroBanco& e) {
        return u"Não foi possível gravar o razão do tribunal em %1: %2"_s.arg(arquivo, e.mensagem());
    } catch (const std::exception& e) {
        return u"Não foi possível gravar o razão do tribunal em %1: %2"_s.arg(arquivo,
                                                                              QString::fromLocal8Bit(e.what()));
    }
    return {};
}

}  // namespace demo
