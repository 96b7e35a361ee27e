/*
 * Loads clips from clip files, plays their frames, and passes window, position and drawing changes
 * on to those frames. Load parses the bytes and Build turns images into bitmaps and adds them as
 * frames. Tick enters the next frame through GoTo, which runs that frame's script; the script may
 * pick another successor, stop the clip or destroy it. Code that goes on after a script therefore
 * holds a link to the clip and tests it before touching a member.
 */
#include "graphics/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/window.h"
#include "graphics/bitmap.h"
#include "graphics/clip_file.h"
#include "graphics/game_file.h"
#include "platform/clock.h"
#include "platform/whole_file.h"

bool OClip::LoadFile(const char* name) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(ResolveGameFileName(name), MaxGameFileBytes, bytes)) return false;
  return Load(bytes.data(), static_cast<int32_t>(bytes.size()));
}

bool OClip::Load(const uint8_t* data, int32_t length) {
  if (cloneCount > 0) return true;
  Clear();
  if (!data || length < 0) return false;
  ClipFileData file;
  std::string error;
  if (!ParseClipFile(data, static_cast<size_t>(length), file, error)) return false;
  return Build(file);
}

bool OClip::Build(ClipFileData& file) {
  fps = file.fps;
  std::vector<Link<OBitmap>> images;
  for (ImageData& data : file.images) {
    auto* image = new OBitmap();
    image->Adopt(std::move(data));
    images.push_back(image);
  }
  for (const ClipFrameData& record : file.frames) {
    // The parser guarantees the index; every use after the first shares the pixels.
    OGraph* frame = images[static_cast<size_t>(record.imageIndex)].Get();
    // AddFrame gives an image its parent on first use, so a parent here means the bitmap is taken
    // and this frame needs a clone.
    if (frame->GetParent()) frame = frame->Clone();
    width = std::max(width, frame->width);
    height = std::max(height, frame->height);
    frame->script = record.script;
    frame->SetPosition(record.x, record.y, record.z);
    AddFrame(frame);
  }
  // An image that no frame used has no parent to release it later, so it goes now.
  for (OBitmap* image : images)
    if (image && !image->GetParent()) Release(image);
  return true;
}

void OClip::Clear() {
  // A frame's release may take others of them with it.
  const std::vector<GraphLink> old(frames.begin(), frames.end());
  frames.clear();
  script.clear();
  count = 0;
  // The list is already empty, so a RemoveFrame call made by a release finds nothing to erase
  // while this loop runs.
  for (OGraph* f : old) Release(f);
}

void OClip::SetLocked(bool isLocked) {
  locked = isLocked;
  for (OGraph* f : frames) f->SetLocked(isLocked);
}

void OClip::SetTranslucency(int32_t t) {
  translucency = t;
  for (OGraph* f : frames) f->SetTranslucency(t);
}

void OClip::AddFrame(OGraph* child) {
  if (!child) return;
  width = std::max(width, child->relX + child->width);
  height = std::max(height, child->relY + child->height);
  depth = std::max(depth, child->relZ + child->depth);
  child->SetVisible(frames.empty());  // the first frame shows, later ones wait
  frames.push_back(child);
  // The clip runs at least as fast as its fastest child: adding one of rate 12 to a clip of rate 8
  // makes it 12.
  fps = std::max(fps, child->ClipFrameRate());
  child->SetParent(this);
  if (window) child->SetWindow(window);
  count = static_cast<int32_t>(frames.size());
}

void OClip::RemoveFrame(OGraph* child) {
  auto it = std::find(frames.begin(), frames.end(), child);
  if (it == frames.end()) return;
  // A child being released hides and leaves its window within Release, so here it only comes off
  // the list.
  if (!(child->status & Releasing)) {
    child->SetVisible(false);
    child->parent = nullptr;
    child->SetWindow(nullptr);
  }
  // Leaving the window can run a child's script, so the list is searched again instead of reusing
  // the first iterator.
  it = std::find(frames.begin(), frames.end(), child);
  if (it != frames.end()) frames.erase(it);
  count = static_cast<int32_t>(frames.size());
}

// Only the list entry goes; OGraph::SetParent calls this and then sets the child's new parent
// itself.
void OClip::DetachChild(OGraph* child) {
  auto it = std::find(frames.begin(), frames.end(), child);
  if (it != frames.end()) frames.erase(it);
  count = static_cast<int32_t>(frames.size());
}

void OClip::GoTo(int index, bool now) {
  // A window at rest owes its objects their stamps, and one in play those it
  // passed over: the clip's last tick is read below.
  Stir();
  if (window) window->PayRestStamps();
  stopped = false;
  if (!ValidFrame(index)) return;
  if (!now) {
    next = index;
    return;
  }
  if (current != index && ValidFrame(current)) frames[size_t(current)]->SetVisible(false);
  if (index != current) frames[size_t(index)]->SetVisible(true);
  current = index;
  frameTime = clipTick;
  // The script may destroy the clip, so no member may be used after this call.
  RunScript();
}

void OClip::StopAt(int index, bool now) {
  if (!ValidFrame(index)) return;
  // The pending stop replaces the frame's own script for one entry, so a frame whose script would
  // jump elsewhere still holds.
  pending = {clipfile::ScriptStop};
  if (!now) {
    next = index;
    return;
  }
  const GraphLink self(this);
  GoTo(index, true);
  // The frame's script may have destroyed the clip.
  if (self) stopped = true;
}

void OClip::RunScript() {
  if (!ValidFrame(current)) return;
  // The default successor wraps round: with three frames, 0 leads to 1 and 2 leads back to 0.
  // Commands below may replace it.
  next = current + 1 < static_cast<int>(frames.size()) ? current + 1 : 0;
  // Working on a copy lets a command set pending for the next entry while this list is still being
  // read.
  const std::vector<int32_t> commands = pending.empty() ? frames[size_t(current)]->script : pending;
  pending.clear();
  // Arguments are skipped, not run: on a clip of three frames the list 4, 2 makes frame 2 next
  // with a pending stop, and the 2 is not taken for a destroy command.
  for (size_t i = 0; i < commands.size(); ++i) {
    const bool hasArgument = i + 1 < commands.size();
    switch (commands[i]) {
      case clipfile::ScriptStop:
        stopped = true;
        break;
      case clipfile::ScriptDestroy:
        Release(this);
        return;
      case clipfile::ScriptGoTo:
        if (!hasArgument) break;
        stopped = false;
        if (ValidFrame(commands[i + 1])) next = commands[i + 1];
        ++i;
        break;
      case clipfile::ScriptStopAt:
        if (!hasArgument) break;
        if (ValidFrame(commands[i + 1])) {
          pending = {clipfile::ScriptStop};
          next = commands[i + 1];
        }
        ++i;
        break;
      default:
        break;
    }
  }
}

void OClip::Tick(uint32_t now) {
  clipTick = now;
  // A stopped clip does not move either, because its velocity is applied by the base call at the
  // end.
  if (frames.empty() || stopped || !window) return;
  // Multiplying avoids a rounded period: at 30 frames per second 33 ms gives 990 and waits, 34 ms
  // gives 1020 and steps. A rate of 0 never gets there, and the unsigned difference stays right
  // when the clock wraps.
  if (static_cast<uint32_t>(now - frameTime) * static_cast<uint32_t>(fps) >= 1000u) {
    const GraphLink self(this);
    GoTo(next, true);
    if (!self) return;  // a destroy script ended the clip
    if (ValidFrame(current)) frames[size_t(current)]->Tick(now);
    frameTime = now;
  }
  OGraph::Tick(now);
}

bool OClip::AtRest(uint32_t now, uint32_t& wait) const {
  // This must match the early return of Tick; otherwise the clip rests only until its next frame
  // step, which StepAtRest works into wait.
  if (frames.empty() || stopped || !window) return true;
  return !Moving() && StepAtRest(now - frameTime, fps, wait);
}

bool OClip::StepsChangeNothing(uint32_t now) const {
  if (frames.empty() || stopped || !window) return true;
  // An invalid next is accepted, such as the 1 that SetParent leaves on a one-frame clip, because
  // GoTo then returns without entering a frame.
  if (Moving() || frames.size() != 1 || (ValidFrame(next) && next != current) || !pending.empty() ||
      !frames[0]->script.empty())
    return false;
  // The frame can only lower this value, so finding it unchanged means that nothing is due.
  uint32_t due = UINT32_MAX;
  return frames[0]->AtRest(now, due) && due == UINT32_MAX;
}

void OClip::StampRest(uint32_t now) {
  clipTick = now;
  // lastTick is written only where Tick would have reached its base call.
  if (!(frames.empty() || stopped || !window)) lastTick = now;
}

void OClip::SetWindow(OWindow* w) {
  if (w == window) return;
  OGraph::SetWindow(w);
  // The copy holds links because a frame's SetWindow may run a script that destroys frames.
  for (OGraph* f : std::vector<GraphLink>(frames.begin(), frames.end()))
    if (f) f->SetWindow(w);
  const GraphLink self(this);
  RunScript();
  if (!self) return;
  clipTick = frameTime = platform::TimeGetTime();
}

void OClip::SetParent(OGraph* p) {
  if (status & Releasing) return;
  const double x = winX, y = winY, z = winZ;
  OGraph::SetParent(p);
  next = 1;
  current = 0;
  for (OGraph* f : frames) f->ParentMoved(winX - x, winY - y, winZ - z);
}

bool OClip::SetPosition(double x, double y, double z) {
  // Hiding at the old place and showing at the new one redraws both. A move that leaves all three
  // rounded coordinates unchanged skips this.
  const bool moves = visible && (ToPixel(winX + x - relX) != ToPixel(winX) || ToPixel(winY + y - relY) != ToPixel(winY) ||
                                 ToPixel(winZ + z - relZ) != ToPixel(winZ));
  if (moves) SetVisible(false);
  const double ox = winX, oy = winY, oz = winZ;
  OGraph::SetPosition(x, y, z);
  for (OGraph* f : frames) f->ParentMoved(winX - ox, winY - oy, winZ - oz);
  if (moves) SetVisible(true);
  return true;
}

bool OClip::ParentMoved(double dx, double dy, double dz) {
  OGraph::ParentMoved(dx, dy, dz);
  for (OGraph* f : frames) f->ParentMoved(dx, dy, dz);
  return true;
}

void OClip::SetVisible(bool v) {
  if (v == visible || !ValidFrame(current)) {
    visible = v;
    return;
  }
  // Invalidate passes requests on only while the clip is visible, so the flag goes up before the
  // redraw request when showing and comes down after it when hiding.
  if (v) visible = v;
  OGraph* f = frames[size_t(current)];
  if (f->visible) {
    bool done = false;
    RectD r{f->winX, f->winY, f->winX + f->width, f->winY + f->height};
    Invalidate(f, &done, v ? 0 : 1, r);
  }
  visible = v;
}

void OClip::Invalidate(OGraph* origin, bool* done, uint8_t hiding, RectD& rect) {
  if (origin == this || !visible) return;
  if (done) *done = true;
  OGraph::Invalidate(origin, done, hiding, rect);
}

void OClip::Draw(RectD& rect) {
  if (!ValidFrame(current) || !ShownInWindow()) return;
  ClipToVisible(rect);
  frames[size_t(current)]->Draw(rect);
}

void OClip::AddDrawnPictures(std::vector<OBitmap*>& out) {
  if (!ValidFrame(current) || !ShownInWindow()) return;
  frames[size_t(current)]->AddDrawnPictures(out);
}

OGraph* OClip::Clone() {
  auto* copy = new OClip();
  CloneInto(copy);
  return copy;
}

bool OClip::CloneFramesInto(OClip* copy) {
  if (!copy->CopyFrom(this)) return false;
  // For a clone of a clone CopyFrom stores the first source, so the frames are copied from that
  // one and not from this clip.
  auto* src = dynamic_cast<OClip*>(copy->source.Get());
  if (!src) return false;
  copy->fps = src->fps;
  for (OGraph* f : src->frames) copy->AddFrame(f->Clone());
  copy->current = src->current;
  return true;
}

OGraph* OClip::CloneInto(OClip* copy) {
  if (!CloneFramesInto(copy)) return copy;
  // AddFrame shows the first frame; the copy shows the frame it says is current.
  if (copy->current != 0 && copy->ValidFrame(copy->current)) {
    copy->frames[0]->SetVisible(false);
    copy->frames[size_t(copy->current)]->SetVisible(true);
  }
  return copy;
}

void LoadOrThrow(OClip* clip, const char* name) {
  if (clip && clip->LoadFile(name)) return;
  Release(clip);
  throw LoadFileError(name);
}

OClip* NewClipFromFile(const char* name) {
  auto* clip = new OClip();
  LoadOrThrow(clip, name);
  // This must follow the load, which sets the rate from the file; at 0 Tick never steps.
  clip->fps = 0;
  clip->SetVisible(true);
  return clip;
}
