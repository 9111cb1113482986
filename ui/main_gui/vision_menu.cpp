/*
 * Builds a menu over a shared VisionChoice and keeps its check marks in step with it. A triggered
 * item only writes to the choice; the marks are set in showChoice(), which runs once at the end of
 * construction and then on each changed signal. The menu therefore also follows changes made
 * elsewhere.
 */
#include "ui/main_gui/vision_menu.h"

#include <QAction>
#include <QActionGroup>
#include <optional>

#include "core/vision.h"
#include "ui/services/guard.h"
#include "ui/services/ui_text.h"
#include "ui/session/vision_choice.h"

namespace pigmix {

namespace {

struct KindItem {
    const char* name;
    const char* caption;
    std::optional<VisionDeficiency> deficiency;
};

// The row order is a contract: row i fills kindItems_[i], gets the shortcut Ctrl+i and is compared
// again by index in showChoice(). A new row needs a larger kindItems_ array too.
const KindItem kKindItems[] = {
    {"visionNormalItem", PIGMIX_TEXT("通常(&N)"), std::nullopt},
    {"visionProtanItem", PIGMIX_TEXT("1型 P(&P)"), VisionDeficiency::Protan},
    {"visionDeutanItem", PIGMIX_TEXT("2型 D(&D)"), VisionDeficiency::Deutan},
    {"visionTritanItem", PIGMIX_TEXT("3型 T(&T)"), VisionDeficiency::Tritan},
    {"visionAchromatItem", PIGMIX_TEXT("全色盲(&A)"), VisionDeficiency::Achromat},
};

}  // namespace

VisionMenu::VisionMenu(VisionChoice& choice, QWidget* parent)
    : QMenu(uiText("見え方(&V)"), parent), choice_(choice) {
    setObjectName(QStringLiteral("visionMenu"));
    menuAction()->setObjectName(QStringLiteral("visionMenu"));

    auto* kinds = new QActionGroup(this);
    kinds->setExclusive(true);
    for (std::size_t i = 0; i < kindItems_.size(); ++i) {
        const KindItem& item = kKindItems[i];
        QAction* action = addAction(uiText(item.caption));
        action->setObjectName(QLatin1String(item.name));
        action->setCheckable(true);
        // The digit keys have consecutive codes, so i = 2 gives Key_2 and thus Ctrl+2.
        action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + i)));
        // Like the window keys of the 編集 menu, these act from every window of the program.
        action->setShortcutContext(Qt::ApplicationShortcut);
        kinds->addAction(action);
        const std::optional<VisionDeficiency> deficiency = item.deficiency;
        // triggered comes from the user's action and not from setChecked(), so the marks set by
        // showChoice() do not write back to the choice.
        connect(action, &QAction::triggered, this,
                [this, deficiency] { guarded([&] { choice_.setDeficiency(deficiency); }); });
        kindItems_[i] = action;
    }

    addSeparator();
    // Created without a title; showChoice() writes it, with the current percentage.
    severityMenu_ = addMenu(QString());
    severityMenu_->setObjectName(QStringLiteral("visionSeverityMenu"));
    severityMenu_->menuAction()->setObjectName(QStringLiteral("visionSeverityMenu"));
    auto* severities = new QActionGroup(this);
    severities->setExclusive(true);
    for (int i = 0; i < kSeveritySteps; ++i) {
        const int percent = i * 10;
        QAction* action = severityMenu_->addAction(QStringLiteral("%1%").arg(percent));
        action->setObjectName(QStringLiteral("visionSeverity%1Item").arg(percent));
        action->setCheckable(true);
        severities->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, percent] { guarded([&] { choice_.setSeverityPercent(percent); }); });
        severityItems_[i] = action;
    }

    // Must come after both loops, since showChoice() dereferences every item and the severity
    // menu.
    showChoice();
    connect(&choice_, &VisionChoice::changed, this, &VisionMenu::showChoice);
}

void VisionMenu::showChoice() {
    for (std::size_t i = 0; i < kindItems_.size(); ++i)
        kindItems_[i]->setChecked(kKindItems[i].deficiency == choice_.deficiency());
    // A severity between the steps (from the settings file) checks none; the title tells it.
    const int percent = choice_.severityPercent();
    // With exclusion off, each item is set purely by its own comparison: 40 checks item 4, while
    // 45 matches none and leaves all of them clear.
    QActionGroup* group = severityItems_[0]->actionGroup();
    group->setExclusive(false);
    for (int i = 0; i < kSeveritySteps; ++i) severityItems_[i]->setChecked(i * 10 == percent);
    group->setExclusive(true);
    severityMenu_->setTitle(uiText("強さ(&S) %1%").arg(percent));
}

}  // namespace pigmix
