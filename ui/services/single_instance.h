#pragma once

#include <QString>

namespace pigmix {

// The program's single-instance token: an advisory lock on a file named after the program in
// the user's runtime folder. The kernel drops it when the process ends in any way, so a
// crashed or killed instance never blocks the next start.
class SingleInstanceLock {
  public:
    // `name` is the token's name ("pigmix"); `folder` defaults to the user's runtime folder.
    explicit SingleInstanceLock(const QString& name, const QString& folder = QString());
    ~SingleInstanceLock();

    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False only when another process holds the token. If the lock file cannot be opened at
    // all the program is let through: better a second copy than none.
    bool acquired() const { return acquired_; }
    QString lockFilePath() const { return path_; }
    // The token is really held (acquired() also lets the program through without one).
    bool held() const { return fd_ >= 0; }

    // $XDG_RUNTIME_DIR, else what Qt takes as the runtime location.
    static QString runtimeFolder();

  private:
    QString path_;
    int fd_ = -1;
    bool acquired_ = true;
};

}  // namespace pigmix
