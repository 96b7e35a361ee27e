/*
 * Holds the help dialog's wording, which the dialog lays out in array order. Adjacent literals
 * join with nothing between them, so a piece that breaks off between words ends in its own space.
 * A comma ends each paragraph: leaving one out would merge two and leave the last of the six
 * entries null.
 */
#include "dialogs/help_text.h"

// The header's extern declarations give these constants external linkage; without that include a
// const here would be private to this source.
const char* const HelpTitle = "Plinket.";
const char* const HelpSubtitle = "An arcade game that will keep you busy for a while.";

// Each rule opens with three spaces, an indent the words carry as blank words.
const std::array<const char*, 6> HelpParagraphs = {
    "   Your aim is to clear the field of every ball and to score as many points as you can "
    "on the way. Point the mouse where the next ball should go and click to fire it; it "
    "bounces off the side walls on its way up. As soon as three or more balls of one colour "
    "come together, they all explode.",

    "   The more balls burst at one shot, the better: a single shot that bursts ten balls beats "
    "two shots of five each. Balls that are cut off from the rest and hang from nothing any "
    "more explode as well, in an avalanche, and an avalanche is worth ten times the points of "
    "an ordinary burst. Look for the ball that holds up the most.",

    "   The row of balls in the left corner shows how many misses (shots that burst nothing) "
    "are left before new balls appear. A colour that you blow up completely does not appear "
    "again: it gives you a bonus, and new balls are brought in to balance the field. The "
    "fewer colours are left, the more lines are added after every miss.",

    "   The game ends when the field is cleared or when the balls come all the way down.",

    "   Game dynamics and sound quality can be adjusted in the Options window - ",

    "try Direct Sound and Speed boost.",
};

const char* const HelpVersion = "V3.07";
