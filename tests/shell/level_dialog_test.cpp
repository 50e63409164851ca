// The custom level dialog: the depth in, the entry's checks with their message boxes,
// the focus after a refused entry, and the depth out.

#include "shell/leveldlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "res/resource_ids.h"
#include "shell/dialog_colors.h"
#include "tests/shell/catalogue_folder.h"

namespace {

using tirsu::CLevelDlg;
namespace res = tirsu::res;

// What one message box was asked to show, copied out so that a test can read it once the dialog's
// own call has returned.
struct ShownBox {
  QString text;
  QString caption;
};

// Records the message boxes instead of showing them.
class RecordingLevelDlg : public CLevelDlg {
 public:
  std::vector<ShownBox> m_boxes;

 protected:
  // Overrides the dialog's virtual call, so a refused entry comes back at once with no modal loop
  // to answer. That is why the tests can look at m_boxes straight after the click or key that
  // pressed OK.
  void ShowMessageBox(const QString& text, const QString& caption) override {
    m_boxes.push_back({text, caption});
  }
};

const QString kNotANumber = QStringLiteral("Please enter a positive integer.");
const QString kOutOfRange = QStringLiteral("Please enter an integer between 1 and 20.");

// GoogleTest builds a new fixture for each test, so each begins with a newly made dialog and no
// recorded boxes. The parameterised entry tests derive from this class and share its helpers.
class ShellLevelDialog : public CatalogueFolderTest {
 protected:
  // Opens the dialog at depth 4, the Beginner level.
  void Open() {
    // The depth goes in before the dialog is shown, as the field is expected to hold it from then
    // on. Setting it on every call also lets a test open the same dialog again and start from 4,
    // whatever was typed before.
    m_dialog.m_nDepth = 4;
    m_dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
  }
  // The cast gives a null pointer if the control is not a line edit, which the first test checks
  // before it uses the field.
  QLineEdit* Field() const { return qobject_cast<QLineEdit*>(m_dialog.GetDlgItem(res::IDC_DEPTH)); }
  QPushButton* Button(int id) const { return qobject_cast<QPushButton*>(m_dialog.GetDlgItem(id)); }

  RecordingLevelDlg m_dialog;
};

TEST_F(ShellLevelDialog, OpensWithTheCurrentDepthSelectedInTheField) {
  Open();
  ASSERT_NE(Field(), nullptr);
  EXPECT_EQ(Field()->text(), QStringLiteral("4"));
  EXPECT_EQ(m_dialog.focusWidget(), Field());
  EXPECT_EQ(Field()->selectedText(), QStringLiteral("4"));
  EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Level"));
  EXPECT_EQ(Button(res::IDOK)->text(), QStringLiteral("OK"));
  EXPECT_EQ(Button(res::IDCANCEL)->text(), QStringLiteral("Cancel"));
  EXPECT_TRUE(Button(res::IDOK)->isDefault());
  EXPECT_FALSE(Button(res::IDCANCEL)->isDefault());
}

// 4294967295 is the largest 32-bit unsigned value; taken as a signed number it would show as -1.
// It also shows that the depth put in is not held to 1..20: that check comes with OK.
TEST_F(ShellLevelDialog, LargestDepthIsShownAsAnUnsignedNumber) {
  m_dialog.m_nDepth = 4294967295u;
  m_dialog.show();
  EXPECT_EQ(Field()->text(), QStringLiteral("4294967295"));
}

// One text typed into the field and what OK must make of it. depthAfter counts for refused entries
// too: a number out of range is stored before it is refused, so 21 leaves 21, while text that is
// no number leaves the 4 set by Open.
struct EntryCase {
  QString typed;
  bool accepted;
  const QString* box;  // the message box shown, or nullptr
  std::uint32_t depthAfter;
};

// Names the cases by position, since the typed texts hold blanks and signs that a test name may
// not contain. The entry "7" is entry0, the padded 12 is entry1.
std::string CaseName(const ::testing::TestParamInfo<EntryCase>& info) {
  return "entry" + std::to_string(info.index);
}
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The quotes make
// leading and trailing blanks visible.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << '"' << c.typed.toStdString() << '"'; }

class ShellLevelEntry : public ShellLevelDialog, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ShellLevelEntry, OkAcceptsOnlyAWholeNumberFromOneToTwenty) {
  const EntryCase& c = GetParam();
  Open();
  Field()->setText(c.typed);
  // The mouse takes the focus to OK; a refused entry must bring it back.
  QTest::mouseClick(Button(res::IDOK), Qt::LeftButton);

  EXPECT_EQ(m_dialog.isVisible(), !c.accepted) << c.typed.toStdString();
  // Checked before the accepted cases return, so it covers both outcomes.
  EXPECT_EQ(m_dialog.m_nDepth, c.depthAfter);
  if (c.accepted) {
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(m_dialog.m_boxes.empty());
    return;
  }
  // Must stop the test on failure, because the lines below index the first box. The box pointer is
  // also followed only here, past the return of the accepted cases, where it is null.
  ASSERT_EQ(m_dialog.m_boxes.size(), 1u);
  EXPECT_EQ(m_dialog.m_boxes[0].text, *c.box);
  EXPECT_EQ(m_dialog.m_boxes[0].caption, QStringLiteral("Tirsu"));
  EXPECT_EQ(m_dialog.focusWidget(), Field());
  // The refused text stays as typed and wholly selected, so the user's next key replaces it.
  EXPECT_EQ(Field()->selectedText(), c.typed);
  EXPECT_EQ(Field()->text(), c.typed);
}

// In the case with 29 blanks, "1" and "2" are characters 30 and 31 and the "x" is the 32nd, so the
// reading ends before it and gives 12. Numbers too large for 32 bits stop at 4294967295:
// 4294967296 would wrap round to 0 otherwise.
INSTANTIATE_TEST_SUITE_P(
    Entries, ShellLevelEntry,
    ::testing::Values(EntryCase{QStringLiteral("7"), true, nullptr, 7},
                      EntryCase{QStringLiteral(" \t12\t "), true, nullptr, 12},
                      EntryCase{QStringLiteral("+5"), true, nullptr, 5},
                      EntryCase{QStringLiteral("007"), true, nullptr, 7},
                      EntryCase{QStringLiteral("1"), true, nullptr, 1},
                      EntryCase{QStringLiteral("20"), true, nullptr, 20},
                      // Only the first 31 characters are read.
                      EntryCase{QString(29, u' ') + QStringLiteral("12x"), true, nullptr, 12},
                      // Outside 1..20: the number is read, then refused.
                      EntryCase{QStringLiteral("0"), false, &kOutOfRange, 0},
                      EntryCase{QStringLiteral("21"), false, &kOutOfRange, 21},
                      EntryCase{QStringLiteral("99999999999"), false, &kOutOfRange, 4294967295u},
                      EntryCase{QStringLiteral("4294967296"), false, &kOutOfRange, 4294967295u},
                      // No unsigned number: the depth is left as it was.
                      EntryCase{QStringLiteral("-3"), false, &kNotANumber, 4},
                      EntryCase{QStringLiteral("abc"), false, &kNotANumber, 4},
                      EntryCase{QStringLiteral("12abc"), false, &kNotANumber, 4},
                      EntryCase{QString(), false, &kNotANumber, 4},
                      EntryCase{QStringLiteral(" \t "), false, &kNotANumber, 4},
                      EntryCase{QStringLiteral("+"), false, &kNotANumber, 4},
                      EntryCase{QStringLiteral("+ 5"), false, &kNotANumber, 4},
                      EntryCase{QStringLiteral("1 2"), false, &kNotANumber, 4},
                      EntryCase{QStringLiteral("5.0"), false, &kNotANumber, 4},
                      EntryCase{QStringLiteral("\u0661\u0662"), false, &kNotANumber,
                                4}),  // digits of another script
    CaseName);

// The key goes to the field, not to the button: OK is the default button, so the dialog presses it
// on Return.
TEST_F(ShellLevelDialog, EnterInTheFieldPressesOk) {
  Open();
  Field()->setText(QStringLiteral("12"));
  QTest::keyClick(Field(), Qt::Key_Return);
  EXPECT_FALSE(m_dialog.isVisible());
  EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
  EXPECT_EQ(m_dialog.m_nDepth, 12u);
}

// 25 is out of range and "abc" is no number, so either would bring a box if a way out ran OK's
// check. One dialog serves all six rounds; its boxes are not cleared between them, so the last
// line of a round covers the rounds before it as well.
TEST_F(ShellLevelDialog, CancelEscapeAndTheCloseBoxLeaveTheDepthWithoutAnyCheck) {
  enum Closer { kCancel, kEscape, kCloseBox };
  for (const Closer closer : {kCancel, kEscape, kCloseBox}) {
    SCOPED_TRACE(closer);
    for (const QString& typed : {QStringLiteral("25"), QStringLiteral("abc")}) {
      Open();
      Field()->setText(typed);
      switch (closer) {
        case kCancel:
          QTest::mouseClick(Button(res::IDCANCEL), Qt::LeftButton);
          break;
        case kEscape:
          QTest::keyClick(Field(), Qt::Key_Escape);
          break;
        case kCloseBox:
          m_dialog.close();
          break;
      }
      EXPECT_FALSE(m_dialog.isVisible());
      EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
      EXPECT_EQ(m_dialog.m_nDepth, 4u);
      EXPECT_TRUE(m_dialog.m_boxes.empty());
    }
  }
}

// The byte E0 followed by a blank is broken UTF-8, so the whole line falls back to Windows-1252.
// The later pair C3 AE, a single letter in UTF-8, therefore comes out as two characters, one for
// each byte. 30 is typed because only a number out of range brings this text.
TEST_F(ShellLevelDialog, RangeBoxTextComesFromTheCatalogue) {
  WriteCatalogue("[box]\nerror=De 1 \xE0 20, s'il vous pla\xC3\xAEt\n");
  Open();
  Field()->setText(QStringLiteral("30"));
  QTest::keyClick(Field(), Qt::Key_Return);
  ASSERT_EQ(m_dialog.m_boxes.size(), 1u);
  // One line, decoded as Windows-1252 since it is not valid UTF-8.
  EXPECT_EQ(m_dialog.m_boxes[0].text,
            QString::fromUtf8("De 1 \xC3\xA0 20, s'il vous pla\xC3\x83\xC2\xAEt"));
}

TEST_F(ShellLevelDialog, DoModalReturnsOkWithTheDepthOrCancel) {
  CLevelDlg dialog;  // real message boxes, none of which may appear here
  dialog.m_nDepth = 8;
  // DoModal does not return until the dialog ends, so the input is queued first and delivered by
  // the dialog's own event loop.
  QTimer::singleShot(0, &dialog, [&dialog] {
    auto* field = qobject_cast<QLineEdit*>(dialog.GetDlgItem(res::IDC_DEPTH));
    EXPECT_EQ(field->text(), QStringLiteral("8"));
    field->setText(QStringLiteral("16"));
    QTest::keyClick(field, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.DoModal(), res::IDOK);
  EXPECT_EQ(dialog.m_nDepth, 16u);

  // The second run reuses the dialog, which now holds 16, and Escape must leave that value alone.
  QTimer::singleShot(0, &dialog, [&dialog] {
    QTest::keyClick(dialog.GetDlgItem(res::IDC_DEPTH), Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.DoModal(), res::IDCANCEL);
  EXPECT_EQ(dialog.m_nDepth, 16u);
}

TEST_F(ShellLevelDialog, RefusalIsARealExclamationBoxOwnedByTheDialog) {
  CLevelDlg dialog;
  dialog.m_nDepth = 4;
  // The values are copied while the box is open, as it may be gone after the click. The parent is
  // kept only to compare its address.
  struct Seen {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
  };
  std::vector<Seen> seen;
  QTimer poll;
  poll.setInterval(10);
  // Each tick acts on what is on top. With the dialog there and "4" in the field, it types "abc"
  // and queues Enter; the next tick that finds the box records it and clicks OK; then, with one
  // box seen and "abc" still there, it types "3", which is accepted and ends DoModal.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen.push_back({box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
                      box->parentWidget()});
      box->button(QMessageBox::Ok)->click();
      return;
    }
    auto* field = qobject_cast<QLineEdit*>(dialog.GetDlgItem(res::IDC_DEPTH));
    if (QApplication::activeModalWidget() != &dialog) return;
    // Enter runs the box's own loop: press it from outside this timer's slot, which
    // does not run again until it has returned.
    const auto enter = [field](const QString& text) {
      // The text changes at once and Enter follows later. A tick in between finds "abc" with no
      // box seen, matches neither branch below, and so queues no second Enter.
      field->setText(text);
      QTimer::singleShot(0, field, [field] { QTest::keyClick(field, Qt::Key_Return); });
    };
    if (seen.empty() && field->text() == QStringLiteral("4")) {
      enter(QStringLiteral("abc"));
    } else if (seen.size() == 1 && field->text() == QStringLiteral("abc")) {
      EXPECT_EQ(field->selectedText(), QStringLiteral("abc"));
      enter(QStringLiteral("3"));
    }
  });
  poll.start();
  EXPECT_EQ(dialog.DoModal(), res::IDOK);
  poll.stop();

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, kNotANumber);
  EXPECT_EQ(seen[0].title, QStringLiteral("Tirsu"));
  EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
  EXPECT_EQ(seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(seen[0].parent, &dialog);
  EXPECT_EQ(dialog.m_nDepth, 3u);
}

// Both refusals come in a box drawn in the dialog colours in force, like the dialog
// itself: the face and the message in them, the OK button in the system's.
TEST_F(ShellLevelDialog, RefusalBoxesShowTheDialogColours) {
  const QColor background(192, 152, 0);
  const QColor text(31, 17, 0);
  // Two pairs of colours, so that a box with fixed colours could match one of them at most.
  for (const auto& [bk, fg] :
       {std::pair{background, text}, std::pair{QColor(0, 64, 128), QColor(255, 255, 200)}}) {
    tirsu::SetDialogColors(bk, fg);
    for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("30")}) {
      SCOPED_TRACE(typed.toStdString());
      CLevelDlg dialog;
      dialog.m_nDepth = 4;
      QImage shown;
      QImage message;
      QTimer poll;
      poll.setInterval(10);
      // The box is grabbed while it is open, then dismissed. A filled image is the sign that the
      // refusal has been seen, and the next tick on the dialog presses Escape, which is why
      // DoModal returns IDCANCEL here.
      QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          shown = box->grab().toImage();
          QLabel* label = nullptr;
          // A message box can hold other labels, such as the one for its icon, so the message is
          // found by its text.
          for (QLabel* candidate : box->findChildren<QLabel*>()) {
            if (candidate->text() == box->text()) label = candidate;
          }
          if (label != nullptr) message = label->grab().toImage();
          box->button(QMessageBox::Ok)->click();
          return;
        }
        if (QApplication::activeModalWidget() != &dialog) return;
        if (!shown.isNull()) {
          QTest::keyClick(dialog.GetDlgItem(res::IDC_DEPTH), Qt::Key_Escape);
          return;
        }
        auto* field = qobject_cast<QLineEdit*>(dialog.GetDlgItem(res::IDC_DEPTH));
        if (field->text() == typed) return;  // its box is on its way
        field->setText(typed);
        QTimer::singleShot(0, field, [field] { QTest::keyClick(field, Qt::Key_Return); });
      });
      poll.start();
      EXPECT_EQ(dialog.DoModal(), res::IDCANCEL);
      poll.stop();

      ASSERT_FALSE(shown.isNull());
      // Two points just inside opposite corners, clear of the message and the button, show the
      // face.
      EXPECT_EQ(shown.pixelColor(1, 1), bk);
      EXPECT_EQ(shown.pixelColor(shown.width() - 2, shown.height() - 2), bk);
      ASSERT_FALSE(message.isNull());
      bool textSeen = false;
      // One pixel of the exact colour is enough, since smoothed letter edges are blends. Both
      // loops must stop at the first match, because each pixel overwrites textSeen.
      for (int y = 0; y < message.height() && !textSeen; ++y) {
        for (int x = 0; x < message.width() && !textSeen; ++x)
          textSeen = message.pixelColor(x, y) == fg;
      }
      EXPECT_TRUE(textSeen);
    }
  }
  // The colours belong to no single dialog and outlast this test, so the first pair is set again
  // at the end.
  tirsu::SetDialogColors(background, text);
}

}  // namespace
