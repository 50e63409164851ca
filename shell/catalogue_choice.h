#pragma once
// Which catalogue file the game reads its texts from. A language.ini in the folder
// the game starts in is used as it always was, looked up there at every use. Without
// one, the game reads the catalogue of the user's language among those installed
// with it, else the English one. An installed folder of catalogues holds
//   language.ini          the English texts
//   <lang>/language.ini   the texts of one language, named as a locale names it
//                         (fr, pt_BR)

#include <QString>
#include <QStringList>

#include <optional>

namespace tirsu {

// The folders that may hold installed catalogues, most wanted first: the running
// program's own (share/tirsu beside its bin/ folder, or the source's data/ when it
// runs from its build folder), then tirsu/ in the user's data folder and in the
// other XDG data folders. `programDir` is the folder of the running program.
QStringList CatalogueFolders(const QString& programDir);

// The catalogue of the first of `languages` (most wanted first, named as
// QLocale::uiLanguages names them: "fr-FR", "pt-Latn-BR") that one of `folders`
// holds, else the first English one; none when no folder holds a catalogue.
std::optional<QString> FindCatalogue(const QStringList& languages, const QStringList& folders);

// At start-up, before the main window is built: unless the current folder holds a
// language.ini, every lookup reads the catalogue found for `languages` in `folders`.
// Without any, the lookups stay with the current folder, which gives the built-in
// English texts.
void ChooseCatalogue(const QStringList& languages, const QStringList& folders);

}  // namespace tirsu
