#include "Server.h"

#include "BuildInfo.h"

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace lsp {

namespace {

// Reads what the pipe holds now, not a buffer's worth: a message must be answered before
// the next one is sent.
qsizetype ReadSome(char *buffer, qsizetype size)
{
    for (;;) {
#ifdef Q_OS_WIN
        const int got = _read(0, buffer, static_cast<unsigned>(size));
#else
        const ssize_t got = read(0, buffer, static_cast<std::size_t>(size));
#endif
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

bool WriteAll(const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout)
               == static_cast<std::size_t>(bytes.size())
        && std::fflush(stdout) == 0;
}

} // namespace

int Serve()
{
#ifdef Q_OS_WIN
    // In text mode the C library would write each LF as CR LF, and every Content-Length
    // would be wrong.
    _setmode(0, _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    Session session;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qsizetype got = ReadSome(buffer.data(), buffer.size());
        if (got <= 0)
            return session.EndOfInputCode();
        if (!WriteAll(session.Feed(QByteArrayView(buffer.constData(), got))))
            return 1;
        if (const std::optional<int> code = session.ExitCode()) {
            if (!session.Problem().isEmpty())
                std::fprintf(stderr, SCENARNIK_COMMAND " --lsp: %s\n", session.Problem().constData());
            return *code;
        }
    }
}

} // namespace lsp
