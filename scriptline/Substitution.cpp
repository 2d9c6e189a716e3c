/*
 * Replaces X, Y and Z in one pass from left to right, each search starting just behind the value
 * written last, so inserted text is never searched.
 */
#include "Coordinates.h"

#include <array>
#include <utility>

namespace scriptline {

namespace {

bool IsWordEdge(const QString &text, qsizetype index)
{
    return index < 0 || index >= text.size() || text.at(index).isSpace();
}

qsizetype FindPlaceholder(const QString &text, QChar letter, qsizetype from)
{
    for (qsizetype i = text.indexOf(letter, from); i >= 0; i = text.indexOf(letter, i + 1)) {
        if (IsWordEdge(text, i - 1) && IsWordEdge(text, i + 1))
            return i;
    }
    return -1;
}

} // namespace

QString SubstituteCoordinates(const QString &line, const QString &x, const QString &y,
                              const QString &z)
{
    const std::array<std::pair<QChar, const QString *>, 3> steps{{
        {u'X', &x},
        {u'Y', &y},
        {u'Z', &z},
    }};

    QString text = line;
    qsizetype from = 0;
    for (const auto &[letter, value] : steps) {
        const qsizetype at = FindPlaceholder(text, letter, from);
        if (at < 0)
            continue;
        text.replace(at, 1, *value);
        // The start is counted in the changed text: with "X Y" and x "10.5", X at 0 becomes four
        // characters, the search resumes at 4 and finds Y at 5.
        from = at + value->size();
    }
    return text;
}

} // namespace scriptline
