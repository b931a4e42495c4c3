#pragma once

// Reaching into the game window as a user sees it: the brick the red label names, and
// clicks where a user would click.
#include "forms/form1.h"

#include <QTest>

inline Form1 &game()
{
    return rt::instance<Form1>();
}

// The brick whose tag the red label shows.
inline rt::ImageControl &namedBrick()
{
    Form1 &f = game();
    for (rt::Integer k = 1; k <= f.board.bricks(); ++k)
        if (f.gravicchio.Item(k).Tag() == f.Label3->Caption())
            return f.gravicchio.Item(k);
    qFatal("no brick named %s", qPrintable(f.Label3->Caption()));
}

inline QPoint centreOf(const rt::ImageControl &brick)
{
    return brick.pixelGeometry().center().toPoint();
}

// A click at a point of the game window's client area, landing on whatever shows there.
inline void clickAt(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
{
    QWidget *surface = game().window().surface();
    QWidget *target = surface->childAt(at);
    if (!target)
        target = surface;
    QTest::mouseClick(target, button, mods, target->mapFrom(surface, at));
}

// How many bricks stand and answer a click.
inline int clickableBricks()
{
    int n = 0;
    for (rt::Integer k = 1; k <= game().board.bricks(); ++k) {
        const rt::ImageControl &b = game().gravicchio.Item(k);
        n += !b.isHidden() && b.isEnabled();
    }
    return n;
}
