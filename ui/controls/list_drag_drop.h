#pragma once

#include <QObject>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace pigmix {

// The selected entries can be dragged out of `view`, copied (its model makes the data).
void enableEntryDrag(QAbstractItemView* view);
// The same, and files dropped anywhere on `view` go to its model (canDropMimeData,
// dropMimeData), which appends, never places: no drop indicator.
void enableEntryDragAndFileDrop(QAbstractItemView* view);

// Files dragged over `window` (and the children that take no drops themselves) are taken, to
// be refused: the drop is ignored and `refuse` runs once the drag has ended, so that it may
// show a message without holding up the program the files came from.
class FileDropRefusal : public QObject {
    Q_OBJECT
  public:
    FileDropRefusal(QWidget* window, std::function<void()> refuse);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> refuse_;
};

}  // namespace pigmix
