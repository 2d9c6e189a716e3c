// What the program colours and draws itself, in every style installed and in light,
// dark and white-on-black palettes: the ACTOR descriptions, the red note and the About
// dialog's version line readable (WCAG contrast of the colours actually drawn), every
// list's text too, focused or not, the line boxes showing their whole text at their
// designed height.
#include "MainWindowFixture.h"
#include "Readable.h"

#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr QColor DesktopBlue(0x3a, 0x6e, 0xa5);

QPalette Dark()
{
    QPalette palette(QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    palette.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// Solarized's dark: a blue-grey background, where blue text is hardest to read.
QPalette DarkBlue()
{
    QPalette palette = Dark();
    palette.setColor(QPalette::Window, QColor(0x07, 0x36, 0x42));
    palette.setColor(QPalette::Base, QColor(0x00, 0x2b, 0x36));
    palette.setColor(QPalette::Text, QColor(0x93, 0xa1, 0xa1));
    palette.setColor(QPalette::WindowText, QColor(0x93, 0xa1, 0xa1));
    palette.setColor(QPalette::Button, QColor(0x07, 0x36, 0x42));
    return palette;
}

QPalette WhiteOnBlack()
{
    QPalette palette(Qt::white, Qt::black);
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        palette.setColor(role, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::Highlight, Qt::white);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

// The styles to try: Qt's own, the Adwaita ones where adwaita-qt6 is installed, and on
// Windows its native one.
QStringList Styles()
{
    QStringList styles;
    const QStringList installed = QStyleFactory::keys();
    for (const QString &name : {u"Fusion"_s, u"Windows"_s, u"Adwaita"_s, u"Adwaita-Dark"_s,
                                u"windowsvista"_s}) {
        if (installed.contains(name, Qt::CaseInsensitive))
            styles.append(name);
    }
    return styles;
}

struct Drawn {
    QColor Background;
    QColor Foreground;
    double Contrast = 0;
};

// The background is the commonest colour of the picture, the text's colour the one that
// stands out from it most: a fully covered pixel of a stroke.
Drawn DrawnText(const QImage &picture)
{
    QHash<QRgb, int> counts;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    Drawn drawn;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            drawn.Background = QColor(it.key());
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double contrast = ContrastRatio(QColor(it.key()), drawn.Background);
        if (contrast > drawn.Contrast) {
            drawn.Contrast = contrast;
            drawn.Foreground = QColor(it.key());
        }
    }
    return drawn;
}

// The rows of the picture where the two pictures differ.
std::pair<int, int> InkRows(const QImage &with, const QImage &without)
{
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

} // namespace

class TestThemes : public QObject, MainWindowFixture {
    Q_OBJECT

    void startIn(const QString &style, const QString &palette = u"the style's own"_s)
    {
        QApplication::setStyle(QStyleFactory::create(style));
        QApplication::setPalette(paletteNamed(palette));
        QVERIFY(startForm());
        // The About dialog is made as it first opens; its colours are checked too.
        openedAbout();
        // The list's own focus frame stays out of the pictures.
        focus(get("CopyButton"));
    }

    static QPalette paletteNamed(const QString &name)
    {
        if (name == "dark"_L1)
            return Dark();
        if (name == "dark blue"_L1)
            return DarkBlue();
        if (name == "white on black"_L1)
            return WhiteOnBlack();
        return QApplication::style()->standardPalette();
    }

    // The text of a list's row, right of its check box.
    Drawn rowText(int n, int row) const
    {
        QListWidget *view = list(n);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualItemRect(view->item(row));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        QRect text = option.rect;
        text.setLeft(box.right() + 3);
        text.setRight(view->viewport()->width() - 3);
        return DrawnText(view->viewport()->grab(text).toImage());
    }

    // The ACTOR list's second row.
    Drawn actorText() const { return rowText(1, 1); }

    // Every list's rows beside the picked one (whose highlight is the style's), with the
    // keyboard in that list and elsewhere: a list without the focus must not look disabled.
    void checkListsReadable(const QString &where)
    {
        for (int n = 1; n <= 3; ++n)
            pick(n, 1);
        for (QWidget *focused : {get("CopyButton"), get("ActorList"), get("CarList"), get("MiscList")}) {
            focus(focused);
            for (int n = 1; n <= 3; ++n) {
                for (int row : {0, 2}) {
                    const Drawn drawn = rowText(n, row);
                    const QString about = u"%1, focus on %2: list %3 row %4 %5 on %6 %7"_s.arg(
                        where, focused->objectName(), QString::number(n), QString::number(row),
                        drawn.Foreground.name(), drawn.Background.name(), QString::number(drawn.Contrast, 'f', 2));
                    QVERIFY2(drawn.Contrast >= 4.5, qPrintable(about));
                }
            }
        }
    }

    // A label as it shows on its window's background.
    static Drawn labelText(QWidget *window, QLabel *label)
    {
        const QRect where(label->mapTo(window, QPoint(0, 0)), label->size());
        return DrawnText(window->grab(where).toImage());
    }

    void checkReadable(const QString &where)
    {
        const auto verify = [&where](const char *what, const Drawn &drawn, QColor designed) {
            const QString about = where + u": "_s + QLatin1String(what) + u' '
                + drawn.Foreground.name() + u" on "_s + drawn.Background.name() + u' '
                + QString::number(drawn.Contrast, 'f', 2);
            QVERIFY2(drawn.Contrast >= 4.5, qPrintable(about));
            // Still the designed colour, only lighter or darker.
            QVERIFY2(std::abs(drawn.Foreground.toHsl().hslHue() - designed.toHsl().hslHue()) <= 8,
                     qPrintable(about));
        };
        verify("ACTOR descriptions", actorText(), DesktopBlue);
        verify("the red note", labelText(form.get(), get<QLabel>("QuoteNote")), Qt::red);
        auto *about = get<QDialog>("AboutDialog");
        verify("About's version", labelText(about, about->findChild<QLabel *>(u"VersionLine"_s)), Qt::red);
    }

private slots:
    void cleanup()
    {
        stopForm();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void readableInEveryPalette_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("palette");
        for (const QString &style : Styles()) {
            for (const char *palette : {"the style's own", "dark", "dark blue", "white on black"})
                QTest::addRow("%s, %s", qPrintable(style), palette) << style << QString::fromLatin1(palette);
        }
    }

    void readableInEveryPalette()
    {
        QFETCH(QString, style);
        QFETCH(QString, palette);
        startIn(style, palette);
        checkReadable(style + u", "_s + palette);
        checkListsReadable(style + u", "_s + palette);
    }

    // The light default looks as it always did where its colours read: the ACTOR list in
    // the desktop blue. Pure red on the light grey of a window reads at 3.5 : 1 only, so
    // the notes take the nearest red that reads.
    void lightDefaultKeepsItsLook()
    {
        startIn(u"Fusion"_s);
        QCOMPARE(list(1)->palette().color(QPalette::Text), DesktopBlue);
        QCOMPARE(actorText().Foreground, DesktopBlue);
        const QColor note = get<QLabel>("QuoteNote")->palette().color(QPalette::WindowText);
        QCOMPARE(note.toHsl().hslHue(), 0);
        QCOMPARE(note.toHsl().hslSaturation(), 255);
        QVERIFY2(note.red() >= 0xd0, qPrintable(note.name()));
    }

    // A desktop switching between light and dark while the program runs.
    void chosenAgainWhenThePaletteChanges()
    {
        startIn(u"Fusion"_s);
        QApplication::setPalette(Dark());
        checkReadable(u"light, then dark"_s);
        QApplication::setPalette(WhiteOnBlack());
        checkReadable(u"then white on black"_s);
        QApplication::setPalette(QApplication::style()->standardPalette());
        QCOMPARE(list(1)->palette().color(QPalette::Text), DesktopBlue);
    }

    void lineBoxesShowTheirWholeText_data()
    {
        QTest::addColumn<QString>("style");
        for (const QString &style : Styles())
            QTest::newRow(qPrintable(style)) << style;
    }

    // The text is drawn whole, descenders and underscores included: as tall as the same
    // text drawn with nothing to cut it, inside the box's designed 21 pixels.
    void lineBoxesShowTheirWholeText()
    {
        QFETCH(QString, style);
        startIn(style);
        const QString text = u"0376: @18 = create_random_actor ЁЙ gjpqy|_"_s;
        for (int n = 1; n <= 4; ++n) {
            QLineEdit *box = edit(n);
            const QString what = style + u' ' + box->objectName();
            QCOMPARE(box->height(), 21);

            QImage drawnAlone(box->width() * 2, box->height() * 3, QImage::Format_RGB32);
            drawnAlone.fill(Qt::white);
            QImage blank = drawnAlone;
            QPainter painter(&drawnAlone);
            painter.setFont(box->font());
            painter.setPen(Qt::black);
            painter.drawText(4, box->height(), text);
            painter.end();
            const auto [aloneTop, aloneBottom] = InkRows(drawnAlone, blank);

            box->clear();
            const QImage empty = box->grab().toImage();
            box->setText(text);
            box->setCursorPosition(0);
            const auto [top, bottom] = InkRows(box->grab().toImage(), empty);
            QVERIFY2(top >= 0, qPrintable(what));
            QVERIFY2(bottom - top == aloneBottom - aloneTop,
                     qPrintable(what + u": drawn %1 pixels tall, whole %2"_s.arg(bottom - top + 1)
                                           .arg(aloneBottom - aloneTop + 1)));
        }
    }
};

QTEST_MAIN(TestThemes)
#include "test_themes.moc"
