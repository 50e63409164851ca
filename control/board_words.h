#pragma once
// The board in words, for those who hear it rather than see it: the name of each pit
// and store, a count of seeds, and what a finished move did. Every word comes from
// the catalogue; the results are its bytes, as a status text is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "control/game_record.h"
#include "control/move_list.h"

namespace tirsu {

// The cells of the board as assistive technology lists them: the twelve pits by their
// numbers, then the Player's store and the Computer's.
inline constexpr int kCellCount = kPitCount + 2;
constexpr int StoreCellOf(int store) { return kPitCount + store; }

// "Your pit 3", "Computer's pit 2" (each row counted from its first pit, the one its
// sowing starts from), "Your store", "Computer's store".
std::string CellName(int cell);

// "0 seeds", "1 seed", "4 seeds": the catalogue has a text for none, for one, for the
// counts that end in 2, 3 or 4 (but not 12 to 14), which some languages word apart,
// and for any other.
std::string SeedsInWords(int count);

// "You played pit 3: 4 seeds, captured 5. I'm thinking over...": who played which pit
// of their row, the seeds sown, the capture if any, then `statusText`, the text the
// game showed once the move was judged (who is to move, or how the game ended).
// `move` as the move list describes it (control/move_list.h, LastMove).
std::string MoveReport(const MoveRow& move, std::string_view statusText);

}  // namespace tirsu
