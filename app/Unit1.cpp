#include "Unit1.h"

#include "Fonts.h"
#include "catalogue/Catalogue.h"
#include "linetools/Coordinates.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

constexpr QSize OuterSize(410, 700);
constexpr QPoint InitialPlace(454, 119);
// The classic desktop-background blue that the ACTOR list's text is drawn in.
constexpr QColor DesktopBlue(0x3a, 0x6e, 0xa5);

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps every row of a check-list box 13 pixels high, whatever the font metrics say.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 13};
    }
};

template <typename Widget>
Widget *Place(Widget *widget, const char *name, QWidget *parent, QWidget *client, QRect rect,
              const QFont &font)
{
    widget->setObjectName(QLatin1String(name));
    widget->setParent(parent);
    // Geometry is given in client coordinates; nested frames need it relative to themselves.
    widget->setGeometry(rect.translated(-parent->mapTo(client, QPoint(0, 0))));
    widget->setFont(font);
    return widget;
}

QListWidget *MakeCheckList(std::size_t category, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new RowDelegate(list));
    for (const auto &entry : catalogue::Categories()[category].Entries) {
        auto *item = new QListWidgetItem(FromUtf8(entry.Description), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Сценарник"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/icons/scenarnik-32.png")));
    setFont(ClassicFont(11));
    setBackgroundRole(QPalette::Button);
    setFixedSize(OuterSize);
    move(InitialPlace);

    CreateMenus();
    CreateControls();
}

void TForm1::CreateControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setBackgroundRole(QPalette::Button);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    const QFont normal = ClassicFont(11);
    const QFont heading = ClassicFont(13, true);
    const QFont letter = ClassicFont(16, true);

    // Name, parent, client rectangle and font, as in the window's design table.
    GroupBox2 = Place(new QGroupBox(QStringLiteral("опкоды")), "GroupBox2", client, client, {0, 0, 401, 329}, heading);
    Label6 = Place(new QLabel(QStringLiteral("ACTOR")), "Label6", GroupBox2, client, {8, 16, 53, 16}, heading);
    CheckListBox1 = Place(MakeCheckList(0, client), "CheckListBox1", GroupBox2, client, {8, 32, 385, 81}, normal);
    Label7 = Place(new QLabel(QStringLiteral("CAR")), "Label7", GroupBox2, client, {8, 112, 32, 16}, heading);
    CheckListBox2 = Place(MakeCheckList(1, client), "CheckListBox2", GroupBox2, client, {8, 128, 385, 81}, normal);
    Label8 = Place(new QLabel(QStringLiteral("РАЗНОЕ")), "Label8", GroupBox2, client, {8, 208, 65, 16}, heading);
    CheckListBox3 = Place(MakeCheckList(2, client), "CheckListBox3", GroupBox2, client, {8, 224, 385, 81}, normal);
    GroupBox1 = Place(new QGroupBox(QStringLiteral("опции")), "GroupBox1", client, client, {0, 336, 401, 185}, heading);
    GroupBox3 = Place(new QGroupBox(QStringLiteral("координаты")), "GroupBox3", GroupBox1, client, {8, 352, 385, 161}, heading);
    Label2 = Place(new QLabel(QStringLiteral("X:")), "Label2", GroupBox3, client, {16, 376, 18, 20}, letter);
    Edit2 = Place(new QLineEdit, "Edit2", GroupBox3, client, {40, 376, 345, 21}, normal);
    Label3 = Place(new QLabel(QStringLiteral("Y:")), "Label3", GroupBox3, client, {16, 408, 18, 20}, letter);
    Edit3 = Place(new QLineEdit, "Edit3", GroupBox3, client, {40, 408, 345, 21}, normal);
    Label4 = Place(new QLabel(QStringLiteral("Z:")), "Label4", GroupBox3, client, {16, 440, 17, 20}, letter);
    Edit4 = Place(new QLineEdit, "Edit4", GroupBox3, client, {40, 440, 345, 21}, normal);
    Button2 = Place(new QPushButton(QStringLiteral("применить")), "Button2", GroupBox3, client, {136, 480, 129, 25}, normal);
    Label1 = Place(new QLabel(QStringLiteral("если вы увидели такой символ \" то  поменяйте его на такой '")), "Label1", client, client, {40, 536, 313, 13}, ClassicFont(12));
    Button1 = Place(new QPushButton(QStringLiteral("копировать")), "Button1", client, client, {160, 560, 75, 25}, normal);
    Edit1 = Place(new QLineEdit, "Edit1", client, client, {8, 600, 385, 21}, normal);

    for (QLabel *label : {Label1, Label2, Label3, Label4, Label6, Label7, Label8})
        label->setTextFormat(Qt::PlainText);

    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(red);
    QPalette blue = CheckListBox1->palette();
    blue.setColor(QPalette::Text, DesktopBlue);
    CheckListBox1->setPalette(blue);

    for (QPushButton *button : {Button1, Button2})
        button->setAutoDefault(false);

    const QWidget *order[] = {CheckListBox1, Edit1, CheckListBox2, CheckListBox3, Button1,
                              Edit2, Edit3, Edit4, Button2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget *>(order[i - 1]), const_cast<QWidget *>(order[i]));
    CheckListBox1->setFocus();

    connect(CheckListBox1, &QListWidget::itemSelectionChanged, this, &TForm1::CheckListBox1Click);
    connect(CheckListBox2, &QListWidget::itemSelectionChanged, this, &TForm1::CheckListBox2Click);
    connect(CheckListBox3, &QListWidget::itemSelectionChanged, this, &TForm1::CheckListBox3Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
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

    N3 = bar->addMenu(QStringLiteral("помощь"));
    N3->setObjectName(QStringLiteral("N3"));
    N4 = N3->addAction(QStringLiteral("о программе.."));
    N4->setObjectName(QStringLiteral("N4"));
    N4->setShortcut(QKeySequence(Qt::Key_F1));
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
}

void TForm1::ShowLineOf(std::size_t category, const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    const int position = selected.isEmpty() ? -1 : list->row(selected.front());
    const auto line = catalogue::LineFor(category, position);
    if (!line)
        return;
    const QString text = FromUtf8(*line);
    // Rewriting an identical text would throw away the caret, selection and undo history.
    if (Edit1->text() == text)
        return;
    Edit1->setText(text);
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
}

void TForm1::Button2Click()
{
    Edit1->setText(linetools::SubstituteCoordinates(Edit1->text(), Edit2->text(), Edit3->text(),
                                                    Edit4->text()));
}

void TForm1::N4Click()
{
}

void TForm1::N7Click()
{
    close();
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FitOuterSize();
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    FitOuterSize();
}

// The outer size, frame included, is what the design fixes; the frame is known only
// once a window manager has decorated the window.
void TForm1::FitOuterSize()
{
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize least(401, menuBar()->sizeHint().height() + 621);
    const QSize wanted = (OuterSize - frame).expandedTo(least);
    if (wanted != size())
        setFixedSize(wanted);
}
