#include "ClipboardWatch.h"

#include <QGuiApplication>

// Where the platform is not X11 (Windows), it lists an owner's formats without asking the
// owner: Qt's calls answer every question at once.
namespace clipboard {

X11Selection *ClipboardWatch::OpenX11(QObject *)
{
    return nullptr;
}

void ClipboardWatch::Ask()
{
    AnswerLocally(false);
}

void ClipboardWatch::AskText()
{
    AnswerLocally(true);
}

QString ClipboardWatch::ReadText()
{
    return QGuiApplication::clipboard()->text(Mode);
}

} // namespace clipboard
