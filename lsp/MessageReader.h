#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace lsp {

// The protocol's base layer: header lines ending in CR LF, a blank line, then a body of
// exactly Content-Length bytes. Bytes come in as a pipe delivers them, in any pieces.
class MessageReader {
public:
    // Larger than any script anyone edits, small enough to hold: a header announcing more
    // is refused before a byte of its body is kept.
    static constexpr qsizetype MaxBody = 64 * 1024 * 1024;
    static constexpr qsizetype MaxHeader = 8 * 1024;

    enum class Result { Body, NeedMore, Broken };

    void Append(QByteArrayView bytes);

    // Takes the next whole body out, when it is all there. Broken means the stream can no
    // longer be cut into messages (a header without its length, or one announcing too
    // much): the reader stays broken.
    Result Next(QByteArray &body);

    // What was wrong, once broken; one line.
    QByteArray Problem() const { return Broke; }

private:
    QByteArray Buffer;
    // The announced length of the body the buffer holds the header of; -1 before the
    // header is read.
    qsizetype Expected = -1;
    QByteArray Broke;
};

// A body with its header, as it goes out.
QByteArray Framed(const QByteArray &body);

} // namespace lsp
