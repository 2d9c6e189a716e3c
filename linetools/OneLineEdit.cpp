#include "OneLineEdit.h"

#include "Clipboard.h"
#include "ClipboardWatch.h"
#include "EditCommands.h"
#include "OneLine.h"
#include "SpokenNote.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <QtWidgets/private/qwidgetlinecontrol_p.h>
// On Windows that header brings in the system's, whose ReplaceText macro would rename
// the member defined below.
#undef ReplaceText

#include <limits>

namespace linetools {

using scriptline::OneLine;

namespace {

// Beyond this a blink would cost more than it shows: every paint of a QLineEdit (Qt 6.4)
// shapes its whole text anew, twice a second while the caret blinks.
constexpr qsizetype SteadyCaretLength = 10'000;

} // namespace

// QLineEdit's default limit, 32 767, would cut a long paste or an applied line silently.
OneLineEdit::OneLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &OneLineEdit::FitCaretBlink);
}

QWidgetLineControl *OneLineEdit::Control() const
{
    return findChild<QWidgetLineControl *>(QString(), Qt::FindDirectChildrenOnly);
}

void OneLineEdit::FitCaretBlink()
{
    if (!hasFocus())
        return;
    if (QWidgetLineControl *control = Control())
        control->setBlinkingCursorEnabled(text().size() < SteadyCaretLength);
}

void OneLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    FitCaretBlink();
}

// A text the box would then hold past LongestText stays out, and the user is told why:
// nothing goes in cut.
bool OneLineEdit::Fits(const QString &text)
{
    const qsizetype length = this->text().size() - selectedText().size() + text.size();
    if (length <= LongestText)
        return true;
    const QLocale russian(QLocale::Russian);
    ShowNote(this, mapToGlobal(QPoint(0, height())),
             QStringLiteral("Не вставлено: поле вмещает не больше %1 символов, а с этой "
                            "вставкой их было бы %2. Поле осталось как было.")
                 .arg(russian.toString(LongestText), russian.toString(length)));
    return false;
}

// Its own undo step, as Qt's own paste makes it: typing before or after is undone apart.
// The control's own marking of a step is private; asked for the input mask's blank at a
// position past any text, it finds none and marks one, changing nothing else.
void OneLineEdit::InsertPasted(const QString &text)
{
    if (!Fits(text))
        return;
    QWidgetLineControl *control = Control();
    const auto separate = [control] {
        if (control)
            control->nextMaskBlank(std::numeric_limits<int>::max());
    };
    separate();
    insert(text);
    separate();
}

EditAvailability OneLineEdit::AvailableEdits(bool clipboardOffersText) const
{
    const bool selected = hasSelectedText();
    return {
        .Undo = isUndoAvailable(),
        .Redo = isRedoAvailable(),
        .SelectAll = !text().isEmpty(),
        .Copy = selected,
        .Paste = clipboardOffersText,
        .Cut = selected,
        .Delete = selected,
    };
}

void OneLineEdit::Paste()
{
    PasteOneLine(QClipboard::Clipboard);
}

void OneLineEdit::PasteOneLine(QClipboard::Mode mode)
{
    // The read may wait on the owner, events running meanwhile.
    const QPointer<OneLineEdit> self(this);
    const QString text = clipboard::ClipboardWatch::Of(mode)->ReadText();
    if (!self || text.isEmpty())
        return;
    InsertPasted(OneLine(text));
}

void OneLineEdit::CopySelection()
{
    if (hasSelectedText())
        clipboard::PutOnClipboard(selectedText());
}

void OneLineEdit::CutSelection()
{
    if (!hasSelectedText())
        return;
    clipboard::PutOnClipboard(selectedText());
    del();
}

void OneLineEdit::ReplaceText(const QString &text)
{
    if (text == this->text())
        return;
    selectAll();
    insert(text);
}

void OneLineEdit::DeleteSelection()
{
    if (hasSelectedText())
        del();
}

void OneLineEdit::SelectAllText()
{
    selectAll();
    clipboard::PutOnSelection(selectedText());
}

void OneLineEdit::AddContextAction(QAction *action)
{
    ContextActions.append(action);
}

void OneLineEdit::TakeDropsWith(std::function<bool(const QString &)> take)
{
    DropTaker = std::move(take);
}

void OneLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        event->accept();
        return;
    }
    // QLineEdit types whatever a key carries after a first character it accepts, so a
    // layout or a tool typing U+2028, or several characters at once, would break the
    // line. A key it refuses, such as Return, starts with a control character.
    const QString text = event->text();
    if (!text.isEmpty() && text.front().category() != QChar::Other_Control) {
        if (const QString line = OneLine(text); line != text) {
            QKeyEvent oneLine(event->type(), event->key(), event->modifiers(),
                              event->nativeScanCode(), event->nativeVirtualKey(),
                              event->nativeModifiers(), line, event->isAutoRepeat(),
                              static_cast<quint16>(event->count()), event->device());
            QLineEdit::keyPressEvent(&oneLine);
            event->setAccepted(oneLine.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void OneLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString line = OneLine(event->commitString());
    if (line == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent oneLine(event->preeditString(), event->attributes());
    oneLine.setCommitString(line, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&oneLine);
    event->setAccepted(oneLine.isAccepted());
}

void OneLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        PasteOneLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// Qt's own menu would paste line breaks as they come, and speaks English. The captions,
// access letters and keys are those of the window's "правка" menu. The menu opens at once
// and its "Вставить" settles when the clipboard's owner answers.
void OneLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    emit ContextMenuOpening();
    clipboard::ClipboardWatch *clipboard = clipboard::ClipboardWatch::Of(QClipboard::Clipboard);
    clipboard->Ask();
    const EditAvailability available = AvailableEdits(clipboard->MayOfferText());
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("EditContextMenu"));
    // Named as the window's menu of the same commands.
    menu.setAccessibleName(QStringLiteral("правка"));
    const auto add = [this, &menu](const QString &caption, QKeySequence key, auto run, bool enabled) {
        QAction *action = menu.addAction(caption, this, run);
        action->setShortcut(key);
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(enabled);
        return action;
    };
    const auto addCommand = [&add](const EditCommand &shown, auto run, bool enabled) {
        return add(shown.Text(), shown.Shortcut(), run, enabled);
    };
    addCommand(UndoCommand, &QLineEdit::undo, available.Undo);
    add(QStringLiteral("&Повторить"), QKeySequence(QKeySequence::Redo), &QLineEdit::redo, available.Redo);
    menu.addSeparator();
    addCommand(CutCommand, &OneLineEdit::CutSelection, available.Cut);
    addCommand(CopyCommand, &OneLineEdit::CopySelection, available.Copy);
    QAction *paste = addCommand(PasteCommand, &OneLineEdit::Paste, available.Paste);
    connect(clipboard, &clipboard::ClipboardWatch::Changed, &menu, [clipboard, paste] {
        clipboard->AskWhileMenuShows();
        paste->setEnabled(clipboard->MayOfferText());
    });
    addCommand(DeleteCommand, &OneLineEdit::DeleteSelection, available.Delete);
    menu.addSeparator();
    addCommand(SelectAllCommand, &OneLineEdit::SelectAllText, available.SelectAll);
    if (!ContextActions.isEmpty()) {
        menu.addSeparator();
        for (QAction *action : std::as_const(ContextActions)) {
            if (action)
                menu.addAction(action);
        }
    }
    menu.exec(event->globalPos());
}

void OneLineEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (DropTaker && DropTaker(data->text())) {
        // A copy, so that a box the text came from keeps it.
        if (event->possibleActions() & Qt::CopyAction)
            event->setDropAction(Qt::CopyAction);
        event->accept();
        // Hides the caret that showed where the text would go, as a drop does.
        QDragLeaveEvent leave;
        QLineEdit::dragLeaveEvent(&leave);
        return;
    }
    QMimeData oneLine;
    oneLine.setText(OneLine(data->text()));
    if (!Fits(oneLine.text())) {
        event->ignore();
        QDragLeaveEvent leave;
        QLineEdit::dragLeaveEvent(&leave);
        return;
    }
    QDropEvent copy(event->position(), event->possibleActions(), &oneLine, event->buttons(),
                    event->modifiers());
    QLineEdit::dropEvent(&copy);
    event->setDropAction(copy.dropAction());
    event->setAccepted(copy.isAccepted());
}

} // namespace linetools
