#pragma once

#include <QString>

#include <array>

namespace scriptline {

// Where the placeholders X, Y and Z of a script line stand, in that order; -1 for a
// letter the line lacks. A placeholder is the capital letter standing as a word of its
// own, so the capitals of names such as $PLAYER_ACTOR are never taken. Y is looked for
// only after X, and Z only after Y (or after X when there is no Y).
std::array<qsizetype, 3> FindPlaceholders(const QString &line);

// Writes the three coordinate texts, verbatim, over the placeholders X, Y and Z of a
// script line (FindPlaceholders); a placeholder the line lacks changes nothing.
QString SubstituteCoordinates(const QString &line, const QString &x, const QString &y,
                              const QString &z);

} // namespace scriptline
