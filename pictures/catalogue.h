#pragma once

#include "runtime/numbers.h"
#include "runtime/surface/picture.h"

#include <QIcon>
#include <QImage>
#include <QSize>

namespace pictures {

// How many colouring pictures the game draws from.
inline constexpr rt::Integer kColouringPictures = 10;

// Colouring picture n, 1 to 10, at its own pixel size; any other n is the subscript failure.
rt::Picture colouringPicture(rt::Integer n);

// The pixel size of colouring picture n at one to one.
QSize colouringPictureSize(rt::Integer n);

// The resource that holds colouring picture n as a vector drawing.
QString colouringPictureResource(rt::Integer n);

// The brick-wall icon of the game window and of the program.
QIcon wallIcon();

// The tick shown on the button that confirms the theme.
QIcon tickIcon();

// The children's picture symbols (sun, moon, star...): each child of the class list has one on
// its button, so that a child who cannot read yet finds it.
inline constexpr int kSymbols = 20;
// Symbol n, 0 to kSymbols - 1 (any other n is taken modulo kSymbols), drawn square at side
// pixels on a transparent ground, from its vector drawing: sharp at any size.
QImage renderSymbol(int n, int side);

} // namespace pictures
