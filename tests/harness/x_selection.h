// The selection owner's side of a request, for tests whose own window owns a selection.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

// Answers RQ with TEXT as a STRING in the requestor's property, and tells it so.
inline void answer_selection_request(Display* dpy, const XSelectionRequestEvent& rq, const char* text)
{
  XChangeProperty(dpy, rq.requestor, rq.property, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text), int(std::strlen(text)));
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = rq.requestor;
  reply.xselection.selection = rq.selection;
  reply.xselection.target = XA_STRING;
  reply.xselection.property = rq.property;
  reply.xselection.time = rq.time;
  XSendEvent(dpy, rq.requestor, False, 0, &reply);
  XSync(dpy, False);
}
