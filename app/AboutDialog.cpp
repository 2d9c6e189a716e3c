#include "AboutDialog.h"

#include "BuildInfo.h"
#include "ClassicLook.h"
#include "Readable.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr QSize ClientSize(273, 158);

QLabel *PlainLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The classic OK button's glyph, a green tick, drawn rather than taken from the style,
// whose OK icon differs from desktop to desktop and is missing from some.
QIcon GreenTick()
{
    QIcon icon;
    for (const int side : {16, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(side / 16.0, side / 16.0);
        QPainterPath tick;
        tick.moveTo(2.5, 8.5);
        tick.lineTo(6.0, 12.0);
        tick.lineTo(13.5, 3.5);
        painter.strokePath(tick, QPen(QColor(0, 96, 0), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.strokePath(tick, QPen(QColor(0, 176, 0), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AboutDialog"));
    SetUpClassicWindow(this, QStringLiteral("О программе..."), ClientSize);
    // Screen readers announce a dialog by its title and description and skip its labels.
    setAccessibleDescription(QStringLiteral(SCENARNIK_DISPLAY_NAME ", версия " SCENARNIK_VERSION
                                            ". При нахождении ошибок сообщать на мыло: "
                                            SCENARNIK_REPORT_EMAIL));

    ReportNote = PlaceAtDesign(PlainLabel(QStringLiteral("при нахождении ошибок сообщать на мыло : ")), "ReportNote", this, this, {32, 0, 231, 13}, ClassicFont(11));
    ReportAddress = PlaceAtDesign(PlainLabel(QStringLiteral(SCENARNIK_REPORT_EMAIL)), "ReportAddress", this, this, {96, 16, 86, 13}, ClassicFont(11));
    ProgramName = PlaceAtDesign(PlainLabel(QStringLiteral(SCENARNIK_DISPLAY_NAME)), "ProgramName", this, this, {88, 24, 98, 24}, ClassicFont(19, true));
    VersionLine = PlaceAtDesign(PlainLabel(QStringLiteral("Версия " SCENARNIK_VERSION)), "VersionLine", this, this, {96, 56, 78, 16}, ClassicFont(13, true));
    Thanks = PlaceAtDesign(PlainLabel(QStringLiteral("отдельная благодарность  Morvask")), "Thanks", this, this, {48, 80, 186, 13}, ClassicFont(11));
    OpcodeThanks = PlaceAtDesign(PlainLabel(QStringLiteral("поиск опкодов Fendrel и ruvo5")), "OpcodeThanks", this, this, {40, 96, 200, 13}, ClassicFont(11, true));
    AuthorLine = PlaceAtDesign(PlainLabel(QStringLiteral("KORVO  2005 г.")), "AuthorLine", this, this, {192, 136, 91, 13}, ClassicFont(12, true));

    KeepReadable(VersionLine, QPalette::WindowText, QPalette::Window, Qt::red);

    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setGeometry(88, 112, 97, 25);
    OkButton->setFont(ClassicFont(11));
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::showEvent(QShowEvent *event)
{
    // Centred on the screen the first time; afterwards wherever it was last left.
    if (!Placed) {
        Placed = true;
        // Fitting the labels loads fonts only this dialog uses, and the glyph is drawn:
        // both wait for the first showing, off the program's start-up.
        // The author line was laid out to run past the right edge; it must show whole.
        for (QLabel *label : {AuthorLine, ReportNote, ReportAddress, ProgramName, VersionLine, Thanks, OpcodeThanks})
            FitLabel(label, ClientSize.width());
        OkButton->setIcon(GreenTick());
        const QScreen *onScreen = parentWidget() ? parentWidget()->screen() : screen();
        QRect rect({}, frameGeometry().size());
        rect.moveCenter(onScreen->availableGeometry().center());
        move(rect.topLeft());
    }
    QDialog::showEvent(event);
    OkButton->setFocus();
}

void AboutDialog::keyPressEvent(QKeyEvent *event)
{
    // There is no cancel button, so Esc has nothing to do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
