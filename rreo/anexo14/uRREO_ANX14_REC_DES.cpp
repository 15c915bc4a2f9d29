#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"

#include <QHash>

#include <variant>

#include "core/rotinas/Rotinas.h"
#include "core/rotinas/FormulaLinhas.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/MemoriaExecucao.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/MascaraCodigo.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Consulta.h"

using namespace Qt::StringLiterals;

uRREO_ANX14_REC_DES::Entrada uRREO_ANX14_REC_DES::Ultima;

const QStringList& uRREO_ANX14_REC_DES::ColunasValor() {
    static const QStringList colunas{u"PREV_INICIAL"_s, u"ALTERACAO"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"SALDO"_s};
    return colunas;
}

namespace {

// A row of the table. A revenue row ("C") with a mask sums the sheets whose
// code the mask accepts; an application row ("D") the payments of the
// commitments whose category it accepts (and, with `tipoPR`, only those on
// records of the pension regime); other rows start at zero.
struct Linha {
    int ordem, grupo, linhama;
    const char* natu;
    const char* codigo;
    const char16_t* nome;
    const char* exportar = "";
    const char* mascara = "";
    bool tipoPR = false;
};
struct Formula {
    int alvo;
    const char* texto;
};
// The balance: ACUMULADA of row 1 less that of row 6.
struct Saldo {
    int ordem, grupo, linhama;
};
using Passo = std::variant<Linha, Formula, Saldo>;

// Rows 5 and 6 carry the totals of their blocks, so that the balance (row
// 14) subtracts the application the annex shows.
const QList<Passo> kPassos = {
    Linha{1, 1, 11, "C", "2000.00.00", u"RECEITAS DE CAPITAL"},
    Linha{2, 1, 0, "C", "2210.00.00", u"   ALIENAÇÃO DE ATIVOS"},
    Linha{3, 1, 12, "C", "2210.00.00", u"     Alienação de Bens Móveis", "Al-Moveis", "221%"},
    Linha{4, 1, 13, "C", "2220.00.00", u"     Alienação de Bens Imóveis", "Al-Imoveis", "222%"},
    Formula{1, "3+4+"},
    Formula{2, "3+4+"},
    Linha{5, 2, 0, "C", "TOTAL     ", u"TOTAL"},
    Formula{5, "3+4+"},
    Linha{6, 3, 0, "D", "APLIC_RECUR", u"APLICAÇÃO DOS RECURSOS DA ALIENAÇÃO DE ATIVOS"},
    Linha{7, 3, 21, "D", "4.0.00.00", u"  Despesas de Capital"},
    Linha{8, 3, 22, "D", "4.4.00.00", u"    Investimentos", "Investimen", "4.4%"},
    Linha{9, 3, 23, "D", "4.5.00.00", u"    Inversões Financeiras", "InversoesF", "4.5%"},
    Linha{10, 3, 24, "D", "4.6.00.00", u"    Amortização da Dívida", "Amortizaca", "4.6%"},
    Formula{7, "8+9+10+"},
    Linha{11, 3, 25, "D", "3.0.00.00", u"  Despesas Correntes dos Regimes de Previdência"},
    Linha{12, 3, 27, "D", "3.0.00.PR", u"     Regime Próprio dos Servidores Públicos", "CorrenRPPS", "3%", true},
    Formula{11, "12+"},
    Linha{13, 4, 0, "D", "TOTAL_DESPESA", u"TOTAL"},
    Formula{13, "7+11+"},
    Formula{6, "7+11+"},
    Saldo{14, 5, 31},
};

QList<FieldDef> campos() {
    return {FieldDef(u"GRUPO"_s, FieldType::Integer),       FieldDef(u"ORDEM"_s, FieldType::Integer),
            FieldDef(u"LINHAMA"_s, FieldType::Integer),     FieldDef(u"NATU"_s, FieldType::String, 2),
            FieldDef(u"CODIGO"_s, FieldType::String, 25),   FieldDef(u"NOME"_s, FieldType::String, 80),
            FieldDef(u"EXPORTAR"_s, FieldType::String, 10), FieldDef(u"PREV_INICIAL"_s, FieldType::Float),
            FieldDef(u"ALTERACAO"_s, FieldType::Float),     FieldDef(u"PREV_ATUAL"_s, FieldType::Float),
            FieldDef(u"ACUMULADA"_s, FieldType::Float),     FieldDef(u"SALDO"_s, FieldType::Float)};
}

// The revenue sheets of asset sales, summed by code: forecast, changes and
// receipts up to the end date (in centavos).
struct Receita {
    QString codre;
    qint64 previsao = 0, alteracao = 0, realizada = 0;
};
// The payments from the "AA" accounts in the period, summed by category and
// kind of appropriation record.
struct Pagamento {
    QString catec, tipo;
    qint64 valor = 0;
};

QList<Receita> leReceitas(db::Conexao& c, const QDate& fim) {
    db::Consulta q(c);
    // One pass over each movement table, restricted to the asset-sale codes
    // (the only ones the rows test).
    q.setSql(
        u"SELECT 1, RECDIS.CODRE, CAST(COALESCE(SUM(RECDIS.TOTOR), 0) AS DOUBLE PRECISION) FROM RECDIS "
        u"WHERE RECDIS.CODRE LIKE '22%' GROUP BY 2 "
        u"UNION ALL SELECT 2, RECDIS.CODRE, CAST(COALESCE(SUM(RECALP.VALOR), 0) AS DOUBLE PRECISION) "
        u"FROM RECALP INNER JOIN RECDIS ON RECDIS.FICHA = RECALP.FICHA "
        u"WHERE RECALP.DTLAN <= ? AND RECDIS.CODRE LIKE '22%' GROUP BY 2 "
        u"UNION ALL SELECT 3, RECDIS.CODRE, CAST(COALESCE(SUM(RECEIT.VAREC), 0) AS DOUBLE PRECISION) "
        u"FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
        u"WHERE RECEIT.DTLAN + 0 <= ? AND RECDIS.CODRE LIKE '22%' GROUP BY 2"_s);
    q.setParametros({fim, fim});
    QHash<QString, Receita> porCodigo;
    for (q.abre(); !q.eof(); q.proximo()) {
        const QString codre = q.valor(1).toString();
        Receita& r = porCodigo[codre];
        r.codre = codre;
        const qint64 v = anexo::Centavos(q.valor(2));
        switch (q.valor(0).toInt()) {
            case 1:
                r.previsao += v;
                break;
            case 2:
                r.alteracao += v;
                break;
            default:
                r.realizada += v;
                break;
        }
    }
    q.fecha();
    return porCodigo.values();
}

QList<Pagamento> lePagamentos(db::Conexao& c, const QDate& inicio, const QDate& fim) {
    db::Consulta q(c);
    // The payments through the few 'AA' accounts are summed by commitment
    // before the commitment and its record are joined: left to itself the
    // engine looks the commitment up for every payment of the period and
    // tests the account afterwards. "+ 0" on the order's and the account's
    // keys has the engine read the orders once, keep those of the 'AA'
    // accounts and meet the payments in a hash, instead of looking each
    // payment's order and account up by key (at scale 30, 1,355,270 to
    // 363,322 page fetches, 0.67 s to 0.26 s of CPU; 0.27 s to 0.10 s at
    // scale 10: it grows with the payments as the look-ups did).
    q.setSql(
        u"SELECT DESPES.CATEC, DESDIS.TIPO, CAST(COALESCE(SUM(A.VAPAG), 0) AS DOUBLE PRECISION) "
        u"FROM (SELECT A.PKEMP, SUM(A.VAPAG) AS VAPAG FROM VIEWVAPAG_ORDPG(?, ?) A "
        u"INNER JOIN CHEQORD ON CHEQORD.ORDPG + 0 = A.ORDPG "
        u"INNER JOIN DESCON ON DESCON.CONTA + 0 = CHEQORD.CONTA "
        u"WHERE DESCON.TIPO = 'AA' GROUP BY 1) A "
        u"INNER JOIN DESPES ON A.PKEMP = DESPES.PKEMP "
        u"INNER JOIN DESDIS ON DESPES.FICHA = DESDIS.FICHA GROUP BY 1, 2"_s);
    q.setParametros({inicio, fim});
    QList<Pagamento> pagamentos;
    for (q.abre(); !q.eof(); q.proximo())
        pagamentos << Pagamento{q.valor(0).toString(), q.valor(1).toString(), anexo::Centavos(q.valor(2))};
    q.fecha();
    return pagamentos;
}

// The payments of the period, read once per run: annex XVIII's summary
// builds this table again for the same months in the run of an export
// screen that printed annex XIV.
QList<Pagamento> pagamentosDaExecucao(db::Conexao& c, const QDate& inicio, const QDate& fim) {
    const QString chave = u"RREO XIV pagamentos|"_s + inicio.toString(Qt::ISODate) + u'|' + fim.toString(Qt::ISODate);
    return *anexo::DaExecucao<QList<Pagamento>>(c, chave, [&] { return lePagamentos(c, inicio, fim); });
}

double acumulada(ClientDataSet& cds, int ordem) {
    return cds.Locate(u"ORDEM"_s, ordem) ? cds.FieldByName(u"ACUMULADA"_s).AsFloat() : 0.0;
}

}  // namespace

void TRREO_ANX14_REC_DES::GeraQuadro(ClientDataSet& CDS, const uRREO_ANX14_REC_DES::Entrada& Entrada,
                                     const anexo::Progresso& BARRAPROGRESSO) {
    anexo::ConferePeriodo(Entrada.DataInicial, Entrada.DataFinal);
    db::Conexao& c = anexo::ConexaoDaEntrada(Entrada.Conexao);
    anexo::RecriaQuadro(CDS, campos());
    BARRAPROGRESSO.inicia(20);
    const QList<Receita> receitas = leReceitas(c, Entrada.DataFinal);
    const QList<Pagamento> pagamentos = pagamentosDaExecucao(c, Entrada.DataInicial, Entrada.DataFinal);
    const QStringList& colunas = uRREO_ANX14_REC_DES::ColunasValor();
    auto dividido = [&](qint64 centavos) { return anexo::DivideUnidade(anexo::Reais(centavos), Entrada.Divisor); };
    // Totals keep as many decimals as the rows they add: the cent of reais.
    const int casas = anexo::CasasNaUnidade(Entrada.Divisor);
    auto identidade = [](int ordem, int grupo, int linhama, const char* natu, const char* codigo, const QString& nome,
                         const char* exportar) {
        return anexo::Identidade{{u"GRUPO"_s, grupo},
                                 {u"ORDEM"_s, ordem},
                                 {u"LINHAMA"_s, linhama},
                                 {u"NATU"_s, QString::fromLatin1(natu)},
                                 {u"CODIGO"_s, QString::fromLatin1(codigo)},
                                 {u"NOME"_s, nome},
                                 {u"EXPORTAR"_s, QString::fromLatin1(exportar)}};
    };

    for (const Passo& passo : kPassos) {
        if (const auto* f = std::get_if<Formula>(&passo)) {
            formula::SomaFormula(CDS, u"ORDEM"_s, f->alvo, QString::fromLatin1(f->texto), colunas, {}, casas);
        } else if (const auto* s = std::get_if<Saldo>(&passo)) {
            // Both operands are already in the print's unit.
            const double saldo = ArredondaValor(acumulada(CDS, 1) - acumulada(CDS, 6), casas);
            anexo::Identidade campos =
                identidade(s->ordem, s->grupo, s->linhama, "S", "SALDO_APLICAR", u"SALDO FINANCEIRO A APLICAR"_s, "");
            campos << anexo::CampoValor{u"PREV_INICIAL"_s, 0.0} << anexo::CampoValor{u"ALTERACAO"_s, 0.0}
                   << anexo::CampoValor{u"PREV_ATUAL"_s, 0.0} << anexo::CampoValor{u"ACUMULADA"_s, saldo}
                   << anexo::CampoValor{u"SALDO"_s, saldo};
            anexo::AcrescentaLinha(CDS, campos);
        } else {
            const Linha& l = std::get<Linha>(passo);
            qint64 previsao = 0, alteracao = 0, realizada = 0, pagos = 0;
            if (*l.mascara) {
                const anexo::CondicaoCodigo condicao(l.mascara, "");
                if (QLatin1String(l.natu) == QLatin1String("C")) {
                    for (const Receita& r : receitas)
                        if (condicao.aceita(r.codre)) {
                            previsao += r.previsao;
                            alteracao += r.alteracao;
                            realizada += r.realizada;
                        }
                } else {
                    for (const Pagamento& p : pagamentos)
                        if (condicao.aceita(p.catec) && (!l.tipoPR || p.tipo == u"PR"_s)) pagos += p.valor;
                }
            }
            anexo::Identidade campos =
                identidade(l.ordem, l.grupo, l.linhama, l.natu, l.codigo, QString::fromUtf16(l.nome), l.exportar);
            if (QLatin1String(l.natu) == QLatin1String("C")) {
                const qint64 atual = previsao + alteracao;
                campos << anexo::CampoValor{u"PREV_INICIAL"_s, dividido(previsao)}
                       << anexo::CampoValor{u"ALTERACAO"_s, dividido(alteracao)}
                       << anexo::CampoValor{u"PREV_ATUAL"_s, dividido(atual)}
                       << anexo::CampoValor{u"ACUMULADA"_s, dividido(realizada)}
                       << anexo::CampoValor{u"SALDO"_s, dividido(atual - realizada)};
            } else {
                // The payments are what the proceeds were applied to: they
                // fill the realised column too, so the balance subtracts them.
                // What is left to liquidate is (c-d), as its heading says:
                // nothing, while both columns carry the payments.
                const double atual = dividido(pagos), realizada = atual;
                campos << anexo::CampoValor{u"PREV_INICIAL"_s, atual} << anexo::CampoValor{u"ALTERACAO"_s, 0.0}
                       << anexo::CampoValor{u"PREV_ATUAL"_s, atual} << anexo::CampoValor{u"ACUMULADA"_s, realizada}
                       << anexo::CampoValor{u"SALDO"_s, atual - realizada};
            }
            anexo::AcrescentaLinha(CDS, campos);
        }
        BARRAPROGRESSO.avanca();
    }
    CDS.SetIndexFieldNames(u"NATU;GRUPO;ORDEM"_s);
    CDS.First();
    BARRAPROGRESSO.avanca();
}
