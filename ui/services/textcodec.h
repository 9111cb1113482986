#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace pigmix {

// The UI's one crossing between file bytes (CP932) and what Qt shows.
QString fromFileText(std::string_view bytes);
// Throws EncodingError when a character has no CP932 form (its message names it).
std::string toFileText(const QString& text);
// The message shown when a typed character cannot be stored.
QString unencodableMessage(const QString& character);

}  // namespace pigmix
