#pragma once

#include <QFont>

namespace pigmix {

// The two design fonts every window is laid out for. The Windows name comes first in the family
// list, then its Debian metric twin (fonts-ipafont-gothic), so the same code looks right on
// either desktop.

// "ＭＳ Ｐゴシック", else "IPAPGothic": captions, buttons, lists.
QFont proportionalDesignFont(int pixels = 12);
// "ＭＳ ゴシック", else "IPAGothic": edits, list cells, hints.
QFont fixedDesignFont(int pixels = 12);

}  // namespace pigmix
