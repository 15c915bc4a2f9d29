#include "rgf/anexo05/UClasseRGF462DispCaixa.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include "core/anexo/APagarExecucao.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Consulta.h"
#include "platform/text/Numeros.h"
#include "rgf/comum/FiltroObrigacoes.h"
#include "rgf/comum/MemoriaExecucaoRGF.h"

using namespace Qt::StringLiterals;

namespace caixaRGF {

namespace {
QString chaveVinculo(const QString& g, const QString& c) { return g + u'|' + c; }

// Every row of `q` (entity, group, code, amount), in the statement's order.
QList<Saldo> saldos(db::Consulta& q) {
    QList<Saldo> r;
    for (q.abre(); !q.eof(); q.proximo())
        r << Saldo{q.nulo(0), q.valor(0).toInt(), q.valor(1).toString().trimmed(), q.valor(2).toString().trimmed(),
                   anexo::Centavos(q.valor(3))};
    q.fecha();
    return r;
}
}  // namespace

Cadastros Cadastros::le(db::Conexao& c) {
    Cadastros r;
    db::Consulta q(c);
    q.setSql(u"SELECT EMPRESA, TIPO FROM TABEMPRESA"_s);
    for (q.abre(); !q.eof(); q.proximo()) r.tipoEmpresa.insert(q.valor(0).toInt(), q.nulo(1) ? -1 : q.valor(1).toInt());
    q.fecha();
    q.setSql(u"SELECT VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO FROM VINCODIGO"_s);
    for (q.abre(); !q.eof(); q.proximo())
        r.vinculos.insert(chaveVinculo(q.valor(0).toString().trimmed(), q.valor(1).toString().trimmed()),
                          {q.valor(2).toString(), q.valor(3).toString().trimmed()});
    q.fecha();
    return r;
}

QString Cadastros::vinculado(int empresa, const QString& vingrupo, const QString& vincodigo) const {
    if (tipoEmpresa.value(empresa, -1) == 8) return u"C"_s;
    return vinculos.value(chaveVinculo(vingrupo, vincodigo)).tipo == u"R"_s ? u"B"_s : u"A"_s;
}

QString Cadastros::poder(int empresa) const {
    const int tipo = tipoEmpresa.value(empresa, -1);
    return tipo == 2 ? u"L"_s : tipo == 8 ? u"P"_s : u"E"_s;
}

QString Cadastros::nome(const QString& vingrupo, const QString& vincodigo) const {
    return vinculos.value(chaveVinculo(vingrupo, vincodigo)).nome;
}

Entidades Entidades::daEntrada(const QString& camara, const QString& excluida) {
    // The codes are numbers; text that is none is refused.
    Entidades e;
    if (!camara.trimmed().isEmpty()) {
        e.temCamara = true;
        e.camara = numeros::leInteiro(camara);
    }
    if (!excluida.trimmed().isEmpty()) {
        e.temExcluida = true;
        e.excluida = numeros::leInteiro(excluida);
    }
    return e;
}

QString APagarPorFicha(db::Conexao& c, const QDate& data, const QString& condicao, const QString& condicaoSomada) {
    const auto onde = [](const QString& teste) { return teste.isEmpty() ? QString() : u"WHERE "_s + teste + u' '; };
    const bool podeSomada = condicao.isEmpty() || !condicaoSomada.isEmpty();
    const anexo::FonteNoGrao grao = anexo::FonteAPagarSomadaSe(c, podeSomada, data);
    // The year divided out of yyyymm: an integer in dialect 3, cast from
    // yyyy.mm (never rounded up) in dialect 1.
    if (grao.somada)
        return u"(SELECT A.FICHAE AS FICHA, A.VINGRUPO, A.VINCODIGO, CAST(A.MESE / 100 AS INTEGER) AS ANO, "
               u"SUM(A.APAGAR) AS APAGAR, SUM(A.PROCESSADO) AS PROCESSADO, SUM(A.NPROCESSADO) AS NPROCESSADO, "
               u"SUM(A.VAPAG) AS VAPAG, SUM(A.QUANTAS) AS N FROM "_s +
               grao.fonte + u" A "_s + onde(condicaoSomada) + u"GROUP BY 1, 2, 3, 4)"_s;
    return u"(SELECT D.FICHA, D.VINGRUPO, D.VINCODIGO, EXTRACT(YEAR FROM D.DATAE) AS ANO, SUM(A.APAGAR) AS APAGAR, "
           u"SUM(A.PROCESSADO) AS PROCESSADO, SUM(A.NPROCESSADO) AS NPROCESSADO, SUM(A.VAPAG) AS VAPAG, "
           u"COUNT(*) AS N FROM "_s +
           grao.fonte + u" A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "_s + onde(condicao) + u"GROUP BY 1, 2, 3, 4)"_s;
}

QList<Empenhos> leEmpenhos(db::Conexao& c, int ano) {
    // One pass over the payables at the year's end; the conditions are the
    // statements' ("3211" records, budget records, the year of DATAE), taken
    // once per sheet, link and year instead of once per commitment.
    const QString doAno = u"(X.ANO = ? AND S.EXTRA = 'N')"_s;
    const QString anteriores = u"(S.BALCO LIKE '3211%' AND X.ANO < ?)"_s;
    auto soma = [](const QString& condicao, const QString& campo) {
        return u"SUM(CASE WHEN %1 THEN X.%2 ELSE 0 END)"_s.arg(condicao, campo);
    };
    db::Consulta q(c);
    q.setSql(u"SELECT S.EMPRESA, X.VINGRUPO, X.VINCODIGO, "_s +
             QStringList{u"SUM(CASE WHEN S.BALCO LIKE '3211%' THEN X.APAGAR ELSE 0 END) + "
                         u"SUM(CASE WHEN S.EXTRA = 'N' THEN X.PROCESSADO ELSE 0 END)"_s,
                         soma(doAno, u"APAGAR"_s), soma(doAno, u"PROCESSADO"_s), soma(doAno, u"NPROCESSADO"_s),
                         soma(doAno, u"VAPAG"_s), soma(anteriores, u"PROCESSADO"_s), soma(anteriores, u"NPROCESSADO"_s),
                         soma(anteriores, u"APAGAR"_s), soma(doAno, u"N"_s)}
                 .join(u", "_s) +
             u" FROM "_s + APagarPorFicha(c, QDate(ano, 12, 31)) +
             u" X INNER JOIN DESDIS S ON S.FICHA = X.FICHA GROUP BY 1, 2, 3"_s);
    q.setParametros({ano, ano, ano, ano, ano, ano, ano, ano, QDate(ano, 12, 31)});
    QList<Empenhos> r;
    for (q.abre(); !q.eof(); q.proximo()) {
        if (q.nulo(0)) continue;  // a record of no entity: no join would take it
        Empenhos e;
        e.empresa = q.valor(0).toInt();
        e.vingrupo = q.valor(1).toString().trimmed();
        e.vincodigo = q.valor(2).toString().trimmed();
        e.obrigacoes = anexo::Centavos(q.valor(3));
        e.apagar = anexo::Centavos(q.valor(4));
        e.processado = anexo::Centavos(q.valor(5));
        e.nprocessado = anexo::Centavos(q.valor(6));
        e.pago = anexo::Centavos(q.valor(7));
        e.anteriorPr = anexo::Centavos(q.valor(8));
        e.anteriorNp = anexo::Centavos(q.valor(9));
        e.anteriorTotal = anexo::Centavos(q.valor(10));
        e.doAno = q.valor(11).toLongLong() > 0;
        r << e;
    }
    q.fecha();
    return r;
}

std::shared_ptr<const Fontes> leFontes(db::Conexao& c, int ano) {
    return DaExecucao<Fontes>(c, ano, u"fontes"_s, [&c, ano] {
        Fontes f;
        f.cadastros = Cadastros::le(c);
        f.empenhos = leEmpenhos(c, ano);
        db::Consulta q(c);
        // The cash of the bank accounts: every movement of the year's database.
        q.setSql(
            // Summed by account first: one account lookup per account.
            u"SELECT D.EMPRESA, D.VINGRUPO, D.VINCODIGO, SUM(O.CREDI) - SUM(O.DEBIT) FROM (SELECT CONTA, "
            u"SUM(CREDI) AS CREDI, SUM(DEBIT) AS DEBIT FROM ORDCAI GROUP BY 1) O "
            u"INNER JOIN DESCON D ON D.CONTA = O.CONTA GROUP BY 1, 2, 3"_s);
        f.caixa = saldos(q);
        q.setSql(u"SELECT DISTINCT VINGRUPO, VINCODIGO FROM DESCON"_s);
        for (q.abre(); !q.eof(); q.proximo())
            f.contas.insert(q.valor(0).toString().trimmed() + u'|' + q.valor(1).toString().trimmed());
        q.fecha();
        return f;
    });
}

}  // namespace caixaRGF

namespace {

using caixaRGF::Chave;

struct Linha {
    Chave chave;
    QString nome;
    qint64 caixa = 0;
    qint64 obrigacoes = 0;
};

}  // namespace

QList<FieldDef> TRGF462DispCaixa::Campos() {
    return {FieldDef(u"VINGRUPO"_s, FieldType::String, 3),
            FieldDef(u"VINCODIGO"_s, FieldType::String, 3),
            FieldDef(u"VINCODIGONOME"_s, FieldType::String, 40),
            FieldDef(u"VINCULADO"_s, FieldType::String, 1),
            FieldDef(u"CAIXA"_s, FieldType::Float),
            FieldDef(u"OBRIGACOES"_s, FieldType::Float),
            FieldDef(u"LIQUIDO"_s, FieldType::Float),
            FieldDef(u"PODER"_s, FieldType::String, 1)};
}

TRGF462DispCaixa::Parte TRGF462DispCaixa::MontaFiltroObrigacoes(const QString& EST) {
    ClientDataSet plano(u"CdsPlanoC"_s), detalhe(u"CdsDetalhe"_s);
    obrigacoes::Carrega(plano, detalhe, EST);
    const obrigacoes::Filtro filtro = obrigacoes::LeFiltro(plano, detalhe);
    detalhe.SetDataSetField(nullptr);

    Parte p;
    QString condicao;
    QStringList inclui, exclui;
    for (const QString& c : filtro.incluir) {
        // The pattern's fixed start as well: a LIKE on a parameter reads
        // every posting of the ledger, a STARTING WITH goes through the
        // account's index, and every account the pattern matches has it.
        const qsizetype curinga = c.indexOf(QRegularExpression(u"[%_]"_s));
        inclui << u"(A.BALCO LIKE ? AND A.BALCO STARTING WITH ?)"_s;
        p.parametros << c << (curinga < 0 ? c : c.left(curinga));
    }
    if (!inclui.isEmpty()) condicao += u" AND (%1) "_s.arg(inclui.join(u" OR "_s));
    for (const QString& c : filtro.excluir) {
        exclui << u"A.BALCO NOT LIKE ?"_s;
        p.parametros << c;
    }
    if (!exclui.isEmpty()) condicao += u" AND %1 "_s.arg(exclui.join(u" AND "_s));

    // The balance of every posting of the year's ledger, by entity and link;
    // the SIAFI chart's ledger keeps the entity in UG.
    const bool siafi = filtro.siafi();
    const QString coluna = siafi ? u"A.UG"_s : u"A.EMPRESA"_s;
    p.sql =
        u"SELECT %1, A.VINGRUPO, A.VINCODIGO, COALESCE(SUM(A.CREDI) - SUM(A.DEBIT), 0) FROM %2 A "
        u"WHERE %1 IS NOT NULL "_s.arg(coluna, siafi ? u"CONDIA_TCE"_s : u"CONDIA"_s) +
        condicao + u" GROUP BY 1, 2, 3"_s;
    return p;
}

void TRGF462DispCaixa::GeraQuadro(ClientDataSet& CDS, const UClasseRGF462DispCaixa::Entrada& Entrada,
                                  const anexo::Progresso& BARRAPROGRESSO) {
    db::Conexao& conexao = anexo::ConexaoDaEntrada(Entrada.Conexao);
    GeraQuadro(CDS, Entrada, BARRAPROGRESSO, *caixaRGF::leFontes(conexao, Entrada.Ano));
}

void TRGF462DispCaixa::GeraQuadro(ClientDataSet& CDS, const UClasseRGF462DispCaixa::Entrada& Entrada,
                                  const anexo::Progresso& BARRAPROGRESSO, const caixaRGF::Fontes& fontes) {
    db::Conexao& conexao = anexo::ConexaoDaEntrada(Entrada.Conexao);
    const caixaRGF::Cadastros& cadastros = fontes.cadastros;
    const bool MS = Entrada.MS;
    // The filter file first: a refused pattern stops before the table is touched.
    const Parte razao = MontaFiltroObrigacoes(Entrada.EST);
    const caixaRGF::Entidades entidades =
        caixaRGF::Entidades::daEntrada(Entrada.EntidadeCamara, Entrada.EmpresaExcluida);
    anexo::RecriaQuadro(CDS, Campos());

    QList<Linha> linhas;
    QHash<Chave, int> indice;
    auto linhaDe = [&](int empresa, const QString& g, const QString& c) -> Linha& {
        const Chave k = cadastros.chave(empresa, g, c, MS);
        auto it = indice.constFind(k);
        if (it != indice.cend()) return linhas[*it];
        indice.insert(k, static_cast<int>(linhas.size()));
        linhas << Linha{k, cadastros.nome(g, c), 0, 0};
        return linhas.last();
    };
    // Only entities of TABEMPRESA, and the run's choice of them.
    auto aceita = [&](int empresa) { return cadastros.existe(empresa) && entidades.aceita(empresa); };

    for (const caixaRGF::Saldo& s : fontes.caixa)
        if (!s.semEmpresa && aceita(s.empresa)) linhaDe(s.empresa, s.vingrupo, s.vincodigo).caixa += s.valor;

    // Obligations: every part counts. A link of commitments held by no bank
    // account has its row (cash 0) even without obligations; any other
    // obligation without a cash row gets one of its own.
    for (const caixaRGF::Empenhos& e : fontes.empenhos) {
        if (!aceita(e.empresa)) continue;
        if (e.obrigacoes != 0 || !fontes.contas.contains(e.vingrupo + u'|' + e.vincodigo))
            linhaDe(e.empresa, e.vingrupo, e.vincodigo).obrigacoes += e.obrigacoes;
    }
    // The ledger part, kept per statement and patterns: the filter file may
    // change between two prints of one run.
    QStringList chave{razao.sql};
    for (const QVariant& p : razao.parametros) chave << p.toString();
    const auto razaoLida =
        caixaRGF::DaExecucao<QList<caixaRGF::Saldo>>(conexao, Entrada.Ano, chave.join(QChar(0x1f)), [&] {
            db::Consulta q(conexao);
            q.setSql(razao.sql);
            q.setParametros(razao.parametros);
            return caixaRGF::saldos(q);
        });
    for (const caixaRGF::Saldo& s : *razaoLida)
        if (!s.semEmpresa && aceita(s.empresa) && s.valor != 0)
            linhaDe(s.empresa, s.vingrupo, s.vincodigo).obrigacoes += s.valor;

    // In the order of the links, as the statement's "ORDER BY 1, 2".
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        return a.chave.vingrupo != b.chave.vingrupo ? a.chave.vingrupo < b.chave.vingrupo
                                                    : a.chave.vincodigo < b.chave.vincodigo;
    });
    BARRAPROGRESSO.inicia(static_cast<int>(linhas.size()));
    for (const Linha& l : linhas) {
        anexo::AcrescentaLinha(CDS, {{u"VINGRUPO"_s, l.chave.vingrupo},
                                     {u"VINCODIGO"_s, l.chave.vincodigo},
                                     {u"VINCODIGONOME"_s, l.nome},
                                     {u"VINCULADO"_s, l.chave.vinculado},
                                     {u"CAIXA"_s, anexo::Reais(l.caixa)},
                                     {u"OBRIGACOES"_s, anexo::Reais(l.obrigacoes)},
                                     {u"LIQUIDO"_s, anexo::Reais(l.caixa - l.obrigacoes)},
                                     {u"PODER"_s, l.chave.poder}});
        BARRAPROGRESSO.avanca();
    }
    CDS.SetIndexFieldNames(u"VINCODIGONOME"_s);
    CDS.First();
}
