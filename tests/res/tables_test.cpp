/*
 * Pins the program's constant resource tables to literal values: ids, menu, accelerators, dialogs,
 * strings, version and pictures. The tables refer to each other by number, as when a menu item and
 * an accelerator carry the same command id, so a changed id has to agree in several tables at
 * once. The expected values are mostly written as plain numbers instead of the named constants,
 * which makes a renumbered constant fail here. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "res/accelerators.h"
#include "res/dialogs.h"
#include "res/menu.h"
#include "res/pictures.h"
#include "res/resource_ids.h"
#include "res/strings.h"
#include "res/toolbar.h"
#include "res/version.h"

namespace tirsu::res {
namespace {

// Command numbers must differ from one another, because menu and accelerators identify a command
// by its number alone.
TEST(ResourceIds, CommandsAreDistinctAndKeepTheirNumbers) {
  struct Id {
    int actual;
    int expected;
  };
  // The order matters: rows 10 to 15 are the six pit commands, which the loop below reads as
  // commands[10 + pit]. Their numbers have a gap, 32780 for pit 2 and 32782 for pit 3, so a pit's
  // command can't be computed by adding the pit to the first number.
  const Id commands[] = {
      {ID_GAME_NEW, 32778},      {ID_GAME_AUTO, 32769},       {ID_GAME_MANUAL, 32787},
      {ID_GAME_PC_FIRST, 32776}, {ID_LEVEL_BEGINNER, 32771},  {ID_LEVEL_MEDIUM, 32772},
      {ID_LEVEL_EXPERT, 32773},  {ID_LEVEL_CHAMPION, 32777},  {ID_LEVEL_CUSTOM, 32774},
      {ID_HELP_RULES, 32775},    {ID_PLAY_PIT1, 32779},       {ID_PLAY_PIT2, 32780},
      {ID_PLAY_PIT3, 32782},     {ID_PLAY_PIT4, 32783},       {ID_PLAY_PIT5, 32784},
      {ID_PLAY_PIT6, 32785},     {ID_APP_ABOUT, 57664},       {ID_APP_EXIT, 57665},
      {ID_VIEW_TOOLBAR, 59392},  {ID_VIEW_STATUS_BAR, 59393},
  };
  std::set<int> seen;
  for (const Id& id : commands) {
    EXPECT_EQ(id.actual, id.expected);
    // insert() reports false in second when the number is already in the set, which is how a
    // duplicate shows up.
    EXPECT_TRUE(seen.insert(id.actual).second) << id.actual << " used twice";
  }
  for (int pit = 0; pit < 6; ++pit) EXPECT_EQ(kPlayPitCommands[pit], commands[10 + pit].expected);

  // These are checked for their values but not for being distinct, since different kinds of
  // resource reuse numbers: IDR_MAINFRAME and IDCANCEL are both 2, IDD_LEVEL and IDC_RULES_TEXT
  // both 101, IDB_SEED and IDC_DEPTH_LABEL both 119.
  const Id resources[] = {
      {IDR_MAINFRAME, 2},
      {IDB_BOARD_TEXTURE, 115},
      {IDB_SEED, 119},
      {IDB_SEED_MASK, 120},
      {IDB_PIT, 134},
      {IDB_PIT_MASK, 135},
      {IDD_ABOUT, 100},
      {IDD_LEVEL, 101},
      {IDD_RULES, 116},
      {IDC_STATIC, -1},
      {IDOK, 1},
      {IDCANCEL, 2},
      {IDC_RULES_TEXT, 101},
      {IDC_DEPTH, 103},
      {IDC_ABOUT_VERSION, 112},
      {IDC_ABOUT_COPYRIGHT, 113},
      {IDC_ABOUT_CONTACT, 114},
      {IDC_RULES_COPYRIGHT, 118},
      {IDC_DEPTH_LABEL, 119},
      {ID_SEPARATOR, 0},
      {ID_INDICATOR_SCRL, 59139},
      {AFX_IDW_TOOLBAR, 59392},
      {AFX_IDW_STATUS_BAR, 59393},
      {AFX_IDS_IDLEMESSAGE, 57345},
      {IDS_PARSE_UNSIGNED, 61719},
  };
  for (const Id& id : resources) EXPECT_EQ(id.actual, id.expected);
}

// The menu written compactly: 0 is a separator.
TEST(MainMenu, PopupsHoldTheirItemsInOrder) {
  const std::vector<std::vector<int>> expected = {
      {32778, 0, 32769, 32787, 32776, 0, 32771, 32772, 32773, 32777, 32774, 0, 57665},
      {59392, 59393},
      {32775, 0, 57664},
  };
  const std::string titles[] = {"", "", "&?"};
  // The loop indexes kMainMenu by the size of the expected list, so a difference in length has to
  // stop the test first.
  ASSERT_EQ(std::size(kMainMenu), expected.size());
  for (std::size_t p = 0; p < expected.size(); ++p) {
    EXPECT_EQ(kMainMenu[p].title, titles[p]);
    std::vector<int> ids;
    for (const MenuItem& item : kMainMenu[p].items) {
      // Kind and id must agree in both directions: a separator has id 0, and an item with id 0 is
      // a separator.
      EXPECT_EQ(item.kind == MenuItemKind::kSeparator, item.id == ID_SEPARATOR);
      ids.push_back(item.id);
      // Beginner carries the only check mark of the resource.
      EXPECT_EQ(item.checked, item.id == ID_LEVEL_BEGINNER) << item.id;
    }
    EXPECT_EQ(ids, expected[p]) << "popup " << p;
  }
}

TEST(MainMenu, OffersEveryCommandButThePitKeysOnce) {
  // A multiset keeps repeats, so a command placed in two popups counts 2 and fails; a plain set
  // would hide it.
  std::multiset<int> offered;
  for (const MenuPopup& popup : kMainMenu) {
    for (const MenuItem& item : popup.items) {
      if (item.kind == MenuItemKind::kCommand) offered.insert(item.id);
    }
  }
  for (int id : {ID_GAME_NEW, ID_GAME_AUTO, ID_GAME_MANUAL, ID_GAME_PC_FIRST, ID_LEVEL_BEGINNER,
                 ID_LEVEL_MEDIUM, ID_LEVEL_EXPERT, ID_LEVEL_CHAMPION, ID_LEVEL_CUSTOM, ID_APP_EXIT,
                 ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_HELP_RULES, ID_APP_ABOUT}) {
    EXPECT_EQ(offered.count(id), 1u) << id;
  }
  for (int id : kPlayPitCommands) EXPECT_EQ(offered.count(id), 0u) << id;
  // The 14 ids above were each found once, so a total of 14 leaves no room for a further command.
  EXPECT_EQ(offered.size(), 14u);
}

TEST(Accelerators, TableInResourceOrderWithItsFlagWords) {
  struct Entry {
    std::uint16_t flags, key, command;
  };
  // Flag word 2 marks an entry matched by character and 3 one matched by virtual key, the lowest
  // bit making the difference. The last entry's 0x83 is 3 with the end-of-table bit 0x80 added, so
  // an entry appended to the table must take that bit over from the Space entry.
  const Entry expected[] = {
      {2, '1', 32779}, {2, '2', 32780},  {2, '3', 32782},  {2, '4', 32783},  {2, '5', 32784},
      {2, '6', 32785}, {3, 0x1B, 57665}, {3, 0x70, 32775}, {3, 0x71, 32778}, {0x83, 0x20, 32776},
  };
  ASSERT_EQ(std::size(kAccelerators), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(kAccelerators[i].flags, expected[i].flags) << i;
    EXPECT_EQ(kAccelerators[i].key, expected[i].key) << i;
    EXPECT_EQ(kAccelerators[i].command, expected[i].command) << i;
    EXPECT_EQ(kAccelerators[i].padding, 0) << i;
    // Only the last entry carries the end-of-table bit.
    EXPECT_EQ((kAccelerators[i].flags & kAccelLastEntry) != 0, i + 1 == std::size(expected)) << i;
  }
}

// The two lookups keep to their own kind of entry, although both kinds store their code in the
// same field. Character '3' (pit index 2) gives 32782, for example, while 0x70 gives the rules
// command as a virtual key and nothing as a character.
TEST(Accelerators, LookUpByCharacterAndByKey) {
  for (int pit = 0; pit < 6; ++pit) {
    EXPECT_EQ(CommandForCharacter(U'1' + pit), kPlayPitCommands[pit]);
  }
  // Other characters, and the codes of the virtual keys taken as characters, play nothing:
  // a typed blank is not the Space key's entry.
  for (char32_t c : {U'0', U'7', U'a', U' ', char32_t{0x1B}, char32_t{0x70}}) {
    EXPECT_FALSE(CommandForCharacter(c).has_value()) << static_cast<int>(c);
  }
  EXPECT_EQ(CommandForVirtualKey(kVkEscape), ID_APP_EXIT);
  EXPECT_EQ(CommandForVirtualKey(kVkF1), ID_HELP_RULES);
  EXPECT_EQ(CommandForVirtualKey(kVkF2), ID_GAME_NEW);
  EXPECT_EQ(CommandForVirtualKey(kVkSpace), ID_GAME_PC_FIRST);
  // '1' is in the table as a character entry, so the virtual-key lookup has to pass over it.
  EXPECT_FALSE(CommandForVirtualKey('1').has_value());
}

// One row of a dialog template; position and size are in dialog units, not pixels.
struct ExpectedControl {
  int id;
  ControlClass cls;
  int x, y, cx, cy;
  std::uint32_t style, exStyle;
};

struct ExpectedDialog {
  int id;
  bool extended;
  std::uint32_t style;
  int x, y, cx, cy;
  std::vector<ExpectedControl> controls;
  int firstTabStop;  // the control that has the focus when the dialog opens
};

// Compares each dialog with its template field by field, controls included. Controls are compared
// by position, because their order is also the tab order.
TEST(DialogLayouts, MatchTheTemplates) {
  using enum ControlClass;
  const std::vector<ExpectedDialog> expected = {
      {100,
       false,
       0x80C800C0u,
       34,
       22,
       154,
       129,
       {{-1, kStatic, 67, 7, 20, 20, 0x50000003u, 0},
        {112, kStatic, 4, 32, 145, 18, 0x50020001u, 0},
        {113, kStatic, 2, 57, 149, 8, 0x50020001u, 0},
        {1, kButton, 60, 105, 32, 14, 0x50030001u, 0},
        {114, kStatic, 5, 75, 143, 18, 0x50020001u, 0}},
       IDOK},
      {101,
       false,
       0x90C800C0u,
       0,
       0,
       121,
       46,
       {{103, kEdit, 47, 16, 22, 12, 0x50810080u, 0},
        {1, kButton, 80, 6, 37, 14, 0x50010001u, 0},
        {2, kButton, 80, 26, 37, 14, 0x50010000u, 0},
        {119, kStatic, 0, 17, 44, 8, 0x50020002u, 0}},
       IDC_DEPTH},
      {116,
       true,
       0x90C800C0u,
       -2,
       0,
       311,
       283,
       {{101, kEdit, 5, 17, 301, 264, 0x50200804u, 0x20000u},
        {1, kButton, 1, 1, 32, 14, 0x50010000u, 0},
        {118, kStatic, 143, 4, 163, 8, 0x50020002u, 0}},
       IDOK},
  };
  ASSERT_EQ(std::size(kDialogs), expected.size());
  for (const ExpectedDialog& want : expected) {
    // The lookup goes by id, so the order of kDialogs is left open; the size check above rules out
    // extra dialogs.
    const DialogLayout* dialog = FindDialog(want.id);
    ASSERT_NE(dialog, nullptr) << want.id;
    EXPECT_EQ(dialog->extended, want.extended) << want.id;
    EXPECT_EQ(dialog->style, want.style) << want.id;
    EXPECT_EQ(dialog->exStyle, 0u) << want.id;
    EXPECT_EQ(dialog->helpId, 0u) << want.id;
    EXPECT_EQ((std::vector<int>{dialog->x, dialog->y, dialog->cx, dialog->cy}),
              (std::vector<int>{want.x, want.y, want.cx, want.cy}))
        << want.id;
    EXPECT_EQ(dialog->font.face, "Verdana");
    EXPECT_EQ(dialog->font.pointSize, 8);
    EXPECT_EQ(dialog->font.weight, 0);
    EXPECT_FALSE(dialog->font.italic);
    EXPECT_EQ(dialog->font.charset, 1);
    ASSERT_EQ(dialog->controls.size(), want.controls.size()) << want.id;
    // 0 stands for "none found yet", which works because no control here has id 0; the static icon
    // uses -1.
    int firstTabStop = 0;
    for (std::size_t i = 0; i < want.controls.size(); ++i) {
      const DialogControl& got = dialog->controls[i];
      const ExpectedControl& c = want.controls[i];
      SCOPED_TRACE(testing::Message() << "dialog " << want.id << " control " << i + 1);
      EXPECT_EQ(got.id, c.id);
      EXPECT_EQ(got.controlClass, c.cls);
      EXPECT_EQ((std::vector<int>{got.x, got.y, got.cx, got.cy}),
                (std::vector<int>{c.x, c.y, c.cx, c.cy}));
      EXPECT_EQ(got.style, c.style);
      EXPECT_EQ(got.exStyle, c.exStyle);
      EXPECT_EQ(got.style & (kWsChild | kWsVisible), kWsChild | kWsVisible);
      // The low style bits mean different things for each control class, so the class is tested
      // before the type is read. The About dialog's first control, style 0x50000003, is the one
      // icon.
      const bool isIcon =
          got.controlClass == ControlClass::kStatic && (got.style & kSsTypeMask) == kSsIcon;
      EXPECT_EQ(got.iconId, isIcon ? IDR_MAINFRAME : 0);
      // Keeps the first control with the tab-stop bit, 0x10000. In the rules dialog the edit
      // (0x50200804) lacks it and the button after it (0x50010000) has it, so the focus starts on
      // OK.
      if (firstTabStop == 0 && (got.style & kWsTabStop) != 0) firstTabStop = got.id;
    }
    EXPECT_EQ(firstTabStop, want.firstTabStop) << want.id;
  }
  EXPECT_EQ(FindDialog(102), nullptr);
}

TEST(DialogLayouts, ControlsAreFoundByIdAndStylesDecode) {
  const DialogLayout& level = *FindDialog(IDD_LEVEL);
  const DialogControl* depth = FindControl(level, IDC_DEPTH);
  ASSERT_NE(depth, nullptr);
  // Adds up to the template's 0x50810080: 0x40000000 child, 0x10000000 visible, 0x800000 border,
  // 0x10000 tab stop and 0x80 automatic scrolling.
  EXPECT_EQ(depth->style, kWsChild | kWsVisible | kWsBorder | kWsTabStop | kEsAutoHScroll);
  // The rules text has number 101, the same as the Level dialog itself, but the search covers a
  // dialog's controls and not its own id.
  EXPECT_EQ(FindControl(level, IDC_RULES_TEXT), nullptr);
  // Level's OK is the default button, Cancel a plain one.
  EXPECT_EQ(FindControl(level, IDOK)->style & kBsTypeMask, kBsDefPushButton);
  EXPECT_EQ(FindControl(level, IDCANCEL)->style & kBsTypeMask, kBsPushButton);
  const DialogLayout& rules = *FindDialog(IDD_RULES);
  EXPECT_EQ(FindControl(rules, IDOK)->style & kBsTypeMask, kBsPushButton);
  EXPECT_EQ(FindControl(rules, IDC_RULES_TEXT)->style,
            kWsChild | kWsVisible | kWsVScroll | kEsReadOnly | kEsMultiline);
  EXPECT_EQ(FindControl(rules, IDC_RULES_COPYRIGHT)->style & kSsTypeMask, kSsRight);
  EXPECT_EQ(FindControl(*FindDialog(IDD_ABOUT), IDC_ABOUT_VERSION)->style & kSsTypeMask, kSsCenter);
  // This is the About dialog's style; the other two add the visible bit, 0x10000000, giving
  // 0x90C800C0.
  EXPECT_EQ(kDialogStyle, 0x80C800C0u);
}

// The inputs 154, 129 and -2 come from the layouts above: the About dialog's width and height and
// the rules dialog's x. Halves round away from zero, so plain integer division, which would turn
// 269.5 into 269, does not meet these values.
TEST(DialogLayouts, DialogUnitsBecomePixelsRounded) {
  // A font 7 pixels wide on average and 16 high: x * 7 / 4 and y * 16 / 8.
  EXPECT_EQ(DialogUnitsToPixelsX(154, 7), 270);  // 269.5 rounds up
  EXPECT_EQ(DialogUnitsToPixelsX(-2, 7), -4);    // -3.5 rounds away from zero
  EXPECT_EQ(DialogUnitsToPixelsX(1, 7), 2);      // 1.75
  EXPECT_EQ(DialogUnitsToPixelsX(1, 5), 1);      // 1.25
  EXPECT_EQ(DialogUnitsToPixelsY(129, 16), 258);
  EXPECT_EQ(DialogUnitsToPixelsY(3, 13), 5);  // 4.875
}

// A missing string and a blank one are different results: the scroll indicator's text is a single
// space, while an id without an entry gives an empty optional.
TEST(StringTable, TableHoldsTitleBlankAndNumberMessage) {
  EXPECT_EQ(FindString(IDR_MAINFRAME), "Tirsu - Quorvel");
  EXPECT_EQ(kWindowTitle.find('\n'), std::string_view::npos);
  EXPECT_EQ(FindString(ID_INDICATOR_SCRL), " ");
  EXPECT_EQ(FindString(IDS_PARSE_UNSIGNED), "Please enter a positive integer.");
  // No idle message: showing it empties the status bar.
  EXPECT_FALSE(FindString(AFX_IDS_IDLEMESSAGE).has_value());
  EXPECT_FALSE(FindString(0).has_value());
  EXPECT_EQ(std::size(kStrings), 3u);
}

TEST(VersionInfo, NamesProductVersionAndAuthor) {
  const std::array<std::uint16_t, 4> version = {1, 6, 0, 1};
  EXPECT_EQ(kVersionInfo.fileVersion, version);
  EXPECT_EQ(kVersionInfo.productVersion, version);
  EXPECT_EQ(kVersionInfo.fileVersionText, "1.6.0");
  EXPECT_EQ(kVersionInfo.productVersionText, "1.6.0");
  for (std::string_view field : {kVersionInfo.fileDescription, kVersionInfo.internalName,
                                 kVersionInfo.originalFilename, kVersionInfo.productName}) {
    EXPECT_NE(field.find("Tirsu"), std::string_view::npos) << field;
  }
  EXPECT_NE(kVersionInfo.legalCopyright.find("Quorvel"), std::string_view::npos);
  EXPECT_EQ(kVersionInfo.companyName, "Quorvel");
  EXPECT_EQ(kVersionInfo.language, 0x0409);
  EXPECT_EQ(kVersionInfo.codePage, 1252);
}

TEST(PictureTable, BitmapsByNumber) {
  // The number of IDR_MAINFRAME serves several kinds of resource: the toolbar bitmap here, the
  // window title in the string table and the icon in the About dialog.
  EXPECT_EQ(BitmapPath(IDR_MAINFRAME), ":/res/toolbar.png");
  EXPECT_EQ(BitmapPath(IDB_BOARD_TEXTURE), ":/res/board_texture.png");
  EXPECT_EQ(BitmapPath(IDB_SEED), ":/res/seed.png");
  EXPECT_EQ(BitmapPath(IDB_SEED_MASK), ":/res/seed_mask.png");
  EXPECT_EQ(BitmapPath(IDB_PIT), ":/res/pit.png");
  EXPECT_EQ(BitmapPath(IDB_PIT_MASK), ":/res/pit_mask.png");
  EXPECT_EQ(kIcon.path, ":/res/icon.png");
  // The toolbar: four pictures for the five buttons, the separator takes none.
  EXPECT_EQ(std::count(std::begin(kToolbarButtons), std::end(kToolbarButtons), ID_SEPARATOR), 1);
  // kToolbarImageCount leaves out the separator, hence the + 1: four pictures and one separator
  // make five entries. With the separator at index 3, the button at index 4 takes the fourth
  // picture, so a button's index can't be used directly as its picture number.
  EXPECT_EQ(std::size(kToolbarButtons), static_cast<std::size_t>(kToolbarImageCount + 1));
  EXPECT_EQ(kToolbarButtons[3], ID_SEPARATOR);
}

}  // namespace
}  // namespace tirsu::res
