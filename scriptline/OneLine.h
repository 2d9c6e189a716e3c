#pragma once

#include <QChar>
#include <QString>

namespace scriptline {

// The characters Unicode makes a mandatory line break (CR LF counts as two of them).
bool IsLineBreak(QChar c);

// A script line must stay one line of text that reads as it compiles: every line break
// (CR LF counting as one) becomes a space, and the other control characters, tab aside,
// are dropped, as are the invisible format characters (bidirectional overrides, isolates
// and marks, zero-width spaces and joiners, the byte-order mark, the soft hyphen).
QString OneLine(const QString &text);

} // namespace scriptline
