#include "platform/round_rect.h"

#include <algorithm>
#include <cmath>

namespace platform {

void RoundRectSpan(int y, int width, int height, int cornerWidth, int cornerHeight, int& left, int& right) {
  left = right = 0;
  if (width <= 0 || height <= 0 || y < 0 || y >= height) return;
  // Ellipses larger than the rectangle are cut to it, as a region call does.
  const double rx = std::min(cornerWidth, width) / 2.0;
  const double ry = std::min(cornerHeight, height) / 2.0;
  right = width;
  if (rx <= 0 || ry <= 0) return;
  // Distance of the pixel centre from the nearer horizontal edge, measured inwards.
  const double fromEdge = std::min(y + 0.5, height - (y + 0.5));
  if (fromEdge >= ry) return;
  const double dy = (ry - fromEdge) / ry;
  const double inset = rx * (1.0 - std::sqrt(std::max(0.0, 1.0 - dy * dy)));
  // Pixel x is inside when its centre x + 0.5 lies at or beyond the inset.
  left = std::max(0, static_cast<int>(std::ceil(inset - 0.5)));
  right = width - left;
  if (right < left) right = left;
}

}  // namespace platform
