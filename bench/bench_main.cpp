#include "finder/Finder.h"

#include <QTest>

class ScenarnikBench : public QObject {
    Q_OBJECT

private slots:
    void findPass_data();
    void findPass();
};

void ScenarnikBench::findPass_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("description word") << QStringLiteral("актёр");
    QTest::newRow("opcode") << QStringLiteral("a1");
    QTest::newRow("two words") << QStringLiteral("set car");
    QTest::newRow("empty") << QString();
}

// One pass as the dialog runs it on each keystroke; the folding of the catalogue is
// paid once before, as in the program.
void ScenarnikBench::findPass()
{
    QFETCH(QString, query);
    const finder::Index &index = finder::CatalogueIndex();
    std::size_t found = 0;
    QBENCHMARK {
        found += index.Find(query).size();
    }
    QVERIFY(found > 0);
}

QTEST_GUILESS_MAIN(ScenarnikBench)
#include "bench_main.moc"
