#include "Server.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Whatever came in, what goes out is whole messages of JSON-RPC 2.0, each its length.
void CheckAnswers(QByteArray out)
{
    while (!out.isEmpty()) {
        const qsizetype end = out.indexOf("\r\n\r\n");
        bool number = false;
        const qsizetype length = end < 0 ? -1 : out.first(end).mid(16).toLongLong(&number);
        if (!out.startsWith("Content-Length: ") || !number || end + 4 + length > out.size()) {
            std::fprintf(stderr, "a broken frame: %s\n", out.left(80).constData());
            std::abort();
        }
        const QJsonDocument answer = QJsonDocument::fromJson(out.mid(end + 4, length));
        if (answer.object().value(QLatin1StringView("jsonrpc")) != QLatin1StringView("2.0")) {
            std::fprintf(stderr, "not an answer: %s\n", out.mid(end + 4, length).left(200).constData());
            std::abort();
        }
        out.remove(0, end + 4 + length);
    }
}

} // namespace

// The first byte says how many bytes each read gives the session, so that headers and
// bodies are cut at every place a pipe could cut them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t step = data[0] % 64 + 1;
    lsp::Session session;
    for (std::size_t at = 1; at < size && !session.ExitCode(); at += step) {
        const std::size_t length = std::min(step, size - at);
        CheckAnswers(session.Feed(QByteArrayView(reinterpret_cast<const char *>(data + at),
                                                 static_cast<qsizetype>(length))));
    }
    return 0;
}
