#pragma once
// The game's colours. The six ball colours are the Okabe-Ito set, which stays
// apart under the common colour-vision deficiencies; each also has its mark.
#include "image.h"

constexpr int BallColours = 6;  // colours 0..5 play; 6 is the grey reserve ball
constexpr int ReserveBall = 6;

constexpr Rgb BallColour[7] = {
    {213, 94, 0},     // 0 vermillion, dot
    {86, 180, 233},   // 1 sky blue, ring
    {0, 158, 115},    // 2 bluish green, triangle
    {240, 228, 66},   // 3 yellow, square
    {0, 114, 178},    // 4 blue, star
    {204, 121, 167},  // 5 reddish purple, diamond
    {150, 152, 166},  // 6 neutral grey, no mark
};

enum class Mark { Dot, Ring, Triangle, Square, Star, Diamond, None };
constexpr Mark BallMark[7] = {Mark::Dot,  Mark::Ring,    Mark::Triangle, Mark::Square,
                              Mark::Star, Mark::Diamond, Mark::None};

// Frames, field border and panel.
constexpr Rgb Indigo{46, 42, 110};
constexpr Rgb IndigoDeep{27, 24, 70};
constexpr Rgb IndigoLight{140, 134, 216};  // bevel highlight
// Text drawn into dialog pictures, and the dialogs' own text colour.
constexpr Rgb InkBlue{49, 49, 186};
constexpr Rgb InkDark{34, 30, 88};
// Plates inside dialogs: a shade lighter than the window background.
constexpr Rgb PlateFill{222, 222, 255};
constexpr Rgb White{255, 255, 255};
// The intro window's background.
constexpr Rgb IntroBackground{13, 0, 76};

// Text colour that reads on the given ball colour.
inline Rgb TextOn(Rgb c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000 > 165 ? InkDark : White; }
