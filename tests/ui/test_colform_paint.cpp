#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include "ui/controls/ScrollBarEx.h"
#include "ui/controls/gradient_bars.h"

namespace {

QImage shot(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The slider draws its groove from a kept picture; every value and look must still come out
// exactly as the style draws a plain scroll bar.
TEST(ScrollBarPaint, SamePixelsAsPlainScrollBarForEveryValueSizeAndLook) {
    struct Case {
        QSize size;
        int max;
    };
    for (const Case& c : {Case{{174, 16}, 255}, Case{{120, 20}, 255}, Case{{174, 16}, 100}}) {
        QWidget host;
        TScrollBarEx slider(&host);
        QScrollBar plain(Qt::Horizontal, &host);
        for (QScrollBar* bar : {static_cast<QScrollBar*>(&slider), &plain}) {
            bar->resize(c.size);
            bar->setRange(0, c.max);
            bar->setPageStep(16);
        }
        plain.setInvertedControls(false);
        // Enabled, disabled and enabled again: a kept groove of one look must not show in another.
        for (bool enabled : {true, false, true}) {
            slider.setEnabled(enabled);
            plain.setEnabled(enabled);
            for (int v = 0; v <= c.max; v += (v % 7) + 1) {
                slider.setValue(v);
                plain.setValue(v);
                ASSERT_EQ(shot(slider), shot(plain))
                    << c.size.width() << "x" << c.size.height() << " max " << c.max << " value "
                    << v << (enabled ? " enabled" : " disabled");
            }
        }
    }
}

// Bars handed over as colour and channel are computed when read or painted.
TEST(LineImagePaint, DeferredBarsGiveTheLastPictureAndLeaveEarlierCopiesAlone) {
    pigmix::LineImage image;
    image.setRGBBar(10, 20, 30, 1);
    const QImage first = image.picture();
    image.setRGBBar(200, 100, 50, 0);
    image.setHSVBar(120, 50, 80, 2);
    EXPECT_EQ(first, pigmix::rgbBarPicture(10, 20, 30, 1));
    EXPECT_EQ(image.picture(), pigmix::hsvBarPicture(120, 50, 80, 2));

    image.show();
    image.setHSVBar(300, 100, 100, 0);
    QApplication::processEvents();
    EXPECT_EQ(shot(image), pigmix::hsvBarPicture(300, 100, 100, 0));
    image.setRGBBar(1, 2, 3, 2);
    EXPECT_EQ(shot(image), pigmix::rgbBarPicture(1, 2, 3, 2));
}

// On a scaled screen the bars are drawn in device pixels: the gradient runs over the same
// logical length, in finer steps, and meets the 100 % bar wherever a device pixel starts a
// logical one.
TEST(LineImagePaint, ScaledBarsHoldTheSameGradientInDevicePixels) {
    const QImage plain = pigmix::rgbBarPicture(10, 20, 30, 1, QSize(128, 3));
    for (const double dpr : {1.5, 2.0}) {
        SCOPED_TRACE(dpr);
        QImage scaled(QSize(qRound(128 * dpr), qRound(3 * dpr)), QImage::Format_RGB32);
        scaled.setDevicePixelRatio(dpr);
        pigmix::fillRGBBar(scaled, 10, 20, 30, 1);
        for (int x = 0; x < scaled.width(); ++x) {
            const QRgb pixel = scaled.pixel(x, scaled.height() - 1);
            ASSERT_EQ(pixel, qRgb(10, int(2 * x / dpr) % 256, 30)) << x;
            const double logical = x / dpr;
            if (logical == int(logical)) ASSERT_EQ(pixel, plain.pixel(int(logical), 0)) << x;
        }
    }
}

}  // namespace
