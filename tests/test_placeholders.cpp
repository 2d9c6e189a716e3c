/*
 * Checks how scriptline::SubstituteCoordinates puts three typed texts in place of the words X, Y
 * and Z in a script line, first over the whole catalogue and then on edge cases.
 * placeholderTable() ties the catalogue tests together: its lines must change as written there,
 * and catalogue lines not listed in it must come back unchanged. A separate test compares the
 * table with the catalogue itself, so adding, removing or moving a line with placeholders fails
 * until the table follows.
 */
#include "CatalogueText.h"
#include "Placeholders.h"

#include <QSet>
#include <QString>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Indexes into catalogue::Categories() and into the names in categoryName(), so all three must
// keep the same order.
constexpr std::size_t Actor = 0;
constexpr std::size_t Car = 1;
constexpr std::size_t Misc = 2;

// There is no range check: category must be below 3. linesWithoutPlaceholders_data() compares the
// number of categories with 3 before it calls this.
const char *categoryName(std::size_t category)
{
    static const char *const names[] = {"ACTOR", "CAR", "MISC"};
    return names[category];
}

// position counts from 0 within its category, and expected is the whole line after substitution,
// not just the changed part.
struct PlaceholderLine {
    std::size_t category;
    int position;
    QString expected;
};

// The lines that carry placeholders, with what «100.5», «-20», «10» make of them.
// Written out in full so that a fault shared by the function and the test cannot hide.
const QList<PlaceholderLine> &placeholderTable()
{
    // Keep the entries sorted by category, then position: catalogueHasThePlaceholderLines()
    // compares them as an ordered list. Double spaces, as before 100.5 in CAR 28, belong to the
    // catalogue line and must survive.
    static const QList<PlaceholderLine> lines{
        {Actor, 6, u"00A1: put actor $PLAYER_ACTOR at 100.5 -20 10"_s},
        {Actor, 7, u"0376: @18 = create random actor 100.5 -20 10"_s},
        {Actor, 18, u"06BA: unknown_action_sequence $1000 100.5 -20 10"_s},
        {Actor, 43, u"016C: restart_if_wasted at 100.5 -20 10 angle 0.0 unknown 0"_s},
        {Actor, 44, u"016D: restart_if_busted at 100.5 -20 10 angle 0.0 unknown 0"_s},
        {Actor, 50,
         u"04C4: create coordinate 100.5 -20 10 from actor $PLAYER_ACTOR offset 0.0 6.2 0.5"_s},
        {Car, 28,
         u"01B0:car $my_car stopped  0 ()near_point  100.5 -20 10 radius 4.0 4.0 4.0"_s},
        {Car, 34, u"06D8: $157 = create_train_at  100.5 -20 10 type  15 direction  1"_s},
        {Car, 58, u"04D2: unknown_RC_car $samolet race_to 100.5 -20 10 0.0 0.0"_s},
        {Misc, 12, u"0395: clear_area 1 at 100.5 -20 10 range 300.0"_s},
        {Misc, 18, u"0167: $60 = create_marker_at 100.5 -20 10"_s},
        {Misc, 26, u"015F: set camera position 100.5 -20 10 0.0 0.0 0.0"_s},
        {Misc, 27, u"0160: point camera 100.5 -20 10 [o]"_s},
        {Misc, 31,
         u"02A7: $marker = create_icon_marker_and_sphere [id значка] at 100.5 -20 10"_s},
        {Misc, 32,
         u"046E: put_player $PLAYER_CHAR in_RC_mode_at 100.5 -20 10 angle 40.09 RC_model "
         u"[модель]xyz"_s},
    };
    return lines;
}

} // namespace

class TestPlaceholders : public QObject
{
    Q_OBJECT

private slots:
    void catalogueHasThePlaceholderLines();
    void placeholderLines_data();
    void placeholderLines();
    void linesWithoutPlaceholders_data();
    void linesWithoutPlaceholders();
    void edgeCases_data();
    void edgeCases();
};

// placeholderTable() holds every catalogue line that carries " X Y Z", and no other.
void TestPlaceholders::catalogueHasThePlaceholderLines()
{
    QList<QPair<std::size_t, int>> expected;
    for (const auto &entry : placeholderTable())
        expected.append({entry.category, entry.position});
    QList<QPair<std::size_t, int>> found;
    const auto categories = catalogue::Categories();
    for (std::size_t category = 0; category < categories.size(); ++category) {
        const auto entries = categories[category].Entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The leading space keeps out names that merely end in these letters, such as "$cX $cY
            // $cZ" in CAR 53.
            if (QString::fromUtf8(entries[i].Line).contains(u" X Y Z"_s))
                found.append({category, int(i)});
        }
    }
    // List equality covers order as well as content, and found is in catalogue order.
    QCOMPARE(found, expected);
}

void TestPlaceholders::placeholderLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    for (const auto &entry : placeholderTable()) {
        // The row is named after its place, for example "ACTOR 7", so a failure points to the
        // catalogue line. The input comes from the catalogue and the result from the table, so a
        // change of wording in either shows up too.
        QTest::addRow("%s %d", categoryName(entry.category), entry.position)
            << lineAt(entry.category, entry.position) << entry.expected;
    }
}

void TestPlaceholders::placeholderLines()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);

    const QString substituted = scriptline::SubstituteCoordinates(line, u"100.5"_s, u"-20"_s, u"10"_s);
    QCOMPARE(substituted, expected);
    // The user may press the button again on a line already filled in.
    QCOMPARE(scriptline::SubstituteCoordinates(substituted, u"1"_s, u"2"_s, u"3"_s), substituted);
}

void TestPlaceholders::linesWithoutPlaceholders_data()
{
    QTest::addColumn<QString>("line");

    // Built from the same table as the rows of placeholderLines(), so a catalogue line goes to one
    // of the two tests and not to both.
    QSet<QPair<std::size_t, int>> withPlaceholders;
    for (const auto &entry : placeholderTable())
        withPlaceholders.insert({entry.category, entry.position});

    const auto categories = catalogue::Categories();
    // A failed QCOMPARE returns from this function, so a fourth category stops here before
    // categoryName() could read past its array.
    QCOMPARE(categories.size(), std::size_t{3});
    for (std::size_t category = 0; category < categories.size(); ++category) {
        const int count = static_cast<int>(categories[category].Entries.size());
        for (int position = 0; position < count; ++position) {
            if (withPlaceholders.contains({category, position}))
                continue;
            QTest::addRow("%s %d", categoryName(category), position)
                << lineAt(category, position);
        }
    }
}

void TestPlaceholders::linesWithoutPlaceholders()
{
    QFETCH(QString, line);

    // The line must come back character for character, including its odd spacing.
    QCOMPARE(scriptline::SubstituteCoordinates(line, u"100.5"_s, u"-20"_s, u"10"_s), line);
}

void TestPlaceholders::edgeCases_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("expected");

    const QString randomActor = lineAt(Actor, 7);
    // The rows below spell out their results from this exact text. Checking it first makes a
    // reworded or moved catalogue line fail here, rather than as several puzzling substitution
    // errors.
    QCOMPARE(randomActor, u"0376: @18 = create random actor X Y Z"_s);
    const QString marker = lineAt(Misc, 18);
    QCOMPARE(marker, u"0167: $60 = create_marker_at X Y Z"_s);

    // The three spaces left are the ones that stood before X, Y and Z.
    QTest::newRow("empty texts keep the spaces")
        << marker << QString() << QString() << QString() << u"0167: $60 = create_marker_at   "_s;
    // The typed spaces add to those of the line, giving two on each side of the 5.
    QTest::newRow("not trimmed") << randomActor << u" 5 "_s << u"-20"_s << u"10"_s
                                 << u"0376: @18 = create random actor  5  -20 10"_s;
    QTest::newRow("not checked as a number")
        << randomActor << u"abc"_s << u"1,5"_s << u"Х"_s
        << u"0376: @18 = create random actor abc 1,5 Х"_s;
    // Typed text must not be searched for placeholders. Replacing X, then the first Y, then the
    // first Z in the growing line would give "-20 Y 10" here.
    QTest::newRow("capital Y typed as X") << randomActor << u"Y"_s << u"-20"_s << u"10"_s
                                          << u"0376: @18 = create random actor Y -20 10"_s;
    QTest::newRow("1 Z typed as X") << randomActor << u"1 Z"_s << u"-20"_s << u"10"_s
                                    << u"0376: @18 = create random actor 1 Z -20 10"_s;
    QTest::newRow("Z typed as Y") << randomActor << u"1"_s << u"Z"_s << u"3"_s
                                  << u"0376: @18 = create random actor 1 Z 3"_s;
    // The same one-after-another replacement would give "X 2 3 Y Z": the typed Y and Z would be
    // filled in and the real ones left.
    QTest::newRow("X Y Z typed as X") << randomActor << u"X Y Z"_s << u"2"_s << u"3"_s
                                      << u"0376: @18 = create random actor X Y Z 2 3"_s;

    const QString coordinateFromCar = lineAt(Car, 53);
    QCOMPARE(coordinateFromCar,
             u"0407: create coordinate $cX $cY $cZ from car $bar offset 0.4 -3.8 1.6"_s);
    // Here the letters end variable names. A placeholder has to be a whole word, so nothing
    // changes.
    QTest::newRow("CAR 53 $cX $cY $cZ")
        << coordinateFromCar << u"1"_s << u"2"_s << u"3"_s << coordinateFromCar;

    // The start and the end of the text bound a word just as white space does.
    QTest::newRow("whole text") << u"X Y Z"_s << u"1"_s << u"2"_s << u"3"_s << u"1 2 3"_s;
    QTest::newRow("X alone") << u"X"_s << u"1"_s << u"2"_s << u"3"_s << u"1"_s;
    QTest::newRow("Z alone") << u"Z"_s << u"1"_s << u"2"_s << u"3"_s << u"3"_s;
    QTest::newRow("tabs") << u"\tX\tY\tZ\t"_s << u"1"_s << u"2"_s << u"3"_s << u"\t1\t2\t3\t"_s;
    // Line breaks bound words too, and both kinds are kept as they were.
    QTest::newRow("line breaks") << u"X\nY\r\nZ"_s << u"1"_s << u"2"_s << u"3"_s
                                 << u"1\n2\r\n3"_s;
    // A placeholder may be missing without stopping the others: with no X, Y is still filled in.
    QTest::newRow("only Y") << u"at Y"_s << u"1"_s << u"2"_s << u"3"_s << u"at 2"_s;
    QTest::newRow("empty line") << QString() << u"1"_s << u"2"_s << u"3"_s << QString();
    QTest::newRow("first of each only")
        << u"X X Y Y Z Z"_s << u"1"_s << u"2"_s << u"3"_s << u"1 X 2 Y 3 Z"_s;
    // Y is looked for only after the X that was replaced, so the leading Y stays and Z still takes
    // 3.
    QTest::newRow("Y before X stays") << u"Y X Z"_s << u"1"_s << u"2"_s << u"3"_s
                                      << u"Y 1 3"_s;
    // With no Y to follow, Z has to come after X instead.
    QTest::newRow("Z before X stays with no Y")
        << u"Z X"_s << u"1"_s << u"2"_s << u"3"_s << u"Z 1"_s;
    QTest::newRow("Z before Y stays") << u"Z Y"_s << u"1"_s << u"2"_s << u"3"_s << u"Z 2"_s;
    // Words are bounded by white space alone, so "X," and "(Z)" are other words and stay.
    QTest::newRow("punctuation is part of the word")
        << u"at X, Y. (Z) X.X"_s << u"1"_s << u"2"_s << u"3"_s << u"at X, Y. (Z) X.X"_s;
    QTest::newRow("lower case and joined")
        << u"x y z XYZ XX"_s << u"1"_s << u"2"_s << u"3"_s << u"x y z XYZ XX"_s;
    // These letters look like X and Y but have other code points, so they do not match.
    QTest::newRow("Cyrillic look-alikes")
        << u"Х У"_s << u"1"_s << u"2"_s << u"3"_s << u"Х У"_s;
}

void TestPlaceholders::edgeCases()
{
    QFETCH(QString, line);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, z);
    QFETCH(QString, expected);

    QCOMPARE(scriptline::SubstituteCoordinates(line, x, y, z), expected);
}

// Only string functions are tested, so no application object is created.
QTEST_APPLESS_MAIN(TestPlaceholders)

#include "test_placeholders.moc"
