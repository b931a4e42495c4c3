#include "form2.h"

#include "chigioca.h"
#include "form1.h"
#include "pictures/catalogue.h"
#include "theme.h"
#include "app/preferences/settings.h"
#include "ui_form2.h"

using rt::Integer;

namespace {
// The game window's client area with its menu bar, in the design's pixels: the chooser is
// enlarged by the same factor as the game on the same monitor.
constexpr QSize kGameWindow(792, 554 + 26);
} // namespace

Form2::Form2() = default;
Form2::~Form2() = default;

void Form2::createDesign(rt::FormWindow &window)
{
    ui = std::make_unique<Ui::Form2>();
    ui->setupUi(&window);
    Command1 = ui->Command1;
    Command1->setIcon(pictures::tickIcon());
    Tema.attach(0, ui->Tema_0);
    Tema.attach(1, ui->Tema_1);
    Tema.attach(2, ui->Tema_2);
    Tema.onClick([this](Integer index) { Tema_Click(index); });
    rt::onEvent(Command1, &QToolButton::clicked, [this] { Command1_Click(); });
    ChiGiocaButton = ui->ChiGioca;
    rt::onEvent(ChiGiocaButton, &QToolButton::clicked, [this] { ChiGioca_Click(); });
    window.finishDesign(ui->surface->minimumSize());
    window.setEnlargementReference(kGameWindow);
}

void Form2::releaseDesign()
{
    Tema.clear();
    Command1 = nullptr;
    ChiGiocaButton = nullptr;
    ui.reset();
}

void Form2::Form_Load()
{
    Centra();
    // Only "Color Me" is offered.
    Tema.Item(1).setEnabled(false);
    Tema.Item(2).setEnabled(false);
    // Back to the children's names, with the symbol of the child who plays.
    const ChiGioca &chi = rt::instance<ChiGioca>();
    ChiGiocaButton->setVisible(chi.inUso());
    if (chi.inUso() && !ChiGioca::scelto().id.isNull()) {
        QIcon icon;
        for (const int side : { 32, 64 })
            icon.addPixmap(QPixmap::fromImage(pictures::renderSymbol(ChiGioca::scelto().symbol, side)));
        ChiGiocaButton->setIcon(icon);
    }
}

void Form2::Form_FrameKnown()
{
    // The window manager told the frame only once the window showed: centred again, now
    // that the outer size counts it.
    Centra();
}

void Form2::Centra()
{
    // Centred on its monitor, frame included.
    setLeft(rt::Screen::Left() + rt::Screen::Width() / 2 - Width() / 2);
    setTop(rt::Screen::Top() + rt::Screen::Height() / 2 - Height() / 2);
}

bool Form2::wantsFullScreen() const
{
    return rt::settings().schermoIntero;
}

void Form2::Tema_Click(Integer index)
{
    if (index == 0)
        forms::themeFlag() = -1;
}

void Form2::ChiGioca_Click()
{
    ChiGioca::torna();
}

void Form2::Command1_Click()
{
    Unload();
    rt::instance<Form1>().Show();
}
