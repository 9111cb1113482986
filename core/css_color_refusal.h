#pragma once

#include <string_view>

namespace pigmix {

// Why parseCssColor reads no colour from a text, so that the place the text was typed can say
// so. Read when parseCssColor does give a colour.
enum class CssColorRefusal {
    Read,
    NotAColor,      // nothing CSS reads as a colour
    Translucent,    // a colour whose alpha is below 1, "transparent" included
    NotFixedColor,  // currentcolor or a system colour: a colour keyword naming no fixed colour
    NoneComponent,  // a component written "none"
    Unsupported,    // color(), color-mix(), relative colour syntax, calc() and other functions
};

CssColorRefusal cssColorRefusal(std::string_view text);

}  // namespace pigmix
