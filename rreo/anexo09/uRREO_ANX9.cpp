#include "rreo/anexo09/uRREO_ANX9.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <array>

#include "core/anexo/APagarExecucao.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"

using namespace Qt::StringLiterals;

namespace uRREO_ANX9 {

namespace {

// Columns by pair: [0] processed, [1] unprocessed.
enum Par { Ant, Exer, Canc, Pago, APagar, NumPares };
const char* const kColunas[NumPares][2] = {{"RP_ANT", "RPN_ANT"},
                                           {"RP_EXER", "RPN_EXER"},
                                           {"RP_CANC", "RPN_CANC"},
                                           {"RP_PAGO", "RPN_PAGO"},
                                           {"RP_APAGAR", "RPN_APAGAR"}};

// Prior-year commitments only (as the checks and the classification window),
// for the statement that reads the commitments themselves. The few "3211"
// sheets lead ("+ 0" on the sheet's key) and their commitments come by
// IX_DESPES_FICHA: at scale 30 37,000 page fetches against 267,000 when the
// engine walked every commitment to its sheet, the same rows.
const QString kBase =
    u" FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA + 0 = DESPES.FICHA "
    "WHERE DESDIS.BALCO LIKE '3211%' AND (NOT DESPES.CODLO_ANT IS NULL) "_s;
// The grouping every amount statement shares: processed flag, the code cut
// to power and body, intra-budget or not.
const QString kChave =
    u"DESDIS.RPROC AS PROC, SUBSTRING(DESPES.CODLO_ANT FROM 1 FOR 4) AS CODIGO, "
    "CASE WHEN SUBSTRING(DESPES.CATEC_ANT FROM 5 FOR 2) = '91' THEN 9 ELSE 0 END AS INTRA"_s;

// Sums in centavos by (group "0"/"9", processed "S"/"N", code of 2 or 4
// characters) and column pair.
using Somas = QHash<QString, std::array<qint64, NumPares>>;

QString chave(const QString& grupo, const QString& proc, const QString& codigo) {
    return grupo + u'|' + proc + u'|' + codigo;
}

// A grouped row into the three keys the lines look up: the power and the
// body for non-intra amounts, the power for intra ones.
void acumula(Somas& s, Par par, const QString& proc, const QString& codigo, int intra, qint64 valor) {
    const QString p = proc.trimmed();
    if (intra == 9) {
        s[chave(u"9"_s, p, codigo.left(2))][par] += valor;
    } else {
        s[chave(u"0"_s, p, codigo.left(2))][par] += valor;
        if (codigo.size() > 2) s[chave(u"0"_s, p, codigo)][par] += valor;
    }
}

Somas leSomas(db::Conexao& c, const Entrada& e, const anexo::Progresso& progresso) {
    Somas s;
    const QVariant anterior = e.Ano - 1;
    const QVariant fim = e.DataFinal;
    // Inscribed before and at the end of the previous year, cancelled up to
    // the bimester's end: one pass over the commitments.
    const db::Resultado empenhos = db::buscaTodas(
        c,
        u"SELECT "_s + kChave +
            u", SUM(CASE WHEN EXTRACT(YEAR FROM DESPES.DATAE) < ? THEN DESPES.VADEM ELSE 0 END) AS ANT, "
            "SUM(CASE WHEN EXTRACT(YEAR FROM DESPES.DATAE) = ? THEN DESPES.VADEM ELSE 0 END) AS EXER, "
            "SUM(CASE WHEN DESPES.VADEM < 0 AND DESPES.DATAE <= ? THEN DESPES.VADEM ELSE 0 END) AS CANC"_s +
            kBase + u"GROUP BY 1, 2, 3"_s,
        {anterior, anterior, fim});
    for (const auto& l : empenhos.linhas) {
        acumula(s, Ant, l[0].toString(), l[1].toString(), l[2].toInt(), anexo::Centavos(l[3]));
        acumula(s, Exer, l[0].toString(), l[1].toString(), l[2].toInt(), anexo::Centavos(l[4]));
        acumula(s, Canc, l[0].toString(), l[1].toString(), l[2].toInt(), anexo::Centavos(l[5]));
    }
    progresso.avanca();
    // The "3211" sheets lead as above ("+ 0" on the sheet's key), their
    // commitments come by IX_DESPES_FICHA and those payments by
    // IX_RATEIO_PAGAMENTO_PKEMP. The date test, which nearly every payment
    // passes, reads "+ 0" too: otherwise the engine ANDs the whole date
    // index with each commitment's payments (37 s of CPU at scale 30). At
    // scale 30 1,558,602 page fetches, 0.7 s to 0.9 s of CPU, when the
    // payments led by their date, to 290,601 and 0.2 s.
    const db::Resultado pagos = db::buscaTodas(c,
                                               u"SELECT "_s + kChave +
                                                   u", COALESCE(SUM(VIEWVAPAG.VAPAG),0) AS VALOR "
                                                   "FROM VIEWVAPAG INNER JOIN DESPES ON DESPES.PKEMP=VIEWVAPAG.PKEMP "
                                                   "INNER JOIN DESDIS ON DESDIS.FICHA + 0 = DESPES.FICHA "
                                                   "WHERE DESDIS.BALCO LIKE '3211%' AND (NOT DESPES.CODLO_ANT IS NULL) "
                                                   "AND (VIEWVAPAG.DTPAG + 0 <= ?) GROUP BY 1, 2, 3"_s,
                                               {fim});
    for (const auto& l : pagos.linhas)
        acumula(s, Pago, l[0].toString(), l[1].toString(), l[2].toInt(), anexo::Centavos(l[3]));
    progresso.avanca();
    // Within a run the payables come summed by the commitment's columns,
    // its previous year's power and body and intra-budget flag among them.
    const anexo::FonteNoGrao grao = anexo::FonteAPagarSomada(c, e.DataFinal, anexo::ValorAPagar::APagar);
    const db::Resultado apagar = db::buscaTodas(
        c,
        grao.somada ? u"SELECT A.RPROC AS PROC, A.ORGAO_ANT AS CODIGO, "
                      "CASE WHEN A.INTRA_ANT = 1 THEN 9 ELSE 0 END AS INTRA, COALESCE(SUM(A.APAGAR),0) AS VALOR "
                      "FROM "_s +
                          grao.fonte + u" A WHERE A.BALCO LIKE '3211%' AND (NOT A.ORGAO_ANT IS NULL) GROUP BY 1, 2, 3"_s
                    // Read from the procedure: each payable meets its
                    // commitment by key, and the sheet is joined to the
                    // payables summed by the commitment's sheet and code
                    // (1.37 to 1.28 million page fetches at scale 30).
                    : u"SELECT DESDIS.RPROC AS PROC, X.CODIGO, X.INTRA, COALESCE(SUM(X.VALOR),0) AS VALOR "
                      "FROM (SELECT DESPES.FICHA, SUBSTRING(DESPES.CODLO_ANT FROM 1 FOR 4) AS CODIGO, "
                      "CASE WHEN SUBSTRING(DESPES.CATEC_ANT FROM 5 FOR 2) = '91' THEN 9 ELSE 0 END AS INTRA, "
                      "SUM(A.APAGAR) AS VALOR FROM "_s +
                          grao.fonte +
                          u" A INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP WHERE NOT DESPES.CODLO_ANT IS NULL "
                          "GROUP BY 1, 2, 3) X INNER JOIN DESDIS ON DESDIS.FICHA = X.FICHA "
                          "WHERE DESDIS.BALCO LIKE '3211%' GROUP BY 1, 2, 3"_s,
        {fim});
    for (const auto& l : apagar.linhas)
        acumula(s, APagar, l[0].toString(), l[1].toString(), l[2].toInt(), anexo::Centavos(l[3]));
    progresso.avanca();
    return s;
}

struct Linha {
    int ordem, grupo;
    QString poder, orgao, nome;
};

// The printed lines: every power and every body some commitment's code
// names (whatever its record, amount or year), in (ORDEM, PODER, ORGAO)
// order, and the intra-budget line of each power.
QList<Linha> leLinhas(db::Conexao& c) {
    const db::Resultado codigos = db::buscaTodas(
        c, u"SELECT DISTINCT SUBSTRING(CODLO_ANT FROM 1 FOR 4) FROM DESPES WHERE CODLO_ANT IS NOT NULL"_s);
    QSet<QString> poderes, orgaos;
    for (const auto& l : codigos.linhas) {
        const QString codigo = l[0].toString();
        poderes.insert(codigo.left(2));
        orgaos.insert(codigo);
    }
    // Names longer than the line's field are cut.
    QMap<QString, QString> nomesPoder;
    for (const auto& l : db::buscaTodas(c, u"SELECT PODER, NOME FROM TABPODER"_s).linhas)
        if (poderes.contains(l[0].toString())) nomesPoder.insert(l[0].toString(), l[1].toString().left(80));
    QMap<QString, std::pair<QString, QString>> nomesOrgao;  // PODER||ORGAO -> (PODER, NOME)
    for (const auto& l : db::buscaTodas(c, u"SELECT PODER, ORGAO, NOME FROM TABORGAO"_s).linhas) {
        const QString codigo = l[0].toString() + l[1].toString();
        if (orgaos.contains(codigo)) nomesOrgao.insert(codigo, {l[0].toString(), l[2].toString().left(80)});
    }
    QList<Linha> linhas;
    // Section 1: each power, then its bodies (PODER, then ORGAO).
    QMap<QString, QList<Linha>> porPoder;
    for (auto it = nomesPoder.cbegin(); it != nomesPoder.cend(); ++it)
        porPoder[it.key()].append({1, 1, it.key(), it.key(), it.value()});
    for (auto it = nomesOrgao.cbegin(); it != nomesOrgao.cend(); ++it)
        porPoder[it.value().first].append({1, 2, it.value().first, it.key(), it.value().second});
    for (const QList<Linha>& ls : porPoder) {
        QList<Linha> ordenadas = ls;
        std::stable_sort(ordenadas.begin(), ordenadas.end(),
                         [](const Linha& a, const Linha& b) { return a.orgao < b.orgao; });
        linhas += ordenadas;
    }
    for (auto it = nomesPoder.cbegin(); it != nomesPoder.cend(); ++it)
        linhas.append({9, 9, u"99"_s, it.key(), it.value()});
    return linhas;
}

// The kind of each body: "I" when one of its commitments is intra-budget,
// "L" for a legislative entity, "E" otherwise; the first in code order.
QHash<QString, QString> leTipos(db::Conexao& c) {
    const db::Resultado r =
        db::buscaTodas(c,
                       u"SELECT DISTINCT (A.PODER||A.ORGAO) AS ORGAO, "
                       "CASE WHEN C.CATEC_ANT LIKE '_._.91%' THEN 'I' WHEN D.TIPO = 2 THEN 'L' ELSE 'E' END AS TIPO "
                       "FROM TABORGAO A INNER JOIN DESDIS B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO "
                       "INNER JOIN TABEMPRESA D ON D.EMPRESA = B.EMPRESA LEFT JOIN DESPES C ON C.FICHA = B.FICHA "
                       "ORDER BY 1, 2"_s);
    QHash<QString, QString> tipos;
    for (const auto& l : r.linhas)
        if (!tipos.contains(l[0].toString())) tipos.insert(l[0].toString(), l[1].toString());
    return tipos;
}

}  // namespace

QList<FieldDef> Campos() {
    QList<FieldDef> campos{FieldDef(u"ORDEM"_s, FieldType::Integer), FieldDef(u"GRUPO"_s, FieldType::Integer),
                           FieldDef(u"PODER"_s, FieldType::String, 2), FieldDef(u"ORGAO"_s, FieldType::String, 7),
                           FieldDef(u"NOME"_s, FieldType::String, 255)};
    for (const QString& c : ColunasValor()) campos << FieldDef(c, FieldType::Float);
    campos << FieldDef(u"LINHAMA"_s, FieldType::Integer) << FieldDef(u"BIM"_s, FieldType::String, 2)
           << FieldDef(u"UNIDADE"_s, FieldType::Integer) << FieldDef(u"TIPOENTIDADE"_s, FieldType::String, 1)
           << FieldDef(u"EXPORTAR"_s, FieldType::String, 10);
    return campos;
}

QStringList ColunasValor() {
    QStringList c;
    for (int lado = 0; lado < 2; ++lado)
        for (int par = 0; par < NumPares; ++par) c << QLatin1String(kColunas[par][lado]);
    return c;
}

QString PreVerificacao(db::Conexao& c) {
    // The payables of earlier years are reached through their few sheets
    // ("+ 0" on the sheet's key), not by walking every commitment: when no
    // row fails the test, that walk was the whole cost.
    const QString base =
        u"SELECT FIRST 1 DESPES.PKEMP FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA + 0 = DESPES.FICHA "
        "INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF WHERE DESDIS.BALCO LIKE '3211%' AND VADEM>=0 AND "_s;
    if (db::valorUnico(c, base + u"(DESPES.CODLO_ANT IS NULL OR SUBSTRING(DESPES.CODLO_ANT FROM 5 FOR 2) = '')"_s)
            .isValid())
        return u"Operação Cancelada!\rExistem Registros de Restos a Pagar sem Poder e Orgão Definidos,\rclique no "
               "botão restos e altere as informações!!!"_s;
    if (db::valorUnico(c, base + u"(DESPES.CATEC_ANT IS NULL OR SUBSTRING(DESPES.CATEC_ANT FROM 5 FOR 2) = '')"_s)
            .isValid())
        return u"Operação Cancelada!\rExistem Registros de Restos a Pagar sem definir a Modalidade da Categoria "
               "Econômica,\rclique no botão restos e altere as informações!!!"_s;
    return {};
}

void GeraQuadro(ClientDataSet& T, const Entrada& e, const anexo::Progresso& progresso) {
    db::Conexao& c = anexo::ConexaoDaEntrada(e.Conexao);
    anexo::RecriaQuadro(T, Campos());
    const QList<Linha> linhas = leLinhas(c);
    const QHash<QString, QString> tipos = leTipos(c);
    progresso.inicia(static_cast<int>(linhas.size()) + 5);
    const Somas somas = leSomas(c, e, progresso);
    const QString bim = QString::number(e.Bimestre);
    const QStringList colunas = ColunasValor();

    // Every amount is stored in the unit with all its decimals: a data file
    // of an R$ 1000 print is the R$ 1 one divided by 1000, and only the
    // printed text rounds. Totals I (powers) and II (intra-budget powers) are
    // therefore summed in centavos of reais and divided once.
    std::array<qint64, 10> totalI{}, totalII{};
    for (const Linha& l : linhas) {
        T.Append();
        T.FieldByName(u"GRUPO"_s).SetAsInteger(l.grupo);
        T.FieldByName(u"ORGAO"_s).SetAsString(l.orgao);
        T.FieldByName(u"PODER"_s).SetAsString(l.poder);
        T.FieldByName(u"ORDEM"_s).SetAsInteger(l.ordem);
        T.FieldByName(u"LINHAMA"_s).SetAsInteger(0);
        T.FieldByName(u"UNIDADE"_s).SetAsInteger(e.Divisor == 1000 ? 1000 : 1);
        T.FieldByName(u"BIM"_s).SetAsString(bim);
        if (tipos.contains(l.orgao)) T.FieldByName(u"TIPOENTIDADE"_s).SetAsString(tipos.value(l.orgao));
        QString grupo = u"0"_s;
        if (l.grupo == 1) {
            T.FieldByName(u"NOME"_s).SetAsString(l.nome + u"(exceto Intra-Orçam.)-(I)"_s);
        } else if (l.grupo == 9) {
            T.FieldByName(u"NOME"_s).SetAsString(l.nome + u"(Intra-Orçam.)-(II)"_s);
            grupo = u"9"_s;
        } else {
            T.FieldByName(u"NOME"_s).SetAsString(u"  "_s + l.nome);
        }
        for (int lado = 0; lado < 2; ++lado) {
            const auto it = somas.constFind(chave(grupo, lado == 0 ? u"S"_s : u"N"_s, l.orgao));
            for (int par = 0; par < NumPares; ++par) {
                const qint64 v = it == somas.cend() ? 0 : (*it)[par];
                T.FieldByName(QLatin1String(kColunas[par][lado])).SetAsFloat(anexo::ReaisNaUnidade(v, e.Divisor));
                const int i = lado * NumPares + par;
                if (l.grupo == 1) totalI[i] += v;
                if (l.grupo == 9) totalII[i] += v;
            }
        }
        T.Post();
        progresso.avanca();
    }

    auto total = [&](int ordem, int grupo, int linhama, const QString& nome, const QString& exportar,
                     const std::array<qint64, 10>& valores) {
        T.Append();
        T.FieldByName(u"ORDEM"_s).SetAsInteger(ordem);
        T.FieldByName(u"GRUPO"_s).SetAsInteger(grupo);
        T.FieldByName(u"PODER"_s).SetAsString(grupo == 99 ? u"99"_s : u"00"_s);
        T.FieldByName(u"LINHAMA"_s).SetAsInteger(linhama);
        T.FieldByName(u"NOME"_s).SetAsString(nome);
        T.FieldByName(u"EXPORTAR"_s).SetAsString(exportar);
        for (int i = 0; i < colunas.size(); ++i)
            T.FieldByName(colunas[i]).SetAsFloat(anexo::ReaisNaUnidade(valores[i], e.Divisor));
        T.Post();
    };
    total(1, 0, 0, u"RESTOS A PAGAR (EXCETO INTRA-ORÇAMENTÁRIOS) (I)"_s, u"ORCAM"_s, totalI);
    total(9, 0, 0, u"RESTOS A PAGAR (INTRA-ORÇAMENTÁRIOS) (II)"_s, u"INTRA"_s, totalII);
    std::array<qint64, 10> totalIII{};
    for (int i = 0; i < 10; ++i) totalIII[i] = totalI[i] + totalII[i];
    total(99, 99, 25, u"TOTAL (III) = (I+II)"_s, QString(), totalIII);
    progresso.avanca();
}

}  // namespace uRREO_ANX9
