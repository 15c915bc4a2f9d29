// RREO annex IX of the transparency document: no annex window writes the
// remaining payables by power, administration and expense group, so the
// export computes them itself from the commitments and payments of the
// current-year database, keeps the 26 lines in "ANX9_MS.XML" (annex XVIII
// reads them too) and then walks the annex's template, each line taking the
// ten values of its number.
#include <QDate>

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/Utilitarios.h"
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRREO.h"
#include "platform/db/Consulta.h"
#include "platform/db/ErroBanco.h"
#include "platform/text/Arquivos.h"

namespace tcems {

namespace {

const QString kModelo = u"ID_ANX9_RREO.XML"_s;
const QString kArquivo = u"ANX9_MS.XML"_s;

// ---- the statement ----------------------------------------------------------
//
// The rows of the annex are those of a UNION ALL of four branches over the
// expense groups 1 to 6 of TABGRUPO (executive direct, executive indirect,
// legislative, intra-budget), each with eight sums of the payables accounts
// ("3211%"): inscribed in years before the previous one, inscribed in the
// previous year, cancelled ("AN" entries, sign inverted) and paid up to the
// cut-off, for unprocessed and for processed payables. Summed with one
// subquery per branch, group and column, the database reads the commitments
// 150 times over; the branches exclude one another, so the same sums come
// from one pass over the commitments and one over the payments, grouped by
// branch, group and processed flag, and the branch rows are laid out here.

// A branch: the power and administration it stands for, and the entries it
// takes. Intra-budget entries (modality 91) of every entity make one row
// whatever their group; the other branches take the other modalities.
struct Ramo {
    const char16_t* chave;
    const char16_t* tipo;
    const char16_t* adm;
    const char16_t* entidade;
};
const Ramo kRamos[] = {
    {u"ED", u"E", u"D", u"(D.ADM = 'D' or D.ADM IS NULL) AND (D.TIPO = 1 or D.TIPO IS NULL)"},
    {u"EI", u"E", u"I", u"(D.ADM = 'I')"},
    {u"LD", u"L", u"D", u"(D.ADM = 'D' or D.ADM IS NULL) AND (D.TIPO = 2)"},
    {u"I", u"I", u"", nullptr},
};

// The modality of the prior-year classification (3.1.90.11: "90") and its
// group (the "1").
const QString kModalidade = u"SUBSTRING(B.CATEC_ANT FROM 5 FOR 2)"_s;
const QString kGrupoDaDespesa = u"SUBSTRING(B.CATEC_ANT FROM 3 FOR 1)"_s;

// The branch of an entry, null for an entry of none (no classification, an
// entity of another power or administration).
QString ramoDaEntrada() {
    QString r = u"CASE"_s;
    for (const Ramo& ramo : kRamos) {
        const QString chave = QString::fromUtf16(ramo.chave);
        if (!ramo.entidade)
            r += u" WHEN "_s + kModalidade + u" = '91' THEN '"_s + chave + u"'"_s;
        else
            r += u" WHEN "_s + kModalidade + u" <> '91' AND "_s + QString::fromUtf16(ramo.entidade) + u" THEN '"_s +
                 chave + u"'"_s;
    }
    return r + u" END"_s;
}

// The kind of payable: processed ("S") or unprocessed ("N"), null for a flag
// of neither kind.
const QString kTipoDaEntrada =
    u"CASE WHEN (C.RPROC = 'S') THEN 'S' WHEN (C.RPROC = 'N' or C.RPROC IS NULL) THEN 'N' END"_s;

// The group the entry's branch is split by; none for intra-budget entries.
QString grupoDaEntrada() {
    return u"CASE WHEN "_s + kModalidade + u" = '91' THEN '' ELSE "_s + kGrupoDaDespesa + u" END"_s;
}

QString instrucao() {
    const QString exercicio = u"(SELECT CAST(CADCLI.MEXER AS INTEGER) FROM CADCLI)"_s;
    const QString chaves = u"'%1' AS ORIGEM, "_s + ramoDaEntrada() + u" AS RAMO, "_s + grupoDaEntrada() +
                           u" AS GRUPO, "_s + kTipoDaEntrada + u" AS RPROC, "_s;
    const QString juncoes =
        u" INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA"_s;
    const QString nulo = u"CAST(NULL AS NUMERIC(18,2))"_s;
    // The commitments: inscriptions by year, cancellations up to the cut-off.
    const QString empenhos =
        u"SELECT "_s + chaves.arg(u"E"_s) + u"SUM(CASE WHEN EXTRACT(YEAR FROM B.DATAE) < "_s + exercicio +
        u" - 1 THEN B.VADEM END) AS INSCANTERIOR, SUM(CASE WHEN EXTRACT(YEAR FROM B.DATAE) = "_s + exercicio +
        u" - 1 THEN B.VADEM END) AS INSCDEZ, SUM(CASE WHEN B.TPEM = 'AN' AND B.DATAE <= :CORTE THEN B.VADEM END) "
        u"AS CANC, "_s +
        nulo + u" AS PAGO, CAST(NULL AS VARCHAR(100)) AS NOME FROM DESPES B"_s + juncoes +
        u" WHERE C.BALCO LIKE '3211%' GROUP BY 2, 3, 4"_s;
    // The payments up to the cut-off.
    const QString pagamentos = u"SELECT "_s + chaves.arg(u"P"_s) + nulo + u", "_s + nulo + u", "_s + nulo +
                               u", SUM(R.VALOR), NULL FROM RATEIO_PAGAMENTO R INNER JOIN DESPES B ON B.PKEMP = "
                               u"R.PKEMP"_s +
                               juncoes + u" WHERE C.BALCO LIKE '3211%' AND R.DTLAN <= :CORTE GROUP BY 2, 3, 4"_s;
    // The annex's expense groups, compared as the text they are stored as.
    const QString grupos = u"SELECT 'G', NULL, A.GRUPO, NULL, "_s + nulo + u", "_s + nulo + u", "_s + nulo + u", "_s +
                           nulo + u", A.NOME FROM TABGRUPO A WHERE A.GRUPO IN ('1','2','3','4','5','6')"_s;
    return empenhos + u" UNION ALL "_s + pagamentos + u" UNION ALL "_s + grupos;
}

// The columns of a branch row: unprocessed, then processed payables.
const QStringList kColunasConsulta = {u"NP_INSCANTERIOR"_s,   u"NP_INSCDEZ"_s,   u"NP_CANC"_s,   u"NP_PAGO"_s,
                                      u"PROC_INSCANTERIOR"_s, u"PROC_INSCDEZ"_s, u"PROC_CANC"_s, u"PROC_PAGO"_s};

// The branch rows from the statement's sums, in the order of the UNION:
// each of the first three branches with one row per group (by group code),
// the intra-budget branch with one row when any group exists. Each row has
// `TIPO`, `ADM`, `GRUPO`, `NOME` and the eight sums (0 where none).
void linhasDosRamos(ClientDataSet& q, ClientDataSet& linhas) {
    std::map<std::pair<QString, QString>, std::array<double, 8>> somas;
    QList<std::pair<QString, QString>> grupos;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString origem = q.FieldByName(u"ORIGEM"_s).AsString().trimmed();
        const QString grupo = q.FieldByName(u"GRUPO"_s).AsString();
        if (origem == u"G"_s) {
            grupos.append({grupo, q.FieldByName(u"NOME"_s).AsString()});
            continue;
        }
        const Field ramo = q.FieldByName(u"RAMO"_s);
        const Field tipo = q.FieldByName(u"RPROC"_s);
        if (ramo.IsNull() || tipo.IsNull()) continue;
        // Each branch, group and kind has one row of each origin.
        auto& s = somas[{ramo.AsString().trimmed(), grupo}];
        const int base = tipo.AsString().trimmed() == u"S"_s ? 4 : 0;
        if (origem == u"P"_s) {
            s[base + 3] = valorDe(q, u"PAGO"_s);
        } else {
            s[base] = valorDe(q, u"INSCANTERIOR"_s);
            s[base + 1] = valorDe(q, u"INSCDEZ"_s);
            s[base + 2] = 0.0 - valorDe(q, u"CANC"_s);
        }
    }
    std::sort(grupos.begin(), grupos.end());

    QList<FieldDef> campos{FieldDef(u"TIPO"_s, FieldType::String, 1), FieldDef(u"ADM"_s, FieldType::String, 1),
                           FieldDef(u"GRUPO"_s, FieldType::String, 1), FieldDef(u"NOME"_s, FieldType::String, 100)};
    for (const QString& c : kColunasConsulta) campos << FieldDef(c, FieldType::Float);
    linhas.Close();
    linhas.SetFieldDefs(campos);
    linhas.CreateDataSet();
    const auto acrescenta = [&](const Ramo& r, const QString& grupo, const QString& nome, const QString& chave) {
        const auto it = somas.find({QString::fromUtf16(r.chave), chave});
        linhas.Append();
        linhas.FieldByName(u"TIPO"_s).SetAsString(QString::fromUtf16(r.tipo));
        linhas.FieldByName(u"ADM"_s).SetAsString(QString::fromUtf16(r.adm));
        linhas.FieldByName(u"GRUPO"_s).SetAsString(grupo);
        linhas.FieldByName(u"NOME"_s).SetAsString(nome);
        for (int i = 0; i < 8; ++i)
            linhas.FieldByName(kColunasConsulta[i]).SetAsFloat(it == somas.end() ? 0.0 : it->second[i]);
        linhas.Post();
    };
    for (const Ramo& r : kRamos) {
        if (!r.entidade) {
            if (!grupos.isEmpty()) acrescenta(r, u"0"_s, u"INTRA-ORÇAMENTARIA"_s, QString());
            continue;
        }
        for (const auto& [grupo, nome] : grupos) acrescenta(r, grupo, nome, grupo);
    }
}

// The last day of bimester `NUM_BIM` of the exercise year.
QDate dataDeCorte(const QString& NUM_BIM) {
    bool okAno = false, okBim = false;
    const int ano = Exercicio.trimmed().toInt(&okAno);
    const int bimestre = NUM_BIM.trimmed().toInt(&okBim);
    if (!okAno || ano < 1900)
        throw ErroExportacaoMS(
            u"O exercício \"%1\" do cadastro do cliente não é um ano: o Anexo IX da RREO não pode ser calculado."_s.arg(
                Exercicio));
    if (!okBim || bimestre < 1 || bimestre > 6)
        throw ErroExportacaoMS(u"Bimestre \"%1\" inválido para o Anexo IX da RREO."_s.arg(NUM_BIM));
    return QDate(ano, 2 * bimestre, UltimoDiaMes(2 * bimestre, ano));
}

// ---- the table ---------------------------------------------------------------

// The amounts of the file, in its order after ORDEM and DESCRICAO.
const QStringList kValores = {u"NP_INSCANTERIOR"_s, u"NP_INSCDEZ"_s, u"NP_CANC"_s, u"NP_PAGO"_s, u"NP_APAGAR"_s,
                              u"PR_INSCANTERIOR"_s, u"PR_INSCDEZ"_s, u"PR_CANC"_s, u"PR_PAGO"_s, u"PR_APAGAR"_s};

QList<FieldDef> camposAnexo9() {
    QList<FieldDef> d{FieldDef(u"ORDEM"_s, FieldType::Integer), FieldDef(u"DESCRICAO"_s, FieldType::String, 100)};
    for (const QString& v : kValores) d << FieldDef(v, FieldType::Float);
    return d;
}

// A query row's amounts, each added to the field of the same kind, and the
// two balances: the unprocessed one as it comes, the processed one rounded to
// cents.
void somaLinha(ClientDataSet& t, ClientDataSet& q) {
    const auto soma = [&](const QString& destino, const QString& origem) {
        t.FieldByName(destino).SetAsFloat(valorDe(t, destino) + valorDe(q, origem));
    };
    for (const char16_t* c : {u"INSCANTERIOR", u"INSCDEZ", u"CANC", u"PAGO"}) {
        const QString sufixo = QString::fromUtf16(c);
        soma(u"NP_"_s + sufixo, u"NP_"_s + sufixo);
        soma(u"PR_"_s + sufixo, u"PROC_"_s + sufixo);
    }
    t.FieldByName(u"NP_APAGAR"_s)
        .SetAsFloat((valorDe(t, u"NP_INSCANTERIOR"_s) + valorDe(t, u"NP_INSCDEZ"_s)) -
                    (valorDe(t, u"NP_CANC"_s) + valorDe(t, u"NP_PAGO"_s)));
    t.FieldByName(u"PR_APAGAR"_s)
        .SetAsFloat(ArredondaValor((valorDe(t, u"PR_INSCANTERIOR"_s) + valorDe(t, u"PR_INSCDEZ"_s)) -
                                       (valorDe(t, u"PR_CANC"_s) + valorDe(t, u"PR_PAGO"_s)),
                                   2));
}

using Selecao = std::function<bool(ClientDataSet& linha)>;

Selecao por(const QString& tipo, const QString& adm = QString()) {
    return [tipo, adm](ClientDataSet& q) {
        return q.FieldByName(u"TIPO"_s).AsString() == tipo &&
               (adm.isEmpty() || q.FieldByName(u"ADM"_s).AsString() == adm);
    };
}

// A summary line: the sum of the selected rows, starting from zeros.
void linhaResumo(ClientDataSet& t, ClientDataSet& q, int ordem, const QString& descricao, const Selecao& selecao) {
    t.Append();
    t.FieldByName(u"ORDEM"_s).SetAsInteger(ordem);
    t.FieldByName(u"DESCRICAO"_s).SetAsString(descricao);
    for (const QString& v : kValores) t.FieldByName(v).SetAsFloat(0);
    for (q.First(); !q.Eof(); q.Next())
        if (selecao(q)) somaLinha(t, q);
    t.Post();
}

// The group lines of a selection, in query order: line `base` + group.
void linhasGrupo(ClientDataSet& t, ClientDataSet& q, int base, const Selecao& selecao) {
    for (q.First(); !q.Eof(); q.Next()) {
        if (!selecao(q)) continue;
        t.Append();
        const QString grupo = q.FieldByName(u"GRUPO"_s).AsString();
        for (int g = 1; g <= 6; ++g)
            if (grupo == QString::number(g)) t.FieldByName(u"ORDEM"_s).SetAsInteger(base + g);
        t.FieldByName(u"DESCRICAO"_s).SetAsString(q.FieldByName(u"NOME"_s).AsString());
        somaLinha(t, q);
        t.Post();
    }
}

}  // namespace

void calculaAnexo9RREO(TransparenciaMS& ms) {
    ClientDataSet& t = ms.CDSANX9;
    t.Close();
    t.SetFieldDefs(camposAnexo9());
    t.CreateDataSet();

    DataSetConsulta& q = ms.CdsAux;
    q.Close();
    q.CommandText = instrucao();
    QStringList ocorrencias;
    db::traduzParametros(q.CommandText, ocorrencias);
    q.Parametros = QVariantList(ocorrencias.size(), dataDeCorte(ms.flags.NUM_BIM));
    try {
        q.AbreConsulta();
    } catch (const db::ErroBanco& e) {
        // Told in the program's words, inside the run's own message.
        throw ErroExportacaoMS(textoErroBancoMS(e));
    }

    ClientDataSet linhas(u"linhas"_s);
    linhasDosRamos(q, linhas);
    q.Close();

    linhaResumo(t, linhas, 1, u"RESTOS A PAGAR (Exceto Intra-Orçamentários) (I)"_s,
                [](ClientDataSet& l) { return por(u"E"_s)(l) || por(u"L"_s)(l); });
    linhaResumo(t, linhas, 2, u"EXECUTIVO (Exceto Intra)"_s, por(u"E"_s));
    linhaResumo(t, linhas, 3, u"Administração Direta"_s, por(u"E"_s, u"D"_s));
    linhaResumo(t, linhas, 10, u"Administração Indireta"_s, por(u"E"_s, u"I"_s));
    linhaResumo(t, linhas, 17, u"LEGISLATIVO (Exceto Intra)"_s, por(u"L"_s));
    linhaResumo(t, linhas, 18, u"Administracao Direta"_s, por(u"L"_s));
    linhaResumo(t, linhas, 25, u"INTRA ORÇAMENTARIO"_s, por(u"I"_s));
    linhasGrupo(t, linhas, 3, por(u"E"_s, u"D"_s));
    linhasGrupo(t, linhas, 10, por(u"E"_s, u"I"_s));
    linhasGrupo(t, linhas, 18, por(u"L"_s));
    linhaResumo(t, linhas, 26, u"TOTAL"_s, [](ClientDataSet&) { return true; });

    t.SaveToFile(arquivos::junta(BuscaCaminho(u"D"_s), kArquivo));
    ms.esqueceDados(kArquivo);
}

void escreveAnexo9RREO(ChamadaAnexo& q) {
    calculaAnexo9RREO(q.DMMS);
    q.DMMS.percorreModelo(q, kModelo, true);
}

QStringList colunasAnexo9RREO(ChamadaAnexo& q, const QString&, const QString& LINHA) {
    bool ok = false;
    const int ordem = LINHA.trimmed().toInt(&ok);
    if (!ok) throw ErroExportacaoMS(u"A linha \"%1\" do Anexo IX da RREO não é um número inteiro."_s.arg(LINHA));
    // Processed payables first, then unprocessed; each five from the
    // earlier inscriptions to the balance to pay.
    const QStringList campos{u"PR_INSCANTERIOR"_s, u"PR_INSCDEZ"_s, u"PR_CANC"_s, u"PR_PAGO"_s, u"PR_APAGAR"_s,
                             u"NP_INSCANTERIOR"_s, u"NP_INSCDEZ"_s, u"NP_CANC"_s, u"NP_PAGO"_s, u"NP_APAGAR"_s};
    return colunasDaLinha(linhaDoArquivo(q, kArquivo, u"ORDEM"_s, QVariant(ordem), QStringList{u"ORDEM"_s} + campos),
                          campos);
}

}  // namespace tcems
