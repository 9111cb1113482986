/*
 * Checks how a failure inside a guarded call is reported. Tests that expect a report install
 * recording prompts, run a callable that fails in hexToColor, and read back what was shown;
 * guarded gives false for such a failure and true when the callable finishes. The text helpers are
 * also tested on plain strings.
 */
#include <gtest/gtest.h>

#include "core/color.h"
#include "tests/support/scripted_prompts.h"
#include "ui/services/guard.h"

namespace {

// The old pointer is saved by a member initializer, before the constructor body replaces it. The
// destructor body restores it before prompts is destroyed, so the global pointer never outlives
// its target.
struct PromptsInstalled {
    pigmix::ScriptedPrompts prompts;
    pigmix::Prompts* saved = pigmix::errorReportPrompts();
    PromptsInstalled() { pigmix::setErrorReportPrompts(&prompts); }
    ~PromptsInstalled() { pigmix::setErrorReportPrompts(saved); }
};

TEST(ErrorReport, ShowsTheMessageWithAFullStopUnderTheProgramsCaption) {
    PromptsInstalled installed;
    EXPECT_FALSE(pigmix::guarded([] { pigmix::hexToColor("#gg0000"); }));
    EXPECT_TRUE(pigmix::guarded([] {}));

    // One record for two calls also shows that the successful call reported nothing. ASSERT stops
    // the test here, since front() on an empty list is undefined.
    ASSERT_EQ(installed.prompts.records.size(), 1u);
    const auto& shown = installed.prompts.records.front();
    EXPECT_EQ(shown.caption, QStringLiteral("pigmix"));
    EXPECT_EQ(shown.text, QStringLiteral("'$gg' is not a valid integer value."));
    EXPECT_EQ(shown.kind, pigmix::MessageKind::Error);
    EXPECT_EQ(shown.buttons, pigmix::MessageButtons::Ok);
}

TEST(ErrorReport, FullStopIsAddedOnlyWhenMissing) {
    EXPECT_EQ(pigmix::withFullStop(QStringLiteral("abc")), QStringLiteral("abc."));
    EXPECT_EQ(pigmix::withFullStop(QStringLiteral("abc.")), QStringLiteral("abc."));
    // The ideographic full stop counts as an ending too, so no "." follows it.
    EXPECT_EQ(pigmix::withFullStop(QStringLiteral("できません。")), QStringLiteral("できません。"));
}

TEST(ErrorReport, FieldBytesQuotedFromAFileAreShownAsTheirCharacters) {
    PromptsInstalled installed;
    // "#あ0000" as read from a CP932 file: the red field is the two bytes of あ.
    EXPECT_FALSE(pigmix::guarded([] {
        pigmix::hexToColor(
            "#\x82\xa0"
            "0000");
    }));
    ASSERT_EQ(installed.prompts.records.size(), 1u);
    EXPECT_EQ(installed.prompts.records.front().text,
              QStringLiteral("'$あ' is not a valid integer value."));
    // UTF-8 messages (file errors name their paths in UTF-8) pass unchanged.
    EXPECT_EQ(pigmix::errorMessageText("ファイル /tmp/a は開けません"),
              QStringLiteral("ファイル /tmp/a は開けません"));
}

}  // namespace
