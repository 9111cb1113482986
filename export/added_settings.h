#pragma once

#include <optional>
#include <string_view>

#include "core/vision.h"

namespace pigmix {

class IniStore;

enum class InterfaceLanguage { Japanese, English };

// The interface language a locale environment asks for, as gettext reads one: the locale is
// `lcAll`, else `lcMessages`, else `lang` (the first not empty). None, C or POSIX gives Japanese,
// and `languageList` (LANGUAGE) counts only beside a real locale, as with gettext: its first
// language pigmix speaks decides. Otherwise English for an English locale ("en…"), and Japanese,
// the source language, for every other.
InterfaceLanguage interfaceLanguageOfLocale(std::string_view lcAll, std::string_view lcMessages,
                                            std::string_view lang, std::string_view languageList);
// The same for this process's LC_ALL, LC_MESSAGES, LANG and LANGUAGE: the language of a user
// who has chosen none.
InterfaceLanguage systemInterfaceLanguage();

// The settings of the additions (contrast, colour-vision simulation, interface language). Each
// is a key of its own in "ALL", written only while it differs from its default, so a file of
// someone who never touched them stays exactly as the 21 described values make it.
struct AddedSettings {
    struct Contrast {
        bool showContrast = true;     // showContrast: the contrast bar and the ratio column
        bool minRatioOn = false;      // minContrastRatioOn: draws must reach minRatio
        double minRatio = 4.5;        // minContrastRatio: 1.0 … 21.0 in steps of 0.5
        bool exportContrast = false;  // exportContrast: contrast lines on the sample page
        // minContrastEveryReader: the draws and the make-it-pass command keep to the ratio as
        // every simulated reader sees the pair too (worstVisionRatio)
        bool everyReader = false;
        bool operator==(const Contrast&) const = default;
    };
    struct Vision {
        std::optional<VisionDeficiency> deficiency;  // visionKind: none is 通常 (normal sight)
        int severityPercent = 100;                   // visionSeverity: 0 … 100
        bool operator==(const Vision&) const = default;
    };

    Contrast contrast;
    Vision vision;
    // language: "ja" / "en". Until the user chooses, the system's: a missing key follows it.
    InterfaceLanguage language = systemInterfaceLanguage();

    bool operator==(const AddedSettings&) const = default;
};

inline constexpr double kMinContrastRatioLowest = 1.0;
inline constexpr double kMinContrastRatioHighest = 21.0;
inline constexpr double kMinContrastRatioStep = 0.5;

// A minimum ratio as the settings hold it: clamped to 1 … 21 and rounded to the nearest step
// (halves up); NaN gives the default 4.5.
double normalisedMinContrastRatio(double ratio);
// A severity clamped to 0 … 100.
int normalisedVisionSeverity(int percent);

// "ja" / "en", the language key's values and the argument of --lang.
std::string_view languageCode(InterfaceLanguage language);
// The language of a code, in either case; none for anything else.
std::optional<InterfaceLanguage> languageFromCode(std::string_view code);

// "protan", "deutan", "tritan", "achromat", or "normal" for none: the visionKind key's values.
std::string_view visionKindCode(std::optional<VisionDeficiency> deficiency);

// The added keys of "ALL", each read tolerantly: a value that does not read as its type gives
// the default, a number out of range is clamped and the ratio rounded to its step.
AddedSettings readAddedSettings(const IniStore& store);

// Writes the added keys into "ALL". A value at its default is not written, and a key that holds
// another value this version reads is removed, so setting a value back to its default gives the
// file back as it was. A key whose text already reads as the value, or one this version cannot
// read (a later version's value) while the value is at its default, is left exactly as it
// stands.
void writeAddedSettings(IniStore& store, const AddedSettings& settings);

}  // namespace pigmix
