#pragma once

// What the about dialog shows about the program and its author, kept in one place.
namespace pigmix::app_info {

inline constexpr char kVersionText[] = "Version 1.0.7";
inline constexpr char kAuthorMail[] = "pigmix@example.com";
inline constexpr char kAuthorWeb[] = "https://example.com/pigmix/";

}  // namespace pigmix::app_info
