#pragma once

#include <QFont>

// The classic dialog face at an exact pixel height; where the system lacks it,
// fontconfig picks its sans-serif at the same height.
inline QFont ClassicFont(int pixelHeight, bool bold = false)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
