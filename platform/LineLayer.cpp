// The line layer (LineLayer.h).
#include "platform/LineLayer.h"

#include <algorithm>
#include <cstddef>

namespace morv {

LineLayer::LineLayer()
    : owner(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0),
      under(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0) {}

uint32_t LineLayer::Begin(const LineSegment& segment, const Console& console) {
  if (segments.size() >= compactAt_) Compact(console);
  segments.push_back(segment);
  return static_cast<uint32_t>(segments.size());
}

// Keeps the lines that still own a pixel, in their order; the next
// compaction waits until the list has grown to twice that again.
void LineLayer::Compact(const Console& console) {
  std::vector<uint32_t> renumber(segments.size() + 1, 0);
  for (size_t i = 0; i < owner.size(); ++i)
    if (Owned(static_cast<int>(i), console)) renumber[owner[i]] = 1;
  std::vector<LineSegment> kept;
  for (size_t id = 1; id <= segments.size(); ++id)
    if (renumber[id]) {
      kept.push_back(segments[id - 1]);
      renumber[id] = static_cast<uint32_t>(kept.size());
    }
  for (size_t i = 0; i < owner.size(); ++i) owner[i] = Owned(static_cast<int>(i), console) ? renumber[owner[i]] : 0;
  segments.swap(kept);
  compactAt_ = std::max<size_t>(4096, 2 * segments.size());
}

void LineLayer::Forget(int x1, int y1, int x2, int y2) {
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1), y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2) return;
  for (int y = y1; y <= y2; ++y)
    std::fill(owner.begin() + y * kScreenWidth + x1, owner.begin() + y * kScreenWidth + x2 + 1, 0u);
}

void LineLayer::ForgetAll() {
  std::fill(owner.begin(), owner.end(), 0u);
  segments.clear();
}

}  // namespace morv
