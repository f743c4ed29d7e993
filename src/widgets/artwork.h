#pragma once

#include <QIcon>
#include <QLabel>
#include <QPixmap>

// The program's own pictures, drawn rather than shipped.
namespace Artwork {
QPixmap logo(QSize size);
QIcon windowIcon();

// A label that shows the logo, drawn when it is first painted: drawing
// it loads the fonts, and the window can be on the screen before that.
class LogoLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
} // namespace Artwork
