#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringView>

namespace linetools {

// An edit command as a menu shows it: its caption with the access letter, and its key.
// The window's "правка" menu and a box's own menu are built from the same six.
struct EditCommand {
    QStringView Caption;
    QKeyCombination Key;

    QString Text() const { return Caption.toString(); }
    QKeySequence Shortcut() const { return QKeySequence(Key); }
};

inline constexpr EditCommand UndoCommand{u"&Отменить", Qt::CTRL | Qt::Key_Z};
inline constexpr EditCommand SelectAllCommand{u"&Выделить всё", Qt::CTRL | Qt::Key_A};
inline constexpr EditCommand CopyCommand{u"&Копировать", Qt::CTRL | Qt::Key_C};
inline constexpr EditCommand PasteCommand{u"&Вставить", Qt::CTRL | Qt::Key_V};
inline constexpr EditCommand CutCommand{u"&Вырезать", Qt::CTRL | Qt::Key_X};
inline constexpr EditCommand DeleteCommand{u"&Удалить", QKeyCombination(Qt::Key_Delete)};

} // namespace linetools
