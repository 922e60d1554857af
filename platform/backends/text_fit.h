#pragma once
#include "platform/core/math.h"
#include "platform/core/widgets.h"

namespace rr {

// Whether a text is sized by best fit: On, or Auto for a label of a button or toggle, a title
// or a tab (by its node's name), or a box of at most two lines at the authored size.
bool UsesBestFit(const Text& text, Vec2 boxSize);

// The lines of a text in its rect at reference size (1 pixel = 1 unit of the 1080 x 1920
// screen): wrapped at the rect's width, best fit when UsesBestFit. Kept in the Text until the
// text, its style, its rect or the text language changes.
const Text::Fitted& LayOutText(const Text& text, Vec2 boxSize);
// How many layouts LayOutText has made in this process (a still label makes none).
uint64_t TextLayoutsMade();

}  // namespace rr
