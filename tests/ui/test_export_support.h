#pragma once

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <string>
#include <vector>

#include "export/date_text.h"
#include "export/html_writer.h"
#include "lists/fav_file.h"
#include "tests/ui/window_set_fixture.h"
#include "text/cp932.h"
#include "ui/config/config.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/clock.h"
#include "ui/session/temp_list_model.h"

// The window set in a program folder that holds the side files as shipped and a fav.csv of two
// favourites, with a clock that reads 14:07:09 local time on 5 March 2004.
class ExportWindowSet : public WindowSetFixture {
  protected:
    void SetUp() override {
        clock.set(QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9), Qt::LocalTime));
        WindowSetFixture::SetUp();
    }

    void prepareProgramFolder() override {
        for (const char* name : {"emb.txt", "base.css"}) {
            const QString to = programFilePath(QString::fromLatin1(name));
            ASSERT_TRUE(QFile::copy(QStringLiteral(PIGMIX_RESOURCES_DIR "/") + name, to)) << name;
            QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        }
        writeProgramFile(QStringLiteral("fav.csv"), pigmix::formatFavFile(favourites));
    }

    // A fresh start for the next row of a table: new windows over the folder as prepared.
    void restart() {
        TearDown();
        QDir folder(programFolder.path());
        for (const QFileInfo& entry :
             folder.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)) {
            if (entry.isDir())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
        prompts.clear();
        prompts.texts.clear();
        SetUp();
    }

    TMainGUIForm* main() const { return mainForm(); }

    void fillTempList() { main()->tempList()->append(tempEntries); }

    // Typed into the settings dialog, which is then closed with OK.
    void setCSSName(const char* utf8) {
        editSettings([utf8](TconfigForm& dialog) {
            child<QLineEdit>(&dialog, "generatingCSSNameEdit")->setText(QString::fromUtf8(utf8));
        });
    }
    void setHTMLName(const char* utf8) {
        editSettings([utf8](TconfigForm& dialog) {
            child<QLineEdit>(&dialog, "generatingHTMLNameEdit")->setText(QString::fromUtf8(utf8));
        });
    }

    // What the user does: open the menu "その他", which sets the submenus' states, then choose.
    void choose(QAction* item) {
        emit child<QMenu>(main(), "otherMainMenu")->aboutToShow();
        ASSERT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        item->trigger();
    }

    // The date text every export of this clock carries, in the locale of the environment.
    std::string dateText() const {
        return pigmix::dateTimeText(pigmix::toLocalDateTime(clock.now()));
    }

    pigmix::PageSideTexts sideTexts() const {
        return pigmix::readPageSideTexts(programFolder.path().toStdString());
    }

    // Texts of the message boxes, the error reports included.
    QStringList shown() const { return prompts.messages(); }

    static std::string sj(const char* utf8) { return pigmix::encodeCp932(utf8); }

    const std::vector<pigmix::ColorPair> tempEntries = {
        {"#ff0000", "#ffffff"}, {"#003366", "#cccccc"}, {"#123456", "#654321"}};
    const std::vector<pigmix::FavItem> favourites = {{{"#ffffff", "#000000"}, sj("夕焼け")},
                                                     {{"#0a0b0c", "#fefdfc"}, "a */ b"}};
};
