#pragma once
// Every clip file of the game, by the concern that draws it. Each builder
// appends its clips with their paths under the game's folder.
#include <vector>

#include "clip_writer.h"

// Ball frames grow from frame 0 to the full ball at frame 9, centred in 32 x 32.
constexpr int BallFrames = 10;
constexpr int BallSize = 32;
constexpr int BallFrameSize[BallFrames] = {6, 8, 12, 14, 18, 20, 24, 26, 30, 32};

void AddBallClips(std::vector<NamedClip>& out);    // clp/Balls
void AddLetterClips(std::vector<NamedClip>& out);  // clp/Alphabet
// The frame of clp/Alphabet/0.clp that shows c (either case); anything the
// alphabet does not draw gets the '?'.
int AlphabetFrame(char c);
void AddFrameClips(std::vector<NamedClip>& out);   // clp/AllWnd, clp/MainWnd
void AddButtonClips(std::vector<NamedClip>& out);  // clp/Buttons, clp/Controls, edit and fallback boxes
void AddDialogClips(std::vector<NamedClip>& out);  // clp/0..9, intro pictures

// The right panel of the game window, which panel buttons are blended over.
const Image& PanelImage();
constexpr int PanelLeft = 580;  // window x of the panel's left edge
