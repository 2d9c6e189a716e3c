#include "Unit1.h"

#include "Accessibility.h"
#include "ActionList.h"
#include "BuildInfo.h"
#include "Catalogue.h"
#include "CheckListBox.h"
#include "ClassicLook.h"
#include "Clipboard.h"
#include "ClipboardWatch.h"
#include "ContextMenuKeys.h"
#include "EditCommands.h"
#include "FindDialog.h"
#include "FrameWatch.h"
#include "GroupFrame.h"
#include "KeyboardActivation.h"
#include "NormalWindow.h"
#include "OneLineEdit.h"
#include "Placeholders.h"
#include "PushButton.h"
#include "Readable.h"
#include "SpokenNote.h"
#include "TrueSizeHints.h"
#include "Unit2.h"
#include "WindowPlacement.h"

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
#include <QWindow>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string_view>

namespace {

constexpr QSize OuterSize(410, 700);
constexpr QPoint InitialPlace(454, 119);
constexpr int FramesWidth = 401;
// A list shortened for a short screen keeps at least this many whole rows.
constexpr int LeastListRows = 3;
// The classic desktop-background blue that the ACTOR list's text is drawn in.
constexpr QColor DesktopBlue(0x3a, 0x6e, 0xa5);

// Tool tips guess whether their text is rich; catalogue text must show exactly as it
// stands, doubled spaces included, so it goes in escaped and unwrapped.
QString PlainToolTip(const QString &text)
{
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>")
        .arg(text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
}

// Lines part with a bare LF: for other programs on Windows, Qt writes text with CR LF
// itself, on the clipboard and in a drag alike.
QString JoinLines(const QStringList &lines)
{
    return lines.join(u'\n');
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

    const QFont normal = ClassicFont(11);
    const QFont heading = ClassicFont(13, true);
    const QFont letter = ClassicFont(16, true);

    // Name, parent, client rectangle and font, as in the window's design table.
    GroupBox2 = PlaceAtDesign(new GroupFrame(QStringLiteral("опкоды")), "GroupBox2", client, client, {0, 0, 401, 329}, heading);
    Label6 = PlaceAtDesign(new QLabel(QStringLiteral("ACTOR")), "Label6", GroupBox2, client, {8, 16, 53, 16}, heading);
    CheckListBox1 = PlaceAtDesign(MakeCheckList(0), "CheckListBox1", GroupBox2, client, {8, 32, 385, 81}, normal);
    Label7 = PlaceAtDesign(new QLabel(QStringLiteral("CAR")), "Label7", GroupBox2, client, {8, 112, 32, 16}, heading);
    CheckListBox2 = PlaceAtDesign(MakeCheckList(1), "CheckListBox2", GroupBox2, client, {8, 128, 385, 81}, normal);
    Label8 = PlaceAtDesign(new QLabel(QStringLiteral("РАЗНОЕ")), "Label8", GroupBox2, client, {8, 208, 65, 16}, heading);
    CheckListBox3 = PlaceAtDesign(MakeCheckList(2), "CheckListBox3", GroupBox2, client, {8, 224, 385, 81}, normal);
    GroupBox1 = PlaceAtDesign(new GroupFrame(QStringLiteral("опции")), "GroupBox1", client, client, {0, 336, 401, 185}, heading);
    GroupBox3 = PlaceAtDesign(new GroupFrame(QStringLiteral("координаты")), "GroupBox3", GroupBox1, client, {8, 352, 385, 161}, heading);
    Label2 = PlaceAtDesign(new QLabel(QStringLiteral("X:")), "Label2", GroupBox3, client, {16, 376, 18, 20}, letter);
    Edit2 = PlaceAtDesign(new linetools::OneLineEdit, "Edit2", GroupBox3, client, {40, 376, 345, 21}, normal);
    Label3 = PlaceAtDesign(new QLabel(QStringLiteral("Y:")), "Label3", GroupBox3, client, {16, 408, 18, 20}, letter);
    Edit3 = PlaceAtDesign(new linetools::OneLineEdit, "Edit3", GroupBox3, client, {40, 408, 345, 21}, normal);
    Label4 = PlaceAtDesign(new QLabel(QStringLiteral("Z:")), "Label4", GroupBox3, client, {16, 440, 17, 20}, letter);
    Edit4 = PlaceAtDesign(new linetools::OneLineEdit, "Edit4", GroupBox3, client, {40, 440, 345, 21}, normal);
    Button2 = PlaceAtDesign(new PushButton(QStringLiteral("применить")), "Button2", GroupBox3, client, {136, 480, 129, 25}, normal);
    Label1 = PlaceAtDesign(new QLabel(QStringLiteral("если вы увидели такой символ \" то  поменяйте его на такой '")), "Label1", client, client, {40, 536, 313, 13}, ClassicFont(12));
    Button1 = PlaceAtDesign(new PushButton(QStringLiteral("копировать")), "Button1", client, client, {160, 560, 75, 25}, normal);
    Edit1 = PlaceAtDesign(new linetools::OneLineEdit, "Edit1", client, client, {8, 600, 385, 21}, normal);

    // Fonts standing in for the classic face run wider: no label may lose its end.
    for (QLabel *label : {Label1, Label2, Label3, Label4, Label6, Label7, Label8}) {
        label->setTextFormat(Qt::PlainText);
        FitLabel(label, FramesWidth);
    }

    // Parents before their children, so that a child is placed in its parent's new place.
    for (QWidget *control : std::initializer_list<QWidget *>{
             GroupBox2, Label6, CheckListBox1, Label7, CheckListBox2, Label8, CheckListBox3,
             GroupBox1, GroupBox3, Label2, Edit2, Label3, Edit3, Label4, Edit4, Button2,
             Label1, Button1, Edit1})
        Design.push_back({control, QRect(control->mapTo(client, QPoint(0, 0)), control->size())});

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

    WireList(CheckListBox1, 0, &TForm1::CheckListBox1Click);
    WireList(CheckListBox2, 1, &TForm1::CheckListBox2Click);
    WireList(CheckListBox3, 2, &TForm1::CheckListBox3Click);
    connect(Button1, &QPushButton::clicked, this, [this] {
        Button1Click();
        // The line box's selection shows it to the eyes.
        if (!Edit1->text().isEmpty())
            Announce(Button1, CopiedNote);
    });
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

void TForm1::WireList(CheckListBox *list, std::size_t category, void (TForm1::*handler)())
{
    connect(list, &QListWidget::itemSelectionChanged, this, handler);
    // A click on the entry already highlighted changes no selection, yet must show its
    // line too: the line box may hold another list's line or an edit since.
    connect(list, &CheckListBox::ItemClicked, this, handler);
    // Only another entry's line gives way to this one's first: what the user made of this
    // entry's line stays in the box.
    connect(list, &CheckListBox::EnterPressed, this, [this, list, category, handler] {
        if (LineShownFor != finder::Match{category, static_cast<std::size_t>(SelectedRow(list))})
            (this->*handler)();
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
    clipboard::ClipboardWatch *clipboard = clipboard::ClipboardWatch::Of(QClipboard::Clipboard);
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
    connect(clipboard, &clipboard::ClipboardWatch::Changed, this, [this, clipboard] {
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
        list->SetDragText([this, category](int row) { return DraggedOutText(category, row); });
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

// The entry's line as "применить" would make it from the boxes as they are, save that an
// empty box leaves its letter: a line copied with no point yet still shows where one goes.
QString TForm1::LineWithPoint(std::size_t category, int position) const
{
    const auto text = [](const linetools::OneLineEdit *box, QChar letter) {
        return box->text().isEmpty() ? QString(letter) : box->text();
    };
    const auto line = catalogue::LineFor(category, position);
    if (!line)
        return {};
    return scriptline::SubstituteCoordinates(QString::fromUtf8(*line), text(Edit2, u'X'),
                                             text(Edit3, u'Y'), text(Edit4, u'Z'));
}

// The one rule for Enter, a block and a drag: what the user made of the entry's line in
// the line box (applied, edited) goes out as the box holds it; a line the box shows
// untouched, or no line, gives way to the entry's own with the point.
QString TForm1::LineOutFor(std::size_t category, int position) const
{
    const auto line = catalogue::LineFor(category, position);
    if (LineShownFor == finder::Match{category, static_cast<std::size_t>(position)} && line
        && !Edit1->text().isEmpty() && Edit1->text() != QString::fromUtf8(*line))
        return Edit1->text();
    return LineWithPoint(category, position);
}

// Screen order: the lists from the top, each from its first row.
QStringList TForm1::TickedLines() const
{
    QStringList lines;
    const std::array<CheckListBox *, 3> lists = Lists();
    for (std::size_t category = 0; category < lists.size(); ++category) {
        for (int row = 0; row < lists[category]->count(); ++row) {
            if (lists[category]->IsTicked(row))
                lines << LineOutFor(category, row);
        }
    }
    return lines;
}

// An entry dragged out carries its line, made as the block's lines are; a ticked one
// carries the whole block.
QString TForm1::DraggedOutText(std::size_t category, int row) const
{
    if (Lists()[category]->IsTicked(row))
        return JoinLines(TickedLines());
    return LineOutFor(category, row);
}

// Only the clipboard: nothing was selected, so the primary selection keeps the user's.
void TForm1::CopyTickedActionClick()
{
    const QStringList lines = TickedLines();
    if (lines.isEmpty())
        return;
    clipboard::PutOnClipboardOnly(JoinLines(lines));
    QWidget *focused = QApplication::focusWidget();
    NoteBeside(focused && isAncestorOf(focused) ? focused : centralWidget(),
               QStringLiteral("Скопировано строк: %1").arg(lines.size()));
}

// The point in the text read last from the clipboard's current owner, if any.
void TForm1::UpdatePasteCoordinates()
{
    const std::optional<QString> &text = clipboard::ClipboardWatch::Of(QClipboard::Clipboard)->KnownText();
    ClipboardPoint = text ? scriptline::ParseCoordinates(*text) : std::nullopt;
    PasteCoordinatesAction->setEnabled(ClipboardPoint.has_value());
}

void TForm1::ShowLineOf(std::size_t category, const QListWidget *list)
{
    const int position = SelectedRow(list);
    const auto line = catalogue::LineFor(category, position);
    if (!line)
        return;
    LineShownFor = finder::Match{category, static_cast<std::size_t>(position)};
    LastApplied.reset();
    const QString text = QString::fromUtf8(*line);
    if (Edit1->text() == text)
        return;
    Edit1->ReplaceText(text);
    Edit1->setCursorPosition(0);
}

void TForm1::CheckListBox1Click()
{
    ShowLineOf(0, CheckListBox1);
}

void TForm1::CheckListBox2Click()
{
    ShowLineOf(1, CheckListBox2);
}

void TForm1::CheckListBox3Click()
{
    ShowLineOf(2, CheckListBox3);
}

void TForm1::Button1Click()
{
    Edit1->selectAll();
    clipboard::PutOnClipboard(Edit1->text());
}

// Enter on an entry: its line goes out as in a block or a drag, and the hands stay on the
// list. The user's own line is the box's, copied as "копировать" copies it; the entry's
// line with the point is in no box, so, as with a block, the primary selection stays.
void TForm1::CopyLineFromList(CheckListBox *list, std::size_t category)
{
    const int row = SelectedRow(list);
    const QString line = row < 0 ? Edit1->text() : LineOutFor(category, row);
    if (line == Edit1->text())
        Button1Click();
    else
        clipboard::PutOnClipboardOnly(line);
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

void TForm1::ShowFound(finder::Match match)
{
    QListWidget *list = Lists()[match.Category];
    QListWidgetItem *item = list->item(static_cast<int>(match.Position));
    const bool alreadySelected = item->isSelected();
    list->setCurrentItem(item);
    // Selecting the selected item again signals nothing, yet the line box may have been
    // edited since: the pick must still show the entry's line.
    if (alreadySelected)
        ShowLineOf(match.Category, list);
    list->scrollToItem(item);
    list->setFocus();
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!ScreenWatched) {
        ScreenWatched = true;
        connect(windowHandle(), &QWindow::screenChanged, this, &TForm1::WatchScreen);
        WatchFrame(this, [this] { FitOuterSize(); });
        WatchScreen(screen());
    }
    FitOuterSize();
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    FitOuterSize();
}

// A panel added or taken away, or the window on another screen, changes the room it has.
void TForm1::WatchScreen(QScreen *now)
{
    disconnect(ScreenRoom);
    if (now)
        ScreenRoom = connect(now, &QScreen::availableGeometryChanged, this, &TForm1::FitOuterSize);
    FitOuterSize();
}

// The outer size, frame included, is what the design fixes; the frame is known only
// once a window manager has decorated the window. Where the screen's work area is
// shorter than that, the padding below the line box goes first, then rows of the lists,
// a row of each in turn, down to a few each, everything below a list moving up with it:
// every other control keeps the design's size and order, and the lists scroll anyway.
void TForm1::FitOuterSize()
{
    // Asked of the window itself: the widget's frameGeometry() takes new frame extents in
    // only with the next move or resize the window system reports, and a window manager
    // that frames the window where it stands reports none.
    const QMargins margins = windowHandle()->frameMargins();
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    // A window manager taking the window in reports a frame smaller than the window.
    if (frame.width() < 0 || frame.height() < 0)
        return;
    const QRect available = screen()->availableGeometry();
    const int room = available.height() - frame.height();
    const QRect controls = std::accumulate(Design.begin(), Design.end(), QRect(),
                                           [](QRect all, const Placed &control) { return all | control.Rect; });
    const QSize least(controls.right() + 1, menuBar()->sizeHint().height() + controls.bottom() + 1);
    const std::array<int, 3> cuts = ListCuts(least.height() - room);
    if (cuts != ListsCut) {
        ListsCut = cuts;
        ArrangeControls();
    }
    const int shortest = least.height() - std::accumulate(cuts.begin(), cuts.end(), 0);
    // A compositor that draws the frame itself tells Qt nothing of it: no padding then,
    // only a margin below the line box as wide as the one on its left.
    const bool frameUnknown = margins.isNull() && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const QSize designed = frameUnknown ? least + QSize(0, DesignOf(Edit1).left())
                                        : (OuterSize - frame).expandedTo(least);
    const QSize wanted(designed.width(), std::max(shortest, std::min(designed.height(), room)));
    if (wanted != size())
        setFixedSize(wanted);
    // Shortened, the window is moved back into the work area it was made to fit; placed
    // by its inside, since move() goes by the frame the widget last took in.
    if (wanted.height() < designed.height()) {
        const QPoint corner(margins.left(), margins.top());
        const QPoint place = PlaceWithin(available, wanted + frame, geometry().topLeft() - corner) + corner;
        if (place != geometry().topLeft())
            setGeometry(QRect(place, wanted));
    }
}

// How many pixels each list gives up so that the window is `excess` pixels shorter: whole
// rows, a row of each list in turn, none below LeastListRows. The first cut takes the
// partial row under the last whole one too.
std::array<int, 3> TForm1::ListCuts(int excess) const
{
    std::array<int, 3> cuts{};
    const std::array<CheckListBox *, 3> lists = Lists();
    std::array<int, 3> rows{};
    for (std::size_t i = 0; i < lists.size(); ++i)
        rows[i] = (DesignOf(lists[i]).height() - 2 * lists[i]->frameWidth()) / lists[i]->sizeHintForRow(0);
    for (bool cutting = true; excess > 0 && cutting;) {
        cutting = false;
        for (std::size_t i = 0; i < lists.size() && excess > 0; ++i) {
            if (rows[i] <= LeastListRows)
                continue;
            const int height = 2 * lists[i]->frameWidth() + --rows[i] * lists[i]->sizeHintForRow(0);
            const int cut = DesignOf(lists[i]).height() - height - cuts[i];
            cuts[i] += cut;
            excess -= cut;
            cutting = true;
        }
    }
    return cuts;
}

QRect TForm1::DesignOf(const QWidget *control) const
{
    const auto found = std::find_if(Design.begin(), Design.end(),
                                    [control](const Placed &placed) { return placed.Widget == control; });
    return found->Rect;
}

// Every control where the design has it, less what the lists above it gave up; a frame
// around a list shorter by as much as the list.
void TForm1::ArrangeControls()
{
    QWidget *client = centralWidget();
    const std::array<CheckListBox *, 3> lists = Lists();
    for (const Placed &control : Design) {
        QRect rect = control.Rect;
        for (std::size_t i = 0; i < lists.size(); ++i) {
            const QRect list = DesignOf(lists[i]);
            if (control.Rect.top() > list.top())
                rect.translate(0, -ListsCut[i]);
            else if (control.Rect.bottom() >= list.bottom())
                rect.setBottom(rect.bottom() - ListsCut[i]);
        }
        SetClientGeometry(control.Widget, client, rect);
    }
}
