#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same) to 21 (black
// and white).
double ContrastRatio(const QColor &one, const QColor &other);

// The designed colour where it has at least `least` contrast against the background, else
// the shade of it nearest in lightness that has, darker on a light background and lighter
// on a dark one.
QColor ReadableShade(const QColor &designed, const QColor &background, double least = 4.5);

// Draws the widget's `role` in the readable shade of `designed` against its `background`
// role, in whatever palette the widget has now or gets later.
void KeepReadable(QWidget *widget, QPalette::ColorRole role, QPalette::ColorRole background,
                  const QColor &designed);

// Draws the widget's `role` in the Inactive group as in the Active one, in its readable
// shade against the Inactive `background`. Some styles (Adwaita) draw a view without the
// focus in the Inactive group, whose text they grey almost to the background: the list
// would look disabled.
void KeepInactiveReadable(QWidget *widget, QPalette::ColorRole role, QPalette::ColorRole background);
