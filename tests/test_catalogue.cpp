/*
 * Checks the table of descriptions and script lines against fixed expectations: the order and
 * sizes of its categories, the form of each entry, and chosen entries letter for letter. Two
 * functions that read it are tested as well: LineFor at and beyond the table's limits, and
 * OpcodeOf on lines both good and bad. An entry is addressed by its category's index and its
 * position there, both from zero. Functions ending in _data fill rows that the test of the same
 * name fetches. The tests share no state, so they can run in any order.
 */
#include "CatalogueText.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <climits>

using catalogue::Categories;
using catalogue::LineFor;
using catalogue::OpcodeOf;


class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    // The other tests address entries by number, so order matters as much as content. An entry put
    // in the middle of a category moves all that follow it, and the numbers in telling_data,
    // lineForBounds_data and sameLineInTwoCategories have to move too.
    void categories()
    {
        const auto all = Categories();
        QCOMPARE(all.size(), std::size_t{3});
        QCOMPARE(QString::fromUtf8(all[0].Heading), QStringLiteral("ACTOR"));
        QCOMPARE(QString::fromUtf8(all[1].Heading), QStringLiteral("CAR"));
        QCOMPARE(QString::fromUtf8(all[2].Heading), QStringLiteral("РАЗНОЕ"));
        // These sizes set the last positions used further down: 64 entries end at 63, 61 at 60 and
        // 48 at 47.
        QCOMPARE(all[0].Entries.size(), std::size_t{64});
        QCOMPARE(all[1].Entries.size(), std::size_t{61});
        QCOMPARE(all[2].Entries.size(), std::size_t{48});
    }

    // Every entry, whatever its category: a one-line description, and a line that
    // opens with a four-digit capital hex opcode and a colon.
    void everyEntryIsWellFormed()
    {
        // Anchored at the start only, so what follows the colon is free: "00DF:actor" passes
        // without a space. Lower-case digits fail here, though OpcodeOf accepts them.
        const QRegularExpression opcode(QStringLiteral("^[0-9A-F]{4}:"));
        for (const auto &category : Categories()) {
            for (const auto &entry : category.Entries) {
                const QString description = QString::fromUtf8(entry.Description);
                const QString line = QString::fromUtf8(entry.Line);
                // A description of nothing but spaces counts as empty. The failure message shows
                // the line instead, since the description would have nothing to show.
                QVERIFY2(!description.trimmed().isEmpty(), qPrintable(line));
                QVERIFY2(opcode.match(line).hasMatch(), qPrintable(line));
                for (const QString &text : {description, line}) {
                    QVERIFY2(!text.contains(u'\n') && !text.contains(u'\r'), qPrintable(text));
                    QVERIFY2(text.isValidUtf16(), qPrintable(text));
                }
            }
        }
    }

    // Each row names an entry by category and position, then gives both its texts in full. The
    // comparison is exact, so a lost trailing space or a doubled space made single fails the row.
    void telling_data()
    {
        // Names and types here must match the QFETCH calls in telling, and each row must give its
        // values in this order. Qt Test reads a plain literal as UTF-8 when it fills a QString
        // column, so the Cyrillic needs no wrapping.
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("line");

        // First and last of each category.
        QTest::newRow("ACTOR 0: two doubled spaces") << 0 << 0
            << "Устанавливает вид борьбы для актёра (парамеры: 4-7+)."
            << "07FE: set_actor $PLAYER_ACTOR fighting_style_to  5  6";
        QTest::newRow("ACTOR 63") << 0 << 63 << "создать кровь на акторе."
            << "09B8: create_blood_gush_at $73 $74 $75 offset 5.0 -5.0 10.0 density 100 on_actor $PLAYER_ACTOR";
        QTest::newRow("CAR 0") << 1 << 0 << "Прицепляет одну машину к другой."
            << "0683: $car1 $car2  0.0 -4.6  .65  15.0  0.0  0.0";
        QTest::newRow("CAR 60: four quotes in the description") << 1 << 60
            << "сделать машину \"покрашиваемой\"/\"непокр.\"" << "0294: set_car @1 sprayable 0";
        QTest::newRow("MISC 0: two spaces after the colon") << 2 << 0
            << "Включает/выключает военные зоны 1 - включено, 0 - выключено."
            << "07A8:  toggle_military_zones 0";
        QTest::newRow("MISC 47") << 2 << 47 << "задержка(с неё начинаются все миссии)."
            << "0001: wait 0 ms";

        // Rows whose spaces, quotes and letters are easiest to lose in a copy.
        QTest::newRow("ACTOR 1: quotes in the description") << 0 << 1
            << "Проигрывает \"анимацию телефона\"." << "0729: unknown_action_sequence $PLAYER_ACTOR 1";
        QTest::newRow("ACTOR 5: misspelling kept") << 0 << 5 << "Прибавляет акрёту деньги."
            << "0109: player $PLAYER_CHAR money += 1000000";
        QTest::newRow("ACTOR 7") << 0 << 7 << "Создаёт случайного игрока в координатах X.X Y.Y Z.Z."
            << "0376: @18 = create random actor X Y Z";
        QTest::newRow("ACTOR 8: trailing space") << 0 << 8
            << "Записывает в переменную актёра из машины с определённого места."
            << "0432: @18 = get actor handle from car $48 passenger 0 ";
        QTest::newRow("ACTOR 13: doubled space in the description") << 0 << 13
            << "Создает взрыв с определённым радиусом  в координатах X.X Y.Y Z.Z."
            << "020C: create explosion with radius 1 at @72 @73 @74";
        QTest::newRow("ACTOR 14: quotes in the line") << 0 << 14 << "Устанавливает стиль походки актёра."
            << "0245: set actor $130 walk style to \"FATMAN\"";
        QTest::newRow("ACTOR 19: trailing space") << 0 << 19 << "Актёр (актёр) атакует машину (машина)."
            << "0672: unknown_action_sequence $act1 $car1 ";
        QTest::newRow("ACTOR 28: no space after the colon") << 0 << 28 << "актёр ведёт машину."
            << "00DF:actor $PLAYER_ACTOR driving";
        QTest::newRow("ACTOR 39: quotes in both") << 0 << 39 << "17-одежда игрока \"GIMPLEG\"."
            << "0500:player $PLAYER_CHAR skin == \"GIMPLEG\"";
        QTest::newRow("ACTOR 41: doubled space") << 0 << 41 << "0-кол-во звёзд розыска у игрока."
            << "010F:player $PLAYER_CHAR wanted_level >  0";
        // longestLine relies on this same entry, so a change to its length has to be made there as
        // well.
        QTest::newRow("ACTOR 51: the longest line") << 0 << 51 << "Помещаем актёра на машину с оружием."
            << "0464: put actor $men into turret on car $b at car offset 0.4 -3.8 1.6 unknown 3 angle 270.0 with weapon 27";
        QTest::newRow("ACTOR 57: leading quote") << 0 << 57 << "\"присоединить\" эффект к актору."
            << "0669: attach_particle \"TEARGAS\" to_actor $PLAYER_ACTOR offset 0.0 0.0 0.0 1 @1";
        QTest::newRow("ACTOR 61: the apostrophe") << 0 << 61 << "поставить/убрать актору иммунитет к headshot'у."
            << "054A: set_actor @1 immune_to_car_headshots 0";
        QTest::newRow("CAR 9: trailing space") << 1 << 9 << "Устанавливает радио." << "041E: set radio station 3 ";
        QTest::newRow("CAR 10: trailing space") << 1 << 10 << "Создаёт маркер над машиной."
            << "0187: $marker = create marker above actor $car ";
        QTest::newRow("CAR 15: short line") << 1 << 15 << "Проверяет, существует ли машина." << "056E: $mycar";
        QTest::newRow("CAR 19: trailing space") << 1 << 19 << "Авто тонет, т.е. упало в воду." << "02BF: car @51 sunk ";
        QTest::newRow("CAR 28: doubled spaces and empty parentheses") << 1 << 28
            << "машина стоит в точке X.X Y.Y Z.Z с радиусом 4.0  4.0  4.0."
            << "01B0:car $my_car stopped  0 ()near_point  X Y Z radius 4.0 4.0 4.0";
        QTest::newRow("CAR 51: description and line disagree") << 1 << 51 << "Машина тонет." << "01F4: car $37 flipped";
        QTest::newRow("CAR 53: capitals inside names") << 1 << 53 << "Создаём координаты исходящие от машины."
            << "0407: create coordinate $cX $cY $cZ from car $bar offset 0.4 -3.8 1.6";
        QTest::newRow("MISC 24: quotes and brackets") << 2 << 24 << "Создаёт пустую таблицу с заголовком."
            << "08D4: \"my_table\" [x] [y] [width] 1 1 1 1 $my";
        QTest::newRow("MISC 31: Cyrillic in the line") << 2 << 31 << "Создать радарный значок."
            << "02A7: $marker = create_icon_marker_and_sphere [id значка] at X Y Z";
        QTest::newRow("MISC 32: lower-case xyz") << 2 << 32 << "Посадить актёра в машину для удалённого использования."
            << "046E: put_player $PLAYER_CHAR in_RC_mode_at X Y Z angle 40.09 RC_model [модель]xyz";
        // sameLineInTwoCategories compares this entry with position 23 of category 1.
        QTest::newRow("MISC 35: same line as CAR 23") << 2 << 35 << "Игрок в удалёном использовании."
            << "0241: player $PLAYER_CHAR in_remote_mode";
        QTest::newRow("MISC 37: decimal without a leading zero") << 2 << 37 << "Создание системы частиц."
            << "0437: scatter_particle 27 .5 at $cx $cy $cz 0 0 .0000005";
    }

    // Reads each line by two routes, the lineAt helper and LineFor, and expects the same text from
    // both.
    void telling()
    {
        QFETCH(int, category);
        QFETCH(int, position);
        QFETCH(QString, description);
        QFETCH(QString, line);
        QCOMPARE(descriptionAt(std::size_t(category), position), description);
        QCOMPARE(lineAt(std::size_t(category), position), line);
        const auto viaLineFor = LineFor(std::size_t(category), position);
        // LineFor returns an optional, so this check has to come before the value is read below.
        QVERIFY(viaLineFor.has_value());
        QCOMPARE(QString::fromUtf8(*viaLineFor), line);
    }

    // Lengths are counted in UTF-16 units after decoding, not in UTF-8 bytes, where a Cyrillic
    // letter takes two. The second comparison ties the maximum to one entry, though another of
    // equal length would still pass.
    void longestLine()
    {
        qsizetype longest = 0;
        for (const auto &category : Categories()) {
            for (const auto &entry : category.Entries)
                longest = std::max(longest, QString::fromUtf8(entry.Line).size());
        }
        QCOMPARE(longest, qsizetype{106});
        QCOMPARE(lineAt(0, 51).size(), qsizetype{106});
    }

    // A line alone does not identify an entry: these two share theirs and differ only in
    // description.
    void sameLineInTwoCategories()
    {
        QCOMPARE(lineAt(1, 23), lineAt(2, 35));
        QVERIFY(descriptionAt(1, 23) != descriptionAt(2, 35));
    }

    // Walks both sides of each limit: the last position of a category is found and the next is
    // not, as with 63 and 64 in the first. The category column is qulonglong, a type Qt's
    // meta-type system knows on every platform, and is cast to size_t for the call.
    void lineForBounds_data()
    {
        QTest::addColumn<qulonglong>("category");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("found");

        // Qt's list widgets give -1 as the current row when there is none, so LineFor has to take
        // it and find nothing.
        QTest::newRow("no selection") << 0ULL << -1 << false;
        QTest::newRow("most negative") << 1ULL << INT_MIN << false;
        QTest::newRow("ACTOR first") << 0ULL << 0 << true;
        QTest::newRow("ACTOR last") << 0ULL << 63 << true;
        QTest::newRow("ACTOR past the end") << 0ULL << 64 << false;
        QTest::newRow("CAR last") << 1ULL << 60 << true;
        QTest::newRow("CAR past the end") << 1ULL << 61 << false;
        QTest::newRow("MISC last") << 2ULL << 47 << true;
        QTest::newRow("MISC past the end") << 2ULL << 48 << false;
        QTest::newRow("largest position") << 2ULL << INT_MAX << false;
        QTest::newRow("no such category") << 3ULL << 0 << false;
        // Adding one to this value wraps round to zero, so a bounds check written as category + 1
        // against the size would wrongly let it through.
        QTest::newRow("largest category") << qulonglong(SIZE_MAX) << 0 << false;
    }

    // Looks only at whether a line was found; telling checks the text itself.
    void lineForBounds()
    {
        QFETCH(qulonglong, category);
        QFETCH(int, position);
        QFETCH(bool, found);
        QCOMPARE(LineFor(std::size_t(category), position).has_value(), found);
    }

    // An empty second value means that no opcode is expected. The rows want the text before the
    // colon, in the case it was written, if it is hex and not too long: two and four digits pass,
    // none and five do not.
    void opcode_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("opcode");
        QTest::newRow("as the catalogue writes it") << "00A1: put actor $PLAYER_ACTOR at X Y Z" << "00A1";
        QTest::newRow("lower case, no space") << "01b0:car $my_car" << "01b0";
        QTest::newRow("short") << "A1: x" << "A1";
        // Without a colon there is no opcode, however the line begins.
        QTest::newRow("no colon") << "wait 0 ms" << "";
        QTest::newRow("nothing before the colon") << ": wait" << "";
        QTest::newRow("five digits") << "000A1: x" << "";
        QTest::newRow("not hex") << "00G1: x" << "";
        // Two characters would be short enough, but the dollar sign is not a hex digit.
        QTest::newRow("a word") << "$a: x" << "";
    }

    void opcode()
    {
        QFETCH(QString, line);
        QFETCH(QString, opcode);
        // The string_view below points into these bytes and does not own them, so they are kept in
        // a named variable that outlives the call.
        const QByteArray utf8 = line.toUtf8();
        QCOMPARE(QString::fromUtf8(OpcodeOf(std::string_view(utf8.constData(), utf8.size()))), opcode);
    }

    // Every entry's line begins with an opcode: the snippets, the finder and the language
    // server know an entry by it.
    void everyLineHasAnOpcode()
    {
        // Unlike everyEntryIsWellFormed, which uses a pattern of its own, this asks OpcodeOf
        // itself, so the function and the table cannot drift apart unnoticed.
        for (const auto &category : Categories()) {
            for (const auto &entry : category.Entries)
                QVERIFY2(!OpcodeOf(entry.Line).empty(), entry.Line.data());
        }
    }
};

// Creates no application object: the tests work on text alone and need neither a window nor an
// event loop.
QTEST_APPLESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
