// Where the dialogs and their controls stand, in pixels of the dialog font's units;
// their colours; the margins of the rules text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <ostream>

#include "res/dialogs.h"
#include "res/load_picture.h"
#include "res/resource_ids.h"
#include "shell/aboutdlg.h"
#include "shell/dialog_colors.h"
#include "shell/leveldlg.h"
#include "shell/multiline_edit.h"
#include "shell/rulesdlg.h"
#include "tests/shell/catalogue_folder.h"

namespace {

using tirsu::CLayoutDialog;
namespace res = tirsu::res;

using DialogFactory = std::function<std::unique_ptr<CLayoutDialog>(QWidget*)>;

// Each of the three dialogs runs through the same four parameterised tests: a case supplies its
// name, its layout id and a factory, and the test builds the dialog, shows it and compares it with
// the resource layout. Expected pixels are worked out here from the font's metrics, so BaseUnits()
// is checked against a separate calculation. The margins and wrapping of the rules text have a
// test of their own, which writes a catalogue first. The dialog colours are shared by the whole
// process, so the colour test sets them before each build and puts the defaults back at its end.
struct DialogCase {
  const char* name;
  int layoutId;
  DialogFactory make;
};

const DialogCase kDialogCases[] = {
    {"About", res::IDD_ABOUT,
     [](QWidget* owner) { return std::make_unique<tirsu::CAboutDlg>(owner); }},
    {"Level", res::IDD_LEVEL,
     [](QWidget* owner) {
       auto dialog = std::make_unique<tirsu::CLevelDlg>(owner);
       // Set before the dialog is shown, so that the depth field has a digit in it; the colour
       // test looks for pixels in the text colour there and would find none in an empty field.
       dialog->m_nDepth = 4;
       return dialog;
     }},
    {"Rules", res::IDD_RULES,
     [](QWidget* owner) { return std::make_unique<tirsu::CRulesDlg>(owner); }},
};

// Becomes the last part of the test's name, as in Dialogs/ShellDialogAppearance.<test>/About, so
// case names must be unique and hold only letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<DialogCase>& info) { return info.param.name; }
// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case;
// without it the message would show the raw bytes of the struct.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

// The base units as the dialog manager takes them from a font: the average width of
// the 52 Latin letters, rounded, and the height.
struct Units {
  int x, y;
};
// Adding 26, half of 52, before the integer division rounds to the nearest pixel: a total of 389
// gives 415 / 52 = 7, and 390 gives 416 / 52 = 8.
Units ExpectedUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(width + 26) / 52, metrics.height()};
}

// Converts position and size each on their own, horizontal values with u.x and vertical ones with
// u.y. The width is therefore the rounded cx, not the difference between two rounded edges, which
// can be a pixel off.
QRect ToPixels(int x, int y, int cx, int cy, Units u) {
  return QRect(res::DialogUnitsToPixelsX(x, u.x), res::DialogUnitsToPixelsY(y, u.y),
               res::DialogUnitsToPixelsX(cx, u.x), res::DialogUnitsToPixelsY(cy, u.y));
}

class ShellDialogAppearance : public CatalogueFolderTest,
                              public ::testing::WithParamInterface<DialogCase> {};

TEST_P(ShellDialogAppearance, ControlsStandAtTheirDialogUnitsInTheDialogFont) {
  const DialogCase& c = GetParam();
  const res::DialogLayout& layout = *res::FindDialog(c.layoutId);
  const auto dialog = c.make(nullptr);
  dialog->show();

  const QFontInfo info(dialog->font());
  // Either family passes, since the machine running the test may lack Verdana.
  EXPECT_TRUE(info.family() == QStringLiteral("Verdana") ||
              info.family() == QStringLiteral("DejaVu Sans"))
      << info.family().toStdString();
  const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
  // Eight points in pixels, rounded to nearest by the added 36: at 96 dpi, (768 + 36) / 72 = 11.
  EXPECT_EQ(info.pixelSize(), (8 * dpi + 36) / 72);

  const Units units = ExpectedUnits(dialog->font());
  EXPECT_EQ(dialog->BaseUnits().x, units.x);
  EXPECT_EQ(dialog->BaseUnits().y, units.y);
  // size() leaves out the window frame, so the layout's cx and cy are held to the client area
  // alone.
  EXPECT_EQ(dialog->size(), ToPixels(0, 0, layout.cx, layout.cy, units).size());

  for (const res::DialogControl& control : layout.controls) {
    SCOPED_TRACE(control.id);
    const QWidget* widget = dialog->GetDlgItem(control.id);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), dialog.get());
    EXPECT_TRUE(widget->isVisible());
    const QRect expected = ToPixels(control.x, control.y, control.cx, control.cy, units);
    if (control.iconId != 0) {
      // An icon static takes its icon's size at its position, and shows the icon.
      const QImage icon = res::LoadIconImage();
      EXPECT_EQ(widget->geometry(), QRect(expected.topLeft(), icon.size()));
      const auto* label = qobject_cast<const QLabel*>(widget);
      ASSERT_NE(label, nullptr);
      // QImage's comparison also takes the pixel format into account, and a pixmap may hand back
      // another format than the loaded icon has, so both sides are converted first.
      EXPECT_EQ(label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                icon.convertToFormat(QImage::Format_ARGB32));
    } else {
      EXPECT_EQ(widget->geometry(), expected);
    }
  }
}

TEST_P(ShellDialogAppearance, TabOrderFollowsTheLayoutFromTheFirstTabStop) {
  const DialogCase& c = GetParam();
  const res::DialogLayout& layout = *res::FindDialog(c.layoutId);
  const auto dialog = c.make(nullptr);
  dialog->show();
  // QApplication::focusWidget() is null until one of the application's windows is active, so the
  // loop below can't start earlier.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));

  std::vector<QWidget*> stops;
  for (const res::DialogControl& control : layout.controls) {
    if ((control.style & res::kWsTabStop) != 0) stops.push_back(dialog->GetDlgItem(control.id));
  }
  ASSERT_FALSE(stops.empty());
  // Runs one pass more than there are stops, to see Tab wrap round: with two stops the passes
  // expect stops 0, 1 and 0 again. The first pass checks the initial focus before any key is
  // pressed.
  for (std::size_t i = 0; i <= stops.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(QApplication::focusWidget(), stops[i % stops.size()]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

TEST_P(ShellDialogAppearance, FaceAndStaticsUseTheDialogColoursAndTheDepthFieldTheSystems) {
  const DialogCase& c = GetParam();
  const QColor background(192, 152, 0);
  const QColor text(31, 17, 0);
  // The colours in force when the dialog is built: the defaults, then others.
  for (const auto& [bk, fg] :
       {std::pair{background, text}, std::pair{QColor(0, 64, 128), QColor(255, 255, 200)}}) {
    tirsu::SetDialogColors(bk, fg);
    const auto dialog = c.make(nullptr);
    dialog->show();
    // Selected text is drawn in the highlight colours, which would hide the plain text colour
    // searched for below.
    if (auto* field = qobject_cast<QLineEdit*>(dialog->GetDlgItem(res::IDC_DEPTH)))
      field->deselect();
    const QImage image = dialog->grab().toImage();
    // Two pixels in from the bottom right corner, where the face of the dialog itself is expected
    // to show.
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), bk);

    for (const res::DialogControl& control : dialog->Layout()->controls) {
      QWidget* widget = dialog->GetDlgItem(control.id);
      const QRect area = widget->geometry();
      const auto* label = qobject_cast<const QLabel*>(widget);
      const auto* edit = qobject_cast<const tirsu::CMultiLineEdit*>(widget);
      const auto* line = qobject_cast<const QLineEdit*>(widget);
      // Leaves out push buttons and labels without text, such as the icon, as they have no glyphs
      // to look for.
      if ((label == nullptr || label->text().isEmpty()) && edit == nullptr && line == nullptr)
        continue;
      SCOPED_TRACE(control.id);
      // The depth field must keep the application's palette, whatever SetDialogColors() was given;
      // the other controls follow the dialog's colours.
      const QColor wantText = line != nullptr ? QApplication::palette().color(QPalette::Text) : fg;
      const QColor wantBack = line != nullptr ? QApplication::palette().color(QPalette::Base) : bk;
      // Inside the control (away from a frame): the background and glyph stems in the
      // text colour.
      const QRect inner = edit != nullptr ? edit->viewport()->geometry().translated(area.topLeft())
                                          : area.adjusted(3, 3, -3, -3);
      // One exact match of each colour is enough. Smoothed glyph edges blend the two colours, so
      // most pixels of a letter may equal neither.
      bool backSeen = false;
      bool textSeen = false;
      for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
          backSeen = backSeen || image.pixelColor(x, y) == wantBack;
          textSeen = textSeen || image.pixelColor(x, y) == wantText;
        }
      }
      EXPECT_TRUE(backSeen);
      EXPECT_TRUE(textSeen);
    }
  }
  // Later tests in this process build their dialogs with whatever colours are in force, so the
  // defaults go back.
  tirsu::SetDialogColors(background, text);
}

// A layout at 0, 0 means centred over the owner's frame; another position counts in dialog units
// from the top left corner of the owner's central widget.
TEST_P(ShellDialogAppearance, StandsInTheOwnersClientAreaOrCentredOverIt) {
  const DialogCase& c = GetParam();
  const res::DialogLayout& layout = *res::FindDialog(c.layoutId);
  QMainWindow owner;
  owner.setMenuBar(new QMenuBar);
  owner.menuBar()->addMenu(QStringLiteral("&Game"));
  owner.setCentralWidget(new QWidget);
  owner.setGeometry(180, 140, 680, 510);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

  const auto dialog = c.make(&owner);
  dialog->show();
  const Units units = ExpectedUnits(dialog->font());
  if (layout.x == 0 && layout.y == 0) {
    const QPoint offset = owner.frameGeometry().center() - dialog->frameGeometry().center();
    // QRect::center() works in whole pixels, so sizes that differ by an odd number leave the
    // centres up to a pixel apart.
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
  } else {
    const QPoint client = owner.centralWidget()->mapToGlobal(QPoint(0, 0));
    // Makes sure the menu bar takes up height. Otherwise the client area and the window would
    // share an origin, and the next check couldn't tell which one the dialog used.
    EXPECT_GT(client.y(), owner.geometry().top());  // below the menu bar
    EXPECT_EQ(dialog->frameGeometry().topLeft(),
              client + ToPixels(layout.x, layout.y, 0, 0, units).topLeft());
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ShellDialogAppearance, ::testing::ValuesIn(kDialogCases),
                         CaseName);

using ShellRulesField = CatalogueFolderTest;

TEST_F(ShellRulesField, TextKeepsItsMarginsInsideTheFieldAndWrapsAtTheRightOne) {
  std::string catalogue = "[rules]\ntext0=";
  // Forty times 13 characters make one catalogue line of 520, far wider than the field.
  for (int i = 0; i < 40; ++i) catalogue += "sowing seeds ";
  WriteCatalogue(catalogue + "\ntext1=Short\n");
  tirsu::CRulesDlg dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* field = qobject_cast<tirsu::CMultiLineEdit*>(dialog.GetDlgItem(res::IDC_RULES_TEXT));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(dialog.m_editRules, field);
  EXPECT_EQ(field->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_TRUE(field->isReadOnly());

  // The client area lies inside the frame, beside the scroll bar; the text 15 pixels
  // in from its sides and 5 from its top and bottom.
  const int frame = field->frameWidth();
  const int scrollBarLeft = field->verticalScrollBar()->mapTo(field, QPoint(0, 0)).x();
  // With a frame of 1 and the scroll bar starting at 200, the client area spans x 1 to 199 and the
  // text area below x 16 to 184.
  const QRect client(frame, frame, scrollBarLeft - frame, field->height() - 2 * frame);
  const QRect format = client.adjusted(15, 5, -15, -5);
  EXPECT_EQ(field->viewport()->geometry(), format);

  // The long line wraps within the formatting rectangle.
  const QTextLayout* first = field->document()->findBlockByNumber(1).layout();
  // Block 1 holds text0, because the field opens with an empty line. Unless it wraps, the widths
  // checked next would say nothing about the right margin.
  ASSERT_GT(first->lineCount(), 1);
  for (int i = 0; i < first->lineCount(); ++i)
    EXPECT_LE(first->lineAt(i).naturalTextWidth(), format.width());

  // Every text pixel lies in the formatting rectangle, and the text starts at its left edge.
  const QImage image = field->grab().toImage();
  const QColor background = tirsu::DialogBackgroundColor();
  // Starts beyond every pixel, so a field that painted no text fails the last comparison instead
  // of passing it.
  int leftmost = image.width();
  for (int y = client.top(); y <= client.bottom(); ++y) {
    for (int x = client.left(); x <= client.right(); ++x) {
      if (image.pixelColor(x, y) == background) continue;
      ASSERT_TRUE(format.contains(x, y)) << x << "," << y;
      leftmost = std::min(leftmost, x);
    }
  }
  // The two pixels allow for the blank space a glyph may have on its left side.
  EXPECT_LE(leftmost, format.left() + 2);

  // A second exchange leaves the margins as they are.
  dialog.DoDataExchange(true);
  EXPECT_EQ(field->viewport()->geometry(), format);
}

}  // namespace
