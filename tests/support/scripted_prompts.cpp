/*
 * Stands in for the user in tests: each prompt appends a Record and then returns a scripted answer
 * at once. Messages draw on answers, input queries and file dialogs share texts, and fonts and
 * colours have their own queues, so a test must fill texts in the order the prompts will come. If
 * dialogs is set, file and font requests go there instead and leave the queues alone.
 */
#include "tests/support/scripted_prompts.h"

namespace pigmix {

namespace {
Answer takeAnswer(std::deque<Answer>& queue, Answer fallback) {
    if (queue.empty()) return fallback;
    const Answer answer = queue.front();
    queue.pop_front();
    return answer;
}

// An empty queue answers as a cancelled dialog would.
template <class T>
std::optional<T> takeFront(std::deque<std::optional<T>>& queue) {
    // An entry that is itself nullopt is used up like any other, so a test can script a cancel
    // between two answers.
    std::optional<T> value;
    if (!queue.empty()) {
        value.swap(queue.front());
        queue.pop_front();
    }
    return value;
}

}  // namespace

Answer ScriptedPrompts::message(QWidget*, const QString& caption, const QString& text,
                                MessageKind kind, MessageButtons buttons) {
    records.push_back({QStringLiteral("message"), caption, text, kind, buttons, {}});
    if (buttons == MessageButtons::Ok) {
        // An OK-only box uses up an Ok at the front but leaves any other answer for the next
        // question: with No queued, this returns Ok and No stays.
        if (!answers.empty() && answers.front() == Answer::Ok) answers.pop_front();
        return Answer::Ok;
    }
    // A Yes/No box has no Cancel, so No is its way of refusing.
    const Answer fallback = buttons == MessageButtons::YesNo ? Answer::No : Answer::Cancel;
    return takeAnswer(answers, fallback);
}

std::optional<QString> ScriptedPrompts::inputQuery(QWidget*, const QString& caption,
                                                   const QString& prompt, const QString& value) {
    Record r{QStringLiteral("input"),  caption, prompt, MessageKind::Plain,
             MessageButtons::OkCancel, {}};
    r.request.fileName = value;  // the value the query was opened with
    records.push_back(r);
    return takeFront(texts);
}

std::optional<QString> ScriptedPrompts::openFile(QWidget* parent,
                                                 const FileDialogRequest& request) {
    records.push_back({QStringLiteral("open"), request.title, request.title, MessageKind::Plain,
                       MessageButtons::OkCancel, request});
    if (dialogs) return dialogs->openFile(parent, request);
    return takeFront(texts);
}

std::optional<QString> ScriptedPrompts::saveFile(QWidget* parent,
                                                 const FileDialogRequest& request) {
    records.push_back({QStringLiteral("save"), request.title, request.title, MessageKind::Plain,
                       MessageButtons::OkCancel, request});
    if (dialogs) return dialogs->saveFile(parent, request);
    return takeFront(texts);
}

std::optional<QFont> ScriptedPrompts::chooseFont(QWidget* parent, const QFont& initial) {
    // The record goes in before the dialog runs, so it can be inspected while a real dialog is
    // still open.
    records.push_back({QStringLiteral("font"),
                       {},
                       {},
                       MessageKind::Plain,
                       MessageButtons::OkCancel,
                       {},
                       initial});
    if (dialogs) return dialogs->chooseFont(parent, initial);
    return takeFront(fonts);
}

std::optional<QColor> ScriptedPrompts::chooseColor(QWidget*, const QColor&) {
    records.push_back(
        {QStringLiteral("color"), {}, {}, MessageKind::Plain, MessageButtons::OkCancel, {}});
    return takeFront(colors);
}

QStringList ScriptedPrompts::messages() const {
    QStringList out;
    for (const Record& r : records)
        if (r.what == QLatin1String("message")) out << r.text;
    return out;
}

}  // namespace pigmix
