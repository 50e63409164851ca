// Every shipped language in the window at its starting size: the menu titles in one
// row, each label within its menu item and its mnemonic alone in its popup, every
// status text and prompt within the message pane, and every dialog text within its
// control as the layout places it, on as many lines as the control has room for.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTreeWidget>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "res/dialogs.h"
#include "res/resource_ids.h"
#include "shell/aboutdlg.h"
#include "shell/leveldlg.h"
#include "shell/move_list.h"
#include "shell/rulesdlg.h"
#include "shell/text_decoding.h"
#include "tests/shell/window_fixture.h"
#include "tests/text/shipped_catalogues.h"
#include "text/catalogue.h"
#include "text/text_catalogue.h"

namespace tirsu::test {
namespace {

// The width the main window opens at, its frame included.
constexpr int kWindowWidth = 680;

class WindowLanguage : public WindowTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    const std::filesystem::path file = std::filesystem::path(TIRSU_DATA_DIR) / GetParam();
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
    TextCatalogue::SetFilePath(file.string());
  }
  void TearDown() override {
    WindowTest::TearDown();
    TextCatalogue::SetFilePath(TextCatalogue::kFileName);
  }
};

QString WithoutMnemonic(const QString& label) {
  QString text;
  for (qsizetype i = 0; i < label.size(); ++i) {
    if (label[i] == u'&' && i + 1 < label.size()) ++i;
    text += label[i];
  }
  return text;
}

// The mnemonic letters of a menu's items (or the bar's titles) are told apart by the
// keyboard: no two the same, ignoring case.
void ExpectDistinctMnemonics(const QList<QAction*>& actions, const char* where) {
  std::map<QString, QString> seen;  // mnemonic, label
  for (const QAction* action : actions) {
    if (action->isSeparator()) continue;
    const QString key = QKeySequence::mnemonic(action->text()).toString().toUpper();
    EXPECT_FALSE(key.isEmpty()) << where << ": " << action->text().toStdString();
    const auto [it, inserted] = seen.emplace(key, action->text());
    EXPECT_TRUE(inserted) << where << ": " << action->text().toStdString() << " and "
                          << it->second.toStdString() << " share " << key.toStdString();
  }
}

TEST_P(WindowLanguage, MenuTitlesShareOneRowAndEveryLabelFitsItsItem) {
  OpenWindow();
  QMenuBar* bar = Frame().menuBar();
  ExpectDistinctMnemonics(bar->actions(), "menu bar");
  const int row = bar->actionGeometry(bar->actions().front()).top();
  for (QAction* title : bar->actions()) {
    SCOPED_TRACE(title->text().toStdString());
    const QRect rect = bar->actionGeometry(title);
    EXPECT_FALSE(rect.isEmpty());
    EXPECT_TRUE(bar->rect().contains(rect));
    EXPECT_EQ(rect.top(), row);
    EXPECT_GE(rect.width(), bar->fontMetrics().horizontalAdvance(WithoutMnemonic(title->text())));

    QMenu* menu = title->menu();
    ASSERT_NE(menu, nullptr);
    ExpectDistinctMnemonics(menu->actions(), qPrintable(title->text()));
    menu->popup(Frame().mapToGlobal(rect.bottomLeft()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QFontMetrics metrics = menu->fontMetrics();
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      const QStringList parts = item->text().split(u'\t');
      int width = metrics.horizontalAdvance(WithoutMnemonic(parts.front()));
      if (parts.size() > 1) width += metrics.horizontalAdvance(parts.back());
      EXPECT_LE(width, menu->actionGeometry(item).width()) << item->text().toStdString();
    }
    menu->hide();
  }
}

TEST_P(WindowLanguage, EveryStatusTextAndPromptFitsTheMessagePane) {
  OpenWindow();
  ASSERT_EQ(Frame().frameGeometry().width(), kWindowWidth);
  const QList<QLabel*> labels = Frame().StatusBar().findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  const QLabel& pane = *labels.front();

  std::vector<std::string> texts;
  for (std::size_t i = 0; i < kPoolTextCount; ++i)
    texts.emplace_back(Frame().GetGame().MessagePool().Text(static_cast<TextId>(i)));
  // Every other prompt of the catalogue, so that one added later is measured too (those
  // of a room of the caller's are the pool's, above).
  for (const CatalogueEntry& entry : Catalogue()) {
    if (std::string_view(entry.section) == "prompt" && entry.capacity != kCallerRoom)
      texts.push_back(FetchText(entry.id));
  }
  texts.push_back(FetchText(TextId::kStatusReview));
  texts.push_back(FetchText(TextId::kStatusHint) + " 6");

  const int room = pane.contentsRect().width() - pane.indent();
  for (const std::string& text : texts) {
    Frame().StatusBar().SetWindowText(ToSingleLine(DecodeCatalogueText(text)));
    EXPECT_LE(pane.fontMetrics().horizontalAdvance(pane.text()), room) << text;
  }
}

// The move list's headings and its widest row within their columns, the list within
// its panel.
TEST_P(WindowLanguage, TheMoveListsTextsFitTheirColumns) {
  OpenWindow();
  Frame().Commands().CommandAction(res::ID_VIEW_MOVE_LIST)->trigger();
  QTreeWidget* rows = Frame().MoveList()->Rows();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(rows));
  QHeaderView* header = rows->header();
  int total = 0;
  for (int column = 0; column < CMoveList::kColumnCount; ++column) {
    const QString heading = rows->headerItem()->text(column);
    EXPECT_FALSE(heading.isEmpty());
    EXPECT_LE(header->fontMetrics().horizontalAdvance(heading), header->sectionSize(column))
        << heading.toStdString();
    total += header->sectionSize(column);
  }
  for (const TextId id : {TextId::kListYou, TextId::kListComputer}) {
    const QString side = DecodeCatalogueText(FetchText(id));
    EXPECT_LE(rows->fontMetrics().horizontalAdvance(side), header->sectionSize(1))
        << side.toStdString();
  }
  EXPECT_LE(total, rows->viewport()->width());
}

using DialogFactory = std::function<std::unique_ptr<CLayoutDialog>()>;

struct DialogCase {
  const char* name;
  DialogFactory make;
};

const DialogCase kDialogs[] = {
    {"About", [] { return std::make_unique<CAboutDlg>(&Frame()); }},
    {"Level",
     [] {
       auto dialog = std::make_unique<CLevelDlg>(&Frame());
       dialog->m_nDepth = 20;
       return dialog;
     }},
    {"Rules", [] { return std::make_unique<CRulesDlg>(&Frame()); }},
};

TEST_P(WindowLanguage, EveryDialogTextFitsItsControl) {
  OpenWindow();
  for (const DialogCase& c : kDialogs) {
    SCOPED_TRACE(c.name);
    const auto dialog = c.make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    // The caption beside the title bar's icon and close box.
    const int titleButtons = 2 * dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_LE(QFontMetrics(QApplication::font()).horizontalAdvance(dialog->windowTitle()),
              dialog->width() - titleButtons)
        << dialog->windowTitle().toStdString();

    for (const res::DialogControl& control : dialog->Layout()->controls) {
      QWidget* widget = dialog->GetDlgItem(control.id);
      ASSERT_NE(widget, nullptr);
      if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty()) continue;
        // A static wraps at its width; the lines it makes must all be in its height.
        const QRect room = label->contentsRect();
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(0, 0, room.width(), INT_MAX / 2), int(label->alignment()) | Qt::TextWordWrap,
            label->text());
        EXPECT_LE(needed.width(), room.width()) << label->text().toStdString();
        EXPECT_LE(needed.height(), room.height()) << label->text().toStdString();
      } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width(),
                  room.width())
            << button->text().toStdString();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Data, WindowLanguage,
                         ::testing::ValuesIn(ShippedCatalogues(TIRSU_DATA_DIR)),
                         [](const auto& param) { return CatalogueName(param.param); });

}  // namespace
}  // namespace tirsu::test
