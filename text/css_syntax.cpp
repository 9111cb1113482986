#include "text/css_syntax.h"

#include <algorithm>

namespace pigmix::css {
namespace {

bool isNewline(char c) { return c == '\n' || c == '\r' || c == '\f'; }
bool isWhitespace(char c) { return c == ' ' || c == '\t' || isNewline(c); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Bytes of a multi-byte UTF-8 sequence (and NUL, which preprocessing makes U+FFFD) are
// non-ASCII code points, which start and continue identifiers.
bool isIdentStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return isLetter(c) || c == '_' || u >= 0x80 || u == 0;
}
bool isIdentChar(char c) { return isIdentStart(c) || isDigit(c) || c == '-'; }
bool isNonPrintable(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x01 && u <= 0x08) || u == 0x0B || (u >= 0x0E && u <= 0x1F) || u == 0x7F;
}

class Tokenizer {
  public:
    explicit Tokenizer(std::string_view text) : s_(text) {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") p_ = 3;
    }

    std::vector<Token> run() {
        std::vector<Token> tokens;
        tokens.reserve(s_.size() / 4 + 16);
        while (p_ < s_.size()) {
            const std::size_t begin = p_;
            const TokenType type = next();
            tokens.push_back({type, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(p_)});
        }
        return tokens;
    }

  private:
    char at(std::size_t i) const { return i < s_.size() ? s_[i] : '\0'; }
    bool atEnd(std::size_t i) const { return i >= s_.size(); }
    // A newline at i: CR LF counts as one.
    std::size_t newlineLength(std::size_t i) const {
        if (at(i) == '\r' && at(i + 1) == '\n') return 2;
        return 1;
    }
    void consumeWhitespaceChar() { p_ += isNewline(at(p_)) ? newlineLength(p_) : 1; }

    bool validEscape(std::size_t i) const {
        return !atEnd(i) && s_[i] == '\\' && !(i + 1 < s_.size() && isNewline(s_[i + 1]));
    }
    bool startsIdent(std::size_t i) const {
        if (atEnd(i)) return false;
        const char c = s_[i];
        if (c == '-') {
            if (atEnd(i + 1)) return false;
            return isIdentStart(s_[i + 1]) || s_[i + 1] == '-' || validEscape(i + 1);
        }
        if (isIdentStart(c)) return true;
        return validEscape(i);
    }
    bool startsNumber(std::size_t i) const {
        const char c = at(i);
        if (atEnd(i)) return false;
        if (c == '+' || c == '-') {
            if (isDigit(at(i + 1)) && !atEnd(i + 1)) return true;
            return at(i + 1) == '.' && !atEnd(i + 2) && isDigit(at(i + 2));
        }
        if (c == '.') return !atEnd(i + 1) && isDigit(at(i + 1));
        return isDigit(c);
    }

    // After the backslash.
    void consumeEscape() {
        if (atEnd(p_)) return;
        if (isHexDigit(s_[p_])) {
            for (int n = 0; n < 6 && !atEnd(p_) && isHexDigit(s_[p_]); ++n) ++p_;
            if (!atEnd(p_) && isWhitespace(s_[p_])) consumeWhitespaceChar();
            return;
        }
        ++p_;
    }
    void consumeIdentSequence() {
        while (!atEnd(p_)) {
            if (isIdentChar(s_[p_])) {
                ++p_;
            } else if (validEscape(p_)) {
                ++p_;
                consumeEscape();
            } else {
                return;
            }
        }
    }
    void consumeNumber() {
        if (at(p_) == '+' || at(p_) == '-') ++p_;
        while (!atEnd(p_) && isDigit(s_[p_])) ++p_;
        if (at(p_) == '.' && !atEnd(p_ + 1) && isDigit(at(p_ + 1))) {
            p_ += 2;
            while (!atEnd(p_) && isDigit(s_[p_])) ++p_;
        }
        if ((at(p_) == 'e' || at(p_) == 'E') && !atEnd(p_ + 1)) {
            std::size_t q = p_ + 1;
            if (at(q) == '+' || at(q) == '-') ++q;
            if (!atEnd(q) && isDigit(at(q))) {
                p_ = q;
                while (!atEnd(p_) && isDigit(s_[p_])) ++p_;
            }
        }
    }
    TokenType consumeNumeric() {
        consumeNumber();
        if (startsIdent(p_)) {
            consumeIdentSequence();
            return TokenType::Dimension;
        }
        if (at(p_) == '%' && !atEnd(p_)) {
            ++p_;
            return TokenType::Percentage;
        }
        return TokenType::Number;
    }
    TokenType consumeString(char quote) {
        ++p_;
        while (!atEnd(p_)) {
            const char c = s_[p_];
            if (c == quote) {
                ++p_;
                return TokenType::String;
            }
            if (isNewline(c)) return TokenType::BadString;  // the newline is the next token
            if (c == '\\') {
                if (atEnd(p_ + 1)) {
                    ++p_;
                } else if (isNewline(s_[p_ + 1])) {
                    p_ += 1 + newlineLength(p_ + 1);
                } else {
                    ++p_;
                    consumeEscape();
                }
                continue;
            }
            ++p_;
        }
        return TokenType::String;
    }
    void consumeBadUrlRemnants() {
        while (!atEnd(p_)) {
            if (s_[p_] == ')') {
                ++p_;
                return;
            }
            if (validEscape(p_)) {
                ++p_;
                consumeEscape();
            } else {
                ++p_;
            }
        }
    }
    TokenType consumeUrl() {
        while (!atEnd(p_) && isWhitespace(s_[p_])) consumeWhitespaceChar();
        while (!atEnd(p_)) {
            const char c = s_[p_];
            if (c == ')') {
                ++p_;
                return TokenType::Url;
            }
            if (isWhitespace(c)) {
                while (!atEnd(p_) && isWhitespace(s_[p_])) consumeWhitespaceChar();
                if (atEnd(p_)) return TokenType::Url;
                if (s_[p_] == ')') {
                    ++p_;
                    return TokenType::Url;
                }
                consumeBadUrlRemnants();
                return TokenType::BadUrl;
            }
            if (c == '"' || c == '\'' || c == '(' || isNonPrintable(c)) {
                consumeBadUrlRemnants();
                return TokenType::BadUrl;
            }
            if (c == '\\') {
                if (!validEscape(p_)) {
                    consumeBadUrlRemnants();
                    return TokenType::BadUrl;
                }
                ++p_;
                consumeEscape();
                continue;
            }
            ++p_;
        }
        return TokenType::Url;
    }
    TokenType consumeIdentLike() {
        const std::size_t begin = p_;
        consumeIdentSequence();
        if (at(p_) == '(' && !atEnd(p_)) {
            const bool url = equalsAsciiCaseless(tokenName(s_, {TokenType::Ident,
                                                                static_cast<std::uint32_t>(begin),
                                                                static_cast<std::uint32_t>(p_)}),
                                                 "url");
            ++p_;
            if (!url) return TokenType::Function;
            // url( followed by a quoted string is an ordinary function.
            std::size_t q = p_;
            while (!atEnd(q) && isWhitespace(s_[q])) ++q;
            if (!atEnd(q) && (s_[q] == '"' || s_[q] == '\'')) return TokenType::Function;
            return consumeUrl();
        }
        return TokenType::Ident;
    }

    TokenType next() {
        const char c = s_[p_];
        if (c == '/' && at(p_ + 1) == '*' && !atEnd(p_ + 1)) {
            const std::size_t close = s_.find("*/", p_ + 2);
            p_ = close == std::string_view::npos ? s_.size() : close + 2;
            return TokenType::Comment;
        }
        if (isWhitespace(c)) {
            while (!atEnd(p_) && isWhitespace(s_[p_])) consumeWhitespaceChar();
            return TokenType::Whitespace;
        }
        switch (c) {
            case '"':
            case '\'': return consumeString(c);
            case '#':
                if (!atEnd(p_ + 1) && (isIdentChar(s_[p_ + 1]) || validEscape(p_ + 1))) {
                    ++p_;
                    consumeIdentSequence();
                    return TokenType::Hash;
                }
                ++p_;
                return TokenType::Delim;
            case '(': ++p_; return TokenType::LeftParen;
            case ')': ++p_; return TokenType::RightParen;
            case '[': ++p_; return TokenType::LeftSquare;
            case ']': ++p_; return TokenType::RightSquare;
            case '{': ++p_; return TokenType::LeftBrace;
            case '}': ++p_; return TokenType::RightBrace;
            case ',': ++p_; return TokenType::Comma;
            case ':': ++p_; return TokenType::Colon;
            case ';': ++p_; return TokenType::Semicolon;
            case '+':
                if (startsNumber(p_)) return consumeNumeric();
                ++p_;
                return TokenType::Delim;
            case '-':
                if (startsNumber(p_)) return consumeNumeric();
                if (at(p_ + 1) == '-' && at(p_ + 2) == '>' && !atEnd(p_ + 2)) {
                    p_ += 3;
                    return TokenType::Cdc;
                }
                if (startsIdent(p_)) return consumeIdentLike();
                ++p_;
                return TokenType::Delim;
            case '.':
                if (startsNumber(p_)) return consumeNumeric();
                ++p_;
                return TokenType::Delim;
            case '<':
                if (s_.substr(p_ + 1, 3) == "!--") {
                    p_ += 4;
                    return TokenType::Cdo;
                }
                ++p_;
                return TokenType::Delim;
            case '@':
                if (startsIdent(p_ + 1)) {
                    ++p_;
                    consumeIdentSequence();
                    return TokenType::AtKeyword;
                }
                ++p_;
                return TokenType::Delim;
            case '\\':
                if (validEscape(p_)) return consumeIdentLike();
                ++p_;
                return TokenType::Delim;
            default: break;
        }
        if (isDigit(c)) return consumeNumeric();
        if (isIdentStart(c)) return consumeIdentLike();
        ++p_;
        return TokenType::Delim;
    }

    std::string_view s_;
    std::size_t p_ = 0;
};

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

bool isOpening(TokenType t) {
    return t == TokenType::LeftBrace || t == TokenType::LeftSquare || t == TokenType::LeftParen ||
           t == TokenType::Function;
}
TokenType closingOf(TokenType t) {
    switch (t) {
        case TokenType::LeftBrace: return TokenType::RightBrace;
        case TokenType::LeftSquare: return TokenType::RightSquare;
        default: return TokenType::RightParen;
    }
}

class Parser {
  public:
    explicit Parser(Stylesheet& sheet) : sheet_(sheet), t_(sheet.tokens) {}

    void run() { consumeRuleList(0, t_.size(), true, {}, true); }

  private:
    TokenType type(std::size_t i) const { return t_[i].type; }
    bool skippable(std::size_t i) const {
        return type(i) == TokenType::Whitespace || type(i) == TokenType::Comment;
    }

    // The index of the token closing the block or function opened at `open`, or `limit` when
    // it is never closed.
    std::size_t matching(std::size_t open, std::size_t limit) const {
        std::vector<TokenType> closers{closingOf(type(open))};
        for (std::size_t i = open + 1; i < limit; ++i) {
            const TokenType k = type(i);
            if (k == closers.back()) {
                closers.pop_back();
                if (closers.empty()) return i;
            } else if (isOpening(k)) {
                closers.push_back(closingOf(k));
            }
        }
        return limit;
    }
    // The index after the component value starting at i.
    std::size_t skipComponentValue(std::size_t i, std::size_t limit) const {
        if (!isOpening(type(i))) return i + 1;
        const std::size_t close = matching(i, limit);
        return close < limit ? close + 1 : limit;
    }

    // `conditions` holds the enclosing @media / @supports; `listing` whether style rules here
    // are listed (false inside any other at-rule).
    void consumeRuleList(std::size_t i, std::size_t limit, bool topLevel,
                         const std::string& conditions, bool listing) {
        while (i < limit) {
            const TokenType k = type(i);
            if (skippable(i)) {
                ++i;
            } else if ((k == TokenType::Cdo || k == TokenType::Cdc) && topLevel) {
                ++i;
            } else if (k == TokenType::AtKeyword) {
                i = consumeAtRule(i, limit, conditions, listing);
            } else {
                i = consumeQualifiedRule(i, limit, topLevel, conditions, listing);
            }
        }
    }

    std::size_t consumeAtRule(std::size_t at, std::size_t limit, const std::string& conditions,
                              bool listing) {
        std::size_t i = at + 1;
        while (i < limit && type(i) != TokenType::Semicolon && type(i) != TokenType::LeftBrace)
            i = skipComponentValue(i, limit);
        if (i >= limit) return limit;
        if (type(i) == TokenType::Semicolon) return i + 1;
        const std::size_t open = i;
        const std::size_t end = matching(open, limit);
        const std::string name = tokenName(sheet_.text, t_[at]);
        const bool media = equalsAsciiCaseless(name, "media");
        const bool supports = equalsAsciiCaseless(name, "supports");
        if (listing && (media || supports)) {
            std::string inner = conditions;
            if (!inner.empty()) inner += " and ";
            inner += media ? "@media" : "@supports";
            const std::string prelude = sheet_.collapsedText(at + 1, open);
            if (!prelude.empty()) inner += ' ' + prelude;
            consumeRuleList(open + 1, end, false, inner, true);
        }
        return end < limit ? end + 1 : limit;
    }

    std::size_t consumeQualifiedRule(std::size_t first, std::size_t limit, bool topLevel,
                                     const std::string& conditions, bool listing) {
        std::size_t i = first;
        while (i < limit && type(i) != TokenType::LeftBrace) i = skipComponentValue(i, limit);
        if (i >= limit) return limit;  // no block: not a rule
        const std::size_t open = i;
        const std::size_t end = matching(open, limit);
        if (listing) {
            StyleRule rule;
            rule.preludeBegin = first;
            rule.preludeEnd = open;
            rule.conditions = conditions;
            rule.topLevel = topLevel;
            consumeDeclarations(open + 1, end, rule.declarations);
            sheet_.rules.push_back(std::move(rule));
        }
        return end < limit ? end + 1 : limit;
    }

    void consumeDeclarations(std::size_t i, std::size_t limit, std::vector<Declaration>& out) {
        while (i < limit) {
            const TokenType k = type(i);
            if (skippable(i) || k == TokenType::Semicolon) {
                ++i;
            } else if (k == TokenType::AtKeyword) {
                // At-rules among declarations take nothing from the rule.
                std::size_t j = i + 1;
                while (j < limit && type(j) != TokenType::Semicolon && type(j) != TokenType::LeftBrace)
                    j = skipComponentValue(j, limit);
                if (j < limit && type(j) == TokenType::LeftBrace) j = skipComponentValue(j, limit);
                else if (j < limit) ++j;
                i = j;
            } else {
                std::size_t j = i;
                while (j < limit && type(j) != TokenType::Semicolon) j = skipComponentValue(j, limit);
                if (k == TokenType::Ident) consumeDeclaration(i, j, out);
                i = j;
            }
        }
    }

    void consumeDeclaration(std::size_t i, std::size_t end, std::vector<Declaration>& out) {
        Declaration d;
        d.name = tokenName(sheet_.text, t_[i]);
        ++i;
        while (i < end && skippable(i)) ++i;
        if (i >= end || type(i) != TokenType::Colon) return;
        ++i;
        while (i < end && skippable(i)) ++i;
        std::size_t last = end;
        while (last > i && skippable(last - 1)) --last;
        // "! important" at the end, white space and comments allowed between.
        if (last > i && type(last - 1) == TokenType::Ident &&
            equalsAsciiCaseless(tokenName(sheet_.text, t_[last - 1]), "important")) {
            std::size_t bang = last - 1;
            while (bang > i && skippable(bang - 1)) --bang;
            if (bang > i && type(bang - 1) == TokenType::Delim &&
                sheet_.text[t_[bang - 1].begin] == '!') {
                d.important = true;
                last = bang - 1;
                while (last > i && skippable(last - 1)) --last;
            }
        }
        d.valueBegin = i;
        d.valueEnd = last;
        out.push_back(std::move(d));
    }

    Stylesheet& sheet_;
    const std::vector<Token>& t_;
};

}  // namespace

bool equalsAsciiCaseless(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::vector<Token> tokenize(std::string_view text) { return Tokenizer(text).run(); }

std::string tokenName(std::string_view text, const Token& token) {
    std::size_t p = token.begin;
    std::size_t end = token.end;
    if (token.type == TokenType::AtKeyword || token.type == TokenType::Hash) ++p;
    if (token.type == TokenType::Function && end > p) --end;
    std::string out;
    out.reserve(end - p);
    while (p < end) {
        const char c = text[p];
        if (c != '\\') {
            out += c == '\0' ? std::string("\xEF\xBF\xBD") : std::string(1, c);
            ++p;
            continue;
        }
        ++p;
        if (p >= end) {
            appendUtf8(out, 0xFFFD);
            break;
        }
        if (isHexDigit(text[p])) {
            std::uint32_t cp = 0;
            for (int n = 0; n < 6 && p < end && isHexDigit(text[p]); ++n, ++p)
                cp = cp * 16 + static_cast<std::uint32_t>(hexValue(text[p]));
            if (p < end && isWhitespace(text[p])) {
                p += (text[p] == '\r' && p + 1 < end && text[p + 1] == '\n') ? 2 : 1;
            }
            appendUtf8(out, cp);
        } else {
            out += text[p] == '\0' ? std::string("\xEF\xBF\xBD") : std::string(1, text[p]);
            ++p;
        }
    }
    return out;
}

std::string Stylesheet::collapsedText(std::size_t begin, std::size_t end) const {
    std::string out;
    bool space = false;
    for (std::size_t i = begin; i < end; ++i) {
        const Token& t = tokens[i];
        if (t.type == TokenType::Comment) continue;
        if (t.type == TokenType::Whitespace) {
            space = true;
            continue;
        }
        if (space && !out.empty()) out += ' ';
        space = false;
        out.append(text.substr(t.begin, t.end - t.begin));
    }
    return out;
}

std::size_t Stylesheet::lineOf(std::size_t offset) const {
    return 1 + static_cast<std::size_t>(
                   std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin());
}

Stylesheet parseStylesheet(std::string_view text) {
    Stylesheet sheet;
    sheet.text = text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (isNewline(c)) sheet.lineStarts.push_back(static_cast<std::uint32_t>(i + 1));
    }
    sheet.tokens = tokenize(text);
    Parser(sheet).run();
    return sheet;
}

}  // namespace pigmix::css
