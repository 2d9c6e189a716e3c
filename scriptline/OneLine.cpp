#include "OneLine.h"

namespace scriptline {

bool IsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

QString OneLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsLineBreak(c)) {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            line += u' ';
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t pair = QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
            // Tag characters and the other format characters beyond the first plane.
            if (QChar::category(pair) != QChar::Other_Format)
                line.append(QChar::fromUcs4(pair));
            continue;
        }
        // NUL, escape, DEL and the C1 codes mean nothing in a script line, and a format
        // character shows nothing where it stands: either would be copied back out unseen,
        // a right-to-left override even making the line read otherwise than it compiles.
        // A lone surrogate breaks no line and stays.
        if (c == u'\t'
            || (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format))
            line += c;
    }
    return line;
}

} // namespace scriptline
