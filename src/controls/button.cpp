/*
 * Builds a push button from a single clip and swaps its picture as the state bits change. The
 * constructor cuts the clip into three looks and lays the caption over them; UpdateState then
 * keeps one look visible and restarts it from its first frame. The rest methods report when a tick
 * would change nothing but times, and Invalidate widens an inner change to the whole button.
 */
#include "controls/button.h"

#include <algorithm>

#include "engine/window.h"
#include "graphics/text.h"

namespace {

// The caption's text: centred, measured, 20 pixels high and of normal weight.
OText* NewCaptionText(const char* text) {
  auto* t = new OText(text);
  t->autoSize = true;
  t->align = AlignLeft | AlignRight | AlignTop | AlignBottom;
  TextStyle style = t->style;
  style.height = 20;
  style.weight = 400;
  t->SetStyle(style);
  return t;
}

}  // namespace

OClip* OButton::MakeLook(OClip& clip, int first, int end) {
  const int n = static_cast<int>(clip.frames.size());
  if (end <= first) end = first + 1;  // an empty range shows the frame it starts at
  auto* look = new OClip;
  for (int i = std::max(first, 0); i < std::min(end, n); ++i) look->AddFrame(clip.frames[size_t(i)]->Clone());
  if (look->frames.empty()) {
    Release(look);
    return nullptr;
  }
  look->fps = clip.fps;
  return look;
}

OButton::OButton(const char* captionText, const char* clipFile, int normalStart, int hoverStart,
                 int pressedStart, bool focusable) {
  acceptsFocus = focusable;
  SetSize(0, 0, 0);

  auto* file = new OClip;
  if (!clipFile || !file->LoadFile(clipFile) || file->frames.empty()) {
    // A file that fails to load still leaves one frame here, so the index fallbacks below have
    // something to point at.
    file->Clear();
    file->AddFrame(new OClip);  // one empty picture
  }
  fps = file->fps;
  const int n = static_cast<int>(file->frames.size());
  // Starts past the end fall back to the last frame. With two frames and starts 0, 1, 2,
  // pressedStart becomes 1, so hover's range is empty and it shows frame 1 as well.
  if (n < 3 || pressedStart >= n) pressedStart = n - 1;
  if (n < 2 || hoverStart >= n) hoverStart = n - 1;
  if (n < 1 || normalStart >= n) normalStart = n - 1;

  normal = MakeLook(*file, normalStart, hoverStart);
  hover = MakeLook(*file, hoverStart, pressedStart);
  pressed = MakeLook(*file, pressedStart, n);
  Release(file);
  for (OClip* look : {normal.Get(), hover.Get(), pressed.Get()}) {
    if (!look) continue;
    look->SetVisible(look == normal);
    AddFrame(look);
  }

  // Added after the looks, because CloneButtonInto finds the four parts by their position.
  caption = new OGroup;
  caption->align = AlignLeft | AlignRight | AlignTop | AlignBottom;
  caption->AddFrame(NewCaptionText(captionText));
  AddFrame(caption);

  if (width <= 0 || height <= 0) SetSize(60, 30, 0);
  // A 3-pixel border round the caption, the text centred in it.
  caption->SetSize(width - 6, height - 6, depth > 6 ? depth - 6 : 0);
  UpdateState();
}

OText* OButton::CaptionText() const {
  if (!caption || caption->frames.empty()) return nullptr;
  return dynamic_cast<OText*>(caption->frames.front());
}

void OButton::SetText(const char* text) {
  if (OText* t = CaptionText()) t->SetText(text);
}

const char* OButton::GetText() {
  OText* t = CaptionText();
  return t ? t->GetText() : nullptr;
}

void OButton::SetTextStyle(const TextStyle& style) {
  if (OText* t = CaptionText()) t->SetStyle(style);
}

void OButton::UpdateState() {
  if (flags == prevFlags || !window) return;
  OClip* look = normal;
  // Holding the press while the pointer is elsewhere gives the normal look, or the hover look if
  // the button has the focus; KeyDown needs no pointer.
  if (((flags & Pressed) && (flags & Hover)) || (flags & KeyDown))
    look = pressed;
  else if (((flags & Hover) && !(flags & Pressed)) || (flags & Focused))
    look = hover;
  if (look && !look->frames.empty()) {
    // A look the button's steps passed over at rest starts from its last step,
    // as one ticked by every step would: the stamps are paid first, while the
    // looks are as they were.
    window->PayRestStamps();
    for (OClip* other : {normal.Get(), hover.Get(), pressed.Get()})
      if (other != look && other) other->SetVisible(false);
    look->clipTick = frameTime;
    look->GoTo(0, true);
    look->SetVisible(true);
  }
  bool done = true;
  RectD all{winX, winY, winX + width, winY + height};
  Invalidate(this, &done, 0, all);
  OControl::UpdateState();
}

bool OButton::StepsChangeOnlyTimes(uint32_t now) const {
  if (Moving()) return false;
  for (const OGraph* f : frames) {
    if (f == normal.Get() || f == hover.Get() || f == pressed.Get()) {
      // Hidden looks are passed over, since UpdateState restarts a look when it shows it.
      if (f->visible && !static_cast<const OClip*>(f)->StepsChangeNothing(now)) return false;
    } else {
      uint32_t due = UINT32_MAX;
      // A child that sets a due time will need a later step, so it counts as rest only while due
      // is untouched.
      if (!f->AtRest(now, due) || due != UINT32_MAX) return false;
    }
  }
  return true;
}

bool OButton::AtRest(uint32_t now, uint32_t& wait) const {
  return StepsChangeOnlyTimes(now) || OGroup::AtRest(now, wait);
}

void OButton::StampRest(uint32_t now) {
  OGroup::StampRest(now);
  // Unsigned subtraction keeps the elapsed time right across a wrap of the clock; at 10 frames per
  // second a step is due after 100 ms.
  const bool due = static_cast<uint32_t>(now - frameTime) * static_cast<uint32_t>(fps) >= 1000u;
  if (!frames.empty() && due && StepsChangeOnlyTimes(now)) frameTime = now;
}

void OButton::Invalidate(OGraph*, bool* done, uint8_t, RectD&) {
  if (!visible) return;
  RectD own{winX, winY, winX + width, winY + height};
  ClipToVisible(own);
  // Each pass takes its rectangle by reference, so the first works on a copy and own stays as
  // clipped for the second.
  RectD leaving = own;
  OGraph::Invalidate(this, done, 1, leaving);
  bool anyShown = std::any_of(frames.begin(), frames.end(), [](OGraph* f) { return f->visible; });
  if (anyShown) OGraph::Invalidate(this, done, 0, own);
}

OGraph* OButton::Clone() { return CloneButtonInto(new OButton); }

OGraph* OButton::CloneButtonInto(OButton* copy) {
  if (!CopyControlFrom(copy)) return copy;
  auto look = [&](size_t i) -> OGraph* { return i < copy->frames.size() ? copy->frames[i] : nullptr; };
  copy->normal = dynamic_cast<OClip*>(look(0));
  copy->hover = dynamic_cast<OClip*>(look(1));
  copy->pressed = dynamic_cast<OClip*>(look(2));
  copy->caption = dynamic_cast<OGroup*>(look(3));
  return copy;
}

void OButton::Clear() {
  // A clone may share these children and keep them alive, so the links would not turn null by
  // themselves.
  normal = hover = pressed = nullptr;
  caption = nullptr;
  OControl::Clear();
}
