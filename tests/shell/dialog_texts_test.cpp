// The texts the About and Rules dialogs show, with and without a catalogue, looked up
// again at every exchange.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <string>

#include "res/resource_ids.h"
#include "res/version.h"
#include "shell/aboutdlg.h"
#include "shell/rulesdlg.h"
#include "tests/shell/catalogue_folder.h"

namespace {

using tirsu::CAboutDlg;
using tirsu::CRulesDlg;
namespace res = tirsu::res;

// Checks what the About and Rules dialogs display by reading their controls back through the
// control ids. A test first writes a catalogue into the fixture's folder, or leaves it out to get
// the built-in texts, then shows a dialog and compares title, labels, button and rules lines. The
// order matters, since texts are looked up when the dialog is shown and again when OK is pressed.
// The last tests cover the keys that close the Rules dialog and the result each one leaves.
QString LabelText(const tirsu::CLayoutDialog& dialog, int id) {
  const auto* label = qobject_cast<const QLabel*>(dialog.GetDlgItem(id));
  return label != nullptr ? label->text() : QStringLiteral("<no label>");
}

// A missing control and one of another type both end in the marker text, as qobject_cast passes
// null through; the comparison then fails with a readable message instead of a crash.
QString ButtonText(const tirsu::CLayoutDialog& dialog, int id) {
  const auto* button = qobject_cast<const QPushButton*>(dialog.GetDlgItem(id));
  return button != nullptr ? button->text() : QStringLiteral("<no button>");
}

// Splitting even an empty text gives one line, so an empty list can only mean that the field
// wasn't found.
QStringList RulesLines(const CRulesDlg& dialog) {
  const auto* field = qobject_cast<const QPlainTextEdit*>(dialog.GetDlgItem(res::IDC_RULES_TEXT));
  return field != nullptr ? field->toPlainText().split(u'\n') : QStringList();
}

using ShellDialogTexts = CatalogueFolderTest;

TEST_F(ShellDialogTexts, AboutWithoutCatalogueShowsTheBuiltInTexts) {
  CAboutDlg dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Tirsu"));
  EXPECT_EQ(LabelText(dialog, res::IDC_ABOUT_VERSION),
            QStringLiteral("Tirsu Version %1\nA sowing and earning allegory")
                .arg(QString::fromLatin1(res::kVersionText.data(),
                                         static_cast<qsizetype>(res::kVersionText.size()))));
  EXPECT_EQ(ButtonText(dialog, res::IDOK), QStringLiteral("OK"));
  const QStringList contact = LabelText(dialog, res::IDC_ABOUT_CONTACT).split(u'\n');
  // Stops the test here if the count is wrong, because both lines are indexed next.
  ASSERT_EQ(contact.size(), 2);
  EXPECT_EQ(contact[0], QStringLiteral("tirsu@quorvel.example"));
  EXPECT_FALSE(contact[1].isEmpty());
  EXPECT_FALSE(LabelText(dialog, res::IDC_ABOUT_COPYRIGHT).isEmpty());
  EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(res::IDOK));
}

TEST_F(ShellDialogTexts, AboutShowsTheCatalogueDecodedLineByLine) {
  const std::string text1(70, 'v');
  WriteCatalogue("[about]\ntitle=\xC0 propos de Tirsu [*]\ntext1=" + text1 +
                 "\ntext2=never shown\nhome=https://example.org/caf\xC3\xA9\n"
                 "[copyright]\ntext=\xA9 Quorvel & co\n[button]\nok=&Fermer\n");
  CAboutDlg dialog;
  // Showing creates the native window, so windowHandle() is valid from here on. Its title is the
  // one to check, as Qt treats "[*]" in a window title as a placeholder and windowTitle() would
  // return the text before that step.
  dialog.show();
  // A caption in Windows-1252, with a "[*]" shown as written.
  EXPECT_EQ(dialog.windowHandle()->title(), QString::fromUtf8("\xC3\x80 propos de Tirsu [*]"));
  // A first line of more than 62 bytes is cut to 64 and shown alone.
  EXPECT_EQ(LabelText(dialog, res::IDC_ABOUT_VERSION), QString(64, u'v'));
  EXPECT_EQ(LabelText(dialog, res::IDC_ABOUT_CONTACT),
            QString::fromUtf8("tirsu@quorvel.example\nhttps://example.org/caf\xC3\xA9"));
  EXPECT_EQ(LabelText(dialog, res::IDC_ABOUT_COPYRIGHT),
            QString::fromUtf8("\xC2\xA9 Quorvel & co"));
  EXPECT_EQ(ButtonText(dialog, res::IDOK), QStringLiteral("&Fermer"));
}

TEST_F(ShellDialogTexts, AboutLooksTheTextsUpAgainWhenOkIsPressed) {
  WriteCatalogue("[about]\ntitle=First\n");
  CAboutDlg dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("First"));
  WriteCatalogue("[about]\ntitle=Second\n");
  // The catalogue changed while the dialog was open, so only a fresh lookup on OK can bring in
  // "Second". The dialog object outlives its closing, which lets the title be read afterwards.
  QTest::keyClick(dialog.GetDlgItem(res::IDOK), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Second"));
}

TEST_F(ShellDialogTexts, RulesWithoutCatalogueShowFortyUnavailableLinesAfterAnEmptyOne) {
  CRulesDlg dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rules of Tirsu"));
  EXPECT_EQ(ButtonText(dialog, res::IDOK), QStringLiteral("OK"));
  // One empty line and forty messages make 41 lines: each missing text gets its own message,
  // rather than one standing for them all.
  QStringList expected{QString()};
  for (int i = 0; i < 40; ++i) expected << QStringLiteral("Rules unavailable");
  EXPECT_EQ(RulesLines(dialog), expected);
  EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(res::IDOK));
}

// The text with number n stands on line n + 1, after the empty first line. A key present without a
// value, text1 here, gives an empty line, while an absent key gives the unavailable message. The
// byte E8 alone and the pair C3 A8 come out as the same letter.
TEST_F(ShellDialogTexts, RulesShowTheCatalogueLinesEachDecodedOnItsOwn) {
  WriteCatalogue(
      "[rules]\ntitle=R\xC3\xA8gles\ntext0=Sowing\ntext1=\ntext2=r\xE8gle\ntext3="
      "r\xC3\xA8gle\ntext4=a\tb\n"
      "[copyright]\ntext=Right\n[button]\nok=Close\n");
  CRulesDlg dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("R\xC3\xA8gles"));
  EXPECT_EQ(ButtonText(dialog, res::IDOK), QStringLiteral("Close"));
  EXPECT_EQ(LabelText(dialog, res::IDC_RULES_COPYRIGHT), QStringLiteral("Right"));
  const QStringList lines = RulesLines(dialog);
  ASSERT_EQ(lines.size(), 41);
  EXPECT_EQ(lines.mid(0, 6),
            QStringList({QString(), QStringLiteral("Sowing"), QString(),
                         QString::fromUtf8("r\xC3\xA8gle"), QString::fromUtf8("r\xC3\xA8gle"),
                         QStringLiteral("a\tb")}));
  EXPECT_EQ(lines[40], QStringLiteral("Rules unavailable"));
}

TEST_F(ShellDialogTexts, RulesFieldIsReadOnlyAndEscapeClosesFromIt) {
  CRulesDlg dialog;
  dialog.show();
  auto* field = qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(res::IDC_RULES_TEXT));
  ASSERT_NE(field, nullptr);
  field->setFocus();
  // Typing and Delete are both tried against this copy, since a field could refuse one and still
  // accept the other.
  const QString before = field->toPlainText();
  QTest::keyClicks(field, "xy");
  QTest::keyClick(field, Qt::Key_Delete);
  EXPECT_EQ(field->toPlainText(), before);
  EXPECT_TRUE(dialog.isVisible());
  QTest::keyClick(field, Qt::Key_Escape);
  // Rejected is also the result of a dialog that was never closed, so it is this check that shows
  // Escape worked.
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ShellDialogTexts, RulesEnterClosesWithOkFromTheButtonAndFromTheField) {
  // Each target needs a new dialog, because Return closes the one it is pressed in. In the field
  // the key must reach the dialog rather than be taken as a line break.
  for (const int target : {res::IDOK, res::IDC_RULES_TEXT}) {
    SCOPED_TRACE(target);
    CRulesDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.GetDlgItem(target)->setFocus();
    QTest::keyClick(dialog.GetDlgItem(target), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
}

}  // namespace
