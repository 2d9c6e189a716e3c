/*
 * Declares the main window, which turns a catalogue entry picked in one of three lists into an
 * editable script line. A pick fills LineBox, ApplyPoint puts the X, Y and Z box texts in place of
 * the line's letters, and the copy commands send lines to the clipboard. LineShownFor and
 * LastApplied carry state between these steps, so code that loads an entry's line must update
 * both, as ShowLineOf does.
 */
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
class AboutDialog;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

private:
    void CopyLine();
    void ApplyPoint();
    void ShowAbout();
    void OpenFind();
    void PastePoint();
    void CopyTicked();

    void CreateControls();
    // Must run after CreateControls, since the actions made here attach to the lists and
    // coordinate boxes. PasteAction has to exist before CreateCopyTickedAction, which inserts its
    // item in front of it.
    void CreateMenus();
    void CreateFindAction();
    void CreatePasteCoordinatesAction();
    void UpdatePasteCoordinates();
    // A point without Z leaves ZBox as it was.
    void FillCoordinates(const scriptline::CoordinateTexts &point);
    void CreateCopyTickedAction();
    void UpdateCopyTicked();
    lineout::Boxes BoxesNow() const;
    std::vector<catalogue::EntryId> TickedEntries() const;
    QString DraggedOutText(catalogue::EntryId entry) const;
    void ShowFound(catalogue::EntryId entry);
    void ShowLineOf(std::size_t category, const QListWidget *list);
    // The index is the catalogue category: 0 ActorList, 1 CarList, 2 MiscList. Reordering would
    // pair rows with the wrong entries.
    std::array<CheckListBox *, 3> Lists() const;
    void WireList(CheckListBox *list, std::size_t category);
    void CopyLineFromList(CheckListBox *list, std::size_t category);

    QGroupBox *OptionsFrame = nullptr;
    QGroupBox *OpcodesFrame = nullptr;
    QGroupBox *PointFrame = nullptr;
    QLabel *QuoteNote = nullptr;
    QLabel *XLabel = nullptr;
    QLabel *YLabel = nullptr;
    QLabel *ZLabel = nullptr;
    QLabel *ActorHeading = nullptr;
    QLabel *CarHeading = nullptr;
    QLabel *MiscHeading = nullptr;
    CheckListBox *ActorList = nullptr;
    CheckListBox *CarList = nullptr;
    CheckListBox *MiscList = nullptr;
    linetools::OneLineEdit *LineBox = nullptr;
    linetools::OneLineEdit *XBox = nullptr;
    linetools::OneLineEdit *YBox = nullptr;
    linetools::OneLineEdit *ZBox = nullptr;
    QPushButton *CopyButton = nullptr;
    QPushButton *ApplyButton = nullptr;

    QMenu *FileMenu = nullptr;
    QMenu *EditMenu = nullptr;
    QMenu *HelpMenu = nullptr;
    QAction *AboutAction = nullptr;
    QAction *CopyAction = nullptr;
    QAction *PasteAction = nullptr;
    QAction *QuitAction = nullptr;
    QAction *CutAction = nullptr;
    QAction *DeleteAction = nullptr;
    QAction *UndoAction = nullptr;
    QAction *SelectAllAction = nullptr;
    DesignLayout *Layout = nullptr;
    linetools::ActionList *EditActions = nullptr;
    AboutDialog *About = nullptr;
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
    // Used only while LineBox still equals Made. With 1, 2, 3 applied and then 4, 5, 6, the second
    // press starts again from From, whose letters are intact. ShowLineOf clears it.
    std::optional<AppliedLine> LastApplied;
    // What the clipboard held when last read for PasteCoordinatesAction.
    std::optional<scriptline::CoordinateTexts> ClipboardPoint;
};
