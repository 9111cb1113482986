#pragma once

#include <QString>
#include <filesystem>

namespace pigmix {

// The folder of the interface's catalogues for the program file `programFile`: "translations"
// beside it in a portable copy (as in build/bin), else <exe>/../share/pigmix/translations as
// an installed copy has them.
QString translationsFolderFor(const QString& programFile);

// The interface language of this run ("ja" or "en"): `requested` (--lang, as languageCode()
// reads it) when given, else the settings file's language key, else the system's language
// (systemInterfaceLanguage: English for an English locale, Japanese for a Japanese one, C or
// none). A missing or unreadable file is one without the key; the file is only read here, its
// errors are reported by the start-up, and nothing is written.
QString startLanguage(const QString& requested, const std::filesystem::path& settingsFile);

}  // namespace pigmix
