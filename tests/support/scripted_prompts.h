#pragma once

#include <QStringList>
#include <deque>
#include <variant>

#include "ui/services/prompts.h"

namespace pigmix {

// Records every prompt and answers from queues; an empty queue answers as a cancel would
// (Cancel/No for messages, nullopt for dialogs), except OK-only boxes which answer Ok.
class ScriptedPrompts : public Prompts {
  public:
    struct Record {
        QString what;  // "message", "input", "open", "save", "font", "color"
        QString caption;
        QString text;  // message text, input prompt, or file dialog title
        MessageKind kind = MessageKind::Plain;
        MessageButtons buttons = MessageButtons::Ok;
        FileDialogRequest request;
        QFont font;  // the font a font dialog started at
    };

    std::deque<Answer> answers;
    std::deque<std::optional<QString>> texts;  // input queries and file dialogs
    std::deque<std::optional<QFont>> fonts;
    std::deque<std::optional<QColor>> colors;
    std::vector<Record> records;
    // When set, the file and font dialogs are this one's (the real ones), still recorded: a test
    // can drive a real dialog through the session's prompts.
    Prompts* dialogs = nullptr;

    Answer message(QWidget* parent, const QString& caption, const QString& text, MessageKind kind,
                   MessageButtons buttons) override;
    std::optional<QString> inputQuery(QWidget* parent, const QString& caption,
                                      const QString& prompt, const QString& value) override;
    std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;

    // Texts of the message boxes shown so far, in order.
    QStringList messages() const;
    void clear() { records.clear(); }
};

}  // namespace pigmix
