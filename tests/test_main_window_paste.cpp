#include "MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

class TestMainWindowPaste : public QObject, MainWindowFixture {
    Q_OBJECT

    QAction *command() const { return get<QAction>("PasteCoordinatesAction"); }

    void pressKey(QWidget *widget)
    {
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    }

    QStringList boxes() const { return {edit(2)->text(), edit(3)->text(), edit(4)->text()}; }

    // Types into the boxes, as a user would, so each box has an edit of its own to undo.
    void typeIntoBoxes(const QStringList &texts)
    {
        for (int box = 2; box <= 4; ++box)
            QTest::keyClicks(edit(box), texts[box - 2]);
    }

    // Ctrl+Z in X, Y and Z in turn: each brings back what typeIntoBoxes({"1", "2", "3"})
    // typed there, and no other box changes.
    void undoBoxByBox()
    {
        QStringList expected = boxes();
        for (int box = 2; box <= 4; ++box) {
            focus(edit(box));
            QTest::keyClick(edit(box), Qt::Key_Z, Qt::ControlModifier);
            expected[box - 2] = QString::number(box - 1);
            QCOMPARE(boxes(), expected);
        }
    }

    // Drops the text near the end of the box, as a drag from another program would end,
    // and gives the action the drop was accepted with.
    static Qt::DropAction drop(QLineEdit *box, const QString &text,
                               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMimeData data;
        data.setText(text);
        QDropEvent event(QPointF(box->width() - 2, box->height() / 2), Qt::CopyAction | Qt::MoveAction,
                         &data, Qt::LeftButton, modifiers);
        // Straight to the box: QApplication hands a drop only to the target of a drag in
        // progress, and offscreen there is none.
        static_cast<QObject *>(box)->event(&event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }

    bool offeredByTheMenu() const { return offeredInEditMenu("PasteCoordinatesAction"); }

    // Opens a box's right-click menu and chooses "Вставить координаты" there, if it can.
    // Gives the menu's captions and whether the item was enabled.
    struct ContextMenu {
        QStringList captions;
        bool enabled = false;
    };
    ContextMenu openContextMenu(QLineEdit *box)
    {
        ContextMenu seen;
        withContextMenu(box, [&seen](QMenu *menu) {
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                seen.captions << action->text();
                if (action->text() == QStringLiteral("Вставить координаты")) {
                    seen.enabled = action->isEnabled();
                    action->trigger();
                }
            }
        });
        return seen;
    }

private slots:
    void init()
    {
        clipboard()->clear();
        QVERIFY(startForm());
    }

    void cleanup() { stopForm(); }

    void lastInTheEditMenu()
    {
        const QList<QAction *> items = get<QMenu>("EditMenu")->actions();
        QVERIFY(items.size() >= 2);
        QCOMPARE(items.last(), command());
        QCOMPARE(items[items.size() - 2]->objectName(), QStringLiteral("FindAction"));
        QCOMPARE(command()->text(), QStringLiteral("Вставить координаты"));
        QCOMPARE(command()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    }

    void fromTheMenu()
    {
        pick(2, 28);
        clipboard()->setText(QStringLiteral("(2488.56; -1666.84; 13.34)"));
        // Nothing reads the clipboard until the menu opens.
        QCOMPARE(command()->isEnabled(), false);
        QVERIFY(offeredByTheMenu());
        command()->trigger();
        QCOMPARE(boxes(), (QStringList{"2488.56", "-1666.84", "13.34"}));
        QCOMPARE(edit(1)->text(), lineAt(1, 28));

        clipboard()->setText(QStringLiteral("1 2 3"));
        QVERIFY(offeredByTheMenu());
        clipboard()->setText(QStringLiteral("changed since"));
        command()->trigger();
        QCOMPARE(boxes(), (QStringList{"2488.56", "-1666.84", "13.34"}));
    }

    void fromTheKey_data()
    {
        QTest::addColumn<QString>("control");
        for (const char *name : {"ActorList", "MiscList", "LineBox", "XBox", "ZBox",
                                 "CopyButton", "ApplyButton"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Whichever control has the focus, and with the command greyed by an earlier look at
    // the clipboard: the key looks again.
    void fromTheKey()
    {
        QFETCH(QString, control);
        pick(1, 7);
        typeIntoBoxes({"1", "2", "3"});
        clipboard()->setText(QStringLiteral("words"));
        QVERIFY(!offeredByTheMenu());

        clipboard()->setText(QStringLiteral("1,5 2,5 3\n"));
        QWidget *target = get(control.toLatin1().constData());
        focus(target);
        pressKey(target);
        QCOMPARE(boxes(), (QStringList{"1.5", "2.5", "3"}));
        QCOMPARE(edit(1)->text(), lineAt(0, 7));
        QCOMPARE(QApplication::focusWidget(), target);
    }

    // The key that follows the click giving the window the keyboard, before the window
    // system has told Qt the window is active (Qt's Wayland platform first waits for a
    // round trip to the compositor): a shortcut matches only in an active window.
    void fromTheKeyBeforeTheWindowIsActive()
    {
        pick(1, 7);
        clipboard()->setText(QStringLiteral("1 2 3"));
        QWindow *window = form->windowHandle();
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(nullptr);
        QVERIFY(!window->isActive());
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(boxes(), (QStringList{"1", "2", "3"}));
        QVERIFY(window->isActive());
    }

    void greyedAndIdle_data()
    {
        QTest::addColumn<QString>("offered");
        QTest::newRow("words") << "wait 0 ms";
        QTest::newRow("one number") << "2488.56";
        QTest::newRow("four numbers") << "1 2 3 4";
        QTest::newRow("one decimal or two integers") << "1,5";
        QTest::newRow("empty") << "";
    }

    void greyedAndIdle()
    {
        QFETCH(QString, offered);
        pick(1, 7);
        typeIntoBoxes({"1", "2", "3"});
        clipboard()->setText(QStringLiteral("7 8 9"));
        QVERIFY(offeredByTheMenu());

        clipboard()->setText(offered);
        QVERIFY(!offeredByTheMenu());
        for (QWidget *control : std::initializer_list<QWidget *>{list(1), edit(1), edit(2)}) {
            focus(control);
            pressKey(control);
        }
        QCOMPARE(boxes(), (QStringList{"1", "2", "3"}));
        QCOMPARE(edit(1)->text(), lineAt(0, 7));
        // Last: the offscreen platform gives no window the keyboard back after a popup.
        QCOMPARE(openContextMenu(edit(3)).enabled, false);
        QCOMPARE(boxes(), (QStringList{"1", "2", "3"}));
    }

    // Neither at start-up nor when new content arrives (the command stays greyed until
    // something reads), nor on other keys, nor a second time when the item is chosen.
    void clipboardReadOnlyWhenOffered()
    {
        stopForm();
        QPointer<WatchedMimeData> held = hold(QStringLiteral("1 2 3"));
        QVERIFY(startForm());
        QVERIFY(!command()->isEnabled());
        held = hold(QStringLiteral("4 5 6"));
        QVERIFY(!command()->isEnabled());

        focus(edit(2));
        const int beforeKeys = held->DataReads;
        QTest::keyClicks(edit(2), QStringLiteral("12"));
        for (const QKeyCombination key : {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::SHIFT | Qt::Key_C,
                                          Qt::SHIFT | Qt::Key_V, Qt::ALT | Qt::SHIFT | Qt::Key_V})
            QTest::keyClick(edit(2), key.key(), key.keyboardModifiers());
        QVERIFY(held);
        QCOMPARE(held->DataReads, beforeKeys);

        QVERIFY(offeredByTheMenu());
        const int reads = held->DataReads;
        command()->trigger();
        QCOMPARE(boxes(), (QStringList{"4", "5", "6"}));
        QCOMPARE(held->DataReads, reads);
    }

    void noTextOnTheClipboard()
    {
        holdImage();
        QVERIFY(!offeredByTheMenu());
        focus(edit(2));
        pressKey(edit(2));
        QCOMPARE(boxes(), (QStringList{"", "", ""}));
    }

    void twoNumbersLeaveZ()
    {
        typeIntoBoxes({"1", "2", "3"});
        clipboard()->setText(QStringLiteral("[100, -20]"));
        focus(list(2));
        pressKey(list(2));
        QCOMPARE(boxes(), (QStringList{"100", "-20", "3"}));
    }

    // One Ctrl+Z in a box brings back what that box held, and no other box changes.
    void undoInEachBox()
    {
        typeIntoBoxes({"1", "2", "3"});
        clipboard()->setText(QStringLiteral("2488.56\t-1666.84\t13.34"));
        focus(list(1));
        pressKey(list(1));
        QCOMPARE(boxes(), (QStringList{"2488.56", "-1666.84", "13.34"}));
        undoBoxByBox();
    }

    // A box that holds the number already keeps its undo history as it was.
    void sameNumberIsNoEdit()
    {
        edit(2)->setText(QStringLiteral("5"));
        clipboard()->setText(QStringLiteral("5 6"));
        focus(edit(1));
        pressKey(edit(1));
        QCOMPARE(boxes(), (QStringList{"5", "6", ""}));
        QCOMPARE(edit(2)->isUndoAvailable(), false);
    }

    void inTheCoordinateBoxesMenus_data()
    {
        QTest::addColumn<int>("box");
        QTest::newRow("X") << 2;
        QTest::newRow("Y") << 3;
        QTest::newRow("Z") << 4;
    }

    void inTheCoordinateBoxesMenus()
    {
        QFETCH(int, box);
        focus(edit(box));
        clipboard()->setText(QStringLiteral("2488.56, -1666.84, 13.34"));
        const ContextMenu seen = openContextMenu(edit(box));
        QCOMPARE(seen.captions.last(), QStringLiteral("Вставить координаты"));
        QVERIFY(seen.enabled);
        QCOMPARE(boxes(), (QStringList{"2488.56", "-1666.84", "13.34"}));
    }

    void notInTheLineBoxMenu()
    {
        clipboard()->setText(QStringLiteral("1 2 3"));
        focus(edit(1));
        QVERIFY(!openContextMenu(edit(1)).captions.contains(QStringLiteral("Вставить координаты")));
        QCOMPARE(boxes(), (QStringList{"", "", ""}));
    }

    void dropOnABox_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("three numbers on X") << 2 << "2488.56, -1666.84, 13.34"
                                            << QStringList{"2488.56", "-1666.84", "13.34"};
        QTest::newRow("two numbers on Z") << 4 << "(1,5; 2,5)" << QStringList{"1.5", "2.5", "3"};
        QTest::newRow("three lines on Y") << 3 << "10\n20\n30\n" << QStringList{"10", "20", "30"};
        QTest::newRow("words on Y") << 3 << "wait 0 ms" << QStringList{"1", "2wait 0 ms", "3"};
        QTest::newRow("four numbers on X") << 2 << "7 8 9 10" << QStringList{"17 8 9 10", "2", "3"};
        QTest::newRow("a script line on Z") << 4 << "0376: @18 = create random actor X Y Z"
            << QStringList{"1", "2", "30376: @18 = create random actor X Y Z"};
        QTest::newRow("lines that are no point, on X") << 2 << "a\r\nb\u2028c\x1b"
                                                       << QStringList{"1a b c", "2", "3"};
    }

    // A point fills the boxes as "Вставить координаты" would; any other text goes into
    // the box it fell on, in one line, as before.
    void dropOnABox()
    {
        QFETCH(int, box);
        QFETCH(QString, dropped);
        QFETCH(QStringList, expected);
        typeIntoBoxes({"1", "2", "3"});
        clipboard()->setText(QStringLiteral("on the clipboard"));
        QCOMPARE(drop(edit(box), dropped), Qt::CopyAction);
        QCOMPARE(boxes(), expected);
        QCOMPARE(clipboard()->text(), QStringLiteral("on the clipboard"));
    }

    // Each filled box takes its own Ctrl+Z; a text moved from another box is copied, so
    // the box it came from keeps it.
    void droppedPointIsUndoneBoxByBox()
    {
        typeIntoBoxes({"1", "2", "3"});
        QCOMPARE(drop(edit(3), QStringLiteral("4 5 6"), Qt::ShiftModifier), Qt::CopyAction);
        QCOMPARE(boxes(), (QStringList{"4", "5", "6"}));
        undoBoxByBox();
    }

    // The line box is no coordinate box: a point dropped there is text.
    void pointDroppedOnTheLineBox()
    {
        pick(1, 7);
        drop(edit(1), QStringLiteral("1 2 3"));
        QCOMPARE(edit(1)->text(), lineAt(0, 7) + QStringLiteral("1 2 3"));
        QCOMPARE(boxes(), (QStringList{"", "", ""}));
    }

    // Ctrl+V pastes the text as it is into the focused box only; Ctrl+Shift+V types nothing.
    void ordinaryPasteUnchanged()
    {
        clipboard()->setText(QStringLiteral("1,5\n2,5"));
        focus(edit(3));
        QTest::keyClick(edit(3), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(boxes(), (QStringList{"", "1,5 2,5", ""}));

        edit(1)->setText(QStringLiteral("line"));
        focus(edit(1));
        QTest::keyClick(edit(1), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit(1)->text(), QStringLiteral("line1,5 2,5"));
        pressKey(edit(1));
        QCOMPARE(edit(1)->text(), QStringLiteral("line1,5 2,5"));
        QCOMPARE(boxes(), (QStringList{"1.5", "2.5", ""}));
    }
};

QTEST_MAIN(TestMainWindowPaste)
#include "test_main_window_paste.moc"
