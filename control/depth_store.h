#pragma once
// The playing strength between runs: one record of two bytes, the search depth as a
// 16-bit signed number, least significant byte first.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/rules.h"

namespace tirsu {

using DepthRecord = std::vector<std::uint8_t>;

// Where the record lives; the window's toolkit provides it.
class IDepthStore {
 public:
  virtual ~IDepthStore() = default;
  // The stored bytes, or nothing when no value is stored or it cannot be read.
  virtual std::optional<DepthRecord> ReadDepthRecord() = 0;
  // Stores the bytes; false when they could not be written.
  virtual bool WriteDepthRecord(const DepthRecord& record) = 0;
};

// The depth a stored record gives: a missing record, one that is not exactly two
// bytes or a number below 1 give the default depth 4; a number above 20 gives 20.
std::int16_t DepthFromRecord(const std::optional<DepthRecord>& record);

DepthRecord RecordOfDepth(std::int16_t depth);

}  // namespace tirsu
