/*
 * Builds each text by choosing a catalogue template by row, store or count and filling in its
 * numbers; MoveReport takes its seed count from SeedsInWords, so both word a count alike.
 */
#include "control/board_words.h"

#include <cassert>

#include "text/catalogue.h"
#include "text/placeholders.h"

namespace tirsu {
std::string CellName(int cell) {
  assert(cell >= 0 && cell < kCellCount);
  // The stores are settled first, so that RowOf and NumberInRow below get pit numbers only.
  if (cell >= kPitCount) {
    return FetchText(cell == StoreCellOf(0) ? TextId::kAccessYourStore
                                            : TextId::kAccessComputerStore);
  }
  const TextId text = RowOf(cell) == 0 ? TextId::kAccessYourPit : TextId::kAccessComputerPit;
  return Substitute(FetchText(text), {std::to_string(NumberInRow(cell))});
}

std::string SeedsInWords(int count) {
  if (count == 0) return FetchText(TextId::kAccessNoSeed);
  if (count == 1) return FetchText(TextId::kAccessOneSeed);
  const int units = count % 10;
  const int tens = count % 100;
  // 22 leaves units 2 and tens 22, so it is few; 112 leaves units 2 but tens 12, so it is not.
  const bool few = units >= 2 && units <= 4 && !(tens >= 12 && tens <= 14);
  return Substitute(FetchText(few ? TextId::kAccessFewSeeds : TextId::kAccessSeeds),
                    {std::to_string(count)});
}

std::string MoveReport(const MoveRow& move, std::string_view statusText) {
  assert(move.pit >= 0 && move.pit < kPitCount);
  const TextId played = RowOf(move.pit) == 0 ? TextId::kAccessYouPlayed : TextId::kAccessIPlayed;
  std::string report =
      Substitute(FetchText(played), {std::to_string(move.key), SeedsInWords(move.sown)});
  // Joined on with nothing between, so any separator must come from the catalogue's text.
  if (move.captured > 0) {
    report += Substitute(FetchText(TextId::kAccessCaptured), {std::to_string(move.captured)});
  }
  if (statusText.empty()) return report;
  return Substitute(FetchText(TextId::kAccessMoveSaid), {report, statusText});
}

}  // namespace tirsu
