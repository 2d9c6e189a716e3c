#include "ClipboardWatch.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <algorithm>

#ifdef SCENARNIK_X11
#include "X11Selection.h"
#else
namespace clipboard {
class X11Selection {};
} // namespace clipboard
#endif

namespace clipboard {

ClipboardWatch *ClipboardWatch::Of(QClipboard::Mode mode)
{
    static QPointer<ClipboardWatch> watches[2];
    QPointer<ClipboardWatch> &watch = watches[mode == QClipboard::Selection ? 1 : 0];
    if (!watch)
        watch = new ClipboardWatch(mode);
    return watch;
}

ClipboardWatch::ClipboardWatch(QClipboard::Mode mode)
    : QObject(qApp)
    , Mode(mode)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    connect(clipboard, &QClipboard::changed, this, [this](QClipboard::Mode changed) {
        if (changed == Mode)
            NewOwner();
    });
#ifdef SCENARNIK_X11
    X11 = X11Selection::Open();
#endif
}

ClipboardWatch::~ClipboardWatch() = default;

// The program's own contents, and those of a platform that lists an owner's formats
// without asking it, are answered at once.
bool ClipboardWatch::Local() const
{
    if (!X11)
        return true;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return Mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
}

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

void ClipboardWatch::Settle(Offer offer)
{
    State = offer;
    if (offer == Offer::Text && WantText)
        ReadKnownText();
    emit Changed();
}

#ifdef SCENARNIK_X11
std::uint32_t ClipboardWatch::Selection() const
{
    return Mode == QClipboard::Selection ? xcb_atom_t(XCB_ATOM_PRIMARY) : X11->Atom("CLIPBOARD");
}
#endif

void ClipboardWatch::AskWhileMenuShows(bool withText)
{
    if (State != Offer::Unknown || !QApplication::activePopupWidget())
        return;
    if (withText)
        AskText();
    else
        Ask();
}

// Asked afresh each time where that waits on nobody: Windows tells of a new content by a
// later message, and an answer kept until then would be the old content's.
void ClipboardWatch::Ask()
{
    if (Local()) {
        AnswerLocally(false);
        return;
    }
#ifdef SCENARNIK_X11
    const xcb_atom_t selection = Selection();
    // Qt hears of a new owner through the event queue; the X server knows it now.
    const xcb_window_t owner = X11->Owner(selection);
    if (owner != Owner) {
        Owner = owner;
        const bool wanted = WantText;
        NewOwner();
        WantText = wanted;
    }
    if (owner == XCB_NONE) {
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
        const auto *targets = reinterpret_cast<const xcb_atom_t *>(data.constData());
        const qsizetype count = outcome == X11Selection::Outcome::Answered
                                    ? data.size() / qsizetype(sizeof(xcb_atom_t)) : 0;
        TextTarget = XCB_NONE;
        for (const QByteArray &name : textTargets) {
            const xcb_atom_t wanted = X11->Atom(name);
            if (std::find(targets, targets + count, wanted) != targets + count) {
                TextTarget = wanted;
                break;
            }
        }
        Settle(TextTarget == XCB_NONE ? Offer::NoText : Offer::Text);
    });
#endif
}

void ClipboardWatch::AskText()
{
    if (Local()) {
        AnswerLocally(true);
        return;
    }
    WantText = true;
    Ask();
    if (State == Offer::Text && !Text)
        ReadKnownText();
}

#ifdef SCENARNIK_X11
namespace {

QString Decoded(xcb_atom_t type, const QByteArray &data)
{
    if (type == XCB_ATOM_STRING)
        return QString::fromLatin1(data);
    // UTF8_STRING and text/plain;charset=utf-8; COMPOUND_TEXT agrees with them on ASCII.
    return QString::fromUtf8(data);
}

} // namespace
#endif

void ClipboardWatch::ReadKnownText()
{
#ifdef SCENARNIK_X11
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
        Text = outcome == X11Selection::Outcome::Answered ? Decoded(type, data) : QString();
        emit Changed();
    });
#endif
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
    connect(this, &ClipboardWatch::Changed, &loop, check);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::optional<QString> ClipboardWatch::WaitForText()
{
    AskText();
    WaitUntil([this] { return Text || (State != Offer::Unknown && State != Offer::Text); });
    return Text;
}

QString ClipboardWatch::ReadText()
{
    if (Local())
        return QGuiApplication::clipboard()->text(Mode);
#ifdef SCENARNIK_X11
    Ask();
    WaitUntil([this] { return State != Offer::Unknown; });
    if (State != Offer::Text)
        return {};
    // Read afresh: the owner serves what it holds now.
    struct Reading {
        bool Over = false;
        QString Text;
        QEventLoop *Loop = nullptr;
    };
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
        if (outcome == X11Selection::Outcome::Silent && generation == Generation)
            Settle(Offer::Silent);
        if (reading->Loop)
            reading->Loop->quit();
    });
    if (!reading->Over) {
        QEventLoop loop;
        reading->Loop = &loop;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        reading->Loop = nullptr;
    }
    return reading->Text;
#else
    return {};
#endif
}

} // namespace clipboard
