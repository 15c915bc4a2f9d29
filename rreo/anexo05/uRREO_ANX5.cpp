#include "rreo/anexo05/uRREO_ANX5.h"

#include <QHash>
#include <QVector>
#include <array>
#include <memory>
#include <optional>

#include "core/anexo/APagarExecucao.h"
#include "core/anexo/ConvencaoDeducao.h"
#include "core/rotinas/FormulaLinhas.h"
#include "core/rotinas/Rotinas.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/MascaraCodigo.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Arquivos.h"
#include "platform/text/OperacaoCancelada.h"
#include "rreo/anexo05/LinhasAnexo5.h"

namespace uRREO_ANX5 {
Entrada Ultima;
}  // namespace uRREO_ANX5

using namespace Qt::StringLiterals;
using namespace anexo;
using namespace anexo5;
using uRREO_ANX5::Entrada;

ErroLinhaAnexo5::ErroLinhaAnexo5(int Seq, const QString& Causa)
    : Erro(u"O seguinte erro ocorreu! (ID: %1)\rErro: %2"_s.arg(Seq).arg(Causa)) {}

namespace {

constexpr int kColunas = 7;
using Valores = std::array<qint64, kColunas>;  // centavos, in the order of uRREO_ANX5::Coluna

// ---------------------------------------------------------------------------
// The ledgers, summed by account code
// ---------------------------------------------------------------------------

// One group of a ledger: the code posted to and, for revenue, the code of the
// sheet the record deducts from (NULL when none); for expense, the category
// and the modality; for the cash book, the account's balance code. Revenue
// groups also carry the sign of the sheet's forecast (of the code's, for the
// forecast itself), which gives a deduction sheet its convention.
struct Soma {
    QVariant codigo;
    QVariant segundo;
    qint64 periodo = 0;    // in the bimester (cash book: before it)
    qint64 acumulado = 0;  // up to the end date
    int sinal = 0;         // -1, 0 or 1
};
using Grupos = QVector<Soma>;

// How the fund's records are told apart: the fund is an entity of type 8, or
// its records are marked 'PR' inside the entities.
enum class Modo { Entidade, ContaPR };

// The statements of one database. Each ledger is read the first time a line
// asks for it, so an unreadable ledger is reported against that line.
class Razao {
public:
    Razao(db::Conexao& c, Modo modo) : c_(c), modo_(modo) {}

    const Grupos& previsao() {
        return le(previsao_,
                  u"SELECT RECORC.CODRE, NULL, 0, SUM(RECORC.TOTOR), SIGN(SUM(RECORC.TOTOR)) FROM RECORC "
                  u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = RECORC.EMPRESA WHERE 1 = 1 "_s +
                      cond(u"RECORC"_s) + u" GROUP BY RECORC.CODRE"_s,
                  {});
    }
    const Grupos& alteracoesReceita(const QDate& fim) {
        return le(altReceita_,
                  u"SELECT R.CODRE, F.CODRE, 0, SUM(RECALP.VALOR), "_s + SinalDaFicha(u"R"_s) +
                      u" FROM RECALP "
                      u"INNER JOIN RECDIS R ON R.FICHA = RECALP.FICHA "
                      u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = R.EMPRESA "
                      u"LEFT JOIN RECDIS F ON F.FICHA = RECALP.FICHA_DEDUZ WHERE RECALP.DTLAN <= ? "_s +
                      cond(u"R"_s) + u" GROUP BY R.CODRE, F.CODRE, 5"_s,
                  {fim});
    }
    const Grupos& arrecadacao(const QDate& inicio, const QDate& fim) {
        return le(arrecadacao_,
                  // Summed by sheet first: the sheets' codes are joined to
                  // the sums rather than looked up per receipt.
                  u"SELECT R.CODRE, F.CODRE, SUM(X.PERIODO), SUM(X.ACUMULADO), "_s + SinalDaFicha(u"R"_s) +
                      u" FROM (SELECT RECEIT.FICHA, "
                      u"RECEIT.FICHADEDUZ, SUM(CASE WHEN RECEIT.DTLAN >= ? THEN RECEIT.VAREC ELSE 0 END) AS PERIODO, "
                      u"SUM(RECEIT.VAREC) AS ACUMULADO FROM RECEIT WHERE RECEIT.DTLAN <= ? GROUP BY 1, 2) X "
                      u"INNER JOIN RECDIS R ON R.FICHA = X.FICHA "
                      u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = R.EMPRESA "
                      u"LEFT JOIN RECDIS F ON F.FICHA = X.FICHADEDUZ WHERE 1 = 1 "_s +
                      cond(u"R"_s) + u" GROUP BY R.CODRE, F.CODRE, 5"_s,
                  {inicio, fim});
    }
    const Grupos& dotacao() {
        return le(dotacao_,
                  u"SELECT DESDIS.CATEC, DESDIS.MODALIDADE, 0, SUM(DESDIS.DOTAC) FROM DESDIS "
                  u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE 1 = 1 "_s +
                      cond(u"DESDIS"_s) + u" GROUP BY DESDIS.CATEC, DESDIS.MODALIDADE"_s,
                  {});
    }
    const Grupos& alteracoesDespesa(const QDate& fim) {
        return le(altDespesa_,
                  u"SELECT DESDIS.CATEC, DESDIS.MODALIDADE, 0, SUM(DESALD.VALOR) FROM DESALD "
                  u"INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA "
                  u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE DESALD.DTLAN <= ? "_s +
                      cond(u"DESDIS"_s) + u" GROUP BY DESDIS.CATEC, DESDIS.MODALIDADE"_s,
                  {fim});
    }
    // Liquidations, or (at the year's end with the option) commitments.
    const Grupos& execucao(bool empenho, const QDate& inicio, const QDate& fim) {
        // Read once (asking for the run's sums counts as a statement).
        if (execucao_) return *execucao_;
        // Within a run, the liquidations summed once by the commitment's
        // columns and month.
        const int mesInicial = anexo::MesInicialDoGrao(inicio), mes = anexo::MesDoGrao(fim);
        const anexo::FonteNoGrao grao =
            !empenho && mesInicial > 0 && mes > 0 ? anexo::FonteLiquidacoesSomada(c_) : anexo::FonteNoGrao{};
        if (grao.somada)
            return le(execucao_,
                      u"SELECT L.CATEC, DESDIS.MODALIDADE, SUM(CASE WHEN L.MESL >= ? THEN L.VADEM ELSE 0 END), "
                      u"SUM(L.VADEM) FROM "_s +
                          grao.fonte +
                          u" L INNER JOIN DESDIS ON DESDIS.FICHA = L.FICHAE "
                          u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE L.MESL <= ? "_s +
                          cond(u"DESDIS"_s) + u" GROUP BY L.CATEC, DESDIS.MODALIDADE"_s,
                      {mesInicial, mes});
        // "+ 0" on the sheet's key turns the join around: the engine starts
        // from the fund's sheets (about a tenth), takes their commitments by
        // IX_DESPES_FICHA and those liquidations by IX_LIQUIDACAO_PKEMP,
        // instead of meeting every liquidation's commitment, sheet and entity
        // (at scale 30: the liquidations 1,899,071 to 81,335 page fetches,
        // 0.5 s to 0.05 s of CPU; the commitments, whose whole-year date test
        // reads "+ 0" too, 1,140,578 to 27,791, 0.3 s to 0.03 s).
        const QString sql =
            empenho ? u"SELECT DESPES.CATEC, DESDIS.MODALIDADE, "
                      u"SUM(CASE WHEN DESPES.DATAE >= ? THEN DESPES.VADEM ELSE 0 END), SUM(DESPES.VADEM) "
                      u"FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA + 0 = DESPES.FICHA "
                      u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE DESPES.DATAE + 0 <= ? "_s
                    : u"SELECT DESPES.CATEC, DESDIS.MODALIDADE, "
                      u"SUM(CASE WHEN VIEWLIQ.DATAE >= ? THEN VIEWLIQ.VADEM ELSE 0 END), SUM(VIEWLIQ.VADEM) "
                      u"FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP "
                      u"INNER JOIN DESDIS ON DESDIS.FICHA + 0 = DESPES.FICHA "
                      u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE VIEWLIQ.DATAE <= ? "_s;
        return le(execucao_, sql + cond(u"DESDIS"_s) + u" GROUP BY DESPES.CATEC, DESDIS.MODALIDADE"_s, {inicio, fim});
    }
    // Commitments not yet liquidated at the year's end, committed up to `fim`.
    const Grupos& aPagar(const QDate& fim) {
        if (aPagar_) return *aPagar_;  // read once, as above
        const QString fimExercicio = u"'31.12.'||(SELECT MEXER FROM CADCLI)"_s;
        const int mes = anexo::MesDoGrao(fim);
        const anexo::FonteNoGrao grao =
            anexo::FonteAPagarSomadaSe(c_, mes > 0, fimExercicio, anexo::ValorAPagar::NaoProcessado);
        // Within a run, the payables summed once by the commitment's columns
        // and carrying its sheet's (F stands for the sheet: its TIPO is the
        // sheet's). The few entities are hashed ("+ 0" on their key), not
        // looked up per row of the sums: 167,000 page fetches to 43,000 at
        // scale 30.
        if (grao.somada)
            return le(aPagar_,
                      u"SELECT F.CATEC, F.MODALIDADE, 0, SUM(F.NPROCESSADO) FROM (SELECT A.CATEC, A.MODALIDADE, "
                      u"A.EMPRESA, A.TIPO_FICHA AS TIPO, A.NPROCESSADO FROM "_s +
                          grao.fonte +
                          u" A WHERE A.FICHA_EXISTE = 1 AND A.MESE <= ?) F "
                          u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA + 0 = F.EMPRESA WHERE 1 = 1 "_s +
                          cond(u"F"_s) + u" GROUP BY F.CATEC, F.MODALIDADE"_s,
                      {mes});
        // Each payable meets its commitment by key; the sheet is joined to
        // the sums by the commitment's sheet, once per sheet and category.
        return le(aPagar_,
                  u"SELECT X.CATEC, DESDIS.MODALIDADE, 0, SUM(X.NP) "
                  u"FROM (SELECT DESPES.FICHA, DESPES.CATEC, SUM(A.NPROCESSADO) AS NP FROM "_s +
                      grao.fonte +
                      u" A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP WHERE DESPES.DATAE <= ? GROUP BY 1, 2) X "
                      u"INNER JOIN DESDIS ON DESDIS.FICHA = X.FICHA "
                      u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE 1 = 1 "_s +
                      cond(u"DESDIS"_s) + u" GROUP BY X.CATEC, DESDIS.MODALIDADE"_s,
                  {fim});
    }
    const Grupos& saldoInicial() {
        return le(saldoInicial_,
                  u"SELECT DESCON.BALCO, NULL, 0, SUM(DESCON.SALDOINICIAL) FROM DESCON "
                  u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA WHERE 1 = 1 "_s +
                      cond(u"DESCON"_s) + u" GROUP BY DESCON.BALCO"_s,
                  {});
    }
    // Credits less debits before `inicio` (in `periodo`) and up to `fim`.
    // The fund's few accounts lead: "+ 0" on the account's key keeps the
    // engine from walking the whole cash book to look each movement's
    // account up (at scale 100 it chose that: 1.7 million movements read
    // for the fund's 113 thousand); it takes the fund's accounts first and
    // their movements by IX_ORDCAI_CONTA.
    const Grupos& caixa(const QDate& inicio, const QDate& fim) {
        return le(caixa_,
                  u"SELECT DESCON.BALCO, NULL, "
                  u"SUM(CASE WHEN ORDCAI.DTLAN < ? THEN COALESCE(ORDCAI.CREDI, 0) - COALESCE(ORDCAI.DEBIT, 0) "
                  u"ELSE 0 END), SUM(COALESCE(ORDCAI.CREDI, 0) - COALESCE(ORDCAI.DEBIT, 0)) FROM ORDCAI "
                  u"INNER JOIN DESCON ON DESCON.CONTA + 0 = ORDCAI.CONTA "
                  u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA WHERE ORDCAI.DTLAN <= ? "_s +
                      cond(u"DESCON"_s) + u" GROUP BY DESCON.BALCO"_s,
                  {inicio, fim});
    }

private:
    // The fund's condition on the table `alias` (fixed texts, never input).
    QString cond(const QString& alias) const {
        if (modo_ == Modo::Entidade) return u" AND TABEMPRESA.TIPO = 8"_s;
        return u" AND "_s + alias + u".TIPO = 'PR'"_s;
    }
    const Grupos& le(std::optional<Grupos>& destino, const QString& sql, const QVariantList& parametros) {
        if (!destino) {
            Grupos g;
            for (const auto& l : db::buscaTodas(c_, sql, parametros).linhas)
                g.append({l[0], l[1], Centavos(l[2]), Centavos(l[3]), l.size() > 4 ? l[4].toInt() : 0});
            destino = std::move(g);
        }
        return *destino;
    }

    db::Conexao& c_;
    Modo modo_;
    std::optional<Grupos> previsao_, altReceita_, arrecadacao_, dotacao_, altDespesa_, execucao_, aPagar_,
        saldoInicial_, caixa_;
};

// ---------------------------------------------------------------------------
// Line sums
// ---------------------------------------------------------------------------

bool intraOrcamentario(const QVariant& codigo) {
    const QString c = codigo.toString();
    return c.startsWith(u'7') || c.startsWith(u'8');
}

// How a group of a revenue ledger counts in a line.
enum class Conta {
    Nao,      // not taken
    Lancado,  // taken as posted
    Netado,   // a deduction record netted through the sheet it deducts from (lines 14-16)
    Deducao,  // a deduction sheet of line 25
};

// The revenue side of a line: which groups it takes.
struct FiltroReceita {
    CondicaoCodigo mascaras;
    Fonte fonte;
    bool intra;
    bool deducao;                        // also through the deducted sheet's code (fund-entity mode)
    const QList<CondicaoCodigo>* netas;  // deduction masks of lines 14-16 (fund-entity mode), or null

    // Forecast: the line's codes; no deducted sheet exists there.
    Conta previsao(const Soma& s) const {
        if (!mascaras.aceita(s.codigo)) return Conta::Nao;
        if ((fonte == Fonte::Receita || fonte == Fonte::Deducoes) && intraOrcamentario(s.codigo) != intra)
            return Conta::Nao;
        return fonte == Fonte::Deducoes ? Conta::Deducao : Conta::Lancado;
    }
    // Changes and receipts.
    Conta lancamento(const Soma& s) const {
        if (fonte == Fonte::Reserva) return mascaras.aceita(s.codigo) ? Conta::Lancado : Conta::Nao;
        if (intraOrcamentario(s.codigo) != (fonte == Fonte::ReceitaIntra || intra)) return Conta::Nao;
        if (mascaras.aceita(s.codigo)) {
            // A deduction record already netted by lines 14-16 counts there only.
            if (netas && (fonte == Fonte::Receita || fonte == Fonte::Deducoes))
                for (const CondicaoCodigo& n : *netas)
                    if (n.aceita(s.segundo)) return Conta::Nao;
            return fonte == Fonte::Deducoes ? Conta::Deducao : Conta::Lancado;
        }
        return deducao && mascaras.aceita(s.segundo) ? Conta::Netado : Conta::Nao;
    }
};

// The forecast of the deduction line (line 25) as stored: what gives a
// deduction sheet without a forecast its convention.
qint64 previsaoDasDeducoes(const Grupos& prevista) {
    qint64 r = 0;
    for (const Soma& s : prevista)
        if (CodigoDeducao(s.codigo) && !intraOrcamentario(s.codigo)) r += s.acumulado;
    return r;
}

// One column of the groups of a ledger that a revenue line takes: as
// posted, or a deduction by its sheet's convention, added in line 25 (whose
// formulas subtract it) and subtracted where a patrimonial line nets it.
template <typename F>
qint64 somaReceita(const Grupos& g, F conta, qint64 Soma::*campo, const ConvencaoDeducao& convencao) {
    qint64 r = 0;
    for (const Soma& s : g) {
        switch (conta(s)) {
            case Conta::Nao:
                break;
            case Conta::Lancado:
                r += s.*campo;
                break;
            case Conta::Deducao:
                r += convencao.deduzido(s.sinal, s.*campo);
                break;
            case Conta::Netado:
                r -= convencao.deduzido(s.sinal, s.*campo);
                break;
        }
    }
    return r;
}

struct Contexto {
    Entrada e;
    int bimestre = 0;
    QDate anteriorFim;  // E': the same day one exercise earlier
    Modo modo = Modo::Entidade;
    bool empenhado = false;  // the sixth bimester counts commitments
    std::unique_ptr<Razao> atual, anterior;
    std::optional<QHash<int, qint64>> digitados;  // typed previous-year amounts by line (fund entity only)
    QList<CondicaoCodigo> netas;
};

// Sums of groups accepted by `aceita` (returning 0 or 1): the bimester's and
// the cumulative.
template <typename F>
std::pair<qint64, qint64> soma(const Grupos& g, F aceita) {
    qint64 p = 0, a = 0;
    for (const Soma& s : g)
        if (aceita(s)) {
            p += s.periodo;
            a += s.acumulado;
        }
    return {p, a};
}

void linhaReceita(Contexto& x, const PassoAnexo5& l, Valores& v) {
    const bool entidade = x.modo == Modo::Entidade;
    const FiltroReceita f{CondicaoCodigo(l.mascaras, l.exceto), l.fonte, l.intra,
                          entidade && l.fonte == Fonte::ReceitaDeducao, entidade ? &x.netas : nullptr};
    auto previsao = [&](const Soma& s) { return f.previsao(s); };
    auto lancamento = [&](const Soma& s) { return f.lancamento(s); };
    const Grupos& prevista = x.atual->previsao();
    const Grupos& alteracoes = x.atual->alteracoesReceita(x.e.DataFinal);
    // Each deduction sheet under its convention for the year, the same in
    // every column: a reversal lowers the deductions wherever it falls.
    const ConvencaoDeducao convencao(previsaoDasDeducoes(prevista));
    v[uRREO_ANX5::PREV_INICIAL] = somaReceita(prevista, previsao, &Soma::acumulado, convencao);
    const qint64 previsaoAtual =
        v[uRREO_ANX5::PREV_INICIAL] + somaReceita(alteracoes, lancamento, &Soma::acumulado, convencao);
    if (l.fonte == Fonte::Reserva) {
        v[uRREO_ANX5::ACUMULADO] = previsaoAtual;
        return;
    }
    v[uRREO_ANX5::PREV_ATUAL] = previsaoAtual;
    const Grupos& arrecadada = x.atual->arrecadacao(x.e.DataInicial, x.e.DataFinal);
    v[uRREO_ANX5::PERIODO] = somaReceita(arrecadada, lancamento, &Soma::periodo, convencao);
    v[uRREO_ANX5::ACUMULADO] = somaReceita(arrecadada, lancamento, &Soma::acumulado, convencao);
    // Last year's sheets under last year's conventions.
    if (x.anterior) {
        const Grupos& anterior = x.anterior->arrecadacao(x.anteriorFim, x.anteriorFim);
        v[uRREO_ANX5::ACUMULADO_ANT] = somaReceita(anterior, lancamento, &Soma::acumulado,
                                                   ConvencaoDeducao(previsaoDasDeducoes(x.anterior->previsao())));
    }
}

void linhaDespesa(Contexto& x, const PassoAnexo5& l, Valores& v) {
    const CondicaoCodigo m(l.mascaras, l.exceto);
    const bool todas = QByteArray(l.mascaras).isEmpty();
    const bool intra = l.intra;
    auto aceita = [&](const Soma& s) {
        if (s.segundo.isNull()) return 0;  // a comparison with NULL modality holds neither way
        if ((s.segundo.toString().trimmed() == u"91"_s) != intra) return 0;
        return (todas && !s.codigo.isNull()) || m.aceita(s.codigo) ? 1 : 0;
    };
    v[uRREO_ANX5::PREV_INICIAL] = soma(x.atual->dotacao(), aceita).second;
    v[uRREO_ANX5::PREV_ATUAL] =
        v[uRREO_ANX5::PREV_INICIAL] + soma(x.atual->alteracoesDespesa(x.e.DataFinal), aceita).second;
    const auto [periodo, acumulado] = soma(x.atual->execucao(x.empenhado, x.e.DataInicial, x.e.DataFinal), aceita);
    v[uRREO_ANX5::PERIODO] = periodo;
    v[uRREO_ANX5::ACUMULADO] = acumulado;
    // Only the previous year's sum up to the month's end is printed: asked
    // from the month's first day, so that a run reads it from the run's
    // liquidations summed by month (the period's part is not used).
    if (x.anterior)
        v[uRREO_ANX5::ACUMULADO_ANT] =
            soma(
                x.anterior->execucao(x.empenhado, QDate(x.anteriorFim.year(), x.anteriorFim.month(), 1), x.anteriorFim),
                aceita)
                .second;
    if (x.bimestre == 6) {
        v[uRREO_ANX5::RP_NAO_PROCESSADO] = soma(x.atual->aPagar(x.e.DataFinal), aceita).second;
        if (x.anterior) v[uRREO_ANX5::RP_NAO_PROCESSADO_ANT] = soma(x.anterior->aPagar(x.anteriorFim), aceita).second;
    }
}

void linhaCaixa(Contexto& x, const PassoAnexo5& l, Valores& v) {
    const char* mascaras = l.mascaras;
    if (x.modo == Modo::ContaPR) {
        // Marked accounts: cash, and every bank and investment account
        // together; the other lines have no source.
        if (l.seq == 76)
            mascaras = "3112%|3113%|3114%|3121%";
        else if (l.seq != 75)
            return;
    }
    const CondicaoCodigo m(mascaras, "");
    auto aceita = [&](const Soma& s) { return m.aceita(s.codigo) ? 1 : 0; };
    v[uRREO_ANX5::PREV_ATUAL] = x.bimestre == 1 ? soma(x.atual->saldoInicial(), aceita).second
                                                : soma(x.atual->caixa(x.e.DataInicial, x.e.DataFinal), aceita).first;
    v[uRREO_ANX5::ACUMULADO] = soma(x.atual->caixa(x.e.DataInicial, x.e.DataFinal), aceita).second;
    // Last year's balance on the same date (not E'), its cash book being
    // the whole of that database.
    if (x.anterior && x.modo == Modo::Entidade)
        v[uRREO_ANX5::ACUMULADO_ANT] = soma(x.anterior->caixa(x.e.DataFinal, x.e.DataFinal), aceita).second;
}

// The typed previous-year amounts: VALOR01..VALOR06 by line.
QHash<int, qint64> leDigitados(const QString& arquivo, int bimestre) {
    QHash<int, qint64> r;
    ClientDataSet cds(u"cdsXMLAnt"_s);
    cds.LoadFromFile(arquivo);
    const QString campo = formula::ColunasValor(6).value(bimestre - 1);
    cds.First();
    while (!cds.Eof()) {
        r.insert(cds.FieldByName(u"SEQ"_s).AsInteger(), Centavos(cds.FieldByName(campo).Value()));
        cds.Next();
    }
    cds.Close();
    return r;
}

const QList<FieldDef> kCampos{{"QUADRO", FieldType::Integer},
                              {"SEQ", FieldType::Integer},
                              {"EXPORTAR", FieldType::String, 10},
                              {"NOME", FieldType::String, 255},
                              {"PREV_INICIAL", FieldType::Float},
                              {"PREV_ATUAL", FieldType::Float},
                              {"PERIODO", FieldType::Float},
                              {"ACUMULADO", FieldType::Float},
                              {"ACUMULADO_ANT", FieldType::Float},
                              {"RP_NAO_PROCESSADO", FieldType::Float},
                              {"RP_NAO_PROCESSADO_ANT", FieldType::Float},
                              {"LINHAMA", FieldType::Integer}};

const QStringList kValores{
    u"PREV_INICIAL"_s,      u"PREV_ATUAL"_s,           u"PERIODO"_s, u"ACUMULADO"_s, u"ACUMULADO_ANT"_s,
    u"RP_NAO_PROCESSADO"_s, u"RP_NAO_PROCESSADO_ANT"_s};

Valores calculaLinha(Contexto& x, const PassoAnexo5& l) {
    Valores v{};
    switch (l.fonte) {
        case Fonte::Nenhuma:
            return v;
        case Fonte::Receita:
        case Fonte::ReceitaDeducao:
        case Fonte::Deducoes:
        case Fonte::ReceitaIntra:
        case Fonte::Reserva:
            linhaReceita(x, l, v);
            break;
        case Fonte::Despesa:
            linhaDespesa(x, l, v);
            break;
        case Fonte::Caixa:
            linhaCaixa(x, l, v);
            break;
    }
    // Without last year's database the fund entity's typed amount stands in
    // for last year's cumulative column (the payables column stays 0).
    if (x.digitados && l.fonte != Fonte::Reserva) {
        v[uRREO_ANX5::ACUMULADO_ANT] = x.digitados->value(l.seq, 0);
        v[uRREO_ANX5::RP_NAO_PROCESSADO_ANT] = 0;
    }
    return v;
}

}  // namespace

void TRREO_ANX5::GeraQuadro(ClientDataSet& CDS, const Entrada& Entrada, const anexo::Progresso& BARRAPROGRESSO) {
    ConferePeriodo(Entrada.DataInicial, Entrada.DataFinal);
    Contexto x;
    x.e = Entrada;
    x.bimestre = (Entrada.DataFinal.month() + 1) / 2;
    const int ano = Entrada.DataFinal.year() - 1, mes = Entrada.DataFinal.month();
    x.anteriorFim = QDate(ano, mes, UltimoDiaMes(mes, ano));

    RecriaQuadro(CDS, kCampos);
    BARRAPROGRESSO.inicia(NumeroLinhas());

    db::Conexao& c = ConexaoDaEntrada(Entrada.Conexao);
    x.modo = db::valorUnico(c, u"SELECT COUNT(*) FROM TABEMPRESA WHERE TABEMPRESA.TIPO = '8'"_s).toInt() > 0
                 ? Modo::Entidade
                 : Modo::ContaPR;
    if (x.bimestre == 6)
        x.empenhado = db::valorUnico(c, u"SELECT FIRST 1 EMPENHADOSTN FROM PARAMORC"_s).toString().trimmed() == u"S"_s;
    x.atual = std::make_unique<Razao>(c, x.modo);
    if (Entrada.BaseAnterior) {
        db::Conexao& anterior = ConexaoDaEntrada(Entrada.ConexaoAnt);
        if (!anterior.conectada()) anterior.abre();
        x.anterior = std::make_unique<Razao>(anterior, x.modo);
    } else if (x.modo == Modo::Entidade && !Entrada.PastaDados.isEmpty() &&
               arquivos::existe(Entrada.PastaDados, u"ANX5_PREV_KW63.XML"_s)) {
        x.digitados = leDigitados(arquivos::localiza(Entrada.PastaDados, u"ANX5_PREV_KW63.XML"_s), x.bimestre);
    }
    for (const PassoAnexo5& p : Passos())
        if (p.fonte == Fonte::ReceitaDeducao) x.netas.append(CondicaoCodigo(p.mascaras, p.exceto));

    QHash<int, std::array<double, kColunas>> memoria;  // the line-value store, in reais
    for (const PassoAnexo5& p : Passos()) {
        if (p.formula) {
            const auto totais =
                formula::AvaliaPosfixa(QString::fromLatin1(p.formula), kColunas, formula::GuardaDivisao::PrimeiraColuna,
                                       [&](const QString& termo) -> formula::ValoresTermo {
                                           const int seq = termo.trimmed().toInt();
                                           if (seq == p.seq) return std::nullopt;  // a line never adds itself
                                           const auto it = memoria.constFind(seq);
                                           if (it == memoria.constEnd()) return std::vector<double>(kColunas, 0.0);
                                           return std::vector<double>(it->begin(), it->end());
                                       });
            if (!CDS.Locate(u"SEQ"_s, p.seq)) continue;
            std::array<double, kColunas> linha{};
            CDS.Edit();
            for (int i = 0; i < kColunas; ++i) {
                linha[i] = ArredondaValor(totais[i], 2);
                CDS.FieldByName(kValores[i]).SetAsFloat(linha[i]);
            }
            CDS.Post();
            memoria[p.seq] = linha;
            continue;
        }
        Valores v;
        try {
            v = calculaLinha(x, p);
        } catch (const ErroLinhaAnexo5&) {
            throw;
        } catch (const OperacaoCancelada&) {
            throw;  // the program is to end: no line failed
        } catch (...) {
            throw ErroLinhaAnexo5(p.seq, mensagemDaExcecao(std::current_exception()));
        }
        Identidade campos{{u"QUADRO"_s, p.quadro},
                          {u"SEQ"_s, p.seq},
                          {u"EXPORTAR"_s, QString::fromUtf8(p.exportar)},
                          {u"NOME"_s, QString::fromUtf8(p.nome)},
                          {u"LINHAMA"_s, p.linhaMA}};
        std::array<double, kColunas> linha{};
        for (int i = 0; i < kColunas; ++i) {
            linha[i] = Reais(v[i]);
            campos.append({kValores[i], linha[i]});
        }
        AcrescentaLinha(CDS, campos);
        memoria[p.seq] = linha;
        BARRAPROGRESSO.avanca();
    }
    CDS.SetIndexFieldNames(u"SEQ"_s);
    CDS.First();
}
