/*
 * Carries a game between the window and a file on disk. Opening and saving both get a path from
 * ChooseFile, where an empty one means cancelled, then read or write the file, and store its
 * folder only on success. That folder is where the next dialog starts. Reading comes before any
 * change to the game, so a refused file leaves it alone.
 */
#include "shell/saved_games.h"

#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "control/file_access.h"
#include "control/file_name.h"
#include "control/game.h"
#include "control/game_file.h"
#include "control/settings_preferences.h"
#include "res/strings.h"
#include "shell/file_path.h"
#include "shell/layout_dialog.h"
#include "shell/mainframe.h"
#include "shell/message_box.h"
#include "shell/modal_loop.h"
#include "shell/text_decoding.h"
#include "text/catalogue.h"

namespace tirsu {

CSavedGames::CSavedGames(CMainFrame& frame) : m_frame(frame) {}

void CSavedGames::OnUpdateOpenGame(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->Enable(QApplication::activeModalWidget() == nullptr);
}

// A search would end under the dialog. The computer's starts again at the next idle
// step unless a game is opened.
void CSavedGames::OnOpenGame() {
  m_frame.AbandonSearch();
  const QString path = ChooseFile(FileDialog::kOpen, QString());
  if (!path.isEmpty()) OpenChosenGame(path);
}

void CSavedGames::OnSaveGame() {
  const QString name = QStringLiteral("tirsu-") + QDate::currentDate().toString(Qt::ISODate) +
                       QString::fromLatin1(kGameFileSuffix);
  const QString path = ChooseFile(FileDialog::kSave, name);
  if (!path.isEmpty() && SaveGameFile(path)) RememberGameFolder(path);
}

void CSavedGames::OpenChosenGame(const QString& path) {
  if (OpenGameFile(path)) RememberGameFolder(path);
}

bool CSavedGames::OpenGameFile(const QString& path) {
  // The message box is modal as well.
  m_frame.AbandonSearch();
  // The bytes of the path serve both to reach the file and to name it in the message.
  const std::string file = PathBytes(path);
  const GameFileReading reading = ReadGameFileAt(file);
  // The reading holds either an error or a game; returning here is what makes the std::get below
  // certain to find a game.
  if (const auto* error = std::get_if<GameFileError>(&reading)) {
    ShowGameMessage(&m_frame, GameFileMessage(*error, ShownFileName(file)));
    return false;
  }
  m_frame.GetGame().OpenGame(std::get<SavedGame>(reading).record);
  if (!m_frame.IsClosing()) m_frame.UpdateCommandUI();
  return true;
}

bool CSavedGames::SaveGameFile(const QString& path) {
  const std::string file = PathBytes(path);
  // The game is taken after the dialog has closed, so the file holds it as it stands then. An
  // empty optional means the write succeeded.
  const std::optional<FileFailure> failure = WriteWholeFile(file, m_frame.GetGame().SaveGame());
  if (failure) ShowGameMessage(&m_frame, SaveFailedMessage(failure->fault, ShownFileName(file)));
  return !failure;
}

QString CSavedGames::ChooseFile(FileDialog dialog, const QString& name) {
  const QString folder = GameFolder();
  // A chooser that has been set replaces Qt's dialog entirely, but still gets the remembered
  // folder.
  if (m_fileChooser) return m_fileChooser(dialog, folder, name);
  const bool save = dialog == FileDialog::kSave;
  const QString filter = CatalogueText(TextId::kBoxGameFiles) + QStringLiteral(" (*") +
                         QString::fromLatin1(kGameFileSuffix) + QStringLiteral(");;") +
                         CatalogueText(TextId::kBoxAllFiles) + QStringLiteral(" (*)");
  QFileDialog box(&m_frame, PlainMenuLabel(save ? TextId::kMenuSave : TextId::kMenuOpen), folder,
                  filter);
  box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving must accept a name that does not exist yet; opening must not.
  box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save) {
    // The suffix goes in without its dot, ".tirsu" as "tirsu"; Qt appends it to a typed name that
    // has none.
    box.setDefaultSuffix(QString::fromLatin1(kGameFileSuffix).mid(1));
    box.selectFile(name);
  }
  const ModalLoop loop;
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return {};
  return box.selectedFiles().front();
}

// The folder of the last game opened or saved, else the documents folder.
QString CSavedGames::GameFolder() const {
  // The remembered folder may have been removed or renamed since, so it is checked at each use;
  // the home folder is the last resort.
  const QString last = QString::fromStdString(CSettingsPreferences::ReadGameFolder());
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void CSavedGames::RememberGameFolder(const QString& path) {
  // A relative path is resolved against the working directory now, so the stored folder still
  // holds when a later run starts elsewhere.
  CSettingsPreferences::WriteGameFolder(QFileInfo(path).absolutePath().toStdString());
}

}  // namespace tirsu
