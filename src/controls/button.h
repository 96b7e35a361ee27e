#pragma once
// OButton: a push button made from one clip file. The file's frames split into
// three looks (normal, pointer over, pressed), each an animated clip, with a
// centred caption on top; the look follows the state bits.
#include "controls/control.h"

class OText;

class OButton : public OControl {
 public:
  // The looks start at the given frames: normal [normalStart, hoverStart),
  // hover [hoverStart, pressedStart), pressed [pressedStart, end). A missing or
  // empty file still gives a working button with an empty picture, 60 x 30.
  OButton(const char* captionText, const char* clipFile, int normalStart, int hoverStart, int pressedStart,
          bool acceptsFocus);
  ~OButton() override = default;

  void Clear() override;
  // A button sharing this one's looks and caption.
  OGraph* Clone() override;
  void SetText(const char* text) override;
  const char* GetText() override;
  void SetTextStyle(const TextStyle& style) override;
  // Shows the look the state asks for, then renders and notifies.
  void UpdateState() override;
  // Any change inside repaints the whole button.
  void Invalidate(OGraph* origin, bool* done, uint8_t hiding, RectD& rect) override;
  // Its steps matter only to the look it shows (a hidden one starts again from
  // its first frame when shown) and to its other parts: with a still look and
  // parts at rest, it rests until touched.
  bool AtRest(uint32_t now, uint32_t& wait) const override;
  // The stamps, and the time of the step a tick at now would take.
  void StampRest(uint32_t now) override;

  // The first four children; links, as a child may be released on its own.
  Link<OClip> normal;
  Link<OClip> hover;
  Link<OClip> pressed;
  Link<OGroup> caption;

 protected:
  OButton() = default;
  // The caption's text object, or null.
  OText* CaptionText() const;
  // The work of Clone for a new object of a subclass: the control copy, the
  // looks and the caption taken as its first four children.
  OGraph* CloneButtonInto(OButton* copy);

 private:
  // A look of clones of frames [first, end) of clip, or of the frame at first
  // when the range is empty; null when it would hold no frames.
  static OClip* MakeLook(OClip& clip, int first, int end);
  // A step at now would change nothing of it but its times.
  bool StepsChangeOnlyTimes(uint32_t now) const;
};
