#pragma once
// Saved games in the window: Open game... and Save game... with their file dialogs
// (starting in the folder of the last game opened or saved), the reading and writing
// of the files, and a message box for a file refused or a game not written.

#include <QString>

#include <functional>
#include <string>

#include "control/cmd_ui.h"

namespace tirsu {

class CMainFrame;

class CSavedGames {
 public:
  // The file dialogs of Open game and Save game.
  enum class FileDialog { kOpen, kSave };
  // Asks for a file: to open, starting in `folder`; or to save, proposing `name` in
  // `folder`. The chosen path, or empty when the user cancelled.
  using FileChooser =
      std::function<QString(FileDialog dialog, const QString& folder, const QString& name)>;

  explicit CSavedGames(CMainFrame& frame);

  // Open game...: a file dialog, then OpenChosenGame. Abandons a search first.
  void OnOpenGame();
  // Save game...: a file dialog proposing tirsu-YYYY-MM-DD.tirsu, then SaveGameFile;
  // the folder is remembered once the game is saved.
  void OnSaveGame();
  // Enabled while no dialog is open.
  void OnUpdateOpenGame(CCmdUI* pCmdUI) const;

  // A game the user chose, by Open game... or on the command line: OpenGameFile, then,
  // once it is open, its folder becomes the one the file dialogs start in. The path
  // may hold bytes that are not UTF-8 (shell/file_path.h).
  void OpenChosenGame(const QString& path);
  // Opens the saved game in `path` in place of the game on show. A file that cannot
  // be read or is no game is refused with a message box naming it and its fault,
  // and the game stays as it was. True when the game was opened.
  bool OpenGameFile(const QString& path);
  // Writes the game on show to `path` at once as a whole (WriteWholeFile: the old file
  // stays when that fails, which a message box says with the system's reason). True
  // when it was written.
  bool SaveGameFile(const QString& path);

  // File dialogs of one's own (tests); nullptr restores Qt's.
  void SetFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

 private:
  QString ChooseFile(FileDialog dialog, const QString& name);
  QString GameFolder() const;
  void RememberGameFolder(const QString& path);

  CMainFrame& m_frame;
  FileChooser m_fileChooser;
};

}  // namespace tirsu
