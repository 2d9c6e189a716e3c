#include "MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// The text another program gets from the Windows clipboard, rather than the program's own
// copy that QClipboard hands back to it.
QString nativeClipboardText()
{
    QString text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *units = static_cast<const wchar_t *>(GlobalLock(data))) {
            text = QString::fromWCharArray(units);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}
#endif

} // namespace

class TestTickedLines : public QObject, MainWindowFixture {
    Q_OBJECT

    QAction *command() const { return get<QAction>("CopyTickedAction"); }

    void tick(int n, int row) const { list(n)->item(row)->setCheckState(Qt::Checked); }

    // Four entries in three lists, ticked from the bottom of the window up.
    void tickFour() const
    {
        tick(3, 32);
        tick(2, 28);
        tick(1, 7);
        tick(1, 6);
    }

    void pressKey(QWidget *control) const
    {
        QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }

    static QWidget *tipLabel()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // The captions and enabled states of the list's right-click menu; chooses the command
    // there when asked.
    QList<std::pair<QString, bool>> listMenu(QListWidget *view, bool choose = false)
    {
        QList<std::pair<QString, bool>> seen;
        withContextMenu(view, [&seen, choose](QMenu *menu) {
            for (QAction *action : menu->actions()) {
                seen << std::pair{action->text(), action->isEnabled()};
                if (choose && action->objectName() == u"CopyTickedAction")
                    action->trigger();
            }
        });
        return seen;
    }

    // A point on the entry's text, and the centre of its check box.
    static QPoint onText(QListWidget *view, int row)
    {
        view->scrollToItem(view->item(row));
        return view->visualItemRect(view->item(row)).center() + QPoint(20, 0);
    }

    static QPoint onBox(QListWidget *view, int row)
    {
        view->scrollToItem(view->item(row));
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualItemRect(view->item(row));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view).center();
    }

    struct Dragged {
        bool started = false;
        QStringList formats;
        QString text;
        Qt::DropActions actions;
    };

    enum Press { Plain, SecondOfDoubleClick };

    // Presses the left button at `from`, moves it two pixels at a time (right, or as `step`
    // says) until it has gone `distance`, and lets go; gives what a drag that started
    // carried. The drag ends at once: offscreen there is nothing to drag over, and on
    // Windows the test lets go of the button before the system's drag begins. The press
    // can be the second of a double click, as a window system delivers it: a double-click
    // event alone.
    static Dragged pressMoveRelease(QListWidget *view, QPoint from, int distance, Press press = Plain,
                                    QPoint step = {2, 0})
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Dragged seen;
        QWidget *viewport = view->viewport();
        if (press == SecondOfDoubleClick)
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, from);
        else
            QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int moved = 2; moved <= distance && !seen.started; moved += 2) {
            const QPoint to = from + step * (moved / 2);
#ifdef Q_OS_WIN
            // Qt waits for Windows to report the move a drag began with, and a test's
            // move is Qt's alone; a move Windows reports with no button down says the
            // button is up already.
            if (moved >= QApplication::startDragDistance() && moved < QApplication::startDragDistance() + 2)
                PostMessageW(GetFocus(), WM_MOUSEMOVE, 0, 0);
#endif
            QTest::mouseMove(viewport, to);
            // Qt deletes a finished drag later, so one that ended at once is still there.
            if (const auto *drag = view->findChild<QDrag *>())
                seen = {true, drag->mimeData()->formats(), drag->mimeData()->text(), drag->supportedActions()};
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + step * (distance / 2));
        return seen;
    }

    static int pastTheDragDistance() { return QApplication::startDragDistance() + 2; }

private slots:
    void init()
    {
        clipboard()->setText(QStringLiteral("before"));
        QVERIFY(startForm());
    }

    void cleanup() { stopForm(); }

    void rightAfterCopyInTheEditMenu()
    {
        const QList<QAction *> items = get<QMenu>("EditMenu")->actions();
        const qsizetype copy = items.indexOf(get<QAction>("CopyAction"));
        QVERIFY(copy >= 0);
        QCOMPARE(items.value(copy + 1), command());
        QCOMPARE(command()->text(), QStringLiteral("Копировать отмеченные"));
        QCOMPARE(command()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    }

    void block_data()
    {
        QTest::addColumn<QStringList>("point");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("X Y Z") << QStringList{"100.5", "-20", "10"} << QStringList{
            "00A1: put actor $PLAYER_ACTOR at 100.5 -20 10",
            "0376: @18 = create random actor 100.5 -20 10",
            "01B0:car $my_car stopped  0 ()near_point  100.5 -20 10 radius 4.0 4.0 4.0",
            "046E: put_player $PLAYER_CHAR in_RC_mode_at 100.5 -20 10 angle 40.09 RC_model [модель]xyz",
        };
        QTest::newRow("Z empty") << QStringList{"1", "2", ""} << QStringList{
            "00A1: put actor $PLAYER_ACTOR at 1 2 Z",
            "0376: @18 = create random actor 1 2 Z",
            "01B0:car $my_car stopped  0 ()near_point  1 2 Z radius 4.0 4.0 4.0",
            "046E: put_player $PLAYER_CHAR in_RC_mode_at 1 2 Z angle 40.09 RC_model [модель]xyz",
        };
        QTest::newRow("X empty, texts as typed") << QStringList{"", " 5 ", "Y"} << QStringList{
            "00A1: put actor $PLAYER_ACTOR at X  5  Y",
            "0376: @18 = create random actor X  5  Y",
            "01B0:car $my_car stopped  0 ()near_point  X  5  Y radius 4.0 4.0 4.0",
            "046E: put_player $PLAYER_CHAR in_RC_mode_at X  5  Y angle 40.09 RC_model [модель]xyz",
        };
        QTest::newRow("all empty") << QStringList{"", "", ""} << QStringList{
            "00A1: put actor $PLAYER_ACTOR at X Y Z",
            "0376: @18 = create random actor X Y Z",
            "01B0:car $my_car stopped  0 ()near_point  X Y Z radius 4.0 4.0 4.0",
            "046E: put_player $PLAYER_CHAR in_RC_mode_at X Y Z angle 40.09 RC_model [модель]xyz",
        };
    }

    // Screen order whatever the order of ticking, each line with the point as the boxes
    // hold it; an empty box leaves its letter, the capitals of names stay.
    void block()
    {
        QFETCH(QStringList, point);
        QFETCH(QStringList, expected);
        for (int box = 2; box <= 4; ++box)
            QTest::keyClicks(edit(box), point[box - 2]);
        tickFour();
        command()->trigger();
        QCOMPARE(clipboard()->text(), expected.join(u'\n'));
    }

    void enterAndTheBlockAgree_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("expected");
        QTest::newRow("untouched") << QString() << QStringLiteral("0376: @18 = create random actor 1 2 3");
        QTest::newRow("another entry's line shown")
            << QStringLiteral("other") << QStringLiteral("0376: @18 = create random actor 1 2 3");
        QTest::newRow("applied before the point changed")
            << QStringLiteral("applied") << QStringLiteral("0376: @18 = create random actor 9 8 7");
        QTest::newRow("edited") << QStringLiteral("edited") << QStringLiteral("0376: @18 = create random actor X Y Z // mine");
    }

    // Enter on an entry and the block it is ticked in send one line: the user's as the line
    // box holds it, an untouched one with the point from the boxes.
    void enterAndTheBlockAgree()
    {
        QFETCH(QString, made);
        QFETCH(QString, expected);
        pick(1, 7);
        if (made == u"applied") {
            for (auto [box, text] : {std::pair{2, "9"}, {3, "8"}, {4, "7"}})
                edit(box)->setText(QString::fromLatin1(text));
            QTest::mouseClick(get("ApplyButton"), Qt::LeftButton);
        } else if (made == u"edited") {
            focus(edit(1));
            edit(1)->end(false);
            QTest::keyClicks(edit(1), QStringLiteral(" // mine"));
        } else if (made == u"other") {
            pick(3, 47);
        }
        for (auto [box, text] : {std::pair{2, "1"}, {3, "2"}, {4, "3"}})
            edit(box)->setText(QString::fromLatin1(text));
        const QString shown = made == u"other" ? lineAt(0, 7) : edit(1)->text();

        focus(list(1));
        QTest::keyClick(list(1), Qt::Key_Return);
        QCOMPARE(clipboard()->text(), expected);
        QCOMPARE(edit(1)->text(), shown);
        clipboard()->setText(QStringLiteral("before"));
        tick(1, 7);
        command()->trigger();
        QCOMPARE(clipboard()->text(), expected);
    }

    // One LF between lines and none after the last; other programs on Windows get CR LF.
    void lineEndings()
    {
        tick(3, 47);
        tick(1, 0);
        command()->trigger();
        const QString block = lineAt(0, 0) + u'\n' + lineAt(2, 47);
        QCOMPARE(clipboard()->text(), block);
#ifdef Q_OS_WIN
        QCOMPARE(nativeClipboardText(), lineAt(0, 0) + QStringLiteral("\r\n") + lineAt(2, 47));
#endif
    }

    void fromTheKey_data()
    {
        QTest::addColumn<QString>("control");
        for (const char *name : {"ActorList", "CarList", "LineBox", "YBox", "CopyButton", "ApplyButton"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // From any control, which keeps the focus; a note beside it tells how many lines went.
    void fromTheKey()
    {
        QFETCH(QString, control);
        tickFour();
        QWidget *target = get(control.toLatin1().constData());
        focus(target);
        pressKey(target);
        QCOMPARE(clipboard()->text().count(u'\n'), 3);
        QCOMPARE(QApplication::focusWidget(), target);
        QCOMPARE(QToolTip::text(), QStringLiteral("Скопировано строк: 4"));
        QWidget *tip = tipLabel();
        QVERIFY(tip);
        const QRect around = QRect(target->mapToGlobal(QPoint(0, 0)), target->size()).adjusted(-40, -40, 40, 40);
        QVERIFY(around.contains(tip->geometry().topLeft()));
    }

    // The clipboard is all that changes: the line box keeps its text, selection and
    // history, the lists their picks, and the ticks stay.
    void leavesEverythingElseAsItWas()
    {
        pick(2, 28);
        pick(3, 47);
        tick(1, 7);
        tick(2, 3);
        QTest::keyClicks(edit(2), QStringLiteral("5"));
        QLineEdit *line = edit(1);
        focus(line);
        QTest::keyClicks(line, QStringLiteral(" // by hand"));
        line->setSelection(2, 4);
        const QString text = line->text();

        pressKey(line);
        QCOMPARE(clipboard()->text(), lineAt(0, 7).replace(u'X', u'5') + u'\n' + lineAt(1, 3));
        QCOMPARE(line->text(), text);
        QCOMPARE(line->selectionStart(), 2);
        QCOMPARE(line->selectedText(), text.mid(2, 4));
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line->text(), lineAt(2, 47));
        QCOMPARE(list(1)->selectedItems(), QList<QListWidgetItem *>());
        QCOMPARE(list(2)->selectedItems(), QList<QListWidgetItem *>{list(2)->item(28)});
        QCOMPARE(list(3)->selectedItems(), QList<QListWidgetItem *>{list(3)->item(47)});
        for (int n = 1; n <= 3; ++n) {
            for (int row = 0; row < list(n)->count(); ++row) {
                const bool ticked = (n == 1 && row == 7) || (n == 2 && row == 3);
                QCOMPARE(list(n)->item(row)->checkState(), ticked ? Qt::Checked : Qt::Unchecked);
            }
        }
        QCOMPARE(edit(2)->text(), QStringLiteral("5"));
    }

    // Greyed until a tick, and again once the last tick is cleared; greyed, its key copies
    // nothing and types nothing.
    void greyedWhileNothingIsTicked()
    {
        QVERIFY(!command()->isEnabled());
        QVERIFY(!offeredInEditMenu("CopyTickedAction"));
        pick(1, 7);
        for (QWidget *control : std::initializer_list<QWidget *>{list(1), edit(1), edit(2)}) {
            focus(control);
            pressKey(control);
        }
        QCOMPARE(clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(edit(1)->text(), lineAt(0, 7));
        QCOMPARE(edit(2)->text(), QString());

        focus(list(1));
        QTest::keyClick(list(1), Qt::Key_Space);
        QVERIFY(command()->isEnabled());
        tick(3, 0);
        QTest::keyClick(list(1), Qt::Key_Space);
        QVERIFY(command()->isEnabled());
        list(3)->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(!command()->isEnabled());
        QCOMPARE(listMenu(list(2)), (QList<std::pair<QString, bool>>{{"Копировать отмеченные", false}}));
    }

    void inEachListsMenu_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("ACTOR") << 1;
        QTest::newRow("CAR") << 2;
        QTest::newRow("РАЗНОЕ") << 3;
    }

    void inEachListsMenu()
    {
        QFETCH(int, n);
        tick(2, 9);
        tick(3, 47);
        focus(list(n));
        QCOMPARE(listMenu(list(n), true), (QList<std::pair<QString, bool>>{{"Копировать отмеченные", true}}));
        QCOMPARE(clipboard()->text(), lineAt(1, 9) + u'\n' + lineAt(2, 47));
    }

    // An entry carries its line as plain text, made as the block's lines are, for a
    // copy only; the press picked it, as a click would.
    void dragAnEntry()
    {
        edit(2)->setText(QStringLiteral("100"));
        tick(3, 47);
        const Dragged seen = pressMoveRelease(list(1), onText(list(1), 7), pastTheDragDistance());
        QVERIFY(seen.started);
        QCOMPARE(seen.formats, QStringList{"text/plain"});
        QCOMPARE(seen.text, QStringLiteral("0376: @18 = create random actor 100 Y Z"));
        QCOMPARE(seen.actions, Qt::DropActions(Qt::CopyAction));
        QVERIFY(list(1)->item(7)->isSelected());
        QCOMPARE(edit(1)->text(), lineAt(0, 7));
        QCOMPARE(list(1)->item(7)->checkState(), Qt::Unchecked);
    }

    // A double click that goes on into a drag drags the entry as a press does, and the pick
    // stays on it meanwhile instead of sliding over the rows the mouse passes.
    void dragAfterADoubleClick()
    {
        const QPoint from = onText(list(1), 7);
        QTest::mouseClick(list(1)->viewport(), Qt::LeftButton, {}, from);
        const int acrossRows = 3 * list(1)->visualItemRect(list(1)->item(7)).height();
        const Dragged seen = pressMoveRelease(list(1), from, acrossRows, SecondOfDoubleClick, {0, 2});
        QVERIFY(seen.started);
        QCOMPARE(seen.text, lineAt(0, 7));
        QCOMPARE(list(1)->currentRow(), 7);
        QCOMPARE(edit(1)->text(), lineAt(0, 7));
    }

    // A ticked entry carries the whole block, the same as "Копировать отмеченные" copies.
    void dragATickedEntry()
    {
        tickFour();
        edit(4)->setText(QStringLiteral("7"));
        const Dragged seen = pressMoveRelease(list(2), onText(list(2), 28), pastTheDragDistance());
        QVERIFY(seen.started);
        QCOMPARE(seen.formats, QStringList{"text/plain"});
        command()->trigger();
        QCOMPARE(seen.text, clipboard()->text());
        QCOMPARE(seen.text.count(u'\n'), 3);
        QVERIFY(seen.text.startsWith(QStringLiteral("00A1: put actor $PLAYER_ACTOR at X Y 7\n")));
    }

    // Short of the drag distance a press is the click it was: the entry under the press
    // is picked and shows its line, even after an edit, and no drag starts. A press on a
    // box ticks and picks as a click there does, however far the mouse goes. After a drag
    // its release is no click.
    void pressesThatAreNoDrag()
    {
        const int shortOf = QApplication::startDragDistance() - 2;
        list(1)->setCurrentRow(3);
        edit(1)->setText(QStringLiteral("edited by hand"));
        Dragged seen = pressMoveRelease(list(1), onText(list(1), 3), shortOf);
        QVERIFY(!seen.started);
        QCOMPARE(edit(1)->text(), lineAt(0, 3));

        // From the bottom edge of a row, a few pixels down is the next row.
        const QRect row4 = list(1)->visualItemRect(list(1)->item(4));
        const QPoint bottom(row4.center().x() + 20, row4.bottom());
        QTest::mousePress(list(1)->viewport(), Qt::LeftButton, {}, bottom);
        QTest::mouseMove(list(1)->viewport(), bottom + QPoint(0, 3));
        QTest::mouseRelease(list(1)->viewport(), Qt::LeftButton, {}, bottom + QPoint(0, 3));
        QCOMPARE(list(1)->currentRow(), 4);
        QCOMPARE(edit(1)->text(), lineAt(0, 4));

        seen = pressMoveRelease(list(2), onBox(list(2), 9), pastTheDragDistance());
        QVERIFY(!seen.started);
        QCOMPARE(list(2)->item(9)->checkState(), Qt::Checked);
        QCOMPARE(list(2)->currentRow(), 9);

        edit(1)->setText(QStringLiteral("edited by hand"));
        seen = pressMoveRelease(list(1), onText(list(1), 4), pastTheDragDistance());
        QVERIFY(seen.started);
        QCOMPARE(edit(1)->text(), QStringLiteral("edited by hand"));
    }

    // The right button opens the menu about the ticks; the pick and the line stay.
    void rightClickPicksNothing()
    {
        pick(1, 3);
        QTest::mouseClick(list(1)->viewport(), Qt::RightButton, {}, onText(list(1), 5));
        QCOMPARE(list(1)->currentRow(), 3);
        QCOMPARE(list(1)->selectedItems(), QList<QListWidgetItem *>{list(1)->item(3)});
        QCOMPARE(edit(1)->text(), lineAt(0, 3));
    }
};

QTEST_MAIN(TestTickedLines)
#include "test_ticked_lines.moc"
