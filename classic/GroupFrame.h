#pragma once

#include <QGroupBox>

// A captioned frame as the classic dialogs draw it: the caption inset from the left
// edge, standing on the frame's top line, which breaks for it. Qt's styles put the caption
// above the frame at its very edge, where "опкоды" and "опции" would touch the window's.
class GroupFrame : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};
