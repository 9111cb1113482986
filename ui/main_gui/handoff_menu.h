#pragma once

#include <QMenu>

#include "export/handoff_export.h"

class QActionGroup;

namespace pigmix {

class Session;

// その他 → エクスポート: either list in the forms other tools read, each through a save dialog,
// with the scheme chosen beside them (ライト / ダーク / 両方).
class HandoffMenu : public QMenu {
    Q_OBJECT
  public:
    HandoffMenu(Session& session, QWidget* parent);

    // Asks where, writes, and says what was written and left out; a failure raises FileError.
    void exportList(bool favourites, HandoffFormat format);
    // The contrast grid page of either list: through a save dialog, or written into the export
    // folder and opened in the configured browser `browser` (0 … 4), as the sample page is.
    void exportGrid(bool favourites);
    void openGridInBrowser(bool favourites, int browser);
    ColorScheme scheme() const;

  private:
    void addFormats(QMenu* menu, bool favourites);
    void addGrid(QMenu* menu, bool favourites);

    Session& session_;
    QActionGroup* schemes_ = nullptr;
    QString lastFolder_;
};

}  // namespace pigmix
