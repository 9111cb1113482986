#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pigmix {

// Splits one list-file line into fields: quoted fields with doubled quotes, unquoted runs
// ended by a comma or any byte 0-32, a trailing comma giving one more empty field.
// CP932 double-byte characters are never split.
std::vector<std::string> splitCommaText(std::string_view line);

// Quotes a field for a list file, doubling the quotes inside.
std::string quoteField(std::string_view field);

}  // namespace pigmix
