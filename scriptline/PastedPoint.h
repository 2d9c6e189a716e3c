#pragma once

#include <QString>

#include <optional>

namespace scriptline {

// The numbers a pasted text gives the coordinate boxes, written as script lines write them.
struct CoordinateTexts {
    QString X;
    QString Y;
    std::optional<QString> Z; // none when the text held two numbers
};

// Reads a point as people copy it from the game, a map tool or a document: two or three
// numbers, perhaps in one pair of brackets, (), [] or {}, parted by white space (line
// breaks and tabs included), by commas or by semicolons, each with any white space about
// it, all partings in one text alike (commas all with white space beside them or all
// without): "2488.56 -1666.84 13.34", "(1; 2; 3)", "[1, 2]", "1.5,2.5,3". Or each number
// labelled, in the order x, y, z, any case, with ':' or '=': "x=1 y=2 z=3",
// "X: 1.0, Y: 2.0, Z: 3.0"; a label names one number, so "x=1,5" is 1.5. What names the
// point may stand before it, words ended by ':' or '=' or a single word ("Position: 1 2 3",
// "pos 1 2 3"), and after it, apart by white space, one word or words in parentheses
// ("1 2 3 (player)"); the numbers are read as if it were not there.
//
// A number is digits with an optional sign and an optional fraction after a dot or a
// decimal comma; a dot may have digits on one side only (".5", "5."). Its digits stay as
// written, a bare dot too (script lines write ".9"); a decimal comma becomes a dot, a '+'
// is dropped and a typographic minus (U+2212) becomes '-', as script lines want.
//
// A comma between two digits may be a decimal comma or a parting, so the text is taken
// only when exactly one reading makes sense of it: "1,5; 2,5; 3" and "1,5 2,5 3" are
// 1.5 2.5 3, and "2488.56,-1666.84,13.34" is three numbers, but "1,5" (one number, or
// two?) and "1,5,2" or "100,200" (integers, or a fraction?) are refused.
//
// Refused as well, rather than guessed at: exponents, a dot without digits on either
// side, a decimal comma without digits on both, no-break and other special spaces (they
// group thousands, as in "1 666,84"), one number, four or more, labels on some numbers
// only or out of order, and anything else besides numbers, partings, brackets and the
// point's name.
std::optional<CoordinateTexts> ParseCoordinates(const QString &text);

} // namespace scriptline
