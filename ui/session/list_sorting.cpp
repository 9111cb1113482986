#include "ui/session/list_sorting.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>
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

std::vector<std::uint32_t> orderOf(const Session& session, SortedList list, ListOrder order,
                                   SortProgress* progress) {
    if (list == SortedList::TempList)
        return sortedOrder(session.tempList().entries(), order, progress);
    return sortedOrder(session.favourites().items(), order, progress);
}

// The order worked out on a thread while the event loop paints; input and socket events wait.
std::vector<std::uint32_t> orderWithProgress(const Session& session, SortedList list,
                                             ListOrder order, QWidget* parent) {
    SortProgress progress;
    std::atomic<bool> finished{false};
    std::vector<std::uint32_t> result;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            result = orderOf(session, list, order, &progress);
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
            const double share = static_cast<double>(progress.done.load()) /
                                 static_cast<double>(progress.total);
            dialog.setValue(static_cast<int>(std::min(1.0, share) * (kProgressSteps - 1)));
        }
        if (finished) loop.quit();
    });
    poll.start(kPollMs);
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    worker.join();
    if (failure) std::rethrow_exception(failure);
    dialog.setValue(kProgressSteps);
    return result;
}

}  // namespace

void sortList(Session& session, SortedList list, ListOrder order, QWidget* parent) {
    const int count =
        list == SortedList::TempList ? session.tempList().count() : session.favourites().count();
    std::vector<std::uint32_t> sorted = count < kShortList
                                            ? orderOf(session, list, order, nullptr)
                                            : orderWithProgress(session, list, order, parent);
    if (list == SortedList::TempList) {
        session.reorderTempList(std::move(sorted));
    } else {
        session.reorderFavourites(std::move(sorted));
    }
}

}  // namespace pigmix
