#pragma once

#include <QFont>
#include <QStringList>
#include <functional>

namespace pigmix {

// The two design fonts every window is laid out for. The Windows name comes first in the family
// list, then its Debian metric twin (fonts-ipafont-gothic), so the same code looks right on
// either desktop.

// "ＭＳ Ｐゴシック", else "IPAPGothic": captions, buttons, lists.
QFont proportionalDesignFont(int pixels = 12);
// "ＭＳ ゴシック", else "IPAGothic": edits, list cells, hints.
QFont fixedDesignFont(int pixels = 12);

// The same faces as windows draw them: only the design families this desktop has, looked up
// once. A family Qt does not know costs it a fontconfig fallback search for every script and
// size it meets, so naming the missing Windows face makes every window slower to appear while
// drawing nothing different.
QFont proportionalDrawingFont(int pixels = 12);
QFont fixedDrawingFont(int pixels = 12);

// The families of `design` that `installed` knows, in their order; all of `design` when it knows
// none, so that Qt's own fallback still applies.
QStringList installedFamilies(const QStringList& design,
                              const std::function<bool(const QString&)>& installed);

}  // namespace pigmix
