#include <gtest/gtest.h>

#include "ui/services/prompts.h"

namespace {

TEST(FileDialogFilter, PatternsAreShownOnceAndAlwaysInParentheses) {
    struct Case {
        const char* vcl;
        const char* qt;
    };
    const Case cases[] = {
        {"CSV ファイル(*.csv)|*.csv|すべてのファイル(*.*)|*.*",
         "CSV ファイル(*.csv);;すべてのファイル(*.*)"},
        {"CSS ファイル( *.css )|*.css|全部( *.* )|*.*", "CSS ファイル( *.css );;全部( *.* )"},
        {"csv ファイル (*.csv)|*.csv", "csv ファイル (*.csv)"},
        {"*.exe|*.exe", "*.exe (*.exe)"},
        {"画像(*.png)|*.png;*.jpg", "画像(*.png) (*.png *.jpg)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pigmix::toQtFilter(QString::fromUtf8(c.vcl)), QString::fromUtf8(c.qt)) << c.vcl;
}

}  // namespace
