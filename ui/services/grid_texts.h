#pragma once

#include "export/contrast_grid.h"

namespace pigmix {

// The contrast grid page's words in the interface language.
ContrastGridTexts contrastGridTexts();

}  // namespace pigmix
