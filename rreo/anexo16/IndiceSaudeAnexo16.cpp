/*
 * Loads the table of minimum health percentages and works out its later years from the first one.
 * The fill relies on the table being loaded already, and it changes the dataset, not the file.
 */
#include "rreo/anexo16/IndiceSaudeAnexo16.h"

#include <QFile>
#include <cmath>

#include "core/rotinas/Caminhos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"

using namespace Qt::StringLiterals;

QString ArquivoIndiceSaude() { return arquivos::localiza(BuscaCaminho(u"D"_s), kArquivoIndiceSaude); }

void CarregaIndiceSaude(ClientDataSet& cds, digitacao::ArquivoEmEdicao& edicao) {
    cds.Close();
    cds.SetFileName(QString());
    cds.SetFiltered(false);
    edicao.carrega(cds, ArquivoIndiceSaude());
    cds.SetIndexFieldNames(u"SEQ"_s);
    cds.First();
}

namespace {
// A currency value keeps four decimals, rounded half to even.
double quatroCasas(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }
}  // namespace

void PreencheAnosSeguintes(ClientDataSet& cds) {
    // The pending row is posted before Locate, which moves the cursor to another row.
    if (cds.GetState() == ClientDataSet::State::Edit || cds.GetState() == ClientDataSet::State::Insert) cds.Post();
    if (!cds.Locate(u"SEQ"_s, 2)) return;
    const double m = quatroCasas(cds.FieldByName(u"ANO1"_s).AsFloat());
    double anos[4];
    if (m <= 7) {
        anos[0] = 8.6;
        anos[1] = 10.2;
        anos[2] = 11.8;
        anos[3] = 15;
    } else if (m < 15) {
        // A fifth of the distance to 15 is added per year: m = 10 gives 11, 12 and 13, then 15; m
        // = 12 gives 12.6, 13.2 and 13.8, then 15.
        for (int k = 1; k <= 3; ++k) anos[k - 1] = quatroCasas(m + k * (15 - m) / 5);
        anos[3] = 15;
    } else {
        for (double& a : anos) a = 15;
    }
    cds.Edit();
    for (int k = 0; k < 4; ++k) cds.FieldByName(u"ANO%1"_s.arg(k + 2)).SetAsFloat(anos[k]);
    cds.Post();
}
