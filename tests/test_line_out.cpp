/*
 * Checks the rule by which an entry's text is chosen: the user's line if it was shown for that
 * entry and has been changed, otherwise the entry's own line with the coordinates filled in. The
 * table in lineOut_data covers the choice for one entry, and block joins several entries under the
 * same rule. It all runs on plain values, without a window.
 */
#include "Catalogue.h"
#include "LineOut.h"

#include <QTest>

#include <optional>
#include <vector>

using catalogue::EntryId;

Q_DECLARE_METATYPE(EntryId)
Q_DECLARE_METATYPE(std::optional<EntryId>)

namespace {

// ACTOR row 7, whose line has X, Y and Z.
constexpr EntryId RandomActor{0, 7};
// Must equal the catalogue's line letter by letter, since a box that differs from it counts as
// edited.
const QString RandomActorLine = QStringLiteral("0376: @18 = create random actor X Y Z");

} // namespace

class TestLineOut : public QObject {
    Q_OBJECT

private slots:
    void lineOut_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<std::optional<EntryId>>("shownFor");
        QTest::addColumn<QStringList>("point");
        QTest::addColumn<QString>("expected");

        const std::optional<EntryId> none;
        const QStringList point{"1", "2", "3"};
        const QString withPoint = QStringLiteral("0376: @18 = create random actor 1 2 3");
        QTest::newRow("the entry's line untouched") << RandomActorLine << std::optional(RandomActor) << point << withPoint;
        // The letters X, Y and Z are still there, yet the point does not go in: a changed line is
        // sent as it stands.
        QTest::newRow("edited") << QStringLiteral("0376: @18 = create random actor X Y Z // mine")
                                << std::optional(RandomActor) << point
                                << QStringLiteral("0376: @18 = create random actor X Y Z // mine");
        QTest::newRow("applied") << QStringLiteral("0376: @18 = create random actor 9 8 7")
                                 << std::optional(RandomActor) << point
                                 << QStringLiteral("0376: @18 = create random actor 9 8 7");
        QTest::newRow("emptied") << QString() << std::optional(RandomActor) << point << withPoint;
        QTest::newRow("another entry's line") << QStringLiteral("0001: wait 0 ms")
                                              << std::optional(EntryId{2, 0}) << point << withPoint;
        // The text alone would pass for an edit of row 7; shownFor is what rules it out.
        QTest::newRow("the same text, shown for another entry")
            << QStringLiteral("0376: @18 = create random actor 9 8 7") << std::optional(EntryId{1, 7})
            << point << withPoint;
        QTest::newRow("nothing shown yet") << QString() << none << point << withPoint;
        // An empty coordinate keeps its letter here, unlike with the Apply button, which puts the
        // empty text in. The spaces around the 5 stay.
        QTest::newRow("empty boxes leave their letters") << QString() << none << QStringList{"", " 5 ", ""}
                                                         << QStringLiteral("0376: @18 = create random actor X  5  Z");
    }

    // What an entry sends: the user's line as the box holds it, else the entry's own with
    // the point.
    void lineOut()
    {
        QFETCH(QString, box);
        QFETCH(std::optional<EntryId>, shownFor);
        QFETCH(QStringList, point);
        QFETCH(QString, expected);
        const lineout::Boxes boxes{box, shownFor, point[0], point[1], point[2]};
        QCOMPARE(lineout::LineOut(RandomActor, boxes), expected);
    }

    void entryTheCatalogueLacks()
    {
        // The box holds a text shown for this very id, and the result is still empty: an id
        // outside the catalogue yields nothing, whether its row or its list is missing.
        const lineout::Boxes boxes{QStringLiteral("mine"), EntryId{0, 64}, {}, {}, {}};
        QCOMPARE(lineout::LineOut(EntryId{0, 64}, boxes), QString());
        QCOMPARE(lineout::LineOut(EntryId{3, 0}, boxes), QString());
    }

    // In the order given, each by the one rule, one LF between lines and none after the last.
    void block()
    {
        const lineout::Boxes boxes{QStringLiteral("mine"), EntryId{2, 0}, QStringLiteral("1"), {}, {}};
        const std::vector<EntryId> entries{{0, 7}, {2, 0}, {0, 0}};
        // The text mine goes to {2, 0} alone, the entry it was shown for; x fills the first line,
        // and the empty y and z leave their letters.
        QCOMPARE(lineout::Block(entries, boxes),
                 QStringLiteral("0376: @18 = create random actor 1 Y Z\nmine\n")
                     + QString::fromUtf8(*catalogue::LineFor(0, 0)));
        QCOMPARE(lineout::Block({}, boxes), QString());
    }
};

QTEST_APPLESS_MAIN(TestLineOut)
#include "test_line_out.moc"
