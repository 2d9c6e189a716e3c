#pragma once

#include <QListWidget>

// A list of check boxes that behaves like the classic control: 13-pixel rows behind a
// two-pixel sunken edge, single selection, never sorted; the first arrow key in a list
// with no selection selects from the top, and a click on an item's box selects the item
// as well as toggling it.
class CheckListBox : public QListWidget {
    Q_OBJECT

public:
    explicit CheckListBox(QWidget *parent = nullptr);

    // Adds an item with a clear two-state box.
    QListWidgetItem *AddItem(const QString &text);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
