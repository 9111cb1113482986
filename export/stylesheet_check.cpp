#include "export/stylesheet_check.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>
#include <unordered_map>
#include <utility>

#include "core/css_color.h"
#include "core/minimum_shown_ratio.h"
#include "core/random.h"
#include "text/css_syntax.h"

namespace pigmix {
namespace {

using css::Stylesheet;
using css::Token;
using css::TokenType;

bool skippable(const Token& t) {
    return t.type == TokenType::Whitespace || t.type == TokenType::Comment;
}

// The index of the token closing the function opened at `open`, or `end` when it is not closed
// within [open, end).
std::size_t closeOfFunction(const Stylesheet& sheet, std::size_t open, std::size_t end) {
    int depth = 0;
    for (std::size_t i = open; i < end; ++i) {
        const TokenType k = sheet.tokens[i].type;
        if (k == TokenType::Function || k == TokenType::LeftParen) ++depth;
        else if (k == TokenType::RightParen && --depth == 0) return i;
    }
    return end;
}

// The text parseCssColor reads of a one-token value, escapes decoded, comments as spaces.
std::optional<std::string> singleColorToken(const Stylesheet& sheet, std::size_t begin,
                                            std::size_t end) {
    if (begin >= end) return std::nullopt;
    const Token& first = sheet.tokens[begin];
    switch (first.type) {
        case TokenType::Hash:
            if (end != begin + 1) return std::nullopt;
            return '#' + css::tokenName(sheet.text, first);
        case TokenType::Ident:
            if (end != begin + 1) return std::nullopt;
            return css::tokenName(sheet.text, first);
        case TokenType::Function: {
            if (closeOfFunction(sheet, begin, end) != end - 1) return std::nullopt;
            std::string out = css::tokenName(sheet.text, first) + '(';
            for (std::size_t i = begin + 1; i < end; ++i) {
                const Token& t = sheet.tokens[i];
                if (skippable(t)) out += ' ';
                else out.append(sheet.text.substr(t.begin, t.end - t.begin));
            }
            return out;
        }
        default: return std::nullopt;
    }
}

// var(--name) with nothing else: the name.
std::optional<std::string> variableName(const Stylesheet& sheet, std::size_t begin,
                                        std::size_t end) {
    if (begin >= end || sheet.tokens[begin].type != TokenType::Function) return std::nullopt;
    if (!css::equalsAsciiCaseless(css::tokenName(sheet.text, sheet.tokens[begin]), "var"))
        return std::nullopt;
    if (closeOfFunction(sheet, begin, end) != end - 1) return std::nullopt;
    std::size_t i = begin + 1, last = end - 1;
    while (i < last && skippable(sheet.tokens[i])) ++i;
    while (last > i && skippable(sheet.tokens[last - 1])) --last;
    if (last != i + 1 || sheet.tokens[i].type != TokenType::Ident) return std::nullopt;
    std::string name = css::tokenName(sheet.text, sheet.tokens[i]);
    if (name.size() < 3 || name.compare(0, 2, "--") != 0) return std::nullopt;
    return name;
}

struct Value {
    std::size_t begin, end;  // tokens
};

class ColorResolver {
  public:
    explicit ColorResolver(const Stylesheet& sheet) : sheet_(sheet) {
        for (const css::StyleRule& rule : sheet.rules) {
            if (!rule.topLevel || !rule.conditions.empty()) continue;
            if (!css::equalsAsciiCaseless(sheet.collapsedText(rule.preludeBegin, rule.preludeEnd),
                                          ":root"))
                continue;
            for (const css::Declaration& d : rule.declarations)
                if (d.name.size() > 2 && d.name.compare(0, 2, "--") == 0)
                    variables_[d.name] = Value{d.valueBegin, d.valueEnd};
        }
    }

    std::optional<ColorValue> colorOf(Value value) const {
        if (auto name = variableName(sheet_, value.begin, value.end)) {
            const auto found = variables_.find(*name);
            if (found == variables_.end()) return std::nullopt;
            value = found->second;
        }
        const auto text = singleColorToken(sheet_, value.begin, value.end);
        if (!text) return std::nullopt;
        return parseCssColor(*text);
    }

  private:
    const Stylesheet& sheet_;
    std::unordered_map<std::string, Value> variables_;
};

const css::Declaration* lastNamed(const std::vector<css::Declaration>& declarations,
                                  std::string_view name) {
    for (auto it = declarations.rbegin(); it != declarations.rend(); ++it)
        if (css::equalsAsciiCaseless(it->name, name)) return &*it;
    return nullptr;
}

std::string shownRatio(double ratio) {
    std::string text = contrastRatioText(ratio);
    return text.substr(0, text.size() - 2);  // without ":1"
}

void appendField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(field);
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::vector<CheckedRule> checkStylesheet(std::string_view text, double minRatio) {
    const Stylesheet sheet = css::parseStylesheet(text);
    const ColorResolver resolver(sheet);
    const MinimumShownRatio minimum(minRatio);
    std::vector<CheckedRule> out;
    for (const css::StyleRule& rule : sheet.rules) {
        const css::Declaration* color = lastNamed(rule.declarations, "color");
        const css::Declaration* background = lastNamed(rule.declarations, "background-color");
        if (!background) background = lastNamed(rule.declarations, "background");
        if (!color || !background) continue;
        CheckedRule checked;
        std::size_t first = rule.preludeBegin;
        while (first < rule.preludeEnd && skippable(sheet.tokens[first])) ++first;
        checked.line = sheet.lineOf(first < rule.preludeEnd ? sheet.tokens[first].begin
                                                            : sheet.tokens[rule.preludeBegin].begin);
        checked.selectors = sheet.collapsedText(rule.preludeBegin, rule.preludeEnd);
        checked.condition = rule.conditions;
        if (color->valueEnd > color->valueBegin) {
            checked.textValueBegin = sheet.tokens[color->valueBegin].begin;
            checked.textValueEnd = sheet.tokens[color->valueEnd - 1].end;
        }
        const auto textColor = resolver.colorOf({color->valueBegin, color->valueEnd});
        const auto backgroundColor = resolver.colorOf({background->valueBegin, background->valueEnd});
        if (textColor && backgroundColor) {
            checked.pair = ColorValuePair{*backgroundColor, *textColor};
            checked.ratio = contrastRatio(*backgroundColor, *textColor);
            checked.passes = minimum.passes(checked.ratio);
        }
        out.push_back(std::move(checked));
    }
    return out;
}

std::string stylesheetReportHeader() { return "line,selectors,condition,background,text,ratio,passes\n"; }

std::string stylesheetReportRow(const CheckedRule& rule) {
    std::string out = std::to_string(rule.line);
    out += ',';
    appendField(out, rule.selectors);
    out += ',';
    appendField(out, rule.condition);
    if (rule.pair) {
        out += ",#" + colorToHex(rule.pair->background) + ",#" + colorToHex(rule.pair->text) + ',' +
               shownRatio(rule.ratio) + (rule.passes ? ",yes\n" : ",no\n");
    } else {
        out += ",,,,unknown\n";
    }
    return out;
}

std::string stylesheetReport(const std::vector<CheckedRule>& rules) {
    std::string out = stylesheetReportHeader();
    for (const CheckedRule& rule : rules) out += stylesheetReportRow(rule);
    return out;
}

std::optional<ColorValue> passingTextColor(const CheckedRule& rule, double minRatio) {
    if (!rule.pair) return std::nullopt;
    ChannelLimits free;
    free.enabled = false;
    return nearestColorWithContrast(rule.pair->text, rule.pair->background, minRatio, free);
}

std::string withTextColors(std::string_view sheet, const std::vector<CheckedRule>& rules,
                           const std::vector<std::optional<ColorValue>>& replacements) {
    // Rules are in file order and their colour values do not overlap.
    std::string out;
    out.reserve(sheet.size() + 16);
    std::size_t copied = 0;
    for (std::size_t i = 0; i < rules.size() && i < replacements.size(); ++i) {
        const CheckedRule& rule = rules[i];
        if (!replacements[i] || rule.textValueEnd <= rule.textValueBegin ||
            rule.textValueBegin < copied)
            continue;
        out.append(sheet.substr(copied, rule.textValueBegin - copied));
        out += '#' + colorToHex(*replacements[i]);
        copied = rule.textValueEnd;
    }
    out.append(sheet.substr(copied));
    return out;
}

std::string fixedStylesheet(std::string_view sheet, const std::vector<CheckedRule>& rules,
                            double minRatio, std::size_t* fixed) {
    // Stylesheets repeat their pairs: each distinct failing pair is searched once, and the
    // searches (up to a millisecond each) spread over the cores.
    std::map<std::pair<ColorValue, ColorValue>, std::size_t> slotOf;
    std::vector<const CheckedRule*> searched;
    for (const CheckedRule& rule : rules)
        if (rule.fails() && slotOf.emplace(std::make_pair(rule.pair->background, rule.pair->text),
                                           searched.size()).second)
            searched.push_back(&rule);
    std::vector<std::optional<ColorValue>> found(searched.size());
    {
        const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < searched.size();)
                found[i] = passingTextColor(*searched[i], minRatio);
        };
        std::vector<std::jthread> pool;
        for (std::size_t t = 1; t < std::min(threads, searched.size()); ++t) pool.emplace_back(work);
        work();
    }
    std::vector<std::optional<ColorValue>> replacements(rules.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (!rules[i].fails()) continue;
        replacements[i] = found[slotOf.at(std::make_pair(rules[i].pair->background, rules[i].pair->text))];
        if (replacements[i]) ++count;
    }
    if (fixed) *fixed = count;
    return withTextColors(sheet, rules, replacements);
}

}  // namespace pigmix
