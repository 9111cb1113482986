/*
 * Builds fonts from an ordered pair of family names, of which Qt takes the first it finds. Sizes
 * are in pixels, so they do not vary with the screen's dots per inch.
 */
#include "ui/services/design_fonts.h"

#include <QString>
#include <QStringList>

namespace pigmix {

namespace {
QFont designFont(const QString& windowsName, const QString& debianName, int pixels) {
    QFont font;
    font.setFamilies({windowsName, debianName});
    font.setPixelSize(pixels);
    return font;
}
}  // namespace

QFont proportionalDesignFont(int pixels) {
    return designFont(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"), pixels);
}

QFont fixedDesignFont(int pixels) {
    return designFont(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"), pixels);
}

}  // namespace pigmix
