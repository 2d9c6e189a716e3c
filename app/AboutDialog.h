/*
 * An about window built whole in its constructor, with the work tied to showing left to showEvent.
 */
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *AuthorLine = nullptr;
    QLabel *ProgramName = nullptr;
    QLabel *Thanks = nullptr;
    QLabel *VersionLine = nullptr;
    QLabel *ReportNote = nullptr;
    QLabel *ReportAddress = nullptr;
    QLabel *OpcodeThanks = nullptr;
    QPushButton *OkButton = nullptr;
    /* False until the first showEvent, which fits the labels and centres the window. */
    bool Placed = false;
};
