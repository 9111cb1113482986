#include "ui/controls/oklch_bars.h"

namespace pigmix {

bool insideSrgb(Oklch lch) {
    // Rounding leaves white and black a hair beyond the edges.
    constexpr double kEdge = 1e-7;
    const Srgb rgb = oklabToSrgb(oklchToOklab(lch));
    for (double v : {rgb.r, rgb.g, rgb.b}) {
        if (!(v >= -kEdge && v <= 1 + kEdge)) return false;
    }
    return true;
}

QImage oklchBarPicture(Oklch lch, int channel, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    const int width = size.width(), height = size.height();
    for (int x = 0; x < width; ++x) {
        Oklch at = lch;
        const double value = kOklchTop[channel] * x / width;
        (channel == 0 ? at.L : channel == 1 ? at.C : at.h) = value;
        const ColorValue c = fitToSrgb(at);
        const QRgb fitted = qRgb(redOf(c), greenOf(c), blueOf(c));
        const bool inside = insideSrgb(at);
        for (int y = 0; y < height; ++y) {
            QRgb pixel = fitted;
            if (!inside && y >= height / 2)
                pixel = x % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            picture.setPixel(x, y, pixel);
        }
    }
    return picture;
}

}  // namespace pigmix
