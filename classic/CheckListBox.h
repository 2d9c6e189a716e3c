#pragma once

#include "AnnouncingList.h"

#include <QPersistentModelIndex>

#include <functional>

// A list of check boxes that behaves like the classic control: 13-pixel rows behind a
// two-pixel sunken edge, single selection, never sorted; the first arrow key in a list
// with no selection selects from the top, and a click on an item's box selects the item
// as well as toggling it, each press of a double click toggling again. An entry dragged
// by its text carries plain text out of the list; a right click changes no selection.
class CheckListBox : public AnnouncingList {
    Q_OBJECT

public:
    explicit CheckListBox(QWidget *parent = nullptr);

    // Adds `item`, which the list takes over, with a clear two-state box.
    QListWidgetItem *AddItem(QListWidgetItem *item);

    // Whether the entry in `row` is ticked, and whether any is.
    bool IsTicked(int row) const;
    bool AnyTicked() const;

    // The plain text a drag of the entry in `row` carries; nothing is dragged until set.
    void SetDragText(std::function<QString(int row)> text);

signals:
    // A left click on an item's text, whether or not the click changed the selection.
    void ItemClicked();
    // Enter or Return on the selected item.
    void EnterPressed();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The entry whose check box is at `position`, if any.
    QModelIndex BoxAt(QPoint position) const;
    void Toggle(const QModelIndex &index);
    void Drag(const QModelIndex &index);

    // The left button went down on a box: the click ticks and shows no line.
    bool PressOnBox = false;
    std::function<QString(int row)> DragText;
    // The entry whose text the left button went down on, while the press may still become
    // a drag; where the last press was, on a text or a box.
    QPersistentModelIndex DragIndex;
    QPoint DragStart;
    // The press became a drag: its release, if it comes back, is no click.
    bool Dragged = false;
};
