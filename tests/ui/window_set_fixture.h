#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <string_view>

#include "core/random.h"
#include "ui/services/clock.h"
#include "ui/forms.h"
#include "tests/support/scripted_prompts.h"
#include "ui/window_set.h"

class TMainGUIForm;
class TconfigForm;
class TfavForm;
class TcolorForm;
class TaboutForm;

// The whole window set in a temporary program folder, as the program starts it: every prompt
// is answered from `prompts`, time comes from `clock`. The current folder is a second temporary
// folder for the duration of the test, so nothing lands beside the test binary.
//
// Derived fixtures put files into the program folder before the windows exist by overriding
// prepareProgramFolder() (writeProgramFile("pigmix.ini", ...), writeProgramFile("fav.csv", ...)).
class WindowSetFixture : public ::testing::Test {
  protected:
    // 5 March 2004, 14:07:09.045 UTC.
    static QDateTime defaultMoment() {
        return QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9, 45), Qt::UTC);
    }

    void SetUp() override {
        ASSERT_TRUE(programFolder.isValid());
        ASSERT_TRUE(workingFolder.isValid());
        savedForms_ = pigmix::forms();
        savedCurrent_ = QDir::currentPath();
        QDir::setCurrent(workingFolder.path());

        pigmix::Forms& f = pigmix::forms();
        f.prompts = &prompts;
        f.clock = &clock;
        f.random = &random;
        f.programFolder = programFolder.path();
        f.settingsPath = programFilePath(QStringLiteral("pigmix.ini"));
        prepareProgramFolder();
        windows = std::make_unique<pigmix::WindowSet>();
        QApplication::processEvents();
    }

    void TearDown() override {
        windows.reset();
        QApplication::processEvents();
        QDir::setCurrent(savedCurrent_);
        pigmix::forms() = savedForms_;
    }

    virtual void prepareProgramFolder() {}

    QString programFilePath(const QString& name) const { return programFolder.filePath(name); }

    void writeProgramFile(const QString& name, std::string_view bytes) const {
        QFile file(programFilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // The file's bytes; empty, with *exists false, when there is no such file.
    std::string readProgramFile(const QString& name, bool* exists = nullptr) const {
        QFile file(programFilePath(name));
        const bool found = file.open(QIODevice::ReadOnly);
        if (exists) *exists = found;
        if (!found) return {};
        const QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

    bool programFileExists(const QString& name) const {
        return QFile::exists(programFilePath(name));
    }

    TMainGUIForm* mainForm() const { return pigmix::forms().mainGUIForm; }
    TconfigForm* configForm() const { return pigmix::forms().configForm; }
    TfavForm* favForm() const { return pigmix::forms().favForm; }
    TcolorForm* colorForm() const { return pigmix::forms().colorForm; }
    TaboutForm* aboutForm() const { return pigmix::forms().aboutForm; }

    pigmix::ScriptedPrompts prompts;
    pigmix::FixedClock clock{defaultMoment()};
    pigmix::RandomSource random{12345};
    QTemporaryDir programFolder;
    QTemporaryDir workingFolder;
    std::unique_ptr<pigmix::WindowSet> windows;

  private:
    pigmix::Forms savedForms_;
    QString savedCurrent_;
};
