#include "export/added_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "export/byte_text.h"
#include "export/ini_store.h"

namespace pigmix {

namespace {

constexpr std::string_view kAll = "ALL";

constexpr std::string_view kShowContrastKey = "showContrast";
constexpr std::string_view kMinRatioOnKey = "minContrastRatioOn";
constexpr std::string_view kMinRatioKey = "minContrastRatio";
constexpr std::string_view kExportContrastKey = "exportContrast";
constexpr std::string_view kEveryReaderKey = "minContrastEveryReader";
constexpr std::string_view kVisionKindKey = "visionKind";
constexpr std::string_view kVisionSeverityKey = "visionSeverity";
constexpr std::string_view kLanguageKey = "language";

// Every value a key can hold, read back from its text; none for a text this version cannot
// read. The integer rule is the described one (decimal, or hex after "$" / "0x"): a text that
// gives the fallback whatever it is is not an integer.
std::optional<int> readInteger(std::string_view text) {
    // Parsing twice with different fallbacks exposes a failure: unreadable text gives 0 and then
    // 1, while a real "0" gives 0 both times.
    const int first = parseIniInteger(text, 0);
    if (first != parseIniInteger(text, 1)) return std::nullopt;
    return first;
}

std::optional<bool> readBool(std::string_view text) {
    const auto value = readInteger(text);
    if (!value) return std::nullopt;
    // Any non-zero integer reads as true, so a stored "2" equals true and is not rewritten as "1".
    return *value != 0;
}

// A plain decimal ("4.5", "7", "+10.0"), never "inf" or "nan", whatever the locale.
std::optional<double> readRatio(std::string_view text) {
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // std::from_chars would accept "inf" and "nan", so the first character is checked here. "-inf"
    // gets past this test and is stopped by the isfinite check below.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) ||
                          text.front() == '.' || text.front() == '-'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole text must be consumed, so "4.5x" is refused. A plain negative number does read,
    // and normalising then raises it to 1.0.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return normalisedMinContrastRatio(value);
}

std::string ratioText(double ratio) {
    // One decimal is exact for steps of 0.5, and the longest normalised ratio, "21.0", fits
    // easily.
    char buffer[16];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, ratio, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

constexpr std::array<std::pair<std::string_view, std::optional<VisionDeficiency>>, 5> kVisionKinds{{
    {"normal", std::nullopt},
    {"protan", VisionDeficiency::Protan},
    {"deutan", VisionDeficiency::Deutan},
    {"tritan", VisionDeficiency::Tritan},
    {"achromat", VisionDeficiency::Achromat},
}};

// The two optional layers mean different things: an empty outer one is unreadable text, while
// "normal" gives a filled outer one holding an empty inner one. Flattening them would make
// "normal" look unreadable, and write() would then no longer recognise it.
std::optional<std::optional<VisionDeficiency>> readVisionKind(std::string_view text) {
    for (const auto& [code, kind] : kVisionKinds)
        if (equalsIgnoringAsciiCase(text, code)) return kind;
    return std::nullopt;
}

std::optional<int> readSeverity(std::string_view text) {
    const auto value = readInteger(text);
    if (!value) return std::nullopt;
    return normalisedVisionSeverity(*value);
}

// One added key: its text read as the field's type, and the field written as text.
template <class T, class Read, class Format>
struct Key {
    std::string_view name;
    Read read;
    Format format;

    T value(const IniStore& store, const T& fallback) const {
        const auto text = store.value(kAll, name);
        if (!text) return fallback;
        // Covers text that is present but unreadable; a missing key has already returned the
        // fallback.
        return read(*text).value_or(fallback);
    }

    // With a default of 4.5, a stored "4.50" stays as it is while the value is 4.5, a stored "7.0"
    // is removed once the value returns to 4.5, and a value of 7 is written if the key is missing.
    // Unreadable text is overwritten only when the value differs from the default.
    void write(IniStore& store, const T& current, const T& fallback) const {
        const auto text = store.value(kAll, name);
        const auto stored = text ? read(*text) : std::nullopt;
        if (stored && *stored == current) return;  // spelt otherwise perhaps, but the same
        if (current != fallback)
            store.writeString(kAll, name, format(current));
        else if (stored)
            store.removeKey(kAll, name);
        // Else the key is missing, or holds what this version cannot read: left for whoever
        // wrote it, as any foreign key is.
    }
};

// T appears in no parameter, so callers must name it; the types of the reader and formatter are
// deduced.
template <class T, class Read, class Format>
Key<T, Read, Format> key(std::string_view name, Read read, Format format) {
    return {name, read, format};
}

auto boolKey(std::string_view name) {
    return key<bool>(name, readBool, [](bool value) { return std::string(value ? "1" : "0"); });
}

}  // namespace

double normalisedMinContrastRatio(double ratio) {
    // std::clamp would let NaN through, so it is replaced first.
    if (std::isnan(ratio)) return AddedSettings::Contrast{}.minRatio;
    const double clamped = std::clamp(ratio, kMinContrastRatioLowest, kMinContrastRatioHighest);
    // 4.7 gives floor(9.4 + 0.5) = 9 steps, or 4.5, and 4.75 gives 10 steps, or 5.0. Both bounds
    // are whole steps, so rounding after clamping cannot leave the range.
    return std::floor(clamped / kMinContrastRatioStep + 0.5) * kMinContrastRatioStep;
}

int normalisedVisionSeverity(int percent) { return std::clamp(percent, 0, 100); }

std::string_view languageCode(InterfaceLanguage language) {
    return language == InterfaceLanguage::English ? "en" : "ja";
}

std::optional<InterfaceLanguage> languageFromCode(std::string_view code) {
    for (const InterfaceLanguage language :
         {InterfaceLanguage::Japanese, InterfaceLanguage::English})
        if (equalsIgnoringAsciiCase(code, languageCode(language))) return language;
    return std::nullopt;
}

namespace {

// The language of one locale or LANGUAGE entry ("en_GB.UTF-8", "ja", "de@euro"), if pigmix
// speaks it.
std::optional<InterfaceLanguage> languageOfEntry(std::string_view entry) {
    return languageFromCode(entry.substr(0, entry.find_first_of("_.@")));
}

std::string_view environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

InterfaceLanguage interfaceLanguageOfLocale(std::string_view lcAll, std::string_view lcMessages,
                                            std::string_view lang, std::string_view languageList) {
    std::string_view locale = lcAll;
    if (locale.empty()) locale = lcMessages;
    if (locale.empty()) locale = lang;
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return InterfaceLanguage::Japanese;
    while (!languageList.empty()) {
        const std::size_t colon = languageList.find(':');
        if (const auto language = languageOfEntry(languageList.substr(0, colon))) return *language;
        languageList = colon == std::string_view::npos ? std::string_view()
                                                       : languageList.substr(colon + 1);
    }
    return languageOfEntry(locale) == InterfaceLanguage::English ? InterfaceLanguage::English
                                                                 : InterfaceLanguage::Japanese;
}

InterfaceLanguage systemInterfaceLanguage() {
    return interfaceLanguageOfLocale(environmentValue("LC_ALL"), environmentValue("LC_MESSAGES"),
                                     environmentValue("LANG"), environmentValue("LANGUAGE"));
}

std::string_view visionKindCode(std::optional<VisionDeficiency> deficiency) {
    // Empty optionals compare equal, so no deficiency finds the "normal" entry. The return after
    // the loop serves a kind that is not in the table.
    for (const auto& [code, kind] : kVisionKinds)
        if (kind == deficiency) return code;
    return kVisionKinds.front().first;
}

namespace {

// The keys in the order they are written.
const auto kShowContrast = boolKey(kShowContrastKey);
const auto kMinRatioOn = boolKey(kMinRatioOnKey);
const auto kMinRatio = key<double>(kMinRatioKey, readRatio, ratioText);
const auto kExportContrast = boolKey(kExportContrastKey);
const auto kEveryReader = boolKey(kEveryReaderKey);
const auto kVisionKind = key<std::optional<VisionDeficiency>>(
    kVisionKindKey, readVisionKind,
    [](std::optional<VisionDeficiency> kind) { return std::string(visionKindCode(kind)); });
const auto kVisionSeverity =
    key<int>(kVisionSeverityKey, readSeverity, [](int percent) { return std::to_string(percent); });
const auto kLanguage = key<InterfaceLanguage>(
    kLanguageKey, languageFromCode,
    [](InterfaceLanguage language) { return std::string(languageCode(language)); });

}  // namespace

AddedSettings readAddedSettings(const IniStore& store) {
    const AddedSettings defaults;
    AddedSettings settings;
    settings.contrast.showContrast = kShowContrast.value(store, defaults.contrast.showContrast);
    settings.contrast.minRatioOn = kMinRatioOn.value(store, defaults.contrast.minRatioOn);
    settings.contrast.minRatio = kMinRatio.value(store, defaults.contrast.minRatio);
    settings.contrast.exportContrast =
        kExportContrast.value(store, defaults.contrast.exportContrast);
    settings.contrast.everyReader = kEveryReader.value(store, defaults.contrast.everyReader);
    settings.vision.deficiency = kVisionKind.value(store, defaults.vision.deficiency);
    settings.vision.severityPercent = kVisionSeverity.value(store, defaults.vision.severityPercent);
    settings.language = kLanguage.value(store, defaults.language);
    return settings;
}

void writeAddedSettings(IniStore& store, const AddedSettings& settings) {
    const AddedSettings defaults;
    kShowContrast.write(store, settings.contrast.showContrast, defaults.contrast.showContrast);
    kMinRatioOn.write(store, settings.contrast.minRatioOn, defaults.contrast.minRatioOn);
    // Values set from outside the file may be off the step or out of range.
    kMinRatio.write(store, normalisedMinContrastRatio(settings.contrast.minRatio),
                    defaults.contrast.minRatio);
    kExportContrast.write(store, settings.contrast.exportContrast,
                          defaults.contrast.exportContrast);
    kEveryReader.write(store, settings.contrast.everyReader, defaults.contrast.everyReader);
    kVisionKind.write(store, settings.vision.deficiency, defaults.vision.deficiency);
    kVisionSeverity.write(store, normalisedVisionSeverity(settings.vision.severityPercent),
                          defaults.vision.severityPercent);
    kLanguage.write(store, settings.language, defaults.language);
}

}  // namespace pigmix
