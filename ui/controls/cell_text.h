#pragma once

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QVarLengthArray>
#include <array>

class QPainter;
class QStyleOptionViewItem;

namespace pigmix {

// Paints the one-line text of a list cell the way the style's item view text does, without
// laying it out: colour codes and ratios are a few ASCII characters of one font, so their
// glyphs and advances are looked up once per font and placed by adding up. The style shapes
// every cell at every paint, which is most of what a row costs. Anything else (other
// characters, a text that does not fit and would be elided, decorations, underlines, a font
// whose shaping moves these glyphs) is left to the style.
class CellText {
  public:
    // Places `option.text` in the text area of `option.rect`, or returns false where the style
    // must draw it.
    bool layOut(const QStyleOptionViewItem& option);
    // Draws the text last laid out, in the painter's pen.
    void draw(QPainter* painter) const;

  private:
    // The characters drawn here: what colour codes, names of colours and ratios are made of.
    static constexpr char16_t kFirst = u'#';
    static constexpr char16_t kLast = u'z';
    struct Glyphs {
        QFont font;
        QRawFont raw;
        bool usable = false;
        // The layout's height and ascent, as the style aligns it in the cell.
        int boxHeight = 0;
        qreal ascent = 0;
        std::array<quint32, kLast - kFirst + 1> index{};
        std::array<qreal, kLast - kFirst + 1> advance{};
        std::array<bool, kLast - kFirst + 1> known{};
    };

    static const Glyphs& glyphsFor(const QFont& font);
    static void measure(Glyphs& glyphs);

    // The text laid out.
    QVarLengthArray<quint32, 64> indexes_;
    QVarLengthArray<QPointF, 64> positions_;
    QPointF origin_;
    QRect clip_;
    QRawFont raw_;
};

}  // namespace pigmix
