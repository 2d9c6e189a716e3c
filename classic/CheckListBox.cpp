#include "CheckListBox.h"

#include "CheckListAccessible.h"
#include "PlainKeys.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Keeps every row 13 pixels high, whatever the font metrics say. The mouse never ticks
// through it: Qt would tick on the release, and only when the press was on the same row,
// so a press that scrolls the row would tick nothing; the list ticks on the press itself.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 13};
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return false;
        default:
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        }
    }
};

} // namespace

CheckListBox::CheckListBox(QWidget *parent)
    : AnnouncingList(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The classic two-pixel sunken edge leaves room for five rows and most of a sixth.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setUniformItemSizes(true);
    setItemDelegate(new RowDelegate(this));
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole))
                    return;
                for (int row = first.row(); row <= last.row(); ++row)
                    AnnounceCheckChange(this, model()->index(row, 0));
            });
}

// The box is set up before the item joins the list, where each change would be signalled.
QListWidgetItem *CheckListBox::AddItem(QListWidgetItem *item)
{
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    addItem(item);
    return item;
}

void CheckListBox::focusInEvent(QFocusEvent *event)
{
    AnnouncingList::focusInEvent(event);
    // Qt makes the first row current without selecting it, so Down would skip it.
    if (selectedItems().isEmpty())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    viewport()->update();
    // The view's own focus is announced after this returns; the entry a screen reader
    // should read is the one the keys will act on, so it comes last.
    QMetaObject::invokeMethod(this, [this] { AnnounceCurrentEntry(this); }, Qt::QueuedConnection);
}

void CheckListBox::focusOutEvent(QFocusEvent *event)
{
    AnnouncingList::focusOutEvent(event);
    viewport()->update();
}

void CheckListBox::keyPressEvent(QKeyEvent *event)
{
    if (IsPlainEnter(event) && !selectedItems().isEmpty()) {
        emit EnterPressed();
        event->accept();
        return;
    }
    AnnouncingList::keyPressEvent(event);
}

// The focus frame moves with the entry, from the rows or between rows: both places repaint.
void CheckListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    AnnouncingList::currentChanged(current, previous);
    if (hasFocus())
        viewport()->update();
}

QModelIndex CheckListBox::BoxAt(QPoint position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || !(index.flags() & Qt::ItemIsUserCheckable))
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    return box.contains(position) ? index : QModelIndex();
}

bool CheckListBox::IsTicked(int row) const
{
    const QListWidgetItem *entry = item(row);
    return entry && entry->checkState() == Qt::Checked;
}

bool CheckListBox::AnyTicked() const
{
    for (int row = 0; row < count(); ++row) {
        if (IsTicked(row))
            return true;
    }
    return false;
}

void CheckListBox::SetDragText(std::function<QString(int row)> text)
{
    DragText = std::move(text);
}

void CheckListBox::Toggle(const QModelIndex &index)
{
    const auto state = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
    model()->setData(index, state == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// The classic control ticks on every press on a box, the second press of a double click
// too, and a press on another entry's box selects that entry as well.
//
// The right button opens the list's menu, which is about the ticks, not the entry under
// it: it picks nothing, so the line box stays as it is.
void CheckListBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    const QPoint position = event->position().toPoint();
    const QModelIndex box = event->button() == Qt::LeftButton ? BoxAt(position) : QModelIndex();
    PressOnBox = box.isValid();
    if (PressOnBox)
        Toggle(box);
    Dragged = false;
    DragIndex = event->button() == Qt::LeftButton && !PressOnBox ? indexAt(position) : QModelIndex();
    DragStart = position;
    AnnouncingList::mousePressEvent(event);
}

// A press on an entry's text is a click until the mouse goes past the drag distance, and
// then a drag of that entry. Meanwhile the pick stays on the pressed entry rather than
// sliding to the next row. A press on a box only ticks, however far the mouse then goes:
// the view would otherwise pick the rows it passes and scroll at the edges.
void CheckListBox::mouseMoveEvent(QMouseEvent *event)
{
    if (PressOnBox && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    if (!DragIndex.isValid() || !(event->buttons() & Qt::LeftButton) || !DragText) {
        DragIndex = QModelIndex();
        AnnouncingList::mouseMoveEvent(event);
        return;
    }
    event->accept();
    if ((event->position().toPoint() - DragStart).manhattanLength() < QApplication::startDragDistance())
        return;
    const QModelIndex index = DragIndex;
    DragIndex = QModelIndex();
    Drag(index);
}

void CheckListBox::Drag(const QModelIndex &index)
{
    const QString text = DragText(index.row());
    if (text.isEmpty())
        return;
    Dragged = true;
    auto *data = new QMimeData;
    data->setText(text);
    // Qt deletes the drag once it is over.
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    const QRect row = visualRect(index).intersected(viewport()->rect());
    drag->setPixmap(viewport()->grab(row));
    drag->setHotSpot(DragStart - row.topLeft());
    // A copy only: the list keeps its entry, and no target may take it as a move.
    drag->exec(Qt::CopyAction);
}

// The second press of a double click is a press like the first: on a box it ticks again,
// on a text it may become a drag, and meanwhile the pick stays on the pressed entry.
void CheckListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(),
                      event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                      event->pointingDevice());
    mousePressEvent(&press);
    event->setAccepted(press.isAccepted());
}

// A click on an entry's text shows its line even when the entry is highlighted already;
// a click on its box only ticks.
void CheckListBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Its press went by the view, which must not take the release for a click either.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if ((PressOnBox || Dragged) && event->button() == Qt::LeftButton) {
        // Released on another row, a press on the picked entry's box, or one that became a
        // drag, would pick that row.
        const QPointF back = event->position() - DragStart;
        QMouseEvent atPress(event->type(), DragStart, event->globalPosition() - back, event->button(),
                            event->buttons(), event->modifiers(), event->pointingDevice());
        AnnouncingList::mouseReleaseEvent(&atPress);
    } else {
        const QModelIndex index = indexAt(event->position().toPoint());
        AnnouncingList::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && index.isValid())
            emit ItemClicked();
    }
    PressOnBox = false;
    DragIndex = QModelIndex();
}

// Qt leaves the focus to the style, and most draw it only once the keyboard moved it, or
// so faintly that it vanishes on a highlighted row: a keyboard user could not tell which
// list Tab went to. The list draws the classic dotted frame itself, around the current
// row, or around the rows when none is current. Its dots alternate dark and light, as the
// classic inverted frame does, so that half of them stand out on any highlight a style
// paints.
void CheckListBox::paintEvent(QPaintEvent *event)
{
    AnnouncingList::paintEvent(event);
    if (!hasFocus())
        return;
    const QModelIndex current = currentIndex();
    const QRect around =
        (current.isValid() ? visualRect(current) : viewport()->rect()).adjusted(0, 0, -1, -1);
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Base), 1));
    painter.drawRect(around);
    painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
    painter.drawRect(around);
}
