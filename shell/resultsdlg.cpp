/*
 * Shows a copy of the results as table rows, or a line of text when no level has any. The
 * constructor builds the widgets and fills them; Clear empties only the copy, sets a flag and
 * fills again. Nothing is stored from here: the caller reads the flag once the dialog has closed.
 */
#include "shell/resultsdlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/rules.h"
#include "shell/dialog_colors.h"
#include "shell/text_decoding.h"
#include "text/catalogue.h"

namespace tirsu {
namespace {

// The level as the Game menu names it, after its depth: "4 Beginner", or "7".
QString LevelName(std::int16_t depth) {
  const struct {
    std::int16_t depth;
    TextId label;
  } kPresets[] = {{kBeginnerDepth, TextId::kMenuBeginner},
                  {kMediumDepth, TextId::kMenuMedium},
                  {kExpertDepth, TextId::kMenuExpert},
                  {kChampionDepth, TextId::kMenuChampion}};
  // Only an exact match gets a name; a depth between two presets shows as the bare number.
  for (const auto& preset : kPresets) {
    if (preset.depth == depth) return QString::number(depth) + u' ' + PlainMenuLabel(preset.label);
  }
  return QString::number(depth);
}

}  // namespace

CResultsDlg::CResultsDlg(const ResultsTable& results, QWidget* parent)
    : QDialog(parent), m_results(results) {
  setObjectName(QStringLiteral("CResultsDlg"));
  setWindowTitle(CatalogueText(TextId::kResultsTitle));
  ApplyDialogColors(*this);
  auto* layout = new QVBoxLayout(this);

  m_pTable = new QTableWidget(0, 4, this);
  m_pTable->setHorizontalHeaderLabels(
      {CatalogueText(TextId::kResultsLevel), CatalogueText(TextId::kResultsWon),
       CatalogueText(TextId::kResultsLost), CatalogueText(TextId::kResultsEven)});
  m_pTable->verticalHeader()->hide();
  m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
  m_pTable->setFocusPolicy(Qt::NoFocus);
  m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The table's size follows its rows and columns, so that adjustSize in Fill can fit the dialog
  // to them.
  m_pTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  layout->addWidget(m_pTable);
  m_pNone = new QLabel(CatalogueText(TextId::kResultsNone), this);
  layout->addWidget(m_pNone);

  auto* buttons = new QDialogButtonBox(this);
  // The reset role emits neither accepted nor rejected, so Clear leaves the dialog open and the
  // choice still to be confirmed.
  QPushButton* clear =
      buttons->addButton(CatalogueText(TextId::kResultsClear), QDialogButtonBox::ResetRole);
  QPushButton* ok =
      buttons->addButton(CatalogueText(TextId::kResultsOk), QDialogButtonBox::AcceptRole);
  buttons->addButton(CatalogueText(TextId::kResultsCancel), QDialogButtonBox::RejectRole);
  clear->setObjectName(QStringLiteral("clear"));
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The flag stays set even when Cancel follows, so a caller must test the result of exec as well
  // as IsCleared.
  connect(clear, &QPushButton::clicked, this, [this] {
    m_results.Clear();
    m_bCleared = true;
    Fill();
  });
  layout->addWidget(buttons);
  Fill();
}

void CResultsDlg::Fill() {
  // Dropping the rows deletes their items too, which lets Fill run again after Clear.
  m_pTable->setRowCount(0);
  for (std::int16_t depth = kMinDepth; depth <= kMaxDepth; ++depth) {
    const LevelResults& level = m_results.At(depth);
    if (level.IsEmpty()) continue;
    // The count before the insertion is the new row's index: with two rows present, the third goes
    // in at 2.
    const int row = m_pTable->rowCount();
    m_pTable->insertRow(row);
    m_pTable->setItem(row, 0, new QTableWidgetItem(LevelName(depth)));
    int column = 1;
    for (const int count : {level.won, level.lost, level.even}) {
      auto* item = new QTableWidgetItem(QString::number(count));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_pTable->setItem(row, column++, item);
    }
  }
  // Exactly one of the two is visible, and the swap changes the room needed, hence the new size
  // afterwards.
  m_pTable->setVisible(m_pTable->rowCount() > 0);
  m_pNone->setVisible(m_pTable->rowCount() == 0);
  adjustSize();
}

}  // namespace tirsu
