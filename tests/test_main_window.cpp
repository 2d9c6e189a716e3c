/*
 * Drives the main window with simulated clicks and keys and compares what it shows, selects,
 * copies and undoes with expected values. Before each test, and before each data row, init()
 * starts a fresh window through the fixture's startForm(), and cleanup() ends it with stopForm(),
 * so rows do not see each other's edits. Tests reach controls by object name through get(), or by
 * number through list() and edit(), and take expected lines either as literals or from the
 * catalogue through lineAt(). List numbers count from 1, while the catalogue's categories and rows
 * count from 0, hence the many "n - 1".
 */
#include "ClassicLook.h"
#include "DesignLayout.h"
#include "MainWindowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

namespace {

// Object names in Tab order, treated as a ring that starts at the control holding the focus in a
// fresh window. The order matters to focusOrder() and tabSelectsAllText(); accessibleNames() and
// altXClosesFromEveryControl() use it just as a list of names. A new control that Tab can reach
// needs its place here.
const char *const FocusOrder[] = {"ActorList", "LineBox",   "CarList",
                                  "MiscList", "CopyButton", "XBox",
                                  "YBox",         "ZBox",   "ApplyButton"};

} // namespace

// QObject has to stay the first base, because moc requires it. The fixture is a private base that
// supplies form, get(), list(), edit() and the other helpers.
class TestMainWindow : public QObject, MainWindowFixture {
    Q_OBJECT

    QLineEdit *line() const { return edit(1); }

    // The way a user picks: a left click on the item's text.
    void click(QListWidget *view, int row)
    {
        // Scrolling comes first: the rectangle is in viewport coordinates and changes with the
        // scroll position, and a row out of view would have a point outside the viewport.
        view->scrollToItem(view->item(row));
        const QRect rect = view->visualItemRect(view->item(row));
        // The middle of the row, shifted a little to the right, stays clear of the check box at
        // the row's start, so this click picks without ticking.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center() + QPoint(20, 0));
    }

    // Finds the middle of a row's check box by asking the view's style where it would put the
    // indicator, so the tests hold no pixel offsets of their own. With scroll false the list stays
    // where the caller put it, which clickOnAnEntry() needs for a row shown in part.
    QPoint checkBoxCentre(QListWidget *view, int row, bool scroll = true)
    {
        if (scroll)
            view->scrollToItem(view->item(row));
        const QRect rect = view->visualItemRect(view->item(row));
        QStyleOptionViewItem option;
        // initFrom() also sets the option's rectangle to the whole widget, so the row's rectangle
        // has to be assigned after it.
        option.initFrom(view);
        option.rect = rect;
        // Without this flag the style lays the item out as having no check box, and the returned
        // rectangle would not point at one.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        return view->style()
            ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view)
            .center();
    }

    // Scrolls the row into view as a side effect, because checkBoxCentre() is called with its
    // default.
    void clickCheckBox(QListWidget *view, int row)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, checkBoxCentre(view, row));
    }

private slots:
    // Qt Test calls this before each test function and each data row; when the check fails, that
    // test's body is not run.
    void init() { QVERIFY(startForm()); }
    void cleanup() { stopForm(); }

    // Each row gives a control's object name, class, place, text and font. Rectangles are in the
    // central widget's coordinates even for controls inside frames, so XBox is listed at (40, 376)
    // and not by its offset within PointFrame.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");

        const auto row = [](const char *name, const char *kind, QRect rect, const char *text,
                            int pixels, bool bold) {
            // The name serves twice, as the row's tag in the test log and as the object name to
            // look up. The text goes through fromUtf8() because it holds Cyrillic.
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << rect
                                << QString::fromUtf8(text) << pixels << bold;
        };
        row("OpcodesFrame", "QGroupBox", {0, 0, 401, 329}, "опкоды", 13, true);
        row("ActorHeading", "QLabel", {8, 16, 53, 16}, "ACTOR", 13, true);
        row("ActorList", "QListWidget", {8, 32, 385, 81}, "", 11, false);
        row("CarHeading", "QLabel", {8, 112, 32, 16}, "CAR", 13, true);
        row("CarList", "QListWidget", {8, 128, 385, 81}, "", 11, false);
        row("MiscHeading", "QLabel", {8, 208, 65, 16}, "РАЗНОЕ", 13, true);
        row("MiscList", "QListWidget", {8, 224, 385, 81}, "", 11, false);
        row("OptionsFrame", "QGroupBox", {0, 336, 401, 185}, "опции", 13, true);
        row("PointFrame", "QGroupBox", {8, 352, 385, 161}, "координаты", 13, true);
        row("XLabel", "QLabel", {16, 376, 18, 20}, "X:", 16, true);
        row("XBox", "QLineEdit", {40, 376, 345, 21}, "", 11, false);
        row("YLabel", "QLabel", {16, 408, 18, 20}, "Y:", 16, true);
        row("YBox", "QLineEdit", {40, 408, 345, 21}, "", 11, false);
        row("ZLabel", "QLabel", {16, 440, 17, 20}, "Z:", 16, true);
        row("ZBox", "QLineEdit", {40, 440, 345, 21}, "", 11, false);
        row("ApplyButton", "QPushButton", {136, 480, 129, 25}, "применить", 11, false);
        // The two spaces after "то" are part of the expected text, which is compared exactly.
        row("QuoteNote", "QLabel", {40, 536, 313, 13},
            "если вы увидели такой символ \" то  поменяйте его на такой '", 12, false);
        row("CopyButton", "QPushButton", {160, 560, 75, 25}, "копировать", 11, false);
        row("LineBox", "QLineEdit", {8, 600, 385, 21}, "", 11, false);
    }

    // Checks one control per row. Labels may differ from the listed rectangle in a limited way,
    // while other controls must match it to the pixel.
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(bool, bold);

        QWidget *client = form->centralWidget();
        auto *control = client->findChild<QWidget *>(name);
        QVERIFY(control);
        QVERIFY(control->inherits(kind.toLatin1()));
        // mapTo() adds up the offsets of the frames in between; the control's own position would
        // be relative to its parent and would not compare with the table.
        const QRect actual(control->mapTo(client, QPoint(0, 0)), control->size());

        if (auto *label = qobject_cast<QLabel *>(control)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            // A label keeps its place unless its text would be cut off; then it widens,
            // staying inside the frames, until the whole text shows.
            QCOMPARE(actual.top(), rect.top());
            QCOMPARE(actual.height(), rect.height());
            QVERIFY(label->fontMetrics().horizontalAdvance(text) <= actual.width());
            // A label that differs from the table must have become wider: one that merely moved,
            // or became narrower, fails. The outer frames are 401 wide and right() is the last
            // pixel inside, so 400 is the furthest a label may reach.
            if (actual != rect) {
                QVERIFY(actual.width() > rect.width());
                QVERIFY(actual.right() < 401);
            }
        } else {
            QCOMPARE(actual, rect);
        }
        if (auto *box = qobject_cast<QGroupBox *>(control))
            QCOMPARE(box->title(), text);
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            QCOMPARE(button->text(), text);
            // A caption wider than the button's inside is drawn cut at both ends.
            QStyleOptionButton option;
            // Gives the option the button's rectangle, state and font metrics, from which the
            // style works out the area left for the caption.
            option.initFrom(button);
            option.text = text;
            const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            QCOMPARE_LE(button->fontMetrics().horizontalAdvance(text), inside.width());
        }
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            QCOMPARE(edit->text(), QString());

        // pixelSize() returns -1 for a font sized in points, so this also requires that the size
        // was set in pixels.
        QCOMPARE(control->font().pixelSize(), pixels);
        QCOMPARE(control->font().bold(), bold);
    }

    // Checks parentage, not position: a control could be drawn at the right place over a frame
    // without belonging to it, and would then not move, hide or be announced with that frame.
    void nesting()
    {
        // isAncestorOf() looks through all levels, so a control in PointFrame also counts as
        // inside OptionsFrame.
        const auto inside = [this](const char *child, const char *frame) {
            return get(frame)->isAncestorOf(get(child));
        };
        for (const char *name : {"ActorHeading", "ActorList", "CarHeading", "CarList", "MiscHeading",
                                 "MiscList"})
            QVERIFY2(inside(name, "OpcodesFrame"), name);
        for (const char *name : {"XLabel", "XBox", "YLabel", "YBox", "ZLabel", "ZBox", "ApplyButton"})
            QVERIFY2(inside(name, "PointFrame"), name);
        QVERIFY(inside("PointFrame", "OptionsFrame"));
        for (const char *name : {"QuoteNote", "CopyButton", "LineBox"}) {
            // PointFrame needs no check of its own here: it lies inside OptionsFrame, so whatever
            // is outside the one is outside the other.
            QVERIFY2(!inside(name, "OptionsFrame") && !inside(name, "OpcodesFrame"), name);
        }
    }

    void window()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Сценарник"));
        // Equal limits are what fixes the size; the resize at the end of this test depends on
        // them.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        // 410 by 700 is the outer size, title bar and borders included where the platform has
        // them. placement() uses the same size and the same wished corner (454, 119).
        QCOMPARE(form->frameGeometry().size(), QSize(410, 700));
        QCOMPARE(form->frameGeometry().topLeft(), QPoint(454, 119));
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!form->windowIcon().isNull());
        // value(0) gives an invalid size when the icon lists none, so an empty list fails the
        // comparison instead of reading past its end.
        QCOMPARE(form->windowIcon().availableSizes().value(0), QSize(32, 32));
        QCOMPARE(form->font(), ClassicFont(11));
        // The comparison above would follow a change inside ClassicFont(); this line pins the
        // number itself.
        QCOMPARE(form->font().pixelSize(), 11);

        // A drag on the border cannot resize a window whose least and largest sizes agree.
        form->resize(600, 900);
        QCOMPARE(form->size(), form->minimumSize());
    }

    // The window's own corner on a few screens people have: whole where it fits at all.
    void placement_data()
    {
        // The area a window may use on a screen, and the corner expected for a 410 by 700 window
        // that would like to stand at (454, 119).
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QPoint(454, 119);
        // The tightest area that changes nothing: 454 + 410 = 864 and 119 + 700 = 819.
        QTest::newRow("exactly fits") << QRect(0, 0, 864, 819) << QPoint(454, 119);
        // The lower edge would be at 819, below 768, so the window moves up to 768 - 700 = 68. The
        // width fits, as 454 + 410 is less than 1024.
        QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << QPoint(454, 68);
        QTest::newRow("laptop with a panel") << QRect(0, 0, 1366, 728) << QPoint(454, 28);
        // At 512 high the area cannot hold 700, so the top edge wins and y is 0, keeping the title
        // bar reachable. Across, 910 - 410 = 500 leaves x at 454.
        QTest::newRow("scale 1.5 on 1366 x 768") << QRect(0, 0, 910, 512) << QPoint(454, 0);
        // Here the width decides: 640 - 410 = 230, while y stays as wished.
        QTest::newRow("narrow") << QRect(0, 0, 640, 1080) << QPoint(230, 119);
        QTest::newRow("tiny") << QRect(0, 0, 400, 300) << QPoint(0, 0);
        // The area need not start at zero. Its lower edge is 32 + 700 = 732, which leaves exactly
        // y = 32 for the window; its right edge at 1064 does not touch x.
        QTest::newRow("panel on the left and top") << QRect(64, 32, 1000, 700) << QPoint(454, 32);
        // The wished x of 454 lies left of this screen, so the window goes to the screen's left
        // edge at 1920; y keeps 119 because 1024 - 700 = 324 is further down.
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QPoint(1920, 119);
    }

    // Calls the placing function with numbers alone, so the result does not depend on the screen
    // the tests run on.
    void placement()
    {
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(PlaceWithin(available, QSize(410, 700), QPoint(454, 119)), expected);
    }

    // A face far wider than the classic one: the note keeps its closing apostrophe.
    void labelsShrinkRatherThanCut()
    {
        // A separate parent keeps the form's own note untouched. It owns the copied label and
        // deletes it at the end of the test.
        QWidget client;
        auto *note = new QLabel(get<QLabel>("QuoteNote")->text(), &client);
        QFont wide(QStringLiteral("DejaVu Sans Mono"));
        // Where the named face is missing, the hint steers font matching to another fixed-width
        // face, which is still wide enough for the test to mean something.
        wide.setStyleHint(QFont::Monospace);
        wide.setPixelSize(16);
        note->setFont(wide);
        // The label starts from its place in the design, as FitLabel() works on the geometry it
        // finds. The note has 59 characters, so even 401 pixels leave fewer than 7 for each, and a
        // 16-pixel fixed-width face cannot fit by widening alone.
        note->setGeometry(40, 536, 313, 13);
        FitLabel(note, 401);
        QVERIFY(note->geometry().left() >= 0);
        QVERIFY(note->geometry().right() < 401);
        QVERIFY(note->font().pixelSize() < 16);
        // Strictly less, so at least one pixel stays free beside the text.
        QVERIFY(note->fontMetrics().horizontalAdvance(note->text()) < note->width());
    }

    void colours()
    {
        // QPalette::Text is the role item views draw their entries with. ACTOR has a colour of its
        // own, while the other two lists must share one.
        const QColor actorText = list(1)->palette().color(QPalette::Text);
        QCOMPARE(actorText, QColor(0x3a, 0x6e, 0xa5));
        QVERIFY(list(2)->palette().color(QPalette::Text) != actorText);
        QCOMPARE(list(3)->palette().color(QPalette::Text), list(2)->palette().color(QPalette::Text));
        auto *note = get<QLabel>("QuoteNote");
        // Red, as dark as the window's background asks for (test_themes).
        const QColor red = note->palette().color(note->foregroundRole()).toHsl();
        // Hue and saturation are pinned and lightness is left out, so a darker or lighter red
        // passes but another colour does not.
        QCOMPARE(red.hslHue(), 0);
        QCOMPARE(red.hslSaturation(), 255);
        auto *heading = get<QLabel>("ActorHeading");
        QVERIFY(heading->palette().color(heading->foregroundRole()) != QColor(Qt::red));
    }

    // However a window system asks: the main window, About and the find dialog stay in
    // their normal state, at their size.
    void noWindowMaximizesOrFillsTheScreen_data()
    {
        // The state travels as an int and is cast back to Qt::WindowStates where it is set.
        QTest::addColumn<int>("state");
        QTest::newRow("maximized") << int(Qt::WindowMaximized);
        QTest::newRow("full screen") << int(Qt::WindowFullScreen);
    }

    void noWindowMaximizesOrFillsTheScreen()
    {
        QFETCH(int, state);
        QDialog *about = openedAbout();
        get<QAction>("FindAction")->trigger();
        // The lookup by name goes through the form, so the find dialog has to be a descendant of
        // it.
        auto *find = form->findChild<QDialog *>(QStringLiteral("FindDialog"));
        QVERIFY(find);
        for (QWidget *window : {static_cast<QWidget *>(form.get()), static_cast<QWidget *>(about),
                                static_cast<QWidget *>(find)}) {
            // Taken before the request, for each window, since the three need not have the same
            // size.
            const QSize size = window->size();
            window->setWindowState(Qt::WindowStates(state));
            // The mask drops the other state bits, such as the one for an active window, which may
            // rightly be set.
            QCOMPARE(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowNoState);
            QCOMPARE(window->size(), size);
            // A window left with updates switched off would keep its size and state yet stop
            // painting, which the two checks above cannot see.
            QVERIFY(window->updatesEnabled());
        }
        find->close();
    }

    // Compares each list with its catalogue category, row by row. Other tests lean on this: with
    // sorting off, row i of a list is entry i of the category, and that lets lineAt() predict the
    // text for a click.
    void lists()
    {
        for (int n = 1; n <= 3; ++n) {
            QListWidget *view = list(n);
            const auto entries = catalogue::Categories()[std::size_t(n - 1)].Entries;
            QCOMPARE(view->count(), int(entries.size()));
            QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
            QVERIFY(!view->isSortingEnabled());
            QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            for (int i = 0; i < view->count(); ++i) {
                const QListWidgetItem *item = view->item(i);
                QCOMPARE(item->text(), QString::fromUtf8(entries[std::size_t(i)].Description));
                QVERIFY(item->flags() & Qt::ItemIsUserCheckable);
                QCOMPARE(item->checkState(), Qt::Unchecked);
            }
            // Rows of 13 pixels are also what the count of visible rows below is worked out from.
            QCOMPARE(view->visualItemRect(view->item(0)).height(), 13);
            // Five whole rows and most of a sixth.
            const int rows = view->viewport()->height() / 13;
            // The division rounds down, so a viewport from 65 to 77 pixels high gives 5.
            // clickOnAnEntry() relies on this: with the list at its top, row 5 is the one shown in
            // part.
            QCOMPARE(rows, 5);
        }
    }

    void menus()
    {
        auto *bar = get<QMenuBar>("MainMenu");
        QCOMPARE(form->menuBar(), bar);
        QStringList titles;
        for (QAction *action : bar->actions())
            titles << action->text();
        // Comparing the whole list at once checks the number of menus and their order as well as
        // their titles.
        QCOMPARE(titles, (QStringList{"файл", "правка", "помощь"}));

        auto *file = get<QMenu>("FileMenu");
        QCOMPARE(file->title(), QStringLiteral("файл"));
        QCOMPARE(file->actions().size(), 1);
        QCOMPARE(file->actions().first(), get<QAction>("QuitAction"));
        QCOMPARE(get<QAction>("QuitAction")->text(), QStringLiteral("выход"));
        QCOMPARE(get<QAction>("QuitAction")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));

        auto *help = get<QMenu>("HelpMenu");
        QCOMPARE(help->title(), QStringLiteral("помощь"));
        QCOMPARE(help->actions().size(), 1);
        QCOMPARE(help->actions().first(), get<QAction>("AboutAction"));
        QCOMPARE(get<QAction>("AboutAction")->text(), QStringLiteral("о программе.."));
        QCOMPARE(get<QAction>("AboutAction")->shortcut(), QKeySequence(Qt::Key_F1));

        QCOMPARE(get<QMenu>("EditMenu")->title(), QStringLiteral("правка"));
    }

    // The state a fresh window must be in. The focus on ActorList is the starting point that the
    // Tab walks below count from.
    void startState()
    {
        QCOMPARE(QApplication::focusWidget(), get("ActorList"));
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(list(n)->selectedItems().isEmpty());
            for (int i = 0; i < list(n)->count(); ++i)
                QCOMPARE(list(n)->item(i)->checkState(), Qt::Unchecked);
        }
        for (const char *name : {"LineBox", "XBox", "YBox", "ZBox"})
            QCOMPARE(get<QLineEdit>(name)->text(), QString());
    }

    void focusOrder()
    {
        const int count = int(std::size(FocusOrder));
        // The index starts at 1 because the first Tab leaves ActorList. At i = 9 the remainder is
        // 0, so the last Tab must come back round to ActorList.
        for (int i = 1; i <= count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(),
                     QString::fromLatin1(FocusOrder[i % count]));
        }
        // The loop above ended on ActorList, so the first step backwards must reach the last name,
        // ApplyButton.
        for (int i = count - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(FocusOrder[i]));
        }
    }

    // Entering a text box by Tab must mark its whole text, so that typing replaces it. The boxes
    // get text first, as an empty box would have nothing to mark.
    void tabSelectsAllText()
    {
        for (const char *name : {"LineBox", "XBox", "YBox", "ZBox"})
            get<QLineEdit>(name)->setText(QStringLiteral("1 2 3"));
        for (int i = 1; i < int(std::size(FocusOrder)); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Lists and buttons are passed over without a check; they are walked because Tab has
            // to go through them.
            if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
                QCOMPARE(edit->selectedText(), QStringLiteral("1 2 3"));
        }
        get("ApplyButton")->setFocus();
        // The same rule going backwards: Shift+Tab from the button lands in ZBox.
        QTest::keyClick(get("ApplyButton"), Qt::Key_Backtab);
        QCOMPARE(get<QLineEdit>("ZBox")->selectedText(), QStringLiteral("1 2 3"));
    }

    // Walks through the whole catalogue by setting the current row in code, with no mouse or keys,
    // and expects the line box to follow each change.
    void everyEntryGivesItsLine()
    {
        for (int n = 1; n <= 3; ++n) {
            for (int i = 0; i < list(n)->count(); ++i) {
                list(n)->setCurrentRow(i);
                QCOMPARE(line()->text(), lineAt(std::size_t(n - 1), i));
            }
        }
    }

    void clicksAndKeysSelect()
    {
        click(list(2), 28);
        QCOMPARE(line()->text(),
                 QStringLiteral("01B0:car $my_car stopped  0 ()near_point  X Y Z radius 4.0 4.0 4.0"));
        // The caret at 0 keeps the start of a long line in view, where its opcode stands.
        QCOMPARE(line()->cursorPosition(), 0);

        list(1)->setFocus();
        QTest::keyClick(list(1), Qt::Key_Home);
        QCOMPARE(line()->text(), lineAt(0, 0));
        // Home left row 0 current, so seven steps down end on row 7.
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(list(1), Qt::Key_Down);
        QCOMPARE(line()->text(), QStringLiteral("0376: @18 = create random actor X Y Z"));
        QTest::keyClick(list(1), Qt::Key_End);
        // ACTOR's last row is 63, so this number has to follow if entries are added to that
        // category.
        QCOMPARE(line()->text(), lineAt(0, 63));
    }

    // The selections of the three lists are independent: a pick in MISC changes the line box but
    // leaves ACTOR's highlight and the coordinates as they were.
    void otherListsKeepTheirSelection()
    {
        get<QLineEdit>("XBox")->setText(QStringLiteral("5"));
        click(list(1), 6);
        click(list(3), 47);
        QCOMPARE(line()->text(), QStringLiteral("0001: wait 0 ms"));
        QVERIFY(list(1)->item(6)->isSelected());
        QVERIFY(list(3)->item(47)->isSelected());
        QVERIFY(list(2)->selectedItems().isEmpty());
        QCOMPARE(get<QLineEdit>("XBox")->text(), QStringLiteral("5"));
    }

    // An edit belongs to the line box and not to the entry: leaving entry 7 and coming back shows
    // the catalogue's line again.
    void selectingAgainRestoresTheLine()
    {
        click(list(1), 7);
        line()->setText(QStringLiteral("edited by hand"));
        click(list(1), 8);
        click(list(1), 7);
        QCOMPARE(line()->text(), QStringLiteral("0376: @18 = create random actor X Y Z"));
    }

    void checkMarksChangeNoText()
    {
        click(list(1), 3);
        const QString before = line()->text();
        // The spy is created after the click, so the selection change made by that click is not
        // counted.
        QSignalSpy selections(list(1), &QListWidget::itemSelectionChanged);
        list(1)->setFocus();
        // Space ticks or unticks the current entry without selecting anew, so neither the line box
        // nor the selection may react.
        QTest::keyClick(list(1), Qt::Key_Space);
        QCOMPARE(list(1)->item(3)->checkState(), Qt::Checked);
        QCOMPARE(line()->text(), before);
        QCOMPARE(selections.count(), 0);
        QTest::keyClick(list(1), Qt::Key_Space);
        QCOMPARE(list(1)->item(3)->checkState(), Qt::Unchecked);
        QCOMPARE(line()->text(), before);
    }

    // Where a click on a CAR entry lands, the list at its top so that row 5 shows in part,
    // and what the line box held before: what the click ticks, selects and shows.
    void clickOnAnEntry_data()
    {
        QTest::addColumn<int>("highlighted"); // the entry picked before, -1 for none
        QTest::addColumn<bool>("edited");     // the line box edited since that pick
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("onBox");
        QTest::addColumn<bool>("shown"); // the line box takes the entry's line; else keeps its text

        QTest::newRow("own box, line as picked") << 2 << false << 2 << true << true;
        // The one row where the text must stay: the box belongs to the entry already highlighted,
        // so the click is taken as a tick alone and the user's edit survives.
        QTest::newRow("own box, line edited") << 2 << true << 2 << true << false;
        QTest::newRow("own text, line edited") << 2 << true << 2 << false << true;
        QTest::newRow("another's box") << 0 << true << 2 << true << true;
        QTest::newRow("another's text") << 0 << true << 2 << false << true;
        // With nothing picked before, a click on the box must still select the entry and show its
        // line.
        QTest::newRow("part-shown row's box") << -1 << false << 5 << true << true;
        QTest::newRow("part-shown row's box, line edited") << 0 << true << 5 << true << true;
        QTest::newRow("part-shown row's text") << 0 << true << 5 << false << true;
    }

    // Builds the starting state from the row's first two columns, makes one click, then checks
    // tick, selection and text. The order matters: picking and editing come before the scroll to
    // the top, as click() may scroll the list itself.
    void clickOnAnEntry()
    {
        QFETCH(int, highlighted);
        QFETCH(bool, edited);
        QFETCH(int, row);
        QFETCH(bool, onBox);
        QFETCH(bool, shown);

        QListWidget *car = list(2);
        if (highlighted >= 0)
            click(car, highlighted);
        if (edited) {
            focus(line());
            // Moves the caret to the end without marking text. The focus could have marked the
            // line, and typing would then replace it instead of adding to it.
            line()->end(false);
            QTest::keyClicks(line(), QStringLiteral(" 1 2 3"));
        }
        car->scrollToTop();
        // Taken after the edit, so a text that must be kept is compared with what the user typed.
        const QString before = line()->text();
        const QRect rect = car->visualItemRect(car->item(row));
        // Makes sure the row is at least partly in view; otherwise the click could land outside
        // the viewport and test nothing.
        QVERIFY(car->viewport()->rect().intersects(rect));
        // Passing false keeps checkBoxCentre() from scrolling, which would bring the part-shown
        // row fully into view and defeat the case.
        const QPoint at = onBox ? checkBoxCentre(car, row, false) : rect.center() + QPoint(20, 0);
        QTest::mouseClick(car->viewport(), Qt::LeftButton, {}, at);

        QCOMPARE(car->item(row)->checkState(), onBox ? Qt::Checked : Qt::Unchecked);
        QVERIFY(car->item(row)->isSelected());
        QCOMPARE(line()->text(), shown ? lineAt(1, row) : before);
    }

    void clickOnAnotherItemsBoxTogglesAndSelects()
    {
        click(list(2), 2);
        clickCheckBox(list(2), 9);
        QCOMPARE(list(2)->item(9)->checkState(), Qt::Checked);
        QVERIFY(list(2)->item(9)->isSelected());
        QCOMPARE(line()->text(), QStringLiteral("041E: set radio station 3 "));
    }

    // As a window system delivers a double click: the second press comes with a double-click event.
    void doubleClickOnBoxTogglesTwice()
    {
        const QPoint box = checkBoxCentre(list(2), 4);
        QWidget *viewport = list(2)->viewport();
        QSignalSpy changes(list(2), &QListWidget::itemChanged);
        // Press and release are sent apart, so the state after the first click can be checked
        // before the double-click event arrives.
        QTest::mousePress(viewport, Qt::LeftButton, {}, box);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, box);
        QCOMPARE(list(2)->item(4)->checkState(), Qt::Checked);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, box);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, box);
        QCOMPARE(list(2)->item(4)->checkState(), Qt::Unchecked);
        // One change for each of the two clicks. The end state alone would not show this, as a box
        // that was toggled four times would look the same.
        QCOMPARE(changes.count(), 2);
        QVERIFY(list(2)->item(4)->isSelected());
    }

    // One stray arrow key in a list, or a wrong "применить", must not cost a hand-made line.
    void rewritesOfTheLineCanBeUndone()
    {
        click(list(1), 7);
        line()->setFocus();
        line()->end(false);
        QTest::keyClicks(line(), QStringLiteral(" // 1"));
        const QString edited = line()->text();
        list(1)->setFocus();
        // The arrow moves the highlight from row 7 to row 8, which puts another line in the box
        // over the edited one.
        QTest::keyClick(list(1), Qt::Key_Down);
        QCOMPARE(line()->text(), lineAt(0, 8));

        line()->setFocus();
        QVERIFY(get<QAction>("UndoAction")->isEnabled());
        // The first undo takes back the replacement and the second takes back the typed " // 1",
        // so a replacement must be added to the history and not clear it.
        QTest::keyClick(line(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line()->text(), edited);
        QTest::keyClick(line(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line()->text(), lineAt(0, 7));

        // Empty coordinate boxes take the placeholders away; Alt+Backspace brings them back.
        QTest::mouseClick(get("ApplyButton"), Qt::LeftButton);
        // X, Y and Z each become empty text while the spaces around them stay, so "actor X Y Z"
        // ends as "actor" and three spaces.
        QCOMPARE(line()->text(), QStringLiteral("0376: @18 = create random actor   "));
        line()->setFocus();
        QTest::keyClick(line(), Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(line()->text(), lineAt(0, 7));
    }

    void clickOnHighlightedEntryShowsItsLine()
    {
        click(list(1), 7);
        line()->setText(QStringLiteral("edited by hand"));
        // The entry is already highlighted, so this click changes no selection; the line must come
        // back all the same.
        click(list(1), 7);
        QCOMPARE(line()->text(), lineAt(0, 7));

        click(list(3), 47);
        // Entry 7 is still highlighted in ACTOR while the box shows a MISC line, so again the
        // click has to work without a selection change.
        click(list(1), 7);
        QCOMPARE(line()->text(), lineAt(0, 7));
        QVERIFY(list(3)->item(47)->isSelected());
    }

    void enterOnAnEntryCopiesItsLine()
    {
        // A known text in the clipboard makes it visible that Enter with nothing picked copies
        // nothing.
        clipboard()->setText(QStringLiteral("before"));
        list(2)->setFocus();
        QTest::keyClick(list(2), Qt::Key_Return);
        QCOMPARE(clipboard()->text(), QStringLiteral("before"));

        QTest::keyClick(list(2), Qt::Key_Down);
        QTest::keyClick(list(2), Qt::Key_Down);
        // The keypad's Enter is a different key code from Return, and both have to copy.
        QTest::keyClick(list(2), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(line()->text(), lineAt(1, 1));
        QCOMPARE(clipboard()->text(), lineAt(1, 1));
        QCOMPARE(QApplication::focusWidget(), list(2));
    }

    // Enter copies what the user made of the entry's line; another entry's line gives way
    // to this one's first, as an edit that Ctrl+Z takes back.
    void enterKeepsWhatTheUserMadeOfTheLine()
    {
        // Picks an entry and fills its line from boxes 2, 3 and 4, which stand for X, Y and Z; box
        // 1 is the line box.
        click(list(1), 7);
        QTest::keyClicks(edit(2), QStringLiteral("1"));
        QTest::keyClicks(edit(3), QStringLiteral("2"));
        QTest::keyClicks(edit(4), QStringLiteral("3"));
        QTest::mouseClick(get("ApplyButton"), Qt::LeftButton);
        const QString applied = QStringLiteral("0376: @18 = create random actor 1 2 3");
        QCOMPARE(line()->text(), applied);
        focus(list(1));
        QTest::keyClick(list(1), Qt::Key_Return);
        // The filled line still counts as this entry's, so Enter must copy it and not put the
        // letters back first.
        QCOMPARE(line()->text(), applied);
        QCOMPARE(clipboard()->text(), applied);

        focus(line());
        line()->end(false);
        QTest::keyClicks(line(), QStringLiteral(" // 1"));
        focus(list(1));
        QTest::keyClick(list(1), Qt::Key_Return);
        QCOMPARE(clipboard()->text(), applied + QStringLiteral(" // 1"));

        // Shown afresh, the line is untouched: it goes out with the point, as in a block.
        click(list(3), 47);
        focus(list(1));
        QTest::keyClick(list(1), Qt::Key_Return);
        // The box shows the letters X Y Z again while the clipboard gets 1 2 3 in their place: the
        // filling happens on the way out and leaves the box alone.
        QCOMPARE(line()->text(), lineAt(0, 7));
        QCOMPARE(clipboard()->text(), applied);
        focus(line());
        QTest::keyClick(line(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line()->text(), lineAt(2, 47));
    }

    void enterPressesAFocusedButton()
    {
        click(list(1), 7);
        QTest::keyClicks(edit(2), QStringLiteral("5"));
        focus(get("ApplyButton"));
        QTest::keyClick(get("ApplyButton"), Qt::Key_Return);
        // Y and Z are empty, so the two spaces that stood before them are left at the end after
        // the 5.
        QCOMPARE(line()->text(), QStringLiteral("0376: @18 = create random actor 5  "));
        focus(get("CopyButton"));
        QTest::keyClick(get("CopyButton"), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clipboard()->text(), line()->text());
        QCOMPARE(QApplication::focusWidget(), get("CopyButton"));
    }

    // Once applied, the letters are gone: while the line box holds what "применить" made,
    // another press puts the new point into the line it started from, one undo step each.
    void applyAgainTakesTheNewPoint()
    {
        click(list(1), 7);
        QTest::mouseClick(get("ApplyButton"), Qt::LeftButton);
        const QString bare = QStringLiteral("0376: @18 = create random actor   ");
        QCOMPARE(line()->text(), bare);
        QTest::keyClicks(edit(2), QStringLiteral("1"));
        QTest::keyClicks(edit(3), QStringLiteral("2"));
        QTest::mouseClick(get("ApplyButton"), Qt::LeftButton);
        // The line in the box had no letters left to fill, so this result can only come from the
        // line as it was before the first press.
        QCOMPARE(line()->text(), QStringLiteral("0376: @18 = create random actor 1 2 "));
        // Marks the old "1", so the typed value replaces it instead of being added behind it.
        edit(2)->selectAll();
        QTest::keyClicks(edit(2), QStringLiteral("100.5"));
        QTest::keyClicks(edit(4), QStringLiteral("3"));
        QTest::mouseClick(get("ApplyButton"), Qt::LeftButton);
        const QString applied = QStringLiteral("0376: @18 = create random actor 100.5 2 3");
        QCOMPARE(line()->text(), applied);
        // The note about having nothing to fill must not appear, although the visible line holds
        // no letters.
        QVERIFY(!QToolTip::isVisible());

        focus(line());
        // Three presses made three steps, undone in reverse: the point 1 2, then the line without
        // values, then the letters.
        QTest::keyClick(line(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line()->text(), QStringLiteral("0376: @18 = create random actor 1 2 "));
        QTest::keyClick(line(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line()->text(), bare);
        QTest::keyClick(line(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line()->text(), lineAt(0, 7));
    }

    // A line the user typed into, pasted into or picked since is the user's: "применить"
    // fills only its own letters, and where there are none a note beside the button says so.
    void applyWithNothingToFillSaysSo_data()
    {
        // The word chooses a branch in the test body; "empty" is not compared there but falls to
        // the last branch.
        QTest::addColumn<QString>("change");
        QTest::newRow("typed into") << QStringLiteral("typed");
        QTest::newRow("pasted over") << QStringLiteral("pasted");
        QTest::newRow("a line without letters picked") << QStringLiteral("picked");
        QTest::newRow("nothing at all") << QStringLiteral("empty");
    }

    void applyWithNothingToFillSaysSo()
    {
        QFETCH(QString, change);
        QTest::keyClicks(edit(2), QStringLiteral("1"));
        click(list(1), 7);
        QTest::mouseClick(get("ApplyButton"), Qt::LeftButton);
        QCOMPARE(line()->text(), QStringLiteral("0376: @18 = create random actor 1  "));
        // Y changes after the first press, so a second press that wrongly filled the earlier line
        // would give other text and be caught.
        QTest::keyClicks(edit(3), QStringLiteral("2"));
        if (change == u"typed") {
            focus(line());
            line()->end(false);
            QTest::keyClicks(line(), QStringLiteral(" // mine"));
        } else if (change == u"pasted") {
            // Differs from the applied line by the 5 for Y alone: a pasted line belongs to the
            // user however much it resembles the applied one.
            clipboard()->setText(QStringLiteral("0376: @18 = create random actor 1 5 "));
            focus(line());
            line()->selectAll();
            QTest::keyClick(line(), Qt::Key_V, Qt::ControlModifier);
        } else if (change == u"picked") {
            click(list(1), 0);
        } else {
            line()->clear();
        }
        const QString users = line()->text();
        // Takes away a tip that may still be up, so the check below sees the one this press
        // brings.
        QToolTip::hideText();
        QTest::mouseClick(get("ApplyButton"), Qt::LeftButton);
        QCOMPARE(line()->text(), users);
        // Waits for the tip instead of demanding it at once, as it may appear after the click has
        // returned.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Подставлять некуда: в строке нет X, Y и Z"));
    }

    // "применить" shows the line's start, as a pick does: a long line keeps its opcode in view.
    void applyShowsTheLinesStart()
    {
        click(list(3), 32);
        // 300 digits for X make the line far longer than the box can show, so where the caret
        // stands decides which part is seen.
        QTest::keyClicks(edit(2), QString(300, u'1'));
        focus(line());
        // Putting the caret at the end first shows that the 0 found afterwards is the button's
        // doing.
        line()->end(false);
        QTest::mouseClick(get("ApplyButton"), Qt::LeftButton);
        QVERIFY(line()->text().startsWith(QStringLiteral("046E: put_player $PLAYER_CHAR in_RC_mode_at 111")));
        QCOMPARE(line()->cursorPosition(), 0);
    }

    // Tab into a list with nothing picked must show where the keyboard went.
    void focusIsVisibleInAListWithoutSelection()
    {
        // LineBox comes just before CarList in the Tab order, so one Tab enters the list without
        // picking an entry.
        line()->setFocus();
        QTest::keyClick(line(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list(2));
        const QImage focused = list(2)->grab().toImage();
        get("CopyButton")->setFocus();
        const QImage unfocused = list(2)->grab().toImage();
        QVERIFY(focused != unfocused);
    }

    // With an entry highlighted too, the focused list looks otherwise than the same list
    // without the focus: the keyboard user sees where Tab went.
    void focusIsVisibleOnAHighlightedEntry()
    {
        click(list(2), 3);
        // Picking in MISC leaves CAR's row 3 highlighted; list 3 is also the one Tab moves to
        // below.
        click(list(3), 3);
        focus(list(2));
        // The row itself, where the eye is: the list's outer frame may change with the focus
        // in some styles, but is easily missed.
        const QRect row = list(2)->visualItemRect(list(2)->item(3));
        // The row's rectangle is in viewport coordinates, so the picture is taken from the
        // viewport and not from the list around it.
        const QImage focused = list(2)->viewport()->grab(row).toImage();
        QTest::keyClick(list(2), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list(3));
        const QImage unfocused = list(2)->viewport()->grab(row).toImage();
        // Plainly, not a faint tint: a dotted line's worth of pixels stand out.
        int standOut = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                // Lightness runs from 0 to 255, so 100 is a difference the eye cannot miss.
                // Comparing it pixel by pixel works because both pictures cover the same row at
                // the same size.
                if (qAbs(focused.pixelColor(x, y).lightness() - unfocused.pixelColor(x, y).lightness()) >= 100)
                    ++standOut;
            }
        }
        // A line with every second pixel set along one edge of the row gives half its width, the
        // least that passes. A failure prints the number found.
        QVERIFY2(standOut >= row.width() / 2, qPrintable(QString::number(standOut)));
    }

    // The frames' captions stand inset on their top line, clear of the window's edge.
    void captionsAreInset()
    {
        for (const char *name : {"OpcodesFrame", "OptionsFrame", "PointFrame"}) {
            auto *frame = get<QGroupBox>(name);
            const QImage image = frame->grab().toImage();
            const QColor text = frame->palette().color(QPalette::WindowText);
            // Starting from the picture's width makes a frame without a visible caption fail the
            // upper limit below.
            int leftmost = image.width();
            for (int y = 0; y < frame->fontMetrics().height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    // Smoothed letters have pixels between text and background colour, so a
                    // lightness within 40 of the text's counts as part of the caption.
                    if (qAbs(pixel.lightness() - text.lightness()) < 40) {
                        leftmost = std::min(leftmost, x);
                        // The scan goes from left to right, so later pixels in this row could not
                        // lower the minimum.
                        break;
                    }
                }
            }
            QVERIFY2(leftmost >= 8 && leftmost < 20, qPrintable(QStringLiteral("%1: caption at %2").arg(name).arg(leftmost)));
        }
    }

    // The space at the end is part of the entry's line and must reach the box untrimmed.
    void trailingSpaceSurvives()
    {
        click(list(2), 9);
        QCOMPARE(line()->text(), QStringLiteral("041E: set radio station 3 "));
    }

    // CAR 23 and MISC 35 share one line: picking the second must not rewrite the box.
    void unchangedTextKeepsUndoHistory()
    {
        click(list(2), 23);
        const QString text = line()->text();
        QCOMPARE(text, QStringLiteral("0241: player $PLAYER_CHAR in_remote_mode"));
        line()->setFocus();
        line()->end(false);
        // Typing a space and deleting it leaves the same text but gives the box an undo history,
        // which setting the text anew would throw away.
        QTest::keyClick(line(), Qt::Key_Space);
        QTest::keyClick(line(), Qt::Key_Backspace);
        QCOMPARE(line()->text(), text);
        QVERIFY(line()->isUndoAvailable());
        // Six characters marked from position 6 put the caret at 12, a place that rewriting the
        // text would not keep.
        line()->setSelection(6, 6);

        click(list(3), 35);
        QVERIFY(list(3)->item(35)->isSelected());
        QCOMPARE(line()->text(), text);
        QVERIFY(line()->isUndoAvailable());
        // The click moved the focus, which clears the selection; the caret stays put.
        QCOMPARE(line()->cursorPosition(), 12);
    }

    // The entries chosen have characters that markup could alter: runs of spaces would collapse,
    // and a comparison sign or quotes could be read as part of a tag.
    void toolTips_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::newRow("CAR 28, doubled spaces") << 2 << 28;
        QTest::newRow("CAR 29, comparison sign") << 2 << 29;
        QTest::newRow("ACTOR 39, quotes") << 1 << 39;
        QTest::newRow("MISC 31, Cyrillic in brackets") << 3 << 31;
    }

    // The tip shows the whole description and the line exactly, however a tip reads markup;
    // a screen reader hears the line as the entry's description.
    void toolTips()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        const auto &entry = catalogue::Categories()[std::size_t(list - 1)].Entries[std::size_t(row)];
        // The local variable list hides the fixture's list(), so the function has to be called
        // through this.
        const QModelIndex index = this->list(list)->model()->index(row, 0);
        QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), QString::fromUtf8(entry.Line));
        const QString tip = index.data(Qt::ToolTipRole).toString();
        QString shown = tip;
        // Chooses the way Qt does for text whose format is not stated: what looks like markup is
        // laid out as HTML and read back as plain text, anything else is taken as it stands.
        if (Qt::mightBeRichText(tip)) {
            QTextDocument document;
            document.setHtml(tip);
            shown = document.toPlainText();
        }
        QCOMPARE(shown, QString::fromUtf8(entry.Description) + u'\n' + QString::fromUtf8(entry.Line));
    }

    void accessibleNames()
    {
        QCOMPARE(get("XBox")->accessibleName(), QStringLiteral("X"));
        QCOMPARE(get("YBox")->accessibleName(), QStringLiteral("Y"));
        QCOMPARE(get("ZBox")->accessibleName(), QStringLiteral("Z"));
        QCOMPARE(get("LineBox")->accessibleName(), QStringLiteral("Строка скрипта"));
        QCOMPARE(list(1)->accessibleName(), QStringLiteral("Команды ACTOR"));
        QCOMPARE(list(3)->accessibleName(), QStringLiteral("Команды РАЗНОЕ"));
        for (const char *name : FocusOrder) {
            auto *control = get(name);
            // A control without an accessible name must be a button, whose caption a screen reader
            // uses instead; the cast is reached just in that case.
            const bool named = !control->accessibleName().isEmpty()
                               || !qobject_cast<QPushButton *>(control)->text().isEmpty();
            QVERIFY2(named, name);
        }
    }

    // What a screen reader says of the box's surroundings: the frame it sits in.
    void coordinateGroupIsNamed()
    {
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(get("XBox"));
        QVERIFY(box);
        // The parents are those a screen reader walks: the box's parent must be the coordinates
        // frame, and the next one up the options frame, with nothing in between.
        QAccessibleInterface *group = box->parent();
        QVERIFY(group);
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("координаты"));
        QCOMPARE(group->parent()->text(QAccessible::Name), QStringLiteral("опции"));
    }

    // One data row for each control, since the window is closed by the test and the next control
    // needs a fresh one.
    void altXClosesFromEveryControl_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : FocusOrder)
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void altXClosesFromEveryControl()
    {
        QFETCH(QString, name);
        auto *control = form->findChild<QWidget *>(name);
        focus(control);
        // The key goes to the focused control first, so a text box must not swallow Alt+X before
        // the shortcut of "выход" sees it.
        QTest::keyClick(control, Qt::Key_X, Qt::AltModifier);
        QVERIFY(!form->isVisible());
    }

    // As the key comes through the window system: before Qt has made the window active,
    // which on Wayland waits for the compositor's answer to a round trip.
    void altXClosesBeforeTheWindowIsActive()
    {
        // Tells Qt that no window is active. Synchronous delivery handles the event before the
        // call returns, so the check on the next line already sees the result.
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(nullptr);
        QVERIFY(!form->windowHandle()->isActive());
        // Sent to the window and not to a widget, so the key takes the path a real one does and Qt
        // has to find the receiver itself.
        QTest::keyClick(form->windowHandle(), Qt::Key_X, Qt::AltModifier);
        QVERIFY(!form->isVisible());
    }
};

// Supplies main() with an application object and runs the private slots as tests. The .moc include
// after it is needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
