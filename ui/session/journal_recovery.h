#pragma once

#include <filesystem>
#include <optional>

#include "ui/session/session_types.h"

class QWidget;

namespace pigmix {

class Session;

// At start-up, after fav.csv and the settings are read: a journal at `file` was left by an
// instance that did not close. Asks whether to give its work back (over `parent`); yes puts
// the lists into `session` as they stood at its last whole record, marked modified, and sets
// `restored`; no keeps the journal aside under a dated name. A journal that cannot be read is
// reported and kept aside. Returns false when the journal could not be kept aside: a new one
// must not then replace it.
bool offerJournalBack(Session& session, const std::filesystem::path& file, QWidget* parent,
                      std::optional<RestoredWork>& restored);

}  // namespace pigmix
