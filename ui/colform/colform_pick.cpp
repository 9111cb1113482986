// "画面から拾う": one colour of the pair taken from anywhere on the screens. The pick is an edit
// of the pair like any other (the session's setter); the limits narrow draws only, not picks.

#include <QAction>

#include "ui/colform/colform.h"
#include "ui/colform/colform_build.h"
#include "ui/controls/screen_picker.h"
#include "ui/services/prompts.h"
#include "ui/services/ui_text.h"
#include "ui/session/session.h"

using namespace pigmix::colform;
using pigmix::ColorValue;

namespace {

struct PickButtonNames {
    const char* rgbPage;
    const char* hsvPage;
    const char* caption;
    const char* hint;
};

// Between the two halves, right of the copy buttons; the arrows point at the half, as theirs do.
constexpr PickButtonNames kBGPick{"pickBGColorButton", "pickHSVBGColorButton",
                                  PIGMIX_TEXT("↑画面から拾う"),
                                  PIGMIX_TEXT("背景色を画面のどこかから拾います (Ctrl+Shift+B)\r"
                                              "クリックした点の色になります。Esc でやめます。|")};
constexpr PickButtonNames kFontPick{"pickFontColorButton", "pickHSVFontColorButton",
                                    PIGMIX_TEXT("↓画面から拾う"),
                                    PIGMIX_TEXT("文字色を画面のどこかから拾います (Ctrl+Shift+F)\r"
                                                "クリックした点の色になります。Esc でやめます。|")};
constexpr int kPickButtonY = 128;
constexpr int kPickButtonWidth = 86;
constexpr int kPickButtonHeight = 22;
constexpr int kPickButtonX[2] = {204, 294};

}  // namespace

void TcolorForm::buildScreenPicker() {
    screenPicker_ = new pigmix::ScreenPicker(this);
    screenPicker_->setObjectName(QStringLiteral("screenPicker"));
    connect(screenPicker_, &pigmix::ScreenPicker::picked, this,
            [this](ColorValue value) { pigmix::guarded([&] { screenColorPicked(value); }); });
    connect(
        screenPicker_, &pigmix::ScreenPicker::unavailable, this, [this](const QString& message) {
            pigmix::guarded([&] {
                session_.prompts().message(this, QStringLiteral("pigmix"),
                                           pigmix::uiMessage(message), pigmix::MessageKind::Warning,
                                           pigmix::MessageButtons::Ok);
            });
        });

    // The keys act while any window of the program is active and this one is shown.
    const std::pair<Side, QKeySequence> keys[] = {
        {Side::Background, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)},
        {Side::Font, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}};
    for (const auto& [which, key] : keys) {
        auto* action = new QAction(this);
        action->setObjectName(which == Side::Background ? QStringLiteral("pickBGColorAction")
                                                        : QStringLiteral("pickFontColorAction"));
        action->setShortcut(key);
        action->setShortcutContext(Qt::ApplicationShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this,
                guardedSlot([this, which] { pickFromScreen(which); }));
    }
}

void TcolorForm::buildPickButtons(QWidget* page, bool hsvPage) {
    for (Side which : {Side::Background, Side::Font}) {
        const PickButtonNames& n = which == Side::Background ? kBGPick : kFontPick;
        const int x = kPickButtonX[which == Side::Background ? 0 : 1];
        auto* button = placed(new QPushButton(pigmix::uiText(n.caption), page),
                              QString::fromLatin1(hsvPage ? n.hsvPage : n.rgbPage), x, kPickButtonY,
                              kPickButtonWidth, kPickButtonHeight);
        button->setToolTip(pigmix::uiText(n.hint));
        connect(button, &QPushButton::clicked, this,
                guardedSlot([this, which] { pickFromScreen(which); }));
    }
}

void TcolorForm::pickFromScreen(Side which) {
    // A second press while the overlay is up changes nothing: the pick under way keeps its half.
    if (screenPicker_->isActive()) return;
    pickingSide_ = which;
    screenPicker_->start();
}

void TcolorForm::screenColorPicked(ColorValue value) {
    setColor(pickingSide_, value);
    refreshHSVPageIfShown();
}
