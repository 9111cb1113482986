#include "ui/services/grid_texts.h"

#include "ui/services/ui_text.h"

namespace pigmix {

ContrastGridTexts contrastGridTexts() {
    ContrastGridTexts texts;
    const auto utf8 = [](const char* japanese) { return uiText(japanese).toStdString(); };
    texts.title = utf8(PIGMIX_TEXT("コントラスト表"));
    texts.corner = utf8(PIGMIX_TEXT("背景色 ＼ 文字色"));
    texts.fail = utf8(PIGMIX_TEXT("不合格"));
    texts.cut = utf8(PIGMIX_TEXT("色が多いため、先頭からそれぞれ %1 色までを表にしています。"));
    texts.empty = utf8(PIGMIX_TEXT("表にできる色の組み合わせがありません。"));
    // The page's language is the one its words came out in.
    if (texts.title != "コントラスト表") texts.language = "en";
    return texts;
}

}  // namespace pigmix
