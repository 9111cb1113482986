#include "tests/helpers/scripted_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QPushButton>
#include <QWidget>

#include "ui/session/fav_list_model.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"

namespace pigmix {

namespace {

QByteArray pairText(const ColorPair& pair) {
    return QByteArray::fromStdString(pair.background + ' ' + pair.textColor);
}

}  // namespace

ScriptedRun::ScriptedRun(Session& session, QWidget* mainWindow)
    : QObject(mainWindow),
      session_(session),
      main_(mainWindow),
      editsFile_(qEnvironmentVariable("PIGMIX_SCRIPTED_EDITS")),
      dumpFile_(qEnvironmentVariable("PIGMIX_SCRIPTED_DUMP")) {}

void ScriptedRun::begin() {
    if (!editsFile_.isEmpty()) {
        // Unbuffered and appended: every line written is in the file even after a kill.
        fd_ = ::open(QFile::encodeName(editsFile_).constData(),
                     O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd_ < 0) return;
        connect(&timer_, &QTimer::timeout, this, &ScriptedRun::step);
        timer_.start(20);
    }
    if (!dumpFile_.isEmpty()) QTimer::singleShot(0, this, &ScriptedRun::dump);
}

void ScriptedRun::log(const QByteArray& line) {
    const QByteArray text =
        QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' + line + '\n';
    (void)!::write(fd_, text.constData(), static_cast<size_t>(text.size()));
}

// "T bg fg": a pair registered in the temporary list; "F bg fg name": a favourite registered;
// "N row name": favourite `row` renamed.
void ScriptedRun::step() {
    ++steps_;
    if (steps_ % 10 == 0) {
        FavListModel& fav = session_.favourites();
        if (steps_ % 20 == 0 && fav.count() > 0) {
            // As the favourites window's rename does it.
            const int row = (steps_ / 20) % fav.count();
            FavItem item = fav.item(row);
            item.name = "renamed" + std::to_string(steps_);
            fav.replace(row, item);
            session_.markFavListModified();
            log("N " + QByteArray::number(row) + ' ' + QByteArray::fromStdString(item.name));
        } else {
            main_->findChild<QPushButton*>(QStringLiteral("registToFavButton"))->click();
            const FavItem& item = fav.item(fav.count() - 1);
            log("F " + pairText(item.colors) + ' ' + QByteArray::fromStdString(item.name));
        }
        return;
    }
    main_->findChild<QPushButton*>(QStringLiteral("generateBothButton"))->click();
    main_->findChild<QPushButton*>(QStringLiteral("registToTempButton"))->click();
    const TempListModel& temp = session_.tempList();
    log("T " + pairText(temp.entry(temp.count() - 1)));
}

// "T bg fg" for each entry, "F bg fg name" for each favourite, then "M <temp> <fav>" with the
// modified flags.
void ScriptedRun::dump() {
    QFile out(dumpFile_);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        for (const ColorPair& pair : session_.tempList().entries().toVector())
            out.write("T " + pairText(pair) + '\n');
        for (const FavItem& item : session_.favourites().items().toVector())
            out.write("F " + pairText(item.colors) + ' ' + QByteArray::fromStdString(item.name) +
                      '\n');
        out.write("M " + QByteArray::number(session_.isTempListModified() ? 1 : 0) + ' ' +
                  QByteArray::number(session_.isFavListModified() ? 1 : 0) + '\n');
    }
    out.close();
    main_->close();
}

}  // namespace pigmix
