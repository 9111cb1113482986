// その他 → エクスポート: either list through a save dialog, the scheme chosen beside the formats.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/ui/test_export_support.h"

namespace {

class HandoffMenu : public ExportWindowSet {
  protected:
    QAction* item(const char* name) { return child<QAction>(main(), name); }
    QByteArray readBack(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
};

TEST_F(HandoffMenu, FavouritesAsTokensInBothSchemesNameTheFileAndWhatWasLeftOut) {
    const QString path = programFolder.filePath(QStringLiteral("mine"));
    prompts.texts.push_back(path);  // the extension is added as the other save dialogs add it
    choose(item("schemeBoth"));
    choose(item("favExportDesignTokens"));

    ASSERT_EQ(prompts.records.front().what, QStringLiteral("save"));
    EXPECT_EQ(prompts.records.front().request.fileName, QStringLiteral("favourites.json"));
    const QJsonDocument tokens = QJsonDocument::fromJson(readBack(path + QStringLiteral(".json")));
    ASSERT_TRUE(tokens.isObject());
    EXPECT_EQ(tokens.object().keys(), (QStringList{QStringLiteral("dark"), QStringLiteral("light")}));
    const QJsonObject first = tokens[QStringLiteral("light")][QStringLiteral("fav-1")].toObject();
    EXPECT_EQ(first[QStringLiteral("$description")].toString(), QStringLiteral("夕焼け"));
    EXPECT_EQ(first[QStringLiteral("background")][QStringLiteral("$value")][QStringLiteral("hex")]
                  .toString(),
              QStringLiteral("#ffffff"));
    EXPECT_EQ(tokens[QStringLiteral("dark")].toObject().size(), 2);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().front().startsWith(QDir::toNativeSeparators(path + ".json")))
        << shown().front().toStdString();
}

TEST_F(HandoffMenu, EntriesThatAreNoColourAreCountedAndACancelWritesNothing) {
    main()->tempList()->append(std::vector<pigmix::ColorPair>{
        {"#ff0000", "#ffffff"}, {"#zzzzzz", "#ffffff"}, {"rebeccapurple", "white"}});
    const QString path = programFolder.filePath(QStringLiteral("list.gpl"));
    prompts.texts.push_back(path);
    choose(item("tempExportGimpPalette"));
    const QByteArray palette = readBack(path);
    EXPECT_TRUE(palette.startsWith("GIMP Palette\nName: pigmix\nColumns: 2\n"));
    EXPECT_TRUE(palette.contains("102  51 153\t3 background\n"));
    EXPECT_TRUE(palette.contains("# pair 2 left out: not a color\n"));
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().front().contains(QStringLiteral("(2)"))) << shown().front().toStdString();

    prompts.clear();
    choose(item("tempExportAdobeSwatches"));  // the dialog is cancelled
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(QFile::exists(programFolder.filePath(QStringLiteral("pigmix.ase"))));
}

}  // namespace

namespace {

TEST_F(HandoffMenu, TheContrastGridOfTheFavouritesGoesWhereTheSaveDialogSays) {
    const QString path = programFolder.filePath(QStringLiteral("grid"));
    prompts.texts.push_back(path);
    choose(item("favExportGrid"));
    ASSERT_EQ(prompts.records.front().what, QStringLiteral("save"));
    EXPECT_EQ(prompts.records.front().request.fileName, QStringLiteral("favourites-contrast.html"));
    const QByteArray page = readBack(path + QStringLiteral(".html"));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>\n<html lang=\"ja\">")) << page.left(60).toStdString();
    // Every favourite's background heads a row of the table.
    for (const auto& favourite : favourites)
        EXPECT_TRUE(page.contains(QByteArray::fromStdString(favourite.colors.background)))
            << favourite.colors.background;
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().front().contains(QDir::toNativeSeparators(path + ".html")));
}

}  // namespace
