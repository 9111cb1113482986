/*
 * Converts between CP932 file bytes and QString by way of UTF-8 in a std::string, the Unicode side
 * of the core codec.
 */
#include "ui/services/textcodec.h"

#include "text/cp932.h"
#include "ui/services/ui_text.h"

namespace pigmix {

QString fromFileText(std::string_view bytes) { return QString::fromStdString(decodeCp932(bytes)); }

std::string toFileText(const QString& text) { return encodeCp932(text.toStdString()); }

QString unencodableMessage(const QString& character) {
    return uiText("「%1」は Shift_JIS で保存できない文字です").arg(character);
}

}  // namespace pigmix
