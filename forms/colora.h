#pragma once

#include "forms/foglio.h"

#include <QAbstractButton>
#include <QDate>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace forms {

// A crayon of the colouring window: its colour and its name in Italian (translated in the
// context "Colora").
struct Pastello
{
    QRgb colour;
    const char *nome;
};
// The crayons in the order they show; the last one is the eraser (white). The digits 1 to 9
// choose the first nine, 0 the eraser.
const std::vector<Pastello> &pastelli();

// The picture being coloured, as large as the window allows: the colours drawn scaled, the
// lines drawn over them from the picture's vectors at the size they show.
class Tela final : public QWidget
{
public:
    Tela(Foglio &foglio, int picture, QWidget *parent);

    // Where the picture shows, in the widget's coordinates.
    QRectF area() const;
    // A point of the widget on the sheet, in the sheet's pixels.
    QPointF sulFoglio(QPointF p) const;
    // A rectangle of the sheet, in the widget's coordinates: every pixel of the screen that
    // shows some of it, whatever the screen's density.
    QRect inTela(const QRect &r) const;
    // The keyboard's cursor, in the sheet's pixels.
    QPoint cursore() const { return m_cursore; }

    // Told of every finished change (a fill, a stroke) to the colours; of a fill, once it is
    // shown (see completa()).
    std::function<void()> cambiato;
    // What a fill leaves until it is on the screen, done now if it is still to do: the sheet's
    // pixels written and cambiato told. The window does it before any other change, and
    // tests that look at once.
    void completa();
    // The crayon's colour in use.
    std::function<QRgb()> colore;

protected:
    bool event(QEvent *) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void keyReleaseEvent(QKeyEvent *) override;
    void focusInEvent(QFocusEvent *) override;
    void focusOutEvent(QFocusEvent *) override;

private:
    void mostra(const QRect &sulFoglio);
    // A fill done: shown first, then the rest (completa()).
    void riempito(const QRect &sulFoglio);
    // Where the keyboard's cursor shows, in the widget's coordinates, the picture showing in a.
    QRectF mirino(const QRectF &a) const;
    // Whether p paints the window's own buffer (not, say, a grab's picture).
    bool sulloSchermo(QPainter &p) const;
    // A repaint of r for fills alone: their pixels written straight into the window's buffer,
    // where the rest of r still shows what it should. False, with nothing written, when the
    // repaint is for anything else.
    bool soloRiempiti(QPainter &p, const QRect &r) const;
    // Whether another widget of the window lies over the canvas now: its pixels in the
    // window's buffer are not the canvas's, and when it goes the canvas is asked to repaint
    // what it covered together with a fill's own, which writing the fill alone would leave.
    bool coperta() const;
    double larghezzaTratto() const;

    Foglio &m_foglio;
    int m_picture;
    // The coloured picture at the size it shows, in device pixels.
    std::unique_ptr<Vista> m_vista;
    // The sheet's version the window's buffer shows.
    uint64_t m_mostrata = 0;
    QPoint m_cursore;
    bool m_conCursore = false;
    // A press: where, and whether it filled; a drag from it becomes a stroke instead.
    bool m_premuto = false;
    bool m_riempito = false;
    QPointF m_pressione;
    // A fill shown or about to be, whose completa() is still to come.
    bool m_daCompletare = false;
    // A fill made while something lay over the canvas: the next repaint is a whole one.
    bool m_copertaAlRiempimento = false;
};

// The colouring window "Colora": the round's picture with crayons to colour it, kept as it is
// coloured and printed in colour.
class Colora final : public QWidget
{
public:
    // picture: 1 to 10. parent: the game window, which the colouring window goes with.
    Colora(int picture, QWidget *parent);
    ~Colora() override;

    int picture() const { return m_picture; }
    Foglio &foglio() { return *m_foglio; }
    Tela &tela() { return *m_tela; }
    // The crayon in use, its index in pastelli().
    int pastello() const { return m_pastello; }
    void scegli(int index);
    QAbstractButton *bottonePastello(int index) const;

    void annulla();
    void rifai();
    // "Ricomincia": every colour gone, once the grown-up or the child says yes.
    void ricomincia();
    // "Salva nelle Immagini": a copy in the desktop's pictures folder, under a dated name; a
    // box tells where once it is written, or that it could not be. The file asked for, empty
    // without a pictures folder.
    QString salvaNelleImmagini();
    // "Stampa": the coloured picture to the printer.
    void stampa();

    // Where the picture coloured today is kept.
    static QString fileDelGiorno(int picture, QDate day = QDate::currentDate());
    // The sheet's size for a picture: as large as the screen can show it, at least its own.
    static QSize misuraFoglio(int picture, const QWidget *on);

    // Keeps the coloured picture in today's file: the colours and lines are taken now, and
    // handed to the saving service (services.h), which writes them without the window
    // waiting, the latest colours replacing any still waiting.
    void salva();

protected:
    void keyPressEvent(QKeyEvent *) override;

private:
    void aggiornaBottoni();
    void mostraTutto();

    int m_picture;
    std::unique_ptr<Foglio> m_foglio;
    Tela *m_tela = nullptr;
    QButtonGroup *m_pastelli = nullptr;
    int m_pastello = 0;
    QPushButton *m_annulla = nullptr;
    QPushButton *m_rifai = nullptr;
    QPushButton *m_ricomincia = nullptr;
    QPushButton *m_salvaImmagini = nullptr;
    QPushButton *m_stampa = nullptr;
    QDate m_giorno;
};

} // namespace forms
