#include "ui/controls/list_order_menu.h"

#include <QMenu>

#include "ui/services/ui_text.h"

namespace pigmix {

QMenu* makeListOrderMenu(QWidget* parent, const QString& prefix,
                         std::function<void(ListOrder)> chosen) {
    auto* menu = new QMenu(uiText("並べ替え(&O)"), parent);
    menu->setObjectName(prefix + QStringLiteral("SortMenu"));
    menu->menuAction()->setObjectName(menu->objectName());
    const struct {
        const char* name;
        const char* caption;
        ListOrder order;
    } items[] = {
        {"SortRatioAscendingItem", PIGMIX_TEXT("比の小さい順(&A)"), ListOrder::RatioAscending},
        {"SortRatioDescendingItem", PIGMIX_TEXT("比の大きい順(&D)"), ListOrder::RatioDescending},
        {"SortLightnessItem", PIGMIX_TEXT("背景色の明るさ順(&L)"), ListOrder::Lightness},
        {"SortHueItem", PIGMIX_TEXT("背景色の色相順(&H)"), ListOrder::Hue},
    };
    for (const auto& item : items) {
        QAction* action = menu->addAction(uiText(item.caption));
        action->setObjectName(prefix + QLatin1String(item.name));
        const ListOrder order = item.order;
        QObject::connect(action, &QAction::triggered, menu, [chosen, order] { chosen(order); });
    }
    return menu;
}

}  // namespace pigmix
