#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ui/services/prompts.h"

namespace {

TEST(FileDialogFilter, CaptionsStayAsWrittenAndAllFilesMeansEveryFile) {
    struct Case {
        const char* vcl;
        const char* qt;
    };
    // The dialog hides the last parenthesised group, so each caption shows exactly as written.
    const Case cases[] = {
        {"CSV ファイル(*.csv)|*.csv|すべてのファイル(*.*)|*.*",
         "CSV ファイル(*.csv) (*.csv);;すべてのファイル(*.*) (*)"},
        {"CSS ファイル( *.css )|*.css|全部( *.* )|*.*",
         "CSS ファイル( *.css ) (*.css);;全部( *.* ) (*)"},
        {"csv ファイル (*.csv)|*.csv", "csv ファイル (*.csv) (*.csv)"},
        {"*.exe|*.exe", "*.exe (*.exe)"},
        {"画像(*.png)|*.png;*.jpg", "画像(*.png) (*.png *.jpg)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pigmix::toQtFilter(QString::fromUtf8(c.vcl)), QString::fromUtf8(c.qt)) << c.vcl;
}

TEST(FileDialogName, DefaultSuffixGoesOnlyWhereTheNameHasNone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString stamp = dir.filePath(QStringLiteral("20040305_1407090045"));
    QFile file(stamp);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString csv = QStringLiteral("csv");
    struct Case {
        QString typed;
        bool keepExisting;
        QString expected;
    };
    const Case cases[] = {
        {stamp, true, stamp},  // an existing file without extension, in an open dialog
        {stamp, false, stamp + QStringLiteral(".csv")},
        {dir.filePath(QStringLiteral("new")), true, dir.filePath(QStringLiteral("new.csv"))},
        {dir.filePath(QStringLiteral("a.txt")), false, dir.filePath(QStringLiteral("a.txt"))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pigmix::withDefaultSuffix(c.typed, csv, c.keepExisting), c.expected)
            << c.typed.toStdString();
}

}  // namespace
