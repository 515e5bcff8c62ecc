#pragma once
#include <string>
#include <vector>

// Text fixtures for level, unit and save files: lines joined with CR LF.
namespace fixtures {

using Lines = std::vector<std::string>;

inline std::string Join(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// A level file with two briefing lines; line n of the file is element n - 1.
inline Lines LevelLines() {
    Lines l = {
        "EDGE OF THE STORM", "edgeofthestorm.bmp", "2500.9", "3000", "4", "120", "0.25", "1.75"};
    for (int i = 0; i < 10; ++i)
        l.push_back(std::to_string(i < 3 ? i + 1 : 0)); // 9..18
    for (int i = 0; i < 10; ++i)
        l.push_back(std::to_string(i < 3 ? 5 * (i + 1) : 0)); // 19..28
    for (const char* v : {"6", "7", "8", "3", "1", "0", "0", "1", "300", "2"})
        l.push_back(v);
    l.push_back("  The storm gathers.  ");
    l.push_back("");
    return l;
}

// A unit file with two manastones, two own elements (Earth, Fire) and one opponent element
// (Creation). Skipped lines hold numbers, so that a reader that is a line out reads them.
inline Lines UnitLines() {
    return {"999",  "100",  "1200", "3000", "3500",         // own citadel
            "999",  "1300", "150",  "4000", "4500", "1.25", // enemy citadel
            "999",  "2",    "999",                          // manastones
            "400",  "900",  "300",  "500",  "1",    "1",    // stone 1
            "700",  "200",  "0",    "500",  "0",    "0",    // stone 2: empty slot
            "999",  "2",    "999",                          // own elements
            "150",  "1100", "480",  "500",  "3",    "30",   "32", "10", "999", // Earth
            "220",  "1150", "190",  "200",  "1",    "14",   "15", "30", "999", // Fire
            "999",  "1",    "999",                                             // opponent elements
            "1200", "300",  "500",  "500",  "10",   "20",   "20", "50", "999", // Creation
            "999",  "120",  "700"};                                            // start view
}

// A message script of three blocks at steps 1, 15 and 30, the last the closing block.
inline Lines MessageLines() {
    return {"1",
            "2",
            "Oriel: Wake, Ithren.",
            "Oriel: The storm has passed.",
            "15",
            "2",
            "Objective - Destroy enemy Citadel",
            "Click the checkmark to Close.",
            "30",
            "1",
            "."};
}

} // namespace fixtures
