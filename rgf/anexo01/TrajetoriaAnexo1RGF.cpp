/*
 * Keeps the history of personnel expense percentages, one row per year and quadrimester, and
 * derives from it the path back to the legal limit after an excess. CarregaHistoricoAnexo1 opens
 * the history, creating the file first when it is missing, and leaves the rows in chronological
 * order. Limites then writes the row of the quadrimester being printed, and Nota reads the rows
 * around it to fill the three columns of the trajectory. Nota has to run after Limites, because
 * without the printed quadrimester's row the table stays hidden. GravarRetLimDespesaPessoal saves
 * the result for the SIGAP export.
 */
#include "rgf/anexo01/TrajetoriaAnexo1RGF.h"

#include <QFileInfo>

#include "core/rotinas/Caminhos.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"

using namespace Qt::StringLiterals;

namespace {

QList<FieldDef> campos() {
    return {FieldDef(u"ANO"_s, FieldType::Integer),   FieldDef(u"QUADRIMESTRE"_s, FieldType::Integer),
            FieldDef(u"TRCL"_s, FieldType::Currency), FieldDef(u"TDP"_s, FieldType::Currency),
            FieldDef(u"PERC"_s, FieldType::Float),    FieldDef(u"SIT"_s, FieldType::Boolean)};
}

struct Quadrimestre {
    // The quadrimester wraps over the year: 2012/3 is followed by 2013/1, and 2012/1 is preceded
    // by 2011/3.
    int ano, q;
    Quadrimestre seguinte() const { return q >= 3 ? Quadrimestre{ano + 1, 1} : Quadrimestre{ano, q + 1}; }
    Quadrimestre anterior() const { return q <= 1 ? Quadrimestre{ano - 1, 3} : Quadrimestre{ano, q - 1}; }
};

struct Linha {
    Quadrimestre quando;
    double perc;
    bool sit;
};

// A hit moves the cursor of Cds to the row found, so a caller that wants the row's neighbours must
// locate it again after other lookups.
std::optional<Linha> linha(ClientDataSet& Cds, const Quadrimestre& k) {
    if (!Cds.Locate(u"ANO;QUADRIMESTRE"_s, {k.ano, k.q})) return std::nullopt;
    return Linha{k, Cds.FieldByName(u"PERC"_s).AsFloat(), Cds.FieldByName(u"SIT"_s).AsBoolean()};
}

}  // namespace

QString ArquivoHistoricoAnexo1() {
    return arquivos::localiza(BuscaCaminho(u"D"_s), QString::fromLatin1(kArquivoHistoricoAnexo1));
}

void Cria_Tabela_Anx1_TW82(ClientDataSet& DataSet, const QString& Arquivo) {
    digitacao::CriaArquivoVazio(DataSet, Arquivo, campos());
}

void PreparaHistoricoAnexo1() {
    if (trazDoAnoAnterior(QString::fromLatin1(kArquivoHistoricoAnexo1))) return;
    ClientDataSet temporario;
    Cria_Tabela_Anx1_TW82(temporario, ArquivoHistoricoAnexo1());
}

void CarregaHistoricoAnexo1(ClientDataSet& Cds, const std::function<void(ClientDataSet&, const QString&)>& carrega) {
    const QString arquivo = ArquivoHistoricoAnexo1();
    if (!QFileInfo::exists(arquivo)) PreparaHistoricoAnexo1();
    digitacao::FechaSemGravar(Cds);
    Cds.SetFileName(QString());
    try {
        if (carrega)
            carrega(Cds, arquivo);
        else
            Cds.LoadFromFile(arquivo);
        // Checked inside the try, so a file that loads but has the wrong fields is refused in the
        // same way as one that cannot be read.
        digitacao::VerificaEstrutura(Cds, campos());
    } catch (const std::exception&) {
        digitacao::FechaSemGravar(Cds);
        digitacao::RecusaLeitura(arquivo);
    }
    // Nota steps from one quadrimester to the following one with Next, which only works in this
    // order.
    Cds.SetIndexFieldNames(u"ANO;QUADRIMESTRE"_s);
    Cds.First();
}

double PercentualHistorico(double TDP, double TRCL) { return TRCL != 0 ? TDP / TRCL * 100 : 0; }

double PercentualDaLinha(double TDP, double TRCL, double PERC) {
    return TDP > 0 ? PercentualHistorico(TDP, TRCL) : PERC;
}

void Limites(ClientDataSet& Cds, int Ano, int Quadrimestre, double TDP, double TRCL, double PERC, double LimiteMaximo) {
    // Printing a quadrimester again overwrites its row, so the pair of year and quadrimester stays
    // unique.
    if (Cds.Locate(u"ANO;QUADRIMESTRE"_s, {Ano, Quadrimestre}))
        Cds.Edit();
    else
        Cds.Append();
    Cds.FieldByName(u"ANO"_s).SetAsInteger(Ano);
    Cds.FieldByName(u"QUADRIMESTRE"_s).SetAsInteger(Quadrimestre);
    Cds.FieldByName(u"TDP"_s).SetAsCurrency(TDP);
    Cds.FieldByName(u"TRCL"_s).SetAsCurrency(TRCL);
    Cds.FieldByName(u"PERC"_s).SetAsFloat(PERC);
    // The comparison is strict: with a limit of 54, a row at exactly 54 is not an excess and one
    // at 54.01 is.
    Cds.FieldByName(u"SIT"_s).SetAsBoolean(PERC > LimiteMaximo);
    Cds.Post();
}

QString TrajetoriaAnexo1::rotuloQuadrimestre(int coluna) const {
    return QString::number(quadrimestre[coluna]) + u"º Quadrimestre"_s;
}

TrajetoriaAnexo1 Nota(ClientDataSet& Cds, int Ano, int Quadrimestre, double LimiteMaximo) {
    TrajetoriaAnexo1 t;
    t.a = LimiteMaximo;
    // The parameter Quadrimestre hides the struct of the same name, hence the :: before the type.
    const ::Quadrimestre p0{Ano, Quadrimestre};
    const ::Quadrimestre p1 = p0.anterior();
    const ::Quadrimestre p2 = p1.anterior();
    auto rotula = [&t](int coluna, const ::Quadrimestre& k) {
        t.ano[coluna] = k.ano;
        t.quadrimestre[coluna] = k.q;
    };
    const std::optional<Linha> l0 = linha(Cds, p0);
    if (l0) t.i = l0->perc;
    rotula(2, p0);
    const std::optional<Linha> l2 = linha(Cds, p2);
    const std::optional<Linha> l1 = linha(Cds, p1);
    // The oldest excess wins: P2 is tested first, then P1, then P0, and the one found becomes the
    // first column.
    if (l2 && l2->sit) {
        t.b = l2->perc;
        rotula(0, p2);
        // The second column is the history's next row after P2.
        Cds.Locate(u"ANO;QUADRIMESTRE"_s, {p2.ano, p2.q});
        // The row of P2 had to be located again because the lookup of P1 moved the cursor.
        Cds.Next();
        if (!Cds.Eof()) {
            t.f = Cds.FieldByName(u"PERC"_s).AsFloat();
            rotula(1, {Cds.FieldByName(u"ANO"_s).AsInteger(), Cds.FieldByName(u"QUADRIMESTRE"_s).AsInteger()});
        } else {
            rotula(1, p1);
        }
    } else if (l1 && l1->sit) {
        // P0 is now the second column, so its percentage moves from i to f and the third column,
        // still to come, gets 0. Printing 2012/1 after an excess in 2011/3 gives the columns
        // 2011/3, 2012/1 and 2012/2.
        t.b = l1->perc;
        rotula(0, p1);
        t.f = t.i;
        rotula(1, p0);
        t.i = 0;
        rotula(2, p0.seguinte());
    } else if (l0 && l0->sit) {
        t.b = l0->perc;
        rotula(0, p0);
        t.f = 0;
        rotula(1, p0.seguinte());
        t.i = 0;
        rotula(2, p0.seguinte().seguinte());
    }
    // A missing P0 leaves the table hidden.
    t.mostra = t.b.has_value() && l0.has_value();
    const double b = t.b.value_or(0);
    // With a limit of 54 and an excess of 57: c = 3, d = 1 and e = 56, the percentage to reach in
    // the first following quadrimester.
    t.c = b - t.a;
    t.d = t.c * 1.0 / 3.0;
    t.e = b - t.d;
    // Only a second column still above the limit leaves a residual reduction: 55 against 54 gives
    // 1, while 53 leaves g empty.
    if (t.f.value_or(0) > t.a) t.g = t.f.value_or(0) - t.a;
    return t;
}

void GravarRetLimDespesaPessoal(const TrajetoriaAnexo1& T) {
    ClientDataSet ret(u"CdsRet"_s);
    ret.SetFieldDefs({FieldDef(u"Quad1Exercicio"_s, FieldType::Integer), FieldDef(u"Quad1Lim"_s, FieldType::Float),
                      FieldDef(u"Quad1PercDTP"_s, FieldType::Float), FieldDef(u"Quad1Redutor"_s, FieldType::Float),
                      FieldDef(u"Quad2Exercicio"_s, FieldType::Integer), FieldDef(u"Quad2Lim"_s, FieldType::Float),
                      FieldDef(u"Quad2Redutor"_s, FieldType::Float), FieldDef(u"Quad2PercDTP"_s, FieldType::Float),
                      FieldDef(u"OcorrExercicio"_s, FieldType::Integer), FieldDef(u"OcorrQuadLim"_s, FieldType::Float),
                      FieldDef(u"OcorrQuadExcedente"_s, FieldType::Float),
                      FieldDef(u"OcorrPercDTP"_s, FieldType::Float),
                      FieldDef(u"DataOcorrExcedente"_s, FieldType::DateTime)});
    ret.CreateDataSet();
    ret.Append();
    // An empty trajectory value gives an empty field.
    auto grava = [&ret](const QString& campo, const std::optional<double>& v) {
        if (v) ret.FieldByName(campo).SetAsFloat(*v);
    };
    grava(u"Quad1Lim"_s, T.e);
    grava(u"Quad1PercDTP"_s, T.f);
    grava(u"Quad1Redutor"_s, T.d);
    grava(u"Quad2Lim"_s, T.a);
    grava(u"Quad2Redutor"_s, T.g);
    grava(u"Quad2PercDTP"_s, T.i);
    grava(u"OcorrQuadLim"_s, T.a);
    grava(u"OcorrQuadExcedente"_s, T.c);
    grava(u"OcorrPercDTP"_s, T.b);
    ret.Post();
    ret.SaveToFile(arquivos::localiza(BuscaCaminho(u"D"_s), QString::fromLatin1(kArquivoRetornoLimiteSigap)));
}
