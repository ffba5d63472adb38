// The edit field's cut, copy and paste through the X PRIMARY selection (type STRING): the
// field owns PRIMARY after a copy and serves any client's request from clip_text; a paste asks
// the owner and inserts the answer when its SelectionNotify arrives, and only then.
#include <X11/Xatom.h>

#include <cstring>

#include "toolkit/toolkit.h"

bool gwk_edit::copy_selection_to_clipboard() {
  clamp_positions();
  if (sel_anchor == sel_end) selecting = false;
  if (selecting) {
    int lo = sel_anchor < sel_end ? sel_anchor : sel_end;
    int hi = sel_anchor < sel_end ? sel_end : sel_anchor;
    clip_text = text.Mids(lo, hi - lo);
  }
  return XSetSelectionOwner(display, XA_PRIMARY, handle, CurrentTime) != 0;
}

void gwk_edit::copy() {
  if (selecting) copy_selection_to_clipboard();
}

void gwk_edit::cut() {
  if (selecting) {
    copy_selection_to_clipboard();
    replace_selection("");
  }
}

bool gwk_edit::get_clipboard_text() {
  Window own = XGetSelectionOwner(display, XA_PRIMARY);
  if (own == None) {
    clip_text = "";
    return false;
  }
  if (own == handle) return false;
  XEvent ev{};
  ev.xselectionrequest.type = SelectionRequest;
  ev.xselectionrequest.display = display;
  ev.xselectionrequest.owner = own;
  ev.xselectionrequest.requestor = handle;
  ev.xselectionrequest.selection = XA_PRIMARY;
  ev.xselectionrequest.target = XA_STRING;
  ev.xselectionrequest.property = XA_CUT_BUFFER0;
  ev.xselectionrequest.time = CurrentTime;
  XSendEvent(display, own, False, 0, &ev);
  clip_text = "";
  request_pending = true;
  return true;
}

void gwk_edit::paste() {
  if (!get_clipboard_text()) replace_selection(clip_text.c_str());
}

void gwk_edit::serve_selection_request(XSelectionRequestEvent* rq) {
  Display* d = display;
  Atom prop = rq->property != None ? rq->property : XA_CUT_BUFFER0;
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = d;
  reply.xselection.requestor = rq->requestor;
  reply.xselection.time = CurrentTime;
  // Targets other than STRING get the all-zero reply.
  if (rq->target == XA_STRING) {
    XChangeProperty(d, rq->requestor, prop, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<unsigned char*>(clip_text.c_str()), clip_text.Length());
    reply.xselection.selection = rq->selection;
    reply.xselection.target = XA_STRING;
    reply.xselection.property = prop;
  }
  XSendEvent(d, rq->requestor, False, 0, &reply);
}

void gwk_edit::receive_selection(XSelectionEvent* sn) {
  // Only the answer to our own request is inserted.
  if (!request_pending) return;
  request_pending = false;
  if (sn->property == None || sn->target != XA_STRING) return;
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, handle, sn->property, 0, 5000, True, XA_STRING, &type, &format,
                         &n, &after, &data) == Success &&
      type == XA_STRING && data) {
    EasyStr s;
    if (n) {
      s.SetLength(int(n));
      std::memcpy(s.c_str(), data, n);
    }
    replace_selection(s.c_str());
    clip_text = "";
    draw(true);
    if (notifyproc) notifyproc(this, 2, 0);
  }
  if (data) XFree(data);
}
