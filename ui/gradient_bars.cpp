/*
 * Draws the gradient bars that show how a colour changes as one of its channels varies.
 * paintRGBBar and paintHSVBar compute a picture of the widget's own size, and LineImage keeps it
 * and paints it whenever Qt asks.
 */
#include "ui/gradient_bars.h"

#include <QPainter>
#include <cstring>

#include "core/hsv.h"

namespace pigmix {

namespace {

// Fills the first row pixel by pixel and copies it into the others.
template <class PixelOf>
QImage barPicture(QSize size, PixelOf pixelOf) {
    QImage picture(size, QImage::Format_RGB32);
    // A null image, from an empty size or a failed allocation, has no rows to write.
    if (picture.isNull()) return picture;
    auto* first = reinterpret_cast<QRgb*>(picture.scanLine(0));
    for (int x = 0; x < size.width(); ++x) first[x] = pixelOf(x);
    for (int y = 1; y < size.height(); ++y)
        std::memcpy(picture.scanLine(y), first, sizeof(QRgb) * size.width());
    return picture;
}

}  // namespace

// The channel, 0 to 2 for red, green and blue, rises by 2 per pixel and wraps: x = 127 gives 254,
// x = 128 gives 0 again.
QImage rgbBarPicture(int red, int green, int blue, int channel, QSize size) {
    return barPicture(size, [&](int x) {
        int c[3] = {red, green, blue};
        c[channel] = (2 * x) % 256;
        return qRgb(c[0], c[1], c[2]);
    });
}

QImage hsvBarPicture(double hue, double saturation, double value, int channel, QSize size) {
    // Kept as double for the divisions below. The top of the range is never quite reached: on a
    // bar 100 wide, the last pixel, x = 99, has hue 356.4.
    const double width = size.width();
    return barPicture(size, [&](int x) {
        double h = hue, s = saturation, v = value;
        switch (channel) {
            case 0:
                h = 360.0 * x / width;
                break;
            case 1:
                s = 100.0 * x / width;
                break;
            default:
                v = 100.0 * x / width;
                break;
        }
        const Rgb rgb = hsvToRgb(h, s, v);
        return qRgb(rgb.red, rgb.green, rgb.blue);
    });
}

LineImage::LineImage(QWidget* parent) : QWidget(parent) {
    // The fixed size is also what the paint functions read back through size().
    setFixedSize(kBarWidth, kBarHeight);
    picture_ = QImage(kBarWidth, kBarHeight, QImage::Format_RGB32);
    picture_.fill(Qt::white);
}

void LineImage::setPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

void LineImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void paintRGBBar(int red, int green, int blue, LineImage* image, int channel) {
    image->setPicture(rgbBarPicture(red, green, blue, channel, image->size()));
}

void paintHSVBar(double hue, double saturation, double value, LineImage* image, int channel) {
    image->setPicture(hsvBarPicture(hue, saturation, value, channel, image->size()));
}

}  // namespace pigmix
