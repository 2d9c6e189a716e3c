#pragma once

#include "MessageReader.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// A language server for mission scripts: hover and completion from the catalogue.
namespace lsp {

// How the client counts the characters of a position.
enum class Encoding { Utf16, Utf8 };

// One conversation: the messages in, the answers out, the documents open in between.
// Holds no stream of its own, so that tests and the fuzzer drive it as standard input does.
class Session {
public:
    // Takes bytes as they were read; gives back the bytes to write, whole framed messages.
    QByteArray Feed(QByteArrayView bytes);

    // Set once the session is over: after exit, or when the input cannot be read further.
    std::optional<int> ExitCode() const { return Exit; }

    // The status when the input ends before exit: as exit would give it.
    int EndOfInputCode() const { return ShutDown ? 0 : 1; }

    // Why the input could not be read further; empty when it could.
    QByteArray Problem() const { return Reader.Problem(); }

private:
    QByteArray Receive(const QByteArray &body);
    QByteArray Request(const QString &method, const QJsonValue &id, const QJsonObject &params);
    void Notification(const QString &method, const QJsonObject &params);

    QJsonValue Initialize(const QJsonObject &params);
    QJsonValue Hover(const QJsonObject &params, QString &error) const;
    QJsonValue Completion(const QJsonObject &params, QString &error) const;
    void Change(const QJsonObject &params);

    MessageReader Reader;
    bool Initialized = false;
    bool ShutDown = false;
    std::optional<int> Exit;
    Encoding Positions = Encoding::Utf16;
    bool Markdown = false;
    bool Snippets = false;
    // The open documents' texts by URI.
    QHash<QString, QString> Documents;
};

// Serves standard input and output until exit or the end of input; the process's status.
int Serve();

} // namespace lsp
