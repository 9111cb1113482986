#include "ui/controls/cell_text.h"

#include <QGlyphRun>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QVarLengthArray>
#include <QWidget>

namespace pigmix {

namespace {

bool isDrawnHere(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           c == u'#' || c == u'.';
}

}  // namespace

const CellText::Glyphs& CellText::glyphsFor(const QFont& font) {
    // Shared by the lists, which show the same font; painting is the GUI thread's alone.
    static Glyphs glyphs;
    static bool measured = false;
    if (!measured || glyphs.font != font) {
        glyphs = Glyphs{};
        glyphs.font = font;
        measure(glyphs);
        measured = true;
    }
    return glyphs;
}

void CellText::measure(Glyphs& glyphs) {
    glyphs.raw = QRawFont::fromFont(glyphs.font);
    if (!glyphs.raw.isValid()) return;
    QString chars;
    for (char16_t c = kFirst; c <= kLast; ++c)
        if (isDrawnHere(c)) chars += QChar(c);
    const QList<quint32> indexes = glyphs.raw.glyphIndexesForString(chars);
    const QList<QPointF> advances = glyphs.raw.advancesForGlyphIndexes(indexes);
    if (indexes.size() != chars.size() || advances.size() != chars.size()) return;
    QString known;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (indexes[i] == 0 || advances[i].y() != 0) continue;  // not in this font
        const std::size_t slot = chars[i].unicode() - kFirst;
        glyphs.index[slot] = indexes[i];
        glyphs.advance[slot] = advances[i].x();
        glyphs.known[slot] = true;
        known += chars[i];
    }
    if (known.isEmpty()) return;

    // Every pair of the characters side by side, laid out by Qt: only where its glyphs stand
    // exactly where adding up the advances puts them (no kerning, no ligature, no other font)
    // is this font drawn here.
    QString probe;
    for (QChar first : known)
        for (QChar second : known) {
            probe += first;
            probe += second;
        }
    QTextLayout layout(probe, glyphs.font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) return;
    line.setLineWidth(1e7);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.first().rawFont() != glyphs.raw) return;
    const QList<quint32> laidIndexes = runs.first().glyphIndexes();
    const QList<QPointF> laidPositions = runs.first().positions();
    if (laidIndexes.size() != probe.size() || laidPositions.size() != probe.size()) return;
    qreal x = 0;
    for (qsizetype i = 0; i < probe.size(); ++i) {
        const std::size_t slot = probe[i].unicode() - kFirst;
        if (laidIndexes[i] != glyphs.index[slot] || laidPositions[i].x() != x ||
            laidPositions[i].y() != line.ascent())
            return;
        x += glyphs.advance[slot];
    }
    glyphs.ascent = line.ascent();
    glyphs.boxHeight = layout.boundingRect().size().toSize().height();
    glyphs.usable = true;
}

bool CellText::layOut(const QStyleOptionViewItem& option) {
    indexes_.clear();
    positions_.clear();
    const QString& text = option.text;
    if (text.isEmpty()) return true;
    if (option.features & (QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasDecoration |
                           QStyleOptionViewItem::HasCheckIndicator))
        return false;
    if (option.state & (QStyle::State_Editing | QStyle::State_HasFocus)) return false;
    if (option.direction != Qt::LeftToRight || text.size() > 64) return false;
    const Qt::Alignment horizontal = option.displayAlignment & Qt::AlignHorizontal_Mask;
    if ((option.displayAlignment & Qt::AlignVertical_Mask) != Qt::AlignVCenter ||
        (horizontal != Qt::AlignLeft && horizontal != Qt::AlignRight))
        return false;
    const QFont& font = option.font;
    if (font.underline() || font.strikeOut() || font.overline()) return false;
    const Glyphs& glyphs = glyphsFor(font);
    if (!glyphs.usable) return false;

    qreal width = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < kFirst || u > kLast || !glyphs.known[u - kFirst]) return false;
        indexes_.append(glyphs.index[u - kFirst]);
        positions_.append(QPointF(width, glyphs.ascent));
        width += glyphs.advance[u - kFirst];
    }

    // The text area and its alignment as the item view text of the common style has them.
    const QStyle* style = option.widget ? option.widget->style() : nullptr;
    if (!style) return false;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    // A text as wide as its area or wider is elided by the style.
    if (width >= area.width()) return false;
    const QRect box = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignVCenter,
                                          QSize(area.width(), glyphs.boxHeight), area);
    qreal x = area.x();
    if (horizontal == Qt::AlignRight) x += area.width() - width;
    origin_ = QPointF(x, box.top());
    clip_ = option.rect;
    raw_ = glyphs.raw;
    return true;
}

void CellText::draw(QPainter* painter) const {
    if (indexes_.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setRawData(indexes_.constData(), positions_.constData(), static_cast<int>(indexes_.size()));
    painter->save();
    painter->setClipRect(clip_);
    painter->drawGlyphRun(origin_, run);
    painter->restore();
}

}  // namespace pigmix
