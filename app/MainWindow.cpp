#include "MainWindow.h"

#include "AboutDialog.h"
#include "Accessibility.h"
#include "ActionList.h"
#include "BuildInfo.h"
#include "Catalogue.h"
#include "CheckListBox.h"
#include "ClassicLook.h"
#include "Clipboard.h"
#include "ClipboardWatch.h"
#include "ContextMenuKeys.h"
#include "DesignLayout.h"
#include "EditCommands.h"
#include "FindDialog.h"
#include "GroupFrame.h"
#include "KeyboardActivation.h"
#include "LineOut.h"
#include "OneLineEdit.h"
#include "Placeholders.h"
#include "PushButton.h"
#include "Readable.h"
#include "SpokenNote.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

constexpr QSize OuterSize(410, 700);
constexpr QPoint InitialPlace(454, 119);
constexpr int FramesWidth = 401;
// The classic desktop-background blue that the ACTOR list's text is drawn in.
constexpr QColor DesktopBlue(0x3a, 0x6e, 0xa5);

// Tool tips guess whether their text is rich; catalogue text must show exactly as it
// stands, doubled spaces included, so it goes in escaped and unwrapped.
QString PlainToolTip(const QString &text)
{
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>")
        .arg(text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
}

// Said after a line is copied, whether it shows beside the control or is only heard.
const QString CopiedNote = QStringLiteral("Скопировано");

// A short note beside the control, gone after a second: beside a list's current row if it
// shows, else below the control.
void NoteBeside(QWidget *control, const QString &text)
{
    QPoint at = control->mapToGlobal(QPoint(0, control->height()));
    if (auto *list = qobject_cast<QListWidget *>(control); list && list->currentItem()) {
        const QRect row = list->visualItemRect(list->currentItem());
        if (list->viewport()->rect().intersects(row))
            at = list->viewport()->mapToGlobal(row.bottomLeft());
    }
    ShowNote(control, at, text, 1000);
}

// -1 when nothing is selected, as the catalogue's LineFor takes it.
int SelectedRow(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

// An entry's tip shows its description and line; a screen reader reads the line after
// the description as the entry is reached. Both are made only when asked for: few of the
// 173 are ever pointed at, and none before the window shows.
class EntryItem : public QListWidgetItem {
public:
    explicit EntryItem(const catalogue::CatalogueEntry &entry)
        : QListWidgetItem(QString::fromUtf8(entry.Description))
        , Line(entry.Line)
    {
    }

    QVariant data(int role) const override
    {
        switch (role) {
        case Qt::ToolTipRole:
            return PlainToolTip(text() + u'\n' + QString::fromUtf8(Line));
        case Qt::AccessibleDescriptionRole:
            return QString::fromUtf8(Line);
        default:
            return QListWidgetItem::data(role);
        }
    }

    QListWidgetItem *clone() const override { return new EntryItem(*this); }

private:
    std::string_view Line;
};

CheckListBox *MakeCheckList(std::size_t category)
{
    auto *list = new CheckListBox;
    const catalogue::Category &shown = catalogue::Categories()[category];
    list->setAccessibleName(QStringLiteral("Команды %1").arg(QString::fromUtf8(shown.Heading)));
    for (const auto &entry : shown.Entries)
        list->AddItem(new EntryItem(entry));
    return list;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    InstallAccessibility();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/icons/scenarnik-32.png")));
    SetUpClassicWindow(this, QStringLiteral(SCENARNIK_DISPLAY_NAME), OuterSize);
    // On a small screen, or a large scale factor, the line box and "копировать" would
    // otherwise end up below the bottom edge.
    move(PlaceWithin(screen()->availableGeometry(), OuterSize, InitialPlace));

    CreateControls();
    CreateMenus();
    // After the controls and the menus, whose key filters it must come before.
    ActivateOnKeys(this);
    OpenContextMenusOnKeys(this);
}

void MainWindow::CreateControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    Layout = new DesignLayout(this, client, menuBar(), OuterSize);

    const QFont normal = ClassicFont(11);
    const QFont heading = ClassicFont(13, true);
    const QFont letter = ClassicFont(16, true);

    // Name, parent, client rectangle and font, as in the window's design table.
    OpcodesFrame = Layout->Place(new GroupFrame(QStringLiteral("опкоды")), "OpcodesFrame", client, {0, 0, 401, 329}, heading);
    ActorHeading = Layout->Place(new QLabel(QStringLiteral("ACTOR")), "ActorHeading", OpcodesFrame, {8, 16, 53, 16}, heading);
    ActorList = Layout->Place(MakeCheckList(0), "ActorList", OpcodesFrame, {8, 32, 385, 81}, normal);
    CarHeading = Layout->Place(new QLabel(QStringLiteral("CAR")), "CarHeading", OpcodesFrame, {8, 112, 32, 16}, heading);
    CarList = Layout->Place(MakeCheckList(1), "CarList", OpcodesFrame, {8, 128, 385, 81}, normal);
    MiscHeading = Layout->Place(new QLabel(QStringLiteral("РАЗНОЕ")), "MiscHeading", OpcodesFrame, {8, 208, 65, 16}, heading);
    MiscList = Layout->Place(MakeCheckList(2), "MiscList", OpcodesFrame, {8, 224, 385, 81}, normal);
    OptionsFrame = Layout->Place(new GroupFrame(QStringLiteral("опции")), "OptionsFrame", client, {0, 336, 401, 185}, heading);
    PointFrame = Layout->Place(new GroupFrame(QStringLiteral("координаты")), "PointFrame", OptionsFrame, {8, 352, 385, 161}, heading);
    XLabel = Layout->Place(new QLabel(QStringLiteral("X:")), "XLabel", PointFrame, {16, 376, 18, 20}, letter);
    XBox = Layout->Place(new linetools::OneLineEdit, "XBox", PointFrame, {40, 376, 345, 21}, normal);
    YLabel = Layout->Place(new QLabel(QStringLiteral("Y:")), "YLabel", PointFrame, {16, 408, 18, 20}, letter);
    YBox = Layout->Place(new linetools::OneLineEdit, "YBox", PointFrame, {40, 408, 345, 21}, normal);
    ZLabel = Layout->Place(new QLabel(QStringLiteral("Z:")), "ZLabel", PointFrame, {16, 440, 17, 20}, letter);
    ZBox = Layout->Place(new linetools::OneLineEdit, "ZBox", PointFrame, {40, 440, 345, 21}, normal);
    ApplyButton = Layout->Place(new PushButton(QStringLiteral("применить")), "ApplyButton", PointFrame, {136, 480, 129, 25}, normal);
    QuoteNote = Layout->Place(new QLabel(QStringLiteral("если вы увидели такой символ \" то  поменяйте его на такой '")), "QuoteNote", client, {40, 536, 313, 13}, ClassicFont(12));
    CopyButton = Layout->Place(new PushButton(QStringLiteral("копировать")), "CopyButton", client, {160, 560, 75, 25}, normal);
    LineBox = Layout->Place(new linetools::OneLineEdit, "LineBox", client, {8, 600, 385, 21}, normal);

    // Fonts standing in for the classic face run wider: no label may lose its end.
    for (QLabel *label : {QuoteNote, XLabel, YLabel, ZLabel, ActorHeading, CarHeading, MiscHeading}) {
        label->setTextFormat(Qt::PlainText);
        FitLabel(label, FramesWidth);
    }

    for (CheckListBox *list : Lists())
        Layout->LetShorten(list);

    KeepReadable(QuoteNote, QPalette::WindowText, QPalette::Window, Qt::red);
    KeepReadable(ActorList, QPalette::Text, QPalette::Base, DesktopBlue);
    // The ACTOR list's blue is kept readable in both groups already.
    for (CheckListBox *list : {CarList, MiscList})
        KeepInactiveReadable(list, QPalette::Text, QPalette::Base);
    for (linetools::OneLineEdit *box : {LineBox, XBox, YBox, ZBox})
        KeepTextWhole(box);

    // Left unnamed, a frame inside a frame is announced by the outer one's caption.
    for (QGroupBox *group : {OptionsFrame, OpcodesFrame, PointFrame})
        group->setAccessibleName(group->title());
    LineBox->setAccessibleName(QStringLiteral("Строка скрипта"));
    // Tab never stops on the red note: it is heard with the line it is about, once; as the
    // description of "копировать" too it would come twice as often.
    LineBox->setAccessibleDescription(QuoteNote->text());
    for (auto [label, box] : {std::pair{XLabel, XBox}, {YLabel, YBox}, {ZLabel, ZBox}}) {
        box->setAccessibleName(label->text().chopped(1));
        label->setBuddy(box);
    }

    for (QPushButton *button : {CopyButton, ApplyButton})
        button->setAutoDefault(false);
    // A box reports its first caret position as a move; coming as Tab brings the focus,
    // before the focus itself, it keeps screen readers from announcing an empty box.
    for (linetools::OneLineEdit *box : {LineBox, XBox, YBox, ZBox})
        box->setCursorPosition(0);

    QWidget *const order[] = {ActorList, LineBox, CarList, MiscList, CopyButton,
                              XBox, YBox, ZBox, ApplyButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    ActorList->setFocus();

    const std::array<CheckListBox *, 3> lists = Lists();
    for (std::size_t list = 0; list < lists.size(); ++list)
        WireList(lists[list], list);
    connect(CopyButton, &QPushButton::clicked, this, [this] {
        CopyLine();
        // The line box's selection shows it to the eyes.
        if (!LineBox->text().isEmpty())
            Announce(CopyButton, CopiedNote);
    });
    connect(ApplyButton, &QPushButton::clicked, this, &MainWindow::ApplyPoint);
}

void MainWindow::WireList(CheckListBox *list, std::size_t category)
{
    const auto showLine = [this, list, category] { ShowLineOf(category, list); };
    connect(list, &QListWidget::itemSelectionChanged, this, showLine);
    // A click on the entry already highlighted changes no selection, yet must show its
    // line too: the line box may hold another list's line or an edit since.
    connect(list, &CheckListBox::ItemClicked, this, showLine);
    // Only another entry's line gives way to this one's first: what the user made of this
    // entry's line stays in the box.
    connect(list, &CheckListBox::EnterPressed, this, [this, list, category, showLine] {
        if (LineShownFor != catalogue::EntryId{category, static_cast<std::size_t>(SelectedRow(list))})
            showLine();
        CopyLineFromList(list, category);
    });
}

void MainWindow::CreateMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    bar->setFont(ClassicFont(11));

    FileMenu = bar->addMenu(QStringLiteral("файл"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    QuitAction = FileMenu->addAction(QStringLiteral("выход"));
    QuitAction->setObjectName(QStringLiteral("QuitAction"));
    QuitAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    connect(QuitAction, &QAction::triggered, this, &QWidget::close);

    EditMenu = bar->addMenu(QStringLiteral("правка"));
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    EditActions = new linetools::ActionList(this);
    connect(EditMenu, &QMenu::aboutToShow, EditActions, &linetools::ActionList::UpdateAvailability);
    const auto item = [this](const char *name, const linetools::EditCommand &shown, QAction *command) {
        QAction *added = EditMenu->addAction(shown.Text());
        added->setObjectName(QLatin1String(name));
        added->setShortcut(shown.Shortcut());
        EditActions->Link(added, command);
        return added;
    };
    UndoAction = item("UndoAction", linetools::UndoCommand, EditActions->Undo);
    SelectAllAction = item("SelectAllAction", linetools::SelectAllCommand, EditActions->SelectAll);
    CopyAction = item("CopyAction", linetools::CopyCommand, EditActions->Copy);
    PasteAction = item("PasteAction", linetools::PasteCommand, EditActions->Paste);
    CutAction = item("CutAction", linetools::CutCommand, EditActions->Cut);
    DeleteAction = item("DeleteAction", linetools::DeleteCommand, EditActions->Delete);
    CreateCopyTickedAction();

    HelpMenu = bar->addMenu(QStringLiteral("помощь"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    AboutAction = HelpMenu->addAction(QStringLiteral("о программе.."));
    AboutAction->setObjectName(QStringLiteral("AboutAction"));
    AboutAction->setShortcut(QKeySequence(Qt::Key_F1));
    connect(AboutAction, &QAction::triggered, this, &MainWindow::ShowAbout);

    CreateFindAction();
    CreatePasteCoordinatesAction();

    // Unnamed, a menu is only "menu" to a screen reader.
    for (QMenu *menu : {FileMenu, EditMenu, HelpMenu})
        menu->setAccessibleName(menu->title());
}

void MainWindow::CreateFindAction()
{
    EditMenu->addSeparator()->setObjectName(QStringLiteral("FindSeparator"));
    FindAction = EditMenu->addAction(QStringLiteral("&Найти..."));
    FindAction->setObjectName(QStringLiteral("FindAction"));
    FindAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(FindAction, &QAction::triggered, this, &MainWindow::OpenFind);
    EditActions->AddWindowCommand(FindAction);
}

void MainWindow::CreatePasteCoordinatesAction()
{
    PasteCoordinatesAction = EditMenu->addAction(QStringLiteral("Вставить координаты"));
    PasteCoordinatesAction->setObjectName(QStringLiteral("PasteCoordinatesAction"));
    PasteCoordinatesAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    // Unknown until the clipboard is read, and its owner may stall: it is read only as the
    // command is offered, when a menu opens (the item settles when the text comes) or the
    // key is pressed (which waits for it, as a paste does).
    PasteCoordinatesAction->setEnabled(false);
    connect(PasteCoordinatesAction, &QAction::triggered, this, &MainWindow::PastePoint);
    clipboard::ClipboardWatch *watch = clipboard::ClipboardWatch::Of(QClipboard::Clipboard);
    const auto offered = [watch] { watch->AskText(); };
    connect(EditMenu, &QMenu::aboutToShow, watch, offered);
    for (linetools::OneLineEdit *box : {XBox, YBox, ZBox}) {
        box->AddContextAction(PasteCoordinatesAction);
        connect(box, &linetools::OneLineEdit::ContextMenuOpening, watch, offered);
        // A point dropped on any of the boxes fills them as the command would.
        box->TakeDropsWith([this](const QString &text) {
            const auto point = scriptline::ParseCoordinates(text);
            if (point)
                FillCoordinates(*point);
            return point.has_value();
        });
    }
    EditActions->AddWindowCommand(PasteCoordinatesAction);
    connect(EditActions, &linetools::ActionList::Pressing, this, [this, watch](QAction *command) {
        if (command == PasteCoordinatesAction) {
            watch->WaitForText();
            UpdatePasteCoordinates();
        }
    });
    connect(watch, &clipboard::ClipboardWatch::Changed, this, [this, watch] {
        watch->AskWhileMenuShows(true);
        UpdatePasteCoordinates();
    });
}

// Right after "Копировать" in the menu, and in each list's own right-click menu, where the
// ticks are.
void MainWindow::CreateCopyTickedAction()
{
    CopyTickedAction = new QAction(QStringLiteral("Копировать отмеченные"), this);
    CopyTickedAction->setObjectName(QStringLiteral("CopyTickedAction"));
    CopyTickedAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    CopyTickedAction->setEnabled(false);
    EditMenu->insertAction(PasteAction, CopyTickedAction);
    connect(CopyTickedAction, &QAction::triggered, this, &MainWindow::CopyTicked);
    const std::array<CheckListBox *, 3> lists = Lists();
    for (std::size_t category = 0; category < lists.size(); ++category) {
        CheckListBox *list = lists[category];
        // Qt's menu of the list's actions would have no name for a screen reader to say.
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        list->addAction(CopyTickedAction);
        connect(list, &QWidget::customContextMenuRequested, this, [list](QPoint at) {
            QMenu menu(list);
            menu.setObjectName(QStringLiteral("ListContextMenu"));
            menu.setAccessibleName(list->accessibleName());
            menu.addActions(list->actions());
            menu.exec(list->viewport()->mapToGlobal(at));
        });
        connect(list, &QListWidget::itemChanged, this, &MainWindow::UpdateCopyTicked);
        list->SetDragText([this, category](int row) {
            return DraggedOutText({category, static_cast<std::size_t>(row)});
        });
    }
    EditActions->AddWindowCommand(CopyTickedAction);
}

void MainWindow::UpdateCopyTicked()
{
    const std::array<CheckListBox *, 3> lists = Lists();
    CopyTickedAction->setEnabled(std::any_of(lists.begin(), lists.end(), std::mem_fn(&CheckListBox::AnyTicked)));
}

std::array<CheckListBox *, 3> MainWindow::Lists() const
{
    return {ActorList, CarList, MiscList};
}

lineout::Boxes MainWindow::BoxesNow() const
{
    return {LineBox->text(), LineShownFor, XBox->text(), YBox->text(), ZBox->text()};
}

// Screen order: the lists from the top, each from its first row.
std::vector<catalogue::EntryId> MainWindow::TickedEntries() const
{
    std::vector<catalogue::EntryId> ticked;
    const std::array<CheckListBox *, 3> lists = Lists();
    for (std::size_t category = 0; category < lists.size(); ++category) {
        for (int row = 0; row < lists[category]->count(); ++row) {
            if (lists[category]->IsTicked(row))
                ticked.push_back({category, static_cast<std::size_t>(row)});
        }
    }
    return ticked;
}

// An entry dragged out carries its line, made as the block's lines are; a ticked one
// carries the whole block.
QString MainWindow::DraggedOutText(catalogue::EntryId entry) const
{
    if (Lists()[entry.List]->IsTicked(static_cast<int>(entry.Row)))
        return lineout::Block(TickedEntries(), BoxesNow());
    return lineout::LineOut(entry, BoxesNow());
}

// Only the clipboard: nothing was selected, so the primary selection keeps the user's.
void MainWindow::CopyTicked()
{
    const std::vector<catalogue::EntryId> ticked = TickedEntries();
    if (ticked.empty())
        return;
    clipboard::PutOnClipboardOnly(lineout::Block(ticked, BoxesNow()));
    QWidget *focused = QApplication::focusWidget();
    NoteBeside(focused && isAncestorOf(focused) ? focused : centralWidget(),
               QStringLiteral("Скопировано строк: %1").arg(ticked.size()));
}

// The point in the text read last from the clipboard's current owner, if any.
void MainWindow::UpdatePasteCoordinates()
{
    const std::optional<QString> &text = clipboard::ClipboardWatch::Of(QClipboard::Clipboard)->KnownText();
    ClipboardPoint = text ? scriptline::ParseCoordinates(*text) : std::nullopt;
    PasteCoordinatesAction->setEnabled(ClipboardPoint.has_value());
}

void MainWindow::ShowLineOf(std::size_t category, const QListWidget *list)
{
    const int position = SelectedRow(list);
    const auto line = catalogue::LineFor(category, position);
    if (!line)
        return;
    LineShownFor = catalogue::EntryId{category, static_cast<std::size_t>(position)};
    LastApplied.reset();
    const QString text = QString::fromUtf8(*line);
    if (LineBox->text() == text)
        return;
    LineBox->ReplaceText(text);
    LineBox->setCursorPosition(0);
}

void MainWindow::CopyLine()
{
    LineBox->selectAll();
    clipboard::PutOnClipboard(LineBox->text());
}

// Enter on an entry: its line goes out as in a block or a drag, and the hands stay on the
// list. The user's own line is the box's, copied as "копировать" copies it; the entry's
// line with the point is in no box, so, as with a block, the primary selection stays.
void MainWindow::CopyLineFromList(CheckListBox *list, std::size_t category)
{
    const int row = SelectedRow(list);
    const QString line = row < 0 ? LineBox->text()
                                 : lineout::LineOut({category, static_cast<std::size_t>(row)}, BoxesNow());
    if (line == LineBox->text())
        CopyLine();
    else
        clipboard::PutOnClipboardOnly(line);
    NoteBeside(list, CopiedNote);
}

void MainWindow::ApplyPoint()
{
    // Nothing typed, pasted or picked since the last "применить": its letters are gone, so
    // the new point goes into the line that one started from.
    const QString from = LastApplied && LineBox->text() == LastApplied->Made ? LastApplied->From
                                                                          : LineBox->text();
    const std::array<qsizetype, 3> places = scriptline::FindPlaceholders(from);
    if (std::all_of(places.begin(), places.end(), [](qsizetype at) { return at < 0; })) {
        NoteBeside(ApplyButton, QStringLiteral("Подставлять некуда: в строке нет X, Y и Z"));
        return;
    }
    const QString line = scriptline::SubstituteCoordinates(from, XBox->text(), YBox->text(),
                                                          ZBox->text());
    LastApplied = AppliedLine{from, line};
    if (line != LineBox->text()) {
        LineBox->ReplaceText(line);
        // As after a pick: a long line would otherwise hide its opcode.
        LineBox->setCursorPosition(0);
    }
    // The line is made away from the focus: heard, it needs no trip to the line box.
    Announce(ApplyButton, line);
}

void MainWindow::ShowAbout()
{
    // Made on first use: its fonts and labels would otherwise delay the window's first frame.
    if (!About)
        About = new AboutDialog(this);
    About->exec();
    // As after the find dialog: without a window manager nobody hands the keyboard back.
    activateWindow();
}

void MainWindow::OpenFind()
{
    auto *dialog = new FindDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &FindDialog::Picked, this, &MainWindow::ShowFound);
    // Where no window manager hands the activation back from a closed dialog, the
    // keyboard would be left with no window at all.
    connect(dialog, &QDialog::finished, this, [this] { activateWindow(); });
    dialog->open();
}

void MainWindow::PastePoint()
{
    // The point read as the menu opened or the key went down: a second read could hold
    // the window once more on an owner slow to answer.
    if (!ClipboardPoint)
        return;
    const scriptline::CoordinateTexts point = *ClipboardPoint;
    FillCoordinates(point);
}

// One edit of each box's own, which Ctrl+Z there takes back.
void MainWindow::FillCoordinates(const scriptline::CoordinateTexts &point)
{
    XBox->ReplaceText(point.X);
    YBox->ReplaceText(point.Y);
    if (point.Z)
        ZBox->ReplaceText(*point.Z);
}

void MainWindow::ShowFound(catalogue::EntryId entry)
{
    QListWidget *list = Lists()[entry.List];
    QListWidgetItem *item = list->item(static_cast<int>(entry.Row));
    const bool alreadySelected = item->isSelected();
    list->setCurrentItem(item);
    // Selecting the selected item again signals nothing, yet the line box may have been
    // edited since: the pick must still show the entry's line.
    if (alreadySelected)
        ShowLineOf(entry.List, list);
    list->scrollToItem(item);
    list->setFocus();
}
