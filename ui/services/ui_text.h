#pragma once

#include <QString>

class QApplication;

// Marks a literal as an interface text where it is written down (tables, constants) and leaves it
// as it is; uiText() translates it where it is shown. An optional second literal is the
// disambiguation, which must then be given to uiText() as well. scripts/ui_texts.py collects
// both forms for translations/pigmix_en.ts.
#define PIGMIX_TEXT(text, ...) text

namespace pigmix {

// Every interface text is looked up in this one context, so the catalogue does not follow the
// classes the texts happen to be written in.
inline constexpr char kTextContext[] = "pigmix";

// The interface text for a Japanese source text (UTF-8): the translation of the chosen
// language, or the text itself in Japanese. Formats keep their placeholders:
// uiText("「%1」は…").arg(x).
QString uiText(const char* japaneseUtf8, const char* disambiguation = nullptr);

// The settings' default panel text, the one value the settings file holds in Japanese: it is
// kept in the file as it is and shown in the chosen language.
inline constexpr char kDefaultPanelText[] = PIGMIX_TEXT("適当な文字列です。");
// The panel text to show for a stored one: the default in the chosen language, others unchanged.
QString shownPanelText(const QString& stored);
// The panel text to store for a shown one: the default's translation back to the default.
QString storedPanelText(const QString& shown);

// Messages made below the interface (file errors, unencodable characters) arrive as finished
// Japanese sentences; those of a known form are given in the chosen language, others unchanged.
QString uiMessage(const QString& japaneseMessage);

// "ja" or "en" for a requested language ("en", "en_GB", "ja_JP", ...); empty when unsupported.
QString languageCode(const QString& requested);

// Puts the interface and Qt's own dialogs into `language`, replacing what an earlier call
// installed: the program's catalogue pigmix_<code>.qm from `translationsFolder` (none for
// Japanese, the source language) and Qt's qtbase_<code>.qm from Qt's translations folder.
// Returns false when the language is unsupported (Japanese is used then) or its catalogue could
// not be loaded (the texts stay Japanese).
bool installTranslators(QApplication& app, const QString& language,
                        const QString& translationsFolder);

}  // namespace pigmix
