/*
 * Registers a factory that picks an accessible interface by the object's class, for check lists,
 * line edits and spoken notes.
 */
#include "Accessibility.h"

#include "CheckListAccessible.h"
#include "CheckListBox.h"
#include "LineBoxAccessible.h"
#include "SpokenNote.h"

#include <QAccessible>
#include <QLineEdit>

namespace {

QAccessibleInterface *Factory(const QString &, QObject *object)
{
    if (auto *list = qobject_cast<CheckListBox *>(object))
        return NewCheckListAccessible(list);
    if (auto *box = qobject_cast<QLineEdit *>(object))
        return linetools::NewLineBoxAccessible(box);
    if (auto *note = qobject_cast<SpokenNote *>(object))
        return NewSpokenNoteAccessible(note);
    // Null leaves the object to Qt's other factories and its built-in interfaces.
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(Factory);
}
