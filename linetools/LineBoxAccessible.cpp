/*
 * Answers assistive tools' questions about a QLineEdit and carries out the edits they ask for.
 * Reads of the text go through Shown(), which is empty while the box hides what it holds.
 * Questions about the text around an offset go on to Query, which builds a TextItems for that one
 * call and asks it for the item before, at or after the offset. Edits meet in replaceText, which
 * selects a range in the box and inserts over it. No text is kept between calls, so answers follow
 * the box as it is now.
 */
#include "LineBoxAccessible.h"

#include "OneLine.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace linetools {

namespace {

// The text items of one kind around an offset, worked out in one pass over the text.
// Qt's own answer (QAccessibleTextInterface) steps past the end of the text and never
// returns when asked for the word or sentence at the end: a screen reader asks exactly
// that once the caret is at the end of a box.
class TextItems {
public:
    TextItems(const QString &text, QAccessible::TextBoundaryType boundary)
        : Text(text)
    {
        // For a text that is not empty, Bounds rises from 0 to its length and each neighbouring
        // pair encloses one item. "ab cd" by words gives 0, 2, 3, 5, so the gap between words is
        // an item too. The binary searches below need this order and both ends.
        Bounds.push_back(0);
        const auto type = boundary == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                          : boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                   : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(type, text);
        constexpr auto edges = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        // The finder answers -1 when it has no more boundaries, which ends the loop. The text's
        // end is left out here because it is added below; twice in Bounds, it would make an empty
        // last item.
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary()) {
            if (finder.boundaryReasons() & edges)
                Bounds.push_back(static_cast<int>(at));
        }
        Bounds.push_back(static_cast<int>(text.size()));
    }

    // The item holding the character at `offset`.
    QString At(int offset, int *start, int *end) const
    {
        if (offset < 0 || offset >= Text.size())
            return Nothing(start, end);
        // The first bound past the offset closes the item and the one before it opens it: in "ab
        // cd", offset 2 finds 3 and gives the gap 2..3. The range check above keeps both iterators
        // inside Bounds.
        const auto next = std::upper_bound(Bounds.begin(), Bounds.end(), offset);
        return Span(*(next - 1), *next, start, end);
    }

    // The item that ends at or before `offset`.
    QString Before(int offset, int *start, int *end) const
    {
        // Unlike in At and After, the offset may equal the length: a caret at the end still has an
        // item before it.
        if (offset <= 0 || offset > Text.size())
            return Nothing(start, end);
        // This is the greatest bound not past the offset, so an item the offset falls inside is
        // passed over. In "ab cd", offset 4 gives the gap 2..3, and offset 1 gives nothing.
        const auto last = std::upper_bound(Bounds.begin(), Bounds.end(), offset) - 1;
        if (last == Bounds.begin())
            return Nothing(start, end);
        return Span(*(last - 1), *last, start, end);
    }

    // The item that starts after `offset`.
    QString After(int offset, int *start, int *end) const
    {
        if (offset < 0 || offset >= Text.size())
            return Nothing(start, end);
        const auto first = std::upper_bound(Bounds.begin(), Bounds.end(), offset);
        // The bound found is the end of the text, so the offset lies in the last item and no item
        // follows.
        if (first + 1 == Bounds.end())
            return Nothing(start, end);
        return Span(*first, *(first + 1), start, end);
    }

    // Static, so that Query can give the same "no such item" answer, -1 for both ends, without
    // building the bounds.
    static QString Nothing(int *start, int *end)
    {
        *start = *end = -1;
        return {};
    }

private:
    QString Span(int from, int to, int *start, int *end) const
    {
        *start = from;
        *end = to;
        return Text.mid(from, to - from);
    }

    QString Text;
    std::vector<int> Bounds;
};

// A one-line text box as assistive tools see it. Every edit they make is an edit of the
// box's own, which Ctrl+Z takes back, and stays on one line.
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(QLineEdit *box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    // The cast holds because the constructor takes nothing but a QLineEdit.
    QLineEdit *Box() const { return static_cast<QLineEdit *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The text interfaces are base classes at addresses of their own, so the pointer is
        // converted before it turns into void *. A plain `this` would point the caller at the
        // wrong subobject.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Value)
            return Shown();
        QString text = QAccessibleWidget::text(which);
        if (text.isEmpty() && which == QAccessible::Description)
            text = Box()->placeholderText();
        return text;
    }

    void setText(QAccessible::Text which, const QString &text) override
    {
        // Goes in as an edit over the whole range, which keeps the undo history that
        // QLineEdit::setText would clear.
        if (which == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(which, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        // The same test as in Shown(): every echo mode but Normal counts as hidden.
        state.passwordEdit = Box()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // Text interface.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index != 0 || !Box()->hasSelectedText())
            return;
        *start = Box()->selectionStart();
        *end = Box()->selectionEnd();
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    // A QLineEdit has a single selection, so adding one replaces the one there was.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            Box()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            Box()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        return start > end ? QString() : Shown().mid(start, end - start);
    }
    // Counts what the box holds even when it is hidden, as replaceText clamps its range to this
    // length.
    int characterCount() const override { return static_cast<int>(Box()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size())
            return {};
        // The caret's rectangle is where the box itself laid out the text; the character
        // stands as far from it as the text between them is wide.
        const QFontMetrics metrics = Box()->fontMetrics();
        // With letters 7 pixels wide and the caret at x 50 before character 3, character 1 stands
        // at 50 + 7 - 21 = 36. Starting from the caret takes in the box's margins and scrolling
        // without working them out.
        const QRect caret = Box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int cursor = Box()->cursorPosition();
        const int x = caret.x() + metrics.horizontalAdvance(shown.left(offset))
            - metrics.horizontalAdvance(shown.left(cursor));
        const QRect rect(x, caret.y(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                         caret.height());
        return {Box()->mapToGlobal(rect.topLeft()), rect.size()};
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        // Moving the caret makes the box scroll to it. The end goes first, so that the start is
        // sure to be in view when the range is wider than the box; the caret stays at the start.
        Box()->setCursorPosition(end);
        Box()->setCursorPosition(start);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                             int *end) const override
    {
        return Query(offset, boundary, start, end, &TextItems::Before);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override
    {
        return Query(offset, boundary, start, end, &TextItems::At);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                            int *end) const override
    {
        return Query(offset, boundary, start, end, &TextItems::After);
    }

    // Editable text interface.
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        QLineEdit *box = Box();
        const int length = characterCount();
        start = std::clamp(start, 0, length);
        // Clamped from the start already clamped, so a reversed range becomes empty and the text
        // is inserted at its start.
        end = std::clamp(end, start, length);
        // insert() replaces whatever is selected. Setting the caret drops an old selection, which
        // an insertion elsewhere would otherwise wipe out.
        if (start == end)
            box->setCursorPosition(start);
        else
            box->setSelection(start, end - start);
        box->insert(scriptline::OneLine(text));
    }

private:
    // What the box shows: nothing of a hidden text.
    QString Shown() const
    {
        return Box()->echoMode() == QLineEdit::Normal ? Box()->text() : QString();
    }

    // `item` picks the question: TextItems::Before, At or After. Offset -2 stands for the caret
    // and -1 for the end of the text; both are resolved before any range check.
    QString Query(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end,
                  QString (TextItems::*item)(int, int *, int *) const) const
    {
        const QString shown = Shown();
        if (offset == -2)
            offset = cursorPosition();
        else if (offset == -1)
            offset = static_cast<int>(shown.size());
        if (shown.isEmpty())
            return TextItems::Nothing(start, end);
        switch (boundary) {
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
        case QAccessible::NoBoundary:
            // One line: the whole text is the line at any offset, and there is none
            // before or after it.
            if (item != &TextItems::At || offset < 0 || offset > shown.size())
                return TextItems::Nothing(start, end);
            *start = 0;
            *end = static_cast<int>(shown.size());
            return shown;
        default:
            return (TextItems(shown, boundary).*item)(offset, start, end);
        }
    }
};

} // namespace

// Each call makes a new interface and keeps no pointer to it.
QAccessibleInterface *NewLineBoxAccessible(QLineEdit *box)
{
    return new TextBoxAccessible(box);
}

} // namespace linetools
