/*
 * One predicate decides which characters break a value, so the test and the removal agree:
 * "a\r\nb" is reported and becomes "ab".
 */
#include "ui/services/setting_text.h"

#include <algorithm>

namespace pigmix {

bool isSettingValueBreak(QChar ch) {
    return ch == QLatin1Char('\r') || ch == QLatin1Char('\n') || ch == QChar(QChar::Null);
}

bool holdsSettingValueBreak(const QString& text) {
    return std::any_of(text.begin(), text.end(), isSettingValueBreak);
}

QString asSettingValue(QString text) {
    text.removeIf(isSettingValueBreak);
    return text;
}

}  // namespace pigmix
