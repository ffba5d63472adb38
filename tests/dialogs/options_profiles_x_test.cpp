// The options window's Profiles page on the test server: selecting a profile shows its groups,
// and a click on a group's tick writes the profile at once.
#include "tests/dialogs/dialog_x_fixture.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fstream>
#include <string>

#include "dialogs/dialogs.h"
#include "dialogs/options_x11.h"
#include "support/config_store.h"


namespace {

class ProfilesPageX : public DialogX {
protected:
  void SetUp() override
  {
    DialogX::SetUp();
    OptionBox.ProfileDir = store_folder("profiles").c_str();
    OptionBox.ProfileSel = "";
    OptionBox.Page = OPTPAGE_PROFILES;
  }
  void TearDown() override
  {
    OptionBox.Hide();
    TOptionBox::ProfilePageUpdate = nullptr;
    DialogX::TearDown();
  }
};

TEST_F(ProfilesPageX, ATickClickWritesTheProfileAtOnce)
{
  const std::string p = dir + "/profiles/game.ini";
  std::ofstream(p) << "[ProfileSections]\r\nGeneral=4096\r\n[Main]\r\nPasteSpeed=3\r\n";
  ASSERT_TRUE(open_at_corner(OptionBox));
  gwk* controls = by_id(2109);
  ASSERT_NE(controls, nullptr);
  EXPECT_FALSE(mapped(controls->handle));

  auto* view = static_cast<gwk_listview*>(by_id(2100));
  click(view->handle, 60, view->row_height / 2 + 1);
  pump(80);
  ASSERT_STREQ(OptionBox.ProfileSel, p.c_str());
  ASSERT_TRUE(mapped(controls->handle)) << "a profile is selected";
  auto* sections = static_cast<gwk_listview*>(by_id(2112));
  ASSERT_NE(sections, nullptr);
  // The third row, "General", shows the file's skip, in its data and its picture.
  EXPECT_EQ(sections->item_list[2].Data[0], 61 + 101);
  EXPECT_EQ(sections->item_list[0].Data[0], 48 + 101);
  auto shows_check = [&](int row, int icon) {
    const int b = sections->border, rh = sections->row_height;
    return shows_icon(sections->handle, b + 5, b + row * rh + (rh - Ico16.IconHeight) / 2, Ico16, icon,
                      gwk::col_white);
  };
  EXPECT_TRUE(shows_check(0, 48)) << differs;
  EXPECT_TRUE(shows_check(2, 61)) << differs;

  // The tick of "Machine and TOS", the first row, clicked off.
  const int rh = sections->row_height;
  click(sections->handle, 10, rh / 2 + 1);
  pump(80);
  EXPECT_EQ(GetCSFInt("ProfileSections", "Machine and TOS", 0, p.c_str()), 4096);
  EXPECT_EQ(sections->item_list[0].Data[0], 61 + 101);
  EXPECT_TRUE(shows_check(0, 61)) << differs;
  // And "General" back on.
  click(sections->handle, 10, 2 * rh + rh / 2 + 1);
  pump(80);
  EXPECT_EQ(GetCSFInt("ProfileSections", "General", 0, p.c_str()), 8192);
  EXPECT_TRUE(shows_check(2, 48)) << differs;
  EXPECT_EQ(GetCSFInt("Main", "PasteSpeed", 0, p.c_str()), 3) << "the rest of the profile stays";
}

}  // namespace
