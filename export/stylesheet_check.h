#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/contrast.h"

// The pairs a site's stylesheet sets: every style rule (top level, or inside @media / @supports
// at any depth) that sets both a text and a background colour, with its ratio, and a copy of the
// sheet in which the failing ones pass.
namespace pigmix {

struct CheckedRule {
    std::size_t line = 0;       // where the selector begins, 1-based
    std::string selectors;      // white space collapsed
    std::string condition;      // "@media …" / "@supports …" joined by " and ", or ""
    std::optional<ColorValuePair> pair;  // none: a value that is not exactly one colour
    double ratio = 0;           // contrastRatio of the pair, unrounded
    bool passes = false;        // the shown ratio reaches the minimum (false when unknown)
    // The bytes of the deciding `color` value in the sheet, what a fix replaces.
    std::size_t textValueBegin = 0, textValueEnd = 0;

    bool known() const { return pair.has_value(); }
    bool fails() const { return pair && !passes; }
};

std::vector<CheckedRule> checkStylesheet(std::string_view sheet, double minRatio);

// line,selectors,condition,background,text,ratio,passes — UTF-8, fields quoted as RFC 4180 does,
// LF line ends.
std::string stylesheetReport(const std::vector<CheckedRule>& rules);
std::string stylesheetReportHeader();
std::string stylesheetReportRow(const CheckedRule& rule);

// The text colour that makes a failing rule pass: the nearest by ΔEOK, every channel free.
std::optional<ColorValue> passingTextColor(const CheckedRule& rule, double minRatio);

// The sheet with the text colour of rules[i] replaced by replacements[i] (as #rrggbb) wherever
// that holds a colour; every other byte as it was.
std::string withTextColors(std::string_view sheet, const std::vector<CheckedRule>& rules,
                           const std::vector<std::optional<ColorValue>>& replacements);

// Every failing rule fixed with passingTextColor; `fixed` counts the rules changed.
std::string fixedStylesheet(std::string_view sheet, const std::vector<CheckedRule>& rules,
                            double minRatio, std::size_t* fixed = nullptr);

}  // namespace pigmix
