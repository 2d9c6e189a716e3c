/*
 * Gives a list view its own accessible objects: one for the list and one for each entry a tool has
 * asked about. The list makes an entry's object on first request, registers it with Qt and
 * remembers its id by row; when rows come or go it drops them all. Entry objects hold no copy of
 * text or tick but read the view and model at each call. The two announcing functions send events
 * that name an entry by its row, which is also its child index in the list object.
 */
#include "CheckListAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeySequence>
#include <QPersistentModelIndex>
#include <QPointer>

#include <algorithm>

namespace {

class CheckListAccessible;

// One entry of a list of check boxes: a check box named by its description, which a
// screen reader announces as one that can be ticked, ticked or not. Qt's own entries are
// plain list items whose toggle action selects them, and Qt's AT-SPI bridge has no word
// for "checkable" but the check-box role.
class EntryAccessible : public QAccessibleInterface,
                        public QAccessibleTableCellInterface,
                        public QAccessibleActionInterface {
public:
    EntryAccessible(QAbstractItemView *view, const QModelIndex &index)
        : View(view), Index(index)
    {
    }

    // An entry can outlive its row or the whole view, as a tool may still hold it, so the methods
    // that read the model or view check this first.
    bool isValid() const override { return View && Index.isValid(); }
    // No QObject stands behind an entry, so Qt can reach it only by its registered id or through
    // its parent.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return View ? View->window()->windowHandle() : nullptr; }

    // Qt keeps one interface per object, so this yields the same pointer each time, which
    // indexOfChild() relies on.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(View); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text which) const override
    {
        if (!isValid())
            return {};
        switch (which) {
        case QAccessible::Name:
            // A text set for assistive tools wins over the one displayed.
            if (const QString name = Index.data(Qt::AccessibleTextRole).toString(); !name.isEmpty())
                return name;
            return Index.data(Qt::DisplayRole).toString();
        case QAccessible::Description:
            return Index.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect rect = View->visualRect(Index);
        // visualRect() is in viewport coordinates, while accessible tools expect screen
        // coordinates.
        return {View->viewport()->mapToGlobal(rect.topLeft()), rect.size()};
    }

    QAccessible::Role role() const override
    {
        return Checkable() ? QAccessible::CheckBox : QAccessible::ListItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        // A row scrolled fully out of view still exists as a child, but is reported as off screen.
        if (!View->viewport()->rect().intersects(View->visualRect(Index)))
            state.invisible = state.offscreen = true;
        const Qt::ItemFlags flags = Index.flags();
        state.disabled = !(flags & Qt::ItemIsEnabled);
        state.selectable = state.focusable = bool(flags & Qt::ItemIsSelectable);
        state.selected = View->selectionModel()->isSelected(Index);
        state.focused = View->hasFocus() && View->currentIndex() == Index;
        state.checkable = Checkable();
        // An entry without a tick state gives an invalid value, which converts to 0, the same as
        // unchecked; a partly checked one does not count as checked either.
        state.checked = Index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // With several base classes each base may sit at its own address, so the pointer must be
        // cast to the exact interface before it becomes void *.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // Table cell interface: a list is a table of one column.
    bool isSelected() const override { return isValid() && View->selectionModel()->isSelected(Index); }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? 0 : -1; }
    int rowIndex() const override { return isValid() ? Index.row() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // Action interface: the toggle action ticks or clears the box, as Space does.
    QStringList actionNames() const override
    {
        return Checkable() ? QStringList{toggleAction()} : QStringList{};
    }
    void doAction(const QString &name) override
    {
        // A tool can call this with any name at any time, whatever actionNames() returned, so
        // everything is tested again here.
        if (name != toggleAction() || !Checkable() || !(Index.flags() & Qt::ItemIsEnabled))
            return;
        const bool checked = Index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // Writing through the model makes it signal the change, so whoever listens to the model
        // hears of this tick as of one made by hand.
        View->model()->setData(Index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name != toggleAction() || !Checkable())
            return {};
        return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
    }

private:
    // The flag alone is not enough: QListWidgetItem carries it by default, and a box is drawn only
    // when the entry also has a tick state. An entry with the flag but no state is therefore a
    // plain list item.
    bool Checkable() const
    {
        return isValid() && (Index.flags() & Qt::ItemIsUserCheckable)
            && Index.data(Qt::CheckStateRole).isValid();
    }

    // Becomes null by itself when the view is destroyed.
    QPointer<QAbstractItemView> View;
    // Follows its entry when rows are inserted or removed before it, and turns invalid when the
    // entry itself is removed.
    QPersistentModelIndex Index;
};

// The list itself, whose children are its entries in order.
class CheckListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CheckListAccessible(QAbstractItemView *view)
        : QAccessibleWidget(view, QAccessible::List)
    {
    }

    // Qt's registry holds the entry objects, so they have to be removed from it when the list
    // object goes.
    ~CheckListAccessible() override { Forget(); }

    // The cast holds because the constructor accepts nothing but an item view.
    QAbstractItemView *View() const { return static_cast<QAbstractItemView *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return rowCount(); }

    // Returns the same object for a row as long as the rows stay put, so a tool can compare what
    // it gets. An index outside the rows gives null.
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= rowCount())
            return nullptr;
        if (const auto known = Entries.constFind(index); known != Entries.constEnd())
            return QAccessible::accessibleInterface(*known);
        const QModelIndex entry = View()->model()->index(index, 0, View()->rootIndex());
        // Registering hands the new object over to Qt; from here on only the id is kept, and
        // Forget() uses it to delete the object.
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new EntryAccessible(View(), entry));
        Entries.insert(index, id);
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // An entry of another list has another parent and is turned away before its row could be
        // mistaken for one of ours.
        if (!child || child->parent() != this)
            return -1;
        // The row comes from the entry's own index, not from the hash. tableCellInterface() is not
        // const, hence the cast.
        if (const QAccessibleTableCellInterface *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface())
            return cell->rowIndex();
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point comes in screen coordinates, and indexAt() wants viewport ones. A point below
        // the last row finds no entry.
        const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = View()->currentIndex();
        // A current entry counts as focused only while the view has the keyboard, the same rule as
        // in the entry's state().
        return View()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

    // Table interface.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        return column == 0 ? child(row) : nullptr;
    }
    int selectedCellCount() const override { return static_cast<int>(SelectedRows().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (int row : SelectedRows())
            cells.append(child(row));
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return selectedCellCount(); }
    int columnCount() const override { return 1; }
    int rowCount() const override
    {
        const QAbstractItemModel *model = View()->model();
        // A view may have no model yet; the list then has no children, and child() stops at its
        // range check before it touches the model.
        return model ? model->rowCount(View()->rootIndex()) : 0;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return SelectedRows(); }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return SelectedRows().contains(row); }
    bool selectRow(int row) override
    {
        if (row < 0 || row >= rowCount())
            return false;
        // What gets selected follows the view's selection mode; in single selection the earlier
        // pick is replaced.
        View()->setCurrentIndex(View()->model()->index(row, 0, View()->rootIndex()));
        return true;
    }
    bool selectColumn(int) override { return false; }
    // False tells the tool that the request was not carried out.
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        // Entries are known by their row: once rows come or go, none is kept.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            Forget();
    }

private:
    QList<int> SelectedRows() const
    {
        QList<int> rows;
        if (const QItemSelectionModel *selection = View()->selectionModel()) {
            for (const QModelIndex &index : selection->selectedIndexes())
                rows.append(index.row());
        }
        // The selection model gives no promise of row order, so the rows are sorted to come out
        // top to bottom.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    void Forget()
    {
        // Deleting by id also destroys the object. The ids must be used before the hash is
        // cleared, or the objects would stay registered.
        for (QAccessible::Id id : std::as_const(Entries))
            QAccessible::deleteAccessibleInterface(id);
        Entries.clear();
    }

    // Row to registered id. It is mutable because child() is const yet fills it on demand.
    mutable QHash<int, QAccessible::Id> Entries;
};

} // namespace

// Each call makes a new object, and callers see only Qt's interface, never the class behind it.
QAccessibleInterface *NewCheckListAccessible(QAbstractItemView *view)
{
    return new CheckListAccessible(view);
}

void AnnounceCurrentEntry(QAbstractItemView *view)
{
    const QModelIndex current = view->currentIndex();
    // With no assistive tool listening, or no focus in the view, there is nothing to say.
    if (!QAccessible::isActive() || !view->hasFocus() || !current.isValid())
        return;
    QAccessibleEvent event(view, QAccessible::Focus);
    // Without a child the event would be about the list as a whole; with it, the tool looks the
    // entry up through child().
    event.setChild(current.row());
    QAccessible::updateAccessibility(&event);
}

void AnnounceCheckChange(QAbstractItemView *view, const QModelIndex &entry)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    // The event carries which states changed, not their new values, so this is true for a cleared
    // box as well. The tool reads the new value from the entry's state().
    changed.checked = true;
    QAccessibleStateChangeEvent event(view, changed);
    event.setChild(entry.row());
    QAccessible::updateAccessibility(&event);
}
