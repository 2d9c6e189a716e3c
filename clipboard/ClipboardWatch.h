#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace clipboard {

class X11Selection;

// What the clipboard (or X11's primary selection) holds, found out without holding the
// window. Its owner is another program, which may have stopped answering or hold
// megabytes, and on X11 every question is a round trip to that program. So a menu only
// starts the question (Ask) and shows the answer when it comes (Changed); an owner that
// did not answer within a bounded wait is remembered as silent and not asked again until
// the clipboard changes hands; and a paste waits, on an owner not yet heard from, at most
// once. Where the formats are known without asking the owner (Wayland, Windows, the
// program's own clipboard, the offscreen platform), Qt's calls answer at once, afresh
// each time.
//
// What every platform shares is in ClipboardWatch.cpp; the build adds the questions of
// its platform, ClipboardWatchX11.cpp on Linux or ClipboardWatchQt.cpp elsewhere.
class ClipboardWatch : public QObject {
    Q_OBJECT

public:
    enum class Offer { Unknown, Text, NoText, Silent };

    // The bounded wait: an owner quiet for this long has stopped answering.
    static constexpr int AnswerWaitMs = 2000;

    // One for each mode, for the application's life.
    static ClipboardWatch *Of(QClipboard::Mode mode);

    // Until the owner says it has none, a paste may find text.
    bool MayOfferText() const { return State == Offer::Unknown || State == Offer::Text; }
    // The text, once AskText has read it from the current owner.
    const std::optional<QString> &KnownText() const { return Text; }

    // Starts asking the owner what it offers, unless that is known or being asked.
    void Ask();
    // The same, and then for the text itself, kept for KnownText.
    void AskText();
    // Ask, or AskText when `withText`, only if the current owner is not yet known and a
    // menu shows, where the answer shows; else a new owner is asked nothing until the next
    // menu or paste.
    void AskWhileMenuShows(bool withText = false);
    // AskText, then waits for the text as a paste does.
    std::optional<QString> WaitForText();
    // For a paste: the text read afresh; empty when there is none or the owner is silent.
    QString ReadText();

signals:
    // What is known of the owner (MayOfferText, KnownText) changed: an answer came, or the
    // clipboard changed hands.
    void Changed();

private:
    explicit ClipboardWatch(QClipboard::Mode mode);
    // The X11 selections, asked without waiting, owned by `parent`; none where the
    // platform is not X11.
    static X11Selection *OpenX11(QObject *parent);
    bool Local() const;
    // The X11 selection this watch asks about.
    std::uint32_t Selection() const;
    void AnswerLocally(bool withText);
    void NewOwner();
    void Settle(Offer offer);
    void ReadKnownText();
    // Runs the event loop, user input held back, until `settled` or the owner changes.
    void WaitUntil(const std::function<bool()> &settled);

    QClipboard::Mode Mode;
    Offer State = Offer::Unknown;
    std::optional<QString> Text;
    bool WantText = false;
    bool Asking = false;
    bool ReadingText = false;
    // Counts the owners seen, so an answer from one before is never taken for this one's.
    unsigned Generation = 0;
    X11Selection *X11 = nullptr;
    std::uint32_t Owner = 0;
    std::uint32_t TextTarget = 0;
};

} // namespace clipboard
