// The tests' answerer of message boxes: it records each box and answers it
// from its script, through the seam the program asks (ui::respondedorInstalado).
#include "tests/apoio/RespondedorRoteirizado.h"

namespace ui {

ScriptedResponder::ScriptedResponder() : anterior_(respondedorInstalado) { respondedorInstalado = this; }

ScriptedResponder::~ScriptedResponder() { respondedorInstalado = anterior_; }

ScriptedResponder& ScriptedResponder::responde(Botao botao) {
    fila_.push_back(Resposta{botao, QString()});
    return *this;
}

ScriptedResponder& ScriptedResponder::respondeTexto(const QString& texto) {
    fila_.push_back(Resposta{Botao::Ok, texto});
    return *this;
}

ScriptedResponder& ScriptedResponder::cancela() {
    fila_.push_back(Resposta{Botao::Cancelar, QString()});
    return *this;
}

ScriptedResponder& ScriptedResponder::responde(const Resposta& resposta) {
    fila_.push_back(resposta);
    return *this;
}

QList<QString> ScriptedResponder::textos() const {
    QList<QString> out;
    for (const Caixa& c : caixas_) out.append(c.texto);
    return out;
}

QList<Caixa> ScriptedResponder::caixas(TipoCaixa tipo) const {
    QList<Caixa> out;
    for (const Caixa& c : caixas_)
        if (c.tipo == tipo) out.append(c);
    return out;
}

Resposta ScriptedResponder::responde(const Caixa& caixa, QWidget*) {
    caixas_.append(caixa);
    // Opening a file in the desktop's viewer never consumes a scripted answer.
    if (caixa.tipo == TipoCaixa::AbrirExterno && semVisualizador_) return Resposta{Botao::Cancelar, QString()};
    if (caixa.tipo == TipoCaixa::AbrirExterno || fila_.empty()) return respostaPadrao(caixa);
    Resposta r = fila_.front();
    fila_.pop_front();
    return r;
}

}  // namespace ui
