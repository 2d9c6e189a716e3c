#include "MainWindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <initializer_list>

namespace {

QClipboard *Clipboard()
{
    return QGuiApplication::clipboard();
}

// Every character Unicode makes a mandatory line break, CR LF counting as CR and LF.
const char16_t LineBreaks[] = {u'\n', u'\r', u'\v', u'\f', 0x85, 0x2028, 0x2029};

bool HasLineBreak(const QString &text)
{
    for (const char16_t each : LineBreaks) {
        if (text.contains(QChar(each)))
            return true;
    }
    return false;
}

// `piece` repeated to at least 100,000 UTF-16 code units.
QString Huge(const QString &piece)
{
    return piece.repeated((100'000 + piece.size() - 1) / piece.size());
}

// UTF-16 code units as given, so that NULs and unpaired surrogates can be written.
QString Units(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar *>(units.begin()), qsizetype(units.size()));
}

constexpr char16_t High = 0xd83d;
constexpr char16_t Low = 0xde00;

} // namespace

class TestHostileInput : public QObject, MainWindowFixture {
    Q_OBJECT

    void focus(QWidget *widget)
    {
        widget->setFocus();
        QCOMPARE(QApplication::focusWidget(), widget);
    }

    // Whether "Вставить" shows enabled once the "правка" menu opens.
    bool pasteOffered()
    {
        emit get<QMenu>("N2")->aboutToShow();
        return get<QAction>("N6")->isEnabled();
    }

    // The line box's text must come back from "копировать" unchanged, whatever it holds.
    void copyGivesBackTheLine()
    {
        const QString line = edit(1)->text();
        QTest::mouseClick(get("Button1"), Qt::LeftButton);
        QCOMPARE(Clipboard()->text().size(), line.size());
        QVERIFY(Clipboard()->text() == line);
    }

private slots:
    void init()
    {
        Clipboard()->clear();
        QVERIFY(StartForm());
    }

    void cleanup() { StopForm(); }

    void paste_data()
    {
        QTest::addColumn<QString>("clipboard");
        // What the box holds afterwards, before its length limit cuts it.
        QTest::addColumn<QString>("expected");

        QTest::newRow("LF") << "a\nb" << "a b";
        QTest::newRow("CR LF") << "a\r\nb" << "a b";
        QTest::newRow("CR") << "a\rb" << "a b";
        QTest::newRow("CR CR LF") << "a\r\r\nb" << "a  b";
        QTest::newRow("LF CR") << "a\n\rb" << "a  b";
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << "a b";
        QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b") << "a b";
        QTest::newRow("vertical tab") << "a\vb" << "a b";
        QTest::newRow("form feed") << "a\fb" << "a b";
        QTest::newRow("next line") << QStringLiteral("a\u0085b") << "a b";
        QTest::newRow("only breaks") << QStringLiteral("\r\n\n\r\u2028") << "    ";
        QTest::newRow("tabs stay") << "\ta\t\tb\t" << "\ta\t\tb\t";
        // NULs and unpaired surrogates break no line: they stay, and copy back as they are.
        QTest::newRow("NUL stays") << Units({u'a', 0, u'b', 0}) << Units({u'a', 0, u'b', 0});
        QTest::newRow("lone high surrogate") << Units({u'a', High, u'b'}) << Units({u'a', High, u'b'});
        QTest::newRow("lone low surrogate") << Units({Low, u'b'}) << Units({Low, u'b'});
        QTest::newRow("surrogates reversed") << Units({u'0', Low, High}) << Units({u'0', Low, High});
        QTest::newRow("surrogate then break") << Units({High, u'\n'}) << Units({High, u' '});

        const QString line = QStringLiteral("0376: @18 = create random actor X Y Z");
        QTest::newRow("100,000 characters") << Huge(line + u' ') << Huge(line + u' ');
        QTest::newRow("100,000 characters, breaks everywhere")
            << Huge(QStringLiteral("X\r\nY\nZ\r\u2028\u2029\v\f\u0085\t") + QChar(0))
            << Huge(QStringLiteral("X Y Z      \t") + QChar(0));
        // The box's length limit, an odd number, falls between the halves of a pair.
        QTest::newRow("100,000 characters, astral") << Huge(QStringLiteral("\U0001F600"))
                                                    << Huge(QStringLiteral("\U0001F600"));
    }

    // Ctrl+V and the "Вставить" menu item, in each of the four boxes.
    void paste()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        for (int box = 1; box <= 4; ++box) {
            for (const bool byKey : {true, false}) {
                const QByteArray where = "Edit" + QByteArray::number(box) + (byKey ? " Ctrl+V" : " menu");
                QLineEdit *target = edit(box);
                target->clear();
                Clipboard()->setText(clipboard);
                focus(target);
                QVERIFY2(pasteOffered(), where);
                if (byKey)
                    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
                else
                    get<QAction>("N6")->trigger();
                QVERIFY2(!HasLineBreak(target->text()), where);
                QVERIFY2(target->text() == expected.left(target->maxLength()), where);
                QCOMPARE(target->cursorPosition(), target->text().size());
                copyGivesBackTheLine();
            }
        }
    }

    void pasteGreyedWithoutText_data()
    {
        QTest::addColumn<QString>("holds");
        for (const char *holds : {"image", "HTML", "empty text", "nothing"})
            QTest::newRow(holds) << QString::fromLatin1(holds);
    }

    void pasteGreyedWithoutText()
    {
        QFETCH(QString, holds);
        for (int box = 1; box <= 4; ++box) {
            const QByteArray where = "Edit" + QByteArray::number(box);
            if (holds == u"nothing") {
                Clipboard()->clear();
            } else {
                auto *data = new QMimeData;
                if (holds == u"image")
                    data->setImageData(QImage(64, 64, QImage::Format_ARGB32));
                else if (holds == u"HTML")
                    data->setHtml(QStringLiteral("<p>0376: @18 = create random actor X Y Z</p>"));
                else
                    data->setText(QString());
                Clipboard()->setMimeData(data);
            }
            QLineEdit *target = edit(box);
            target->setText(QStringLiteral("12"));
            target->setSelection(0, 1);
            focus(target);
            QVERIFY2(!pasteOffered(), where);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            get<QAction>("N6")->trigger();
            QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
            QVERIFY2(target->text() == QStringLiteral("12"), where);
        }
    }

    // Text that reaches a box without a paste: a key press carrying a line separator or
    // several characters, as input tools and some layouts send, and an input method's
    // commit. Breaks become spaces, as in a paste; a key QLineEdit refuses stays refused.
    void typedBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("afterKey");
        QTest::addColumn<QString>("afterCommit");
        QTest::newRow("line separator") << QStringLiteral("\u2028") << "a " << "a  ";
        QTest::newRow("paragraph separator") << QStringLiteral("\u2029") << "a " << "a  ";
        QTest::newRow("next line") << QStringLiteral("\u0085") << "a" << "a ";
        QTest::newRow("several characters") << "1\n2" << "a1 2" << "a1 21 2";
        QTest::newRow("CR LF inside") << "x\r\ny" << "ax y" << "ax yx y";
    }

    void typedBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, afterKey);
        QFETCH(QString, afterCommit);
        for (int box = 1; box <= 4; ++box) {
            const QByteArray where = "Edit" + QByteArray::number(box);
            QLineEdit *target = edit(box);
            target->setText(QStringLiteral("a"));
            focus(target);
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

    // Return still ends the edit rather than typing anything.
    void returnTypesNothing()
    {
        QLineEdit *target = edit(2);
        target->setText(QStringLiteral("1"));
        focus(target);
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(target, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(target->text(), QStringLiteral("1"));
    }

    void applyHostileCoordinates_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("z");

        QTest::newRow("breaks") << "1\r\n" << QStringLiteral("\u20282") << "\f3\v";
        QTest::newRow("NUL") << Units({0}) << Units({u'2', 0}) << Units({0, u'3'});
        QTest::newRow("lone surrogates") << Units({High}) << Units({Low}) << Units({Low, High});
        QTest::newRow("placeholders in the values") << "Y Z" << "X" << " Z ";
        QTest::newRow("tabs") << "\t" << "\t\t" << "";
        QTest::newRow("100,000 characters each") << Huge(QStringLiteral("-1.5 "))
                                                 << Huge(QStringLiteral("Y "))
                                                 << Huge(QStringLiteral("\U0001F600"));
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
            Clipboard()->setText(values[i]);
            focus(edit(i + 2));
            QTest::keyClick(edit(i + 2), Qt::Key_V, Qt::ControlModifier);
            boxes[i] = edit(i + 2)->text();
            QVERIFY(!HasLineBreak(boxes[i]));
        }
        QTest::mouseClick(get("Button2"), Qt::LeftButton);

        const QString expected = QStringLiteral("0376: @18 = create random actor ") + boxes[0]
                                 + u' ' + boxes[1] + u' ' + boxes[2];
        QVERIFY(!HasLineBreak(edit(1)->text()));
        QCOMPARE(edit(1)->text().size(), std::min(expected.size(), qsizetype(edit(1)->maxLength())));
        QVERIFY(edit(1)->text() == expected.left(edit(1)->maxLength()));
        for (int i = 0; i < 3; ++i)
            QVERIFY(edit(i + 2)->text() == boxes[i]);
        copyGivesBackTheLine();
    }
};

QTEST_MAIN(TestHostileInput)
#include "test_hostile_input.moc"
