#pragma once

// What the about dialog, the command line and the desktop entry say about the program and its
// author, kept in one place (services, so that every layer above may read it).
namespace pigmix::app_info {

inline constexpr char kVersionText[] = "Version 1.0.7";
// The author's addresses, empty while the project has none: the about dialog, the metainfo file
// and the package then leave them out rather than show one that leads nowhere.
inline constexpr char kAuthorMail[] = "";
inline constexpr char kAuthorWeb[] = "";

// The reverse-DNS application id: the desktop entry's and the metainfo file's base name and the
// icon's name. CMake reads it from this line (PIGMIX_APP_ID), so this is the one place to change.
inline constexpr char kDesktopFileId[] = "io.github.pigmix.Pigmix";

}  // namespace pigmix::app_info
