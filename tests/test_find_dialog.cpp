/*
 * Drives the find dialog through the main window with synthetic key and mouse events, the way a
 * user would. Each test but the menu one gives a widget the focus, presses Ctrl+F through
 * openFrom, then types, picks or cancels in the dialog. The outcome is read from the form: the
 * line box, the three lists and the focus. Rows, counts and texts are literal values from the
 * catalogue, so a change there has to be followed here.
 */
#include "FindDialog.h"
#include "MainWindowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// QTest::keyClicks takes Latin-1 only; the user types Cyrillic as well.
void typeInto(QWidget *widget, const QString &text)
{
    // Each UTF-16 unit goes out as its own press and release with no key code, so the widget has
    // only the text to act on.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A widget gets from QTest only the double click itself; a view acts on it only after a press.
void doubleClick(QWidget *widget, QPoint at)
{
    // The view compares the item under a double click with the one pressed last, so the click has
    // to land on the same point first.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

} // namespace

// QObject has to stay the first base, because moc expects it there; the fixture supplies the form
// and the look-ups by name.
class TestFindDialog : public QObject, public MainWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test finds init and cleanup by name and runs them around each test function and each data
    // row, so every row gets a form of its own.
    void init();
    void cleanup();

    void findFollowsTheEditCommands();
    void ctrlFOpensFromAnyFocus_data();
    void ctrlFOpensFromAnyFocus();
    void typingNarrowsResults();
    void enterPicksIntoItsOwnList_data();
    void enterPicksIntoItsOwnList();
    void doubleClickPicks();
    void pickingTheSelectedEntryAgainFollowsTheListsRule();
    void escapeChangesNothing();
    void accessibleNames();
    void matchedPartIsBold();

private:
    // Presses Ctrl+F on the widget, which gets the focus first, and waits for the dialog.
    FindDialog *openFrom(QWidget *widget);
    // Both look-ups go by object name, and findChild gives null when the dialog has no such child.
    QLineEdit *filterOf(FindDialog *dialog) const;
    QListWidget *ResultsOf(FindDialog *dialog) const;
};

void TestFindDialog::init()
{
    // If this fails, Qt Test does not run the test function itself and goes on to the next one.
    QVERIFY(startForm());
}

void TestFindDialog::cleanup()
{
    stopForm();
}

// Gives null at the step that failed rather than using QVERIFY, which can only return from a void
// function; the callers check the pointer.
FindDialog *TestFindDialog::openFrom(QWidget *widget)
{
    // Keyboard focus exists only in an active window, so setFocus before this wait would not show
    // up in QApplication::focusWidget.
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    widget->setFocus();
    if (!QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }))
        return nullptr;
    QTest::keyClick(widget, Qt::Key_F, Qt::ControlModifier);
    // The dialog must be a descendant of the form and exist once keyClick returns, so the action
    // has to open it without an event loop of its own; a blocking exec would not hand control back
    // here.
    auto *dialog = form->findChild<FindDialog *>();
    if (!dialog || !QTest::qWaitForWindowActive(dialog))
        return nullptr;
    return dialog;
}

QLineEdit *TestFindDialog::filterOf(FindDialog *dialog) const
{
    return dialog->findChild<QLineEdit *>(u"FindEdit"_s);
}

QListWidget *TestFindDialog::ResultsOf(FindDialog *dialog) const
{
    return dialog->findChild<QListWidget *>(u"FindResults"_s);
}

// Find comes after the edit commands, apart from them by a separator; "Вставить
// координаты" may follow it.
void TestFindDialog::findFollowsTheEditCommands()
{
    const QList<QAction *> items = get<QMenu>("EditMenu")->actions();
    QAction *find = get<QAction>("FindAction");
    const qsizetype at = items.indexOf(find);
    // indexOf gives -1 for a missing action, so this one check covers that case and also makes the
    // two indexes below valid.
    QVERIFY(at >= 2);
    QVERIFY(items[at - 1]->isSeparator());
    QVERIFY(!items[at - 2]->isSeparator());
    QCOMPARE(find->objectName(), u"FindAction"_s);
    QCOMPARE(find->text(), u"&Найти..."_s);
    QCOMPARE(find->shortcut(), QKeySequence(u"Ctrl+F"_s));
}

void TestFindDialog::ctrlFOpensFromAnyFocus_data()
{
    // The rows cover a list, two text boxes and a button, which each handle keys differently; the
    // shortcut has to win in all of them.
    QTest::addColumn<QString>("focused");
    QTest::newRow("list") << u"CarList"_s;
    QTest::newRow("line box") << u"LineBox"_s;
    QTest::newRow("coordinate box") << u"YBox"_s;
    QTest::newRow("button") << u"CopyButton"_s;
}

void TestFindDialog::ctrlFOpensFromAnyFocus()
{
    QFETCH(QString, focused);

    // The temporary byte array lives to the end of the whole expression, which is long enough for
    // the look-up.
    FindDialog *dialog = openFrom(get<QWidget>(focused.toLatin1().constData()));
    QVERIFY(dialog);
    QVERIFY(dialog->isModal() || dialog->windowModality() != Qt::NonModal);
    QCOMPARE(dialog->windowTitle(), u"Поиск"_s);
    QLineEdit *filter = filterOf(dialog);
    QVERIFY(filter);
    QCOMPARE(filter->placeholderText(), u"описание, команда или опкод"_s);
    // Focus may settle a little after the window turns active, so it is polled rather than read
    // once.
    QTRY_COMPARE(QApplication::focusWidget(), filter);
    QCOMPARE(ResultsOf(dialog)->count(), 173);
}

void TestFindDialog::typingNarrowsResults()
{
    FindDialog *dialog = openFrom(get<QListWidget>("ActorList"));
    QVERIFY(dialog);
    QLineEdit *filter = filterOf(dialog);
    QListWidget *results = ResultsOf(dialog);

    // The query grows in place: "маркер над" leaves 5 rows, "маркер над 188" leaves 1, and "маркер
    // над 188zzz" matches nothing.
    typeInto(filter, u"маркер над"_s);
    QCOMPARE(results->count(), 5);
    typeInto(filter, u" 188"_s);
    QCOMPARE(results->count(), 1);
    QCOMPARE(results->item(0)->text(), u"РАЗНОЕ — Поставить маркер $60 над объектом $60.\n"
                                       "0188: $60 = create_marker_above_object $60"_s);
    // The first result becomes current by itself, so Enter can pick it with no arrow key pressed.
    QCOMPARE(results->currentRow(), 0);

    typeInto(filter, u"zzz"_s);
    // The message takes up a row, so a count of 1 does not tell a hit from no hit; the text and
    // the flags do.
    QCOMPARE(results->count(), 1);
    QListWidgetItem *nothing = results->item(0);
    QCOMPARE(nothing->text(), u"ничего не найдено"_s);
    QVERIFY(!(nothing->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEnabled)));

    // Nothing to pick: Enter and a double click leave the dialog open and the line box alone.
    QTest::keyClick(filter, Qt::Key_Return);
    doubleClick(results->viewport(), results->visualItemRect(nothing).center());
    QVERIFY(dialog->isVisible());
    QVERIFY(get<QLineEdit>("LineBox")->text().isEmpty());

    filter->clear();
    QCOMPARE(results->count(), 173);
}

void TestFindDialog::enterPicksIntoItsOwnList_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("ups");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("line");

    QTest::newRow("opcode") << u"a1"_s << 0 << 0 << u"ActorList"_s << 6
                            << u"00A1: put actor $PLAYER_ACTOR at X Y Z"_s;
    QTest::newRow("third list") << u"a2a"_s << 0 << 0 << u"MiscList"_s << 44
                                << u"0A2A: text_box \"SGPUNT\" displayed"_s;
    // The results are ACTOR 49, CAR 10, CAR 43, РАЗНОЕ 17 and РАЗНОЕ 19. Three Downs go from row 0
    // to row 3 and one Up goes back to row 2, which is CAR 43.
    QTest::newRow("arrows") << u"маркер над"_s << 3 << 1 << u"CarList"_s << 43
                            << u"0186: $61 = create_marker_above_car $60"_s;
    QTest::newRow("up stops at the top") << u"a1"_s << 0 << 2 << u"ActorList"_s << 6
                                         << u"00A1: put actor $PLAYER_ACTOR at X Y Z"_s;
}

void TestFindDialog::enterPicksIntoItsOwnList()
{
    QFETCH(QString, query);
    QFETCH(int, downs);
    QFETCH(int, ups);
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(QString, line);

    // QPointer turns null when the dialog is destroyed, so the wait for !dialog below asks for its
    // deletion, not just for it to be hidden.
    QPointer<FindDialog> dialog = openFrom(get<QPushButton>("ApplyButton"));
    QVERIFY(dialog);
    QLineEdit *filter = filterOf(dialog);
    typeInto(filter, query);
    // The arrows go to the filter, which keeps the focus; the dialog has to pass them on to the
    // results.
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(filter, Qt::Key_Down);
    for (int i = 0; i < ups; ++i)
        QTest::keyClick(filter, Qt::Key_Up);
    QTest::keyClick(filter, Qt::Key_Return);
    QTRY_VERIFY(!dialog);

    QCOMPARE(get<QLineEdit>("LineBox")->text(), line);
    auto *picked = get<QListWidget>(list.toLatin1().constData());
    QCOMPARE(picked->currentRow(), row);
    QVERIFY(picked->item(row)->isSelected());
    // Both rectangles are in viewport coordinates. The whole row must be in view, so a pick far
    // down, such as row 44, has to scroll the list.
    QVERIFY(picked->viewport()->rect().contains(picked->visualItemRect(picked->item(row))));
    QTRY_COMPARE(QApplication::focusWidget(), picked);
    for (const char *other : {"ActorList", "CarList", "MiscList"})
        if (list != QLatin1String(other))
            QVERIFY(get<QListWidget>(other)->selectedItems().isEmpty());
}

void TestFindDialog::doubleClickPicks()
{
    QPointer<FindDialog> dialog = openFrom(get<QLineEdit>("XBox"));
    QVERIFY(dialog);
    typeInto(filterOf(dialog), u"187"_s);
    QListWidget *results = ResultsOf(dialog);
    // Both entries have opcode 0187 and come in catalogue order, ACTOR 49 and then CAR 10, so row
    // 1 is the one expected in CarList.
    QCOMPARE(results->count(), 2);
    doubleClick(results->viewport(), results->visualItemRect(results->item(1)).center());
    QTRY_VERIFY(!dialog);

    // The space at the end belongs to the script line, which must arrive untrimmed.
    QCOMPARE(get<QLineEdit>("LineBox")->text(), u"0187: $marker = create marker above actor $car "_s);
    auto *cars = get<QListWidget>("CarList");
    QCOMPARE(cars->currentRow(), 10);
    QTRY_COMPARE(QApplication::focusWidget(), cars);
}

// A pick is a click in the list: the line comes back even when the entry was selected
// already, and a line box that holds that very line keeps its caret and undo history.
void TestFindDialog::pickingTheSelectedEntryAgainFollowsTheListsRule()
{
    auto *actors = get<QListWidget>("ActorList");
    auto *lineBox = get<QLineEdit>("LineBox");
    const QString line = u"00A1: put actor $PLAYER_ACTOR at X Y Z"_s;
    actors->setCurrentRow(6);
    QCOMPARE(lineBox->text(), line);

    // A check that fails in here is recorded but ends only the lambda; the comparisons after the
    // call still run.
    const auto pickA1 = [this](QWidget *from) {
        QPointer<FindDialog> dialog = openFrom(from);
        QVERIFY(dialog);
        typeInto(filterOf(dialog), u"a1"_s);
        QTest::keyClick(filterOf(dialog), Qt::Key_Return);
        QTRY_VERIFY(!dialog);
    };

    // Turns the final Z into 9 while row 6 stays current. The pick then changes no row, so the
    // line cannot come back through a row change alone.
    QTest::keyClick(lineBox, Qt::Key_End);
    QTest::keyClick(lineBox, Qt::Key_Backspace);
    typeInto(lineBox, u"9"_s);
    pickA1(lineBox);
    QCOMPARE(lineBox->text(), line);
    QCOMPARE(actors->currentRow(), 6);

    // Typing "!" and deleting it leaves the same text but an undo history, with the caret at 0.
    // QLineEdit::setText would clear that history and move the caret to the end, so both checks
    // below fail if the line is written again.
    lineBox->setFocus();
    QTest::keyClick(lineBox, Qt::Key_Home);
    typeInto(lineBox, u"!"_s);
    QTest::keyClick(lineBox, Qt::Key_Backspace);
    QCOMPARE(lineBox->text(), line);
    pickA1(actors);
    QCOMPARE(lineBox->text(), line);
    QCOMPARE(lineBox->cursorPosition(), 0);
    QVERIFY(lineBox->isUndoAvailable());
}

void TestFindDialog::escapeChangesNothing()
{
    auto *cars = get<QListWidget>("CarList");
    auto *lineBox = get<QLineEdit>("LineBox");
    auto *x = get<QLineEdit>("XBox");
    cars->setCurrentRow(3);
    const QString line = lineBox->text();
    // With an empty line the comparison after Escape would prove nothing.
    QVERIFY(!line.isEmpty());

    QPointer<FindDialog> dialog = openFrom(x);
    QVERIFY(dialog);
    typeInto(filterOf(dialog), u"a1"_s);
    QTest::keyClick(filterOf(dialog), Qt::Key_Down);
    QTest::keyClick(filterOf(dialog), Qt::Key_Escape);
    QTRY_VERIFY(!dialog);

    QCOMPARE(lineBox->text(), line);
    QCOMPARE(cars->currentRow(), 3);
    QVERIFY(get<QListWidget>("ActorList")->selectedItems().isEmpty());
    QVERIFY(get<QListWidget>("MiscList")->selectedItems().isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), x);
}

// What a screen reader says for the dialog's two controls.
void TestFindDialog::accessibleNames()
{
    FindDialog *dialog = openFrom(list(1));
    QVERIFY(dialog);
    const QList<std::pair<QWidget *, QString>> named{{filterOf(dialog), u"Что найти"_s},
                                                     {ResultsOf(dialog), u"Найденные команды"_s}};
    for (const auto &[widget, name] : named) {
        // Qt keeps ownership of the interface, so it is not deleted here.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }
}

// The word a result was found by is bold in its description; the script line below it
// is drawn as before. The same entry found by its opcode has nothing to mark.
void TestFindDialog::matchedPartIsBold()
{
    FindDialog *dialog = openFrom(list(2));
    QVERIFY(dialog);
    QLineEdit *filter = filterOf(dialog);
    QListWidget *results = ResultsOf(dialog);
    // Takes a picture of the first result for a query. Clearing the filter and scrolling to the
    // top give every picture the same starting state, so two of them can be compared pixel by
    // pixel.
    const auto firstRow = [&](const QString &query) {
        filter->clear();
        typeInto(filter, query);
        results->scrollToTop();
        return results->viewport()->grab(results->visualItemRect(results->item(0))).toImage();
    };

    const QImage byOpcode = firstRow(u"0x0726"_s);
    const QString text = results->item(0)->text();
    QVERIFY2(text.startsWith(u"CAR — Вертолёт"_s), qPrintable(text));
    // A second opcode query must give the very same picture; this shows that drawing is repeatable
    // and that a later difference comes from the marking.
    QCOMPARE(firstRow(u"0726:"_s), byOpcode);
    const QImage byWord = firstRow(u"вертолот"_s);
    QCOMPARE(results->item(0)->text(), text);
    // Equal sizes keep the pixel loop in range and show that bold text does not change the height
    // of the row.
    QCOMPARE(byWord.size(), byOpcode.size());

    // Both start values lie outside the picture: lastChanged stays -1 if no pixel differs, and
    // firstChanged takes the first differing y through min.
    int firstChanged = byWord.height();
    int lastChanged = -1;
    for (int y = 0; y < byWord.height(); ++y) {
        for (int x = 0; x < byWord.width(); ++x) {
            if (byWord.pixel(x, y) != byOpcode.pixel(x, y)) {
                firstChanged = std::min(firstChanged, y);
                lastChanged = y;
            }
        }
    }
    QVERIFY2(lastChanged >= 0, "nothing is bold");
    // The description fills the upper half of the row and the script line the lower. In a row 40
    // pixels high, a change at y 19 passes and one at y 20 fails.
    QVERIFY2(lastChanged < byWord.height() / 2,
             qPrintable(u"rows %1 to %2 of %3 differ"_s.arg(firstChanged).arg(lastChanged).arg(byWord.height())));
}

// Widgets need the QApplication that this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestFindDialog)
#include "test_find_dialog.moc"
