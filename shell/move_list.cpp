#include "shell/move_list.h"

#include <QHeaderView>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "control/game.h"
#include "control/settings_preferences.h"
#include "shell/computer_search.h"
#include "shell/hint.h"
#include "shell/mainframe.h"
#include "shell/text_decoding.h"
#include "text/catalogue.h"

namespace tirsu {
namespace {

// The rows take no letters: a letter typed would jump to a row whose text begins with
// it, and so to another position of the game.
class CRows : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  void keyboardSearch(const QString&) override {}
};

void FillItem(QTreeWidgetItem& item, const MoveRow& row) {
  item.setText(CMoveList::kNumberColumn, QString::number(row.number));
  item.setText(CMoveList::kSideColumn,
               CatalogueText(row.side == 0 ? TextId::kListYou : TextId::kListComputer));
  item.setText(CMoveList::kPitColumn, QString::number(row.key));
  item.setText(CMoveList::kCapturedColumn,
               row.captured > 0 ? QString::number(row.captured) : QString());
  for (const int column :
       {CMoveList::kNumberColumn, CMoveList::kPitColumn, CMoveList::kCapturedColumn})
    item.setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

CMoveList::CMoveList(CMainFrame& frame, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_bWanted(CSettingsPreferences::ReadMoveList()) {
  setObjectName(QStringLiteral("CMoveList"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_pRows = new CRows(this);
  m_pRows->setColumnCount(kColumnCount);
  m_pRows->setHeaderLabels({CatalogueText(TextId::kListNumber), CatalogueText(TextId::kListSide),
                            CatalogueText(TextId::kListPit), CatalogueText(TextId::kListCaptured)});
  m_pRows->setRootIsDecorated(false);
  m_pRows->setUniformRowHeights(true);
  m_pRows->setAllColumnsShowFocus(true);
  m_pRows->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pRows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_pRows->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_pRows->header()->setStretchLastSection(false);
  m_pRows->header()->setSectionsMovable(false);
  layout->addWidget(m_pRows);

  // The first row: the position before the first move, its text across the row.
  auto* start = new QTreeWidgetItem(m_pRows);
  start->setText(kNumberColumn, CatalogueText(TextId::kListStart));
  start->setFirstColumnSpanned(true);

  // As wide as its headings and its widest row need, with room for the scroll bar.
  QTreeWidgetItem sample;
  FillItem(sample, MoveRow{.number = 888, .side = 1, .key = 6, .captured = 48, .capturedPits = {}});
  int width = 0;
  const QFontMetrics metrics = m_pRows->fontMetrics();
  const int padding = 2 * m_pRows->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
  for (int column = 0; column < kColumnCount; ++column) {
    const int texts = std::max(
        {metrics.horizontalAdvance(sample.text(column)),
         m_pRows->header()->fontMetrics().horizontalAdvance(m_pRows->headerItem()->text(column)),
         column == kSideColumn ? metrics.horizontalAdvance(CatalogueText(TextId::kListYou)) : 0});
    m_pRows->header()->resizeSection(column, texts + padding);
    width += texts + padding;
  }
  width += m_pRows->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * m_pRows->frameWidth();
  setFixedWidth(width);

  // A row chosen is gone to once the list's own handling of the click or key is over.
  connect(m_pRows, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
            if (current == nullptr) return;
            const int row = m_pRows->indexOfTopLevelItem(current);
            QMetaObject::invokeMethod(
                this, [this, row] { Choose(row); }, Qt::QueuedConnection);
          });
  connect(m_pRows, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    const int row = m_pRows->indexOfTopLevelItem(item);
    QMetaObject::invokeMethod(
        this, [this, row] { Choose(row); }, Qt::QueuedConnection);
  });
  Refresh();
}

CMoveList::~CMoveList() { m_pRows->disconnect(this); }

void CMoveList::OnMoveList() {
  m_bWanted = !m_bWanted;
  CSettingsPreferences::WriteMoveList(m_bWanted);
  m_frame.ShowSidePanel(m_bWanted);
  if (m_bWanted) Refresh();
}

void CMoveList::OnUpdateMoveList(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->SetCheck(m_bWanted ? 1 : 0);
}

int CMoveList::CurrentRow() const { return static_cast<int>(m_frame.GetGame().Record().Size()); }

// As Undo is carried out from the menu: the hint gives way, and the computer's search
// is abandoned for it.
void CMoveList::Choose(int row) {
  m_frame.Hint().Abandon();
  if (row < 0 || (row == CurrentRow() && !m_frame.GetGame().IsPlaybackRunning())) return;
  const auto count = static_cast<std::size_t>(row);
  CComputerSearch& search = m_frame.Search();
  if (search.IsRunning()) {
    search.AbandonFor([this, count] { m_frame.GetGame().GoToMove(count); });
  } else {
    m_frame.GetGame().GoToMove(count);
  }
  // The game's RecordChanged has refreshed the rows.
  if (!m_frame.IsClosing()) m_frame.UpdateCommandUI();
}

void CMoveList::Refresh() {
  const QSignalBlocker blocker(m_pRows);
  const std::vector<MoveRow> rows = MoveRows(m_frame.GetGame().Record());
  if (rows != m_rows) Fill(rows);
  QTreeWidgetItem* current = m_pRows->topLevelItem(CurrentRow());
  if (current != nullptr && current != m_pRows->currentItem()) {
    m_pRows->setCurrentItem(current);
    m_pRows->scrollToItem(current);
  }
  if (current != nullptr && !current->isSelected()) current->setSelected(true);
}

// The rows the two lines share stay; the rest are made anew.
void CMoveList::Fill(const std::vector<MoveRow>& rows) {
  std::size_t same = 0;
  while (same < rows.size() && same < m_rows.size() && rows[same] == m_rows[same]) ++same;
  while (static_cast<std::size_t>(m_pRows->topLevelItemCount()) > same + 1)
    delete m_pRows->takeTopLevelItem(m_pRows->topLevelItemCount() - 1);
  for (std::size_t i = same; i < rows.size(); ++i) FillItem(*new QTreeWidgetItem(m_pRows), rows[i]);
  m_rows = rows;
}

}  // namespace tirsu
