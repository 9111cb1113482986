/*
 * Configures item views as drag sources and turns file drops on a window into a deferred refusal.
 * The two functions only set view properties, while the filter object claims drags that carry
 * URLs. On a drop it posts the callback to the event loop.
 */
#include "ui/controls/list_drag_drop.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <utility>

namespace pigmix {

void enableEntryDrag(QAbstractItemView* view) {
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setDefaultDropAction(Qt::CopyAction);
}

void enableEntryDragAndFileDrop(QAbstractItemView* view) {
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragDrop);
    view->setDefaultDropAction(Qt::CopyAction);
    view->setDropIndicatorShown(false);
    view->setAcceptDrops(true);
}

// The window is also the QObject parent, so it owns the filter and nobody has to keep the pointer.
FileDropRefusal::FileDropRefusal(QWidget* window, std::function<void()> refuse)
    : QObject(window), refuse_(std::move(refuse)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool FileDropRefusal::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            // Only files are taken (to be refused); anything else passes as it always did.
            if (!drag->mimeData() || !drag->mimeData()->hasUrls()) return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!drop->mimeData() || !drop->mimeData()->hasUrls()) return false;
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
            // With `this` as context, the timer drops the callback if the filter is destroyed
            // first.
            QTimer::singleShot(0, this, [this] { refuse_(); });
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace pigmix
