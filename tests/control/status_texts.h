#pragma once
// The twelve status texts as a game without a catalogue file shows them.

namespace tirsu::test {

inline constexpr const char* kIplay = "I'm playing";
inline constexpr const char* kIthink = "I'm thinking over...";
inline constexpr const char* kYthink = "You're thinking over...";
inline constexpr const char* kIllegal = "Sorry, illegal move";
inline constexpr const char* kEnd = "The game is finished";
inline constexpr const char* kWinning = "I'M GOING TO WIN";
inline constexpr const char* kLoosing = "I'll loose";
inline constexpr const char* kReady = "It's your turn";
inline constexpr const char* kYplay = "You're playing";
inline constexpr const char* kNew = "New game";
inline constexpr const char* kLost = "I lost";
inline constexpr const char* kWon = "I've won!";

}  // namespace tirsu::test
