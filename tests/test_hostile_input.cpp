/*
 * Feeds line breaks, control characters, unpaired surrogates and very long texts to the main
 * window's four boxes by paste, key press, input method and drop, and checks what the boxes then
 * hold. The expected texts follow one rule: a break becomes a space, CR LF counts as one break,
 * and other control and invisible formatting characters go, except the tab. Qt Test wraps each
 * data row in init and cleanup, so a row starts with an emptied clipboard and a newly started
 * form. The copy button writes to the clipboard that pastes read from, so a loop over the boxes
 * has to fill it again.
 */
#include "MainWindowFixture.h"

#include <QAction>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

#include <initializer_list>

namespace {

// Every character Unicode makes a mandatory line break, CR LF counting as CR and LF.
const char16_t LineBreaks[] = {u'\n', u'\r', u'\v', u'\f', 0x85, 0x2028, 0x2029};

bool hasLineBreak(const QString &text)
{
    for (const char16_t each : LineBreaks) {
        if (text.contains(QChar(each)))
            return true;
    }
    return false;
}

// `piece` repeated to at least 100,000 UTF-16 code units.
QString huge(const QString &piece)
{
    // Rounds the count up: a piece of 38 units gives (100,000 + 37) / 38 = 2,632 copies, which is
    // 100,016 units. The piece must not be empty, or this divides by zero.
    return piece.repeated((100'000 + piece.size() - 1) / piece.size());
}

// UTF-16 code units as given, so that NULs and unpaired surrogates can be written.
QString units(std::initializer_list<char16_t> units)
{
    // The length comes from the list and not from a terminator, so a 0 stays in the text. QString
    // copies the units, which matters because the list's array lives no longer than the call. The
    // cast relies on QChar being one 16-bit unit, like char16_t.
    return QString(reinterpret_cast<const QChar *>(units.begin()), qsizetype(units.size()));
}

// High followed by Low is the pair for U+1F600; one of them alone, or the two reversed, is
// unpaired.
constexpr char16_t High = 0xd83d;
constexpr char16_t Low = 0xde00;

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. QObject has to be the first base for moc to accept the class.
class TestHostileInput : public QObject, MainWindowFixture {
    Q_OBJECT

    bool pasteOffered() const { return offeredInEditMenu("PasteAction"); }

    // The line box's text must come back from "копировать" unchanged, whatever it holds.
    // An empty box leaves the clipboard as it was.
    void copyGivesBackTheLine()
    {
        const QString line = edit(1)->text();
        const QString expected = line.isEmpty() ? clipboard()->text() : line;
        QTest::mouseClick(get("CopyButton"), Qt::LeftButton);
        // Comparing the sizes first makes a failure print two numbers; QVERIFY on the texts keeps
        // 100,000 characters out of the log.
        QCOMPARE(clipboard()->text().size(), expected.size());
        QVERIFY(clipboard()->text() == expected);
    }

private slots:
    void init()
    {
        // Cleared before the form starts, so that text left by an earlier row cannot pass for this
        // row's.
        clipboard()->clear();
        QVERIFY(startForm());
    }

    void cleanup() { stopForm(); }

    void paste_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("expected");
        // Turns one case into three rows, one for each route; the route ends up in the row's name
        // and in its first column.
        const auto row = [](const char *name, const QString &offered, const QString &expected) {
            for (const char *route : {"Ctrl+V", "Shift+Insert", "menu"})
                QTest::addRow("%s, %s", name, route) << QString::fromLatin1(route) << offered << expected;
        };

        row("LF", "a\nb", "a b");
        row("CR LF", "a\r\nb", "a b");
        row("CR LF at the end", "a\r\nb\r\n", "a b ");
        row("CR", "a\rb", "a b");
        // The first CR is a break of its own and the CR LF after it is one more, hence two spaces.
        // LF CR below is no pair, so it makes two as well.
        row("CR CR LF", "a\r\r\nb", "a  b");
        row("LF CR", "a\n\rb", "a  b");
        row("line separator", QStringLiteral("a\u2028b"), "a b");
        row("paragraph separator", QStringLiteral("a\u2029b"), "a b");
        row("vertical tab", "a\vb", "a b");
        row("form feed", "a\fb", "a b");
        row("next line", QStringLiteral("a\u0085b"), "a b");
        row("only breaks", QStringLiteral("\r\n\n\r\u2028"), "    ");
        row("tab stays", "a\tb", "a\tb");
        row("tabs stay", "\ta\t\tb\t", "\ta\t\tb\t");
        // The other control characters go, the tab aside; nothing else does.
        row("NUL", units({u'a', 0, u'b', 0}), "ab");
        // Of the escape sequence just the 0x1b goes; the [1m after it is ordinary text and stays.
        row("C0 controls", units({1, u'a', 7, 8, 0x1b, u'[', u'1', u'm', 0x1f}), "a[1m");
        row("DEL", units({u'a', 0x7f, u'b'}), "ab");
        // U+0085 lies in this range too, but as a line break it becomes a space, as the row for
        // next line shows.
        row("C1 controls", units({0x80, u'a', 0x9b, u'b', 0x9f}), "ab");
        row("only controls", units({0, 0x1b, 0x7f, 0x9c}), "");
        // Invisible, yet copied back out: a line that reads one way and compiles another.
        row("bidirectional overrides", QStringLiteral("\u202a1\u202b2\u202c3\u202d4\u202e5"), "12345");
        row("bidirectional isolates", QStringLiteral("\u20661\u20672\u20683\u20694"), "1234");
        row("bidirectional marks", QStringLiteral("a\u200eb\u200fc\u061cd"), "abcd");
        row("zero-width characters", QStringLiteral("a\u200bb\u200cc\u200dd\u2060e"), "abcde");
        row("byte-order marks", QStringLiteral("\ufeffa\ufeff"), "a");
        row("soft hyphen", QStringLiteral("ac\u00adtor"), "actor");
        row("tag characters", QStringLiteral("a\U000E0001\U000E0041b"), "ab");
        // U+2011 sits in the same Unicode block as the zero-width characters and overrides above,
        // so dropping the whole block would fail here. The emoji checks that a valid surrogate
        // pair survives.
        row("visible neighbours stay", QStringLiteral("\u00a0\u2011\u2212\U0001F600"),
            QStringLiteral("\u00a0\u2011\u2212\U0001F600"));
        // Unpaired surrogates break no line: they stay, and copy back as they are.
        row("lone high surrogate", units({u'a', High, u'b'}), units({u'a', High, u'b'}));
        row("lone low surrogate", units({Low, u'b'}), units({Low, u'b'}));
        row("surrogates reversed", units({u'0', Low, High}), units({u'0', Low, High}));
        // A break right after an unpaired high surrogate must still be seen, not taken for the
        // second half of a pair.
        row("surrogate then break", units({High, u'\n'}), units({High, u' '}));

        const QString line = QStringLiteral("0376: @18 = create random actor X Y Z");
        // Past QLineEdit's default limit of 32 767.
        row("40,000 characters", QStringLiteral("0123456789").repeated(4'000),
            QStringLiteral("0123456789").repeated(4'000));
        row("100,000 characters", huge(line + u' '), huge(line + u' '));
        // One piece is 14 units and becomes 12: CR LF shrinks to one space and the NUL goes. The
        // expected text is therefore built from the number of pieces, 100,002 / 14 = 7,143, and
        // not from the length.
        const QString breaks = QStringLiteral("X\r\nY\nZ\r\u2028\u2029\v\f\u0085\t") + QChar(0);
        row("100,000 characters, breaks everywhere", huge(breaks),
            QStringLiteral("X Y Z      \t").repeated(huge(breaks).size() / breaks.size()));
        row("100,000 characters, astral", huge(QStringLiteral("\U0001F600")),
            huge(QStringLiteral("\U0001F600")));
    }

    // Each route a paste takes, in each of the four boxes.
    void paste()
    {
        QFETCH(QString, route);
        QFETCH(QString, offered);
        QFETCH(QString, expected);
        for (int box = 1; box <= 4; ++box) {
            const QByteArray where = edit(box)->objectName().toUtf8();
            QLineEdit *target = edit(box);
            target->clear();
            // Set anew for each box, because the copy at the end of the last pass may have put the
            // line box's text on the clipboard.
            clipboard()->setText(offered);
            focus(target);
            // Also true for the row with nothing but control characters: the menu goes by the
            // presence of text, not by what a paste would leave of it.
            QVERIFY2(pasteOffered(), where);
            if (route == u"menu")
                get<QAction>("PasteAction")->trigger();
            else
                QTest::keySequence(target, QKeySequence(route));
            QVERIFY2(!hasLineBreak(target->text()), where);
            QVERIFY2(target->text() == expected, where);
            // The caret goes by the cleaned text: a, CR, LF, b is offered as four units and leaves
            // it at 3.
            QCOMPARE(target->cursorPosition(), target->text().size());
            copyGivesBackTheLine();
        }
    }

    void pasteWithoutText_data()
    {
        QTest::addColumn<QString>("holds");
        QTest::addColumn<bool>("offered");
        for (const char *holds : {"image", "HTML", "nothing"})
            QTest::newRow(holds) << QString::fromLatin1(holds) << false;
        // Announced as text, which is all the menu asks about: offered, it pastes nothing.
        QTest::newRow("empty text") << QStringLiteral("empty text") << true;
    }

    void pasteWithoutText()
    {
        QFETCH(QString, holds);
        QFETCH(bool, offered);
        for (int box = 1; box <= 4; ++box) {
            const QByteArray where = edit(box)->objectName().toUtf8();
            if (holds == u"nothing") {
                clipboard()->clear();
            } else {
                auto *data = new QMimeData;
                if (holds == u"image")
                    data->setImageData(QImage(64, 64, QImage::Format_ARGB32));
                else if (holds == u"HTML")
                    data->setHtml(QStringLiteral("<p>0376: @18 = create random actor X Y Z</p>"));
                else
                    data->setText(QString());
                // The clipboard takes ownership of the data, so it is not deleted here and each
                // box gets a new object.
                clipboard()->setMimeData(data);
            }
            QLineEdit *target = edit(box);
            target->setText(QStringLiteral("12"));
            // With the 1 selected, a paste of an empty text that went through would show: it would
            // replace the 1 and leave 2.
            target->setSelection(0, 1);
            focus(target);
            QVERIFY2(pasteOffered() == offered, where);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            get<QAction>("PasteAction")->trigger();
            QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
            QVERIFY2(target->text() == QStringLiteral("12"), where);
        }
    }

    // The clipboard's owner may have stopped answering, or hold megabytes. Start-up,
    // typing, every edit key but a paste and a new content arriving ask it nothing. A
    // menu that opens asks whether it holds text, and a paste reads the text.
    void clipboardAskedOnlyForAMenuOrAPaste()
    {
        // init has already started the form. It is stopped and started again with the counting
        // data in place, so that reads made during start-up are counted.
        stopForm();
        const QString line = QStringLiteral("0001: wait 0 ms");
        QPointer<WatchedMimeData> held = hold(line);
        QVERIFY(startForm());
        QLineEdit *target = edit(1);
        focus(target);
        QTest::keyClicks(target, QStringLiteral("12"));
        // Copy and cut are left out: they would replace the clipboard's content, and with it the
        // object that counts.
        for (const QKeyCombination key :
             {Qt::CTRL | Qt::Key_A, QKeyCombination(Qt::Key_Delete), Qt::CTRL | Qt::Key_Z,
              Qt::ALT | Qt::Key_Backspace, QKeyCombination(Qt::Key_Home), Qt::SHIFT | Qt::Key_End,
              QKeyCombination(Qt::Key_Backspace), Qt::ALT | Qt::Key_Backspace})
            QTest::keyClick(target, key.key(), key.keyboardModifiers());
        focus(list(2));
        QTest::keyClick(list(2), Qt::Key_Down);
        QTest::keyClick(list(2), Qt::Key_V, Qt::ControlModifier);
        // QPointer turns null when its object is destroyed, so this guards the two reads below.
        QVERIFY(held);
        QCOMPARE(held->FormatReads, 0);
        QCOMPARE(held->DataReads, 0);

        held = hold(line);
        focus(target);
        QCOMPARE(held->FormatReads, 0);
        QCOMPARE(held->DataReads, 0);
        QVERIFY(pasteOffered());
        QVERIFY(held->FormatReads > 0);

        // Set back to 0 so that the check after the context menu counts that menu's reads and not
        // those of the edit menu.
        held->FormatReads = 0;
        bool pasteShown = false;
        withContextMenu(target, [&pasteShown](QMenu *menu) {
            for (QAction *action : menu->actions())
                pasteShown |= action->text() == QStringLiteral("&Вставить") && action->isEnabled();
        });
        QVERIFY(pasteShown);
        QVERIFY(held->FormatReads > 0);

        held->DataReads = 0;
        target->selectAll();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(target->text(), line);
        QVERIFY(held->DataReads > 0);
    }

    // Text that reaches a box without a paste: a key press carrying a line separator or
    // several characters, as input tools and some layouts send, and an input method's
    // commit. Breaks become spaces and other control characters go, as in a paste; a key
    // QLineEdit refuses stays refused.
    void typedBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("afterKey");
        // The commit follows the key in the same box, so this column holds the outcome of both: 1,
        // LF, 2 gives a1 2 by key and a1 21 2 after the commit.
        QTest::addColumn<QString>("afterCommit");
        QTest::newRow("line separator") << QStringLiteral("\u2028") << "a " << "a  ";
        QTest::newRow("paragraph separator") << QStringLiteral("\u2029") << "a " << "a  ";
        // Here the two ways differ: QLineEdit refuses a key press whose text starts with a control
        // character, while the commit goes through and its break turns into a space.
        QTest::newRow("next line") << QStringLiteral("\u0085") << "a" << "a ";
        QTest::newRow("several characters") << "1\n2" << "a1 2" << "a1 21 2";
        QTest::newRow("CR LF inside") << "x\r\ny" << "ax y" << "ax yx y";
        QTest::newRow("NUL inside") << units({u'1', 0, u'2'}) << "a12" << "a1212";
        QTest::newRow("escape sequence") << "\x1b[1m" << "a" << "a[1m";
        QTest::newRow("DEL") << units({0x7f}) << "a" << "a";
        QTest::newRow("C1 inside") << units({u'1', 0x9b, u'2'}) << "a12" << "a1212";
        QTest::newRow("right-to-left override") << QStringLiteral("\u202e") << "a" << "a";
        QTest::newRow("override inside") << QStringLiteral("1\u202e2") << "a12" << "a1212";
        QTest::newRow("byte-order mark") << QStringLiteral("\ufeff") << "a" << "a";
    }

    void typedBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, afterKey);
        QFETCH(QString, afterCommit);
        for (int box = 1; box <= 4; ++box) {
            const QByteArray where = edit(box)->objectName().toUtf8();
            QLineEdit *target = edit(box);
            target->setText(QStringLiteral("a"));
            focus(target);
            // Key_unknown matches no command key, so the box has just the text of the event to act
            // on.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
            QApplication::sendEvent(target, &release);
            QVERIFY2(target->text() == afterKey, where + " key: " + target->text().toUtf8());

            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(target, &commit);
            QVERIFY2(target->text() == afterCommit, where + " input method: " + target->text().toUtf8());
            copyGivesBackTheLine();
        }
    }

    // A drop from another program keeps to the same rule as a paste.
    void drop()
    {
        QMimeData dropped;
        // CR LF, U+2028 and 0x85 each become a space, the tab stays, and NUL, 0x1b and U+202E go.
        dropped.setText(units({u'1', u'\r', u'\n', u'2', 0, u'\u2028', u'3', 0x1b, u'\t', 0x85, 0x202e}));
        for (int box = 1; box <= 4; ++box) {
            const QByteArray where = edit(box)->objectName().toUtf8();
            QLineEdit *target = edit(box);
            target->setText(QStringLiteral("a"));
            // A point near the right edge lies past the text, so the drop lands behind the a and
            // not before it.
            const QPointF end(target->width() - 2, target->height() / 2);
            QDropEvent event(end, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            // Straight to the box: QApplication hands a drop only to the target of a drag
            // in progress, and offscreen there is none.
            static_cast<QObject *>(target)->event(&event);
            QVERIFY2(event.isAccepted(), where);
            QVERIFY2(target->text() == QStringLiteral("a1 2 3\t "), where + ": " + target->text().toUtf8());
        }
    }

    // Return still ends the edit rather than typing anything.
    void returnTypesNothing()
    {
        QLineEdit *target = edit(2);
        target->setText(QStringLiteral("1"));
        focus(target);
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        // Ctrl+J is the control chord for a line feed, hence its place beside the two Enter keys.
        QTest::keyClick(target, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(target->text(), QStringLiteral("1"));
    }

    void applyHostileCoordinates_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("z");

        QTest::newRow("breaks") << "1\r\n" << QStringLiteral("\u20282") << "\f3\v";
        QTest::newRow("NUL") << units({0}) << units({u'2', 0}) << units({0, u'3'});
        QTest::newRow("lone surrogates") << units({High}) << units({Low}) << units({Low, High});
        // The three values must go in at one stroke: replacing X first and Y afterwards would hit
        // the Y that came from the x box. The line has to end in Y Z, a space, X, two spaces, Z
        // and a space.
        QTest::newRow("placeholders in the values") << "Y Z" << "X" << " Z ";
        QTest::newRow("tabs") << "\t" << "\t\t" << "";
        // The boxes stay below QLineEdit's default limit, but the finished line does not: 32 +
        // 20,000 + 1 + 20,000 + 1 + 1 = 40,035 characters.
        QTest::newRow("a line past 32,767 characters") << QStringLiteral("1").repeated(20'000)
                                                       << QStringLiteral("2").repeated(20'000) << "3";
        QTest::newRow("100,000 characters each") << huge(QStringLiteral("-1.5 "))
                                                 << huge(QStringLiteral("Y "))
                                                 << huge(QStringLiteral("\U0001F600"));
    }

    // The coordinate boxes are filled by paste, as a user would bring in such text.
    void applyHostileCoordinates()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, z);
        list(1)->setCurrentRow(7);
        QCOMPARE(edit(1)->text(), QStringLiteral("0376: @18 = create random actor X Y Z"));

        QString boxes[3];
        const QString values[] = {x, y, z};
        for (int i = 0; i < 3; ++i) {
            clipboard()->setText(values[i]);
            focus(edit(i + 2));
            QTest::keyClick(edit(i + 2), Qt::Key_V, Qt::ControlModifier);
            // The expected line is built from what the boxes hold after the paste, so this test
            // judges the filling in and leaves the exact cleaning to paste().
            boxes[i] = edit(i + 2)->text();
            QVERIFY(!hasLineBreak(boxes[i]));
        }
        QTest::mouseClick(get("ApplyButton"), Qt::LeftButton);

        const QString expected = QStringLiteral("0376: @18 = create random actor ") + boxes[0]
                                 + u' ' + boxes[1] + u' ' + boxes[2];
        QVERIFY(!hasLineBreak(edit(1)->text()));
        QCOMPARE(edit(1)->text().size(), expected.size());
        QVERIFY(edit(1)->text() == expected);
        for (int i = 0; i < 3; ++i)
            QVERIFY(edit(i + 2)->text() == boxes[i]);
        copyGivesBackTheLine();
    }
};

QTEST_MAIN(TestHostileInput)
#include "test_hostile_input.moc"
