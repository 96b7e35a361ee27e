#pragma once
// OClip: an animated sprite, and the base of every container.
//
// A clip owns an ordered list of frames (child objects) of which one, the
// current frame, is shown. At `fps` frames per second it advances to the next
// frame; entering a frame runs that frame's script, which can stop the clip,
// jump, or destroy the clip. Clips are read from clip files (graphics/clip_file.h).
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "graphics/graph.h"

struct ClipFileData;

class OClip : public OGraph {
 public:
  OClip() = default;
  ~OClip() override = default;

  void Clear() override;
  void SetLocked(bool isLocked) override;
  void SetParent(OGraph* p) override;
  void SetWindow(OWindow* w) override;
  OGraph* Clone() override;
  bool SetPosition(double x, double y, double z) override;
  bool ParentMoved(double dx, double dy, double dz) override;
  bool LoadFile(const char* name) override;
  // Reads a whole clip file of `length` bytes. A clip with clones keeps its frames
  // and reports success; a bad file leaves the clip empty.
  bool Load(const uint8_t* data, int32_t length) override;
  void Tick(uint32_t now) override;
  bool AtRest(uint32_t now, uint32_t& wait) const override;
  // True when its steps change nothing but its times: it shows its one frame
  // again and runs nothing, and the frame is at rest with nothing due (or it
  // does not step at all).
  bool StepsChangeNothing(uint32_t now) const;
  void StampRest(uint32_t now) override;
  void Draw(RectD& rect) override;
  void AddDrawnPictures(std::vector<OBitmap*>& out) override;
  void SetVisible(bool v) override;
  void SetTranslucency(int32_t t) override;
  // Passes on the requests of the frames, and only while the clip is visible.
  void Invalidate(OGraph* origin, bool* done, uint8_t hiding, RectD& rect) override;
  void AddFrame(OGraph* child) override;
  void RemoveFrame(OGraph* child) override;
  void DetachChild(OGraph* child) override;
  int32_t ClipFrameRate() const override { return fps; }

  // Shows frame `index` now, or makes it the next one; always clears `stopped`.
  void GoTo(int index, bool now);
  // Like GoTo, and the clip stops once it shows the frame.
  void StopAt(int index, bool now);
  // Runs the script of the frame just entered (or the pending one-shot script).
  void RunScript();
  bool ValidFrame(int index) const { return index >= 0 && index < static_cast<int>(frames.size()); }

  uint32_t clipTick = 0;
  uint32_t frameTime = 0;
  std::vector<OGraph*> frames;
  int32_t current = 0;
  int32_t next = -1;
  std::vector<int32_t> pending;
  int32_t count = 0;
  bool stopped = false;
  int32_t fps = 0;

 protected:
  // The work of Clone for a new object of a subclass: shares this clip's frames.
  OGraph* CloneInto(OClip* copy);
  // The part every container's clone shares: the source's rate, clones of its
  // children and its current frame. False when the copy has no source.
  bool CloneFramesInto(OClip* copy);

 private:
  bool Build(ClipFileData& data);
};

// The program's one exception: a clip file that could not be loaded.
class LoadFileError : public std::exception {
 public:
  explicit LoadFileError(const char* fileName) : name(fileName ? fileName : "") {}
  const char* what() const noexcept override { return name.c_str(); }
  std::string name;
};

// Loads the file into the clip; on failure releases the clip and throws LoadFileError.
void LoadOrThrow(OClip* clip, const char* name);
// A still picture: a new clip loaded from the file, never advancing by itself, shown.
OClip* NewClipFromFile(const char* name);
