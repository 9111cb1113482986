#pragma once

namespace pigmix::pigline {

// Waits up to `seconds` for a key press on the terminal `fd`, returning as soon as one is
// pending. The key stays unread, for whatever reads the terminal next. Returns at once when
// `fd` is not a terminal or belongs to another job: there is no console window to keep open.
void pauseForKeyPress(int fd, int seconds);

}  // namespace pigmix::pigline
