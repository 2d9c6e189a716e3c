#pragma once

#include <QString>

namespace linetools {

// Writes the three coordinate texts, verbatim, over the placeholders X, Y and Z
// of a script line. A placeholder is the capital letter standing as a word of its
// own, so the capitals of names such as $PLAYER_ACTOR are never touched. The steps
// run X, then Y, then Z, each searching only after the text the one before put in;
// a step whose placeholder is missing changes nothing.
QString SubstituteCoordinates(const QString &line, const QString &x, const QString &y,
                              const QString &z);

} // namespace linetools
