#include "Accessibility.h"

#include "CheckListBox.h"
#include "OneLine.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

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
        Bounds.push_back(0);
        const auto type = boundary == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                          : boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                   : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(type, text);
        constexpr auto edges = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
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
        const auto next = std::upper_bound(Bounds.begin(), Bounds.end(), offset);
        return Span(*(next - 1), *next, start, end);
    }

    // The item that ends at or before `offset`.
    QString Before(int offset, int *start, int *end) const
    {
        if (offset <= 0 || offset > Text.size())
            return Nothing(start, end);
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
        if (first + 1 == Bounds.end())
            return Nothing(start, end);
        return Span(*first, *(first + 1), start, end);
    }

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

    QLineEdit *Box() const { return static_cast<QLineEdit *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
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
        if (which == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(which, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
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
    int characterCount() const override { return static_cast<int>(Box()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size())
            return {};
        // The caret's rectangle is where the box itself laid out the text; the character
        // stands as far from it as the text between them is wide.
        const QFontMetrics metrics = Box()->fontMetrics();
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
        end = std::clamp(end, start, length);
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

    bool isValid() const override { return View && Index.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return View ? View->window()->windowHandle() : nullptr; }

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
        if (!View->viewport()->rect().intersects(View->visualRect(Index)))
            state.invisible = state.offscreen = true;
        const Qt::ItemFlags flags = Index.flags();
        state.disabled = !(flags & Qt::ItemIsEnabled);
        state.selectable = state.focusable = bool(flags & Qt::ItemIsSelectable);
        state.selected = View->selectionModel()->isSelected(Index);
        state.focused = View->hasFocus() && View->currentIndex() == Index;
        state.checkable = Checkable();
        state.checked = Index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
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
        if (name != toggleAction() || !Checkable() || !(Index.flags() & Qt::ItemIsEnabled))
            return;
        const bool checked = Index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        View->model()->setData(Index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name != toggleAction() || !Checkable())
            return {};
        return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
    }

private:
    bool Checkable() const
    {
        return isValid() && (Index.flags() & Qt::ItemIsUserCheckable)
            && Index.data(Qt::CheckStateRole).isValid();
    }

    QPointer<QAbstractItemView> View;
    QPersistentModelIndex Index;
};

// The list itself, whose children are its entries in order.
class CheckListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CheckListAccessible(QAbstractItemView *view)
        : QAccessibleWidget(view, QAccessible::List)
    {
    }

    ~CheckListAccessible() override { Forget(); }

    QAbstractItemView *View() const { return static_cast<QAbstractItemView *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return rowCount(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= rowCount())
            return nullptr;
        if (const auto known = Entries.constFind(index); known != Entries.constEnd())
            return QAccessible::accessibleInterface(*known);
        const QModelIndex entry = View()->model()->index(index, 0, View()->rootIndex());
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new EntryAccessible(View(), entry));
        Entries.insert(index, id);
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || child->parent() != this)
            return -1;
        if (const QAccessibleTableCellInterface *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface())
            return cell->rowIndex();
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = View()->currentIndex();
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
        View()->setCurrentIndex(View()->model()->index(row, 0, View()->rootIndex()));
        return true;
    }
    bool selectColumn(int) override { return false; }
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
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    void Forget()
    {
        for (QAccessible::Id id : std::as_const(Entries))
            QAccessible::deleteAccessibleInterface(id);
        Entries.clear();
    }

    mutable QHash<int, QAccessible::Id> Entries;
};

QAccessibleInterface *Factory(const QString &, QObject *object)
{
    if (auto *list = qobject_cast<CheckListBox *>(object))
        return new CheckListAccessible(list);
    if (auto *box = qobject_cast<QLineEdit *>(object))
        return new TextBoxAccessible(box);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(Factory);
}

void AnnounceCurrentEntry(QAbstractItemView *view)
{
    const QModelIndex current = view->currentIndex();
    if (!QAccessible::isActive() || !view->hasFocus() || !current.isValid())
        return;
    QAccessibleEvent event(view, QAccessible::Focus);
    event.setChild(current.row());
    QAccessible::updateAccessibility(&event);
}

void AnnounceCheckChange(QAbstractItemView *view, const QModelIndex &entry)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(view, changed);
    event.setChild(entry.row());
    QAccessible::updateAccessibility(&event);
}
