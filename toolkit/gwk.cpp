// The widget list: every constructed widget object, in order of construction, linked from
// gwk::first_gwk. A member widget is constructed after its container's base, so it follows its
// container. Destruction goes through each widget's two procedures: destroy_proc removes the
// window and X resources, delete_proc frees an object made by new.
#include <cstdio>

#include "toolkit/toolkit.h"

int cWinProc = 0, cWinThis = 0;

gwk* gwk::first_gwk = nullptr;
gwk* gwk::last_gwk = nullptr;
gwk::LiveGuard* gwk::live_guards = nullptr;

gwk::LiveGuard::LiveGuard(gwk* g) : widget(g), outer(live_guards) { live_guards = this; }
gwk::LiveGuard::~LiveGuard() { live_guards = outer; }

gwk::gwk() : destroy_proc(default_destroy_proc), delete_proc(default_delete_proc) {
  prev = last_gwk;
  if (last_gwk) last_gwk->next = this;
  else first_gwk = this;
  last_gwk = this;
}

gwk::~gwk() {
  for (LiveGuard* g = live_guards; g; g = g->outer) {
    if (g->widget == this) g->widget = nullptr;
  }
  if (prev) prev->next = next;
  else first_gwk = next;
  if (next) next->prev = prev;
  else last_gwk = prev;
}

gwk* gwk::find(Window parent, int id) {
  for (gwk* g = first_gwk; g; g = g->next) {
    if (g->display && g->parent == parent && g->id == id) return g;
  }
  return nullptr;
}

void gwk::destroy(gwk* widget) {
  if (widget == nullptr) return;
  bool del = widget->auto_delete;
  widget->destroy_proc(widget);
  if (del) widget->delete_proc(widget);
}

// Deleting a widget also unlinks the members embedded in it, so the walk never keeps a pointer
// across a destruction: it starts again from the head, passing over the widgets it has done.
void gwk::destroy_children_of(Window win) {
  std::vector<gwk*> done;
  for (;;) {
    gwk* g = first_gwk;
    for (; g; g = g->next) {
      if (g->display == nullptr || g->parent != win) continue;
      bool seen = false;
      for (gwk* d : done) seen = seen || d == g;
      if (!seen) break;
    }
    if (g == nullptr) return;
    done.push_back(g);
    if (g->is_container && g->handle) destroy_children_of(g->handle);
    destroy(g);
  }
}

void gwk::forget_children_of(Window win) {
  for (gwk* g = first_gwk; g; g = g->next) {
    if (g->display == nullptr || g->parent != win) continue;
    if (g->is_container && g->handle) forget_children_of(g->handle);
    g->display = nullptr;
    g->handle = 0;
  }
}

void gwk::default_destroy_proc(void*) {}

void gwk::default_delete_proc(void*) {
  std::printf("GWK problem: Someone's forgotton to set a delete proc! Memory leak!\n");
}
