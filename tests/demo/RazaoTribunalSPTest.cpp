// The audit court's ledger of the São Paulo demo, one posting at a time: on
// a copy of the demo each table is built, one posting of R$ 50,000.00 is
// added, and the table is built again. What the posting must move is worked
// out by hand from its account, its entity and its month; every other row
// and column must stay as it was. Two rules are at stake: an asset account
// reads debits less credits (a positive balance prints positive and adds to
// the deductions), and an account counts in one row only (a row with a
// broad prefix leaves out the accounts another row names).
//
// The untouched demo is checked too, against plain statements over the
// court's ledger written from what the rows mean.
#include <QDate>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "rgf/anexo02/uRGF_ANX2.h"
#include "rgf/anexo02/uRGF_ANX2_PR.h"
#include "rgf/anexo04/uRGF_ANX4.h"
#include "rreo/anexo06/uRREO_ANX6.h"
#include "tests/comum/DemoCompartilhada.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kValor = 50000.00;
const QDate kNovembro(2012, 11, 15);  // in the last bimester and the last four-month period only

// A table as row key -> its amount columns.
using Tabela = std::map<int, std::vector<double>>;

Tabela le(ClientDataSet& cds, const QString& chave, const QStringList& colunas) {
    Tabela t;
    cds.SetFiltered(false);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::vector<double>& v = t[cds.FieldByName(chave).AsInteger()];
        for (const QString& c : colunas) v.push_back(cds.FieldByName(c).AsFloat());
    }
    return t;
}

// What one posting must move: row -> the change of each column; rows not
// named do not move.
using Mudancas = std::map<int, std::vector<double>>;

void confereMudancas(const Tabela& antes, const Tabela& depois, const Mudancas& esperado, const QString& caso) {
    ASSERT_EQ(antes.size(), depois.size()) << caso.toStdString();
    for (const auto& [linha, valores] : antes) {
        ASSERT_TRUE(depois.count(linha)) << caso.toStdString() << ": row " << linha;
        const std::vector<double>& novos = depois.at(linha);
        for (size_t c = 0; c < valores.size(); ++c) {
            const double mudou = esperado.count(linha) ? esperado.at(linha)[c] : 0.0;
            EXPECT_NEAR(novos[c] - valores[c], mudou, 0.005)
                << caso.toStdString() << ": row " << linha << ", column " << c;
        }
    }
}

class RazaoTribunalSP : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(copia.banco.isEmpty());
        conexao.setBanco(copia.banco);
        conexao.abre();
        prefeitura = numero(
            u"SELECT MIN(EMPRESA) FROM TABEMPRESA WHERE TIPO IS DISTINCT FROM 8 AND TIPO "
            "IS DISTINCT FROM 2"_s);
        fundo = numero(u"SELECT MIN(EMPRESA) FROM TABEMPRESA WHERE TIPO = 8"_s);
        ASSERT_GT(prefeitura, 0);
        ASSERT_GT(fundo, 0) << "the SP demo has a pension fund of its own";
    }

    int numero(const QString& sql, const QVariantList& parametros = {}) {
        return db::valorUnico(conexao, sql, parametros).toInt();
    }
    double soma(const QString& sql) { return db::valorUnico(conexao, sql).toDouble(); }

    // One posting on the court's ledger (a liability account is credited,
    // an asset debited); the account goes into the court's chart when the
    // demo has none such. Returns the posting's number, for `desfaz`.
    int lanca(const QString& conta, int empresa, double credito, double debito) {
        if (numero(u"SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = ?"_s, {conta}) == 0)
            db::executaSql(conexao,
                           u"INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES (?, 'TESTE', ?, 'A', ?)"_s,
                           {conta, conta.startsWith(u'1') ? u"D"_s : u"C"_s, conta.left(1)});
        const int sequencia = numero(u"SELECT COALESCE(MAX(SEQUENCIA), 0) + 1 FROM CONDIA_TCE"_s);
        db::executaSql(conexao,
                       u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, EMPRESA, BALCO, CREDI, DEBIT, DATAE, IE) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 10)"_s,
                       {sequencia, empresa, empresa, conta, credito, debito, kNovembro});
        return sequencia;
    }
    void desfaz(int sequencia) {
        db::executaSql(conexao, u"DELETE FROM CONDIA_TCE WHERE SEQUENCIA = ?"_s, {sequencia});
    }

    // RREO VI, bimester 6.
    Tabela anexo6() {
        ClientDataSet cds;
        TRREO_ANX6::GeraQuadro(cds, {.DataInicial = QDate(2012, 11, 1),
                                     .DataFinal = QDate(2012, 12, 31),
                                     .Divisor = 1,
                                     .MEXER = u"2012"_s,
                                     .BIM = 6,
                                     .UNID = 1,
                                     .UsaAudesp = u"S"_s,
                                     .EST = u"SP"_s,
                                     .Conexao = &conexao});
        return le(cds, u"SEQ"_s, {u"EXER_ANT"_s, u"BIM_ANT"_s, u"BIM_ATUAL"_s});
    }
    // RGF II, the third four-month period.
    Tabela anexo2() {
        uRGF_ANX2::Entrada e;
        e.PeriodoFinal = QDate(2012, 12, 31);
        e.TIPOGERACAO = u"Q"_s;
        e.SEMESTRE = 3;
        e.UsaAudesp = u"S"_s;
        e.Conexao = &conexao;
        ClientDataSet cds;
        TRGF_ANX2::GeraQuadro(cds, e);
        return le(cds, u"ORDEM"_s, {u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s, u"QUADR3"_s});
    }
    // RGF II's pension table, the whole year.
    Tabela anexo2Previdencia() {
        uRGF_ANX2_PR::Entrada e;
        e.PeriodoInicial = QDate(2012, 1, 1);
        e.PeriodoFinal = QDate(2012, 12, 31);
        e.TipoGeracao = u"Q"_s;
        e.UsaAudesp = u"S"_s;
        e.Conexao = &conexao;
        ClientDataSet cds;
        TRGF_ANX2_PR::GeraQuadro(cds, e);
        return le(cds, u"SEQ"_s, {u"EXER_ANT"_s, u"BIM_ANT"_s, u"BIM_ATUAL"_s});
    }
    // RGF IV, the third four-month period.
    Tabela anexo4() {
        uRGF_ANX4::Entrada e;
        e.DataInicial = QDate(2012, 9, 1);
        e.DataFinal = QDate(2012, 12, 31);
        e.TIPOGERACAO = u"Q"_s;
        e.UsaAudesp = u"S"_s;
        e.Conexao = &conexao;
        ClientDataSet cds;
        TRGF_ANX4::GeraQuadro(cds, e);
        return le(cds, u"ORDEM"_s, {u"PERIODO"_s, u"ACUMULADO"_s});
    }

    // The court's ledger to December: debits less credits of the accounts
    // starting with any of `prefixos`, of the entities outside the pension
    // fund or of the fund.
    double saldoDevedor(const QStringList& prefixos, bool doFundo) {
        QStringList contas;
        for (const QString& p : prefixos) contas << u"L.BALCO STARTING WITH '%1'"_s.arg(p);
        return soma(
            u"SELECT COALESCE(SUM(L.DEBIT), 0) - COALESCE(SUM(L.CREDI), 0) FROM CONDIA_TCE L "
            "INNER JOIN TABEMPRESA E ON E.EMPRESA = L.UG WHERE ("_s +
            contas.join(u" OR "_s) + (doFundo ? u") AND E.TIPO = 8"_s : u") AND E.TIPO IS DISTINCT FROM 8"_s));
    }

    teste::CopiaDemo copia{u"SP"_s};
    db::Conexao conexao;
    int prefeitura = 0, fundo = 0;
};

}  // namespace

// RREO VI: the other financial assets (112) print their debit balance, and
// add to the deductions of their block; the pension block subtracts its
// processed payables.
TEST_F(RazaoTribunalSP, Anexo6HaveresSomamAsDeducoes) {
    const Tabela antes = anexo6();
    // The demo as it is: the assets positive, the deductions their sum.
    const double haveres = saldoDevedor({u"112"_s}, false);
    EXPECT_GT(haveres, 0);
    EXPECT_NEAR(antes.at(4)[2], haveres, 0.005);
    EXPECT_NEAR(antes.at(26)[2], saldoDevedor({u"112"_s}, true), 0.005);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(antes.at(2)[c], std::max(0.0, antes.at(3)[c] + antes.at(4)[c] - antes.at(5)[c]), 0.005) << c;
        EXPECT_NEAR(antes.at(23)[c], antes.at(24)[c] + antes.at(25)[c] + antes.at(26)[c] - antes.at(27)[c], 0.005) << c;
    }
    ASSERT_GT(antes.at(2)[2], 0) << "the deductions are above their floor, so they move with the posting";

    // 50,000.00 debited in November: the year's end column only, so the
    // nominal result moves both in the bimester (c - b) and since January
    // (c - a).
    const double v = kValor;
    struct Caso {
        const char* nome;
        bool fundo;
        Mudancas mudancas;
    };
    const Caso casos[] = {
        {"city hall", false, {{4, {0, 0, v}}, {2, {0, 0, v}}, {6, {0, 0, -v}}, {9, {0, 0, -v}}, {10, {0, -v, -v}}}},
        {"pension fund", true, {{26, {0, 0, v}}, {23, {0, 0, v}}, {28, {0, 0, -v}}, {30, {0, 0, -v}}}},
    };
    for (const Caso& c : casos) {
        const int s = lanca(u"112110100"_s, c.fundo ? fundo : prefeitura, 0, kValor);
        confereMudancas(antes, anexo6(), c.mudancas, QString::fromLatin1(c.nome));
        desfaz(s);
    }
}

// RGF II: a court order posted on 2224702 is row 6's alone (row 7's 22247
// leaves it out), an ARO on 2116 is row 160's alone (row 140's 211 leaves it
// out), and the other financial assets add to the deductions.
TEST_F(RazaoTribunalSP, Anexo2ContaNumaLinhaSo) {
    const Tabela antes = anexo2();
    // The demo as it is: the consolidated debt sums each of its accounts
    // once, whatever rows they fall in.
    const double divida = -saldoDevedor(
        {u"22211"_s,   u"22221"_s,   u"22235"_s, u"2224401"_s, u"2224403"_s, u"2224404"_s, u"22212"_s, u"22222"_s,
         u"2121702"_s, u"2224702"_s, u"221"_s,   u"22231"_s,   u"22232"_s,   u"22236"_s,   u"22239"_s, u"22241"_s,
         u"22242"_s,   u"2224405"_s, u"22247"_s, u"22249"_s,   u"224"_s,     u"2121705"_s, u"21230"_s},
        false);
    EXPECT_GT(divida, 0);
    EXPECT_NEAR(antes.at(1)[3], divida, 0.005);
    EXPECT_NEAR(antes.at(22)[3], saldoDevedor({u"112"_s}, false), 0.005);
    EXPECT_GT(antes.at(22)[3], 0);
    ASSERT_GT(antes.at(20)[3], 0) << "the deductions are above their floor, so they move with the posting";

    const double v = kValor;
    struct Caso {
        const char* conta;
        double credito, debito;
        Mudancas mudancas;
    };
    const Caso casos[] = {
        {"222470201", v, 0, {{6, {0, 0, 0, v}}, {1, {0, 0, 0, v}}, {30, {0, 0, 0, v}}}},
        {"211610100", v, 0, {{160, {0, 0, 0, v}}}},
        {"112110100", 0, v, {{22, {0, 0, 0, v}}, {20, {0, 0, 0, v}}, {30, {0, 0, 0, -v}}}},
    };
    for (const Caso& c : casos) {
        const int s = lanca(QString::fromLatin1(c.conta), prefeitura, c.credito, c.debito);
        confereMudancas(antes, anexo2(), c.mudancas, QString::fromLatin1(c.conta));
        desfaz(s);
    }
}

// RGF II's pension table: cash (111) and the other financial assets (112)
// print their debit balance and add to the deductions, which the net debt
// subtracts.
TEST_F(RazaoTribunalSP, Anexo2PrevidenciaHaveresSomamAsDeducoes) {
    const Tabela antes = anexo2Previdencia();
    EXPECT_NEAR(antes.at(5)[2], saldoDevedor({u"111"_s}, true), 0.005);
    EXPECT_GT(antes.at(5)[2], 0);
    EXPECT_NEAR(antes.at(7)[2], saldoDevedor({u"112"_s}, true), 0.005);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(antes.at(4)[c], antes.at(5)[c] + antes.at(6)[c] + antes.at(7)[c] - antes.at(8)[c], 0.005) << c;
        EXPECT_NEAR(antes.at(9)[c], antes.at(1)[c] - antes.at(4)[c], 0.005) << c;
    }

    const double v = kValor;
    for (const auto& [conta, linha] : {std::pair{"111110200", 5}, std::pair{"112110100", 7}}) {
        const int s = lanca(QString::fromLatin1(conta), fundo, 0, kValor);
        confereMudancas(antes, anexo2Previdencia(), {{linha, {0, 0, v}}, {4, {0, 0, v}}, {9, {0, 0, -v}}},
                        QString::fromLatin1(conta));
        desfaz(s);
    }
}

// RGF IV: under 21222 ("Outras Operações de Crédito", row 15) the accounts
// rows 4 and 16 name count there only; row 15 keeps the rest.
TEST_F(RazaoTribunalSP, Anexo4ContaNumaLinhaSo) {
    const Tabela antes = anexo4();
    const double v = kValor;
    // Row 1 = 2 + 5, 2 = 3 + 4, 5 = 6 + 16, 6 = 7 + 8 + 11 + 14 + 15; row 40 = 1 + 20.
    const std::vector<double> ambas{v, v};
    struct Caso {
        const char* conta;
        Mudancas mudancas;
    };
    const Caso casos[] = {
        {"212220204", {{16, ambas}, {5, ambas}, {1, ambas}, {40, ambas}}},
        {"212220206", {{16, ambas}, {5, ambas}, {1, ambas}, {40, ambas}}},
        {"212220101", {{4, ambas}, {2, ambas}, {1, ambas}, {40, ambas}}},
        {"212220203", {{15, ambas}, {6, ambas}, {5, ambas}, {1, ambas}, {40, ambas}}},
        {"212229901", {{15, ambas}, {6, ambas}, {5, ambas}, {1, ambas}, {40, ambas}}},
    };
    for (const Caso& c : casos) {
        const int s = lanca(QString::fromLatin1(c.conta), prefeitura, kValor, 0);
        confereMudancas(antes, anexo4(), c.mudancas, QString::fromLatin1(c.conta));
        desfaz(s);
    }
}
