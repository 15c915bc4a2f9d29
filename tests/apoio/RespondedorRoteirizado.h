#pragma once
// The tests' answerer of message boxes: it plugs into the program's one seam
// for boxes (ui::respondedorInstalado, platform/ui/Mensagens.h).
#include <QList>

#include <deque>

#include "platform/ui/Mensagens.h"

namespace ui {

// Installs itself as the answerer on construction and restores the previous
// one on destruction (nest them freely). Each box is recorded in `caixas()` and
// answered with the next scripted answer; with the script empty it answers the
// box's default button (input box: the initial value with Ok; dialogs:
// cancelled; external files: opened).
//
//   ui::ScriptedResponder r;
//   r.responde(ui::Botao::Sim);            // the next question gets Yes
//   r.respondeTexto("Minha Pasta");        // the next input box gets this text
//   window.btnImprimirClick();
//   ASSERT_EQ(r.caixas().size(), 2);
//   EXPECT_EQ(r.caixas()[0].titulo, "PUBLICAR WEB ?");
class ScriptedResponder : public Respondedor {
public:
    ScriptedResponder();
    ~ScriptedResponder() override;
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    // Queue answers, in the order the boxes will come.
    ScriptedResponder& responde(Botao botao);
    ScriptedResponder& respondeTexto(const QString& texto);  // Ok with this text (input box, dialogs)
    ScriptedResponder& cancela();                            // Cancelar (input box, dialogs)
    ScriptedResponder& responde(const Resposta& resposta);
    // A desktop without a viewer: external files are still recorded, and
    // answered as not opened.
    ScriptedResponder& semVisualizador() {
        semVisualizador_ = true;
        return *this;
    }

    const QList<Caixa>& caixas() const { return caixas_; }
    // The texts of the recorded boxes, in order (handy for one EXPECT_EQ).
    QList<QString> textos() const;
    // Recorded boxes of one kind.
    QList<Caixa> caixas(TipoCaixa tipo) const;
    // Answers still queued (a test may expect it to be 0 at the end).
    int pendentes() const { return static_cast<int>(fila_.size()); }
    void limpa() { caixas_.clear(); }

    Resposta responde(const Caixa& caixa, QWidget* dono) override;

private:
    std::deque<Resposta> fila_;
    QList<Caixa> caixas_;
    Respondedor* anterior_ = nullptr;
    bool semVisualizador_ = false;
};

}  // namespace ui
