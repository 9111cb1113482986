#pragma once

#include <QChar>
#include <QString>

namespace pigmix {

// A character that would end a value in the settings file: a line break starts a new line, a
// NUL ends the whole text.
bool isSettingValueBreak(QChar ch);
bool holdsSettingValueBreak(const QString& text);

// `text` as a one-line settings value holds it, the way the settings dialog's edits take a
// paste: line breaks and NULs dropped; the edits hold a value whole, however long.
QString asSettingValue(QString text);

}  // namespace pigmix
