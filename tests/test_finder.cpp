/*
 * Checks the catalogue search without any window. A query goes to Find on a newly built index, and
 * the entries that come back are turned into short names such as "CAR 4" and compared with literal
 * lists, so that both the choice of entries and their order are tested. The runs to be shown in
 * bold are checked by cutting them out of the entry's description. The names are positions in the
 * catalogue, so adding or moving an entry shifts the expected values.
 */
#include "CatalogueText.h"
#include "Finder.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// List selects the category and Row the entry within it, counted from 0, so "ACTOR 0" is the first
// entry under that heading. The heading is stored as UTF-8.
QString nameOf(catalogue::EntryId entry)
{
    return QString::fromUtf8(catalogue::Categories()[entry.List].Heading) + u' '
           + QString::number(entry.Row);
}

// "CAR 4": the heading and the position, readable in a failure message.
QStringList describe(const std::vector<finder::Found> &found)
{
    // The order of the results is kept, so a comparison of the names also tests the ranking.
    QStringList described;
    for (const finder::Found &one : found)
        described << nameOf(one.Where);
    return described;
}

QStringList findNames(const QString &query)
{
    return describe(finder::CatalogueIndex().Find(query));
}

} // namespace

// Each _data slot fills the table for the slot of the same name without the suffix, which then
// runs once per row.
class TestFinder : public QObject {
    Q_OBJECT

private slots:
    void find_data();
    void find();
    void emptyQueryGivesWholeCatalogue_data();
    void emptyQueryGivesWholeCatalogue();
    void marked_data();
    void marked();
    void everySingleTypoIsForgiven_data();
    void everySingleTypoIsForgiven();
};

void TestFinder::find_data()
{
    // The expected names are in the exact order of the results; an empty list means that nothing
    // may be found.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");

    // Words, in any case.
    QTest::newRow("description word") << u"взрыв"_s << QStringList{"ACTOR 13"};
    QTest::newRow("Cyrillic capitals") << u"ВЗРЫВ"_s << QStringList{"ACTOR 13"};
    QTest::newRow("lower case finds Latin capitals") << u"fatman"_s << QStringList{"ACTOR 14"};
    QTest::newRow("mixed case") << u"PuT AcToR"_s << QStringList{"ACTOR 6", "ACTOR 51"};

    // ё and е are one letter to the user; the catalogue spells it both ways.
    // After them, forgiven, "Создаём" and "создать".
    const QStringList creates{"ACTOR 7", "ACTOR 13", "ACTOR 46", "ACTOR 47",
                              "CAR 10", "РАЗНОЕ 24", "РАЗНОЕ 25",
                              "ACTOR 50", "ACTOR 63", "CAR 53", "РАЗНОЕ 31"};
    // The order starts again after РАЗНОЕ 25: the first seven have the word as typed, the last
    // four need one typo forgiven. "создаем" differs in its last letter, and "создат", the start
    // of "создать", lacks the "е".
    QTest::newRow("е finds ё and е") << u"создает"_s << creates;
    QTest::newRow("capital Ё finds ё and е") << u"СОЗДАЁТ"_s << creates;
    QTest::newRow("ё finds е") << u"вертолет"_s << QStringList{"CAR 4", "CAR 17"};

    // Underscores are ignored on both sides; spaces are not.
    QTest::newRow("word without its underscores") << u"weaponaccuracy"_s << QStringList{"ACTOR 26"};
    QTest::newRow("underscores in the query") << u"_in_water_"_s << QStringList{"ACTOR 31", "ACTOR 54"};
    QTest::newRow("underscore against no underscore") << u"text_box"_s << QStringList{"РАЗНОЕ 44"};
    // Without its underscore the query is "setactor", which a text that has "set actor" as two
    // words does not contain.
    QTest::newRow("underscore is not a space")
        << u"set_actor"_s
        << QStringList{"ACTOR 0", "ACTOR 24", "ACTOR 26", "ACTOR 45", "ACTOR 61", "ACTOR 62"};

    // Opcode numbers, with and without leading zeros, as the script, C or a person writes them.
    QTest::newRow("opcode a1") << u"a1"_s << QStringList{"ACTOR 6"};
    QTest::newRow("opcode 00a1") << u"00a1"_s << QStringList{"ACTOR 6"};
    QTest::newRow("opcode 0A2A") << u"0A2A"_s << QStringList{"РАЗНОЕ 44"};
    QTest::newRow("opcode a2a") << u"a2a"_s << QStringList{"РАЗНОЕ 44"};
    QTest::newRow("opcode 0x00A1") << u"0x00A1"_s << QStringList{"ACTOR 6"};
    QTest::newRow("opcode 0x0a1") << u"0x0a1"_s << QStringList{"ACTOR 6"};
    QTest::newRow("opcode 0XA1") << u"0XA1"_s << QStringList{"ACTOR 6"};
    QTest::newRow("opcode 00A1:") << u"00A1:"_s << QStringList{"ACTOR 6"};
    QTest::newRow("opcode a1:") << u"a1:"_s << QStringList{"ACTOR 6"};
    QTest::newRow("opcode 0x00A1:") << u"0x00A1:"_s << QStringList{"ACTOR 6"};
    QTest::newRow("opcode with a colon and no space in the line") << u"010A:"_s << QStringList{"ACTOR 40"};
    // An opcode has at most four hex digits: "00a1" is read as one and "000a1" is not, though the
    // leading zeros would not change its value.
    QTest::newRow("five digits are no opcode") << u"000a1"_s << QStringList{};
    QTest::newRow("five digits after 0x are no opcode") << u"0x000a1"_s << QStringList{};
    QTest::newRow("0x alone is no opcode") << u"0x"_s << QStringList{};
    QTest::newRow("two colons are no opcode") << u"a1::"_s << QStringList{};
    QTest::newRow("one opcode, two entries") << u"187"_s << QStringList{"ACTOR 49", "CAR 10"};

    // A number found both as an opcode and in other entries' text: the opcode leads.
    QTest::newRow("opcode 00D6 before 04D6") << u"d6"_s << QStringList{"РАЗНОЕ 39", "РАЗНОЕ 34"};
    QTest::newRow("opcode 0165 before change_stat 165")
        << u"165"_s << QStringList{"РАЗНОЕ 11", "ACTOR 42"};
    // The 0x prefix rules out a plain text match, so ACTOR 42, which the bare "165" finds by its
    // text, drops out.
    QTest::newRow("0x0165 is the opcode alone") << u"0x0165"_s << QStringList{"РАЗНОЕ 11"};

    // Several words: all of them, in any order, any white space between.
    QTest::newRow("two words")
        << u"маркер над"_s
        << QStringList{"ACTOR 49", "CAR 10", "CAR 43", "РАЗНОЕ 17", "РАЗНОЕ 19"};
    QTest::newRow("tabs and doubled spaces") << u"\t actor  put\n"_s << QStringList{"ACTOR 6", "ACTOR 51"};
    QTest::newRow("Unicode spaces")
        << u"\u00a0actor\u2003put\u3000\u2028"_s << QStringList{"ACTOR 6", "ACTOR 51"};
    QTest::newRow("no-break space is not part of a word") << u"put\u00a0a1"_s << QStringList{"ACTOR 6"};
    QTest::newRow("opcode and word") << u"put a1"_s << QStringList{"ACTOR 6"};
    // A word made of underscores is empty once they are ignored, and an empty word must not
    // restrict the result.
    QTest::newRow("word of underscores narrows nothing") << u"a1 __"_s << QStringList{"ACTOR 6"};

    QTest::newRow("no such word") << u"zzz"_s << QStringList{};
    QTest::newRow("opcode but not the other word") << u"a1 взрыв"_s << QStringList{};
    // Guards against searching the description and the script line as one joined string, where a
    // word could match across the seam.
    QTest::newRow("no word across description and line") << u"координаты.00a1"_s << QStringList{};

    // One typo in a word of four letters or more: changed, swapped, left out, added.
    const QStringList helicopter{"CAR 4", "CAR 17"};
    QTest::newRow("typo: changed letter") << u"вертолот"_s << helicopter;
    QTest::newRow("typo: swapped neighbours") << u"вертлоет"_s << helicopter;
    QTest::newRow("typo: letter left out") << u"вертлет"_s << helicopter;
    QTest::newRow("typo: letter added") << u"вертоллет"_s << helicopter;
    QTest::newRow("typo: first letter changed") << u"бертолет"_s << helicopter;
    QTest::newRow("typo: last letter changed, capitals, ё") << u"ВЕРТОЛЁД"_s << helicopter;
    QTest::newRow("typo: start of a longer word") << u"взрв"_s << QStringList{"ACTOR 13", "CAR 18", "РАЗНОЕ 34"};
    QTest::newRow("typo and an exact word") << u"магнит вертолот"_s << QStringList{"CAR 17"};
    QTest::newRow("typo in each of two words") << u"магнт вертолот"_s << QStringList{"CAR 17"};
    // Both "е" are changed, to "и" and to "о", which is one typo more than a word is allowed.
    QTest::newRow("two typos in a word") << u"виртолот"_s << QStringList{};
    QTest::newRow("two swaps in a word") << u"еврталот"_s << QStringList{};
    // "взп" is one letter away from "взр", but so short a word would match too much if it were
    // forgiven.
    QTest::newRow("three letters are not forgiven") << u"взп"_s << QStringList{};
    // This is one letter away from "ертолет" inside the word, but a forgiven match has to begin
    // where the word begins, and there the missing "в" counts as a second typo.
    QTest::newRow("a typo is not forgiven inside a word") << u"ертолот"_s << QStringList{};
    // "wait" with two letters swapped; the word is in script lines, where only exact text counts.
    QTest::newRow("a typo is forgiven in the description only") << u"wiat"_s << QStringList{};

    // Entries with the word as typed come first, those that needed a typo forgiven after,
    // each in catalogue order.
    QTest::newRow("as typed before forgiven")
        << u"радиусе"_s
        << QStringList{"ACTOR 56", "CAR 1", "CAR 4", "РАЗНОЕ 12", "ACTOR 13", "CAR 28"};
}

void TestFinder::find()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);

    // The lists must agree in length, members and order, so one hit too many fails just as a
    // missing one does.
    QCOMPARE(findNames(query), expected);
}

void TestFinder::emptyQueryGivesWholeCatalogue_data()
{
    QTest::addColumn<QString>("query");
    // In all three rows no word is left to search for: the query is empty, splits into nothing, or
    // loses all its underscores.
    QTest::newRow("empty") << QString();
    QTest::newRow("white space only") << u" \t\u00a0 "_s;
    QTest::newRow("underscores only") << u"_ __"_s;
}

void TestFinder::emptyQueryGivesWholeCatalogue()
{
    QFETCH(QString, query);

    // The expected order is built by walking the categories and their entries, so an empty query
    // must not rank or regroup anything.
    QStringList all;
    const auto categories = catalogue::Categories();
    for (std::size_t category = 0; category < categories.size(); ++category)
        for (std::size_t position = 0; position < categories[category].Entries.size(); ++position)
            all << nameOf({category, position});
    // The dialog tests expect the same number of rows for an empty filter, so the two have to
    // change together.
    QCOMPARE(all.size(), 173);

    const std::vector<finder::Found> found = finder::CatalogueIndex().Find(query);
    QCOMPARE(describe(found), all);
    for (const finder::Found &one : found)
        QVERIFY(one.Marked.empty());
}

void TestFinder::marked_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("entry");
    // The texts cut from the description in order, in its own spelling and case rather than the
    // query's.
    QTest::addColumn<QStringList>("bold");

    // The description's own letters are marked, whatever case and ё the query has.
    QTest::newRow("word as typed") << u"вертолет"_s << u"CAR 4"_s << QStringList{"Вертолёт"};
    QTest::newRow("start of a word") << u"ВЕРТ"_s << u"CAR 17"_s << QStringList{"верт"};
    QTest::newRow("inside a word") << u"олет"_s << u"CAR 4"_s << QStringList{"олёт"};
    QTest::newRow("every occurrence") << u"актер"_s << u"ACTOR 2"_s << QStringList{"актёр", "актёр"};
    // The query names "машин" first, but the runs follow the description, where "актёр" comes
    // earlier.
    QTest::newRow("two words, in text order")
        << u"машин актер"_s << u"ACTOR 8"_s << QStringList{"актёр", "машин"};
    // In "актёр" the word "акт" covers letters 0 to 2 and "ктёр" letters 1 to 4. They merge into
    // one run from 0 to 4, and this happens at both places in ACTOR 2.
    QTest::newRow("overlapping words are one run")
        << u"ктёр акт"_s << u"ACTOR 2"_s << QStringList{"актёр", "актёр"};
    // The five letters of the query stand for six characters of the description, so positions
    // found without underscores have to be mapped back to the original text.
    QTest::newRow("the underscore between is marked") << u"mycar"_s << u"CAR 29"_s << QStringList{"my_car"};

    // A forgiven word marks as much of the description's word as it stands for.
    QTest::newRow("typo: changed") << u"вертолот"_s << u"CAR 4"_s << QStringList{"Вертолёт"};
    // Nine typed letters mark the eight of the real word; in the next row seven typed letters mark
    // the same eight.
    QTest::newRow("typo: added") << u"вертоллет"_s << u"CAR 4"_s << QStringList{"Вертолёт"};
    QTest::newRow("typo: left out") << u"вертлет"_s << u"CAR 4"_s << QStringList{"Вертолёт"};
    QTest::newRow("typo: swapped") << u"вертлоет"_s << u"CAR 4"_s << QStringList{"Вертолёт"};
    // Only the seven letters that the query stands for are marked, not the rest of the longer
    // word.
    QTest::newRow("typo: start of a longer word") << u"радиусе"_s << u"CAR 28"_s << QStringList{"радиусо"};

    // What matched outside the description marks nothing.
    QTest::newRow("opcode") << u"a1"_s << u"ACTOR 6"_s << QStringList{};
    QTest::newRow("word of the line") << u"put"_s << u"ACTOR 6"_s << QStringList{};
    QTest::newRow("line word and description word")
        << u"put координаты"_s << u"ACTOR 6"_s << QStringList{"координаты"};
}

void TestFinder::marked()
{
    QFETCH(QString, query);
    QFETCH(QString, entry);
    QFETCH(QStringList, bold);

    // Skips to the one entry that the row is about and returns once it is checked, so reaching
    // QFAIL means the search did not give that entry.
    for (const finder::Found &found : finder::CatalogueIndex().Find(query)) {
        if (nameOf(found.Where) != entry)
            continue;
        const QString description = descriptionAt(found.Where.List, int(found.Where.Row));
        QStringList marked;
        qsizetype end = 0;
        for (const finder::Span &span : found.Marked) {
            // While end is 0 the first run may start at 0, since 0 > -1. After that a run must
            // start beyond end: if the last one ended at 5, a start at 5 fails, because touching
            // runs should have been merged, and 6 passes.
            QVERIFY2(span.Length > 0 && span.Start > end - (end > 0 ? 0 : 1)
                         && span.Start + span.Length <= description.size(),
                     "runs are in order, apart and within the description");
            end = span.Start + span.Length;
            marked << description.sliced(span.Start, span.Length);
        }
        QCOMPARE(marked, bold);
        return;
    }
    QFAIL("the entry was not found");
}

void TestFinder::everySingleTypoIsForgiven_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("entry");

    // The words are spelled as in the descriptions, because the test looks them up there ignoring
    // case only. "Один" has four letters, the shortest length at which a typo is forgiven.
    QTest::newRow("Cyrillic") << u"перекрашивает"_s << u"CAR 8"_s;
    QTest::newRow("Latin") << u"REMINGTN"_s << u"CAR 27"_s;
    QTest::newRow("four letters") << u"Один"_s << u"ACTOR 2"_s;
}

// Each typo of every kind at every place of a description's word still finds its entry
// and marks within that word; checking at the first difference is where such a rule slips.
void TestFinder::everySingleTypoIsForgiven()
{
    QFETCH(QString, word);
    QFETCH(QString, entry);

    QStringList typos;
    // Runs one past the last letter so that a letter is also added at the end. "Один" gives 15
    // insertions, 12 replacements and 3 swaps, 30 typos in all.
    for (qsizetype i = 0; i <= word.size(); ++i) {
        // Tries a Cyrillic letter, a Latin one and the word's own letter at this place, which
        // doubles it when inserted. The index is held at the last letter for the final round.
        for (const QChar letter : {QChar(u'ж'), QChar(u'q'), word[std::min(i, word.size() - 1)]}) {
            typos << QString(word).insert(i, letter);
            // Replacing a letter with itself would be no typo, so "щ" is used in that case: "Один"
            // becomes "щдин".
            if (i < word.size())
                typos << QString(word).replace(i, 1, letter == word[i] ? QChar(u'щ') : letter);
        }
        // Taking a letter from a word of four would leave three, and a query that short is not
        // forgiven.
        if (i < word.size() && word.size() > 4)
            typos << QString(word).remove(i, 1);
        // Swaps a letter with the next one: for i = 1 "Один" becomes "Оидн". At the last pair
        // sliced starts exactly at the end and gives an empty string.
        if (i + 1 < word.size())
            typos << word.first(i) + word[i + 1] + word[i] + word.sliced(i + 2);
    }
    for (const QString &typo : typos) {
        bool found = false;
        for (const finder::Found &one : finder::CatalogueIndex().Find(typo)) {
            if (nameOf(one.Where) != entry)
                continue;
            found = true;
            const qsizetype at = descriptionAt(one.Where.List, int(one.Where.Row)).indexOf(word, 0, Qt::CaseInsensitive);
            QVERIFY(at >= 0);
            // One run inside the word is enough, and it may be shorter than the word; other runs
            // may lie elsewhere in the description.
            QVERIFY2(std::any_of(one.Marked.begin(), one.Marked.end(),
                                 [&](finder::Span span) {
                                     return span.Start >= at && span.Length > 0
                                            && span.Start + span.Length <= at + word.size();
                                 }),
                     qPrintable(typo));
        }
        // The typo is the failure message, since one data row goes through many of them.
        QVERIFY2(found, qPrintable(typo));
    }
}

// The search uses no widgets, so the plain QCoreApplication made here is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestFinder)
#include "test_finder.moc"
