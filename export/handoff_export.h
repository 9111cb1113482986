#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pigmix {

class PairList;
class FavList;

// The forms other tools read: CSS custom properties, design tokens (DTCG), GIMP and Adobe
// palettes. Unlike the program's own files they are UTF-8 with LF line ends, as their tools
// expect.
enum class HandoffFormat { CssVariables, DesignTokens, GimpPalette, AdobeSwatches };
enum class ColorScheme { Light, Dark, Both };

// "css-vars", "tokens", "gpl", "ase" as the command line spells them.
std::optional<HandoffFormat> handoffFormatNamed(std::string_view name);
// ".css", ".json", ".gpl", ".ase".
std::string_view handoffExtension(HandoffFormat format);
std::optional<ColorScheme> colorSchemeNamed(std::string_view name);

struct HandoffOptions {
    HandoffFormat format = HandoffFormat::CssVariables;
    ColorScheme scheme = ColorScheme::Light;
    // The ratio every dark counterpart reaches.
    double minRatio = 4.5;
    // The palette's name (GIMP's Name: line), UTF-8.
    std::string paletteName;
};

struct HandoffReport {
    std::size_t entries = 0;       // entries of the list
    std::size_t written = 0;       // entries whose colours were written
    std::size_t notColors = 0;     // left out: a colour text that is not a colour
    std::size_t noDarkPair = 0;    // left out of the dark scheme: no counterpart reaches the ratio
    // The numbers (from 1) of the first few entries left out, for the message.
    std::vector<std::size_t> firstNotColors;
    std::vector<std::size_t> firstNoDarkPairs;
    static constexpr std::size_t kNamedInMessage = 5;
};

// Writes the list atomically (a failure leaves no partial file) and tells what was left out.
// Throws FileError when the file cannot be written.
HandoffReport exportHandoff(const std::filesystem::path& path, const HandoffOptions& options,
                            const PairList& entries);
HandoffReport exportHandoff(const std::filesystem::path& path, const HandoffOptions& options,
                            const FavList& favourites);

}  // namespace pigmix
