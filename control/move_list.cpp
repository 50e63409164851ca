/*
 * Builds the rows of a move list from a GameRecord by playing each move again on a copy of the
 * position before it. MoveRows walks the whole line and LastMove takes the newest played move;
 * both leave the counting to DescribeMove. The record itself is only read.
 */
#include "control/move_list.h"

#include <cassert>

#include "engine/playback.h"
#include "engine/rules.h"

namespace tirsu {

MoveRow DescribeMove(const Position& before, std::int16_t pit, int number) {
  assert(pit >= 0 && pit < kPitCount && before.pits[pit] > 0);
  MoveRow row;
  row.number = number;
  row.pit = pit;
  row.side = RowOf(pit);
  row.key = NumberInRow(pit);
  row.sown = before.pits[pit];
  // The playback's own steps name the pits captured, so the list and the board agree.
  Position position = before;
  Playback playback;
  playback.Start(position, pit, false);
  for (PlaybackStep step = playback.Step(position); step.kind != PlaybackStep::Kind::kEnd;
       step = playback.Step(position)) {
    if (step.kind != PlaybackStep::Kind::kCapture) continue;
    row.capturedPits.push_back(step.pit);
    row.captured += step.count;
  }
  return row;
}

std::vector<MoveRow> MoveRows(const GameRecord& record) {
  std::vector<MoveRow> rows;
  const std::vector<std::int16_t> line = record.Line();
  rows.reserve(line.size());
  Position position = record.Start();
  for (std::size_t i = 0; i < line.size(); ++i) {
    rows.push_back(DescribeMove(position, line[i], static_cast<int>(i) + 1));
    // The record holds positions only for the moves played, so those taken back are played out
    // here. With 3 played and 2 taken back, the positions after moves 1 to 3 come from the record,
    // those after 4 and 5 from PlayedOut.
    position = i + 1 <= record.Size() ? record.PositionAfter(i + 1) : PlayedOut(position, line[i]);
  }
  return rows;
}

std::optional<MoveRow> LastMove(const GameRecord& record) {
  if (record.IsEmpty()) return std::nullopt;
  const std::size_t count = record.Size();
  return DescribeMove(record.PositionAfter(count - 1), record.Moves()[count - 1],
                      static_cast<int>(count));
}

}  // namespace tirsu
