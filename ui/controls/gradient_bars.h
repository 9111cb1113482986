#pragma once

#include <QImage>
#include <QWidget>

namespace pigmix {

// Every bar is this size; all its rows are equal.
inline constexpr int kBarWidth = 128;
inline constexpr int kBarHeight = 4;

// Channel 0, 1, 2 = red, green, blue. The chosen component runs 2 × x (mod 256) across the
// columns while the other two stay; the right-most pixel is 254, not 255.
QImage rgbBarPicture(int red, int green, int blue, int channel,
                     QSize size = {kBarWidth, kBarHeight});
// Channel 0, 1, 2 = hue, saturation, value, each running from 0 to just short of its top
// (360 × x / width, 100 × x / width) through hsvToRgb.
QImage hsvBarPicture(double hue, double saturation, double value, int channel,
                     QSize size = {kBarWidth, kBarHeight});

// The same pictures written into an existing image of any size, reusing its pixels when it
// holds them alone.
void fillRGBBar(QImage& picture, int red, int green, int blue, int channel);
void fillHSVBar(QImage& picture, double hue, double saturation, double value, int channel);

// The thin image above a slider; shows the last picture given to it. A bar handed over as
// its colour and channel is computed when it is first painted or read, so a bar replaced
// twice before the next paint, or changed while hidden, is computed once.
class LineImage : public QWidget {
    Q_OBJECT
  public:
    explicit LineImage(QWidget* parent = nullptr);
    const QImage& picture() const;
    void setPicture(QImage picture);
    void setRGBBar(int red, int green, int blue, int channel);
    void setHSVBar(double hue, double saturation, double value, int channel);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    enum class Pending { None, RGB, HSV };
    void pictureChanged();

    mutable QImage picture_;
    mutable Pending pending_ = Pending::None;
    double components_[3] = {};
    int channel_ = 0;
};

// Replace the image's picture with a freshly computed bar of its size.
void paintRGBBar(int red, int green, int blue, LineImage* image, int channel);
void paintHSVBar(double hue, double saturation, double value, LineImage* image, int channel);

}  // namespace pigmix
