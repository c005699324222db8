// Placement in the 768 x 1024 portrait design space.
//
// Every screen writes its positions and sizes in design units and places them through these
// helpers, which read the window size from the engine at the moment of placing. The factors
// are single-precision; a constant keeps every decimal it is written with (961.802673, not
// 961.8), so it is taken as a double and the product is rounded to single precision once.
// With the design resolution of start-up in force both factors are 1.
#pragma once

#include "engine/base.h"

// Horizontal factor: W / 768 in portrait, W / 1024 in landscape or a square window.
float designFactorX();
// Vertical factor: H / 1024 in portrait or a square window, H / 768 in landscape.
float designFactorY();

// A design point (or a design offset, for relative moves) in window units.
engine::Vec2 designPoint(double x, double y);
float designX(double x);
float designY(double y);

// Uniform scale s: s times the mean of the two factors.
float designScale(double s);
// Per-axis scales for the sprites stretched with the window.
float designScaleX(double s);
float designScaleY(double s);
