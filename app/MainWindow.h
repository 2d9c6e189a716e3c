#pragma once

#include "Catalogue.h"
#include "LineOut.h"
#include "PastedPoint.h"

#include <QMainWindow>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace linetools {
class ActionList;
class OneLineEdit;
}

class CheckListBox;
class DesignLayout;
class TAbout;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

private:
    void Button1Click();
    void Button2Click();
    void N4Click();
    void N7Click();
    void FindActionClick();
    void PasteCoordinatesActionClick();
    void CopyTickedActionClick();

    void CreateControls();
    void CreateMenus();
    void CreateFindAction();
    void CreatePasteCoordinatesAction();
    void UpdatePasteCoordinates();
    void FillCoordinates(const scriptline::CoordinateTexts &point);
    void CreateCopyTickedAction();
    void UpdateCopyTicked();
    lineout::Boxes BoxesNow() const;
    std::vector<catalogue::EntryId> TickedEntries() const;
    QString DraggedOutText(catalogue::EntryId entry) const;
    void ShowFound(catalogue::EntryId entry);
    void ShowLineOf(std::size_t category, const QListWidget *list);
    std::array<CheckListBox *, 3> Lists() const;
    void WireList(CheckListBox *list, std::size_t category);
    void CopyLineFromList(CheckListBox *list, std::size_t category);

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
    CheckListBox *CheckListBox1 = nullptr;
    CheckListBox *CheckListBox2 = nullptr;
    CheckListBox *CheckListBox3 = nullptr;
    linetools::OneLineEdit *Edit1 = nullptr;
    linetools::OneLineEdit *Edit2 = nullptr;
    linetools::OneLineEdit *Edit3 = nullptr;
    linetools::OneLineEdit *Edit4 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    QMenu *N1 = nullptr;
    QMenu *N2 = nullptr;
    QMenu *N3 = nullptr;
    QAction *N4 = nullptr;
    QAction *N5 = nullptr;
    QAction *N6 = nullptr;
    QAction *N7 = nullptr;
    QAction *N8 = nullptr;
    QAction *N9 = nullptr;
    QAction *N10 = nullptr;
    QAction *N11 = nullptr;
    DesignLayout *Layout = nullptr;
    linetools::ActionList *ActionList1 = nullptr;
    TAbout *About = nullptr;
    QAction *FindAction = nullptr;
    QAction *PasteCoordinatesAction = nullptr;
    QAction *CopyTickedAction = nullptr;
    // The entry whose line the line box took last, whatever the user did to it since.
    std::optional<catalogue::EntryId> LineShownFor;
    // The last "применить": the line box's text it started from and what it made of it.
    struct AppliedLine {
        QString From;
        QString Made;
    };
    std::optional<AppliedLine> LastApplied;
    // What the clipboard held when last read for PasteCoordinatesAction.
    std::optional<scriptline::CoordinateTexts> ClipboardPoint;
};
