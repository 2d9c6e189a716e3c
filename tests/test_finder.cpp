#include "finder/Finder.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// "CAR 4": the heading and the position, readable in a failure message.
QStringList Describe(const std::vector<finder::Match> &matches)
{
    QStringList described;
    for (const finder::Match &match : matches) {
        const auto heading = catalogue::Categories()[match.Category].Heading;
        described << QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()))
                         + u' ' + QString::number(match.Position);
    }
    return described;
}

} // namespace

class TestFinder : public QObject {
    Q_OBJECT

private slots:
    void find_data();
    void find();
    void emptyQueryGivesWholeCatalogue_data();
    void emptyQueryGivesWholeCatalogue();
};

void TestFinder::find_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");

    // Words, in any case.
    QTest::newRow("description word") << u"взрыв"_s << QStringList{"ACTOR 13"};
    QTest::newRow("Cyrillic capitals") << u"ВЗРЫВ"_s << QStringList{"ACTOR 13"};
    QTest::newRow("lower case finds Latin capitals") << u"fatman"_s << QStringList{"ACTOR 14"};
    QTest::newRow("mixed case") << u"PuT AcToR"_s << QStringList{"ACTOR 6", "ACTOR 51"};

    // ё and е are one letter to the user; the catalogue spells it both ways.
    const QStringList creates{"ACTOR 7", "ACTOR 13", "ACTOR 46", "ACTOR 47",
                              "CAR 10", "РАЗНОЕ 24", "РАЗНОЕ 25"};
    QTest::newRow("е finds ё and е") << u"создает"_s << creates;
    QTest::newRow("capital Ё finds ё and е") << u"СОЗДАЁТ"_s << creates;
    QTest::newRow("ё finds е") << u"вертолет"_s << QStringList{"CAR 4", "CAR 17"};

    // Underscores are ignored on both sides; spaces are not.
    QTest::newRow("word without its underscores") << u"weaponaccuracy"_s << QStringList{"ACTOR 26"};
    QTest::newRow("underscores in the query") << u"_in_water_"_s << QStringList{"ACTOR 31", "ACTOR 54"};
    QTest::newRow("underscore against no underscore") << u"text_box"_s << QStringList{"РАЗНОЕ 44"};
    QTest::newRow("underscore is not a space")
        << u"set_actor"_s
        << QStringList{"ACTOR 0", "ACTOR 24", "ACTOR 26", "ACTOR 45", "ACTOR 61", "ACTOR 62"};

    // Opcode numbers, with and without leading zeros.
    QTest::newRow("opcode a1") << u"a1"_s << QStringList{"ACTOR 6"};
    QTest::newRow("opcode 00a1") << u"00a1"_s << QStringList{"ACTOR 6"};
    QTest::newRow("opcode 0A2A") << u"0A2A"_s << QStringList{"РАЗНОЕ 44"};
    QTest::newRow("opcode a2a") << u"a2a"_s << QStringList{"РАЗНОЕ 44"};
    QTest::newRow("five digits are no opcode") << u"000a1"_s << QStringList{};
    QTest::newRow("one opcode, two entries") << u"187"_s << QStringList{"ACTOR 49", "CAR 10"};

    // A number found both as an opcode and in other entries' text: the opcode leads.
    QTest::newRow("opcode 00D6 before 04D6") << u"d6"_s << QStringList{"РАЗНОЕ 39", "РАЗНОЕ 34"};
    QTest::newRow("opcode 0165 before change_stat 165")
        << u"165"_s << QStringList{"РАЗНОЕ 11", "ACTOR 42"};

    // Several words: all of them, in any order, any white space between.
    QTest::newRow("two words")
        << u"маркер над"_s
        << QStringList{"ACTOR 49", "CAR 10", "CAR 43", "РАЗНОЕ 17", "РАЗНОЕ 19"};
    QTest::newRow("tabs and doubled spaces") << u"\t actor  put\n"_s << QStringList{"ACTOR 6", "ACTOR 51"};
    QTest::newRow("opcode and word") << u"put a1"_s << QStringList{"ACTOR 6"};

    QTest::newRow("no such word") << u"zzz"_s << QStringList{};
    QTest::newRow("opcode but not the other word") << u"a1 взрыв"_s << QStringList{};
    QTest::newRow("no word across description and line") << u"координаты.00a1"_s << QStringList{};
}

void TestFinder::find()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);

    QCOMPARE(Describe(finder::CatalogueIndex().Find(query)), expected);
}

void TestFinder::emptyQueryGivesWholeCatalogue_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("empty") << QString();
    QTest::newRow("white space only") << u" \t "_s;
}

void TestFinder::emptyQueryGivesWholeCatalogue()
{
    QFETCH(QString, query);

    std::vector<finder::Match> all;
    const auto categories = catalogue::Categories();
    for (std::size_t category = 0; category < categories.size(); ++category)
        for (std::size_t position = 0; position < categories[category].Entries.size(); ++position)
            all.push_back({category, position});
    QCOMPARE(all.size(), std::size_t{173});

    QCOMPARE(Describe(finder::CatalogueIndex().Find(query)), Describe(all));
}

QTEST_GUILESS_MAIN(TestFinder)
#include "test_finder.moc"
