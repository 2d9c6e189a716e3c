#pragma once

#include "CheckListAccessible.h"

#include <QListWidget>

// A list whose current entry assistive tools hear as focused only while the list has the
// keyboard: QListView announces every new current entry, even one picked from elsewhere,
// before the list has the focus.
class AnnouncingList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        QAbstractItemView::currentChanged(current, previous);
        AnnounceCurrentEntry(this);
    }
};
