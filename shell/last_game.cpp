#include "shell/last_game.h"

#include <QApplication>

#include <algorithm>
#include <string_view>
#include <variant>

#include "control/game_file.h"
#include "shell/file_path.h"
#include "shell/layout_dialog.h"
#include "shell/mainframe.h"
#include "shell/message_box.h"
#include "shell/modal_loop.h"
#include "shell/state_file_io.h"
#include "shell/text_decoding.h"

namespace tirsu {
namespace {

// The kept file read as a game, or why it is none; `missing` when there is none.
struct KeptFile {
  bool missing = false;
  GameFileReading reading;
};

// Read as a saved game is (ordinary files only: a pipe or a device in its place is
// never opened, nothing waits), with the same reasons for a refusal.
KeptFile ReadKeptFile() {
  GameFileReading reading = ReadGameFileAt(PathBytes(CLastGame::FilePath()));
  const auto* error = std::get_if<GameFileError>(&reading);
  const bool missing = error != nullptr && error->fault == GameFileFault::kNoSuchFile;
  return {missing, std::move(reading)};
}

bool SameMoves(const std::vector<std::int16_t>& moves, const GameRecord& record) {
  return std::equal(moves.begin(), moves.end(), record.Moves().begin(), record.Moves().end());
}

}  // namespace

CLastGame::CLastGame(CMainFrame& frame) : m_frame(frame) { Look(); }

QString CLastGame::FilePath() { return StateFolder() + u'/' + QString::fromLatin1(kFileName); }

void CLastGame::Look() {
  m_kept = Kept::kNothing;
  m_keptMoves.clear();
  const KeptFile file = ReadKeptFile();
  if (file.missing) return;
  if (const auto* game = std::get_if<SavedGame>(&file.reading)) {
    m_kept = Kept::kGame;
    m_keptMoves.assign(game->record.Moves().begin(), game->record.Moves().end());
  } else {
    m_kept = Kept::kNoGame;
  }
}

bool CLastGame::CanResume() const {
  if (m_kept == Kept::kNoGame) return true;
  return m_kept == Kept::kGame && !m_keptMoves.empty() &&
         !SameMoves(m_keptMoves, m_frame.GetGame().Record());
}

void CLastGame::OnUpdateResume(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr)
    pCmdUI->Enable(CanResume() && QApplication::activeModalWidget() == nullptr);
}

// Read again when it is used: the file may have changed since the window looked at it.
void CLastGame::OnResume() {
  m_frame.AbandonSearch();
  const KeptFile file = ReadKeptFile();
  if (const auto* error = std::get_if<GameFileError>(&file.reading)) {
    m_kept = file.missing ? Kept::kNothing : Kept::kNoGame;
    ShowGameMessage(&m_frame, ResumeFailedMessage(*error, FilePath().toStdString()));
    return;
  }
  const SavedGame& game = std::get<SavedGame>(file.reading);
  m_kept = Kept::kGame;
  m_keptMoves.assign(game.record.Moves().begin(), game.record.Moves().end());
  m_frame.GetGame().ResumeGame(game.record, game.level);
}

void CLastGame::OnRecordChanged(RecordChange change) {
  if (change == RecordChange::kNewGame || change == RecordChange::kResumed) return;
  const Game& game = m_frame.GetGame();
  // A board set up by hand is no game of the file's form.
  if (game.Record().Start() != InitialPosition()) return;
  const std::string bytes = game.SaveGame();
  if (!WriteFileAtomically(FilePath(),
                           QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))))
    return;
  m_kept = Kept::kGame;
  m_keptMoves.assign(game.Record().Moves().begin(), game.Record().Moves().end());
}

}  // namespace tirsu
