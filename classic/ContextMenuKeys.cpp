#include "ContextMenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

class ContextMenuKeys : public QObject {
public:
    explicit ContextMenuKeys(QWidget *window)
        : QObject(window), Window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType() || !Ours(static_cast<QWidget *>(watched)))
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
            if (IsShiftF10(*static_cast<QKeyEvent *>(event)) && widget == QApplication::focusWidget()
                && widget->window()->windowHandle()) {
                // Handed to the window as the Menu key's is: Qt finds the focused control
                // and the place of its caret or current item.
                QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint(),
                                       static_cast<QKeyEvent *>(event)->modifiers());
                QCoreApplication::sendEvent(widget->window()->windowHandle(), &menu);
                return true;
            }
            break;
        case QEvent::ContextMenu:
            // The menu, if any, shows while this event is handled, before the timer's turn.
            if (static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard
                && !ByKeys) {
                ByKeys = true;
                QTimer::singleShot(0, this, [this] { ByKeys = false; });
            }
            break;
        case QEvent::Show:
            if (auto *menu = qobject_cast<QMenu *>(widget); menu && ByKeys) {
                ByKeys = false;
                // After the menu's own showing, which would take the current command back.
                QTimer::singleShot(0, menu, [menu] { PickFirst(menu); });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Left to the system on Windows: see the header.
    static bool IsShiftF10(const QKeyEvent &key)
    {
#ifdef Q_OS_WIN
        Q_UNUSED(key);
        return false;
#else
        return key.key() == Qt::Key_F10 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
#endif
    }

    static void PickFirst(QMenu *menu)
    {
        if (menu->activeAction())
            return;
        const QList<QAction *> actions = menu->actions();
        const auto first = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
            return action->isVisible() && action->isEnabled() && !action->isSeparator();
        });
        if (first != actions.end())
            menu->setActiveAction(*first);
    }

    // The window, its controls, and its dialogs and menus, which are windows of their own.
    bool Ours(const QWidget *widget) const
    {
        for (; widget; widget = widget->parentWidget()) {
            if (widget == Window)
                return true;
        }
        return false;
    }

    QWidget *Window;
    bool ByKeys = false;
};

} // namespace

void OpenContextMenusOnKeys(QWidget *window)
{
    new ContextMenuKeys(window);
}
