/*
 * Drives the main window's copy and apply buttons, its edit menu, the edit keys and the
 * right-click menu of a text box, and compares what the boxes and the clipboard hold afterwards.
 * The menu and the keys act on the box that has the focus, so the focus is set before a menu state
 * is read or an edit key is sent. The clipboard is shared by the steps of a test, and what one
 * step copies or cuts is often what a later one pastes. The last tests look at undo steps, the
 * length limit and how often a box is drawn.
 */
#include "MainWindowFixture.h"
#include "OneLineEdit.h"
#include "SpokenNote.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QToolTip>

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    // The int behind count must outlive this object, since the filter writes through the
    // reference. Qt drops the filter when the object is destroyed.
    PaintCounter(QWidget *widget, int &count)
        : Count(count)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        // False lets the event go on to the widget; true would keep the widget from being drawn.
        return false;
    }

private:
    int &Count;
};

} // namespace

class TestLineTools : public QObject, MainWindowFixture {
    Q_OBJECT

    // What the "правка" menu shows when it opens: the enabled state of its six items.
    QList<bool> menuState()
    {
        // The menu brings its items up to date when it is about to show; sending that signal by
        // hand does so without opening a popup. The states come in the order of the names below,
        // so index 3 is the paste item.
        auto *menu = get<QMenu>("EditMenu");
        emit menu->aboutToShow();
        QList<bool> state;
        for (const char *name : {"UndoAction", "SelectAllAction", "CopyAction", "PasteAction", "CutAction", "DeleteAction"})
            state << get<QAction>(name)->isEnabled();
        return state;
    }

private slots:
    void init()
    {
        // An earlier row's text would make the paste item available, so the clipboard is emptied
        // first.
        clipboard()->clear();
        QVERIFY(startForm());
    }

    void cleanup() { stopForm(); }

    void apply_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("z");
        QTest::addColumn<QString>("expected");

        QTest::newRow("ACTOR 7, typical") << 1 << 7 << "100.5" << "-20" << "10"
                                          << "0376: @18 = create random actor 100.5 -20 10";
        // The Y in $PLAYER_ACTOR comes before the placeholder Y, so replacing the first Y found
        // would damage the name.
        QTest::newRow("ACTOR 6, Y of the name before") << 1 << 6 << "1" << "2" << "3"
                                                       << "00A1: put actor $PLAYER_ACTOR at 1 2 3";
        // Here the same name follows the placeholders, so taking the last Y found would fail too.
        QTest::newRow("ACTOR 50, Y of the name after") << 1 << 50 << "1" << "2" << "3"
            << "04C4: create coordinate 1 2 3 from actor $PLAYER_ACTOR offset 0.0 6.2 0.5";
        QTest::newRow("CAR 28") << 2 << 28 << "-1.5" << "2" << "3.25"
            << "01B0:car $my_car stopped  0 ()near_point  -1.5 2 3.25 radius 4.0 4.0 4.0";
        // $cX, $cY and $cZ end in the letters but are names; a placeholder has to stand by itself.
        QTest::newRow("CAR 53, no placeholder") << 2 << 53 << "1" << "2" << "3"
            << "0407: create coordinate $cX $cY $cZ from car $bar offset 0.4 -3.8 1.6";
        // Empty boxes take the letters away and leave the spaces: those before X, Y and Z remain,
        // three in a row at the end.
        QTest::newRow("MISC 18, empty boxes") << 3 << 18 << "" << "" << ""
                                              << "0167: $60 = create_marker_at   ";
        QTest::newRow("MISC 32, names and xyz") << 3 << 32 << "7" << "8" << "9"
            << "046E: put_player $PLAYER_CHAR in_RC_mode_at 7 8 9 angle 40.09 RC_model [модель]xyz";
        // The values are neither trimmed nor searched again: after the word at come a space, the 5
        // with its own two spaces, a space, Y, a space and 1Z.
        QTest::newRow("texts as typed") << 3 << 12 << " 5 " << "Y" << "1Z"
                                        << "0395: clear_area 1 at  5  Y 1Z range 300.0";
        QTest::newRow("MISC 47, nothing to fill") << 3 << 47 << "1" << "2" << "3" << "0001: wait 0 ms";
    }

    void apply()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, z);
        QFETCH(QString, expected);

        pick(list, row);
        QTest::keyClicks(edit(2), x);
        QTest::keyClicks(edit(3), y);
        QTest::keyClicks(edit(4), z);
        QTest::mouseClick(get("ApplyButton"), Qt::LeftButton);
        QCOMPARE(edit(1)->text(), expected);
        QCOMPARE(edit(2)->text(), x);
        QCOMPARE(edit(3)->text(), y);
        QCOMPARE(edit(4)->text(), z);

        // The placeholders are gone, so a second press has nothing left to do.
        QTest::mouseClick(get("ApplyButton"), Qt::LeftButton);
        // In the row with texts as typed a single Y still stands in the line, but the y box holds
        // Y too, so replacing it changes nothing.
        QCOMPARE(edit(1)->text(), expected);
    }

    void applyWorksOnWhatTheBoxHolds()
    {
        // No list row is picked, so the text can come from nowhere but the box. The empty y and z
        // leave the two spaces behind the 1.
        edit(1)->setText(QStringLiteral("0000: typed by hand X Y Z"));
        edit(2)->setText(QStringLiteral("1"));
        QTest::mouseClick(get("ApplyButton"), Qt::LeftButton);
        QCOMPARE(edit(1)->text(), QStringLiteral("0000: typed by hand 1  "));
    }

    void copyButton_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("MISC 47") << 3 << 47 << "0001: wait 0 ms";
        // The space at the end belongs to the line and must reach the clipboard; trimming would
        // fail here.
        QTest::newRow("CAR 9, trailing space") << 2 << 9 << "041E: set radio station 3 ";
        QTest::newRow("ACTOR 51, longest") << 1 << 51
            << "0464: put actor $men into turret on car $b at car offset 0.4 -3.8 1.6 unknown 3 angle 270.0 with weapon 27";
    }

    void copyButton()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(QString, expected);
        pick(list, row);
        QTest::mouseClick(get("CopyButton"), Qt::LeftButton);
        QCOMPARE(clipboard()->text(), expected);
        // The click moves the focus to the button, yet the line box has its whole text selected.
        QCOMPARE(QApplication::focusWidget(), get("CopyButton"));
        QCOMPARE(edit(1)->text(), expected);
        QCOMPARE(edit(1)->selectedText(), expected);
    }

    void copyButtonFromTheKeyboard()
    {
        pick(1, 7);
        focus(get("CopyButton"));
        QTest::keyClick(get("CopyButton"), Qt::Key_Space);
        QCOMPARE(clipboard()->text(), QStringLiteral("0376: @18 = create random actor X Y Z"));
    }

    // An empty line box has nothing to give: what the user copied elsewhere stays.
    void copyButtonWithAnEmptyBox()
    {
        clipboard()->setText(QStringLiteral("copied elsewhere"));
        // First the box as it is at the start, before a row is picked; further down, a box that
        // was filled and then emptied.
        QVERIFY(edit(1)->text().isEmpty());
        QTest::mouseClick(get("CopyButton"), Qt::LeftButton);
        QCOMPARE(clipboard()->text(), QStringLiteral("copied elsewhere"));

        pick(1, 7);
        edit(1)->clear();
        QTest::mouseClick(get("CopyButton"), Qt::LeftButton);
        QCOMPARE(clipboard()->text(), QStringLiteral("copied elsewhere"));
    }

    void editMenu()
    {
        auto *menu = get<QMenu>("EditMenu");
        const QList<QAction *> items = menu->actions();
        // Guards the indexing below. More items may follow, but the first seven must keep this
        // order.
        QVERIFY(items.size() >= 7);
        struct Item {
            const char *name;
            const char *caption;
            QKeySequence key;
        };
        const Item expected[] = {
            {"UndoAction", "&Отменить", QKeySequence(Qt::CTRL | Qt::Key_Z)},
            {"SelectAllAction", "&Выделить всё", QKeySequence(Qt::CTRL | Qt::Key_A)},
            {"CopyAction", "&Копировать", QKeySequence(Qt::CTRL | Qt::Key_C)},
            {"CopyTickedAction", "Копировать отмеченные", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
            {"PasteAction", "&Вставить", QKeySequence(Qt::CTRL | Qt::Key_V)},
            {"CutAction", "&Вырезать", QKeySequence(Qt::CTRL | Qt::Key_X)},
            {"DeleteAction", "&Удалить", QKeySequence(Qt::Key_Delete)},
        };
        for (int i = 0; i < int(std::size(expected)); ++i) {
            QCOMPARE(items[i]->objectName(), QString::fromLatin1(expected[i].name));
            QCOMPARE(items[i]->text(), QString::fromUtf8(expected[i].caption));
            QCOMPARE(items[i]->shortcut(), expected[i].key);
        }
        // A second action beside UndoAction carries the other undo key, so the menu shows Ctrl+Z
        // while Alt+Backspace works as well.
        QCOMPARE(get<QAction>("Undo")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Backspace));
        for (const char *name : {"Undo", "SelectAll", "Copy", "Paste",
                                 "Cut", "Delete"})
            QVERIFY2(get<QAction>(name)->parent() == form->findChild<QObject *>(QStringLiteral("EditActions")), name);
    }

    void greyedWithoutATextBox_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"ActorList", "CarList", "MiscList", "CopyButton", "ApplyButton"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void greyedWithoutATextBox()
    {
        QFETCH(QString, name);
        // Gives the commands something to act on: a selected list item, text in two boxes and text
        // on the clipboard. Items that are grey are then grey because of the focus and not for
        // lack of content.
        pick(1, 7);
        get<QListWidget>("ActorList")->item(7)->setSelected(true);
        edit(2)->setText(QStringLiteral("12"));
        clipboard()->setText(QStringLiteral("on the clipboard"));
        auto *control = form->findChild<QWidget *>(name);
        focus(control);
        QCOMPARE(menuState(), QList<bool>(6, false));

        // Their keys do nothing at all there: no list copies its item, nothing is typed.
        const QString line = edit(1)->text();
        for (const QKeyCombination key :
             {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_A,
              Qt::CTRL | Qt::Key_Z, QKeyCombination(Qt::Key_Delete), Qt::ALT | Qt::Key_Backspace})
            QTest::keyClick(control, key.key(), key.keyboardModifiers());
        QCOMPARE(clipboard()->text(), QStringLiteral("on the clipboard"));
        QCOMPARE(edit(1)->text(), line);
        QCOMPARE(edit(2)->text(), QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), control);
    }

    void availabilityFollowsTheBox_data()
    {
        QTest::addColumn<int>("box");
        QTest::newRow("line box") << 1;
        QTest::newRow("coordinate box") << 3;
    }

    void availabilityFollowsTheBox()
    {
        QFETCH(int, box);
        QLineEdit *target = edit(box);
        focus(target);
        //                      undo   all    copy   paste  cut    delete
        QCOMPARE(menuState(), (QList<bool>{false, false, false, false, false, false}));
        QTest::keyClicks(target, QStringLiteral("123"));
        // Typing makes undo and select all available; copy, cut and delete wait for a selection,
        // and paste for text on the clipboard.
        QCOMPARE(menuState(), (QList<bool>{true, true, false, false, false, false}));
        target->setSelection(1, 1);
        QCOMPARE(menuState(), (QList<bool>{true, true, true, false, true, true}));
        clipboard()->setText(QStringLiteral("9"));
        QCOMPARE(menuState(), (QList<bool>{true, true, true, true, true, true}));

        // Neither an image nor rich text alone is text to paste.
        holdImage();
        QCOMPARE(menuState()[3], false);
        auto *html = new QMimeData;
        // This sets text/html and no text/plain, and the paste item goes by plain text.
        html->setHtml(QStringLiteral("<b>bold</b>"));
        clipboard()->setMimeData(html);
        QCOMPARE(menuState()[3], false);
        // The 2 is still selected, so a paste that went through would change the text.
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(target->text(), QStringLiteral("123"));
    }

    void commandKeys_data()
    {
        QTest::addColumn<int>("box");
        QTest::newRow("line box") << 1;
        QTest::newRow("coordinate box") << 2;
    }

    void commandKeys()
    {
        QFETCH(int, box);
        QLineEdit *target = edit(box);
        focus(target);
        QTest::keyClicks(target, QStringLiteral("123"));

        // Ctrl+A selects all; Shift+S types a capital S.
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(target->selectedText(), QStringLiteral("123"));
        // Drops the selection and puts the caret at the end, or the S would replace 123.
        target->end(false);
        QTest::keyClick(target, 'S', Qt::ShiftModifier);
        QCOMPARE(target->text(), QStringLiteral("123S"));

        // Ctrl+Z undoes, Alt+Backspace too.
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        // One undo takes back the S alone and the next takes back 123 as a whole, since the
        // selection and the caret's move came between the two runs of typing.
        QCOMPARE(target->text(), QStringLiteral("123"));
        QTest::keyClick(target, Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(target->text(), QString());

        // Ctrl+C copies the selection, Ctrl+X cuts it: it does not undo.
        QTest::keyClicks(target, QStringLiteral("123"));
        target->setSelection(1, 1);
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard()->text(), QStringLiteral("2"));
        QCOMPARE(target->text(), QStringLiteral("123"));
        QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(target->text(), QStringLiteral("13"));
        QCOMPARE(clipboard()->text(), QStringLiteral("2"));

        // Ctrl+V pastes over the selection.
        target->selectAll();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(target->text(), QStringLiteral("2"));

        // Del takes the selection only; with none, the character after the caret.
        target->setText(QStringLiteral("123"));
        target->setSelection(1, 1);
        QTest::keyClick(target, Qt::Key_Delete);
        QCOMPARE(target->text(), QStringLiteral("13"));
        target->setCursorPosition(0);
        QTest::keyClick(target, Qt::Key_Delete);
        QCOMPARE(target->text(), QStringLiteral("3"));
    }

    // The keys go by where the focus is in the window, not by a list of its controls: a
    // control added later is served too, and the box the user left is never acted on.
    void controlsAddedLater()
    {
        // Typed and not set, so that this box has an undo step: a Ctrl+Z that reached it by
        // mistake would show in the check at the end.
        QLineEdit *line = edit(1);
        focus(line);
        QTest::keyClicks(line, QStringLiteral("left alone"));
        clipboard()->setText(QStringLiteral("pasted"));

        // The parent deletes this box and, further down, the button, so the test does not.
        auto *box = new linetools::OneLineEdit(get("client"));
        box->setGeometry(8, 630, 100, 21);
        // A child added to a window already on show stays hidden until it is shown, and a hidden
        // widget cannot take the focus.
        box->show();
        focus(box);
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box->selectedText(), QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard()->text(), QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(box->text(), QString());
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("abc"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QString());
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("abc"));
        // The cut above left abc on the clipboard, and there are still steps to undo, so with a
        // part selected the six items are available.
        box->setSelection(1, 1);
        //                      undo   all    copy   paste  cut    delete
        QCOMPARE(menuState(), (QList<bool>{true, true, true, true, true, true}));

        auto *button = new QPushButton(QStringLiteral("new"), get("client"));
        button->setGeometry(120, 630, 60, 21);
        button->show();
        focus(button);
        // With the focus on a button the items go grey, though the clipboard still holds text.
        QCOMPARE(menuState(), QList<bool>(6, false));
        for (const QKeyCombination key : {Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_A,
                                          QKeyCombination(Qt::Key_Delete), Qt::CTRL | Qt::Key_Z})
            QTest::keyClick(button, key.key(), key.keyboardModifiers());
        QCOMPARE(line->text(), QStringLiteral("left alone"));
        QCOMPARE(box->text(), QStringLiteral("abc"));
    }

    // While a menu shows "Вставить", a new clipboard content greys it or brings it back.
    void pasteFollowsTheClipboardWhileAMenuShows()
    {
        QLineEdit *target = edit(1);
        focus(target);
        clipboard()->setText(QStringLiteral("9"));

        auto *menu = get<QMenu>("EditMenu");
        // popup() returns at once, unlike exec(), so the clipboard can change while the menu is
        // open.
        menu->popup(form->mapToGlobal(QPoint(10, 10)));
        QCOMPARE(QApplication::activePopupWidget(), menu);
        QVERIFY(get<QAction>("PasteAction")->isEnabled());
        holdImage();
        QVERIFY(!get<QAction>("PasteAction")->isEnabled());
        clipboard()->setText(QStringLiteral("9"));
        QVERIFY(get<QAction>("PasteAction")->isEnabled());
        menu->close();

        QList<bool> shown;
        withContextMenu(target, [&shown](QMenu *popup) {
            // Finds the item by its caption; a missing item gives false, which the first result,
            // expected to be true, would expose.
            const auto paste = [popup] {
                for (QAction *action : popup->actions()) {
                    if (action->text() == QStringLiteral("&Вставить"))
                        return action->isEnabled();
                }
                return false;
            };
            // The results are gathered here and compared outside, because a failed QCOMPARE in
            // here would return from the lambda alone.
            shown << paste();
            holdImage();
            shown << paste();
            clipboard()->setText(QStringLiteral("9"));
            shown << paste();
        });
        QCOMPARE(shown, (QList<bool>{true, false, true}));
    }

    void menuItems()
    {
        QLineEdit *target = edit(4);
        focus(target);
        QTest::keyClicks(target, QStringLiteral("123"));
        target->setSelection(1, 1);
        get<QAction>("DeleteAction")->trigger();
        QCOMPARE(target->text(), QStringLiteral("13"));
        get<QAction>("UndoAction")->trigger();
        QCOMPARE(target->text(), QStringLiteral("123"));
        get<QAction>("SelectAllAction")->trigger();
        QCOMPARE(target->selectedText(), QStringLiteral("123"));
        get<QAction>("CutAction")->trigger();
        QCOMPARE(target->text(), QString());
        QCOMPARE(clipboard()->text(), QStringLiteral("123"));
        get<QAction>("PasteAction")->trigger();
        get<QAction>("PasteAction")->trigger();
        // The second paste goes in behind the first, where the caret was left.
        QCOMPARE(target->text(), QStringLiteral("123123"));
        target->setSelection(0, 2);
        get<QAction>("CopyAction")->trigger();
        QCOMPARE(clipboard()->text(), QStringLiteral("12"));
    }

    // The right-click menu pastes through the same one-line rule as the keys, and shows the
    // access letters and keys of the "правка" menu.
    void contextMenu()
    {
        QLineEdit *target = edit(2);
        focus(target);
        target->setText(QStringLiteral("123"));
        target->setSelection(1, 1);
        clipboard()->setText(QStringLiteral("a\nb"));
        QStringList captions;
        QList<QKeySequence> keys;
        // Starts true and is narrowed by each item, so one hidden key is enough to make it false.
        bool keysShown = true;
        withContextMenu(target, [&](QMenu *menu) {
            for (QAction *action : menu->actions()) {
                // Separators are left out so that captions and keys share their indexes and the
                // first seven can be compared as a list.
                if (action->isSeparator())
                    continue;
                captions << action->text();
                keys << action->shortcut();
                keysShown &= action->isShortcutVisibleInContextMenu();
                // Pastes from inside the menu's callback; with the 2 selected, a, LF, b turns 123
                // into 1a b3.
                if (action->text() == QStringLiteral("&Вставить"))
                    action->trigger();
            }
        });
        // The box's own commands; the window's follow them.
        QCOMPARE(captions.mid(0, 7), (QStringList{"&Отменить", "&Повторить", "&Вырезать", "&Копировать",
                                                  "&Вставить", "&Удалить", "&Выделить всё"}));
        QCOMPARE(keys.mid(0, 7), (QList<QKeySequence>{
            QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(QKeySequence::Redo),
            QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_C),
            QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::Key_Delete),
            QKeySequence(Qt::CTRL | Qt::Key_A)}));
        QVERIFY(keysShown);
        // The menu's keys are the "правка" menu's, item for item.
        for (const char *name : {"UndoAction", "CutAction", "CopyAction", "PasteAction", "DeleteAction", "SelectAllAction"}) {
            const QAction *item = get<QAction>(name);
            const qsizetype at = captions.indexOf(item->text());
            // A result of -1 would mean that the box's menu lacks the caption, and keys must not
            // be indexed with it.
            QVERIFY2(at >= 0, name);
            QCOMPARE(keys[at], item->shortcut());
        }
        QCOMPARE(target->text(), QStringLiteral("1a b3"));
    }

    // Typing, a paste, typing again: three steps back, as in every editor.
    void pasteIsAnUndoStepOfItsOwn()
    {
        QLineEdit *target = edit(3);
        focus(target);
        clipboard()->setText(QStringLiteral("12"));
        QTest::keyClicks(target, QStringLiteral("ab"));
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(target, QStringLiteral("cd"));
        QCOMPARE(target->text(), QStringLiteral("ab12cd"));
        QStringList steps;
        // The text goes from ab12cd to ab12, then ab, then empty: the paste joins neither the
        // typing before it nor the typing after.
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
            steps << target->text();
        }
        QCOMPARE(steps, (QStringList{"ab12", "ab", ""}));
    }

    // A paste that would take the box past its limit goes in not at all, not cut: the box
    // keeps what it held and a note beside it says why. Up to the limit it goes in whole.
    void pastePastTheLimitIsRefusedWhole()
    {
        QLineEdit *target = edit(2);
        focus(target);
        target->setText(QStringLiteral("abc"));
        target->setSelection(1, 1);
        // Two of the three characters stay, as the selected b is replaced, so the limit leaves
        // LongestText - 2 units. A count that forgot the selection would refuse the second paste
        // below.
        const qsizetype room = linetools::OneLineEdit::LongestText - 2;
        clipboard()->setText(QString(room + 1, u'7'));
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(target->text(), QStringLiteral("abc"));
        // The refused paste leaves the selection too, which the next paste depends on.
        QCOMPARE(target->selectedText(), QStringLiteral("b"));
        // The tip need not be up by the time the key press returns, so this waits for it.
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().startsWith(QStringLiteral("Не вставлено")), qPrintable(QToolTip::text()));
        // Heard as well: a tool tip alone never reaches a screen reader's voice.
        auto *note = target->window()->findChild<SpokenNote *>();
        QVERIFY(note && note->isVisible());
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(note);
        QCOMPARE(heard->role(), QAccessible::Notification);
        // The spoken name must be the very text shown, so that both ways of telling the user say
        // the same.
        QCOMPARE(heard->text(QAccessible::Name), QToolTip::text());

        clipboard()->setText(QString(room, u'7'));
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        // The kept a and c stand on either side of just enough sevens to reach the limit.
        QCOMPARE(target->text().size(), linetools::OneLineEdit::LongestText);
        QVERIFY(target->text().startsWith(QStringLiteral("a7")) && target->text().endsWith(QStringLiteral("7c")));
    }

    // Each blink draws the box, and every drawing lays its whole text out anew: a long text
    // keeps its caret lit, so that with no input nothing is drawn at all.
    void longTextKeepsItsCaretLit()
    {
        QLineEdit *target = edit(3);
        focus(target);
        int paints = 0;
        // Declared after paints, so it is destroyed first and its reference stays good.
        PaintCounter counter(target, paints);
        // Shows first that an empty box with the focus does blink, or the silence later on would
        // prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(paints >= 2, 3000);

        target->setText(QString(100'000, u'7'));
        target->end(false);
        QTRY_VERIFY(paints >= 3);
        // Longer than two blinks, after the drawing that the new text asked for.
        QTest::qWait(200);
        paints = 0;
        // cursorFlashTime() covers one full cycle, caret on and off, so a blinking caret would ask
        // for about four drawings in this time.
        QTest::qWait(QGuiApplication::styleHints()->cursorFlashTime() * 2);
        QCOMPARE(paints, 0);

        // The blinking must come back once the text is short again. Three drawings are awaited,
        // because the new text by itself causes one.
        target->setText(QStringLiteral("short"));
        QTRY_VERIFY_WITH_TIMEOUT(paints >= 3, 3000);
    }
};

QTEST_MAIN(TestLineTools)
#include "test_line_tools.moc"
