// The widget list and destruction through the widgets' own procedures, with stand-in widgets
// that make no X call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace {

std::vector<std::string> log_lines;
int live_display;  // any non-null display marks a widget live
Display* const kLive = reinterpret_cast<Display*>(&live_display);

struct Probe : gwk {
  std::string name;
  Probe* member = nullptr;  // an embedded widget, when this probe holds one
  explicit Probe(std::string n, Window par, Window own, bool container = false)
      : name(std::move(n)) {
    parent = par;
    handle = own;
    display = kLive;
    is_container = container;
    destroy_proc = [](void* g) {
      auto* p = static_cast<Probe*>(static_cast<gwk*>(g));
      log_lines.push_back("destroy " + p->name);
      p->display = nullptr;
    };
    delete_proc = [](void* g) {
      auto* p = static_cast<Probe*>(static_cast<gwk*>(g));
      log_lines.push_back("delete " + p->name);
      delete p;
    };
  }
};

// A container made by new that embeds a member widget, as a drop-down embeds its list.
struct Holder : Probe {
  Probe inner;
  Holder(Window par, Window own) : Probe("holder", par, own, true), inner("inner", own, 0) {
    auto_delete = true;
    delete_proc = [](void* g) {
      log_lines.push_back("delete holder");
      delete static_cast<Holder*>(static_cast<gwk*>(g));
    };
  }
};

TEST(WidgetList, ConstructionOrderAndUnlinking) {
  gwk* before = gwk::last_gwk;
  auto* a = new Probe("a", 1, 10);
  auto* b = new Probe("b", 1, 11);
  EXPECT_EQ(a->prev, before);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(gwk::last_gwk, b);
  delete b;
  EXPECT_EQ(gwk::last_gwk, a);
  EXPECT_EQ(a->next, nullptr);
  delete a;
  EXPECT_EQ(gwk::last_gwk, before);
}

TEST(WidgetList, FindSkipsDeadWidgets) {
  Probe dead("dead", 1, 10), live("live", 1, 11);
  dead.id = live.id = 7;
  dead.display = nullptr;
  EXPECT_EQ(gwk::find(1, 7), &live);
  live.display = nullptr;
  EXPECT_EQ(gwk::find(1, 7), nullptr);
}

// The walk survives deletions that unlink several list entries at once: the holder's member
// goes with it, and the children inside the holder go first.
TEST(WidgetList, DestroyChildrenOfFreesAutoDeleteWidgetsInsideContainers) {
  log_lines.clear();
  auto* holder = new Holder(1, 20);
  auto* inside = new Probe("inside", 20, 21);
  inside->auto_delete = true;
  Probe sibling("sibling", 1, 22);
  Probe elsewhere("elsewhere", 2, 23);
  gwk::destroy_children_of(1);
  const std::vector<std::string> expected = {"destroy inner", "destroy inside", "delete inside",
                                             "destroy holder", "delete holder",
                                             "destroy sibling"};
  EXPECT_EQ(log_lines, expected);
  EXPECT_NE(elsewhere.display, nullptr);
  EXPECT_EQ(sibling.display, nullptr);
  (void)holder;
}

// A widget whose destroy procedure leaves it live is visited once, not for ever.
TEST(WidgetList, DestroyChildrenOfVisitsAStubbornWidgetOnce) {
  Probe stubborn("stubborn", 3, 30);
  stubborn.destroy_proc = gwk::default_destroy_proc;
  gwk::destroy_children_of(3);
  EXPECT_NE(stubborn.display, nullptr);
}

TEST(WidgetList, AWidgetWithoutDeleteProcedureSaysSoAndStays) {
  Probe* p = new Probe("orphan", 4, 40);
  p->auto_delete = true;
  p->delete_proc = gwk::default_delete_proc;
  testing::internal::CaptureStdout();
  gwk::destroy(p);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "GWK problem: Someone's forgotton to set a delete proc! Memory leak!\n");
  delete p;
}

}  // namespace
