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
    if (!model) return names;
    const QModelIndex root = model->index(folder);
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
    EXPECT_EQ(answer->size(), value.size());
}

TEST(ProgramFileDialog, ListsFoldersAndFiles) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("bin")));
    for (const char* name : {"firefox", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(folder.filePath(QStringLiteral("firefox")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    pigmix::FileDialogRequest request;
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
        listed = namesListedBy(dialog, folder.path());
        dialog->reject();
    });
    pigmix::QtPrompts prompts;
    EXPECT_FALSE(prompts.openFile(nullptr, request));
    EXPECT_EQ(listed, (QSet<QString>{QStringLiteral("bin"), QStringLiteral("firefox"),
                                     QStringLiteral("notes.txt")}));
}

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
