#pragma once
// The outline of a rounded-rectangle window region: the rectangle (0, 0, width,
// height) whose corners are quarters of a cornerWidth x cornerHeight ellipse.
// Pure geometry, so the shape a window gets is tested without a display.

namespace platform {

// The pixels of row y that lie inside, as [left, right); left == right when none do.
// A pixel is inside when its centre is.
void RoundRectSpan(int y, int width, int height, int cornerWidth, int cornerHeight, int& left, int& right);

}  // namespace platform
