#include "ui/controls/gradient_bars.h"

#include <QPainter>
#include <cstring>

#include "core/hsv.h"

namespace pigmix {

namespace {

// Fills the first row pixel by pixel and copies it into the others. scanLine() detaches an
// image that is shared, so a copy handed out earlier keeps its pixels.
template <class PixelOf>
void fillBar(QImage& picture, PixelOf pixelOf) {
    if (picture.isNull()) return;
    const int width = picture.width();
    auto* first = reinterpret_cast<QRgb*>(picture.scanLine(0));
    for (int x = 0; x < width; ++x) first[x] = pixelOf(x);
    for (int y = 1; y < picture.height(); ++y)
        std::memcpy(picture.scanLine(y), first, sizeof(QRgb) * width);
}

}  // namespace

void fillRGBBar(QImage& picture, int red, int green, int blue, int channel) {
    // Two steps a pixel at 100 %; a scaled picture has dpr device pixels to each of them.
    const double dpr = picture.devicePixelRatio();
    fillBar(picture, [&](int x) {
        int c[3] = {red, green, blue};
        c[channel] = static_cast<int>(2 * x / dpr) % 256;
        return qRgb(c[0], c[1], c[2]);
    });
}

void fillHSVBar(QImage& picture, double hue, double saturation, double value, int channel) {
    const double width = picture.width();
    fillBar(picture, [&](int x) {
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

QImage rgbBarPicture(int red, int green, int blue, int channel, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    fillRGBBar(picture, red, green, blue, channel);
    return picture;
}

QImage hsvBarPicture(double hue, double saturation, double value, int channel, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    fillHSVBar(picture, hue, saturation, value, channel);
    return picture;
}

LineImage::LineImage(QWidget* parent) : QWidget(parent) {
    setFixedSize(kBarWidth, kBarHeight);
    picture_ = QImage(kBarWidth, kBarHeight, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    // The picture covers the widget (paintEvent fills any rest), so nothing beneath needs
    // painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QImage& LineImage::picture() const {
    if (pending_ == Pending::None) return picture_;
    // In device pixels, so that a scaled screen shows the bar sharp.
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (picture_.size() != pixels || picture_.format() != QImage::Format_RGB32 ||
        picture_.devicePixelRatio() != dpr) {
        picture_ = QImage(pixels, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(dpr);
    }
    const int r = static_cast<int>(components_[0]), g = static_cast<int>(components_[1]),
              b = static_cast<int>(components_[2]);
    if (pending_ == Pending::RGB) {
        fillRGBBar(picture_, r, g, b, channel_);
    } else {
        fillHSVBar(picture_, components_[0], components_[1], components_[2], channel_);
    }
    pending_ = Pending::None;
    return picture_;
}

void LineImage::setPicture(QImage picture) {
    picture_ = std::move(picture);
    pending_ = Pending::None;
    pictureChanged();
}

void LineImage::setRGBBar(int red, int green, int blue, int channel) {
    components_[0] = red;
    components_[1] = green;
    components_[2] = blue;
    channel_ = channel;
    pending_ = Pending::RGB;
    pictureChanged();
}

void LineImage::setHSVBar(double hue, double saturation, double value, int channel) {
    components_[0] = hue;
    components_[1] = saturation;
    components_[2] = value;
    channel_ = channel;
    pending_ = Pending::HSV;
    pictureChanged();
}

// A hidden bar (the other page, or the window hidden) asks for nothing; it is painted afresh
// when it shows.
void LineImage::pictureChanged() { update(); }

void LineImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& shown = picture();
    const QRect covered(QPoint(0, 0), shown.deviceIndependentSize().toSize());
    if (!covered.contains(rect())) {
        const QRegion rest = QRegion(rect()).subtracted(covered);
        for (const QRect& r : rest) painter.fillRect(r, palette().window());
    }
    painter.drawImage(0, 0, shown);
}

void paintRGBBar(int red, int green, int blue, LineImage* image, int channel) {
    image->setRGBBar(red, green, blue, channel);
}

void paintHSVBar(double hue, double saturation, double value, LineImage* image, int channel) {
    image->setHSVBar(hue, saturation, value, channel);
}

}  // namespace pigmix
