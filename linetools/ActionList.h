#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace linetools {

class OneLineEdit;

// The six standard edit commands for whichever of the window's text boxes has the focus.
// Their keys are taken before the focused control sees them, so a command that has no
// target (a list or a button has the focus) swallows its key instead of letting, say,
// a list copy its item.
class ActionList : public QObject {
    Q_OBJECT

public:
    ActionList(QWidget *window, const QList<OneLineEdit *> &targets, const QList<QWidget *> &others);

    QAction *EditUndo1;
    QAction *EditSelectAll1;
    QAction *EditCopy1;
    QAction *EditPaste1;
    QAction *EditCut1;
    QAction *EditDelete1;

    // The text box the commands work on, or nothing when the focus is elsewhere.
    OneLineEdit *Target() const;
    // Greys the commands that cannot run now, asking the clipboard afresh whether it
    // holds text. For the moment a menu that shows them opens.
    void UpdateAvailability();

    // Lets a menu item stand for a command: the item runs it, is greyed with it, and its
    // key becomes one of the command keys.
    void Link(QAction *item, QAction *command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Follow(QWidget *now);
    void ShowAvailability();
    void ClipboardChanged();
    void AddCommandKey(const QKeySequence &key);
    void RunOnTarget(QAction *command, void (OneLineEdit::*run)());

    QList<QWidget *> Controls;
    QPointer<QWidget> Current;
    QList<QKeySequence> CommandKeys;
    // Until the clipboard is first asked, or after it changed, a paste may find text.
    bool TextOnClipboard = true;
};

} // namespace linetools
