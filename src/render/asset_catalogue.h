#pragma once
#include "core/surface.h"
#include "render/picture_names.h"
#include "world/sprite_sizes.h"
#include "world/types.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// Where the pictures come from: gives the bytes of a pack entry (ending the program with a
// message naming the pack and the entry when it is missing), and deletes whatever it has
// extracted to files.
class AssetSource {
  public:
    virtual ~AssetSource() = default;
    virtual std::string ReadEntry(std::string_view pack, std::string_view entry) = 0;
    virtual void KillTempFiles() = 0;
};

// One picture of the catalogue.
struct Picture {
    std::string Name;  // the bitmap's file name inside its pack
    std::string Pack;  // "\interface.pck" and so on
    int Group = 0;     // load group 0..6
    int RectIndex = 0; // its bounds rectangle, shared by the variants of one picture
    bool SystemMemory = true;
    Integer FrameWidth = 0; // sprite strips: the width of one frame
    Surface Pixels;
};

// The fixed list of pictures the game draws, in load order, with their surfaces and bounds
// rectangles; the map picture and the minimap of the current level.
class AssetCatalogue {
  public:
    AssetCatalogue();

    // The surface and the bounds rectangle of a picture by its file name. A name outside
    // the catalogue is a fault of the calling code and ends the program.
    Picture& Entry(std::string_view name);
    Surface& SurfaceOf(std::string_view name) { return Entry(name).Pixels; }
    Rect& RectOf(std::string_view name) { return RectOf(Entry(name)); }
    Rect& RectOf(const Picture& picture) { return rects_[static_cast<size_t>(picture.RectIndex)]; }

    std::vector<Picture>& Entries() { return pictures_; }

    Surface MapSurface; // its bounds rectangle is the view rectangle
    Surface Minimap;
    Rect MinimapRect;
    std::string MinimapName; // the minimap loaded last

  private:
    std::vector<Picture> pictures_;
    std::vector<Rect> rects_;
    std::map<std::string, size_t, std::less<>> index_;
};

// The start-up group: the loading screen, its bar and the element-selection background.
void LoadStartupSurfaces(AssetCatalogue& c, AssetSource& source, SpriteSizes& sizes);
// One of the groups 1 to 6 loaded under the start-up loading screen.
void LoadLevelSurfaces(AssetCatalogue& c, AssetSource& source, SpriteSizes& sizes, int group);
// The map group for the level: its map picture into MapSurface (whose width and height go
// into view.Right and view.Bottom), its minimap, then whatever the source extracted is deleted.
void LoadMapSurfaces(AssetCatalogue& c, AssetSource& source, Rect& view, std::string_view mapFile,
                     Integer campaignArc, Integer campaignLevel);
// Releases every surface.
void ReleaseSurfaces(AssetCatalogue& c);

// The minimap of a level: "minimap1.bmp" .. "minimap20.bmp" by arc and level; empty for an
// arc and level that have none.
std::string MinimapFile(Integer campaignArc, Integer campaignLevel);

} // namespace zelk
