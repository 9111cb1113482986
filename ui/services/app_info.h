#pragma once

// What the about dialog, the command line and the desktop entry say about the program and its
// author, kept in one place (services, so that every layer above may read it).
namespace pigmix::app_info {

inline constexpr char kVersionText[] = "Version 1.0.7";
inline constexpr char kAuthorMail[] = "pigmix@example.com";
inline constexpr char kAuthorWeb[] = "https://example.com/pigmix/";

// The reverse-DNS application id: the desktop entry's and the metainfo file's base name and the
// icon's name. CMake reads it from this line (PIGMIX_APP_ID), so this is the one place to change.
inline constexpr char kDesktopFileId[] = "io.github.pigmix.Pigmix";

}  // namespace pigmix::app_info
