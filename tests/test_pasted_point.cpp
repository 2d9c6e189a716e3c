/*
 * Pins down which texts scriptline::ParseCoordinates reads as a point and which it refuses. Each
 * row of taken_data() gives a text and the two or three numbers it must yield, and each row of
 * refused_data() gives a text that must yield no value. Results are compared as strings, so the
 * tables also fix the spelling: a decimal comma becomes a dot, a plus is dropped and zeros stay.
 * Many rows have a near twin in the other table that differs by a space or a mark, so a change to
 * the parser has to satisfy both tables together.
 */
#include "PastedPoint.h"

#include <QString>
#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test finds the rows of a test by name, in the slot with the same name plus "_data". Rename
// both together, or QFETCH has no columns to read.
class TestPastedPoint : public QObject {
    Q_OBJECT

private slots:
    void taken_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        const QStringList point{"2488.56", "-1666.84", "13.34"};
        QTest::newRow("spaces") << u"2488.56 -1666.84 13.34"_s << point;
        QTest::newRow("commas") << u"2488.56, -1666.84, 13.34"_s << point;
        // No space marks these commas as partings, but a number cannot hold both a dot and a
        // comma, so only one reading is left. Compare the refused "1,5,2".
        QTest::newRow("commas, no spaces") << u"2488.56,-1666.84,13.34"_s << point;
        QTest::newRow("semicolons in parentheses") << u"(2488.56; -1666.84; 13.34)"_s << point;
        QTest::newRow("square brackets") << u"[2488.56, -1666.84, 13.34]"_s << point;
        QTest::newRow("braces, spaces inside") << u"{ 2488.56 -1666.84 13.34 }"_s << point;
        QTest::newRow("tabs") << u"2488.56\t-1666.84\t13.34"_s << point;
        QTest::newRow("line breaks") << u"2488.56\n-1666.84\n13.34"_s << point;
        QTest::newRow("CR LF, one at the end") << u"2488.56\r\n-1666.84\r\n13.34\r\n"_s << point;
        // A comma with a line break after it is one parting, not two.
        QTest::newRow("comma at each line's end") << u"2488.56,\n-1666.84,\n13.34"_s << point;
        QTest::newRow("spaces about the commas") << u"  2488.56 ,  -1666.84 , 13.34 "_s << point;

        QTest::newRow("decimal commas, semicolons") << u"1,5; 2,5; 3"_s << QStringList{"1.5", "2.5", "3"};
        // The spaces part the numbers here. Taking the commas as partings too would mix two kinds,
        // which "1 2, 3" shows is refused.
        QTest::newRow("decimal commas, spaces") << u"1,5 2,5 3"_s << QStringList{"1.5", "2.5", "3"};
        QTest::newRow("decimal commas, line breaks") << u"1,5\n2,5"_s << QStringList{"1.5", "2.5"};
        // 1, 2 and 3 would need both a comma and a semicolon as partings, so 1.2 and 3 is the only
        // reading left.
        QTest::newRow("decimal comma, then semicolon") << u"1,2;3"_s << QStringList{"1.2", "3"};
        QTest::newRow("dots, commas without spaces") << u"1.5,2.5,3"_s << QStringList{"1.5", "2.5", "3"};

        QTest::newRow("two numbers") << u"100 -20"_s << QStringList{"100", "-20"};
        // The digits come back as text. Going through a floating-point number would lose the zeros
        // of "007" and "1.50".
        QTest::newRow("digits as written") << u"007 1.50 -0"_s << QStringList{"007", "1.50", "-0"};
        QTest::newRow("plus dropped") << u"+1.5 +2 -3"_s << QStringList{"1.5", "2", "-3"};
        // U+2212 is accepted as a sign and comes back as the ASCII hyphen-minus.
        QTest::newRow("typographic minus") << u"\u22121.5 2"_s << QStringList{"-1.5", "2"};

        // A bare dot stays as typed, as the catalogue writes ".9".
        QTest::newRow("no digit before the dot") << u".5 .6 .7"_s << QStringList{".5", ".6", ".7"};
        QTest::newRow("no digit after the dot") << u"1. 2. 3."_s << QStringList{"1.", "2.", "3."};
        QTest::newRow("bare dots, signed, commas") << u"-.5, +.25, 3."_s << QStringList{"-.5", ".25", "3."};

        QTest::newRow("labelled with =") << u"x=1 y=2 z=3"_s << QStringList{"1", "2", "3"};
        QTest::newRow("labelled with colons, capitals") << u"X: 1.0 Y: 2.0 Z: 3.0"_s
                                                        << QStringList{"1.0", "2.0", "3.0"};
        QTest::newRow("labelled, mixed case, commas") << u"x = 2488.56, Y = -1666.84, z = 13.34"_s << point;
        QTest::newRow("labelled, semicolons, no spaces") << u"x=1;y=2;z=3"_s << QStringList{"1", "2", "3"};
        // Brackets may enclose labelled numbers too, and X and Y alone are enough.
        QTest::newRow("labelled, line breaks, brackets") << u"(X: .5\nY: 2.)"_s << QStringList{".5", "2."};
        // The label says where each number starts: a comma inside one is a decimal comma.
        QTest::newRow("labelled decimal commas") << u"x=1,5, y=2,5, z=3"_s << QStringList{"1.5", "2.5", "3"};
        QTest::newRow("labelled, two numbers") << u"X: 100 Y: -20"_s << QStringList{"100", "-20"};

        // What the point is, said before or after it, is no part of it.
        QTest::newRow("a label before") << u"Position: 1 2 3"_s << QStringList{"1", "2", "3"};
        QTest::newRow("a word before") << u"pos 1 2 3"_s << QStringList{"1", "2", "3"};
        QTest::newRow("a Russian label, decimal commas")
            << u"Позиция: 100,5 200,25 -3"_s << QStringList{"100.5", "200.25", "-3"};
        // The "=" lets a name of two words stand before the point. Without a mark only one word
        // may, see "player pos 1 2 3" among the refused.
        QTest::newRow("words of a label, brackets") << u"Позиция игрока = (1; 2; 3)"_s
                                                    << QStringList{"1", "2", "3"};
        QTest::newRow("a word in parentheses after") << u"1 2 3 (player)"_s << QStringList{"1", "2", "3"};
        QTest::newRow("a word after") << u"2488.56, -1666.84, 13.34 m"_s << point;
        // The first pair encloses the numbers and the second a remark, so this is not the doubled
        // bracket that is refused.
        QTest::newRow("brackets, then a word in parentheses")
            << u"(2488.56 -1666.84 13.34) (машина)"_s << point;
        // Inside parentheses the remark may have several words; bare, "player one" after the
        // numbers is refused.
        QTest::newRow("before and after") << u"pos: 1 2 3 (player one)"_s << QStringList{"1", "2", "3"};
        QTest::newRow("a word before labels") << u"pos x=1 y=2"_s << QStringList{"1", "2"};
        QTest::newRow("labels, a word after") << u"X: 1 Y: 2 Z: 3 (player)"_s << QStringList{"1", "2", "3"};
    }

    void taken()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const auto point = scriptline::ParseCoordinates(text);
        // QVERIFY returns from the test on failure, so an empty result is never dereferenced
        // below.
        QVERIFY(point);
        QStringList got{point->X, point->Y};
        // Z is optional. Adding it only when present makes the list lengths differ if a third
        // number is missing or unexpected.
        if (point->Z)
            got << *point->Z;
        QCOMPARE(got, expected);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("text");

        QTest::newRow("empty") << QString();
        QTest::newRow("white space") << u" \n\t "_s;
        QTest::newRow("words") << u"wait 0 ms"_s;
        QTest::newRow("labels out of order") << u"y=1 x=2 z=3"_s;
        QTest::newRow("a label missing") << u"x=1 2 3"_s;
        QTest::newRow("a label skipped") << u"x=1 z=3"_s;
        QTest::newRow("not at the start") << u"1 y=2 z=3"_s;
        QTest::newRow("a label twice") << u"x=1 y=2 y=3"_s;
        QTest::newRow("a label without a number") << u"x=1 y= z=3"_s;
        QTest::newRow("two numbers under a label") << u"x=1 2 y=3"_s;
        QTest::newRow("a fourth label") << u"x=1 y=2 z=3 w=4"_s;
        // "pos=" could name a whole point, but then 1 would have no label while 2 has one.
        QTest::newRow("a word for a label") << u"pos=1 y=2"_s;
        QTest::newRow("labelled, no mark") << u"x 1 y 2 z 3"_s;
        QTest::newRow("labelled, one number") << u"x=1"_s;
        // Three good numbers at the end are not enough: the parser does not pick a point out of a
        // longer sentence.
        QTest::newRow("a script line") << u"00A1: put actor $PLAYER_ACTOR at 1 2 3"_s;
        QTest::newRow("one number") << u"2488.56"_s;
        QTest::newRow("one number in brackets") << u"(5)"_s;
        QTest::newRow("four numbers") << u"1 2 3 4"_s;
        QTest::newRow("four numbers, commas") << u"1, 2, 3, 4"_s;

        // Refused although only one of the readings, 1 and 5, has enough numbers for a point; the
        // other is 1.5 alone.
        QTest::newRow("one decimal, or two integers") << u"1,5"_s;
        QTest::newRow("integers, or a fraction") << u"100,200"_s;
        // Three readings: 1, 5 and 2; 1.5 and 2; 1 and 5.2.
        QTest::newRow("three integers, or a fraction and one") << u"1,5,2"_s;
        // Either 1.5 and 2.5 or four integers. With labels, as in "x=1,5, y=2,5, z=3", the same
        // commas are clear.
        QTest::newRow("fractions, or integers") << u"1,5, 2,5"_s;
        QTest::newRow("two fractions, or four integers") << u"1,5,2,5"_s;
        QTest::newRow("many commas") << u"1,1,1,1,1,1,1,1,1,1,1,1,1"_s;

        // One text must keep to one kind of parting, even where each number is plain.
        QTest::newRow("mixed partings") << u"1, 2; 3"_s;
        QTest::newRow("space, then comma") << u"1 2, 3"_s;
        QTest::newRow("doubled comma") << u"1,, 2"_s;
        QTest::newRow("comma and semicolon") << u"1,; 2"_s;
        // A trailing comma is refused, while a trailing line break is accepted.
        QTest::newRow("parting at the end") << u"1, 2, 3,"_s;
        QTest::newRow("parting at the start") << u"; 1; 2"_s;
        QTest::newRow("parting after the bracket") << u"(1, 2,)"_s;

        QTest::newRow("unclosed bracket") << u"(1 2 3"_s;
        QTest::newRow("unmatched brackets") << u"(1 2 3]"_s;
        QTest::newRow("brackets twice") << u"((1 2 3))"_s;
        QTest::newRow("bracket inside") << u"1 (2 3)"_s;

        QTest::newRow("exponent") << u"1e3 2 3"_s;
        QTest::newRow("a dot without digits") << u". 1 2"_s;
        QTest::newRow("a signed dot") << u"-. 1 2"_s;
        // A bare dot such as ".5" is taken, but a decimal comma needs a digit on both sides.
        QTest::newRow("no digit before a decimal comma") << u",5; 1"_s;
        QTest::newRow("no digit after a decimal comma") << u"5,; 1"_s;
        QTest::newRow("two dots") << u"1.2.3 4"_s;
        QTest::newRow("dot after dot") << u"1.. 4"_s;
        QTest::newRow("dot and comma") << u"1.5,5 2"_s;
        QTest::newRow("sign alone") << u"- 1 2"_s;
        QTest::newRow("two signs") << u"--1 2"_s;
        QTest::newRow("sign inside") << u"1-2 3"_s;
        // If the no-break space parted numbers, this would wrongly give the three numbers 1,
        // 666.84 and 13.34.
        QTest::newRow("thousands in no-break spaces") << u"1\u00a0666,84 13,34"_s;
        QTest::newRow("thousands in thin spaces") << u"1\u2009666,84 13,34"_s;
        QTest::newRow("thousands in commas") << u"2,488.56, -1,666.84"_s;
        // A name around the numbers does not settle what the commas mean.
        QTest::newRow("named, yet ambiguous") << u"Position: 1,2,3"_s;
        QTest::newRow("ambiguous, then named") << u"1,2,3 (player)"_s;
        QTest::newRow("two words before, no mark") << u"player pos 1 2 3"_s;
        QTest::newRow("a word on a number") << u"pos1 2 3"_s;
        QTest::newRow("a number on a word") << u"1 2 3m"_s;
        QTest::newRow("a word between") << u"1 2 pos 3"_s;
        QTest::newRow("two words after") << u"1 2 3 player one"_s;
        QTest::newRow("a number in the parentheses") << u"1 2 3 (4)"_s;
        QTest::newRow("empty parentheses") << u"1 2 3 ( )"_s;
        QTest::newRow("a name only") << u"Position: player"_s;
        QTest::newRow("thousands in a comma, then a number") << u"2,488.56, 13.34"_s;
        // The dots leave a single reading, yet commas spaced unevenly are refused. The same rule
        // stops "2,488.56, 13.34" from becoming 2, 488.56 and 13.34.
        QTest::newRow("one comma spaced, one not") << u"2488.56, -1666.84,13.34"_s;
        QTest::newRow("spacing does not settle it") << u"1, 5,2"_s;
        // QChar::isDigit() accepts these Arabic-Indic digits, so it is too wide a test for a digit
        // here.
        QTest::newRow("non-ASCII digits") << u"\u0661 \u0662"_s;
        QTest::newRow("full-width comma") << u"1\uff0c 2"_s;

        // Long ones too, and in one pass: trying every reading of a million commas would
        // never end.
        QTest::newRow("long list of numbers") << u"1 "_s.repeated(1'000'000);
        // If each comma may be decimal or a parting, a million of them give two to the millionth
        // power readings. The final 1 keeps the text from ending in a parting, which would be
        // refused for another reason.
        QTest::newRow("long list of commas") << u"1,"_s.repeated(1'000'000) + u'1';
    }

    void refused()
    {
        QFETCH(QString, text);
        QCOMPARE(scriptline::ParseCoordinates(text).has_value(), false);
    }
};

QTEST_APPLESS_MAIN(TestPastedPoint)
#include "test_pasted_point.moc"
