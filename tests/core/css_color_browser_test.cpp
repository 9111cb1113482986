// Reads a table of colour texts in headless Chromium and compares what the browser makes of
// each with parseCssColor. Skipped where no Chromium is installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/css_color.h"
#include "core/css_color_refusal.h"

namespace pigmix {
namespace {

namespace fs = std::filesystem;

std::string findChromium() {
    if (const char* named = std::getenv("PIGMIX_CHROMIUM")) return named;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
            const fs::path candidate = fs::path(dir) / name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
    }
    return {};
}

std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string jsonString(const std::string& s) {
    std::string j = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            j += '\\';
            j += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            j += esc;
        } else {
            j += c;
        }
    }
    return j + "\"";
}

enum class Expect { Color, Refused };

struct Case {
    std::string text;
    Expect expect = Expect::Color;
    CssColorRefusal why = CssColorRefusal::Read;  // for a deliberate refusal
    std::optional<Oklch> oklch;                   // the components of a generated oklch()
};

struct BrowserReading {
    bool valid = false;
    std::string computed;       // getComputedStyle(...).color
    std::string mixedText;      // the same colour through color-mix(in srgb)
    std::optional<Srgb> mixed;  // its channels, unclamped
};

// The browser's answers, one line per case: "index|valid|computed|mixed".
std::vector<BrowserReading> askChromium(const std::string& chromium,
                                        const std::vector<Case>& cases) {
    char pattern[] = "/tmp/pigmix-css-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return {};
    const fs::path dir(made);
    {
        std::ofstream page(dir / "colors.html");
        page << "<!DOCTYPE html><html><body><div id=\"d\"></div><pre id=\"out\"></pre><script>\n"
                "const texts = [";
        for (const Case& c : cases) page << jsonString(c.text) << ",\n";
        page << "];\n"
                "const d = document.getElementById('d'); const out = [];\n"
                "texts.forEach((t, i) => {\n"
                "  d.style.color = ''; d.style.color = t; const valid = d.style.color !== '';\n"
                "  const computed = getComputedStyle(d).color;\n"
                "  d.style.color = ''; d.style.color = 'color-mix(in srgb, ' + t + ' 100%, black "
                "0%)';\n"
                "  const mixed = d.style.color !== '' ? getComputedStyle(d).color : '';\n"
                "  out.push(i + '|' + valid + '|' + computed + '|' + mixed);\n"
                "});\n"
                "document.getElementById('out').textContent = '\\nBEGIN\\n' + out.join('\\n') + "
                "'\\nEND\\n';\n"
                "</script></body></html>\n";
    }
    std::string command = "timeout 240 " + shellQuoted(chromium) +
                          " --headless --disable-gpu --no-first-run --disable-background-networking"
                          " --disable-component-update --disable-sync --user-data-dir=" +
                          shellQuoted((dir / "profile").string());
    if (geteuid() == 0) command += " --no-sandbox";
    command +=
        " --dump-dom " + shellQuoted("file://" + (dir / "colors.html").string()) + " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[65536];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        pclose(pipe);
    }
    fs::remove_all(dir);

    std::vector<BrowserReading> readings(cases.size());
    const std::size_t begin = output.find("\nBEGIN\n"), end = output.find("\nEND\n");
    if (begin == std::string::npos || end == std::string::npos) return {};
    std::stringstream lines(output.substr(begin + 7, end - begin - 7));
    std::string line;
    std::size_t seen = 0;
    while (std::getline(lines, line)) {
        std::stringstream fields(line);
        std::string index, valid, computed, mixed;
        std::getline(fields, index, '|');
        std::getline(fields, valid, '|');
        std::getline(fields, computed, '|');
        std::getline(fields, mixed, '|');
        const std::size_t i = std::stoul(index);
        if (i >= readings.size()) return {};
        readings[i].valid = valid == "true";
        readings[i].computed = computed;
        readings[i].mixedText = mixed;
        Srgb s;
        if (std::sscanf(mixed.c_str(), "color(srgb %lf %lf %lf", &s.r, &s.g, &s.b) == 3) {
            readings[i].mixed = s;
        }
        ++seen;
    }
    if (seen != cases.size()) return {};
    return readings;
}

// "rgb(r, g, b)" as the browser serialises an opaque sRGB colour.
std::optional<ColorValue> rgbText(const std::string& computed) {
    int r, g, b;
    char rest;
    if (std::sscanf(computed.c_str(), "rgb(%d, %d, %d%c", &r, &g, &b, &rest) == 4 && rest == ')') {
        return makeColor(r, g, b);
    }
    return std::nullopt;
}

bool inside(const Srgb& s) {
    return s.r >= 0 && s.r <= 1 && s.g >= 0 && s.g <= 1 && s.b >= 0 && s.b <= 1;
}

constexpr const char* kNames[] = {
    "aliceblue",
    "antiquewhite",
    "aqua",
    "aquamarine",
    "azure",
    "beige",
    "bisque",
    "black",
    "blanchedalmond",
    "blue",
    "blueviolet",
    "brown",
    "burlywood",
    "cadetblue",
    "chartreuse",
    "chocolate",
    "coral",
    "cornflowerblue",
    "cornsilk",
    "crimson",
    "cyan",
    "darkblue",
    "darkcyan",
    "darkgoldenrod",
    "darkgray",
    "darkgreen",
    "darkgrey",
    "darkkhaki",
    "darkmagenta",
    "darkolivegreen",
    "darkorange",
    "darkorchid",
    "darkred",
    "darksalmon",
    "darkseagreen",
    "darkslateblue",
    "darkslategray",
    "darkslategrey",
    "darkturquoise",
    "darkviolet",
    "deeppink",
    "deepskyblue",
    "dimgray",
    "dimgrey",
    "dodgerblue",
    "firebrick",
    "floralwhite",
    "forestgreen",
    "fuchsia",
    "gainsboro",
    "ghostwhite",
    "gold",
    "goldenrod",
    "gray",
    "green",
    "greenyellow",
    "grey",
    "honeydew",
    "hotpink",
    "indianred",
    "indigo",
    "ivory",
    "khaki",
    "lavender",
    "lavenderblush",
    "lawngreen",
    "lemonchiffon",
    "lightblue",
    "lightcoral",
    "lightcyan",
    "lightgoldenrodyellow",
    "lightgray",
    "lightgreen",
    "lightgrey",
    "lightpink",
    "lightsalmon",
    "lightseagreen",
    "lightskyblue",
    "lightslategray",
    "lightslategrey",
    "lightsteelblue",
    "lightyellow",
    "lime",
    "limegreen",
    "linen",
    "magenta",
    "maroon",
    "mediumaquamarine",
    "mediumblue",
    "mediumorchid",
    "mediumpurple",
    "mediumseagreen",
    "mediumslateblue",
    "mediumspringgreen",
    "mediumturquoise",
    "mediumvioletred",
    "midnightblue",
    "mintcream",
    "mistyrose",
    "moccasin",
    "navajowhite",
    "navy",
    "oldlace",
    "olive",
    "olivedrab",
    "orange",
    "orangered",
    "orchid",
    "palegoldenrod",
    "palegreen",
    "paleturquoise",
    "palevioletred",
    "papayawhip",
    "peachpuff",
    "peru",
    "pink",
    "plum",
    "powderblue",
    "purple",
    "rebeccapurple",
    "red",
    "rosybrown",
    "royalblue",
    "saddlebrown",
    "salmon",
    "sandybrown",
    "seagreen",
    "seashell",
    "sienna",
    "silver",
    "skyblue",
    "slateblue",
    "slategray",
    "slategrey",
    "snow",
    "springgreen",
    "steelblue",
    "tan",
    "teal",
    "thistle",
    "tomato",
    "turquoise",
    "violet",
    "wheat",
    "white",
    "whitesmoke",
    "yellow",
    "yellowgreen",
};

std::vector<Case> tableOfCases() {
    std::vector<Case> cases;
    const auto color = [&](std::string text) {
        cases.push_back({std::move(text), Expect::Color, CssColorRefusal::Read, std::nullopt});
    };
    const auto refused = [&](std::string text, CssColorRefusal why) {
        cases.push_back({std::move(text), Expect::Refused, why, std::nullopt});
    };
    for (const char* name : kNames) {
        color(name);
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        color(upper);
    }
    // Syntax at its edges; the browser decides what is valid.
    for (const char* text : {"  #ABC  ",
                             "#abcf",
                             "#abce",
                             "#aabbccff",
                             "#aabbccfe",
                             "#12",
                             "#12345",
                             "#1234567",
                             "#ggg",
                             "# 123",
                             "123456",
                             "rgb(10%, 20, 30)",
                             "rgb(10, 20, 30, 1)",
                             "rgb(10 20 30 / 2)",
                             "rgba(10 20 30 / 100%)",
                             "rgb(10, 20, 30 / 1)",
                             "hsl(120, 50, 50)",
                             "hsl(120deg, 50%, 50%)",
                             "hsl(120 50 50)",
                             "hwb(0 -10% 20%)",
                             "hwb(0 50% -20%)",
                             "hwb(0 150% 20%)",
                             "hsl(0 -50% 50%)",
                             "hsl(0 150% 50%)",
                             "hsl(0 100% -10%)",
                             "hsl(0 100% 150%)",
                             "lab(120 0 0)",
                             "lab(-5 0 0)",
                             "lch(50 -10 30)",
                             "oklch(50% -0.1 30)",
                             "oklab(1.5 0 0)",
                             "hsl(0.5turn 100% 50%)",
                             "hsl(200grad 100% 50%)",
                             "hsl(3.14159rad 100% 50%)",
                             "hsl(1e2 100% 50%)",
                             "rgb(+1 -2 .5)",
                             "rgb(1-2 3)",
                             "rgb(1.5.5 3)",
                             "rgb(1. 2 3)",
                             "rgb (1 2 3)",
                             "rgb(1 2 3)x",
                             "rgb(1 2 3) ",
                             "rgb(1,2 3)",
                             "rgb(1 2, 3)",
                             "rgb(1 2 3 4)",
                             "rgb(1 2)",
                             "rgb(1 2 3 /)",
                             "hwb(0, 10%, 20%)",
                             "lab(50, 10, 10)",
                             "rgb(0.5 0 0)",
                             "rgb(254.5 0 0)",
                             "rgb(50.2% 0 0)",
                             "rgb(255 0 0 / 0.9999)",
                             "rgb(255 0 0 / 1.0)",
                             "rgb(1e2 1E1 0)",
                             "rgb(1e 2 3)",
                             "rgb(10% 20 30%)",
                             "hsl(120 50% 50% / 1)",
                             "hsla(120, 50%, 50%)",
                             "rgba(1,2,3)",
                             "rgba(1, 2, 3, 0.5)",
                             "lab(50% 50% -50%)",
                             "lch(50% 50% 30)",
                             "oklch(50% 50% 30)",
                             "hsl(120DEG 50% 50%)",
                             "hsl(120 50% 50%) /**/",
                             "/*x*/red",
                             "hsl(-540 0 0)",
                             "hsl(540 100% 50%)",
                             "rgb(1 2 3 / -1)",
                             "rgb(1 2 3 / 50%)",
                             "rgb(1e400 0 0)",
                             "rgb(-1e400 0 0)",
                             "hsl(1e400 100% 50%)",
                             "rgb(1 /*c*/ 2 3)",
                             "hsl(50% 50% 50%)",
                             "rgb(1deg 2 3)",
                             "rgb(1, 2, none)",
                             "rgb(1 2 3))",
                             "foo(1 2 3)",
                             "bluish",
                             "rebecca purple",
                             "\xC2\xA0red",
                             "transparent",
                             "oklch(70% 0.1 30 / .5)",
                             "lab(29.567% 68.298 -112.0294)",
                             "lab(97.607% -15.753 93.388)",
                             "hwb(150 20% 10%)",
                             "hsl(150 77.78% 55%)",
                             "rgb(20% 90% 55%)",
                             "hwb(45 40% 80%)"}) {
        color(text);
    }
    // Valid CSS that the reader leaves alone on purpose.
    for (const char* text :
         {"rgb(none 0 0)", "hsl(none 50% 50%)", "rgb(1 2 3 / none)", "oklch(none 0.1 20)"}) {
        refused(text, CssColorRefusal::NoneComponent);
    }
    for (const char* text :
         {"color(srgb 1 0 0)", "color-mix(in srgb, red, blue)", "rgb(from red r g b)",
          "rgb(calc(10) 2 3)", "light-dark(white, black)"}) {
        refused(text, CssColorRefusal::Unsupported);
    }
    for (const char* text : {"currentcolor", "Canvas", "CanvasText", "ThreeDFace", "Highlight"}) {
        refused(text, CssColorRefusal::NotFixedColor);
    }

    // Generated values of every notation (fixed seed: the same table every run).
    std::mt19937 random(20260101);
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    const auto integer = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const auto fmt = [](const char* f, auto... args) {
        char text[160];
        std::snprintf(text, sizeof text, f, args...);
        return std::string(text);
    };
    const char* units[] = {"", "deg", "grad", "rad", "turn"};
    const double unitScale[] = {1, 1, 400.0 / 360, M_PI / 180, 1.0 / 360};
    for (int i = 0; i < 150; ++i) {
        color(fmt("#%06x", integer(0, 0xFFFFFF)));
        color(fmt("#%03X", integer(0, 0xFFF)));
        color(fmt("rgb(%d, %d, %d)", integer(0, 255), integer(0, 255), integer(0, 255)));
        color(fmt("rgb(%.1f %.2f %.3f)", uniform(-20, 280), uniform(0, 255), uniform(0, 255)));
        color(fmt("rgb(%.1f%% %.2f%% %.1f%%)", uniform(0, 100), uniform(-5, 105), uniform(0, 100)));
        const int u = integer(0, 4);
        color(fmt("hsl(%.3f%s %.1f%% %.1f%%)", uniform(-360, 720) * unitScale[u], units[u],
                  uniform(0, 100), uniform(0, 100)));
        color(fmt("hsl(%.2f, %.1f%%, %.1f%%)", uniform(0, 360), uniform(0, 100), uniform(0, 100)));
        color(fmt("hwb(%.1f %.1f%% %.1f%%)", uniform(0, 360), uniform(0, 70), uniform(0, 70)));
        color(fmt("lab(%.2f %.2f %.2f)", uniform(5, 95), uniform(-60, 60), uniform(-60, 60)));
        color(fmt("lch(%.2f%% %.2f %.2f)", uniform(5, 95), uniform(0, 70), uniform(0, 360)));
        color(fmt("oklab(%.3f %.3f %.3f)", uniform(0.05, 0.95), uniform(-0.15, 0.15),
                  uniform(-0.15, 0.15)));
        const Oklch lch{uniform(0.05, 0.95), uniform(0, 0.37), uniform(0, 360)};
        cases.push_back({fmt("oklch(%.4f %.4f %.3f)", lch.L, lch.C, lch.h), Expect::Color,
                         CssColorRefusal::Read, lch});
    }
    return cases;
}

TEST(CssColorInChromium, ReadsEveryTextAsTheBrowserDoes) {
    const std::string chromium = findChromium();
    if (chromium.empty()) GTEST_SKIP() << "no Chromium installed";
    const std::vector<Case> cases = tableOfCases();
    const std::vector<BrowserReading> browser = askChromium(chromium, cases);
    ASSERT_EQ(browser.size(), cases.size()) << "Chromium gave no readable answer";

    int compared = 0, fitted = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const BrowserReading& b = browser[i];
        const std::optional<ColorValue> ours = parseCssColor(c.text);
        const CssColorRefusal why = cssColorRefusal(c.text);
        SCOPED_TRACE(c.text + " -> browser " + (b.valid ? b.computed : "invalid"));
        if (c.expect == Expect::Refused) {
            EXPECT_TRUE(b.valid);  // the browser takes it: refusing is this reader's choice
            EXPECT_FALSE(ours);
            EXPECT_EQ(why, c.why);
            continue;
        }
        if (!b.valid) {
            EXPECT_FALSE(ours);
            EXPECT_EQ(why, CssColorRefusal::NotAColor);
            continue;
        }
        // The computed value rounds alpha to 8 bits; color-mix keeps it as written.
        const bool translucent = b.computed.rfind("rgba(", 0) == 0 ||
                                 b.computed.find(" / ") != std::string::npos ||
                                 b.mixedText.find(" / ") != std::string::npos;
        if (translucent) {
            EXPECT_FALSE(ours);
            EXPECT_EQ(why, CssColorRefusal::Translucent);
            continue;
        }
        EXPECT_TRUE(ours);
        if (!ours) continue;
        ++compared;
        if (const std::optional<ColorValue> rgb = rgbText(b.computed)) {
            // sRGB notations: the browser's 8 bits exactly.
            EXPECT_EQ(*ours, *rgb) << std::hex << *ours;
            continue;
        }
        // lab(), lch(), oklab(), oklch(): the browser keeps the notation; its sRGB comes
        // through color-mix, unclamped.
        EXPECT_TRUE(b.mixed);
        if (!b.mixed) continue;
        const Srgb m = *b.mixed;
        if (inside(m)) {
            const int want[] = {static_cast<int>(std::floor(m.r * 255 + 0.5)),
                                static_cast<int>(std::floor(m.g * 255 + 0.5)),
                                static_cast<int>(std::floor(m.b * 255 + 0.5))};
            EXPECT_LE(std::abs(redOf(*ours) - want[0]), 1);
            EXPECT_LE(std::abs(greenOf(*ours) - want[1]), 1);
            EXPECT_LE(std::abs(blueOf(*ours) - want[2]), 1);
        } else {
            // Outside sRGB the browser's own gamut mapping is not CSS Color 4's; compare the
            // colour before mapping instead, and that the mapped one is inside.
            ++fitted;
            if (c.oklch) {
                const Srgb s = oklabToSrgb(oklchToOklab(*c.oklch));
                EXPECT_NEAR(s.r, m.r, 2e-3);
                EXPECT_NEAR(s.g, m.g, 2e-3);
                EXPECT_NEAR(s.b, m.b, 2e-3);
            }
        }
    }
    EXPECT_GT(compared, 1500);
    EXPECT_GT(fitted, 30);
}

}  // namespace
}  // namespace pigmix
