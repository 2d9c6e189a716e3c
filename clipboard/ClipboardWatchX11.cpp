/*
 * Answers the watch's questions on X11 in up to two steps: first the list of formats the owner
 * offers, then, if text is wanted, the contents in the best text format found. Ask and AskText
 * return without waiting, and callbacks carry the work on through Settle; the Asking and
 * ReadingText flags keep a second question from going out while one is open. ReadText makes a
 * request of its own and runs an event loop until that is answered. Local contents bypass all this
 * and come from Qt.
 */
#include "ClipboardWatch.h"

#include "X11Selection.h"

#include <QEventLoop>
#include <QGuiApplication>

#include <algorithm>
#include <memory>

namespace clipboard {

X11Selection *ClipboardWatch::OpenX11(QObject *parent)
{
    return X11Selection::Open(parent);
}

// The program's own contents, and those of a platform that lists an owner's formats
// without asking it, are answered at once.
bool ClipboardWatch::Local() const
{
    if (!X11)
        return true;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return Mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
}

void ClipboardWatch::Settle(Offer offer)
{
    State = offer;
    // AskText may have been called before the formats were known; its read starts here, as soon as
    // there is a target to ask for.
    if (offer == Offer::Text && WantText)
        ReadKnownText();
    emit Changed();
}

std::uint32_t ClipboardWatch::Selection() const
{
    // PRIMARY is one of the protocol's predefined atoms; CLIPBOARD is not, so its number has to
    // come from the server.
    return Mode == QClipboard::Selection ? xcb_atom_t(XCB_ATOM_PRIMARY) : X11->Atom("CLIPBOARD");
}

void ClipboardWatch::Ask()
{
    if (Local()) {
        AnswerLocally(false);
        return;
    }
    const xcb_atom_t selection = Selection();
    // Qt hears of a new owner through the event queue; the X server knows it now.
    const xcb_window_t owner = X11->Owner(selection);
    if (owner != Owner) {
        Owner = owner;
        // AskText sets WantText just before it calls Ask, and NewOwner clears it. Without carrying
        // it over, the formats would arrive and no text would be read.
        const bool wanted = WantText;
        NewOwner();
        WantText = wanted;
    }
    if (owner == XCB_NONE) {
        // Keeps a repeated Ask from emitting Changed with nothing new, which would go round
        // forever with a receiver that asks again.
        if (State != Offer::NoText)
            Settle(Offer::NoText);
        return;
    }
    if (State != Offer::Unknown || Asking)
        return;
    Asking = true;
    const unsigned generation = Generation;
    X11->Convert(selection, X11->Atom("TARGETS"), AnswerWaitMs,
                 [this, generation](X11Selection::Outcome outcome, xcb_atom_t, const QByteArray &data) {
        // Drops an answer that belongs to an earlier owner. A late one from the same owner passes,
        // and turns Silent into Text or NoText after all.
        if (generation != Generation)
            return;
        Asking = false;
        if (outcome == X11Selection::Outcome::Silent) {
            Settle(Offer::Silent);
            return;
        }
        // The text formats Qt reads too, the best first.
        static const QByteArray textTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8",
                                                 "STRING", "TEXT", "text/plain"};
        // The answer is an array of 32-bit atoms, so 20 bytes are 5 targets. A refusal counts as 0
        // targets and settles as NoText.
        const auto *targets = reinterpret_cast<const xcb_atom_t *>(data.constData());
        const qsizetype count = outcome == X11Selection::Outcome::Answered
                                    ? data.size() / qsizetype(sizeof(xcb_atom_t)) : 0;
        TextTarget = XCB_NONE;
        // Our order decides, not the owner's: one that lists STRING before
        // text/plain;charset=utf-8 is still asked for the latter.
        for (const QByteArray &name : textTargets) {
            const xcb_atom_t wanted = X11->Atom(name);
            if (std::find(targets, targets + count, wanted) != targets + count) {
                TextTarget = wanted;
                break;
            }
        }
        Settle(TextTarget == XCB_NONE ? Offer::NoText : Offer::Text);
    });
}

void ClipboardWatch::AskText()
{
    if (Local()) {
        AnswerLocally(true);
        return;
    }
    WantText = true;
    Ask();
    // With the formats known already, Ask returns without reaching Settle, so the read is started
    // here.
    if (State == Offer::Text && !Text)
        ReadKnownText();
}

namespace {

QString Decoded(xcb_atom_t type, const QByteArray &data)
{
    // The type is the one the reply carries, not the target asked for: an owner may answer TEXT in
    // an encoding it chooses. STRING is Latin-1 by the ICCCM.
    if (type == XCB_ATOM_STRING)
        return QString::fromLatin1(data);
    // UTF8_STRING and text/plain;charset=utf-8; COMPOUND_TEXT agrees with them on ASCII.
    return QString::fromUtf8(data);
}

} // namespace

void ClipboardWatch::ReadKnownText()
{
    // An open read or a text already held will do until NewOwner clears both.
    if (ReadingText || Text)
        return;
    ReadingText = true;
    const unsigned generation = Generation;
    const xcb_atom_t selection = Selection();
    X11->Convert(selection, TextTarget, AnswerWaitMs,
                 [this, generation](X11Selection::Outcome outcome, xcb_atom_t type, const QByteArray &data) {
        if (generation != Generation)
            return;
        ReadingText = false;
        if (outcome == X11Selection::Outcome::Silent) {
            Settle(Offer::Silent);
            return;
        }
        // A refusal is kept as an empty text rather than none, so that WaitForText finds Text set
        // and stops waiting.
        Text = outcome == X11Selection::Outcome::Answered ? Decoded(type, data) : QString();
        emit Changed();
    });
}

QString ClipboardWatch::ReadText()
{
    if (Local())
        return QGuiApplication::clipboard()->text(Mode);
    Ask();
    WaitUntil([this] { return State != Offer::Unknown; });
    // An owner change during the wait may leave the state Unknown, which gives an empty text too.
    if (State != Offer::Text)
        return {};
    // Read afresh: the owner serves what it holds now.
    struct Reading {
        bool Over = false;
        QString Text;
        QEventLoop *Loop = nullptr;
    };
    // Shared with the callback, since a late answer can call it after this function has returned.
    // Over makes that second call do nothing.
    const auto reading = std::make_shared<Reading>();
    const unsigned generation = Generation;
    const xcb_atom_t selection = Selection();
    X11->Convert(selection, TextTarget, AnswerWaitMs,
                 [this, generation, reading](X11Selection::Outcome outcome, xcb_atom_t type, const QByteArray &data) {
        if (reading->Over)
            return;
        reading->Over = true;
        if (outcome == X11Selection::Outcome::Answered)
            reading->Text = Decoded(type, data);
        // If the clipboard changed hands meanwhile, the silence was the old owner's and must not
        // mark the new one.
        if (outcome == X11Selection::Outcome::Silent && generation == Generation)
            Settle(Offer::Silent);
        if (reading->Loop)
            reading->Loop->quit();
    });
    if (!reading->Over) {
        QEventLoop loop;
        reading->Loop = &loop;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // The loop can also end because the application quits, before any answer; a callback after
        // that must not find a pointer to it.
        reading->Loop = nullptr;
    }
    return reading->Text;
}

} // namespace clipboard
