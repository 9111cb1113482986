#include "ui/session/list_sorting.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

#include "ui/services/ui_text.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"

namespace pigmix {

namespace {

// A list this short is sorted at once, with no window.
constexpr int kShortList = 100000;
constexpr int kPollMs = 50;
constexpr int kProgressSteps = 1000;
// The share of the bar the order takes; the rest is the list arranged in it.
constexpr double kOrderShare = 0.9;

// The order and the list arranged in it, both made from the list as it is.
template <class List>
struct Sorted {
    std::vector<std::uint32_t> order;
    std::optional<typename List::Arrangement> arranged;
};

template <class List>
Sorted<List> sortNow(const List& list, ListOrder order, SortProgress* progress) {
    Sorted<List> sorted;
    sorted.order = sortedOrder(list, order, progress);
    if (!isIdentityOrder(sorted.order)) sorted.arranged = list.arranged(sorted.order, false);
    return sorted;
}

// Files dragged onto a window arrive outside the input events the loop holds back; while the
// list is read on another thread they are refused, so that no drop changes it meanwhile.
class DropsRefused : public QObject {
  public:
    DropsRefused() { qApp->installEventFilter(this); }
    ~DropsRefused() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                event->ignore();
                return true;
            default:
                return false;
        }
    }
};

// Worked out on a thread while the event loop paints; input and socket events wait, so the
// list stays as it is until it is put in its new order, here on the event loop's thread.
template <class List>
Sorted<List> sortWithProgress(const List& list, ListOrder order, QWidget* parent) {
    const DropsRefused noDrops;
    SortProgress progress;
    std::atomic<bool> finished{false};
    Sorted<List> result;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            result = sortNow(list, order, &progress);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });

    QProgressDialog dialog(uiText("並べ替えています…"), QString(), 0, kProgressSteps, parent);
    dialog.setObjectName(QStringLiteral("sortProgressDialog"));
    dialog.setWindowTitle(QStringLiteral("pigmix"));
    // Not modal: a modal one would take input in setValue(); the loop below holds it back.
    dialog.setWindowModality(Qt::NonModal);
    dialog.setMinimumDuration(300);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (progress.total > 0) {
            const double share =
                static_cast<double>(progress.done.load()) / static_cast<double>(progress.total);
            dialog.setValue(static_cast<int>(std::min(1.0, share) * kOrderShare * kProgressSteps));
        }
        if (finished) loop.quit();
    });
    poll.start(kPollMs);
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    worker.join();
    if (failure) std::rethrow_exception(failure);
    dialog.setValue(kProgressSteps);
    return result;
}

template <class List>
Sorted<List> sorted(const List& list, ListOrder order, QWidget* parent) {
    if (list.size() < static_cast<std::size_t>(kShortList)) return sortNow(list, order, nullptr);
    return sortWithProgress(list, order, parent);
}

}  // namespace

void sortList(Session& session, SortedList list, ListOrder order, QWidget* parent) {
    if (list == SortedList::TempList) {
        auto done = sorted(session.tempList().entries(), order, parent);
        session.reorderTempList(std::move(done.order), std::move(done.arranged));
    } else {
        auto done = sorted(session.favourites().items(), order, parent);
        session.reorderFavourites(std::move(done.order), std::move(done.arranged));
    }
}

}  // namespace pigmix
