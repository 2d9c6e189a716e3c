/*
 * Finds the coordinate letters of a script line and writes values over them. FindPlaceholders
 * works on the line as given, and SubstituteCoordinates uses those places, so a letter inside a
 * value is never taken for a placeholder.
 */
#include "Placeholders.h"

namespace scriptline {

namespace {

bool IsWordEdge(const QString &text, qsizetype index)
{
    return index < 0 || index >= text.size() || text.at(index).isSpace();
}

qsizetype FindPlaceholder(const QString &text, QChar letter, qsizetype from)
{
    // A letter inside a longer word is passed over and the search goes on: in "XY X" the result is
    // 3, not 0.
    for (qsizetype i = text.indexOf(letter, from); i >= 0; i = text.indexOf(letter, i + 1)) {
        if (IsWordEdge(text, i - 1) && IsWordEdge(text, i + 1))
            return i;
    }
    return -1;
}

} // namespace

std::array<qsizetype, 3> FindPlaceholders(const QString &line)
{
    constexpr std::array<char16_t, 3> letters{u'X', u'Y', u'Z'};
    std::array<qsizetype, 3> places{};
    qsizetype from = 0;
    // A missing letter leaves the start where it was, so "X Z" gives 0, -1, 2.
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i] = FindPlaceholder(line, letters[i], from);
        if (places[i] >= 0)
            from = places[i] + 1;
    }
    return places;
}

QString SubstituteCoordinates(const QString &line, const QString &x, const QString &y,
                              const QString &z)
{
    const std::array<const QString *, 3> values{&x, &y, &z};
    const std::array<qsizetype, 3> places = FindPlaceholders(line);
    // From the end, so that a longer or shorter value moves no place still to be written.
    QString text = line;
    for (std::size_t i = places.size(); i-- > 0;) {
        if (places[i] >= 0)
            text.replace(places[i], 1, *values[i]);
    }
    return text;
}

} // namespace scriptline
