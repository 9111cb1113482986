#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <string>
#include <string_view>

#include "core/random.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/ui_test_support.h"
#include "ui/about/about.h"
#include "ui/colform/colform.h"
#include "ui/config/config.h"
#include "ui/fav/fav.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/textcodec.h"
#include "ui/session/program_folder.h"
#include "ui/session/session.h"
#include "ui/window_set.h"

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
        savedCurrent_ = QDir::currentPath();
        QDir::setCurrent(workingFolder.path());

        prepareProgramFolder();
        session_ = std::make_unique<pigmix::Session>(
            prompts, clock, random,
            pigmix::ProgramFolder(programFolder.path(),
                                  programFilePath(QStringLiteral("pigmix.ini"))));
        windows = std::make_unique<pigmix::WindowSet>(*session_);
        windows->start();
        QApplication::processEvents();
    }

    void TearDown() override {
        windows.reset();
        session_.reset();
        QApplication::processEvents();
        QDir::setCurrent(savedCurrent_);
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

    pigmix::Session& session() const { return *session_; }
    // The main window holds the other four.
    TMainGUIForm* mainForm() const { return windows->mainWindow(); }
    // The dialogs are built on first use: these build them as their menu items would.
    TconfigForm* configForm() const { return mainForm()->ensureConfigForm(); }
    TfavForm* favForm() const { return mainForm()->findChild<TfavForm*>(); }
    TcolorForm* colorForm() const { return mainForm()->ensureColorForm(); }
    TaboutForm* aboutForm() const { return mainForm()->ensureAboutForm(); }

    // Opens the settings dialog from its menu item, lets `edit` change its controls (found by
    // object name), then presses its OK, as the user would.
    template <class Edit>
    void editSettings(Edit edit) {
        TconfigForm* dialog = configForm();
        QTimer::singleShot(0, dialog, [dialog, edit] {
            edit(*dialog);
            dialog->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            // A refused OK leaves the dialog open: the test fails on, instead of waiting.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the settings dialog refused its OK";
                dialog->reject();
            }
        });
        mainForm()->findChild<QAction*>(QStringLiteral("configMainMenuItem"))->trigger();
    }

    // Steps 3 and 4 of the start again: the settings file read (and rewritten), then the
    // windows given their start settings.
    void loadSettingsAsAtStart() {
        session().loadSettings(mainForm());
        mainForm()->applyStartSettings();
    }

    // Settings changed by `change` from the committed ones (texts are file bytes), as if typed
    // into the settings dialog and applied with its OK (also when the dialog would refuse them).
    template <class Change>
    void applySettings(Change change) {
        pigmix::AppSettings values = session().settings();
        change(values);
        configForm()->setSettings(values);
        session().applySettings(values);
    }

    pigmix::ScriptedPrompts prompts;
    pigmix::FixedClock clock{defaultMoment()};
    pigmix::RandomSource random{12345};
    QTemporaryDir programFolder;
    QTemporaryDir workingFolder;
    std::unique_ptr<pigmix::Session> session_;
    std::unique_ptr<pigmix::WindowSet> windows;

  private:
    QString savedCurrent_;
};
