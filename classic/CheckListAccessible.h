#pragma once

class QAbstractItemView;
class QAccessibleInterface;
class QModelIndex;

// A list of check boxes as assistive tools (AT-SPI on Linux, UI Automation on Windows) see
// it: its entries say they can be ticked, are heard when ticked, and tick with their
// toggle action.
QAccessibleInterface *NewCheckListAccessible(QAbstractItemView *view);

// Tells assistive tools that the view's current entry has the focus, if the view has it.
// Qt says so on every change of the current entry, even while another control keeps the
// keyboard, and says only the view's own name when it gets the focus back.
void AnnounceCurrentEntry(QAbstractItemView *view);

// Tells assistive tools that an entry was ticked or cleared.
void AnnounceCheckChange(QAbstractItemView *view, const QModelIndex &entry);
