/*
 * Cuts a byte stream into message bodies by their Content-Length headers. Append gathers bytes and
 * Next, called until it stops answering Body, takes out one body at a time. Expected carries a
 * header already read from one call to the next, and once Broke is set both methods do nothing
 * more.
 */
#include "MessageReader.h"

#include <QList>

namespace lsp {

void MessageReader::Append(QByteArrayView bytes)
{
    if (Broke.isEmpty())
        Buffer.append(bytes);
}

MessageReader::Result MessageReader::Next(QByteArray &body)
{
    if (!Broke.isEmpty())
        return Result::Broken;
    if (Expected < 0) {
        // For "Content-Length: 5", a blank line and "hello", end is 17; 21 bytes go and Expected
        // becomes 5.
        const qsizetype end = Buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (Buffer.size() <= MaxHeader)
                return Result::NeedMore;
            Broke = "a header longer than " + QByteArray::number(MaxHeader) + " bytes";
            return Result::Broken;
        }
        const QByteArray header = Buffer.first(end);
        Buffer.remove(0, end + 4);
        for (const QByteArray &line : header.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0 || line.first(colon).trimmed().toLower() != "content-length")
                continue;
            bool number = false;
            // A number too large for the type fails the conversion as well, so it is refused here.
            const qlonglong length = line.mid(colon + 1).trimmed().toLongLong(&number);
            if (!number || length < 0) {
                Broke = "Content-Length is no length: " + line.mid(colon + 1).trimmed().left(40);
                return Result::Broken;
            }
            if (length > MaxBody) {
                Broke = "a body of " + QByteArray::number(length) + " bytes announced, more than "
                        + QByteArray::number(MaxBody) + " are taken";
                return Result::Broken;
            }
            Expected = static_cast<qsizetype>(length);
        }
        if (Expected < 0) {
            Broke = "a header without Content-Length";
            return Result::Broken;
        }
    }
    // The header is already gone from Buffer; Expected stays set, so the next call resumes here.
    if (Buffer.size() < Expected)
        return Result::NeedMore;
    body = Buffer.first(Expected);
    Buffer.remove(0, Expected);
    Expected = -1;
    return Result::Body;
}

QByteArray Framed(const QByteArray &body)
{
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace lsp
