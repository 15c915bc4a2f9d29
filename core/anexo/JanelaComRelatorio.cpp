/*
 * Reaches other windows without knowing their classes: one function gets a window's report through
 * a cast and sets captions by component name, the other finds a list window by form name and reads
 * its path box.
 */
#include "core/anexo/JanelaComRelatorio.h"

#include <QLineEdit>
#include <QWidget>

#include "core/comum/RegistroJanelas.h"
#include "platform/report/ReportModel.h"

using namespace Qt::StringLiterals;

bool DefineResolucaoPI(QWidget* janela, const QString& texto) {
    // The cast gives null for a null window as well as for one without the report interface, so
    // both return false.
    auto* comRelatorio = dynamic_cast<JanelaComRelatorio*>(janela);
    if (!comRelatorio) return false;
    rpt::Report& rel = comRelatorio->relatorio();
    bool definiu = false;
    for (const QString& nome : {u"ppResoPI"_s, u"ppResoPI1"_s}) {
        if (auto* rotulo = qobject_cast<rpt::Label*>(rel.find(nome))) {
            rotulo->caption = texto;
            // Only this label decides the result: a report with just `ppResoPI1` gets its caption
            // but still yields false.
            if (nome == QLatin1String("ppResoPI")) definiu = true;
        }
    }
    return definiu;
}

QString CaixaCaminhoLista(const QString& nomeLista) {
    QWidget* lista = janelas::localiza(nomeLista);
    if (!lista) return QString();
    auto* caixa = lista->findChild<QLineEdit*>(u"Edit1"_s);
    return caixa ? caixa->text().trimmed() : QString();
}
