#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "core/color.h"
#include "lists/fav_file.h"
#include "tests/ui/window_set_fixture.h"
#include "ui/colform/colform.h"
#include "ui/fav/fav.h"
#include "ui/main_gui/main_gui.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/temp_list_model.h"

inline std::string hexText(pigmix::ColorValue v) { return "#" + pigmix::colorToHex(v); }

// fav.csv lines as the program writes them.
inline std::string favLines(const std::vector<pigmix::FavItem>& items) {
    return pigmix::formatFavFile(items);
}

// Three favourites with program-made colours and time-stamp names.
inline std::vector<pigmix::FavItem> threeFavourites() {
    return {{{"#ffffff", "#000000"}, "20040305_1407090045"},
            {{"#ff0000", "#0000ff"}, "20040305_1407100000"},
            {{"#00ff00", "#123456"}, "20040305_1407110000"}};
}

// A key pressed in a window that is active, with the focus on `target`, so that the
// window's shortcuts see it.
inline void pressKeyIn(QWidget* target, int key, Qt::KeyboardModifiers modifiers = {}) {
    // Windows shown just before are activated by pending events: let them come first.
    QApplication::processEvents();
    QApplication::setActiveWindow(target->window());
    target->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

// The window set with fav.csv holding `initialFavourites()` (none when it returns nothing)
// and, where given, a settings file.
class FavFixture : public WindowSetFixture {
  protected:
    void prepareProgramFolder() override {
        const std::vector<pigmix::FavItem> items = initialFavourites();
        if (!items.empty()) writeProgramFile(QStringLiteral("fav.csv"), favLines(items));
        if (!initialSettings().empty())
            writeProgramFile(QStringLiteral("pigmix.ini"), initialSettings());
    }
    virtual std::vector<pigmix::FavItem> initialFavourites() const { return threeFavourites(); }
    virtual std::string initialSettings() const { return {}; }

    TMainGUIForm* main() const { return mainForm(); }
    TfavForm* fav() const { return favForm(); }
    std::vector<pigmix::FavItem> favourites() const { return fav()->favList()->items().toVector(); }
    QString favCaption() const { return fav()->windowTitle(); }

    // The pair on the sample panel as the list texts write it.
    pigmix::ColorPair panelPair() const {
        return {hexText(main()->panelBGColor()), hexText(main()->panelFontColor())};
    }
    void putOnPanel(const pigmix::ColorPair& pair) const {
        colorForm()->setBGColor(pigmix::hexToColor(pair.background));
        colorForm()->setFontColor(pigmix::hexToColor(pair.textColor));
    }
};
