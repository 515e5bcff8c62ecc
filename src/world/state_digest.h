#pragma once
#include "world/form1.h"

#include <map>
#include <string>

namespace zelk {

// The whole game state as text, one "name = value" line per field in declaration order;
// tables by index ("oElements[3].Life = 40"), texts quoted, the random generator by a
// fingerprint of its state. States that differ in any field differ in their digests, so a replay
// test compares the state after N frames with an expected one and a divergence shows as a
// readable diff.
std::string StateDigest(const Form1& f);

// How many fields the digest writes of each state Form1 is made of and of each record, by the
// type's name ("WorldState", "ElementRecord"), so that a test can hold them against the
// types' own field counts and catch a field added without its digest line.
std::map<std::string, int> StateDigestFieldCounts();

} // namespace zelk
