/*
 * Converts the search depth to its two stored bytes and back, replacing or clamping values out of
 * range.
 */
#include "control/depth_store.h"

namespace tirsu {

std::int16_t DepthFromRecord(const std::optional<DepthRecord>& record) {
  if (!record || record->size() != 2) return kDefaultDepth;
  // {4, 0} gives 4; a high byte of 0x80 or more gives a negative number, hence the default.
  const auto depth = static_cast<std::int16_t>((*record)[0] | ((*record)[1] << 8));
  if (depth < kMinDepth) return kDefaultDepth;
  if (depth > kMaxDepth) return kMaxDepth;
  return depth;
}

DepthRecord RecordOfDepth(std::int16_t depth) {
  const auto bits = static_cast<std::uint16_t>(depth);
  return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)};
}

}  // namespace tirsu
