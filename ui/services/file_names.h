#pragma once

#include <QString>
#include <filesystem>

namespace pigmix {

// A file name between the interface and the file layers: the bytes the system names the file
// by (QFile::encodeName), and back for showing it. Every conversion of a path goes through
// these two, so a name shown is the name opened.
std::filesystem::path toPath(const QString& path);
QString fromPath(const std::filesystem::path& path);

}  // namespace pigmix
