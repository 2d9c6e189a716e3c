#pragma once

#include "Finder.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QListWidget;

// Looks entries up by what they do or by opcode and reports the one the user picks.
class FindDialog : public QDialog {
    Q_OBJECT

public:
    explicit FindDialog(QWidget *parent = nullptr);

signals:
    void Picked(catalogue::EntryId entry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Filter(const QString &query);
    void Pick(int row);
    void Tell(const QString &text);

    QLineEdit *FindEdit = nullptr;
    QListWidget *FindResults = nullptr;
    std::vector<finder::Found> Shown;
};
