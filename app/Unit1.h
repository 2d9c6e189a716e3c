/*
 * Declares a main window with three list widgets, four line edits, two buttons and a menu, held as
 * raw pointers that its handlers and private helpers share.
 */
#pragma once

#include <QMainWindow>

#include <cstddef>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    /* These handlers are not declared as slots, so connect them by member pointer; a string-based
       SLOT() lookup would not find them. */
    void CheckListBox1Click();
    void CheckListBox2Click();
    void CheckListBox3Click();
    void Button1Click();
    void Button2Click();
    void N4Click();
    void N7Click();

protected:
    /* Qt can deliver this more than once, for instance on restoring from minimized, so one-time
       work here needs a guard. */
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void CreateControls();
    void CreateMenus();
    void ShowLineOf(std::size_t category, const QListWidget *list);
    void FitOuterSize();

    /* Every widget and action pointer starts null and must be assigned before use. No destructor
       is declared here, so deletion relies on Qt parent ownership. */
    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QListWidget *CheckListBox1 = nullptr;
    QListWidget *CheckListBox2 = nullptr;
    QListWidget *CheckListBox3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    QMenu *N1 = nullptr;
    QMenu *N2 = nullptr;
    QMenu *N3 = nullptr;
    QAction *N4 = nullptr;
    QAction *N7 = nullptr;
};
