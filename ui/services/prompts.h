#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QWidget;

namespace pigmix {

enum class MessageKind { Plain, Information, Warning, Confirmation, Error };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    QString title;
    // In the "description|pattern|description|pattern" form the menus are written with.
    QString filter;
    // Without the dot. The caller adds it (withDefaultSuffix): Qt's dialog would add it to an
    // existing file's name too.
    QString defaultSuffix;
    QString folder;
    QString fileName;
    bool confirmOverwrite = true;  // save dialogs only
    // Picks a program. The filter's "*.exe" means programs on Windows; elsewhere programs have no
    // extension, so the dialog shows folders and all files.
    bool programsOnly = false;
};

// Every modal question of the program goes through here, so tests can script the answers.
class Prompts {
  public:
    virtual ~Prompts() = default;

    virtual Answer message(QWidget* parent, const QString& caption, const QString& text,
                           MessageKind kind, MessageButtons buttons) = 0;
    // std::nullopt when cancelled.
    virtual std::optional<QString> inputQuery(QWidget* parent, const QString& caption,
                                              const QString& prompt, const QString& value) = 0;
    virtual std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;
};

// The real dialogs: QMessageBox, QInputDialog, QFileDialog, QFontDialog, QColorDialog.
class QtPrompts : public Prompts {
  public:
    Answer message(QWidget* parent, const QString& caption, const QString& text, MessageKind kind,
                   MessageButtons buttons) override;
    std::optional<QString> inputQuery(QWidget* parent, const QString& caption,
                                      const QString& prompt, const QString& value) override;
    std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
};

// "CSV ファイル( *.csv )|*.csv|全部( *.* )|*.*" -> "CSV ファイル( *.csv ) (*.csv);;全部( *.* ) (*)"
// outside Windows. The dialog hides the appended patterns, so each caption shows as written.
QString toQtFilter(const QString& vclFilter);

// The name a file dialog's choice stands for: `suffix` is added to a name without extension,
// except, when `keepExisting`, to one that names an existing file (an open dialog takes the
// automatic-save files, which have no extension, as they are).
QString withDefaultSuffix(const QString& path, const QString& suffix, bool keepExisting);

}  // namespace pigmix
