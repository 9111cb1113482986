#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <optional>

// What the jobs run from the command line share: reading an option, the minimum ratio, and
// printing in the terminal's encoding.
namespace pigmix {

inline void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// "--name=value" or "--name value"; advances `i` past a separate value. An empty value when
// the option ends the line.
inline std::optional<QString> optionValue(const QStringList& arguments, int& i,
                                          const QString& name) {
    const QString& argument = arguments[i];
    if (argument.startsWith(name + QLatin1Char('='))) return argument.mid(name.size() + 1);
    if (argument == name) {
        if (i + 1 >= arguments.size()) return QString();
        return arguments[++i];
    }
    return std::nullopt;
}

// --min-ratio's value: a number from 1 to 21, else none.
inline std::optional<double> minRatioValue(const QString& text) {
    bool ok = false;
    const double ratio = text.toDouble(&ok);
    if (!ok || !std::isfinite(ratio) || ratio < 1.0 || ratio > 21.0) return std::nullopt;
    return ratio;
}

}  // namespace pigmix
