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
        } else if (c == u'\t' || c.category() != QChar::Other_Control) {
            // NUL, escape, DEL and the C1 codes mean nothing in a script line and would
            // be copied back out unseen.
            line += c;
        }
    }
    return line;
}

} // namespace scriptline
