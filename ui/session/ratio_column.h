#pragma once

#include <QVariant>
#include <string_view>

namespace pigmix {

// The lists' ratio column "比": each entry's contrast ratio as shown ("4.54", never rounded
// up), right-aligned; blank for an entry whose texts are no colours. Computed from the entry's
// texts as the panel reads them (hexToColor), so it matches what selecting the entry shows.
class RatioColumn {
  public:
    static QVariant cell(std::string_view background, std::string_view text, int role);
    static QVariant header(int role);
    // "4.54" for a ratio.
    static QString text(double ratio);
};

}  // namespace pigmix
