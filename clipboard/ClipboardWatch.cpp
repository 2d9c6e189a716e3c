/*
 * Keeps what is known of a clipboard's owner as a state that starts Unknown, is filled by answers
 * and is cleared when the clipboard changes hands. The Changed signal tells of both, and it also
 * drives the nested event loop in which a paste waits. Generation ties a wait to the owner it
 * began with.
 */
#include "ClipboardWatch.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace clipboard {

ClipboardWatch *ClipboardWatch::Of(QClipboard::Mode mode)
{
    // The watches are children of qApp; once it has deleted them, these pointers read null instead
    // of dangling.
    static QPointer<ClipboardWatch> watches[2];
    QPointer<ClipboardWatch> &watch = watches[mode == QClipboard::Selection ? 1 : 0];
    if (!watch)
        watch = new ClipboardWatch(mode);
    return watch;
}

ClipboardWatch::ClipboardWatch(QClipboard::Mode mode)
    : QObject(qApp)
    , Mode(mode)
    , X11(OpenX11(this))
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    connect(clipboard, &QClipboard::changed, this, [this](QClipboard::Mode changed) {
        if (changed == Mode)
            NewOwner();
    });
}

// Asked afresh each time where that waits on nobody: Windows tells of a new content by a
// later message, and an answer kept until then would be the old content's.
void ClipboardWatch::AnswerLocally(bool withText)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(Mode);
    const Offer offer = data && data->hasText() ? Offer::Text : Offer::NoText;
    if (withText)
        Text = offer == Offer::Text ? QGuiApplication::clipboard()->text(Mode) : QString();
    State = offer;
    emit Changed();
}

void ClipboardWatch::NewOwner()
{
    ++Generation;
    State = Offer::Unknown;
    Text.reset();
    WantText = false;
    Asking = false;
    ReadingText = false;
    emit Changed();
}

void ClipboardWatch::AskWhileMenuShows(bool withText)
{
    if (State != Offer::Unknown || !QApplication::activePopupWidget())
        return;
    if (withText)
        AskText();
    else
        Ask();
}

void ClipboardWatch::WaitUntil(const std::function<bool()> &settled)
{
    if (settled())
        return;
    const unsigned generation = Generation;
    QEventLoop loop;
    const auto check = [&] {
        if (settled() || Generation != generation)
            loop.quit();
    };
    // The check runs on Changed alone, so whatever settles a wait must emit it. NewOwner does too,
    // which ends the wait with `settled` still false.
    connect(this, &ClipboardWatch::Changed, &loop, check);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::optional<QString> ClipboardWatch::WaitForText()
{
    AskText();
    // After NoText or Silent no text is coming, so these end the wait as well; Offer::Text alone
    // does not, as the text itself is still being read.
    WaitUntil([this] { return Text || (State != Offer::Unknown && State != Offer::Text); });
    return Text;
}

} // namespace clipboard
