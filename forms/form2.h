#pragma once

#include "runtime/controlarray.h"
#include "runtime/form.h"

#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace Ui {
class Form2;
}

// The theme chooser that opens first (after "Chi gioca?" when the children say who plays):
// "Color Me" is the one theme offered, and "OK !" opens the game window.
class Form2 : public rt::Form
{
public:
    Form2();
    ~Form2() override;

    // The three themes: 0 "Color Me", 1 "Album", 2 "Ambigue".
    rt::ControlArray<QPushButton> Tema;
    // "OK !".
    QToolButton *Command1 = nullptr;

    // A theme was selected.
    void Tema_Click(rt::Integer index);
    // "OK !": the chooser closes and the game window opens.
    void Command1_Click();
    // Back to "Chi gioca?", shown only when the children say who plays.
    QToolButton *ChiGiocaButton = nullptr;
    void ChiGioca_Click();

protected:
    void createDesign(rt::FormWindow &window) override;
    void releaseDesign() override;
    void Form_Load() override;
    void Form_FrameKnown() override;
    // Full screen as the game window.
    bool wantsFullScreen() const override;

private:
    // Puts the window in the middle of the screen by its outer size.
    void Centra();

    std::unique_ptr<Ui::Form2> ui;
};
