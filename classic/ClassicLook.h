#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QRawFont>
#include <QWidget>

#include <algorithm>
#include <optional>

class QLineEdit;

// The classic dialog face at an exact pixel height; where the system lacks it,
// fontconfig picks its sans-serif at the same height. Where the face exists only as
// bitmaps of other heights, another strike would be cut off or look out of place; where
// it has no Cyrillic, every Russian word would be drawn in another face beside its Latin
// letters. Wine's has both faults (nothing below 13 pixels, Latin only as Qt sees it):
// there the system's own face stands in at the height asked. Beside it Wine has faces of
// that name in Windows' own bitmap format (.fon), which fontconfig offers where bitmap
// fonts are allowed: away from Windows, Qt finds in them none of the tables it measures
// text by, and warns on standard error for every line it lays out in one.
inline QFont ClassicFont(int pixelHeight, bool bold = false)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    const QFontInfo shown(font);
    // Asked of the font database: a font engine for Cyrillic would cost another
    // fontconfig pass for each size, all before the window's first frame.
    bool standIn = shown.pixelSize() != pixelHeight
                   || !QFontDatabase::writingSystems(shown.family()).contains(QFontDatabase::Cyrillic);
#ifndef Q_OS_WIN
    standIn = standIn || QRawFont::fromFont(font).fontTable("hhea").isEmpty();
#endif
    if (standIn)
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    return font;
}

// Puts a control at `rect`, given in the coordinates of `client`, the form's client area, as
// a design gives it: nested frames need it relative to themselves.
inline void SetClientGeometry(QWidget *control, QWidget *client, QRect rect)
{
    control->setGeometry(rect.translated(-control->parentWidget()->mapTo(client, QPoint(0, 0))));
}

// Gives a control of a classic form its design name and font, and puts it into `parent` at
// `rect`, the rectangle the design gives it in the coordinates of `client`.
template <typename Control>
Control *PlaceAtDesign(Control *control, const char *name, QWidget *parent, QWidget *client, QRect rect,
                       const QFont &font)
{
    control->setObjectName(QLatin1String(name));
    control->setParent(parent);
    SetClientGeometry(control, client, rect);
    control->setFont(font);
    return control;
}

// Widens a label whose text does not fit, moving it left where it would otherwise
// run past the right edge of a client area `clientWidth` wide, and where even the whole
// width is too little, shrinks its font. Fonts that stand in for the classic face are
// wider, and a clipped note loses its point.
inline void FitLabel(QLabel *label, int clientWidth)
{
    const auto needed = [label] {
        return label->fontMetrics().horizontalAdvance(label->text()) + 1;
    };
    QFont font = label->font();
    while (needed() > clientWidth && font.pixelSize() > 6) {
        font.setPixelSize(font.pixelSize() - 1);
        label->setFont(font);
    }
    QRect rect = label->geometry();
    if (needed() > rect.width())
        rect.setWidth(std::min(needed(), clientWidth));
    if (rect.right() >= clientWidth)
        rect.moveLeft(std::max(0, clientWidth - rect.width()));
    label->setGeometry(rect);
}

// What every window of the classic forms shares: its title, the classic face, and the
// normal state only; a fixed size where one is given, which the window system is told
// of as it is.
void SetUpClassicWindow(QWidget *window, const QString &title, std::optional<QSize> fixedSize = std::nullopt);

// Keeps a one-line box's text whole at the box's own height in every style: where the
// style leaves too little room inside its frame for the font, the text margins give the
// text the room.
void KeepTextWhole(QLineEdit *box);
