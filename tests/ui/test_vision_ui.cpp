// The colour-vision simulation in the main window: the 見え方 menu, the panel and its mark.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <optional>

#include "core/contrast.h"
#include "core/vision.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/window_set_fixture.h"
#include "ui/main_gui/contrast_bar.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/session/temp_list_model.h"
#include "ui/session/vision_choice.h"

namespace {

using pigmix::ColorValue;
using pigmix::VisionDeficiency;

// The base fixture builds new windows over an empty temporary folder for each test, so each one
// starts with the simulation off and the severity at 100%.
class VisionSimulation : public WindowSetFixture {
  protected:
    QLabel* panel() const { return child<QLabel>(mainForm(), "coloredPanel"); }
    QLabel* badge() const { return child<QLabel>(mainForm(), "visionBadge"); }
    // Reads the colour from the panel's palette, not from rendered pixels, so no repaint has to
    // happen first.
    ColorValue painted(QPalette::ColorRole role) const {
        const QColor c = panel()->palette().color(role);
        return pigmix::makeColor(c.red(), c.green(), c.blue());
    }
    QAction* item(const char* name) const { return child<QAction>(mainForm(), name); }
    // The colour window's RGB spin edits of one half, as a colour.
    ColorValue colorWindowShows(const char* prefix) const {
        // The prefix and the channel letter form the object name: "BGColor" and 'R' look up
        // BGColorRSpinEditEx.
        auto channel = [&](char c) {
            return child<TSpinEditEx>(colorForm(), QStringLiteral("%1%2SpinEditEx")
                                                       .arg(QLatin1String(prefix))
                                                       .arg(QLatin1Char(c)))
                ->value();
        };
        return pigmix::makeColor(channel('R'), channel('G'), channel('B'));
    }

    // Read as blue 0x20, green 0x80, red 0xE0. The pair has clear hues, so that a simulation
    // changes it visibly; a grey could come out unchanged.
    static constexpr ColorValue kBackground = 0x2080E0;  // 0x00BBGGRR: a strong orange-red
    static constexpr ColorValue kText = 0x30A040;
};

// Follows one menu choice through the session to the panel and its badge, then checks that the
// stored pair, the colour window and a newly registered entry still hold the real colours.
TEST_F(VisionSimulation, PanelPaintsTheSimulatedPairWhileEverythingStoredKeepsTheRealOne) {
    struct Case {
        const char* kindItem;
        const char* severityItem;
        VisionDeficiency kind;
        int percent;
        const char* mark;
    };
    const Case cases[] = {
        {"visionProtanItem", "visionSeverity100Item", VisionDeficiency::Protan, 100, "1型 P 100%"},
        {"visionDeutanItem", "visionSeverity100Item", VisionDeficiency::Deutan, 100, "2型 D 100%"},
        {"visionTritanItem", "visionSeverity40Item", VisionDeficiency::Tritan, 40, "3型 T 40%"},
        {"visionAchromatItem", "visionSeverity70Item", VisionDeficiency::Achromat, 70,
         "全色盲 70%"},
    };
    colorForm()->setBGColor(kBackground);
    colorForm()->setFontColor(kText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        // Kind and severity are separate choices that combine, so the checks wait until both are
        // set. The previous row's kind stays active between these two triggers.
        item(c.severityItem)->trigger();
        item(c.kindItem)->trigger();
        // The menu and the session count in percent, simulateVision in fractions: 40 becomes 0.4.
        const double severity = c.percent / 100.0;
        const ColorValue bg = pigmix::simulateVision(kBackground, c.kind, severity);
        const ColorValue text = pigmix::simulateVision(kText, c.kind, severity);
        // If the simulated background equalled the real one, the checks below could not tell which
        // of the two was painted.
        ASSERT_NE(bg, kBackground);
        EXPECT_EQ(painted(QPalette::Window), bg);
        EXPECT_EQ(painted(QPalette::WindowText), text);
        EXPECT_EQ(session().simulatedBackground(), bg);
        EXPECT_EQ(session().simulatedTextColor(), text);
        EXPECT_TRUE(session().isSimulating());
        // isVisibleTo asks whether the badge would show along with the main window, so the answer
        // does not depend on that window being on screen.
        EXPECT_TRUE(badge()->isVisibleTo(mainForm()));
        EXPECT_EQ(badge()->text(), QString::fromUtf8(c.mark));
        EXPECT_TRUE(item(c.kindItem)->isChecked());
        EXPECT_TRUE(item(c.severityItem)->isChecked());

        // The pair, the colour window, the snippet and a registered entry stay real.
        EXPECT_EQ(session().background(), kBackground);
        EXPECT_EQ(mainForm()->panelBGColor(), kBackground);
        EXPECT_EQ(colorWindowShows("BGColor"), kBackground);
        EXPECT_EQ(colorWindowShows("fontColor"), kText);
        // Registers the pair while the simulation is on. The new entry is read from the end of the
        // list, which grows by one with each row.
        child<QPushButton>(mainForm(), "registToTempButton")->click();
        const pigmix::ColorPair& entry =
            session().tempList().entry(session().tempList().count() - 1);
        EXPECT_EQ(entry.background, pigmix::Session::hexColorText(kBackground));
        EXPECT_EQ(entry.textColor, pigmix::Session::hexColorText(kText));
    }

    // Switching back must repaint the real pair without the colours being set again.
    item("visionNormalItem")->trigger();
    EXPECT_FALSE(session().isSimulating());
    EXPECT_EQ(painted(QPalette::Window), kBackground);
    EXPECT_EQ(painted(QPalette::WindowText), kText);
    EXPECT_FALSE(badge()->isVisibleTo(mainForm()));
}

TEST_F(VisionSimulation, APairChangeWhileSimulatingIsPaintedSimulatedAndAnnounced) {
    // Chosen before the spy exists, so this announcement is not counted. The severity stays at its
    // default of 100%, hence the 1.0 in the checks below.
    item("visionDeutanItem")->trigger();
    QSignalSpy announced(&session(), &pigmix::Session::simulatedPairChanged);
    colorForm()->setBGColor(kBackground);
    colorForm()->setFontColor(kText);
    // One announcement for each setter: the background, then the text colour.
    EXPECT_EQ(announced.count(), 2);
    EXPECT_EQ(painted(QPalette::Window),
              pigmix::simulateVision(kBackground, VisionDeficiency::Deutan, 1.0));
    EXPECT_EQ(painted(QPalette::WindowText),
              pigmix::simulateVision(kText, VisionDeficiency::Deutan, 1.0));

    // A change of the choice is announced too; choosing what is on already is not.
    item("visionSeverity50Item")->trigger();
    EXPECT_EQ(announced.count(), 3);
    item("visionSeverity50Item")->trigger();
    EXPECT_EQ(announced.count(), 3);
    EXPECT_EQ(session().simulatedBackground(),
              pigmix::simulateVision(kBackground, VisionDeficiency::Deutan, 0.5));
}

// The simulated ratio is an additional text: empty while the simulation is off, and never a
// replacement for the real ratio.
TEST_F(VisionSimulation, ContrastBarShowsTheSimulatedRatioBesideTheRealOne) {
    auto* bar = child<pigmix::ContrastBar>(mainForm(), "contrastBar");
    colorForm()->setBGColor(kBackground);
    colorForm()->setFontColor(kText);
    // Taken before the simulation starts, to compare with the same text afterwards.
    const QString real = bar->ratioText();
    EXPECT_TRUE(bar->simulatedRatioText().isEmpty());

    item("visionProtanItem")->trigger();
    // Both colours are simulated first and the ratio is computed from the results, since the
    // simulation can change the two luminances by different amounts.
    const double simulated =
        pigmix::contrastRatio(pigmix::simulateVision(kBackground, VisionDeficiency::Protan, 1.0),
                              pigmix::simulateVision(kText, VisionDeficiency::Protan, 1.0));
    EXPECT_EQ(bar->simulatedRatioText(),
              QStringLiteral("見え方 ") + QString::fromStdString(pigmix::contrastRatioText(simulated)));
    EXPECT_EQ(bar->ratioText(), real);  // the real ratio and its badges stay

    // It follows a pair change while the simulation is on.
    colorForm()->setFontColor(0xFFFFFF);
    const double white =
        pigmix::contrastRatio(pigmix::simulateVision(kBackground, VisionDeficiency::Protan, 1.0),
                              pigmix::simulateVision(0xFFFFFF, VisionDeficiency::Protan, 1.0));
    EXPECT_EQ(bar->simulatedRatioText(),
              QStringLiteral("見え方 ") + QString::fromStdString(pigmix::contrastRatioText(white)));

    item("visionNormalItem")->trigger();
    EXPECT_TRUE(bar->simulatedRatioText().isEmpty());
}

// Both menus must contain the action of the same QMenu object, so its check marks cannot differ
// between the two places. The first checks also fix the defaults: normal vision, 100%.
TEST_F(VisionSimulation, OneMenuInTheEditMenuAndOnThePanelPopupAndKeysFromAnyWindow) {
    auto* vision = child<QMenu>(mainForm(), "visionMenu");
    auto* edit = child<QMenu>(mainForm(), "EditMainMenu");
    auto* popup = child<QMenu>(mainForm(), "panelPopupMenu");
    EXPECT_TRUE(edit->actions().contains(vision->menuAction()));
    EXPECT_TRUE(popup->actions().contains(vision->menuAction()));
    EXPECT_TRUE(item("visionNormalItem")->isChecked());
    EXPECT_TRUE(item("visionSeverity100Item")->isChecked());

    // The colour window has to be shown before it can become the active window for its half of the
    // key checks.
    colorForm()->show();
    // Ctrl with each digit picks a kind, and Ctrl+0 ends the simulation. Every entry differs from
    // the state before it, and the last returns to none, so a key that did nothing would fail in
    // either window.
    const std::pair<Qt::Key, std::optional<VisionDeficiency>> keys[] = {
        {Qt::Key_2, VisionDeficiency::Deutan},
        {Qt::Key_1, VisionDeficiency::Protan},
        {Qt::Key_3, VisionDeficiency::Tritan},
        {Qt::Key_4, VisionDeficiency::Achromat},
        {Qt::Key_0, std::nullopt}};
    for (QWidget* window :
         {static_cast<QWidget*>(mainForm()), static_cast<QWidget*>(colorForm())}) {
        for (const auto& [key, kind] : keys) {
            // Activated again for every key, because window shortcuts are matched against the
            // active window.
            QApplication::setActiveWindow(window);
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            QApplication::sendEvent(window, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
            QApplication::sendEvent(window, &release);
            EXPECT_EQ(session().vision().deficiency(), kind) << window->objectName().toStdString();
        }
    }
}

// Saves, changes, reloads and resets the choice, comparing the settings file at each stage. The
// untouched file from the first save is the reference for the end.
TEST_F(VisionSimulation, ChoiceIsRememberedInTheSettingsAndAbsentAtItsDefault) {
    session().saveSettings(mainForm());
    const std::string untouched = readProgramFile(QStringLiteral("pigmix.ini"));
    // An empty result would also contain no "vision", so a file that was never written has to stop
    // the test here.
    ASSERT_FALSE(untouched.empty());
    EXPECT_EQ(untouched.find("vision"), std::string::npos);
    item("visionTritanItem")->trigger();
    item("visionSeverity60Item")->trigger();
    session().saveSettings(mainForm());
    const std::string written = readProgramFile(QStringLiteral("pigmix.ini"));
    EXPECT_NE(written.find("visionKind=tritan"), std::string::npos) << written;
    EXPECT_NE(written.find("visionSeverity=60"), std::string::npos) << written;

    // Read back at the next start.
    session().vision().set(std::nullopt, 100);
    loadSettingsAsAtStart();
    EXPECT_EQ(session().vision().deficiency(), VisionDeficiency::Tritan);
    EXPECT_EQ(session().vision().severityPercent(), 60);
    // The menu mark and the badge must follow the loaded choice, not only the session's value.
    EXPECT_TRUE(item("visionTritanItem")->isChecked());
    EXPECT_TRUE(badge()->isVisibleTo(mainForm()));

    // The settings dialog's OK does not undo the choice (it has no control for it).
    editSettings([](TconfigForm&) {});
    EXPECT_EQ(session().vision().deficiency(), VisionDeficiency::Tritan);

    // Back at the defaults, the file is as it was before.
    item("visionNormalItem")->trigger();
    item("visionSeverity100Item")->trigger();
    session().saveSettings(mainForm());
    // The whole file is compared, so the vision keys must be gone and the dialog's OK must have
    // left every other setting as it was.
    EXPECT_EQ(readProgramFile(QStringLiteral("pigmix.ini")), untouched);
}

}  // namespace
