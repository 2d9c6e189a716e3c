#include "EditCommands.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace linetools {

void PutOnClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

QString OneLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'\r':
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            line += u' ';
            break;
        case u'\n':
        case u'\v':
        case u'\f':
        case 0x85:
        case 0x2028:
        case 0x2029:
            line += u' ';
            break;
        default:
            line += c;
        }
    }
    return line;
}

namespace {

QString ClipboardText(QClipboard::Mode mode)
{
    return QGuiApplication::clipboard()->text(mode);
}

} // namespace

void OneLineEdit::PasteOneLine(QClipboard::Mode mode)
{
    const QString text = ClipboardText(mode);
    if (text.isEmpty() || isReadOnly())
        return;
    insert(OneLine(text));
}

void OneLineEdit::CopySelection()
{
    if (hasSelectedText())
        PutOnClipboard(selectedText());
}

void OneLineEdit::CutSelection()
{
    if (!hasSelectedText() || isReadOnly())
        return;
    PutOnClipboard(selectedText());
    del();
}

void OneLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        PasteOneLine();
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

// Qt's own menu would paste line breaks as they come, and speaks English.
void OneLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    const bool writable = !isReadOnly();
    const bool selected = hasSelectedText();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("EditContextMenu"));
    menu.addAction(QStringLiteral("Отменить"), this, &QLineEdit::undo)
        ->setEnabled(writable && isUndoAvailable());
    menu.addAction(QStringLiteral("Повторить"), this, &QLineEdit::redo)
        ->setEnabled(writable && isRedoAvailable());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Вырезать"), this, &OneLineEdit::CutSelection)
        ->setEnabled(writable && selected);
    menu.addAction(QStringLiteral("Копировать"), this, &OneLineEdit::CopySelection)
        ->setEnabled(selected);
    menu.addAction(QStringLiteral("Вставить"), this, [this] { PasteOneLine(); })
        ->setEnabled(writable && !ClipboardText(QClipboard::Clipboard).isEmpty());
    menu.addAction(QStringLiteral("Удалить"), this, &QLineEdit::del)->setEnabled(writable && selected);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Выделить всё"), this, &QLineEdit::selectAll)
        ->setEnabled(!text().isEmpty());
    menu.exec(event->globalPos());
}

void OneLineEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData oneLine;
    oneLine.setText(OneLine(data->text()));
    QDropEvent copy(event->position(), event->possibleActions(), &oneLine, event->buttons(),
                    event->modifiers());
    QLineEdit::dropEvent(&copy);
    event->setDropAction(copy.dropAction());
    event->setAccepted(copy.isAccepted());
}

ActionList::ActionList(QWidget *window, QList<OneLineEdit *> targets, QList<QWidget *> others)
    : QObject(window)
    , Targets(std::move(targets))
{
    setObjectName(QStringLiteral("ActionList1"));

    const auto make = [this, window](const char *name, const QString &text) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(false);
        window->addAction(action);
        return action;
    };
    EditUndo1 = make("EditUndo1", QStringLiteral("&Undo"));
    EditSelectAll1 = make("EditSelectAll1", QStringLiteral("Select &All"));
    EditCopy1 = make("EditCopy1", QStringLiteral("&Copy"));
    EditPaste1 = make("EditPaste1", QStringLiteral("&Paste"));
    EditCut1 = make("EditCut1", QStringLiteral("Cu&t"));
    EditDelete1 = make("EditDelete1", QStringLiteral("&Delete"));
    EditCopy1->setToolTip(QStringLiteral("Copy"));
    EditCut1->setToolTip(QStringLiteral("Cut"));
    EditPaste1->setToolTip(QStringLiteral("Paste"));

    EditUndo1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    AddCommandKey(EditUndo1->shortcut());

    connect(EditUndo1, &QAction::triggered, this, [this] {
        if (auto *box = Target())
            box->undo();
    });
    connect(EditSelectAll1, &QAction::triggered, this, [this] {
        if (auto *box = Target())
            box->selectAll();
    });
    connect(EditCopy1, &QAction::triggered, this, [this] {
        if (auto *box = Target())
            box->CopySelection();
    });
    connect(EditPaste1, &QAction::triggered, this, [this] {
        if (auto *box = Target())
            box->PasteOneLine();
    });
    connect(EditCut1, &QAction::triggered, this, [this] {
        if (auto *box = Target())
            box->CutSelection();
    });
    // Only the selection goes; with nothing selected the menu item is greyed and Del
    // reaches the box, which deletes the character after the caret.
    connect(EditDelete1, &QAction::triggered, this, [this] {
        if (auto *box = Target(); box && box->hasSelectedText())
            box->del();
    });

    for (OneLineEdit *box : std::as_const(Targets)) {
        Controls.append(box);
        connect(box, &QLineEdit::textChanged, this, &ActionList::ShowAvailability);
        connect(box, &QLineEdit::selectionChanged, this, &ActionList::ShowAvailability);
    }
    Controls.append(others);
    for (QWidget *control : std::as_const(Controls))
        control->installEventFilter(this);

    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { Follow(now); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &ActionList::UpdateAvailability);
    Follow(QApplication::focusWidget());
    UpdateAvailability();
}

void ActionList::AddCommandKey(const QKeySequence &key)
{
    if (!key.isEmpty() && !CommandKeys.contains(key))
        CommandKeys.append(key);
}

// A menu opened from the menu bar takes the focus for a while; the commands keep
// working on the box that had it before.
void ActionList::Follow(QWidget *now)
{
    if (now && Controls.contains(now))
        Current = now;
    ShowAvailability();
}

OneLineEdit *ActionList::Target() const
{
    for (OneLineEdit *box : Targets) {
        if (box == Current)
            return box;
    }
    return nullptr;
}

// Reading the clipboard can mean a round trip to the program that owns it, so it is read
// when it changes, when the menu opens and when a command key is pressed, and not on
// every keystroke.
void ActionList::UpdateAvailability()
{
    ClipboardHasText = !ClipboardText(QClipboard::Clipboard).isEmpty();
    ShowAvailability();
}

void ActionList::ShowAvailability()
{
    const OneLineEdit *box = Target();
    const bool selected = box && box->hasSelectedText();
    const bool writable = box && !box->isReadOnly();
    EditUndo1->setEnabled(writable && box->isUndoAvailable());
    EditSelectAll1->setEnabled(box && !box->text().isEmpty());
    EditCopy1->setEnabled(selected);
    EditPaste1->setEnabled(writable && ClipboardHasText);
    EditCut1->setEnabled(selected && writable);
    EditDelete1->setEnabled(selected && writable);
}

bool ActionList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(key->keyCombination().key()
                               | (key->modifiers() & ~Qt::KeypadModifier));
    if (!CommandKeys.contains(pressed))
        return false;

    if (event->type() == QEvent::ShortcutOverride) {
        // Left unaccepted, so the shortcut goes to the commands rather than the control.
        UpdateAvailability();
        return true;
    }
    // A key press arrives only when its command could not run. A text box then does
    // with it what text boxes do; anything else must not act on it.
    return !Targets.contains(qobject_cast<OneLineEdit *>(watched));
}

} // namespace linetools
