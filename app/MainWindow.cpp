#include "Unit1.h"

#include "Accessibility.h"
#include "ActionList.h"
#include "BuildInfo.h"
#include "Catalogue.h"
#include "CheckListBox.h"
#include "DesignLayout.h"
#include "ClassicLook.h"
#include "Clipboard.h"
#include "ClipboardWatch.h"
#include "ContextMenuKeys.h"
#include "EditCommands.h"
#include "FindDialog.h"
#include "GroupFrame.h"
#include "KeyboardActivation.h"
#include "LineOut.h"
#include "NormalWindow.h"
#include "OneLineEdit.h"
#include "Placeholders.h"
#include "PushButton.h"
#include "Readable.h"
#include "SpokenNote.h"
#include "TrueSizeHints.h"
#include "Unit2.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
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

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    InstallAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(SCENARNIK_DISPLAY_NAME));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/icons/scenarnik-32.png")));
    setFont(ClassicFont(11));
    setFixedSize(OuterSize);
    KeepNormalState(this);
    KeepSizeHintsTrue(this);
    // On a small screen, or a large scale factor, the line box and "копировать" would
    // otherwise end up below the bottom edge.
    move(PlaceWithin(screen()->availableGeometry(), OuterSize, InitialPlace));

    CreateControls();
    CreateMenus();
    // After the controls and the menus, whose key filters it must come before.
    ActivateOnKeys(this);
    OpenContextMenusOnKeys(this);
}

void TForm1::CreateControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    Layout = new DesignLayout(this, client, menuBar(), OuterSize);

    const QFont normal = ClassicFont(11);
    const QFont heading = ClassicFont(13, true);
    const QFont letter = ClassicFont(16, true);

    // Name, parent, client rectangle and font, as in the window's design table.
    GroupBox2 = Layout->Place(new GroupFrame(QStringLiteral("опкоды")), "GroupBox2", client, {0, 0, 401, 329}, heading);
    Label6 = Layout->Place(new QLabel(QStringLiteral("ACTOR")), "Label6", GroupBox2, {8, 16, 53, 16}, heading);
    CheckListBox1 = Layout->Place(MakeCheckList(0), "CheckListBox1", GroupBox2, {8, 32, 385, 81}, normal);
    Label7 = Layout->Place(new QLabel(QStringLiteral("CAR")), "Label7", GroupBox2, {8, 112, 32, 16}, heading);
    CheckListBox2 = Layout->Place(MakeCheckList(1), "CheckListBox2", GroupBox2, {8, 128, 385, 81}, normal);
    Label8 = Layout->Place(new QLabel(QStringLiteral("РАЗНОЕ")), "Label8", GroupBox2, {8, 208, 65, 16}, heading);
    CheckListBox3 = Layout->Place(MakeCheckList(2), "CheckListBox3", GroupBox2, {8, 224, 385, 81}, normal);
    GroupBox1 = Layout->Place(new GroupFrame(QStringLiteral("опции")), "GroupBox1", client, {0, 336, 401, 185}, heading);
    GroupBox3 = Layout->Place(new GroupFrame(QStringLiteral("координаты")), "GroupBox3", GroupBox1, {8, 352, 385, 161}, heading);
    Label2 = Layout->Place(new QLabel(QStringLiteral("X:")), "Label2", GroupBox3, {16, 376, 18, 20}, letter);
    Edit2 = Layout->Place(new linetools::OneLineEdit, "Edit2", GroupBox3, {40, 376, 345, 21}, normal);
    Label3 = Layout->Place(new QLabel(QStringLiteral("Y:")), "Label3", GroupBox3, {16, 408, 18, 20}, letter);
    Edit3 = Layout->Place(new linetools::OneLineEdit, "Edit3", GroupBox3, {40, 408, 345, 21}, normal);
    Label4 = Layout->Place(new QLabel(QStringLiteral("Z:")), "Label4", GroupBox3, {16, 440, 17, 20}, letter);
    Edit4 = Layout->Place(new linetools::OneLineEdit, "Edit4", GroupBox3, {40, 440, 345, 21}, normal);
    Button2 = Layout->Place(new PushButton(QStringLiteral("применить")), "Button2", GroupBox3, {136, 480, 129, 25}, normal);
    Label1 = Layout->Place(new QLabel(QStringLiteral("если вы увидели такой символ \" то  поменяйте его на такой '")), "Label1", client, {40, 536, 313, 13}, ClassicFont(12));
    Button1 = Layout->Place(new PushButton(QStringLiteral("копировать")), "Button1", client, {160, 560, 75, 25}, normal);
    Edit1 = Layout->Place(new linetools::OneLineEdit, "Edit1", client, {8, 600, 385, 21}, normal);

    // Fonts standing in for the classic face run wider: no label may lose its end.
    for (QLabel *label : {Label1, Label2, Label3, Label4, Label6, Label7, Label8}) {
        label->setTextFormat(Qt::PlainText);
        FitLabel(label, FramesWidth);
    }

    for (CheckListBox *list : {CheckListBox1, CheckListBox2, CheckListBox3})
        Layout->LetShorten(list);

    KeepReadable(Label1, QPalette::WindowText, QPalette::Window, Qt::red);
    KeepReadable(CheckListBox1, QPalette::Text, QPalette::Base, DesktopBlue);
    // The ACTOR list's blue is kept readable in both groups already.
    for (CheckListBox *list : {CheckListBox2, CheckListBox3})
        KeepInactiveReadable(list, QPalette::Text, QPalette::Base);
    for (linetools::OneLineEdit *box : {Edit1, Edit2, Edit3, Edit4})
        KeepTextWhole(box);

    // Left unnamed, a frame inside a frame is announced by the outer one's caption.
    for (QGroupBox *group : {GroupBox1, GroupBox2, GroupBox3})
        group->setAccessibleName(group->title());
    Edit1->setAccessibleName(QStringLiteral("Строка скрипта"));
    // Tab never stops on the red note: it is heard with the line it is about, once; as the
    // description of "копировать" too it would come twice as often.
    Edit1->setAccessibleDescription(Label1->text());
    for (auto [label, box] : {std::pair{Label2, Edit2}, {Label3, Edit3}, {Label4, Edit4}}) {
        box->setAccessibleName(label->text().chopped(1));
        label->setBuddy(box);
    }

    for (QPushButton *button : {Button1, Button2})
        button->setAutoDefault(false);
    // A box reports its first caret position as a move; coming as Tab brings the focus,
    // before the focus itself, it keeps screen readers from announcing an empty box.
    for (linetools::OneLineEdit *box : {Edit1, Edit2, Edit3, Edit4})
        box->setCursorPosition(0);

    QWidget *const order[] = {CheckListBox1, Edit1, CheckListBox2, CheckListBox3, Button1,
                              Edit2, Edit3, Edit4, Button2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    CheckListBox1->setFocus();

    const std::array<CheckListBox *, 3> lists = Lists();
    for (std::size_t list = 0; list < lists.size(); ++list)
        WireList(lists[list], list);
    connect(Button1, &QPushButton::clicked, this, [this] {
        Button1Click();
        // The line box's selection shows it to the eyes.
        if (!Edit1->text().isEmpty())
            Announce(Button1, CopiedNote);
    });
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

void TForm1::WireList(CheckListBox *list, std::size_t category)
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

void TForm1::CreateMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setFont(ClassicFont(11));

    N1 = bar->addMenu(QStringLiteral("файл"));
    N1->setObjectName(QStringLiteral("N1"));
    N7 = N1->addAction(QStringLiteral("выход"));
    N7->setObjectName(QStringLiteral("N7"));
    N7->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    connect(N7, &QAction::triggered, this, &TForm1::N7Click);

    N2 = bar->addMenu(QStringLiteral("правка"));
    N2->setObjectName(QStringLiteral("N2"));
    ActionList1 = new linetools::ActionList(this);
    connect(N2, &QMenu::aboutToShow, ActionList1, &linetools::ActionList::UpdateAvailability);
    const auto item = [this](const char *name, const linetools::EditCommand &shown, QAction *command) {
        QAction *added = N2->addAction(shown.Text());
        added->setObjectName(QLatin1String(name));
        added->setShortcut(shown.Shortcut());
        ActionList1->Link(added, command);
        return added;
    };
    N10 = item("N10", linetools::UndoCommand, ActionList1->EditUndo1);
    N11 = item("N11", linetools::SelectAllCommand, ActionList1->EditSelectAll1);
    N5 = item("N5", linetools::CopyCommand, ActionList1->EditCopy1);
    N6 = item("N6", linetools::PasteCommand, ActionList1->EditPaste1);
    N8 = item("N8", linetools::CutCommand, ActionList1->EditCut1);
    N9 = item("N9", linetools::DeleteCommand, ActionList1->EditDelete1);
    CreateCopyTickedAction();

    N3 = bar->addMenu(QStringLiteral("помощь"));
    N3->setObjectName(QStringLiteral("N3"));
    N4 = N3->addAction(QStringLiteral("о программе.."));
    N4->setObjectName(QStringLiteral("N4"));
    N4->setShortcut(QKeySequence(Qt::Key_F1));
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);

    CreateFindAction();
    CreatePasteCoordinatesAction();

    // Unnamed, a menu is only "menu" to a screen reader.
    for (QMenu *menu : {N1, N2, N3})
        menu->setAccessibleName(menu->title());
}

void TForm1::CreateFindAction()
{
    N2->addSeparator()->setObjectName(QStringLiteral("FindSeparator"));
    FindAction = N2->addAction(QStringLiteral("&Найти..."));
    FindAction->setObjectName(QStringLiteral("FindAction"));
    FindAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(FindAction, &QAction::triggered, this, &TForm1::FindActionClick);
    ActionList1->AddWindowCommand(FindAction);
}

void TForm1::CreatePasteCoordinatesAction()
{
    PasteCoordinatesAction = N2->addAction(QStringLiteral("Вставить координаты"));
    PasteCoordinatesAction->setObjectName(QStringLiteral("PasteCoordinatesAction"));
    PasteCoordinatesAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    // Unknown until the clipboard is read, and its owner may stall: it is read only as the
    // command is offered, when a menu opens (the item settles when the text comes) or the
    // key is pressed (which waits for it, as a paste does).
    PasteCoordinatesAction->setEnabled(false);
    connect(PasteCoordinatesAction, &QAction::triggered, this, &TForm1::PasteCoordinatesActionClick);
    linetools::ClipboardWatch *clipboard = linetools::ClipboardWatch::Of(QClipboard::Clipboard);
    const auto offered = [clipboard] { clipboard->AskText(); };
    connect(N2, &QMenu::aboutToShow, clipboard, offered);
    for (linetools::OneLineEdit *box : {Edit2, Edit3, Edit4}) {
        box->AddContextAction(PasteCoordinatesAction);
        connect(box, &linetools::OneLineEdit::ContextMenuOpening, clipboard, offered);
        // A point dropped on any of the boxes fills them as the command would.
        box->TakeDropsWith([this](const QString &text) {
            const auto point = scriptline::ParseCoordinates(text);
            if (point)
                FillCoordinates(*point);
            return point.has_value();
        });
    }
    ActionList1->AddWindowCommand(PasteCoordinatesAction);
    connect(ActionList1, &linetools::ActionList::Pressing, this, [this, clipboard](QAction *command) {
        if (command == PasteCoordinatesAction) {
            clipboard->WaitForText();
            UpdatePasteCoordinates();
        }
    });
    connect(clipboard, &linetools::ClipboardWatch::Changed, this, [this, clipboard] {
        clipboard->AskWhileMenuShows(true);
        UpdatePasteCoordinates();
    });
}

// Right after "Копировать" in the menu, and in each list's own right-click menu, where the
// ticks are.
void TForm1::CreateCopyTickedAction()
{
    CopyTickedAction = new QAction(QStringLiteral("Копировать отмеченные"), this);
    CopyTickedAction->setObjectName(QStringLiteral("CopyTickedAction"));
    CopyTickedAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    CopyTickedAction->setEnabled(false);
    N2->insertAction(N6, CopyTickedAction);
    connect(CopyTickedAction, &QAction::triggered, this, &TForm1::CopyTickedActionClick);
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
        connect(list, &QListWidget::itemChanged, this, &TForm1::UpdateCopyTicked);
        list->SetDragText([this, category](int row) {
            return DraggedOutText({category, static_cast<std::size_t>(row)});
        });
    }
    ActionList1->AddWindowCommand(CopyTickedAction);
}

void TForm1::UpdateCopyTicked()
{
    const std::array<CheckListBox *, 3> lists = Lists();
    CopyTickedAction->setEnabled(std::any_of(lists.begin(), lists.end(), std::mem_fn(&CheckListBox::AnyTicked)));
}

std::array<CheckListBox *, 3> TForm1::Lists() const
{
    return {CheckListBox1, CheckListBox2, CheckListBox3};
}

lineout::Boxes TForm1::BoxesNow() const
{
    return {Edit1->text(), LineShownFor, Edit2->text(), Edit3->text(), Edit4->text()};
}

// Screen order: the lists from the top, each from its first row.
std::vector<catalogue::EntryId> TForm1::TickedEntries() const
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
QString TForm1::DraggedOutText(catalogue::EntryId entry) const
{
    if (Lists()[entry.List]->IsTicked(static_cast<int>(entry.Row)))
        return lineout::Block(TickedEntries(), BoxesNow());
    return lineout::LineOut(entry, BoxesNow());
}

// Only the clipboard: nothing was selected, so the primary selection keeps the user's.
void TForm1::CopyTickedActionClick()
{
    const std::vector<catalogue::EntryId> ticked = TickedEntries();
    if (ticked.empty())
        return;
    linetools::PutOnClipboardOnly(lineout::Block(ticked, BoxesNow()));
    QWidget *focused = QApplication::focusWidget();
    NoteBeside(focused && isAncestorOf(focused) ? focused : centralWidget(),
               QStringLiteral("Скопировано строк: %1").arg(ticked.size()));
}

// The point in the text read last from the clipboard's current owner, if any.
void TForm1::UpdatePasteCoordinates()
{
    const std::optional<QString> &text = linetools::ClipboardWatch::Of(QClipboard::Clipboard)->KnownText();
    ClipboardPoint = text ? scriptline::ParseCoordinates(*text) : std::nullopt;
    PasteCoordinatesAction->setEnabled(ClipboardPoint.has_value());
}

void TForm1::ShowLineOf(std::size_t category, const QListWidget *list)
{
    const int position = SelectedRow(list);
    const auto line = catalogue::LineFor(category, position);
    if (!line)
        return;
    LineShownFor = catalogue::EntryId{category, static_cast<std::size_t>(position)};
    LastApplied.reset();
    const QString text = QString::fromUtf8(*line);
    if (Edit1->text() == text)
        return;
    Edit1->ReplaceText(text);
    Edit1->setCursorPosition(0);
}

void TForm1::Button1Click()
{
    Edit1->selectAll();
    linetools::PutOnClipboard(Edit1->text());
}

// Enter on an entry: its line goes out as in a block or a drag, and the hands stay on the
// list. The user's own line is the box's, copied as "копировать" copies it; the entry's
// line with the point is in no box, so, as with a block, the primary selection stays.
void TForm1::CopyLineFromList(CheckListBox *list, std::size_t category)
{
    const int row = SelectedRow(list);
    const QString line = row < 0 ? Edit1->text()
                                 : lineout::LineOut({category, static_cast<std::size_t>(row)}, BoxesNow());
    if (line == Edit1->text())
        Button1Click();
    else
        linetools::PutOnClipboardOnly(line);
    NoteBeside(list, CopiedNote);
}

void TForm1::Button2Click()
{
    // Nothing typed, pasted or picked since the last "применить": its letters are gone, so
    // the new point goes into the line that one started from.
    const QString from = LastApplied && Edit1->text() == LastApplied->Made ? LastApplied->From
                                                                          : Edit1->text();
    const std::array<qsizetype, 3> places = scriptline::FindPlaceholders(from);
    if (std::all_of(places.begin(), places.end(), [](qsizetype at) { return at < 0; })) {
        NoteBeside(Button2, QStringLiteral("Подставлять некуда: в строке нет X, Y и Z"));
        return;
    }
    const QString line = scriptline::SubstituteCoordinates(from, Edit2->text(), Edit3->text(),
                                                          Edit4->text());
    LastApplied = AppliedLine{from, line};
    if (line != Edit1->text()) {
        Edit1->ReplaceText(line);
        // As after a pick: a long line would otherwise hide its opcode.
        Edit1->setCursorPosition(0);
    }
    // The line is made away from the focus: heard, it needs no trip to the line box.
    Announce(Button2, line);
}

void TForm1::N4Click()
{
    // Made on first use: its fonts and labels would otherwise delay the window's first frame.
    if (!About)
        About = new TAbout(this);
    About->exec();
    // As after the find dialog: without a window manager nobody hands the keyboard back.
    activateWindow();
}

void TForm1::N7Click()
{
    close();
}

void TForm1::FindActionClick()
{
    auto *dialog = new FindDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &FindDialog::Picked, this, &TForm1::ShowFound);
    // Where no window manager hands the activation back from a closed dialog, the
    // keyboard would be left with no window at all.
    connect(dialog, &QDialog::finished, this, [this] { activateWindow(); });
    dialog->open();
}

void TForm1::PasteCoordinatesActionClick()
{
    // The point read as the menu opened or the key went down: a second read could hold
    // the window once more on an owner slow to answer.
    if (!ClipboardPoint)
        return;
    const scriptline::CoordinateTexts point = *ClipboardPoint;
    FillCoordinates(point);
}

// One edit of each box's own, which Ctrl+Z there takes back.
void TForm1::FillCoordinates(const scriptline::CoordinateTexts &point)
{
    Edit2->ReplaceText(point.X);
    Edit3->ReplaceText(point.Y);
    if (point.Z)
        Edit4->ReplaceText(*point.Z);
}

void TForm1::ShowFound(catalogue::EntryId entry)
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
