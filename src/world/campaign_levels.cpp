/*
 * Holds the file names of the campaign's levels in one constant table and hands it out as a
 * read-only view.
 */
#include "world/campaign_levels.h"

namespace zelk {

namespace {

// Rows run arc by arc, with levels counted from 1 in each: eight in arc 1, then six each in arcs 2
// and 3.
constexpr CampaignLevelFiles kLevels[] = {
    {1, 1, "EDGE OF THE STORM.txt", "edgeofthestorm2.txt"},
    {1, 2, "FIRESTORM.txt", "firestorm2.txt"},
    {1, 3, "CHARRED REMAINS.txt", "charredremains2.txt"},
    {1, 4, "INSURGENCY.txt", "insurgency2.txt"},
    {1, 5, "DREAMS AFAR.txt", "dreamsafar2.txt"},
    {1, 6, "ORRUN MTNS.txt", "orrunmtns2.txt"},
    {1, 7, "AT THE GATES.txt", "atthegates2.txt"},
    {1, 8, "REVELATIONS.txt", "revelations2.txt"},
    {2, 1, "STANDOFF.txt", "standoff2.txt"},
    {2, 2, "UNFORGIVEN.txt", "unforgiven2.txt"},
    {2, 3, "TIME.txt", "time2.txt"},
    {2, 4, "THE SEARCH.txt", "thesearch.txt"},
    {2, 5, "CREATION.txt", "creation2.txt"},
    {2, 6, "SEMETH.txt", "semeth2.txt"},
    {3, 1, "NEW BEGINNINGS.txt", "newbeginnings2.txt"},
    {3, 2, "CORNERED.txt", "cornered2.txt"},
    {3, 3, "VANDREL CORE.txt", "vandrelcore2.txt"},
    {3, 4, "THE VOID.txt", "thevoid2.txt"},
    {3, 5, "RETURN.txt", "return2.txt"},
    {3, 6, "OBLIVION.txt", "oblivion2.txt"},
};

} // namespace

// The table lives as long as the program, so the span stays valid and needs no copy; its length
// follows the number of rows.
std::span<const CampaignLevelFiles> CampaignLevels() {
    return kLevels;
}

} // namespace zelk
