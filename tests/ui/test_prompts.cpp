/*
 * Opens real Qt dialogs through QtPrompts and checks the functions that translate file filters and
 * complete file names. A prompt blocks in its own event loop until its dialog closes, so each
 * dialog test queues a zero-delay timer before the call. The timer fires inside that loop, finds
 * the dialog as the active modal widget, reads what it needs and closes it. The remaining tests
 * are tables of input and expected text and open no dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ui/services/prompts.h"

namespace {

// The names the real dialog lists in its folder once it has read it.
QSet<QString> namesListedBy(QFileDialog* dialog, const QString& folder) {
    QSet<QString> names;
    auto* model = dialog->findChild<QFileSystemModel*>();
    // Without a file system model the set stays empty, and the wait that polls this function runs
    // to its timeout.
    if (!model) return names;
    const QModelIndex root = model->index(folder);
    // QFileSystemModel fills its rows in the background, so an early call may see only some of the
    // names; callers have to ask again until the number is right.
    for (int row = 0; row < model->rowCount(root); ++row)
        names << model->index(row, 0, root).data().toString();
    return names;
}

TEST(InputQuery, ALongValueComesBackWhole) {
    // The panel's text and a favourite's name are asked for with it; both may be long.
    const QString value(40000, QLatin1Char('x'));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->accept();
    });
    pigmix::QtPrompts prompts;
    const std::optional<QString> answer =
        prompts.inputQuery(nullptr, QStringLiteral("pigmix"), QStringLiteral("text"), value);
    ASSERT_TRUE(answer);
    // A QLineEdit holds at most 32767 characters by default, so a value of 40000 would come back
    // shortened if that limit applied.
    EXPECT_EQ(answer->size(), value.size());
}

TEST(ProgramFileDialog, ListsFoldersAndFiles) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("bin")));
    for (const char* name : {"firefox", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Only this file gets the execute permission; notes.txt stays without it, and both must be
    // listed even with programsOnly set.
    QFile::setPermissions(folder.filePath(QStringLiteral("firefox")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    pigmix::FileDialogRequest request;
    // Neither file matches this pattern, so the list would lack both if the filter were applied to
    // the names.
    request.filter = QStringLiteral("*.exe|*.exe");
    request.programsOnly = true;
    request.folder = folder.path();
    QSet<QString> listed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The folder is read in the background; what it lists settles once it has been.
        [[maybe_unused]] const bool settled =
            QTest::qWaitFor([&] { return namesListedBy(dialog, folder.path()).size() >= 3; }, 5000);
        // Read again after the wait, even when it timed out, so that a failure shows which names
        // were there.
        listed = namesListedBy(dialog, folder.path());
        dialog->reject();
    });
    pigmix::QtPrompts prompts;
    EXPECT_FALSE(prompts.openFile(nullptr, request));
    EXPECT_EQ(listed, (QSet<QString>{QStringLiteral("bin"), QStringLiteral("firefox"),
                                     QStringLiteral("notes.txt")}));
}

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
    // The caption is kept and its pattern is added in a new group: a semicolon between patterns
    // becomes a space, and *.* becomes *, because Qt's *.* would match only names with a dot.
    for (const Case& c : cases)
        EXPECT_EQ(pigmix::toQtFilter(QString::fromUtf8(c.vcl)), QString::fromUtf8(c.qt)) << c.vcl;
}

TEST(FileDialogName, DefaultSuffixGoesOnlyWhereTheNameHasNone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString stamp = dir.filePath(QStringLiteral("20040305_1407090045"));
    QFile file(stamp);
    // The file has to exist on disk, since the first two rows differ only in keepExisting: with it
    // the existing name is returned as typed, without it the name gets .csv. "new" does not exist
    // and gets the suffix either way.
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
