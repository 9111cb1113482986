#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A stylesheet read as CSS Syntax Level 3 reads it: its tokenizer, then its rule parsing, kept to
// what a contrast check needs (style rules, the @media / @supports around them, declarations).
// Works on the bytes as they stand: every offset points into the original text, so a copy can
// change one value and keep every other byte.
namespace pigmix::css {

enum class TokenType : std::uint8_t {
    Ident, Function, AtKeyword, Hash, String, BadString, Url, BadUrl, Delim, Number,
    Percentage, Dimension, Whitespace, Cdo, Cdc, Colon, Semicolon, Comma,
    LeftSquare, RightSquare, LeftParen, RightParen, LeftBrace, RightBrace, Comment
};

struct Token {
    TokenType type;
    std::uint32_t begin, end;  // bytes of the original text, [begin, end)
};

// Every token of the text in order, comments included; newlines are LF, CR LF, CR and FF.
std::vector<Token> tokenize(std::string_view text);

// The name an ident, function, at-keyword or hash token stands for, escapes decoded to UTF-8
// (without the "(", "@" or "#").
std::string tokenName(std::string_view text, const Token& token);

struct Declaration {
    std::string name;                // as decoded; compare properties ASCII case-insensitively
    std::size_t valueBegin, valueEnd;  // tokens of the value, white space and !important trimmed
    bool important = false;
};

struct StyleRule {
    std::size_t preludeBegin, preludeEnd;  // tokens of the selector text
    std::string conditions;                // "@media …" / "@supports …" joined by " and "
    bool topLevel = false;
    std::vector<Declaration> declarations;
};

struct Stylesheet {
    std::string_view text;
    std::vector<Token> tokens;
    // Style rules at the top level or inside @media / @supports at any depth, in file order.
    std::vector<StyleRule> rules;

    // The tokens' text, comments left out, each run of white space one space, trimmed.
    std::string collapsedText(std::size_t begin, std::size_t end) const;
    // 1-based, counting LF, CR LF, CR and FF each as one line end.
    std::size_t lineOf(std::size_t offset) const;
    std::vector<std::uint32_t> lineStarts;  // byte offsets where lines 2, 3, … begin
};

Stylesheet parseStylesheet(std::string_view text);

bool equalsAsciiCaseless(std::string_view a, std::string_view b);

}  // namespace pigmix::css
