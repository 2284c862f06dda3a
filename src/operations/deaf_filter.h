#pragma once
// "Subtitle file filtering": speaker labels, annotations, stray dashes and
// empty subtitles meant for hearing-impaired viewers are removed.
#include <string>

#include "core/context.h"

namespace tivoran {

void deaf_filter(Context& cx);

}  // namespace tivoran
