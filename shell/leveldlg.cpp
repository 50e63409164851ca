/*
 * Asks for the search depth in a dialog with one field. DoDataExchange sets the texts in both
 * directions, then either shows m_nDepth or reads the field through ReadUnsigned, which decides
 * only whether the text is a number; the range is checked after that. Each of the two refusals
 * shows its own message and puts the focus back in the field.
 */
#include "shell/leveldlg.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/score.h"
#include "res/resource_ids.h"
#include "res/strings.h"
#include "shell/text_decoding.h"
#include "text/dialog_texts.h"

namespace tirsu {
namespace {

// Only this many characters of the field are read.
constexpr qsizetype kReadLength = 31;

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// An unsigned number as the field must hold it: blanks and tabs, an optional '+',
// decimal digits, blanks and tabs. A number too large for 32 bits reads as the
// largest 32-bit value.
std::optional<std::uint32_t> ReadUnsigned(const QString& field) {
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
  const QString text = field.left(kReadLength);
  qsizetype i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && text[i] == u'+') ++i;
  const qsizetype firstDigit = i;
  std::uint64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Held at 4294967296, one past the largest, so that further digits cannot overflow 64 bits;
    // the return lowers it to 4294967295.
    value =
        std::min(value * 10 + static_cast<std::uint64_t>(text[i].unicode() - u'0'), kLargest + 1);
  }
  // A blank field or a lone '+' has no digit and is refused.
  if (i == firstDigit) return std::nullopt;
  while (i < text.size() && IsBlank(text[i])) ++i;
  // Nothing but blanks may follow the digits: " +12 " gives 12, while "12a" stops at the a and is
  // refused.
  if (i != text.size()) return std::nullopt;
  return static_cast<std::uint32_t>(std::min(value, kLargest));
}

}  // namespace

CLevelDlg::CLevelDlg(QWidget* owner) : CLayoutDialog(res::IDD_LEVEL, owner) {}

bool CLevelDlg::DoDataExchange(bool save) {
  const LevelTexts texts = LoadLevelTexts();
  SetDlgItemText(res::IDC_DEPTH_LABEL, texts.label);
  SetDlgItemText(res::IDOK, texts.ok);
  SetDlgItemText(res::IDCANCEL, texts.cancel);
  SetWindowText(texts.title);

  auto* field = qobject_cast<QLineEdit*>(GetDlgItem(res::IDC_DEPTH));
  if (field == nullptr) return false;
  if (!save) {
    field->setText(QString::number(m_nDepth));
    return true;
  }

  const QString caption = QString::fromLatin1(kApplicationName);
  const std::optional<std::uint32_t> depth = ReadUnsigned(field->text());
  if (!depth) {
    ShowMessageBox(QString::fromLatin1(res::FindString(res::IDS_PARSE_UNSIGNED).value_or("")),
                   caption);
    return Fail(res::IDC_DEPTH);
  }
  m_nDepth = *depth;
  if (m_nDepth < static_cast<std::uint32_t>(kMinDepth) ||
      m_nDepth > static_cast<std::uint32_t>(kMaxDepth)) {
    ShowMessageBox(DecodeCatalogueText(LoadLevelErrorText()), caption);
    return Fail(res::IDC_DEPTH);
  }
  return true;
}

}  // namespace tirsu
