#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/color.h"
#include "lists/fav_list.h"
#include "lists/pair_list.h"

namespace pigmix {

// The contrast grid: every distinct background of a list against every distinct text colour,
// as an HTML5 page (UTF-8, LF) that design systems read as a table. Colours are taken as the
// sample page takes them ("#" and six hex digits, pageColorValue); entries with other texts
// are left out. The temporary list counts up to kContrastGridMaxColors colours of each kind,
// in the order they first appear; those beyond are left out, and the page says so.
inline constexpr std::size_t kContrastGridMaxColors = 64;

struct ContrastGrid {
    std::vector<ColorValue> backgrounds, texts;  // distinct, in the order first met
    bool cut = false;                            // colours beyond the limit were left out
};

ContrastGrid contrastGridOf(const PairList& entries, std::size_t maxColors = kContrastGridMaxColors);
// The favourites: all their colours (the limit only guards against a list never meant for this).
ContrastGrid contrastGridOf(const FavList& favourites, std::size_t maxColors = 1024);

// The page's words, UTF-8; Japanese unless the interface gives others.
struct ContrastGridTexts {
    std::string language = "ja";  // the page's lang
    std::string title = "コントラスト表";
    std::string corner = "背景色 ＼ 文字色";
    std::string fail = "不合格";
    std::string cut = "色が多いため、先頭からそれぞれ %1 色までを表にしています。";
    std::string empty = "表にできる色の組み合わせがありません。";
};

// Each cell shows a sample in its colours and, in a neutral box, the ratio as
// contrastRatioText shows it and AA / AAA for normal text (✓ met, ✗ not); a cell that fails AA
// (below 4.5:1 as shown) is marked 不合格 and framed, readable without its colours.
std::string contrastGridPage(const ContrastGrid& grid, const ContrastGridTexts& texts = {});

// Writes the page atomically; false, with the reason in `problem` when given, when it cannot
// ("ファイル %s を作成できません。…").
bool writeContrastGrid(const std::filesystem::path& file, const ContrastGrid& grid,
                       const ContrastGridTexts& texts = {}, std::string* problem = nullptr);

}  // namespace pigmix
