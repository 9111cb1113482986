#include <QApplication>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QLayout>
#include <cstdio>
#include "bench/gui_services.h"
#include "ui/main_gui/main_gui.h"
#include "ui/session/temp_list_model.h"
#include "ui/controls/color_list_view.h"

struct Spy : QObject {
    bool on = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (on && (e->type() == QEvent::Paint || e->type() == QEvent::LayoutRequest || e->type()==QEvent::Resize || e->type()==QEvent::Move)) {
            QString path;
            for (QObject* p = o; p; p = p->parent()) path = p->metaObject()->className() + QString("(") + p->objectName() + ")/" + path;
            QString extra;
            if (e->type() == QEvent::Paint) { auto r = static_cast<QPaintEvent*>(e)->rect(); extra = QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }
            std::fprintf(stderr, "%d %s %s\n", int(e->type()), qPrintable(path), qPrintable(extra));
        }
        return false;
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pigmix::bench::Services services;
    auto windows = services.startWindows();
    TMainGUIForm* main = windows->mainWindow();
    std::vector<pigmix::ColorPair> v;
    for (int i = 0; i < 1000; ++i) { char b[8], t[8]; std::snprintf(b, 8, "#%06X", (i * 2654435761u) & 0xFFFFFF); std::snprintf(t, 8, "#%06X", (~(i * 2654435761u)) & 0xFFFFFF); v.push_back({b, t}); }
    main->tempList()->append(std::move(v));
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    Spy spy; app.installEventFilter(&spy);
    auto* view = main->findChild<QAbstractItemView*>("colorsListView");
    const char* what = argc > 1 ? argv[1] : "down";
    for (int round = 0; round < 2; ++round) {
        if (QString(what) == "down") main->selectTempItem(0); else main->selectTempItem(999);
        QApplication::processEvents();
        spy.on = round == 1;
        if (spy.on) std::fprintf(stderr, "---- %s\n", what);
        int key = QString(what) == "down" ? Qt::Key_Down : Qt::Key_Home;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(view, &release);
        QApplication::processEvents();
        spy.on = false;
    }
    return 0;
}
