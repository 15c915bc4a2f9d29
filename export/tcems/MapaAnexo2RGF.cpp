// The column map of RGF annex II: each template line names a row of one of
// the two files the annex window writes for the TCE-MS export. Line 7 adds
// row 8 to row 7, line 39 is the pension debt less its deductions, and line
// 28 takes the unprocessed payables of earlier years from the database.
#include "core/dados/BaseDados.h"
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRGF.h"

namespace tcems {

namespace {

const QString kDivida = u"P632AX02BMA.XML"_s;
const QString kPrevidencia = u"P632AX02AMA.XML"_s;

// Template line -> ORDEM of the consolidated-debt file (lines 1 to 29, 38)
// or LINHAMA of the pension file (30 to 37, 39).
const QMap<int, int> kOrdens{{1, 1},   {2, 2},   {3, 3},    {4, 4},    {5, 5},    {6, 6},    {7, 7},
                             {8, 20},  {9, 21},  {10, 22},  {11, 23},  {12, 30},  {13, 40},  {14, 50},
                             {15, 60}, {16, 70}, {17, 80},  {18, 90},  {19, 91},  {20, 92},  {21, 93},
                             {22, 94}, {23, 95}, {24, 100}, {25, 120}, {26, 130}, {27, 170}, {38, 110}};
const QMap<int, int> kLinhasPrevidencia{{30, 42}, {31, 43}, {32, 44}, {33, 51}, {34, 45},
                                        {35, 46}, {36, 48}, {37, 49}, {39, 41}};

// The line's number when its text is one exactly ("07" is none).
int numeroDaLinha(const QString& LINHA) {
    bool ok = false;
    const int n = LINHA.toInt(&ok);
    return ok && QString::number(n) == LINHA ? n : 0;
}

// Unprocessed payables of earlier years of the database's own entity: the
// amount inscribed, then what is left to pay at each period's end. The
// statements keep the text the court's layout was checked against.
const QString kInscritos =
    u" SELECT COALESCE(CAST(SUM(COALESCE(A.VADEM,0)) AS NUMERIC(14,2)),0) AS VALOR FROM DESPES A INNER JOIN DESDIS B "
    u"ON B.FICHA = A.FICHA WHERE B.BALCO LIKE '3211%' AND A.VADEM > 0 AND B.RPROC = 'N' AND B.EMPRESA = (SELECT "
    u"CADCLI.EMPRESA FROM CADCLI) "_s;
QString aPagarAte(const QString& data, bool comAlias) {
    return u"SELECT COALESCE(CAST(SUM(COALESCE(A.VADEM,0)) AS NUMERIC(14,2)),0) - (SELECT "
           u"COALESCE(CAST(SUM(COALESCE(R.VALOR,0)) AS NUMERIC(14,2)),0)"_s +
           (comAlias ? u" AS VALOR"_s : QString()) +
           u" FROM RATEIO_PAGAMENTO R INNER JOIN DESPES Y ON Y.PKEMP = R.PKEMP INNER JOIN DESDIS C ON C.FICHA = "
           u"Y.FICHA WHERE C.BALCO LIKE '3211%'  AND C.RPROC = 'N' AND R.dtlan <= '"_s +
           data +
           u"'||(SELECT CADCLI.MEXER FROM CADCLI) AND C.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI) ) AS VALOR FROM "
           u"DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.BALCO LIKE '3211%' AND B.RPROC = 'N' AND "
           u"B.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI) "_s;
}

QString valorDaConsulta(const QString& sql) {
    db::Consulta& q = dm->QrAux;
    q.fecha();
    q.setSql(sql);
    q.setParametros({});
    q.abre();
    const double valor = q.eof() ? 0.0 : q.valor(u"VALOR"_s).toDouble();
    q.fecha();
    // Read as a number, written by the text rule: no driver text reaches the file.
    return regraFloat(valor);
}

QStringList linhaDoBanco(const TDMMS& flags) {
    QStringList r{valorDaConsulta(kInscritos)};
    if (flags.SEMESTRE) {
        r << valorDaConsulta(aPagarAte(u"30.06."_s, false));
        r << (flags.QUAD > 1 ? valorDaConsulta(aPagarAte(u"31.12."_s, true)) : PADRAO_COLUNA);
    } else {
        r << valorDaConsulta(aPagarAte(u"30.04."_s, true));
        r << (flags.QUAD > 1 ? valorDaConsulta(aPagarAte(u"30.08."_s, true)) : PADRAO_COLUNA);
        r << (flags.QUAD > 2 ? valorDaConsulta(aPagarAte(u"31.12."_s, true)) : PADRAO_COLUNA);
    }
    return r;
}

}  // namespace

QStringList colunasAnexo2RGF(ChamadaAnexo& q, const QString&, const QString& LINHA) {
    const bool semestre = q.DMMS.flags.SEMESTRE;
    QStringList divida{u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s, u"QUADR3"_s};
    QStringList previdencia{u"EXERC_ANT"_s, u"QUAD1"_s, u"QUAD2"_s, u"QUAD3"_s};
    if (semestre) {
        divida.removeLast();
        previdencia.removeLast();
    }
    const int linha = numeroDaLinha(LINHA);

    if (kLinhasPrevidencia.contains(linha)) {
        const int chave = kLinhasPrevidencia.value(linha);
        ClientDataSet* l = linhaDoArquivo(q, kPrevidencia, u"LINHAMA"_s, QVariant(chave), previdencia);
        if (!l || linha != 39) return colunasDaLinha(l, previdencia);
        // The net pension debt: row 42 less row 51 in each column ("0.00"
        // where row 41 has no amount), whatever the template's order.
        QList<bool> vazio;
        for (const QString& c : previdencia) vazio << l->FieldByName(c).IsNull();
        auto linhaValores = [&](int linhama) {
            QList<double> v;
            ClientDataSet& d = q.DMMS.CdsXML;
            const bool achou = d.FindKey({linhama});
            for (const QString& c : previdencia) v << (achou ? valorDe(d, c) : 0.0);
            return v;
        };
        const QList<double> divida42 = linhaValores(42), deducoes51 = linhaValores(51);
        QStringList r;
        for (int i = 0; i < previdencia.size(); ++i)
            r << (vazio[i] ? PADRAO_COLUNA : regraFloat(divida42[i] - deducoes51[i]));
        return r;
    }

    const std::optional<QVariant> chave =
        kOrdens.contains(linha) ? std::optional<QVariant>(QVariant(kOrdens.value(linha))) : std::nullopt;
    ClientDataSet* l = linhaDoArquivo(q, kDivida, u"ORDEM"_s, chave, divida);
    if (linha == 28) return linhaDoBanco(q.DMMS.flags);
    if (!l || linha != 7) return colunasDaLinha(l, divida);
    // Other debts: row 7 and, where a layout has it, row 8.
    QList<double> soma;
    for (const QString& c : divida) soma << valorDe(*l, c);
    if (l->FindKey({8}))
        for (int i = 0; i < divida.size(); ++i) soma[i] += valorDe(*l, divida[i]);
    QStringList r;
    for (double v : soma) r << regraFloat(v);
    return r;
}

}  // namespace tcems
