// RREO annex IX of the transparency document: no annex window writes the
// remaining payables by power, administration and expense group, so the
// export computes them itself from the commitments and payments of the
// current-year database, keeps the 26 lines in "ANX9_MS.XML" (annex XVIII
// reads them too) and then walks the annex's template, each line taking the
// ten values of its number.
#include <QDate>

#include <functional>

#include "core/BaseDados.h"
#include "core/Caminhos.h"
#include "core/ErroBanco.h"
#include "core/EstadoExecucao.h"
#include "core/Utilitarios.h"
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

// The column of a payable: what it sums and under which condition.
enum class Coluna { InscritoAnterior, InscritoDezembro, Cancelado, Pago };

struct ColunaConsulta {
    const char16_t* nome;
    bool processado;
    Coluna coluna;
};

// In the order of the query's columns.
const ColunaConsulta kColunas[] = {
    {u"NP_INSCANTERIOR", false, Coluna::InscritoAnterior},
    {u"NP_INSCDEZ", false, Coluna::InscritoDezembro},
    {u"NP_CANC", false, Coluna::Cancelado},
    {u"NP_PAGO", false, Coluna::Pago},
    {u"PROC_INSCANTERIOR", true, Coluna::InscritoAnterior},
    {u"PROC_INSCDEZ", true, Coluna::InscritoDezembro},
    {u"PROC_CANC", true, Coluna::Cancelado},
    {u"PROC_PAGO", true, Coluna::Pago},
};

// A branch of the UNION: the power and administration it stands for, and the
// entities it takes. The intra-budget branch takes modality 91 of every
// entity, in one row whatever the group.
struct Ramo {
    const char16_t* tipo;
    const char16_t* adm;
    bool intra;
    const char16_t* entidade;
};
const Ramo kRamos[] = {
    {u"E", u"D", false, u"(D.ADM = 'D' or D.ADM IS NULL) AND (D.TIPO = 1 or D.TIPO IS NULL)"},
    {u"E", u"I", false, u"(D.ADM = 'I')"},
    {u"L", u"D", false, u"(D.ADM = 'D' or D.ADM IS NULL) AND (D.TIPO = 2)"},
    {u"I", u"", true, nullptr},
};

// The expense groups of the annex, compared as the text they are stored as.
const QString kGrupos = u"A.GRUPO IN ('1','2','3','4','5','6')"_s;
// The cut-off date of the cancellations and payments.
const QString kCorte = u":CORTE"_s;

QString subconsulta(const ColunaConsulta& c, const Ramo& r) {
    const QString juncoes =
        u" INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA"_s;
    const QString exercicio = u"(SELECT CAST(CADCLI.MEXER AS INTEGER) FROM CADCLI)"_s;
    QString soma = u"COALESCE(SUM(B.VADEM),0)"_s;
    QString origem = u"DESPES B"_s + juncoes;
    QString condicao;
    switch (c.coluna) {
        case Coluna::InscritoAnterior:
            condicao = u"EXTRACT(YEAR FROM B.DATAE) < "_s + exercicio + u" - 1"_s;
            break;
        case Coluna::InscritoDezembro:
            condicao = u"EXTRACT(YEAR FROM B.DATAE) = "_s + exercicio + u" - 1"_s;
            break;
        case Coluna::Cancelado:
            soma = u"COALESCE(SUM(B.VADEM),0) * -1"_s;
            condicao = u"B.TPEM = 'AN' AND B.DATAE <= "_s + kCorte;
            break;
        case Coluna::Pago:
            soma = u"COALESCE(SUM(R.VALOR),0)"_s;
            origem = u"RATEIO_PAGAMENTO R INNER JOIN DESPES B ON B.PKEMP = R.PKEMP"_s + juncoes;
            condicao = u"R.DTLAN <= "_s + kCorte;
            break;
    }
    QStringList onde{u"C.BALCO LIKE '3211%'"_s,
                     c.processado ? u"(C.RPROC = 'S')"_s : u"(C.RPROC = 'N' or C.RPROC IS NULL)"_s, condicao};
    // The modality of the prior-year classification (3.1.90.11: "90").
    onde << (r.intra ? u"SUBSTRING(B.CATEC_ANT FROM 5 FOR 2) = '91'"_s
                     : u"SUBSTRING(B.CATEC_ANT FROM 5 FOR 2) <> '91'"_s);
    if (!r.intra) onde << u"SUBSTRING(B.CATEC_ANT FROM 3 FOR 1) = A.GRUPO"_s;
    if (r.entidade) onde << QString::fromUtf16(r.entidade);
    return u"COALESCE((SELECT "_s + soma + u" FROM "_s + origem + u" WHERE "_s + onde.join(u" AND "_s) +
           u"), 0) AS "_s + QString::fromUtf16(c.nome);
}

QString ramo(const Ramo& r) {
    QStringList colunas;
    if (r.intra)
        colunas << u"'I' AS TIPO"_s << u"'' AS ADM"_s << u"'0' AS GRUPO"_s << u"'INTRA-ORÇAMENTARIA' AS NOME"_s;
    else
        colunas << u"'%1' AS TIPO"_s.arg(QString::fromUtf16(r.tipo)) << u"'%1' AS ADM"_s.arg(QString::fromUtf16(r.adm))
                << u"A.GRUPO AS GRUPO"_s << u"A.NOME AS NOME"_s;
    for (const ColunaConsulta& c : kColunas) colunas << subconsulta(c, r);
    return (r.intra ? u"SELECT DISTINCT "_s : u"SELECT "_s) + colunas.join(u", "_s) + u" FROM TABGRUPO A WHERE "_s +
           kGrupos + (r.intra ? QString() : u" GROUP BY A.GRUPO, A.NOME"_s);
}

QString instrucao() {
    QStringList ramos;
    for (const Ramo& r : kRamos) ramos << ramo(r);
    return ramos.join(u" UNION ALL "_s);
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
        const QString texto = TextoErroBanco(e);
        if (e.conexaoPerdida() && dm) {
            dm->Conexao.fecha();
            try {
                dm->Conexao.abre();
            } catch (...) {
                // Still unreachable: the next statement tries again.
            }
        }
        throw ErroExportacaoMS(texto);
    }

    linhaResumo(t, q, 1, u"RESTOS A PAGAR (Exceto Intra-Orçamentários) (I)"_s,
                [](ClientDataSet& l) { return por(u"E"_s)(l) || por(u"L"_s)(l); });
    linhaResumo(t, q, 2, u"EXECUTIVO (Exceto Intra)"_s, por(u"E"_s));
    linhaResumo(t, q, 3, u"Administração Direta"_s, por(u"E"_s, u"D"_s));
    linhaResumo(t, q, 10, u"Administração Indireta"_s, por(u"E"_s, u"I"_s));
    linhaResumo(t, q, 17, u"LEGISLATIVO (Exceto Intra)"_s, por(u"L"_s));
    linhaResumo(t, q, 18, u"Administracao Direta"_s, por(u"L"_s));
    linhaResumo(t, q, 25, u"INTRA ORÇAMENTARIO"_s, por(u"I"_s));
    linhasGrupo(t, q, 3, por(u"E"_s, u"D"_s));
    linhasGrupo(t, q, 10, por(u"E"_s, u"I"_s));
    linhasGrupo(t, q, 18, por(u"L"_s));
    linhaResumo(t, q, 26, u"TOTAL"_s, [](ClientDataSet&) { return true; });
    q.Close();

    t.SaveToFile(arquivos::junta(BuscaCaminho(u"D"_s), kArquivo));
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
