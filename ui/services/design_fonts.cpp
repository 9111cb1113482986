#include "ui/services/design_fonts.h"

#include <QFontDatabase>
#include <QString>

namespace pigmix {

namespace {

QStringList proportionalFamilies() {
    return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")};
}

QStringList fixedFamilies() {
    return {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")};
}

QFont fontOf(const QStringList& families, int pixels) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    return font;
}

QStringList installedOnThisDesktop(const QStringList& design) {
    return installedFamilies(
        design, [](const QString& family) { return QFontDatabase::hasFamily(family); });
}

}  // namespace

QStringList installedFamilies(const QStringList& design,
                              const std::function<bool(const QString&)>& installed) {
    QStringList found;
    for (const QString& family : design)
        if (installed(family)) found << family;
    return found.isEmpty() ? design : found;
}

QFont proportionalDesignFont(int pixels) { return fontOf(proportionalFamilies(), pixels); }

QFont fixedDesignFont(int pixels) { return fontOf(fixedFamilies(), pixels); }

QFont proportionalDrawingFont(int pixels) {
    static const QStringList families = installedOnThisDesktop(proportionalFamilies());
    return fontOf(families, pixels);
}

QFont fixedDrawingFont(int pixels) {
    static const QStringList families = installedOnThisDesktop(fixedFamilies());
    return fontOf(families, pixels);
}

}  // namespace pigmix
