#include "CheckListBox.h"

#include "Accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

namespace {

// Keeps every row 13 pixels high, whatever the font metrics say.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 13};
    }
};

} // namespace

CheckListBox::CheckListBox(QWidget *parent)
    : QListWidget(parent)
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

QListWidgetItem *CheckListBox::AddItem(const QString &text)
{
    auto *item = new QListWidgetItem(text, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

void CheckListBox::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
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
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

void CheckListBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && !selectedItems().isEmpty()) {
        emit EnterPressed();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// QListView announces every new current entry as focused, even while the keyboard is
// elsewhere: a pick from the find dialog would be read out before the list has the focus.
void CheckListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
    AnnounceCurrentEntry(this);
}

bool CheckListBox::OnCheckBox(const QModelIndex &index, QPoint position) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this)
        .contains(position);
}

void CheckListBox::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    // The check box swallows the press before the view would select the item.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
        && index.isValid() && !selectionModel()->isSelected(index))
        setCurrentIndex(index);
}

// Qt toggles a box on the release of a plain click but lets the second press of a double
// click and its release go by; the classic control toggles on every press.
void CheckListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()
        && (index.flags() & Qt::ItemIsUserCheckable)
        && OnCheckBox(index, event->position().toPoint())) {
        const auto state = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
        model()->setData(index, state == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                         Qt::CheckStateRole);
    }
}

void CheckListBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && index.isValid())
        emit ItemClicked();
}

// With no current row Qt draws no focus at all, and a keyboard user cannot tell where
// Tab went: the list then shows the focus around its rows.
void CheckListBox::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    if (!hasFocus() || currentIndex().isValid())
        return;
    QPainter painter(viewport());
    QStyleOptionFocusRect option;
    option.initFrom(viewport());
    // Some styles draw the frame only once the keyboard has moved the focus; this one is
    // for keyboard users, however the focus came.
    option.state |= QStyle::State_KeyboardFocusChange;
    option.rect = viewport()->rect().adjusted(1, 1, -1, -1);
    option.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
