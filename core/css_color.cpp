#include "core/css_color.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/css_color_refusal.h"
#include "core/minimum_shown_ratio.h"

namespace pigmix {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Ottosson's linear sRGB -> LMS and cube-rooted LMS -> OKLab (as toOklab uses), and their
// published inverses.
constexpr double kToLms[3][3] = {{0.4122214708, 0.5363325363, 0.0514459929},
                                 {0.2119034982, 0.6806995451, 0.1073969566},
                                 {0.0883024619, 0.2817188376, 0.6299787005}};
constexpr double kToLab[3][3] = {{0.2104542553, 0.7936177850, -0.0040720468},
                                 {1.9779984951, -2.4285922050, 0.4505937099},
                                 {0.0259040371, 0.7827717662, -0.8086757660}};
constexpr double kLabToLms[3][3] = {{1.0, 0.3963377774, 0.2158037573},
                                    {1.0, -0.1055613458, -0.0638541728},
                                    {1.0, -0.0894841775, -1.2914855480}};
constexpr double kLmsToLinear[3][3] = {{4.0767416621, -3.3077115913, 0.2309699292},
                                       {-1.2684380046, 2.6097574011, -0.3413193965},
                                       {-0.0041960863, -0.7034186147, 1.7076147010}};

// CSS Color 4's matrices for lab() and lch(): Bradford D50 -> D65 and XYZ (D65) -> linear sRGB.
constexpr double kD50ToD65[3][3] = {
    {0.9554734527042182, -0.023098536874261423, 0.0632593086610217},
    {-0.028369706963208136, 1.0099954580058226, 0.021041398966943008},
    {0.012314001688319899, -0.020507696433477912, 1.3303659366080753}};
constexpr double kXyzToLinearSrgb[3][3] = {
    {3.2409699419045226, -1.537383177570094, -0.4986107602930034},
    {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
    {0.05563007969699366, -0.20397695888897652, 1.0569715142428786}};
constexpr double kD50White[3] = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

constexpr double kJnd = 0.02;
constexpr double kEpsilon = 0.0001;

struct Vec3 {
    double x, y, z;
};

Vec3 times(const double (&m)[3][3], Vec3 v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// The sRGB encoding, extended beyond 0 ... 1 by reflection, as CSS Color 4 extends it.
double encodeGamma(double c) {
    const double a = std::abs(c);
    if (a <= 0.0031308) return 12.92 * c;
    return std::copysign(1.055 * std::pow(a, 1 / 2.4) - 0.055, c);
}

Oklab oklabOfLinear(Vec3 linear) {
    const Vec3 lms = times(kToLms, linear);
    const Vec3 cube = times(kToLab, {std::cbrt(lms.x), std::cbrt(lms.y), std::cbrt(lms.z)});
    return {cube.x, cube.y, cube.z};
}

Oklch polar(Oklab lab) {
    const double c = std::sqrt(lab.a * lab.a + lab.b * lab.b);
    if (!(c >= 1e-9)) return {lab.L, c, 0.0};
    double h = std::atan2(lab.b, lab.a) * 180.0 / kPi;
    if (h < 0) h += 360.0;
    if (h >= 360.0) h -= 360.0;
    return {lab.L, c, h};
}

Vec3 linearOf(Oklab lab) {
    const Vec3 cube = times(kLabToLms, {lab.L, lab.a, lab.b});
    return times(kLmsToLinear,
                 {cube.x * cube.x * cube.x, cube.y * cube.y * cube.y, cube.z * cube.z * cube.z});
}

Srgb encoded(Vec3 linear) {
    return {encodeGamma(linear.x), encodeGamma(linear.y), encodeGamma(linear.z)};
}

// The transfer function keeps 0 and 1 where they are, so the gamut test and the clip are the
// same in linear light, where they need no powers.
bool inGamut(Vec3 v) {
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z >= 0 && v.z <= 1;
}

double clip01(double v) { return v > 0 ? (v < 1 ? v : 1.0) : 0.0; }  // NaN gives 0

Vec3 clip(Vec3 v) { return {clip01(v.x), clip01(v.y), clip01(v.z)}; }

double distance(Oklab p, Oklab q) {
    const double dL = p.L - q.L, da = p.a - q.a, db = p.b - q.b;
    return std::sqrt(dL * dL + da * da + db * db);
}

// ---- Reading CSS text -------------------------------------------------------------------

enum class Kind {
    End,
    Ident,
    Function,
    Number,
    Percentage,
    Dimension,
    Hash,
    Comma,
    Slash,
    Close,
    Other
};

struct Token {
    Kind kind = Kind::End;
    double value = 0;
    std::string_view text;  // the name of an ident or function, a dimension's unit, a hash's digits
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool isNameChar(char c) { return isNameStart(c) || isDigit(c) || c == '-'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsLower(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != lowerName[i]) return false;
    }
    return true;
}

// CSS Syntax's tokenizer, as far as colour values need it. Comments count as white space; a
// function or comment left open at the end of the text is closed there, as CSS closes it.
class Lexer {
  public:
    explicit Lexer(std::string_view text) : s_(text) {}

    Token next() {
        skipSpace();
        if (i_ >= s_.size()) return {};
        const char c = s_[i_];
        if (startsNumber(i_)) return number();
        if (startsIdent(i_)) {
            const std::string_view name = takeName();
            if (i_ < s_.size() && s_[i_] == '(') {
                ++i_;
                return {Kind::Function, 0, name};
            }
            return {Kind::Ident, 0, name};
        }
        ++i_;
        switch (c) {
            case '#': {
                const std::size_t from = i_;
                while (i_ < s_.size() && isNameChar(s_[i_])) ++i_;
                return {Kind::Hash, 0, s_.substr(from, i_ - from)};
            }
            case ',':
                return {Kind::Comma, 0, {}};
            case '/':
                return {Kind::Slash, 0, {}};
            case ')':
                return {Kind::Close, 0, {}};
            default:
                return {Kind::Other, 0, {}};
        }
    }

  private:
    char at(std::size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

    void skipSpace() {
        for (;;) {
            while (i_ < s_.size() && isSpace(s_[i_])) ++i_;
            if (at(i_) != '/' || at(i_ + 1) != '*') return;
            const std::size_t close = s_.find("*/", i_ + 2);
            i_ = close == std::string_view::npos ? s_.size() : close + 2;
        }
    }

    bool startsNumber(std::size_t k) const {
        char c = at(k);
        if (c == '+' || c == '-') c = at(++k);
        return isDigit(c) || (c == '.' && isDigit(at(k + 1)));
    }

    bool startsIdent(std::size_t k) const {
        if (at(k) == '-') return isNameStart(at(k + 1)) || at(k + 1) == '-';
        return isNameStart(at(k));
    }

    std::string_view takeName() {
        const std::size_t from = i_;
        while (i_ < s_.size() && isNameChar(s_[i_])) ++i_;
        return s_.substr(from, i_ - from);
    }

    Token number() {
        const std::size_t from = i_;
        if (at(i_) == '+' || at(i_) == '-') ++i_;
        while (isDigit(at(i_))) ++i_;
        if (at(i_) == '.' && isDigit(at(i_ + 1))) {
            i_ += 2;
            while (isDigit(at(i_))) ++i_;
        }
        if (lower(at(i_)) == 'e') {
            const std::size_t sign = (at(i_ + 1) == '+' || at(i_ + 1) == '-') ? 1 : 0;
            if (isDigit(at(i_ + 1 + sign))) {
                i_ += 2 + sign;
                while (isDigit(at(i_))) ++i_;
            }
        }
        const double value = readDouble(s_.substr(from, i_ - from));
        if (startsIdent(i_)) return {Kind::Dimension, value, takeName()};
        if (at(i_) == '%') {
            ++i_;
            return {Kind::Percentage, value, {}};
        }
        return {Kind::Number, value, {}};
    }

    // Locale-free; a number too large for a double is taken as infinite, which the callers
    // clamp as CSS clamps huge values.
    static double readDouble(std::string_view t) {
        bool negative = false;
        if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
            negative = t[0] == '-';
            t.remove_prefix(1);
        }
        double value = 0;
        const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
        if (result.ec == std::errc::result_out_of_range) {
            // Too small underflows to zero; too large is infinite. The mantissa tells which.
            const std::size_t e = t.find_first_of("eE");
            const bool large = e == std::string_view::npos || t[e + 1] != '-';
            value = large ? std::numeric_limits<double>::infinity() : 0.0;
        }
        return negative ? -value : value;
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

struct Reading {
    std::optional<ColorValue> color;
    CssColorRefusal refusal = CssColorRefusal::NotAColor;
};

Reading refused(CssColorRefusal why) { return {std::nullopt, why}; }
Reading read(ColorValue c) { return {c, CssColorRefusal::Read}; }

int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    const char l = lower(c);
    return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

Reading readHash(std::string_view digits) {
    int v[8];
    for (std::size_t i = 0; i < digits.size() && i < 8; ++i) {
        v[i] = hexDigit(digits[i]);
        if (v[i] < 0) return refused(CssColorRefusal::NotAColor);
    }
    switch (digits.size()) {
        case 3:
        case 4:
            if (digits.size() == 4 && v[3] != 15) return refused(CssColorRefusal::Translucent);
            return read(makeColor(v[0] * 17, v[1] * 17, v[2] * 17));
        case 6:
        case 8:
            if (digits.size() == 8 && v[6] * 16 + v[7] != 255) {
                return refused(CssColorRefusal::Translucent);
            }
            return read(makeColor(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]));
        default:
            return refused(CssColorRefusal::NotAColor);
    }
}

// CSS Color 4's named colours, as 0xRRGGBB, sorted by name.
struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};
constexpr NamedColor kNamedColors[] = {
    {"aliceblue", 0xf0f8ff},
    {"antiquewhite", 0xfaebd7},
    {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff},
    {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},
    {"black", 0x000000},
    {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},
    {"blueviolet", 0x8a2be2},
    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},
    {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},
    {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c},
    {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc},
    {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},
    {"goldenrod", 0xdaa520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xadff2f},
    {"grey", 0x808080},
    {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},
    {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},
    {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3},
    {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00},
    {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a},
    {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},
    {"navajowhite", 0xffdead},
    {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},
    {"olive", 0x808000},
    {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},
    {"orangered", 0xff4500},
    {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},
    {"pink", 0xffc0cb},
    {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f},
    {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c},
    {"teal", 0x008080},
    {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},
    {"wheat", 0xf5deb3},
    {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},
    {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
};
static_assert(std::size(kNamedColors) == 148);

// Colour keywords that name no fixed colour: currentcolor and the system colours (the
// deprecated ones too).
constexpr std::string_view kNotFixed[] = {"accentcolor",
                                          "accentcolortext",
                                          "activeborder",
                                          "activecaption",
                                          "activetext",
                                          "appworkspace",
                                          "background",
                                          "buttonborder",
                                          "buttonface",
                                          "buttonhighlight",
                                          "buttonshadow",
                                          "buttontext",
                                          "canvas",
                                          "canvastext",
                                          "captiontext",
                                          "currentcolor",
                                          "field",
                                          "fieldtext",
                                          "graytext",
                                          "highlight",
                                          "highlighttext",
                                          "inactiveborder",
                                          "inactivecaption",
                                          "inactivecaptiontext",
                                          "infobackground",
                                          "infotext",
                                          "linktext",
                                          "mark",
                                          "marktext",
                                          "menu",
                                          "menutext",
                                          "scrollbar",
                                          "selecteditem",
                                          "selecteditemtext",
                                          "threeddarkshadow",
                                          "threedface",
                                          "threedhighlight",
                                          "threedlightshadow",
                                          "threedshadow",
                                          "visitedtext",
                                          "window",
                                          "windowframe",
                                          "windowtext"};

Reading readKeyword(std::string_view name) {
    char buffer[32];
    if (name.size() >= sizeof buffer) return refused(CssColorRefusal::NotAColor);
    for (std::size_t i = 0; i < name.size(); ++i) buffer[i] = lower(name[i]);
    const std::string_view key(buffer, name.size());
    const auto* end = std::end(kNamedColors);
    const auto* it =
        std::lower_bound(std::begin(kNamedColors), end, key,
                         [](const NamedColor& c, std::string_view k) { return c.name < k; });
    if (it != end && it->name == key) {
        return read(makeColor(it->rgb >> 16, (it->rgb >> 8) & 0xFF, it->rgb & 0xFF));
    }
    if (key == "transparent") return refused(CssColorRefusal::Translucent);
    if (std::find(std::begin(kNotFixed), std::end(kNotFixed), key) != std::end(kNotFixed)) {
        return refused(CssColorRefusal::NotFixedColor);
    }
    return refused(CssColorRefusal::NotAColor);
}

enum class Fn { Rgb, Hsl, Hwb, Lab, Lch, Oklab, Oklch };

std::optional<Fn> colorFunction(std::string_view name) {
    constexpr std::pair<std::string_view, Fn> names[] = {
        {"rgb", Fn::Rgb},  {"rgba", Fn::Rgb},    {"hsl", Fn::Hsl},
        {"hsla", Fn::Hsl}, {"hwb", Fn::Hwb},     {"lab", Fn::Lab},
        {"lch", Fn::Lch},  {"oklab", Fn::Oklab}, {"oklch", Fn::Oklch}};
    for (const auto& [n, fn] : names) {
        if (equalsLower(name, n)) return fn;
    }
    return std::nullopt;
}

bool isOtherColorFunction(std::string_view name) {
    constexpr std::string_view names[] = {"color", "color-mix", "light-dark", "contrast-color",
                                          "device-cmyk"};
    for (std::string_view n : names) {
        if (equalsLower(name, n)) return true;
    }
    return false;
}

bool isNumeric(const Token& t) { return t.kind == Kind::Number || t.kind == Kind::Percentage; }
bool isNone(const Token& t) { return t.kind == Kind::Ident && equalsLower(t.text, "none"); }

// A number, or a percentage of `hundredPercent`.
double scaled(const Token& t, double hundredPercent) {
    return t.kind == Kind::Percentage ? t.value / 100.0 * hundredPercent : t.value;
}

// Degrees in [0, 360), or none when the token is no hue. An infinite hue is 0, as CSS has it.
std::optional<double> hueOf(const Token& t) {
    double degrees;
    if (t.kind == Kind::Number) {
        degrees = t.value;
    } else if (t.kind == Kind::Dimension) {
        if (equalsLower(t.text, "deg")) {
            degrees = t.value;
        } else if (equalsLower(t.text, "grad")) {
            degrees = t.value * 0.9;
        } else if (equalsLower(t.text, "rad")) {
            degrees = t.value * 180.0 / kPi;
        } else if (equalsLower(t.text, "turn")) {
            degrees = t.value * 360.0;
        } else {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(degrees)) return 0.0;
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0) degrees += 360.0;
    return degrees >= 360.0 ? 0.0 : degrees;
}

// Decimal input often lands exactly on a half step of 8 bits (rgb(90% ...) is 229.5), where
// exact maths rounds up but the doubles may fall a hair short. Rounding each channel to a
// millionth of a step first gives the exact half back; n.5 / 255 * 255 is exact for every n.
ColorValue srgbColor(Srgb s) {
    for (double* v : {&s.r, &s.g, &s.b}) *v = std::round(*v * 255e6) / 1e6 / 255;
    return toColorValue(s);
}

// CSS Color 4's hslToRgb, with the negative saturation already clamped.
Srgb hslToSrgb(double hue, double saturation, double lightness) {
    const double s = saturation / 100.0, l = lightness / 100.0;
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30.0, 12.0);
        const double a = s * std::min(l, 1 - l);
        return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

Srgb hwbToSrgb(double hue, double white, double black) {
    white /= 100.0;
    black /= 100.0;
    if (white + black >= 1) {
        const double grey = white / (white + black);
        return {grey, grey, grey};
    }
    Srgb rgb = hslToSrgb(hue, 100, 50);
    for (double* c : {&rgb.r, &rgb.g, &rgb.b}) *c = *c * (1 - white - black) + white;
    return rgb;
}

// CIE Lab (D50) to OKLab by way of CSS Color 4's XYZ and linear sRGB.
Oklab oklabOfCieLab(double L, double a, double b) {
    constexpr double kappa = 24389.0 / 27.0, epsilon = 216.0 / 24389.0;
    const double f1 = (L + 16) / 116;
    const double f0 = a / 500 + f1;
    const double f2 = f1 - b / 200;
    const double x = f0 * f0 * f0 > epsilon ? f0 * f0 * f0 : (116 * f0 - 16) / kappa;
    const double y = L > kappa * epsilon ? f1 * f1 * f1 : L / kappa;
    const double z = f2 * f2 * f2 > epsilon ? f2 * f2 * f2 : (116 * f2 - 16) / kappa;
    const Vec3 d50{x * kD50White[0], y * kD50White[1], z * kD50White[2]};
    return oklabOfLinear(times(kXyzToLinearSrgb, times(kD50ToD65, d50)));
}

// The function's three components and alpha, in its own units (sRGB channels 0 ... 1, HSL and
// HWB in 0 ... 100 with the hue in degrees, Lab, LCH, OKLab and OKLCH as CSS scales them).
ColorValue colorOf(Fn fn, const double (&c)[3]) {
    switch (fn) {
        case Fn::Rgb:
            return srgbColor({c[0], c[1], c[2]});
        case Fn::Hsl:
            return srgbColor(hslToSrgb(c[0], std::max(c[1], 0.0), c[2]));
        case Fn::Hwb:
            return srgbColor(hwbToSrgb(c[0], c[1], c[2]));
        case Fn::Lab:
            return fitToSrgb(polar(oklabOfCieLab(c[0], c[1], c[2])));
        case Fn::Lch: {
            const double h = c[2] * kPi / 180.0;
            return fitToSrgb(polar(oklabOfCieLab(c[0], c[1] * std::cos(h), c[1] * std::sin(h))));
        }
        case Fn::Oklab:
            return fitToSrgb(polar({c[0], c[1], c[2]}));
        case Fn::Oklch:
            return fitToSrgb({c[0], c[1], c[2]});
    }
    return 0;
}

// One component of `fn` at `index` in its own units; none when the token is of the wrong type.
std::optional<double> componentOf(Fn fn, int index, const Token& t, bool legacy) {
    const bool hue = (index == 0 && (fn == Fn::Hsl || fn == Fn::Hwb)) ||
                     (index == 2 && (fn == Fn::Lch || fn == Fn::Oklch));
    if (hue) return hueOf(t);
    if (!isNumeric(t)) return std::nullopt;
    // Legacy hsl() takes percentages only.
    if (legacy && fn == Fn::Hsl && t.kind != Kind::Percentage) return std::nullopt;
    switch (fn) {
        case Fn::Rgb:
            return t.kind == Kind::Percentage ? t.value / 100.0 : t.value / 255.0;
        case Fn::Hsl:
        case Fn::Hwb:
            return t.value;  // 0 ... 100 either way
        case Fn::Lab:
            return index == 0 ? std::clamp(t.value, 0.0, 100.0) : scaled(t, 125);
        case Fn::Lch:
            return index == 0 ? std::clamp(t.value, 0.0, 100.0) : std::max(scaled(t, 150), 0.0);
        case Fn::Oklab:
            return index == 0 ? std::clamp(scaled(t, 1), 0.0, 1.0) : scaled(t, 0.4);
        case Fn::Oklch:
            return index == 0 ? std::clamp(scaled(t, 1), 0.0, 1.0) : std::max(scaled(t, 0.4), 0.0);
    }
    return std::nullopt;
}

Reading readFunction(Fn fn, Lexer& lexer) {
    constexpr int kMost = 8;
    Token args[kMost];
    int count = 0;
    bool hasNone = false;
    for (;;) {
        const Token t = lexer.next();
        if (t.kind == Kind::End || t.kind == Kind::Close) break;
        if (t.kind == Kind::Function) return refused(CssColorRefusal::Unsupported);  // calc() ...
        if (count == 0 && t.kind == Kind::Ident && equalsLower(t.text, "from")) {
            return refused(CssColorRefusal::Unsupported);  // relative colour syntax
        }
        if (count == kMost) return refused(CssColorRefusal::NotAColor);
        hasNone = hasNone || isNone(t);
        args[count++] = t;
    }
    if (lexer.next().kind != Kind::End) return refused(CssColorRefusal::NotAColor);

    const bool legacy = count > 1 && args[1].kind == Kind::Comma;
    const Token* parts[4] = {};
    const Token* alpha = nullptr;
    if (legacy) {
        if (fn != Fn::Rgb && fn != Fn::Hsl) return refused(CssColorRefusal::NotAColor);
        if (count != 5 && count != 7) return refused(CssColorRefusal::NotAColor);
        for (int i = 1; i < count; i += 2) {
            if (args[i].kind != Kind::Comma) return refused(CssColorRefusal::NotAColor);
        }
        for (int i = 0; i < 3; ++i) parts[i] = &args[2 * i];
        if (count == 7) alpha = &args[6];
        // Legacy rgb() takes all numbers or all percentages.
        if (fn == Fn::Rgb &&
            (parts[1]->kind != parts[0]->kind || parts[2]->kind != parts[0]->kind)) {
            return refused(CssColorRefusal::NotAColor);
        }
        if (hasNone) return refused(CssColorRefusal::NotAColor);
    } else {
        if (count != 3 && count != 5) return refused(CssColorRefusal::NotAColor);
        for (int i = 0; i < 3; ++i) parts[i] = &args[i];
        if (count == 5) {
            if (args[3].kind != Kind::Slash) return refused(CssColorRefusal::NotAColor);
            alpha = &args[4];
        }
    }

    double c[3];
    bool none = false;
    for (int i = 0; i < 3; ++i) {
        if (isNone(*parts[i])) {
            none = true;
            continue;
        }
        const std::optional<double> v = componentOf(fn, i, *parts[i], legacy);
        if (!v) return refused(CssColorRefusal::NotAColor);
        c[i] = *v;
    }
    double opacity = 1;
    if (alpha) {
        if (isNone(*alpha)) {
            none = true;
        } else if (isNumeric(*alpha)) {
            opacity = scaled(*alpha, 1);
        } else {
            return refused(CssColorRefusal::NotAColor);
        }
    }
    if (none) return refused(CssColorRefusal::NoneComponent);
    if (!(opacity >= 1)) return refused(CssColorRefusal::Translucent);
    return read(colorOf(fn, c));
}

Reading readCssColor(std::string_view text) {
    Lexer lexer(text);
    const Token first = lexer.next();
    switch (first.kind) {
        case Kind::Hash:
        case Kind::Ident: {
            if (lexer.next().kind != Kind::End) return refused(CssColorRefusal::NotAColor);
            return first.kind == Kind::Hash ? readHash(first.text) : readKeyword(first.text);
        }
        case Kind::Function: {
            if (const std::optional<Fn> fn = colorFunction(first.text))
                return readFunction(*fn, lexer);
            if (isOtherColorFunction(first.text)) return refused(CssColorRefusal::Unsupported);
            return refused(CssColorRefusal::NotAColor);
        }
        default:
            return refused(CssColorRefusal::NotAColor);
    }
}

}  // namespace

Oklch toOklch(ColorValue value) { return polar(toOklab(value)); }

Oklab oklchToOklab(Oklch lch) {
    const double h = lch.h * kPi / 180.0;
    return {lch.L, lch.C * std::cos(h), lch.C * std::sin(h)};
}

Srgb oklabToSrgb(Oklab lab) { return encoded(linearOf(lab)); }

ColorValue toColorValue(Srgb rgb) {
    const auto channel = [](double v) {
        return static_cast<int>(std::floor(clip01(v) * 255.0 + 0.5));
    };
    return makeColor(channel(rgb.r), channel(rgb.g), channel(rgb.b));
}

ColorValue fitToSrgb(Oklch lch) {
    if (lch.L >= 1) return makeColor(255, 255, 255);
    if (lch.L <= 0) return makeColor(0, 0, 0);
    const auto linearOfLch = [](const Oklch& c) { return linearOf(oklchToOklab(c)); };
    const auto delta = [](const Vec3& clipped, const Oklch& current) {
        return distance(oklabOfLinear(clipped), oklchToOklab(current));
    };
    const Vec3 origin = linearOfLch(lch);
    if (inGamut(origin)) return toColorValue(encoded(origin));

    Vec3 clipped = clip(origin);
    if (delta(clipped, lch) < kJnd) return toColorValue(encoded(clipped));
    double min = 0;
    // An infinite chroma would never halve; the largest double still ends in ~1100 steps.
    double max = std::min(lch.C, std::numeric_limits<double>::max());
    bool minInGamut = true;
    Oklch current = lch;
    while (max - min > kEpsilon) {
        current.C = (min + max) / 2;
        const Vec3 v = linearOfLch(current);
        if (minInGamut && inGamut(v)) {
            min = current.C;
            continue;
        }
        clipped = clip(v);
        const double e = delta(clipped, current);
        if (e < kJnd) {
            if (kJnd - e < kEpsilon) break;
            minInGamut = false;
            min = current.C;
        } else {
            max = current.C;
        }
    }
    return toColorValue(encoded(clipped));
}

std::optional<ColorValue> parseCssColor(std::string_view text) { return readCssColor(text).color; }

CssColorRefusal cssColorRefusal(std::string_view text) { return readCssColor(text).refusal; }

std::optional<ColorValuePair> darkCounterpart(ColorValuePair light, double minRatio) {
    const auto darkOf = [](ColorValue c) {
        Oklch lch = toOklch(c);
        lch.L = 1 - lch.L;
        return fitToSrgb(lch);
    };
    ColorValuePair dark{darkOf(light.background), darkOf(light.text)};
    if (MinimumShownRatio(minRatio).passes(contrastRatio(dark.background, dark.text))) return dark;
    ChannelLimits off;
    off.enabled = false;
    const std::optional<ColorValue> text =
        nearestColorWithContrast(dark.text, dark.background, minRatio, off);
    if (!text) return std::nullopt;
    dark.text = *text;
    return dark;
}

}  // namespace pigmix
